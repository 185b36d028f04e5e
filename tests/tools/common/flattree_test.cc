#include "tools/common/flattree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unordered_map>

#include "test_games.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// An outcome at the root and at an interior move, a chance move, a set of
// two members below it, and a terminal node without an outcome. Player A's
// sets hold coordinates 1-2 and 3-5, player B's 6-7.
const char *const kTree = R"(EFG 2 R "flat" { "A" "B" }
""

p "" 1 1 "" { "L" "R" } 1 "root" { 1, 2 }
c "" 1 "" { "h" 1/4 "t" 3/4 } 0
p "" 2 1 "" { "x" "y" } 0
t "" 2 "a" { 3, 4 }
t "" 3 "b" { 5, 6 }
p "" 2 1 "" { "x" "y" } 0
t "" 2
t "" 3
p "" 1 2 "" { "u" "v" "w" } 4 "mid" { -1, 1/2 }
t "" 2
t "" 3
t "" 0
)";

TEST(FlatTreeTest, CopiesTheTreeInPreorder) {
  const Cli::FlatTree tree(CliTest::ReadGameText(kTree));
  EXPECT_EQ(tree.players, 2);
  EXPECT_EQ(tree.coordinates, 7);
  EXPECT_THAT(tree.parent, ElementsAre(-1, 0, 1, 2, 2, 1, 5, 5, 0, 8, 8, 8));
  EXPECT_THAT(tree.childCount, ElementsAre(2, 2, 2, 0, 0, 2, 0, 0, 3, 0, 0, 0));
  EXPECT_THAT(tree.childStart, ElementsAre(0, 2, 4, 6, 6, 6, 8, 8, 8, 11, 11, 11, 11));
  EXPECT_THAT(tree.children, ElementsAre(1, 8, 2, 5, 3, 4, 6, 7, 9, 10, 11));
  EXPECT_THAT(tree.edgeCoordinate, ElementsAre(1, 2, 0, 0, 6, 7, 6, 7, 3, 4, 5));
  EXPECT_THAT(tree.chanceProb, ElementsAre(0, 0, 0.25, 0.75, 0, 0, 0, 0, 0, 0, 0));
  const int T = Cli::FlatTree::kTerminal, C = Cli::FlatTree::kChance;
  EXPECT_THAT(tree.setAt, ElementsAre(0, C, 2, T, T, 2, T, T, 1, T, T, T));
  EXPECT_THAT(tree.hasOutcome, ElementsAre(1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0));
  EXPECT_THAT(tree.payoff,
              ElementsAreArray({1.0, 2.0, 0.0, 0.0, 0.0,  0.0, 3.0, 4.0, 5.0, 6.0, 0.0, 0.0,
                                3.0, 4.0, 5.0, 6.0, -1.0, 0.5, 3.0, 4.0, 5.0, 6.0, 0.0, 0.0}));
  ASSERT_EQ(tree.sets.size(), 3u);
  const int expected[3][5] = {{1, 1, 2, 0, 1}, {1, 3, 3, 1, 1}, {2, 6, 2, 2, 2}};
  for (int s = 0; s < 3; s++) {
    const Cli::FlatTree::Set &set = tree.sets[s];
    EXPECT_THAT(
        (std::vector<int>{set.player, set.first, set.actions, set.memberStart, set.members}),
        ElementsAreArray(expected[s]))
        << "set " << s;
  }
  EXPECT_THAT(tree.members, ElementsAre(0, 8, 2, 5));
}

// A tree edited since it was read is no longer numbered in preorder, and a
// set's new member comes last in its member order though it is earlier in
// preorder: the copy must still index every node by its place.
TEST(FlatTreeTest, IndexesATreeNumberedOutOfPreorder) {
  const Zelvon::Game game = CliTest::ReadGameText(kTree);
  const Zelvon::GameNode early = game->GetRoot()->GetChild(1)->GetChild(1)->GetChild(1);
  const Zelvon::GameInfoset setB = game->GetPlayer(2)->GetInfoset(1);
  early->AppendMove(setB);
  const Cli::FlatTree tree(game);

  std::vector<Zelvon::GameNode> preorder, stack{game->GetRoot()};
  while (!stack.empty()) {
    preorder.push_back(stack.back());
    stack.pop_back();
    for (int k = preorder.back()->NumChildren(); k >= 1; k--) {
      stack.push_back(preorder.back()->GetChild(k));
    }
  }
  std::unordered_map<const Zelvon::GameNodeRep *, int> place;
  bool numbered = true;
  for (size_t y = 0; y < preorder.size(); y++) {
    place[preorder[y]] = static_cast<int>(y);
    numbered = numbered && preorder[y]->GetNumber() == static_cast<int>(y) + 1;
  }
  ASSERT_FALSE(numbered);
  ASSERT_EQ(tree.NumNodes(), static_cast<int>(preorder.size()));
  for (size_t y = 0; y < preorder.size(); y++) {
    EXPECT_EQ(tree.IndexOf(preorder[y]), static_cast<int>(y));
  }

  std::vector<int> members;
  for (int m = 1; m <= setB->NumMembers(); m++) {
    members.push_back(place.at(setB->GetMember(m)));
  }
  ASSERT_EQ(members.size(), 3u);
  const Cli::FlatTree::Set &set = tree.sets[2];
  EXPECT_THAT(std::vector<int>(tree.members.begin() + set.memberStart,
                               tree.members.begin() + set.memberStart + set.members),
              ElementsAreArray(members));
  for (int member : members) {
    EXPECT_EQ(tree.setAt[member], 2);
    const int edge = tree.childStart[member];
    EXPECT_EQ(tree.edgeCoordinate[edge], 6);
    EXPECT_EQ(tree.edgeCoordinate[edge + 1], 7);
  }
  EXPECT_EQ(tree.setAt[place.at(early)], 2);
}

} // namespace
