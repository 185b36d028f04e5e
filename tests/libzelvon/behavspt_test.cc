/*
 * Checks that a behaviour support keeps its cached reachability flags in step with its action
 * lists as actions are removed and added back. Most tests edit a support of the small chance tree,
 * compare flags, counts and lists with values worked out by hand, and then call ExpectConsistent,
 * which holds each flag against MayReach. SetFlags takes a snapshot of the set flags so that a
 * test can tell which ones an edit changed. The last two tests apply the same ideas to a very deep
 * chain and to random edits on random trees.
 */
#include "libzelvon/behavspt.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "behav_test_util.h"

namespace Zelvon {
namespace {

using testing::ChanceTree;
using testing::Nodes;
using testing::PersonalActions;
using testing::RandomTreeOfSize;

// Every flag of the support agrees with the reachability computed from the
// action lists, and every list is in increasing action number.
void ExpectConsistent(const BehavSupport &S) {
  const Game game = S.GetGame();
  for (const GameNode &node : Nodes(game)) {
    // Terminal nodes are left out because the two answers may differ there: a root without a move
    // has MayReach true but IsActive false.
    if (!node->IsTerminal()) {
      ASSERT_EQ(S.IsActive(node), S.MayReach(node)) << "node " << node->GetNumber();
    }
  }
  // Player 0 stands for chance, whose sets carry reachability flags too. The action-order check
  // below is limited to pl > 0 because NumActions throws on a chance set.
  for (int pl = 0; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = pl == 0 ? game->GetChance() : game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfoset infoset = player->GetInfoset(iset);
      ASSERT_EQ(S.IsActive(infoset), S.MayReach(infoset)) << "set " << pl << "," << iset;
      // Recounts the reachable members one by one, so that a stored count that drifted during an
      // edit shows up even while the set's flag is still right.
      int active = 0;
      for (int m = 1; m <= infoset->NumMembers(); m++) {
        active += S.MayReach(infoset->GetMember(m)) ? 1 : 0;
      }
      ASSERT_EQ(S.NumActiveMembers(infoset), active);
      if (pl > 0) {
        for (int a = 2; a <= S.NumActions(infoset); a++) {
          ASSERT_LT(S.GetAction(infoset, a - 1)->GetNumber(), S.GetAction(infoset, a)->GetNumber());
        }
      }
    }
  }
}

// The information sets whose flag is set, keyed by (player, set number).
std::map<std::pair<int, int>, bool> SetFlags(const BehavSupport &S) {
  std::map<std::pair<int, int>, bool> flags;
  const Game game = S.GetGame();
  for (int pl = 0; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = pl == 0 ? game->GetChance() : game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      flags[{pl, iset}] = S.IsActive(player->GetInfoset(iset));
    }
  }
  return flags;
}

TEST(BehavSupportTest, FullSupportOfChanceTree) {
  ChanceTree t;
  BehavSupport S(t.game);
  for (const GameAction &a : PersonalActions(t.game)) {
    EXPECT_EQ(S.GetIndex(a), a->GetNumber());
  }
  // GetIndex accepts a chance action, unlike NumActions, AddAction and RemoveAction, which throw
  // IndexException at a chance set.
  EXPECT_EQ(S.GetIndex(t.chance->GetAction(2)), 2);
  EXPECT_EQ(S.NumActions(), t.game->NumActions());
  EXPECT_EQ(S.NumActions(1, 2), 2);
  EXPECT_EQ(S.GetAction(2, 1, 3), t.p2s1->GetAction(3));
  for (const GameNode &n : {t.n1, t.n2, t.n3, t.n4, t.n5, t.n6}) {
    EXPECT_TRUE(S.IsActive(n));
  }
  EXPECT_TRUE(S.IsActive(t.chance));
  EXPECT_TRUE(S.HasActiveActionsAtAllInfosets());
  EXPECT_TRUE(S.HasActiveActionsAtActiveInfosetsAndNoOthers());
  // Player 1: empty sequence + 2 + 2; player 2: empty + 3 + 2.
  EXPECT_EQ(S.NumSequences(1), 5);
  EXPECT_EQ(S.NumSequences(2), 6);
  // Numbers outside 1 to 2 answer 1, the empty sequence alone, and are not part of the total: 5 +
  // 6 = 11.
  EXPECT_EQ(S.NumSequences(0), 1);
  EXPECT_EQ(S.NumSequences(3), 1);
  EXPECT_EQ(S.NumSequences(), 11);
  EXPECT_EQ(S.NumDegreesOfFreedom(), 4);
  ExpectConsistent(S);
}

