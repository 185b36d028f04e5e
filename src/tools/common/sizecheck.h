// The bound on working storage that grows with the square of a game's
// strategies, for the solvers whose memory grows faster than the table:
// a table of N1 x N2 strategies holds N1 * N2 payoffs per player, but such a
// solver keeps on the order of (N1 + N2)^2 numbers, so a table of one
// player's 10^6 strategies, small to read, would need terabytes.
//
// The solvers check the strategies they are about to work on (for a tree,
// those of its reduced strategic form; after any elimination of dominated
// strategies) before allocating anything of that size, against a limit of
// their own, and refuse larger ones with StrategyCountException, which the
// frame reports as "Error: Game is too large for this method (at most N
// strategies in all).\n" with status 1.
//
// Cost: one pass over the players.

#ifndef ZELVON_TOOLS_COMMON_SIZECHECK_H
#define ZELVON_TOOLS_COMMON_SIZECHECK_H

#include <string>

#include "libzelvon/stratspt.h"
#include "tools/common/frame.h"

namespace Cli {

class StrategyCountException : public SizeFailure {
public:
  explicit StrategyCountException(long p_limit) : m_limit(p_limit) {}
  std::string GetDescription() const override {
    return "Game is too large for this method (at most " + std::to_string(m_limit) +
           " strategies in all)";
  }

private:
  long m_limit;
};

// The strategies of every player in the support, added up.
long TotalStrategies(const Zelvon::StrategySupport &p_support);

// StrategyCountException beyond p_limit strategies in all.
void CheckSquareStorage(const Zelvon::StrategySupport &p_support, long p_limit);

} // namespace Cli

#endif // ZELVON_TOOLS_COMMON_SIZECHECK_H
