// The tracers' numeric pieces: the Givens decomposition, the Jacobians of
// the table and of the tree equations against finite differences of their
// values, the log-probability profile against the library's behaviour
// profile, and the reader of start and frequency lines.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <random>
#include <sstream>

#include "../../../bench/poker_games.h"
#include "../liap/liapfixtures.h"
#include "libzelvon/sqmatrix.h"
#include "libzelvon/stratitr.h"
#include "logit_oracle.h"
#include "tools/logit/agentlhs.h"
#include "tools/logit/agentlinear.h"
#include "tools/logit/efglogit.h"
#include "tools/logit/logbehav.h"
#include "tools/logit/nfglogit.h"
#include "tools/logit/pathtrace.h"
#include "tools/logit/readprofile.h"
#include "tools/logit/strategicform.h"

namespace {

using Zelvon::Matrix;
using Zelvon::Vector;

// Fills a 1-based matrix row by row with draws from [-1, 1). The caller's generator moves on by
// rows x cols draws, so each size in a loop gets its own matrix and a fixed seed gives the same
// ones on every run.
Matrix<double> RandomMatrix(int rows, int cols, std::mt19937 &rng) {
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  Matrix<double> m(rows, cols);
  for (int i = 1; i <= rows; i++) {
    for (int j = 1; j <= cols; j++) {
      m(i, j) = d(rng);
    }
  }
  return m;
}

// Checks the factors through their defining identities and not against stored numbers: q times the
// untouched matrix gives b, b is upper triangular, and q is orthogonal. The input has one row more
// than columns, as a transposed Jacobian has with n equations in n + 1 unknowns.
TEST(QRDecomp, RotatesTheTransposedJacobianToTriangularFormWithTheKernelLast) {
  std::mt19937 rng(7);
  for (int n : {1, 2, 5, 9}) {
    const Matrix<double> original = RandomMatrix(n + 1, n, rng);
    // QRDecomp overwrites its first argument with the triangular form, so it gets a copy and the
    // product below can still use the original entries.
    Matrix<double> b(original);
    Zelvon::SquareMatrix<double> q(n + 1);
    Logit::QRDecomp(b, q);
    for (int i = 1; i <= n + 1; i++) {
      for (int j = 1; j <= n; j++) {
        double qb = 0.0;
        for (int k = 1; k <= n + 1; k++) {
          qb += q(i, k) * original(k, j);
        }
        EXPECT_NEAR(qb, b(i, j), 1e-12) << "q times b, n " << n;
        // Exact zeros are asked for, not small numbers. Row n + 1 lies below the diagonal in every
        // column, so the last row of q times each column of the original is 0: that row spans the
        // kernel of the Jacobian.
        if (i > j) {
          EXPECT_EQ(b(i, j), 0.0) << "below the diagonal, n " << n;
        }
      }
      // Orthogonality alone would leave the signs of the rows of q open. For a matrix of full
      // rank, a nonnegative diagonal settles them for the first n rows.
      if (i <= n) {
        EXPECT_GE(b(i, i), 0.0);
      }
      for (int j = 1; j <= n + 1; j++) {
        double dot = 0.0;
        for (int k = 1; k <= n + 1; k++) {
          dot += q(i, k) * q(j, k);
        }
        EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12) << "q orthogonal, n " << n;
      }
    }
  }
}

TEST(NewtonStep, SolvesALinearSystemInOneStepWithTheLeastCorrection) {
  // H(u) = A^T u - c is linear: one step from any u lands on H = 0 and moves
  // orthogonally to the kernel.
  std::mt19937 rng(11);
  const int n = 4;
  // Row i belongs to unknown i and column j to equation j, the transposed layout that QRDecomp
  // takes.
  const Matrix<double> a = RandomMatrix(n + 1, n, rng);
  Vector<double> c(n), u(n + 1), y(n);
  for (int j = 1; j <= n; j++) {
    c[j] = 0.5 * j;
  }
  for (int i = 1; i <= n + 1; i++) {
    u[i] = 0.1 * i;
  }
  // NewtonStep works from the factors, not from the matrix, so the decomposition has to come
  // first. The matrix a is kept to evaluate H before and after the step.
  Matrix<double> b(a);
  Zelvon::SquareMatrix<double> q(n + 1);
  Logit::QRDecomp(b, q);
  const Vector<double> before(u);
  for (int j = 1; j <= n; j++) {
    // y becomes H(u) at the starting point: minus c[j] plus column j of a times u. It must be
    // complete before the step, which takes it as the residual to remove.
    y[j] = -c[j];
    for (int i = 1; i <= n + 1; i++) {
      y[j] += a(i, j) * u[i];
    }
  }
  double d;
  Logit::NewtonStep(q, b, u, y, d);
  // The correction is measured from the saved point, since NewtonStep moves u in place. Row n + 1
  // of q is the unit kernel vector, so alongKernel is the part of the move along the kernel. A
  // zero there means that no shorter correction solves the same linear system.
  double moved = 0.0, alongKernel = 0.0;
  for (int i = 1; i <= n + 1; i++) {
    moved += (u[i] - before[i]) * (u[i] - before[i]);
    alongKernel += (u[i] - before[i]) * q(n + 1, i);
  }
  // The last argument of NewtonStep comes back as the Euclidean length of the correction.
  EXPECT_NEAR(std::sqrt(moved), d, 1e-12);
  EXPECT_NEAR(alongKernel, 0.0, 1e-12);
  for (int j = 1; j <= n; j++) {
    // H is evaluated again at the moved point. Because it is linear, one step must remove it up to
    // rounding, whatever u was.
    double h = -c[j];
    for (int i = 1; i <= n + 1; i++) {
      h += a(i, j) * u[i];
    }
    EXPECT_NEAR(h, 0.0, 1e-12);
  }
}

