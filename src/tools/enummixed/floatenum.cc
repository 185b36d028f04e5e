#include "tools/enummixed/floatenum.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "libzelvon/libzelvon.h"

using namespace Zelvon;

template <class T> bool EqZero(T x) {
  static const T tolerance = std::pow(10.0, -12.0);
  return x >= -tolerance && x <= tolerance;
}

template bool EqZero(double);

namespace {

// The probabilities of a vertex's n coordinates: the negatives of their
// values (0 when nonbasic), normalised to sum 1.
Vector<double> Probabilities(const double *coordinates, int n) {
  Vector<double> p(n);
  double sum = 0.0;
  for (int k = 1; k <= n; k++) {
    p[k] = std::max(0.0, -coordinates[k - 1]); // no negative zero
    sum += p[k];
  }
  for (int k = 1; k <= n; k++) {
    p[k] /= sum;
  }
  return p;
}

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
  // Marks the `lows` values at low, then the `highs` at high.
  void Add(const double *low, int lows, const double *high, int highs) {
    const size_t start = m_bits.size();
    m_bits.resize(start + m_words, 0);
    size_t k = 0;
    for (const auto &[values, count] : {std::pair(low, lows), std::pair(high, highs)}) {
      for (int j = 0; j < count; j++, k++) {
        if (std::fabs(values[j]) > 2e-6) {
          m_bits[start + k / 64] |= std::uint64_t(1) << (k % 64);
        }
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

// Whether every coordinate k of `own` (of n) that is positive meets a zero
// slack k of `other`: the strategy is played only when it is a best
// response.
bool Complementary(const double *ownCoordinates, const double *otherSlacks, int n) {
  for (int k = 0; k < n; k++) {
    if (!EqZero(ownCoordinates[k] * otherSlacks[k])) {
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

// Threads for the searches: one per core, at most four, once a polytope may
// have 20000 bases or more (C(n1 + n2, n1) bounds their number); below that
// starting a thread costs more than the search.
int SearchThreads(int n1, int n2) {
  double bases = 1.0;
  for (int k = 1; k <= std::min(n1, n2); k++) {
    bases = bases * (std::max(n1, n2) + k) / k;
  }
  if (bases < 20000.0) {
    return 1;
  }
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

int CheckedRows(const Matrix<double> &A1, const Matrix<double> &A2) {
  if (A1.NumRows() != A2.NumColumns() || A1.NumColumns() != A2.NumRows()) {
    throw DimensionException();
  }
  return A1.NumRows();
}

} // namespace

FloatEnumeration::FloatEnumeration(const Matrix<double> &A1, const Matrix<double> &A2)
    : n1(CheckedRows(A1, A2)), n2(A1.NumColumns()), b1(MinusOnes(n1)), b2(MinusOnes(n2)) {
  std::vector<std::unique_ptr<VertEnum<double>>> polytopes =
      VertEnum<double>::Enumerate({{&A1, &b1}, {&A2, &b2}}, SearchThreads(n1, n2));
  poly1 = std::move(polytopes[0]);
  poly2 = std::move(polytopes[1]);
}

void FloatEnumeration::Pair(const Visitor &visit) {
  // Player 2's strategies are poly1's vertices (n2 coordinates, n1 slacks),
  // player 1's poly2's (n1 coordinates, n2 slacks).
  const int L1 = poly1->NumVertices(), L2 = poly2->NumVertices();
  // A pair with a coordinate and its slack both clearly nonzero is no
  // equilibrium: the masks reject most pairs before any product.
  Masks masks1(n1 + n2), masks2(n1 + n2);
  for (int k = 0; k < L1; k++) {
    const double *v = poly1->Vertex(k);
    masks1.Add(v + n2, n1, v, n2);
  }
  for (int k = 0; k < L2; k++) {
    const double *v = poly2->Vertex(k);
    masks2.Add(v, n1, v + n1, n2);
  }
  masks1.Index();
  Array<int> vert1id(L1), vert2id(L2);
  int id1 = 0, id2 = 0;
  std::vector<int> candidates;
  for (int i2 = 2; i2 <= L2; i2++) {
    const double *own = poly2->Vertex(i2 - 1); // a strategy of player 1
    // The vertices whose masks miss this one's, in order.
    masks1.Missing(masks2.Of(i2 - 1), candidates);
    for (const int i1 : candidates) {
      const double *other = poly1->Vertex(i1 - 1); // a strategy of player 2
      if (!Complementary(own, other + n2, n1) || !Complementary(other, own + n1, n2)) {
        continue;
      }
      Vector<double> x = Probabilities(own, n1);
      Vector<double> y = Probabilities(other, n2);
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
