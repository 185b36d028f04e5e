// The sparse LU factors against dense Gaussian elimination: solutions and
// the sign of the determinant on random sparse matrices (fixed seeds), the
// factors of several matrices kept side by side, and the matrices refused.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tools/logit/sparselu.h"

namespace {

// A matrix by columns, as SparseLU::Factor takes it, with its dense copy.
struct Sparse {
  int n = 0;
  std::vector<int> start{0}, rows;
  std::vector<double> values;
  std::vector<std::vector<double>> dense; // [row][column]

  explicit Sparse(int p_n) : n(p_n), dense(p_n, std::vector<double>(p_n, 0.0)) {}

  // Columns appended in order; each row at most once per column.
  void AddColumn(const std::vector<std::pair<int, double>> &p_entries) {
    const int column = static_cast<int>(start.size()) - 1;
    for (const auto &e : p_entries) {
      rows.push_back(e.first);
      values.push_back(e.second);
      dense[e.first][column] = e.second;
    }
    start.push_back(static_cast<int>(rows.size()));
  }
  int Factor(Logit::SparseLU &lu, int &sign) const {
    return lu.Factor(n, start.data(), rows.data(), values.data(), sign);
  }
};

// Random entries with the given density, plus a diagonal so that most are
// regular; some columns and rows dense, as the logit blocks have.
Sparse RandomSparse(int n, double density, std::mt19937 &rng) {
  std::uniform_real_distribution<double> value(-1.0, 1.0), unit(0.0, 1.0);
  Sparse a(n);
  const int denseColumn = static_cast<int>(rng() % n), denseRow = static_cast<int>(rng() % n);
  for (int j = 0; j < n; j++) {
    std::vector<std::pair<int, double>> column;
    for (int i = 0; i < n; i++) {
      if (i == j || i == denseRow || j == denseColumn || unit(rng) < density) {
        column.emplace_back(i, value(rng));
      }
    }
    a.AddColumn(column);
  }
  return a;
}

// The determinant's sign by dense elimination with partial pivoting, and
// the solution of A x = b; sign 0 for a singular matrix.
int DenseSolve(std::vector<std::vector<double>> a, std::vector<double> &b) {
  const int n = static_cast<int>(a.size());
  int sign = 1;
  for (int c = 0; c < n; c++) {
    int pivot = c;
    for (int r = c + 1; r < n; r++) {
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) {
        pivot = r;
      }
    }
    if (a[pivot][c] == 0.0) {
      return 0;
    }
    if (pivot != c) {
      std::swap(a[pivot], a[c]);
      std::swap(b[pivot], b[c]);
      sign = -sign;
    }
    sign = (a[c][c] < 0.0) ? -sign : sign;
    for (int r = c + 1; r < n; r++) {
      const double f = a[r][c] / a[c][c];
      for (int k = c; k < n; k++) {
        a[r][k] -= f * a[c][k];
      }
      b[r] -= f * b[c];
    }
  }
  for (int c = n - 1; c >= 0; c--) {
    for (int k = c + 1; k < n; k++) {
      b[c] -= a[c][k] * b[k];
    }
    b[c] /= a[c][c];
  }
  return sign;
}

TEST(SparseLU, SolvesAndSignsAsDenseElimination) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  Logit::SparseLU lu;
  int compared = 0;
  for (int n : {1, 2, 3, 7, 20, 60, 150}) {
    for (double density : {0.0, 0.02, 0.1, 0.5}) {
      const Sparse a = RandomSparse(n, density, rng);
      std::vector<double> b(n), x(n);
      for (int i = 0; i < n; i++) {
        b[i] = x[i] = value(rng);
      }
      const int denseSign = DenseSolve(a.dense, x);
      ASSERT_NE(denseSign, 0);
      int sign = 0;
      lu.Clear();
      const int f = a.Factor(lu, sign);
      ASSERT_GE(f, 0) << n << " " << density;
      EXPECT_EQ(sign, denseSign) << n << " " << density;
      std::vector<double> y(b);
      lu.Solve(f, y.data());
      for (int i = 0; i < n; i++) {
        EXPECT_NEAR(y[i], x[i], 1e-8 * (1.0 + std::fabs(x[i]))) << n << " " << density;
      }
      compared++;
    }
  }
  EXPECT_EQ(compared, 28);
}

// A permutation matrix with entries of both signs: no fill, and the sign
// is the permutation's times the entries'.
TEST(SparseLU, SignOfAPermutationTimesTheEntries) {
  Logit::SparseLU lu;
  // Columns 0..3 have their entry in rows 2, 0, 3, 1 (a 4-cycle, odd).
  Sparse a(4);
  a.AddColumn({{2, 2.0}});
  a.AddColumn({{0, -1.0}});
  a.AddColumn({{3, 4.0}});
  a.AddColumn({{1, 0.5}});
  int sign = 0;
  const int f = a.Factor(lu, sign);
  ASSERT_GE(f, 0);
  EXPECT_EQ(sign, 1); // odd permutation, one negative entry
  std::vector<double> x{1.0, 2.0, 3.0, 4.0};
  lu.Solve(f, x.data());
  EXPECT_DOUBLE_EQ(x[0], 1.5);  // 2 x0 = 3 (row 2)
  EXPECT_DOUBLE_EQ(x[1], -1.0); // -x1 = 1 (row 0)
  EXPECT_DOUBLE_EQ(x[2], 1.0);  // 4 x2 = 4 (row 3)
  EXPECT_DOUBLE_EQ(x[3], 4.0);  // x3 / 2 = 2 (row 1)
}

