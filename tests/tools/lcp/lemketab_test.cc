// The Lemke tableau's exit rules, their lexicographic tie-breaks and
// tolerances, and the pivot steps and paths built on them.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "libzelvon/matrix.h"
#include "libzelvon/rational.h"
#include "libzelvon/vector.h"
#include "tools/tableau/sparsematrix.h"
#include "tools/tableau/sparsetab.h"
#include "tools/lcp/lemketab.h"

using Zelvon::Matrix;
using Zelvon::Rational;
using Zelvon::Vector;

namespace {

template <class T>
Matrix<T> MakeMatrix(int minrow, int mincol, const std::vector<std::vector<T>> &rows) {
  Matrix<T> A(minrow, minrow + static_cast<int>(rows.size()) - 1, mincol,
              mincol + static_cast<int>(rows[0].size()) - 1);
  for (std::size_t i = 0; i < rows.size(); i++) {
    for (std::size_t j = 0; j < rows[i].size(); j++) {
      A(minrow + static_cast<int>(i), mincol + static_cast<int>(j)) = rows[i][j];
    }
  }
  return A;
}

template <class T> Vector<T> MakeVector(const std::vector<T> &entries) {
  Vector<T> v(1, static_cast<int>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); i++) {
    v[static_cast<int>(i) + 1] = entries[i];
  }
  return v;
}

template <class T> class LTableauTest : public ::testing::Test {};
using NumberTypes = ::testing::Types<double, Rational>;
TYPED_TEST_SUITE(LTableauTest, NumberTypes);

} // namespace

TYPED_TEST(LTableauTest, EqualRatiosAreSeparatedByTheBasisInverse) {
  using T = TypeParam;
  // Column 1 enters with entries 1 and 1 against values -1 and -1: the
  // slack of row 1 breaks the tie, with ratio 1 in row 1 and 0 in row 2.
  const Matrix<T> A = MakeMatrix<T>(1, 1, {{T(1)}, {T(1)}});
  const Vector<T> b = MakeVector<T>({T(-1), T(-1)});
  LTableau<T> tab(A, b);
  EXPECT_EQ(tab.ExitIndex(1), 1);
  EXPECT_EQ(tab.SF_ExitIndex(1), 2);
}

TYPED_TEST(LTableauTest, SingleCandidateIsReturnedWhateverItsRatio) {
  using T = TypeParam;
  const Matrix<T> A = MakeMatrix<T>(1, 1, {{T(-1)}, {T(3)}});
  const Vector<T> b = MakeVector<T>({T(-1), T(-7)});
  LTableau<T> tab(A, b);
  EXPECT_EQ(tab.ExitIndex(1), 2);
  EXPECT_EQ(tab.SF_ExitIndex(1), 2);
  EXPECT_EQ(tab.PivotIn(1), -2);
  EXPECT_EQ(tab.Find(1), 2);
}

TYPED_TEST(LTableauTest, NoPositiveEntryLeavesTheTableauAlone) {
  using T = TypeParam;
  const Matrix<T> A = MakeMatrix<T>(1, 0, {{T(-1), T(0)}, {T(0), T(-2)}});
  const Vector<T> b = MakeVector<T>({T(-1), T(-1)});
  LTableau<T> tab(A, b);
  EXPECT_EQ(tab.SF_ExitIndex(1), 0);
  EXPECT_EQ(tab.SF_PivotIn(1), 1);
  EXPECT_EQ(tab.NumPivots(), 0);
  EXPECT_EQ(tab.SF_LCPPath(1), 0);
  // The largest-ratio rule finds no row either, and label 0 is not basic.
  EXPECT_THROW(tab.ExitIndex(1), Zelvon::IndexException);
}

