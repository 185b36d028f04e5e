// zelvon-gnm and zelvon-ipa as programs: options, messages, statuses, and
// every "NE" line checked as an equilibrium of the game it came from.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../common/run_program.h"
#include "../common/test_games.h"
#include "qxfixtures.h"

namespace {

using CliTest::Lines;
using CliTest::Numbers;
using CliTest::RunProgram;
using CliTest::RunResult;
using CliTest::ToolPath;
using qxtest::Table;

// The table format with the payoff-list body.
std::string NfgText(const Table &t) {
  // The stream's default six significant digits hold these tables exactly, because their payoffs
  // are small integers.
  std::ostringstream text;
  text << "NFG 1 R \"test\" { ";
  for (int p = 0; p < t.players(); p++)
    text << "\"P" << p + 1 << "\" ";
  text << "}\n\n{ ";
  for (int p = 0; p < t.players(); p++) {
    text << "{ ";
    for (int k = 0; k < t.actions[p]; k++)
      text << "\"s" << k + 1 << "\" ";
    text << "}\n";
  }
  text << "}\n\"\"\n\n";
  // The file goes profile by profile while Table goes player by player, so the loops transpose;
  // FromPayoffList does the inverse. The Prisoner's Dilemma comes out as 3 3, 5 0, 0 5, 1 1, its
  // second line being row 2 against column 1.
  for (int index = 0; index < t.profiles(); index++) {
    for (int p = 0; p < t.players(); p++) {
      text << t.payoffs[static_cast<size_t>(p) * t.profiles() + index] << " ";
    }
    text << "\n";
  }
  return text.str() + "\n";
}

// Scales the regret tolerance to the payoffs. A constant game has range 0, which leaves no room
// for rounding.
double PayoffRange(const Table &t) {
  double low = t.payoffs[0], high = t.payoffs[0];
  for (double x : t.payoffs) {
    low = std::min(low, x);
    high = std::max(high, x);
  }
  return high - low;
}

// Every "NE" line of the output is an equilibrium of t, within the given
// fraction of the payoff range; returns how many.
int CheckEquilibria(const Table &t, const std::string &out, double tolerance = 1e-6) {
  int count = 0;
  for (const std::string &line : Lines(out)) {
    if (line.rfind("NE,", 0) != 0)
      continue;
    const std::vector<double> sigma = Numbers(line);
    EXPECT_EQ(static_cast<int>(sigma.size()), t.total()) << line;
    // EXPECT_EQ only records the failure, so this check is what keeps Regret from indexing past
    // the end of a short line.
    if (static_cast<int>(sigma.size()) != t.total())
      continue;
    // Regret is infinite for a vector that is no profile, so bad weights fail here too. The line
    // is counted even then.
    EXPECT_LE(qxtest::Regret(t, sigma), tolerance * PayoffRange(t)) << line;
    count++;
  }
  return count;
}

// The second strategy strictly dominates for both players: it pays 5 rather than 3, or 1 rather
// than 0. Hence 0,1,0,1 is the only equilibrium. The table is built on the first call and then
// shared.
const Table &PrisonersDilemma() {
  static const Table pd = qxtest::Bimatrix(2, 2, {3, 0, 5, 1}, {3, 5, 0, 1});
  return pd;
}

// These strings both start the programs and form the prefix of the expected error messages.
const std::string gnm = ToolPath("zelvon-gnm");
const std::string ipa = ToolPath("zelvon-ipa");

TEST(QxCliTest, OnePlayerIsRefused) {
  for (const std::string &program : {gnm, ipa}) {
    const Table alone{{3}, {1, 2, 3}};
    const RunResult single = RunProgram(program, {"-q"}, NfgText(alone));
    EXPECT_EQ(single.status, 1);
    EXPECT_EQ(single.out, "");
    EXPECT_EQ(single.err, program + ": The game must have at least two players.\n");
  }
}

TEST(QxCliTest, PrisonersDilemmaIsSolvedByBoth) {
  const std::string game = NfgText(PrisonersDilemma());
  const RunResult viaIpa = RunProgram(ipa, {"-q", "-S"}, game);
  EXPECT_EQ(viaIpa.status, 0) << viaIpa;
  EXPECT_EQ(viaIpa.out, "NE,0.000000,1.000000,0.000000,1.000000\n");
  const RunResult decimals = RunProgram(ipa, {"-q", "-d", "0"}, game);
  EXPECT_EQ(decimals.out, "NE,0,1,0,1\n");

  // Three starts lead to the one equilibrium there is, and it is printed each time: repeats are
  // not merged.
  const RunResult viaGnm = RunProgram(gnm, {"-q", "-n", "3"}, game);
  EXPECT_EQ(viaGnm.status, 0) << viaGnm;
  EXPECT_EQ(viaGnm.out, "NE,0.000000,1.000000,0.000000,1.000000\n"
                        "NE,0.000000,1.000000,0.000000,1.000000\n"
                        "NE,0.000000,1.000000,0.000000,1.000000\n");
}

TEST(QxCliTest, RandomGamesOfTwoToFourPlayers) {
  const std::vector<std::vector<int>> shapes = {{3, 3},    {4, 2},       {2, 2, 2},
                                                {3, 2, 3}, {2, 2, 2, 2}, {3, 2, 2, 2}};
  unsigned seed = 40;
  int gnmLines = 0;
  for (const auto &actions : shapes) {
    for (int repeat = 0; repeat < 3; repeat++) {
      const Table t = qxtest::RandomToolkitTable(actions, seed++);
      SCOPED_TRACE(::testing::Message() << actions.size() << " players, seed " << seed - 1);
      const std::string game = NfgText(t);
      // Regret wants each player's weights to sum to 1 within 1e-7. Thirds printed with six
      // decimals sum to 0.999999, off by 1e-6, and would count as no profile, hence ten decimals.
      const RunResult viaIpa = RunProgram(ipa, {"-q", "-d", "10"}, game);
      EXPECT_EQ(viaIpa.status, 0) << viaIpa;
      EXPECT_EQ(CheckEquilibria(t, viaIpa.out), 1) << viaIpa;
      const RunResult viaGnm = RunProgram(gnm, {"-q", "-d", "10", "-n", "2"}, game);
      EXPECT_EQ(viaGnm.status, 0) << viaGnm;
      gnmLines += CheckEquilibria(t, viaGnm.out);
    }
  }
  // Each game must give one ipa line, but a single gnm run is allowed none or several, so its
  // lines are counted over all 6 * 3 = 18 games: more than one per game on average.
  EXPECT_GT(gnmLines, 18);
}

TEST(QxCliTest, IpaIsUnmovedByAddingAConstantToEveryPayoff) {
  // Negative payoffs at the start profile once ended Lemke-Howson on a vector
  // that was no profile. Each game and the same game with 10 added to every
  // payoff give the same line.
  struct Case {
    const char *name;
    Table table;
  };
  const Case cases[] = {
      {"2x3, all negative",
       qxtest::FromPayoffList({2, 3}, {-8, -6, -1, -2, -1, -6, -2, -4, -2, -3, -7, -1})},
      {"2x5", qxtest::FromPayoffList(
                  {2, 5}, {-8, 8, -5, -4, 6, 4, 1, 0, 0, -1, -1, 3, -2, 0, 6, 8, 3, -6, -4, -4})},
      {"2x2x2, all negative",
       qxtest::FromPayoffList({2, 2, 2}, {-4, -7, -1, -1, -6, -8, -5, -6, -3, -3, -2, -3,
                                          -5, -9, -7, -9, -3, -2, -2, -9, -8, -3, -1, -2})},
      {"3x2x2", qxtest::FromPayoffList({3, 2, 2}, {0, 2, -3, -3, -5, -5, 3,  -3, 5,  1,  -4, 4,
                                                   4, 0, 3,  -3, -3, 0,  -1, -3, 3,  -3, -4, -4,
                                                   1, 2, -2, -1, -3, -5, 2,  0,  -5, 4,  5,  1})},
      {"2x2x2x2, all negative",
       qxtest::FromPayoffList({2, 2, 2, 2},
                              {-9, -9, -9, -9, -4, -5, -8, -1, -4, -1, -6, -3, -5, -7, -6, -4,
                               -2, -7, -7, -9, -6, -7, -2, -8, -8, -7, -5, -3, -5, -9, -9, -1,
                               -4, -2, -1, -2, -6, -7, -9, -9, -9, -1, -9, -3, -7, -6, -7, -9,
                               -8, -9, -1, -6, -7, -3, -6, -1, -1, -3, -7, -1, -5, -8, -5, -9})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Table shifted = c.table;
    // The lowest payoff in the cases is -9, so every shifted payoff is at least 1. A common
    // constant changes no difference between payoffs, so the equilibria and the payoff range stay
    // the same.
    for (double &x : shifted.payoffs)
      x += 10.0;
    const RunResult run = RunProgram(ipa, {"-q"}, NfgText(c.table));
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_EQ(CheckEquilibria(c.table, run.out), 1) << run;
    const RunResult runShifted = RunProgram(ipa, {"-q"}, NfgText(shifted));
    EXPECT_EQ(runShifted.out, run.out);
    EXPECT_EQ(CheckEquilibria(shifted, runShifted.out), 1) << runShifted;
  }
}

TEST(QxCliTest, IpaReportsARunThatDoesNotConverge) {
  // On this table the approximation keeps moving until its pass bound.
  const Table t = qxtest::RandomToolkitTable({4, 3, 2}, 1027);
  // The outcome belongs to this exact table: another shape, seed or draw range in
  // RandomToolkitTable gives other payoffs, on which the run may converge.
  const RunResult run = RunProgram(ipa, {"-q"}, NfgText(t));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, ipa + ": The polymatrix approximation did not converge.\n");
}

TEST(QxCliTest, GnmVerboseAndRepeatable) {
  const Table bos = qxtest::Bimatrix(2, 2, {2, 0, 0, 1}, {1, 0, 0, 2});
  const std::string game = NfgText(bos);
  const RunResult run = RunProgram(gnm, {"-q", "-v", "-d", "3"}, game);
  EXPECT_EQ(run.status, 0) << run;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 3u) << run;
  ASSERT_EQ(lines[0].rfind("pert,", 0), 0u) << run;
  double length = 0.0;
  for (double x : Numbers(lines[0])) {
    EXPECT_GE(x, 0.0);
    EXPECT_LE(x, 1.0);
    length += x * x;
  }
  // Four entries rounded by at most 0.0005 each move the squared length by about 0.002 at most,
  // since the entries of a unit vector of four sum to at most 2.
  EXPECT_NEAR(length, 1.0, 1e-2); // three decimals
  EXPECT_EQ(lines[1].rfind("start,", 0), 0u);
  for (double x : Numbers(lines[1]))
    EXPECT_TRUE(x == 0.0 || x == 1.0) << lines[1];
  for (const std::string &line : lines) {
    // Comparing lengths pins four fields of three decimals, 4 * 5 + 3 = 23 characters, so a minus
    // sign or a fifth field would fail.
    const std::string value = line.substr(line.find(',') + 1);
    EXPECT_EQ(value.size(), std::string("0.000,0.000,0.000,0.000").size()) << line;
  }
  // The mixed equilibrium 2/3, 1/3, 1/3, 2/3 rounds to 0.667,0.333,0.333,0.667, whose regret is
  // near 0.0007. The wider tolerance allows 1e-2 times the range of 2, or 0.02.
  EXPECT_GT(CheckEquilibria(bos, run.out, 1e-2), 0);
  // A second run must repeat the first exactly, perturbations included.
  EXPECT_EQ(RunProgram(gnm, {"-q", "-v", "-d", "3"}, game).out, run.out);

