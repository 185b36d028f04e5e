// The searches in process: every equilibrium they return, before any
// rounding for output, has largest regret 0 exactly (Rational) or within
// 1e-9 (double) by the library's own profile payoffs.

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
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

// Random trees of the two kinds whose answer the search need not be run
// for, and their near misses. Forced: one-action moves of both players and
// chance moves of two or three actions with positive probabilities (under a
// chance move a player's moves may share a set). Decision: one set of two or
// three actions, its members under a chance move or at the root, and only
// chance moves elsewhere. Outcomes at interior nodes too, payoffs from a
// small range, so that ties between actions and zeros are common.
class RandomTree {
public:
  enum class Kind { Forced, Decision };
  RandomTree(std::uint32_t p_seed, Kind p_kind) : m_gen(p_seed), m_kind(p_kind) {}
  std::string File() {
    m_text << "EFG 2 R \"known\" { \"1\" \"2\" }\n\n";
    if (m_kind == Kind::Forced) {
      Node(0);
    } else {
      DecisionLevel();
    }
    return m_text.str();
  }

private:
  std::mt19937 m_gen;
  Kind m_kind;
  std::ostringstream m_text;
  int m_sets[3] = {0, 0, 0}, m_outcomes = 0;

  int Draw(int n) { return static_cast<int>(m_gen() % static_cast<std::uint32_t>(n)); }
  std::string Outcome(bool p_always) {
    if (!p_always && Draw(3) != 0) {
      return "0";
    }
    return std::to_string(++m_outcomes) + " \"\" { " + std::to_string(Draw(5) - 2) + ", " +
           std::to_string(Draw(5) - 2) + " }";
  }
  void Terminal() { m_text << "t \"\" " << Outcome(true) << "\n"; }
  // A chance move of two or three actions; returns their number.
  int Chance() {
    const int actions = 2 + Draw(2);
    int weights[3], total = 0;
    for (int a = 0; a < actions; a++) {
      total += weights[a] = 1 + Draw(4);
    }
    m_text << "c \"\" " << ++m_sets[0] << " \"\" {";
    for (int a = 0; a < actions; a++) {
      m_text << " \"" << a + 1 << "\" " << weights[a] << "/" << total;
    }
    m_text << " } " << Outcome(false) << "\n";
    return actions;
  }
  void Personal(int p_player, int p_set, int p_actions, int p_depth) {
    m_text << "p \"\" " << p_player << " " << p_set << " \"\" {";
    for (int a = 0; a < p_actions; a++) {
      m_text << " \"" << static_cast<char>('a' + a) << "\"";
    }
    m_text << " } " << Outcome(false) << "\n";
    for (int a = 0; a < p_actions; a++) {
      Node(p_depth + 1);
    }
  }
  // Forced trees have personal moves of one action; below a decision, only
  // chance moves.
  void Node(int p_depth) {
    const int kind = p_depth >= 6 ? 0 : Draw(4);
    if (kind == 0) {
      Terminal();
    } else if (kind == 3 || m_kind == Kind::Decision) {
      const int actions = Chance();
      const int player = 1 + Draw(2);
      const int shared = ++m_sets[player];
      for (int a = 0; a < actions; a++) {
        if (m_kind == Kind::Forced && Draw(2) == 0) {
          Personal(player, shared, 1, p_depth + 1);
        } else {
          Node(p_depth + 1);
        }
      }
    } else {
      Personal(kind, ++m_sets[kind], 1, p_depth);
    }
  }
  // The decision at the root, or at some of the actions of a chance move
  // there (the first always).
  void DecisionLevel() {
    const int player = 1 + Draw(2), actions = 2 + Draw(2);
    if (Draw(2) == 0) {
      Personal(player, 1, actions, 3);
      return;
    }
    const int branches = Chance();
    for (int b = 0; b < branches; b++) {
      if (b == 0 || Draw(2) == 0) {
        Personal(player, 1, actions, 3);
      } else {
        Node(3);
      }
    }
  }
};

} // namespace

// The answers given without the search are the search's, one by one; trees
// with ties between actions, and supports that drop an action, take the
// search and must give the same.
TEST(LcpSolver, KnownAnswersAreTheSearchs) {
  for (std::uint32_t seed = 1; seed <= 90; seed++) {
    const auto kind = seed % 2 == 0 ? RandomTree::Kind::Forced : RandomTree::Kind::Decision;
    const Game game = ReadGameText(RandomTree(seed, kind).File());
    SCOPED_TRACE("seed " + std::to_string(seed));
    BehavSupport support(game);
    if (seed % 5 == 0 && kind == RandomTree::Kind::Decision) {
      const GameInfoset decision = game->GetPlayer(1)->NumInfosets() > 0
                                       ? game->GetPlayer(1)->GetInfoset(1)
                                       : game->GetPlayer(2)->GetInfoset(1);
      support.RemoveAction(decision->GetAction(1));
    }
    SolveEfgLcp<Rational> searching;
    searching.SetAlwaysSearch(true);
    const auto searched = searching.Solve(support);
    const auto given = SolveEfgLcp<Rational>().Solve(support);
    ASSERT_GE(searched.Length(), 1);
    ASSERT_EQ(given.Length(), searched.Length());
    for (int i = 1; i <= given.Length(); i++) {
      EXPECT_EQ(Entries(given[i]), Entries(searched[i]));
    }
  }
}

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

  // Under a support without z the centroid is that of x and y.
  BehavSupport support(game);
  support.RemoveAction(game->GetPlayer(1)->GetInfoset(2)->GetAction(3));
  std::vector<Rational> exact = Entries(SolveExtensiveSilent<Rational>(support)[1]);
  exact.resize(4);
  EXPECT_EQ(exact, std::vector<Rational>({Rational(1), Rational(0), Rational(1, 2), Rational(1, 2)}));
  // In floating point the played action's probability is a quotient of two
  // solved weights, 1 up to rounding; the centroid is exact.
  const MixedBehavProfile<double> floating = SolveExtensiveSilent<double>(support)[1];
  EXPECT_NEAR(floating[1], 1.0, 1e-12);
  EXPECT_EQ(floating[2], 0.0);
  EXPECT_EQ(floating[3], 0.5);
  EXPECT_EQ(floating[4], 0.5);
}

// The lines go to the stream the caller gives, one per equilibrium found,
// in the order found; the silent search writes nothing.
TEST(LcpSolver, TreeLinesGoToTheGivenStream) {
  const Game game = ReadGameText(SequentialBoS);
  std::ostringstream out;
  const auto found = SolveExtensive<Rational>(BehavSupport(game), LcpSettings(), out);
  EXPECT_EQ(out.str(), "NE,0,1,0,1\nNE,2/3,1/3,1/3,2/3\nNE,1,0,1,0\n");
  EXPECT_EQ(found.Length(), 3);
  std::ostringstream floating;
  SolveExtensive<double>(BehavSupport(game), LcpSettings(), floating);
  EXPECT_EQ(floating.str(), "NE,0,1,0,1\nNE,0.666667,0.333333,0.333333,0.666667\nNE,1,0,1,0\n");
}
