// The searches in process: every equilibrium they return, before any
// rounding for output, has largest regret 0 exactly (Rational) or within
// 1e-9 (double) by the library's own profile payoffs.

#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "libzelvon/behav.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/mixed.h"
#include "lcp_check.h"
#include "lcp_games.h"
#include "tools/lcp/efglcp.h"
#include "tools/lcp/nfglcp.h"

using namespace LcpTest;
using namespace Zelvon;

namespace {

template <class T> T MixedRegret(const MixedStrategyProfile<T> &profile) {
  const Game game = profile.GetGame();
  T worst(0);
  for (int pl = 1; pl <= 2; pl++) {
    const T payoff = profile.GetPayoff(pl);
    const GamePlayer player = game->GetPlayer(pl);
    for (int st = 1; st <= player->NumStrategies(); st++) {
      worst = std::max(worst, profile.GetPayoffDeriv(pl, player->GetStrategy(st)) - payoff);
    }
  }
  return worst;
}

// The behaviour profile's regret: its mixed version over the reduced
// strategies, scored by the library's mixed payoffs.
template <class T> T BehavRegret(const MixedBehavProfile<T> &profile) {
  profile.GetGame()->BuildComputedValues();
  return MixedRegret(MixedStrategyProfile<T>(profile));
}

template <class T> std::vector<T> Entries(const MixedBehavProfile<T> &profile) {
  std::vector<T> entries;
  for (int i = 1; i <= profile.Length(); i++) {
    entries.push_back(profile[i]);
  }
  return entries;
}

} // namespace

TEST(LcpSolver, TableEquilibriaBeforeRounding) {
  for (std::uint32_t seed = 1; seed <= 30; seed++) {
    const int n = 2 + static_cast<int>(seed % 9);
    const Game game = ReadGameText(RandomBimatrixText(seed, n, 11 - n, -50, 50));
    SCOPED_TRACE("seed " + std::to_string(seed));
    const StrategySupport support(game);
    const auto exact = nfgLcp<Rational>().Equilibria(support);
    ASSERT_GT(exact.Length(), 0);
    for (int i = 1; i <= exact.Length(); i++) {
      EXPECT_EQ(MixedRegret(exact[i]), Rational(0));
    }
    const auto floating = nfgLcp<double>().Equilibria(support);
    EXPECT_EQ(floating.Length(), exact.Length());
    for (int i = 1; i <= floating.Length(); i++) {
      EXPECT_LE(MixedRegret(floating[i]), 1e-9);
    }
  }
}

TEST(LcpSolver, SearchLimitsStopEarly) {
  const Game game = ReadGameText(BimatrixText({{"2", "0"}, {"0", "1"}}, {{"1", "0"}, {"0", "2"}}));
  const StrategySupport support(game);
  nfgLcp<Rational> first;
  first.SetStopAfter(1);
  EXPECT_EQ(first.Equilibria(support).Length(), 1);
  nfgLcp<Rational> two;
  two.SetStopAfter(2);
  EXPECT_EQ(two.Equilibria(support).Length(), 2);
  nfgLcp<Rational> shallow;
  shallow.SetMaxDepth(1);
  // One path from the artificial solution reaches only the pure equilibria.
  EXPECT_EQ(shallow.Equilibria(support).Length(), 2);
  EXPECT_EQ(nfgLcp<Rational>().Equilibria(support).Length(), 3);
}

TEST(LcpSolver, TreeEquilibriaBeforeRounding) {
  for (std::uint32_t seed = 1; seed <= 16; seed++) {
    const Game game = ReadGameText(RandomRecallTree(seed, 2 + static_cast<int>(seed % 2)).File());
    SCOPED_TRACE("seed " + std::to_string(seed));
    const BehavSupport support(game);
    const auto exact = SolveExtensiveSilent<Rational>(support);
    ASSERT_GT(exact.Length(), 0);
    for (int i = 1; i <= exact.Length(); i++) {
      EXPECT_EQ(BehavRegret(exact[i]), Rational(0));
      EXPECT_EQ(TreeRegret<Rational>(game, Entries(exact[i])).Regret(), Rational(0));
    }
    const auto floating = SolveExtensiveSilent<double>(support);
    for (int i = 1; i <= floating.Length(); i++) {
      EXPECT_LE(BehavRegret(floating[i]), 1e-9);
    }
  }
}

TEST(LcpSolver, UnreachedInformationSetsGetTheCentroid) {
  // Player 1 stops at once, so the sequences of the later set (x, y, z)
  // all have value 0 and the set gets the uniform distribution.
  const Game game = ReadGameText("EFG 2 R \"stop\" { \"1\" \"2\" }\n\n"
                                 "p \"\" 1 1 \"\" { \"stop\" \"go\" } 0\n"
                                 "t \"\" 1 \"\" { 5, 0 }\n"
                                 "p \"\" 2 1 \"\" { \"a\" \"b\" } 0\n"
                                 "p \"\" 1 2 \"\" { \"x\" \"y\" \"z\" } 0\n"
                                 "t \"\" 2 \"\" { 0, 1 }\n"
                                 "t \"\" 3 \"\" { 1, 2 }\n"
                                 "t \"\" 4 \"\" { 0, 3 }\n"
                                 "t \"\" 5 \"\" { 1, 0 }\n");
  const auto found = SolveExtensiveSilent<Rational>(BehavSupport(game));
  ASSERT_GE(found.Length(), 1);
  std::vector<Rational> player1 = Entries(found[1]);
  player1.resize(5);
  const std::vector<Rational> expected = {Rational(1), Rational(0), Rational(1, 3), Rational(1, 3),
                                          Rational(1, 3)};
  EXPECT_EQ(player1, expected);
}
