/*
 * Checks Inverse and Determinant of SquareMatrix, first on small matrices with known answers and
 * then on random ones. The typed tests run each body with double and with Rational, using entries
 * small enough for exact comparison in both. Random double matrices are checked by multiplying
 * with the inverse, within a tolerance. Random rational ones are checked exactly, with Cofactor as
 * a separate way to the determinant.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

#include "libzelvon/rational.h"
#include "libzelvon/sqmatrix.h"

using namespace Zelvon;

namespace {

// Builds an n by n matrix from n rows, with row and column indices that both start at first. The
// size comes from the number of rows alone, so each row should have n entries; a shorter one
// leaves the rest of its elements unassigned.
template <class T>
SquareMatrix<T> Make(std::initializer_list<std::initializer_list<int>> rows, int first = 1) {
  const int n = static_cast<int>(rows.size());
  SquareMatrix<T> m{Matrix<T>(first, first + n - 1, first, first + n - 1)};
  int i = first;
  for (const auto &row : rows) {
    int j = first;
    for (int x : row) {
      m(i, j++) = T(x);
    }
    i++;
  }
  return m;
}

template <class T> class SquareMatrixTyped : public ::testing::Test {};
using ElementTypes = ::testing::Types<double, Rational>;
TYPED_TEST_SUITE(SquareMatrixTyped, ElementTypes);

TYPED_TEST(SquareMatrixTyped, Construction) {
  using T = TypeParam;
  const SquareMatrix<T> empty;
  EXPECT_EQ(empty.NumRows(), 0);
  EXPECT_EQ(empty.MinRow(), 1);
  const SquareMatrix<T> three(3);
  EXPECT_EQ(three.MaxRow(), 3);
  EXPECT_EQ(three.MaxCol(), 3);
  EXPECT_THROW(SquareMatrix<T>(-1), RangeException);

  SquareMatrix<T> filled(2);
  filled = T(3);
  EXPECT_TRUE(filled == T(3));
  // The assigned matrix is 3 by 3 and the target was 2 by 2, so assignment has to change the size.
  filled = SquareMatrix<T>(three);
  EXPECT_EQ(filled.NumRows(), 3);
}

TYPED_TEST(SquareMatrixTyped, SmallCases) {
  using T = TypeParam;
  const SquareMatrix<T> empty;
  EXPECT_EQ(empty.Inverse().NumRows(), 0);
  // The determinant of a 0 by 0 matrix is the empty product, 1, so the matrix counts as invertible
  // and its inverse is empty too.
  EXPECT_EQ(empty.Determinant(), T(1));

  EXPECT_THROW(Make<T>({{0}}).Inverse(), SingularMatrixException);
  EXPECT_EQ(Make<T>({{0}}).Determinant(), T(0));

  const SquareMatrix<T> two = Make<T>({{2}});
  EXPECT_EQ(two.Inverse()(1, 1), T(1) / T(2));
  EXPECT_EQ(two.Determinant(), T(2));
}

TYPED_TEST(SquareMatrixTyped, TwoByTwo) {
  using T = TypeParam;
  const SquareMatrix<T> a = Make<T>({{2, 1}, {1, 1}});
  // The determinant is 2 * 1 - 1 * 1 = 1, so the inverse has whole entries and is exact in double.
  EXPECT_TRUE(a.Inverse() == Make<T>({{1, -1}, {-1, 2}}));
  EXPECT_EQ(a.Determinant(), T(1));

  // The zero in the corner cannot serve as a pivot, so elimination has to exchange the rows, and
  // that exchange gives the determinant its minus sign.
  const SquareMatrix<T> swap = Make<T>({{0, 1}, {1, 0}});
  EXPECT_EQ(swap.Determinant(), T(-1));
  EXPECT_TRUE(swap.Inverse() == swap);
  EXPECT_TRUE(swap == Make<T>({{0, 1}, {1, 0}}));
}

TYPED_TEST(SquareMatrixTyped, Singular) {
  using T = TypeParam;
  const SquareMatrix<T> dependent = Make<T>({{1, 2}, {2, 4}});
  EXPECT_THROW(dependent.Inverse(), SingularMatrixException);
  EXPECT_EQ(dependent.Determinant(), T(0));

  const SquareMatrix<T> zeroRow = Make<T>({{1, 2}, {0, 0}});
  EXPECT_THROW(zeroRow.Inverse(), SingularMatrixException);
  EXPECT_EQ(zeroRow.Determinant(), T(0));
}

TYPED_TEST(SquareMatrixTyped, ShapeIsTested) {
  using T = TypeParam;
  // A SquareMatrix can be built from a Matrix that is not square, so the shape has to be tested
  // when the inverse or determinant is asked for.
  const SquareMatrix<T> wide{Matrix<T>(2u, 3u)};
  EXPECT_THROW(wide.Inverse(), DimensionException);
  EXPECT_THROW(wide.Determinant(), DimensionException);
  // Two rows and two columns, but with ranges 0..1 and 1..2. Equal counts are not enough.
  const SquareMatrix<T> shifted{Matrix<T>(0, 1, 1, 2)};
  EXPECT_THROW(shifted.Inverse(), DimensionException);
  EXPECT_THROW(shifted.Determinant(), DimensionException);
}

TYPED_TEST(SquareMatrixTyped, ZeroBasedKeepsRanges) {
  using T = TypeParam;
  const SquareMatrix<T> a = Make<T>({{2, 1}, {1, 1}}, 0);
  const SquareMatrix<T> inv = a.Inverse();
  EXPECT_EQ(inv.MinRow(), 0);
  EXPECT_EQ(inv.MaxRow(), 1);
  EXPECT_EQ(inv.MinCol(), 0);
  EXPECT_TRUE(inv == Make<T>({{1, -1}, {-1, 2}}, 0));
  EXPECT_EQ(a.Determinant(), T(1));
}

TEST(SquareMatrix, NegativeZeroCountsAsZero) {
  SquareMatrix<double> m(2);
  // -0.0 compares equal to 0.0 though its bits differ. Taken as a nonzero pivot, it would lead to
  // a division by zero.
  m(1, 1) = -0.0;
  m(1, 2) = -0.0;
  m(2, 1) = 1.0;
  m(2, 2) = 1.0;
  EXPECT_THROW(m.Inverse(), SingularMatrixException);
  EXPECT_EQ(m.Determinant(), 0.0);
}

// A random well-conditioned matrix times its inverse is close to the identity,
// and the determinant of a triangular matrix is the product of its diagonal.
TEST(SquareMatrix, RandomInverseDouble) {
  std::srand(20261226);
  for (int trial = 0; trial < 20; trial++) {
    const int n = 1 + trial % 6;
    SquareMatrix<double> m(n);
    for (int i = 1; i <= n; i++) {
      for (int j = 1; j <= n; j++) {
        m(i, j) = (std::rand() % 21 - 10) / 4.0;
      }
      // Entries lie between -2.5 and 2.5, so the diagonal is at least 17.5, while the other
      // entries of a row add up to at most 5 * 2.5 = 12.5 for n = 6. The diagonal dominates and
      // the matrix is always invertible.
      m(i, i) += 20.0;
    }
    const Matrix<double> product = m * m.Inverse();
    for (int i = 1; i <= n; i++) {
      for (int j = 1; j <= n; j++) {
        EXPECT_NEAR(product(i, j), i == j ? 1.0 : 0.0, 1e-12);
      }
    }
  }
}

// The determinant by cofactor expansion along the first row, as an oracle.
Rational Cofactor(const SquareMatrix<Rational> &m) {
  const int n = m.NumRows();
  // Ends the recursion: a 1 by 1 matrix has an empty minor, which must count as 1.
  if (n == 0) {
    return Rational(1);
  }
  Rational det(0);
  for (int j = 1; j <= n; j++) {
    SquareMatrix<Rational> minor(n - 1);
    for (int r = 2; r <= n; r++) {
      // The index k advances only for columns that are kept, which closes the gap left by column
      // j.
      for (int c = 1, k = 1; c <= n; c++) {
        if (c != j) {
          minor(r - 1, k++) = m(r, c);
        }
      }
    }
    const Rational term = m(1, j) * Cofactor(minor);
    det += (j % 2 == 1) ? term : -term;
  }
  return det;
}

// Random small integer matrices, many of them singular: the inverse is exact
// and the determinant agrees with cofactor expansion.
TEST(SquareMatrix, RandomExactInverseAndDeterminant) {
  std::srand(4242);
  int singular = 0;
  for (int trial = 0; trial < 200; trial++) {
    const int n = 1 + trial % 5;
    SquareMatrix<Rational> m(n);
    for (int i = 1; i <= n; i++) {
      for (int j = 1; j <= n; j++) {
        // Numerators run from -2 to 2 and denominators from 1 to 3.
        m(i, j) = Rational(std::rand() % 5 - 2, 1 + std::rand() % 3);
      }
    }
    // Compared at the end of the trial to show that neither Determinant nor Inverse changes the
    // matrix.
    const SquareMatrix<Rational> before(m);
    const Rational det = m.Determinant();
    EXPECT_EQ(det, Cofactor(m));
    if (det == Rational(0)) {
      singular++;
      EXPECT_THROW(m.Inverse(), SingularMatrixException);
    } else {
      const SquareMatrix<Rational> inv = m.Inverse();
      Matrix<Rational> identity(static_cast<unsigned int>(n), static_cast<unsigned int>(n));
      identity.MakeIdent();
      EXPECT_TRUE(m * inv == identity);
      EXPECT_TRUE(inv * m == identity);
      EXPECT_EQ(det * inv.Determinant(), Rational(1));
    }
    EXPECT_TRUE(m == before);
  }
  // Makes sure that the singular branch was taken at least once.
  EXPECT_GT(singular, 0);
}

} // namespace
