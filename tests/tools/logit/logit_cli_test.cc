// zelvon-logit as a program: options, messages and statuses, the result
// lines, every printed point checked against the logit equations of the
// table or of the tree's agent form, the end of the branch against the
// unique equilibrium, and inputs that once made a trace run forever.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "../common/cli_cases.h"
#include "../common/run_program.h"
#include "logit_oracle.h"

namespace {

using CliTest::RunProgram;
using CliTest::RunResult;
using CliTest::TempFile;
using LogitTest::Lines;
using LogitTest::ParseLine;

const std::string Program = CliTest::ToolPath("zelvon-logit");

RunResult RunLogit(const std::vector<std::string> &args, const std::string &input) {
  CliTest::RunOptions options;
  options.timeoutSeconds = 60;
  return RunProgram(Program, args, input, options);
}

const std::string Dilemma = "NFG 1 R \"dilemma\" { \"1\" \"2\" } { 2 2 }\n3 3 5 0 0 5 1 1\n";
const std::string Coordination =
    "NFG 1 R \"coordination\" { \"1\" \"2\" } { 2 2 }\n1 1 0 0 0 0 1 1\n";
// The only equilibrium: row (1/2, 1/2), column (1/3, 2/3).
const std::string Unique = "NFG 1 R \"unique\" { \"1\" \"2\" } { 2 2 }\n2 0 0 1 0 1 1 0\n";

// Every point line of a full trace satisfies the equations.
void ExpectPointsOnBranch(const Zelvon::Game &game, const std::string &out, bool tree,
                          double tolerance) {
  int points = 0;
  for (const std::string &line : Lines(out)) {
    if (!LogitTest::IsPointLine(line)) {
      continue;
    }
    const LogitTest::ResultLine r = ParseLine(line);
    ASSERT_NE(r.label, "NE") << line;
    const double lambda = std::stod(r.label);
    const double residual = tree ? LogitTest::TreeResidual(game, lambda, r.values)
                                 : LogitTest::TableResidual(game, lambda, r.values);
    EXPECT_LT(residual, tolerance) << line;
    points++;
  }
  EXPECT_GT(points, 10);
}

TEST(LogitCli, CommandLineErrorsEndWithStatusOneBeforeReading) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"-s", "0"}, Program + ": Initial step size (-s) must be greater than 0.\n"},
      {{"-s", "-1"}, Program + ": Initial step size (-s) must be greater than 0.\n"},
      {{"-a", "1"}, Program + ": Maximum acceleration (-a) must be greater than 1.\n"},
      {{"-a", "0.5"}, Program + ": Maximum acceleration (-a) must be greater than 1.\n"},
  };
  for (const Case &c : cases) {
    const RunResult r = RunLogit(c.args, Dilemma);
    EXPECT_EQ(r.status, 1) << r;
    EXPECT_EQ(r.err, c.err) << r;
    EXPECT_EQ(r.out, "") << r;
  }
}

// The table tracer keeps two square matrices over all strategies: more than
// 4096 strategies are refused before anything is made (a table with one
// player of 1,048,575 strategies once grew to 23 GB).
TEST(LogitCli, TablesBeyondTheTracersMatricesAreRefused) {
  for (int strategies : {4097, 1048575}) {
    std::string text = "NFG 1 R \"\" { \"\" \"\" } { " + std::to_string(strategies) + " 1 }\n";
    for (int k = 0; k < strategies; k++) {
      text += "0 0 ";
    }
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"-q"}, std::vector<std::string>{"-q", "-e"}}) {
      const RunResult r = RunLogit(args, text + "\n");
      EXPECT_EQ(r.status, 1) << r;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, Program +
                           ": The game is too large for the table tracer (at most 4096 strategies "
                           "in all).\n");
    }
  }
}

TEST(LogitCli, LongChainEndsWithItsOnlyProfile) {
  const RunResult r = RunLogit({"-q", "-e", "-m", "1"}, CliTest::OneActionChain(20000));
  ASSERT_EQ(r.status, 0) << r.err;
  std::string line = "NE";
  for (int k = 1; k < 20000; k++) {
    line += ",1";
  }
  EXPECT_EQ(r.out, line + "\n");
}

