// zelvon-lp as a program: options, messages and statuses, the documented
// result lines, and every "NE" line checked as an equilibrium, exactly in
// Rational, with its value against an independent computation.

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../../../bench/poker_games.h"
#include "../common/cli_cases.h"
#include "../lcp/lcp_check.h"
#include "../common/run_program.h"
#include "libzelvon/behav.h"
#include "libzelvon/file.h"
#include "libzelvon/mixed.h"
#include "libzelvon/stratspt.h"
#include "lp_oracle.h"
#include "tools/lp/nfglp.h"

namespace {

using CliTest::RunProgram;
using CliTest::RunResult;
using LpTest::Lines;
using LpTest::LineValues;
using Zelvon::Rational;

// Runs the solver on small games written as text and judges the single line of probabilities it
// prints. A test passes its game text through SolvedLine, which insists on a clean run, and hands
// the line to a checker that rebuilds the profile, tests that neither player gains by deviating,
// and returns player 1's payoff. The tests then compare that payoff with a value found another
// way, or between exact and decimal runs. Exact runs are held to tolerance 0, decimal ones to a
// tolerance fitted to the payoffs. The checkers record failures and carry on, so one bad line can
// produce several messages.
const std::string Program = CliTest::ToolPath("zelvon-lp");

RunResult RunLp(const std::vector<std::string> &args, const std::string &input) {
  return RunProgram(Program, args, input);
}

// The one "NE" line of a successful quiet run.
std::string SolvedLine(const std::vector<std::string> &args, const std::string &input) {
  const RunResult r = RunLp(args, input);
  EXPECT_EQ(r.status, 0) << r;
  EXPECT_EQ(r.err, "") << r;
  const std::vector<std::string> lines = Lines(r.out);
  EXPECT_EQ(lines.size(), 1u) << r;
  // The expectations above record a failure without leaving the function, so this test is what
  // keeps lines[0] in range. Just the prefix is compared, because a game without decisions prints
  // a bare "NE" with no comma after it. The empty string returned on failure makes the caller's
  // own checks fail too.
  if (lines.size() != 1 || lines[0].rfind("NE", 0) != 0) {
    ADD_FAILURE() << "no result line: " << r;
    return "";
  }
  return lines[0];
}

Zelvon::Game Read(const std::string &text) {
  std::istringstream in(text);
  return Zelvon::ReadGame(in);
}

Rational Abs(const Rational &x) { return x < Rational(0) ? -x : x; }

// A mixed profile of the game's table from a result line: its players'
// regrets (the library's payoffs) must be at most tolerance; returns
// player 1's payoff.
Rational CheckTableLine(const Zelvon::Game &game, const std::string &line,
                        const Rational &tolerance) {
  // The strategies are built before a support is taken from the game; ReducedTable keeps the same
  // order, and so does the test that calls SolveStrategic directly.
  game->BuildComputedValues();
  const Zelvon::StrategySupport support(game);
  Zelvon::MixedStrategyProfile<Rational> profile(support);
  const std::vector<Rational> values = LineValues(line);
  EXPECT_EQ(static_cast<int>(values.size()), profile.Length()) << line;
  // A line of the wrong length has already been recorded as a failure; leaving here keeps the loop
  // below from reading past the end of values. The profile counts from 1 and the vector from 0,
  // hence the shift by one.
  if (static_cast<int>(values.size()) != profile.Length()) {
    return Rational(0);
  }
  for (int i = 1; i <= profile.Length(); i++) {
    profile[i] = values[static_cast<size_t>(i - 1)];
  }
  for (int pl = 1; pl <= 2; pl++) {
    Rational sum(0);
    const Rational payoff = profile.GetPayoff(pl);
    for (int s = 1; s <= support.NumStrategies(pl); s++) {
      const Zelvon::GameStrategy strategy = support.GetStrategy(pl, s);
      EXPECT_GE(profile[strategy], -tolerance) << line;
      sum += profile[strategy];
      // Testing pure strategies is enough: a mixed deviation pays a weighted average of these
      // values, so it cannot gain more than the best of them. With tolerance 0 this makes the line
      // an exact equilibrium once the signs and sums hold as well.
      EXPECT_LE(profile.GetStrategyValue(strategy) - payoff, tolerance)
          << "player " << pl << " gains by strategy " << s << ": " << line;
    }
    EXPECT_LE(Abs(sum - Rational(1)), tolerance) << line;
  }
  return profile.GetPayoff(1);
}

// The same for a behaviour profile of a tree; its payoffs agree with the
// library's.
Rational CheckTreeLine(const Zelvon::Game &game, const std::string &line,
                       const Rational &tolerance) {
  const std::vector<Rational> values = LineValues(line);
  const LpTest::TreeProfile profile(game, values);
  EXPECT_EQ(values.size(), profile.Length()) << line;
  Zelvon::MixedBehavProfile<Rational> library{Zelvon::BehavSupport(game)};
  // A length mismatch skips just the comparison with the library, whose profile is filled by
  // index; the checks after it still run on the profile built from the line.
  if (static_cast<int>(values.size()) == library.Length()) {
    for (int i = 1; i <= library.Length(); i++) {
      library[i] = values[static_cast<size_t>(i - 1)];
    }
    // Equality without a tolerance is right even for a line of rounded decimals. Both sides
    // compute in Rational from the same printed numbers, so rounding in the line affects them
    // alike; tolerance is kept for how far those numbers may be from an equilibrium.
    EXPECT_EQ(library.GetPayoff(1), profile.Payoff(1)) << line;
    EXPECT_EQ(library.GetPayoff(2), profile.Payoff(2)) << line;
  }
  EXPECT_TRUE(profile.IsDistribution(tolerance)) << line;
  EXPECT_LE(profile.Regret(1), tolerance) << line;
  EXPECT_LE(profile.Regret(2), tolerance) << line;
  return profile.Payoff(1);
}

// Player pl's payoffs over the reduced strategies of a game's table, rows
// for player 1.
LpTest::RationalMatrix ReducedTable(const std::string &text, int pl = 1) {
  const Zelvon::Game game = Read(text);
  game->BuildComputedValues();
  const Zelvon::StrategySupport support(game);
  Zelvon::PureStrategyProfile cell(game);
  LpTest::RationalMatrix u(static_cast<size_t>(support.NumStrategies(1)));
  // One cell object serves the whole table: each SetStrategy replaces that player's choice and
  // leaves the other's, so player 1's stays fixed while the inner loop runs along a row. For
  // GuessTree the rows are {1, -1} for L and {-1, 1} for R.
  for (int j = 1; j <= support.NumStrategies(1); j++) {
    cell.SetStrategy(support.GetStrategy(1, j));
    for (int i = 1; i <= support.NumStrategies(2); i++) {
      cell.SetStrategy(support.GetStrategy(2, i));
      u[static_cast<size_t>(j - 1)].push_back(cell.GetPayoff<Rational>(pl));
    }
  }
  return u;
}

// A mixed profile of a tree's reduced strategic form from a result line,
// checked on the payoffs of the pure-strategy profiles; returns player 1's
// payoff.
Rational CheckReducedLine(const std::string &text, const std::string &line,
                          const Rational &tolerance) {
  // Both players' tables are built, so player 2's regret is measured on its own payoffs and not
  // derived from player 1's by assuming a constant sum. The array index is 0 or 1 where
  // ReducedTable takes 1 or 2.
  const LpTest::RationalMatrix u[2] = {ReducedTable(text, 1), ReducedTable(text, 2)};
  const size_t m = u[0].size(), k = u[0][0].size();
  const std::vector<Rational> values = LineValues(line);
  EXPECT_EQ(values.size(), m + k) << line;
  if (values.size() != m + k) {
    return Rational(0);
  }
  // The line lists player 1's m probabilities first, then player 2's k. A tree with 2 reduced
  // strategies for player 1 and 4 for player 2 gives six values, split after the second. The
  // length check above must come first, or these iterators could run past the end.
  const std::vector<Rational> x(values.begin(), values.begin() + static_cast<long>(m));
  const std::vector<Rational> y(values.begin() + static_cast<long>(m), values.end());
  for (const auto *p : {&x, &y}) {
    Rational sum(0);
    for (const Rational &v : *p) {
      EXPECT_GE(v, -tolerance) << line;
      sum += v;
    }
    EXPECT_LE(Abs(sum - Rational(1)), tolerance) << line;
  }
  Rational payoff[2] = {Rational(0), Rational(0)};
  // The expected payoff weighs each cell by x[j] * y[i], the chance that both strategies are drawn
  // independently. It is the yardstick for the two loops below, so it has to be complete before
  // either of them runs.
  for (int pl = 0; pl < 2; pl++) {
    for (size_t j = 0; j < m; j++) {
      for (size_t i = 0; i < k; i++) {
        payoff[pl] += x[j] * y[i] * u[pl][j][i];
      }
    }
  }
  // Each row is valued against player 2's mix y; a row worth more than payoff[0] would be a
  // profitable switch. The next loop does the same for the columns, weighted by x and read from
  // player 2's table.
  for (size_t j = 0; j < m; j++) {
    Rational value(0);
    for (size_t i = 0; i < k; i++) {
      value += y[i] * u[0][j][i];
    }
    EXPECT_LE(value - payoff[0], tolerance) << "player 1 gains by " << j + 1 << ": " << line;
  }
  for (size_t i = 0; i < k; i++) {
    Rational value(0);
    for (size_t j = 0; j < m; j++) {
      value += x[j] * u[1][j][i];
    }
    EXPECT_LE(value - payoff[1], tolerance) << "player 2 gains by " << i + 1 << ": " << line;
  }
  return payoff[0];
}

// Cells are listed with player 1's strategy changing fastest, and each holds player 1's payoff and
// then player 2's. The second pair, -1 1, is therefore row 2 against column 1. The other tables in
// these tests are read the same way.
const std::string MatchingPennies =
    "NFG 1 R \"mp\" { \"1\" \"2\" } { 2 2 }\n\n1 -1 -1 1 -1 1 1 -1\n";

// Player 1 chooses L or R without seeing chance; player 2 then guesses.
const std::string GuessTree = "EFG 2 R \"guess\" { \"1\" \"2\" }\n\"\"\n\n"
                              "p \"\" 1 1 \"\" { \"L\" \"R\" } 0\n"
                              "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                              "t \"\" 1 \"\" { 1, -1 }\n"
                              "t \"\" 2 \"\" { -1, 1 }\n"
                              "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                              "t \"\" 3 \"\" { -1, 1 }\n"
                              "t \"\" 4 \"\" { 1, -1 }\n";

//--------------------------------------------------------------------------
// Command line and messages
//--------------------------------------------------------------------------

TEST(LpProgram, GamesItCannotUse) {
  const std::string threePlayers = "NFG 1 R \"3\" { \"1\" \"2\" \"3\" } { 1 1 1 }\n\n0 0 0\n";
  // The payoffs sum to 6, 5, 5 and 2 over the four cells, so the table has no constant sum. The
  // three-player table pays 0 throughout, and each leaf of the forgetful tree sums to 0, so
  // neither of those could be refused for its sums.
  const std::string notConstSum = "NFG 1 R \"pd\" { \"1\" \"2\" } { 2 2 }\n\n3 3 5 0 0 5 1 1\n";
  // Player 1 forgets its first move.
  const std::string forgetful = "EFG 2 R \"absent-minded\" { \"1\" \"2\" }\n\"\"\n\n"
                                "p \"\" 1 1 \"\" { \"a\" \"b\" } 0\n"
                                "p \"\" 1 2 \"\" { \"c\" \"d\" } 0\n"
                                "t \"\" 1 \"\" { 1, -1 }\nt \"\" 2 \"\" { 0, 0 }\n"
                                "p \"\" 1 2 \"\" { \"c\" \"d\" } 0\n"
                                "t \"\" 3 \"\" { 0, 0 }\nt \"\" 4 \"\" { 2, -2 }\n";
  const struct {
    std::string input, message;
  } cases[] = {
      {threePlayers, "Error: Game does not have two players.\n"},
      {notConstSum, "Error: Game is not constant-sum.\n"},
      {forgetful, "Error: Game does not have perfect recall.\n"},
  };
  // The message is compared in full and the output must be empty, so a refused game cannot leave
  // half a result line for a script to pick up.
  for (const auto &c : cases) {
    const RunResult r = RunLp({"-q"}, c.input);
    EXPECT_EQ(r.status, 1) << r;
    EXPECT_EQ(r.err, c.message) << r;
    EXPECT_EQ(r.out, "") << r;
  }
  // Through its table the forgetful tree is solved.
  CheckReducedLine(forgetful, SolvedLine({"-q", "-S"}, forgetful), Rational(0));
}

// Neither player has a decision here, so there are no probabilities to list and the label stands
// alone. The expected line would differ if a separator were printed before checking that there is
// something to separate.
TEST(LpProgram, DeepTreeWithoutChoices) {
  EXPECT_EQ(SolvedLine({"-q"}, CliTest::DeepChanceTree(20000)), "NE");
}

//--------------------------------------------------------------------------
// Tables
//--------------------------------------------------------------------------

TEST(LpTable, DocumentedLines) {
  // The case with payoffs of K = 10^12 can be followed by hand. Player 1 puts p on row 1 so that
  // both columns pay the same: pK - (1 - p) = -pK + (1 - p), which gives p = 1/(K + 1), and player
  // 2 mixes evenly. In the table with an unused outcome, o2 sums to 10 but fills no cell, so the
  // game still counts as constant-sum. In the last case all cells pay 0, so any profile is an
  // equilibrium and the expected line pins which one is printed.
  const struct {
    std::vector<std::string> args;
    std::string input, line;
  } cases[] = {
      {{}, MatchingPennies, "NE,1/2,1/2,1/2,1/2"},
      {{"-d", "6"}, MatchingPennies, "NE,0.500000,0.500000,0.500000,0.500000"},
      {{"-d", "abc"}, "NFG 1 R \"x\" { \"1\" \"2\" } { 2 1 }\n\n1 -1 3 -3\n", "NE,0,1,1"},
      // Exact for any magnitudes: no payoff is taken for a missing bound.
      {{}, "NFG 1 R \"x\" { \"1\" \"2\" } { 1 1 }\n\n1000000000 -1000000000\n", "NE,1,1"},
      {{},
       "NFG 1 R \"x\" { \"1\" \"2\" } { 2 2 }\n\n1000000000000 -1000000000000 -1 1 "
       "-1000000000000 1000000000000 1 -1\n",
       "NE,1/1000000000001,1000000000000/1000000000001,1/2,1/2"},
      {{"-d", "2"}, "NFG 1 R \"x\" { \"1\" \"2\" } { 1 1 }\n\n1e12 -1e12\n", "NE,1.00,1.00"},
      // The smallest payoff among whole ones read before a fraction.
      {{}, "NFG 1 R \"x\" { \"1\" \"2\" } { 1 2 }\n\n-10 10 1/2 -1/2\n", "NE,1,1,0"},
      {{"-d", "1"}, "NFG 1 R \"x\" { \"1\" \"2\" } { 1 2 }\n\n-10 10 1/2 -1/2\n", "NE,1.0,1.0,0.0"},
      // Row 2 strictly dominates.
      {{},
       "NFG 1 R \"x\" { \"1\" \"2\" } { 3 2 }\n\n0 0 2 -2 1 -1 -1 1 3 -3 -2 2\n",
       "NE,0,1,0,1,0"},
      // Empty cells pay 0 to both; an unused outcome does not shift the table.
      {{},
       "NFG 1 R \"x\" { \"1\" \"2\" } { { \"a\" \"b\" } { \"c\" \"d\" } }\n\"\"\n"
       "{ { \"o1\" 3, -3 } { \"o2\" 5, 5 } }\n1 0 0 1\n",
       "NE,1/2,1/2,1/2,1/2"},
      {{},
       "NFG 1 R \"x\" { \"1\" \"2\" } { { \"a\" \"b\" } { \"c\" \"d\" } }\n\"\"\n"
       "{ { \"o1\" 5, 5 } }\n0 0 0 0\n",
       "NE,1,0,1,0"},
  };
  for (const auto &c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("-q");
    const std::string line = SolvedLine(args, c.input);
    EXPECT_EQ(line, c.line) << c.input;
    // Without options the solve is exact and has no rounding to excuse, so the regret must be 0.
    // The other cases, including the one whose decimals argument is not a number, share one loose
    // bound, since the text comparison above already fixes their digits.
    const Rational tolerance = c.args.empty() ? Rational(0) : Rational(1, 100);
    CheckTableLine(Read(c.input), line, tolerance);
  }
}

TEST(LpTable, SolverWritesToTheStreamPassed) {
  const Zelvon::Game game = Read(MatchingPennies);
  game->BuildComputedValues();
  LpSettings settings;
  // The setting is shared by both calls but shows in one of them: the Rational solve prints
  // fractions whatever numDecimals says, while the double solve prints two decimals. The expected
  // strings include the newline, which Lines would hide when the program itself is run.
  settings.numDecimals = 2;
  std::ostringstream exact, floating;
  SolveStrategic<Rational>(game, settings, exact);
  SolveStrategic<double>(game, settings, floating);
  EXPECT_EQ(exact.str(), "NE,1/2,1/2,1/2,1/2\n");
  EXPECT_EQ(floating.str(), "NE,0.50,0.50,0.50,0.50\n");
}

TEST(LpTable, FloatingPointBeyondItsRangeFailsLoudly) {
  // Shifted payoffs of 2e308 overflow a double.
  const std::string overflowing =
      "NFG 1 R \"x\" { \"1\" \"2\" } { 2 2 }\n\n1e308 -1e308 -1 1 -1e308 1e308 1 -1\n";
  const RunResult r = RunLp({"-q", "-d", "4"}, overflowing);
  EXPECT_EQ(r.status, 1) << r;
  EXPECT_EQ(r.out, "") << r;
  EXPECT_EQ(r.err,
            "Error: The simplex method ended at a solution whose probabilities are not a mixed "
            "strategy.\n")
      << r;
  // The same table is solvable in exact arithmetic, where 2e308 is just a long integer. This shows
  // that the failure above belongs to the range of a double and not to the game.
  CheckTableLine(Read(overflowing), SolvedLine({"-q"}, overflowing), Rational(0));
}

// Payoffs of 10^8 and 10^9 against the simplex's absolute tolerances: the
// unscaled floating solves of these end with negative probabilities or a
// numerically singular basis, and are solved scaled.
TEST(LpTable, LargePayoffsInFloatingPoint) {
  const std::string cases[] = {
      "NFG 1 R \"x\" { \"1\" \"2\" } { 3 3 }\n\n"
      "-488974850 488974850 272686665 -272686665 168723365 -168723365 -719919180 719919180 "
      "-205527342 205527342 966976506 -966976506 296908414 -296908414 18022223 -18022223 "
      "343724115 -343724115\n",
      "NFG 1 R \"x\" { \"1\" \"2\" } { 4 4 }\n\n"
      "24287590 -24287590 64608710 -64608710 210159 -210159 -28291649 28291649 -62811110 "
      "62811110 -50032096 50032096 81635125 -81635125 -98272603 98272603 -9181437 9181437 "
      "34964536 -34964536 24479301 -24479301 62322604 -62322604 -78306483 78306483 -10336114 "
      "10336114 48785844 -48785844 65530735 -65530735\n",
      "NFG 1 R \"x\" { \"1\" \"2\" } { 4 4 }\n\n"
      "-43902267 43902267 -96871468 96871468 39939938 -39939938 97566246 -97566246 -90288960 "
      "90288960 -57583784 57583784 -35857353 35857353 -95468633 95468633 -85249952 85249952 "
      "82898677 -82898677 -60473322 60473322 86502852 -86502852 -1405662 1405662 -35651945 "
      "35651945 -68558200 68558200 -9247943 9247943\n",
  };
  for (const std::string &input : cases) {
    SCOPED_TRACE(input);
    const Zelvon::Game game = Read(input);
    const Rational value = CheckTableLine(game, SolvedLine({"-q"}, input), Rational(0));
    const std::string line = SolvedLine({"-q", "-d", "10"}, input);
    // Ten decimals of probabilities against payoffs of 10^9.
    const Rational approx = CheckTableLine(game, line, Rational(1, 10));
    EXPECT_LE(Abs(approx - value), Rational(1, 10)) << line;
  }
}

TEST(LpTable, RandomTablesExactAndFloating) {
  std::mt19937 rng(20261226);
  for (int round = 0; round < 60; round++) {
    const int m = 1 + static_cast<int>(rng() % 5), k = 1 + static_cast<int>(rng() % 5);
    // The product takes the values -7, 0 or 7, so the solver also meets tables where player 2's
    // payoff is not simply the negative of player 1's.
    const int constant = static_cast<int>(rng() % 3) * 7 - 7;
    const LpTest::ConstSumTable t =
        LpTest::RandomConstSumTable(rng, m, k, round % 2 ? 3 : 50, constant);
    SCOPED_TRACE(t.text);
    const Rational value = CheckTableLine(Read(t.text), SolvedLine({"-q"}, t.text), Rational(0));
    // A constant-sum game may have many equilibria, but they share one value. Comparing values is
    // therefore fair even when the solver and the oracle would choose different strategies.
    EXPECT_EQ(value, LpTest::TableValue(t.u1)) << t.text;
    const Rational approx =
        CheckTableLine(Read(t.text), SolvedLine({"-q", "-d", "10"}, t.text), Rational(1, 1000000));
    // If neither player can gain more than e, the payoff lies within about e of the game's value.
    // The check before allowed 1e-6, so 1e-5 leaves room for sums that miss 1 slightly.
    EXPECT_LE(Abs(approx - value), Rational(1, 100000)) << t.text;
  }
}

//--------------------------------------------------------------------------
// Trees
//--------------------------------------------------------------------------

TEST(LpTree, SequenceFormAndStrategicForm) {
  EXPECT_EQ(SolvedLine({"-q"}, GuessTree), "NE,1/2,1/2,1/2,1/2");
  EXPECT_EQ(SolvedLine({"-q", "-d", "4"}, GuessTree), "NE,0.5000,0.5000,0.5000,0.5000");

  // Player 2 sees player 1's move: one set per move of player 1.
  const std::string seen = "EFG 2 R \"seen\" { \"1\" \"2\" }\n\"\"\n\n"
                           "p \"\" 1 1 \"\" { \"L\" \"R\" } 0\n"
                           "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                           "t \"\" 1 \"\" { 1, -1 }\nt \"\" 2 \"\" { -1, 1 }\n"
                           "p \"\" 2 2 \"\" { \"l\" \"r\" } 0\n"
                           "t \"\" 3 \"\" { -1, 1 }\nt \"\" 4 \"\" { 1, -1 }\n";
  const std::string tree = SolvedLine({"-q"}, seen);
  const std::string table = SolvedLine({"-q", "-S"}, seen);
  // Both lines have six numbers for different reasons. The tree line has two actions at each of
  // three information sets; the table line has 2 strategies for player 1 and 4 for player 2, one
  // for each pair of replies. The lengths cannot tell the forms apart, so each goes to its own
  // checker.
  EXPECT_EQ(LineValues(tree).size(), 6u);
  EXPECT_EQ(LineValues(table).size(), 6u);
  // Player 2 answers L with r and R with l, so player 1 gets -1 whichever move it makes.
  EXPECT_EQ(CheckTreeLine(Read(seen), tree, Rational(0)), Rational(-1));
  EXPECT_EQ(CheckReducedLine(seen, table, Rational(0)), Rational(-1));
}

TEST(LpTree, DocumentedLines) {
  const std::string noMoves = "EFG 2 R \"t\" { \"1\" \"2\" }\n\"\"\n\nt \"\" 1 \"\" { 2, -2 }\n";
  // Player 1 takes 5 at once; the set after R is never reached.
  const std::string unreached = "EFG 2 R \"t\" { \"1\" \"2\" }\n\"\"\n\n"
                                "p \"\" 1 1 \"\" { \"L\" \"R\" } 0\n"
                                "t \"\" 1 \"\" { 5, -5 }\n"
                                "p \"\" 1 2 \"\" { \"x\" \"y\" } 0\n"
                                "t \"\" 2 \"\" { 0, 0 }\nt \"\" 3 \"\" { 1, -1 }\n";
  // In the unreached game x pays 0 and y pays 1, so even odds are no best reply at that set. The
  // profile is still an equilibrium, because L pays 5 and the set is never reached. The expected
  // line fixes the even split as what is printed for a set its own player avoids.
  const struct {
    std::vector<std::string> args;
    std::string input, line;
  } cases[] = {
      {{}, noMoves, "NE"},
      {{"-d", "3"}, noMoves, "NE"},
      {{}, unreached, "NE,1,0,1/2,1/2"},
      {{"-d", "4"}, unreached, "NE,1.0000,0.0000,0.5000,0.5000"},
      // No outcomes at all: every profile is an equilibrium.
      {{},
       "EFG 2 R \"t\" { \"1\" \"2\" }\n\"\"\n\np \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
       "t \"\" 0\nt \"\" 0\n",
       "NE,1,0"},
  };
  for (const auto &c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("-q");
    const std::string line = SolvedLine(args, c.input);
    EXPECT_EQ(line, c.line) << c.input;
    CheckTreeLine(Read(c.input), line, c.args.empty() ? Rational(0) : Rational(1, 1000));
  }
}

TEST(LpTree, ChanceProbabilitiesAreExact) {
  // Chance picks the state (1/3, 2/3); player 1 knows it, player 2 does not.
  const std::string tree = "EFG 2 R \"t\" { \"1\" \"2\" }\n\"\"\n\n"
                           "c \"\" 1 \"\" { \"s\" 1/3 \"t\" 2/3 } 0\n"
                           "p \"\" 1 1 \"\" { \"a\" \"b\" } 0\n"
                           "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                           "t \"\" 1 \"\" { 3, -3 }\nt \"\" 2 \"\" { -1, 1 }\n"
                           "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                           "t \"\" 3 \"\" { 0, 0 }\nt \"\" 4 \"\" { 2, -2 }\n"
                           "p \"\" 1 2 \"\" { \"a\" \"b\" } 0\n"
                           "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                           "t \"\" 5 \"\" { -2, 2 }\nt \"\" 6 \"\" { 1, -1 }\n"
                           "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                           "t \"\" 7 \"\" { 4, -4 }\nt \"\" 8 \"\" { -3, 3 }\n";
  // The value is 4/15. Player 1 plays b in state s and, in state t, a with 3/5; player 2 plays l
  // with 2/5. Against l player 1 gets 2/3 * (3/5 * -2 + 2/5 * 4) = 4/15, and against r 1/3 * 2 +
  // 2/3 * (3/5 * 1 + 2/5 * -3) = 4/15. Since 1/3 has no finite binary form, a chance probability
  // passed through a double would break the equalities below.
  const Rational value = CheckTreeLine(Read(tree), SolvedLine({"-q"}, tree), Rational(0));
  EXPECT_EQ(value, LpTest::TableValue(ReducedTable(tree)));
  EXPECT_EQ(CheckReducedLine(tree, SolvedLine({"-q", "-S"}, tree), Rational(0)), value);
  CheckTreeLine(Read(tree), SolvedLine({"-q", "-d", "10"}, tree), Rational(1, 1000000));
}

TEST(LpTree, OutcomesAtInteriorNodesShiftEachPlayOnce) {
  // Every play collects two outcomes, so player 1's contingency payoffs lie
  // below every outcome's payoff; a leaf without an outcome pays 0.
  const std::string tree = "EFG 2 R \"t\" { \"1\" \"2\" }\n\"\"\n\n"
                           "p \"\" 1 1 \"\" { \"a\" \"b\" } 1 \"\" { -6, 6 }\n"
                           "p \"\" 2 1 \"\" { \"l\" \"r\" } 2 \"\" { -6, 6 }\n"
                           "t \"\" 3 \"\" { -5, 5 }\nt \"\" 4 \"\" { -1, 1 }\n"
                           "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                           "t \"\" 0\nt \"\" 5 \"\" { -6, 6 }\n";
  // Added along the paths, a pays -17 or -13 and b pays -6 or -12. Player 1 takes b, player 2
  // answers r, and the value is -12. An outcome left out or counted twice at an inner node would
  // change these sums.
  const Rational value = LpTest::TableValue(ReducedTable(tree));
  EXPECT_EQ(CheckTreeLine(Read(tree), SolvedLine({"-q"}, tree), Rational(0)), value);
  EXPECT_EQ(CheckReducedLine(tree, SolvedLine({"-q", "-S"}, tree), Rational(0)), value);
  CheckReducedLine(tree, SolvedLine({"-q", "-S", "-d", "8"}, tree), Rational(1, 1000000));
}

TEST(LpTree, SetsThatPlayer2KeepsUnreached) {
  // Player 2 moves first; after r player 1 must make r unattractive.
  const std::string tree =
      "EFG 2 R \"t\" { \"1\" \"2\" }\n\"\"\n\n"
      "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
      "p \"\" 1 1 \"\" { \"a\" \"b\" } 0\n"
      "t \"\" 1 \"\" { 3, -3 }\nt \"\" 2 \"\" { -3, 3 }\n"
      "p \"\" 1 2 \"\" { \"c\" \"d\" \"e\" } 0\n"
      "t \"\" 3 \"\" { 10, -10 }\nt \"\" 4 \"\" { -10, 10 }\nt \"\" 5 \"\" { 4, -4 }\n";
  // Player 2 keeps to l and loses 3, which holds only while r costs it at least as much. Player
  // 1's mix at the set after r must therefore pay 3 or more: e alone gives 4, while d alone gives
  // -10 and would invite r. A careless fill of that unreached set shows up as regret of player 2.
  EXPECT_EQ(CheckTreeLine(Read(tree), SolvedLine({"-q"}, tree), Rational(0)), Rational(3));
  CheckTreeLine(Read(tree), SolvedLine({"-q", "-d", "9"}, tree), Rational(1, 1000000));
}

// Payoffs of about 10^6: the floating simplex stopped phase 1 early on the
// unscaled program (an internal error) on the last two; matching pennies is
// solved as it is, to ten decimals.
TEST(LpTree, LargePayoffsInFloatingPoint) {
  const std::string header = "EFG 2 R \"t\" { \"1\" \"2\" }\n\"\"\n\n";
  const std::string cases[] = {
      header + "p \"\" 1 1 \"\" { \"H\" \"T\" } 0\n"
               "p \"\" 2 1 \"\" { \"h\" \"t\" } 0\n"
               "t \"\" 1 \"\" { 1000000, -1000000 }\nt \"\" 2 \"\" { -1000000, 1000000 }\n"
               "p \"\" 2 1 \"\" { \"h\" \"t\" } 0\n"
               "t \"\" 3 \"\" { -1000000, 1000000 }\nt \"\" 4 \"\" { 1000000, -1000000 }\n",
      // Chance first; player 2 does not see its move.
      header + "c \"\" 1 \"\" { \"x\" 1/3 \"y\" 2/3 } 0\n"
               "p \"\" 1 1 \"\" { \"a\" \"b\" } 0\n"
               "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
               "t \"\" 1 \"\" { 1300000, -1300000 }\nt \"\" 2 \"\" { -700000, 700000 }\n"
               "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
               "t \"\" 3 \"\" { -1100000, 1100000 }\nt \"\" 4 \"\" { 900000, -900000 }\n"
               "p \"\" 1 2 \"\" { \"a\" \"b\" \"c\" } 0\n"
               "p \"\" 2 2 \"\" { \"l\" \"r\" } 0\n"
               "t \"\" 5 \"\" { 500000, -500000 }\nt \"\" 6 \"\" { -1200000, 1200000 }\n"
               "p \"\" 2 2 \"\" { \"l\" \"r\" } 0\n"
               "t \"\" 7 \"\" { -300000, 300000 }\nt \"\" 8 \"\" { 1000000, -1000000 }\n"
               "t \"\" 9 \"\" { 100000, -100000 }\n",
      // Player 2 moves first and collects an outcome on the way.
      header + "p \"\" 2 1 \"\" { \"l\" \"r\" } 1 \"\" { 250000, -250000 }\n"
               "c \"\" 1 \"\" { \"s\" 1/2 \"t\" 1/2 } 0\n"
               "p \"\" 1 1 \"\" { \"a\" \"b\" } 0\n"
               "t \"\" 2 \"\" { 1700000, -1700000 }\nt \"\" 3 \"\" { -600000, 600000 }\n"
               "p \"\" 1 2 \"\" { \"a\" \"b\" } 0\n"
               "t \"\" 4 \"\" { -900000, 900000 }\nt \"\" 5 \"\" { 1100000, -1100000 }\n"
               "p \"\" 1 3 \"\" { \"c\" \"d\" } 0\n"
               "p \"\" 2 2 \"\" { \"x\" \"y\" } 0\n"
               "t \"\" 6 \"\" { 800000, -800000 }\nt \"\" 7 \"\" { -1300000, 1300000 }\n"
               "p \"\" 2 2 \"\" { \"x\" \"y\" } 0\n"
               "t \"\" 8 \"\" { -400000, 400000 }\nt \"\" 9 \"\" { 1200000, -1200000 }\n",
  };
  for (const std::string &input : cases) {
    SCOPED_TRACE(input);
    const Zelvon::Game game = Read(input);
    const Rational value = CheckTreeLine(game, SolvedLine({"-q"}, input), Rational(0));
    const std::string line = SolvedLine({"-q", "-d", "10"}, input);
    // Ten decimals of probabilities against payoffs of 10^6.
    const Rational approx = CheckTreeLine(game, line, Rational(1, 1000));
    EXPECT_LE(Abs(approx - value), Rational(1, 1000)) << line;
  }
}

TEST(LpTree, RandomTreesExactAndFloating) {
  int valued = 0;
  for (unsigned seed = 1; seed <= 60; seed++) {
    // The second argument runs through 2, 3 and 4 and the third alternates between 0 and 5 with
    // the parity of the seed, so the 60 trees cover each pairing ten times. The seed alone
    // identifies a failing tree, and the trace prints its text.
    const LpTest::RandomConstSumTree random(seed, 2 + static_cast<int>(seed % 3), seed % 2 ? 0 : 5);
    const std::string &text = random.Text();
    SCOPED_TRACE(text);
    const Zelvon::Game game = Read(text);
    // The default solve refuses a tree without perfect recall, so a bad tree from the generator is
    // stopped here and not mistaken for a solver failure.
    ASSERT_TRUE(game->IsPerfectRecall()) << text;
    const Rational value = CheckTreeLine(game, SolvedLine({"-q"}, text), Rational(0));
    const LpTest::RationalMatrix reduced = ReducedTable(text);
    // The independent value is computed just for reduced tables of up to 6 by 6. Larger trees are
    // still held to zero regret and to agreement between the tree solve and the table solve.
    if (reduced.size() <= 6 && reduced[0].size() <= 6) {
      EXPECT_EQ(value, LpTest::TableValue(reduced)) << text;
      valued++;
    }
    EXPECT_EQ(CheckReducedLine(text, SolvedLine({"-q", "-S"}, text), Rational(0)), value) << text;
    const Rational approx =
        CheckTreeLine(game, SolvedLine({"-q", "-d", "10"}, text), Rational(1, 1000000));
    EXPECT_LE(Abs(approx - value), Rational(1, 100000)) << text;
  }
  // Guards the size limit above: if the generator drifted towards larger trees, the comparison
  // with the independent value could quietly stop happening.
  EXPECT_GE(valued, 20);
}

} // namespace