TYPED_TEST(LTableauTest, PathEndsWhenTheCoveringLabelLeaves) {
  using T = TypeParam;
  // Column 0 is basic in row 1; label 1 enters row 1 at once.
  const Matrix<T> A = MakeMatrix<T>(1, 0, {{T(1), T(2)}, {T(0), T(-1)}});
  const Vector<T> b = MakeVector<T>({T(-1), T(-1)});
  LTableau<T> tab(A, b);
  tab.Pivot(1, 0);
  EXPECT_EQ(tab.SF_LCPPath(1), 1);
  EXPECT_EQ(tab.NumPivots(), 2);
  EXPECT_FALSE(tab.Member(0));
  // PivotIn refuses a row that holds label 0.
  LTableau<T> again(A, b);
  again.Pivot(1, 0);
  EXPECT_THROW(again.PivotIn(1), typename LTableau<T>::BadPivot);
}

TEST(LTableauTolerance, RatiosWithinTheBandTieInDoubleOnly) {
  // Smallest ratio: -1 - 1e-9 in row 1 against -1 in row 2. Exactly, row 1
  // has the smaller ratio; in double the two tie within 1e-8 and the slack
  // of row 1 (ratio 1 against 0) hands the row to row 2.
  const Matrix<double> Ad = MakeMatrix<double>(1, 1, {{1.0}, {1.0}});
  const Vector<double> bd = MakeVector<double>({-1.0 - 1e-9, -1.0});
  LTableau<double> tabd(Ad, bd);
  EXPECT_EQ(tabd.SF_ExitIndex(1), 2);

  const Matrix<Rational> Ar = MakeMatrix<Rational>(1, 1, {{Rational(1)}, {Rational(1)}});
  const Vector<Rational> br =
      MakeVector<Rational>({Rational(-1) - Rational(1) / Rational(1000000000), Rational(-1)});
  LTableau<Rational> tabr(Ar, br);
  EXPECT_EQ(tabr.SF_ExitIndex(1), 1);

  // Largest ratio: -1 - 1e-6 in row 1 and -1 in row 2 tie within 1e-5, so
  // the slack of row 1 picks row 1, although row 2's ratio is the larger.
  const Vector<double> bl = MakeVector<double>({-1.0 - 1e-6, -1.0});
  LTableau<double> tabl(Ad, bl);
  EXPECT_EQ(tabl.ExitIndex(1), 1);
  // Entries up to eps2 are no candidates.
  const Matrix<double> As = MakeMatrix<double>(1, 1, {{1e-8}, {2e-8}});
  LTableau<double> tabs(As, bd);
  EXPECT_EQ(tabs.SF_ExitIndex(1), 2);
}

TEST(LTableauTolerance, CoveringRowLeavesWhenTheEnteringEntryIsWithinEps2) {
  for (double entry : {1e-8, -1e-8, 0.0}) {
    const Matrix<double> A = MakeMatrix<double>(1, 0, {{1.0, entry}, {0.0, -1.0}});
    const Vector<double> b = MakeVector<double>({-1.0, -1.0});
    LTableau<double> tab(A, b);
    tab.Pivot(1, 0);
    EXPECT_EQ(tab.ExitIndex(1), 1) << entry;
  }
  const Matrix<double> A = MakeMatrix<double>(1, 0, {{1.0, -1e-7}, {0.0, -1.0}});
  const Vector<double> b = MakeVector<double>({-1.0, -1.0});
  LTableau<double> tab(A, b);
  tab.Pivot(1, 0);
  EXPECT_THROW(tab.ExitIndex(1), LTableau<double>::BadExitIndex);
}

