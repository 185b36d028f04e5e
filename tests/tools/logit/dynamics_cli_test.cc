// zelvon-dynamics as a program: options and messages, the "start", "step"
// and "QRE" lines, every "QRE" line checked as a fixed point of the logit
// response, and runs that must end.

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

// Also the prefix of the expected error messages, which start with the path the program was run
// by.
const std::string Program = CliTest::ToolPath("zelvon-dynamics");

RunResult RunDynamics(const std::vector<std::string> &args, const std::string &input,
                      int timeout = 60) {
  // Only the time limit differs from the defaults; the test of dynamics that never settle raises
  // it above 60 seconds.
  CliTest::RunOptions options;
  options.timeoutSeconds = timeout;
  return RunProgram(Program, args, input, options);
}

// No cell is an equilibrium: the first player wants to match and the second to differ. The mixed
// one has 1/2 for the first player and, from 2q = 1 - q, 1/3 and 2/3 for the second. Two
// strategies each make four probabilities per output line.
const std::string Unique = "NFG 1 R \"unique\" { \"1\" \"2\" } { 2 2 }\n2 0 0 1 0 1 1 0\n";
// The first player has a single strategy, so its probability must be 1 in every profile.
const std::string Solo = "NFG 1 R \"solo\" { \"1\" \"2\" } { 1 2 }\n1 0 0 1\n";

// The largest distance between a profile and its logit response at lambda.
double ResponseGap(const Zelvon::Game &game, double lambda, const std::vector<double> &probs) {
  Zelvon::MixedStrategyProfile<double> profile{Zelvon::StrategySupport(game)};
  for (int k = 1; k <= profile.Length(); k++) {
    // The checked access throws if a line held fewer values than the game has strategies, instead
    // of reading past the end.
    profile[k] = probs.at(k - 1);
  }
  double gap = 0.0;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const Zelvon::GamePlayer player = game->GetPlayer(pl);
    std::vector<double> v;
    // Starts below any weight that can occur here, so the first strategy always replaces it.
    double top = -1e300, sum = 0.0;
    for (int st = 1; st <= player->NumStrategies(); st++) {
      v.push_back(lambda * profile.GetPayoffDeriv(pl, player->GetStrategy(st)));
      top = std::max(top, v.back());
    }
    for (double &x : v) {
      // Taking off the largest exponent leaves the ratios as they are but keeps exp from
      // overflowing: weights 2000 and 1000 become exp(0) = 1 and exp(-1000) = 0. The sum is
      // therefore at least 1. The assignment also stores the new value in v for the loop below.
      sum += (x = std::exp(x - top));
    }
    for (int st = 1; st <= player->NumStrategies(); st++) {
      // The response is v / sum; v counts from 0 and the strategies from 1. At lambda 0 every v is
      // 1, so the response is uniform.
      gap = std::max(gap, std::fabs(profile[player->GetStrategy(st)] - v[st - 1] / sum));
    }
  }
  return gap;
}

TEST(DynamicsCli, CommandLineErrorsAndUnreadableGames) {
  const RunResult missing = RunDynamics({"-n", "3"}, Unique);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, Program + ": Required parameter -l missing.\n");
  EXPECT_EQ(missing.out, "");

  // Asking for no runs is not an error: status 0 and not a single line.
  const RunResult none = RunDynamics({"-l", "1", "-n", "0"}, Unique);
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
}

TEST(DynamicsCli, RandomStartsEndAtFixedPointsOfTheLogitResponse) {
  const Zelvon::Game game = LogitTest::ReadGameText(Unique);
  for (double lambda : {0.0, 1.5, 8.0}) {
    const RunResult r = RunDynamics({"-l", std::to_string(lambda), "-n", "4", "-f", "9"}, Unique);
    ASSERT_EQ(r.status, 0) << r;
    const std::vector<std::string> lines = Lines(r.out);
    // Four runs of two lines each, a start at the even indices and its end point at the odd ones.
    ASSERT_EQ(lines.size(), 8u) << r;
    for (size_t i = 0; i < lines.size(); i++) {
      const LogitTest::ResultLine p = ParseLine(lines[i]);
      EXPECT_EQ(p.label, i % 2 == 0 ? "start" : "QRE");
      ASSERT_EQ(p.values.size(), 4u);
      // The slack is for the rounding of the printed values; the fixed-point check below allows
      // more, since the dynamics stop near the point and not on it.
      EXPECT_NEAR(p.values[0] + p.values[1], 1.0, 1e-8);
      if (p.label == "QRE") {
        EXPECT_LT(ResponseGap(game, lambda, p.values), 1e-4) << lines[i];
      }
      // At lambda 0 payoffs do not count and the response is uniform, so the end point is known
      // without solving: 1/2 for each strategy.
      if (lambda == 0.0 && p.label == "QRE") {
        EXPECT_NEAR(p.values[0], 0.5, 1e-4) << lines[i];
        EXPECT_NEAR(p.values[3], 0.5, 1e-4) << lines[i];
      }
    }
  }
  // The starts are the same on every run, and a lone strategy gets 1.
  const RunResult once = RunDynamics({"-l", "1", "-n", "2"}, Solo);
  EXPECT_EQ(once.out, RunDynamics({"-l", "1", "-n", "2"}, Solo).out);
  // rfind from position 0 can match only at the beginning of the line, which makes it a test for a
  // prefix.
  EXPECT_EQ(Lines(once.out).at(0).rfind("start,1.000000,", 0), 0u) << once;
}