// Compares a transposed Jacobian with central differences of the values.
template <class Lhs, class Jac>
void ExpectJacobianMatchesDifferences(const Vector<double> &point, int n, Lhs lhs, Jac jacobian) {
  // The matrix has n + 1 rows because the last coordinate of the point is lambda. The derivative
  // in lambda is therefore checked along with those in the other unknowns.
  Matrix<double> analytic(n + 1, n);
  jacobian(point, analytic);
  // The error of a central difference shrinks with the square of the step, while its rounding
  // error grows as the step shrinks. For values of moderate size, 1e-6 keeps both below the
  // tolerance used here.
  const double step = 1e-6;
  for (int r = 1; r <= n + 1; r++) {
    Vector<double> up(point), down(point), hUp(n), hDown(n);
    up[r] += step;
    down[r] -= step;
    lhs(up, hUp);
    lhs(down, hDown);
    // Each pass moves one coordinate and compares a whole row of the matrix, so two evaluations
    // serve all n equations.
    for (int c = 1; c <= n; c++) {
      EXPECT_NEAR(analytic(r, c), (hUp[c] - hDown[c]) / (2 * step), 1e-6)
          << "coordinate " << r << ", equation " << c;
    }
  }
}

// The straight path x = lambda, whose end test answers as told: the lines
// the tracer writes and how it ends.
class LineSystem : public Logit::DensePathSystem {
public:
  // One equation in two unknowns: point[1] is x and point[2] is lambda. The flag is the fixed
  // answer of IsEquilibrium, which lets a case choose how the end test turns out without building
  // a game.
  explicit LineSystem(bool p_equilibrium) : DensePathSystem(1), m_equilibrium(p_equilibrium) {}
  void Lhs(const Vector<double> &point, Vector<double> &lhs) const override {
    lhs[1] = point[1] - point[2];
  }
  // In the transposed layout the rows are the unknowns, so the derivative in x stands in row 1 and
  // the one in lambda in row 2. Both must follow Lhs if that is changed.
  void Jacobian(const Vector<double> &, Matrix<double> &matrix) const override {
    matrix(1, 1) = 1.0;
    matrix(2, 1) = -1.0;
  }
  void Print(const Vector<double> &point, bool terminal) const override {
    lines.push_back(terminal ? "NE" : std::to_string(point[2]));
  }
  // A straight line has no bifurcation. Recording the call makes an unexpected notice show up as
  // an extra line in the comparison.
  void NoticeBifurcation(double) const override { lines.push_back("notice"); }
  bool IsEquilibrium(const Vector<double> &) const override { return m_equilibrium; }

  // Print and NoticeBifurcation are const in the interface, so the record they append to has to be
  // mutable.
  mutable std::vector<std::string> lines;

private:
  bool m_equilibrium;
};