TEST(LogitCli, TableBranchStartsAtTheCentroidAndStaysOnTheEquations) {
  const RunResult r = RunLogit({"-q"}, Dilemma);
  ASSERT_EQ(r.status, 0) << r;
  EXPECT_EQ(Lines(r.out).at(0), "0.000000,0.5,0.5,0.5,0.5");

  for (const auto &dims : std::vector<std::vector<int>>{{2, 2}, {3, 3}, {2, 2, 2}, {4, 3}}) {
    for (unsigned seed : {1u, 2u, 3u}) {
      const std::string text = CliTest::RandomTableText(dims, seed, 0, 9);
      const RunResult full = RunLogit({"-q", "-d", "12", "-m", "50"}, text);
      ASSERT_EQ(full.status, 0) << full;
      ExpectPointsOnBranch(LogitTest::ReadGameText(text), full.out, false, 1e-5);
      // The end of the branch at the largest lambda is an equilibrium.
      const RunResult end = RunLogit({"-q", "-e", "-d", "12"}, text);
      ASSERT_EQ(Lines(end.out).size(), 1u) << end;
      const LogitTest::ResultLine ne = ParseLine(Lines(end.out)[0]);
      EXPECT_EQ(ne.label, "NE");
      EXPECT_LT(LogitTest::TableRegret(LogitTest::ReadGameText(text), ne.values), 1e-4) << end.out;
    }
  }
}

TEST(LogitCli, TheBranchApproachesTheUniqueEquilibrium) {
  struct Case {
    std::string game;
    std::vector<double> equilibrium;
  };
  const std::vector<Case> cases = {{Dilemma, {0, 1, 0, 1}}, {Unique, {0.5, 0.5, 1.0 / 3, 2.0 / 3}}};
  for (const Case &c : cases) {
    const RunResult r = RunLogit({"-q", "-e", "-d", "10"}, c.game);
    ASSERT_EQ(r.status, 0) << r;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r;
    const LogitTest::ResultLine ne = ParseLine(lines[0]);
    EXPECT_EQ(ne.label, "NE");
    ASSERT_EQ(ne.values.size(), c.equilibrium.size()) << r;
    for (size_t k = 0; k < ne.values.size(); k++) {
      EXPECT_NEAR(ne.values[k], c.equilibrium[k], 1e-4) << lines[0];
    }
    EXPECT_LT(LogitTest::TableRegret(LogitTest::ReadGameText(c.game), ne.values), 1e-4) << lines[0];
  }
}

TEST(LogitCli, TargetLambdaEndsOnItWithoutATerminalLine) {
  const RunResult r = RunLogit({"-q", "-d", "10", "-l", "2.5"}, Unique);
  ASSERT_EQ(r.status, 0) << r;
  const std::vector<std::string> lines = Lines(r.out);
  EXPECT_NEAR(std::stod(ParseLine(lines.back()).label), 2.5, 1e-6) << r;
  const RunResult quiet = RunLogit({"-q", "-e", "-l", "2.5"}, Unique);
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out, "");
  // Not above 0: no target.
  const RunResult off = RunLogit({"-q", "-e", "-l", "0"}, Unique);
  EXPECT_EQ(Lines(off.out).size(), 1u);
}

TEST(LogitCli, BifurcationNoticeFollowsThePointWhereItIsFound) {
  const RunResult r = RunLogit({"-q"}, Coordination);
  ASSERT_EQ(r.status, 0) << r;
  const std::vector<std::string> lines = Lines(r.out);
  int notices = 0;
  for (size_t i = 0; i < lines.size(); i++) {
    if (lines[i].rfind("Bifurcation! at ", 0) == 0) {
      notices++;
      ASSERT_GT(i, 0u);
      // The notice carries the lambda of the line before it, six decimals.
      EXPECT_EQ(lines[i], "Bifurcation! at " + ParseLine(lines[i - 1]).label);
    }
  }
  EXPECT_EQ(notices, 1) << r;
}