TEST(DynamicsCli, ToleranceOneStopsAfterOneUpdate) {
  const RunResult r = RunDynamics({"-l", "2", "-n", "3", "-t", "0", "-f", "9"}, Unique);
  ASSERT_EQ(r.status, 0) << r;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 6u);
  // Goes pair by pair: no entry may move by more than 0.001 between the start and the end of a
  // run, with 1e-9 on top for the rounding of the printed values.
  for (size_t i = 0; i < lines.size(); i += 2) {
    const LogitTest::ResultLine start = ParseLine(lines[i]), end = ParseLine(lines[i + 1]);
    for (size_t k = 0; k < start.values.size(); k++) {
      EXPECT_LE(std::fabs(end.values[k] - start.values[k]), 0.001 + 1e-9);
    }
  }
}

TEST(DynamicsCli, StartFileSetsLambdaAndPrintsEveryStep) {
  // Lambda comes first, then the four probabilities, the first player's before the second's.
  const TempFile start("3,0,1,0.25,0.75\n");
  const RunResult r = RunDynamics({"-l", "1", "-p", start.Path()}, Unique);
  ASSERT_EQ(r.status, 0) << r;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GT(lines.size(), 100u);
  // The 0 from the file appears as 0.000100 while the 1 beside it stays, so this line's first two
  // values add up to slightly more than 1.
  EXPECT_EQ(lines[0], "step,0.000100,1.000000,0.250000,0.750000");
  EXPECT_EQ(lines.back().rfind("QRE,", 0), 0u);
  const Zelvon::Game game = LogitTest::ReadGameText(Unique);
  // Measured at 3, the lambda of the file, although the command line says 1: the file takes
  // precedence.
  EXPECT_LT(ResponseGap(game, 3.0, ParseLine(lines.back()).values), 1e-4) << lines.back();

  // Lambda and only two of the four probabilities. A file that is too short and one that does not
  // exist must give the same message, with nothing printed before it.
  const TempFile shortFile("3,0.5,0.5\n");
  for (const std::string &file : {std::string("/nonexistent/start"), shortFile.Path()}) {
    const RunResult bad = RunDynamics({"-l", "1", "-p", file}, Unique);
    EXPECT_EQ(bad.status, 1) << bad;
    EXPECT_EQ(bad.err,
              Program + ": Cannot read lambda and 4 probabilities from file '" + file + "'.\n");
    EXPECT_EQ(bad.out, "");
  }
}

TEST(DynamicsCli, TreesAndLargeLambda) {
  const Zelvon::Game tree = LogitTest::ReadGameText(LogitTest::ImperfectTree());
  tree->BuildComputedValues();
  const RunResult onTree = RunDynamics({"-l", "1", "-n", "1"}, LogitTest::ImperfectTree());
  ASSERT_EQ(onTree.status, 0) << onTree;
  EXPECT_EQ(ParseLine(Lines(onTree.out).at(1)).values.size(), size_t(tree->MixedProfileLength()));

  const RunResult large = RunDynamics({"-l", "1000000", "-n", "2"}, Unique);
  ASSERT_EQ(large.status, 0) << large;
  // A payoff of 2 times this lambda is an exponent of two million, while exp overflows a double a
  // little above 709. Unscaled weights would give infinity over infinity, which prints as nan.
  EXPECT_EQ(large.out.find("nan"), std::string::npos) << large;
}

// A tree is run on the table of its strategic form, whose payoffs are
// computed once: the lines are those of that table, and a chain of 100,000
// one-action moves (strategic form 1 x 1) takes one walk of it per payoff.
TEST(DynamicsCli, ATreeRunsAsTheTableOfItsStrategicForm) {
  const std::string table = LogitTest::StrategicFormText(LogitTest::ImperfectTree());
  const RunResult tree = RunDynamics({"-l", "3", "-n", "4"}, LogitTest::ImperfectTree());
  ASSERT_EQ(tree.status, 0) << tree;
  // Compared as whole text, so the random starts must agree too, not just the end points.
  EXPECT_EQ(tree.out, RunDynamics({"-l", "3", "-n", "4"}, table).out);

  // With one strategy per player each profile is 1 and 1, which leaves the length of the chain as
  // the only difficulty; it has to finish within the default 60 seconds.
  const RunResult chain = RunDynamics({"-l", "1", "-n", "3"}, CliTest::OneActionChain(100000));
  ASSERT_EQ(chain.status, 0) << chain;
  EXPECT_EQ(chain.out, "start,1.000000,1.000000\nQRE,1.000000,1.000000\n"
                       "start,1.000000,1.000000\nQRE,1.000000,1.000000\n"
                       "start,1.000000,1.000000\nQRE,1.000000,1.000000\n");
}

TEST(DynamicsCli, DynamicsThatNeverSettleEnd) {
  // Shapley's game: at high lambda the dynamics circle and never settle.
  const std::string shapley = "NFG 1 R \"shapley\" { \"1\" \"2\" } { 3 3 }\n"
                              "1 0 0 1 0 0 0 0 1 0 0 1 0 1 0 0 1 0\n";
  // Allows 250 seconds, because this run ends only when the program gives up by itself. The
  // timeout is checked apart from the status to tell a hang from a failure.
  const RunResult cycling = RunDynamics({"-l", "50", "-n", "1"}, shapley, 250);
  EXPECT_FALSE(cycling.timedOut);
  EXPECT_EQ(cycling.status, 0) << cycling;
  const std::vector<std::string> lines = Lines(cycling.out);
  // Giving up still counts as a normal end: status 0 and the usual two lines, with only the label
  // of the second one different.
  ASSERT_EQ(lines.size(), 2u) << cycling;
  // Never within the tolerance of its response: not reported as a QRE.
  EXPECT_EQ(lines[1].rfind("end,", 0), 0u) << cycling;
}

} // namespace
