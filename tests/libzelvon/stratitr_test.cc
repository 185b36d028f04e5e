// The contingencies of a strategy support, player 1 fastest.

#include <gtest/gtest.h>

#include "game_test_util.h"
#include "libzelvon/stratitr.h"

using namespace Zelvon;
using namespace Zelvon::testing;

namespace {

// One inner vector for each contingency, holding the strategy numbers in player order.
typedef std::vector<std::vector<int>> Walk;

// The strategy numbers of every contingency the iterator yields.
Walk Contingencies(StrategyIterator it, const Game &p_game) {
  // The iterator is taken by value, so the caller's own copy does not advance.
  Walk walk;
  for (; !it.AtEnd(); it++) {
    std::vector<int> numbers;
    for (int pl = 1; pl <= p_game->NumPlayers(); pl++) {
      numbers.push_back(it->GetStrategy(pl)->GetNumber());
    }
    walk.push_back(numbers);
  }
  return walk;
}

TEST(StrategyIterator, PlayerOneFastest) {
  Game game = NewTable({2, 3});
  StrategySupport support(game);
  EXPECT_EQ(Contingencies(StrategyIterator(support), game),
            (Walk{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}));
  StrategyIterator it(support);
  // The index counts from 1 in the order of the walk: (1, 1) is 1, (2, 1) is 2 and (1, 2) is 3.
  for (long cell = 1; !it.AtEnd(); ++it, ++cell) {
    EXPECT_EQ((*it).GetIndex(), cell);
  }
  // After the end every player is back at its first strategy.
  EXPECT_EQ(it->GetStrategy(2)->GetNumber(), 1);
  EXPECT_EQ(it->GetIndex(), 1);
}

TEST(StrategyIterator, HeldPlayers) {
  Game game = NewTable({2, 3, 2});
  StrategySupport support(game);
  // Player 2 is held at strategy 3, which leaves 2 * 2 = 4 contingencies for players 1 and 3.
  EXPECT_EQ(Contingencies(StrategyIterator(support, 2, 3), game),
            (Walk{{1, 3, 1}, {2, 3, 1}, {1, 3, 2}, {2, 3, 2}}));
  EXPECT_EQ(Contingencies(StrategyIterator(support, game->GetPlayer(1)->GetStrategy(2)), game),
            (Walk{{2, 1, 1}, {2, 2, 1}, {2, 3, 1}, {2, 1, 2}, {2, 2, 2}, {2, 3, 2}}));
  // The numbers form two pairs of player and strategy: player 1 is held at 2 and player 3 at 1, so
  // only player 2 varies.
  EXPECT_EQ(Contingencies(StrategyIterator(support, 1, 2, 3, 1), game),
            (Walk{{2, 1, 1}, {2, 2, 1}, {2, 3, 1}}));
  // The same player twice is held once, at the second strategy.
  EXPECT_EQ(Contingencies(StrategyIterator(support, 2, 1, 2, 2), game).size(), 4u);
  EXPECT_EQ(Contingencies(StrategyIterator(support, 2, 1, 2, 2), game)[0],
            (std::vector<int>{1, 2, 1}));
  // There is no player 4, and on the next line player 2 has no strategy 4.
  EXPECT_THROW(StrategyIterator(support, 4, 1), IndexException);
  EXPECT_THROW(StrategyIterator(support, 2, 4), IndexException);
  EXPECT_THROW(StrategyIterator(support, GameStrategy()), NullException);
}

TEST(StrategyIterator, EveryPlayerHeldOrAbsent) {
  Game game = NewTable({2, 2});
  StrategySupport support(game);
  // With every player held, the one remaining contingency must still be visited before the end is
  // reached.
  EXPECT_EQ(Contingencies(StrategyIterator(support, 1, 2, 2, 1), game), (Walk{{2, 1}}));
  Game single = NewTable({1, 1, 1});
  EXPECT_EQ(Contingencies(StrategyIterator(StrategySupport(single)), single).size(), 1u);
  // Without players there is still one contingency, the empty one, so the iterator must not start
  // at its end.
  Game none = NewTable({});
  EXPECT_EQ(Contingencies(StrategyIterator(StrategySupport(none)), none).size(), 1u);
  Game tree = NewTree(0);
  tree->BuildComputedValues();
  EXPECT_EQ(Contingencies(StrategyIterator(StrategySupport(tree)), tree).size(), 1u);
}

TEST(StrategyIterator, ReducedSupportAndOwnCopy) {
  Game game = NewTable({3, 2});
  StrategySupport support(game);
  support.RemoveStrategy(game->GetPlayer(1)->GetStrategy(2));
  StrategyIterator it(support);
  // The strategy is removed after the iterator was built. The walk still visits strategy 3, which
  // shows that the iterator works on its own copy of the support, while strategy 2, removed
  // earlier, is left out.
  support.RemoveStrategy(game->GetPlayer(1)->GetStrategy(3));
  EXPECT_EQ(Contingencies(it, game), (Walk{{1, 1}, {3, 1}, {1, 2}, {3, 2}}));
}

TEST(StrategyIterator, TreeWithoutComputedValues) {
  Game game = NewTree(1);
  // The tree now has a move, but BuildComputedValues has not been called as it was for the tree in
  // the earlier test, and building the iterator is expected to throw.
  game->GetRoot()->AppendMove(game->GetPlayer(1), 2);
  EXPECT_THROW(StrategyIterator(StrategySupport(game)), IndexException);
}

} // namespace
