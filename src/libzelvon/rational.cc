#include "libzelvon/rational.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <string_view>
#include <utility>

namespace Zelvon {

const Integer _Int_One(&_OneRep);

namespace {

// Whether an integer of at least 10^m exceeds the Integer storage limit of
// 1,048,480 bits. Texts that pass may still overflow by a few bits, which the
// arithmetic then detects.
bool BeyondStorageLimit(long m) { return static_cast<double>(m) * 3.321928094887362 >= 1048480.0; }

inline bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of n decimal digits, split in halves so that long texts cost
// O(n^2 / 4) digit operations rather than a multiplication per digit.
Integer DecimalDigits(const char *p, size_t n) {
  if (n <= 18) {
    unsigned long v = 0;
    for (size_t i = 0; i < n; ++i) {
      v = 10 * v + static_cast<unsigned long>(p[i] - '0');
    }
    return Integer(v);
  }
  const size_t low = n / 2;
  Integer high = DecimalDigits(p, n - low);
  high *= pow(Integer(10), static_cast<long>(low));
  high += DecimalDigits(p + n - low, low);
  return high;
}

Integer DecimalDigits(const std::string &digits) {
  size_t start = 0;
  while (start < digits.size() && digits[start] == '0') {
    ++start;
  }
  return DecimalDigits(digits.data() + start, digits.size() - start);
}

size_t SignificantDigits(const std::string &digits) {
  size_t start = 0;
  while (start < digits.size() && digits[start] == '0') {
    ++start;
  }
  return digits.size() - start;
}

// Reads characters of a text, the end and an embedded NUL both giving NUL.
class TextReader {
public:
  explicit TextReader(const std::string &text) : text(text) {}
  char Current() const { return pos < text.size() ? text[pos] : '\0'; }
  void Advance() { ++pos; }
  void SkipWhite() {
    while (IsWhite(Current())) {
      Advance();
    }
  }
  std::string Digits() {
    std::string digits;
    while (IsDigit(Current())) {
      digits += Current();
      Advance();
    }
    return digits;
  }
  // An exponent's digits, saturated well beyond any usable value.
  long ExponentValue() {
    long k = 0;
    while (IsDigit(Current())) {
      if (k < 100000000L) {
        k = 10 * k + (Current() - '0');
      }
      Advance();
    }
    return k;
  }

private:
  const std::string &text;
  size_t pos = 0;
};

// The double nearest to digits * 10^e10 (ties to even).
double NearestDouble(std::string digits, long e10) {
  size_t start = 0;
  while (start < digits.size() && digits[start] == '0') {
    ++start;
  }
  digits.erase(0, start);
  if (digits.empty()) {
    return 0.0;
  }
  // 800 significant digits and a sticky digit decide the rounding exactly.
  const size_t kKeep = 800;
  if (digits.size() > kKeep) {
    const bool sticky = digits.find_first_not_of('0', kKeep) != std::string::npos;
    e10 += static_cast<long>(digits.size() - kKeep);
    digits.resize(kKeep);
    if (sticky) {
      digits += '1';
      e10 -= 1;
    }
  }
  const long magnitude = static_cast<long>(digits.size()) + e10; // value < 10^magnitude
  if (magnitude > 310) {
    return HUGE_VAL;
  }
  if (magnitude < -330) {
    return 0.0;
  }
  Integer m = DecimalDigits(digits);
  if (e10 >= 0) {
    return ratio(m * pow(Integer(10), e10), _Int_One);
  }
  return ratio(m, pow(Integer(10), -e10));
}

// Reads a decimal floating-point number at the start of a text (after white
// space), as far as its characters form one; the rest is ignored.
// ValueException when there is no number or it is beyond the range of a
// double.
double LeadingDouble(const std::string &text) {
  TextReader in(text);
  in.SkipWhite();
  bool negative = false;
  if (in.Current() == '-' || in.Current() == '+') {
    negative = in.Current() == '-';
    in.Advance();
  }
  std::string digits = in.Digits();
  long e10 = 0;
  if (in.Current() == '.') {
    in.Advance();
    std::string fraction = in.Digits();
    e10 = -static_cast<long>(fraction.size());
    digits += fraction;
  }
  if (digits.empty()) {
    throw ValueException();
  }
  // An exponent counts only when digits follow the "e" and its sign.
  if (in.Current() == 'e' || in.Current() == 'E') {
    TextReader probe = in;
    probe.Advance();
    bool eneg = false;
    if (probe.Current() == '-' || probe.Current() == '+') {
      eneg = probe.Current() == '-';
      probe.Advance();
    }
    if (IsDigit(probe.Current())) {
      const long k = probe.ExponentValue();
      e10 += eneg ? -k : k;
    }
  }
  const double d = NearestDouble(digits, e10);
  if (!std::isfinite(d)) {
    throw ValueException();
  }
  return negative ? -d : d;
}

} // namespace

//------------------------------------------------------------------------
// Construction and normal form
//------------------------------------------------------------------------

Rational::Rational(const Integer &n) : num(n), den(&_OneRep) {}

Rational::Rational(const Integer &n, const Integer &d) : num(n), den(d) { normalize(); }

Rational::Rational(FromDouble, double x) : num(&_ZeroRep), den(&_OneRep) {
  if (!std::isfinite(x)) {
    throw ValueException();
  }
  if (x == 0) {
    return;
  }
  const bool negative = x < 0;
  int exponent;
  double mantissa = std::frexp(std::fabs(x), &exponent);
  for (int i = 0; mantissa != 0 && i < 20; ++i) {
    double intpart;
    mantissa = std::modf(mantissa * 32768, &intpart);
    num <<= 15;
    num += static_cast<long>(intpart);
    exponent -= 15;
  }
  if (exponent > 0) {
    num <<= exponent;
  } else if (exponent < 0) {
    den <<= -exponent;
  }
  if (negative) {
    num.negate();
  }
  normalize();
}

void Rational::normalize() {
  const int s = sign(den);
  if (s == 0) {
    error("Zero denominator.");
  }
  if (s < 0) {
    den.negate();
    num.negate();
  }
  if (den.rep->len == 1 && den.rep->s[0] == 1) {
    return; // a whole number
  }
  Integer g = gcd(num, den);
  if (ucompare(g, _Int_One) != 0) {
    num /= g;
    den /= g;
  }
}

void Rational::error(const char *msg) const {
  if (std::strcmp(msg, "Zero denominator.") == 0) {
    throw ZeroDivideException();
  }
  throw ValueException();
}

int Rational::OK() const {
  if (num.OK() && den.OK() && sign(den) > 0 && gcd(num, den) == _Int_One) {
    return 1;
  }
  error("invariant failure");
  return 0;
}

//------------------------------------------------------------------------
// Arithmetic
//------------------------------------------------------------------------

// Each result is formed apart and moved into r at the end, so r may be an
// operand and a failure leaves r unchanged.

void add(const Rational &x, const Rational &y, Rational &r) {
  Rational t;
  mul(x.num, y.den, t.num);
  Integer cross;
  mul(x.den, y.num, cross);
  t.num += cross;
  mul(x.den, y.den, t.den);
  t.normalize();
  r = std::move(t);
}

void sub(const Rational &x, const Rational &y, Rational &r) {
  Rational t;
  mul(x.num, y.den, t.num);
  Integer cross;
  mul(x.den, y.num, cross);
  t.num -= cross;
  mul(x.den, y.den, t.den);
  t.normalize();
  r = std::move(t);
}

void mul(const Rational &x, const Rational &y, Rational &r) {
  Rational t;
  mul(x.num, y.num, t.num);
  mul(x.den, y.den, t.den);
  t.normalize();
  r = std::move(t);
}

void div(const Rational &x, const Rational &y, Rational &r) {
  if (sign(y.num) == 0) {
    x.error("Zero denominator.");
  }
  Rational t;
  mul(x.num, y.den, t.num);
  mul(x.den, y.num, t.den);
  t.normalize();
  r = std::move(t);
}

Rational Rational::operator+(const Rational &y) const {
  Rational r;
  add(*this, y, r);
  return r;
}

Rational Rational::operator-(const Rational &y) const {
  Rational r;
  sub(*this, y, r);
  return r;
}

Rational Rational::operator*(const Rational &y) const {
  Rational r;
  mul(*this, y, r);
  return r;
}

Rational Rational::operator/(const Rational &y) const {
  Rational r;
  div(*this, y, r);
  return r;
}

Rational &Rational::operator+=(const Rational &y) {
  add(*this, y, *this);
  return *this;
}

Rational &Rational::operator-=(const Rational &y) {
  sub(*this, y, *this);
  return *this;
}

Rational &Rational::operator*=(const Rational &y) {
  mul(*this, y, *this);
  return *this;
}

Rational &Rational::operator/=(const Rational &y) {
  div(*this, y, *this);
  return *this;
}

Rational Rational::operator-() const {
  Rational r(*this);
  r.negate();
  return r;
}

void Rational::negate() { num.negate(); }

void Rational::invert() {
  if (sign(num) == 0) {
    error("Zero denominator.");
  }
  std::swap(num.rep, den.rep);
  if (sign(den) < 0) {
    num.negate();
    den.negate();
  }
}

//------------------------------------------------------------------------
// Comparison and conversion
//------------------------------------------------------------------------

int compare(const Rational &x, const Rational &y) {
  const int sx = sign(x.num), sy = sign(y.num);
  int d = sx - sy;
  if (d == 0 && sx != 0) {
    // Equal denominators (whole numbers above all) compare by numerator.
    if (ucompare(x.den, y.den) == 0) {
      return compare(x.num, y.num);
    }
    d = compare(x.num * y.den, x.den * y.num);
  }
  return d;
}

int sign(const Rational &x) { return sign(x.num); }

bool Rational::operator<(const Rational &y) const { return compare(*this, y) < 0; }
bool Rational::operator<=(const Rational &y) const { return compare(*this, y) <= 0; }
bool Rational::operator>(const Rational &y) const { return compare(*this, y) > 0; }
bool Rational::operator>=(const Rational &y) const { return compare(*this, y) >= 0; }

Rational::operator double() const {
  // A whole number below 2^48 converts exactly.
  const IntegerRep *n = num.rep;
  if (den.rep->len == 1 && den.rep->s[0] == 1 && n->len <= 3) {
    std::uint64_t magnitude = 0;
    for (int i = n->len - 1; i >= 0; --i) {
      magnitude = (magnitude << 16) | n->s[i];
    }
    const double value = static_cast<double>(magnitude);
    return n->sgn ? value : -value;
  }
  return ratio(num, den);
}

int Rational::fits_in_float() const {
  static const Rational fmin(1.1754943508222875e-38), fmax(3.4028234663852886e+38);
  return compare(*this, fmin) >= 0 && compare(*this, fmax) <= 0;
}

int Rational::fits_in_double() const {
  static const Rational dmin(2.2250738585072014e-308), dmax(1.7976931348623157e+308);
  return compare(*this, dmin) >= 0 && compare(*this, dmax) <= 0;
}

//------------------------------------------------------------------------
// Rounding and powers
//------------------------------------------------------------------------

Integer trunc(const Rational &x) { return x.num / x.den; }

Integer floor(const Rational &x) {
  Integer q, r;
  divide(x.num, x.den, q, r);
  if (sign(x.num) < 0 && sign(r) != 0) {
    --q;
  }
  return q;
}

Integer ceil(const Rational &x) {
  Integer q, r;
  divide(x.num, x.den, q, r);
  if (sign(x.num) >= 0 && sign(r) != 0) {
    ++q;
  }
  return q;
}

Integer round(const Rational &x) {
  Integer q, r;
  divide(x.num, x.den, q, r);
  r <<= 1;
  if (ucompare(r, x.den) >= 0) {
    if (sign(x.num) < 0) {
      --q;
    } else {
      ++q;
    }
  }
  return q;
}

Rational abs(const Rational &x) {
  Rational r(x);
  if (sign(r.num) < 0) {
    r.num.negate();
  }
  return r;
}

Rational sqr(const Rational &x) {
  Rational r;
  mul(x.num, x.num, r.num);
  mul(x.den, x.den, r.den);
  return r;
}

Rational pow(const Rational &x, long y) {
  if (y >= 0) {
    Rational r;
    r.num = pow(x.num, y);
    r.den = pow(x.den, y);
    return r;
  }
  return pow(x, Integer(y));
}

Rational pow(const Rational &x, const Integer &y) {
  Rational r;
  if (sign(y) >= 0) {
    r.num = pow(x.num, y);
    r.den = pow(x.den, y);
    return r;
  }
  if (sign(x.num) == 0) {
    x.error("Zero denominator.");
  }
  const Integer e = -y;
  r.num = pow(x.den, e);
  r.den = pow(x.num, e);
  if (sign(r.den) < 0) {
    r.num.negate();
    r.den.negate();
  }
  return r;
}

//------------------------------------------------------------------------
// Text
//------------------------------------------------------------------------

namespace {

bool IsOne(const Integer &x) { return x.rep->len == 1 && x.rep->s[0] == 1 && x.rep->sgn; }

// The text of a fraction whose parts have at most 64 bits each into buffer;
// its length, or 0 for longer parts.
int SmallFractionText(const Rational &r, char (&buffer)[2 * kSmallDecimalTextSize + 1]) {
  int length = SmallDecimalText(r.numerator().rep, buffer);
  if (length == 0 || IsOne(r.denominator())) {
    return length;
  }
  const int denominator = SmallDecimalText(r.denominator().rep, buffer + length + 1);
  if (denominator == 0) {
    return 0;
  }
  buffer[length] = '/';
  return length + 1 + denominator;
}

} // namespace

std::string ToText(const Rational &r) {
  char buffer[2 * kSmallDecimalTextSize + 1];
  const int length = SmallFractionText(r, buffer);
  if (length > 0) {
    return std::string(buffer, static_cast<size_t>(length));
  }
  std::string text = ToText(r.numerator());
  if (!IsOne(r.denominator())) {
    text += '/';
    text += ToText(r.denominator());
  }
  return text;
}

std::string ToText(const Rational &r, int) { return ToText(r); }

std::ostream &operator<<(std::ostream &s, const Rational &y) {
  char buffer[2 * kSmallDecimalTextSize + 1];
  const int length = SmallFractionText(y, buffer);
  if (length > 0) {
    return s << std::string_view(buffer, static_cast<size_t>(length));
  }
  return s << ToText(y);
}

std::istream &operator>>(std::istream &f, Rational &y) {
  char ch = 0;
  do {
    if (!f.get(ch)) {
      return f; // only white space: y is unchanged
    }
  } while (IsWhite(ch));
  bool more = true;
  auto next = [&]() { more = static_cast<bool>(f.get(ch)); };
  bool negative = false;
  if (ch == '-') {
    negative = true;
    next();
  }
  Integer num, den(1);
  while (more && IsDigit(ch)) {
    num *= 10;
    num += static_cast<long>(ch - '0');
    next();
  }
  if (more && ch == '/') {
    den = 0L;
    next();
    while (more && IsDigit(ch)) {
      den *= 10;
      den += static_cast<long>(ch - '0');
      next();
    }
  } else if (more && ch == '.') {
    next();
    while (more && IsDigit(ch)) {
      num *= 10;
      num += static_cast<long>(ch - '0');
      den *= 10;
      next();
    }
  }
  if (more) {
    f.putback(ch);
  } else {
    f.clear(f.rdstate() & ~std::ios::failbit);
  }
  if (negative) {
    num.negate();
  }
  y = Rational(num, den);
  return f;
}

namespace {

// The value of a text that is an optional "-" and at most 18 decimal
// digits, the common form of a payoff; false for any other text.
bool ShortInteger(const std::string &f, long &value) {
  const size_t start = (!f.empty() && f[0] == '-') ? 1 : 0;
  const size_t digits = f.size() - start;
  if (digits == 0 || digits > 18) {
    return false;
  }
  long v = 0;
  for (size_t i = start; i < f.size(); i++) {
    const char c = f[i];
    if (c < '0' || c > '9') {
      return false;
    }
    v = 10 * v + (c - '0');
  }
  value = start == 1 ? -v : v;
  return true;
}

// The parts of a number's text: [-]digits[/digits] or
// [-]digits[.digits][e[-]digits], the fraction's digits appended to the
// numerator's.
struct NumberText {
  bool negative = false, slash = false;
  std::string numdigits, dendigits;
  long fraction = 0; // digits after the point
  long exponent = 0;
};

// ValueException when anything follows the number.
NumberText ReadNumberText(const std::string &f) {
  NumberText text;
  TextReader in(f);
  in.SkipWhite();
  if (in.Current() == '-') {
    text.negative = true;
    in.Advance();
  }
  text.numdigits = in.Digits();
  auto read_exponent = [&]() {
    in.Advance();
    bool eneg = false;
    if (in.Current() == '-') {
      eneg = true;
      in.Advance();
    }
    const long k = in.ExponentValue();
    text.exponent = eneg ? -k : k;
  };
  if (in.Current() == '/') {
    text.slash = true;
    in.Advance();
    text.dendigits = in.Digits();
  } else if (in.Current() == '.') {
    in.Advance();
    std::string digits = in.Digits();
    text.fraction = static_cast<long>(digits.size());
    text.numdigits += digits;
    if (in.Current() == 'e' || in.Current() == 'E') {
      read_exponent();
    }
  } else if (in.Current() == 'e' || in.Current() == 'E') {
    read_exponent();
  }
  if (in.Current() != '\0') {
    throw ValueException();
  }
  return text;
}

} // namespace

Rational ToRational(const std::string &f) {
  long value;
  if (ShortInteger(f, value)) {
    return Rational(value);
  }
  NumberText text = ReadNumberText(f);
  std::string &numdigits = text.numdigits;
  const std::string &dendigits = text.dendigits;

  const long sd = static_cast<long>(SignificantDigits(numdigits));
  if (text.slash) {
    const bool zero_den = SignificantDigits(dendigits) == 0;
    if (zero_den) {
      if (numdigits.empty() && dendigits.empty()) {
        return Rational(); // a lone "/"
      }
      throw ValueException();
    }
    if (BeyondStorageLimit(sd - 1) ||
        BeyondStorageLimit(static_cast<long>(SignificantDigits(dendigits)) - 1)) {
      throw ValueException();
    }
  }
  if (sd == 0) {
    return Rational();
  }
  // digits * 10^(exponent - fraction), with the digits' trailing zeros
  // moved into the power of ten.
  const size_t last = numdigits.find_last_not_of('0');
  const long zeros = static_cast<long>(numdigits.size() - 1 - last);
  numdigits.erase(last + 1);
  const long power = text.exponent - text.fraction + zeros;
  const long num_power = power > 0 ? power : 0;
  const long den_power = power < 0 ? -power : 0;
  const long digits = static_cast<long>(SignificantDigits(numdigits));
  if (BeyondStorageLimit(digits - 1 + num_power) || BeyondStorageLimit(den_power)) {
    throw ValueException();
  }
  // A few characters of exponent would otherwise cost seconds of
  // arithmetic per number; written-out digits cost in proportion to the text.
  if (text.exponent != 0 && std::max(num_power, den_power) > MaxDecimalExponent) {
    throw ValueException();
  }
  try {
    Integer num = DecimalDigits(numdigits);
    Integer den(1);
    if (text.slash) {
      den = DecimalDigits(dendigits);
    }
    if (num_power > 0) {
      num *= pow(Integer(10), num_power);
    }
    if (den_power > 0) {
      den *= pow(Integer(10), den_power);
    }
    if (text.negative) {
      num.negate();
    }
    return Rational(num, den);
  } catch (const IntegerOverflowException &) {
    throw ValueException();
  }
}

Rational ToNumber(const std::string &p_string) {
  if (p_string.find('.') == std::string::npos && p_string.find('e') == std::string::npos) {
    return ToRational(p_string);
  }
  return Rational(LeadingDouble(p_string));
}

double ToDouble(const std::string &s) { return static_cast<double>(ToRational(s)); }

void Epsilon(Rational &v, int) { v = Rational(); }

} // namespace Zelvon