TEST(SparseLU, KeepsTheFactorsOfEachMatrix) {
  std::mt19937 rng(9);
  Logit::SparseLU lu;
  std::vector<Sparse> matrices;
  std::vector<int> numbers;
  for (int n : {5, 40, 12}) {
    matrices.push_back(RandomSparse(n, 0.1, rng));
    int sign;
    numbers.push_back(matrices.back().Factor(lu, sign));
    ASSERT_GE(numbers.back(), 0);
  }
  // A refused matrix in between leaves the others intact.
  Sparse singular(3);
  singular.AddColumn({{0, 1.0}});
  singular.AddColumn({});
  singular.AddColumn({{2, 1.0}});
  int sign;
  EXPECT_EQ(singular.Factor(lu, sign), -1);
  for (size_t m = 0; m < matrices.size(); m++) {
    const int n = matrices[m].n;
    std::vector<double> b(n, 1.0), x(b);
    DenseSolve(matrices[m].dense, x);
    lu.Solve(numbers[m], b.data());
    for (int i = 0; i < n; i++) {
      EXPECT_NEAR(b[i], x[i], 1e-8 * (1.0 + std::fabs(x[i])));
    }
  }
}

// New values on the same pattern, factored along the first pivots.
TEST(SparseLU, RefactorsAlongThePivotsOfTheFirstFactorisation) {
  std::mt19937 rng(13);
  std::uniform_real_distribution<double> change(0.8, 1.25);
  Logit::SparseLU lu;
  int refactored = 0;
  for (int n : {4, 30, 120}) {
    Sparse a = RandomSparse(n, 0.05, rng);
    int sign;
    const int f = a.Factor(lu, sign);
    ASSERT_GE(f, 0);
    for (int round = 0; round < 3; round++) {
      for (size_t e = 0; e < a.values.size(); e++) {
        a.values[e] *= change(rng);
      }
      for (int j = 0; j < n; j++) {
        for (int e = a.start[j]; e < a.start[j + 1]; e++) {
          a.dense[a.rows[e]][j] = a.values[e];
        }
      }
      std::vector<double> b(n, 1.0), x(b);
      const int denseSign = DenseSolve(a.dense, x);
      if (!lu.Refactor(f, a.values.data(), sign)) {
        continue;
      }
      refactored++;
      EXPECT_EQ(sign, denseSign);
      lu.Solve(f, b.data());
      for (int i = 0; i < n; i++) {
        EXPECT_NEAR(b[i], x[i], 1e-8 * (1.0 + std::fabs(x[i]))) << n << " " << round;
      }
    }
  }
  EXPECT_GE(refactored, 6);

  // The pivot taken at (0, 0) becomes too small against its column.
  Sparse two(2);
  two.AddColumn({{0, 4.0}, {1, 1.0}});
  two.AddColumn({{0, 1.0}, {1, 1.0}});
  int sign;
  const int f = two.Factor(lu, sign);
  ASSERT_GE(f, 0);
  EXPECT_EQ(sign, 1);
  const double flipped[] = {-2.0, 1.0, 1.0, 1.0};
  ASSERT_TRUE(lu.Refactor(f, flipped, sign));
  EXPECT_EQ(sign, -1);
  std::vector<double> x{1.0, 2.0};
  lu.Solve(f, x.data()); // -2 x0 + x1 = 1, x0 + x1 = 2
  EXPECT_NEAR(x[0], 1.0 / 3.0, 1e-15);
  EXPECT_NEAR(x[1], 5.0 / 3.0, 1e-15);
  const double tiny[] = {0.001, 1.0, 1.0, 1.0};
  EXPECT_FALSE(lu.Refactor(f, tiny, sign));
  const double infinite[] = {INFINITY, 1.0, 1.0, 1.0};
  EXPECT_FALSE(lu.Refactor(f, infinite, sign));
}

TEST(SparseLU, RefusesSingularAndNonFiniteMatrices) {
  Logit::SparseLU lu;
  int sign;
  // Two equal columns: numerically singular once the first is eliminated.
  Sparse equal(3);
  equal.AddColumn({{0, 1.0}, {1, 2.0}});
  equal.AddColumn({{0, 1.0}, {1, 2.0}});
  equal.AddColumn({{2, 3.0}});
  EXPECT_EQ(equal.Factor(lu, sign), -1);
  // Structurally singular: two columns with entries in one row only.
  Sparse structural(3);
  structural.AddColumn({{0, 1.0}});
  structural.AddColumn({{0, 2.0}});
  structural.AddColumn({{1, 1.0}, {2, 1.0}});
  EXPECT_EQ(structural.Factor(lu, sign), -1);
  // Explicit zeros only.
  Sparse zeros(2);
  zeros.AddColumn({{0, 0.0}, {1, 1.0}});
  zeros.AddColumn({{0, 0.0}, {1, 1.0}});
  EXPECT_EQ(zeros.Factor(lu, sign), -1);
  Sparse notANumber(2);
  notANumber.AddColumn({{0, 1.0}});
  notANumber.AddColumn({{1, std::nan("")}});
  EXPECT_EQ(notANumber.Factor(lu, sign), -1);
  // The empty matrix: determinant 1.
  Sparse empty(0);
  EXPECT_GE(empty.Factor(lu, sign), 0);
  EXPECT_EQ(sign, 1);
}

} // namespace
