/*
 * Runs GNM on small strategic-form games and checks both the equilibria it returns and the text it
 * writes. A payoff table becomes a game, a perturbation vector scaled to length 1 picks the
 * starting point, and the run's profiles are judged by their regret in the original table. Games
 * with a known answer are compared with exact output lines; for random games it is enough that
 * each returned profile is an equilibrium and that some are found.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "qxfixtures.h"
#include "tools/qx/gnm.h"

namespace {

using qxtest::Table;

struct GnmRun {
  std::vector<cvector> equilibria;
  std::string output;
};

// The perturbation needs one entry per strategy over all players and must not be all zeros, since
// it is divided by its norm. GNM rescales g in place, which here touches only the local copy, so
// callers can reuse their vector.
GnmRun RunGnm(const Table &t, const std::vector<double> &perturbation) {
  auto game = t.game();
  cvector g = qxtest::ToCvector(perturbation);
  g /= g.norm();
  GnmRun run;
  std::ostringstream out;
  GNM(*game, g, run.equilibria, GnmSettings(), out);
  run.output = out.str();
  return run;
}

// Whole numbers from a fixed seed. Ties between entries are possible but rare in so wide a range.
std::vector<double> RandomPerturbation(int length, unsigned seed) {
  std::mt19937 engine(seed);
  std::uniform_int_distribution<int> draw(0, 32767);
  std::vector<double> g(length);
  for (double &x : g)
    x = draw(engine);
  return g;
}

// Every equilibrium returned (and printed) is one of the game.
void ExpectAllEquilibria(const Table &t, const GnmRun &run, double tol) {
  for (const cvector &eq : run.equilibria) {
    EXPECT_LE(qxtest::Regret(t, qxtest::ToStd(eq)), tol);
  }
  // Counts the printed equilibria. rfind with position 0 matches at the start of the line only, so
  // lines of another kind are skipped.
  size_t lines = 0;
  std::istringstream in(run.output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("NE,", 0) == 0)
      lines++;
  }
  EXPECT_EQ(lines, run.equilibria.size());
}

TEST(GnmTest, PureEquilibriumThatAnswersThePerturbation) {
  // Prisoner's dilemma, scaled to [0, 1]; the perturbation favours defection.
  const Table pd = qxtest::Bimatrix(2, 2, {0.6, 0, 1, 0.2}, {0.6, 1, 0, 0.2});
  // In each pair the second entry is larger, and the second strategy is also dominant (1 beats 0.6
  // and 0.2 beats 0), so the start already agrees with the game's only equilibrium.
  const GnmRun run = RunGnm(pd, {1, 2, 1, 2});
  ASSERT_EQ(run.equilibria.size(), 1u);
  EXPECT_EQ(run.output, "NE,0.000000,1.000000,0.000000,1.000000\n");
}

TEST(GnmTest, MatchingPenniesFromEveryStart) {
  // The players' interests are opposed, so there is only the even mixture, and each direction must
  // end there after finding it once.
  const Table mp = qxtest::Bimatrix(2, 2, {1, 0, 0, 1}, {0, 1, 1, 0});
  for (const std::vector<double> &g :
       {std::vector<double>{1, 2, 3, 4}, {4, 1, 1, 4}, {2, 1, 3, 1}}) {
    const GnmRun run = RunGnm(mp, g);
    ASSERT_EQ(run.equilibria.size(), 1u);
    EXPECT_EQ(run.output, "NE,0.500000,0.500000,0.500000,0.500000\n");
  }
}

TEST(GnmTest, BattleOfTheSexesFindsSeveralEquilibria) {
  // Three equilibria; a path from one pure equilibrium passes the others.
  const Table bos = qxtest::Bimatrix(2, 2, {1, 0, 0, 0.5}, {0.5, 0, 0, 1});
  // Keeps the largest number found by a single run. One seed has to reach all three equilibria,
  // and none may return more, which would mean a duplicate. The third one is mixed, with 2/3 and
  // 1/3 for the first player.
  size_t most = 0;
  for (unsigned seed = 1; seed <= 10; seed++) {
    const GnmRun run = RunGnm(bos, RandomPerturbation(4, seed));
    ExpectAllEquilibria(bos, run, 1e-9);
    most = std::max(most, run.equilibria.size());
  }
  EXPECT_EQ(most, 3u);
}

TEST(GnmTest, CyclicPenniesOfThreePlayers) {
  const Table t = qxtest::CyclicPennies();
  for (unsigned seed = 1; seed <= 3; seed++) {
    const GnmRun run = RunGnm(t, RandomPerturbation(6, seed));
    // Asserted before the loop below reads element 0.
    ASSERT_GE(run.equilibria.size(), 1u);
    ExpectAllEquilibria(t, run, 1e-9);
    for (int i = 0; i < 6; i++)
      EXPECT_NEAR(run.equilibria[0][i], 0.5, 1e-9);
  }
}

TEST(GnmTest, RandomGamesOfTwoToFourPlayers) {
  struct Case {
    std::vector<int> actions;
    double tol;
  };
  // Games with three or more players get a looser bound than those with two.
  const Case cases[] = {
      {{3, 3}, 1e-9},    {{4, 5}, 1e-9},       {{2, 2, 2}, 1e-8},
      {{3, 3, 3}, 1e-8}, {{2, 3, 2, 2}, 1e-8}, {{3, 3, 3, 3}, 1e-8},
  };
  for (const Case &c : cases) {
    int found = 0;
    for (unsigned seed = 1; seed <= 6; seed++) {
      Table t = qxtest::RandomToolkitTable(c.actions, seed);
      for (double &x : t.payoffs)
        x /= 20.0;
      const GnmRun run = RunGnm(t, RandomPerturbation(t.total(), 100 + seed));
      SCOPED_TRACE(::testing::Message() << t.players() << " players, seed " << seed);
      ExpectAllEquilibria(t, run, c.tol);
      // A single seed may yield nothing without failing the test; only the total over six seeds
      // must be positive.
      found += static_cast<int>(run.equilibria.size());
    }
    EXPECT_GT(found, 0) << c.actions.size() << " players";
  }
}

TEST(GnmTest, SingleStrategyPlayersAndOnePlayerGames) {
  // With one strategy each there is a single profile, so no path has to be followed. A game with
  // one player is refused with an exception instead.
  const Table trivial{{1, 1, 1}, {0.5, 0.25, 1}};
  const GnmRun run = RunGnm(trivial, {1, 1, 1});
  EXPECT_EQ(run.output, "NE,1.000000,1.000000,1.000000\n");

  const Table alone{{3}, {0.1, 0.9, 0.5}};
  auto game = alone.game();
  cvector g(3, 1.0);
  std::vector<cvector> eq;
  std::ostringstream out;
  EXPECT_THROW(GNM(*game, g, eq, GnmSettings(), out), qxGameException);
}

TEST(GnmTest, TiedPerturbationDoesNotDivideByZero) {
  // Player 0's two best entries of g are equal.
  const Table t =
      qxtest::Bimatrix(3, 2, {0.3, 0.9, 0.8, 0.1, 0.5, 0.5}, {0.2, 0.6, 0.7, 0.4, 0.1, 1.0});
  // The first three entries belong to player 0. A difference of 5 - 5 used as a divisor would
  // spread infinities or NaN, hence the finiteness check on each coordinate.
  const GnmRun run = RunGnm(t, {5, 5, 1, 2, 3});
  ExpectAllEquilibria(t, run, 1e-9);
  for (const cvector &eq : run.equilibria) {
    for (int i = 0; i < eq.getm(); i++)
      EXPECT_TRUE(std::isfinite(eq[i]));
  }
}

TEST(GnmTest, VerboseLinesAndScaledPerturbation) {
  const Table mp = qxtest::Bimatrix(2, 2, {1, 0, 0, 1}, {0, 1, 1, 0});
  auto game = mp.game();
  cvector g = qxtest::ToCvector({1, 2, 3, 4});
  g /= g.norm();
  // Saved because GNM changes g itself; a caller who needs the original direction must copy it
  // first.
  const double before = g[3];
  std::vector<cvector> eq;
  std::ostringstream out;
  GnmSettings settings;
  settings.verbose = true;
  settings.numDecimals = 3;
  GNM(*game, g, eq, settings, out);
  EXPECT_GT(g[3], before); // scaled in place by the starting bound
  std::istringstream in(out.str());
  std::string line;
  std::getline(in, line);
  // The start is the best answer to the perturbation alone: 2 beats 1 and 4 beats 3, so both
  // players begin with their second strategy.
  EXPECT_EQ(line, "start,0.000,1.000,0.000,1.000");
  int supportChanges = 0;
  // After the start line, anything that is not an equilibrium must be a support change, labelled
  // by a number with a decimal point in front of the first comma.
  for (; std::getline(in, line);) {
    if (line.rfind("NE,", 0) == 0) {
      EXPECT_EQ(line, "NE,0.500,0.500,0.500,0.500");
      continue;
    }
    supportChanges++;
    const std::string label = line.substr(0, line.find(','));
    EXPECT_NO_THROW((void)std::stod(label)) << line;
    EXPECT_NE(label.find('.'), std::string::npos);
  }
  EXPECT_GT(supportChanges, 0);
}

} // namespace
