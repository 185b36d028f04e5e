// The strategic form: reduced strategies of trees, tables and their rebuilds.

#include <functional>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "game_test_util.h"
#include "libzelvon/game.h"
#include "profile_test_util.h"

namespace Zelvon {

// The count of a player's reduced strategies that the form is checked
// against before any strategy is made.
class GamePlayerPeer {
public:
  // Collects the nodes depth first, parents before children, and hands them to the count. The
  // stack takes children last to first so that child 1 is visited next. The collected pointers are
  // plain, so the tree must not be edited during the call. A negative result means that the count
  // is not known; a known one is held to p_cap.
  static long Count(const GamePlayer &p_player, long p_cap) {
    std::vector<GameNodeRep *> nodes;
    std::vector<GameNode> stack{p_player->GetGame()->GetRoot()};
    while (!stack.empty()) {
      const GameNode node = stack.back();
      stack.pop_back();
      nodes.push_back(node);
      for (int i = node->NumChildren(); i >= 1; i--) {
        stack.push_back(node->GetChild(i));
      }
    }
    return static_cast<GamePlayerRep *>(p_player)->CountReducedStrats(nodes, p_cap);
  }
};

} // namespace Zelvon

using namespace Zelvon;
using namespace Zelvon::testing;

namespace {

typedef std::vector<std::string> Labels;

// Copies the choices into a vector that starts at 0: entry k - 1 is the action at the player's set
// k, or 0 where the strategy's own earlier choices make that set unreachable.
std::vector<int> Behavior(const GameStrategy &p_strategy) {
  const Array<int> &behav = p_strategy->GetBehavior();
  std::vector<int> choices;
  for (int i = behav.First(); i <= behav.Last(); i++) {
    choices.push_back(behav[i]);
  }
  return choices;
}

TEST(ReducedStrategies, LaterMoveCutOffByOwnChoice) {
  Game game = NewTree(1);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetPlayer(1), 2);
  root->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
  game->BuildComputedValues();
  GamePlayer player = game->GetPlayer(1);
  // Four combinations give three strategies: after action 2 at the root the second set is never
  // met, so 21 and 22 fall together as 2*, with 0 in the behavior.
  EXPECT_EQ(StrategyLabels(player), (Labels{"11", "12", "2*"}));
  EXPECT_EQ(Behavior(player->GetStrategy(1)), (std::vector<int>{1, 1}));
  EXPECT_EQ(Behavior(player->GetStrategy(2)), (std::vector<int>{1, 2}));
  EXPECT_EQ(Behavior(player->GetStrategy(3)), (std::vector<int>{2, 0}));
  EXPECT_EQ(player->GetStrategy(3)->GetOffset(), 0);
}

TEST(ReducedStrategies, OtherPlayerAtTheRoot) {
  for (bool oneSet : {false, true}) {
    Game game = NewTree(2);
    GameNode root = game->GetRoot();
    root->AppendMove(game->GetPlayer(2), 2);
    GameInfoset a = root->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
    if (oneSet) {
      root->GetChild(2)->AppendMove(a);
    } else {
      root->GetChild(2)->AppendMove(game->GetPlayer(1), 2);
    }
    game->BuildComputedValues();
    // Player 1 moves after each of the opponent's actions. In one set a single choice covers both
    // nodes; in two sets the choices combine to 2 * 2 = 4.
    const Labels expected = oneSet ? Labels{"1", "2"} : Labels{"11", "12", "21", "22"};
    EXPECT_EQ(StrategyLabels(game->GetPlayer(1)), expected);
    EXPECT_EQ(StrategyLabels(game->GetPlayer(2)), (Labels{"1", "2"}));
    // Ids continue from player 1's strategies, so player 2 starts at 2 + 1 or 4 + 1.
    EXPECT_EQ(game->GetPlayer(2)->GetStrategy(1)->GetId(), oneSet ? 3 : 5);
  }
}