TEST(TracePath, EndsWithTheTerminalLineOnlyAtTheLargestLambdaOrAnEquilibrium) {
  struct Case {
    const char *name;
    double omega, hStart, target;
    bool equilibrium;
    Logit::TraceEnd end;
    std::vector<std::string> lines;
  };
  // The second and third rows both answer yes to the end test, yet only the collapse may write
  // "NE": a trace that leaves below lambda 0 ends without a terminal line even then. The starting
  // step of 1e-9 is what brings about the two collapses, and a target of -1 means no target.
  const std::vector<Case> cases = {
      {"up to the largest lambda", 1.0, 0.03, -1.0, false, Logit::TraceEnd::Terminal, {"NE"}},
      {"down below 0", -1.0, 0.03, -1.0, true, Logit::TraceEnd::BelowZero, {}},
      {"collapse at an equilibrium", 1.0, 1e-9, -1.0, true, Logit::TraceEnd::Terminal, {"NE"}},
      {"collapse elsewhere", 1.0, 1e-9, -1.0, false, Logit::TraceEnd::Collapsed, {}},
      {"target reached", 1.0, 0.03, 2.0, false, Logit::TraceEnd::Target, {}},
  };
  for (const Case &c : cases) {
    // A new system for every case, because the recorded lines pile up in the object.
    LineSystem system(c.equilibrium);
    Logit::TraceSettings settings;
    // Without the full graph the points on the way are not printed, so the expected lists hold the
    // terminal line or nothing.
    settings.fullGraph = false;
    settings.hStart = c.hStart;
    settings.targetLambda = c.target;
    Vector<double> start(2);
    // The trace has to begin on the path, and x = lambda = 0.5 solves the equation exactly. It
    // also leaves room on both sides, up to 10 for omega 1 and down past 0 for omega -1.
    start[1] = start[2] = 0.5;
    EXPECT_EQ(Logit::TracePath(system, start, 10.0, c.omega, settings), c.end) << c.name;
    EXPECT_EQ(system.lines, c.lines) << c.name;
  }
}

// The tracers write every line to the stream they are given and nothing to
// standard output: the same lines as the program prints.
TEST(TracePath, TracersWriteToTheGivenStreamOnly) {
  const Zelvon::Game tree = LogitTest::ReadGameText(LogitTest::ImperfectTree());
  const Zelvon::Game table = Logit::StrategicForm(tree);
  Logit::Settings settings;
  // Four decimals are what make the first label, lambda 0, read "0.0000" in the check of the first
  // seven characters.
  settings.g_numDecimals = 4;
  std::ostringstream elsewhere;
  // Standard output is diverted into a string while both tracers run, so that a stray write is
  // caught instead of mixing with the test's own output.
  std::streambuf *const saved = std::cout.rdbuf(elsewhere.rdbuf());
  std::ostringstream agentLines, tableLines;
  const Logit::TraceEnd agentEnd = TraceAgentPath(
      LogBehavProfile<double>{Zelvon::BehavSupport(tree)}, 0.0, 5.0, 1.0, settings, agentLines);
  const Logit::TraceEnd tableEnd =
      TraceStrategicPath(Zelvon::MixedStrategyProfile<double>{Zelvon::StrategySupport(table)}, 0.0,
                         5.0, 1.0, settings, tableLines);
  // The old buffer must go back before the function ends: elsewhere is destroyed on return, and
  // std::cout would be left pointing at its dead buffer.
  std::cout.rdbuf(saved);
  EXPECT_EQ(elsewhere.str(), "");
  EXPECT_EQ(agentEnd, Logit::TraceEnd::Terminal);
  EXPECT_EQ(tableEnd, Logit::TraceEnd::Terminal);
  for (const std::string &text : {agentLines.str(), tableLines.str()}) {
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.compare(0, 7, "0.0000,"), 0) << text.substr(0, 40);
    EXPECT_EQ(text.back(), '\n');
  }
}

// The end tests' regrets: 0 at an equilibrium, the best gain elsewhere.
TEST(EndTest, RegretsOfTableAndTreePoints) {
  // Player 1's strategy runs fastest in the payoff list, so the cells are (1,1) = 3 3, (2,1) = 5
  // 0, (1,2) = 0 5 and (2,2) = 1 1.
  const Zelvon::Game dilemma =
      LogitTest::ReadGameText("NFG 1 R \"dilemma\" { \"1\" \"2\" } { 2 2 }\n3 3 5 0 0 5 1 1\n");
  const Zelvon::StrategySupport support(dilemma);
  // Builds a point as the tracers hold it: the logarithms of the probabilities, then lambda in the
  // last place. A probability of 0 becomes minus infinity, so the pure profiles below also check
  // that the regrets cope with it.
  auto point = [](std::vector<double> probs) {
    Vector<double> x(static_cast<int>(probs.size()) + 1);
    for (size_t k = 0; k < probs.size(); k++) {
      x[static_cast<int>(k) + 1] = std::log(probs[k]);
    }
    x[x.Length()] = 1.0;
    return x;
  };
  // Both players use their second strategy and get 1. Changing alone to the first would give 0, so
  // nobody gains and the regret is exactly 0.
  EXPECT_EQ(TableRegret(support, point({0.0, 1.0, 0.0, 1.0})), 0.0);
  // At the centroid each player's payoff is 2.25, its second strategy's 3.
  EXPECT_DOUBLE_EQ(TableRegret(support, point({0.5, 0.5, 0.5, 0.5})), 0.75);
  // The payoffs of this table run from 0 to 5, and for 6 decimals the tolerance is 5 times 10^-6.
  // A fixed tolerance would not suit games with much larger or smaller payoffs.
  EXPECT_DOUBLE_EQ(Logit::EquilibriumTolerance(dilemma, 6), 5e-6);

  // One player: a (payoff 1) or b (payoff 0), after a chance move of 1/4
  // that ends the game at once with 4.
  const Zelvon::Game tree = LogitTest::ReadGameText("EFG 2 R \"one\" { \"A\" }\n\"\"\n\n"
                                                    "c \"\" 1 \"\" { \"end\" 1/4 \"go\" 3/4 } 0\n"
                                                    "t \"\" 1 \"\" { 4 }\n"
                                                    "p \"\" 1 1 \"\" { \"a\" \"b\" } 0\n"
                                                    "t \"\" 2 \"\" { 1 }\n"
                                                    "t \"\" 3 \"\" { 0 }\n");
  // Playing a for certain is best, with 1 against 0. In the mixed case below the set is worth 1/2,
  // a gains 1/2 on it, and the weight 3/4 of reaching it gives 3/4 x 1/2 = 0.375. The chance
  // branch that ends with 4 adds nothing to the regret.
  EXPECT_EQ(AgentRegret(tree, point({1.0, 0.0})), 0.0);
  // Reached with 3/4, a gains 1/2 over the set's value.
  EXPECT_DOUBLE_EQ(AgentRegret(tree, point({0.5, 0.5})), 0.375);
}