namespace {

// A degenerate system: most basic values 0, entries in {-2..2}, each one
// nonzero with probability `percent`, so that many rows tie on the basic
// values and the rule goes on into the basis inverse.
Matrix<Rational> DegenerateMatrix(std::mt19937 &gen, int m, int n, unsigned percent) {
  Matrix<Rational> A(1, m, 1, n);
  for (int i = 1; i <= m; i++) {
    for (int j = 1; j <= n; j++) {
      A(i, j) = gen() % 100 >= percent ? Rational(0) : Rational(static_cast<int>(gen() % 5) - 2);
    }
  }
  return A;
}

template <class T> Matrix<T> Converted(const Matrix<Rational> &a) {
  Matrix<T> out(a.MinRow(), a.MaxRow(), a.MinCol(), a.MaxCol());
  for (int i = a.MinRow(); i <= a.MaxRow(); i++) {
    for (int j = a.MinCol(); j <= a.MaxCol(); j++) {
      out(i, j) = static_cast<T>(a(i, j));
    }
  }
  return out;
}

template <class T> Vector<T> Converted(const Vector<Rational> &v) {
  Vector<T> out(v.First(), v.Last());
  for (int i = v.First(); i <= v.Last(); i++) {
    out[i] = static_cast<T>(v[i]);
  }
  return out;
}

// The number of rows at the smallest ratio of basic value to a positive
// entering entry, exactly.
int TiedRows(Tableau<Rational> &tab, int label) {
  Vector<Rational> column(tab.MinRow(), tab.MaxRow()), values(tab.MinRow(), tab.MaxRow());
  tab.SolveColumn(label, column);
  tab.BasisVector(values);
  int tied = 0;
  Rational best(0);
  for (int i = tab.MinRow(); i <= tab.MaxRow(); i++) {
    if (column[i] > Rational(0)) {
      const Rational ratio = values[i] / column[i];
      if (tied == 0 || ratio < best) {
        best = ratio;
        tied = 1;
      } else if (ratio == best) {
        tied++;
      }
    }
  }
  return tied;
}

} // namespace

// The rule on the sparse tableau, over double and exactly, against the
// dense tableau over double, which compares the candidates column by
// column of the basis inverse: the same row at every step of runs of
// pivots on degenerate systems, where many rows tie on the basic values;
// small dense ones, and larger sparse ones whose rows of the inverse are
// sparse too.
TEST(LTableauSparse, TieBreaksChooseTheDenseRulesRow) {
  using SparseD = LTableau<double, SparseTableau<double>>;
  using SparseQ = LTableau<Rational, SparseTableau<Rational>>;
  struct Case {
    int m;
    unsigned percent;
  };
  int deepTies = 0;
  std::uint32_t seed = 0;
  for (const Case &c : {Case{8, 50}, Case{10, 50}, Case{12, 40}, Case{40, 6}, Case{64, 4}}) {
    for (int run = 0; run < 3; run++) {
      seed++;
      SCOPED_TRACE("seed " + std::to_string(seed));
      std::mt19937 gen(seed);
      const int m = c.m, n = m + 4;
      const Matrix<Rational> A = DegenerateMatrix(gen, m, n, c.percent);
      Vector<Rational> b(1, m);
      for (int i = 1; i <= m; i++) {
        b[i] = (i % 4 == 1) ? Rational(-1) : Rational(0);
      }
      const Matrix<double> Ad = Converted<double>(A);
      const Vector<double> bd = Converted<double>(b);
      const SparseMatrix<double> As(Ad);
      const SparseMatrix<Rational> Aq(A);
      LTableau<double> dense(Ad, bd);
      Tableau<Rational> exact(A, b);
      SparseD sparse(As, bd);
      SparseQ sparseExact(Aq, b);
      for (int step = 0; step < 150; step++) {
        const int label = static_cast<int>(gen() % static_cast<std::uint32_t>(m + n + 1)) - m;
        if (label == 0 || dense.Member(label)) {
          continue;
        }
        const int row = dense.SF_ExitIndex(label);
        deepTies += TiedRows(exact, label) >= 3 ? 1 : 0;
        ASSERT_EQ(sparse.SF_ExitIndex(label), row) << "step " << step << ", label " << label;
        ASSERT_EQ(sparseExact.SF_ExitIndex(label), row) << "step " << step << ", label " << label;
        if (row != 0) {
          dense.Pivot(row, label);
          exact.Pivot(row, label);
          sparse.Pivot(row, label);
          sparseExact.Pivot(row, label);
        }
      }
    }
  }
  EXPECT_GE(deepTies, 40);
}
