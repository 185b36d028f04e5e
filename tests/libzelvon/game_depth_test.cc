// Trees 100,000 levels deep: every walk of the model is iterative.

#include <gtest/gtest.h>

#include "game_test_util.h"
#include "libzelvon/game.h"

using namespace Zelvon;
using namespace Zelvon::testing;

namespace {

// Number of nodes on the path from the root to the bottom, both included; each has two children,
// which gives 2 * Depth + 1 nodes in all.
const int Depth = 100000;

// A chain of chance moves: action 1 (probability 1) goes on, action 2
// (probability 0) ends; player 1 chooses between two outcomes at the bottom.
class DeepChain : public ::testing::Test {
protected:
  Game game = NewTree(2);
  GameNode bottom;
  GameOutcome win, lose;

  void SetUp() override {
    GameNode node = game->GetRoot();
    // Starts at 1 because the root is already the first node of the path, so 99,999 passes make
    // bottom the 100,000th.
    for (int level = 1; level < Depth; level++) {
      GameInfoset set = node->AppendMove(game->GetChance(), 2);
      set->SetActionProb(1, "1");
      set->SetActionProb(2, "0");
      node = node->GetChild(1);
    }
    bottom = node;
    bottom->AppendMove(game->GetPlayer(1), 2);
    win = NewOutcome(game, {"3", "-3"});
    lose = NewOutcome(game, {"-1", "1"});
    bottom->GetChild(1)->SetOutcome(win);
    bottom->GetChild(2)->SetOutcome(lose);
  }
};

TEST_F(DeepChain, NumberCountAndQuery) {
  game->Canonicalize();
  EXPECT_EQ(game->NumNodes(), 2 * Depth + 1);
  // Child 1 leads down at each level, so a depth-first numbering reaches bottom before it reaches
  // a single side leaf.
  EXPECT_EQ(bottom->GetNumber(), Depth);
  EXPECT_TRUE(game->IsConstSum());
  EXPECT_TRUE(game->GetRoot()->IsSubgameRoot());
  EXPECT_TRUE(game->IsPerfectRecall());
  EXPECT_TRUE(bottom->GetChild(2)->IsSuccessorOf(game->GetRoot()));
  EXPECT_TRUE(game->GetRoot()->GetInfoset()->Precedes(bottom));
}

TEST_F(DeepChain, StrategicFormAndPayoffs) {
  game->BuildComputedValues();
  ASSERT_EQ(game->GetPlayer(1)->NumStrategies(), 2);
  EXPECT_EQ(game->GetPlayer(2)->NumStrategies(), 1);
  PureStrategyProfile profile(game);
  // The path to bottom has probability 1, so the payoff is that of win alone.
  EXPECT_EQ(profile.GetPayoff<Rational>(1), Rational(3));
  profile.SetStrategy(game->GetPlayer(1)->GetStrategy(2));
  EXPECT_EQ(profile.GetPayoff<double>(2), 1.0);
  PureBehavProfile behav(game);
  EXPECT_EQ(behav.GetNodeValue<Rational>(game->GetRoot(), 2), Rational(-3));
}

TEST_F(DeepChain, CopyDeleteAndRelease) {
  GameNode leaf = game->GetRoot()->GetChild(2);
  leaf->CopyTree(game->GetRoot()->GetChild(1));
  // The copied branch has 2 * Depth - 1 nodes and its top falls on the existing leaf, so the tree
  // grows by 2 * Depth - 2.
  EXPECT_EQ(game->NumNodes(), 4 * Depth - 1);
  game->DeleteOutcome(win);
  EXPECT_TRUE(!bottom->GetChild(1)->GetOutcome());
  leaf->DeleteTree();
  EXPECT_EQ(game->NumNodes(), 2 * Depth + 1);
  GameNode held = bottom;
  game->GetRoot()->GetChild(1)->DeleteParent();
  // The old root and its leaf are gone, two nodes fewer, while the long branch under the new root
  // is kept.
  EXPECT_EQ(game->NumNodes(), 2 * Depth - 1);
  EXPECT_FALSE(held->IsTerminal());
  // The game, with its deep tree, goes with the fixture's handle.
}

} // namespace