TEST(StrategicForm, ATreeBecomesTheTableOfItsReducedStrategies) {
  const Zelvon::Game table =
      LogitTest::ReadGameText("NFG 1 R \"dilemma\" { \"1\" \"2\" } { 2 2 }\n3 3 5 0 0 5 1 1\n");
  // A game that is already a table is handed back as it is, and no second table is made.
  EXPECT_EQ(Logit::StrategicForm(table), table);

  const Zelvon::Game tree = LogitTest::ReadGameText(LogitTest::ImperfectTree());
  const Zelvon::Game form = Logit::StrategicForm(tree);
  ASSERT_FALSE(form->IsTree());
  ASSERT_EQ(form->NumPlayers(), tree->NumPlayers());
  for (int pl = 1; pl <= tree->NumPlayers(); pl++) {
    ASSERT_EQ(form->GetPlayer(pl)->NumStrategies(), tree->GetPlayer(pl)->NumStrategies());
  }
  int cells = 0;
  for (Zelvon::StrategyIterator cell{Zelvon::StrategySupport(tree)}; !cell.AtEnd(); ++cell) {
    // The same cell is looked up in the table by strategy numbers, so this also requires that the
    // table keeps the tree's numbering of strategies and not just its payoffs.
    Zelvon::PureStrategyProfile same(form);
    for (int pl = 1; pl <= tree->NumPlayers(); pl++) {
      same.SetStrategy(form->GetPlayer(pl)->GetStrategy((*cell).GetStrategy(pl)->GetNumber()));
    }
    for (int pl = 1; pl <= tree->NumPlayers(); pl++) {
      // Rationals are compared, so the payoffs must be equal exactly, with no rounding to hide a
      // difference.
      EXPECT_EQ(same.GetPayoff<Zelvon::Rational>(pl), (*cell).GetPayoff<Zelvon::Rational>(pl));
    }
    cells++;
  }
  // Player 2 has one set of three actions, hence 3 strategies, which leaves 6 for player 1. Its
  // three sets of two actions would make 2^3 = 8 without the reduction.
  EXPECT_EQ(cells, 18);

  // 2^11 strategies a player (eleven binary choices, one after each of
  // eleven chance branches): 2^22 cells of two payoffs are left to the tree.
  std::string text = "EFG 2 R \"wide\" { \"1\" \"2\" }\n\"\"\n\nc \"\" 1 \"\" {";
  for (int b = 1; b <= 11; b++) {
    text += " \"" + std::to_string(b) + "\" 1/11";
  }
  text += " } 0\n";
  for (int b = 1; b <= 11; b++) {
    text += "p \"\" 1 " + std::to_string(b) + " \"\" { \"x\" \"y\" } 0\n";
    // Both choices of player 1 lead to the same set b of player 2, so each of player 2's sets has
    // two members and player 2 does not see x or y.
    for (int x = 0; x < 2; x++) {
      text += "p \"\" 2 " + std::to_string(b) +
              " \"\" { \"u\" \"v\" } 0\n"
              "t \"\" 0\nt \"\" 0\n";
    }
  }
  const Zelvon::Game wide = LogitTest::ReadGameText(text);
  EXPECT_EQ(Logit::StrategicForm(wide), wide);
  // Each choice follows a different chance branch, so none rules out another, and the reduction
  // leaves all 2^11 = 2048 strategies in place.
  EXPECT_EQ(wide->GetPlayer(1)->NumStrategies(), 2048);
}