TEST(ReducedStrategies, ChanceAndIdleAndGlobalIds) {
  Game game = NewTree(3);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetChance(), 2);
  root->GetChild(1)->AppendMove(game->GetPlayer(1), 3);
  root->GetChild(2)->AppendMove(game->GetPlayer(2), 2);
  game->BuildComputedValues();
  EXPECT_EQ(StrategyLabels(game->GetPlayer(1)), (Labels{"1", "2", "3"}));
  // A player who never moves still has one strategy, with no choices in it; without it the product
  // over the players would be zero.
  EXPECT_EQ(StrategyLabels(game->GetPlayer(3)), (Labels{"*"}));
  EXPECT_EQ(game->GetPlayer(3)->GetStrategy(1)->GetBehavior().Length(), 0);
  // Players have 3, 2 and 1 strategies, so the ids are 1 to 3, 4 to 5, and 6. The last id is also
  // the length of a mixed profile.
  EXPECT_EQ(game->GetPlayer(2)->GetStrategy(1)->GetId(), 4);
  EXPECT_EQ(game->GetPlayer(2)->GetStrategy(2)->GetId(), 5);
  EXPECT_EQ(game->GetPlayer(3)->GetStrategy(1)->GetId(), 6);
  EXPECT_EQ(game->GetStrategy(5), game->GetPlayer(2)->GetStrategy(2));
  EXPECT_EQ(game->MixedProfileLength(), 6);
}

TEST(ReducedStrategies, LabelsHaveNoSeparator) {
  Game game = NewTree(1);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetChance(), 2);
  root->GetChild(1)->AppendMove(game->GetPlayer(1), 12);
  root->GetChild(2)->AppendMove(game->GetPlayer(1), 12);
  game->BuildComputedValues();
  GamePlayer player = game->GetPlayer(1);
  // Two sets of 12 actions, both reachable, give 12 * 12 strategies.
  ASSERT_EQ(player->NumStrategies(), 144);
  // Choices (1, 11) and (11, 1) share the label "111".
  EXPECT_EQ(player->GetStrategy(11)->GetLabel(), "111");
  // The last set varies fastest, so choices (a, b) have number 12 * (a - 1) + b: (1, 11) is 11 and
  // (11, 1) is 121. A label therefore does not identify a strategy.
  EXPECT_EQ(player->GetStrategy(121)->GetLabel(), "111");
}

TEST(ComputedValues, WhatKeepsAndWhatClearsThem) {
  Game game = NewTree(2);
  GameNode root = game->GetRoot();
  GameInfoset chance = root->AppendMove(game->GetChance(), 2);
  root->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
  GameOutcome outcome = NewOutcome(game, {"1", "2"});
  game->BuildComputedValues();
  GameStrategy first = game->GetPlayer(1)->GetStrategy(1);
  // A second build with nothing changed must leave the strategy objects in place, so handles to
  // them stay good.
  game->BuildComputedValues();
  EXPECT_EQ(game->GetPlayer(1)->GetStrategy(1), first);

  // None of these touches the shape of the tree, a chance probability or which outcome a node has.
  // The new outcome is not attached to a node.
  outcome->SetPayoff(1, "7");
  root->SetLabel("root");
  game->SetTitle("title");
  game->NewOutcome();
  chance->SetLabel("chance");
  EXPECT_TRUE(game->HasComputedValues());

  // The edits run in order on the same game, so each meets the tree left by the ones before it.
  const std::vector<std::function<void()>> edits = {
      [&] { root->GetChild(2)->AppendMove(game->GetPlayer(2), 2); },
      [&] { root->GetChild(1)->GetChild(1)->SetOutcome(outcome); },
      [&] { chance->SetActionProb(1, "1/3"); },
      [&] { game->NewPlayer(); },
  };
  for (const auto &edit : edits) {
    // Built anew in each round, since the previous edit cleared the strategies and an edit on
    // cleared values would prove nothing. The handle is fetched again for the same reason.
    game->BuildComputedValues();
    first = game->GetPlayer(1)->GetStrategy(1);
    edit();
    EXPECT_FALSE(game->HasComputedValues());
    EXPECT_EQ(game->GetPlayer(1)->NumStrategies(), 0);
    EXPECT_THROW(first->GetLabel(), NullException);
  }
}