TEST(LogitCli, StartFileTracesBothWaysAndBadFilesAreRefused) {
  // A point of the branch, traced up to the largest lambda and down to 0.
  // Downwards the branch ends below lambda 0, near the centroid, where no
  // equilibrium is: only the upward trace has its "NE" line.
  const TempFile start("1.480619,0.601136,0.398864,0.425683,0.574317\n");
  const RunResult r = RunLogit({"-q", "-e", "-p", start.Path()}, Unique);
  ASSERT_EQ(r.status, 0) << r;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u) << r;
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[0].rfind("NE,", 0), 0u);
  EXPECT_LT(LogitTest::TableRegret(LogitTest::ReadGameText(Unique), ParseLine(lines[0]).values),
            1e-4);
  const RunResult full = RunLogit({"-q", "-p", start.Path()}, Unique);
  const std::vector<std::string> points = Lines(full.out);
  const LogitTest::ResultLine last = ParseLine(points.back());
  EXPECT_LT(std::stod(last.label), 0.0) << full;
  EXPECT_NEAR(last.values[0], 0.5, 0.05) << full;

  const TempFile shortFile("1.5,0.4,0.6\n");
  const TempFile zero("1.5,0,1,0.3,0.7\n");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"-p", "/nonexistent/start"},
       ": Cannot read lambda and 4 probabilities from file '/nonexistent/start'.\n"},
      {{"-p", shortFile.Path()},
       ": Cannot read lambda and 4 probabilities from file '" + shortFile.Path() + "'.\n"},
      {{"-p", zero.Path()},
       ": Start probabilities in file '" + zero.Path() + "' must be positive.\n"},
      {{"-L", shortFile.Path()},
       ": Cannot read 4 frequencies from file '" + shortFile.Path() + "'.\n"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("-q");
    const RunResult bad = RunLogit(args, Unique);
    EXPECT_EQ(bad.status, 1) << bad;
    EXPECT_EQ(bad.err, Program + c.err) << bad;
    EXPECT_EQ(bad.out, "") << bad;
  }
}

TEST(LogitCli, MaximumLikelihoodAppendsTheLogLikelihoodAndLocatesItsMaximum) {
  // Frequencies proportional to the branch's point near lambda 1.4806: the
  // log-likelihood along the branch is largest there.
  const double weights[] = {60.1136, 39.8864, 42.5683, 57.4317};
  const TempFile frequencies("60.1136,39.8864,42.5683,57.4317\n");
  const RunResult r = RunLogit({"-q", "-d", "10", "-m", "20", "-L", frequencies.Path()}, Unique);
  ASSERT_EQ(r.status, 0) << r;
  double best = -1e300, bestLambda = 0.0;
  int near = 0;
  for (const std::string &line : Lines(r.out)) {
    ASSERT_TRUE(LogitTest::IsPointLine(line)) << line;
    const LogitTest::ResultLine p = ParseLine(line);
    ASSERT_EQ(p.values.size(), 5u) << line;
    double expected = 0.0;
    for (int k = 0; k < 4; k++) {
      expected += weights[k] * std::log(p.values[k]);
    }
    EXPECT_NEAR(p.values[4], expected, 1e-6) << line;
    const double lambda = std::stod(p.label);
    near += std::fabs(lambda - 1.4806) < 1e-3;
    if (p.values[4] > best) {
      best = p.values[4];
      bestLambda = lambda;
    }
  }
  // The secant steps close in on the maximum, and the trace then goes on.
  EXPECT_GE(near, 4) << r;
  EXPECT_NEAR(bestLambda, 1.4806, 1e-4) << r;
  EXPECT_GT(std::stod(ParseLine(Lines(r.out).back()).label), 19.0) << r;
}

