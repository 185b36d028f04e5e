// Pure strategy and behaviour profiles: cells, payoffs and values.

#include <random>

#include <gtest/gtest.h>

#include "game_test_util.h"
#include "libzelvon/stratitr.h"

using namespace Zelvon;
using namespace Zelvon::testing;

namespace {

// Player 1's strategies vary fastest: the index is 1 + (s1 - 1) + 2 * (s2 - 1) for this 2 by 3
// table. Strategies (1, 3) give 1 + 0 + 4 = 5, and (2, 3) give 1 + 1 + 4 = 6.
TEST(PureStrategyProfile, CellIndexFollowsStrategies) {
  Game table = NewTable({2, 3});
  PureStrategyProfile profile(table);
  EXPECT_EQ(profile.GetIndex(), 1);
  profile.SetStrategy(table->GetPlayer(2)->GetStrategy(3));
  EXPECT_EQ(profile.GetIndex(), 5);
  profile.SetStrategy(table->GetPlayer(1)->GetStrategy(2));
  EXPECT_EQ(profile.GetIndex(), 6);
  EXPECT_EQ(profile.GetStrategy(1), table->GetPlayer(1)->GetStrategy(2));
  EXPECT_EQ(profile.GetStrategy(table->GetPlayer(2)), table->GetPlayer(2)->GetStrategy(3));
  EXPECT_THROW(profile.GetStrategy(3), IndexException);
}

// Both games have the same shape, so an element can only be refused for the game it belongs to,
// not for its number. A refused call must leave the profile as it was, at cell 1 and without an
// outcome.
TEST(PureStrategyProfile, ForeignElementsAreRefused) {
  Game table = NewTable({2, 2}), other = NewTable({2, 2});
  PureStrategyProfile profile(table);
  EXPECT_THROW(profile.SetStrategy(other->GetPlayer(1)->GetStrategy(2)), MismatchException);
  EXPECT_EQ(profile.GetIndex(), 1);
  EXPECT_THROW(profile.SetOutcome(other->NewOutcome()), MismatchException);
  EXPECT_TRUE(!profile.GetOutcome());
  EXPECT_THROW(profile.SetStrategy(GameStrategy()), NullException);
}

TEST(PureStrategyProfile, TablePayoffs) {
  Game table = NewTable({2, 2});
  PureStrategyProfile profile(table);
  // The cell has no outcome yet, which counts as a payoff of 0 in text, exact and floating-point
  // form alike.
  EXPECT_EQ(profile.GetPayoff<std::string>(1), "0");
  EXPECT_EQ(profile.GetPayoff<Rational>(2), Rational(0));
  EXPECT_EQ(profile.GetPayoff<double>(2), 0.0);
  profile.SetOutcome(NewOutcome(table, {"1/2", "0.50"}));
  // Text payoffs come back as they were written, so 0.50 keeps its last zero although its Rational
  // form is 1/2.
  EXPECT_EQ(profile.GetPayoff<std::string>(1), "1/2");
  EXPECT_EQ(profile.GetPayoff<std::string>(2), "0.50");
  EXPECT_EQ(profile.GetPayoff<Rational>(2), Rational(1) / Rational(2));
  EXPECT_EQ(profile.GetPayoff<double>(1), 0.5);
  EXPECT_THROW(profile.GetPayoff<Rational>(3), IndexException);
  profile.SetOutcome(GameOutcome());
  EXPECT_TRUE(!profile.GetOutcome());
}

// SetOutcome writes to the cell the profile points at, so the order of calls matters: (4, 1) lands
// in cell (1, 1), and (7, 2) in cell (2, 1) after the move to row 2. Column 2 stays empty.
TEST(PureStrategyProfile, StrategyValueOnATable) {
  Game table = NewTable({2, 2});
  PureStrategyProfile profile(table);
  GameStrategy row2 = table->GetPlayer(1)->GetStrategy(2);
  GameStrategy col2 = table->GetPlayer(2)->GetStrategy(2);
  profile.SetOutcome(NewOutcome(table, {"4", "1"}));
  profile.SetStrategy(row2);
  profile.SetOutcome(NewOutcome(table, {"7", "2"}));
  profile.SetStrategy(table->GetPlayer(1)->GetStrategy(1));
  // The value is what the strategy's own player gets when that player alone switches: row 2
  // against column 1 pays 7, while column 2 against row 1 meets an empty cell and gives 0.
  EXPECT_EQ(profile.GetStrategyValue<Rational>(row2), Rational(7));
  EXPECT_EQ(profile.GetStrategyValue<double>(table->GetPlayer(1)->GetStrategy(1)), 4.0);
  EXPECT_EQ(profile.GetStrategyValue<Rational>(col2), Rational(0));
  EXPECT_EQ(profile.GetStrategyValue<Rational>(table->GetPlayer(2)->GetStrategy(1)),
            profile.GetPayoff<Rational>(2));
  EXPECT_EQ(profile.GetIndex(), 1);
}

// Player 1 moves at the root (outcome (1, 1) there): action 1 leads to a
// chance move (1/3, 2/3) over leaves paying 3 and 6; action 2 to player 2,
// whose actions pay (2, 0) and (0, 5).
class SmallTree : public ::testing::Test {
protected:
  Game game = NewTree(2);
  // Members are initialised in declaration order, so game has to stay above root.
  GameNode root = game->GetRoot();
  GameInfoset p1, chance, p2;

