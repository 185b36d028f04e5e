// Editing moves, subtrees, information sets, actions, players and outcomes.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game_test_util.h"
#include "libzelvon/game.h"

using namespace Zelvon;
using namespace Zelvon::testing;

namespace {

// A two-player tree: player 1 at the root with actions (1, 2); player 2 at
// both children in one set with actions (1, 2); four leaves.
class TwoStageTree : public ::testing::Test {
protected:
  // Declared before root, because members are initialized in order and root is read from the game.
  Game game = NewTree(2);
  GameNode root = game->GetRoot();
  GameInfoset top, bottom;

  void SetUp() override {
    top = root->AppendMove(game->GetPlayer(1), 2);
    bottom = root->GetChild(1)->AppendMove(game->GetPlayer(2), 2);
    root->GetChild(2)->AppendMove(bottom);
    game->Canonicalize();
  }
  // Walks from the held root handle on each call, so it gives the node that stands at that
  // position now. A GameNode kept from before an edit follows its node instead, and the tests
  // compare the two to see what moved.
  GameNode Node(int a, int b) const { return root->GetChild(a)->GetChild(b); }
};

TEST_F(TwoStageTree, AppendMoveChecksBeforeChanging) {
  Game other = NewTree(1);
  EXPECT_THROW(Node(1, 1)->AppendMove(other->GetPlayer(1), 2), MismatchException);
  EXPECT_THROW(Node(1, 1)->AppendMove(game->GetPlayer(1), 0), UndefinedException);
  // The refused calls must not leave a new set behind; with one, the count here would be 2.
  EXPECT_EQ(game->GetPlayer(1)->NumInfosets(), 1);
  // A decision node is refused even with another game's set.
  GameInfoset foreign = other->GetRoot()->AppendMove(other->GetPlayer(1), 2);
  // The root fails on two grounds, being a decision node and getting a foreign set. The exception
  // type shows that the first is tested before the second; on the terminal node below, the same
  // set gives the mismatch.
  EXPECT_THROW(root->AppendMove(foreign), UndefinedException);
  EXPECT_THROW(Node(1, 1)->AppendMove(foreign), MismatchException);
  EXPECT_THROW(Node(1, 1)->AppendMove(GameInfoset()), NullException);
  EXPECT_TRUE(Node(1, 1)->IsTerminal());
}

// Turning a leaf into a decision node leaves its outcome attached but drops the computed
// strategies, since the tree they were made from has changed.
TEST_F(TwoStageTree, AppendMoveKeepsOutcomeAndClearsComputedValues) {
  GameOutcome outcome = NewOutcome(game, {"1", "2"});
  Node(2, 2)->SetOutcome(outcome);
  game->BuildComputedValues();
  GameInfoset chance = Node(2, 2)->AppendMove(game->GetChance(), 3);
  EXPECT_FALSE(game->HasComputedValues());
  EXPECT_EQ(Node(2, 2)->GetOutcome(), outcome);
  EXPECT_EQ(Node(2, 2)->NumChildren(), 3);
  // A new chance move starts with equal probabilities, held as exact text: 1/3 for three actions.
  EXPECT_EQ(chance->GetActionProb<std::string>(2), "1/3");
}

TEST_F(TwoStageTree, InsertMoveAtTheRoot) {
  GameOutcome outcome = NewOutcome(game, {"1", "2"});
  root->SetOutcome(outcome);
  root->SetLabel("old root");
  // The new node takes the root's place and the old root becomes its child 1 with its label,
  // outcome and subtree intact. The handle root still names the old node, so the new one must be
  // fetched from the game.
  GameInfoset set = root->InsertMove(game->GetPlayer(2), 3);
  GameNode newRoot = game->GetRoot();
  EXPECT_NE(newRoot, root);
  EXPECT_EQ(newRoot->GetInfoset(), set);
  EXPECT_EQ(newRoot->GetChild(1), root);
  EXPECT_TRUE(newRoot->GetChild(2)->IsTerminal());
  EXPECT_TRUE(newRoot->GetChild(3)->IsTerminal());
  EXPECT_EQ(root->GetParent(), newRoot);
  EXPECT_EQ(root->GetLabel(), "old root");
  EXPECT_EQ(root->GetOutcome(), outcome);
  // Seven nodes before, plus the new root and its two new leaves.
  EXPECT_EQ(game->NumNodes(), 10);
  EXPECT_THROW(root->InsertMove(game->GetPlayer(1), 0), UndefinedException);
}

TEST_F(TwoStageTree, InsertMoveInsideTheTree) {
  GameNode node = Node(1, 2);
  // Inserting with an existing set adds the new node to that set instead of making one. Its number
  // of children comes from the set: two here, the displaced node first and a new leaf second. The
  // set now has two members on one path, the root and the inserted node.
  GameInfoset set = node->InsertMove(top);
  GameNode inserted = root->GetChild(1)->GetChild(2);
  EXPECT_EQ(inserted->GetInfoset(), top);
  EXPECT_EQ(inserted->GetChild(1), node);
  EXPECT_TRUE(inserted->GetChild(2)->IsTerminal());
  EXPECT_EQ(top->NumMembers(), 2);
  EXPECT_EQ(set, top);
}

TEST_F(TwoStageTree, CopyTreeSharesSetsAndOutcomes) {
  GameOutcome outcome = NewOutcome(game, {"3", "4"});
  Node(1, 2)->SetOutcome(outcome);
  Node(1, 2)->SetLabel("leaf");
  root->GetChild(1)->SetLabel("source");
  // The copied nodes join the information sets of their originals and refer to the same outcome
  // objects; no new set or outcome is made. The target gives up neither its place nor its label,
  // only becoming a decision node.
  Node(2, 1)->CopyTree(root->GetChild(1));
  GameNode copy = Node(2, 1);
  EXPECT_EQ(copy->GetInfoset(), bottom);
  // Both children of the root and the copy.
  EXPECT_EQ(bottom->NumMembers(), 3);
  EXPECT_EQ(copy->GetLabel(), ""); // the target keeps its own label
  EXPECT_EQ(copy->GetChild(2)->GetOutcome(), outcome);
  EXPECT_EQ(copy->GetChild(2)->GetLabel(), "leaf");
  // A payoff changed through the original handle must show at the copied leaf, which proves that
  // the outcome is shared.
  outcome->SetPayoff(1, "5");
  EXPECT_EQ(copy->GetChild(2)->GetOutcome()->GetPayoff<Rational>(1), Rational(5));
}

TEST_F(TwoStageTree, CopyTreeDoesNothingOnTerminalSourceOrDecisionTarget) {
  // Computed values serve as a probe here: an edit of the tree would clear them, so finding them
  // afterwards shows that the three calls changed nothing.
  game->BuildComputedValues();
  Node(1, 1)->CopyTree(Node(1, 2));
  root->GetChild(2)->CopyTree(root->GetChild(1));
  Node(1, 1)->CopyTree(Node(1, 1));
  EXPECT_TRUE(game->HasComputedValues());
  EXPECT_EQ(game->NumNodes(), 7);
}

TEST_F(TwoStageTree, CopyTreeIntoItsOwnSource) {
  GameOutcome outcome = NewOutcome(game, {"1", "1"});
  GameNode target = Node(1, 1);
  target->SetOutcome(outcome);
  target->SetLabel("target");
  // The source contains the target, so a plain walk would keep meeting the nodes it had just added
  // and never end. Stopping at the target bounds the copy.
  target->CopyTree(root);
  // The target gains the root's move; the copy stops where it meets the
  // target: that position is terminal, with the target's outcome and no label.
  EXPECT_EQ(target->GetInfoset(), top);
  // The actions (1, 1) led from the root to the target, so the same actions lead from the target
  // to the place where the copy stopped.
  GameNode stop = target->GetChild(1)->GetChild(1);
  EXPECT_TRUE(stop->IsTerminal());
  EXPECT_EQ(stop->GetOutcome(), outcome);
  EXPECT_EQ(stop->GetLabel(), "");
  // The source had seven nodes and the target stands for the copied root, so six are added to the
  // seven.
  EXPECT_EQ(game->NumNodes(), 13);
}

TEST_F(TwoStageTree, MoveTreeBetweenSiblingsAndCousins) {
  GameOutcome outcome = NewOutcome(game, {"1", "1"});
  // These handles keep naming the same nodes while their positions change, which lets the checks
  // below tell a swap from a copy.
  GameNode first = Node(1, 1), second = Node(1, 2);
  first->SetLabel("moved");
  // Give the source a move so it has a subtree.
  GameInfoset set = first->AppendMove(game->GetChance(), 2);
  second->SetOutcome(outcome);
  // The two nodes trade places: the source with its subtree, set and label goes to the target's
  // position, and the target goes to the source's. The target loses its outcome on the way.
  second->MoveTree(first);
  EXPECT_EQ(Node(1, 2), first);
  EXPECT_EQ(Node(1, 1), second);
  EXPECT_TRUE(!second->GetOutcome());
  EXPECT_EQ(first->GetInfoset(), set);

  GameNode cousin = Node(2, 2);
  // Here the parents differ, so the child entries of both parents and the parent links of both
  // nodes have to change; between siblings the parent links stay the same.
  cousin->MoveTree(first);
  EXPECT_EQ(Node(2, 2), first);
  EXPECT_EQ(Node(1, 2), cousin);
  EXPECT_EQ(first->GetParent(), root->GetChild(2));
  EXPECT_EQ(cousin->GetParent(), root->GetChild(1));
  EXPECT_EQ(first->GetLabel(), "moved");
}

TEST_F(TwoStageTree, MoveTreeOntoOwnSubtreeDoesNothing) {
  game->BuildComputedValues();
  // The source is an ancestor of the target. A swap would hang the source below itself and cut the
  // loop off from the root, so the call must do nothing, for the direct parent and for the root
  // alike.
  Node(1, 1)->MoveTree(root->GetChild(1));
  Node(1, 1)->MoveTree(root);
  EXPECT_TRUE(game->HasComputedValues());
  Game other = NewTree(1);
  EXPECT_THROW(Node(1, 1)->MoveTree(other->GetRoot()), MismatchException);
  EXPECT_THROW(Node(1, 1)->CopyTree(other->GetRoot()), MismatchException);
}

TEST_F(TwoStageTree, DeleteTreeRemovesEmptiedSetsAndRenumbers) {
  // Player 1 now has top, lone and later, numbered 1, 2 and 3. The deletion takes away the one
  // member of lone, so later must move down to 2.
  GameInfoset lone = Node(1, 1)->AppendMove(game->GetPlayer(1), 2);
  GameInfoset later = Node(2, 1)->AppendMove(game->GetPlayer(1), 2);
  EXPECT_EQ(later->GetNumber(), 3);
  root->GetChild(1)->SetLabel("gone");
  root->GetChild(1)->DeleteTree();
  EXPECT_TRUE(root->GetChild(1)->IsTerminal());
  EXPECT_EQ(root->GetChild(1)->GetLabel(), "");
  // A handle to a deleted object stays usable as a handle, but access through it throws instead of
  // reading freed data.
  EXPECT_THROW(lone->GetNumber(), NullException);
  EXPECT_EQ(later->GetNumber(), 2);
  // The node at child 1 was a member of this set and left it on becoming terminal; the member at
  // child 2 remains.
  EXPECT_EQ(bottom->NumMembers(), 1);
  // Eleven nodes after the two added moves, less the four below child 1.
  EXPECT_EQ(game->NumNodes(), 7);
}

TEST_F(TwoStageTree, DeleteParent) {
  GameNode node = root->GetChild(2);
  GameInfoset set = node->GetInfoset();
  // The node takes its parent's place, here as the new root, and its sibling's branch is deleted.
  // The set top had the old root as its one member and goes too.
  node->DeleteParent();
  EXPECT_EQ(game->GetRoot(), node);
  EXPECT_TRUE(!node->GetParent());
  EXPECT_EQ(node->GetInfoset(), set);
  EXPECT_THROW(top->GetNumber(), NullException);
  // The node and its two leaves.
  EXPECT_EQ(game->NumNodes(), 3);
  node->DeleteParent(); // the root: nothing
  EXPECT_EQ(game->NumNodes(), 3);
}

TEST(GameEdit, DeleteParentOfAMiddleChild) {
  Game game = NewTree(1);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetPlayer(1), 2);
  GameNode parent = root->GetChild(1);
  parent->AppendMove(game->GetPlayer(1), 3);
  parent->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
  GameNode middle = parent->GetChild(2);
  // The sibling before it has a subtree and the one after it is a leaf; both must go, and the node
  // must land at the parent's position, not at its own old index.
  middle->DeleteParent();
  EXPECT_EQ(root->GetChild(1), middle);
  EXPECT_EQ(middle->GetParent(), root);
  // The root, the moved node and the root's second child. The sets of the parent and of its first
  // child are emptied, which leaves player 1 with the root's set.
  EXPECT_EQ(game->NumNodes(), 3);
  EXPECT_EQ(game->GetPlayer(1)->NumInfosets(), 1);
}

