/*
 * Exercises the simplex tableau for double and Rational numbers against answers worked out by
 * hand. The typed tests run once per number type and check the behaviour both share: label ranges,
 * artificial columns, shape checks and copying. Separate suites then check where the two differ:
 * the double tableau works through LU factors with a zero tolerance, while the Rational one holds
 * integers scaled by a common denominator. Small probe subclasses expose protected state so that
 * the stored values can be compared as well as the solved ones. Tableaus refer to the caller's
 * matrix and vector rather than copying them, so each test keeps its data alive and in scope while
 * a tableau uses it.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "fixture.h"
#include "tools/tableau/tableau.h"

using namespace Zelvon;
using namespace tabletest;

namespace {

// Reads the protected state the worked examples state values for.
template <class T> class Probe : public Tableau<T> {
public:
  using Tableau<T>::Tableau;
  // The explicit this-> is needed because the base class depends on T, so an unqualified name
  // would not be looked up there.
  Vector<T> Solution() const { return this->solution; }
};

// The exact tableau's basic values as it holds them: its signed integers.
class ProbeRational : public Tableau<Rational> {
public:
  using Tableau<Rational>::Tableau;
  // Wraps each stored integer in a Rational without dividing by any denominator, so a test sees
  // the raw scaled numbers. BasisVector is the call that gives the true values.
  Vector<Rational> Solution() const {
    std::vector<Integer> values;
    IntegerValues(values);
    Vector<Rational> solution(MinRow(), MaxRow());
    for (int i = MinRow(); i <= MaxRow(); i++) {
      // The integer list counts from 0 while rows count from MinRow(), hence the shift.
      solution[i] = Rational(values[static_cast<size_t>(i - MinRow())]);
    }
    return solution;
  }
  Array<int> NonBasic() const { return nonbasic; }
};

template <class T> class TableauInterfaceTest : public ::testing::Test {
protected:
  // Two rows and three columns, so the valid labels are -2 and -1 for the slacks and 1 to 3 for
  // the columns.
  Matrix<T> A = MakeMatrix<T>({{Q(1), Q(2), Q(3)}, {Q(4), Q(5), Q(6)}});
  Vector<T> b = MakeVector<T>({Q(1), Q(2)});
};

using NumberTypes = ::testing::Types<double, Rational>;
TYPED_TEST_SUITE(TableauInterfaceTest, NumberTypes);

TYPED_TEST(TableauInterfaceTest, RangesAndLabels) {
  Tableau<TypeParam> tab(this->A, this->b);
  EXPECT_EQ(tab.MinRow(), 1);
  EXPECT_EQ(tab.MaxRow(), 2);
  EXPECT_EQ(tab.MinCol(), 1);
  EXPECT_EQ(tab.MaxCol(), 3);
  // A row's slack carries the negated row number. Label 0 is neither a slack nor, with columns
  // starting at 1, a column, so it is invalid here.
  for (int label : {-2, -1, 1, 2, 3}) {
    EXPECT_TRUE(tab.ValidIndex(label)) << label;
  }
  for (int label : {0, -3, 4}) {
    EXPECT_FALSE(tab.ValidIndex(label)) << label;
  }
  EXPECT_FALSE(tab.IsArtifColumn(4));
  EXPECT_EQ(tab.NumPivots(), 0);
  EXPECT_EQ(tab.Label(1), -1);
  // A new tableau has only slacks in its basis. GetBFS leaves slacks out and so is empty, while
  // GetBFS1 includes them.
  EXPECT_TRUE(tab.GetBFS() == BFS<TypeParam>());
  BFS<TypeParam> slacks;
  // The zeros are placeholders: equality of two BFS objects looks at which labels are defined and
  // not at their values. The real value of slack 2 is 2, so values are checked separately.
  slacks.Define(-1, TypeParam(0));
  slacks.Define(-2, TypeParam(0));
  EXPECT_TRUE(tab.GetBFS1() == slacks);
  EXPECT_TRUE(Same(tab.GetBFS1()(-2), Q(2)));
}

TYPED_TEST(TableauInterfaceTest, ArtificialColumns) {
  Array<int> art(1, 1);
  // The entry is the row whose unit column the artificial variable gets. It is numbered straight
  // after the real columns, so this one becomes label 4 with column (0, 1).
  art[1] = 2;
  Tableau<TypeParam> tab(this->A, art, this->b);
  EXPECT_EQ(tab.MaxCol(), 4);
  EXPECT_TRUE(tab.IsArtifColumn(4));
  EXPECT_FALSE(tab.Member(4));
  Vector<TypeParam> col(1, 2);
  // The qualified name calls the interface's own version and bypasses any override. It matters for
  // Rational, whose own GetColumn returns scaled integers.
  tab.TableauInterface<TypeParam>::GetColumn(4, col);
  EXPECT_TRUE(SameVector(col, {Q(0), Q(1)}));
  tab.TableauInterface<TypeParam>::GetColumn(-1, col);
  EXPECT_TRUE(SameVector(col, {Q(1), Q(0)}));
  tab.TableauInterface<TypeParam>::GetColumn(2, col);
  EXPECT_TRUE(SameVector(col, {Q(2), Q(5)}));
  // Plants a 7 to show that asking for label 0 leaves the vector untouched when the matrix has no
  // column 0: the 5 from column 2 survives too.
  col[1] = TypeParam(7);
  tab.TableauInterface<TypeParam>::GetColumn(0, col);
  EXPECT_TRUE(SameVector(col, {Q(7), Q(5)}));
  // This vector has the right length but is indexed 0 to 1 instead of 1 to 2. The check is on the
  // index range, not on the number of entries.
  Vector<TypeParam> wrong(0, 1);
  EXPECT_THROW(tab.TableauInterface<TypeParam>::GetColumn(2, wrong), DimensionException);

  // The artificial column can enter and shows up in the basic solution.
  tab.Pivot(2, 4);
  EXPECT_TRUE(tab.Member(4));
  BFS<TypeParam> expected;
  expected.Define(4, TypeParam(0));
  EXPECT_TRUE(tab.GetBFS() == expected);
  EXPECT_TRUE(Same(tab.GetBFS()(4), Q(2)));
}

TYPED_TEST(TableauInterfaceTest, MisshapenDataIsRejected) {
  Vector<TypeParam> short_b = MakeVector<TypeParam>({Q(1)});
  EXPECT_THROW(Tableau<TypeParam>(this->A, short_b), DimensionException);
  Array<int> art(1, 1);
  // The matrix has only rows 1 and 2, so an artificial variable for row 3 has no row to belong to.
  art[1] = 3;
  EXPECT_THROW(Tableau<TypeParam>(this->A, art, this->b), IndexException);
}

TYPED_TEST(TableauInterfaceTest, EpsilonBounds) {
  Tableau<TypeParam> tab(this->A, this->b);
  EXPECT_THROW(tab.Epsilon(0), IndexException);
  EXPECT_THROW(tab.Epsilon(3), IndexException);
}

TYPED_TEST(TableauInterfaceTest, CopiesShareDataButNotTheBasis) {
  Tableau<TypeParam> tab(this->A, this->b);
  Tableau<TypeParam> copy(tab);
  // Comparing addresses proves that the copy refers to the caller's own matrix and vector. Both
  // must outlive every tableau built on them, copies included.
  EXPECT_EQ(&copy.Get_A(), &this->A);
  EXPECT_EQ(&copy.Get_b(), &this->b);
  copy.Pivot(1, 2);
  EXPECT_EQ(copy.Label(1), 2);
  EXPECT_EQ(tab.Label(1), -1);
  EXPECT_EQ(copy.NumPivots(), 1);
  EXPECT_EQ(tab.NumPivots(), 0);
}

TEST(ToleranceTest, DoubleComparisonsUseEps2) {
  Matrix<double> A = MakeMatrix<double>({{Q(1)}});
  Vector<double> b = MakeVector<double>({Q(1)});
  Tableau<double> tab(A, b);
  // Comparisons use the second tolerance, 1e-8. 5e-9 lies inside it and counts as zero from either
  // side, while 2e-8 lies outside and keeps its sign.
  EXPECT_TRUE(tab.EqZero(5e-9));
  EXPECT_TRUE(tab.LeZero(5e-9));
  EXPECT_FALSE(tab.GtZero(5e-9));
  EXPECT_TRUE(tab.GtZero(2e-8));
  EXPECT_TRUE(tab.GeZero(-5e-9));
  EXPECT_FALSE(tab.LtZero(-5e-9));
  EXPECT_TRUE(tab.LtZero(-2e-8));
  EXPECT_EQ(tab.Epsilon(1), 1e-5);
  EXPECT_EQ(tab.Epsilon(2), 1e-8);
}

TEST(ToleranceTest, RationalComparisonsAreExact) {
  Matrix<Rational> A = MakeMatrix<Rational>({{Q(1)}});
  Vector<Rational> b = MakeVector<Rational>({Q(1)});
  Tableau<Rational> tab(A, b);
  // A value this small would pass as zero in the double tableau. Here both tolerances are exactly
  // 0, so it stays positive.
  const Rational tiny(1, 1000000000);
  EXPECT_TRUE(tab.EqZero(Rational(0)));
  EXPECT_FALSE(tab.EqZero(tiny));
  EXPECT_TRUE(tab.GtZero(tiny));
  EXPECT_TRUE(tab.LtZero(-tiny));
  EXPECT_TRUE(tab.Epsilon(1) == Rational(0));
  EXPECT_TRUE(tab.Epsilon(2) == Rational(0));
}

//--------------------------------------------------------------------------
// Floating-point tableau
//--------------------------------------------------------------------------

// Row 1 degenerate and held by label 2, while label 1 has a negative entry
// there, or a positive one: neither basis is lexicographically minimal.
template <class T> void ExpectDegeneratePivotsAreNotLexMin() {
  const Vector<T> rhs = MakeVector<T>({Q(0), Q(1)});
  for (const Rational &entry : {Q(-1), Q(1)}) {
    const Matrix<T> M =
        MakeMatrix<T>({{entry, Q(1)}, {Q(0), Q(1)}}); // the tableau keeps a reference
    Tableau<T> tab(M, rhs);
    // With right-hand side (0, 1) label 2 enters row 1 at value 0 and slack 2 stays at 1 in row 2.
    // The pivot element is 1 for both signs of the other entry.
    tab.Pivot(1, 2);
    EXPECT_FALSE(tab.IsLexMin()) << entry;
  }
}

class DoubleTableauTest : public ::testing::Test {
protected:
  Matrix<double> A = MakeMatrix<double>({{Q(2), Q(1), Q(0)}, {Q(1), Q(3), Q(1)}});
  Vector<double> b = MakeVector<double>({Q(1), Q(2)});
};

TEST_F(DoubleTableauTest, NewTableauSolvesAgainstTheIdentity) {
  Probe<double> tab(A, b);
  EXPECT_TRUE(SameVector(tab.Solution(), {Q(1), Q(2)}));
  Vector<double> col(1, 2);
  // With the identity as basis, solving for a column simply returns that column.
  tab.SolveColumn(1, col);
  EXPECT_TRUE(SameVector(col, {Q(2), Q(1)}));
  tab.SolveColumn(3, col);
  EXPECT_TRUE(SameVector(col, {Q(0), Q(1)}));
  tab.SolveColumn(-2, col);
  EXPECT_TRUE(SameVector(col, {Q(0), Q(1)}));
  EXPECT_THROW(tab.SolveColumn(0, col), IndexException);
}

TEST_F(DoubleTableauTest, PivotUpdatesValuesAndColumns) {
  Probe<double> tab(A, b);
  // Label 1 enters row 1 on the element 2: its value is 1/2, and slack 2 drops from 2 to 2 - 1/2 =
  // 3/2.
  tab.Pivot(1, 1);
  EXPECT_TRUE(SameVector(tab.Solution(), {Q(1, 2), Q(3, 2)}));
  EXPECT_EQ(tab.NumPivots(), 1);
  Vector<double> col(1, 2);
  tab.SolveColumn(-1, col);
  EXPECT_TRUE(SameVector(col, {Q(1, 2), Q(-1, 2)}));
  // Column 2 is (1, 3). Row 1 becomes 1/2, and row 2 becomes 3 - 1/2 = 5/2.
  tab.SolveColumn(2, col);
  EXPECT_TRUE(SameVector(col, {Q(1, 2), Q(5, 2)}));
  Vector<double> y(1, 2);
  // SolveT solves with the transposed basis, whose columns are (2, 1) and (0, 1). The second
  // forces y2 = 0, and then 2 * y1 = 1 gives 1/2.
  tab.SolveT(MakeVector<double>({Q(1), Q(0)}), y);
  EXPECT_TRUE(SameVector(y, {Q(1, 2), Q(0)}));
}

TEST_F(DoubleTableauTest, CanPivotUsesTheZeroTolerance) {
  Matrix<double> tiny = MakeMatrix<double>({{Q(1), Q(1)}, {Q(1), Q(1)}});
  Vector<double> rhs = MakeVector<double>({Q(1), Q(1)});
  for (double entry : {5e-9, 2e-8, -2e-8}) {
    // Only the entry in row 1, column 2 varies, which is the pivot element for slack 1 leaving and
    // label 2 entering. The tolerance applies to its size, so -2e-8 is as usable as 2e-8.
    tiny(1, 2) = entry;
    Tableau<double> tab(tiny, rhs);
    EXPECT_EQ(tab.CanPivot(-1, 2), entry == 5e-9 ? 0 : 1) << entry;
  }
  Tableau<double> tab(tiny, rhs);
  // CanPivot takes the label of the leaving variable, not its row number. Label 1 is not in the
  // basis, so it cannot leave.
  EXPECT_THROW(tab.CanPivot(1, 2), IndexException);
}

TEST_F(DoubleTableauTest, FailedPivotsLeaveTheTableauAsItWas) {
  Probe<double> tab(A, b);
  tab.Pivot(1, 1);
  const Vector<double> before = tab.Solution();
  // A bad row or label is rejected by the tableau itself, whereas a zero pivot element is found by
  // the LU factors and raises their own exception type.
  EXPECT_THROW(tab.Pivot(0, 2), BaseTableau<double>::BadPivot);
  EXPECT_THROW(tab.Pivot(1, 0), BaseTableau<double>::BadPivot);
  EXPECT_THROW(tab.Pivot(3, 2), BaseTableau<double>::BadPivot);
  EXPECT_THROW(tab.Pivot(2, 1), BaseTableau<double>::BadPivot); // label 1 is basic
  // Column 3 has a zero entry in row 1 of the current tableau.
  EXPECT_THROW(tab.Pivot(1, 3), LUdecomp<double>::BadPivot);
  EXPECT_EQ(tab.Label(1), 1);
  EXPECT_EQ(tab.Label(2), -2);
  EXPECT_EQ(tab.NumPivots(), 1);
  EXPECT_TRUE(SameVector(tab.Solution(), {Q(1, 2), Q(3, 2)}));
  // A legal pivot after all the refusals shows that the factors still work. Column 3 is (0, 1),
  // the same as slack 2's column, so the swap changes no value.
  tab.Pivot(2, 3);
  EXPECT_TRUE(SameVector(tab.Solution(), {Q(1, 2), Q(3, 2)}));
}

TEST_F(DoubleTableauTest, SourceIsFrozenWhileACopyLives) {
  Probe<double> tab(A, b);
  {
    Probe<double> copy(tab);
    // The copy works from the source's factors. It may pivot freely, but the source may not pivot
    // or refactor until the copy is gone, since that would change the factors under it.
    copy.Pivot(1, 1);
    EXPECT_EQ(tab.Label(1), -1);
    EXPECT_TRUE(SameVector(tab.Solution(), {Q(1), Q(2)}));
    EXPECT_TRUE(SameVector(copy.Solution(), {Q(1, 2), Q(3, 2)}));
    EXPECT_THROW(tab.Pivot(2, 2), LUdecomp<double>::BadCount);
    EXPECT_THROW(tab.Refactor(), LUdecomp<double>::BadCount);
    EXPECT_EQ(tab.Label(2), -2);
    EXPECT_EQ(tab.NumPivots(), 0);
  }
  // The copy has left scope, so the source may pivot again: label 2 becomes 2/3 and slack 1
  // becomes 1 - 2/3 = 1/3.
  tab.Pivot(2, 2);
  EXPECT_TRUE(SameVector(tab.Solution(), {Q(1, 3), Q(2, 3)}));
}

TEST_F(DoubleTableauTest, AssignmentRepointsTheFactors) {
  Tableau<double> tab(A, b);
  tab.Pivot(1, 2);
  Tableau<double> fresh(A, b); // declared first: it outlives its copies
  Tableau<double> other(A, b);
  {
    Tableau<double> copy(other);
    // other's factors are in use by its copy.
    EXPECT_THROW(other = tab, LUdecomp<double>::BadCount);
    EXPECT_EQ(other.Label(1), -1);
  }
  other = tab;
  EXPECT_EQ(other.Label(1), 2);
  Vector<double> col(1, 2);
  // After label 2 entered row 1, column 1 = (2, 1) solves to 2 in row 1 and 1 - 3 * 2 = -5 in row
  // 2.
  other.SolveColumn(1, col);
  EXPECT_TRUE(SameVector(col, {Q(2), Q(-5)}));
  // tab now has a copy: other, and may not pivot until other is repointed.
  EXPECT_THROW(tab.Pivot(2, 1), LUdecomp<double>::BadCount);
  // The dependence runs one way: other has no copies and may pivot. Assigning fresh to it then
  // releases tab, which is why tab's pivot has to come last.
  other.Pivot(2, 1);
  other = fresh;
  tab.Pivot(2, 1);
  EXPECT_EQ(tab.Label(2), 1);

  Matrix<double> wide = MakeMatrix<double>({{Q(1)}});
  Vector<double> one = MakeVector<double>({Q(1)});
  Tableau<double> small(wide, one);
  EXPECT_THROW(small = tab, DimensionException);
}

TEST_F(DoubleTableauTest, SetConstAndSetBasis) {
  Probe<double> tab(A, b);
  Vector<double> bnew = MakeVector<double>({Q(3), Q(-4)});
  tab.SetConst(bnew);
  EXPECT_TRUE(SameVector(tab.Solution(), {Q(3), Q(-4)}));
  Vector<double> wrong(0, 1);
  EXPECT_THROW(tab.SetConst(wrong), DimensionException);
  tab.Pivot(1, 1);
  // The new constants carry through later pivots: 3/2 in row 1, then -4 - 3/2 = -11/2 in row 2.
  EXPECT_TRUE(SameVector(tab.Solution(), {Q(3, 2), Q(-11, 2)}));

  Basis target(1, 2, 1, 3);
  target.Pivot(1, 2);
  target.Pivot(2, 3);
  tab.SetBasis(target);
  EXPECT_EQ(tab.Label(1), 2);
  EXPECT_EQ(tab.Label(2), 3);
  // Row 1 gives label 2 the value 3, and row 2 then gives label 3 the value -4 - 3 * 3 = -13.
  EXPECT_TRUE(SameVector(tab.Solution(), {Q(3), Q(-13)}));

  // A singular basis (column 3 twice over row 1 only) is refused.
  Matrix<double> B2 = MakeMatrix<double>({{Q(1), Q(2)}, {Q(2), Q(4)}});
  Vector<double> b2 = MakeVector<double>({Q(1), Q(1)});
  Tableau<double> sing(B2, b2);
  Basis bad(1, 2, 1, 2);
  // Column 2 of this matrix is twice column 1, so labels 1 and 2 together cannot form a basis.
  // After the refusal the tableau still has slack 1 in row 1.
  bad.Pivot(1, 1);
  bad.Pivot(2, 2);
  EXPECT_THROW(sing.SetBasis(bad), LUdecomp<double>::BadPivot);
  EXPECT_EQ(sing.Label(1), -1);
  Basis misshapen(1, 3, 1, 2);
  EXPECT_THROW(sing.SetBasis(misshapen), DimensionException);
}

TEST_F(DoubleTableauTest, LexicographicMinimality) {
  Tableau<double> tab(A, b);
  EXPECT_TRUE(tab.IsLexMin());
  ExpectDegeneratePivotsAreNotLexMin<double>();
}

//--------------------------------------------------------------------------
// Exact tableau
//--------------------------------------------------------------------------

class RationalTableauTest : public ::testing::Test {
protected:
  // The denominators 2 and 3, together with the 3 in b, have least common multiple 6. The scaled
  // integers are therefore rows (3, 6) and (6, 2) with right-hand side (6, 4).
  Matrix<Rational> A = MakeMatrix<Rational>({{Q(1, 2), Q(1)}, {Q(1), Q(1, 3)}});
  Vector<Rational> b = MakeVector<Rational>({Q(1), Q(2, 3)});
};

TEST_F(RationalTableauTest, ConstructionScalesByTheCommonDenominator) {
  ProbeRational tab(A, b);
  EXPECT_TRUE(tab.TotDenom() == Integer(6));
  EXPECT_TRUE(SameVector(tab.Solution(), {Q(6), Q(4)}));
  Vector<Rational> v(1, 2);
  tab.BasisVector(v);
  EXPECT_TRUE(SameVector(v, {Q(1), Q(2, 3)}));
  // GetColumn returns a real column in scaled form but a slack column as a plain unit vector.
  // SolveColumn undoes the scaling and answers in the units of the original data.
  tab.GetColumn(1, v);
  EXPECT_TRUE(SameVector(v, {Q(3), Q(6)}));
  tab.GetColumn(-1, v);
  EXPECT_TRUE(SameVector(v, {Q(1), Q(0)}));
  tab.SolveColumn(2, v);
  EXPECT_TRUE(SameVector(v, {Q(1), Q(1, 3)}));
}

TEST_F(RationalTableauTest, WorkedPivot) {
  ProbeRational tab(A, b);
  tab.Pivot(1, 1);
  // Integer pivoting on the scaled element 3 keeps row 1 at 6 and turns row 2 into 4 * 3 - 6 * 6 =
  // -24. The true values divide by 3 for row 1, giving 2, and by 3 * 6 for row 2, giving -4/3.
  EXPECT_TRUE(SameVector(tab.Solution(), {Q(6), Q(-24)}));
  // The leaving slack takes over the slot that the entering label held in the non-basic list.
  EXPECT_EQ(tab.NonBasic()[1], -1);
  EXPECT_EQ(tab.NonBasic()[2], 2);
  Vector<Rational> v(1, 2);
  tab.BasisVector(v);
  EXPECT_TRUE(SameVector(v, {Q(2), Q(-4, 3)}));
  tab.SolveColumn(2, v);
  EXPECT_TRUE(SameVector(v, {Q(2), Q(-5, 3)}));
  tab.SolveColumn(-1, v);
  EXPECT_TRUE(SameVector(v, {Q(2), Q(-2)}));
  tab.SolveColumn(1, v);
  EXPECT_TRUE(SameVector(v, {Q(1), Q(0)}));
  // Unlike SolveColumn, Solve and SolveT work with the scaled basis columns, here (3, 6) and (0,
  // 1). Thus 3 * x1 = 1 gives 1/3, and the second entry is 2/3 - 6 * 1/3 = -4/3.
  tab.Solve(b, v);
  EXPECT_TRUE(SameVector(v, {Q(1, 3), Q(-4, 3)}));
  tab.SolveT(MakeVector<Rational>({Q(1), Q(0)}), v);
  EXPECT_TRUE(SameVector(v, {Q(1, 3), Q(0)}));
  EXPECT_EQ(tab.CanPivot(-2, 2), 1);
  EXPECT_THROW(tab.CanPivot(-1, 2), IndexException);
  // Label 1 is already basic. The exact tableau reports this with a different exception type from
  // the double one.
  EXPECT_THROW(tab.Pivot(2, 1), DimensionException);
  EXPECT_EQ(tab.NumPivots(), 1);

  tab.Refactor();
  // Rebuilding from the data must reach the same integers as the pivot did, not merely the same
  // ratios.
  EXPECT_TRUE(SameVector(tab.Solution(), {Q(6), Q(-24)}));
  tab.SolveColumn(2, v);
  EXPECT_TRUE(SameVector(v, {Q(2), Q(-5, 3)}));
}

// The unscaled answers of the worked pivot, from the floating tableau.
TEST(DoubleTableauWorkedExample, AgreesWithTheExactTableau) {
  Matrix<double> A = MakeMatrix<double>({{Q(1, 2), Q(1)}, {Q(1), Q(1, 3)}});
  Vector<double> b = MakeVector<double>({Q(1), Q(2, 3)});
  Tableau<double> tab(A, b);
  tab.Pivot(1, 1);
  Vector<double> v(1, 2);
  tab.BasisVector(v);
  EXPECT_TRUE(SameVector(v, {Q(2), Q(-4, 3)}));
  tab.SolveColumn(2, v);
  EXPECT_TRUE(SameVector(v, {Q(2), Q(-5, 3)}));
  tab.SolveColumn(-1, v);
  EXPECT_TRUE(SameVector(v, {Q(2), Q(-2)}));
  EXPECT_EQ(tab.CanPivot(-2, 2), 1);
  EXPECT_THROW(tab.CanPivot(-1, 2), IndexException);
}

TEST_F(RationalTableauTest, ZeroPivotEntryIsRefused) {
  Matrix<Rational> M = MakeMatrix<Rational>({{Q(0), Q(1)}, {Q(1), Q(1)}});
  ProbeRational tab(M, b);
  EXPECT_EQ(tab.CanPivot(-1, 1), 0);
  // The exact tableau raises its own BadPivot for a zero element as well as for a bad row or
  // label, as it has no LU factors to raise one.
  EXPECT_THROW(tab.Pivot(1, 1), BaseTableau<Rational>::BadPivot);
  EXPECT_THROW(tab.Pivot(0, 1), BaseTableau<Rational>::BadPivot);
  EXPECT_THROW(tab.Pivot(1, 3), BaseTableau<Rational>::BadPivot);
  EXPECT_EQ(tab.Label(1), -1);
  EXPECT_EQ(tab.NumPivots(), 0);
  tab.Pivot(2, 1);
  EXPECT_EQ(tab.Label(2), 1);
}

TEST_F(RationalTableauTest, IntegerDataNeedsNoScaling) {
  Matrix<Rational> M = MakeMatrix<Rational>({{Q(2), Q(-3)}, {Q(5), Q(7)}});
  Vector<Rational> rhs = MakeVector<Rational>({Q(4), Q(-1)});
  ProbeRational tab(M, rhs);
  EXPECT_TRUE(tab.TotDenom() == Integer(1));
  EXPECT_TRUE(SameVector(tab.Solution(), {Q(4), Q(-1)}));
  Vector<Rational> v(1, 2);
  tab.GetColumn(2, v);
  EXPECT_TRUE(SameVector(v, {Q(-3), Q(7)}));
}

TEST_F(RationalTableauTest, CopiesPivotIndependently) {
  Tableau<Rational> tab(A, b);
  Tableau<Rational> copy(tab);
  copy.Pivot(1, 1);
  Vector<Rational> v(1, 2);
  tab.BasisVector(v);
  EXPECT_TRUE(SameVector(v, {Q(1), Q(2, 3)}));
  // The source may pivot while its copy lives, unlike the double tableau. Label 2 becomes (2/3) /
  // (1/3) = 2 and slack 1 becomes 1 - 2 = -1, the values the copy shows after assignment.
  tab.Pivot(2, 2);
  copy.BasisVector(v);
  EXPECT_TRUE(SameVector(v, {Q(2), Q(-4, 3)}));
  copy = tab;
  copy.BasisVector(v);
  EXPECT_TRUE(SameVector(v, {Q(-1), Q(2)}));
}

TEST_F(RationalTableauTest, SetConstRecomputesTheValues) {
  Tableau<Rational> tab(A, b);
  tab.Pivot(1, 1);
  // The new constant has a denominator of 5, which the old common denominator 6 does not cover.
  Vector<Rational> bnew = MakeVector<Rational>({Q(1, 5), Q(0)});
  tab.SetConst(bnew);
  Vector<Rational> v(1, 2);
  tab.BasisVector(v);
  // x1 = 2/5 in row 1, slack 2 = 0 - 2/5 in row 2.
  EXPECT_TRUE(SameVector(v, {Q(2, 5), Q(-2, 5)}));
  Vector<Rational> wrong(0, 1);
  EXPECT_THROW(tab.SetConst(wrong), DimensionException);
}

TEST_F(RationalTableauTest, SetBasisRebuildsTheTableau) {
  Tableau<Rational> tab(A, b);
  Basis target(1, 2, 1, 2);
  // The same labels are placed in the same rows as by the two pivots below, so the results can be
  // compared row by row.
  target.Pivot(1, 2);
  target.Pivot(2, 1);
  tab.SetBasis(target);
  EXPECT_EQ(tab.Label(1), 2);
  Tableau<Rational> pivoted(A, b);
  pivoted.Pivot(1, 2);
  pivoted.Pivot(2, 1);
  Vector<Rational> v(1, 2), w(1, 2);
  tab.BasisVector(v);
  pivoted.BasisVector(w);
  EXPECT_TRUE(v == w);
  for (int label : {-2, -1, 1, 2}) {
    tab.SolveColumn(label, v);
    pivoted.SolveColumn(label, w);
    EXPECT_TRUE(v == w) << label;
  }
  // Pivoting both once more checks that the rebuilt tableau is sound enough to continue from, not
  // just to read.
  tab.Pivot(2, -1);
  pivoted.Pivot(2, -1);
  tab.BasisVector(v);
  pivoted.BasisVector(w);
  EXPECT_TRUE(v == w);

  Matrix<Rational> S = MakeMatrix<Rational>({{Q(1), Q(2)}, {Q(2), Q(4)}});
  Tableau<Rational> sing(S, b);
  Basis bad(1, 2, 1, 2);
  bad.Pivot(1, 1);
  bad.Pivot(2, 2);
  EXPECT_THROW(sing.SetBasis(bad), BaseTableau<Rational>::BadPivot);
  EXPECT_EQ(sing.Label(1), -1);
}

TEST_F(RationalTableauTest, LexicographicMinimality) {
  Tableau<Rational> tab(A, b);
  EXPECT_TRUE(tab.IsLexMin());
  ExpectDegeneratePivotsAreNotLexMin<Rational>();
}

// The sequence-form search changes a non-basic column of A in place and
// refactors, raising and lowering the common denominator: the tableau must
// hold the integers of a tableau built afresh for the new data and basis.
TEST(RationalRefactorTest, ChangedNonBasicColumnsGiveTheFreshIntegers) {
  // The fixed seed makes a given build draw the same numbers on each run.
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> num(-9, 9), den(1, 6);
  int checked = 0;
  for (int trial = 0; trial < 40; trial++) {
    const int m = 2 + trial % 4, n = 2 + trial % 3;
    // Columns start at 0 here, so label 0 is an ordinary column and takes part in the pivots.
    Matrix<Rational> A(1, m, 0, n);
    Vector<Rational> rhs(1, m);
    for (int i = 1; i <= m; i++) {
      for (int j = 0; j <= n; j++) {
        A(i, j) = Rational(num(rng), den(rng));
      }
      rhs[i] = Rational(num(rng), den(rng));
    }
    ProbeRational tab(A, rhs);
    for (int step = 0; step < 12; step++) {
      const int row = 1 + static_cast<int>(rng() % static_cast<unsigned>(m));
      const int label = static_cast<int>(rng() % static_cast<unsigned>(n + 1));
      // The membership test comes first because Pivot throws for a label that is already basic.
      // CanPivot then rules out a zero element, and a step that fails either test is skipped.
      if (!tab.Member(label) && tab.CanPivot(tab.Label(row), label)) {
        tab.Pivot(row, label);
      }
      // Steps 2, 5, 8 and 11 do the comparison, which makes four per trial.
      if (step % 3 != 2) {
        continue;
      }
      // Change every non-basic column, one of them to a new denominator.
      for (int j = 0; j <= n; j++) {
        // Basic columns are left alone so that the current basis stays invertible for the
        // refactoring.
        if (tab.Member(j)) {
          continue;
        }
        for (int i = 1; i <= m; i++) {
          // Writing into A reaches the tableau through its reference, but its integers are out of
          // date until Refactor is called. Alternate rows draw a denominator of 1000, so the
          // common denominator jumps, and it can fall again when those entries are later
          // overwritten.
          A(i, j) = Rational(num(rng), (i + j + step) % 2 == 0 ? 1000 : den(rng));
        }
      }
      tab.Refactor();
      ProbeRational fresh(A, rhs);
      // Taking the basis from the tableau under test gives both the same label in each row, which
      // lets the raw integers be compared directly.
      Basis basis(tab.GetBasis());
      fresh.SetBasis(basis);
      ASSERT_TRUE(tab.TotDenom() == fresh.TotDenom());
      ASSERT_TRUE(tab.Solution() == fresh.Solution()) << "trial " << trial;
      Vector<Rational> v(1, m), w(1, m);
      for (int label = -m; label <= n; label++) {
        tab.SolveColumn(label, v);
        fresh.SolveColumn(label, w);
        ASSERT_TRUE(v == w) << "trial " << trial << " label " << label;
      }
      checked++;
    }
  }
  // Forty trials with four comparisons each make 160, so this bound catches a change that would
  // leave the loop checking little.
  EXPECT_GT(checked, 100);
}

TEST(FindLcdTest, LeastCommonMultipleOfDenominators) {
  // With no entries the result is 1, the neutral scale factor.
  EXPECT_TRUE(find_lcd(Vector<Rational>(1, 0)) == Integer(1));
  // The denominators are 4, 6 and 1, whose least common multiple is 12, not their product 24.
  EXPECT_TRUE(find_lcd(MakeVector<Rational>({Q(1, 4), Q(5, 6), Q(3)})) == Integer(12));
  EXPECT_TRUE(find_lcd(MakeMatrix<Rational>({{Q(1, 2), Q(1)}, {Q(-2, 7), Q(1, 3)}})) ==
              Integer(42));
}

} // namespace
