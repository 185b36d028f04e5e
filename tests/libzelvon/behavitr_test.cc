#include "libzelvon/behavitr.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "behav_test_util.h"

namespace Zelvon {
namespace {

using testing::NewTree;
using testing::PersonalActions;
using testing::RandomTreeOfSize;

// The action numbers a profile chooses, player by player, set by set.
std::vector<int> Choices(const PureBehavProfile &p_profile) {
  std::vector<int> choices;
  const Game game = p_profile.GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      choices.push_back(p_profile.GetAction(player->GetInfoset(iset))->GetNumber());
    }
  }
  return choices;
}

template <class Iterator> std::vector<std::vector<int>> Enumerate(Iterator it) {
  std::vector<std::vector<int>> profiles;
  for (; !it.AtEnd(); ++it) {
    profiles.push_back(Choices(*it));
    if (profiles.size() > 10000) {
      break;
    }
  }
  return profiles;
}

// A chance root whose branches reach player 1's set 1 (two actions), player
// 1's set 2 (two actions) and player 2's set 1 (three actions). Below action
// 2 of player 1's set 1 lies player 1's set 3 (two actions).
struct ThreeSets {
  Game game = NewTree(2);
  GameInfoset s11, s12, s21, s13;

  ThreeSets() {
    const GameNode root = game->GetRoot();
    root->AppendMove(game->GetChance(), 3);
    s11 = root->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
    s12 = root->GetChild(2)->AppendMove(game->GetPlayer(1), 2);
    s21 = root->GetChild(3)->AppendMove(game->GetPlayer(2), 3);
    s13 = root->GetChild(1)->GetChild(2)->AppendMove(game->GetPlayer(1), 2);
    game->Canonicalize();
  }
};

TEST(BehavIteratorTest, OdometerWithTheLastSetFastest) {
  ThreeSets t;
  BehavSupport S(t.game);
  S.RemoveAction(t.s13->GetAction(2));
  ASSERT_EQ(t.s13->GetNumber(), 2);
  // Player 1's sets in canonical order: s11 (1), s13 (2), s12 (3).
  std::vector<std::vector<int>> expected;
  for (int a = 1; a <= 2; a++) {
    for (int b = 1; b <= 2; b++) {
      for (int c = 1; c <= 3; c++) {
        expected.push_back({a, 1, b, c});
      }
    }
  }
  BehavIterator it(S);
  EXPECT_EQ(Enumerate(it), expected);
  for (int i = 0; i < 12; i++) {
    ++it;
  }
  EXPECT_TRUE(it.AtEnd());
  EXPECT_EQ(Choices(*it), expected.front());
}

TEST(BehavIteratorTest, UnreachableSetKeepsActionOne) {
  ThreeSets t;
  BehavSupport S(t.game);
  S.RemoveAction(t.s13->GetAction(1));
  S.RemoveAction(t.s11->GetAction(2));
  ASSERT_FALSE(S.MayReach(t.s13));
  const std::vector<std::vector<int>> profiles = Enumerate(BehavIterator(S));
  ASSERT_EQ(profiles.size(), 6u);
  for (const std::vector<int> &p : profiles) {
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[1], 1) << "an unsupported action 1 at an unreachable set stays";
  }
}

TEST(BehavIteratorTest, HeldActionStaysFixed) {
  ThreeSets t;
  BehavSupport S(t.game);
  S.RemoveAction(t.s11->GetAction(2));
  // Player 1's set 3 (s12) held at action 2: set 1 of player 1 has one
  // action, player 2's set 1 (numbered like the held set's player's set 1)
  // still varies.
  std::vector<std::vector<int>> profiles = Enumerate(BehavIterator(S, t.s12->GetAction(2)));
  ASSERT_EQ(profiles.size(), 3u);
  for (int c = 1; c <= 3; c++) {
    EXPECT_EQ(profiles[c - 1], (std::vector<int>{1, 1, 2, c}));
  }
  // Held at player 1's set 1: the sets numbered 1 of player 2 still vary.
  profiles = Enumerate(BehavIterator(BehavSupport(t.game), t.s11->GetAction(2)));
  ASSERT_EQ(profiles.size(), 12u);
  std::set<std::vector<int>> distinct(profiles.begin(), profiles.end());
  EXPECT_EQ(distinct.size(), 12u);
  for (const std::vector<int> &p : profiles) {
    EXPECT_EQ(p[0], 2);
  }
  // A set left without actions is held, not enumerated, when one of its
  // actions is held.
  S.RemoveAction(t.s11->GetAction(1));
  EXPECT_THROW(BehavIterator{S}, IndexException);
  EXPECT_EQ(Enumerate(BehavIterator(S, t.s11->GetAction(1))).size(), 6u);
}