  // A node has children only once a move is appended to it, so each AppendMove precedes the
  // GetChild calls that go through that node.
  void SetUp() override {
    p1 = root->AppendMove(game->GetPlayer(1), 2);
    root->SetOutcome(NewOutcome(game, {"1", "1"}));
    chance = root->GetChild(1)->AppendMove(game->GetChance(), 2);
    chance->SetActionProb(1, "1/3");
    chance->SetActionProb(2, "2/3");
    root->GetChild(1)->GetChild(1)->SetOutcome(NewOutcome(game, {"3", "0"}));
    root->GetChild(1)->GetChild(2)->SetOutcome(NewOutcome(game, {"6", "0"}));
    p2 = root->GetChild(2)->AppendMove(game->GetPlayer(2), 2);
    root->GetChild(2)->GetChild(1)->SetOutcome(NewOutcome(game, {"2", "0"}));
    root->GetChild(2)->GetChild(2)->SetOutcome(NewOutcome(game, {"0", "5"}));
  }
};

TEST_F(SmallTree, NodeValues) {
  PureBehavProfile profile(game);
  EXPECT_EQ(profile.GetAction(p1), p1->GetAction(1));
  // A node's value counts outcomes from that node down, without the root's (1, 1): 1/3 * 3 + 2/3 *
  // 6 = 5. From the root the same play gives 1 + 5 = 6.
  EXPECT_EQ(profile.GetNodeValue<Rational>(root->GetChild(1), 1), Rational(5));
  EXPECT_NEAR(profile.GetNodeValue<double>(root->GetChild(1), 1), 5.0, 1e-12);
  EXPECT_EQ(profile.GetNodeValue<Rational>(root, 1), Rational(6));
  EXPECT_EQ(profile.GetNodeValue<Rational>(root, 2), Rational(1));
  EXPECT_EQ(profile.GetNodeValue<Rational>(root->GetChild(2)->GetChild(2), 2), Rational(5));
  EXPECT_THROW(profile.GetNodeValue<Rational>(root, 3), IndexException);
  // A chance set has probabilities and no chosen action, so the profile refuses to read or set one
  // there.
  EXPECT_THROW(profile.GetAction(chance), IndexException);

  profile.SetAction(p1->GetAction(2));
  EXPECT_EQ(profile.GetAction(p1), p1->GetAction(2));
  EXPECT_EQ(profile.GetAction(p2), p2->GetAction(1));
  EXPECT_EQ(profile.GetNodeValue<Rational>(root, 1), Rational(3));
  EXPECT_THROW(profile.SetAction(chance->GetAction(1)), IndexException);
  Game other = NewTree(1);
  GameInfoset foreign = other->GetRoot()->AppendMove(other->GetPlayer(1), 2);
  EXPECT_THROW(profile.SetAction(foreign->GetAction(2)), MismatchException);
}

TEST_F(SmallTree, ActionValues) {
  PureBehavProfile profile(game);
  EXPECT_EQ(profile.GetActionValue<Rational>(p1->GetAction(1)),
            profile.GetNodeValue<Rational>(root, 1));
  EXPECT_EQ(profile.GetActionValue<Rational>(p1->GetAction(2)), Rational(3));
  // Player 2's set is off the path: every action has the root's value.
  EXPECT_EQ(profile.GetActionValue<Rational>(p2->GetAction(1)), Rational(1));
  // Action 2 leads to a leaf paying player 2 five more, but player 1's action 1 leads away from
  // this set, so the value stays at 1.
  EXPECT_EQ(profile.GetActionValue<double>(p2->GetAction(2)), 1.0);
  EXPECT_EQ(profile.GetAction(p1), p1->GetAction(1));
}

TEST_F(SmallTree, StrategyPayoffsOnATree) {
  // A tree's strategies must be built by BuildComputedValues before a strategy profile can be
  // made.
  EXPECT_THROW(PureStrategyProfile{game}, IndexException);
  game->BuildComputedValues();
  PureStrategyProfile profile(game);
  EXPECT_EQ(profile.GetIndex(), 1);
  // A tree has no table cells, so there is no outcome to read or set, and the index is still 1
  // after the strategies change below.
  EXPECT_THROW(profile.GetOutcome(), UndefinedException);
  EXPECT_THROW(profile.SetOutcome(GameOutcome()), UndefinedException);
  EXPECT_EQ(profile.GetPayoff<Rational>(1), Rational(6));
  EXPECT_EQ(profile.GetPayoff<std::string>(1), "6");
  GameStrategy second = game->GetPlayer(1)->GetStrategy(2);
  EXPECT_EQ(profile.GetStrategyValue<Rational>(second), Rational(3));
  profile.SetStrategy(second);
  profile.SetStrategy(game->GetPlayer(2)->GetStrategy(2));
  EXPECT_EQ(profile.GetPayoff<Rational>(2), Rational(6));
  EXPECT_EQ(profile.GetPayoff<double>(1), 1.0);
  EXPECT_EQ(profile.GetIndex(), 1);

  // A fractional value as text.
  chance->SetActionProb(1, "1/4");
  // The probabilities now sum to 1/2 and are used as they stand, without rescaling: 1 + 1/4 * 3 +
  // 1/4 * 6 = 13/4.
  chance->SetActionProb(2, "1/4");
  game->BuildComputedValues();
  PureStrategyProfile quarter(game);
  EXPECT_EQ(quarter.GetPayoff<std::string>(1), "13/4");
}

TEST(PureBehavProfile, RootWithoutChildren) {
  Game game = NewTree(2);
  PureBehavProfile profile(game);
  // Without an outcome or children the player number does not matter: even 7 gives 0 in a
  // two-player game.
  EXPECT_EQ(profile.GetNodeValue<Rational>(game->GetRoot(), 7), Rational(0));
  game->GetRoot()->SetOutcome(NewOutcome(game, {"2", "3"}));
  EXPECT_EQ(profile.GetNodeValue<Rational>(game->GetRoot(), 2), Rational(3));

  Game table = NewTable({2});
  PureBehavProfile empty(table);
  EXPECT_THROW(empty.GetNodeValue<Rational>(GameNode(), 1), NullException);
}

// Random two-player trees with chance moves and outcomes at every node.
Game RandomTreeWithOutcomes(std::mt19937 &p_gen, int p_moves) {
  Game game = NewTree(2);
  std::uniform_int_distribution<int> payoff(-5, 5);
  for (int move = 0; move < p_moves; move++) {
    GameNode leaf = RandomLeaf(game, p_gen);
    const int who = std::uniform_int_distribution<int>(0, 2)(p_gen);
    const int actions = std::uniform_int_distribution<int>(1, 3)(p_gen);
    GamePlayer player = (who == 0) ? game->GetChance() : game->GetPlayer(who);
    // Only personal moves may join an earlier set, and only one with the same number of actions. A
    // match is taken when the draw is positive, 5 of 11 values, and a later one replaces it; if
    // none is taken, a new set is made. The draw follows the count check, so swapping the two
    // conditions would change the trees a seed yields.
    GameInfoset joined;
    for (int i = 1; i <= player->NumInfosets() && who != 0; i++) {
      if (player->GetInfoset(i)->NumActions() == actions && payoff(p_gen) > 0) {
        joined = player->GetInfoset(i);
      }
    }
    GameInfoset set = joined ? leaf->AppendMove(joined) : leaf->AppendMove(player, actions);
    if (who == 0 && actions == 2) {
      set->SetActionProb(1, "1/4");
      set->SetActionProb(2, "3/4");
    }
  }
  for (const GameNode &node : Nodes(game)) {
    // About 5 nodes in 11 get an outcome, inner nodes included, so payoffs can add up along a
    // play.
    if (payoff(p_gen) > 0) {
      node->SetOutcome(
          NewOutcome(game, {std::to_string(payoff(p_gen)), std::to_string(payoff(p_gen))}));
    }
  }
  return game;
}

// Each strategy profile of a tree must pay the same as a behaviour profile with the same choices.
// The seed is fixed, so the trial number in a failure message is enough to find the tree again.
TEST(PureProfileProperty, ReducedStrategyPayoffsIgnoreOpenSets) {
  std::mt19937 gen(90210);
  for (int trial = 0; trial < 150; trial++) {
    Game game = RandomTreeWithOutcomes(gen, 1 + trial % 10);
    game->BuildComputedValues();
    StrategySupport support(game);
    for (StrategyIterator it(support); !it.AtEnd(); it++) {
      // The same choices, with every open set at its last action.
      PureBehavProfile behav(game);
      for (int pl = 1; pl <= 2; pl++) {
        GamePlayer player = game->GetPlayer(pl);
        const Array<int> &choices = it->GetStrategy(pl)->GetBehavior();
        for (int iset = 1; iset <= player->NumInfosets(); iset++) {
          GameInfoset set = player->GetInfoset(iset);
          // A 0 marks a set for which the strategy names no action. The last action goes there
          // because a new profile starts at the first, so a payoff that depended on an open set
          // could show up as a difference.
          behav.SetAction(set->GetAction(choices[iset] ? choices[iset] : set->NumActions()));
        }
      }
      for (int pl = 1; pl <= 2; pl++) {
        const Rational exact = it->GetPayoff<Rational>(pl);
        ASSERT_EQ(exact, behav.GetNodeValue<Rational>(game->GetRoot(), pl)) << "trial " << trial;
        EXPECT_NEAR(it->GetPayoff<double>(pl), static_cast<double>(exact), 1e-9);
        EXPECT_EQ(it->GetPayoff<std::string>(pl), ToText(exact));
      }
      // Switching to a strategy is setting it in a copy.
      GameStrategy last = game->GetPlayer(1)->GetStrategy(game->GetPlayer(1)->NumStrategies());
      PureStrategyProfile copy(*it);
      copy.SetStrategy(last);
      EXPECT_EQ(it->GetStrategyValue<Rational>(last), copy.GetPayoff<Rational>(1));
    }
  }
}

// Random payoffs at random nodes and random chance probabilities.
void DecorateRandomly(const Game &p_game, std::mt19937 &p_gen) {
  std::uniform_int_distribution<int> payoff(-4, 6), weight(1, 3);
  for (const GameNode &node : Nodes(p_game)) {
    // Two nodes in three get an outcome on average. The second payoff is in thirds, so that exact
    // values are not just whole numbers.
    if (weight(p_gen) < 3) {
      node->SetOutcome(NewOutcome(
          p_game, {std::to_string(payoff(p_gen)), std::to_string(payoff(p_gen)) + "/3"}));
    }
  }
  GamePlayer chance = p_game->GetChance();
  for (int i = 1; i <= chance->NumInfosets(); i++) {
    GameInfoset set = chance->GetInfoset(i);
    std::vector<int> weights;
    int total = 0;
    for (int a = 1; a <= set->NumActions(); a++) {
      // Weights run from 0 to 2, so an action can get probability 0: weights 2, 0, 1 become 2/3,
      // 0/3 and 1/3. If all weights are 0, the next loop is skipped, which avoids a zero
      // denominator and leaves the set's probabilities as they were.
      weights.push_back(weight(p_gen) - 1);
      total += weights.back();
    }
    for (int a = 1; a <= set->NumActions() && total > 0; a++) {
      set->SetActionProb(a, std::to_string(weights[a - 1]) + "/" + std::to_string(total));
    }
  }
}

// GetActionValues returns the values by player, set and action from a single call, and each must
// equal what GetActionValue finds for that action alone. Random choices in the profile vary which
// sets the play reaches.
TEST(PureProfileProperty, AllActionValuesAtOnceEqualEachActionValue) {
  std::mt19937 gen(991);
  for (int trial = 0; trial < 300; trial++) {
    // Shared sets make some sets meet themselves along a play.
    Game game = RandomTree(gen, 2 + trial % 12, 0.6);
    DecorateRandomly(game, gen);
    PureBehavProfile profile(game);
    for (int pl = 1; pl <= game->NumPlayers(); pl++) {
      for (int i = 1; i <= game->GetPlayer(pl)->NumInfosets(); i++) {
        GameInfoset set = game->GetPlayer(pl)->GetInfoset(i);
        // The remainder is 0 to NumActions - 1, so adding 1 gives a valid action number.
        profile.SetAction(set->GetAction(1 + static_cast<int>(gen() % set->NumActions())));
      }
    }
    const DVector<Rational> exact = profile.GetActionValues<Rational>();
    const DVector<double> approx = profile.GetActionValues<double>();
    for (int pl = 1; pl <= game->NumPlayers(); pl++) {
      for (int i = 1; i <= game->GetPlayer(pl)->NumInfosets(); i++) {
        GameInfoset set = game->GetPlayer(pl)->GetInfoset(i);
        for (int a = 1; a <= set->NumActions(); a++) {
          // Rational values must agree exactly; the doubles get a small tolerance for rounding.
          ASSERT_EQ(exact(pl, i, a), profile.GetActionValue<Rational>(set->GetAction(a)))
              << "trial " << trial;
          EXPECT_NEAR(approx(pl, i, a), profile.GetActionValue<double>(set->GetAction(a)), 1e-12);
        }
      }
    }
  }
}

} // namespace
