// The conjugate-gradient minimiser on functions whose minima are known.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/liap/funcmin.h"

namespace {

using Zelvon::Vector;

// Drives gConjugatePR over small functions with hand-written values and gradients. Set evaluates
// the function at the starting point and fills f and the gradient; each Iterate call then updates
// x, f, gradient and dx in place, so these must be carried unchanged from one call to the next.
// Minimise wraps that loop and checks each successful step, while the tests of step doubling,
// stalls and exceptions call Set and Iterate directly.
Vector<double> Make(const std::vector<double> &values) {
  Vector<double> v(static_cast<unsigned int>(values.size()));
  for (int i = 1; i <= v.Length(); i++)
    v[i] = values[i - 1];
  return v;
}

double Norm(const Vector<double> &v) { return std::sqrt(v.NormSquared()); }

// sum_i a_i (x_i - c_i)^2 + b (x_1 - c_1)(x_2 - c_2): an ill-conditioned,
// coupled quadratic with its minimum 0 at c.
class Quadratic : public gC1Function<double> {
public:
  Quadratic(std::vector<double> a, std::vector<double> c, double b) : m_a(a), m_c(c), m_b(b) {}
  double Value(const Vector<double> &x) const override {
    double f = 0.0;
    for (int i = 1; i <= x.Length(); i++)
      f += m_a[i - 1] * (x[i] - m_c[i - 1]) * (x[i] - m_c[i - 1]);
    // The coupling needs two coordinates, so in dimension 1 the value of b has no effect.
    if (x.Length() >= 2)
      f += m_b * (x[1] - m_c[0]) * (x[2] - m_c[1]);
    return f;
  }
  bool Gradient(const Vector<double> &x, Vector<double> &g) const override {
    for (int i = 1; i <= x.Length(); i++)
      g[i] = 2.0 * m_a[i - 1] * (x[i] - m_c[i - 1]);
    if (x.Length() >= 2) {
      // The loop above assigns g, so the cross term is added afterwards: b (x_1 - c_1)(x_2 - c_2)
      // contributes b (x_2 - c_2) to the first partial derivative and b (x_1 - c_1) to the second.
      g[1] += m_b * (x[2] - m_c[1]);
      g[2] += m_b * (x[1] - m_c[0]);
    }
    return true;
  }

private:
  std::vector<double> m_a, m_c;
  double m_b;
};

// -x_1: every trial step descends.
class Slope : public gC1Function<double> {
public:
  double Value(const Vector<double> &x) const override { return -x[1]; }
  bool Gradient(const Vector<double> &x, Vector<double> &g) const override {
    g = 0.0;
    g[1] = -1.0;
    (void)x;
    return true;
  }
};

// Constant in value, with a gradient that claims otherwise.
class Flat : public gC1Function<double> {
public:
  double Value(const Vector<double> &) const override { return 1.0; }
  // A gradient of ones promises descent along its negative, yet no trial point can lower the
  // constant value.
  bool Gradient(const Vector<double> &, Vector<double> &g) const override {
    g = 1.0;
    return true;
  }
};

// Where a run ended; steps counts successful Iterate calls, not the one that gave up.
struct MinimiserRun {
  Vector<double> x;
  double f;
  int steps;
};

// Iterates until the gradient norm falls below 1e-8 or Iterate gives up,
// checking the promises of every step.
MinimiserRun Minimise(const gC1Function<double> &fn, const Vector<double> &start, int maxSteps) {
  const int n = start.Length();
  gConjugatePR minimiser(n);
  Vector<double> x(start), gradient(n), dx(n), check(n);
  double f;
  // Must precede the loop, whose condition already reads the gradient.
  minimiser.Set(fn, x, f, gradient, 0.01, 0.0001);
  int steps = 0;
  while (steps < maxSteps && Norm(gradient) >= 1e-8) {
    const Vector<double> before(x);
    const double fBefore = f;
    if (!minimiser.Iterate(fn, x, f, gradient, dx))
      break;
    steps++;
    EXPECT_LE(f, fBefore);
    // Exact comparison: f and the gradient must be those evaluated at the returned x, not at a
    // rejected trial point.
    EXPECT_EQ(f, fn.Value(x));
    fn.Gradient(x, check);
    EXPECT_EQ(check, gradient);
    for (int i = 1; i <= n; i++)
      EXPECT_NEAR(dx[i], x[i] - before[i], 1e-12);
  }
  return MinimiserRun{x, f, steps};
}

TEST(ConjugatePRTest, ReachesTheMinimumOfQuadratics) {
  struct Case {
    std::vector<double> a, c, start;
    double b;
  };
  // With coupling, c remains the minimum as long as 4 a_1 a_2 > b^2: 200 > 9 in the third case, 4
  // > 1 in the fourth.
  const Case cases[] = {
      {{1.0}, {0.3}, {-2.0}, 0.0},                 // dimension 1
      {{1.0, 1.0}, {0.5, -0.5}, {0.0, 0.0}, 0.0},  // round
      {{1.0, 50.0}, {1.0, 2.0}, {-1.0, 0.5}, 3.0}, // narrow and coupled
      {{2.0, 0.5, 7.0, 1.0}, {0.1, 0.2, 0.3, 0.4}, {1, 1, 1, 1}, 1.0},
  };
  for (const Case &c : cases) {
    const Quadratic fn(c.a, c.c, c.b);
    const MinimiserRun run = Minimise(fn, Make(c.start), 500);
    for (int i = 1; i <= run.x.Length(); i++)
      EXPECT_NEAR(run.x[i], c.c[i - 1], 1e-6);
    EXPECT_LT(run.f, 1e-10);
  }
}

TEST(ConjugatePRTest, SuccessfulFirstTrialsDoubleTheStep) {
  const Slope fn;
  gConjugatePR minimiser(2);
  Vector<double> x = Make({0.0, 0.0}), gradient(2), dx(2);
  double f;
  minimiser.Set(fn, x, f, gradient, 0.01, 0.0001);
  // Starts at the initial step given to Set. The slope is 1, so dx[1] equals the step: 0.01, 0.02,
  // up to 0.32, which sum to the 0.63 checked at the end.
  double expected = 0.01;
  for (int k = 0; k < 6; k++) {
    ASSERT_TRUE(minimiser.Iterate(fn, x, f, gradient, dx));
    EXPECT_DOUBLE_EQ(dx[1], expected);
    EXPECT_EQ(dx[2], 0.0);
    expected *= 2.0;
  }
  EXPECT_DOUBLE_EQ(x[1], 0.63);
}

TEST(ConjugatePRTest, ZeroGradientMakesNoProgress) {
  const Quadratic fn({1.0, 1.0}, {0.25, 0.75}, 0.0);
  gConjugatePR minimiser(2);
  // dx starts at 5 so that the zeros expected below prove Iterate wrote it even without progress.
  Vector<double> x = Make({0.25, 0.75}), gradient(2), dx = Make({5.0, 5.0});
  double f;
  minimiser.Set(fn, x, f, gradient, 0.01, 0.0001);
  EXPECT_FALSE(minimiser.Iterate(fn, x, f, gradient, dx));
  EXPECT_EQ(x, Make({0.25, 0.75}));
  EXPECT_EQ(dx, Make({0.0, 0.0}));
  EXPECT_EQ(f, 0.0);
}

TEST(ConjugatePRTest, FlatValueEndsWithoutMoving) {
  const Flat fn;
  gConjugatePR minimiser(3);
  Vector<double> x = Make({1.0, 2.0, 3.0}), gradient(3), dx(3);
  double f;
  minimiser.Set(fn, x, f, gradient, 0.01, 0.0001);
  EXPECT_FALSE(minimiser.Iterate(fn, x, f, gradient, dx));
  EXPECT_EQ(x, Make({1.0, 2.0, 3.0}));
  EXPECT_EQ(f, 1.0);
}

TEST(ConjugatePRTest, ZeroStepThrowsAndLeavesThePoint) {
  const Quadratic fn({1.0, 1.0}, {0.0, 0.0}, 0.0);
  gConjugatePR minimiser(2);
  Vector<double> x = Make({1.0, -1.0}), gradient(2), dx(2);
  double f;
  // Set accepts the zero step; the exception comes from Iterate, and f stays at 1 + 1 = 2.
  minimiser.Set(fn, x, f, gradient, 0.0, 0.0001);
  const Vector<double> gradientBefore(gradient);
  EXPECT_THROW(minimiser.Iterate(fn, x, f, gradient, dx), gFuncMinException);
  EXPECT_EQ(x, Make({1.0, -1.0}));
  EXPECT_EQ(f, 2.0);
  EXPECT_EQ(gradient, gradientBefore);
}

TEST(ConjugatePRTest, RunsAreReproducible) {
  const Quadratic fn({3.0, 0.2, 1.0}, {0.4, -0.1, 2.0}, 1.5);
  const MinimiserRun first = Minimise(fn, Make({2.0, 2.0, -2.0}), 7);
  const MinimiserRun second = Minimise(fn, Make({2.0, 2.0, -2.0}), 7);
  EXPECT_EQ(first.x, second.x);
  EXPECT_EQ(first.f, second.f);
  // All seven steps were taken, so the exact comparison covers a run cut off by the limit, not one
  // that had converged.
  EXPECT_EQ(first.steps, 7);
}

TEST(ConjugatePRTest, MismatchedLengthsRaise) {
  const Quadratic fn({1.0, 1.0}, {0.0, 0.0}, 0.0);
  // Dimension 3 against vectors of length 2: Set must refuse before any iteration.
  gConjugatePR minimiser(3);
  Vector<double> x = Make({1.0, 1.0}), gradient(2), dx(2);
  double f;
  EXPECT_THROW(minimiser.Set(fn, x, f, gradient, 0.01, 0.0001), Zelvon::Exception);
}

} // namespace
