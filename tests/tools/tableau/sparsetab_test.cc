// The sparse revised tableau against the exact fraction-free one: the same
// pivots on random sparse systems (more than a run of updates, so the
// factors are updated and refactored) give the same basic values, tableau
// columns, rows of the basis inverse and transposed solves (exactly over
// Rational, to rounding over double), also across copies and
// refactorisations; the rows of the inverse side by side are those one by
// one, to the last bit; a copy solves to the last bit as before while its
// source refactors again and again; and a pivot onto a singular basis is
// refused with the tableau left as it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "fixture.h"
#include "tools/tableau/sparsetab.h"
#include "tools/tableau/tableau.h"

using namespace Zelvon;
using tabletest::Q;

namespace {

// An m x n system with about three nonzero entries a column, small
// fractions, and a right-hand side of mixed signs.
struct System {
  Matrix<Rational> A;
  Vector<Rational> b;
};

System RandomSystem(std::uint32_t seed, int m, int n) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> row(1, m), num(-9, 9), den(1, 4);
  System s{Matrix<Rational>(1, m, 1, n), Vector<Rational>(1, m)};
  s.A = Rational(0);
  for (int j = 1; j <= n; j++) {
    for (int k = 0; k < 3; k++) {
      s.A(row(gen), j) = Rational(num(gen), den(gen));
    }
  }
  for (int i = 1; i <= m; i++) {
    s.b[i] = Rational(num(gen), den(gen));
  }
  return s;
}

template <class T> Vector<T> Converted(const Vector<Rational> &v) {
  Vector<T> out(v.First(), v.Last());
  for (int i = v.First(); i <= v.Last(); i++) {
    out[i] = tabletest::Num<T>(v[i]);
  }
  return out;
}

template <class T> Matrix<T> Converted(const Matrix<Rational> &a) {
  Matrix<T> out(a.MinRow(), a.MaxRow(), a.MinCol(), a.MaxCol());
  for (int i = a.MinRow(); i <= a.MaxRow(); i++) {
    for (int j = a.MinCol(); j <= a.MaxCol(); j++) {
      out(i, j) = tabletest::Num<T>(a(i, j));
    }
  }
  return out;
}

double Gap(const Vector<double> &a, const Vector<Rational> &b) {
  double gap = 0;
  for (int i = a.First(); i <= a.Last(); i++) {
    gap = std::max(gap, std::fabs(a[i] - static_cast<double>(b[i])));
  }
  return gap;
}

// Compares every query the solvers use: exact equality over Rational.
void ExpectSame(SparseTableau<Rational> &sparse, SparseTableau<double> &floating,
                Tableau<Rational> &dense, int n) {
  const int m = dense.MaxRow();
  Vector<Rational> expected(1, m), got(1, m);
  Vector<double> approx(1, m);
  dense.BasisVector(expected);
  sparse.BasisVector(got);
  EXPECT_EQ(got, expected);
  floating.BasisVector(approx);
  EXPECT_LT(Gap(approx, expected), 1e-9);
  for (int label = -m; label <= n; label++) {
    if (label == 0) {
      continue;
    }
    dense.SolveColumn(label, expected);
    sparse.SolveColumn(label, got);
    EXPECT_EQ(got, expected) << "label " << label;
    floating.SolveColumn(label, approx);
    EXPECT_LT(Gap(approx, expected), 1e-9) << "label " << label;
  }
  // Row r of the basis inverse, solved by the nonzeros it reaches, is entry
  // r of the slack columns (columns of the inverse).
  using Number = SparseTableau<Rational>::Number;
  std::vector<Number> row(static_cast<size_t>(m), Number(0));
  std::vector<int> nonzeros;
  std::vector<std::vector<Rational>> slackColumns;
  for (int j = 1; j <= m; j++) {
    dense.SolveColumn(-j, expected);
    slackColumns.emplace_back();
    for (int i = 1; i <= m; i++) {
      slackColumns.back().push_back(expected[i]);
    }
  }
  for (int r = 1; r <= m; r++) {
    sparse.InverseRow(r, row, nonzeros);
    for (int j = 1; j <= m; j++) {
      EXPECT_EQ(FromKernel(row[static_cast<size_t>(j - 1)]),
                slackColumns[static_cast<size_t>(j - 1)][static_cast<size_t>(r - 1)])
          << "row " << r << ", column " << j;
    }
    std::vector<char> listed(static_cast<size_t>(m), 0);
    for (int i : nonzeros) {
      EXPECT_FALSE(listed[static_cast<size_t>(i)]) << "index " << i << " listed twice";
      listed[static_cast<size_t>(i)] = 1;
    }
    for (int j = 0; j < m; j++) {
      EXPECT_TRUE(listed[static_cast<size_t>(j)] || row[static_cast<size_t>(j)] == 0);
      row[static_cast<size_t>(j)] = 0;
    }
  }
  // y B = c for the unscaled basis matrix: the dense tableau's SolveT works
  // on the scaled one, so compare with y B = c through the columns.
  Vector<Rational> c(1, m), y(1, m), column(1, m);
  for (int i = 1; i <= m; i++) {
    c[i] = Q(i, 3);
  }
  sparse.SolveT(c, y);
  for (int r = 1; r <= m; r++) {
    const int label = sparse.Label(r);
    sparse.GetColumn(label, column);
    EXPECT_EQ(y * column, c[r]) << "row " << r;
  }
}

