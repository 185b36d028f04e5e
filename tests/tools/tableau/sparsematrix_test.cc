// The sparse matrix of the sequence-form systems: entries kept in row order
// per column, an entry that sums or is set to exactly 0 leaves its column,
// and indices outside the ranges are refused.

#include <gtest/gtest.h>

#include "libzelvon/rational.h"
#include "tools/tableau/sparsematrix.h"

using Zelvon::Rational;

TEST(SparseMatrix, KeepsOnlyNonzerosInRowOrder) {
  SparseMatrix<Rational> a(1, 4, 0, 2);
  a.Add(3, 1, Rational(1, 2));
  a.Set(1, 1, Rational(2));
  a.Add(3, 1, Rational(1, 3));
  a.Set(4, 1, Rational(0));
  a.Add(2, 2, Rational(-1));
  a.Add(2, 2, Rational(1));
  EXPECT_EQ(a(3, 1), Rational(5, 6));
  EXPECT_EQ(a(2, 1), Rational(0));
  EXPECT_EQ(a(2, 2), Rational(0));
  ASSERT_EQ(a.Column(1).size(), 2u);
  EXPECT_EQ(a.Column(1)[0].index, 0);
  EXPECT_EQ(a.Column(1)[1].index, 2);
  EXPECT_TRUE(a.Column(2).empty());
  EXPECT_EQ(a.NumNonzeros(), 2);
  a.Set(3, 1, Rational(0));
  EXPECT_EQ(a.NumNonzeros(), 1);
  EXPECT_EQ(a.NumRows(), 4);
  EXPECT_EQ(a.NumColumns(), 3);
}

TEST(SparseMatrix, RefusesIndicesOutsideItsRanges) {
  SparseMatrix<double> a(1, 3, 0, 2);
  EXPECT_THROW(a.Set(0, 1, 1.0), Zelvon::IndexException);
  EXPECT_THROW(a.Add(4, 1, 1.0), Zelvon::IndexException);
  EXPECT_THROW(a.Set(1, 3, 1.0), Zelvon::IndexException);
  EXPECT_THROW(a.Column(-1), Zelvon::IndexException);
  EXPECT_THROW(a(1, 3), Zelvon::IndexException);
  EXPECT_EQ(a.NumNonzeros(), 0);
}
