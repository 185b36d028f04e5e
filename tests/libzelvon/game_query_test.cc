// Tree structure queries, with brute-force oracles on random small trees.

#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "game_test_util.h"
#include "libzelvon/game.h"

using namespace Zelvon;
using namespace Zelvon::testing;

namespace {

// Checks the read-only questions a game can answer about itself: which nodes follow which, where
// subgames start, whether players remember their own moves, and how payoffs range and add up.
// Small hand-built games pin down the edge cases first. After them come slow oracles that follow
// the definitions directly, and random trees on which the library's answers must match the
// oracles. The seeds are fixed, and each random test ends by requiring a minimum number of cases
// of the kinds it needs, so it cannot pass on one-sided trees.
TEST(GameQuery, SuccessorsAndPriorActions) {
  Game game = NewTree(1);
  GameNode root = game->GetRoot();
  GameInfoset top = root->AppendMove(game->GetPlayer(1), 2);
  GameInfoset mid = root->GetChild(2)->AppendMove(game->GetChance(), 2);
  GameInfoset low = root->GetChild(2)->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
  GameNode deep = root->GetChild(2)->GetChild(1)->GetChild(2);

  // A node counts as its own successor; code that wants a strict successor must rule out equality
  // itself.
  EXPECT_TRUE(deep->IsSuccessorOf(deep));
  EXPECT_TRUE(deep->IsSuccessorOf(root));
  EXPECT_TRUE(root->IsSuccessorOf(root));
  EXPECT_FALSE(root->IsSuccessorOf(deep));
  EXPECT_FALSE(root->GetChild(1)->IsSuccessorOf(root->GetChild(2)));
  Game other = NewTree(1);
  // A node of another game gives false, not an exception.
  EXPECT_FALSE(deep->IsSuccessorOf(other->GetRoot()));

  // Nothing leads to the root, so its prior action is a null handle.
  EXPECT_TRUE(!root->GetPriorAction());
  EXPECT_EQ(root->GetChild(2)->GetPriorAction(), top->GetAction(2));
  EXPECT_EQ(deep->GetPriorAction(), low->GetAction(2));

  // Exactly the three actions on the path precede the deep node.
  int preceding = 0;
  for (GameInfoset set : {top, mid, low}) {
    for (int a = 1; a <= set->NumActions(); a++) {
      EXPECT_FALSE(set->GetAction(a)->Precedes(root));
      // The three sets have six actions together, and for each set only the one taken towards deep
      // may count.
      preceding += set->GetAction(a)->Precedes(deep) ? 1 : 0;
    }
  }
  EXPECT_EQ(preceding, 3);
  EXPECT_TRUE(top->GetAction(2)->Precedes(deep));
  EXPECT_TRUE(mid->GetAction(1)->Precedes(deep));
  EXPECT_TRUE(low->GetAction(2)->Precedes(deep));
}

TEST(GameQuery, InfosetPrecedesIncludesTheRoot) {
  Game game = NewTree(1);
  GameNode root = game->GetRoot();
  GameInfoset top = root->AppendMove(game->GetPlayer(1), 2);
  GameInfoset below = root->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
  // A set precedes its own members, unlike an action, which does not precede the node where it is
  // chosen.
  EXPECT_TRUE(top->Precedes(root));
  EXPECT_TRUE(top->Precedes(root->GetChild(2)));
  EXPECT_TRUE(below->Precedes(root->GetChild(1)));
  EXPECT_TRUE(below->Precedes(root->GetChild(1)->GetChild(2)));
  EXPECT_FALSE(below->Precedes(root->GetChild(2)));
  EXPECT_FALSE(below->Precedes(root));
}

TEST(GameQuery, SubgameRoots) {
  Game game = NewTree(2);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetPlayer(1), 3);
  GameInfoset shared = root->GetChild(1)->AppendMove(game->GetPlayer(2), 2);
  root->GetChild(2)->AppendMove(shared);
  root->GetChild(3)->AppendMove(game->GetPlayer(2), 2);
  EXPECT_TRUE(root->IsSubgameRoot());
  // The set at child 1 also holds child 2, which lies outside child 1's subtree, so the subtree
  // cannot be cut off there.
  EXPECT_FALSE(root->GetChild(1)->IsSubgameRoot());
  EXPECT_TRUE(root->GetChild(3)->IsSubgameRoot());
  // A terminal node is not a subgame root, even though no set crosses its border.
  EXPECT_FALSE(root->GetChild(3)->GetChild(1)->IsSubgameRoot());
}