//--------------------------------------------------------------------------
// Poker trees: the standard test games, at the sizes users bring
//--------------------------------------------------------------------------

namespace {

using LcpTest::TreeRegret;

// The result line's profile as TreeRegret reads it.
std::vector<std::string> TreeValues(const std::string &line) {
  std::vector<std::string> values;
  std::stringstream in(line);
  std::string field;
  // The first field is the label and is dropped. "NE,1/2,1/2" yields two strings and a bare "NE"
  // yields none. The fields stay text, so the same function serves the Rational and the double
  // check.
  std::getline(in, field, ',');
  while (std::getline(in, field, ',')) {
    values.push_back(field);
  }
  return values;
}

// The tree with every payoff, a whole number, multiplied by 10^6.
std::string TimesMillion(const std::string &text) {
  // The pattern wants two whole numbers in braces, so lists of quoted action names pass through
  // unchanged. A payoff written as a fraction or with a decimal point would not match either and
  // would stay unscaled without any warning, which is why the input must have whole payoffs.
  static const std::regex pair(R"(\{ (-?\d+), (-?\d+) \})");
  std::string scaled;
  size_t done = 0;
  for (auto m = std::sregex_iterator(text.begin(), text.end(), pair); m != std::sregex_iterator();
       ++m) {
    // Copies the text between the previous match and this one, then writes the scaled pair: "{ 1,
    // -1 }" becomes "{ 1000000, -1000000 }". The variable done marks the end of what has been
    // consumed; the return statement adds the rest, which is the whole text when nothing matched.
    scaled += text.substr(done, static_cast<size_t>(m->position()) - done);
    scaled += "{ " + std::to_string(std::stoll((*m)[1]) * 1000000) + ", " +
              std::to_string(std::stoll((*m)[2]) * 1000000) + " }";
    done = static_cast<size_t>(m->position() + m->length());
  }
  return scaled + text.substr(done);
}

} // namespace

