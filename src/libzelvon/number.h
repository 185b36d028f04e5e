// A payoff or chance probability: the text it was entered as, beside its
// exact value and that value as a double.
//
// The three fields always describe one number. Setting a Number from a text
// parses first (ToRational), so a rejected text raises ValueException and
// leaves the Number unchanged; the text is kept as given, so game files
// write the number back as it was entered. Header-only.

#ifndef ZELVON_LIBZELVON_NUMBER_H
#define ZELVON_LIBZELVON_NUMBER_H

#include <string>
#include <utility>

#include "libzelvon/rational.h"

namespace Zelvon {

class Number {
public:
  Number() : m_text("0"), m_rational(0), m_double(0.0) {}
  Number(const std::string &text)
      : m_text(text), m_rational(ToRational(text)), m_double(static_cast<double>(m_rational)) {}
  Number(const Number &) = default;
  Number(Number &&) noexcept = default;
  Number &operator=(const Number &) = default;
  Number &operator=(Number &&) noexcept = default;
  ~Number() = default;

  Number &operator=(const std::string &text) {
    Rational value = ToRational(text);
    const double d = static_cast<double>(value);
    std::string copy(text);
    m_rational = std::move(value);
    m_text = std::move(copy);
    m_double = d;
    return *this;
  }

  operator const double &() const { return m_double; }
  operator const Rational &() const { return m_rational; }
  operator const std::string &() const { return m_text; }

private:
  std::string m_text;
  Rational m_rational;
  double m_double;
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_NUMBER_H
