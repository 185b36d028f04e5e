/*
 * Checks that Cli::CheckSquareStorage compares the sum of the players' strategies, not their
 * product, with the given limit, and that a sum equal to the limit passes.
 */
#include <gtest/gtest.h>

#include "libzelvon/game.h"
#include "libzelvon/stratspt.h"
#include "tools/common/sizecheck.h"

namespace {

Zelvon::Game Table(int p_rows, int p_columns) {
  Zelvon::Array<int> dim(2);
  dim[1] = p_rows;
  dim[2] = p_columns;
  return new Zelvon::GameRep(dim);
}

} // namespace

// The strategies counted are those of the support, up to the limit itself.
TEST(SizeCheck, SquareStorageCountsTheSupportsStrategies) {
  using Zelvon::StrategySupport;
  EXPECT_NO_THROW(Cli::CheckSquareStorage(StrategySupport(Table(4095, 1)), 4096));
  EXPECT_NO_THROW(Cli::CheckSquareStorage(StrategySupport(Table(2048, 2048)), 4096));
  // 4096 + 1 = 4097 is one above the limit, the smallest count that must fail.
  EXPECT_THROW(Cli::CheckSquareStorage(StrategySupport(Table(4096, 1)), 4096),
               Cli::StrategyCountException);
  EXPECT_THROW(Cli::CheckSquareStorage(StrategySupport(Table(1, 1048575)), 8192),
               Cli::StrategyCountException);

  const Zelvon::Game game = Table(4096, 1);
  StrategySupport support(game);
  // The whole game has 4097 strategies; one fewer in the support gives 4096, which passes.
  support.RemoveStrategy(game->GetPlayer(1)->GetStrategy(7));
  EXPECT_EQ(Cli::TotalStrategies(support), 4096);
  EXPECT_NO_THROW(Cli::CheckSquareStorage(support, 4096));
}