//------------------------------------------------------------------------
// Information sets, actions, players and outcomes
//------------------------------------------------------------------------

TEST_F(TwoStageTree, SetInfoset) {
  GameInfoset three = Node(1, 1)->AppendMove(game->GetPlayer(1), 3);
  // The set has three actions and the root two children; members of a set must have one child for
  // each action.
  EXPECT_THROW(root->SetInfoset(three), MismatchException);
  Node(2, 2)->SetInfoset(three); // terminal: nothing
  EXPECT_TRUE(Node(2, 2)->IsTerminal());
  Game other = NewTree(1);
  GameInfoset foreign = other->GetRoot()->AppendMove(other->GetPlayer(1), 2);
  // The number of actions agrees here, so the refusal can come only from the set belonging to
  // another game.
  EXPECT_THROW(root->SetInfoset(foreign), MismatchException);

  // Moving the last member out of a set removes it and renumbers.
  GameInfoset chance = Node(1, 2)->AppendMove(game->GetChance(), 2);
  Node(1, 2)->SetInfoset(top);
  EXPECT_THROW(chance->GetNumber(), NullException);
  EXPECT_EQ(top->NumMembers(), 2);
  EXPECT_EQ(Node(1, 2)->GetPlayer(), game->GetPlayer(1));
  // This time the set left behind survives, because the root is still a member of top.
  Node(1, 2)->SetInfoset(bottom);
  EXPECT_EQ(bottom->NumMembers(), 3);
}

