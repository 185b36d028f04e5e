/*
 * Checks the toolkit's game table, its Jacobian and its simplex helpers. Most tests draw a
 * qxtest::Table, build the game from it and keep the table as the reference. Strategies of all
 * players share one flat numbering, each player's block following the previous one, and vectors
 * and Jacobian rows use it. Small games are compared with hand-written entries, random ones with
 * the brute-force sums of StrategyValues, and two large ones with values known from how they are
 * filled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qxfixtures.h"
#include "tools/qx/nfgame.h"

namespace {

using qxtest::Table;

cvector Profile(const std::vector<double> &values) { return qxtest::ToCvector(values); }

TEST(NfgameTest, CountsAndPurePayoffs) {
  const Table t = qxtest::RandomToolkitTable({2, 3, 4}, 7);
  auto game = t.game();
  EXPECT_EQ(game->getNumPlayers(), 3);
  EXPECT_EQ(game->getNumActions(), 9);
  EXPECT_EQ(game->getNumStrategies(), 24);
  EXPECT_EQ(game->getMaxActions(), 4);
  // Player 2's block follows blocks of 2 and 3 strategies, so it covers 5 to 8, and lastAction is
  // one past its end.
  EXPECT_EQ(game->firstAction(2), 5);
  EXPECT_EQ(game->lastAction(2), 9);
  const int s[3] = {1, 2, 3};
  // Strides are 1, 2 and 2 * 3 = 6, so this is 23, the last of 24 profiles, and player 1's payoff
  // sits at 24 + 23 = 47. The write below must leave player 0's entry at 23 alone.
  const int index = 1 + 2 * 2 + 3 * 6;
  EXPECT_EQ(game->getPurePayoff(1, s), t.payoffs[24 + index]);
  game->setPurePayoff(1, s, -7.5);
  EXPECT_EQ(game->getPurePayoff(1, s), -7.5);
  EXPECT_EQ(game->getPurePayoff(0, s), t.payoffs[index]);
}

TEST(NfgameTest, BadPlayerOrStrategyIndexRaises) {
  const Table t = qxtest::RandomToolkitTable({2, 3}, 1);
  auto game = t.game();
  // Player 1 has strategies 0 to 2, so 3 is the first index past the end.
  const int bad[2] = {0, 3};
  EXPECT_THROW((void)game->getPurePayoff(0, bad), qxException);
  EXPECT_THROW((void)game->firstAction(2), qxException);
  EXPECT_THROW((void)game->getMixedPayoff(-1, cvector(5, 0.2)), qxException);
}

TEST(NfgameTest, RejectsGamesWithoutStrategies) {
  // Zero strategies make 2 * 0 = 0 profiles, so the empty payoff vector has the matching length.
  const int actions[2] = {2, 0};
  EXPECT_THROW(nfgame(2, actions, cvector(0)), qxGameException);
}

TEST(NfgameTest, TwoPlayerJacobianIsTheBimatrix) {
  const Table t = qxtest::Bimatrix(2, 3, {1, 2, 3, 4, 5, 6}, {-1, -2, -3, -4, -5, -6});
  auto game = t.game();
  cmatrix dg(5, 5);
  // With two players the derivative by an opponent's weight is a plain table entry, so a pure and
  // a mixed profile must give the same matrix.
  for (const auto &sigma : {std::vector<double>{1, 0, 0, 0, 1}, {0.3, 0.7, 0.2, 0.2, 0.6}}) {
    game->payoffMatrix(dg, Profile(sigma), 0.5);
    // Player 0's rows: its table, row = own strategy, column = player 1's.
    EXPECT_EQ(dg[0][2], 1.0);
    EXPECT_EQ(dg[1][4], 6.0);
    // Player 1's rows: its table with its own strategy as the row.
    EXPECT_EQ(dg[2][0], -1.0);
    EXPECT_EQ(dg[4][1], -6.0);
    // Diagonal blocks count up by fuzz, restarting for each player.
    EXPECT_EQ(dg[0][0], 0.5);
    EXPECT_EQ(dg[0][1], 1.0);
    EXPECT_EQ(dg[1][0], 1.5);
    EXPECT_EQ(dg[1][1], 2.0);
    // Player 1's block is 3 by 3 and counts row by row: dg[3][2] is its fourth entry, 4 * 0.5 =
    // 2.0, and dg[4][4] its ninth.
    EXPECT_EQ(dg[2][2], 0.5);
    EXPECT_EQ(dg[3][2], 2.0);
    EXPECT_EQ(dg[4][4], 4.5);
  }
}

TEST(NfgameTest, MixedPayoffsAndJacobianMatchBruteForce) {
  for (const std::vector<int> &actions : {std::vector<int>{3, 2, 4}, {2, 2, 2, 3}}) {
    const Table t = qxtest::RandomToolkitTable(actions, 11);
    auto game = t.game();
    const int M = t.total();
    // Zero and positive weights: zero weights must contribute nothing.
    std::vector<double> sigma(M);
    int first = 0;
    // Three strategies get 1, 0, 3, scaled to 0.25, 0, 0.75; two get 1, 0, so pure blocks occur
    // too.
    for (int a : actions) {
      double sum = 0.0;
      for (int k = 0; k < a; k++)
        sum += (sigma[first + k] = (k == 1) ? 0.0 : k + 1.0);
      for (int k = 0; k < a; k++)
        sigma[first + k] /= sum;
      first += a;
    }
    const cvector s = Profile(sigma);

    cmatrix dg(M, M);
    game->payoffMatrix(dg, s, 0.0);
    first = 0;
    for (int p = 0; p < t.players(); p++) {
      const std::vector<double> values = qxtest::StrategyValues(t, sigma, p);
      double expected = 0.0;
      for (int k = 0; k < actions[p]; k++)
        expected += sigma[first + k] * values[k];
      EXPECT_NEAR(game->getMixedPayoff(p, s), expected, 1e-12);

      std::vector<double> vector(actions[p]);
      game->payoffVector(vector.data(), p, s);
      for (int k = 0; k < actions[p]; k++)
        EXPECT_NEAR(vector[k], values[k], 1e-12);

      // Derivative with respect to another player's pure strategy l: put l
      // on pure and evaluate player p's strategy values.
      int firstQ = 0;
      for (int q = 0; q < t.players(); q++) {
        // The q != p test skips the player's own block, but firstQ must still move past it.
        for (int l = 0; l < actions[q] && q != p; l++) {
          std::vector<double> pureQ(sigma);
          for (int j = 0; j < actions[q]; j++)
            pureQ[firstQ + j] = (j == l) ? 1.0 : 0.0;
          const std::vector<double> deriv = qxtest::StrategyValues(t, pureQ, p);
          for (int k = 0; k < actions[p]; k++) {
            EXPECT_NEAR(dg[first + k][firstQ + l], deriv[k], 1e-12);
          }
        }
        firstQ += actions[q];
      }
      first += actions[p];
    }
    // DG * s / (N - 1) is the payoff vector (fuzz 0).
    cvector v(M);
    // Payoffs are linear in each opponent's weights, so each of the N - 1 opponent blocks times
    // its part of s yields the full strategy value once; the zero own block adds nothing.
    dg.multiply(s, v);
    first = 0;
    for (int p = 0; p < t.players(); p++) {
      const std::vector<double> values = qxtest::StrategyValues(t, sigma, p);
      for (int k = 0; k < actions[p]; k++) {
        EXPECT_NEAR(v[first + k] / (t.players() - 1), values[k], 1e-12);
      }
      first += actions[p];
    }
  }
}

TEST(GnmgameTest, RetractProjectsOntoSimplices) {
  const Table t = qxtest::RandomToolkitTable({3, 3, 1}, 3);
  auto game = t.game();
  struct Case {
    std::vector<double> z, expected;
  };
  // The expected points are each block shifted by one common amount and cut off at zero so that it
  // sums to 1. For 2, 2, -1 the shift is 1.5; for 1.0, 0.3, 0.3 it is 0.2, giving 0.8, 0.1, 0.1.
  const Case cases[] = {
      {{0.2, 0.3, 0.5, 1, 0, 0, 1}, {0.2, 0.3, 0.5, 1, 0, 0, 1}},
      {{3, 0, 0, 0.5, 0.5, 0.5, -4}, {1, 0, 0, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1}},
      {{2, 2, -1, 1.0, 0.3, 0.3, 17}, {0.5, 0.5, 0, 0.8, 0.1, 0.1, 1}},
      {{-1, -2, -3, 0.1, 0.1, 0.1, 0}, {1, 0, 0, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1}},
  };
  for (const Case &c : cases) {
    cvector z = Profile(c.z), dest(7);
    game->retract(dest, z);
    for (int i = 0; i < 7; i++)
      EXPECT_NEAR(dest[i], c.expected[i], 1e-12) << "entry " << i;
    game->retract(z, z); // in place
    for (int i = 0; i < 7; i++)
      EXPECT_NEAR(z[i], c.expected[i], 1e-12);
  }
}

TEST(GnmgameTest, RetractJacobianAndNormalize) {
  const Table t = qxtest::RandomToolkitTable({3, 2, 1}, 3);
  auto game = t.game();
  cmatrix jac(6, 6, 9.0, false);
  // Player 0 has two supported strategies, hence 1 - 1/2 on the diagonal and -1/2 between them.
  const int support[6] = {1, 0, 1, 0, 0, 1};
  game->retractJac(jac, support);
  const std::vector<double> expected = {
      0.5,  0, -0.5, 0, 0, 0, //
      0,    0, 0,    0, 0, 0, //
      -0.5, 0, 0.5,  0, 0, 0, //
      0,    0, 0,    0, 0, 0, // player 1 has no support
      0,    0, 0,    0, 0, 0, //
      0,    0, 0,    0, 0, 0, // a single strategy: 1 - 1/1
  };
  for (int i = 0; i < 6; i++) {
    for (int j = 0; j < 6; j++)
      EXPECT_DOUBLE_EQ(jac[i][j], expected[i * 6 + j]);
  }

  cvector s = Profile({1, 1, 2, 0, 0, 5});
  game->normalizeStrategy(s);
  EXPECT_DOUBLE_EQ(s[2], 0.5);
  EXPECT_EQ(s[3], 0.0); // a block summing to zero is left as it is
  EXPECT_DOUBLE_EQ(s[5], 1.0);
}

TEST(GnmgameTest, HelpersOrderAndSearch) {
  std::vector<double> values = {1.0, 3.0, -2.0, 3.0};
  // compareDouble puts the largest value first.
  std::qsort(values.data(), values.size(), sizeof(double), compareDouble);
  EXPECT_EQ(values, (std::vector<double>{3.0, 3.0, 1.0, -2.0}));
  const int list[4] = {4, -2, 7, -2};
  EXPECT_EQ(indexOf(list, -2, 4), 1);
  EXPECT_EQ(indexOf(list, 5, 4), -1);
}

} // namespace

namespace {

TEST(NfgameTest, LargeTablesKeepTheirScratchOffTheStack) {
  // 3 x 150^3 payoffs: the contraction's scratch copy alone is 27 MB.
  const int actions[3] = {150, 150, 150};
  const int profiles = 150 * 150 * 150;
  cvector payoffs(3 * profiles);
  for (int p = 0; p < 3; p++) {
    for (int index = 0; index < profiles; index++) {
      const int s0 = index % 150, s1 = (index / 150) % 150, s2 = index / 22500;
      payoffs[p * profiles + index] = s0 + 2.0 * s1 + 3.0 * s2 + p;
    }
  }
  const nfgame game(3, actions, payoffs);
  cvector uniform(450, 1.0 / 150);
  // The mean strategy index is 74.5.
  EXPECT_NEAR(game.getMixedPayoff(2, uniform), 6 * 74.5 + 2, 1e-8);
  cmatrix dg(450, 450);
  game.payoffMatrix(dg, uniform, 0.0);
  // The player outside the entry's row and column is averaged: 10 + 40 + 223.5 = 273.5 here, and 7
  // + 149 + 15 + 2 = 173 below.
  EXPECT_NEAR(dg[10][150 + 20], 10 + 2.0 * 20 + 3 * 74.5, 1e-8);
  EXPECT_NEAR(dg[300 + 5][7], 7 + 2 * 74.5 + 3.0 * 5 + 2, 1e-8);
}

TEST(NfgameTest, ScratchNeverExceedsTheTable) {
  // One player with 2^20 - 1 strategies against one with a single strategy:
  // a scratch block of the largest count squared would be 8.8 TB.
  const int actions[2] = {1048575, 1};
  cvector payoffs(2 * 1048575, 0.0);
  // Player 1's payoffs start at 1048575; its only nonzero one is against player 0's strategy 7,
  // which sigma plays for sure.
  payoffs[1048575 + 7] = 2.0;
  const nfgame game(2, actions, payoffs);
  cvector sigma(1048576, 0.0);
  sigma[7] = 1.0;
  sigma[1048575] = 1.0;
  EXPECT_EQ(game.getMixedPayoff(1, sigma), 2.0);
  double values[1];
  game.payoffVector(values, 1, sigma);
  EXPECT_EQ(values[0], 2.0);
}

} // namespace