TEST(BehavSupportTest, ReachableListsFollowTheirOrders) {
  ChanceTree t;
  BehavSupport S(t.game);
  // Player 1's set 1 (n1), set 2 (n4, n6), player 2's set 1 (n2), set 2 (n5).
  const List<GameNode> all = S.ReachableNonterminalNodes();
  // The list goes by player, then set, then member, so n6 comes before n2. The chance node n3 is
  // not in it.
  ASSERT_EQ(all.Length(), 5);
  EXPECT_EQ(all[1], t.n1);
  EXPECT_EQ(all[2], t.n4);
  EXPECT_EQ(all[3], t.n6);
  EXPECT_EQ(all[4], t.n2);
  EXPECT_EQ(all[5], t.n5);
  // Depth first below the root, the chance node included.
  const List<GameNode> below = S.ReachableNonterminalNodes(t.n1);
  // The start node itself is left out, so the five entries are n2 to n6.
  ASSERT_EQ(below.Length(), 5);
  EXPECT_EQ(below[1], t.n2);
  EXPECT_EQ(below[2], t.n3);
  EXPECT_EQ(below[3], t.n4);
  EXPECT_EQ(below[4], t.n5);
  EXPECT_EQ(below[5], t.n6);
  EXPECT_EQ(S.ReachableNonterminalNodes(t.n2->GetChild(1)).Length(), 0);

  PVector<int> reached(t.game->NumInfosets());
  // The filler 7 tells entries the walk never wrote from those it set to 1. From n3 only player
  // 1's set 2 and player 2's set 2 are met, so (1, 1) keeps its 0 and (2, 1) its 7.
  reached = 7;
  reached(1, 1) = 0;
  reached(1, 2) = 0;
  S.ReachableInfosets(t.n3, reached);
  EXPECT_EQ(reached(1, 1), 0);
  EXPECT_EQ(reached(1, 2), 1);
  EXPECT_EQ(reached(2, 1), 7);
  EXPECT_EQ(reached(2, 2), 1);
}

TEST(BehavSupportTest, RemovingAboveChanceAndAddingBack) {
  ChanceTree t;
  BehavSupport S(t.game);
  const BehavSupport full(S);
  List<GameInfoset> gone;
  // The answer is true because a1 is still supported at the set. Cutting a2 takes n3 and
  // everything below it out of reach.
  EXPECT_TRUE(S.RemoveAction(t.Act(t.p1s1, 2), gone));
  for (const GameNode &n : {t.n3, t.n4, t.n5, t.n6}) {
    EXPECT_FALSE(S.IsActive(n));
  }
  EXPECT_FALSE(S.IsActive(t.chance));
  EXPECT_FALSE(S.IsActive(t.p1s2));
  EXPECT_FALSE(S.IsActive(t.p2s2));
  EXPECT_TRUE(S.IsActive(t.p2s1));
  // Each set made unreachable once, in the order the walk left it.
  // n4 leaves player 1's set 2 with n6 still active; n6 then empties it.
  ASSERT_EQ(gone.Length(), 3);
  EXPECT_EQ(gone[1], t.chance);
  EXPECT_EQ(gone[2], t.p2s2);
  EXPECT_EQ(gone[3], t.p1s2);
  EXPECT_EQ(S.GetIndex(t.Act(t.p1s1, 2)), 0);
  // Only reachable sets count: player 1 has the empty sequence and a1, player 2 the empty sequence
  // and b1 to b3. The actions still listed at the unreachable sets add nothing.
  EXPECT_EQ(S.NumSequences(1), 2);
  EXPECT_EQ(S.NumSequences(2), 4);
  EXPECT_EQ(S.NumDegreesOfFreedom(), 2);
  // Player 1's set 2 and player 2's set 2 are out of reach but keep their actions, which the "no
  // others" part forbids.
  EXPECT_FALSE(S.HasActiveActionsAtActiveInfosetsAndNoOthers());
  EXPECT_TRUE(S.HasActiveActionsAtActiveInfosets());
  EXPECT_NE(S, full);
  ExpectConsistent(S);

  S.AddAction(t.Act(t.p1s1, 2));
  // Removing a2 never touched the lists of the sets below it, so putting that one action back is
  // enough to equal the full support.
  EXPECT_EQ(S, full);
  EXPECT_EQ(S.GetIndex(t.Act(t.p1s1, 2)), 2);
  for (const GameNode &n : {t.n3, t.n4, t.n5, t.n6}) {
    EXPECT_TRUE(S.IsActive(n));
  }
  ExpectConsistent(S);
}

