/*
 * Adds up the strategies of a support's players and throws when the sum exceeds the caller's
 * limit; a sum equal to it passes.
 */
#include "tools/common/sizecheck.h"

namespace Cli {

long TotalStrategies(const Zelvon::StrategySupport &p_support) {
  long strategies = 0;
  for (int pl = 1; pl <= p_support.GetGame()->NumPlayers(); pl++) {
    strategies += p_support.NumStrategies(pl);
  }
  return strategies;
}

void CheckSquareStorage(const Zelvon::StrategySupport &p_support, long p_limit) {
  if (TotalStrategies(p_support) > p_limit) {
    throw StrategyCountException(p_limit);
  }
}

} // namespace Cli