TEST_F(TwoStageTree, LeaveInfoset) {
  // A sole member has nothing to split from, so it gets its present set back instead of a new one.
  // A terminal node has no set and gives a null handle.
  EXPECT_EQ(root->LeaveInfoset(), top);
  EXPECT_TRUE(!Node(1, 1)->LeaveInfoset());
  bottom->GetAction(1)->SetLabel("L");
  bottom->SetLabel("set");
  // The new set belongs to the same player and is numbered after the existing ones. Action labels
  // are carried over, but the label of the set itself is not.
  GameInfoset split = root->GetChild(2)->LeaveInfoset();
  EXPECT_NE(split, bottom);
  EXPECT_EQ(split->GetNumber(), 2);
  EXPECT_EQ(split->GetLabel(), "");
  EXPECT_EQ(split->GetAction(1)->GetLabel(), "L");
  EXPECT_EQ(bottom->NumMembers(), 1);
}

TEST(GameEdit, LeaveChanceInfosetGivesUniformProbabilities) {
  Game game = NewTree(1);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetPlayer(1), 2);
  GameInfoset chance = root->GetChild(1)->AppendMove(game->GetChance(), 2);
  root->GetChild(2)->AppendMove(chance);
  chance->SetActionProb(1, "1/3");
  chance->SetActionProb(2, "2/3");
  // The new set does not take over the 1/3 and 2/3 of the old one; it starts at 1/2 each, and the
  // old set keeps its own values.
  GameInfoset split = root->GetChild(2)->LeaveInfoset();
  EXPECT_EQ(split->GetActionProb<std::string>(1), "1/2");
  EXPECT_EQ(split->GetActionProb<std::string>(2), "1/2");
  EXPECT_EQ(chance->GetActionProb<std::string>(1), "1/3");
}

