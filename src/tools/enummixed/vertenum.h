// Floating-point vertex enumeration of a polytope {y >= 0 : A y <= 1} by a
// depth-first reverse search over the bases of a linear-programming tableau
// (tools/tableau), rooted at the slack basis.
//
// Each vertex is reported once, at its lexicographically minimal basis, as a
// BFS of every basic label (label k for coordinate k, -r for the slack of row
// r) with the value in the tableau's own sign: for the right-hand side -1 the
// values are nonpositive and a coordinate is the negative of its value. The
// origin comes first.
//
// Cost: one tableau copy per level of the search that has children; the
// recursion is as deep as the longest path of the reverse-search tree. A and
// b are kept by reference and must outlive the object.

#ifndef ZELVON_TOOLS_ENUMMIXED_VERTENUM_H
#define ZELVON_TOOLS_ENUMMIXED_VERTENUM_H

#include "libzelvon/list.h"
#include "libzelvon/matrix.h"
#include "libzelvon/vector.h"
#include "tools/tableau/bfs.h"
#include "tools/tableau/lptab.h"

template <class T> class VertEnum {
public:
  // Runs the whole enumeration; DimensionException when A has not one row
  // per entry of b.
  VertEnum(const Zelvon::Matrix<T> &A, const Zelvon::Vector<T> &b);
  virtual ~VertEnum() = default;

  const Zelvon::List<BFS<T>> &VertexList() const { return List; }

private:
  const Zelvon::Matrix<T> &A;
  const Zelvon::Vector<T> &b;
  Zelvon::Vector<T> c;
  Zelvon::List<BFS<T>> List;

  void Enum();
  void DualSearch(LPTableau<T> &tab);
  void Search(LPTableau<T> &tab);
};

#endif // ZELVON_TOOLS_ENUMMIXED_VERTENUM_H
