// Strategy supports: lists, positions in a mixed profile and comparisons.

#include <gtest/gtest.h>

#include "game_test_util.h"
#include "libzelvon/stratspt.h"

using namespace Zelvon;
using namespace Zelvon::testing;

namespace {

// Lists, for each strategy in the game's own numbering, its position in the support, with -1 where
// the support lacks it. Both numberings start at 1, so a full support of five strategies gives {1,
// 2, 3, 4, 5}.
std::vector<int> Index(const StrategySupport &p_support, const Game &p_game) {
  std::vector<int> index;
  for (int id = 1; id <= p_game->MixedProfileLength(); id++) {
    index.push_back(p_support.GetIndex(p_game->GetStrategy(id)));
  }
  return index;
}

class TwoByThree : public ::testing::Test {
protected:
  Game game = NewTable({2, 3});
  // Built from the game, so it must stay declared after it: members are initialised in declaration
  // order.
  StrategySupport full{game};
  GameStrategy Strategy(int pl, int st) { return game->GetPlayer(pl)->GetStrategy(st); }
};

TEST_F(TwoByThree, FullSupport) {
  EXPECT_EQ(full.NumStrategies(1), 2);
  EXPECT_EQ(full.NumStrategies()[2], 3);
  EXPECT_EQ(full.MixedProfileLength(), 5);
  EXPECT_EQ(Index(full, game), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(full.GetStrategy(2, 3), Strategy(2, 3));
  EXPECT_EQ(full.GetGame(), game);
  // There is no player 3, and player 1 has only two strategies; either index out of range throws.
  EXPECT_THROW(full.GetStrategy(3, 1), IndexException);
  EXPECT_THROW(full.GetStrategy(1, 3), IndexException);
  int count = 0;
  for (SupportStrategyIterator it = full.Strategies(game->GetPlayer(2)); !it.AtEnd(); it++) {
    EXPECT_EQ(*it, Strategy(2, ++count));
  }
  EXPECT_EQ(count, 3);
}

TEST_F(TwoByThree, RemoveAndAddKeepTheIndex) {
  StrategySupport support(full);
  EXPECT_TRUE(support.RemoveStrategy(Strategy(1, 1)));
  // Positions are renumbered without gaps, so every strategy after the removed one moves down by
  // one.
  EXPECT_EQ(Index(support, game), (std::vector<int>{-1, 1, 2, 3, 4}));
  EXPECT_FALSE(support.Contains(Strategy(1, 1)));
  // This is player 1's last remaining strategy, so the removal is refused; the next one fails
  // because the strategy is already gone. The length of 4 shows that neither call changed
  // anything.
  EXPECT_FALSE(support.RemoveStrategy(Strategy(1, 2)));
  EXPECT_FALSE(support.RemoveStrategy(Strategy(1, 1)));
  EXPECT_EQ(support.MixedProfileLength(), 4);
  EXPECT_NE(support, full);
  EXPECT_TRUE(support.IsSubsetOf(full));
  EXPECT_FALSE(full.IsSubsetOf(support));

  support.AddStrategy(Strategy(1, 1));
  EXPECT_EQ(Index(support, game), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(support, full);
  support.AddStrategy(Strategy(1, 1));
  EXPECT_EQ(support.NumStrategies(1), 2);

  StrategySupport other(full);
  EXPECT_TRUE(other.RemoveStrategy(Strategy(2, 2)));
  EXPECT_EQ(Index(other, game), (std::vector<int>{1, 2, 3, -1, 4}));
  EXPECT_TRUE(other.RemoveStrategy(Strategy(2, 1)));
  other.AddStrategy(Strategy(2, 2));
  // Only strategy 3 was left to player 2, yet the returning strategy 2 goes before it: game order
  // decides, not the order of adding.
  EXPECT_EQ(Index(other, game), (std::vector<int>{1, 2, -1, 3, 4}));
  other.AddStrategy(Strategy(2, 1));
  EXPECT_EQ(other, full);
}

TEST_F(TwoByThree, OrderOfChangesDoesNotMatter) {
  StrategySupport a(full), b(full);
  a.RemoveStrategy(Strategy(2, 1));
  a.RemoveStrategy(Strategy(1, 2));
  a.RemoveStrategy(Strategy(2, 3));
  b.RemoveStrategy(Strategy(2, 3));
  b.RemoveStrategy(Strategy(2, 2));
  b.RemoveStrategy(Strategy(1, 2));
  // Strategy 2 has to return before strategy 1 goes, since 1 is then player 2's only one and could
  // not be removed.
  b.AddStrategy(Strategy(2, 2));
  b.RemoveStrategy(Strategy(2, 1));
  EXPECT_EQ(a, b);
  EXPECT_EQ(Index(a, game), Index(b, game));
  EXPECT_EQ(Index(a, game), (std::vector<int>{1, -1, -1, 2, -1}));
}

TEST_F(TwoByThree, OtherGames) {
  Game other = NewTable({2, 3});
  StrategySupport foreign(other);
  // Both games have the same shape, but supports of different games are never subsets of each
  // other.
  EXPECT_FALSE(full.IsSubsetOf(foreign));
  EXPECT_TRUE(full.IsSubsetOf(full));
  StrategySupport copy(full);
  EXPECT_THROW(copy.RemoveStrategy(other->GetPlayer(1)->GetStrategy(1)), MismatchException);
  EXPECT_THROW(copy.AddStrategy(other->GetPlayer(1)->GetStrategy(1)), MismatchException);
  EXPECT_EQ(copy, full);
}

TEST(StrategySupport, TreeWithoutComputedValues) {
  Game game = NewTree(2);
  game->GetRoot()->AppendMove(game->GetPlayer(1), 2);
  StrategySupport empty(game);
  EXPECT_EQ(empty.MixedProfileLength(), 0);
  EXPECT_EQ(empty.NumStrategies(1), 0);
  game->BuildComputedValues();
  StrategySupport full(game);
  // Player 1's two actions give two strategies, and player 2, who never moves, still has one,
  // placed last at 3.
  EXPECT_EQ(full.MixedProfileLength(), 3);
  EXPECT_EQ(full.GetIndex(game->GetPlayer(2)->GetStrategy(1)), 3);
}

} // namespace