TEST_F(TwoStageTree, SetPlayerRenumbersBothPlayers) {
  // Player 1 holds top, second and third as sets 1 to 3, so taking out the middle one leaves a gap
  // to close.
  GameInfoset second = Node(1, 1)->AppendMove(game->GetPlayer(1), 2);
  GameInfoset third = Node(1, 2)->AppendMove(game->GetPlayer(1), 2);
  game->BuildComputedValues();
  // Giving a set to the player who has it is no change, so the computed values stay; the next call
  // is a real change and clears them.
  second->SetPlayer(game->GetPlayer(1));
  EXPECT_TRUE(game->HasComputedValues());
  second->SetPlayer(game->GetPlayer(2));
  EXPECT_FALSE(game->HasComputedValues());
  EXPECT_EQ(third->GetNumber(), 2);
  // Appended after bottom, which is player 2's set 1. The set object and its members are the same
  // as before.
  EXPECT_EQ(second->GetNumber(), 2);
  EXPECT_EQ(game->GetPlayer(2)->GetInfoset(2), second);
  EXPECT_EQ(second->GetMember(1), Node(1, 1));

  GameInfoset chance = Node(2, 1)->AppendMove(game->GetChance(), 2);
  // A set cannot pass between chance and a personal player in either direction; both are refused
  // with the same exception.
  EXPECT_THROW(chance->SetPlayer(game->GetPlayer(1)), UndefinedException);
  EXPECT_THROW(top->SetPlayer(game->GetChance()), UndefinedException);
  Game other = NewTree(1);
  EXPECT_THROW(top->SetPlayer(other->GetPlayer(1)), MismatchException);
}