// A table has no tree to build its strategies from again, so clearing must leave them alone; the
// same handle before and after shows that they were not replaced.
TEST(ComputedValues, TableGamesAlwaysHaveThem) {
  Game table = NewTable({2, 2});
  GameStrategy s = table->GetPlayer(1)->GetStrategy(1);
  table->ClearComputedValues();
  table->BuildComputedValues();
  EXPECT_TRUE(table->HasComputedValues());
  EXPECT_EQ(table->GetPlayer(1)->GetStrategy(1), s);
}

TEST(ComputedValues, TooLargeReducedFormIsRejected) {
  // Two players with 2^15 reduced strategies each: 2^30 contingencies.
  Game game = NewTree(2);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetChance(), 30);
  for (int i = 1; i <= 30; i++) {
    // Odd branches go to player 1 and even ones to player 2, which gives each 15 separate sets.
    root->GetChild(i)->AppendMove(game->GetPlayer(1 + (i - 1) % 2), 2);
  }
  EXPECT_THROW(game->BuildComputedValues(), TableSizeException);
  EXPECT_FALSE(game->HasComputedValues());
  // A refused build leaves no strategies behind for either player, so the profile length is 0 and
  // a later build starts afresh.
  EXPECT_EQ(game->MixedProfileLength(), 0);
  // Cut one branch of each player and the form fits.
  root->GetChild(29)->DeleteTree();
  root->GetChild(30)->DeleteTree();
  game->BuildComputedValues();
  EXPECT_EQ(game->GetPlayer(1)->NumStrategies(), 1 << 14);
  EXPECT_EQ(game->GetPlayer(2)->NumStrategies(), 1 << 14);
}

TEST(ComputedValues, StrategyStorageIsBoundedBeforeItIsAllocated) {
  // A chain of 20000 sets of one player, each with a stop and a go action:
  // 20001 reduced strategies of 20000 choices each, far below the table
  // limits but beyond the storage of the choices.
  Game game = NewTree(1);
  GameNode node = game->GetRoot();
  const int depth = 20000;
  for (int i = 1; i <= depth; i++) {
    // Action 1 ends the play and action 2 goes on. A strategy stops at one of the 20000 levels or
    // never, which gives the 20001.
    node->AppendMove(game->GetPlayer(1), 2);
    node = node->GetChild(2);
  }
  // Checks the premise first: 20001 * 20000 is 400,020,000 entries. If the limit is raised above
  // that, this fails and the depth has to grow with it.
  ASSERT_GT(long(depth + 1) * depth, GameRep::MaxStrategyEntries);
  EXPECT_THROW(game->BuildComputedValues(), TableSizeException);
  EXPECT_FALSE(game->HasComputedValues());
  EXPECT_EQ(game->GetPlayer(1)->NumStrategies(), 0);
}

TEST(ComputedValues, TooManyStrategiesForOnePlayerAreRejected) {
  Game game = NewTree(1);
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetChance(), 21);
  for (int i = 1; i <= 21; i++) {
    root->GetChild(i)->AppendMove(game->GetPlayer(1), 2);
  }
  // With 2^21 = 2,097,152 strategies it is the limit for one player that is met, not the product
  // over several.
  EXPECT_THROW(game->BuildComputedValues(), TableSizeException);
  EXPECT_EQ(game->GetPlayer(1)->NumStrategies(), 0);
  // Afterwards a smaller tree builds normally.
  for (int i = 21; i > 10; i--) {
    root->GetChild(i)->DeleteTree();
  }
  game->BuildComputedValues();
  // Branches 21 down to 11 are cut, which leaves ten sets and 2^10 strategies.
  EXPECT_EQ(game->GetPlayer(1)->NumStrategies(), 1 << 10);
}

//------------------------------------------------------------------------
// Random trees against the brute-force reduced strategies
//------------------------------------------------------------------------

