// zelvon-lcp as a whole program: options, banner and errors, the table
// search on textbook and random games, the detail tables, and (with trees)
// the sequence-form search. Every "NE" line is checked to be an
// equilibrium.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../bench/poker_games.h"
#include "../../../bench/tree_games.h"
#include "../common/cli_cases.h"
#include "../common/run_program.h"
#include "lcp_check.h"
#include "lcp_games.h"

using namespace LcpTest;
using CliTest::RunProgram;
using Zelvon::Rational;

namespace {

const std::string Purpose = "Compute Nash equilibria by solving a linear complementarity program";

CliTest::RunResult Lcp(const std::vector<std::string> &args, const std::string &input) {
  return RunProgram(CliTest::ToolPath("zelvon-lcp"), args, input);
}

const std::string BattleOfSexes = BimatrixText({{"2", "0"}, {"0", "1"}}, {{"1", "0"}, {"0", "2"}},
                                               {"Opera", "Fight"}, {"Opera", "Fight"});

double PayoffScale(const Zelvon::Game &game) {
  const double low = static_cast<double>(game->GetMinPayoff(0));
  const double high = static_cast<double>(game->GetMaxPayoff(0));
  return std::max(1.0, std::max(-low, high));
}

// Every line of a run is an equilibrium of the game's strategic form.
void ExpectTableEquilibria(const std::string &file, const CliTest::RunResult &run, bool exact) {
  ASSERT_EQ(run.status, 0) << run;
  Zelvon::Game game = ReadGameText(file);
  game->BuildComputedValues();
  for (const auto &values : NashLines(run.out)) {
    if (exact) {
      EXPECT_EQ(TableRegret<Rational>(game, values), Rational(0)) << run.out;
    } else {
      // Six significant digits are printed.
      EXPECT_LE(TableRegret<double>(game, values, 1e-5), 1e-5 * PayoffScale(game)) << run.out;
    }
  }
}

} // namespace

TEST(LcpProgram, RejectsUnreadableInputAndOtherPlayerCounts) {
  const std::string three = "NFG 1 R \"three\" { \"1\" \"2\" \"3\" } { 2 2 2 }\n"
                            "1 1 1 2 2 2 3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 8 8\n";
  const std::string one = "NFG 1 R \"one\" { \"1\" } { 2 }\n1 2\n";
  for (const std::string &game : {three, one}) {
    const auto run = Lcp({}, game);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, CliTest::Banner(Purpose) + "Error: Game does not have two players.\n");
  }
}

TEST(LcpTable, TextbookGamesExact) {
  struct Case {
    std::string name, file, out;
  };
  const std::vector<Case> cases = {
      {"battle of the sexes", BattleOfSexes, "NE,1,0,1,0\nNE,2/3,1/3,1/3,2/3\nNE,0,1,0,1\n"},
      {"matching pennies", BimatrixText({{"1", "-1"}, {"-1", "1"}}, {{"-1", "1"}, {"1", "-1"}}),
       "NE,1/2,1/2,1/2,1/2\n"},
      {"dominant strategies", BimatrixText({{"3", "0"}, {"5", "1"}}, {{"3", "5"}, {"0", "1"}}),
       "NE,0,1,0,1\n"},
      {"one by one", BimatrixText({{"0"}}, {{"0"}}), "NE,1,1\n"},
      {"no outcomes", "NFG 1 R \"empty\" { \"1\" \"2\" } { 2 3 }\n{\n}\n0 0 0 0 0 0\n",
       "NE,1,0,1,0,0\n"},
  };
  for (const Case &c : cases) {
    const auto run = Lcp({"-q"}, c.file);
    EXPECT_EQ(run.out, c.out) << c.name;
    ExpectTableEquilibria(c.file, run, true);
  }
}

TEST(LcpTable, FloatingPointWritesSixSignificantDigits) {
  const auto run = Lcp({"-q", "-d", "3"}, BattleOfSexes);
  EXPECT_EQ(run.out, "NE,1,0,1,0\nNE,0.666667,0.333333,0.333333,0.666667\nNE,0,1,0,1\n");
  ExpectTableEquilibria(BattleOfSexes, run, false);
  // -P changes nothing on a table.
  EXPECT_EQ(Lcp({"-q", "-d", "3", "-P"}, BattleOfSexes).out, run.out);
}

