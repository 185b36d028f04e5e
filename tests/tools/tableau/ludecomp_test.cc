#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "fixture.h"
#include "libzelvon/sqmatrix.h"
#include "tools/tableau/tableau.h"

using namespace Zelvon;
using namespace tabletest;

// Reads the factors of a decomposition.
template <class T> class LUdecompPeer {
public:
  static int Etas(const LUdecomp<T> &lu) { return lu.E.Length(); }
  static int Steps(const LUdecomp<T> &lu) { return lu.L.Length() + lu.U.Length(); }
  static std::vector<int> Interchanges(const LUdecomp<T> &lu) {
    std::vector<int> p;
    for (int k = 1; k <= lu.P.Length(); k++) {
      p.push_back(lu.P[k]);
    }
    return p;
  }
  static bool HasParent(const LUdecomp<T> &lu) { return lu.parent != nullptr; }

  // The sweeps of an owning decomposition through every entry of every
  // factor, in the order the operations are defined: what the skipping
  // sweeps must reproduce to the bit.
  static void FullSolve(const LUdecomp<T> &lu, Tableau<T> &tab, const Vector<T> &a, Vector<T> &d) {
    d = a;
    if (tab.GetBasis().IsIdent()) {
      return;
    }
    const int first = d.First(), last = d.Last();
    for (int j = 1; j <= lu.L.Length(); j++) {
      std::swap(d[first + j - 1], d[lu.P[j]]);
      const auto &eta = lu.L[j];
      const T t = d[eta.col];
      for (int i = first; i <= last; i++) {
        d[i] = (i == eta.col) ? eta.etadata[i] * t : d[i] + t * eta.etadata[i];
      }
    }
    for (int j = lu.U.Length(); j >= 1; j--) {
      EtaSolve(lu.U[j], d);
    }
    for (int j = 1; j <= lu.E.Length(); j++) {
      EtaSolve(lu.E[j], d);
    }
  }
  static void FullSolveT(const LUdecomp<T> &lu, Tableau<T> &tab, const Vector<T> &c, Vector<T> &y) {
    y = c;
    if (tab.GetBasis().IsIdent()) {
      return;
    }
    const int first = y.First(), last = y.Last();
    for (int j = lu.E.Length(); j >= 1; j--) {
      VectorEta(lu.E[j], y);
    }
    for (int j = 1; j <= lu.U.Length(); j++) {
      VectorEta(lu.U[j], y);
    }
    for (int j = lu.L.Length(); j >= 1; j--) {
      const auto &eta = lu.L[j];
      T sum(0);
      for (int i = first; i <= last; i++) {
        sum += eta.etadata[i] * y[i];
      }
      y[eta.col] = sum;
      std::swap(y[first + j - 1], y[lu.P[j]]);
    }
  }

  // Whether the factors are, to the bit, those of Gaussian elimination with
  // partial pivoting over every entry of the basis matrix.
  static bool FactorsOfFullElimination(const LUdecomp<T> &lu, Tableau<T> &tab) {
    const int first = tab.MinRow(), m = tab.MaxRow() - first + 1;
    if (tab.GetBasis().IsIdent() || lu.parent != nullptr || lu.L.Length() != m) {
      return false;
    }
    std::vector<std::vector<T>> M(m, std::vector<T>(m));
    Vector<T> column(first, first + m - 1);
    for (int e = 0; e < m; e++) {
      tab.TableauInterface<T>::GetColumn(tab.GetBasis().Label(first + e), column);
      for (int r = 0; r < m; r++) {
        M[r][e] = column[first + r];
      }
    }
    for (int i = 0; i < m; i++) {
      int p = i;
      T pivVal = M[i][i];
      for (int j = i + 1; j < m; j++) {
        if (M[j][i] * M[j][i] > pivVal * pivVal) {
          p = j;
          pivVal = M[j][i];
        }
      }
      if (lu.P[i + 1] != first + p) {
        return false;
      }
      std::swap(M[i], M[p]);
      std::vector<T> eta(m, T(0));
      eta[i] = T(1) / M[i][i];
      for (int j = i + 1; j < m; j++) {
        eta[j] = -M[j][i] / M[i][i];
      }
      if (!SameEntries(lu.L[i + 1], eta)) {
        return false;
      }
      for (int k = i + 1; k < m; k++) {
        M[i][k] /= M[i][i];
      }
      for (int j = i + 1; j < m; j++) {
        for (int k = i + 1; k < m; k++) {
          M[j][k] -= M[i][k] * M[j][i];
        }
        M[j][i] = T(0);
      }
      M[i][i] = T(1);
    }
    for (int j = 0; j < m; j++) {
      std::vector<T> col(m);
      for (int r = 0; r < m; r++) {
        col[r] = M[r][j];
      }
      if (!SameEntries(lu.U[j + 1], col)) {
        return false;
      }
    }
    return true;
  }

private:
  static bool SameEntries(const EtaMatrix<T> &eta, const std::vector<T> &entries) {
    for (size_t r = 0; r < entries.size(); r++) {
      const T &x = eta.etadata[eta.etadata.First() + static_cast<int>(r)];
      if (std::memcmp(&x, &entries[r], sizeof(T)) != 0) {
        return false;
      }
    }
    return true;
  }
  static void EtaSolve(const EtaMatrix<T> &eta, Vector<T> &d) {
    const T t = d[eta.col] / eta.etadata[eta.col];
    for (int i = d.First(); i <= d.Last(); i++) {
      d[i] = (i == eta.col) ? t : d[i] - t * eta.etadata[i];
    }
  }
  static void VectorEta(const EtaMatrix<T> &eta, Vector<T> &y) {
    T sum = y[eta.col];
    for (int i = y.First(); i <= y.Last(); i++) {
      if (i != eta.col) {
        sum -= eta.etadata[i] * y[i];
      }
    }
    y[eta.col] = sum / eta.etadata[eta.col];
  }
};

