#include "tools/enummixed/floatenum.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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
      p[k] = std::max(0.0, -vertex(k)); // no negative zero
      sum += p[k];
    }
  }
  for (int k = 1; k <= n; k++) {
    p[k] /= sum;
  }
  return p;
}

// A vertex laid out densely for the pairing: the basic values of its
// coordinate labels 1..n and of its slack labels -1..-r, 0 for a nonbasic
// label.
struct DenseVertex {
  std::vector<double> coordinate, slack; // indexed from 0
};

// Bit masks of the entries clearly away from zero (beyond 2e-6: the product
// of two such exceeds EqZero's tolerance by far), one per vertex, the words
// of each vertex side by side. A vertex of player 2's polytope marks its
// slacks at bits 0..n1-1 and its coordinates at n1..n1+n2-1, one of player
// 1's its coordinates and then its slacks, so that the pairs with a
// coordinate and its slack both clearly nonzero are those whose masks meet.
class Masks {
public:
  explicit Masks(size_t entries) : m_words((entries + 63) / 64) {}
  size_t Words() const { return m_words; }
  void Add(const std::vector<double> &low, const std::vector<double> &high) {
    const size_t start = m_bits.size();
    m_bits.resize(start + m_words, 0);
    size_t k = 0;
    for (const std::vector<double> *values : {&low, &high}) {
      for (double v : *values) {
        if (std::fabs(v) > 2e-6) {
          m_bits[start + k / 64] |= std::uint64_t(1) << (k % 64);
        }
        k++;
      }
    }
  }
  const std::uint64_t *Of(size_t vertex) const { return &m_bits[vertex * m_words]; }

  // Sets up Missing: for each bit, the set of vertices that have it.
  void Index() {
    m_vertices = m_bits.size() / std::max<size_t>(m_words, 1);
    m_setWords = (m_vertices + 63) / 64;
    m_byBit.assign(m_words * 64 * m_setWords, 0);
    for (size_t v = 0; v < m_vertices; v++) {
      for (size_t w = 0; w < m_words; w++) {
        for (std::uint64_t bits = m_bits[v * m_words + w]; bits != 0; bits &= bits - 1) {
          const size_t bit = w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
          m_byBit[bit * m_setWords + v / 64] |= std::uint64_t(1) << (v % 64);
        }
      }
    }
    m_meet.resize(m_setWords);
  }
  // The numbers (from 1) of the vertices but the first whose masks miss
  // `mask`, in increasing order: the complement of the union of the sets of
  // the bits of mask.
  void Missing(const std::uint64_t *mask, std::vector<int> &out) {
    std::fill(m_meet.begin(), m_meet.end(), 0);
    for (size_t w = 0; w < m_words; w++) {
      for (std::uint64_t bits = mask[w]; bits != 0; bits &= bits - 1) {
        const std::uint64_t *set =
            &m_byBit[(w * 64 + static_cast<size_t>(__builtin_ctzll(bits))) * m_setWords];
        for (size_t k = 0; k < m_setWords; k++) {
          m_meet[k] |= set[k];
        }
      }
    }
    out.clear();
    for (size_t k = 0; k < m_setWords; k++) {
      std::uint64_t free = ~m_meet[k];
      if (k == 0) {
        free &= ~std::uint64_t(1); // the origin
      }
      if (k == m_setWords - 1 && m_vertices % 64 != 0) {
        free &= (std::uint64_t(1) << (m_vertices % 64)) - 1;
      }
      for (; free != 0; free &= free - 1) {
        out.push_back(static_cast<int>(k * 64 + static_cast<size_t>(__builtin_ctzll(free))) + 1);
      }
    }
  }

private:
  size_t m_words;
  std::vector<std::uint64_t> m_bits;
  size_t m_vertices = 0, m_setWords = 0;
  std::vector<std::uint64_t> m_byBit, m_meet; // bit by bit, sets of m_setWords words
};

DenseVertex Dense(const BFS<double> &vertex, int n, int r) {
  DenseVertex dense{std::vector<double>(n, 0.0), std::vector<double>(r, 0.0)};
  for (int k = 1; k <= n; k++) {
    if (vertex.IsDefined(k)) {
      dense.coordinate[k - 1] = vertex(k);
    }
  }
  for (int k = 1; k <= r; k++) {
    if (vertex.IsDefined(-k)) {
      dense.slack[k - 1] = vertex(-k);
    }
  }
  return dense;
}

// Whether every coordinate k of `own` that is positive meets a zero slack k
// of `other`: the strategy is played only when it is a best response.
bool Complementary(const DenseVertex &own, const DenseVertex &other) {
  for (size_t k = 0; k < own.coordinate.size(); k++) {
    if (!EqZero(own.coordinate[k] * other.slack[k])) {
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

// Pointers to the list's entries, in order. List access walks from the
// list's cursor, which only non-const access moves, so the snapshot is taken
// from a copy in one forward pass.
std::vector<const BFS<double> *> Snapshot(List<BFS<double>> &list) {
  std::vector<const BFS<double> *> entries;
  entries.reserve(list.Length());
  for (int k = 1; k <= list.Length(); k++) {
    entries.push_back(&list[k]);
  }
  return entries;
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
  List<BFS<double>> list1 = poly1.VertexList(), list2 = poly2.VertexList();
  const std::vector<const BFS<double> *> verts1 = Snapshot(list1), verts2 = Snapshot(list2);
  const int L1 = list1.Length(), L2 = list2.Length();
  std::vector<DenseVertex> dense1, dense2; // player 2's and player 1's vectors
  // A pair with a coordinate and its slack both clearly nonzero is no
  // equilibrium: the masks reject most pairs before any product.
  Masks masks1(n1 + n2), masks2(n1 + n2);
  for (const BFS<double> *v : verts1) {
    dense1.push_back(Dense(*v, n2, n1));
    masks1.Add(dense1.back().slack, dense1.back().coordinate);
  }
  for (const BFS<double> *v : verts2) {
    dense2.push_back(Dense(*v, n1, n2));
    masks2.Add(dense2.back().coordinate, dense2.back().slack);
  }
  masks1.Index();
  Array<int> vert1id(L1), vert2id(L2);
  int id1 = 0, id2 = 0;
  std::vector<int> candidates;
  for (int i2 = 2; i2 <= L2; i2++) {
    const BFS<double> &bfs1 = *verts2[i2 - 1]; // a strategy of player 1
    const std::uint64_t *own = masks2.Of(i2 - 1);
    // The vertices whose masks miss this one's, in order.
    masks1.Missing(own, candidates);
    for (const int i1 : candidates) {
      const BFS<double> &bfs2 = *verts1[i1 - 1]; // a strategy of player 2
      if (!Complementary(dense2[i2 - 1], dense1[i1 - 1]) ||
          !Complementary(dense1[i1 - 1], dense2[i2 - 1])) {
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
