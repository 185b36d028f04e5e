/*
 * Checks the reading of numbers from text and their printing back: the exact reading, the reading
 * that sends some texts through a double, stream input, and a class that keeps a value together
 * with its text. Fixed tables pin the edge cases, and random texts are then compared with two
 * independent readings, one valued with GMP and one by the C library. Those comparisons are made
 * on strings, with "reject" standing for an exception and "skip" for a text the reference does not
 * value. The generators have fixed seeds, so a failing text comes up again on the next run. One
 * test replaces the global locale and must put it back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <cmath>
#include <clocale>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "gmp_oracle.h"
#include "libzelvon/libzelvon.h"
#include "libzelvon/number.h"
#include "libzelvon/rational.h"

using namespace Zelvon;
using ZelvonTest::OperandSource;

namespace {

// Comparing printed values rather than rationals also checks that the result is in lowest terms,
// so "6/4" has to come out as "3/2".
std::string R(const std::string &text) { return ToText(ToRational(text)); }

// Missing digits count as 0 on either side of the point and in the exponent, so "1e" is 1 and "e5"
// is 0. A lone "/" is 0 as well, although "5/" and "0/" are rejected below. A zero value takes an
// exponent of any size shown here, as in "0e99999999".
TEST(ToRational, AcceptedTexts) {
  const struct {
    const char *text, *value;
  } cases[] = {
      {" 3/4", "3/4"},
      {"6/4", "3/2"},
      {"-6/4", "-3/2"},
      {"0.25", "1/4"},
      {".5", "1/2"},
      {"-.5", "-1/2"},
      {"5.", "5"},
      {"1.5e2", "150"},
      {"1.5E-2", "3/200"},
      {"2e3", "2000"},
      {"2e-3", "1/500"},
      {"1e", "1"},
      {"1e-", "1"},
      {"e5", "0"},
      {"-0", "0"},
      {"", "0"},
      {" \t\n\v\f\r", "0"},
      {"-", "0"},
      {".", "0"},
      {"/", "0"},
      {"0/5", "0"},
      {"007", "7"},
      {"1e0", "1"},
      {"0e99999999", "0"},
      {"12345678901234567890123456789", "12345678901234567890123456789"},
      {"-0.000000000000000000001", "-1/1000000000000000000000"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(R(c.text), c.value) << "text '" << c.text << "'";
  }
  // The length 6 is needed to carry the NUL and "junk" into the string; built from the bare
  // literal, the string would end at "7" and test nothing.
  EXPECT_EQ(R(std::string("7\0junk", 6)), "7"); // an embedded NUL ends the text
}

TEST(ToRational, RejectedTexts) {
  // Whitespace is allowed in front but not behind, and a plus sign nowhere, not even in an
  // exponent. A fraction takes whole numbers only, with the minus sign in front of the numerator.
  const char *cases[] = {"3/4 ", "+3",  "1e+5", "--1",  "1/2.5", "1.5/2", "1/2e3", "1/-2",
                         "abc",  "1 2", "5/0",  "5/",   "0/0",   "-5/00", "0/",    "1.2.3",
                         "1e5x", "1,5", "- 1",  "1/ 2", "0x10",  "inf",   "nan"};
  for (const char *text : cases) {
    EXPECT_THROW(ToRational(text), ValueException) << "text '" << text << "'";
    EXPECT_THROW(ToDouble(text), ValueException) << "text '" << text << "'";
  }
}

TEST(ToRational, ValuesBeyondTheStorageLimitAreRejected) {
  for (const char *text : {"1e99999999", "1e-99999999", "1.5e400000", "2e99999999999999999999",
                           "-3e-315627", "1e315627"}) {
    EXPECT_THROW(ToRational(text), ValueException) << text;
  }
  // These two texts have no exponent, so it is the size of the value itself that gets them
  // rejected.
  EXPECT_THROW(ToRational("1" + std::string(400000, '0')), ValueException);
  EXPECT_THROW(ToRational("0." + std::string(400000, '0') + "1"), ValueException);
  // Long texts within the limit are exact.
  Rational big = ToRational("1" + std::string(3000, '0'));
  EXPECT_EQ(big, Rational(pow(Integer(10), 3000L)));
  EXPECT_EQ(ToRational("1e3000"), big);
  EXPECT_EQ(ToRational("1e-3000"), Rational(Integer(1), pow(Integer(10), 3000L)));
  // Trailing zeros cancel against a negative exponent before any limit test.
  EXPECT_EQ(ToRational("1" + std::string(316000, '0') + "e-315990"), Rational(10000000000L));
  // The digits join to 25000 and the power is -2 - 3 = -5, so the value is 25000/100000 = 1/4.
  EXPECT_EQ(ToRational("25.000e-2"), Rational(1, 4));
}

TEST(ToRational, ExponentsAreBoundedWhereDigitsAreNot) {
  EXPECT_EQ(ToRational("1e10000"), Rational(pow(Integer(10), 10000L)));
  EXPECT_EQ(ToRational("3e-10000"), Rational(Integer(3), pow(Integer(10), 10000L)));
  EXPECT_EQ(ToRational("100e9998"), Rational(pow(Integer(10), 10000L)));
  // The bound applies to the power of ten left once the fraction digits are counted: "0.5e-10000"
  // is 5 x 10^-10001 and fails, although the exponent as written is within 10000.
  for (const char *text : {"1e10001", "1e-10001", "0.5e-10000", "1e-300000", "7e300000"}) {
    EXPECT_THROW(ToRational(text), ValueException) << text;
  }
  // The same magnitudes written out in digits are read exactly.
  EXPECT_EQ(ToRational("1" + std::string(10001, '0')), Rational(pow(Integer(10), 10001L)));
  EXPECT_EQ(ToRational("0." + std::string(10000, '0') + "1"),
            Rational(Integer(1), pow(Integer(10), 10001L)));
}

TEST(ToRational, RoundTripsEveryRationalText) {
  // Make also fills a GMP twin of each operand; only the Integer halves are used here.
  OperandSource src(21);
  for (int round = 0; round < 200; ++round) {
    Integer n, d;
    ZelvonTest::Mpz mn, md;
    src.Make(src.Bits(2000), n, mn);
    src.Make(src.Bits(2000), d, md);
    Rational r(n, d);
    ASSERT_EQ(ToRational(ToText(r)), r);
    std::ostringstream out;
    out << r;
    ASSERT_EQ(out.str(), ToText(r));
  }
}

// An independent reading of the accepted grammar, valued with GMP: the text
// of the exact value, or "reject".
std::string ReferenceRational(const std::string &t) {
  // All the lambdas below advance this one index, so the order of the calls is the grammar. A text
  // is accepted only if the index ends up at its end.
  size_t i = 0;
  auto digits = [&]() {
    std::string d;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      d += t[i++];
    }
    return d;
  };
  while (i < t.size() && std::strchr(" \t\n\v\f\r", t[i]) != nullptr) {
    ++i;
  }
  bool negative = false;
  if (i < t.size() && t[i] == '-') {
    negative = true;
    ++i;
  }
  std::string a = digits(), b, f;
  long exponent = 0;
  bool slash = false;
  // Called with the index on the 'e' or 'E', which it steps over. A minus sign without digits
  // leaves the exponent at 0.
  auto read_exponent = [&]() {
    ++i;
    bool eneg = false;
    if (i < t.size() && t[i] == '-') {
      eneg = true;
      ++i;
    }
    std::string e = digits();
    // The return comes before the sign is applied, so the mark stays positive and the test for it
    // below also catches "1e-12345". Leading zeros count as digits here, so "1e00005" is skipped
    // too.
    if (e.size() > 4) {
      exponent = 100000; // marks a text the reference does not value
      return;
    }
    exponent = e.empty() ? 0 : std::stol(e);
    if (eneg) {
      exponent = -exponent;
    }
  };
  // The three forms exclude each other: after a slash neither a point nor an exponent is read, so
  // "1/2e3" stops at the 'e' and is rejected as unfinished.
  if (i < t.size() && t[i] == '/') {
    slash = true;
    ++i;
    b = digits();
  } else if (i < t.size() && t[i] == '.') {
    ++i;
    f = digits();
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
      read_exponent();
    }
  } else if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    read_exponent();
  }
  // Leftover characters are tested before the skip mark, so "1e12345x" is still expected to be
  // rejected.
  if (i != t.size()) {
    return "reject";
  }
  if (exponent >= 100000) {
    return "skip";
  }
  mpq_t q;
  mpq_init(q);
  // Whole and fraction digits are read as one integer and scaled afterwards; mpz_set_str needs at
  // least one digit, hence the "0" for an empty text.
  mpz_set_str(mpq_numref(q), (a + f).empty() ? "0" : (a + f).c_str(), 10);
  if (slash) {
    mpz_set_str(mpq_denref(q), b.empty() ? "0" : b.c_str(), 10);
    if (mpz_sgn(mpq_denref(q)) == 0) {
      mpq_clear(q);
      // Only a slash with no digits on either side is 0; "5/", "/0" and "5/0" are rejected. The
      // rational has to be cleared on this early way out as well.
      return (a.empty() && b.empty()) ? "0" : "reject";
    }
  } else {
    // For "1.25e1" the integer is 125 and the power 1 - 2 = -1, giving 125/10, which is reduced to
    // 25/2 below. The power function takes an unsigned exponent, so a negative power is negated
    // and becomes the denominator.
    const long power = exponent - static_cast<long>(f.size());
    mpz_t p;
    mpz_init(p);
    mpz_ui_pow_ui(p, 10, power < 0 ? -power : power);
    if (power < 0) {
      mpz_set(mpq_denref(q), p);
    } else {
      mpz_mul(mpq_numref(q), mpq_numref(q), p);
    }
    mpz_clear(p);
  }
  // Assigning numerator and denominator directly leaves the fraction unreduced, while GMP's
  // rational functions expect canonical form and the comparison expects lowest terms.
  mpq_canonicalize(q);
  if (negative) {
    mpq_neg(q, q);
  }
  char *text = mpq_get_str(nullptr, 10, q);
  std::string result(text);
  // Given a null buffer, mpq_get_str allocates with GMP's current allocator, so the text must go
  // back through GMP's matching free function, with its size including the final NUL.
  void (*freefunc)(void *, size_t);
  mp_get_memory_functions(nullptr, nullptr, &freefunc);
  freefunc(text, result.size() + 1);
  mpq_clear(q);
  return result;
}

std::string RandomNumberText(std::mt19937_64 &gen) {
  // Digits fill 25 of the 33 places, so that many texts get far enough to be numbers, while the
  // rest bring in signs, separators and whitespace. The sizeof less 1 keeps the final NUL from
  // being drawn.
  static const char alphabet[] = "0123456789012345678900000-./eE +\t";
  std::string t;
  // Lengths run from 0 to 11, so the empty text is covered too.
  const int length = static_cast<int>(gen() % 12);
  for (int i = 0; i < length; ++i) {
    t += alphabet[gen() % (sizeof alphabet - 1)];
  }
  return t;
}

TEST(ToRational, AgreesWithAReferenceReadingOnRandomTexts) {
  std::mt19937_64 gen(31);
  for (int round = 0; round < 20000; ++round) {
    const std::string text = RandomNumberText(gen);
    const std::string expected = ReferenceRational(text);
    if (expected == "skip") {
      continue;
    }
    std::string got;
    try {
      got = ToText(ToRational(text));
    } catch (const ValueException &) {
      got = "reject";
    }
    ASSERT_EQ(got, expected) << "text '" << text << "'";
  }
}

TEST(ToNumber, AgreesWithTheCLibraryOnRandomTexts) {
  // The C library's correctly rounded reading serves as the oracle here; the
  // tests run in the "C" locale.
  std::mt19937_64 gen(32);
  for (int round = 0; round < 20000; ++round) {
    const std::string text = RandomNumberText(gen);
    std::string expected;
    // A text without a point or a lower-case 'e' is expected to follow the exact grammar, so "1E5"
    // goes to the reference; the others are expected to equal a double.
    if (text.find('.') == std::string::npos && text.find('e') == std::string::npos) {
      expected = ReferenceRational(text);
      if (expected == "skip") {
        continue;
      }
    } else {
      char *end = nullptr;
      const double d = std::strtod(text.c_str(), &end);
      // strtod stops at the first character it cannot use, so trailing characters do not reject a
      // text here. Reading nothing or overflowing does, while underflow to 0 is accepted. The
      // double is then turned into a rational exactly, with no tolerance in the comparison.
      expected = (end == text.c_str() || !std::isfinite(d)) ? "reject" : ToText(Rational(d));
    }
    std::string got;
    try {
      got = ToText(ToNumber(text));
    } catch (const ValueException &) {
      got = "reject";
    }
    ASSERT_EQ(got, expected) << "text '" << text << "'";
  }
}

// The point in "1.5/2" sends it to the double reading, which stops at the slash and gives 3/2, not
// 3/4. "0.1" likewise becomes the exact fraction of the nearest double, not 1/10.
TEST(ToNumber, ReadsDecimalsThroughADouble) {
  const struct {
    const char *text, *value;
  } cases[] = {
      {"1/3", "1/3"},
      {"0.5", "1/2"},
      {"1e5", "100000"},
      {"0.1", "3602879701896397/36028797018963968"},
      {"1.5/2", "3/2"},
      {"1E5", "100000"},
      {"1e", "1"},
      {"1e-", "1"},
      {"2.5e", "5/2"},
      {"  -0.25xyz", "-1/4"},
      {"+0.5", "1/2"},
      {"1e-400", "0"},
      {"0.0001", "7378697629483821/73786976294838206464"},
      {"", "0"},
      {"12.", "12"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(ToText(ToNumber(c.text)), c.value) << "text '" << c.text << "'";
  }
  // The largest finite double and, on the next line, the smallest positive one must survive the
  // reading unchanged.
  EXPECT_EQ(ToNumber("1.7976931348623157e308"), Rational(1.7976931348623157e308));
  EXPECT_EQ(ToNumber("4.9406564584124654e-324"), Rational(4.9406564584124654e-324));
  // "1 2", "*" and "3/4 " have neither point nor 'e' and fail the strict grammar; "1e999"
  // overflows, and the others have no number at their start.
  for (const char *text : {"1 2", "*", "3/4 ", ".", "abc.5", "1e999", "-.e5"}) {
    EXPECT_THROW(ToNumber(text), ValueException) << "text '" << text << "'";
  }
}

TEST(ToNumber, DecimalTextsMatchTheNearestDouble) {
  // Correctly rounded decimal reading, including texts too long for any
  // double and halfway cases.
  const struct {
    const char *text;
    double value;
  } cases[] = {
      {"0.1", 0.1},
      {"2.2250738585072014e-308", 2.2250738585072014e-308},
      {"9007199254740993.0", 9007199254740992.0}, // tie, to even
      {"9007199254740993.0000000000000000000000000001", 9007199254740994.0},
      {"123456789.123456789e-5", 1234.56789123456789},
      {"3.141592653589793238462643383279502884197", 3.141592653589793},
  };
  // 9007199254740993 is 2^53 + 1, halfway between the doubles ending in 992 and 994. The tie goes
  // to the even one, and the tiny tail in the next case is enough to tip it upwards.
  for (const auto &c : cases) {
    EXPECT_EQ(ToNumber(c.text), Rational(c.value)) << c.text;
  }
}

TEST(ToDouble, ConvertsTheExactValue) {
  EXPECT_EQ(ToDouble("1/3"), 1.0 / 3);
  EXPECT_EQ(ToDouble("0.1"), 0.1);
  EXPECT_EQ(ToDouble("-2e-3"), -0.002);
  EXPECT_EQ(ToDouble("1e-20"), 1e-20);
}

TEST(RationalStream, ReadsNumbers) {
  const struct {
    const char *text, *value, *rest;
  } cases[] = {
      {"3/4", "3/4", ""}, {"  -6/4 x", "-3/2", " x"}, {"0.25;", "1/4", ";"}, {"7e3", "7", "e3"},
      {"-", "0", ""},     {"12 13", "12", " 13"},
  };
  // Stream input knows no exponent: "7e3" gives 7 and leaves "e3" unread, where the text reading
  // gives 7000.
  for (const auto &c : cases) {
    std::istringstream in(c.text);
    Rational y(99);
    in >> y;
    EXPECT_EQ(ToText(y), c.value) << c.text;
    // Buffer iterators skip no whitespace, so the space in " x" is seen, and they work even after
    // the stream has hit its end. The extra parentheses keep the line from being parsed as a
    // function declaration.
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, c.rest) << c.text;
  }
  std::istringstream blank("   ");
  Rational y(5);
  blank >> y;
  EXPECT_EQ(y, Rational(5));
  std::istringstream zero("5/0");
  // A zero denominator throws a different exception here than in the text reading, and the target
  // keeps its old value.
  EXPECT_THROW(zero >> y, ZeroDivideException);
  EXPECT_EQ(y, Rational(5));
}

TEST(ToText, GenericAndFixedForms) {
  EXPECT_EQ(ToText(1.0 / 3), "0.333333");
  EXPECT_EQ(ToText(0.5), "0.5");
  EXPECT_EQ(ToText(100000.0), "100000");
  EXPECT_EQ(ToText(1e7), "1e+07");
  EXPECT_EQ(ToText(-7), "-7");
  EXPECT_EQ(ToText(std::string("as is")), "as is");
  EXPECT_EQ(ToText(0.5, 3), "0.500");
  EXPECT_EQ(ToText(2.0 / 3, 4), "0.6667");
  // 2.5 is an exact tie and goes to the even digit. In the next case the sign stays although all
  // the printed digits are zero.
  EXPECT_EQ(ToText(2.5, 0), "2");
  EXPECT_EQ(ToText(-0.0001, 2), "-0.00");
  // Beyond the places a double can have, the decimals are zeros.
  EXPECT_EQ(ToText(0.5, 1500), "0.5" + std::string(1499, '0'));
  EXPECT_EQ(ToText(-3.0, 100000), "-3." + std::string(100000, '0'));
  // This is the smallest positive double, 5^1074 / 10^1074, so its decimals run to exactly 1074
  // places and end in 5. Asking for more places must only append zeros.
  const double tiny = std::ldexp(1.0, -1074);
  EXPECT_EQ(ToText(tiny, 5000).substr(0, ToText(tiny, 1100).size()), ToText(tiny, 1100));
  EXPECT_EQ(ToText(tiny, 1074).back(), '5');
  // The number of places has no effect on a rational, which prints as its exact fraction with the
  // sign in the numerator.
  EXPECT_EQ(ToText(Rational(6, -4), 3), "-3/2");
  EXPECT_EQ(ToText(Rational(5)), "5");
  Rational e(3);
  // The rational form sets its argument to 0 whatever it held, and the 7 does not show in the
  // result.
  Epsilon(e, 7);
  EXPECT_EQ(e, Rational(0));
}

TEST(MaxMin, PickByStrictComparison) {
  EXPECT_EQ(Zelvon::max<int>(3, 7), 7);
  EXPECT_EQ(Zelvon::min<int>(3, 7), 3);
  EXPECT_EQ(Zelvon::max<double>(-0.0, 0.0), 0.0);
  const double nan = std::nan("");
  // Comparisons with NaN are false, so a NaN in first place loses to the second argument in both
  // functions.
  EXPECT_EQ(Zelvon::max<double>(nan, 2.0), 2.0);
  EXPECT_EQ(Zelvon::min<double>(nan, 2.0), 2.0);
  EXPECT_EQ(Zelvon::max(Rational(1, 3), Rational(1, 2)), Rational(1, 2));
}

// A locale whose decimal point is a comma and which groups thousands.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The grouping is given as byte values, so this is the number 3 and not the digit '3'. Under
  // this locale a plain stream would write 1234567 as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

TEST(ToText, IndependentOfTheGlobalLocale) {
  // The locale object takes ownership of the facet and deletes it with its last copy. The checks
  // below do not stop the test when they fail, so the saved locale is still restored at the end.
  const std::locale saved =
      std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  EXPECT_EQ(ToText(1234567.5), "1.23457e+06");
  EXPECT_EQ(ToText(1234.5, 2), "1234.50");
  EXPECT_EQ(ToText(1234567), "1234567");
  EXPECT_EQ(ToText(ToNumber("1234.5")), "2469/2");
  EXPECT_EQ(ToDouble("1234.5"), 1234.5);
  std::ostringstream out; // a stream made under the global locale
  out << Rational(-1234567, 2) << ' ' << Integer(1234567);
  EXPECT_EQ(out.str(), "-1234567/2 1234567");
  std::locale::global(saved);
}

TEST(Number, HoldsTextValueAndDouble) {
  Number zero;
  EXPECT_EQ(static_cast<const std::string &>(zero), "0");
  EXPECT_EQ(static_cast<const Rational &>(zero), Rational(0));
  EXPECT_EQ(static_cast<double>(zero), 0.0);

  Number n("0.5");
  EXPECT_EQ(static_cast<const std::string &>(n), "0.5");
  EXPECT_EQ(Rational(n), Rational(1, 2));
  const double &d = n;
  EXPECT_EQ(d, 0.5);

  n = "1/2";
  // A failed assignment must leave text, value and double as they were, which the next three lines
  // check one by one.
  EXPECT_THROW(n = "x", ValueException);
  EXPECT_EQ(static_cast<const std::string &>(n), "1/2");
  EXPECT_EQ(static_cast<const Rational &>(n), Rational(1, 2));
  EXPECT_EQ(static_cast<double>(n), 0.5);

  EXPECT_THROW(Number("5/0"), ValueException);
  Number copy(n);
  Number other("3");
  other = copy;
  EXPECT_EQ(static_cast<const std::string &>(other), "1/2");
  Number third = Number("1/3");
  EXPECT_EQ(static_cast<double>(third), 1.0 / 3);
  Rational r = third;
  EXPECT_EQ(r, Rational(1, 3));
}

// A text is kept only where it is not its value's own: in place up to seven
// bytes, in storage of its own beyond. Every form gives back the text as
// entered, by value and by reference, through copies, moves and
// assignments.
TEST(Number, KeepsEveryTextAsEntered) {
  // The list mixes texts that equal the printed form of their value with ones that do not, such as
  // "007" and "3/6", on both sides of the seven-byte mark, and includes an integer too large for
  // 64 bits.
  const std::vector<std::string> texts = {"0",
                                          "12",
                                          "-12",
                                          "4096",
                                          "123456789012345678",
                                          "98765432109876543210",
                                          "007",
                                          "-0",
                                          "",
                                          " 5",
                                          "1.5",
                                          "-.25",
                                          "1e3",
                                          "3/6",
                                          "1/2",
                                          "2.50",
                                          "0.3333333",
                                          "-1234567.0000001"};
  for (const std::string &text : texts) {
    const Number n(text);
    EXPECT_EQ(n.Text(), text);
    EXPECT_EQ(static_cast<const Rational &>(n), ToRational(text)) << text;
    EXPECT_EQ(static_cast<double>(n), static_cast<double>(ToRational(text))) << text;
    Number copy(n);
    // The copy is asked by reference first and by value second, the reverse of the order used for
    // the original, since neither request may disturb the other.
    EXPECT_EQ(static_cast<const std::string &>(copy), text);
    EXPECT_EQ(copy.Text(), text);
    Number assigned("99");
    assigned = copy;
    EXPECT_EQ(assigned.Text(), text);
    Number moved(std::move(copy));
    EXPECT_EQ(moved.Text(), text);
    Number target;
    target = std::move(moved);
    EXPECT_EQ(static_cast<const std::string &>(target), text);
    // A text once asked for by reference stays through a copy.
    EXPECT_EQ(Number(target).Text(), text);
  }
  EXPECT_EQ(Number().Text(), "0");
  EXPECT_EQ(Number(Rational(-7, 2)).Text(), "-7/2");
  EXPECT_EQ(Number(-40L).Text(), "-40");
  EXPECT_EQ(static_cast<double>(Number(-40L)), -40.0);
  // Beyond 2^53 the double is the exact value's, correctly rounded.
  for (long big : {(1L << 53) + 1, 123456789012345679L, -((1L << 60) + 3), 999999999999999999L}) {
    EXPECT_EQ(static_cast<double>(Number(big)), static_cast<double>(Rational(big))) << big;
    EXPECT_EQ(static_cast<const Rational &>(Number(big)), Rational(big));
  }
  EXPECT_EQ(Number("1/3", ToRational("1/3")).Text(), "1/3");
  // The text is kept as given next to the value passed in, so "2/6" is not rewritten as "1/3".
  EXPECT_EQ(Number("2/6", ToRational("2/6")).Text(), "2/6");
}

} // namespace