// Every pure strategy of the player, restricted to the sets that its own
// choices leave reachable, without repetitions.
std::set<std::vector<int>> BruteForceReduced(const Game &p_game, const GamePlayer &p_player) {
  const int sets = p_player->NumInfosets();
  // One full pure strategy, with an action for each set whether reachable or not; it is stepped
  // through all combinations below.
  std::vector<int> choice(sets, 1);
  std::set<std::vector<int>> reduced;
  while (true) {
    // Sets that the walk does not reach keep 0, so strategies that differ only there become equal
    // and the std::set drops the repeats. With a second set behind action 1, (2, 1) and (2, 2)
    // both become (2, 0).
    std::vector<int> restricted(sets, 0);
    std::vector<GameNode> stack{p_game->GetRoot()};
    while (!stack.empty()) {
      GameNode node = stack.back();
      stack.pop_back();
      if (node->IsTerminal()) {
        continue;
      }
      if (node->GetPlayer() == p_player) {
        const int set = node->GetInfoset()->GetNumber();
        restricted[set - 1] = choice[set - 1];
        // At the player's own nodes only the chosen branch is followed; at all other nodes every
        // branch is, since the player does not control them.
        stack.push_back(node->GetChild(choice[set - 1]));
      } else {
        for (int i = 1; i <= node->NumChildren(); i++) {
          stack.push_back(node->GetChild(i));
        }
      }
    }
    reduced.insert(restricted);
    int i = 0;
    // Counts like an odometer with the first set fastest: for two sets of two actions 11, 21, 12,
    // 22. A player without sets leaves the loop after one round, with one empty strategy. The
    // order does not matter, as the result is a sorted set.
    while (i < sets && choice[i] == p_player->GetInfoset(i + 1)->NumActions()) {
      choice[i++] = 1;
    }
    if (i == sets) {
      break;
    }
    choice[i]++;
  }
  return reduced;
}

// The reduced strategies in the order of the pass: a depth-first pass over
// the tree that visits every branch of other players and chance, follows a
// held choice, and at a set of the player not yet held tries each action in
// turn for the whole rest of the pass.
void PassOrder(std::vector<GameNode> p_pending, std::vector<int> p_choice,
               const GamePlayer &p_player, std::vector<std::vector<int>> &p_out) {
  // The pending nodes form a stack of work still to do. They and the choices are passed by value,
  // so each action tried below continues from its own copy.
  while (!p_pending.empty()) {
    GameNode node = p_pending.back();
    p_pending.pop_back();
    if (node->IsTerminal()) {
      continue;
    }
    if (node->GetPlayer() != p_player) {
      // Pushed last to first, so that child 1 comes off the stack first and sets are met in
      // depth-first order.
      for (int i = node->NumChildren(); i >= 1; i--) {
        p_pending.push_back(node->GetChild(i));
      }
      continue;
    }
    const int set = node->GetInfoset()->GetNumber();
    // The set was met before in this pass, at another member, so the choice made there holds here
    // too.
    if (p_choice[set - 1] != 0) {
      p_pending.push_back(node->GetChild(p_choice[set - 1]));
      continue;
    }
    // Each action completes the rest of the pass by recursion, which is why the function returns
    // after the loop. Strategies that share earlier choices therefore come out next to each other.
    for (int a = 1; a <= node->NumChildren(); a++) {
      std::vector<GameNode> pending(p_pending);
      pending.push_back(node->GetChild(a));
      std::vector<int> choice(p_choice);
      choice[set - 1] = a;
      PassOrder(pending, choice, p_player, p_out);
    }
    return;
  }
  // Nothing is left to visit, so the choices form one strategy. A set that was never met still has
  // its 0.
  p_out.push_back(p_choice);
}

TEST(ReducedStrategiesProperty, WalkMatchesBruteForce) {
  // The seed is fixed so that a trial number in a failure message can be found again.
  std::mt19937 gen(4242);
  for (int trial = 0; trial < 300; trial++) {
    Game game = RandomTree(gen, 1 + trial % 14, 0.5);
    game->BuildComputedValues();
    for (int pl = 1; pl <= 2; pl++) {
      GamePlayer player = game->GetPlayer(pl);
      std::set<std::vector<int>> walked;
      std::vector<std::vector<int>> order;
      for (int st = 1; st <= player->NumStrategies(); st++) {
        walked.insert(Behavior(player->GetStrategy(st)));
        order.push_back(Behavior(player->GetStrategy(st)));
        EXPECT_EQ(player->GetStrategy(st)->GetNumber(), st);
      }
      // The set drops duplicates and the vector does not, so unequal sizes mean that the walk made
      // a strategy twice.
      ASSERT_EQ(walked.size(), order.size()) << "repeated strategy, trial " << trial;
      ASSERT_EQ(walked, BruteForceReduced(game, player)) << "trial " << trial;
      std::vector<std::vector<int>> pass;
      PassOrder({game->GetRoot()}, std::vector<int>(player->NumInfosets(), 0), player, pass);
      // The contents were compared above without regard to order; this one fixes the numbering of
      // the strategies as well.
      ASSERT_EQ(order, pass) << "order, trial " << trial;
    }
  }
}

