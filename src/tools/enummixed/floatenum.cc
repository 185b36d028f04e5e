#include "tools/enummixed/floatenum.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "libzelvon/libzelvon.h"
#include "tools/common/cores.h"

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
  }
  // The numbers (from 1) of the vertices but the first whose masks miss
  // `mask`, in increasing order: the complement of the union of the sets of
  // the bits of mask.
  void Missing(const std::uint64_t *mask, std::vector<int> &out) {
    m_sets.clear();
    for (size_t w = 0; w < m_words; w++) {
      for (std::uint64_t bits = mask[w]; bits != 0; bits &= bits - 1) {
        m_sets.push_back(
            &m_byBit[(w * 64 + static_cast<size_t>(__builtin_ctzll(bits))) * m_setWords]);
      }
    }
    // Word by word, the union kept in a register.
    out.clear();
    for (size_t k = 0; k < m_setWords; k++) {
      std::uint64_t meet = 0;
      for (const std::uint64_t *set : m_sets) {
        meet |= set[k];
      }
      std::uint64_t free = ~meet;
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
  std::vector<std::uint64_t> m_byBit;        // bit by bit, sets of m_setWords words
  std::vector<const std::uint64_t *> m_sets; // the sets of one mask's bits
};

// The vertices but the first of a Masks whose masks fit one word, arranged
// to find those that miss a mask without a pass over all of them. A vertex
// has at most `full` clearly nonzero entries, one per basic label: a vertex
// with `full` misses a mask exactly when its own is one of the subsets of
// `full` bits of the mask's complement, looked up among the masks sorted;
// the vertices with fewer (degenerate) are tested one by one.
class MaskLookup {
public:
  MaskLookup(const Masks &masks, size_t vertices, int full, std::uint64_t all)
      : m_full(full), m_all(all) {
    for (size_t v = 1; v < vertices; v++) {
      const std::uint64_t mask = masks.Of(v)[0];
      (__builtin_popcountll(mask) == full ? m_sorted : m_fewer)
          .emplace_back(mask, static_cast<int>(v) + 1);
    }
    std::sort(m_sorted.begin(), m_sorted.end());
  }

  // What Masks::Missing gives for `mask`, in increasing order, when that
  // costs at most about `budget` steps here; false, with out unchanged,
  // otherwise.
  bool Missing(std::uint64_t mask, double budget, std::vector<int> &out) const {
    const std::uint64_t complement = m_all & ~mask;
    const int bits = __builtin_popcountll(complement);
    if (bits == 64) {
      return false;
    }
    const int dropped = bits - m_full;
    // The subsets of `full` bits: one for each choice of `dropped` bits.
    double subsets = dropped < 0 ? 0.0 : 1.0;
    for (int k = 1; k <= dropped && subsets * 16 <= budget; k++) {
      subsets = subsets * (m_full + k) / k;
    }
    if (subsets * 16 + static_cast<double>(m_fewer.size()) > budget) {
      return false;
    }
    out.clear();
    if (dropped >= 0) {
      int positions[64]; // of the complement's bits
      int count = 0;
      for (std::uint64_t rest = complement; rest != 0; rest &= rest - 1) {
        positions[count++] = __builtin_ctzll(rest);
      }
      // Each choice of `dropped` of the positions as the bits of `choice`,
      // in increasing order (the next number with as many bits).
      const std::uint64_t end = std::uint64_t(1) << bits;
      for (std::uint64_t choice = (std::uint64_t(1) << dropped) - 1; choice < end;) {
        std::uint64_t subset = complement;
        for (std::uint64_t rest = choice; rest != 0; rest &= rest - 1) {
          subset &= ~(std::uint64_t(1) << positions[__builtin_ctzll(rest)]);
        }
        auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), std::pair(subset, 0));
        for (; it != m_sorted.end() && it->first == subset; ++it) {
          out.push_back(it->second);
        }
        if (choice == 0) {
          break;
        }
        const std::uint64_t low = choice & (~choice + 1), ripple = choice + low;
        choice = ripple | (((ripple ^ choice) >> 2) / low);
      }
    }
    for (const auto &[other, vertex] : m_fewer) {
      if ((other & mask) == 0) {
        out.push_back(vertex);
      }
    }
    std::sort(out.begin(), out.end());
    return true;
  }

private:
  int m_full;
  std::uint64_t m_all;                                          // the bits of every entry
  std::vector<std::pair<std::uint64_t, int>> m_sorted, m_fewer; // (mask, vertex from 1)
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
  return std::min(Cli::UsableCores(), 4);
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
  std::unique_ptr<MaskLookup> lookup;
  if (masks1.Words() == 1) {
    lookup = std::make_unique<MaskLookup>(masks1, L1, n1, ~std::uint64_t(0) >> (64 - (n1 + n2)));
  }
  const double setWords = (L1 + 63) / 64;
  Array<int> vert1id(L1), vert2id(L2);
  int id1 = 0, id2 = 0;
  std::vector<int> candidates;
  for (int i2 = 2; i2 <= L2; i2++) {
    const double *own = poly2->Vertex(i2 - 1); // a strategy of player 1
    // The vertices whose masks miss this one's, in order.
    const std::uint64_t *mask = masks2.Of(i2 - 1);
    if (!lookup ||
        !lookup->Missing(mask[0], __builtin_popcountll(mask[0]) * setWords, candidates)) {
      masks1.Missing(mask, candidates);
    }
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