TEST(LcpTable, RandomGamesGiveEquilibriaOnly) {
  for (std::uint32_t seed = 1; seed <= 40; seed++) {
    const int n1 = 1 + static_cast<int>(seed * 7 % 10), n2 = 1 + static_cast<int>(seed * 3 % 10);
    // Few payoff values make degenerate games; wide ranges generic ones.
    const int hi = (seed % 2 == 0) ? 3 : 1000;
    const std::string file = RandomBimatrixText(seed, n1, n2, -hi, hi);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto exact = Lcp({"-q"}, file);
    EXPECT_FALSE(NashLines(exact.out).empty());
    ExpectTableEquilibria(file, exact, true);
    const auto floating = Lcp({"-q", "-d", "10"}, file);
    ExpectTableEquilibria(file, floating, false);
  }
}

// A prisoners' dilemma made nearly degenerate by one payoff 1.00000001
// (row 2 against column 2), on the table and as a tree: the floating-point
// search gives no line whose probabilities have the wrong sign beyond
// rounding, and no line twice.
const std::string NearlyTiedDilemma =
    BimatrixText({{"3", "1"}, {"5", "1"}}, {{"3", "5"}, {"1", "1.00000001"}});
const std::string NearlyTiedTree = "EFG 2 R \"pd\" { \"1\" \"2\" }\n\n"
                                   "p \"\" 1 1 \"\" { \"C\" \"D\" } 0\n"
                                   "p \"\" 2 1 \"\" { \"c\" \"d\" } 0\n"
                                   "t \"\" 1 \"\" { 3, 5 }\n"
                                   "t \"\" 2 \"\" { 1.00000001, 5 }\n"
                                   "p \"\" 2 1 \"\" { \"c\" \"d\" } 0\n"
                                   "t \"\" 3 \"\" { 5, 3 }\n"
                                   "t \"\" 4 \"\" { 1, 1.00000001 }\n";

void ExpectNoNearCopies(const CliTest::RunResult &run) {
  std::vector<std::vector<double>> seen;
  for (const auto &line : CliTest::Lines(run.out)) {
    const std::vector<double> values = CliTest::Numbers(line);
    for (double v : values) {
      EXPECT_GE(v, -1e-10) << run.out;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), values), 0) << run.out;
    seen.push_back(values);
  }
}

TEST(LcpTable, FloatingPointGivesNoNearCopies) {
  const auto floating = Lcp({"-q", "-d", "6"}, NearlyTiedDilemma);
  ASSERT_EQ(floating.status, 0) << floating;
  ExpectNoNearCopies(floating);
  // The second is an equilibrium to 1e-8, which six digits do not show.
  EXPECT_EQ(floating.out, "NE,1,0,0,1\nNE,0,1,1,0\n");
  EXPECT_EQ(Lcp({"-q"}, NearlyTiedDilemma).out, "NE,1,0,0,1\n");
}

TEST(LcpTree, FloatingPointGivesNoNearCopies) {
  // Rounding ties the exit rule on one path here: that path is left and the
  // search ends as usual.
  const auto floating = Lcp({"-q", "-d", "6"}, NearlyTiedTree);
  ExpectNoNearCopies(floating);
  EXPECT_EQ(NashLines(floating.out).size(), 2u) << floating;
  EXPECT_EQ(floating.status, 0) << floating;
  EXPECT_EQ(floating.err, "");
}