TEST(GameEdit, RevealSplitsByAction) {
  Game game = NewTree(2);
  GameNode root = game->GetRoot();
  GameInfoset first = root->AppendMove(game->GetPlayer(1), 2);
  GameInfoset later = root->GetChild(1)->AppendMove(game->GetPlayer(2), 2);
  root->GetChild(2)->AppendMove(later);
  // Player 2 now learns the action taken at first, so nodes that follow different actions may no
  // longer share a set. The member after action 1 moves to a new set, number 2, and the one after
  // action 2 stays in the old set.
  first->Reveal(game->GetPlayer(2));
  ASSERT_EQ(game->GetPlayer(2)->NumInfosets(), 2);
  EXPECT_EQ(later->NumMembers(), 1);
  EXPECT_EQ(later->GetMember(1), root->GetChild(2));
  GameInfoset split = game->GetPlayer(2)->GetInfoset(2);
  EXPECT_EQ(split->GetMember(1), root->GetChild(1));
}

TEST(GameEdit, RevealExaminesEverySetOfTheStartOfAPass) {
  // Player 2 has three sets A, B, C; every member of A and of B follows root
  // action 1. Replacing A moves B into a position already passed; B must be
  // split (replaced) all the same.
  Game game = NewTree(2);
  GameNode root = game->GetRoot();
  GameInfoset first = root->AppendMove(game->GetPlayer(1), 2);
  GameNode left = root->GetChild(1), right = root->GetChild(2);
  // Four branches under root action 1 give A and B two members each, all with the same history at
  // first.
  left->AppendMove(game->GetChance(), 4);
  GameInfoset a = left->GetChild(1)->AppendMove(game->GetPlayer(2), 2);
  left->GetChild(2)->AppendMove(a);
  GameInfoset b = left->GetChild(3)->AppendMove(game->GetPlayer(2), 2);
  left->GetChild(4)->AppendMove(b);
  GameInfoset c = right->AppendMove(game->GetPlayer(2), 2);
  a->GetAction(1)->SetLabel("a");
  b->GetAction(1)->SetLabel("b");
  // For action 1 all members of A leave it for a new set, which empties and deletes A and shifts
  // the numbers of B and C down. A loop over live positions would then step past B.
  first->Reveal(game->GetPlayer(2));
  EXPECT_THROW(a->GetNumber(), NullException);
  EXPECT_THROW(b->GetNumber(), NullException);
  EXPECT_EQ(c->NumMembers(), 1);
  // The replacements of A and B, and C, whose one member follows action 2.
  ASSERT_EQ(game->GetPlayer(2)->NumInfosets(), 3);
  EXPECT_EQ(left->GetChild(1)->GetInfoset(), left->GetChild(2)->GetInfoset());
  // New sets copy the action labels, so the labels tell which old set each replacement came from.
  EXPECT_EQ(left->GetChild(1)->GetInfoset()->GetAction(1)->GetLabel(), "a");
  EXPECT_EQ(left->GetChild(3)->GetInfoset()->GetAction(1)->GetLabel(), "b");
  EXPECT_EQ(left->GetChild(3)->GetInfoset()->NumMembers(), 2);
}

