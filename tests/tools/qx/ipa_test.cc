/*
 * Checks IPA, an approximating solver that returns a single profile, together with the pieces
 * around it: the covering vector that perturbs the game, the Lemke-Howson step on a tableau, and
 * the regret measure. Most runs use the covering vector as perturbation, since a vector with equal
 * entries leaves the solver at its start. A status of ipaSolved says only that the iteration
 * ended, so the tests also compare the profile with a known answer or measure its regret.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qxfixtures.h"
#include "tools/qx/ipa.h"

namespace {

using qxtest::Table;

// CoveringVector fills a vector that the caller has already sized to the total number of
// strategies.
cvector FirstStrategyPerturbation(const gnmgame &A) {
  cvector g(A.getNumActions());
  CoveringVector(A, g);
  return g;
}

struct IpaRun {
  int result;
  std::vector<double> answer;
};

// Without a perturbation the covering vector is used. zh starts at all ones, and the answer is
// copied out so that it can outlive the game built here.
IpaRun RunIpa(const Table &t, const cvector *p_perturbation = nullptr) {
  auto game = t.game();
  const int M = game->getNumActions();
  const cvector g = p_perturbation ? *p_perturbation : FirstStrategyPerturbation(*game);
  cvector zh(M, 1.0), ans(M);
  const int result = IPA(*game, g, zh, 0.02, 1e-6, ans);
  return {result, qxtest::ToStd(ans)};
}

TEST(IpaTest, TwoPlayerTextbookGames) {
  struct Case {
    const char *name;
    Table table;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"prisoner's dilemma", qxtest::Bimatrix(2, 2, {3, 0, 5, 1}, {3, 5, 0, 1}), {0, 1, 0, 1}},
      {"matching pennies",
       qxtest::Bimatrix(2, 2, {1, -1, -1, 1}, {-1, 1, 1, -1}),
       {0.5, 0.5, 0.5, 0.5}},
      {"rock paper scissors",
       qxtest::Bimatrix(3, 3, {0, -1, 1, 1, 0, -1, -1, 1, 0}, {0, 1, -1, -1, 0, 1, 1, -1, 0}),
       {1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const IpaRun run = RunIpa(c.table);
    ASSERT_EQ(run.result, ipaSolved);
    ASSERT_EQ(run.answer.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); i++)
      EXPECT_NEAR(run.answer[i], c.expected[i], 1e-9);
  }
}

TEST(IpaTest, EqualPerturbationStaysAtTheFirstStrategies) {
  // With equal entries the covering column is zero and the run cannot leave
  // its start: the prisoner's dilemma's first-strategy profile comes back,
  // which is no equilibrium. MaxRegret exposes it.
  const Table pd = qxtest::Bimatrix(2, 2, {3, 0, 5, 1}, {3, 5, 0, 1});
  auto game = pd.game();
  cvector g(4, 0.5);
  const IpaRun run = RunIpa(pd, &g);
  ASSERT_EQ(run.result, ipaSolved);
  EXPECT_EQ(run.answer, (std::vector<double>{1, 0, 1, 0}));
  // Against the opponent's first strategy a player gets 3 and could get 5, so the regret is 5 - 3
  // = 2 although the status reads solved.
  EXPECT_DOUBLE_EQ(MaxRegret(*game, qxtest::ToCvector(run.answer), 1e-9), 2.0);
}

TEST(IpaTest, CyclicPenniesOfThreePlayers) {
  const IpaRun run = RunIpa(qxtest::CyclicPennies());
  ASSERT_EQ(run.result, ipaSolved);
  // The coordinates are only approximate with three players, so the bound is 1e-5 here against
  // 1e-9 for the two-player games.
  for (double x : run.answer)
    EXPECT_NEAR(x, 0.5, 1e-5);
  EXPECT_LE(qxtest::Regret(qxtest::CyclicPennies(), run.answer), 1e-6);
}

TEST(IpaTest, RandomGamesOfTwoToFourPlayers) {
  const std::vector<std::vector<int>> shapes = {{3, 3},    {5, 4},       {2, 2, 2},
                                                {3, 4, 3}, {2, 2, 2, 2}, {3, 2, 3, 2}};
  for (const auto &actions : shapes) {
    for (unsigned seed = 1; seed <= 5; seed++) {
      SCOPED_TRACE(::testing::Message() << actions.size() << " players, seed " << seed);
      Table t = qxtest::RandomToolkitTable(actions, seed);
      for (double &x : t.payoffs)
        x /= 20.0;
      const IpaRun run = RunIpa(t);
      ASSERT_EQ(run.result, ipaSolved);
      EXPECT_LE(qxtest::Regret(t, run.answer), 1e-6);
      auto game = t.game();
      // The library's regret and that of the test fixtures must agree, so a mistake in one of them
      // does not go unnoticed.
      EXPECT_NEAR(MaxRegret(*game, qxtest::ToCvector(run.answer), 1e-9),
                  qxtest::Regret(t, run.answer), 1e-12);
    }
  }
}

TEST(IpaTest, BoundsAndRefusals) {
  Table t = qxtest::RandomToolkitTable({3, 3, 3}, 4);
  for (double &x : t.payoffs)
    x /= 20.0;
  auto game = t.game();
  const cvector g = FirstStrategyPerturbation(*game);
  // Three players with three strategies each give nine entries in both vectors.
  cvector zh(9, 1.0), ans(9);
  // With fuzz 0 a three-player game never stops: the pass bound ends it.
  EXPECT_EQ(IPA(*game, g, zh, 0.02, 0.0, ans, 50), ipaPassLimit);

  const Table alone{{2}, {1, 2}};
  auto single = alone.game();
  cvector g1(2, 1.0), zh1(2, 1.0), ans1(2);
  EXPECT_THROW(IPA(*single, g1, zh1, 0.02, 1e-6, ans1), qxGameException);
}

// The polymatrix tableau of a two-player table, laid out as IPA builds it:
// strategy rows and columns, one row and one payoff column per player, the
// covering column g and the right-hand side.
cmatrix PolymatrixTableau(const gnmgame &A, const cvector &g) {
  // For a 2 by 3 game M = 5 and N = 2, so there are 7 rows and 9 columns: strategies in columns 0
  // to 4, payoffs in 5 and 6, g in 7 and the right-hand side in 8.
  const int M = A.getNumActions(), N = A.getNumPlayers(), C = M + N + 2;
  cmatrix DG(M, M);
  A.payoffMatrix(DG, cvector(M, 1.0), 0.0);
  cmatrix T(M + N, C, 0.0, false);
  for (int i = 0; i < M; i++) {
    for (int j = 0; j < M; j++)
      T[i][j] = DG[i][j];
    T[i][M + N] = g[i];
  }
  // The -1 subtracts the player's payoff in each of that player's strategy rows. The row of ones
  // with right-hand side 1 makes the same player's probabilities sum to 1.
  for (int n = 0; n < N; n++) {
    for (int i = A.firstAction(n); i < A.lastAction(n); i++) {
      T[i][M + n] = -1.0;
      T[M + n][i] = 1.0;
    }
    T[M + n][C - 1] = 1.0;
  }
  return T;
}

TEST(IpaTest, LemkeHowsonEndsOnAProfileWhenPayoffsAreNegative) {
  // At the start profile both players' payoffs are negative; the payoff rows
  // must not take part in the covering variable's ratio test.
  const std::vector<Table> games = {
      qxtest::FromPayoffList({2, 3}, {-8, -6, -1, -2, -1, -6, -2, -4, -2, -3, -7, -1}),
      qxtest::FromPayoffList({2, 3}, {-9, -3, -3, -3, -1, -6, -3, -5, -4, -9, -2, -5}),
      qxtest::FromPayoffList(
          {2, 5}, {-7, -1, -6, 5, -9, 1, 8, 4, -1, -5, -8, 7, -2, -6, -4, -1, -8, -4, -3, 0}),
  };
  for (const Table &t : games) {
    auto game = t.game();
    const int M = game->getNumActions();
    cvector g(M), dest(M);
    CoveringVector(*game, g);
    // The tableau is built anew for each game, because it depends on both the payoffs and the
    // covering vector.
    cmatrix T = PolymatrixTableau(*game, g);
    const int start[2] = {game->firstAction(0), game->firstAction(1)};
    ASSERT_EQ(game->LemkeHowson(dest, T, start, 1000), lhSolved);
    // Each player's block must be a distribution by itself. Checking only the total over both
    // players would accept blocks that sum to 0.5 and 1.5.
    for (int p = 0; p < 2; p++) {
      double sum = 0.0;
      for (int i = game->firstAction(p); i < game->lastAction(p); i++) {
        EXPECT_GE(dest[i], 0.0);
        sum += dest[i];
      }
      EXPECT_NEAR(sum, 1.0, 1e-12) << "player " << p;
    }
    EXPECT_LE(qxtest::Regret(t, qxtest::ToStd(dest)), 1e-9);
  }
}

TEST(IpaTest, CoveringVectorHasAUniqueLargestEntryPerPlayer) {
  // The middle player has a single strategy, so the inner loop has nothing to compare for that
  // player, but the norm still covers the entry.
  const Table t = qxtest::RandomToolkitTable({4, 1, 3}, 1);
  auto game = t.game();
  cvector g(8);
  CoveringVector(*game, g);
  EXPECT_NEAR(g.norm(), 1.0, 1e-12);
  for (int p = 0; p < 3; p++) {
    for (int i = game->firstAction(p) + 1; i < game->lastAction(p); i++) {
      EXPECT_LT(g[i], g[game->firstAction(p)]);
      EXPECT_GE(g[i], 0.0);
      // Compares with all later entries, including those of other players, because equal entries
      // can produce ties.
      for (int j = i + 1; j < 8; j++)
        EXPECT_NE(g[i], g[j]);
    }
  }
}

// A vector that is not a profile gets an infinite regret, so any check of the form "regret below a
// bound" rejects it. The three bad inputs sum to 0.9, contain a negative entry although the sum is
// 1, and contain a NaN.
TEST(IpaTest, MaxRegretRejectsNonProfiles) {
  const Table pd = qxtest::Bimatrix(2, 2, {3, 0, 5, 1}, {3, 5, 0, 1});
  auto game = pd.game();
  EXPECT_EQ(MaxRegret(*game, qxtest::ToCvector({0, 1, 0, 1}), 1e-9), 0.0);
  EXPECT_TRUE(std::isinf(MaxRegret(*game, qxtest::ToCvector({0.5, 0.4, 0, 1}), 1e-9)));
  EXPECT_TRUE(std::isinf(MaxRegret(*game, qxtest::ToCvector({1.5, -0.5, 0, 1}), 1e-9)));
  EXPECT_TRUE(std::isinf(MaxRegret(*game, qxtest::ToCvector({NAN, 1, 0, 1}), 1e-9)));
}

} // namespace