TEST(LpPoker, KuhnHasTheExactValueMinusOneEighteenthInBothArithmetics) {
  const std::string file = PokerBench::KuhnText();
  const Zelvon::Game game = Read(file);
  TreeRegret<Rational> exact(game, TreeValues(SolvedLine({"-q"}, file)));
  EXPECT_EQ(exact.Regret(), Rational(0));
  // Zero regret alone would accept any equilibrium of a wrongly built tree; the known value of
  // Kuhn poker, -1/18 for the first player, ties the result to the right game.
  EXPECT_EQ(exact.Payoff(1), Rational(-1, 18));
  TreeRegret<double> floating(game, TreeValues(SolvedLine({"-q", "-d", "10"}, file)), 1e-9);
  EXPECT_LE(floating.Regret(), 1e-9);
  EXPECT_NEAR(floating.Payoff(1), -1.0 / 18.0, 1e-9);
}

TEST(LpPoker, LeducInFloatingPointIsAnEquilibriumOfItsValue) {
  // The floating-point simplex met a singular basis on this tree and ended
  // with an internal error; the value is the published one.
  const std::string file = PokerBench::LeducText(3);
  const Zelvon::Game game = Read(file);
  TreeRegret<double> floating(game, TreeValues(SolvedLine({"-q", "-d", "10"}, file)), 1e-9);
  EXPECT_LE(floating.Regret(), 1e-8);
  // The reference is given to six decimals, so the tolerance matches its last digit. The regret
  // bound above is far tighter and does the real work of showing an equilibrium.
  EXPECT_NEAR(floating.Payoff(1), -0.085606, 1e-6);
}