// The count is that of the walk wherever it is known, always known with
// perfect recall, and known for many trees without it.
TEST(ReducedStrategiesProperty, CountMatchesTheWalk) {
  std::mt19937 gen(977);
  // Far above the strategy counts of trees that were just built, so that the cap does not disturb
  // the comparison.
  const long cap = 1L << 40;
  int known = 0, unknown = 0;
  for (int trial = 0; trial < 400; trial++) {
    // Even trials use unrestricted trees, where the count may be unknown, and odd trials use trees
    // with perfect recall, where it must be known.
    Game game = (trial % 2 == 0) ? RandomTree(gen, 1 + trial % 16, 0.6)
                                 : RandomPerfectRecallTree(2, 2 + trial % 4, gen);
    game->BuildComputedValues();
    const bool recall = game->IsPerfectRecall();
    for (int pl = 1; pl <= 2; pl++) {
      const GamePlayer player = game->GetPlayer(pl);
      const long count = GamePlayerPeer::Count(player, cap);
      if (recall) {
        ASSERT_GE(count, 0) << "trial " << trial;
      }
      // No number to compare; the trial is only tallied, and the totals below make sure that this
      // does not happen too often.
      if (count < 0) {
        unknown++;
        continue;
      }
      known++;
      ASSERT_EQ(count, player->NumStrategies()) << "trial " << trial << " player " << pl;
    }
  }
  // Keeps the test from passing emptily: of the 800 counts, both kinds must turn up in good
  // number.
  EXPECT_GT(unknown, 20);
  EXPECT_GT(known, 400);
}

TEST(ReducedStrategies, CountsOfHandMadeTrees) {
  // Player 1 forgets its first choice: the sets do not tell the count.
  Game forgetful = NewTree(1);
  GameInfoset first = forgetful->GetRoot()->AppendMove(forgetful->GetPlayer(1), 2);
  GameInfoset second = forgetful->GetRoot()->GetChild(1)->AppendMove(forgetful->GetPlayer(1), 2);
  forgetful->GetRoot()->GetChild(2)->AppendMove(second);
  forgetful->Canonicalize();
  // Both actions of first lead into second, so that set has two different histories of the
  // player's own choices, and the answer is -1 although the cap is not reached.
  EXPECT_EQ(GamePlayerPeer::Count(forgetful->GetPlayer(1), 100), -1);
  // A stop-or-go chain of 60 levels per player: 61 strategies each; and
  // 40 independent sets below a chance move, capped.
  Game chain = NewTree(2);
  GameNode node = chain->GetRoot();
  // Levels alternate between the players, 60 each. A player stops at one of its 60 sets or at
  // none, hence 61; the opponent's choices do not cut a player's own sets off.
  for (int level = 0; level < 120; level++) {
    node->AppendMove(chain->GetPlayer(1 + level % 2), 2);
    node = node->GetChild(2);
  }
  chain->Canonicalize();
  EXPECT_EQ(GamePlayerPeer::Count(chain->GetPlayer(1), 1000), 61);
  // The true count is again 61, but results stop at the cap.
  EXPECT_EQ(GamePlayerPeer::Count(chain->GetPlayer(2), 50), 50);
  Game wide = NewTree(1);
  wide->GetRoot()->AppendMove(wide->GetChance(), 40);
  for (int i = 1; i <= 40; i++) {
    wide->GetRoot()->GetChild(i)->AppendMove(wide->GetPlayer(1), 2);
  }
  wide->Canonicalize();
  // No strategies are made for this game, since 2^40 could not be stored; the count works from the
  // tree alone. The first cap lies above the result and the second below it.
  EXPECT_EQ(GamePlayerPeer::Count(wide->GetPlayer(1), 1L << 50), 1L << 40);
  EXPECT_EQ(GamePlayerPeer::Count(wide->GetPlayer(1), 1000), 1000);
}

