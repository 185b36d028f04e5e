// Floating-point vertex enumeration of a polytope {y >= 0 : A y <= 1} by a
// depth-first reverse search over the bases of a linear-programming tableau
// (tools/tableau), rooted at the slack basis.
//
// Each vertex is reported once, at its lexicographically minimal basis, as
// the values of its coordinate labels 1..n and its slack labels -1..-r (r
// rows, n columns), 0 for a nonbasic label, in the tableau's own sign: for
// the right-hand side -1 the values are nonpositive and a coordinate is the
// negative of its value. The origin comes first.
//
// Cost: one tableau copy per level of the search that has children, kept on
// the heap for as long as the level is open (the search does not recurse).
// The vertices are stored side by side, n + r values each. A and b are kept by
// reference and must outlive the object.

#ifndef ZELVON_TOOLS_ENUMMIXED_VERTENUM_H
#define ZELVON_TOOLS_ENUMMIXED_VERTENUM_H

#include <memory>
#include <utility>
#include <vector>

#include "libzelvon/matrix.h"
#include "libzelvon/vector.h"
#include "tools/tableau/lptab.h"

template <class T> class VertEnum {
public:
  // Runs the whole enumeration; DimensionException when A has not one row
  // per entry of b.
  VertEnum(const Zelvon::Matrix<T> &A, const Zelvon::Vector<T> &b);

  int NumVertices() const { return static_cast<int>(m_values.size() / Stride()); }
  // The n coordinate values of vertex k (from 0), followed by its r slack
  // values: for A indexed from 1, entry j - 1 is label j and entry n + i - 1
  // label -i.
  const T *Vertex(int k) const { return m_values.data() + static_cast<size_t>(k) * Stride(); }
  int NumCoordinates() const { return m_cols; }
  int NumSlacks() const { return m_rows; }

private:
  const Zelvon::Matrix<T> &A;
  const Zelvon::Vector<T> &b;
  int m_rows, m_cols;
  std::vector<T> m_values;   // vertex by vertex
  Zelvon::Vector<T> m_basic; // work vector: the basic values of a tableau
  // An open level of the search: the tableau whose reverse pivots
  // m_pivots[first..] are, up to the end or the next level's first, the
  // next one to take, and the copy of the tableau pivoted for the child.
  struct Level {
    LPTableau<T> *tab;
    std::unique_ptr<LPTableau<T>> child;
    size_t first, next;
  };
  std::vector<Level> m_levels;
  std::vector<std::pair<int, int>> m_pivots; // (row, label) of the open levels

  size_t Stride() const { return static_cast<size_t>(m_rows + m_cols); }
  void Enum();
  void Search(LPTableau<T> &root);
  // Records the tableau's vertex if its basis is the lexicographically least,
  // and opens a level for its reverse pivots, if any.
  void Visit(LPTableau<T> &tab);
  void AddVertex(const LPTableau<T> &tab);
};

#endif // ZELVON_TOOLS_ENUMMIXED_VERTENUM_H
