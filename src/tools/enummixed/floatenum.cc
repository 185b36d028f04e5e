#include "tools/enummixed/floatenum.h"

#include <algorithm>
#include <cmath>

#include "libzelvon/libzelvon.h"

using namespace Zelvon;

template <class T> bool EqZero(T x) {
  static const T tolerance = std::pow(10.0, -12.0);
  return x >= -tolerance && x <= tolerance;
}

template bool EqZero(double);

namespace {

// The probabilities of a vertex's coordinates 1..n: the negatives of the
// basic values of the coordinate labels, normalised to sum 1.
Vector<double> Probabilities(const BFS<double> &vertex, int n) {
  Vector<double> p(n);
  p = 0.0;
  double sum = 0.0;
  for (int k = 1; k <= n; k++) {
    if (vertex.IsDefined(k)) {
      p[k] = std::max(0.0, -vertex(k));  // no negative zero
      sum += p[k];
    }
  }
  for (int k = 1; k <= n; k++) {
    p[k] /= sum;
  }
  return p;
}

// Whether the vertex `own` of one polytope, over n own coordinates, plays only
// best responses to `other`: a coordinate k > 0 needs a zero slack -k there.
bool Complementary(const BFS<double> &own, const BFS<double> &other, int n) {
  for (int k = 1; k <= n; k++) {
    if (own.IsDefined(k) && other.IsDefined(-k) && !EqZero(own(k) * other(-k))) {
      return false;
    }
  }
  return true;
}

Vector<double> MinusOnes(int n) {
  Vector<double> v(n);
  v = -1.0;
  return v;
}

int CheckedRows(const Matrix<double> &A1, const Matrix<double> &A2) {
  if (A1.NumRows() != A2.NumColumns() || A1.NumColumns() != A2.NumRows()) {
    throw DimensionException();
  }
  return A1.NumRows();
}

} // namespace

FloatEnumeration::FloatEnumeration(const Matrix<double> &A1, const Matrix<double> &A2)
    : n1(CheckedRows(A1, A2)), n2(A1.NumColumns()), b1(MinusOnes(n1)), b2(MinusOnes(n2)),
      poly1(A1, b1), poly2(A2, b2) {}

void FloatEnumeration::Pair(const Visitor &visit) {
  const List<BFS<double>> &verts1 = poly1.VertexList();
  const List<BFS<double>> &verts2 = poly2.VertexList();
  const int L1 = verts1.Length(), L2 = verts2.Length();
  Array<int> vert1id(L1), vert2id(L2);
  int id1 = 0, id2 = 0;
  for (int i2 = 2; i2 <= L2; i2++) {
    const BFS<double> &bfs1 = verts2[i2];  // a strategy of player 1
    for (int i1 = 2; i1 <= L1; i1++) {
      const BFS<double> &bfs2 = verts1[i1];  // a strategy of player 2
      if (!Complementary(bfs1, bfs2, n1) || !Complementary(bfs2, bfs1, n2)) {
        continue;
      }
      Vector<double> x = Probabilities(bfs1, n1);
      Vector<double> y = Probabilities(bfs2, n2);
      visit(x, y);
      if (vert1id[i1] == 0) {
        vert1id[i1] = ++id1;
        key2.Append(y);
      }
      if (vert2id[i2] == 0) {
        vert2id[i2] = ++id2;
        key1.Append(x);
      }
      node1.Append(vert2id[i2]);
      node2.Append(vert1id[i1]);
    }
  }
}