// A player whose count is unknown still meets the limits, in the walk.
TEST(ComputedValues, TooLargeFormOfAForgetfulPlayerIsRejected) {
  Game game = NewTree(1);
  GameNode root = game->GetRoot();
  GameInfoset forgets = root->AppendMove(game->GetPlayer(1), 2);
  GameInfoset later = root->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
  root->GetChild(2)->AppendMove(later);
  // The node after action 1 at both sets. The 21 sets added under it matter only to strategies
  // that choose (1, 1), which gives 2^21 strategies there and one for each of the other three
  // pairs.
  GameNode below = forgets->GetMember(1)->GetChild(1)->GetChild(1);
  below->AppendMove(game->GetChance(), 21);
  for (int i = 1; i <= 21; i++) {
    below->GetChild(i)->AppendMove(game->GetPlayer(1), 2);
  }
  game->Canonicalize();
  // Makes sure that the early check has no number to go by, so the refusal below has to come from
  // the walk that makes the strategies.
  ASSERT_EQ(GamePlayerPeer::Count(game->GetPlayer(1), 1L << 40), -1);
  EXPECT_THROW(game->BuildComputedValues(), TableSizeException);
  EXPECT_FALSE(game->HasComputedValues());
  EXPECT_EQ(game->GetPlayer(1)->NumStrategies(), 0);
}

//------------------------------------------------------------------------
// Tables: new and deleted strategies
//------------------------------------------------------------------------

// A 2x2 table whose cell k holds outcome k.
class TwoByTwo : public ::testing::Test {
protected:
  Game table = NewTable({2, 2});
  std::vector<GameOutcome> outcomes;

  // Player 1 varies fastest: outcome k goes to the cell with k = a + 2 * (b - 1), so strategies
  // (2, 1) hold outcome 2 and (1, 2) hold outcome 3.
  void SetUp() override {
    PureStrategyProfile profile(table);
    for (int b = 1; b <= 2; b++) {
      for (int a = 1; a <= 2; a++) {
        profile.SetStrategy(table->GetPlayer(1)->GetStrategy(a));
        profile.SetStrategy(table->GetPlayer(2)->GetStrategy(b));
        outcomes.push_back(table->NewOutcome());
        profile.SetOutcome(outcomes.back());
      }
    }
  }
  // The outcome numbers of the cells in cell order, 0 for an empty cell.
  std::vector<int> Cells() const {
    std::vector<int> cells;
    std::vector<int> counts;
    long total = 1;
    for (int pl = 1; pl <= table->NumPlayers(); pl++) {
      total *= table->GetPlayer(pl)->NumStrategies();
    }
    PureStrategyProfile profile(table);
    // Indexed by player number, so entry 0 is not used; strategies count from 1.
    std::vector<int> position(table->NumPlayers() + 1, 1);
    for (long k = 0; k < total; k++) {
      for (int pl = 1; pl <= table->NumPlayers(); pl++) {
        profile.SetStrategy(table->GetPlayer(pl)->GetStrategy(position[pl]));
      }
      // Checked at each cell, so that a wrong offset left by an edit shows up even where the
      // outcomes happen to agree.
      EXPECT_EQ(profile.GetIndex(), k + 1);
      GameOutcome outcome = profile.GetOutcome();
      cells.push_back(outcome ? outcome->GetNumber() : 0);
      int pl = 1;
      // Steps to the next cell with player 1 fastest: a player at its last strategy goes back to 1
      // and the next one advances. After the last cell pl runs past the players, which the test
      // below guards against.
      while (pl <= table->NumPlayers() && position[pl] == table->GetPlayer(pl)->NumStrategies()) {
        position[pl++] = 1;
      }
      if (pl <= table->NumPlayers()) {
        position[pl]++;
      }
    }
    return cells;
  }
};