TEST(LpPoker, LeducWithPayoffsInMillionsHasItsValueInMillions) {
  // The floating-point simplex met a singular basis here before the
  // payoffs were scaled for it.
  const std::string file = TimesMillion(PokerBench::LeducText(3));
  const Zelvon::Game game = Read(file);
  TreeRegret<double> floating(game, TreeValues(SolvedLine({"-q", "-d", "10"}, file)), 1e-9);
  // In the units of the unscaled game this bound is 1e-9 and the one on the value below is 1e-6,
  // since both shrink by the factor of a million. The expected payoff is -0.085606 times that
  // factor.
  EXPECT_LE(floating.Regret(), 1e-3);
  EXPECT_NEAR(floating.Payoff(1), -85606.0, 1.0);
}

TEST(LpPoker, SmallLeducIsSolvedExactlyAndBothArithmeticsAgree) {
  const std::string file = PokerBench::LeducText(2);
  const Zelvon::Game game = Read(file);
  TreeRegret<Rational> exact(game, TreeValues(SolvedLine({"-q"}, file)));
  EXPECT_EQ(exact.Regret(), Rational(0));
  TreeRegret<double> floating(game, TreeValues(SolvedLine({"-q", "-d", "12"}, file)), 1e-9);
  EXPECT_LE(floating.Regret(), 1e-9);
  // No published number is needed for this size: the exact run, shown above to have zero regret,
  // supplies the reference value for the floating one.
  EXPECT_NEAR(floating.Payoff(1), static_cast<double>(exact.Payoff(1)), 1e-9);
}
