#include "libzelvon/libzelvon.h"

#include <iomanip>
#include <ios>

namespace Zelvon {

template std::string ToText<int>(const int &);
template std::string ToText<double>(const double &);

std::string ToText(double p_value, int p_prec) {
  std::ostringstream s;
  s.imbue(std::locale::classic());
  s.setf(std::ios::fixed);
  s << std::setprecision(p_prec) << p_value;
  return s.str();
}

} // namespace Zelvon