TEST_F(TwoByTwo, NewStrategyForPlayerOne) {
  GameStrategy added = table->GetPlayer(1)->NewStrategy();
  EXPECT_EQ(added->GetNumber(), 3);
  EXPECT_EQ(added->GetLabel(), "");
  // Each run of player 1's strategies grows from two cells to three, so the old outcomes have to
  // move apart and an empty cell follows each pair.
  EXPECT_EQ(Cells(), (std::vector<int>{1, 2, 0, 3, 4, 0}));
  // One more strategy for player 1 pushes player 2's ids up from 3 and 4.
  EXPECT_EQ(table->GetPlayer(2)->GetStrategy(1)->GetId(), 4);
  EXPECT_EQ(table->GetPlayer(2)->GetStrategy(2)->GetId(), 5);
  // Player 1's strategies lie one cell apart starting from 0, so the third has offset 2.
  EXPECT_EQ(added->GetOffset(), 2);
}

TEST_F(TwoByTwo, NewStrategyForPlayerTwo) {
  table->GetPlayer(2)->NewStrategy();
  // Player 2 varies slowest, so its new strategy adds two empty cells at the end and the old cells
  // keep their places.
  EXPECT_EQ(Cells(), (std::vector<int>{1, 2, 3, 4, 0, 0}));
}

TEST_F(TwoByTwo, DeleteStrategy) {
  GameStrategy first = table->GetPlayer(1)->GetStrategy(1);
  first->DeleteStrategy();
  EXPECT_THROW(first->GetNumber(), NullException);
  GameStrategy remaining = table->GetPlayer(1)->GetStrategy(1);
  EXPECT_EQ(remaining->GetNumber(), 1);
  // Offsets are assigned anew, so the former second strategy now starts at 0.
  EXPECT_EQ(remaining->GetOffset(), 0);
  // Cells 1 and 3 belonged to the deleted strategy.
  EXPECT_EQ(Cells(), (std::vector<int>{2, 4}));
  // The last strategy stays.
  remaining->DeleteStrategy();
  EXPECT_EQ(table->GetPlayer(1)->NumStrategies(), 1);
  EXPECT_EQ(Cells(), (std::vector<int>{2, 4}));
}

TEST_F(TwoByTwo, AppendAndRemoveInAnyOrder) {
  table->GetPlayer(1)->NewStrategy();
  table->GetPlayer(2)->NewStrategy();
  // The table is 3 by 3 by now, with cells 1, 2, 0, 3, 4, 0, 0, 0, 0; taking out the second of
  // each three leaves the six cells below.
  table->GetPlayer(1)->GetStrategy(2)->DeleteStrategy();
  EXPECT_EQ(Cells(), (std::vector<int>{1, 0, 3, 0, 0, 0}));
  // Two strategies for player 1 and three for player 2.
  EXPECT_EQ(table->MixedProfileLength(), 5);
}

TEST(TableStrategies, TreeGamesRefuseStrategyEdits) {
  Game game = NewTree(1);
  game->GetRoot()->AppendMove(game->GetPlayer(1), 2);
  game->BuildComputedValues();
  // The strategies of a tree follow from its moves, so they cannot be added or deleted by hand;
  // both calls are refused and the two computed strategies stay.
  EXPECT_THROW(game->GetPlayer(1)->NewStrategy(), UndefinedException);
  EXPECT_THROW(game->GetPlayer(1)->GetStrategy(1)->DeleteStrategy(), UndefinedException);
  EXPECT_EQ(game->GetPlayer(1)->NumStrategies(), 2);
}

TEST(TableStrategies, NewStrategyBeyondTheLimit) {
  // Starts exactly at the limit, so a single addition goes beyond it. The refusal must come before
  // the strategy is added, as the unchanged count shows.
  Game table = NewTable({GameRep::MaxStrategies});
  EXPECT_THROW(table->GetPlayer(1)->NewStrategy(), TableSizeException);
  EXPECT_EQ(table->GetPlayer(1)->NumStrategies(), GameRep::MaxStrategies);
}

} // namespace