TEST(TableEquations, JacobianIsTheDerivativeOfTheEquations) {
  // The shapes cover unequal strategy counts, three players, and a player with a single strategy,
  // which has no choice to trace.
  for (const auto &dims : std::vector<std::vector<int>>{{2, 3}, {2, 2, 2}, {3, 1, 2}}) {
    const Zelvon::Game game = LogitTest::ReadGameText(CliTest::RandomTableText(dims, 5, 0, 9));
    const Zelvon::StrategySupport support(game);
    const int n = support.MixedProfileLength();
    std::mt19937 rng(3);
    // The entries are drawn freely, so the probabilities of a player need not sum to 1. The
    // derivatives have to hold at such points too, not only on the simplex.
    std::uniform_real_distribution<double> d(-2.0, 0.0);
    Vector<double> point(n + 1);
    for (int k = 1; k <= n; k++) {
      point[k] = d(rng);
    }
    point[n + 1] = 1.7;
    ExpectJacobianMatchesDifferences(
        point, n, [&](const Vector<double> &x, Vector<double> &h) { QreLHS(support, x, h); },
        [&](const Vector<double> &x, Matrix<double> &m) { QreJacobian(support, x, m); });
  }
}

TEST(TreeEquations, JacobianIsTheDerivativeOfTheEquations) {
  const Zelvon::Game game = LogitTest::ReadGameText(LogitTest::ImperfectTree());
  const Equations equations = BuildEquations(game);
  const int n = static_cast<int>(equations.size());
  // One equation for each action: six of player 1 (three sets of two) and three of player 2.
  ASSERT_EQ(n, 9);
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> d(-2.0, -0.1);
  Vector<double> point(n + 1);
  for (int k = 1; k <= n; k++) {
    point[k] = d(rng);
  }
  point[n + 1] = 2.3;
  ExpectJacobianMatchesDifferences(
      point, n, [&](const Vector<double> &x, Vector<double> &h) { QreLHS(game, equations, x, h); },
      [&](const Vector<double> &x, Matrix<double> &m) { QreJacobian(game, equations, x, m); });
}