TEST(GameEdit, InsertActionOnChanceSet) {
  Game game = NewTree(1);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetPlayer(1), 2);
  GameInfoset chance = root->GetChild(1)->AppendMove(game->GetChance(), 2);
  root->GetChild(2)->AppendMove(chance);
  // A null action means append at the end. Each member node gets a new leaf for it, and the new
  // probability is 0 so that the others keep their values and their sum.
  GameAction added = chance->InsertAction(GameAction());
  EXPECT_EQ(added->GetNumber(), 3);
  EXPECT_EQ(chance->GetActionProb<std::string>(3), "0");
  EXPECT_EQ(chance->GetActionProb<Rational>(1), Rational(1) / Rational(2));
  EXPECT_EQ(root->GetChild(1)->NumChildren(), 3);
  EXPECT_EQ(root->GetChild(2)->NumChildren(), 3);

  GameAction old = chance->GetAction(1);
  GameNode oldChild = root->GetChild(1)->GetChild(1);
  // Given an action, the new one goes in front of it. The old action and its branches move up by
  // one, so oldChild is found at position 2 in its node.
  GameAction front = chance->InsertAction(old);
  EXPECT_EQ(front->GetNumber(), 1);
  EXPECT_EQ(old->GetNumber(), 2);
  EXPECT_TRUE(root->GetChild(1)->GetChild(1)->IsTerminal());
  EXPECT_EQ(root->GetChild(1)->GetChild(2), oldChild);
  EXPECT_EQ(chance->GetActionProb<std::string>(1), "0");

  // A set of the same game, so the refusal below is about the action not belonging to the set
  // being edited.
  GameInfoset other = root->GetChild(1)->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
  EXPECT_THROW(chance->InsertAction(other->GetAction(1)), MismatchException);
}

TEST(GameEdit, DeleteActionKeepsOtherProbabilities) {
  Game game = NewTree(1);
  GameNode root = game->GetRoot();
  GameInfoset chance = root->AppendMove(game->GetChance(), 3);
  chance->SetActionProb(1, "1/2");
  chance->SetActionProb(2, "1/3");
  chance->SetActionProb(3, "1/6");
  GameNode cut = root->GetChild(2), kept = root->GetChild(3);
  GameInfoset below = cut->AppendMove(game->GetPlayer(1), 2);
  GameAction second = chance->GetAction(2);
  // Removes the branch of this action at the set's member, with the node cut and the set below it.
  // The remaining probabilities stay at 1/2 and 1/6 and are not scaled back to a sum of 1.
  second->DeleteAction();
  EXPECT_THROW(second->GetNumber(), NullException);
  EXPECT_THROW(cut->GetLabel(), NullException);
  EXPECT_THROW(below->GetNumber(), NullException);
  ASSERT_EQ(chance->NumActions(), 2);
  EXPECT_EQ(chance->GetActionProb<std::string>(1), "1/2");
  EXPECT_EQ(chance->GetActionProb<std::string>(2), "1/6");
  // The former third action has moved down to number 2, in step with its branch at the node.
  EXPECT_EQ(chance->GetAction(2)->GetNumber(), 2);
  EXPECT_EQ(root->GetChild(2), kept);
}

