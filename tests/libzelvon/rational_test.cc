/*
 * Runs Rational beside GMP's mpq type on random operands, then pins edge cases with fixed values.
 * MakeRational builds each random operand in both forms, the test applies the same operation to
 * both, and the results are compared as decimal text. Since canonical mpq text is in lowest terms
 * with a positive denominator, a text match checks the normal form as well as the value. Each
 * random test makes its own OperandSource from a fixed number, and every draw moves that source
 * on, so an added or removed draw changes all the operands after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <sstream>

#include "gmp_oracle.h"
#include "libzelvon/rational.h"

using namespace Zelvon;
using ZelvonTest::Mpz;
using ZelvonTest::OperandSource;

namespace {

// The object itself, as an operand of its own compound assignment.
template <class T> const T &Self(const T &x) { return x; }

// Owns one mpq_t from construction to destruction. Copying is deleted because a memberwise copy
// would share the limb pointers and both destructors would clear them.
class Mpq {
public:
  Mpq() { mpq_init(q); }
  Mpq(const Mpq &) = delete;
  ~Mpq() { mpq_clear(q); }
  std::string Text() const {
    char *p = mpq_get_str(nullptr, 10, q);
    std::string s(p);
    void (*freefunc)(void *, size_t);
    // With a null buffer, mpq_get_str allocates through GMP's current allocator, so the block goes
    // back through GMP's own free function. That function also wants the block size, which is the
    // text length plus the terminating null.
    mp_get_memory_functions(nullptr, nullptr, &freefunc);
    freefunc(p, s.size() + 1);
    return s;
  }
  mpq_t q;
};

// A random rational with numerator and denominator of up to maxbits bits,
// built both ways.
void MakeRational(OperandSource &src, int maxbits, Rational &r, Mpq &m) {
  Integer n, d;
  Mpz mn, md;
  // About one numerator in ten is asked for with a width of 0 bits instead of a random width.
  src.Make(src.gen() % 10 == 0 ? 0 : src.Bits(maxbits), n, mn);
  src.Make(src.Bits(maxbits), d, md);
  r = Rational(n, d);
  // The parts are stored raw and may share factors, so mpq_canonicalize has to follow before any
  // other mpq function sees the value: GMP's rational arithmetic expects canonical operands.
  mpz_set(mpq_numref(m.q), mn.z);
  mpz_set(mpq_denref(m.q), md.z);
  mpq_canonicalize(m.q);
}

// Checks that no neighbouring double lies closer to the exact value than d. The distances are
// computed as exact rationals, so the check itself has no rounding. An exact tie passes whichever
// way it was rounded. A failed ASSERT returns from this helper only, and the calling test goes on.
void ExpectNearest(const Mpq &exact, double d) {
  ASSERT_TRUE(std::isfinite(d));
  Mpq cand, other, diff, diff2;
  mpq_set_d(cand.q, d);
  mpq_sub(diff.q, exact.q, cand.q);
  mpq_abs(diff.q, diff.q);
  for (double n : {std::nextafter(d, HUGE_VAL), std::nextafter(d, -HUGE_VAL)}) {
    // Beside DBL_MAX the outer neighbour is infinite and has no rational value to compare with.
    if (!std::isfinite(n)) {
      continue;
    }
    mpq_set_d(other.q, n);
    mpq_sub(diff2.q, exact.q, other.q);
    mpq_abs(diff2.q, diff2.q);
    ASSERT_LE(mpq_cmp(diff.q, diff2.q), 0) << exact.Text();
  }
}

//----------------------------------------------------------------------
// Differential tests against GMP
//----------------------------------------------------------------------

// Fractions whose parts fit in 64 bits are written without the general
// conversion: the same text for parts on both sides of that bound.
TEST(RationalOracle, TextAgreesAroundSixtyFourBits) {
  OperandSource src(22);
  for (int round = 0; round < 600; ++round) {
    Integer n, d;
    Mpz mn, md;
    // The requested widths run from 0 to 71 bits for the numerator and from 1 to 72 for the
    // denominator, so they fall on both sides of 64.
    src.Make(static_cast<int>(src.gen() % 72), n, mn);
    src.Make(1 + static_cast<int>(src.gen() % 72), d, md);
    // A zero denominator would make the Rational constructor throw and mpq_canonicalize divide by
    // zero.
    if (sign(d) == 0) {
      continue;
    }
    const Rational x(n, d);
    Mpq m;
    mpz_set(mpq_numref(m.q), mn.z);
    mpz_set(mpq_denref(m.q), md.z);
    mpq_canonicalize(m.q);
    ASSERT_EQ(ToText(x), m.Text());
    std::ostringstream out;
    out << std::setw(60) << x;
    const std::string text = m.Text();
    // The expected padding is on the left, up to 60 characters. The min keeps the unsigned
    // subtraction from wrapping round to a huge count for a longer text.
    ASSERT_EQ(out.str(), std::string(60 - std::min<size_t>(60, text.size()), ' ') + text);
  }
  // 18446744073709551616 is 2^64, the first value that needs 65 bits. The next line uses 2^64 - 1,
  // the largest that fits in 64, so the two lines sit on either side of the bound.
  EXPECT_EQ(ToText(Rational(Integer(1), atoI("18446744073709551616"))), "1/18446744073709551616");
  EXPECT_EQ(ToText(Rational(atoI("-18446744073709551615"), Integer(2))), "-18446744073709551615/2");
}

TEST(RationalOracle, ArithmeticAgrees) {
  OperandSource src(11);
  Mpq r;
  for (int round = 0; round < 150; ++round) {
    const int maxbits = round < 20 ? 5000 : 600;
    Rational x, y;
    Mpq mx, my;
    MakeRational(src, maxbits, x, mx);
    MakeRational(src, maxbits, y, my);
    // Comparing the operand first separates a fault in construction or printing from one in the
    // arithmetic below.
    ASSERT_EQ(ToText(x), mx.Text());
    mpq_add(r.q, mx.q, my.q);
    ASSERT_EQ(ToText(x + y), r.Text());
    mpq_sub(r.q, mx.q, my.q);
    ASSERT_EQ(ToText(x - y), r.Text());
    mpq_mul(r.q, mx.q, my.q);
    ASSERT_EQ(ToText(x * y), r.Text());
    if (sign(y) != 0) {
      mpq_div(r.q, mx.q, my.q);
      ASSERT_EQ(ToText(x / y), r.Text());
    }
    const int c = compare(x, y), mc = mpq_cmp(mx.q, my.q);
    // Only the sign of a comparison result has a meaning, so the two signs are compared and not
    // the numbers.
    ASSERT_EQ(c < 0, mc < 0);
    ASSERT_EQ(c == 0, mc == 0);
    ASSERT_EQ(x < y, mc < 0);
    ASSERT_EQ(x >= y, mc >= 0);
    ASSERT_EQ(x == y, mpq_equal(mx.q, my.q) != 0);
    ASSERT_TRUE((x * y).OK());
  }
}

TEST(RationalOracle, AliasedOperandsAgree) {
  OperandSource src(12);
  Mpq r;
  for (int round = 0; round < 100; ++round) {
    Rational x, y;
    Mpq mx, my;
    MakeRational(src, 800, x, mx);
    MakeRational(src, 800, y, my);
    Rational a = x;
    a += a;
    mpq_add(r.q, mx.q, mx.q);
    ASSERT_EQ(ToText(a), r.Text());
    a = x;
    a -= Self(a);
    ASSERT_EQ(ToText(a), "0");
    a = x;
    a *= a;
    mpq_mul(r.q, mx.q, mx.q);
    ASSERT_EQ(ToText(a), r.Text());
    if (sign(x) != 0) {
      a = x;
      a /= Self(a);
      ASSERT_EQ(ToText(a), "1");
    }
    a = y;
    // Here a holds y and is both the second operand and the destination. Subtraction does not
    // commute, so the result is x - y only if a is read in full before it is overwritten; the
    // division below has the same need.
    sub(x, a, a);
    mpq_sub(r.q, mx.q, my.q);
    ASSERT_EQ(ToText(a), r.Text());
    if (sign(y) != 0) {
      a = y;
      div(x, a, a);
      mpq_div(r.q, mx.q, my.q);
      ASSERT_EQ(ToText(a), r.Text());
    }
    a = y;
    add(x, a, a);
    mpq_add(r.q, mx.q, my.q);
    ASSERT_EQ(ToText(a), r.Text());
    a = y;
    // This time the destination is also the first operand.
    mul(a, x, a);
    mpq_mul(r.q, mx.q, my.q);
    ASSERT_EQ(ToText(a), r.Text());
  }
}

// Random programs over a few registers, operands and destination aliased
// at random.
TEST(RationalOracle, RandomProgramsWithAliasedRegisters) {
  OperandSource src(15);
  const int kRegisters = 4;
  Rational reg[kRegisters];
  Mpq mreg[kRegisters];
  for (int step = 0; step < 5000; ++step) {
    // Of the 64 choices of a, b and d, four name one register for all three, and many more make
    // the destination one of the operands.
    const int d = src.gen() % kRegisters, a = src.gen() % kRegisters, b = src.gen() % kRegisters;
    // Values 7 and 8 both reach the default case, so two of the nine values load a fresh random
    // operand.
    const int op = static_cast<int>(src.gen() % 9);
    switch (op) {
    case 0:
      add(reg[a], reg[b], reg[d]);
      mpq_add(mreg[d].q, mreg[a].q, mreg[b].q);
      break;
    case 1:
      sub(reg[a], reg[b], reg[d]);
      mpq_sub(mreg[d].q, mreg[a].q, mreg[b].q);
      break;
    case 2:
      mul(reg[a], reg[b], reg[d]);
      mpq_mul(mreg[d].q, mreg[a].q, mreg[b].q);
      break;
    case 3:
      if (sign(reg[b]) == 0) {
        // A failed division has to leave its destination as it was. The GMP register is not
        // touched either, so the text comparison after the switch still holds.
        const Rational before = reg[d];
        ASSERT_THROW(div(reg[a], reg[b], reg[d]), ZeroDivideException);
        ASSERT_EQ(reg[d], before);
        break;
      }
      div(reg[a], reg[b], reg[d]);
      mpq_div(mreg[d].q, mreg[a].q, mreg[b].q);
      break;
    case 4:
      reg[d] = -reg[a];
      mpq_neg(mreg[d].q, mreg[a].q);
      break;
    case 5:
      // Zero has no inverse: invert would throw and mpq_inv would divide by zero, so the step is
      // skipped on both sides.
      if (sign(reg[d]) != 0) {
        reg[d].invert();
        mpq_inv(mreg[d].q, mreg[d].q);
      }
      break;
    case 6:
      // The value is -1, 0 or 1. For these the sign equals the value, so the GMP register can be
      // set from sign(reg[d]).
      reg[d] = Rational(static_cast<long>(src.gen() % 3) - 1);
      mpq_set_si(mreg[d].q, static_cast<long>(sign(reg[d])), 1);
      break;
    default:
      MakeRational(src, 200, reg[d], mreg[d]);
      break;
    }
    ASSERT_EQ(ToText(reg[d]), mreg[d].Text()) << "step " << step << " op " << op;
    ASSERT_TRUE(reg[d].OK());
    for (int i = 0; i < kRegisters; ++i) {
      // Repeated multiplication of a register by itself doubles its length each time. Replacing
      // large registers keeps the 5000 steps affordable.
      if (lg(reg[i].numerator()) + lg(reg[i].denominator()) > 2000) {
        MakeRational(src, 100, reg[i], mreg[i]);
      }
    }
  }
  // The shared representations of one and zero must come through all the steps unchanged, since an
  // in-place write to them would alter the constants for every user.
  EXPECT_EQ(_OneRep.s[0], 1);
  EXPECT_EQ(_ZeroRep.len, 0);
}

TEST(RationalOracle, RoundingAndPowersAgree) {
  OperandSource src(13);
  Mpz q, twice, den2;
  for (int iter = 0; iter < 200; ++iter) {
    Rational x;
    Mpq mx;
    MakeRational(src, 300, x, mx);
    // The three GMP divisions differ only in rounding: fdiv goes down, cdiv goes up and tdiv goes
    // towards zero.
    mpz_fdiv_q(q.z, mpq_numref(mx.q), mpq_denref(mx.q));
    ASSERT_EQ(ToText(floor(x)), q.Text());
    mpz_cdiv_q(q.z, mpq_numref(mx.q), mpq_denref(mx.q));
    ASSERT_EQ(ToText(ceil(x)), q.Text());
    mpz_tdiv_q(q.z, mpq_numref(mx.q), mpq_denref(mx.q));
    ASSERT_EQ(ToText(trunc(x)), q.Text());
    // Halves away from zero: sign(x) * floor((2|n| + d) / 2d).
    mpz_abs(twice.z, mpq_numref(mx.q));
    // For -7/2 this gives (14 + 2) / 4 = 4, negated to -4. For 1/3 it gives (2 + 3) / 6, whose
    // floor is 0.
    mpz_mul_2exp(twice.z, twice.z, 1);
    mpz_add(twice.z, twice.z, mpq_denref(mx.q));
    mpz_mul_2exp(den2.z, mpq_denref(mx.q), 1);
    mpz_fdiv_q(q.z, twice.z, den2.z);
    if (mpq_sgn(mx.q) < 0) {
      mpz_neg(q.z, q.z);
    }
    ASSERT_EQ(ToText(round(x)), q.Text());

    const long e = static_cast<long>(src.gen() % 13) - 6;
    // Exponents run from -6 to 6. Zero to a negative power is left out here because it throws.
    if (sign(x) != 0 || e >= 0) {
      Mpq p;
      // mpz_pow_ui takes an unsigned exponent, so the power is formed with |e| and inverted
      // afterwards. For 2/3 and e = -2 the parts become 4/9 and then 9/4.
      mpz_pow_ui(mpq_numref(p.q), mpq_numref(mx.q), e < 0 ? -e : e);
      mpz_pow_ui(mpq_denref(p.q), mpq_denref(mx.q), e < 0 ? -e : e);
      if (e < 0) {
        mpq_inv(p.q, p.q);
      }
      mpq_canonicalize(p.q);
      ASSERT_EQ(ToText(pow(x, e)), p.Text());
      ASSERT_EQ(ToText(pow(x, Integer(e))), p.Text());
      ASSERT_TRUE(pow(x, e).OK());
    }
    Rational s = sqr(x);
    ASSERT_EQ(s, x * x);
    ASSERT_EQ(abs(x), sign(x) < 0 ? -x : x);
  }
}

TEST(RationalOracle, DoubleConversionsAreExactAndCorrectlyRounded) {
  OperandSource src(14);
  for (int round = 0; round < 400; ++round) {
    Rational x;
    Mpq mx;
    MakeRational(src, 1500, x, mx);
    const double d = static_cast<double>(x);
    // Parts of up to 1500 bits can have a quotient outside the range of double. Results of
    // infinity or zero are not passed on, as ExpectNearest needs a finite value.
    if (std::isfinite(d) && d != 0) {
      ExpectNearest(mx, d);
    }
    // Every finite double round-trips exactly.
    std::uint64_t bits = src.gen();
    double v;
    // Any 64-bit pattern can come up, including subnormals and both signs. NaN and the infinities
    // are skipped since Rational rejects them.
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) {
      continue;
    }
    Rational rv(v);
    Mpq mv;
    mpq_set_d(mv.q, v);
    ASSERT_EQ(ToText(rv), mv.Text());
    ASSERT_EQ(static_cast<double>(rv), v);
  }
  const double specials[] = {DBL_MIN, DBL_MAX, DBL_TRUE_MIN, -DBL_TRUE_MIN,
                             0.1,     1.0 / 3, -0.0,         std::nextafter(DBL_MIN, 0.0),
                             1e300,   5e-324};
  for (double v : specials) {
    // For -0.0 this holds whatever the sign of the returned zero, because -0.0 == 0.0.
    EXPECT_EQ(static_cast<double>(Rational(v)), v) << v;
  }
}

//----------------------------------------------------------------------
// Edge cases
//----------------------------------------------------------------------

TEST(Rational, NormalForm) {
  EXPECT_EQ(ToText(Rational(6, -4)), "-3/2");
  EXPECT_EQ(ToText(Rational(0, -5)), "0");
  EXPECT_EQ(Rational(0, -5).denominator(), Integer(1));
  EXPECT_EQ(Rational(), Rational(0));
  EXPECT_EQ(sign(Rational()), 0);
  // With a 64-bit long this is -2^63 / -2 = 2^62. Moving the sign to the numerator passes through
  // 2^63, which does not fit in a long.
  EXPECT_EQ(ToText(Rational(LONG_MIN, -2L)), "4611686018427387904");
  EXPECT_EQ(ToText(Rational(Integer(-12), Integer(-18))), "2/3");
  EXPECT_EQ(ToText(Rational(5u)), "5");
  EXPECT_EQ(ToText(Rational(3L, 6)), "1/2");
  EXPECT_EQ(ToText(Rational(Integer(3), 6)), "1/2");
  EXPECT_EQ(ToText(Rational(-4, 6UL)), "-2/3");
  // A conversion through signed long would turn this value into -1.
  EXPECT_EQ(ToText(Rational(ULONG_MAX)), "18446744073709551615");
}

TEST(Rational, ZeroDenominatorsThrow) {
  Rational x(3, 4), zero;
  EXPECT_THROW(Rational(1, 0), ZeroDivideException);
  EXPECT_THROW(Rational(Integer(5), Integer()), ZeroDivideException);
  EXPECT_THROW(x / zero, ZeroDivideException);
  EXPECT_THROW(x /= zero, ZeroDivideException);
  // The failed /= above must not have changed x.
  EXPECT_EQ(x, Rational(3, 4));
  EXPECT_THROW(zero.invert(), ZeroDivideException);
  EXPECT_THROW(pow(zero, -2L), ZeroDivideException);
  EXPECT_THROW(pow(zero, Integer(-2)), ZeroDivideException);
  Rational r;
  EXPECT_THROW(div(x, zero, r), ZeroDivideException);
}

TEST(Rational, DoubleConstruction) {
  // The result is the exact value of the double nearest to 0.1, not 1/10. Its denominator is 2^55,
  // and the one on the next line is 2^66.
  EXPECT_EQ(ToText(Rational(0.1)), "3602879701896397/36028797018963968");
  EXPECT_EQ(ToText(Rational(0.0001)), "7378697629483821/73786976294838206464");
  EXPECT_EQ(Rational(-0.5), Rational(-1, 2));
  EXPECT_EQ(Rational(0.0), Rational(0));
  EXPECT_EQ(Rational(1e300).denominator(), Integer(1));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The cast keeps this an expression: the bare statement Rational(nan); would declare a variable
  // called nan.
  EXPECT_THROW(static_cast<void>(Rational(nan)), ValueException);
  EXPECT_THROW(Rational(+HUGE_VAL), ValueException);
  EXPECT_THROW(Rational(-HUGE_VAL), ValueException);
}

TEST(Rational, DoubleConversion) {
  EXPECT_EQ(static_cast<double>(Rational(1, 3)), 0.3333333333333333);
  EXPECT_EQ(static_cast<double>(Rational(-2, 3)), -2.0 / 3);
  Integer big = pow(Integer(10), 20L);
  EXPECT_EQ(static_cast<double>(Rational(Integer(1), big)), 1e-20);
  // Huge parts with a moderate quotient do not overflow.
  Integer huge = pow(Integer(7), 2000L);
  EXPECT_EQ(static_cast<double>(Rational(huge * 3, huge * 4)), 0.75);
  // Consecutive integers share no factor, so both parts keep about 5615 bits, whereas the fraction
  // above reduces to 3/4. Converting each part to double first would give infinity over infinity.
  EXPECT_EQ(static_cast<double>(Rational(huge + 1, huge)), 1.0);
  EXPECT_EQ(static_cast<double>(Rational(huge)), HUGE_VAL);
  EXPECT_EQ(static_cast<double>(Rational(Integer(1), huge)), 0.0);
}

TEST(Rational, RoundingTable) {
  // Each row holds n, d and the four expected results. 5/2 must round to 3, where rounding halves
  // to even would give 2; -7/2 must round to -4, away from zero.
  const struct {
    int n, d;
    long floor, ceil, trunc, round;
  } cases[] = {
      {-7, 2, -4, -3, -3, -4}, {7, 2, 3, 4, 3, 4}, {5, 2, 2, 3, 2, 3}, {1, 3, 0, 1, 0, 0},
      {-1, 3, -1, 0, 0, 0},    {4, 2, 2, 2, 2, 2}, {0, 1, 0, 0, 0, 0}, {-2, 3, -1, 0, 0, -1},
  };
  for (const auto &c : cases) {
    Rational x(c.n, c.d);
    EXPECT_EQ(floor(x), Integer(c.floor)) << c.n << "/" << c.d;
    EXPECT_EQ(ceil(x), Integer(c.ceil)) << c.n << "/" << c.d;
    EXPECT_EQ(trunc(x), Integer(c.trunc)) << c.n << "/" << c.d;
    EXPECT_EQ(round(x), Integer(c.round)) << c.n << "/" << c.d;
  }
}

TEST(Rational, ComparisonsAndPowers) {
  EXPECT_LT(compare(Rational(1, 3), Rational(1, 2)), 0);
  EXPECT_LT(compare(Rational(-1, 2), Rational(0)), 0);
  EXPECT_EQ(compare(Rational(0), Rational(0)), 0);
  EXPECT_TRUE(Rational(1, 2) < 1);
  EXPECT_TRUE(Rational(-1, 2) < 0);
  EXPECT_TRUE(Rational(3) == 3);
  EXPECT_TRUE(Rational(1, 2) == 0.5);
  EXPECT_EQ(Rational(1, 2) + 1, Rational(3, 2));
  EXPECT_EQ(pow(Rational(2, 3), -2L), Rational(9, 4));
  EXPECT_EQ(pow(Rational(-2, 3), -3L), Rational(-27, 8));
  EXPECT_EQ(pow(Rational(5, 7), 0L), Rational(1));
  // LONG_MIN is even, so the result is 1, although its absolute value does not fit in a long. The
  // exponent on the next line lies outside long altogether and is odd, so it gives -1.
  EXPECT_EQ(pow(Rational(-1), LONG_MIN), Rational(1));
  EXPECT_EQ(pow(Rational(-1, 1), Integer(LONG_MIN) * 4 + 1), Rational(-1));
  // The result would be 2 to the power 2^63, too large to be stored.
  EXPECT_THROW(pow(Rational(1, 2), LONG_MIN), IntegerOverflowException);
  Rational x(-3, 5);
  x.invert();
  EXPECT_EQ(x, Rational(-5, 3));
  x.negate();
  EXPECT_EQ(x, Rational(5, 3));
  EXPECT_EQ(-x, Rational(-5, 3));
}

TEST(Rational, FitsInFloatAndDouble) {
  EXPECT_FALSE(Rational(0).fits_in_double());
  EXPECT_FALSE(Rational(-1).fits_in_double());
  EXPECT_TRUE(Rational(1).fits_in_double());
  EXPECT_TRUE(Rational(DBL_MAX).fits_in_double());
  // DBL_MAX + 1 would round back to DBL_MAX as a double, so the upper bound has to be compared
  // exactly. Zero, negative values and the subnormal DBL_MIN / 2 are also expected to give false.
  EXPECT_FALSE((Rational(DBL_MAX) + 1).fits_in_double());
  EXPECT_FALSE(Rational(DBL_MIN / 2).fits_in_double());
  EXPECT_TRUE(Rational(1).fits_in_float());
  EXPECT_FALSE(Rational(1e39).fits_in_float());
  EXPECT_FALSE(Rational(1e-39).fits_in_float());
  EXPECT_FALSE(Rational(0).fits_in_float());
}

TEST(Rational, SharedConstantsSurviveArithmetic) {
  Rational a, b(1), c(-1);
  a += 1;
  b.negate();
  c.invert();
  // After invert c is still -1, and squaring it in place gives 1. The checks below then read the
  // shared constants directly to see that none was written through.
  c *= c;
  EXPECT_EQ(a, Rational(1));
  EXPECT_EQ(b, Rational(-1));
  EXPECT_EQ(c, Rational(1));
  EXPECT_EQ(Rational(), Rational(0));
  EXPECT_EQ(_OneRep.s[0], 1);
  EXPECT_EQ(_OneRep.sgn, 1);
  EXPECT_EQ(_ZeroRep.len, 0);
  EXPECT_EQ(_Int_One, Integer(1));
}

TEST(Rational, MovedFromIsZero) {
  Rational x(3, 4);
  Rational y(std::move(x));
  EXPECT_EQ(y, Rational(3, 4));
  EXPECT_EQ(x, Rational(0)); // NOLINT(bugprone-use-after-move)
  EXPECT_TRUE(x.OK());
}

TEST(Rational, OKReportsBrokenInvariants) {
  // Sets num and den directly to 4/6, bypassing the reduction in the constructor. OK has to report
  // the common factor by throwing, not by returning 0.
  struct Broken : Rational {
    Broken() : Rational(2, 3) {
      num = Integer(4);
      den = Integer(6);
    }
  };
  EXPECT_THROW(Broken().OK(), ValueException);
  EXPECT_EQ(Rational(2, 3).OK(), 1);
}

} // namespace