// Near-tied games on which rounding makes floating-point paths cycle (the
// first, and the second after the exit rule fails to tell rows apart on
// another path): such a path is left, and the search ends with
// equilibria.
TEST(LcpTable, FloatingPointPathsThatCycleAreLeft) {
  const std::string cycles = "NFG 1 R \"t\" { \"1\" \"2\" } { 4 5 }\n"
                             "1.00000001 1.0000001 1.00000001 1 0 2 1 1.0000001 3 1.00000001 "
                             "0.9999999 1.000001 0 1 1.00000001 1.0000001 2 2 1.0000001 "
                             "1.00000001 3 1.00000001 1.00000001 1.000001 0.9999999 1 3 "
                             "1.0000001 3 1.00000001 1.00000001 1.000001 0.9999999 1.0000001 1 "
                             "0 0 1.000001 3 0.9999999\n";
  const std::string alsoTied = "NFG 1 R \"t\" { \"1\" \"2\" } { 4 4 }\n"
                               "1.0000001 1 3 0.9999999 0 1.000001 1 0.9999999 2 0.9999999 3 "
                               "1.00000001 0 1 3 0 1.000001 2 0 1.000001 1.0000001 1.00000001 0 "
                               "1.00000001 0.9999999 0.9999999 0 1.00000001 1.000001 1 "
                               "0.9999999 1\n";
  CliTest::RunOptions options;
  options.timeoutSeconds = 20;
  for (const std::string &file : {cycles, alsoTied}) {
    const auto run = RunProgram(CliTest::ToolPath("zelvon-lcp"), {"-q", "-d", "6"}, file, options);
    ASSERT_FALSE(run.timedOut) << file;
    EXPECT_EQ(run.err, "") << run;
    EXPECT_FALSE(NashLines(run.out).empty()) << run;
    ExpectTableEquilibria(file, run, false);
  }
}

TEST(LcpTable, DetailTablesExactAndFloating) {
  const auto exact =
      Lcp({"-q", "-D"}, BimatrixText({{"1", "-1"}, {"-1", "1"}}, {{"-1", "1"}, {"1", "-1"}},
                                     {"Heads", ""}, {"", "T"}));
  const std::string table1 = "Strategy profile for player 1:\n"
                             "Strategy   Prob          Value\n"
                             "-------    -----------   -----------\n"
                             "  Heads            1/2             0   \n"
                             "      2           1/2             0   \n";
  const std::string table2 = "Strategy profile for player 2:\n"
                             "Strategy   Prob          Value\n"
                             "-------    -----------   -----------\n"
                             "      1           1/2             0   \n"
                             "      T            1/2             0   \n";
  EXPECT_EQ(exact.out, "NE,1/2,1/2,1/2,1/2\n" + table1 + table2);
  ExpectTableEquilibria(BimatrixText({{"1", "-1"}, {"-1", "1"}}, {{"-1", "1"}, {"1", "-1"}}), exact,
                        true);

  const auto floating = Lcp({"-q", "-D", "-d", "2"}, BattleOfSexes);
  EXPECT_NE(floating.out.find("NE,0.666667,0.333333,0.333333,0.666667\n"
                              "Strategy profile for player 1:\n"
                              "Strategy   Prob          Value\n"
                              "-------    -----------   -----------\n"
                              "  Opera           0.67          0.67   \n"
                              "  Fight           0.33          0.67   \n"),
            std::string::npos)
      << floating.out;
  ExpectTableEquilibria(BattleOfSexes, floating, false);

  // A value that is no number gives 0 decimals.
  const auto whole = Lcp({"-q", "-D", "-d", "x"}, BattleOfSexes);
  EXPECT_NE(whole.out.find("NE,1,0,1,0\nStrategy profile for player 1:\n"
                           "Strategy   Prob          Value\n"
                           "-------    -----------   -----------\n"
                           "  Opera              1             2   \n"
                           "  Fight              0             0   \n"),
            std::string::npos)
      << whole.out;
}

TEST(LcpTable, DetailCellsLongerThanAnyBuffer) {
  // Payoffs of 300 digits make fractions of about 300 digits.
  const std::string big(300, '7');
  const std::string label(400, 'L');
  const std::string file = BimatrixText({{big + "1", "0"}, {"0", "1"}},
                                        {{"1", "0"}, {"0", big + "3"}}, {label, "B"}, {"C", "D"});
  const auto run = Lcp({"-q", "-D"}, file);
  ExpectTableEquilibria(file, run, true);
  const auto lines = NashLines(run.out);
  ASSERT_EQ(lines.size(), 3u);
  const std::string mixed = lines[1][0];
  EXPECT_GT(mixed.size(), 300u);
  EXPECT_NE(run.out.find(label + "    " + mixed + "   "), std::string::npos);
}

