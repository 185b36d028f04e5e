/*
 * Holds the numeric helpers of the solver templates: drawing a fraction that still fits, centring
 * or projecting a flat vector block by block, and setting the regret limit for an equilibrium.
 */
#include "tools/liap/liapsolve.h"

#include <cmath>
#include <limits>

#include "tools/common/random.h"

namespace Liap {

double DrawFraction(double p_sum) {
  for (;;) {
    const double x = Cli::Random() / static_cast<double>(Cli::RandomMax);
    // With p_sum at 0.7 only draws up to 0.3 are accepted; larger ones are drawn again.
    if (x + p_sum <= 1.0)
      return x;
  }
}

void SubtractBlockMeans(Zelvon::Vector<double> &d, const std::vector<int> &p_blocks) {
  int first = 1;
  for (int length : p_blocks) {
    if (length < 1)
      continue;
    double sum = 0.0;
    for (int k = first; k < first + length; k++)
      sum += d[k];
    const double mean = sum / length;
    for (int k = first; k < first + length; k++)
      d[k] -= mean;
    first += length;
  }
}

bool ProjectOntoSimplices(Zelvon::Vector<double> &x, const std::vector<int> &p_blocks) {
  int first = 1;
  for (int length : p_blocks) {
    if (length < 1)
      continue;
    double sum = 0.0;
    for (int k = first; k < first + length; k++) {
      if (!std::isfinite(x[k]))
        return false;
      // A block of 0.6, -0.1 and 0.6 is clipped to a sum of 1.2 and ends as 0.5, 0 and 0.5.
      x[k] = (x[k] > 0.0) ? x[k] : 0.0; // no -0, which would print as "-0.000000"
      sum += x[k];
    }
    if (!(sum > 0.0))
      return false;
    for (int k = first; k < first + length; k++)
      x[k] /= sum;
    first += length;
  }
  return true;
}

double RegretTolerance(double p_range, const Settings &p_settings) {
  if (!(p_range > 0.0))
    return std::numeric_limits<double>::infinity();
  // Six decimals and a payoff range of 5 give 0.000005.
  return std::pow(10.0, -p_settings.g_numDecimals) * p_range;
}

} // namespace Liap