// The stage game A = [[0, 11], [-22, 3]], B = [[2, 1], [-2, -3]] played
// twice: each player's strategy is a choice for round 1 and one for each of
// its four outcomes (32 strategies, in fours that differ only at outcomes
// their own first choice rules out). The branch turns sharply near lambda
// 2.2538; the default step once cut across the turn, took it for a
// bifurcation and walked its own points back below lambda 0.
std::string TwiceTable() {
  const int a[2][2] = {{0, 11}, {-22, 3}}, b[2][2] = {{2, 1}, {-2, -3}};
  // Strategy s: round-1 choice s / 16; the choice after outcome (i, j) is
  // bit 3 - (2 i + j) of s % 16.
  auto second = [](int s, int i, int j) { return (s % 16 >> (3 - (2 * i + j))) & 1; };
  std::string text = "NFG 1 R \"twice\" { \"1\" \"2\" } { 32 32 }\n\n";
  for (int t = 0; t < 32; t++) {
    for (int s = 0; s < 32; s++) {
      const int i = s / 16, j = t / 16, i2 = second(s, i, j), j2 = second(t, i, j);
      text += std::to_string(a[i][j] + a[i2][j2]) + " " + std::to_string(b[i][j] + b[i2][j2]) + " ";
    }
  }
  return text + "\n";
}

TEST(LogitCli, ASharpTurnIsRetriedShorterNotTakenForABifurcation) {
  const std::string text = TwiceTable();
  const Zelvon::Game game = LogitTest::ReadGameText(text);
  for (const std::string step : {"0.03", "0.1", "0.01", "0.003"}) {
    const RunResult r = RunLogit({"-q", "-e", "-s", step}, text);
    ASSERT_EQ(r.status, 0) << r;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1u) << step << "\n" << r;
    const LogitTest::ResultLine ne = ParseLine(lines[0]);
    EXPECT_EQ(ne.label, "NE");
    EXPECT_LT(LogitTest::TableRegret(game, ne.values), 1e-4) << step << "\n" << lines[0];
  }
  // The whole branch: through the turn without a notice, every point at a
  // lambda of at least 0 and on the equations.
  const RunResult full = RunLogit({"-q", "-d", "10", "-m", "10"}, text);
  ASSERT_EQ(full.status, 0) << full;
  EXPECT_EQ(full.out.find("Bifurcation"), std::string::npos) << full;
  for (const std::string &line : Lines(full.out)) {
    EXPECT_GE(std::stod(ParseLine(line).label), 0.0) << line;
  }
  ExpectPointsOnBranch(game, full.out, false, 1e-4);
}

// 3 x 3 x 2 polymatrix games (each player's payoff a sum of one payoff per
// other player) whose branches end where player 1 ties its second and third
// strategies: the step size collapses near lambda 4e5 and 8e5, at the
// equilibrium, where nothing used to be written.
TEST(LogitCli, AStepSizeCollapseAtAnEquilibriumWritesIt) {
  const std::vector<std::string> games = {
      "NFG 1 R \"poly 71\" { \"1\" \"2\" \"3\" } { 3 3 2 }\n"
      "8 11 1 -4 14 -2 -10 4 5 14 -3 -4 -8 -9 -7 -16 -13 0 -2 6 -6 -6 -5 -9 -12 7 -2 -7 -1 4 6 2 "
      "4 6 -8 7 -1 3 -14 2 -3 -14 0 -7 -11 -17 7 -6 4 -4 -6 4 8 -3\n",
      "NFG 1 R \"poly 153\" { \"1\" \"2\" \"3\" } { 3 3 2 }\n"
      "10 -10 1 6 -10 -12 10 -4 1 -3 13 5 11 -3 -8 9 3 5 -4 -7 6 16 -2 -7 2 -4 6 4 0 -1 6 0 7 6 "
      "6 8 -9 15 -8 11 -1 0 5 5 1 -10 -11 -3 16 -6 5 -2 -8 6\n"};
  for (const std::string &text : games) {
    const RunResult r = RunLogit({"-q", "-e"}, text);
    ASSERT_EQ(r.status, 0) << r;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r;
    const LogitTest::ResultLine ne = ParseLine(lines[0]);
    EXPECT_EQ(ne.label, "NE");
    EXPECT_NEAR(ne.values[1], 0.5, 1e-6) << lines[0];
    EXPECT_NEAR(ne.values[2], 0.5, 1e-6) << lines[0];
    EXPECT_LT(LogitTest::TableRegret(LogitTest::ReadGameText(text), ne.values), 1e-6) << lines[0];
  }
}