std::uint64_t Bits(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// The tracer's evaluation over the flat tree against the equation objects,
// bit for bit: random trees (sets met twice on one path among them), an
// outcome above a move, a chance move of probability 0; points with
// probabilities that underflow and a log-probability of minus infinity.
TEST(TreeEquations, FlatEvaluationGivesTheEquationsValuesBitForBit) {
  // One set of three members, two of them on one path: the action values
  // add their terms in the order the walk completes them, which differs by
  // action from the order of the members.
  const std::string twice = "EFG 2 R \"twice\" { \"A\" \"B\" }\n\"\"\n\n"
                            "p \"\" 1 1 \"\" { \"a\" \"b\" } 0\n"
                            "p \"\" 1 1 \"\" { \"a\" \"b\" } 0\n"
                            "t \"\" 1 \"\" { 3, 0 }\n"
                            "t \"\" 2 \"\" { 9999999999999999, 1 }\n"
                            "p \"\" 1 1 \"\" { \"a\" \"b\" } 0\n"
                            "t \"\" 3 \"\" { -9999999999999999, 2 }\n"
                            "t \"\" 4 \"\" { 1/3, 5 }\n";
  // The huge payoffs of opposite sign in the first tree make the order of summation visible. In
  // doubles (1e16 + 1) - 1e16 gives 0, but (1e16 - 1e16) + 1 gives 1, so adding the same terms in
  // another order changes the bits.
  std::vector<std::string> games{twice, LogitTest::ImperfectTree(), LogitTest::ZeroChanceTree()};
  for (unsigned seed = 1; seed <= 40; seed++) {
    games.push_back(liaptest::RandomTreeText(3 + static_cast<int>(seed % 8), seed));
  }
  std::mt19937 rng(29);
  std::uniform_real_distribution<double> d(-3.0, 0.0);
  for (size_t g = 0; g < games.size(); g++) {
    const Zelvon::Game game = LogitTest::ReadGameText(games[g]);
    const Equations equations = BuildEquations(game);
    const int n = static_cast<int>(equations.size());
    // One evaluator serves all four trials of a game, so anything left over from an earlier point,
    // an infinite one excepted as it comes last, would show as a difference.
    Logit::AgentLhs flat(game);
    for (int trial = 0; trial < 4; trial++) {
      Vector<double> point(n + 1), expected(n), actual(n);
      for (int k = 1; k <= n; k++) {
        point[k] = d(rng);
      }
      // exp(-800) is below the smallest positive double and becomes 0, while the logarithm itself
      // stays finite. The index is drawn from 1 to n, which spares lambda in the last place, and
      // the test on n avoids a remainder by zero in a tree without decisions.
      if (trial == 2 && n > 0) {
        point[1 + static_cast<int>(rng() % n)] = -800.0;
      }
      // Here the probability is exactly 0 and the logarithm is infinite as well, so the equations
      // can produce infinities or NaN. The flat evaluation has to reproduce those too.
      if (trial == 3 && n > 0) {
        point[1 + static_cast<int>(rng() % n)] = -INFINITY;
      }
      point[n + 1] = 0.25 + 2.0 * trial;
      QreLHS(game, equations, point, expected);
      flat.Evaluate(point, actual);
      for (int k = 1; k <= n; k++) {
        EXPECT_EQ(Bits(actual[k]), Bits(expected[k]))
            << "game " << g << " trial " << trial << " equation " << k << ": " << actual[k]
            << " against " << expected[k];
      }
    }
  }
}

// The region solver's tangent and least correction at a point, against
// those of the decomposition of the whole Jacobian.
void ExpectSolverAsDense(const Zelvon::Game &game, const Equations &equations,
                         Logit::AgentLinearization &linear, const Vector<double> &point,
                         const Vector<double> &y, const std::string &label) {
  const int n = static_cast<int>(equations.size());
  Matrix<double> b(n + 1, n);
  Zelvon::SquareMatrix<double> q(n + 1);
  QreJacobian(game, equations, point, b);
  Logit::QRDecomp(b, q);
  // The factors belong to one point, so Factor has to succeed before Tangent and Correct are asked
  // about it. On failure the assertion leaves this helper only, and the calling loop goes on to
  // its next point.
  ASSERT_TRUE(linear.Factor(point)) << label;
  Vector<double> tangent(n + 1);
  linear.Tangent(tangent);
  for (int k = 1; k <= n + 1; k++) {
    // The entries are compared with their signs. The solver must therefore choose the same one of
    // the two kernel directions as the last row of q, or a trace would run the other way.
    EXPECT_NEAR(tangent[k], q(n + 1, k), 1e-9) << label << " entry " << k;
  }
  // Each solver gets its own copy of the point and of the residual, because the correction is
  // applied in place and the two runs must start alike.
  Vector<double> u(point), v(point), y1(y), y2(y);
  double d1, d2;
  linear.Correct(u, y1, d1);
  Logit::NewtonStep(q, b, v, y2, d2);
  // The allowance grows with the length of the dense step, since a long correction, as near a
  // badly conditioned Jacobian, carries a larger rounding error.
  EXPECT_NEAR(d1, d2, 1e-9 * (1.0 + d2)) << label;
  for (int k = 1; k <= n + 1; k++) {
    EXPECT_NEAR(u[k], v[k], 1e-9 * (1.0 + d2)) << label << " entry " << k;
  }
}

// On random trees with shared sets (regions of several sets) and subgames,
// and on Kuhn poker (one region), at two points: the second is factored
// along the pivots of the first, the third (far along the branch) most
// likely afresh.
TEST(TreeEquations, RegionSolverGivesTheTangentAndCorrectionOfTheWholeJacobian) {
  std::vector<std::string> texts;
  for (unsigned seed = 1; seed <= 40; seed++) {
    texts.push_back(liaptest::RandomTreeText(3 + static_cast<int>(seed % 6), seed));
  }
  texts.push_back(PokerBench::KuhnText());
  std::mt19937 rng(17);
  std::uniform_real_distribution<double> d(-2.0, -0.1), r(-1.0, 1.0);
  int compared = 0;
  for (size_t g = 0; g < texts.size(); g++) {
    const Zelvon::Game game = LogitTest::ReadGameText(texts[g]);
    const Equations equations = BuildEquations(game);
    const int n = static_cast<int>(equations.size());
    // The object lives through all three values of lambda, which is what lets a later
    // factorization build on an earlier one.
    Logit::AgentLinearization linear(game);
    // The first two values lie 0.5 apart and shift with the game number: game 2 uses 6.5 and 7,
    // then 40.
    for (double lambda : {0.5 + 3.0 * (g % 4), 1.0 + 3.0 * (g % 4), 40.0}) {
      Vector<double> point(n + 1), y(n);
      for (int k = 1; k <= n; k++) {
        point[k] = d(rng);
        y[k] = r(rng);
      }
      point[n + 1] = lambda;
      ExpectSolverAsDense(game, equations, linear, point, y,
                          "game " + std::to_string(g) + " lambda " + std::to_string(lambda));
    }
    // Counts the games that have at least one equation. Without the final check the test could
    // pass on trees with no decisions, where there is nothing to compare.
    compared += (n > 0) ? 1 : 0;
  }
  EXPECT_GT(compared, 30);
}

// Loads the same random probabilities into both profiles.
void LoadRandom(const Zelvon::Game &game, LogBehavProfile<double> &mine,
                Zelvon::MixedBehavProfile<double> &library, unsigned seed) {
  // The flat index i and the triple (player, set, action) must name the same action, so the loops
  // follow the order in which the log profile numbers its entries, and i runs on across sets.
  // Weights of at least 0.1 keep every logarithm finite.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> d(0.1, 1.0);
  int i = 1;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    for (int iset = 1; iset <= game->GetPlayer(pl)->NumInfosets(); iset++) {
      const int k = game->GetPlayer(pl)->GetInfoset(iset)->NumActions();
      std::vector<double> w(k);
      double sum = 0.0;
      for (auto &x : w) {
        // The assignment inside the sum stores the weight and adds it in one go. Dividing by the
        // sum afterwards makes the probabilities of the set add up to 1.
        sum += (x = d(rng));
      }
      for (int act = 1; act <= k; act++, i++) {
        mine.SetLogProb(i, std::log(w[act - 1] / sum));
        library(pl, iset, act) = w[act - 1] / sum;
      }
    }
  }
}

