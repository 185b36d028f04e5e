// The power of two by which the floating solvers divide a game's payoff
// entries where a solve on the entries as they are fails: their
// tolerances are absolute, and payoffs far above the constraints' unit
// entries defeat them. A power of two divides every entry exactly.

#ifndef ZELVON_TOOLS_COMMON_PAYOFFSCALE_H
#define ZELVON_TOOLS_COMMON_PAYOFFSCALE_H

#include <cmath>

namespace Cli {

constexpr double kLargePayoffEntry = 0x1p10;

// The k for which p_largest / 2^k is in [1, 2), when p_largest (the largest
// magnitude of the payoff entries) is finite and kLargePayoffEntry or more;
// 0, leave the entries as they are, otherwise.
inline int LargePayoffShift(double p_largest) {
  return (p_largest >= kLargePayoffEntry && std::isfinite(p_largest)) ? std::ilogb(p_largest) : 0;
}

} // namespace Cli

#endif // ZELVON_TOOLS_COMMON_PAYOFFSCALE_H
