/*
 * Checks the vector and matrix classes of the qx tools on small inputs worked out by hand and on
 * seeded random ones. Hand cases compare entries directly, while random cases are verified by
 * multiplying back: a solution against the vector that produced the right-hand side, an inverse or
 * adjoint against the original matrix, a decomposition against the product of its factors. Several
 * operations overwrite their object or report through output arguments, so the tests copy the
 * input before the call wherever they need it afterwards. Errors are expected in two forms,
 * exceptions for shapes and indices that do not fit and return values or flags for singular input.
 */
#include <gtest/gtest.h>

#include <string>

#include <cfloat>
#include <random>
#include <vector>

#include "tools/qx/cmatrix.h"

namespace {

// The values are listed row by row: with n = 3, entry [1][0] is values[3]. The list must hold at
// least m * n numbers, since its length is not checked.
cmatrix FromRows(int m, int n, const std::vector<double> &values) {
  cmatrix a(m, n);
  for (int i = 0; i < m; i++) {
    for (int j = 0; j < n; j++)
      a[i][j] = values[i * n + j];
  }
  return a;
}

// The same seed repeats the same matrix within one standard library, but the distribution's
// algorithm is left to the implementation. Tests should therefore check properties of the result,
// not stored numbers.
cmatrix RandomMatrix(int m, int n, unsigned seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> draw(-5.0, 5.0);
  cmatrix a(m, n);
  for (int i = 0; i < m; i++) {
    for (int j = 0; j < n; j++)
      a[i][j] = draw(engine);
  }
  return a;
}

// The loops follow the shape of a, so a result with too few rows would pass unnoticed; assert the
// dimensions first where they are in doubt. A tolerance of 0 demands equality.
void ExpectMatrixNear(const cmatrix &a, const std::vector<double> &expected, double tol) {
  for (int i = 0; i < a.getm(); i++) {
    for (int j = 0; j < a.getn(); j++) {
      EXPECT_NEAR(a[i][j], expected[i * a.getn() + j], tol) << "at (" << i << "," << j << ")";
    }
  }
}

TEST(CvectorTest, ArithmeticAndNorms) {
  cvector a(3, 1.0), b(3);
  b[0] = 2.0;
  b[1] = -4.0;
  b[2] = 0.5;
  a += b;
  EXPECT_DOUBLE_EQ(a[1], -3.0);
  a -= b;
  // Adding and then subtracting b has brought a back to all ones, so the product is the sum of b:
  // 2 - 4 + 0.5 = -1.5. The squared norm below is 4 + 16 + 0.25 = 20.25, whose root is 4.5.
  EXPECT_DOUBLE_EQ(a * b, -1.5);
  EXPECT_DOUBLE_EQ(b.norm2(), 20.25);
  EXPECT_DOUBLE_EQ(b.norm(), 4.5);
  EXPECT_DOUBLE_EQ(b.max(), 2.0);
  EXPECT_DOUBLE_EQ(b.min(), -4.0);
  EXPECT_DOUBLE_EQ(b.absmax(), 4.0);

  cvector c(b);
  c /= 2.0;
  EXPECT_DOUBLE_EQ(c[0], 1.0);
  EXPECT_DOUBLE_EQ(b[0], 2.0); // the copy owns its elements

  cvector shorter(1, 7.0);
  shorter = b; // reallocates to the source's length
  ASSERT_EQ(shorter.getm(), 3);
  EXPECT_DOUBLE_EQ(shorter[2], 0.5);
}

TEST(CvectorTest, UnfuzzZeroesNegativesToo) {
  cvector v(4);
  v[0] = -5.0;
  v[1] = 0.0005;
  v[2] = 0.001;
  v[3] = 2.0;
  // The limit itself survives: 0.0005 is below 0.001 and becomes 0, while an entry of exactly
  // 0.001 stays.
  v.unfuzz(0.001);
  EXPECT_EQ(v[0], 0.0);
  EXPECT_EQ(v[1], 0.0);
  EXPECT_EQ(v[2], 0.001);
  EXPECT_EQ(v[3], 2.0);

  // A flag of 0 clears the entry at its position and a nonzero flag keeps it, so of the two
  // remaining values 0.001 stays and 2.0 goes.
  const int flags[4] = {1, 0, 1, 0};
  v.support(flags);
  EXPECT_EQ(v[2], 0.001);
  EXPECT_EQ(v[3], 0.0);
}

// Raises qxException with the given text.
template <class Operation> void ExpectRaises(Operation p_operation, const std::string &p_text) {
  // ADD_FAILURE is reached only when the operation returns normally. An exception of another type
  // passes through to the test framework, which reports it as a failure too.
  try {
    p_operation();
    ADD_FAILURE() << "no exception for " << p_text;
  } catch (const qxException &e) {
    EXPECT_EQ(e.GetDescription(), p_text);
  }
}

TEST(CvectorTest, MismatchAndBadIndexRaiseInEveryBuild) {
  cvector a(3, 1.0), b(4, 1.0);
  ExpectRaises([&] { a += b; }, "invalid cvector addition");
  ExpectRaises([&] { a -= b; }, "invalid cvector subtraction");
  ExpectRaises([&] { (void)(a * b); }, "invalid cvector dot product");
  ExpectRaises([&] { a[3] = 1.0; }, "cvector index out of range");
  ExpectRaises([&] { (void)a[-1]; }, "cvector index out of range");
  cmatrix m(2, 3);
  ExpectRaises([&] { m[2][0] = 1.0; }, "cmatrix row index out of range");
  ExpectRaises([&] { m[0][3] = 1.0; }, "cmatrix column index out of range");
  cmatrix square(3, 3);
  ExpectRaises([&] { square *= m; }, "invalid cmatrix multiply");
  ExpectRaises([&] { m += square; }, "invalid cmatrix addition");
  // m is 2 by 3, so it needs a source of length 3 and a destination of length 2; b has 4 entries
  // and a has 3.
  ExpectRaises([&] { m.multiply(b, a); }, "n == source.m && m == dest.m");
  bool worked = false;
  ExpectRaises([&] { m.inv(worked); }, "invalid cmatrix inverse");
  // A failed operation leaves its operands as they were.
  EXPECT_EQ(a[0], 1.0);
  EXPECT_EQ(a.getm(), 3);
}

TEST(CmatrixTest, ConstructionAndProducts) {
  // The last argument selects the fill: true puts the value on the diagonal only, false puts it
  // everywhere.
  const cmatrix ident(3, 3, 1.0, true);
  const cmatrix filled(2, 3, 2.5, false);
  EXPECT_DOUBLE_EQ(ident.trace(), 3.0);
  EXPECT_DOUBLE_EQ(ident[0][1], 0.0);
  EXPECT_DOUBLE_EQ(filled[1][2], 2.5);

  const cmatrix a = FromRows(2, 3, {1, 2, 3, 4, 5, 6});
  const cmatrix b = FromRows(3, 2, {7, 8, 9, 10, 11, 12});
  const cmatrix ab = a * b;
  ASSERT_EQ(ab.getm(), 2);
  ASSERT_EQ(ab.getn(), 2);
  ExpectMatrixNear(ab, {58, 64, 139, 154}, 0.0);

  cmatrix c = FromRows(2, 2, {1, 2, 3, 4});
  // Multiplying by the exchange matrix from the right swaps columns, giving 2, 1, 4, 3. The wrong
  // operand order would swap the rows instead and give 3, 4, 1, 2.
  c *= FromRows(2, 2, {0, 1, 1, 0});
  ExpectMatrixNear(c, {2, 1, 4, 3}, 0.0);

  cvector x(3), y(2);
  x[0] = 1;
  x[1] = 0;
  x[2] = -1;
  a.multiply(x, y);
  EXPECT_DOUBLE_EQ(y[0], -2.0);
  EXPECT_DOUBLE_EQ(y[1], -2.0);
}

TEST(CmatrixTest, LUdecompParityZeroRowAndTies) {
  int ix[3];
  const cmatrix swap = FromRows(2, 2, {0, 1, 1, 0});
  cmatrix lu(2, 2);
  // The result is the parity of the row exchanges, -1 after a single swap, and 0 for a matrix with
  // a zero row. ix records the row chosen as pivot at each step, here row 1 for column 0.
  EXPECT_EQ(swap.LUdecomp(lu, ix), -1);
  EXPECT_EQ(ix[0], 1);

  const cmatrix zeroRow = FromRows(2, 2, {1, 2, 0, 0});
  EXPECT_EQ(zeroRow.LUdecomp(lu, ix), 0);

  // Both rows give the same scaled candidate: the later one is the pivot.
  const cmatrix tie = FromRows(2, 2, {1, 2, 2, 1});
  EXPECT_EQ(tie.LUdecomp(lu, ix), -1);
  EXPECT_EQ(ix[0], 1);
  EXPECT_DOUBLE_EQ(lu[0][0], 2.0);

  // In place: LU may be the matrix itself.
  cmatrix inPlace = FromRows(2, 2, {4, 3, 6, 3});
  EXPECT_NE(inPlace.LUdecomp(inPlace, ix), 0);
}

TEST(CmatrixTest, SolveAndInverseOnRandomSystems) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const int n = 6;
    const cmatrix a = RandomMatrix(n, n, seed);
    cvector truth(n), b(n), x(n);
    // The solution is picked first, from -2.5 to 2.5, and b is computed from it, so the right
    // answer is known without a second solver.
    for (int i = 0; i < n; i++)
      truth[i] = i - 2.5;
    a.multiply(truth, b);
    ASSERT_TRUE(a.solve(b, x));
    for (int i = 0; i < n; i++)
      EXPECT_NEAR(x[i], truth[i], 1e-9);