// Both profiles are loaded with the same probabilities, so any difference comes from how they
// compute reach, beliefs and values: one from logarithms, the other from the probabilities
// themselves.
TEST(LogBehavProfile, AgreesWithTheLibraryBehaviourProfile) {
  const Zelvon::Game game = LogitTest::ReadGameText(LogitTest::ImperfectTree());
  const Zelvon::BehavSupport support(game);
  LogBehavProfile<double> mine(support);
  Zelvon::MixedBehavProfile<double> library(support);
  LoadRandom(game, mine, library, 17);
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    for (int iset = 1; iset <= game->GetPlayer(pl)->NumInfosets(); iset++) {
      const Zelvon::GameInfoset infoset = game->GetPlayer(pl)->GetInfoset(iset);
      EXPECT_NEAR(mine.GetInfosetProb(infoset), library.GetInfosetProb(infoset), 1e-12);
      EXPECT_NEAR(mine.GetInfosetValue(infoset), library.GetInfosetValue(infoset), 1e-12);
      for (int m = 1; m <= infoset->NumMembers(); m++) {
        EXPECT_NEAR(mine.GetBelief(infoset->GetMember(m)),
                    library.GetBeliefProb(infoset->GetMember(m)), 1e-12);
      }
      for (int act = 1; act <= infoset->NumActions(); act++) {
        EXPECT_NEAR(mine.GetActionValue(infoset->GetAction(act)),
                    library.GetActionValue(infoset->GetAction(act)), 1e-12);
      }
    }
  }
}

TEST(LogBehavProfile, DiffActionValueIsTheDerivativeInTheLogProbability) {
  const Zelvon::Game game = LogitTest::ReadGameText(LogitTest::ImperfectTree());
  const Zelvon::BehavSupport support(game);
  LogBehavProfile<double> base(support);
  // Only there because LoadRandom fills two profiles; nothing reads it afterwards.
  Zelvon::MixedBehavProfile<double> unused(support);
  LoadRandom(game, base, unused, 23);
  const double step = 1e-6;
  for (int i = 1; i <= game->NumPlayers(); i++) {
    for (int is = 1; is <= game->GetPlayer(i)->NumInfosets(); is++) {
      const Zelvon::GameInfoset a_set = game->GetPlayer(i)->GetInfoset(is);
      for (int aa = 1; aa <= a_set->NumActions(); aa++) {
        const Zelvon::GameAction a = a_set->GetAction(aa);
        // The flat number of the action bb is changed by. It is advanced in the loop header, so
        // the continue for a's own set still counts that set's actions and the later numbers stay
        // right.
        int flat = 1;
        for (int pl = 1; pl <= game->NumPlayers(); pl++) {
          for (int iset = 1; iset <= game->GetPlayer(pl)->NumInfosets(); iset++) {
            const Zelvon::GameInfoset b_set = game->GetPlayer(pl)->GetInfoset(iset);
            for (int bb = 1; bb <= b_set->NumActions(); bb++, flat++) {
              if (b_set == a_set) {
                continue;
              }
              LogBehavProfile<double> up(base), down(base);
              // Only one logarithm is moved and its set is not rescaled, so this is the plain
              // partial derivative with the other entries held fixed. The copies keep base
              // unchanged for the next pair.
              up.SetLogProb(flat, base.GetLogProb(flat) + step);
              down.SetLogProb(flat, base.GetLogProb(flat) - step);
              const double numeric = (up.GetActionValue(a) - down.GetActionValue(a)) / (2 * step);
              EXPECT_NEAR(base.DiffActionValue(a, b_set->GetAction(bb)), numeric, 1e-6)
                  << "action " << i << "." << is << "." << aa << " by " << pl << "." << iset << "."
                  << bb;
            }
          }
        }
      }
    }
  }
}