namespace {

void ExpectTreeEquilibria(const std::string &file, const CliTest::RunResult &run, bool exact) {
  ASSERT_EQ(run.status, 0) << run;
  const Zelvon::Game game = ReadGameText(file);
  for (const auto &values : NashLines(run.out)) {
    if (exact) {
      EXPECT_EQ(TreeRegret<Rational>(game, values).Regret(), Rational(0)) << run.out;
    } else {
      EXPECT_LE(TreeRegret<double>(game, values, 1e-5).Regret(), 1e-5 * PayoffScale(game) * 10)
          << run.out;
    }
  }
}

// The floating search to depth 6 ends normally, every line an equilibrium
// and none twice.
void ExpectDistinctEquilibriaAtDepthSix(const std::string &file) {
  const auto run = Lcp({"-q", "-d", "6"}, file);
  EXPECT_EQ(run.err, "");
  ExpectTreeEquilibria(file, run, false);
  const auto lines = NashLines(run.out);
  ASSERT_FALSE(lines.empty()) << run;
  for (std::size_t a = 0; a < lines.size(); a++) {
    for (std::size_t b = a + 1; b < lines.size(); b++) {
      EXPECT_NE(lines[a], lines[b]) << run;
    }
  }
}

} // namespace

TEST(LcpTree, SimultaneousMoveAsTreeGivesItsThreeEquilibria) {
  const auto run = Lcp({"-q"}, SequentialBoS);
  EXPECT_EQ(run.out, "NE,0,1,0,1\nNE,2/3,1/3,1/3,2/3\nNE,1,0,1,0\n");
  ExpectTreeEquilibria(SequentialBoS, run, true);
  // -S solves the reduced strategic form instead, -P changes nothing there.
  const auto strategic = Lcp({"-q", "-S", "-P"}, SequentialBoS);
  EXPECT_EQ(strategic.out, "NE,1,0,1,0\nNE,2/3,1/3,1/3,2/3\nNE,0,1,0,1\n");
}

TEST(LcpTree, OneShiftForEveryPlay) {
  // An outcome at the root, a play without outcome (L) and one with (R):
  // R pays 11 in all, L 10, so player 1 must choose R. A shift per outcome
  // would make L look better.
  const std::string file = "EFG 2 R \"shift\" { \"1\" \"2\" }\n\n"
                           "p \"\" 1 1 \"\" { \"L\" \"R\" } 1 \"\" { 10, 10 }\n"
                           "t \"\" 0\n"
                           "t \"\" 2 \"\" { 1, 0 }\n";
  for (const std::vector<std::string> &args : {std::vector<std::string>{"-q"}, {"-q", "-d", "4"}}) {
    const auto run = Lcp(args, file);
    EXPECT_EQ(run.out, "NE,0,1\n") << run;
    ExpectTreeEquilibria(file, run, args.size() == 1);
  }
}

TEST(LcpTree, RandomTreesGiveEquilibriaOnly) {
  for (std::uint32_t seed = 1; seed <= 30; seed++) {
    // Every row tried refactors the tableau: small trees keep this quick.
    const std::string file = RandomRecallTree(seed, 2 + static_cast<int>(seed % 2)).File();
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + file);
    const auto exact = Lcp({"-q"}, file);
    EXPECT_FALSE(NashLines(exact.out).empty()) << exact;
    ExpectTreeEquilibria(file, exact, true);
    const auto floating = Lcp({"-q", "-d", "6"}, file);
    ExpectTreeEquilibria(file, floating, false);
    // The reduced strategic form of the same tree.
    const auto strategic = Lcp({"-q", "-S"}, file);
    ExpectTableEquilibria(file, strategic, true);
  }
}

TEST(LcpTree, DetailTablesFollowEachLine) {
  const auto run = Lcp({"-q", "-D"}, SequentialBoS);
  const std::string first = "NE,0,1,0,1\n"
                            "Behavior profile for player 1:\n"
                            "Infoset    Action     Prob          Value\n"
                            "-------    -------    -----------   -----------\n"
                            "      1          L              0             0   \n"
                            "      1          R              1             1   \n"
                            "\n"
                            "Infoset    Node       Belief        Prob\n"
                            "-------    -------    -----------   -----------\n"
                            "      1          1              1             1    \n"
                            "\n"
                            "Behavior profile for player 2:\n"
                            "Infoset    Action     Prob          Value\n"
                            "-------    -------    -----------   -----------\n"
                            "      1          l              0             0   \n"
                            "      1          r              1             2   \n"
                            "\n"
                            "Infoset    Node       Belief        Prob\n"
                            "-------    -------    -----------   -----------\n"
                            "      1          1              0             0    \n"
                            "      1          2              1             1    \n"
                            "\n";
  EXPECT_EQ(run.out.substr(0, first.size()), first);
  EXPECT_EQ(NashLines(run.out).size(), 3u);
  ExpectTreeEquilibria(SequentialBoS, run, true);
}