  const RunResult none = RunProgram(gnm, {"-q", "-n", "0"}, game);
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
}

TEST(QxCliTest, GnmReadsPerturbationFiles) {
  const Table t = qxtest::RandomToolkitTable({3, 3}, 5);
  const std::string path = std::string(::testing::TempDir()) + "qx_perturbations.txt";
  {
    // The inner scope closes and flushes the file before the program reads it.
    std::ofstream file(path);
    // An all-zero vector is skipped; reading stops at the line that fails.
    file << "1,2,3,4,5,6\n0,0,0,0,0,0\n6 ,5, 4,3,2,1 and more\n1,2,x,4,5,6\n1,1,1,1,1,1\n";
  }
  const RunResult run = RunProgram(gnm, {"-q", "-v", "-n", "5", "-s", path}, NfgText(t));
  EXPECT_EQ(run.status, 0) << run;
  int perts = 0;
  for (const std::string &line : Lines(run.out))
    perts += (line.rfind("pert,", 0) == 0);
  // The file's first and third lines give the two, although -n asks for five. Spaces around commas
  // and text after the sixth number are accepted, and the last line is never reached.
  EXPECT_EQ(perts, 2) << run;
  CheckEquilibria(t, run.out);

  // A directory must be refused just like a file that does not exist.
  for (const std::string &unreadable : {path + ".absent", std::string(::testing::TempDir())}) {
    const RunResult missing = RunProgram(gnm, {"-q", "-s", unreadable}, NfgText(t));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, gnm + ": Cannot read start file " + unreadable + ".\n");
  }
  std::remove(path.c_str());
}