TEST(BehavSupportTest, RemovalEdgeCases) {
  ChanceTree t;
  BehavSupport S(t.game);

  // The last action of a reachable set goes, although the answer is false.
  EXPECT_TRUE(S.RemoveAction(t.Act(t.p2s2, 1)));
  EXPECT_FALSE(S.IsActive(t.n6));
  // Player 1's set 2 loses its member n6 but stays active through n4.
  EXPECT_TRUE(S.IsActive(t.p1s2));
  EXPECT_FALSE(S.RemoveAction(t.Act(t.p2s2, 2)));
  EXPECT_EQ(S.NumActions(t.p2s2), 0);
  EXPECT_FALSE(S.HasActiveActionAt(t.p2s2));
  // A set's flag depends on whether its members are reached, not on its own actions: n5 is still
  // reached although no action is left there.
  EXPECT_TRUE(S.IsActive(t.p2s2));
  EXPECT_FALSE(S.HasActiveActionsAtActiveInfosets());
  EXPECT_FALSE(S.HasActiveActionsAtAllInfosets());
  ExpectConsistent(S);

  // Removing an action that is not supported changes nothing.
  const BehavSupport before(S);
  List<GameInfoset> gone;
  EXPECT_FALSE(S.RemoveAction(t.Act(t.p2s2, 1), gone));
  EXPECT_EQ(gone.Length(), 0);
  EXPECT_EQ(S, before);
  ExpectConsistent(S);

  // Adding an action already supported changes nothing; adding a removed one
  // puts it back in action-number order.
  S.AddAction(t.Act(t.p2s1, 2));
  EXPECT_EQ(S, before);
  // Added in the order 2, 1 on purpose; the list must still come out as 1, 2.
  S.AddAction(t.Act(t.p2s2, 2));
  S.AddAction(t.Act(t.p2s2, 1));
  EXPECT_EQ(S.GetAction(t.p2s2, 1), t.Act(t.p2s2, 1));
  EXPECT_EQ(S, BehavSupport(t.game));
  ExpectConsistent(S);

  // At an unreachable set a removal changes no flag.
  S.RemoveAction(t.Act(t.p1s1, 2));
  const std::map<std::pair<int, int>, bool> flags = SetFlags(S);
  // The answer still tells whether an action is left at the set, even though the set is out of
  // reach.
  EXPECT_TRUE(S.RemoveAction(t.Act(t.p1s2, 1)));
  EXPECT_EQ(SetFlags(S), flags);
  ExpectConsistent(S);
}

TEST(BehavSupportTest, CopiesAreIndependentValues) {
  ChanceTree t;
  BehavSupport S(t.game);
  BehavSupport copy(S);
  EXPECT_EQ(copy, S);
  EXPECT_EQ(BehavSupport(t.game), S);
  copy.RemoveAction(t.Act(t.p1s1, 1));
  EXPECT_NE(copy, S);
  EXPECT_TRUE(S.IsActive(t.n2));
  EXPECT_FALSE(copy.IsActive(t.n2));
  BehavSupport assigned(t.game);
  assigned = copy;
  EXPECT_EQ(assigned, copy);
  // Self-assignment must leave both the lists and the flags as they were.
  assigned = assigned;
  EXPECT_FALSE(assigned.IsActive(t.n2));
  EXPECT_EQ(S.GetGame(), t.game);
}

TEST(BehavSupportTest, TerminalRootAndTables) {
  Game game = testing::NewTree(2);
  BehavSupport S(game);
  EXPECT_EQ(S.ReachableNonterminalNodes().Length(), 0);
  EXPECT_EQ(S.ReachableNonterminalNodes(game->GetRoot()).Length(), 0);
  EXPECT_EQ(S.NumSequences(1), 1);
  EXPECT_EQ(S.NumSequences(2), 1);
  EXPECT_EQ(S.NumDegreesOfFreedom(), 0);
  EXPECT_TRUE(S.MayReach(game->GetRoot()));
  EXPECT_FALSE(S.IsActive(game->GetRoot()));
  // True because there is no set at which an action could be lacking.
  EXPECT_TRUE(S.HasActiveActionsAtAllInfosets());

  EXPECT_THROW(BehavSupport(testing::NewTable({2, 2})), UndefinedException);
  // The braces matter: with parentheses the statement would declare a function named Game and
  // construct nothing.
  EXPECT_THROW(BehavSupport{Game()}, NullException);
}

TEST(BehavSupportTest, BadArgumentsChangeNothing) {
  // Both trees have the same shape and numbering, so only the identity of the game can tell their
  // members apart.
  ChanceTree t, other;
  BehavSupport S(t.game);
  const BehavSupport before(S);
  EXPECT_THROW(S.GetIndex(other.Act(other.p1s1, 1)), MismatchException);
  EXPECT_THROW(S.MayReach(other.n3), MismatchException);
  // Even a root, which no choice can cut off, is refused when it belongs to another game.
  EXPECT_THROW(S.MayReach(other.n1), MismatchException);
  EXPECT_THROW(S.AddAction(other.Act(other.p1s1, 1)), MismatchException);
  EXPECT_THROW(S.RemoveAction(other.Act(other.p1s1, 1)), MismatchException);
  EXPECT_THROW(S.AddAction(t.chance->GetAction(1)), IndexException);
  EXPECT_THROW(S.RemoveAction(t.chance->GetAction(1)), IndexException);
  EXPECT_THROW(S.NumActions(t.chance), IndexException);
  EXPECT_THROW(S.GetAction(t.p1s1, 3), IndexException);
  EXPECT_THROW(S.GetAction(3, 1, 1), IndexException);
  EXPECT_THROW(S.GetIndex(GameAction()), NullException);
  EXPECT_EQ(S, before);
  EXPECT_TRUE(S.IsActive(t.chance));
  ExpectConsistent(S);
}