TEST(GameEdit, DeleteActionOfAnAbsentMindedSet) {
  // One set holds the root and the node after the root's action 2: cutting
  // action 2 removes that member with the branch.
  Game game = NewTree(1);
  GameNode root = game->GetRoot();
  GameInfoset set = root->AppendMove(game->GetPlayer(1), 2);
  GameNode inner = root->GetChild(2);
  inner->AppendMove(set);
  inner->GetChild(1)->AppendMove(set);
  // The set also holds the first child of inner. Cutting the root's second branch destroys two
  // members while the set is being edited, so a walk over the members must cope with the list
  // shrinking.
  set->GetAction(2)->DeleteAction();
  EXPECT_EQ(set->NumMembers(), 1);
  EXPECT_EQ(root->NumChildren(), 1);
  // The root and its first child.
  EXPECT_EQ(game->NumNodes(), 2);
  EXPECT_THROW(inner->GetLabel(), NullException);
  // A set must keep at least one action.
  EXPECT_THROW(set->GetAction(1)->DeleteAction(), UndefinedException);
}

TEST(GameEdit, SetActionProb) {
  Game game = NewTree(1);
  GameInfoset personal = game->GetRoot()->AppendMove(game->GetPlayer(1), 2);
  EXPECT_THROW(personal->SetActionProb(1, "1/2"), IndexException);
  GameInfoset chance = game->GetRoot()->GetChild(1)->AppendMove(game->GetChance(), 2);
  game->BuildComputedValues();
  // The text is stored as written and converted on reading: the string form gives back 0.25 and
  // the rational form 1/4.
  chance->SetActionProb(1, "0.25");
  EXPECT_FALSE(game->HasComputedValues());
  EXPECT_EQ(chance->GetActionProb<std::string>(1), "0.25");
  EXPECT_EQ(chance->GetActionProb<Rational>(1), Rational(1) / Rational(4));
  EXPECT_EQ(chance->GetActionProb<double>(1), 0.25);
  EXPECT_THROW(chance->SetActionProb(2, "half"), ValueException);
  // A text that is not a number is refused before the old value is overwritten.
  EXPECT_EQ(chance->GetActionProb<std::string>(2), "1/2");
  EXPECT_THROW(chance->SetActionProb(3, "1"), IndexException);
}