    bool worked = false;
    // This overload takes and returns plain vectors, so success has to come back through the flag.
    const std::vector<double> plain = a.solve(b.values(), worked);
    ASSERT_TRUE(worked);
    for (int i = 0; i < n; i++)
      EXPECT_NEAR(plain[i], truth[i], 1e-9);

    const cmatrix inverse = a.inv(worked);
    ASSERT_TRUE(worked);
    const cmatrix product = a * inverse;
    for (int i = 0; i < n; i++) {
      for (int j = 0; j < n; j++)
        EXPECT_NEAR(product[i][j], i == j ? 1.0 : 0.0, 1e-9);
    }
  }
}

TEST(CmatrixTest, SolveReportsAZeroRow) {
  const cmatrix a = FromRows(2, 2, {1, 2, 0, 0});
  cvector b(2), x(2);
  b[0] = 3;
  b[1] = 4;
  EXPECT_FALSE(a.solve(b, x));
  // On failure x holds the right-hand side, not a solution, so the return value must be tested
  // before x is used.
  EXPECT_EQ(x[0], 3.0);
  EXPECT_EQ(x[1], 4.0);
  // The flag starts as true so that the false below can only come from inv, which hands back a
  // zero matrix in that case.
  bool worked = true;
  const cmatrix inverse = a.inv(worked);
  EXPECT_FALSE(worked);
  ExpectMatrixNear(inverse, {0, 0, 0, 0}, 0.0);
}