TEST(QxCliTest, ConstantGamesAndTrees) {
  // Every profile of a game paying everyone the same is an equilibrium.
  const Table flat{{2, 2}, {4, 4, 4, 4, 4, 4, 4, 4}};
  // With a payoff range of 0 the lines are checked for form only. gnm may print none, while ipa
  // must print exactly one.
  const RunResult viaGnm = RunProgram(gnm, {"-q"}, NfgText(flat));
  EXPECT_EQ(viaGnm.status, 0) << viaGnm;
  for (const std::string &line : Lines(viaGnm.out)) {
    EXPECT_EQ(line.rfind("NE,", 0), 0u) << line;
    EXPECT_EQ(Numbers(line).size(), 4u);
  }
  const RunResult viaIpa = RunProgram(ipa, {"-q"}, NfgText(flat));
  EXPECT_EQ(viaIpa.status, 0) << viaIpa;
  EXPECT_EQ(Lines(viaIpa.out).size(), 1u);

  // Player 1 chooses L or R; after R player 2 chooses l or r. The reduced
  // strategic form has two strategies each.
  const std::string tree = "EFG 2 R \"entry\" { \"P1\" \"P2\" }\n\"\"\n\n"
                           "p \"\" 1 1 \"\" { \"L\" \"R\" } 0\n"
                           "t \"\" 1 \"\" { 1, 4 }\n"
                           "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                           "t \"\" 2 \"\" { 0, 0 }\n"
                           "t \"\" 3 \"\" { 2, 2 }\n";
  // L ends the game before player 2 moves, so its row pays 1, 4 in both columns; R pays 0, 0
  // against l and 2, 2 against r.
  const Table form = qxtest::Bimatrix(2, 2, {1, 1, 0, 2}, {4, 4, 0, 2});
  for (const std::string &program : {gnm, ipa}) {
    const RunResult run = RunProgram(program, {"-q"}, tree);
    EXPECT_EQ(run.status, 0) << run;
    // Both (L, l) and (R, r) are equilibria, so any number of valid lines above zero will do.
    EXPECT_GT(CheckEquilibria(form, run.out), 0) << run;
  }
}

} // namespace