TEST(LcpTree, SubgamePerfectOnlyWithoutDetail) {
  // Entry deterrence: the subgame after "In" has the one equilibrium
  // Accommodate, so Out/Fight is not subgame perfect.
  const std::string file = "EFG 2 R \"entry\" { \"1\" \"2\" }\n\n"
                           "p \"\" 1 1 \"\" { \"Out\" \"In\" } 0\n"
                           "t \"\" 1 \"\" { 0, 2 }\n"
                           "p \"\" 2 1 \"\" { \"Fight\" \"Accom\" } 0\n"
                           "t \"\" 2 \"\" { -1, -1 }\n"
                           "t \"\" 3 \"\" { 1, 1 }\n";
  const auto run = Lcp({"-q", "-P", "-D"}, file);
  EXPECT_EQ(run.out, "NE,0,1,0,1\n");
  ExpectTreeEquilibria(file, run, true);
  const auto floating = Lcp({"-q", "-P", "-d", "2"}, file);
  EXPECT_EQ(floating.out, "NE,0,1,0,1\n");
  // A tree without proper subgames: the same lines as without -P.
  EXPECT_EQ(Lcp({"-q", "-P"}, SequentialBoS).out, "NE,0,1,0,1\nNE,2/3,1/3,1/3,2/3\nNE,1,0,1,0\n");
}

TEST(LcpTree, SubgamePerfectOnRandomTrees) {
  for (std::uint32_t seed = 1; seed <= 12; seed++) {
    const std::string file = RandomRecallTree(seed, 3).File();
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + file);
    const auto run = Lcp({"-q", "-P"}, file);
    ExpectTreeEquilibria(file, run, true);
  }
}

TEST(LcpTree, NearlySingularBasisIsRecoveredAndTheSearchCompletes) {
  // In floating point the search on this tree meets a nearly singular basis
  // after its first equilibrium: it is factored afresh and the search ends
  // as the exact one does, with the same one equilibrium.
  const std::string file = CliTest::ReadTestData("lcp/double-pivot-failure.efg");
  const auto run = Lcp({"-q", "-d", "6"}, file);
  EXPECT_EQ(run.status, 0) << run;
  EXPECT_EQ(run.err, "");
  const auto lines = NashLines(run.out);
  ASSERT_EQ(lines.size(), NashLines(Lcp({"-q"}, file).out).size()) << run;
  ASSERT_EQ(lines.size(), 1u) << run;
  const Zelvon::Game game = ReadGameText(file);
  EXPECT_LE(TreeRegret<double>(game, lines[0], 1e-5).Regret(), 1e-4);
}

TEST(LcpTree, PayoffsNearAMillionAreSolvedInFloatingPoint) {
  // Payoffs up to about 10^6 beside the constraints' unit entries: the
  // floating search met a numerically singular basis before its first line.
  for (int nodes : {30, 60, 100}) {
    const std::string file = TreeBench::TreeText(TreeBench::Shape::RandomRecall, nodes);
    SCOPED_TRACE(nodes);
    const auto run = Lcp({"-q", "-d", "10"}, file);
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(NashLines(run.out).empty()) << run;
    ExpectTreeEquilibria(file, run, false);
  }
}