namespace {

using Peer = LUdecompPeer<double>;

template <class T> Matrix<T> RandomMatrix(int rows, int cols, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> entry(1, 9), sign(0, 1);
  Matrix<T> m(1, rows, 1, cols);
  for (int i = 1; i <= rows; i++) {
    for (int j = 1; j <= cols; j++) {
      m(i, j) = T(entry(rng) * (sign(rng) ? 1 : -1));
    }
  }
  return m;
}

Matrix<double> RandomMatrix(int rows, int cols, unsigned seed) {
  return RandomMatrix<double>(rows, cols, seed);
}

template <class T = double> Vector<T> Ones(int n) {
  Vector<T> v(1, n);
  v = T(1);
  return v;
}

// The basis matrix of tab, column r holding the column of the label basic in
// row r.
template <class T> SquareMatrix<T> BasisMatrix(Tableau<T> &tab) {
  const int m = tab.MaxRow();
  SquareMatrix<T> B(m);
  Vector<T> col(1, m);
  for (int r = 1; r <= m; r++) {
    tab.TableauInterface<T>::GetColumn(tab.Label(r), col);
    B.SetColumn(r, col);
  }
  return B;
}

bool Close(double a, double b) { return std::fabs(a - b) <= 1e-8; }
bool Close(const Rational &a, const Rational &b) { return a == b; }

template <class T>
::testing::AssertionResult SolvesLike(const LUdecomp<T> &lu, Tableau<T> &tab, unsigned seed) {
  const int m = tab.MaxRow();
  const SquareMatrix<T> inv = BasisMatrix(tab).Inverse();
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> entry(-9, 9);
  Vector<T> a(1, m), d(1, m), y(1, m);
  for (int i = 1; i <= m; i++) {
    a[i] = T(entry(rng)) / T(7);
  }
  lu.solve(a, d);
  lu.solveT(a, y);
  const Vector<T> dexp = inv * a;
  const Vector<T> yexp = a * inv;
  for (int i = 1; i <= m; i++) {
    if (!Close(d[i], dexp[i]) || !Close(y[i], yexp[i])) {
      return ::testing::AssertionFailure() << "entry " << i;
    }
  }
  return ::testing::AssertionSuccess();
}

// Performs update number `step` (from 1): the next new column enters in the
// next row in turn, so the basis never returns to the identity.
template <class T> void Step(Tableau<T> &tab, LUdecomp<T> &lu, int step) {
  const int row = (step - 1) % tab.MaxRow() + 1;
  tab.GetBasis().Pivot(row, step);
  lu.update(row, step);
}

bool SameBits(const Vector<double> &a, const Vector<double> &b) {
  for (int i = a.First(); i <= a.Last(); i++) {
    if (std::memcmp(&a[i], &b[i], sizeof(double)) != 0) {
      return false;
    }
  }
  return true;
}

// The listed sweeps (solve and solveT) against the full sweeps, bit for bit.
::testing::AssertionResult SweepsAgree(const LUdecomp<double> &lu, Tableau<double> &tab,
                                       const Vector<double> &a) {
  Vector<double> fast(a.First(), a.Last()), full(a.First(), a.Last());
  lu.solve(a, fast);
  Peer::FullSolve(lu, tab, a, full);
  if (!SameBits(fast, full)) {
    return ::testing::AssertionFailure() << "solve";
  }
  lu.solveT(a, fast);
  Peer::FullSolveT(lu, tab, a, full);
  if (!SameBits(fast, full)) {
    return ::testing::AssertionFailure() << "solveT";
  }
  return ::testing::AssertionSuccess();
}

struct ScheduleCase {
  int rows;
  int refactorAt;
};

class RefactorScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(RefactorScheduleTest, OperationCountRule) {
  const ScheduleCase c = GetParam();
  Matrix<double> A = RandomMatrix(c.rows, 2 * c.refactorAt + 2, 17 + c.rows);
  Vector<double> b = Ones(c.rows);
  Tableau<double> tab(A, b);
  LUdecomp<double> lu(tab, 0);
  std::vector<int> refactored;
  for (int step = 1; step <= 2 * c.refactorAt; step++) {
    Step(tab, lu, step);
    if (Peer::Etas(lu) == 0) {
      refactored.push_back(step);
    }
  }
  EXPECT_EQ(refactored, (std::vector<int>{c.refactorAt, 2 * c.refactorAt}));
  EXPECT_TRUE(SolvesLike(lu, tab, 5));
}

INSTANTIATE_TEST_SUITE_P(Rows, RefactorScheduleTest,
                         ::testing::Values(ScheduleCase{1, 2}, ScheduleCase{2, 2},
                                           ScheduleCase{3, 3}, ScheduleCase{4, 4},
                                           ScheduleCase{5, 5}, ScheduleCase{6, 5},
                                           ScheduleCase{10, 9}, ScheduleCase{20, 17},
                                           ScheduleCase{100, 82}));

// The rule counts operations, not values: the exact instance follows the same
// schedule.
TEST(LUdecompTest, ExactInstanceFollowsTheSameSchedule) {
  const ScheduleCase cases[] = {{1, 2}, {3, 3}, {6, 5}, {10, 9}};
  for (const ScheduleCase &c : cases) {
    Matrix<Rational> A = RandomMatrix<Rational>(c.rows, 2 * c.refactorAt + 2, 23 + c.rows);
    Vector<Rational> b = Ones<Rational>(c.rows);
    Tableau<Rational> tab(A, b);
    LUdecomp<Rational> lu(tab, 0);
    std::vector<int> refactored;
    for (int step = 1; step <= 2 * c.refactorAt; step++) {
      Step(tab, lu, step);
      if (LUdecompPeer<Rational>::Etas(lu) == 0) {
        refactored.push_back(step);
      }
      ASSERT_TRUE(SolvesLike(lu, tab, step)) << c.rows << " rows, step " << step;
    }
    EXPECT_EQ(refactored, (std::vector<int>{c.refactorAt, 2 * c.refactorAt})) << c.rows;
  }
}

TEST(LUdecompTest, FixedRefactorIntervals) {
  Matrix<double> A = RandomMatrix(4, 12, 3);
  Vector<double> b = Ones(4);
  for (int rule : {1, 3, -1}) {
    Tableau<double> tab(A, b);
    LUdecomp<double> lu(tab, rule);
    std::vector<int> etas;
    for (int step = 1; step <= 7; step++) {
      Step(tab, lu, step);
      etas.push_back(Peer::Etas(lu));
      ASSERT_TRUE(SolvesLike(lu, tab, step)) << "rule " << rule << " step " << step;
    }
    const std::vector<int> expected = rule == 1   ? std::vector<int>{0, 0, 0, 0, 0, 0, 0}
                                      : rule == 3 ? std::vector<int>{1, 2, 0, 1, 2, 0, 1}
                                                  : std::vector<int>{1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(etas, expected) << "rule " << rule;
  }
}

TEST(LUdecompTest, ReturningToTheIdentityRefactors) {
  Matrix<double> A = RandomMatrix(3, 3, 8);
  Vector<double> b = Ones(3);
  Tableau<double> tab(A, b);
  LUdecomp<double> lu(tab, -1);
  tab.GetBasis().Pivot(2, 1);
  lu.update(2, 1);
  EXPECT_EQ(Peer::Etas(lu), 1);
  tab.GetBasis().Pivot(2, -2);
  lu.update(2, -2);
  EXPECT_EQ(Peer::Etas(lu), 0);
  EXPECT_EQ(Peer::Steps(lu), 0);
  // From the identity the factors describe the basis again.
  tab.GetBasis().Pivot(1, 3);
  lu.update(1, 3);
  EXPECT_TRUE(SolvesLike(lu, tab, 1));
}

TEST(LUdecompTest, IdentityBasisSolvesToTheInput) {
  Matrix<double> A = RandomMatrix(3, 3, 9);
  Vector<double> b = Ones(3);
  Tableau<double> tab(A, b);
  LUdecomp<double> lu(tab, -1);
  Step(tab, lu, 1);
  Step(tab, lu, 2);
  ASSERT_EQ(Peer::Etas(lu), 2);
  tab.GetBasis() = Basis(1, 3, 1, 3);
  Vector<double> a = MakeVector<double>({Q(1), Q(-2), Q(3)}), d(1, 3), y(1, 3);
  lu.solve(a, d);
  lu.solveT(a, y);
  EXPECT_TRUE(d == a);
  EXPECT_TRUE(y == a);
  lu.refactor();
  EXPECT_EQ(Peer::Etas(lu) + Peer::Steps(lu), 0);
}

TEST(LUdecompTest, PartialPivotingInterchangesRows) {
  struct Case {
    std::vector<std::vector<Rational>> rows;
    std::vector<int> interchanges;
  };
  const std::vector<Case> cases = {
      {{{Q(0), Q(1)}, {Q(2), Q(3)}}, {2, 2}},
      {{{Q(1), Q(1)}, {Q(-1), Q(2)}}, {1, 2}}, // equal magnitudes: upper row
      {{{Q(1), Q(4)}, {Q(3), Q(2)}}, {2, 2}},
  };
  for (const Case &c : cases) {
    Matrix<double> A = MakeMatrix<double>(c.rows);
    Vector<double> b = Ones(2);
    Tableau<double> tab(A, b);
    LUdecomp<double> lu(tab, 0);
    tab.GetBasis().Pivot(1, 1);
    tab.GetBasis().Pivot(2, 2);
    lu.refactor();
    EXPECT_EQ(Peer::Interchanges(lu), c.interchanges);
    EXPECT_TRUE(SolvesLike(lu, tab, 2));
  }
}

TEST(LUdecompTest, SingularBasisIsRefused) {
  Matrix<double> A = MakeMatrix<double>({{Q(0), Q(1)}, {Q(0), Q(1)}});
  Vector<double> b = Ones(2);
  Tableau<double> tab(A, b);
  LUdecomp<double> lu(tab, 0);
  tab.GetBasis().Pivot(1, 1);
  EXPECT_THROW(lu.refactor(), LUdecomp<double>::BadPivot);
  tab.GetBasis().Pivot(1, 2);
  tab.GetBasis().Pivot(2, -1);
  // Columns (1, 1) and (1, 0) are independent again.
  lu.refactor();
  EXPECT_TRUE(SolvesLike(lu, tab, 3));
}

TEST(LUdecompTest, SolveRequiresTheRowRange) {
  Matrix<double> A = RandomMatrix(3, 3, 4);
  Vector<double> b = Ones(3);
  Tableau<double> tab(A, b);
  LUdecomp<double> lu(tab, 0);
  Vector<double> wrong(0, 2), right(1, 3);
  right = 1.0;
  EXPECT_THROW(lu.solve(wrong, right), DimensionException);
  EXPECT_THROW(lu.solve(right, wrong), DimensionException);
  EXPECT_THROW(lu.solveT(wrong, right), DimensionException);
}

TEST(LUdecompTest, ParentIsFrozenWhileCopiesLive) {
  Matrix<double> A = RandomMatrix(3, 8, 12);
  Vector<double> b = Ones(3);
  Tableau<double> tab(A, b);
  Tableau<double> mirror(A, b);
  LUdecomp<double> lu(tab, -1);
  Step(tab, lu, 1);
  Step(tab, lu, 2);
  mirror.GetBasis() = tab.GetBasis();
  {
    LUdecomp<double> copy(lu, mirror);
    EXPECT_EQ(lu.CopyCount(), 1);
    EXPECT_TRUE(SolvesLike(copy, mirror, 4));
    Step(mirror, copy, 3);
    EXPECT_TRUE(SolvesLike(copy, mirror, 5));
    EXPECT_TRUE(SolvesLike(lu, tab, 6));

    tab.GetBasis().Pivot(3, 4);
    EXPECT_THROW(lu.update(3, 4), LUdecomp<double>::BadCount);
    tab.GetBasis().Pivot(3, -3);
    EXPECT_THROW(lu.refactor(), LUdecomp<double>::BadCount);
    LUdecomp<double> other(tab, 0);
    EXPECT_THROW(lu.Copy(other, tab), LUdecomp<double>::BadCount);
    EXPECT_EQ(Peer::Etas(lu), 2);
    EXPECT_TRUE(SolvesLike(copy, mirror, 7));

    // Refactoring detaches the copy and thaws the parent.
    copy.refactor();
    EXPECT_FALSE(Peer::HasParent(copy));
    EXPECT_EQ(lu.CopyCount(), 0);
    EXPECT_TRUE(SolvesLike(copy, mirror, 8));
    copy.Copy(lu, mirror);
    mirror.GetBasis() = tab.GetBasis();
    EXPECT_EQ(lu.CopyCount(), 1);
    EXPECT_TRUE(SolvesLike(copy, mirror, 9));
  }
  EXPECT_EQ(lu.CopyCount(), 0);
  tab.GetBasis().Pivot(3, 5);
  lu.update(3, 5);
  EXPECT_TRUE(SolvesLike(lu, tab, 10));
}

#ifndef NDEBUG
TEST(LUdecompDeathTest, DestroyingAParentWithLiveCopiesIsAsserted) {
  EXPECT_DEATH(
      {
        Matrix<double> A = RandomMatrix(2, 2, 1);
        Vector<double> b = Ones(2);
        auto *tab = new Tableau<double>(A, b);
        Tableau<double> copy(*tab);
        delete tab;
      },
      "");
}
#endif

} // namespace

namespace {

// An m x 2m matrix whose entries entry() draws one by one, row by row.
template <class F> Matrix<double> DrawnMatrix(int m, F &&entry) {
  Matrix<double> A(1, m, 1, 2 * m);
  for (int i = 1; i <= m; i++) {
    for (int j = 1; j <= 2 * m; j++) {
      A(i, j) = entry();
    }
  }
  return A;
}

// Pivots a random column into a random row of the basis and its factors,
// unless the column is basic or its entry in that row is about zero; false
// then.
bool RandomPivot(std::mt19937 &rng, Tableau<double> &tab, LUdecomp<double> &lu, int m, int n) {
  const int row = 1 + static_cast<int>(rng() % static_cast<unsigned>(m));
  const int label = 1 + static_cast<int>(rng() % static_cast<unsigned>(n));
  if (tab.Member(label)) {
    return false;
  }
  Vector<double> col(1, m), solved(1, m);
  tab.TableauInterface<double>::GetColumn(label, col);
  lu.solve(col, solved);
  if (solved[row] == 0.0 || std::fabs(solved[row]) < 1e-3) {
    return false;
  }
  tab.GetBasis().Pivot(row, label);
  lu.update(row, label);
  return true;
}

} // namespace

// Sparse bases with signed zeros (entries -0.0 in A, right-hand sides with
// zeros, negative entries that turn +0 into -0): solves and transposed
// solves give exactly the bits of the full sweeps, eta file and refactoring
// rules alike.
TEST(LUdecompSweeps, SkippingGivesTheBitsOfTheFullSweeps) {
  std::mt19937 rng(31);
  std::uniform_int_distribution<int> kind(0, 5), small(-9, 9);
  int compared = 0;
  for (int trial = 0; trial < 120; trial++) {
    const int m = 2 + trial % 8, n = 2 * m;
    const Matrix<double> A = DrawnMatrix(m, [&]() {
      const int k = kind(rng);
      return k == 0 ? -0.0 : (k <= 2 ? 0.0 : small(rng) / 7.0);
    });
    Vector<double> b(1, m);
    b = 1.0;
    Tableau<double> tab(A, b);
    LUdecomp<double> lu(tab, trial % 3 == 0 ? -1 : 0);
    for (int step = 0; step < 3 * m; step++) {
      if (!RandomPivot(rng, tab, lu, m, n)) {
        continue;
      }
      for (int probe = 0; probe < 4; probe++) {
        Vector<double> a(1, m);
        for (int i = 1; i <= m; i++) {
          const int k = kind(rng);
          a[i] = k <= 2 ? -0.0 : (k == 3 ? 0.0 : -small(rng) / 3.0);
        }
        ASSERT_TRUE(SweepsAgree(lu, tab, a)) << "trial " << trial << " step " << step;
        compared++;
      }
    }
  }
  EXPECT_GT(compared, 500);
}

// Larger bases with few nonzero entries, as the Lemke-Howson tableaus have
// (slack columns and columns with zeros): the sweeps over the listed
// nonzero entries and the elimination over the nonzero entries of each
// pivot row give the bits of the full sweeps and of the full elimination.
TEST(LUdecompSweeps, SparseFactorsGiveTheBitsOfTheFullOnes) {
  std::mt19937 rng(57);
  std::uniform_int_distribution<int> kind(0, 19), small(-9, 9);
  int compared = 0, factored = 0;
  for (int trial = 0; trial < 40; trial++) {
    const int m = 12 + trial % 20, n = 2 * m;
    const Matrix<double> A = DrawnMatrix(m, [&]() {
      const int k = kind(rng);
      return k == 0 ? -0.0 : (k <= 15 ? 0.0 : small(rng) / 7.0);
    });
    Vector<double> b(1, m);
    b = 1.0;
    Tableau<double> tab(A, b);
    LUdecomp<double> lu(tab, 0);
    for (int step = 0; step < 4 * m; step++) {
      if (!RandomPivot(rng, tab, lu, m, n)) {
        continue;
      }
      if (Peer::Etas(lu) == 0 && !tab.GetBasis().IsIdent()) {
        ASSERT_TRUE(Peer::FactorsOfFullElimination(lu, tab)) << "trial " << trial;
        factored++;
      }
      for (int probe = 0; probe < 3; probe++) {
        Vector<double> a(1, m);
        for (int i = 1; i <= m; i++) {
          const int k = kind(rng);
          a[i] = k <= 3 ? -0.0 : (k <= 12 ? 0.0 : -small(rng) / 3.0);
        }
        ASSERT_TRUE(SweepsAgree(lu, tab, a)) << "trial " << trial << " step " << step;
        compared++;
      }
    }
  }
  EXPECT_GT(compared, 1000);
  EXPECT_GT(factored, 20);
}

// Dense bases of up to 24 rows with and without eta files, probed with vectors
// that hold -0, infinities and values whose products overflow: the sweeps
// that take several columns or eta matrices at a time give the bits of the
// full sweeps.
TEST(LUdecompSweeps, DenseFactorsAndLongEtaFilesGiveTheBitsOfTheFullOnes) {
  std::mt19937 rng(83);
  std::uniform_int_distribution<int> kind(0, 9), small(-9, 9);
  const double huge = 1e300, inf = std::numeric_limits<double>::infinity();
  int compared = 0;
  for (int trial = 0; trial < 24; trial++) {
    const int m = 8 + trial % 17, n = 2 * m;
    const Matrix<double> A = DrawnMatrix(m, [&]() {
      const int k = kind(rng);
      return k == 0 ? -0.0 : (k == 1 ? 0.0 : small(rng) / 7.0 + (k == 2 ? 0.0 : 0.5));
    });
    Vector<double> b(1, m);
    b = 1.0;
    Tableau<double> tab(A, b);
    // Never refactored (long eta files), by the cost rule, and after every
    // update (no eta file at all).
    LUdecomp<double> lu(tab, trial % 3 - 1);
    for (int step = 0; step < 4 * m; step++) {
      if (!RandomPivot(rng, tab, lu, m, n)) {
        continue;
      }
      Vector<double> a(1, m);
      for (int i = 1; i <= m; i++) {
        const int k = kind(rng);
        a[i] = k == 0 ? -0.0 : (k == 1 ? huge : small(rng) / 3.0);
      }
      if (step % 5 == 0) {
        a[1 + step % m] = step % 2 == 0 ? inf : -inf;
      }
      ASSERT_TRUE(SweepsAgree(lu, tab, a)) << "trial " << trial << " step " << step;
      compared++;
    }
  }
  EXPECT_GT(compared, 300);
}

// Transposed solves of vectors with one to three nonzero entries among
// signed zeros (a simplex method's cost vector) over long eta files: the
// sums over those entries alone give the bits of the full sweeps, also
// where the eta matrix's own entry is -0 and where a quotient overflows.
TEST(LUdecompSweeps, FewNonzeroEntriesGiveTheBitsOfTheFullSweeps) {
  std::mt19937 rng(97);
  std::uniform_int_distribution<int> kind(0, 9), small(-9, 9);
  const double huge = std::numeric_limits<double>::max();
  int compared = 0;
  for (int trial = 0; trial < 30; trial++) {
    const int m = 10 + trial % 21, n = 2 * m;
    // Dense and sparse bases in turn.
    const int zeros = trial % 2 == 0 ? 2 : 7;
    const Matrix<double> A = DrawnMatrix(m, [&]() {
      const int k = kind(rng);
      return k == 0 ? -0.0 : (k <= zeros ? 0.0 : small(rng) / 7.0 + (k == 9 ? 0.0 : 0.25));
    });
    Vector<double> b(1, m);
    b = 1.0;
    Tableau<double> tab(A, b);
    LUdecomp<double> lu(tab, trial % 4 < 2 ? -1 : 0);
    for (int step = 0; step < 4 * m; step++) {
      if (!RandomPivot(rng, tab, lu, m, n)) {
        continue;
      }
      for (int probe = 0; probe < 3; probe++) {
        Vector<double> c(1, m);
        for (int i = 1; i <= m; i++) {
          c[i] = kind(rng) < 5 ? -0.0 : 0.0;
        }
        for (int k = 0; k <= probe; k++) {
          const int at = 1 + static_cast<int>(rng() % static_cast<unsigned>(m));
          c[at] = (probe == 2 && k == 0) ? -huge : small(rng) / 3.0;
        }
        ASSERT_TRUE(SweepsAgree(lu, tab, c)) << "trial " << trial << " step " << step;
        compared++;
      }
    }
  }
  EXPECT_GT(compared, 1000);
}
