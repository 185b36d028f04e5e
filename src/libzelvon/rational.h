// Exact rationals: a fraction of two Integers, always in lowest terms with a
// positive denominator (zero is 0/1).
//
// Every result is reduced by a gcd at once, so an operation costs a few
// Integer multiplications plus one gcd of the result's parts. A zero
// denominator (construction, division by zero, invert() of zero,
// pow(0, negative)) throws ZeroDivideException and delivers no value;
// operations that throw leave their destination unchanged. Results longer
// than the Integer storage limit throw IntegerOverflowException.
//
// The conversion to double is explicit and correctly rounded; the
// construction from a double is exact (ValueException for NaN and
// infinities).

#ifndef ZELVON_LIBZELVON_RATIONAL_H
#define ZELVON_LIBZELVON_RATIONAL_H

#include <iosfwd>
#include <string>
#include <type_traits>
#include <utility>

#include "libzelvon/integer.h"

namespace Zelvon {

extern const Integer _Int_One;

class Rational {
protected:
  Integer num; // carries the sign
  Integer den; // positive

  void normalize();

private:
  struct FromDouble {};
  Rational(FromDouble, double x); // ValueException for NaN and infinities
  template <class T> static Integer WholeNumber(T n) {
    if (std::is_signed<T>::value) {
      return Integer(static_cast<long>(n));
    }
    return Integer(static_cast<unsigned long>(n));
  }

public:
  Rational() : num(&_ZeroRep), den(&_OneRep) {}
  // n/1 for every integral type; the exact value of a double. Templates,
  // so that a type converting to both a Rational and a double (Number)
  // converts unambiguously through its Rational.
  template <class T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0>
  Rational(T n) : num(WholeNumber(n)), den(&_OneRep) {}
  template <class T, typename std::enable_if<std::is_floating_point<T>::value, int>::type = 0>
  Rational(T x) : Rational(FromDouble(), static_cast<double>(x)) {}
  Rational(const Integer &n);
  // n/d in lowest terms, for any pair of integral types.
  template <class T, class U,
            typename std::enable_if<std::is_integral<T>::value && std::is_integral<U>::value,
                                    int>::type = 0>
  Rational(T n, U d) : num(WholeNumber(n)), den(WholeNumber(d)) {
    normalize();
  }
  Rational(const Integer &n, const Integer &d);
  Rational(const Rational &) = default;
  // Leaves y as 0/1.
  Rational(Rational &&y) noexcept : num(std::move(y.num)), den(std::move(y.den)) {
    y.den.rep = &_OneRep;
  }
  ~Rational() = default;
  Rational &operator=(const Rational &) = default;
  Rational &operator=(Rational &&y) noexcept {
    std::swap(num.rep, y.num.rep);
    std::swap(den.rep, y.den.rep);
    return *this;
  }

  Rational operator+(const Rational &y) const;
  Rational operator-(const Rational &y) const;
  Rational operator*(const Rational &y) const;
  Rational operator/(const Rational &y) const;
  Rational &operator+=(const Rational &y);
  Rational &operator-=(const Rational &y);
  Rational &operator*=(const Rational &y);
  Rational &operator/=(const Rational &y);
  Rational operator-() const;
  void negate();
  void invert();

  bool operator==(const Rational &y) const { return num == y.num && den == y.den; }
  bool operator!=(const Rational &y) const { return !(*this == y); }
  bool operator<(const Rational &y) const;
  bool operator<=(const Rational &y) const;
  bool operator>(const Rational &y) const;
  bool operator>=(const Rational &y) const;

  const Integer &numerator() const { return num; }
  const Integer &denominator() const { return den; }
  explicit operator double() const;

  int fits_in_float() const;
  int fits_in_double() const;
  int OK() const;
  void error(const char *msg) const;

  friend void add(const Rational &x, const Rational &y, Rational &r);
  friend void sub(const Rational &x, const Rational &y, Rational &r);
  friend void mul(const Rational &x, const Rational &y, Rational &r);
  friend void div(const Rational &x, const Rational &y, Rational &r);
  friend int compare(const Rational &x, const Rational &y);
  friend int sign(const Rational &x);
  friend Integer floor(const Rational &x);
  friend Integer ceil(const Rational &x);
  friend Integer round(const Rational &x);
  friend Integer trunc(const Rational &x);
  friend Rational abs(const Rational &x);
  friend Rational sqr(const Rational &x);
  friend Rational pow(const Rational &x, long y);
  friend Rational pow(const Rational &x, const Integer &y);
  friend std::istream &operator>>(std::istream &f, Rational &y);
};

// r may be the same object as x or y.
void add(const Rational &x, const Rational &y, Rational &r);
void sub(const Rational &x, const Rational &y, Rational &r);
void mul(const Rational &x, const Rational &y, Rational &r);
void div(const Rational &x, const Rational &y, Rational &r);

int compare(const Rational &x, const Rational &y);
int sign(const Rational &x);

Integer floor(const Rational &x);
Integer ceil(const Rational &x);
Integer round(const Rational &x); // halves away from zero
Integer trunc(const Rational &x);
Rational abs(const Rational &x);
Rational sqr(const Rational &x);
Rational pow(const Rational &x, long y);
Rational pow(const Rational &x, const Integer &y);

// Text: the numerator, then "/" and the denominator when it is not 1.
std::string ToText(const Rational &r);
std::string ToText(const Rational &r, int); // the number argument is ignored
std::ostream &operator<<(std::ostream &s, const Rational &y);
std::istream &operator>>(std::istream &f, Rational &y);

// The exact value of a number text: optional white space, an optional "-",
// digits, then "/" and digits, or "." and digits with an optional exponent,
// or an exponent alone. ValueException for anything left over, for a zero
// denominator, for values beyond the Integer storage limit, and for a text
// with an exponent whose value needs a power of ten beyond
// 10^MaxDecimalExponent.
constexpr long MaxDecimalExponent = 10000;
Rational ToRational(const std::string &f);
// As ToRational, but a text holding "." or "e" is read as a double, whose
// exact value is the result.
Rational ToNumber(const std::string &p_string);
// ToRational converted to a double.
double ToDouble(const std::string &s);
// Sets v to 0.
void Epsilon(Rational &v, int = 0);

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_RATIONAL_H