TEST(LcpTree, LargePayoffsFailingAfterTheFirstLineAreSearchedAgainScaled) {
  // Payoffs near 10^6: after its first lines the floating search met a
  // basis it could not factor, a cycle of bases, or ended a path on a basis
  // whose values are no realization plans and wrote it as a line. The
  // search is made again on scaled payoffs: it ends normally, as the exact
  // one does, every line an equilibrium and none twice.
  struct Case {
    int nodes;
    const char *before;
  };
  const std::vector<Case> cases = {
      {20, "a cycle of bases"}, {39, "a line that is no equilibrium, then a singular basis"},
      {44, "a singular basis"}, {52, "a singular basis"},
      {72, "a singular basis"}, {177, "a line that is no equilibrium"}};
  for (const Case &c : cases) {
    const std::string file = TreeBench::TreeText(TreeBench::Shape::RandomRecall, c.nodes);
    SCOPED_TRACE(std::to_string(c.nodes) + " nodes, before: " + c.before);
    ExpectDistinctEquilibriaAtDepthSix(file);
    EXPECT_EQ(Lcp({"-q"}, file).status, 0);
  }
}

TEST(LcpTree, PathsThatFailAlsoOnScaledPayoffsAreFollowedExactly) {
  // Payoffs near 10^6: one row's floating path failed also in the search on
  // scaled payoffs. That row's path is followed in exact arithmetic from the
  // level's basis; the search ends normally, every line an equilibrium and
  // none twice.
  struct Case {
    int nodes;
    const char *before;
  };
  const std::vector<Case> cases = {{112, "a singular basis"},
                                   {136, "a cycle of bases"},
                                   {157, "a basis that breaks the constraints"},
                                   {262, "a singular basis"}};
  for (const Case &c : cases) {
    const std::string file = TreeBench::TreeText(TreeBench::Shape::RandomRecall, c.nodes);
    SCOPED_TRACE(std::to_string(c.nodes) + " nodes, before: " + c.before);
    ExpectDistinctEquilibriaAtDepthSix(file);
  }
}

TEST(LcpTree, SmallLeducEndsItsWholeSearchOnAnEquilibriumOfTheGamesValue) {
  // Two ranks, 444 rows: every row of the second level follows a path of
  // thousands of pivots (rows side by side on workers) and each ends on a
  // ray, so the search ends with the one line of its first level. Its value
  // is the one the exact linear program gives.
  const std::string file = PokerBench::LeducText(2);
  const Zelvon::Game game = ReadGameText(file);
  const auto floating = Lcp({"-q", "-d", "10"}, file);
  ASSERT_EQ(floating.status, 0) << floating;
  EXPECT_EQ(floating.err, "");
  const auto lines = NashLines(floating.out);
  ASSERT_EQ(lines.size(), 1u) << floating;
  const auto exactLp = RunProgram(CliTest::ToolPath("zelvon-lp"), {"-q"}, file);
  ASSERT_EQ(exactLp.status, 0) << exactLp;
  const auto exactLines = NashLines(exactLp.out);
  ASSERT_EQ(exactLines.size(), 1u) << exactLp;
  TreeRegret<Rational> value(game, exactLines[0]);
  EXPECT_EQ(value.Regret(), Rational(0));
  TreeRegret<double> regret(game, lines[0], 1e-5);
  EXPECT_LE(regret.Regret(), 1e-5);
  EXPECT_NEAR(regret.Payoff(1), static_cast<double>(value.Payoff(1)), 1e-5);
}

TEST(LcpTree, KuhnPokerLinesAreEquilibriaOfValueMinusOneEighteenth) {
  const std::string file = PokerBench::KuhnText();
  const Zelvon::Game game = ReadGameText(file);
  const auto exact = Lcp({"-q"}, file);
  ASSERT_EQ(exact.status, 0) << exact;
  ASSERT_FALSE(NashLines(exact.out).empty()) << exact;
  for (const auto &values : NashLines(exact.out)) {
    TreeRegret<Rational> regret(game, values);
    EXPECT_EQ(regret.Regret(), Rational(0));
    EXPECT_EQ(regret.Payoff(1), Rational(-1, 18));
  }
  const auto floating = Lcp({"-q", "-d", "10"}, file);
  ASSERT_EQ(floating.status, 0) << floating;
  ASSERT_EQ(NashLines(floating.out).size(), NashLines(exact.out).size()) << floating;
  for (const auto &values : NashLines(floating.out)) {
    // Six significant digits are printed.
    TreeRegret<double> regret(game, values, 1e-5);
    EXPECT_LE(regret.Regret(), 1e-5);
    EXPECT_NEAR(regret.Payoff(1), -1.0 / 18.0, 1e-5);
  }
}