TEST(LogBehavProfile, CentroidAndBeliefsFromLogarithms) {
  const Zelvon::Game game = LogitTest::ReadGameText(LogitTest::ImperfectTree());
  LogBehavProfile<double> profile{Zelvon::BehavSupport(game)};
  EXPECT_DOUBLE_EQ(profile.GetProb(2, 1, 3), 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(profile.GetLogProb(2, 1, 3), std::log(1.0 / 3.0));
  // Reach B's members with 1/3 x 0.6 and 2/3 x 0.6: beliefs 1/3 and 2/3 ...
  profile.SetLogProb(1, std::log(0.6));
  // Entries 1 and 2 are player 1's first set, 3 and 4 its second. The chance weights 1/3 and 2/3
  // then give 1/3 x 0.6 = 0.2 and 2/3 x 0.3 = 0.2.
  profile.SetLogProb(2, std::log(0.4));
  profile.SetLogProb(3, std::log(0.3));
  profile.SetLogProb(4, std::log(0.7));
  // ... reaches 0.2 and 0.2 for the two members: beliefs 1/2 and 1/2.
  const Zelvon::GameInfoset bob = game->GetPlayer(2)->GetInfoset(1);
  EXPECT_NEAR(profile.GetRealizProb(bob->GetMember(1)), 0.2, 1e-15);
  EXPECT_NEAR(profile.GetRealizProb(bob->GetMember(2)), 0.2, 1e-15);
  // The entries change after reach probabilities were already read, so the beliefs below also
  // check that the profile does not answer from values computed for the old entries. Now 2/3 x 0.9
  // = 0.6, and 0.2 / 0.8 = 0.25.
  profile.SetLogProb(3, std::log(0.9));
  profile.SetLogProb(4, std::log(0.1));
  // 0.2 and 0.6: beliefs 0.25 and 0.75.
  EXPECT_NEAR(profile.GetBelief(bob->GetMember(1)), 0.25, 1e-15);
  EXPECT_NEAR(profile.GetBelief(bob->GetMember(2)), 0.75, 1e-15);
}

TEST(LogBehavProfile, AnUnreachedInformationSetHasUniformBeliefsAndFiniteValues) {
  const Zelvon::Game game = LogitTest::ReadGameText(LogitTest::ZeroChanceTree());
  const LogBehavProfile<double> profile{Zelvon::BehavSupport(game)};
  const Zelvon::GameInfoset alice = game->GetPlayer(1)->GetInfoset(1);
  EXPECT_EQ(profile.GetInfosetProb(alice), 0.0);
  // Dividing by the set's reach of 0 would give NaN. The only member gets the whole belief
  // instead, which keeps the action values at the payoffs 1 and 0.
  EXPECT_EQ(profile.GetBelief(alice->GetMember(1)), 1.0);
  EXPECT_EQ(profile.GetActionValue(alice->GetAction(1)), 1.0);
  EXPECT_EQ(profile.GetActionValue(alice->GetAction(2)), 0.0);
  const Zelvon::GameAction u = game->GetPlayer(2)->GetInfoset(1)->GetAction(1);
  EXPECT_TRUE(std::isfinite(profile.DiffActionValue(alice->GetAction(1), u)));
  // No action of player 2's set lies on the path to this node, and the answer to that is an empty
  // action.
  EXPECT_EQ(GetPrecedingAction(alice->GetMember(1), game->GetPlayer(2)->GetInfoset(1)),
            Zelvon::GameAction());
}

TEST(ReadProfile, ReadsOneLineAndRefusesShortOrBadLines) {
  struct Case {
    const char *text;
    bool ok;
    double last;
  };
  // Commas, semicolons and blanks all separate numbers, and text after the last number needed is
  // ignored. A number on the second line does not count, so "1,2" followed by "3" is too short,
  // and inf is refused although it names a double.
  const Case cases[] = {
      {"1,2,3\n4,5,6\n", true, 3.0}, {"  1 , 2;3 trailing words\n", true, 3.0},
      {"1,2,3", true, 3.0},          {"1,2\n3\n", false, 0.0},
      {"1,2,", false, 0.0},          {"1,x,3\n", false, 0.0},
      {"1,inf,3\n", false, 0.0},     {"", false, 0.0},
  };
  for (const Case &c : cases) {
    std::istringstream in(c.text);
    Zelvon::Array<double> values(3);
    values[3] = 0.0;
    EXPECT_EQ(Logit::ReadProfile(in, values), c.ok) << c.text;
    // The contents are checked only after success; a refused line promises nothing about what the
    // array holds.
    if (c.ok) {
      EXPECT_EQ(values[1], 1.0) << c.text;
      EXPECT_EQ(values[3], c.last) << c.text;
    }
  }
  Zelvon::Array<double> values(2);
  // A file that cannot be opened is reported as false, like a bad line, so the caller has one kind
  // of failure to handle.
  EXPECT_FALSE(Logit::ReadProfileFile("/nonexistent/start.txt", values));
}

} // namespace
