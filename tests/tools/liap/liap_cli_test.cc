// zelvon-liap as a program: options, messages, statuses, start files, and
// every "NE" line checked as an approximate equilibrium of its game.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../common/run_program.h"
#include "liapfixtures.h"

namespace {

using CliTest::Label;
using CliTest::Lines;
using CliTest::RunProgram;
using CliTest::RunResult;
using CliTest::TempFile;
using CliTest::ToolPath;

const std::string liap = ToolPath("zelvon-liap");

int Count(const std::string &out, const std::string &label) {
  int count = 0;
  for (const std::string &line : Lines(out))
    count += (Label(line) == label);
  return count;
}

enum class Kind { Mixed, Behaviour };

// Every "NE" line has one value per strategy (or action), none negative,
// the values of each player (or information set) summing to one, and a
// largest regret below the printed precision of the payoff range, 10^-decimals
// times the range, up to what the rounding of the printed values can change;
// returns how many there are.
int CheckEquilibria(const std::string &gameText, const std::string &out, Kind kind,
                    int decimals = 6) {
  const Zelvon::Game game = liaptest::ReadGameText(gameText);
  const std::vector<int> blocks =
      (kind == Kind::Mixed) ? liaptest::StrategyBlocks(game) : liaptest::ActionBlocks(game);
  game->BuildComputedValues();
  const int length = static_cast<int>(liaptest::Sum(blocks));
  const double precision = std::pow(10.0, -decimals);
  const double rounding = length * precision * liaptest::LargestAbsPayoff(game);
  const double tolerance = precision * liaptest::PayoffRange(game) + rounding;
  int count = 0;
  for (const std::string &line : Lines(out)) {
    if (Label(line) != "NE")
      continue;
    EXPECT_EQ(line.find('-'), std::string::npos) << line;
    const std::vector<double> values = CliTest::Numbers(line);
    EXPECT_EQ(static_cast<int>(values.size()), length) << line;
    if (static_cast<int>(values.size()) != length)
      continue;
    for (double sum : liaptest::BlockSums(values, blocks))
      EXPECT_NEAR(sum, 1.0, length * precision) << line;
    const double regret = (kind == Kind::Mixed) ? liaptest::MixedRegret(game, values)
                                                : liaptest::BehavRegret(game, values);
    EXPECT_LE(regret, tolerance) << line;
    count++;
  }
  return count;
}

TEST(LiapCliTest, TableEquilibriaAreEquilibria) {
  struct Case {
    const char *game;
    std::vector<double> equilibrium;
  };
  const Case cases[] = {{liaptest::pennies, {0.5, 0.5, 0.5, 0.5}},
                        {liaptest::dilemma, {0, 1, 0, 1}}};
  for (const Case &c : cases) {
    const RunResult run = RunProgram(liap, {"-q", "-n", "30"}, c.game);
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_GT(CheckEquilibria(c.game, run.out, Kind::Mixed), 0) << run;
    for (const std::string &line : Lines(run.out)) {
      EXPECT_TRUE(std::regex_match(line, std::regex("NE(, -?[0-9]+\\.[0-9]{6})+"))) << line;
      const std::vector<double> values = CliTest::Numbers(line);
      for (size_t k = 0; k < values.size(); k++)
        EXPECT_NEAR(values[k], c.equilibrium[k], 2e-3) << line;
    }
    EXPECT_EQ(RunProgram(liap, {"-q", "-n", "30"}, c.game).out, run.out);
  }
}

TEST(LiapCliTest, RandomTablesGiveEquilibriaOnly) {
  const std::vector<std::vector<int>> shapes = {{2, 2}, {3, 3}, {2, 2, 2}, {4, 3}, {2, 3, 2}};
  int found = 0;
  for (unsigned seed = 1; seed <= 8; seed++) {
    for (const std::vector<int> &shape : shapes) {
      const std::string game = CliTest::RandomTableText(shape, seed, -5, 5);
      const RunResult run = RunProgram(liap, {"-q", "-d", "10", "-n", "20"}, game);
      ASSERT_EQ(run.status, 0) << run;
      found += CheckEquilibria(game, run.out, Kind::Mixed, 10);
    }
  }
  EXPECT_GT(found, 20);
}

TEST(LiapCliTest, TreesGiveBehaviourEquilibria) {
  // Only the interior equilibrium of chance pennies is sure to be met.
  for (const char *game : {liaptest::chancePennies, liaptest::forced, liaptest::poker}) {
    const RunResult run = RunProgram(liap, {"-q", "-n", "20"}, game);
    EXPECT_EQ(run.status, 0) << run;
    const int found = CheckEquilibria(game, run.out, Kind::Behaviour);
    if (game == liaptest::chancePennies) {
      EXPECT_GT(found, 0) << run;
    }
    EXPECT_EQ(RunProgram(liap, {"-q", "-n", "20"}, game).out, run.out);
  }
}

// The tree gradient differences no kink of the objective, so that a pure
// equilibrium can pass the test as well as a mixed one.
TEST(LiapCliTest, RandomTreesGiveEquilibriaOnly) {
  int trees = 0;
  for (unsigned seed = 1; seed <= 10; seed++) {
    const std::string game = liaptest::RandomTreeText(4 + static_cast<int>(seed % 5), seed);
    const RunResult run = RunProgram(liap, {"-q", "-d", "10", "-n", "20"}, game);
    ASSERT_EQ(run.status, 0) << run;
    trees += CheckEquilibria(game, run.out, Kind::Behaviour, 10) > 0 ? 1 : 0;
  }
  EXPECT_GE(trees, 1); // none before the differences kept off the kinks
}

// A start at an equilibrium makes no step; it is tested all the same.
TEST(LiapCliTest, AStartAtAnEquilibriumIsOne) {
  const std::string oneChoice = "EFG 2 R \"one\" { \"A\" \"B\" }\n\"\"\n\n"
                                "p \"\" 1 1 \"\" { \"good\" \"bad\" } 0\n"
                                "t \"\" 1 \"\" { 1, 0 }\n"
                                "t \"\" 2 \"\" { 0, 0 }\n";
  const std::string chanceOnly = "EFG 2 R \"chance\" { \"A\" \"B\" }\n\"\"\n\n"
                                 "c \"\" 1 \"\" { \"x\" 1/2 \"y\" 1/2 } 0\n"
                                 "t \"\" 1 \"\" { 1, 0 }\n"
                                 "t \"\" 2 \"\" { 0, 3 }\n";
  struct Case {
    std::string game, start; // start empty: one random start
    Kind kind;
  };
  const Case cases[] = {
      {liaptest::pennies, "0.5,0.5,0.5,0.5\n", Kind::Mixed},
      {oneChoice, "1,0\n", Kind::Behaviour},
      {liaptest::forced, "1,0,0,1,1,0\n", Kind::Behaviour},
      {chanceOnly, "", Kind::Behaviour},
  };
  for (const Case &c : cases) {
    const TempFile file(c.start);
    const std::vector<std::string> args = c.start.empty()
                                              ? std::vector<std::string>{"-q", "-n", "1"}
                                              : std::vector<std::string>{"-q", "-s", file.Path()};
    const RunResult run = RunProgram(liap, args, c.game);
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_EQ(Count(run.out, "NE"), 1) << c.game << run;
    CheckEquilibria(c.game, run.out, c.kind);
  }
}

// The pure equilibria of a tree, each one value per action, players first.
std::vector<std::vector<double>> PureEquilibria(const std::string &gameText) {
  const Zelvon::Game game = liaptest::ReadGameText(gameText);
  const std::vector<int> blocks = liaptest::ActionBlocks(game);
  game->BuildComputedValues();
  std::vector<int> choice(blocks.size(), 0);
  std::vector<std::vector<double>> equilibria;
  for (;;) {
    std::vector<double> values;
    for (size_t b = 0; b < blocks.size(); b++) {
      for (int a = 0; a < blocks[b]; a++)
        values.push_back(a == choice[b] ? 1.0 : 0.0);
    }
    if (liaptest::BehavRegret(game, values) <= 1e-12)
      equilibria.push_back(values);
    size_t b = 0;
    while (b < blocks.size() && ++choice[b] == blocks[b])
      choice[b++] = 0;
    if (b == blocks.size())
      return equilibria;
  }
}

// A start at a pure equilibrium leaves sets unreached; pushed into the
// interior the minimiser meets them with their conditional values and can
// end worse than it began. The run keeps its best point: the start.
TEST(LiapCliTest, StartsAtPureEquilibriaEndAtEquilibria) {
  int starts = 0;
  for (unsigned seed = 1; seed <= 16; seed++) {
    const std::string game = liaptest::RandomTreeText(3 + static_cast<int>(seed % 4), seed);
    std::ostringstream file;
    const std::vector<std::vector<double>> equilibria = PureEquilibria(game);
    for (const std::vector<double> &values : equilibria) {
      for (size_t k = 0; k < values.size(); k++)
        file << (k > 0 ? "," : "") << values[k];
      file << "\n";
    }
    const TempFile start(file.str());
    const RunResult run = RunProgram(liap, {"-q", "-s", start.Path()}, game);
    ASSERT_EQ(run.status, 0) << run;
    EXPECT_EQ(CheckEquilibria(game, run.out, Kind::Behaviour), static_cast<int>(equilibria.size()))
        << game << file.str() << run;
    starts += static_cast<int>(equilibria.size());
  }
  EXPECT_GT(starts, 30);
}

// A start that does not reach a set scores 0 there whatever the set's
// choice: this one leaves player A a better reply through the set. The
// point the run reaches from it is tested as well, and is an equilibrium.
TEST(LiapCliTest, AStartThatScoresZeroNeedNotBeTheEquilibrium) {
  const std::string game = "EFG 2 R \"unreached\" { \"A\" \"B\" }\n\"\"\n\n"
                           "p \"\" 1 1 \"\" { \"1\" \"2\" } 0\n"
                           "t \"\" 1 \"\" { -4, -4 }\n"
                           "p \"\" 1 2 \"\" { \"1\" \"2\" } 0\n"
                           "t \"\" 2 \"\" { 1, -3 }\n"
                           "p \"\" 1 3 \"\" { \"1\" \"2\" } 0\n"
                           "p \"\" 2 1 \"\" { \"1\" \"2\" \"3\" } 0\n"
                           "c \"\" 1 \"\" { \"1\" 1/2 \"2\" 1/2 } 0\n"
                           "t \"\" 3 \"\" { -4, -3 }\n"
                           "t \"\" 4 \"\" { 3, 2 }\n"
                           "t \"\" 5 \"\" { -3, 1 }\n"
                           "t \"\" 6 \"\" { 4, 3 }\n"
                           "t \"\" 7 \"\" { -1, 4 }\n";
  const std::string start = "0,1,1,0,0,1,0,0,1\n";
  EXPECT_GT(liaptest::BehavRegret(liaptest::ReadGameText(game), {0, 1, 1, 0, 0, 1, 0, 0, 1}), 0.3);
  const RunResult run = RunProgram(liap, {"-q", "-s", TempFile(start).Path()}, game);
  EXPECT_EQ(run.status, 0) << run;
  EXPECT_EQ(CheckEquilibria(game, run.out, Kind::Behaviour), 1) << run;
}

// Two starts of a 2 x 2 game whose minimisations stop where the gradient is
// small: one just outside the simplex, one where a player still gains 1.1%
// of the payoff range. Both go on to an equilibrium.
TEST(LiapCliTest, PointsShortOfAnEquilibriumAreTakenFurther) {
  const std::string game = "NFG 1 R \"t\" { \"1\" \"2\" } { 2 2 }\n\n-3 4 -4 -1 -4 2 2 2\n";
  const TempFile starts(
      "0.0838954,0.916105,0.38963,0.61037\n0.983459,0.016541,0.535386,0.464614\n");
  for (int decimals : {6, 10}) {
    const RunResult run =
        RunProgram(liap, {"-q", "-d", std::to_string(decimals), "-s", starts.Path()}, game);
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_EQ(CheckEquilibria(game, run.out, Kind::Mixed, decimals), 2) << run;
  }
}

TEST(LiapCliTest, StrategicFormOfATree) {
  const RunResult run = RunProgram(liap, {"-q", "-S", "-v", "-n", "20"}, liaptest::forced);
  EXPECT_EQ(run.status, 0) << run;
  EXPECT_EQ(Count(run.out, "start"), 20);
  for (const std::string &line : Lines(run.out))
    EXPECT_EQ(CliTest::Numbers(line).size(), 5u) << line;
  EXPECT_GT(CheckEquilibria(liaptest::forced, run.out, Kind::Mixed), 0) << run;

  const RunResult tree = RunProgram(liap, {"-q", "-v", "-n", "1"}, liaptest::forced);
  ASSERT_FALSE(tree.out.empty()) << tree;
  EXPECT_EQ(CliTest::Numbers(Lines(tree.out)[0]).size(), 6u);
}

TEST(LiapCliTest, CountsAndDecimals) {
  const RunResult ten = RunProgram(liap, {"-q", "-v"}, liaptest::dilemma);
  EXPECT_EQ(Count(ten.out, "start"), 10);
  CheckEquilibria(liaptest::dilemma, ten.out, Kind::Mixed);
  for (const char *count : {"0", "-3", "none"}) {
    const RunResult run = RunProgram(liap, {"-q", "-v", "-n", count}, liaptest::pennies);
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_EQ(run.out, "") << run;
  }

  const RunResult two = RunProgram(liap, {"-q", "-v", "-d", "2", "-n", "4"}, liaptest::forced);
  ASSERT_EQ(Count(two.out, "start"), 4) << two;
  for (const std::string &line : Lines(two.out)) {
    EXPECT_TRUE(std::regex_match(line, std::regex("(start|NE|end)(, -?[0-9]+\\.[0-9]{2}){6}")))
        << line;
  }
  CheckEquilibria(liaptest::forced, two.out, Kind::Behaviour, 2);
  const RunResult none = RunProgram(liap, {"-q", "-v", "-d", "0", "-n", "1"}, liaptest::pennies);
  EXPECT_TRUE(std::regex_match(Lines(none.out)[0], std::regex("start(, [0-9]+){4}"))) << none;
  CheckEquilibria(liaptest::pennies, none.out, Kind::Mixed, 0);
}

TEST(LiapCliTest, VerboseLinesFollowTheirStarts) {
  const RunResult run = RunProgram(liap, {"-q", "-v", "-n", "15"}, liaptest::pennies);
  const std::vector<std::string> lines = Lines(run.out);
  EXPECT_EQ(Count(run.out, "start"), 15);
  for (size_t k = 0; k < lines.size(); k++) {
    if (Label(lines[k]) != "start") {
      ASSERT_GT(k, 0u);
      EXPECT_EQ(Label(lines[k - 1]), "start") << run.out;
      EXPECT_TRUE(Label(lines[k]) == "NE" || Label(lines[k]) == "end") << lines[k];
    }
  }
  EXPECT_EQ(Count(run.out, "NE"),
            Count(RunProgram(liap, {"-q", "-n", "15"}, liaptest::pennies).out, "NE"));
  CheckEquilibria(liaptest::pennies, run.out, Kind::Mixed);
}

TEST(LiapCliTest, StartFiles) {
  struct Case {
    std::string file;
    std::vector<std::string> starts; // the "start" lines expected, in order
  };
  const Case cases[] = {
      // The centroid is the equilibrium: its gradient is zero, so it is reported at once.
      {"0.5,0.5,0.5,0.5\n1,0,0,1\n",
       {"start, 0.500000, 0.500000, 0.500000, 0.500000",
        "start, 1.000000, 0.000000, 0.000000, 1.000000"}},
      {"0.3,0.7,0.6,0.4", {"start, 0.300000, 0.700000, 0.600000, 0.400000"}},
      {"0.3,0.7,0.6,0.4,0.9 and more\n", {"start, 0.300000, 0.700000, 0.600000, 0.400000"}},
      {"", {}},
      // Reading stops at the first line that cannot be read.
      {"0.3,0.7,0.6,0.4\njunk\n0.1,0.9,0.1,0.9\n",
       {"start, 0.300000, 0.700000, 0.600000, 0.400000"}},
  };
  for (const Case &c : cases) {
    const TempFile file(c.file);
    const RunResult run =
        RunProgram(liap, {"-q", "-v", "-n", "3", "-s", file.Path()}, liaptest::pennies, {});
    EXPECT_EQ(run.status, 0) << run;
    std::vector<std::string> starts;
    for (const std::string &line : Lines(run.out)) {
      if (Label(line) == "start")
        starts.push_back(line);
    }
    EXPECT_EQ(starts, c.starts) << run;
    CheckEquilibria(liaptest::pennies, run.out, Kind::Mixed);
  }
  const RunResult centroid =
      RunProgram(liap, {"-q", "-v", "-s", TempFile("0.5,0.5,0.5,0.5\n").Path()}, liaptest::pennies);
  EXPECT_EQ(Lines(centroid.out),
            (std::vector<std::string>{"start, 0.500000, 0.500000, 0.500000, 0.500000",
                                      "NE, 0.500000, 0.500000, 0.500000, 0.500000"}))
      << centroid;

  // One value per action for a tree, players first.
  const TempFile tree("1,0.1,0.1,0.8,0.5,0.5\n");
  const RunResult run = RunProgram(liap, {"-q", "-v", "-s", tree.Path()}, liaptest::forced);
  EXPECT_EQ(Lines(run.out)[0], "start, 1.000000, 0.100000, 0.100000, 0.800000, 0.500000, 0.500000")
      << run;
  CheckEquilibria(liaptest::forced, run.out, Kind::Behaviour);
}

TEST(LiapCliTest, StartFileThatCannotBeRead) {
  for (const std::string &path :
       {std::string("/nonexistent/zelvon-liap-starts"), std::string("/tmp")}) {
    const RunResult run = RunProgram(liap, {"-q", "-s", path}, liaptest::pennies);
    EXPECT_EQ(run.status, 1) << run;
    EXPECT_EQ(run.out, "") << run;
    EXPECT_EQ(run.err, liap + ": Cannot read start file " + path + ".\n") << run;
  }
}

} // namespace
