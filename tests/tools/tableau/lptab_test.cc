/*
 * Checks the simplex tableau on problems small enough to solve by hand, then the pivots that
 * reverse search is built on. The tests construct a tableau from A and b, set costs, pivot, and
 * read duals, relative costs and the total back. A basis counts as feasible here when its basic
 * values are <= 0, hence the right-hand sides of -1 in the search tests. The last test joins the
 * pieces: ReverseSearch follows ReversePivots from basis to basis, FeasibleBases finds the same
 * bases by trying every choice, and the two sets must match.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "fixture.h"
#include "libzelvon/sqmatrix.h"
#include "tools/tableau/lptab.h"

using namespace Zelvon;
using namespace tabletest;

namespace {

template <class T> class LPTableauTest : public ::testing::Test {};
using NumberTypes = ::testing::Types<double, Rational>;
// Every TYPED_TEST below runs once in floating point and once in exact arithmetic.
TYPED_TEST_SUITE(LPTableauTest, NumberTypes);

template <class T> T Value(int n, int d = 1) { return Num<T>(Q(n, d)); }

TYPED_TEST(LPTableauTest, OneRowExample) {
  using T = TypeParam;
  Matrix<T> A = MakeMatrix<T>({{Q(2)}});
  Vector<T> b = MakeVector<T>({Q(-1)});
  LPTableau<T> tab(A, b);
  tab.SetCost(MakeVector<T>({Q(1)}));
  EXPECT_TRUE(SameVector(tab.GetUnitCost(), {Q(0)}));
  EXPECT_TRUE(Same(tab.RelativeCost(1), Q(1)));
  EXPECT_TRUE(Same(tab.RelativeCost(-1), Q(0)));
  EXPECT_TRUE(Same(tab.TotalCost(), Q(0)));
  EXPECT_EQ(tab.DualBFS().Length(), 0);

  // Column 1 replaces the slack: 2 x = -1 gives x = -1/2, the dual is 1/2, the slack's relative
  // cost is 0 - 1/2, and the total is 1 * -1/2.
  tab.Pivot(1, 1);
  Vector<T> dual(1, 1);
  tab.DualVector(dual);
  EXPECT_TRUE(SameVector(dual, {Q(1, 2)}));
  EXPECT_TRUE(Same(tab.RelativeCost(1), Q(0)));
  EXPECT_TRUE(Same(tab.RelativeCost(-1), Q(-1, 2)));
  EXPECT_TRUE(Same(tab.TotalCost(), Q(-1, 2)));
  BFS<T> expected;
  // The value 0 is arbitrary, since equality of basic solutions looks at labels only; the value
  // 1/2 is checked on its own below.
  expected.Define(-1, T(0));
  EXPECT_TRUE(tab.DualBFS() == expected);
  EXPECT_TRUE(Same(tab.DualBFS()(-1), Q(1, 2)));
}

// The exact tableau works on a column cleared of its denominator, so with the entry 1/2 the cost 1
// reads back as 2, and so does the relative cost of column 1. The dual 1 / (1/2) = 2 and the total
// 1 * -2 do not depend on the scaling.
TEST(LPTableauExactTest, CostsFollowTheColumnScaling) {
  Matrix<Rational> A = MakeMatrix<Rational>({{Q(1, 2)}});
  Vector<Rational> b = MakeVector<Rational>({Q(-1)});
  LPTableau<Rational> tab(A, b);
  tab.SetCost(MakeVector<Rational>({Q(1)}));
  EXPECT_TRUE(SameVector(tab.GetCost(), {Q(2)}));
  EXPECT_TRUE(Same(tab.RelativeCost(1), Q(2)));
  tab.Pivot(1, 1);
  Vector<Rational> dual(1, 1);
  tab.DualVector(dual);
  EXPECT_TRUE(SameVector(dual, {Q(2)}));
  EXPECT_TRUE(Same(tab.RelativeCost(1), Q(0)));
  EXPECT_TRUE(Same(tab.RelativeCost(-1), Q(-2)));
  EXPECT_TRUE(Same(tab.TotalCost(), Q(-2)));

  // The floating instance agrees except for the scaled reduced cost.
  Matrix<double> Ad = MakeMatrix<double>({{Q(1, 2)}});
  Vector<double> bd = MakeVector<double>({Q(-1)});
  LPTableau<double> ftab(Ad, bd);
  ftab.SetCost(MakeVector<double>({Q(1)}));
  EXPECT_TRUE(Same(ftab.RelativeCost(1), Q(1)));
  ftab.Pivot(1, 1);
  EXPECT_TRUE(Same(ftab.TotalCost(), Q(-2)));
  EXPECT_TRUE(Same(ftab.RelativeCost(-1), Q(-2)));
}

TEST(LPTableauExactTest, RefactorWithNewDenominatorsKeepsCostsConsistent) {
  Matrix<Rational> A = MakeMatrix<Rational>({{Q(1), Q(1)}, {Q(1), Q(2)}});
  Vector<Rational> b = MakeVector<Rational>({Q(-1), Q(-1)});
  LPTableau<Rational> tab(A, b);
  tab.SetCost(MakeVector<Rational>({Q(1), Q(3)}));
  tab.Pivot(1, 1);
  // A changes after the tableau was built and pivoted. Refactor has to take up the new entries,
  // whose denominators 3 and 7 alter the scaling of column 2, and rescale the costs to match.
  A(2, 2) = Q(5, 3);
  A(1, 2) = Q(1, 7);
  tab.Refactor();
  // The reference is built from the changed matrix and brought to the same basis, so all results
  // must be exactly equal.
  LPTableau<Rational> fresh(A, b);
  fresh.SetCost(MakeVector<Rational>({Q(1), Q(3)}));
  fresh.Pivot(1, 1);
  EXPECT_TRUE(tab.TotalCost() == fresh.TotalCost());
  for (int label : {-2, -1, 1, 2}) {
    EXPECT_TRUE(tab.RelativeCost(label) == fresh.RelativeCost(label)) << label;
  }
  Vector<Rational> d1(1, 2), d2(1, 2);
  tab.DualVector(d1);
  fresh.DualVector(d2);
  EXPECT_TRUE(d1 == d2);
}

TYPED_TEST(LPTableauTest, CostShapes) {
  using T = TypeParam;
  Matrix<T> A = MakeMatrix<T>({{Q(1), Q(2), Q(3)}, {Q(4), Q(5), Q(6)}});
  Vector<T> b = MakeVector<T>({Q(1), Q(1)});
  LPTableau<T> tab(A, b);
  EXPECT_EQ(tab.LastLabel(), 3);
  // One cost per column and then one per row: five values for three columns and two rows split
  // into 1, 2, 3 and 4, 5.
  tab.SetCost(MakeVector<T>({Q(1), Q(2), Q(3), Q(4), Q(5)}));
  EXPECT_TRUE(SameVector(tab.GetCost(), {Q(1), Q(2), Q(3)}));
  EXPECT_TRUE(SameVector(tab.GetUnitCost(), {Q(4), Q(5)}));
  // Four costs fit neither the columns alone nor columns plus rows.
  EXPECT_THROW(tab.SetCost(MakeVector<T>({Q(9), Q(9), Q(9), Q(9)})), DimensionException);
  // The right length of five, but the index starts at 0 instead of 1. Both refused calls must
  // leave the earlier costs in place.
  Vector<T> from0(0, 4);
  from0 = T(9);
  EXPECT_THROW(tab.SetCost(from0), DimensionException);
  EXPECT_TRUE(SameVector(tab.GetCost(), {Q(1), Q(2), Q(3)}));
  EXPECT_TRUE(SameVector(tab.GetUnitCost(), {Q(4), Q(5)}));
  // Costs for the columns alone put the slack costs back to 0.
  tab.SetCost(MakeVector<T>({Q(7), Q(8), Q(9)}));
  EXPECT_TRUE(SameVector(tab.GetCost(), {Q(7), Q(8), Q(9)}));
  EXPECT_TRUE(SameVector(tab.GetUnitCost(), {Q(0), Q(0)}));

  Array<int> art(1, 1);
  // One artificial entry adds one column, label 4, after the three of A. Cost vectors then need
  // four values, or six with the slack costs; five are refused.
  art[1] = 2;
  LPTableau<T> withart(A, art, b);
  EXPECT_EQ(withart.LastLabel(), 4);
  EXPECT_EQ(withart.GetCost().Last(), 4);
  withart.SetCost(MakeVector<T>({Q(1), Q(1), Q(1), Q(1)}));
  withart.SetCost(MakeVector<T>({Q(1), Q(1), Q(1), Q(1), Q(2), Q(3)}));
  EXPECT_TRUE(SameVector(withart.GetUnitCost(), {Q(2), Q(3)}));
  EXPECT_THROW(withart.SetCost(MakeVector<T>({Q(1), Q(1), Q(1), Q(1), Q(2)})), DimensionException);
}

TYPED_TEST(LPTableauTest, SlackCostsFollowTheColumnCostsWhateverTheirStart) {
  using T = TypeParam;
  // The columns are numbered 2 to 4, so the cost vector starts at 2 as well and its entries 5 and
  // 6 are the costs of the two slacks.
  Matrix<T> A(1, 2, 2, 4);
  A = T(1);
  A(1, 2) = T(2);
  Vector<T> b = MakeVector<T>({Q(-1), Q(-1)});
  LPTableau<T> tab(A, b);
  Vector<T> c(2, 6);
  for (int i = 2; i <= 6; i++) {
    c[i] = T(i);
  }
  tab.SetCost(c);
  EXPECT_TRUE(SameVector(tab.GetCost(), {Q(2), Q(3), Q(4)}));
  EXPECT_TRUE(SameVector(tab.GetUnitCost(), {Q(5), Q(6)}));
  // At the all-slack basis the multipliers are the slack costs.
  EXPECT_TRUE(Same(tab.RelativeCost(-2), Q(0)));
  // Column 2 holds 2 and 1, so its relative cost is 2 - 5 * 2 - 6 * 1 = -14.
  EXPECT_TRUE(Same(tab.RelativeCost(2), Q(2 - 5 * 2 - 6)));
}

TYPED_TEST(LPTableauTest, QueriesOutsideTheLabels) {
  using T = TypeParam;
  Matrix<T> A = MakeMatrix<T>({{Q(1), Q(2)}, {Q(3), Q(4)}});
  Vector<T> b = MakeVector<T>({Q(1), Q(1)});
  LPTableau<T> tab(A, b);
  tab.SetCost(MakeVector<T>({Q(1), Q(1)}));
  EXPECT_THROW(tab.RelativeCost(0), IndexException);
  EXPECT_THROW(tab.RelativeCost(3), IndexException);
  EXPECT_THROW(tab.RelativeCost(-3), IndexException);
  // Two entries as required, but over 0 to 1 rather than the rows 1 to 2.
  Vector<T> wrong(0, 1);
  EXPECT_THROW(tab.DualVector(wrong), DimensionException);
  Matrix<T> one = MakeMatrix<T>({{Q(1)}});
  Vector<T> b1 = MakeVector<T>({Q(1)});
  LPTableau<T> small(one, b1);
  // Assignment does not resize: a tableau of one row and one column refuses one of two by two.
  EXPECT_THROW(small = tab, DimensionException);
}

TYPED_TEST(LPTableauTest, TwoVectorCostsMatchTheOneVectorForm) {
  using T = TypeParam;
  Matrix<T> A = MakeMatrix<T>({{Q(3, 2)}});
  Vector<T> b = MakeVector<T>({Q(-1)});
  LPTableau<T> one(A, b), two(A, b);
  one.SetCost(MakeVector<T>({Q(1)}));
  // The slack costs come first and the column costs second, so this equals the single vector
  // above, whose slack costs default to 0.
  two.SetCost(MakeVector<T>({Q(0)}), MakeVector<T>({Q(1)}));
  // Two slack costs for one row are refused. The comparisons below also need this call to have
  // left the costs alone.
  EXPECT_THROW(two.SetCost(MakeVector<T>({Q(0), Q(0)}), MakeVector<T>({Q(1)})), DimensionException);
  for (LPTableau<T> *tab : {&one, &two}) {
    tab->Pivot(1, 1);
  }
  Vector<T> d1(1, 1), d2(1, 1);
  one.DualVector(d1);
  two.DualVector(d2);
  EXPECT_TRUE(d1 == d2);
  EXPECT_TRUE(one.RelativeCost(-1) == two.RelativeCost(-1));
  EXPECT_TRUE(one.RelativeCost(1) == two.RelativeCost(1));
}

TYPED_TEST(LPTableauTest, CopiesCarryCostsAndPivotApart) {
  using T = TypeParam;
  Matrix<T> A = MakeMatrix<T>({{Q(1), Q(2)}, {Q(3), Q(1)}});
  Vector<T> b = MakeVector<T>({Q(-1), Q(-2)});
  LPTableau<T> tab(A, b);
  tab.SetCost(MakeVector<T>({Q(1), Q(1), Q(0), Q(0)}));
  tab.Pivot(2, 1);
  LPTableau<T> copy(tab);
  for (int label : {-2, -1, 1, 2}) {
    EXPECT_TRUE(copy.RelativeCost(label) == tab.RelativeCost(label));
  }
  EXPECT_TRUE(copy.TotalCost() == tab.TotalCost());
  const T before = tab.TotalCost();
  copy.Pivot(1, 2);
  // The copy's pivot must not reach the original, whose row 1 still holds its slack.
  EXPECT_EQ(tab.Label(1), -1);
  EXPECT_TRUE(tab.TotalCost() == before);
  // Both columns are basic in the copy: x1 + 2 x2 = -1 and 3 x1 + x2 = -2 give x1 = -3/5 and x2 =
  // -1/5, each at cost 1.
  EXPECT_TRUE(Same(copy.TotalCost(), Q(-3, 5) - Q(1, 5)));
}

//--------------------------------------------------------------------------
// Reverse search
//--------------------------------------------------------------------------

template <class T> std::vector<std::pair<int, int>> Pairs(const List<Array<int>> &list) {
  // An entry of the list holds the row at index 1 and the entering label at index 2.
  std::vector<std::pair<int, int>> pairs;
  for (int k = 1; k <= list.Length(); k++) {
    pairs.emplace_back(list[k][1], list[k][2]);
  }
  return pairs;
}

// The pivot the primal rule takes from the current basis, or (0, 0) where it
// stops.
template <class T> std::pair<int, int> PrimalRule(LPTableau<T> &tab) {
  // The first nonbasic label with a negative relative cost enters. Labels are tried in rising
  // order, so slacks come before columns, starting from that of the last row.
  for (int label = -tab.MaxRow(); label <= tab.MaxCol(); label++) {
    if (label == 0 || tab.Member(label) || !tab.LtZero(tab.RelativeCost(label))) {
      continue;
    }
    Vector<T> col(tab.MinRow(), tab.MaxRow()), x(tab.MinRow(), tab.MaxRow());
    tab.SolveColumn(label, col);
    tab.BasisVector(x);
    int best = 0;
    for (int r = tab.MinRow(); r <= tab.MaxRow(); r++) {
      // Basic values are <= 0 and the entering one will be too, so only a row with a positive
      // entry can be pushed above 0 and limit the step.
      if (!tab.GtZero(col[r])) {
        continue;
      }
      if (best == 0) {
        best = r;
        continue;
      }
      // The largest ratio leaves, which keeps every basic value <= 0: values -1 and -1 with
      // entries 1 and 2 give ratios -1 and -1/2, so the second row leaves.
      const T diff = x[r] / col[r] - x[best] / col[best];
      // Equal ratios go to the lower label, so the rule picks one pivot whatever the order of the
      // rows.
      if (tab.GtZero(diff) || (tab.EqZero(diff) && tab.Label(r) < tab.Label(best))) {
        best = r;
      }
    }
    return {best, label};
  }
  return {0, 0};
}

TYPED_TEST(LPTableauTest, ReversePivotsOfTheOneRowExample) {
  using T = TypeParam;
  Matrix<T> A = MakeMatrix<T>({{Q(2)}});
  Vector<T> b = MakeVector<T>({Q(-1)});
  LPTableau<T> tab(A, b);
  tab.SetCost(MakeVector<T>({Q(1)}));
  List<Array<int>> pivots;
  tab.ReversePivots(pivots);
  // After column 1 enters row 1, the slack has relative cost -1/2 and the primal rule would bring
  // it straight back, which makes (1, 1) a reverse pivot.
  EXPECT_EQ(Pairs<T>(pivots), (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_TRUE(tab.IsReversePivot(1, 1));
  tab.Pivot(1, 1);
  List<Array<int>> none;
  tab.ReversePivots(none);
  // The only other basis is the one this came from, so the search has nowhere further to go.
  EXPECT_EQ(none.Length(), 0);
  EXPECT_FALSE(tab.IsReversePivot(1, -1));
  EXPECT_THROW(tab.IsReversePivot(2, -1), IndexException);
}

TYPED_TEST(LPTableauTest, TiedRowsAreBothReversePivots) {
  using T = TypeParam;
  Matrix<T> A = MakeMatrix<T>({{Q(1)}, {Q(1)}});
  Vector<T> b = MakeVector<T>({Q(-1), Q(-1)});
  LPTableau<T> tab(A, b);
  tab.SetCost(MakeVector<T>({Q(1)}));
  List<Array<int>> pivots;
  Array<int> earlier(1, 2);
  // A recognizable entry placed in the list beforehand shows that ReversePivots appends and does
  // not clear.
  earlier[1] = 9;
  earlier[2] = 9;
  pivots.Append(earlier);
  tab.ReversePivots(pivots);
  EXPECT_EQ(Pairs<T>(pivots), (std::vector<std::pair<int, int>>{{9, 9}, {1, 1}, {2, 1}}));
  for (int k = 2; k <= pivots.Length(); k++) {
    LPTableau<T> child(tab);
    child.Pivot(pivots[k][1], pivots[k][2]);
    // The defining property: from the basis a reverse pivot leads to, the primal rule returns by
    // putting the slack of that row back.
    EXPECT_EQ(PrimalRule(child), std::make_pair(pivots[k][1], -pivots[k][1]));
  }
  tab.DualReversePivots(pivots);
  // No dual reverse pivot exists here, so the list keeps its marker and the two primal ones.
  EXPECT_EQ(pivots.Length(), 3);
}

TYPED_TEST(LPTableauTest, ColumnsWithoutPositiveEntriesGiveNoPivot) {
  using T = TypeParam;
  // No column has a positive entry, so no row qualifies for a ratio.
  Matrix<T> A = MakeMatrix<T>({{Q(-1), Q(0)}, {Q(-2), Q(0)}});
  Vector<T> b = MakeVector<T>({Q(-1), Q(-1)});
  LPTableau<T> tab(A, b);
  tab.SetCost(MakeVector<T>({Q(1), Q(1)}));
  List<Array<int>> pivots;
  tab.ReversePivots(pivots);
  EXPECT_EQ(pivots.Length(), 0);
}

TYPED_TEST(LPTableauTest, DualReversePivotTest) {
  using T = TypeParam;
  struct Case {
    Rational a, rhs;
    bool expected;
  };
  // The test holds when the entry and the right-hand side are both negative; turning the sign of
  // either one makes it fail.
  for (const Case &c :
       {Case{Q(-1), Q(-1), true}, Case{Q(-1), Q(1), false}, Case{Q(1), Q(-1), false}}) {
    Matrix<T> A = MakeMatrix<T>({{c.a}});
    Vector<T> b = MakeVector<T>({c.rhs});
    LPTableau<T> tab(A, b);
    tab.SetCost(MakeVector<T>({Q(1)}));
    EXPECT_EQ(tab.IsDualReversePivot(1, 1), c.expected) << Text(c.a) << " " << Text(c.rhs);
    EXPECT_THROW(tab.IsDualReversePivot(0, 1), IndexException);
    EXPECT_THROW(tab.IsDualReversePivot(2, 1), IndexException);
  }
}

// The set of labels basic in the current basis.
template <class T> std::set<int> BasisLabels(const LPTableau<T> &tab) {
  // A set forgets which row holds which label, so a basis reached with its labels in other rows
  // counts as the same one.
  std::set<int> labels;
  for (int r = tab.MinRow(); r <= tab.MaxRow(); r++) {
    labels.insert(tab.Label(r));
  }
  return labels;
}

// Depth-first reverse search as the vertex enumeration runs it: one copy per
// level, assigned from the current tableau before each listed pivot.
template <class T> void ReverseSearch(LPTableau<T> &tab, std::map<std::set<int>, int> &visits) {
  // Counts each arrival and never stops on a repeat, so a basis listed from two parents shows up
  // as a count of 2.
  visits[BasisLabels(tab)]++;
  List<Array<int>> pivots;
  tab.ReversePivots(pivots);
  LPTableau<T> child(tab);
  for (int k = 1; k <= pivots.Length(); k++) {
    // The list and the test of a single pivot must agree. A failure leaves only this level; the
    // callers carry on.
    ASSERT_TRUE(tab.IsReversePivot(pivots[k][1], pivots[k][2]));
    // The previous round pivoted child, so it is set back to the current basis first.
    child = tab;
    child.Pivot(pivots[k][1], pivots[k][2]);
    ReverseSearch(child, visits);
  }
}

// Every basis of {x >= 0 : A x + s = b} with all basic values <= 0, found by
// trying every choice of basic labels exactly.
std::set<std::set<int>> FeasibleBases(const Matrix<Rational> &A, const Vector<Rational> &b) {
  // Assumes that rows and columns are both numbered from 1.
  const int m = A.MaxRow(), n = A.MaxCol();
  std::vector<int> labels;
  for (int l = -m; l <= n; l++) {
    if (l != 0) {
      labels.push_back(l);
    }
  }
  std::set<std::set<int>> bases;
  const int total = static_cast<int>(labels.size());
  // Each bit of mask picks one label, and only masks with m bits set are candidates: two rows and
  // three columns give 5 labels, 32 masks and 10 candidates. The shift needs fewer than 32 labels.
  for (unsigned mask = 0; mask < (1u << total); mask++) {
    if (__builtin_popcount(mask) != m) {
      continue;
    }
    SquareMatrix<Rational> B(m);
    std::set<int> chosen;
    int r = 1;
    for (int k = 0; k < total; k++) {
      if (mask & (1u << k)) {
        chosen.insert(labels[k]);
        for (int i = 1; i <= m; i++) {
          // The slack of row r contributes the unit column with its 1 in row r; other labels take
          // their column from A.
          B(i, r) = labels[k] < 0 ? Rational(i == -labels[k] ? 1 : 0) : A(i, labels[k]);
        }
        r++;
      }
    }
    // Dependent columns form no basis, and the inverse below would not exist.
    if (B.Determinant() == Rational(0)) {
      continue;
    }
    const Vector<Rational> x = B.Inverse() * b;
    bool feasible = true;
    for (int i = 1; i <= m; i++) {
      feasible = feasible && x[i] <= Rational(0);
    }
    if (feasible) {
      bases.insert(chosen);
    }
  }
  return bases;
}

TEST(ReverseSearchTest, VisitsEveryFeasibleBasisOnce) {
  // The fixed seed repeats the same matrices on each run.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> entry(1, 9);
  for (int trial = 0; trial < 6; trial++) {
    // Two, three and four rows in turn, each size twice.
    const int m = 2 + trial % 3, n = 3;
    Matrix<Rational> Aq(1, m, 1, n);
    for (int i = 1; i <= m; i++) {
      for (int j = 1; j <= n; j++) {
        // Entries are positive fractions between 1/9 and 9.
        Aq(i, j) = Rational(entry(rng), entry(rng));
      }
    }
    Vector<Rational> bq(1, m);
    // With -1 everywhere the all-slack basis is feasible, so the search can start from it.
    bq = Rational(-1);
    const std::set<std::set<int>> expected = FeasibleBases(Aq, bq);
    // Guards against a comparison that would pass on next to no bases.
    EXPECT_GT(expected.size(), 3u);

    Matrix<double> Ad(1, m, 1, n);
    for (int i = 1; i <= m; i++) {
      for (int j = 1; j <= n; j++) {
        Ad(i, j) = static_cast<double>(Aq(i, j));
      }
    }
    Vector<double> bd(1, m);
    bd = -1.0;
    Vector<Rational> cq(1, n);
    cq = Rational(1);
    Vector<double> cd(1, n);
    cd = 1.0;

    LPTableau<Rational> exact(Aq, bq);
    // The slack costs are 0 and the column costs positive, so no relative cost is negative at the
    // all-slack basis. The primal rule stops there, which makes it the root of the search.
    exact.SetCost(cq);
    std::map<std::set<int>, int> exactVisits;
    ReverseSearch(exact, exactVisits);
    LPTableau<double> floating(Ad, bd);
    floating.SetCost(cd);
    std::map<std::set<int>, int> floatingVisits;
    ReverseSearch(floating, floatingVisits);

    // A count of 1 rules out repeats and equal sets rule out gaps. The floating search must reach
    // the same bases as the exact one although its sign tests work on rounded values.
    for (const auto *visits : {&exactVisits, &floatingVisits}) {
      std::set<std::set<int>> found;
      for (const auto &[basis, count] : *visits) {
        EXPECT_EQ(count, 1) << "trial " << trial;
        found.insert(basis);
      }
      EXPECT_EQ(found, expected) << "trial " << trial;
    }
  }
}

} // namespace