TEST(BehavIteratorTest, SingleProfiles) {
  ThreeSets t;
  BehavSupport S(t.game);
  S.RemoveAction(t.s11->GetAction(1));
  S.RemoveAction(t.s12->GetAction(1));
  S.RemoveAction(t.s13->GetAction(2));
  S.RemoveAction(t.s21->GetAction(1));
  S.RemoveAction(t.s21->GetAction(3));
  EXPECT_EQ(Enumerate(BehavIterator(S)), (std::vector<std::vector<int>>{{2, 1, 2, 2}}));

  Game empty = NewTree(0);
  empty->GetRoot()->AppendMove(empty->GetChance(), 2);
  BehavIterator it{BehavSupport(empty)};
  EXPECT_FALSE(it.AtEnd());
  ++it;
  EXPECT_TRUE(it.AtEnd());
}

TEST(BehavIteratorTest, ConditionalWalksFlaggedSetsOnly) {
  ThreeSets t;
  BehavSupport S(t.game);
  PVector<int> flags(t.game->NumInfosets());
  flags = 0;
  EXPECT_EQ(Enumerate(BehavConditionalIterator(S, flags)),
            (std::vector<std::vector<int>>{{1, 1, 1, 1}}));
  flags(2, 1) = 1;
  EXPECT_EQ(Enumerate(BehavConditionalIterator(S, flags)),
            (std::vector<std::vector<int>>{{1, 1, 1, 1}, {1, 1, 1, 2}, {1, 1, 1, 3}}));
  // A flagged set is walked whether or not the support reaches it.
  S.RemoveAction(t.s11->GetAction(2));
  flags = 0;
  flags(1, 2) = 5;
  EXPECT_EQ(Enumerate(BehavConditionalIterator(S, flags)),
            (std::vector<std::vector<int>>{{1, 1, 1, 1}, {1, 2, 1, 1}}));

  PVector<int> shortFlags(Array<int>(1u));
  shortFlags = 0;
  EXPECT_THROW(BehavConditionalIterator(S, shortFlags), IndexException);
  S.RemoveAction(t.s13->GetAction(1));
  S.RemoveAction(t.s13->GetAction(2));
  EXPECT_THROW(BehavConditionalIterator(S, flags), IndexException);
}

TEST(BehavIteratorTest, BadHeldActions) {
  ThreeSets t, other;
  BehavSupport S(t.game);
  EXPECT_THROW(BehavIterator(S, other.s11->GetAction(1)), MismatchException);
  EXPECT_THROW(BehavIterator(S, t.game->GetRoot()->GetInfoset()->GetAction(1)), IndexException);
  EXPECT_THROW(BehavIterator(S, GameAction()), NullException);
}

TEST(BehavIteratorTest, IteratorKeepsItsOwnSupport) {
  ThreeSets t;
  BehavSupport S(t.game);
  BehavIterator it(S);
  BehavIterator copy(it);
  S.RemoveAction(t.s21->GetAction(3));
  S.RemoveAction(t.s11->GetAction(2));
  EXPECT_EQ(Enumerate(it).size(), 24u);
  ++copy;
  EXPECT_EQ(Enumerate(copy).size(), 23u);
}

// On random trees and supports the plain iterator yields, without repeats,
// exactly the combinations of supported actions at the reachable sets, each
// other set at action 1.
TEST(BehavIteratorTest, RandomSupportsYieldEveryCombinationOnce) {
  std::mt19937 gen(777);
  for (int round = 0; round < 50; round++) {
    const Game game = RandomTreeOfSize(gen, 1 + round % 3, 6 + round % 14);
    BehavSupport S(game);
    for (const GameAction &a : PersonalActions(game)) {
      if (gen() % 3 == 0) {
        S.RemoveAction(a);
      }
    }
    long expected = 1;
    std::vector<bool> reachable;
    bool empty = false;
    for (int pl = 1; pl <= game->NumPlayers(); pl++) {
      for (int iset = 1; iset <= game->GetPlayer(pl)->NumInfosets(); iset++) {
        const GameInfoset infoset = game->GetPlayer(pl)->GetInfoset(iset);
        reachable.push_back(S.MayReach(infoset));
        if (reachable.back()) {
          expected *= S.NumActions(infoset);
          empty = empty || S.NumActions(infoset) == 0;
        }
      }
    }
    if (empty) {
      EXPECT_THROW(BehavIterator{S}, IndexException);
      continue;
    }
    std::set<std::vector<int>> seen;
    for (BehavIterator it(S); !it.AtEnd(); ++it) {
      const std::vector<int> choices = Choices(*it);
      ASSERT_TRUE(seen.insert(choices).second);
      int k = 0;
      for (int pl = 1; pl <= game->NumPlayers(); pl++) {
        for (int iset = 1; iset <= game->GetPlayer(pl)->NumInfosets(); iset++, k++) {
          const GameAction chosen = it->GetAction(game->GetPlayer(pl)->GetInfoset(iset));
          if (reachable[k]) {
            ASSERT_GT(S.GetIndex(chosen), 0);
          } else {
            ASSERT_EQ(chosen->GetNumber(), 1);
          }
        }
      }
    }
    EXPECT_EQ(static_cast<long>(seen.size()), expected);
  }
}

} // namespace
} // namespace Zelvon