TEST(GameQuery, PerfectRecallExamples) {
  // The player forgets its own first choice.
  Game forget = NewTree(1);
  GameNode root = forget->GetRoot();
  GameInfoset first = root->AppendMove(forget->GetPlayer(1), 2);
  GameInfoset second = root->GetChild(1)->AppendMove(forget->GetPlayer(1), 2);
  // The two members of second are reached by different actions of first, so the player in second
  // cannot tell which one it chose.
  root->GetChild(2)->AppendMove(second);
  GameInfoset s1, s2;
  EXPECT_FALSE(forget->IsPerfectRecall(s1, s2));
  EXPECT_EQ(s1, first);
  EXPECT_EQ(s2, second);

  // Absent-mindedness: one set holds the root and a child of it.
  Game absent = NewTree(1);
  GameInfoset set = absent->GetRoot()->AppendMove(absent->GetPlayer(1), 2);
  absent->GetRoot()->GetChild(1)->AppendMove(set);
  EXPECT_FALSE(absent->IsPerfectRecall(s1, s2));
  // Both results name the same set, because the set precedes one of its own members.
  EXPECT_EQ(s1, set);
  EXPECT_EQ(s2, set);

  Game table = NewTable({2, 2});
  GameInfoset untouched;
  // A table passes without any search and leaves both arguments alone, so one null handle can
  // serve for both.
  EXPECT_TRUE(table->IsPerfectRecall(untouched, untouched));
  EXPECT_TRUE(!untouched);
}

TEST(GameQuery, PerfectRecallFailsWhateverTheMemberOrder) {
  // Player 1 moves at the root (set R); after action 1 chance moves; the
  // later set L holds a node that follows R and the other root child, which
  // does not. Canonical order lists the member following R first, so only
  // an order-independent test fails the pair (R, L).
  Game game = NewTree(1);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetChance(), 2);
  GameInfoset r = root->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
  GameInfoset l = root->GetChild(1)->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
  root->GetChild(2)->AppendMove(l);
  game->Canonicalize();
  // The case depends on this order: the member that follows r has to be first and the one that
  // does not second.
  ASSERT_EQ(l->GetMember(1), root->GetChild(1)->GetChild(1));
  GameInfoset s1, s2;
  EXPECT_FALSE(game->IsPerfectRecall(s1, s2));
  EXPECT_EQ(s1, r);
  EXPECT_EQ(s2, l);
}

TEST(GameQuery, MinAndMaxPayoffs) {
  Game game = NewTree(2);
  // Without outcomes the answer is 0 and the player number is not checked, as the 7 below shows;
  // once outcomes exist, a bad number throws.
  EXPECT_EQ(game->GetMaxPayoff(0), Rational(0));
  EXPECT_EQ(game->GetMinPayoff(7), Rational(0));
  NewOutcome(game, {"3", "-1"});
  NewOutcome(game, {"0", "7"});
  // Player 0 means the extreme over all players, here 7 from player 2, while 1 looks at player 1
  // alone.
  EXPECT_EQ(game->GetMaxPayoff(0), Rational(7));
  EXPECT_EQ(game->GetMinPayoff(0), Rational(-1));
  EXPECT_EQ(game->GetMinPayoff(1), Rational(0));
  EXPECT_EQ(game->GetMaxPayoff(1), Rational(3));
  EXPECT_THROW(game->GetMaxPayoff(3), IndexException);
  EXPECT_THROW(game->GetMinPayoff(-1), IndexException);
}