// Squaring 3e300 directly would exceed the range of a double, about 1.8e308. The zero pair matters
// as well: scaling by the larger argument without a special case would divide 0 by 0.
TEST(CmatrixTest, PythagAvoidsOverflow) {
  EXPECT_DOUBLE_EQ(cmatrix::pythag(3, 4), 5.0);
  EXPECT_DOUBLE_EQ(cmatrix::pythag(-4, 3), 5.0);
  EXPECT_EQ(cmatrix::pythag(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(cmatrix::pythag(3e300, 4e300), 5e300);
}

TEST(CmatrixTest, SvdReconstructsTheMatrix) {
  // Tall, square, wide and single-entry shapes. u and v start as 1 by 1 and must be resized by
  // svd, whereas w is a bare pointer and the caller provides its n entries.
  const int shapes[][2] = {{5, 3}, {4, 4}, {3, 5}, {1, 1}};
  unsigned seed = 10;
  for (const auto &shape : shapes) {
    const int m = shape[0], n = shape[1];
    const cmatrix a = RandomMatrix(m, n, seed++);
    cmatrix u(1, 1), v(1, 1);
    std::vector<double> w(n);
    a.svd(u, v, w.data());
    ASSERT_EQ(u.getm(), m);
    ASSERT_EQ(v.getm(), n);
    for (int i = 0; i < n; i++)
      EXPECT_GE(w[i], 0.0);
    for (int i = 0; i < m; i++) {
      for (int j = 0; j < n; j++) {
        double sum = 0.0;
        for (int k = 0; k < n; k++)
          sum += u[i][k] * w[k] * v[j][k];
        EXPECT_NEAR(sum, a[i][j], 1e-10) << m << "x" << n;
      }
    }
    // Only the columns of v are tested for orthonormality. In the wide shape u has more columns
    // than rows, so its columns cannot all be orthonormal.
    for (int i = 0; i < n; i++) {
      for (int j = 0; j < n; j++) {
        double dot = 0.0;
        for (int k = 0; k < n; k++)
          dot += v[k][i] * v[k][j];
        EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-10);
      }
    }
  }
}

TEST(CmatrixTest, AdjointOfFullRankMatrices) {
  cmatrix two = FromRows(2, 2, {3, 7, -2, 5});
  // adjoint replaces the matrix with its adjoint and returns the determinant, here 3*5 - 7*(-2) =
  // 29.
  EXPECT_DOUBLE_EQ(two.adjoint(), 29.0);
  ExpectMatrixNear(two, {5, -7, 2, 3}, 1e-12);

  // Row swaps are needed: the determinant's sign comes from the permutation.
  cmatrix swapped = FromRows(3, 3, {0, 2, 1, 3, 0, 0, 1, 1, 4});
  const cmatrix original(swapped);
  const double det = swapped.adjoint();
  EXPECT_NEAR(det, -21.0, 1e-12);
  const cmatrix product = original * swapped;
  for (int i = 0; i < 3; i++) {
    for (int j = 0; j < 3; j++)
      EXPECT_NEAR(product[i][j], i == j ? det : 0.0, 1e-12);
  }

  for (unsigned seed : {4u, 5u}) {
    cmatrix a = RandomMatrix(5, 5, seed);
    const cmatrix before(a);
    // Both copies must be made before adjoint overwrites a: one for the product with the result,
    // one for the second method. The tolerances grow with the determinant because the entries
    // compared grow with it.
    cmatrix other(a);
    const double d = a.adjoint();
    const double check = other.testAdjoint();
    EXPECT_NEAR(d, check, 1e-8 * std::fabs(d));
    const cmatrix p = before * a;
    for (int i = 0; i < 5; i++) {
      for (int j = 0; j < 5; j++) {
        EXPECT_NEAR(p[i][j], i == j ? d : 0.0, 1e-8 * std::fabs(d));
        EXPECT_NEAR(a[i][j], other[i][j], 1e-8 * std::fabs(d));
      }
    }
  }
}

TEST(CmatrixTest, AdjointOfSingularMatrices) {
  // The second row is twice the first, so the determinant is 0, yet the adjoint is not zero: its
  // first entry is 4*1 - 6*0 = 4.
  cmatrix rankTwo = FromRows(3, 3, {1, 2, 3, 2, 4, 6, 1, 0, 1});
  EXPECT_EQ(rankTwo.adjoint(), 0.0);
  ExpectMatrixNear(rankTwo, {4, -2, 0, 4, -2, 0, -4, 2, 0}, 1e-12);

  const std::vector<double> rankOne = {1, 2, 3, 2, 4, 6, 3, 6, 9};
  cmatrix a = FromRows(3, 3, rankOne);
  // With rank one the call returns DBL_MAX and leaves the matrix as it was. Callers have to look
  // at the result before treating the contents as an adjoint.
  EXPECT_EQ(a.adjoint(), DBL_MAX);
  ExpectMatrixNear(a, rankOne, 0.0);
}

} // namespace
