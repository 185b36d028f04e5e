// Floating-point vertex enumeration of a polytope {y >= 0 : A y <= 1} by a
// depth-first reverse search over the bases of a dense dictionary
// (vertdict.h), rooted at the slack basis; instantiated for double.
//
// Each vertex is reported once, at its lexicographically minimal basis, as
// the values of its coordinate labels 1..n and its slack labels -1..-r (r
// rows, n columns), 0 for a nonbasic label, in the tableau's own sign: for
// the right-hand side -1 the values are nonpositive and a coordinate is the
// negative of its value. The origin comes first, then the vertices in the
// order of the search.
//
// Enumerate shares the subtrees below the grandchildren of the roots of
// several searches among threads. Each subtree is searched from a root
// dictionary of its own, pivoted along the same path as in one search, so
// every value is the same to the bit and the order is kept.
//
// Cost: one dictionary per depth of the search, allocated the first time
// the depth is reached and reused after (the search does not recurse); per
// basis one pivot, written from its parent's dictionary into its own. The
// vertices are stored side by side, n + r values each. A and b are kept by
// reference and must outlive the object.

#ifndef ZELVON_TOOLS_ENUMMIXED_VERTENUM_H
#define ZELVON_TOOLS_ENUMMIXED_VERTENUM_H

#include <memory>
#include <utility>
#include <vector>

#include "libzelvon/matrix.h"
#include "libzelvon/vector.h"
#include "tools/enummixed/vertdict.h"

template <class T> class VertEnum {
public:
  // Runs the whole enumeration on the calling thread; DimensionException
  // when A has not one row per entry of b.
  VertEnum(const Zelvon::Matrix<T> &A, const Zelvon::Vector<T> &b);

  // The enumerations of the polytopes {y >= 0 : A y <= 1} given as (A, b),
  // in order, with up to `threads` threads (the caller's among them, which
  // alone runs when no other can be started). A failure while the searches
  // are cut into pieces is thrown at once; one in a piece once every thread
  // has ended, the first in the order of the searches.
  static std::vector<std::unique_ptr<VertEnum<T>>> Enumerate(
      const std::vector<std::pair<const Zelvon::Matrix<T> *, const Zelvon::Vector<T> *>> &polytopes,
      int threads);

  int NumVertices() const { return static_cast<int>(m_values.size() / Stride()); }
  // The n coordinate values of vertex k (from 0), followed by its r slack
  // values: for A indexed from 1, entry j - 1 is label j and entry n + i - 1
  // label -i.
  const T *Vertex(int k) const { return m_values.data() + static_cast<size_t>(k) * Stride(); }
  int NumCoordinates() const { return m_cols; }
  int NumSlacks() const { return m_rows; }

private:
  class Walk;
  struct Deferred {};

  const Zelvon::Matrix<T> &A;
  const Zelvon::Vector<T> &b;
  int m_rows, m_cols;
  std::vector<T> m_values; // vertex by vertex
  // The search cut into pieces, in its order: the vertices of the root and
  // of its children, each recorded alone (no path), and the subtrees of the
  // grandchildren, each with its (row, label) pivots from the root. Join
  // appends their values.
  struct Piece {
    std::vector<std::pair<int, int>> path;
    std::vector<T> values;
  };
  std::vector<Piece> m_pieces;

  // Only the root and its children: their vertices and the paths to the
  // grandchildren.
  VertEnum(const Zelvon::Matrix<T> &A, const Zelvon::Vector<T> &b, Deferred);
  size_t Stride() const { return static_cast<size_t>(m_rows + m_cols); }
  VertexDictionary Root() const;
  // Searches the subtree at the end of piece k's path into its values;
  // distinct pieces may be searched at the same time.
  void SearchPiece(size_t k);
  void Join();
};

#endif // ZELVON_TOOLS_ENUMMIXED_VERTENUM_H