// With payoffs of 10^100 the steps in lambda are too short to be followed
// from 0: the trace turns back below 0, and says so.
TEST(LogitCli, ARunThatReachesNoEquilibriumSaysWhyWithStatusOne) {
  const std::string huge =
      "NFG 1 R \"huge\" { \"1\" \"2\" } { 2 2 }\n2e100 0 0 1e100 0 1e100 1e100 0\n";
  const RunResult r = RunLogit({"-q", "-e"}, huge);
  EXPECT_EQ(r.status, 1) << r;
  EXPECT_EQ(r.out.find("NE"), std::string::npos) << r;
  EXPECT_EQ(r.err,
            Program + ": The branch turned back below lambda 0; it ends at no equilibrium.\n");
}

TEST(LogitCli, TreeBranchStaysOnTheAgentFormEquations) {
  const Zelvon::Game game = LogitTest::ReadGameText(LogitTest::ImperfectTree());
  const RunResult r = RunLogit({"-q", "-d", "12", "-m", "30"}, LogitTest::ImperfectTree());
  ASSERT_EQ(r.status, 0) << r;
  EXPECT_EQ(Lines(r.out).at(0),
            "0.000000000000,0.5,0.5,0.5,0.5,0.5,0.5,0.333333333333,0.333333333333,0.333333333333");
  ExpectPointsOnBranch(game, r.out, true, 1e-5);

  // -S traces the reduced strategic form instead, one value per strategy.
  const RunResult table = RunLogit({"-q", "-S", "-e"}, LogitTest::ImperfectTree());
  ASSERT_EQ(table.status, 0) << table;
  game->BuildComputedValues();
  const LogitTest::ResultLine ne = ParseLine(Lines(table.out).at(0));
  EXPECT_EQ(ne.values.size(), size_t(game->MixedProfileLength()));
  EXPECT_LT(LogitTest::TableRegret(game, ne.values), 1e-4) << table;
}

// -S traces the table of the tree's strategic form: the lines of the tree
// with -S are those of its strategic form written as a table file. (The
// tree's mixed profiles once took every payoff from a walk of the tree,
// which off the simplex scales the other players' entries to sum 1 where
// the table does not: a system whose Jacobian was not the tracer's.)
TEST(LogitCli, StrategicFormOfATreeIsTracedAsItsTable) {
  const std::string table = LogitTest::StrategicFormText(LogitTest::ImperfectTree());
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"-q", "-d", "12"}, {"-q", "-e"}, {"-q", "-d", "8", "-m", "5"}}) {
    std::vector<std::string> withS(args);
    withS.push_back("-S");
    const RunResult tree = RunLogit(withS, LogitTest::ImperfectTree());
    const RunResult flat = RunLogit(args, table);
    ASSERT_EQ(tree.status, 0) << tree;
    EXPECT_EQ(tree.out, flat.out);
  }
}

TEST(LogitCli, UnreachedInformationSetsDoNotStopTheTrace) {
  for (const std::vector<std::string> &args : {std::vector<std::string>{"-q"}, {"-q", "-e"}}) {
    const RunResult r = RunLogit(args, LogitTest::ZeroChanceTree());
    ASSERT_FALSE(r.timedOut);
    ASSERT_EQ(r.status, 0) << r;
    const std::string last = Lines(r.out).back();
    const LogitTest::ResultLine p = ParseLine(last);
    ASSERT_EQ(p.values.size(), 4u) << last;
    // B's best reply v, and A's own unreached choice still follows its values.
    EXPECT_NEAR(p.values[3], 1.0, 1e-6) << last;
    EXPECT_NEAR(p.values[0], 1.0, 1e-6) << last;
  }
}

} // namespace