// Rows of the basis inverse side by side, in groups of every size, in
// order, reversed and repeated, are each row's own InverseRow, to the last
// bit over double; the listed indices cover every nonzero, each once.
template <class T> void ExpectRowsSideBySide(SparseTableau<T> &tab) {
  using Number = typename SparseTableau<T>::Number;
  const int m = tab.MaxRow();
  std::vector<std::vector<int>> groups;
  std::vector<int> all, odd;
  for (int r = 1; r <= m; r++) {
    groups.push_back({r});
    all.push_back(r);
    if (r % 2 == 1) {
      odd.insert(odd.begin(), r);
    }
  }
  groups.push_back(all);
  groups.push_back(odd);
  groups.push_back({m, 1, m});
  // More rows than the pass through U takes at once.
  groups.push_back(all);
  groups.back().insert(groups.back().end(), odd.begin(), odd.end());
  groups.back().insert(groups.back().end(), all.begin(), all.end());
  groups.back().insert(groups.back().end(), all.begin(), all.end());
  std::vector<Number> row(static_cast<size_t>(m), Number(0)), block;
  std::vector<int> nonzeros, listed;
  block.assign(static_cast<size_t>(m) * 2 - 1, Number(0));
  EXPECT_THROW(tab.InverseRows({1, 2}, block, listed), DimensionException);
  block.assign(static_cast<size_t>(m) * 2, Number(0));
  EXPECT_THROW(tab.InverseRows({1, m + 1}, block, listed), IndexException);
  for (const std::vector<int> &rows : groups) {
    const size_t k = rows.size();
    block.assign(static_cast<size_t>(m) * k, Number(0));
    tab.InverseRows(rows, block, listed);
    std::vector<char> seen(static_cast<size_t>(m), 0);
    for (int i : listed) {
      EXPECT_FALSE(seen[static_cast<size_t>(i)]) << "index " << i << " listed twice";
      seen[static_cast<size_t>(i)] = 1;
    }
    for (size_t c = 0; c < k; c++) {
      tab.InverseRow(rows[c], row, nonzeros);
      for (size_t i = 0; i < static_cast<size_t>(m); i++) {
        EXPECT_TRUE(block[i * k + c] == row[i]) << "row " << rows[c] << ", entry " << i;
        EXPECT_TRUE(seen[i] || row[i] == 0) << "row " << rows[c] << ", entry " << i;
        row[i] = 0;
      }
    }
  }
}

} // namespace

TEST(SparseTableau, FollowsTheExactTableauPivotForPivot) {
  for (std::uint32_t seed = 1; seed <= 8; seed++) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int m = 12, n = 16;
    const System s = RandomSystem(seed, m, n);
    const Matrix<double> Ad = Converted<double>(s.A);
    const Vector<double> bd = Converted<double>(s.b);
    Tableau<Rational> dense(s.A, s.b);
    const SparseMatrix<Rational> As(s.A);
    const SparseMatrix<double> Asd(Ad);
    SparseTableau<Rational> sparse(As, s.b);
    SparseTableau<double> floating(Asd, bd);
    std::mt19937 gen(seed + 100);
    std::uniform_int_distribution<int> pick(-m, n);
    int pivots = 0;
    for (int attempt = 0; attempt < 400 && pivots < 60; attempt++) {
      const int label = pick(gen);
      if (label == 0 || dense.Member(label)) {
        continue;
      }
      Vector<Rational> column(1, m);
      dense.SolveColumn(label, column);
      int row = 0;
      for (int i = 1; i <= m; i++) {
        if (column[i] != Rational(0) && (row == 0 || gen() % 2 == 0)) {
          row = i;
        }
      }
      if (row == 0) {
        continue;
      }
      dense.Pivot(row, label);
      sparse.Pivot(row, label);
      floating.Pivot(row, label);
      pivots++;
      if (pivots % 7 == 0) {
        // A copy solves like its source, and pivots apart from it.
        SparseTableau<Rational> copy(sparse);
        copy.Refactor();
        ExpectSame(copy, floating, dense, n);
        ExpectRowsSideBySide(sparse);
        ExpectRowsSideBySide(floating);
      }
    }
    EXPECT_GE(pivots, 40);
    ExpectSame(sparse, floating, dense, n);
    sparse.Refactor();
    floating.Refactor();
    ExpectSame(sparse, floating, dense, n);
    ExpectRowsSideBySide(floating);
  }
}