TEST(GameQuery, ConstantSumTrees) {
  Game game = NewTree(2);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetPlayer(1), 2);
  root->GetChild(1)->SetOutcome(NewOutcome(game, {"1", "-1"}));
  GameOutcome second = NewOutcome(game, {"2", "-2"});
  root->GetChild(2)->SetOutcome(second);
  EXPECT_TRUE(game->IsConstSum());
  // The two paths now sum to 0 and 2 - 1 = 1.
  second->SetPayoff(2, "-1");
  EXPECT_FALSE(game->IsConstSum());
  // An outcome at a decision node adds to every path through it.
  root->SetOutcome(NewOutcome(game, {"5", "5"}));
  second->SetPayoff(2, "-2");
  // The root's outcome adds 10 to both paths, so with second back at 2 - 2 = 0 they agree again.
  EXPECT_TRUE(game->IsConstSum());
  root->GetChild(2)->AppendMove(game->GetChance(), 2);
  // The path through this node now totals 11, while the one ending at the root's first child stays
  // at 10.
  root->GetChild(2)->GetChild(1)->SetOutcome(NewOutcome(game, {"1", "0"}));
  EXPECT_FALSE(game->IsConstSum());
}

TEST(GameQuery, ConstantSumTables) {
  Game table = NewTable({2, 2});
  GameOutcome five = NewOutcome(table, {"2", "3"});
  GameOutcome alsoFive = NewOutcome(table, {"6", "-1"});
  PureStrategyProfile profile(table);
  for (int a = 1; a <= 2; a++) {
    for (int b = 1; b <= 2; b++) {
      profile.SetStrategy(table->GetPlayer(1)->GetStrategy(a));
      profile.SetStrategy(table->GetPlayer(2)->GetStrategy(b));
      // Odd a + b picks five, at (1, 2) and (2, 1); the other two cells get different payoffs with
      // the same sum of 5.
      profile.SetOutcome((a + b) % 2 ? five : alsoFive);
    }
  }
  EXPECT_TRUE(table->IsConstSum());
  // The loops leave the profile at (2, 2). Clearing that cell makes its sum 0 against 5 elsewhere.
  profile.SetOutcome(GameOutcome());
  EXPECT_FALSE(table->IsConstSum());
  // With no outcome in any cell every sum is 0, which counts as constant.
  EXPECT_TRUE(NewTable({3, 3})->IsConstSum());
}

// Whole payoffs are summed apart from fractions and from numbers beyond 32
// bits: every mix of the kinds compares by the exact sums.
TEST(GameQuery, ConstantSumTablesMixWholeAndOtherPayoffs) {
  // Each pair adds up to 5, for example 10000000000 - 9999999995, so every combination of two rows
  // must count as constant.
  const std::vector<std::vector<std::string>> sums5 = {
      {"2", "3"}, {"5/2", "5/2"}, {"10000000000", "-9999999995"}, {"1.5", "3.5"}, {"-7", "12"}};
  for (size_t first = 0; first < sums5.size(); first++) {
    for (size_t second = 0; second < sums5.size(); second++) {
      Game table = NewTable({2, 1});
      PureStrategyProfile profile(table);
      // The outcome is set before a strategy is chosen, so this relies on a new profile standing
      // at player 1's first strategy.
      profile.SetOutcome(NewOutcome(table, sums5[first]));
      profile.SetStrategy(table->GetPlayer(1)->GetStrategy(2));
      GameOutcome other = NewOutcome(table, sums5[second]);
      profile.SetOutcome(other);
      EXPECT_TRUE(table->IsConstSum()) << first << " " << second;
      // A sum off by a fraction, by a whole number or by 2^32.
      for (const char *change : {"7/2", "5", "4294967299"}) {
        other->SetPayoff(1, change);
        other->SetPayoff(2, "1");
        EXPECT_FALSE(table->IsConstSum()) << first << " " << second << " " << change;
      }
    }
  }
}

//------------------------------------------------------------------------
// Random trees against brute-force definitions
//------------------------------------------------------------------------

