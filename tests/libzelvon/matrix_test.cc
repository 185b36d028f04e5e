/*
 * Checks Matrix, whose rows and columns carry arbitrary inclusive index ranges, together with its
 * products with Vector. Make and MakeVector build operands and expected results from lists of
 * ints, and the typed tests run the same cases for int, double, Integer and Rational with numbers
 * that divide exactly. Elementwise operations need matching ranges, not just matching sizes, and a
 * refused one must leave its operands unchanged. Successful pivots are tested per element type,
 * because integer division gives a different result.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "libzelvon/integer.h"
#include "libzelvon/rational.h"
#include "libzelvon/matrix.h"

using namespace Zelvon;

namespace {

// A matrix with rows from `minrow` and columns from `mincol`, filled row by row.
template <class T>
Matrix<T> Make(int minrow, int mincol, std::initializer_list<std::initializer_list<int>> rows) {
  const int numRows = static_cast<int>(rows.size());
  // The first row fixes the column count. Upper bounds are inclusive, so an empty list of rows
  // gives the range minrow to minrow - 1, which is empty.
  const int numCols = numRows ? static_cast<int>(rows.begin()->size()) : 0;
  Matrix<T> m(minrow, minrow + numRows - 1, mincol, mincol + numCols - 1);
  int i = minrow;
  for (const auto &row : rows) {
    int j = mincol;
    for (int x : row) {
      m(i, j++) = T(x);
    }
    i++;
  }
  return m;
}

template <class T> Vector<T> MakeVector(int first, std::initializer_list<int> values) {
  Vector<T> v(first, first + static_cast<int>(values.size()) - 1);
  int i = first;
  for (int x : values) {
    v[i++] = T(x);
  }
  return v;
}

template <class T>
void ExpectSameBounds(const Matrix<T> &m, int minrow, int maxrow, int mincol, int maxcol) {
  EXPECT_EQ(m.MinRow(), minrow);
  EXPECT_EQ(m.MaxRow(), maxrow);
  EXPECT_EQ(m.MinCol(), mincol);
  EXPECT_EQ(m.MaxCol(), maxcol);
}

template <class T> class MatrixTyped : public ::testing::Test {};
using ElementTypes = ::testing::Types<int, double, Integer, Rational>;
TYPED_TEST_SUITE(MatrixTyped, ElementTypes);

TYPED_TEST(MatrixTyped, Construction) {
  using T = TypeParam;
  ExpectSameBounds(Matrix<T>(), 1, 0, 1, 0);
  ExpectSameBounds(Matrix<T>(2u, 3u), 1, 2, 1, 3);
  ExpectSameBounds(Matrix<T>(2u, 3u, 0), 0, 1, 1, 3);
  ExpectSameBounds(Matrix<T>(-1, 1, 4, 5), -1, 1, 4, 5);
  Matrix<T> zero(2u, 2u);
  EXPECT_TRUE(zero == T(0));
}

TYPED_TEST(MatrixTyped, ElementwiseArithmetic) {
  using T = TypeParam;
  const Matrix<T> a = Make<T>(0, 1, {{1, 2}, {3, 4}}), b = Make<T>(0, 1, {{10, 20}, {30, 40}});
  EXPECT_TRUE(a + b == Make<T>(0, 1, {{11, 22}, {33, 44}}));
  EXPECT_TRUE(b - a == Make<T>(0, 1, {{9, 18}, {27, 36}}));
  EXPECT_TRUE(-a == Make<T>(0, 1, {{-1, -2}, {-3, -4}}));
  EXPECT_TRUE(a * T(2) == Make<T>(0, 1, {{2, 4}, {6, 8}}));
  EXPECT_TRUE(b / T(10) == a);

  Matrix<T> c(a);
  c += b;
  c -= a;
  EXPECT_TRUE(c == b);
  // Multiplying first keeps the division exact for integer types: 10 * 3 / 30 is 1, and 40 * 3 /
  // 30 is 4.
  c *= T(3);
  c /= T(30);
  EXPECT_TRUE(c == a);
  c = T(5);
  EXPECT_TRUE(c == T(5));
  EXPECT_FALSE(c != T(5));
  ExpectSameBounds(c, 0, 1, 1, 2);
}

TYPED_TEST(MatrixTyped, MismatchedBoundsChangeNothing) {
  using T = TypeParam;
  Matrix<T> a = Make<T>(1, 1, {{1, 2}, {3, 4}});
  // The first operand has an extra column; the second has equal values and size, but its rows run
  // 0 to 1, which is enough to refuse it.
  const Matrix<T> wide = Make<T>(1, 1, {{1, 2, 3}, {4, 5, 6}});
  const Matrix<T> shifted = Make<T>(0, 1, {{1, 2}, {3, 4}});
  const Matrix<T> before(a);
  for (const Matrix<T> *other : {&wide, &shifted}) {
    EXPECT_THROW((void)(a == *other), DimensionException);
    EXPECT_THROW((void)(a != *other), DimensionException);
    EXPECT_THROW(a + *other, DimensionException);
    EXPECT_THROW(a - *other, DimensionException);
    EXPECT_THROW(a += *other, DimensionException);
    EXPECT_THROW(a -= *other, DimensionException);
  }
  EXPECT_THROW(a / T(0), ZeroDivideException);
  EXPECT_THROW(a /= T(0), ZeroDivideException);
  EXPECT_TRUE(a == before);
}

TYPED_TEST(MatrixTyped, EmptyMatrixEqualsEveryScalar) {
  using T = TypeParam;
  const Matrix<T> empty;
  EXPECT_TRUE(empty == T(3));
  EXPECT_TRUE(empty == T(-7));
  EXPECT_FALSE(empty != T(0));
}

TYPED_TEST(MatrixTyped, RowsColumnsTransposeIdentity) {
  using T = TypeParam;
  const Matrix<T> m = Make<T>(0, 1, {{1, 2, 3}, {4, 5, 6}});
  const Vector<T> row = m.Row(1);
  EXPECT_EQ(row.First(), 1);
  EXPECT_TRUE(row == MakeVector<T>(1, {4, 5, 6}));
  const Vector<T> column = m.Column(3);
  EXPECT_EQ(column.First(), 0);
  EXPECT_TRUE(column == MakeVector<T>(0, {3, 6}));
  EXPECT_THROW(m.Row(2), IndexException);
  EXPECT_THROW(m.Column(0), IndexException);

  const Matrix<T> t = m.Transpose();
  ExpectSameBounds(t, 1, 3, 0, 1);
  EXPECT_TRUE(t == Make<T>(1, 0, {{1, 4}, {2, 5}, {3, 6}}));

  // MakeIdent puts ones where row and column numbers are equal, not along the geometric diagonal.
  // With rows 0 to 2 and columns 1 to 3 those places are (1, 1) and (2, 2), and row 0 becomes all
  // zero.
  Matrix<T> ident(0, 2, 1, 3);
  ident = T(9);
  ident.MakeIdent();
  EXPECT_TRUE(ident == Make<T>(0, 1, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));

  // With an empty column range no index is tested.
  const Matrix<T> noColumns(2u, 0u);
  EXPECT_EQ(noColumns.Row(5).Length(), 0);
}

TYPED_TEST(MatrixTyped, VectorProducts) {
  using T = TypeParam;
  const Matrix<T> m = Make<T>(1, 1, {{1, 2, 3}, {4, 5, 6}});
  const Vector<T> x = MakeVector<T>(1, {1, 0, -1});
  const Vector<T> mx = m * x;
  EXPECT_EQ(mx.First(), 1);
  EXPECT_TRUE(mx == MakeVector<T>(1, {-2, -2}));
  EXPECT_THROW(m * MakeVector<T>(0, {1, 0, -1}), DimensionException);

  const Vector<T> y = MakeVector<T>(1, {1, 2});
  const Vector<T> ym = y * m;
  EXPECT_EQ(ym.First(), 1);
  EXPECT_TRUE(ym == MakeVector<T>(1, {9, 12, 15}));
  EXPECT_THROW(x * m, DimensionException);

  Vector<T> out(1, 2);
  // The sevens would show any write made before a range error is thrown.
  out = T(7);
  EXPECT_THROW(m.CMultiply(MakeVector<T>(1, {1, 2}), out), DimensionException);
  Vector<T> wrongOut(x);
  EXPECT_THROW(m.CMultiply(x, wrongOut), DimensionException);
  EXPECT_THROW(m.RMultiply(y, out), DimensionException);
  EXPECT_TRUE(out == T(7));

  EXPECT_EQ((Matrix<T>() * Vector<T>(1, 0)).Length(), 0);
}

// In and out may be one vector when the ranges allow it.
TYPED_TEST(MatrixTyped, VectorProductInPlace) {
  using T = TypeParam;
  const Matrix<T> m = Make<T>(1, 1, {{0, 1}, {1, 1}});
  Vector<T> v = MakeVector<T>(1, {1, 2});
  // The result must not overwrite v while it is still being read. From {1, 2} the second entry is
  // 1 + 2 = 3; with 2 already stored in v[1] it would become 4.
  m.CMultiply(v, v);
  EXPECT_TRUE(v == MakeVector<T>(1, {2, 3}));
  m.RMultiply(v, v);
  EXPECT_TRUE(v == MakeVector<T>(1, {3, 5}));
}

TYPED_TEST(MatrixTyped, MatrixProducts) {
  using T = TypeParam;
  const Matrix<T> a = Make<T>(1, 1, {{1, 2, 3}, {4, 5, 6}});
  const Matrix<T> b = Make<T>(1, 1, {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
  const Matrix<T> ab = a * b;
  ExpectSameBounds(ab, 1, 2, 1, 4);
  EXPECT_TRUE(ab == Make<T>(1, 1, {{1, 2, 3, 6}, {4, 5, 6, 15}}));
  EXPECT_THROW(a * a, DimensionException);

  Matrix<T> c(a);
  c *= Make<T>(1, 1, {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}});
  ExpectSameBounds(c, 1, 2, 1, 3);
  EXPECT_TRUE(c == Make<T>(1, 1, {{3, 2, 1}, {6, 5, 4}}));
  // The product a * b works, but *= keeps the bounds of c, and this result would need four
  // columns.
  EXPECT_THROW(c *= b, DimensionException);
  EXPECT_TRUE(c == Make<T>(1, 1, {{3, 2, 1}, {6, 5, 4}}));

  Matrix<T> square = Make<T>(1, 1, {{1, 1}, {1, 0}});
  square *= square;
  EXPECT_TRUE(square == Make<T>(1, 1, {{2, 1}, {1, 1}}));
}

TYPED_TEST(MatrixTyped, KroneckerProduct) {
  using T = TypeParam;
  const Matrix<T> a = Make<T>(0, 5, {{1, 2}, {3, 4}});
  const Matrix<T> m = Make<T>(1, 1, {{1, 10, 100}});
  const Matrix<T> k = a & m;
  // The result is numbered from 1 although a starts at row 0 and column 5. Element (2, 4) comes
  // from the second row and second column of a and the first column of m: 4 * 1 = 4.
  ExpectSameBounds(k, 1, 2, 1, 6);
  EXPECT_EQ(k(2, 4), a(1, 6) * m(1, 1));
  EXPECT_TRUE(k == Make<T>(1, 1, {{1, 10, 100, 2, 20, 200}, {3, 30, 300, 4, 40, 400}}));

  // Columns 5 to 2 run backwards by more than one step; the count must come out as 0, not as 2 - 5
  // + 1 = -2.
  const Matrix<T> shapeless(1, 2, 5, 2);
  const Matrix<T> none = shapeless & m;
  EXPECT_EQ(none.NumRows(), 2);
  EXPECT_EQ(none.NumColumns(), 0);
}

TYPED_TEST(MatrixTyped, PivotFailuresChangeNothing) {
  using T = TypeParam;
  Matrix<T> m = Make<T>(1, 1, {{2, 0}, {4, 3}});
  const Matrix<T> before(m);
  EXPECT_THROW(m.Pivot(1, 2), ZeroDivideException);
  EXPECT_THROW(m.Pivot(3, 1), IndexException);
  EXPECT_THROW(m.Pivot(1, 0), IndexException);
  EXPECT_TRUE(m == before);
}

TEST(Matrix, PivotDouble) {
  Matrix<double> m = Make<double>(1, 1, {{2, 1}, {4, 3}});
  // Row 1 is divided by the pivot 2, giving {1, 0.5}; row 2 then loses 4 times that row, leaving
  // {0, 3 - 4 * 0.5} = {0, 1}.
  m.Pivot(1, 1);
  EXPECT_EQ(m(1, 1), 1.0);
  EXPECT_EQ(m(1, 2), 0.5);
  EXPECT_EQ(m(2, 1), 0.0);
  EXPECT_EQ(m(2, 2), 1.0);
}

TEST(Matrix, PivotRational) {
  Matrix<Rational> m = Make<Rational>(1, 1, {{2, 1}, {4, 3}});
  m.Pivot(1, 1);
  EXPECT_EQ(m(1, 1), Rational(1));
  EXPECT_EQ(m(1, 2), Rational(1, 2));
  EXPECT_EQ(m(2, 1), Rational(0));
  EXPECT_EQ(m(2, 2), Rational(1));
}

TEST(Matrix, PivotIntUsesIntegerQuotient) {
  Matrix<int> m = Make<int>(1, 1, {{2, 1}, {4, 3}});
  m.Pivot(1, 1);
  // The row is scaled by the quotient 1 / 2, which is 0 in integers, so it vanishes and row 2
  // loses 4 times nothing. Dividing each element instead would give {1, 0}.
  EXPECT_TRUE(m == Make<int>(1, 1, {{0, 0}, {4, 3}}));

  Matrix<Integer> big = Make<Integer>(1, 1, {{2, 1}, {4, 3}});
  big.Pivot(1, 1);
  EXPECT_TRUE(big == Make<Integer>(1, 1, {{0, 0}, {4, 3}}));

  Matrix<int> unit = Make<int>(1, 1, {{-1, 2}, {3, 4}});
  unit.Pivot(1, 1);
  // With pivot -1 the quotient is exact: row 1 becomes {1, -2}, and row 2 becomes {3 - 3 * 1, 4 -
  // 3 * -2} = {0, 10}.
  EXPECT_TRUE(unit == Make<int>(1, 1, {{1, -2}, {0, 10}}));
}

TEST(Matrix, DivisionByNegativeZero) {
  Matrix<double> m = Make<double>(1, 1, {{1}});
  // Negative zero compares equal to zero, so it is refused too instead of producing infinities.
  EXPECT_THROW(m / -0.0, ZeroDivideException);
  EXPECT_THROW(m /= -0.0, ZeroDivideException);
  EXPECT_EQ(m(1, 1), 1.0);
}

} // namespace
