// The game representation: construction, handles, release and numbering.

#include <gtest/gtest.h>

#include "game_test_util.h"
#include "libzelvon/game.h"

using namespace Zelvon;
using namespace Zelvon::testing;

namespace {

// Pins down how trees and tables are built, how long elements live behind their handles, and how
// elements are numbered. Lookups count from 1 and throw IndexException outside their range, while
// a relation that does not exist, such as the parent of the root, comes back as a null handle. An
// element removed from its game stays in memory for its remaining handles, but access through them
// throws NullException. Numbers that depend on the shape of the tree are put in order by
// Canonicalize, so the numbering tests call it after their last edit. No test shares state with
// another.
TEST(GameConstruction, EmptyTree) {
  Game game = new GameRep();
  EXPECT_TRUE(game->IsTree());
  EXPECT_EQ(game->NumPlayers(), 0);
  EXPECT_EQ(game->GetChance()->GetNumber(), 0);
  EXPECT_TRUE(game->GetChance()->IsChance());
  EXPECT_EQ(game->GetChance()->GetLabel(), "");
  GameNode root = game->GetRoot();
  EXPECT_TRUE(root->IsTerminal());
  EXPECT_EQ(root->GetLabel(), "");
  EXPECT_TRUE(!root->GetOutcome());
  EXPECT_TRUE(!root->GetParent());
  EXPECT_TRUE(!root->GetInfoset());
  EXPECT_TRUE(!root->GetPlayer());
  EXPECT_EQ(game->NumOutcomes(), 0);
  EXPECT_FALSE(game->HasComputedValues());
  EXPECT_EQ(game->GetTitle(), "");
  EXPECT_EQ(game->GetComment(), "");
  EXPECT_EQ(game->NumNodes(), 1);
}

TEST(GameConstruction, TwoByThreeTable) {
  Game game = NewTable({2, 3});
  EXPECT_FALSE(game->IsTree());
  ASSERT_EQ(game->NumPlayers(), 2);
  EXPECT_EQ(game->GetPlayer(1)->GetLabel(), "1");
  EXPECT_EQ(game->GetPlayer(2)->GetLabel(), "2");
  EXPECT_EQ(StrategyLabels(game->GetPlayer(1)), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(StrategyLabels(game->GetPlayer(2)), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(game->NumOutcomes(), 0);
  // Asking a table for chance gives a null handle, whereas the root and the node count below
  // throw.
  EXPECT_TRUE(!game->GetChance());
  EXPECT_TRUE(game->HasComputedValues());
  EXPECT_THROW(game->GetRoot(), UndefinedException);
  EXPECT_THROW(game->NumNodes(), UndefinedException);
  // Ids run over players in order; offsets put player 1 fastest.
  const int ids[] = {1, 2, 3, 4, 5};
  // Player 1's strategies add 0 or 1 and player 2's add 0, 2 or 4, so the pair (2, 3) lands on 1 +
  // 4 = 5, the last of the six cells counted from 0.
  const long offsets[] = {0, 1, 0, 2, 4};
  for (int i = 1; i <= 5; i++) {
    EXPECT_EQ(game->GetStrategy(i)->GetId(), ids[i - 1]);
    EXPECT_EQ(game->GetStrategy(i)->GetOffset(), offsets[i - 1]);
  }
}

TEST(GameConstruction, TableEdgeCounts) {
  Game none = NewTable({});
  EXPECT_EQ(none->NumPlayers(), 0);
  EXPECT_EQ(none->MixedProfileLength(), 0);

  EXPECT_THROW(NewTable({2, 0}), ValueException);
  EXPECT_THROW(NewTable({-1}), ValueException);
  // 2^29 contingencies is beyond the limit, and 2^32 would wrap a 32-bit int.
  EXPECT_THROW(NewTable({1 << 15, 1 << 14}), TableSizeException);
  EXPECT_THROW(NewTable({65536, 65536}), TableSizeException);
  // Four factors of 2^16 make 2^64, which would wrap to 0 even in a 64-bit count, so testing the
  // finished product alone would miss it.
  EXPECT_THROW(NewTable({65536, 65536, 65536, 65536}), TableSizeException);

  // This array is indexed from 0 to 1 instead of from 1; the constructor refuses it although both
  // counts are valid.
  Array<int> shifted(0, 1);
  shifted[0] = 2;
  shifted[1] = 2;
  EXPECT_THROW(new GameRep(shifted), IndexException);
}

TEST(GameConstruction, ChanceProbabilitiesAreUniform) {
  Game game = NewTree(1);
  GameInfoset three = game->GetRoot()->AppendMove(game->GetChance(), 3);
  for (int a = 1; a <= 3; a++) {
    EXPECT_EQ(static_cast<const std::string &>(three->GetActionProb(a)), "1/3");
    EXPECT_EQ(three->GetActionProb<Rational>(a), Rational(1) / Rational(3));
  }
  GameInfoset one = game->GetRoot()->GetChild(1)->AppendMove(game->GetChance(), 1);
  // A single action gets the whole probability, written as "1" and not as a fraction.
  EXPECT_EQ(one->GetActionProb<std::string>(1), "1");
  GameInfoset personal = game->GetRoot()->GetChild(2)->AppendMove(game->GetPlayer(1), 2);
  // Action 1 exists, but a personal player's set holds no probabilities, so the index is out of
  // range.
  EXPECT_THROW(personal->GetActionProb(1), IndexException);
}

TEST(GameConstruction, NewOutcomeHasZeroPayoffs) {
  Game game = NewTree(2);
  GameOutcome outcome = game->NewOutcome();
  EXPECT_EQ(outcome->GetLabel(), "");
  EXPECT_EQ(outcome->GetNumber(), 1);
  EXPECT_EQ(outcome->GetPayoff<std::string>(1), "0");
  EXPECT_EQ(outcome->GetPayoff<Rational>(2), Rational(0));
  EXPECT_THROW(outcome->GetPayoff(3), IndexException);
  outcome->SetPayoff(1, "1/2");
  EXPECT_EQ(outcome->GetPayoff<double>(1), 0.5);
  // Text that is not a number is refused before anything is stored: the earlier "1/2" is still
  // there two lines further on.
  EXPECT_THROW(outcome->SetPayoff(1, "abc"), ValueException);
  EXPECT_THROW(outcome->SetPayoff(3, "1"), IndexException);
  EXPECT_EQ(outcome->GetPayoff<std::string>(1), "1/2");
}

TEST(GameHandles, NullHandle) {
  GameNode node;
  EXPECT_TRUE(!node);
  EXPECT_TRUE(node == GameNode());
  EXPECT_TRUE(node == static_cast<GameNodeRep *>(nullptr));
  // Access through a null handle throws instead of dereferencing the pointer.
  EXPECT_THROW(node->GetLabel(), NullException);
}

TEST(GameHandles, CountsFollowCopiesAndAssignment) {
  Game game = NewTree(1);
  GameNode root = game->GetRoot();
  // Only differences from this count are tested, so it does not matter how many references are
  // held besides those made below.
  const int base = root->RefCount();
  {
    GameNode copy = root;
    EXPECT_EQ(root->RefCount(), base + 1);
    // Self-assignment must leave the count as it was; a release without a matching new reference
    // would show up as base.
    copy = copy;
    EXPECT_EQ(root->RefCount(), base + 1);
    copy = root;
    EXPECT_EQ(root->RefCount(), base + 1);
    // Assigning a null handle gives back the reference that copy held, so nothing is left to
    // release when the block ends.
    copy = GameNode();
    EXPECT_EQ(root->RefCount(), base);
  }
  EXPECT_EQ(root->RefCount(), base);
}

TEST(GameHandles, ReleasingTheLastHandleOfAValidElementKeepsIt) {
  Game game = NewTree(1);
  { GameOutcome outcome = game->NewOutcome(); }
  // The only handle went away with the block above, yet the game still owns the outcome, so a
  // count of zero handles must not free a valid element.
  EXPECT_EQ(game->NumOutcomes(), 1);
  EXPECT_EQ(game->GetOutcome(1)->GetNumber(), 1);
}

TEST(GameHandles, RemovedElementStaysUntilItsLastHandle) {
  Game game = NewTree(1);
  game->GetRoot()->AppendMove(game->GetPlayer(1), 2);
  GameNode child = game->GetRoot()->GetChild(1);
  GameNode copy = child;
  game->GetRoot()->DeleteTree();
  // The cast reaches the object behind the handle, because access with the arrow throws once the
  // node is removed.
  EXPECT_FALSE(static_cast<GameNodeRep *>(child)->IsValid());
  EXPECT_THROW(child->GetLabel(), NullException);
  EXPECT_TRUE(child == copy);
  // Just child and copy are counted, so the tree no longer holds a reference to the removed node.
  EXPECT_EQ(static_cast<GameNodeRep *>(child)->RefCount(), 2);
  // The sanitizer build checks that releasing both frees the node.
}

TEST(GameHandles, DeletedOutcomeHandleIsInvalid) {
  Game game = NewTree(2);
  GameOutcome outcome = NewOutcome(game, {"1", "2"});
  GameOutcome other = outcome;
  game->DeleteOutcome(outcome);
  EXPECT_THROW(outcome->GetLabel(), NullException);
  // Comparing handles does not go through the checked access, so it still works on a removed
  // element.
  EXPECT_TRUE(outcome == other);
  EXPECT_EQ(game->NumOutcomes(), 0);
}

TEST(GameHandles, GameGoesWithItsLastHandle) {
  // These handles are declared outside the block so that they outlive the game; a handle to an
  // element does not keep its game alive.
  GameNode child;
  GameInfoset infoset;
  GameOutcome outcome;
  GameStrategy strategy;
  {
    Game game = NewTree(2);
    infoset = game->GetRoot()->AppendMove(game->GetPlayer(1), 2);
    child = game->GetRoot()->GetChild(2);
    outcome = NewOutcome(game, {"1", "-1"});
    child->SetOutcome(outcome);
    // A tree has no strategies until this call, so GetStrategy(1) below would throw without it.
    game->BuildComputedValues();
    strategy = game->GetPlayer(1)->GetStrategy(1);
    // The handle works while the game lives, which ties the exceptions after the block to the
    // game's release.
    EXPECT_EQ(infoset->NumActions(), 2);
  }
  EXPECT_THROW(child->GetLabel(), NullException);
  EXPECT_THROW(infoset->NumActions(), NullException);
  EXPECT_THROW(outcome->GetLabel(), NullException);
  EXPECT_THROW(strategy->GetLabel(), NullException);

  // The same rule is checked for a table, where the strategy comes from the constructor and not
  // from a later build.
  GameStrategy cell;
  {
    Game table = NewTable({2, 2});
    cell = table->GetPlayer(2)->GetStrategy(2);
  }
  EXPECT_THROW(cell->GetId(), NullException);
}

TEST(GameHandles, ElementIterators) {
  Game game = NewTable({2, 3, 1});
  std::vector<int> numbers;
  for (GamePlayerIterator player = game->Players(); !player.AtEnd(); player++) {
    numbers.push_back(player->GetNumber());
    EXPECT_EQ(player.GetIndex(), player->GetNumber());
  }
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
  int count = 0;
  for (GameStrategyIterator st = game->GetPlayer(2)->Strategies(); !st.AtEnd(); ++st) {
    GameStrategy strategy = st;
    // EXPECT_EQ evaluates its arguments once, so count rises by one per strategy and must match 1,
    // 2 and 3.
    EXPECT_EQ(strategy->GetNumber(), ++count);
  }
  EXPECT_EQ(count, 3);
}

TEST(GameNavigation, Siblings) {
  Game game = NewTree(1);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetPlayer(1), 3);
  // The root has no siblings, and the first and last child lack one on their outer side; these
  // give null handles, not exceptions.
  EXPECT_TRUE(!root->GetNextSibling());
  EXPECT_TRUE(!root->GetPriorSibling());
  EXPECT_TRUE(!root->GetChild(1)->GetPriorSibling());
  EXPECT_TRUE(!root->GetChild(3)->GetNextSibling());
  EXPECT_EQ(root->GetChild(2)->GetPriorSibling(), root->GetChild(1));
  EXPECT_EQ(root->GetChild(2)->GetNextSibling(), root->GetChild(3));
  EXPECT_THROW(root->GetChild(4), IndexException);
  // Chance has number 0 but is not reached by that index; GetChance has to be used for it.
  EXPECT_THROW(game->GetPlayer(0), IndexException);
  EXPECT_THROW(game->GetPlayer(2), IndexException);
  EXPECT_EQ(root->GetPlayer(), game->GetPlayer(1));
}

//------------------------------------------------------------------------
// Canonical numbering, counts and global indexing
//------------------------------------------------------------------------

TEST(GameNumbering, TableIsLeftAlone) {
  Game game = NewTable({2, 3});
  // Canonicalize may be called on a table and does nothing harmful: the counts of strategies below
  // are unchanged.
  game->Canonicalize();
  EXPECT_THROW(game->NumInfosets(), UndefinedException);
  EXPECT_THROW(game->NumActions(), UndefinedException);
  EXPECT_THROW(game->NumMembers(), UndefinedException);
  EXPECT_THROW(game->BehavProfileLength(), UndefinedException);
  EXPECT_THROW(game->GetInfoset(1), UndefinedException);
  // Unlike the lookup of a set just above, the lookup of an action reports a bad index on a table.
  EXPECT_THROW(game->GetAction(1), IndexException);
  EXPECT_EQ(game->NumStrategies()[1], 2);
  EXPECT_EQ(game->NumStrategies()[2], 3);
  EXPECT_EQ(game->MixedProfileLength(), 5);
  EXPECT_THROW(game->GetStrategy(0), IndexException);
  EXPECT_THROW(game->GetStrategy(6), IndexException);
  // Player 1 takes global indices 1 and 2, so index 5 is player 2's third strategy.
  EXPECT_EQ(game->GetStrategy(5), game->GetPlayer(2)->GetStrategy(3));
}

TEST(GameNumbering, PreorderAndMemberOrder) {
  Game game = NewTree(2);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetChance(), 2);
  GameNode a = root->GetChild(1), b = root->GetChild(2);
  GameInfoset set = b->AppendMove(game->GetPlayer(1), 2);
  a->AppendMove(set);
  // Members stand in the order they joined: b founded the set and a was added later, although a
  // comes first in the tree.
  EXPECT_EQ(set->GetMember(1), b);
  // Zero marks a node that has not been numbered yet.
  EXPECT_EQ(a->GetNumber(), 0);
  game->Canonicalize();
  // Each node is numbered before its children, and a's whole subtree before b: root 1, a 2, its
  // children 3 and 4, then b 5.
  EXPECT_EQ(root->GetNumber(), 1);
  EXPECT_EQ(a->GetNumber(), 2);
  EXPECT_EQ(a->GetChild(1)->GetNumber(), 3);
  EXPECT_EQ(a->GetChild(2)->GetNumber(), 4);
  EXPECT_EQ(b->GetNumber(), 5);
  EXPECT_EQ(set->GetMember(1), a);
  EXPECT_EQ(set->GetMember(2), b);
  EXPECT_EQ(a->NumberInInfoset(), 1);
  EXPECT_EQ(game->NumNodes(), 7);
}

TEST(GameNumbering, InformationSetsInOrderOfFirstMember) {
  Game game = NewTree(2);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetPlayer(2), 2);
  GameNode a = root->GetChild(1), b = root->GetChild(2);
  // The set at b is made first and so starts as number 1, although a precedes b in the tree;
  // canonical numbering has to swap the two.
  GameInfoset x = b->AppendMove(game->GetPlayer(1), 2);
  GameInfoset y = a->AppendMove(game->GetPlayer(1), 2);
  GameInfoset cx = b->GetChild(1)->AppendMove(game->GetChance(), 2);
  GameInfoset cy = a->GetChild(1)->AppendMove(game->GetChance(), 2);
  EXPECT_EQ(x->GetNumber(), 1);
  EXPECT_EQ(y->GetNumber(), 2);
  game->Canonicalize();
  EXPECT_EQ(y->GetNumber(), 1);
  EXPECT_EQ(x->GetNumber(), 2);
  EXPECT_EQ(game->GetPlayer(1)->GetInfoset(1), y);
  // Chance's sets are reordered by the same rule as those of the players.
  EXPECT_EQ(cy->GetNumber(), 1);
  EXPECT_EQ(cx->GetNumber(), 2);
}