// Per node: the (set, action) pairs of the given player on the path to it.
std::vector<std::pair<GameInfosetRep *, int>> OwnHistory(GameNode p_node,
                                                         const GamePlayer &p_player) {
  std::vector<std::pair<GameInfosetRep *, int>> history;
  // The walk goes upwards and stops at the root, which has no parent and so adds no action.
  for (GameNode node = p_node; node->GetParent(); node = node->GetParent()) {
    GameNode parent = node->GetParent();
    if (parent->GetPlayer() == p_player) {
      // The set is stored as a plain pointer, so two histories are equal only if they pass through
      // the same sets with the same actions.
      history.emplace_back(parent->GetInfoset(), node->GetPriorAction()->GetNumber());
    }
  }
  // The pairs were collected from the node upwards; reversing them gives the order of play.
  return {history.rbegin(), history.rend()};
}

// A player has perfect recall if all members of each of its sets share one history of its own
// moves. Comparing each member with the first is enough, since equality carries over between them,
// and a set with one member passes without a comparison.
bool PerfectRecallOracle(const Game &p_game) {
  for (int pl = 1; pl <= p_game->NumPlayers(); pl++) {
    GamePlayer player = p_game->GetPlayer(pl);
    for (int i = 1; i <= player->NumInfosets(); i++) {
      GameInfoset set = player->GetInfoset(i);
      for (int m = 2; m <= set->NumMembers(); m++) {
        if (OwnHistory(set->GetMember(m), player) != OwnHistory(set->GetMember(1), player)) {
          return false;
        }
      }
    }
  }
  return true;
}

// Collects the subtree below the node with an explicit stack, then requires each player's sets to
// lie wholly inside or wholly outside it. Terminal nodes and nodes that share their set are turned
// down first, without building the subtree.
bool SubgameRootOracle(const GameNode &p_node) {
  if (p_node->IsTerminal() || p_node->GetInfoset()->NumMembers() > 1) {
    return false;
  }
  std::set<GameNodeRep *> inside;
  std::vector<GameNode> stack{p_node};
  while (!stack.empty()) {
    GameNode node = stack.back();
    stack.pop_back();
    inside.insert(node);
    for (int i = 1; i <= node->NumChildren(); i++) {
      stack.push_back(node->GetChild(i));
    }
  }
  Game game = p_node->GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    for (int i = 1; i <= game->GetPlayer(pl)->NumInfosets(); i++) {
      GameInfoset set = game->GetPlayer(pl)->GetInfoset(i);
      size_t in = 0;
      for (int m = 1; m <= set->NumMembers(); m++) {
        in += inside.count(set->GetMember(m));
      }
      // A set with two members of which one is inside gives in = 1, neither 0 nor 2, so it crosses
      // the border.
      if (in != 0 && in != static_cast<size_t>(set->NumMembers())) {
        return false;
      }
    }
  }
  return true;
}

// The first failing pair by the definition: players in order, then every
// ordered pair of the player's sets, each member of the second set looking
// for its first predecessor in the first.
bool FirstFailingPairOracle(const Game &p_game, GameInfoset &s1, GameInfoset &s2) {
  for (int pl = 1; pl <= p_game->NumPlayers(); pl++) {
    GamePlayer player = p_game->GetPlayer(pl);
    for (int i = 1; i <= player->NumInfosets(); i++) {
      // j starts at 1 and not after i: the test is not symmetric, and i == j is needed to find
      // absent-mindedness.
      for (int j = 1; j <= player->NumInfosets(); j++) {
        GameInfoset iset1 = player->GetInfoset(i), iset2 = player->GetInfoset(j);
        bool failed = false;
        // Here action is the choice in iset1 that led to the members seen so far, with 0 for none
        // yet, and following counts the members that have a predecessor there.
        int action = 0, following = 0;
        for (int m = 1; m <= iset2->NumMembers() && !failed; m++) {
          GameNode member = iset2->GetMember(m), pred;
          for (int n = 1; n <= iset1->NumMembers() && !pred; n++) {
            GameNode node = iset1->GetMember(n);
            // IsSuccessorOf is true for a node and itself, so without the inequality every set
            // would seem to precede itself when i == j.
            if (node != member && member->IsSuccessorOf(node)) {
              pred = node;
            }
          }
          if (!pred) {
            continue;
          }
          following++;
          for (int k = 1; k <= pred->NumChildren(); k++) {
            // Exactly one child of pred lies on the path to member, so this finds the action taken
            // there; a second member reached by a different action fails the pair.
            if (member->IsSuccessorOf(pred->GetChild(k))) {
              failed = failed || (action != 0 && action != k);
              action = k;
            }
          }
          // Reaching this line with i == j means that a set holds a node and a proper successor of
          // it, which fails whatever the action.
          failed = failed || i == j;
        }
        // All members must follow iset1 or none: with two members, following = 1 fails while 0 and
        // 2 pass.
        if (failed || (following > 0 && following < iset2->NumMembers())) {
          s1 = iset1;
          s2 = iset2;
          return false;
        }
      }
    }
  }
  return true;
}