// Systems of more rows than a word of bits, through fresh factors, a run of
// updates and a refactorisation: the rows side by side, in lanes of four
// and their remainders, are those one by one to the last bit.
TEST(SparseTableau, RowsSideBySideOnLargerFloatingSystems) {
  const struct {
    std::uint32_t seed;
    int m, n;
  } cases[] = {{41, 70, 90}, {42, 131, 160}, {43, 200, 260}};
  for (const auto &c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    const System s = RandomSystem(c.seed, c.m, c.n);
    const SparseMatrix<double> A(Converted<double>(s.A));
    const Vector<double> b = Converted<double>(s.b);
    SparseTableau<double> tab(A, b);
    std::mt19937 gen(c.seed + 100);
    std::uniform_int_distribution<int> pick(1, c.n);
    Vector<double> column(1, c.m);
    int pivots = 0;
    for (int attempt = 0; attempt < 2000 && pivots < 3 * c.m / 2; attempt++) {
      const int label = pick(gen);
      if (tab.Member(label)) {
        continue;
      }
      tab.SolveColumn(label, column);
      int row = 0;
      for (int i = 1; i <= c.m; i++) {
        if (std::fabs(column[i]) > 0.5 && (row == 0 || gen() % 3 == 0)) {
          row = i;
        }
      }
      if (row == 0) {
        continue;
      }
      tab.Pivot(row, label);
      if (++pivots % (c.m / 2) == 0) {
        ExpectRowsSideBySide(tab);
      }
    }
    EXPECT_GE(pivots, c.m);
    tab.Refactor();
    ExpectRowsSideBySide(tab);
  }
}

// Columns full from top to bottom, as the covering column of the tree
// searches is, more of them than the factorisation keeps the places of
// entries for: the factors stay exact, and the floating ones follow.
TEST(SparseTableau, FullColumnsInTheBasisFactorExactly) {
  const int m = 72, n = 90, full = 70;
  System s = RandomSystem(51, m, n);
  std::mt19937 gen(52);
  std::uniform_int_distribution<int> num(1, 9);
  for (int j = 1; j <= full; j++) {
    for (int i = 1; i <= m; i++) {
      s.A(i, j) = Rational(gen() % 2 == 0 ? num(gen) : -num(gen));
    }
  }
  Tableau<Rational> dense(s.A, s.b);
  const SparseMatrix<Rational> As(s.A);
  const SparseMatrix<double> Asd(Converted<double>(s.A));
  const Vector<double> bd = Converted<double>(s.b);
  SparseTableau<Rational> sparse(As, s.b);
  SparseTableau<double> floating(Asd, bd);
  Vector<Rational> column(1, m);
  for (int j = 1; j <= full; j++) {
    dense.SolveColumn(j, column);
    int row = 0;
    for (int i = 1; i <= m && row == 0; i++) {
      if (column[i] != Rational(0) && dense.Label(i) < 0) {
        row = i;
      }
    }
    ASSERT_NE(row, 0) << "column " << j;
    dense.Pivot(row, j);
    sparse.Pivot(row, j);
    floating.Pivot(row, j);
    if (j % 9 == 0) {
      sparse.Refactor();
      floating.Refactor();
    }
  }
  sparse.Refactor();
  floating.Refactor();
  ExpectSame(sparse, floating, dense, n);
}

TEST(SparseTableau, RefactorReadsChangedColumnsOfTheData) {
  System s = RandomSystem(21, 6, 8);
  Tableau<Rational> dense(s.A, s.b);
  SparseMatrix<Rational> As(s.A);
  SparseTableau<Rational> sparse(As, s.b);
  const SparseMatrix<double> Asd(Converted<double>(s.A));
  const Vector<double> bd = Converted<double>(s.b);
  SparseTableau<double> floating(Asd, bd);
  for (int label = 1; label <= 8 && dense.NumPivots() < 4; label++) {
    Vector<Rational> column(1, 6);
    dense.SolveColumn(label, column);
    for (int i = 1; i <= 6; i++) {
      if (column[i] != Rational(0) && dense.Label(i) < 0) {
        dense.Pivot(i, label);
        sparse.Pivot(i, label);
        floating.Pivot(i, label);
        break;
      }
    }
  }
  // A non-basic column changed in place, as the tree LCP changes its
  // covering column.
  int nonbasic = 1;
  while (dense.Member(nonbasic)) {
    nonbasic++;
  }
  s.A(2, nonbasic) = Q(7, 3);
  As.Set(2, nonbasic, Q(7, 3));
  dense.Refactor();
  sparse.Refactor();
  Vector<Rational> expected(1, 6), got(1, 6);
  dense.SolveColumn(nonbasic, expected);
  sparse.SolveColumn(nonbasic, got);
  EXPECT_EQ(got, expected);
}

