#include "libzelvon/libzelvon.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ios>

namespace Zelvon {

template std::string ToText<int>(const int &);
template std::string ToText<double>(const double &);

std::string ToText(double p_value, int p_prec) {
  // A double's decimal expansion ends within 1074 places, so further
  // decimals are zeros; the stream's formatting buffer grows with the
  // precision (it overflows the stack for huge ones), hence the padding.
  constexpr int MaxExactDecimals = 1100;
  std::ostringstream s;
  s.imbue(std::locale::classic());
  s.setf(std::ios::fixed);
  s << std::setprecision(std::min(p_prec, MaxExactDecimals)) << p_value;
  std::string text = s.str();
  if (p_prec > MaxExactDecimals && std::isfinite(p_value)) {
    text.append(static_cast<std::size_t>(p_prec - MaxExactDecimals), '0');
  }
  return text;
}

} // namespace Zelvon