// The walks keep their own stacks: a chain far deeper than the call stack
// allows is built, edited and walked.
TEST(BehavSupportTest, DeepChainsDoNotExhaustTheStack) {
  const int depth = 100000;
  Game game = testing::NewTree(1);
  GameNode node = game->GetRoot();
  const GameInfoset top = node->AppendMove(game->GetPlayer(1), 2);
  for (int k = 1; k < depth; k++) {
    node = node->GetChild(1);
    node->AppendMove(game->GetPlayer(1), 2);
  }
  BehavSupport S(game);
  EXPECT_TRUE(S.IsActive(node));
  // Each of the depth sets has two actions and so adds one degree of freedom.
  EXPECT_EQ(S.NumDegreesOfFreedom(), depth);
  EXPECT_EQ(S.ReachableNonterminalNodes(game->GetRoot()).Length(), depth - 1);
  EXPECT_TRUE(S.MayReach(node->GetChild(2)));
  List<GameInfoset> gone;
  EXPECT_TRUE(S.RemoveAction(top->GetAction(1), gone));
  // Every set but the top one lies below its action 1, so all the others are reported.
  EXPECT_EQ(gone.Length(), depth - 1);
  EXPECT_FALSE(S.IsActive(node));
  EXPECT_FALSE(S.MayReach(node));
  S.AddAction(top->GetAction(1));
  EXPECT_TRUE(S.IsActive(node));
}

// After any sequence of additions and removals, every flag equals the
// reachability computed from the action lists, and the list form of
// RemoveAction reports exactly the sets whose flag it cleared.
TEST(BehavSupportTest, RandomEditsKeepFlagsEqualToMayReach) {
  std::mt19937 gen(20261226);
  for (int round = 0; round < 60; round++) {
    // One to three players and a node limit from 8 to 32.
    const Game game = RandomTreeOfSize(gen, 1 + round % 3, 8 + round % 25);
    const std::vector<GameAction> actions = PersonalActions(game);
    BehavSupport S(game);
    ExpectConsistent(S);
    // A tree may consist of chance moves only. The distribution below needs at least one action,
    // since size() - 1 would wrap around for an empty list.
    if (actions.empty()) {
      continue;
    }
    std::uniform_int_distribution<size_t> pickAction(0, actions.size() - 1);
    for (int step = 0; step < 40; step++) {
      const GameAction a = actions[pickAction(gen)];
      const int kind = static_cast<int>(gen() % 3);
      // Both values must be read before the edit: a removal answers true only if the action was
      // supported and was not the last one at its set.
      const int supported = S.NumActions(a->GetInfoset());
      const bool wasIn = S.GetIndex(a) > 0;
      if (kind == 0) {
        S.AddAction(a);
        ASSERT_GT(S.GetIndex(a), 0);
      } else if (kind == 1) {
        ASSERT_EQ(S.RemoveAction(a), wasIn && supported > 1);
      } else {
        const std::map<std::pair<int, int>, bool> before = SetFlags(S);
        List<GameInfoset> gone;
        ASSERT_EQ(S.RemoveAction(a, gone), wasIn && supported > 1);
        const std::map<std::pair<int, int>, bool> after = SetFlags(S);
        int cleared = 0;
        for (const auto &entry : before) {
          // The tree itself does not change, so both snapshots have the same keys and at() finds
          // each of them.
          cleared += (entry.second && !after.at(entry.first)) ? 1 : 0;
        }
        ASSERT_EQ(gone.Length(), cleared);
        for (int i = 1; i <= gone.Length(); i++) {
          // SetFlags files chance sets under player 0, so the chance player has to report that
          // number here; at() throws on a key it lacks.
          const std::pair<int, int> key{gone[i]->GetPlayer()->GetNumber(), gone[i]->GetNumber()};
          ASSERT_TRUE(before.at(key) && !after.at(key));
        }
      }
      // Holds whether or not the edit changed anything: the action is in after an addition and out
      // after either form of removal.
      ASSERT_EQ(S.GetIndex(a) > 0, kind == 0);
      // A failed ASSERT inside the helper only returns from the helper; this wrapper stops the
      // test at the first step that breaks a flag.
      ASSERT_NO_FATAL_FAILURE(ExpectConsistent(S));
    }
  }
}

} // namespace
} // namespace Zelvon