TEST(SparseTableau, SingularPivotIsRefusedAndLeavesTheTableau) {
  // Columns 1 and 2 are equal: once 1 is basic in row 1, column 2 solves to
  // the unit vector of row 1, so its entry in row 2 is exactly 0 and the
  // pivot there is refused.
  const SparseMatrix<Rational> A(
      tabletest::MakeMatrix<Rational>({{Q(1), Q(1), Q(0)}, {Q(0), Q(0), Q(1)}}));
  const Vector<Rational> b = tabletest::MakeVector<Rational>({Q(1), Q(2)});
  SparseTableau<Rational> tab(A, b);
  tab.Pivot(1, 1);
  Vector<Rational> before(1, 2), after(1, 2);
  tab.BasisVector(before);
  EXPECT_THROW(tab.Pivot(2, 2), BaseTableau<Rational>::BadPivot);
  tab.BasisVector(after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(tab.Label(2), -2);
  EXPECT_EQ(tab.NumPivots(), 1);
  EXPECT_THROW(tab.Pivot(0, 2), BaseTableau<Rational>::BadPivot);
  EXPECT_THROW(tab.Pivot(1, 1), BaseTableau<Rational>::BadPivot);

  // Over double an entry that rounding makes nonzero but that leaves a
  // singular basis is undone with NumericalFailure.
  const SparseMatrix<double> Ad(
      tabletest::MakeMatrix<double>({{Q(1), Q(1), Q(0)}, {Q(1), Q(1), Q(0)}, {Q(0), Q(0), Q(1)}}));
  const Vector<double> bd = tabletest::MakeVector<double>({Q(1), Q(1), Q(1)});
  SparseTableau<double> floating(Ad, bd);
  floating.Pivot(1, 1);
  Vector<double> solved(1, 3);
  floating.SolveColumn(2, solved);
  solved[2] = 1e-20;
  EXPECT_THROW(floating.Pivot(2, 2, solved), SparseTableau<double>::NumericalFailure);
  EXPECT_EQ(floating.Label(1), 1);
  EXPECT_EQ(floating.Label(2), -2);
  Vector<double> values(1, 3);
  floating.BasisVector(values);
  EXPECT_DOUBLE_EQ(values[1], 1.0);
  EXPECT_DOUBLE_EQ(values[2], 0.0);
}

namespace {

// Pivots `count` labels into the basis, each on its first row with a
// nonzero entry, and refactors.
template <class T> void PivotAndRefactor(SparseTableau<T> &tab, int n, int count) {
  const int m = tab.MaxRow();
  Vector<T> column(1, m);
  for (int label = 1; label <= n && count > 0; label++) {
    if (tab.Member(label)) {
      continue;
    }
    tab.SolveColumn(label, column);
    for (int i = 1; i <= m; i++) {
      if (column[i] > T(1) / T(100) || column[i] < T(-1) / T(100)) {
        tab.Pivot(i, label);
        count--;
        break;
      }
    }
  }
  tab.Refactor();
}

template <class T> std::vector<Vector<T>> AllColumns(SparseTableau<T> &tab, int n) {
  const int m = tab.MaxRow();
  std::vector<Vector<T>> columns;
  for (int label = -m; label <= n; label++) {
    if (label != 0) {
      columns.emplace_back(1, m);
      tab.SolveColumn(label, columns.back());
    }
  }
  columns.emplace_back(1, m);
  tab.BasisVector(columns.back());
  return columns;
}

template <class T> void ExpectCopyKeepsItsFactors() {
  const int m = 30, n = 40;
  const System s = RandomSystem(31, m, n);
  const SparseMatrix<T> A(Converted<T>(s.A));
  const Vector<T> b = Converted<T>(s.b);
  SparseTableau<T> source(A, b);
  PivotAndRefactor(source, n, 20);
  SparseTableau<T> copy(source);
  const std::vector<Vector<T>> before = AllColumns(copy, n);
  // Each refactorisation of the source fills a factor object of its own,
  // never the one the copy shares.
  for (int round = 0; round < 4; round++) {
    PivotAndRefactor(source, n, 6);
  }
  const std::vector<Vector<T>> after = AllColumns(copy, n);
  ASSERT_EQ(after.size(), before.size());
  for (size_t c = 0; c < before.size(); c++) {
    for (int i = 1; i <= m; i++) {
      EXPECT_TRUE(after[c][i] == before[c][i]) << "column " << c << ", row " << i;
    }
  }
}

} // namespace

TEST(SparseTableau, CopyKeepsItsFactorsWhileItsSourceRefactors) {
  ExpectCopyKeepsItsFactors<double>();
  ExpectCopyKeepsItsFactors<Rational>();
}
