// LPSolve and SolveLP on small programs with known optima, in both
// arithmetics and on both tableaus (dense, and sparse as the tree programs
// use it): the end states (optimal, infeasible, unbounded, not well
// formed), rows with negative right-hand sides, equation rows, magnitudes
// far from 1, and a degenerate program on which the largest-coefficient rule
// cycles.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "libzelvon/behavspt.h"
#include "libzelvon/file.h"
#include "libzelvon/rational.h"
#include "tools/lp/efglp.h"
#include "tools/lp/lpsolve.h"

namespace {

using Zelvon::Array;
using Zelvon::Matrix;
using Zelvon::Rational;
using Zelvon::Vector;

// Entries given as decimal or fraction text, exact in both arithmetics.
template <class T> T Num(const std::string &text) { return ConvertTo<T>(Zelvon::ToRational(text)); }
// Fraction text such as "1/2" also has to work for double, so the text is read as a Rational first
// and converted afterwards. This specialization must stay ahead of the first use of Num<double>.
template <> double Num<double>(const std::string &text) {
  return static_cast<double>(Zelvon::ToRational(text));
}

// Maximise c·x subject to the rows of A against b, with x nonnegative. Rows are "at most" rows
// except the last nequals of them, which are equations. In "infeasible equation" below, with
// nequals 1, the second row demands x1 = 2 while the first still caps x1 + x2 at 1.
struct Program {
  std::vector<std::vector<std::string>> A;
  std::vector<std::string> b, c;
  int nequals;
};

// A type as a value, to pass a tableau to a generic lambda.
template <class T> struct TableauTag { using Type = T; };

// A Program converted to the arithmetic under test. The width of A comes from its first row, so a
// program needs at least one row, and all its rows must share one length. c is sized from its own
// list, which lets a case hand the solver a cost vector that does not fit A.
template <class T> struct Built {
  Matrix<T> A;
  Vector<T> b, c;
  explicit Built(const Program &p)
      : A(1, static_cast<int>(p.A.size()), 1, static_cast<int>(p.A[0].size())),
        b(1, static_cast<int>(p.b.size())), c(1, static_cast<int>(p.c.size())) {
    // The lists count from 0 and the library containers built here count from 1, hence the shift
    // by one in all three loops.
    for (size_t i = 0; i < p.A.size(); i++) {
      for (size_t j = 0; j < p.A[i].size(); j++) {
        A(static_cast<int>(i + 1), static_cast<int>(j + 1)) = Num<T>(p.A[i][j]);
      }
    }
    for (size_t i = 0; i < p.b.size(); i++) {
      b[static_cast<int>(i + 1)] = Num<T>(p.b[i]);
    }
    for (size_t j = 0; j < p.c.size(); j++) {
      c[static_cast<int>(j + 1)] = Num<T>(p.c[j]);
    }
  }
};

// The expected primal has one entry per column of A and the expected dual one per row. The two
// certify each other: b·dual must equal c·primal, which is a quick check on a new case.
struct Optimum {
  std::string name;
  Program program;
  std::string cost;
  std::vector<std::string> primal, dual;
  bool exactOnly = false; // beyond the floating tolerances
};

// In the textbook case x = (3, 1) gives 3*3 + 2*1 = 11, and the dual (2, 0, 1) gives 4*2 + 6*0 +
// 3*1 = 11 as well. An equation row may carry a negative dual, as in the fourth case, where 3 * -1
// = -3 is the cost.
const std::vector<Optimum> &Optima() {
  static const std::vector<Optimum> cases = {
      {"textbook",
       {{{"1", "1"}, {"1", "3"}, {"1", "0"}}, {"4", "6", "3"}, {"3", "2"}, 0},
       "11",
       {"3", "1"},
       {"2", "0", "1"}},
      {"row with a negative right-hand side",
       {{{"-1", "-2"}, {"1", "0"}}, {"-4", "3"}, {"-1", "-1"}, 0},
       "-2",
       {"0", "2"},
       {"1/2", "0"}},
      {"equation row with right-hand side 0",
       {{{"0", "1"}, {"1", "-1"}}, {"5", "0"}, {"1", "0"}, 1},
       "5",
       {"5", "5"},
       {"1", "1"}},
      {"equation row after a negative row",
       {{{"-1", "0"}, {"1", "1"}}, {"-1", "3"}, {"-1", "-2"}, 1},
       "-3",
       {"3", "0"},
       {"0", "-1"}},
      // Ratios and values far beyond 10^8, and far below 1.
      {"large magnitudes",
       {{{"1/1000000000000", "0"}, {"0", "1000000000000"}},
        {"1", "1000000000000000"},
        {"1", "1"},
        0},
       "1000000001000",
       {"1000000000000", "1000"},
       {"1000000000000", "1/1000000000000"},
       true},
      // Beale's program: the largest-coefficient rule with lowest-row ties
      // returns to its first basis after six degenerate pivots.
      {"cycling under the largest coefficient",
       {{{"1/4", "-8", "-1", "9"}, {"1/2", "-12", "-1/2", "3"}, {"0", "0", "1", "0"}},
        {"0", "0", "1"},
        {"3/4", "-20", "1/2", "-6"},
        0},
       "5/4",
       {"1", "0", "1", "0"},
       {"0", "3/2", "5/4"}},
  };
  return cases;
}

template <class T> class LPSolveTest : public ::testing::Test {
protected:
  // For double the tolerance is relative with a floor: an expected 11 allows 1.2e-8, an expected 0
  // allows 1e-9. For Rational it is 0, so only equality passes. Comparing both diff and -diff
  // avoids needing an absolute value for T, and a NaN fails because both comparisons are false.
  static bool Near(const T &x, const std::string &expected) {
    const T e = Num<T>(expected);
    const T diff = x - e;
    const T tolerance =
        std::is_same<T, double>::value ? T(1e-9) * (T(1) + (e < T(0) ? -e : e)) : T(0);
    return diff <= tolerance && -diff <= tolerance;
  }
};

using Arithmetics = ::testing::Types<double, Rational>;
// Each TYPED_TEST below is instantiated once per arithmetic, with TypeParam naming the current
// one.
TYPED_TEST_SUITE(LPSolveTest, Arithmetics);

// Both tableaus, the dense one on A and the sparse one on its nonzeros:
// check(tableau tag, matrix, name).
template <class T, class Check> void OnBothTableaus(const Matrix<T> &A, Check &&check) {
  // The tag carries no data; the callback recovers the tableau class from its type. The sparse
  // matrix is a temporary that lives until check returns, so a callback must not keep a reference
  // to it.
  check(TableauTag<LPTableau<T>>(), A, "dense");
  check(TableauTag<LPTableau<T, SparseTableau<T>>>(), SparseMatrix<T>(A), "sparse");
}

// Each program is solved twice per tableau: once through an LPSolve object, to look at its state
// and cost, and once through SolveLP, to read the primal and dual vectors.
TYPED_TEST(LPSolveTest, ReachesKnownOptima) {
  using T = TypeParam;
  for (const auto &o : Optima()) {
    // The tolerances of the double solver are absolute numbers that do not suit entries of 10^12
    // and 10^-12 in one program, so such cases run in Rational only.
    if (o.exactOnly && !std::is_same<T, Rational>::value) {
      continue;
    }
    SCOPED_TRACE(o.name);
    const Built<T> p(o.program);
    OnBothTableaus(p.A, [&](auto tag, const auto &A, const char *tableau) {
      using Tab = typename decltype(tag)::Type;
      SCOPED_TRACE(tableau);
      const LPSolve<T, Tab> solver(A, p.b, p.c, o.program.nequals);
      // A failed ASSERT returns from the lambda alone, so the other tableau and the remaining
      // programs are still tried.
      ASSERT_TRUE(solver.IsOptimal());
      EXPECT_FALSE(solver.IsAborted());
      EXPECT_TRUE(this->Near(solver.OptimumCost(), o.cost)) << solver.OptimumCost();

      // The caller sizes both arrays: the primal by the columns of A, the dual by its rows.
      Array<T> primal(p.A.NumColumns()), dual(p.A.NumRows());
      // The extra parentheses keep the comma between the template arguments from splitting the
      // macro's argument.
      ASSERT_TRUE((SolveLP<T, Tab>(A, p.b, p.c, o.program.nequals, primal, dual)));
      for (int j = 1; j <= primal.Length(); j++) {
        EXPECT_TRUE(this->Near(primal[j], o.primal[static_cast<size_t>(j - 1)]))
            << "x" << j << " = " << primal[j];
      }
      for (int i = 1; i <= dual.Length(); i++) {
        EXPECT_TRUE(this->Near(dual[i], o.dual[static_cast<size_t>(i - 1)]))
            << "y" << i << " = " << dual[i];
      }
    });
  }
}

// The three flags are checked separately because they tell the failures apart: just one of them is
// 0 in each case, and IsOptimal must be false in all of them.
TYPED_TEST(LPSolveTest, EndStatesWithoutOptimum) {
  using T = TypeParam;
  // The infeasible row asks x1 + x2 <= -1 of nonnegative variables. In the unbounded case -x1 + x2
  // <= 1 never limits x1, whose cost is positive. The last two cases break the input rules, and
  // there the feasible and bounded flags are expected to keep the value 1, so they mean something
  // only after IsWellFormed has been checked.
  const struct {
    std::string name;
    Program program;
    int wellFormed, feasible, bounded;
  } cases[] = {
      {"infeasible", {{{"1", "1"}}, {"-1"}, {"1", "1"}, 0}, 1, 0, 1},
      {"infeasible equation", {{{"1", "1"}, {"1", "0"}}, {"1", "2"}, {"0", "1"}, 1}, 1, 0, 1},
      {"unbounded", {{{"-1", "1"}}, {"1"}, {"1", "0"}, 0}, 1, 1, 0},
      {"more columns than costs", {{{"1", "1", "1"}}, {"1"}, {"1", "1"}, 0}, 0, 1, 1},
      {"equation with a negative right-hand side", {{{"1", "1"}}, {"-1"}, {"1", "1"}, 1}, 0, 1, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Built<T> p(c.program);
    OnBothTableaus(p.A, [&](auto tag, const auto &A, const char *tableau) {
      using Tab = typename decltype(tag)::Type;
      SCOPED_TRACE(tableau);
      const LPSolve<T, Tab> solver(A, p.b, p.c, c.program.nequals);
      EXPECT_EQ(solver.IsWellFormed(), c.wellFormed);
      EXPECT_EQ(solver.IsFeasible(), c.feasible);
      EXPECT_EQ(solver.IsBounded(), c.bounded);
      EXPECT_FALSE(solver.IsOptimal());
      // Without a feasible point there is no basis to report, so OptBFS must leave the solution
      // empty. The unbounded case does have a feasible point and is left out of this check.
      if (!c.wellFormed || !c.feasible) {
        BFS<T> bfs(T(0));
        solver.OptBFS(bfs);
        EXPECT_EQ(bfs.Length(), 0);
      }
      Array<T> primal(p.A.NumColumns()), dual(p.A.NumRows());
      // Both arrays are filled with a marker value so that a write by a failing SolveLP shows up.
      // The first entry of each must still be 7 afterwards: callers keep their old contents when
      // the result is false.
      for (int j = 1; j <= primal.Length(); j++) {
        primal[j] = T(7);
      }
      for (int i = 1; i <= dual.Length(); i++) {
        dual[i] = T(7);
      }
      EXPECT_FALSE((SolveLP<T, Tab>(A, p.b, p.c, c.program.nequals, primal, dual)));
      EXPECT_EQ(primal[1], T(7));
      EXPECT_EQ(dual[1], T(7));
    });
  }
}

TYPED_TEST(LPSolveTest, ToleranceAndArtificials) {
  using T = TypeParam;
  // Exact arithmetic needs no slack, so all three tolerances are 0 for Rational, while double has
  // a different one for each argument.
  const bool exact = std::is_same<T, Rational>::value;
  const Built<T> p(Optima()[0].program);
  const LPSolve<T> solver(p.A, p.b, p.c, 0);
  EXPECT_EQ(solver.Epsilon(1), exact ? T(0) : T(1e-5));
  EXPECT_EQ(solver.Epsilon(2), exact ? T(0) : T(1e-8));
  EXPECT_EQ(solver.Epsilon(3), exact ? T(0) : T(1e-6));

  // Only rows with a negative right-hand side need an artificial variable. Of -1, 0, -2, 3 these
  // are rows 1 and 3; the 0 in row 2 must not count. The result lists row numbers, counted from 1,
  // in increasing order.
  Vector<T> b(1, 4);
  b[1] = T(-1);
  b[2] = T(0);
  b[3] = T(-2);
  b[4] = T(3);
  const Array<int> rows = Artificials(b);
  ASSERT_EQ(rows.Length(), 2);
  EXPECT_EQ(rows[1], 1);
  EXPECT_EQ(rows[2], 3);
}

// The tree program writes its line to the stream the caller gives.
TEST(SequenceFormLP, WritesItsLineToTheGivenStream) {
  // Matching pennies as a tree. Both nodes of player 2 carry information set 1, so that player
  // moves without seeing the choice of player 1, and the only equilibrium mixes evenly on both
  // sides.
  std::istringstream file("EFG 2 R \"pennies\" { \"1\" \"2\" }\n\n"
                          "p \"\" 1 1 \"\" { \"H\" \"T\" } 0\n"
                          "p \"\" 2 1 \"\" { \"h\" \"t\" } 0\n"
                          "t \"\" 1 \"\" { 1, -1 }\n"
                          "t \"\" 2 \"\" { -1, 1 }\n"
                          "p \"\" 2 1 \"\" { \"h\" \"t\" } 0\n"
                          "t \"\" 3 \"\" { -1, 1 }\n"
                          "t \"\" 4 \"\" { 1, -1 }\n");
  const Zelvon::Game game = Zelvon::ReadGame(file);
  std::ostringstream exact, floating;
  SolveExtensive<Rational>(game, LpSettings(), exact);
  // With default settings the Rational solver prints fractions; numDecimals governs the double
  // output further down, where 3 gives 0.500.
  EXPECT_EQ(exact.str(), "NE,1/2,1/2,1/2,1/2\n");
  LpSettings settings;
  settings.numDecimals = 3;
  SolveExtensive<double>(game, settings, floating);
  EXPECT_EQ(floating.str(), "NE,0.500,0.500,0.500,0.500\n");
}

// Each payoff entry of the floating program is the exact product of its
// play's floating chance probability and shifted payoff, rounded once: for
// whole payoffs, fractional ones and whole ones too large for the floating
// product to be exact. Every play has its own pair of sequences here.
TEST(SequenceFormLP, FloatingEntriesAreTheExactProductsRounded) {
  // The last two are 2^53 + 1 and 2^60 + 1, which a double cannot hold. Converting the payoff
  // before multiplying would therefore already lose the final 1.
  const std::vector<std::string> payoffs = {
      "7", "-3", "1/3", "2/7", "9007199254740993", "1152921504606846977"};
  for (const std::string &payoff : payoffs) {
    // Two chance moves give path probabilities such as 1/3 * 1/7 that binary floating point cannot
    // represent. The payoff under test sits at the first terminal node. Player 2 has separate
    // information sets after "a" and "b", so no two plays add into the same entry of A.
    std::istringstream file("EFG 2 R \"t\" { \"1\" \"2\" }\n\n"
                            "c \"\" 1 \"\" { \"x\" 1/3 \"y\" 2/3 } 0\n"
                            "c \"\" 2 \"\" { \"u\" 1/7 \"v\" 6/7 } 0\n"
                            "p \"\" 1 1 \"\" { \"a\" \"b\" } 0\n"
                            "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                            "t \"\" 1 \"\" { " +
                            payoff + ", -" + payoff +
                            " }\nt \"\" 2 \"\" { 1/9, -1/9 }\n"
                            "p \"\" 2 2 \"\" { \"l\" \"r\" } 0\n"
                            "t \"\" 3 \"\" { 5, -5 }\nt \"\" 4 \"\" { 11/10, -11/10 }\n"
                            "p \"\" 1 2 \"\" { \"a\" \"b\" } 0\n"
                            "t \"\" 5 \"\" { 2, -2 }\nt \"\" 6 \"\" { 0, 0 }\n"
                            "p \"\" 1 3 \"\" { \"a\" \"b\" } 0\n"
                            "t \"\" 7 \"\" { 13, -13 }\nt \"\" 8 \"\" { -1, 1 }\n");
    const Zelvon::Game game = Zelvon::ReadGame(file);
    const SequenceForm form{Zelvon::BehavSupport(game)};
    const SequenceFormProgram<double> program = BuildSequenceFormProgram<double>(form);
    // The shift is worked out again from the form's exact range, so the expected values do not
    // depend on any number stored in the program.
    const Rational minpay = form.PlaySumRange().lowest - Rational(1);
    int plays = 0;
    // The first callback runs once per play with its chance probability and sequence numbers. The
    // second has nothing to do here, but Walk takes both.
    form.Walk<double>(
        [&](const double &prob, int s1, int s2, const Rational &pay1, const Rational &) {
          // prob is already a double; turning it into a Rational adds no further error. The
          // product is then exact, and the cast is the only rounding, which is why the check can
          // use equality instead of a tolerance.
          const double exact = static_cast<double>(Rational(prob) * (pay1 - minpay));
          EXPECT_EQ(program.A(s1, s2), exact) << payoff << " at " << s1 << ", " << s2;
          plays++;
        },
        [](int, int, int, int) {});
    // Without this count a walk that visited no play would pass. The tree has eight terminal
    // nodes.
    EXPECT_EQ(plays, 8);
  }
}

} // namespace
