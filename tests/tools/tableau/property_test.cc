// Random pivot sequences on both tableaus, checked against a direct exact
// solve of the current basis matrix.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "fixture.h"
#include "libzelvon/sqmatrix.h"
#include "tools/tableau/tableau.h"

using namespace Zelvon;
using namespace tabletest;

namespace {

struct Problem {
  Matrix<Rational> Aq;
  Vector<Rational> bq;
  Array<int> art;
  Matrix<double> Ad;
  Vector<double> bd;
};

Problem RandomProblem(std::mt19937 &rng, int m, int n, int nart) {
  std::uniform_int_distribution<int> num(-6, 6), den(1, 4), row(1, m);
  Problem p{Matrix<Rational>(1, m, 1, n), Vector<Rational>(1, m), Array<int>(1, nart),
            Matrix<double>(1, m, 1, n), Vector<double>(1, m)};
  for (int i = 1; i <= m; i++) {
    for (int j = 1; j <= n; j++) {
      p.Aq(i, j) = Rational(num(rng), den(rng));
      p.Ad(i, j) = static_cast<double>(p.Aq(i, j));
    }
    p.bq[i] = Rational(num(rng), den(rng));
    p.bd[i] = static_cast<double>(p.bq[i]);
  }
  for (int k = 1; k <= nart; k++) {
    p.art[k] = row(rng);
  }
  return p;
}

// The unscaled column of a label.
Vector<Rational> Column(const Problem &p, int label) {
  const int m = p.Aq.MaxRow(), n = p.Aq.MaxCol();
  Vector<Rational> col(1, m);
  col = Rational(0);
  if (label < 0) {
    col[-label] = Rational(1);
  } else if (label <= n) {
    p.Aq.GetColumn(label, col);
  } else {
    col[p.art[label - n]] = Rational(1);
  }
  return col;
}

// The inverse of the basis matrix, column r holding the column of the label
// basic in row r, each regular column multiplied by scale.
SquareMatrix<Rational> BasisInverse(const Problem &p, const Tableau<Rational> &tab,
                                    const Rational &scale) {
  const int m = tab.MaxRow();
  SquareMatrix<Rational> B(m);
  for (int r = 1; r <= m; r++) {
    const int label = tab.Label(r);
    const Vector<Rational> col = Column(p, label) * (label > 0 ? scale : Rational(1));
    B.SetColumn(r, col);
  }
  return B.Inverse();
}

::testing::AssertionResult Near(const Vector<double> &actual, const Vector<Rational> &expected) {
  for (int i = actual.First(); i <= actual.Last(); i++) {
    const double e = static_cast<double>(expected[i]);
    if (std::fabs(actual[i] - e) > 1e-7 * std::max(1.0, std::fabs(e))) {
      return ::testing::AssertionFailure() << "entry " << i << ": " << actual[i] << " vs " << e;
    }
  }
  return ::testing::AssertionSuccess();
}

// Checks every answer of the exact tableau against the direct solve, and of
// the floating tableau within its tolerance.
void CheckAgainstOracle(const Problem &p, Tableau<Rational> &tab, Tableau<double> *ftab) {
  const int m = tab.MaxRow();
  const SquareMatrix<Rational> inv = BasisInverse(p, tab, Rational(1));
  const SquareMatrix<Rational> scaledInv = BasisInverse(p, tab, Rational(tab.TotDenom()));
  Vector<Rational> v(1, m), rhs(1, m);
  Vector<double> fv(1, m);

  tab.BasisVector(v);
  ASSERT_TRUE(v == inv * p.bq);
  if (ftab) {
    ftab->BasisVector(fv);
    ASSERT_TRUE(Near(fv, v));
  }
  BFS<Rational> basic = tab.GetBFS1();
  ASSERT_EQ(basic.Length(), m);
  for (int r = 1; r <= m; r++) {
    ASSERT_TRUE(basic.IsDefined(tab.Label(r)));
    ASSERT_TRUE(basic(tab.Label(r)) == v[r]);
    if (ftab) {
      ASSERT_EQ(ftab->Label(r), tab.Label(r));
    }
  }

  for (int label = -m; label <= tab.MaxCol(); label++) {
    if (label == 0) {
      continue;
    }
    const Vector<Rational> expected = inv * Column(p, label);
    tab.SolveColumn(label, v);
    ASSERT_TRUE(v == expected) << "label " << label;
    if (ftab) {
      ftab->SolveColumn(label, fv);
      ASSERT_TRUE(Near(fv, expected)) << "label " << label;
    }
    for (int r = 1; r <= m; r++) {
      ASSERT_EQ(tab.CanPivot(tab.Label(r), label), expected[r] != Rational(0) ? 1 : 0);
    }
  }

  for (int i = 1; i <= m; i++) {
    rhs[i] = Rational(i * i - 3, i + 1);
  }
  tab.Solve(rhs, v);
  ASSERT_TRUE(v == scaledInv * rhs);
  tab.SolveT(rhs, v);
  ASSERT_TRUE(v == rhs * scaledInv);
}

// A random non-basic label and a row where the exact entry of its column is
// comfortably nonzero, or (0, 0) when none is found.
std::pair<int, int> RandomPivot(std::mt19937 &rng, Tableau<Rational> &tab) {
  const int m = tab.MaxRow();
  std::uniform_int_distribution<int> label(-m, tab.MaxCol()), row(1, m);
  Vector<Rational> col(1, m);
  for (int attempt = 0; attempt < 50; attempt++) {
    const int l = label(rng);
    if (l == 0 || tab.Member(l)) {
      continue;
    }
    tab.SolveColumn(l, col);
    const int r = row(rng);
    const double entry = std::fabs(static_cast<double>(col[r]));
    if (entry > 0.05 && entry < 20.0) {
      return {r, l};
    }
  }
  return {0, 0};
}

TEST(TableauPropertyTest, RandomPivotsMatchADirectSolve) {
  std::mt19937 rng(20240901);
  const int rules[] = {0, 1, 3, -1};
  long pivots = 0;
  for (int trial = 0; trial < 40; trial++) {
    const int m = 2 + trial % 5, n = 2 + (trial / 5) % 4, nart = trial % 3;
    const Problem p = RandomProblem(rng, m, n, nart);
    // Parallel chains of copies; the floating parents are frozen while their
    // copies pivot, as in the reverse search of the vertex enumeration.
    std::vector<std::unique_ptr<Tableau<Rational>>> exact;
    std::vector<std::unique_ptr<Tableau<double>>> floating;
    exact.push_back(std::make_unique<Tableau<Rational>>(p.Aq, p.art, p.bq));
    floating.push_back(std::make_unique<Tableau<double>>(p.Ad, p.art, p.bd));
    floating.back()->SetRefactor(rules[trial % 4]);
    std::uniform_int_distribution<int> action(0, 9);
    for (int step = 0; step < 30; step++) {
      const int a = action(rng);
      if (a == 0 && exact.size() < 6) {
        exact.push_back(std::make_unique<Tableau<Rational>>(*exact.back()));
        floating.push_back(std::make_unique<Tableau<double>>(*floating.back()));
      } else if (a == 1 && exact.size() > 1) {
        exact.pop_back();
        floating.pop_back();
      } else if (a == 2 && exact.size() > 1) {
        // Re-point the newest copy at its parent's current state.
        *exact.back() = *exact[exact.size() - 2];
        *floating.back() = *floating[floating.size() - 2];
      } else if (a == 3) {
        floating.back()->Refactor();
        exact.back()->Refactor();
      } else {
        const auto [row, label] = RandomPivot(rng, *exact.back());
        if (row == 0) {
          continue;
        }
        exact.back()->Pivot(row, label);
        floating.back()->Pivot(row, label);
        pivots++;
      }
      ASSERT_NO_FATAL_FAILURE(CheckAgainstOracle(p, *exact.back(), floating.back().get()))
          << "trial " << trial << " step " << step;
    }
    while (!floating.empty()) {
      floating.pop_back();
    }
  }
  EXPECT_GT(pivots, 500);
}

// The caller may change A and b in place and refactor; the exact tableau is
// then the tableau of the new data, also when their common denominator
// changes.
TEST(TableauPropertyTest, RefactorAfterChangingTheData) {
  std::mt19937 rng(77);
  std::uniform_int_distribution<int> num(-9, 9), den(1, 11);
  for (int trial = 0; trial < 30; trial++) {
    const int m = 2 + trial % 4, n = 3;
    Problem p = RandomProblem(rng, m, n, 1);
    Tableau<Rational> tab(p.Aq, p.art, p.bq);
    Tableau<double> ftab(p.Ad, p.art, p.bd);
    for (int step = 0; step < 4; step++) {
      const auto [row, label] = RandomPivot(rng, tab);
      if (row != 0) {
        tab.Pivot(row, label);
        ftab.Pivot(row, label);
      }
    }
    // Change one column of A, basic or not, and one entry of b, keeping the
    // basis matrix nonsingular.
    const int j = 1 + trial % n;
    for (int attempt = 0; attempt < 20; attempt++) {
      for (int i = 1; i <= m; i++) {
        p.Aq(i, j) = Rational(num(rng), den(rng));
        p.Ad(i, j) = static_cast<double>(p.Aq(i, j));
      }
      p.bq[1] = Rational(num(rng), den(rng));
      p.bd[1] = static_cast<double>(p.bq[1]);
      SquareMatrix<Rational> B(m);
      for (int r = 1; r <= m; r++) {
        B.SetColumn(r, Column(p, tab.Label(r)));
      }
      if (B.Determinant() != Rational(0)) {
        break;
      }
    }
    tab.Refactor();
    ftab.Refactor();
    ASSERT_NO_FATAL_FAILURE(CheckAgainstOracle(p, tab, &ftab)) << "trial " << trial;
    for (int step = 0; step < 4; step++) {
      const auto [row, label] = RandomPivot(rng, tab);
      if (row != 0) {
        tab.Pivot(row, label);
        ftab.Pivot(row, label);
        ASSERT_NO_FATAL_FAILURE(CheckAgainstOracle(p, tab, &ftab)) << "trial " << trial;
      }
    }
  }
}

} // namespace
