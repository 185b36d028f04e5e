/*
 * Checks how a basis records which label sits in which row, and how basic solutions compare and
 * default. A label is a nonzero integer: -r is the slack of row r, a positive one is a column. The
 * tests build a Basis from row and column bounds, move labels with Pivot or flag them with Mark,
 * and read the result back through queries such as Label, Find and IsIdent. ExpectSameBasis
 * compares two bases where an operation must change nothing or copy everything.
 */
#include <gtest/gtest.h>

#include "tools/tableau/basis.h"
#include "tools/tableau/bfs.h"

using namespace Zelvon;

namespace {

// Every query of two bases over the full label and row ranges agrees.
void ExpectSameBasis(const Basis &a, const Basis &b) {
  ASSERT_EQ(a.First(), b.First());
  ASSERT_EQ(a.Last(), b.Last());
  ASSERT_EQ(a.MinCol(), b.MinCol());
  ASSERT_EQ(a.MaxCol(), b.MaxCol());
  for (int row = a.First(); row <= a.Last(); row++) {
    EXPECT_EQ(a.Label(row), b.Label(row));
  }
  // Runs one past each end and through 0, so integers that are no label must also answer alike:
  // for rows 1 to 3 and columns 1 to 4 it covers -4 to 5.
  for (int label = -a.Last() - 1; label <= a.MaxCol() + 1; label++) {
    EXPECT_EQ(a.Member(label), b.Member(label)) << label;
    EXPECT_EQ(a.IsBlocked(label), b.IsBlocked(label)) << label;
  }
}

TEST(BasisTest, NewBasisHasEverySlackInItsOwnRow) {
  Basis basis(1, 3, 1, 4);
  EXPECT_EQ(basis.Label(2), -2);
  EXPECT_EQ(basis.Find(-2), 2);
  EXPECT_TRUE(basis.Member(-2));
  EXPECT_FALSE(basis.Member(3));
  // Find gives 0, which is no row here, for a valid label that is not basic.
  EXPECT_EQ(basis.Find(3), 0);
  EXPECT_TRUE(basis.IsIdent());
  EXPECT_TRUE(basis.IsSlackColumn(-3));
  EXPECT_FALSE(basis.IsSlackColumn(-4));
  EXPECT_TRUE(basis.IsRegColumn(4));
  EXPECT_FALSE(basis.IsRegColumn(0));
}

TEST(BasisTest, PivotSwapsLabelsAndTracksTheIdentity) {
  Basis basis(1, 3, 1, 4);
  EXPECT_EQ(basis.Pivot(2, 3), -2);
  EXPECT_EQ(basis.Label(2), 3);
  EXPECT_EQ(basis.Find(3), 2);
  EXPECT_EQ(basis.Find(-2), 0);
  EXPECT_FALSE(basis.Member(-2));
  EXPECT_FALSE(basis.IsIdent());
  // Row 1 goes out to column 4 and back, yet the basis is no identity until row 2 gets its slack
  // back too.
  EXPECT_EQ(basis.Pivot(1, 4), -1);
  EXPECT_EQ(basis.Pivot(1, -1), 4);
  EXPECT_FALSE(basis.IsIdent());
  EXPECT_EQ(basis.Pivot(2, -2), 3);
  EXPECT_TRUE(basis.IsIdent());
  EXPECT_EQ(basis.Find(3), 0);
  EXPECT_EQ(basis.Find(4), 0);
}

TEST(BasisTest, IntegersThatAreNoLabel) {
  Basis basis(1, 3, 1, 4);
  // 0 lies between slacks and columns, 5 is past the last column and -4 past the last row. Find
  // throws on them, while Member, IsBlocked and Mark accept them without effect.
  for (int notalabel : {0, 5, -4}) {
    EXPECT_THROW(basis.Find(notalabel), IndexException) << notalabel;
    EXPECT_FALSE(basis.Member(notalabel));
    EXPECT_FALSE(basis.IsBlocked(notalabel));
    basis.Mark(notalabel);
    EXPECT_FALSE(basis.IsBlocked(notalabel));
  }
  EXPECT_THROW(basis.Label(0), IndexException);
  EXPECT_THROW(basis.Label(4), IndexException);
}

TEST(BasisTest, FailedPivotsChangeNothing) {
  Basis basis(1, 3, 1, 4);
  // Starts away from the identity, so a failed pivot that reset the identity state would show.
  basis.Pivot(3, 2);
  const Basis before(basis);
  EXPECT_THROW(basis.Pivot(4, 1), IndexException);
  EXPECT_THROW(basis.Pivot(0, 1), IndexException);
  EXPECT_THROW(basis.Pivot(1, 7), IndexException);
  EXPECT_THROW(basis.Pivot(1, 0), IndexException);
  EXPECT_THROW(basis.Pivot(1, -4), IndexException);
  ExpectSameBasis(basis, before);
  EXPECT_FALSE(basis.IsIdent());
}

TEST(BasisTest, ReenteringTheBasicLabelOfARowChangesNothing) {
  Basis basis(1, 2, 1, 2);
  basis.Pivot(1, 2);
  EXPECT_EQ(basis.Pivot(1, 2), 2);
  EXPECT_EQ(basis.Find(2), 1);
  EXPECT_EQ(basis.Pivot(2, -2), -2);
  EXPECT_EQ(basis.Find(-2), 2);
}

TEST(BasisTest, MarksAreKeptPerLabel) {
  Basis basis(1, 3, 1, 4);
  basis.Mark(-2);
  EXPECT_TRUE(basis.IsBlocked(-2));
  EXPECT_FALSE(basis.IsBlocked(2));
  basis.Mark(2);
  basis.UnMark(-2);
  EXPECT_FALSE(basis.IsBlocked(-2));
  EXPECT_TRUE(basis.IsBlocked(2));
}

TEST(BasisTest, EmptyAndInvertedRanges) {
  // A last index one below the first is an empty range and accepted; a gap of two, as in 3 to 1,
  // throws.
  Basis norows(1, 0, 1, 3);
  EXPECT_TRUE(norows.IsIdent());
  EXPECT_EQ(norows.Last(), 0);
  Basis nocols(1, 2, 1, 0);
  EXPECT_FALSE(nocols.Member(1));
  EXPECT_THROW(Basis(3, 1, 1, 2), RangeException);
  EXPECT_THROW(Basis(1, 2, 3, 1), RangeException);
}

TEST(BasisTest, CopiesAndAssignmentsAreIndependent) {
  Basis original(1, 3, 1, 4);
  original.Pivot(1, 2);
  original.Mark(3);
  Basis copy(original);
  ExpectSameBasis(copy, original);
  // The target starts with smaller ranges, which the assignment has to replace along with the
  // labels and marks.
  Basis assigned(1, 1, 1, 1);
  assigned = original;
  ExpectSameBasis(assigned, original);
  EXPECT_FALSE(assigned.IsIdent());

  copy.Pivot(2, 4);
  assigned.Pivot(1, -1);
  EXPECT_TRUE(assigned.IsIdent());
  EXPECT_EQ(original.Label(2), -2);
  EXPECT_EQ(original.Label(1), 2);
  EXPECT_FALSE(original.IsIdent());
}

TEST(BFSTest, EqualityComparesLabelsOnly) {
  BFS<double> a, b(5.0);
  EXPECT_TRUE(a == b);
  a.Define(-2, 1.0);
  a.Define(1, 2.0);
  b.Define(1, 7.0);
  // The same labels as in a, but defined in another order, with other values and another default.
  b.Define(-2, 0.0);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);

  BFS<double> one, two;
  one.Define(1, 1.0);
  two.Define(1, 1.0);
  two.Define(2, 1.0);
  EXPECT_TRUE(one != two);
  BFS<double> other;
  other.Define(3, 1.0);
  EXPECT_TRUE(one != other);
}

TEST(BFSTest, AssignmentTakesTheDefault) {
  BFS<double> zero, five(5.0);
  EXPECT_EQ(five(4), 5.0);
  five = zero;
  EXPECT_EQ(five(4), 0.0);
  const BFS<double> copy(five);
  EXPECT_EQ(copy(4), 0.0);
}

} // namespace