TEST(GameEdit, NewPlayerOnTreeAndTable) {
  Game tree = NewTree(2);
  NewOutcome(tree, {"1", "2"});
  NewOutcome(tree, {"3", "4"});
  GamePlayer third = tree->NewPlayer();
  EXPECT_EQ(third->GetNumber(), 3);
  // Outcomes that exist already get a payoff of 0 for the new player.
  EXPECT_EQ(tree->GetOutcome(2)->GetPayoff<std::string>(3), "0");
  // The payoffs there were stay, also through a second new player.
  tree->GetOutcome(1)->SetPayoff(3, "5/2");
  tree->NewPlayer();
  for (const auto &[outcome, texts] : std::vector<std::pair<int, std::vector<std::string>>>{
           {1, {"1", "2", "5/2", "0"}}, {2, {"3", "4", "0", "0"}}}) {
    for (int pl = 1; pl <= 4; pl++) {
      EXPECT_EQ(tree->GetOutcome(outcome)->GetPayoff<std::string>(pl), texts[pl - 1]);
    }
  }
  EXPECT_THROW(tree->GetOutcome(1)->GetPayoff(5), IndexException);
  // Players count from 1, so 0 lies outside the range just as 5 does with four players.
  EXPECT_THROW(tree->GetOutcome(1)->SetPayoff(0, "1"), IndexException);

  Game table = NewTable({2, 2});
  GameOutcome outcome = NewOutcome(table, {"1", "2"});
  PureStrategyProfile profile(table);
  GameStrategy s = table->GetPlayer(2)->GetStrategy(2);
  profile.SetStrategy(s);
  profile.SetOutcome(outcome);
  GamePlayer added = table->NewPlayer();
  EXPECT_EQ(added->NumStrategies(), 1);
  // Strategy ids run on over the players: 1 and 2 for the first, 3 and 4 for the second, and 5 for
  // the single strategy of the new one.
  EXPECT_EQ(added->GetStrategy(1)->GetId(), 5);
  EXPECT_EQ(outcome->GetPayoff<std::string>(3), "0");
  // A profile made after the change has an entry for the third player too. With one strategy
  // there, the table keeps its four cells and the outcome is found at the same choices.
  PureStrategyProfile again(table);
  again.SetStrategy(table->GetPlayer(2)->GetStrategy(2));
  EXPECT_EQ(again.GetOutcome(), outcome);
  EXPECT_TRUE(table->HasComputedValues());
}

TEST(GameEdit, OutcomesNewAttachDelete) {
  Game game = NewTree(2);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetPlayer(1), 3);
  GameOutcome o1 = NewOutcome(game, {"1", "1"});
  GameOutcome o2 = NewOutcome(game, {"2", "2"});
  GameOutcome o3 = NewOutcome(game, {"3", "3"});
  root->SetOutcome(o2);
  root->GetChild(1)->SetOutcome(o2);
  root->GetChild(2)->SetOutcome(o3);
  game->BuildComputedValues();
  root->SetOutcome(o2); // same outcome: nothing
  EXPECT_TRUE(game->HasComputedValues());
  // The outcome is attached at two nodes and must be detached from both. The ones after it move
  // down, so o3 goes from number 3 to 2.
  game->DeleteOutcome(o2);
  EXPECT_TRUE(!root->GetOutcome());
  EXPECT_TRUE(!root->GetChild(1)->GetOutcome());
  EXPECT_EQ(o3->GetNumber(), 2);
  EXPECT_EQ(game->GetOutcome(2), o3);
  EXPECT_THROW(o2->GetNumber(), NullException);
  EXPECT_THROW(game->DeleteOutcome(o2), NullException);

  Game other = NewTree(2);
  GameOutcome foreign = other->NewOutcome();
  // The foreign outcome has number 1 in its own game, and this game has an outcome 1 as well; the
  // refusal shows that the lookup does not go by number alone.
  EXPECT_THROW(game->DeleteOutcome(foreign), IndexException);
  EXPECT_THROW(root->SetOutcome(foreign), MismatchException);
  EXPECT_TRUE(!root->GetOutcome());
  // Two outcomes are left, so the next number is 3.
  EXPECT_EQ(game->NewOutcome()->GetNumber(), 3);
}

TEST(GameEdit, DeleteOutcomeFromTableCells) {
  Game table = NewTable({2, 2});
  GameOutcome o1 = NewOutcome(table, {"1", "1"});
  GameOutcome o2 = NewOutcome(table, {"2", "2"});
  PureStrategyProfile profile(table);
  profile.SetOutcome(o1);
  profile.SetStrategy(table->GetPlayer(1)->GetStrategy(2));
  profile.SetOutcome(o2);
  // The profile stands on the other cell, which must keep its outcome; the cell that held the
  // deleted one becomes empty, and o2 takes number 1.
  table->DeleteOutcome(o1);
  EXPECT_EQ(profile.GetOutcome(), o2);
  profile.SetStrategy(table->GetPlayer(1)->GetStrategy(1));
  EXPECT_TRUE(!profile.GetOutcome());
  EXPECT_EQ(o2->GetNumber(), 1);
}

} // namespace