TEST(GameNumbering, CountsAndGlobalLookups) {
  Game game = NewTree(2);
  GameNode root = game->GetRoot();
  GameInfoset s1 = root->AppendMove(game->GetPlayer(1), 3);
  GameInfoset s2 = root->GetChild(1)->AppendMove(game->GetPlayer(2), 2);
  root->GetChild(2)->AppendMove(s2);
  GameInfoset s3 = root->GetChild(3)->AppendMove(game->GetPlayer(1), 2);
  // This chance set adds four actions that must not show up in the totals over the players below.
  root->GetChild(3)->GetChild(1)->AppendMove(game->GetChance(), 4);
  game->Canonicalize();

  EXPECT_EQ(game->NumInfosets()[1], 2);
  EXPECT_EQ(game->NumInfosets()[2], 1);
  PVector<int> actions = game->NumActions();
  EXPECT_EQ(actions(1, 1), 3);
  EXPECT_EQ(actions(1, 2), 2);
  EXPECT_EQ(actions(2, 1), 2);
  PVector<int> members = game->NumMembers();
  EXPECT_EQ(members(1, 1), 1);
  EXPECT_EQ(members(2, 1), 2);
  // The sets have 3 + 2 actions for player 1 and 2 for player 2, which makes 7; chance's four are
  // left out.
  EXPECT_EQ(game->BehavProfileLength(), 7);
  EXPECT_EQ(game->GetInfoset(1), s1);
  // Global indices run through all sets of player 1 before player 2, so s3 comes before s2
  // although s2 was made first.
  EXPECT_EQ(game->GetInfoset(2), s3);
  EXPECT_EQ(game->GetInfoset(3), s2);
  EXPECT_THROW(game->GetInfoset(4), IndexException);
  // The three actions of s1 take indices 1 to 3, so 4 is the first action of s3 and 7 the last one
  // of s2.
  EXPECT_EQ(game->GetAction(4), s3->GetAction(1));
  EXPECT_EQ(game->GetAction(7), s2->GetAction(2));
  EXPECT_THROW(game->GetAction(0), IndexException);
  EXPECT_THROW(game->GetAction(8), IndexException);
  // Before the strategic form is built there are no strategies.
  EXPECT_EQ(game->MixedProfileLength(), 0);
  EXPECT_EQ(game->NumStrategies()[1], 0);
  EXPECT_THROW(game->GetStrategy(1), IndexException);
}

TEST(GameNumbering, ChanceOnlyTree) {
  Game game = NewTree(1);
  game->GetRoot()->AppendMove(game->GetChance(), 2);
  EXPECT_EQ(game->BehavProfileLength(), 0);
  // A player without sets still has a row, of length 0, so the row can be asked for by player
  // number.
  EXPECT_EQ(game->NumActions().Lengths()[1], 0);
  EXPECT_THROW(game->GetAction(1), IndexException);
}

} // namespace