TEST(GameQueryProperty, PerfectRecallNamesTheFirstFailingPairOfTheDefinition) {
  std::mt19937 gen(4711);
  int failing = 0;
  for (int trial = 0; trial < 600; trial++) {
    // Half the trees keep their sets and members in the order they were
    // made, so the first member of a set need not come first in the tree.
    Game game = RandomTree(gen, 2 + trial % 11, 0.5, trial % 2 == 0);
    GameInfoset s1, s2, e1, e2;
    const bool expected = FirstFailingPairOracle(game, e1, e2);
    ASSERT_EQ(game->IsPerfectRecall(s1, s2), expected) << "trial " << trial;
    // When no pair fails, the oracle leaves e1 and e2 null, so these checks also require the query
    // to leave its arguments untouched.
    ASSERT_EQ(s1, e1) << "trial " << trial;
    ASSERT_EQ(s2, e2) << "trial " << trial;
    failing += expected ? 0 : 1;
  }
  // Trees that all had perfect recall would never test the names of the pair, so more than 150 of
  // the 600 must fail.
  EXPECT_GT(failing, 150);
}

TEST(GameQueryProperty, PerfectRecallMatchesTheDefinition) {
  std::mt19937 gen(20240601);
  int withRecall = 0, without = 0;
  for (int trial = 0; trial < 400; trial++) {
    Game game = RandomTree(gen, 2 + trial % 7, 0.4);
    GameInfoset s1, s2;
    const bool expected = PerfectRecallOracle(game);
    ASSERT_EQ(game->IsPerfectRecall(s1, s2), expected) << "trial " << trial;
    if (expected) {
      withRecall++;
      EXPECT_TRUE(!s1 && !s2);
    } else {
      without++;
      ASSERT_TRUE(s1 && s2);
      // The oracle here gives only a yes or no, so the reported pair is checked just for being
      // present and belonging to one player.
      EXPECT_EQ(s1->GetPlayer(), s2->GetPlayer());
    }
  }
  EXPECT_GT(withRecall, 50);
  EXPECT_GT(without, 50);
}

TEST(GameQueryProperty, SubgameRootsMatchTheDefinition) {
  std::mt19937 gen(77);
  int roots = 0, others = 0;
  for (int trial = 0; trial < 300; trial++) {
    Game game = RandomTree(gen, 2 + trial % 9, 0.5, trial % 3 != 0);
    std::vector<GameNode> expectedRoots;
    for (const GameNode &node : Nodes(game)) {
      const bool expected = SubgameRootOracle(node);
      ASSERT_EQ(node->IsSubgameRoot(), expected) << "trial " << trial;
      (expected ? roots : others)++;
      if (expected) {
        expectedRoots.push_back(node);
      }
    }
    // Comparing the vectors also fixes the order: the roots must be listed as Nodes visits them,
    // with none missing or repeated.
    ASSERT_EQ(game->SubgameRoots(), expectedRoots) << "trial " << trial;
  }
  EXPECT_GT(roots, 100);
  EXPECT_GT(others, 100);
}

} // namespace
