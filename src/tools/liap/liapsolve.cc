#include "tools/liap/liapsolve.h"

#include "tools/common/random.h"

namespace Liap {

double DrawFraction(double p_sum) {
  for (;;) {
    const double x = Cli::Random() / static_cast<double>(Cli::RandomMax);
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

} // namespace Liap
