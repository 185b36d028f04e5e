/*
 * Compares Integer arithmetic with GMP and pins its edge cases. In the randomized tests an
 * OperandSource with a constant seed builds one value twice, as an Integer and as an Mpz; both
 * libraries then do the same operation and the results are matched as hexadecimal text. Since
 * operands come from one generator stream, an added or removed draw changes the later operands of
 * that test. The fixed cases cover signs, rounding, exceptions, text and the storage limit. Small
 * constants and freed storage are shared between objects, so several tests also check that writing
 * to one value leaves others alone.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <thread>
#include <vector>

#include "gmp_oracle.h"
#include "libzelvon/integer.h"

using namespace Zelvon;
using ZelvonTest::Hex;
using ZelvonTest::Mpz;
using ZelvonTest::OperandSource;

namespace {

// The object itself, as an operand of its own compound assignment.
template <class T> const T &Self(const T &x) { return x; }

Integer I(const char *decimal) { return atoI(decimal, 10); }

// Builds 2^k by shifting, so bounds such as 2^31 or 2^1024 can be written without long literals. A
// k beyond the storage limit raises IntegerOverflowException from the shift.
Integer TwoTo(long k) {
  Integer x(1);
  x <<= k;
  return x;
}

// The correctly rounded double of p/q (ties to even), checked against exact
// GMP rationals of the two neighbours.
void ExpectCorrectlyRounded(const Mpz &p, const Mpz &q, double d) {
  mpq_t exact, cand, other, diff, diff2;
  mpq_inits(exact, cand, other, diff, diff2, nullptr);
  // The fraction is assembled from raw parts, so it must be canonicalized before mpq_sub uses it:
  // common factors go and the sign moves to the numerator. q may be negative but must not be zero.
  mpz_set(mpq_numref(exact), p.z);
  mpz_set(mpq_denref(exact), q.z);
  mpq_canonicalize(exact);
  // mpq_set_d has no rational for infinity or NaN. A fatal assertion returns from this helper
  // only, not from the calling test.
  ASSERT_TRUE(std::isfinite(d));
  mpq_set_d(cand, d);
  mpq_sub(diff, exact, cand);
  mpq_abs(diff, diff);
  // If neither adjacent double is closer to the exact value, no other double is either. Next to
  // DBL_MAX one neighbour is infinite and is skipped.
  for (double n : {std::nextafter(d, HUGE_VAL), std::nextafter(d, -HUGE_VAL)}) {
    if (!std::isfinite(n)) {
      continue;
    }
    mpq_set_d(other, n);
    mpq_sub(diff2, exact, other);
    mpq_abs(diff2, diff2);
    int c = mpq_cmp(diff, diff2);
    EXPECT_LE(c, 0) << "not nearest for " << p.Text() << "/" << q.Text();
    // Equal distances mean that the exact value lies halfway between d and this neighbour, which
    // only a d with an even significand may win.
    if (c == 0) {
      int e;
      // frexp yields a magnitude in [0.5, 1), and scaling by 2^53 turns a normal double's
      // significand into an integer whose parity is the last bit. For the tie 2^53 + 1, the
      // candidate 2^53 scales to 2^52, which is even, while 2^53 + 2 scales to 2^52 + 1, which is
      // odd.
      double m = std::frexp(d, &e);
      double scaled = std::ldexp(m, 53);
      EXPECT_EQ(std::fmod(scaled, 2.0), 0.0) << "tie not to even";
    }
  }
  mpq_clears(exact, cand, other, diff, diff2, nullptr);
}

//----------------------------------------------------------------------
// Differential tests against GMP
//----------------------------------------------------------------------

const int kRounds = 400;
// Upper bound on random operand lengths in bits; with 16-bit digits, 5000 bits take 313 digits.
const int kMaxBitsOperand = 5000;

// The shared representations of 0, 1 and -1 still hold their values.
void ExpectSharedConstantsIntact() {
  EXPECT_EQ(Integer(&_ZeroRep), Integer(0L));
  EXPECT_EQ(Integer(&_OneRep), Integer(1L));
  EXPECT_EQ(Integer(&_MinusOneRep), Integer(-1L));
}

TEST(IntegerOracle, TextRoundTripsInEveryBase) {
  OperandSource src(1);
  for (int round = 0; round < kRounds; ++round) {
    Integer x;
    Mpz m;
    src.Make(src.Bits(kMaxBitsOperand), x, m);
    ASSERT_EQ(Hex(x), m.Hex());
    ASSERT_EQ(ToText(x), m.Text(10));
    // Runs through 2 to 36, the full range Itoa accepts, so 400 rounds visit each base at least
    // eleven times.
    int base = 2 + round % 35;
    ASSERT_EQ(Itoa(x, base, 0), m.Text(base)) << "base " << base;
    ASSERT_EQ(ToText(atoI(ToText(x).c_str(), 10)), ToText(x));
  }
}

// Values up to 64 bits are written without the general conversion; the
// text, also through a stream with a width, is the same on both sides of
// that bound.
TEST(IntegerOracle, TextAgreesAroundSixtyFourBits) {
  OperandSource src(21);
  // Zero bits gives the value zero; the other lengths set the top bit, so both sides of 64 bits
  // are certain to be reached.
  for (int bits = 0; bits <= 80; ++bits) {
    for (int k = 0; k < 6; ++k) {
      Integer x;
      Mpz m;
      src.Make(bits, x, m);
      ASSERT_EQ(ToText(x), m.Text(10)) << bits;
      std::ostringstream out;
      // setw applies to the next insertion only, so the second copy of x is expected without
      // padding. An 80-bit value has at most 25 digits and a sign, so the first copy is always
      // padded to 30 columns.
      out << std::setw(30) << x << '|' << x;
      const std::string text = m.Text(10);
      ASSERT_EQ(out.str(),
                std::string(30 - std::min<size_t>(30, text.size()), ' ') + text + "|" + text)
          << bits;
    }
  }
  for (const char *text : {"18446744073709551615", "-18446744073709551615", "18446744073709551616",
                           "-9223372036854775808", "0", "-1"}) {
    ASSERT_EQ(ToText(atoI(text)), text);
  }
}

TEST(IntegerOracle, AddSubMulDivModAgree) {
  OperandSource src(2);
  Mpz r;
  for (int round = 0; round < kRounds; ++round) {
    Integer x, y;
    Mpz mx, my;
    src.Make(src.Bits(kMaxBitsOperand), x, mx);
    // Divisors of every size, from one digit up to the dividend's length.
    src.Make(round % 5 == 0 ? src.Bits(40) : src.Bits(kMaxBitsOperand), y, my);
    mpz_add(r.z, mx.z, my.z);
    ASSERT_EQ(Hex(x + y), r.Hex());
    mpz_sub(r.z, mx.z, my.z);
    ASSERT_EQ(Hex(x - y), r.Hex());
    mpz_mul(r.z, mx.z, my.z);
    ASSERT_EQ(Hex(x * y), r.Hex());
    // The tdiv functions truncate toward zero, as Integer division does: -7 / 2 is -3 with
    // remainder -1. GMP's floor variants would give -4 and 1 and disagree on mixed signs.
    mpz_tdiv_q(r.z, mx.z, my.z);
    ASSERT_EQ(Hex(x / y), r.Hex()) << Hex(x) << " / " << Hex(y);
    mpz_tdiv_r(r.z, mx.z, my.z);
    ASSERT_EQ(Hex(x % y), r.Hex()) << Hex(x) << " % " << Hex(y);
    Integer q, rem;
    // One call delivers both results and has to match the separate / and % operators.
    divide(x, y, q, rem);
    mpz_tdiv_q(r.z, mx.z, my.z);
    ASSERT_EQ(Hex(q), r.Hex());
    mpz_tdiv_r(r.z, mx.z, my.z);
    ASSERT_EQ(Hex(rem), r.Hex());
    // Only the sign of a comparison result is tested, not its size, since GMP promises no
    // particular nonzero value. ucompare ignores signs, hence mpz_cmpabs.
    ASSERT_EQ(compare(x, y) < 0, mpz_cmp(mx.z, my.z) < 0);
    ASSERT_EQ(compare(x, y) == 0, mpz_cmp(mx.z, my.z) == 0);
    ASSERT_EQ(ucompare(x, y) < 0, mpz_cmpabs(mx.z, my.z) < 0);
    // Equal text does not prove that the stored form is normal; OK() looks at the representation
    // itself.
    ASSERT_TRUE(x.OK() && q.OK() && rem.OK());
  }
}

TEST(IntegerOracle, DivisionStressesQuotientEstimate) {
  // Dividends just below multiples of the divisor: the remainder walks every
  // digit position and the add-back step of long division is taken.
  OperandSource src(3);
  Mpz r, mq, mr;
  for (int round = 0; round < kRounds; ++round) {
    Integer y, k;
    Mpz my, mk;
    // At least 18 bits, so the divisor always spans two or more 16-bit digits.
    src.Make(17 + src.Bits(600), y, my, false);
    src.Make(src.Bits(600), k, mk, false);
    // y * k - 1 equals y * (k - 1) + (y - 1), so the quotient is k - 1 and the remainder is the
    // largest one possible. With y = 7 and k = 3 the dividend is 20, giving 2 and 6; an estimate
    // of 3 is one too high.
    Integer x = y * k - 1;
    Mpz mx;
    mpz_mul(mx.z, my.z, mk.z);
    mpz_sub_ui(mx.z, mx.z, 1);
    Integer q, rem;
    divide(x, y, q, rem);
    mpz_tdiv_qr(mq.z, mr.z, mx.z, my.z);
    ASSERT_EQ(Hex(q), mq.Hex());
    ASSERT_EQ(Hex(rem), mr.Hex());
  }
}

TEST(IntegerOracle, AliasedOperandsAgree) {
  OperandSource src(4);
  Mpz r, r2;
  for (int round = 0; round < kRounds; ++round) {
    Integer x, y;
    Mpz mx, my;
    src.Make(src.Bits(kMaxBitsOperand), x, mx);
    src.Make(src.Bits(kMaxBitsOperand), y, my);

    Integer a = x;
    a += a;
    mpz_add(r.z, mx.z, mx.z);
    ASSERT_EQ(Hex(a), r.Hex());
    a = x;
    // Self returns a reference to the same object, so the operator reads its operand from the
    // storage it is about to write.
    a -= Self(a);
    ASSERT_EQ(sign(a), 0);
    a = x;
    a *= a;
    mpz_mul(r.z, mx.z, mx.z);
    ASSERT_EQ(Hex(a), r.Hex());
    a = x;
    // Dividing by itself needs a nonzero value; Make guarantees it here because Bits never returns
    // 0.
    a /= Self(a);
    ASSERT_EQ(a, Integer(1));
    a = x;
    a %= Self(a);
    ASSERT_EQ(sign(a), 0);
    a = x;
    // The last argument is the destination. It coincides with the first factor here and with the
    // second one below; both products equal x * y, so r serves for both checks.
    mul(a, y, a);
    mpz_mul(r.z, mx.z, my.z);
    ASSERT_EQ(Hex(a), r.Hex());
    a = y;
    mul(x, a, a);
    ASSERT_EQ(Hex(a), r.Hex());
    a = y;
    // Subtraction and division are not symmetric, so an implementation that swaps operands to suit
    // the destination would show up here.
    sub(x, a, a);
    mpz_sub(r.z, mx.z, my.z);
    ASSERT_EQ(Hex(a), r.Hex());
    a = y;
    div(x, a, a);
    mpz_tdiv_q(r.z, mx.z, my.z);
    ASSERT_EQ(Hex(a), r.Hex());
    a = x;
    mod(a, y, a);
    mpz_tdiv_r(r.z, mx.z, my.z);
    ASSERT_EQ(Hex(a), r.Hex());

    Integer qx = x, ry = y;
    // Both outputs overwrite inputs: the quotient replaces the dividend and the remainder the
    // divisor. Neither may be stored before both inputs have been fully read.
    divide(qx, ry, qx, ry);
    mpz_tdiv_qr(r.z, r2.z, mx.z, my.z);
    ASSERT_EQ(Hex(qx), r.Hex());
    ASSERT_EQ(Hex(ry), r2.Hex());
    Integer qy = y, rx = x;
    // The crossed pairing, with the quotient over the divisor and the remainder over the dividend;
    // r and r2 still hold the expected values.
    divide(rx, qy, qy, rx);
    ASSERT_EQ(Hex(qy), r.Hex());
    ASSERT_EQ(Hex(rx), r2.Hex());
  }
}

// Random programs over a few registers: every operation may name the same
// register as operand and destination, and registers often hold the shared
// constants (results 0, 1 and -1 of earlier operations).
TEST(IntegerOracle, RandomProgramsWithAliasedRegisters) {
  OperandSource src(9);
  const int kRegisters = 4;
  // Both arrays start at zero, so each register agrees with its GMP twin before the first step.
  Integer reg[kRegisters];
  Mpz mreg[kRegisters];
  for (int step = 0; step < 20000; ++step) {
    const int d = src.gen() % kRegisters, a = src.gen() % kRegisters, b = src.gen() % kRegisters;
    Integer &x = reg[a], &y = reg[b], &dest = reg[d];
    // The remainder keeps the sign and limits l to -99999 through 99999, so -l below cannot
    // overflow.
    const long l = src.RandomLong() % 100000;
    const int op = static_cast<int>(src.gen() % 14);
    switch (op) {
    case 0:
      add(x, y, dest);
      mpz_add(mreg[d].z, mreg[a].z, mreg[b].z);
      break;
    case 1:
      sub(x, y, dest);
      mpz_sub(mreg[d].z, mreg[a].z, mreg[b].z);
      break;
    case 2:
      mul(x, y, dest);
      mpz_mul(mreg[d].z, mreg[a].z, mreg[b].z);
      break;
    case 3:
      // After the exception the GMP twin is left unchanged, so the comparison at the end of the
      // step also shows that dest was not altered.
      if (sign(y) == 0) {
        ASSERT_THROW(div(x, y, dest), ZeroDivideException);
        break;
      }
      div(x, y, dest);
      mpz_tdiv_q(mreg[d].z, mreg[a].z, mreg[b].z);
      break;
    case 4:
      if (sign(y) == 0) {
        break;
      }
      mod(x, y, dest);
      mpz_tdiv_r(mreg[d].z, mreg[a].z, mreg[b].z);
      break;
    case 5: {
      // With a equal to d, quotient and remainder would go to the same register, so there would be
      // no single expected value.
      if (sign(y) == 0 || a == d) {
        break;
      }
      Mpz q, r;
      // GMP's results go to temporaries first, because b may be the same register as d or a.
      mpz_tdiv_qr(q.z, r.z, mreg[a].z, mreg[b].z);
      Integer xv = x, yv = y;
      divide(xv, yv, dest, reg[a]); // quotient to d, remainder to a
      mpz_set(mreg[d].z, q.z);
      mpz_set(mreg[a].z, r.z);
      break;
    }
    case 6:
      add(x, l, dest);
      if (l >= 0) {
        // mpz_add_ui and mpz_sub_ui take unsigned operands, so a negative l is subtracted as its
        // magnitude.
        mpz_add_ui(mreg[d].z, mreg[a].z, static_cast<unsigned long>(l));
      } else {
        mpz_sub_ui(mreg[d].z, mreg[a].z, static_cast<unsigned long>(-l));
      }
      break;
    case 7:
      mul(l, x, dest);
      mpz_mul_si(mreg[d].z, mreg[a].z, l);
      break;
    case 8:
      negate(x, dest);
      mpz_neg(mreg[d].z, mreg[a].z);
      break;
    case 9: {
      const long k = static_cast<long>(src.gen() % 40);
      Mpz mag;
      // Shifts act on the magnitude and then restore the sign, so -5 shifted right by 1 gives -2.
      mpz_abs(mag.z, mreg[a].z);
      if (src.gen() % 2) {
        lshift(x, k, dest);
        mpz_mul_2exp(mag.z, mag.z, k);
      } else {
        rshift(x, k, dest);
        mpz_tdiv_q_2exp(mag.z, mag.z, k);
      }
      // The sign is read before mreg[d] is written, since d and a may be the same register.
      if (mpz_sgn(mreg[a].z) < 0) {
        mpz_neg(mag.z, mag.z);
      }
      mpz_set(mreg[d].z, mag.z);
      break;
    }
    case 10:
      dest = gcd(x, y);
      mpz_gcd(mreg[d].z, mreg[a].z, mreg[b].z);
      break;
    case 11:
      // Assigning a machine integer puts one of the small constants into the register, so later
      // steps operate on shared representations.
      dest = static_cast<long>(src.gen() % 3) - 1; // 0, 1 or -1
      mpz_set_si(mreg[d].z, Itolong(dest.rep));
      break;
    default:
      src.Make(src.Bits(600), dest, mreg[d]);
      break;
    }
    ASSERT_EQ(Hex(reg[d]), mreg[d].Hex()) << "step " << step << " op " << op;
    ASSERT_EQ(reg[d].OK(), 1);
    for (int i = 0; i < kRegisters; ++i) {
      // Multiplying a register by itself doubles its length, so without this reset a run of
      // products could grow until the storage limit raises an exception. Both twins must be
      // replaced together.
      if (lg(reg[i]) > 3000) { // keep the values small
        src.Make(src.Bits(200), reg[i], mreg[i]);
      }
    }
  }
  // Each step compares only the destination d. The division case also changes register a, so every
  // register is compared once more at the end.
  for (int i = 0; i < kRegisters; ++i) {
    EXPECT_EQ(Hex(reg[i]), mreg[i].Hex());
  }
  ExpectSharedConstantsIntact();
}

TEST(IntegerOracle, MachineIntegerOperandsCoverTheFullLongRange) {
  OperandSource src(5);
  Mpz r, ml;
  for (int round = 0; round < kRounds; ++round) {
    Integer x;
    Mpz mx;
    // Every third round keeps x within 70 bits, close to the size of a long, where carries,
    // borrows and comparisons with y are decided in the leading digits.
    src.Make(round % 3 == 0 ? src.Bits(70) : src.Bits(kMaxBitsOperand), x, mx);
    // Two of the six equally likely cases are LONG_MIN and LONG_MAX. LONG_MIN matters because its
    // magnitude, 2^63, does not fit in a positive long.
    const long y = src.RandomLong();
    mpz_set_si(ml.z, y);
    ASSERT_EQ(Hex(Integer(y)), ml.Hex());
    mpz_add(r.z, mx.z, ml.z);
    ASSERT_EQ(Hex(x + y), r.Hex());
    Integer t;
    // A long on the left is a separate case: subtraction must not simply reuse the result of x - y
    // with its sign unchanged.
    add(y, x, t);
    ASSERT_EQ(Hex(t), r.Hex());
    mpz_sub(r.z, mx.z, ml.z);
    ASSERT_EQ(Hex(x - y), r.Hex());
    mpz_sub(r.z, ml.z, mx.z);
    sub(y, x, t);
    ASSERT_EQ(Hex(t), r.Hex());
    mpz_mul(r.z, mx.z, ml.z);
    ASSERT_EQ(Hex(x * y), r.Hex());
    mul(y, x, t);
    ASSERT_EQ(Hex(t), r.Hex());
    ASSERT_EQ(compare(x, y) < 0, mpz_cmp(mx.z, ml.z) < 0);
    ASSERT_EQ(compare(x, y) == 0, mpz_cmp(mx.z, ml.z) == 0);
    ASSERT_EQ(compare(y, x) < 0, mpz_cmp(ml.z, mx.z) < 0);
    ASSERT_EQ(x == y, mpz_cmp(mx.z, ml.z) == 0);
    ASSERT_EQ(x < y, mpz_cmp(mx.z, ml.z) < 0);
    if (y != 0) {
      mpz_tdiv_q(r.z, mx.z, ml.z);
      ASSERT_EQ(Hex(x / y), r.Hex());
      Integer q;
      // The remainder is smaller in magnitude than y and therefore always fits in a long.
      long rem = 0;
      divide(x, y, q, rem);
      ASSERT_EQ(Hex(q), r.Hex());
      mpz_tdiv_r(r.z, mx.z, ml.z);
      ASSERT_EQ(Hex(x % y), r.Hex());
      ASSERT_EQ(Hex(Integer(rem)), r.Hex());
    }
    // The long is assigned over a value that may have hundreds of digits, so the old length must
    // not survive.
    Integer a = x;
    a = y;
    ASSERT_EQ(Hex(a), ml.Hex());
  }
}

TEST(IntegerOracle, GcdLcmPowSqrtShiftsAgree) {
  OperandSource src(6);
  Mpz r;
  for (int round = 0; round < 200; ++round) {
    Integer x, y, c;
    Mpz mx, my, mc;
    src.Make(src.Bits(kMaxBitsOperand), x, mx);
    src.Make(src.Bits(kMaxBitsOperand), y, my);
    // A common factor, so that gcd is not almost always 1.
    src.Make(src.Bits(300), c, mc);
    x *= c;
    y *= c;
    mpz_mul(mx.z, mx.z, mc.z);
    mpz_mul(my.z, my.z, mc.z);
    mpz_gcd(r.z, mx.z, my.z);
    ASSERT_EQ(Hex(gcd(x, y)), r.Hex());
    mpz_lcm(r.z, mx.z, my.z);
    // mpz_lcm is never negative, whereas lcm here carries the sign of the product: lcm(-4, 6) is
    // -12.
    if (sign(x) * sign(y) < 0) {
      mpz_neg(r.z, r.z);
    }
    ASSERT_EQ(Hex(lcm(x, y)), r.Hex());

    long e = static_cast<long>(src.gen() % 40);
    Integer base;
    Mpz mb;
    src.Make(src.Bits(200), base, mb);
    mpz_pow_ui(r.z, mb.z, e);
    ASSERT_EQ(Hex(pow(base, e)), r.Hex());

    // sqrt throws for a negative argument, so it gets the magnitude; both libraries round the root
    // down.
    Integer ax = abs(x);
    mpz_abs(r.z, mx.z);
    mpz_sqrt(r.z, r.z);
    ASSERT_EQ(Hex(sqrt(ax)), r.Hex());

    long k = static_cast<long>(src.gen() % 3000);
    Mpz mag;
    mpz_abs(mag.z, mx.z);
    mpz_mul_2exp(r.z, mag.z, k);
    if (sign(x) < 0) {
      mpz_neg(r.z, r.z);
    }
    ASSERT_EQ(Hex(x << k), r.Hex());
    // Truncation toward zero matches a shift of the magnitude; mpz_fdiv_q_2exp would round
    // negative values down instead.
    mpz_tdiv_q_2exp(r.z, mx.z, k);
    ASSERT_EQ(Hex(x >> k), r.Hex());
    Integer a = x;
    // A left shift adds only zero bits, so shifting back by the same count must restore x exactly.
    a <<= k;
    a >>= k;
    ASSERT_TRUE(a == x);

    // lg is the index of the highest set bit, one less than the bit length, and is defined as 0
    // for zero.
    ASSERT_EQ(lg(x), x == 0 ? 0 : static_cast<long>(mpz_sizeinbase(mx.z, 2)) - 1);
    // Positions 15, 16 and 17 straddle the first boundary between 16-bit digits. The magnitude is
    // used because mpz_tstbit treats negative numbers as two's complement, unlike testbit.
    for (long b : {0L, 1L, 15L, 16L, 17L, k}) {
      ASSERT_EQ(testbit(x, b), mpz_tstbit(mag.z, b)) << b;
    }
  }
}

// gcd on operands of near and far lengths, with common factors of every
// size, consecutive Fibonacci numbers (the longest Euclidean chains) and
// operands that divide one another.
TEST(IntegerOracle, GcdOfEveryShapeAgrees) {
  OperandSource src(8);
  Mpz r;
  for (int round = 0; round < 3000; ++round) {
    Integer x, y, c;
    Mpz mx, my, mc;
    const int bits = src.Bits(round % 3 == 0 ? 2000 : 300);
    src.Make(bits, x, mx);
    // Three rounds out of four use equal lengths; the fourth draws a length up to that of x, which
    // may be far shorter.
    src.Make(round % 4 == 0 ? src.Bits(bits) : bits, y, my);
    src.Make(src.Bits(round % 2 == 0 ? 40 : 400), c, mc);
    x *= c;
    y *= c;
    mpz_mul(mx.z, mx.z, mc.z);
    mpz_mul(my.z, my.z, mc.z);
    mpz_gcd(r.z, mx.z, my.z);
    ASSERT_EQ(Hex(gcd(x, y)), r.Hex()) << Hex(x) << " " << Hex(y);
    // y divides x * y, so the gcd is y itself without its sign.
    ASSERT_EQ(Hex(gcd(x * y, y)), Hex(abs(y)));
  }
  Integer a(1), b(1);
  for (int k = 0; k < 3000; ++k) {
    Integer next = a + b;
    a = b;
    b = next;
  }
  EXPECT_EQ(gcd(a, b), Integer(1));
  // gcd(a b, b b) is b times gcd(a, b), and consecutive Fibonacci numbers have gcd 1.
  EXPECT_EQ(gcd(a * b, b * b), b);
  // Each prime keeps its smaller exponent: 2^700 from the powers of two and one 3 out of 3 and 9.
  EXPECT_EQ(gcd(TwoTo(900) * 3, TwoTo(700) * 9), TwoTo(700) * 3);
}

// The fraction-free step (a x - b y) / d, for divisors that divide it: odd
// and even, negative, longer or shorter than the quotient, and operands
// that alias the destination.
TEST(IntegerOracle, ExactStepAgreesWithDivision) {
  OperandSource src(9);
  for (int round = 0; round < 3000; ++round) {
    Integer a, x, b, y, c;
    Mpz ma, mx, mb, my, mc;
    src.Make(src.Bits(round % 3 == 0 ? 1500 : 200), a, ma);
    src.Make(src.Bits(round % 3 == 0 ? 1500 : 200), x, mx);
    src.Make(round % 7 == 0 ? 0 : src.Bits(200), b, mb);
    src.Make(src.Bits(round % 5 == 0 ? 1500 : 200), y, my);
    src.Make(src.Bits(round % 2 == 0 ? 64 : 600), c, mc);
    if (round % 4 == 0) {
      // Adds up to 69 trailing zero bits, which can span several digits of the divisor.
      c <<= static_cast<long>(src.gen() % 70);
    }
    // Scaling a and b by c makes a x - b y a multiple of c. MulSubDivExact relies on this, as it
    // has no remainder to return.
    a *= c;
    b *= c;
    const Integer expected = (a * x - b * y) / c;
    Integer out;
    MulSubDivExact(a, x, b, y, ExactDivisor(c), out);
    ASSERT_EQ(Hex(out), Hex(expected)) << round;
    ASSERT_TRUE(out.OK());
    // The destination is the factor x, which is lost afterwards, so expected had to be computed
    // first. Negating the divisor only negates the result.
    MulSubDivExact(a, x, b, y, ExactDivisor(-c), x);
    ASSERT_EQ(Hex(x), Hex(-expected)) << round;
  }
  EXPECT_THROW(ExactDivisor(Integer(0)), ZeroDivideException);
  Integer zero;
  // 3 * 4 - 6 * 2 is 0, which 5 divides although it divides neither 3 nor 6: only the difference
  // has to be divisible.
  MulSubDivExact(Integer(3), Integer(4), Integer(6), Integer(2), ExactDivisor(Integer(5)), zero);
  EXPECT_EQ(zero, Integer(0));
}

// The same step with operands of machine size, which take a shorter road:
// products near 128 bits, sums beyond it, differences that cancel, divisors with and without
// powers of two, quotients on both sides of 64 bits.
TEST(IntegerOracle, ExactStepOnSmallOperandsAgreesWithDivision) {
  OperandSource src(23);
  for (int round = 0; round < 20000; ++round) {
    Integer a, x, b, y, c;
    Mpz ma, mx, mb, my, mc;
    src.Make(static_cast<int>(src.gen() % 40), c, mc);
    // A length of zero bits yields c = 0, which ExactDivisor rejects, so 1 or -3 takes its place.
    if (sign(c) == 0) {
      c = Integer(round % 2 == 0 ? 1L : -3L);
    }
    if (round % 3 == 0) {
      c <<= static_cast<long>(src.gen() % 20);
    }
    // Leaves a and b at most 64 - cbits bits, so that after scaling by c they still fit in 64. For
    // a c of 20 bits, room is 45, the factor has at most 44 bits and the product at most 64.
    const int cbits = static_cast<int>(lg(c)) + 1;
    const int room = std::max(1, 65 - cbits);
    src.Make(static_cast<int>(src.gen() % room), a, ma);
    src.Make(static_cast<int>(src.gen() % 65), x, mx);
    src.Make(static_cast<int>(src.gen() % room), b, mb);
    src.Make(static_cast<int>(src.gen() % 65), y, my);
    a *= c;
    b *= c;
    // Identical products cancel to zero. Because out starts at 12345, a step that stored nothing
    // for a zero result would be noticed.
    if (round % 11 == 0) {
      b = a;
      y = x;
    }
    const Integer expected = (a * x - b * y) / c;
    Integer out(12345L);
    MulSubDivExact(a, x, b, y, ExactDivisor(c), out);
    ASSERT_EQ(Hex(out), Hex(expected)) << round;
    ASSERT_TRUE(out.OK());
    MulSubDivExact(a, x, b, y, ExactDivisor(-c), a);
    ASSERT_EQ(Hex(a), Hex(-expected)) << round;
  }
  ExpectSharedConstantsIntact();
}

TEST(IntegerOracle, BitOperationsWorkOnMagnitudes) {
  OperandSource src(7);
  Mpz r, ax, ay;
  for (int round = 0; round < 200; ++round) {
    Integer x, y;
    Mpz mx, my;
    src.Make(src.Bits(600), x, mx);
    src.Make(src.Bits(600), y, my);
    mpz_abs(ax.z, mx.z);
    mpz_abs(ay.z, my.z);
    // Pairs each operator character that bitop understands with the GMP function giving the
    // expected magnitude.
    const struct {
      char op;
      void (*f)(mpz_ptr, mpz_srcptr, mpz_srcptr);
    } ops[] = {{'&', mpz_and}, {'|', mpz_ior}, {'^', mpz_xor}};
    for (const auto &o : ops) {
      o.f(r.z, ax.z, ay.z);
      // The result takes the sign of the first operand, whatever the sign of y.
      if (sign(x) < 0) {
        mpz_neg(r.z, r.z);
      }
      Integer t(bitop(x.rep, y.rep, Icopy_zero(nullptr), o.op));
      ASSERT_EQ(Hex(t), r.Hex()) << o.op;
      Integer a = x;
      // All three arguments are one representation, and the returned pointer is stored back. With
      // '^' the digits cancel completely, so the result has to be trimmed to a normal zero.
      a.rep = bitop(a.rep, a.rep, a.rep, o.op);
      ASSERT_EQ(a.OK(), 1);
    }
    // Complement of the significant bits: |x| xor (2^bits - 1), sign kept.
    Mpz ones;
    // Builds a mask as long as |x|. For 6, binary 110, the mask is 111 and the complement is 001,
    // that is 1.
    mpz_set_ui(ones.z, 1);
    mpz_mul_2exp(ones.z, ones.z, mpz_sizeinbase(ax.z, 2));
    mpz_sub_ui(ones.z, ones.z, 1);
    mpz_xor(r.z, ax.z, ones.z);
    if (sign(x) < 0) {
      mpz_neg(r.z, r.z);
    }
    Integer c;
    complement(x, c);
    ASSERT_EQ(Hex(c), r.Hex());
    complement(x, x);
    ASSERT_EQ(x, c);
    // Single bits of the magnitude.
    const long b = static_cast<long>(src.gen() % 700);
    // The values have at most 600 bits while b goes up to 699, so setbit sometimes has to extend
    // the number and clearbit sometimes has nothing to clear.
    Integer set = y, cleared = y;
    setbit(set, b);
    clearbit(cleared, b);
    Mpz ms, mc;
    mpz_set(ms.z, ay.z);
    mpz_setbit(ms.z, b);
    mpz_set(mc.z, ay.z);
    mpz_clrbit(mc.z, b);
    if (sign(y) < 0) {
      mpz_neg(ms.z, ms.z);
      mpz_neg(mc.z, mc.z);
    }
    ASSERT_EQ(Hex(set), ms.Hex());
    ASSERT_EQ(Hex(cleared), mc.Hex());
    ASSERT_EQ(cleared.OK(), 1);
  }
}

TEST(IntegerOracle, ConversionsToDoubleAreCorrectlyRounded) {
  OperandSource src(8);
  Mpz one("1");
  for (int round = 0; round < kRounds; ++round) {
    Integer x, y;
    Mpz mx, my;
    src.Make(src.Bits(1000), x, mx);
    src.Make(src.Bits(1000), y, my);
    // Fewer than 1001 bits stay well below 2^1024, so the conversion is finite.
    ExpectCorrectlyRounded(mx, one, x.as_double());
    Mpz ay;
    double d = ratio(x, y);
    if (std::isfinite(d) && d != 0) {
      ExpectCorrectlyRounded(mx, my, d);
    }
  }
  // Quotients landing in the subnormal range and near ties.
  for (long k : {1022L, 1030L, 1060L, 1074L}) {
    // The quotient is 7/3 * 2^-k. At k = 1074 that is 2.33 times the smallest subnormal, so the
    // nearest double is twice that unit.
    Integer den = TwoTo(k) * 3;
    Mpz mden(Hex(den), 16), m7("7");
    double d = ratio(Integer(7), den);
    ExpectCorrectlyRounded(m7, mden, d);
  }
  // 2^53 + 1 is a tie between 2^53 and 2^53 + 2: even goes down.
  EXPECT_EQ((TwoTo(53) + 1).as_double(), 9007199254740992.0);
  // 2^53 + 3 lies halfway between 2^53 + 2 and 2^53 + 4; here the even significand is the upper
  // one.
  EXPECT_EQ((TwoTo(53) + 3).as_double(), 9007199254740996.0);
  EXPECT_EQ(ratio(Integer(1), Integer(3)), 1.0 / 3);
  EXPECT_EQ(ratio(Integer(-2), Integer(3)), -2.0 / 3);
  EXPECT_EQ(ratio(Integer(1), pow(Integer(10), 20L)), 1e-20);
  // Neither operand fits in a double, so ratio cannot work by converting each one and dividing.
  EXPECT_EQ(ratio(TwoTo(3000) * 5, TwoTo(3000) * 4), 1.25);
}

//----------------------------------------------------------------------
// Edge cases
//----------------------------------------------------------------------

TEST(Integer, ZeroIsSharedPositiveAndEven) {
  Integer z;
  EXPECT_EQ(z, Integer(0));
  EXPECT_EQ(z, Integer(5) - Integer(5));
  EXPECT_EQ(sign(z), 0);
  EXPECT_TRUE(even(z));
  EXPECT_EQ(Integer(-3) * 0, z);
  EXPECT_EQ(ToText(Integer(-7) * Integer(0)), "0");
}

TEST(Integer, DivisionTruncatesTowardZero) {
  struct Case {
    long x, y, q, r;
  } cases[] = {{-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -7, 1, 0}, {7, 2, 3, 1},
               {-7, -2, 3, -1}, {3, 7, 0, 3},   {-3, 7, 0, -3}, {0, 5, 0, 0}};
  // Each row satisfies x = q * y + r, with r zero or of the sign of x: -7 = 2 * -3 + -1.
  for (const Case &c : cases) {
    EXPECT_EQ(Integer(c.x) / Integer(c.y), Integer(c.q)) << c.x << "/" << c.y;
    EXPECT_EQ(Integer(c.x) % Integer(c.y), Integer(c.r)) << c.x << "%" << c.y;
    Integer q;
    long rem;
    divide(Integer(c.x), c.y, q, rem);
    EXPECT_EQ(q, Integer(c.q));
    EXPECT_EQ(rem, c.r);
  }
  // Two-digit divisor with top digit 0x8000 (no scaling).
  Integer q, r;
  // The leading digits suggest 4, but 4 * (2^31 + 1) exceeds 2^33 by 4. The quotient's magnitude
  // is therefore 3, leaving 2^33 - 3 * (2^31 + 1) = 2147483645.
  divide(-TwoTo(33), TwoTo(31) + 1, q, r);
  EXPECT_EQ(q, Integer(-3));
  EXPECT_EQ(r, Integer(-2147483645L));
}

TEST(Integer, ZeroDivisorThrows) {
  Integer x(7), zero, q, r;
  long rem = 0;
  EXPECT_THROW(x / zero, ZeroDivideException);
  EXPECT_THROW(x % zero, ZeroDivideException);
  EXPECT_THROW(x / 0L, ZeroDivideException);
  EXPECT_THROW(x %= 0L, ZeroDivideException);
  EXPECT_THROW(divide(x, zero, q, r), ZeroDivideException);
  EXPECT_THROW(divide(x, 0L, q, rem), ZeroDivideException);
  EXPECT_THROW(ratio(x, zero), ZeroDivideException);
  // A negative power of zero is a reciprocal of zero and counts as division by zero.
  EXPECT_THROW(pow(zero, -1L), ZeroDivideException);
  EXPECT_THROW(Ipow(0, -3), ZeroDivideException);
  // The failed x %= 0L must have left x as it was.
  EXPECT_EQ(x, Integer(7));
}

TEST(Integer, MostNegativeLong) {
  Integer x(10);
  // 10 + 2^63; negating LONG_MIN as a long would overflow before the addition.
  EXPECT_EQ(x - LONG_MIN, I("9223372036854775818"));
  EXPECT_EQ(x - (-2147483648L), I("2147483658"));
  EXPECT_EQ(Integer(LONG_MIN), I("-9223372036854775808"));
  EXPECT_EQ(Integer(ULONG_MAX), I("18446744073709551615"));
  // These values lie just outside the range of long, so the comparison cannot convert the Integer
  // to a long first.
  EXPECT_GT(Integer(LONG_MAX) + 1, LONG_MAX);
  EXPECT_LT(Integer(LONG_MIN) - 1, LONG_MIN);
  EXPECT_EQ(Integer(LONG_MIN), LONG_MIN);
}

TEST(Integer, ShiftsKeepTheSign) {
  // The magnitude 5 becomes 2 and the sign returns; an arithmetic shift in two's complement would
  // give -3.
  EXPECT_EQ(Integer(-5) >> 1, Integer(-2));
  EXPECT_EQ(Integer(-1) >> 1, Integer(0));
  EXPECT_EQ(Integer(1) << 16, Integer(65536));
  Integer x = I("123456789012345678901234567890");
  EXPECT_EQ(x >> lg(x), Integer(1));
  EXPECT_EQ(x >> (lg(x) + 1), Integer(0));
  EXPECT_EQ(x >> LONG_MAX, Integer(0));
  EXPECT_EQ(x << 0L, x);
  EXPECT_EQ(Integer(3) << Integer(4), Integer(48));
  EXPECT_EQ(Integer(48) >> Integer(4), Integer(3));
}

TEST(Integer, MachineConversionsSaturateAt32Bits) {
  // as_long clamps to the range -2^31 to 2^31 - 1 even where long is wider. Only fits_in_long
  // tells a clamped value from a genuine bound: -2^31 and -2^31 - 1 both read as -2147483648, but
  // only the first fits.
  const struct {
    Integer x;
    long as_long;
    int fits;
  } cases[] = {
      {TwoTo(31), 2147483647L, 0},       {-TwoTo(31), -2147483648L, 1},
      {-TwoTo(31) - 1, -2147483648L, 0}, {TwoTo(31) - 1, 2147483647L, 1},
      {Integer(-65536), -65536, 1},      {Integer(0), 0, 1},
      {TwoTo(100), 2147483647L, 0},      {-TwoTo(100), -2147483648L, 0},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.x.as_long(), c.as_long) << ToText(c.x);
    EXPECT_EQ(c.x.fits_in_long(), c.fits) << ToText(c.x);
    EXPECT_EQ(Itolong(c.x.rep), c.as_long);
  }
}

TEST(Integer, DoubleConversionRange) {
  EXPECT_EQ(TwoTo(1024).as_double(), HUGE_VAL);
  EXPECT_EQ((-TwoTo(1024)).as_double(), -HUGE_VAL);
  EXPECT_FALSE(TwoTo(1024).fits_in_double());
  EXPECT_EQ(TwoTo(1023).as_double(), std::ldexp(1.0, 1023));
  EXPECT_TRUE(TwoTo(1023).fits_in_double());
  // 2^53 - 1 is the largest significand, and a shift by 971 gives the largest finite double
  // exactly.
  Integer dblmax = (TwoTo(53) - 1) << 971;
  EXPECT_EQ(dblmax.as_double(), DBL_MAX);
  EXPECT_TRUE(dblmax.fits_in_double());
}

TEST(Integer, PowerGcdLcmSqrtComplement) {
  EXPECT_EQ(pow(Integer(-2), 3L), Integer(-8));
  // The exact value 1/2 is truncated to 0, while a base of -1 has an integral reciprocal and keeps
  // its sign for odd exponents.
  EXPECT_EQ(pow(Integer(2), -1L), Integer(0));
  EXPECT_EQ(pow(Integer(-1), -3L), Integer(-1));
  EXPECT_EQ(pow(Integer(0), 0L), Integer(1));
  EXPECT_EQ(pow(Integer(0), 5L), Integer(0));
  // An exponent too large for a long is accepted for base -1, where only its parity matters.
  EXPECT_EQ(pow(Integer(-1), TwoTo(64)), Integer(1));
  EXPECT_EQ(pow(Integer(-1), TwoTo(31)), Integer(1));
  EXPECT_EQ(pow(Integer(-1), TwoTo(64) + 1), Integer(-1));
  EXPECT_EQ(Ipow(3, 4), Integer(81));
  EXPECT_EQ(gcd(Integer(0), Integer(0)), Integer(0));
  EXPECT_EQ(gcd(Integer(-12), Integer(18)), Integer(6));
  EXPECT_EQ(lcm(Integer(-4), Integer(6)), Integer(-12));
  EXPECT_EQ(lcm(Integer(0), Integer(6)), Integer(0));
  for (long v : {1L, 2L, 3L, 10L, 15L, 16L, 17L, 65535L, 65536L, 4294967295L}) {
    Integer s = sqrt(Integer(v));
    // Together the two bounds define the root rounded down: for 15 the root is 3, as 9 <= 15 < 16.
    EXPECT_LE(s * s, Integer(v));
    EXPECT_GT((s + 1) * (s + 1), Integer(v));
  }
  EXPECT_THROW(sqrt(Integer(-4)), ValueException);
  struct {
    long x, c;
  } compl_cases[] = {{6, 1}, {5, 2}, {0, 0}, {-6, -1}, {65536, 65535}, {65535, 0}};
  for (const auto &c : compl_cases) {
    Integer r;
    complement(Integer(c.x), r);
    EXPECT_EQ(r, Integer(c.c)) << c.x;
  }
  // lg returns 0 for both 0 and 1, so a caller that must tell them apart has to test for zero
  // itself.
  EXPECT_EQ(lg(Integer(0)), 0);
  EXPECT_EQ(lg(Integer(1)), 0);
  EXPECT_EQ(lg(Integer(65536)), 16);
  EXPECT_EQ(lg(1UL), 0);
  EXPECT_EQ(lg(1024UL), 10);
}

TEST(Integer, SingleBits) {
  Integer z;
  // Setting a bit in zero must extend it to a second 16-bit digit, giving 2^17.
  setbit(z, 17);
  EXPECT_EQ(z, Integer(131072));
  Integer x(5);
  clearbit(x, 40);
  EXPECT_EQ(x, Integer(5));
  clearbit(x, 2);
  EXPECT_EQ(x, Integer(1));
  EXPECT_EQ(testbit(x, -1), 0);
  Integer n(-4);
  // The bit is set in the magnitude, so 4 becomes 5 and the value -5; two's complement would give
  // -3.
  setbit(n, 0);
  EXPECT_EQ(n, Integer(-5));
  // This object is built directly on the shared representation of 1, so clearbit must put its
  // result elsewhere.
  Integer one(&_OneRep);
  clearbit(one, 0);
  EXPECT_EQ(one, Integer(0));
  ExpectSharedConstantsIntact();
}

TEST(Integer, SharedConstantsAreNeverWritten) {
  Integer q = Integer(7) / Integer(7); // may arrive as the shared one
  Integer q2 = Integer(-7) / Integer(7);
  // Stays a holder of the shared 1 while the other objects are modified, and is checked at the
  // end.
  Integer other(&_OneRep);
  q = 0L;
  q2.negate();
  Integer n(&_MinusOneRep);
  n.negate();
  n += 5;
  Integer m(&_OneRep);
  // Goes 1, 1, 8, 9, starting from the shared 1; each step must avoid writing into it.
  m *= m;
  m <<= 3;
  ++m;
  Integer z;
  --z;
  ExpectSharedConstantsIntact();
  EXPECT_EQ(other, Integer(1));
  EXPECT_EQ(n, Integer(6));
  EXPECT_EQ(m, Integer(9));
  EXPECT_EQ(z, Integer(-1));
  EXPECT_EQ(q2, Integer(1));
}

// Values below 4096 in magnitude start as shared constants too: every way of
// writing to one, or to a copy of one, leaves the others as they were.
TEST(Integer, SmallValuesAreSharedAndNeverWritten) {
  struct Write {
    const char *name;
    void (*apply)(Integer &);
    long expected; // from 5; from -4095 for the second column
    long expectedNegative;
  };
  // Each row gives the result from 5 and then from -4095. Setting bit 1 turns 5 into 7 but leaves
  // -4095 alone, because 4095 already has all twelve low bits set.
  const std::vector<Write> writes = {
      {"+=", [](Integer &x) { x += 3; }, 8, -4092},
      {"-=", [](Integer &x) { x -= Integer(4); }, 1, -4099},
      {"*=", [](Integer &x) { x *= x; }, 25, 16769025},
      {"/=", [](Integer &x) { x /= 2; }, 2, -2047},
      {"%=", [](Integer &x) { x %= 3; }, 2, 0},
      {"<<=", [](Integer &x) { x <<= 20; }, 5L << 20, -4095L * (1L << 20)},
      {">>=", [](Integer &x) { x >>= 1; }, 2, -2047},
      {"++", [](Integer &x) { ++x; }, 6, -4094},
      {"--", [](Integer &x) { --x; }, 4, -4096},
      {"negate", [](Integer &x) { x.negate(); }, -5, 4095},
      {"abs", [](Integer &x) { x.abs(); }, 5, 4095},
      {"= long", [](Integer &x) { x = 9L; }, 9, 9},
      {"setbit", [](Integer &x) { setbit(x, 1); }, 7, -4095},
  };
  for (const Write &w : writes) {
    for (long start : {5L, -4095L}) {
      // copy is made from original, whereas fresh is constructed separately from the same number,
      // so both ways of sharing are observed.
      Integer original(start), copy(original), fresh(start);
      w.apply(copy);
      EXPECT_EQ(copy, Integer(start == 5 ? w.expected : w.expectedNegative)) << w.name << start;
      EXPECT_EQ(original, Integer(start)) << w.name << start;
      EXPECT_EQ(fresh, Integer(start)) << w.name << start;
      // If the shared constant itself changed, two Integers using it would still compare equal.
      // Reading the value as a long compares it with a plain number instead.
      EXPECT_EQ(Integer(start).as_long(), start) << w.name;
      w.apply(original);
      EXPECT_EQ(Integer(start), fresh) << w.name << start;
    }
  }
  // Both ends of the shared range and the first values beyond it.
  for (long v : {2L, -2L, 4095L, -4095L, 4096L, -4096L, 65535L, 65536L}) {
    Integer x(v), y(x);
    y += 1;
    EXPECT_EQ(x.as_long(), v);
    EXPECT_EQ(y.as_long(), v + 1);
    EXPECT_EQ(Integer(v).as_long(), v);
  }
  ExpectSharedConstantsIntact();
}

// Storage is reused per thread: values made on one thread and freed on
// another, also after the making thread has ended, keep their digits, and
// so does storage reused after such frees. Values span the reused
// capacities and larger ones; their count exceeds a thread's reuse bound.
TEST(Integer, StorageCrossesThreads) {
  // Depends only on i, so the expected value can be rebuilt on any thread. The lengths cycle with
  // i % 200; for i = 0 the value is 3.
  auto value = [](int i) { return (Integer(1) << (i % 200)) * Integer(i + 3) - Integer(i); };
  const int count = 40000;
  std::vector<Integer> made;
  // The thread has exclusive use of made until join returns, so no lock is needed.
  std::thread maker([&]() {
    for (int i = 0; i < count; i++) {
      made.push_back(value(i));
    }
  });
  maker.join();
  std::vector<Integer> mine;
  for (int i = 0; i < count; i++) {
    ASSERT_EQ(made[static_cast<size_t>(i)], value(i));
    mine.push_back(value(count - i));
  }
  // Frees on this thread the values allocated by the finished maker thread.
  made.clear();
  std::thread freer([&]() {
    // Releases values made on the main thread, then allocates as many again, so that storage freed
    // here can come back into use.
    mine.clear();
    std::vector<Integer> again;
    for (int i = 0; i < count; i++) {
      again.push_back(value(i) + Integer(1));
    }
    for (int i = 0; i < count; i++) {
      EXPECT_EQ(again[static_cast<size_t>(i)] - Integer(1), value(i));
    }
  });
  freer.join();
  for (int i = 0; i < count; i++) {
    // Allocates once more on the main thread, after it has released the maker's values and the
    // second thread has ended.
    made.push_back(value(i));
  }
  for (int i = 0; i < count; i++) {
    EXPECT_EQ(made[static_cast<size_t>(i)], value(i));
  }
}

TEST(Integer, StorageLimitRaisesInsteadOfWrapping) {
  // Values this long are compared with EXPECT_TRUE: printing them is slow.
  const long maxbits = 65530L * 16;
  Integer top = TwoTo(maxbits - 1); // the largest power of two that fits
  EXPECT_THROW(top << 1L, IntegerOverflowException);
  EXPECT_THROW(top + top, IntegerOverflowException);
  EXPECT_THROW(top * 2, IntegerOverflowException);
  EXPECT_THROW(top * top, IntegerOverflowException);
  // 3^2000000 needs about 3.17 million bits. The next power needs about 1.12 million, only
  // slightly above the limit.
  EXPECT_THROW(pow(Integer(3), 2000000L), IntegerOverflowException);
  EXPECT_THROW(pow(Integer(65535), 70000L), IntegerOverflowException);
  EXPECT_THROW(pow(Integer(2), TwoTo(40)), IntegerOverflowException);
  EXPECT_THROW(Integer(1) << LONG_MAX, IntegerOverflowException);
  // A negative right-shift count is reported as overflow here, and LONG_MIN has no positive
  // counterpart in a long.
  EXPECT_THROW(Integer(1) >> LONG_MIN, IntegerOverflowException);
  Integer b;
  // Bits count from 0, so index maxbits is the first one beyond the storage.
  EXPECT_THROW(setbit(b, maxbits), IntegerOverflowException);
  // Results right at the limit still work, and a failed operation leaves
  // its destination as it was.
  Integer full = top + (top - 1);
  // full is 2^maxbits - 1, with every bit set. It is summed as top + (top - 1) because top + top
  // would already overflow.
  EXPECT_EQ(full.rep->len, 65530);
  EXPECT_EQ(lg(full), maxbits - 1);
  EXPECT_TRUE(full + 0 == full);
  Integer a = full;
  EXPECT_THROW(a += 1, IntegerOverflowException);
  EXPECT_TRUE(a == full);
  EXPECT_THROW(a *= 3, IntegerOverflowException);
  EXPECT_TRUE(a == full);
  // Its highest bit is the last one of digit 65529. Tripling adds the next higher bit, so the
  // result needs exactly one more digit.
  Integer shorter = TwoTo(maxbits - 17);
  EXPECT_EQ(shorter.rep->len, 65529);
  Integer tripled = shorter;
  tripled *= 3; // work storage one digit beyond the limit, result within it
  EXPECT_TRUE(tripled == TwoTo(maxbits - 16) + shorter);
  EXPECT_EQ(tripled.rep->len, 65530);
  EXPECT_TRUE((top - 1) + 1 == top);
  EXPECT_EQ(top / top, Integer(1));
  EXPECT_EQ(pow(Integer(2), maxbits - 1).rep->len, 65530);
}

TEST(Integer, TextForms) {
  Integer x = -(pow(Integer(10), 15L) + 7);
  EXPECT_EQ(ToText(x), "-1000000000000007");
  EXPECT_EQ(ToText(Integer(0)), "0");
  EXPECT_EQ(Itoa(Integer(255), 16, 6), "    ff");
  EXPECT_EQ(Itoa(Integer(-5), 2, 0), "-101");
  EXPECT_EQ(Itoa(Integer(35), 36, 0), "z");
  EXPECT_EQ(Itoa(Integer(10000), 10, 0), "10000");
  EXPECT_THROW(Itoa(Integer(5), 1, 0), ValueException);
  EXPECT_THROW(Itoa(Integer(5), 37, 0), ValueException);
  // An excessive width is rejected, whereas a negative one simply adds no padding.
  EXPECT_THROW(Itoa(Integer(5), 10, INT_MAX), ValueException);
  EXPECT_EQ(Itoa(Integer(5), 10, -3), "5");

  char buf[64];
  // len passes in the buffer size and comes back as the length of the text, so it has to be reset
  // before the second call.
  int len = sizeof buf;
  const char *t = cvtItoa(Integer(255).rep, buf, len, 16, 1, 8, 1, '*', 'X', 1);
  // Sign, prefix and digits take five of the eight columns and three fill characters follow. In
  // the second call the fill comes before the sign, even though it is '0'.
  EXPECT_EQ(std::string(t, len), "+0Xff***");
  len = sizeof buf;
  t = cvtItoa(Integer(-8).rep, buf, len, 8, 1, 6, 0, '0', 'x', 0);
  EXPECT_EQ(std::string(t, len), "00-010");

  std::ostringstream out;
  out << Integer(-42) << ' ' << I("123456789012345678901234567890");
  EXPECT_EQ(out.str(), "-42 123456789012345678901234567890");

  // Leading blanks are skipped, and parsing ends at the first character that is no digit of the
  // base, so "+12x3" gives 12.
  EXPECT_EQ(atoI("  -ff", 16), Integer(-255));
  EXPECT_EQ(atoI("+12x3", 10), Integer(12));
  // z stands for 35, so the value is 35 * 36 + 35 = 1295.
  EXPECT_EQ(atoI("zz", 36), Integer(1295));
  EXPECT_EQ(atoI("", 10), Integer(0));
  // Zero is stored with a positive sign even when the text has a minus, so there is no second form
  // of zero.
  EXPECT_EQ(atoI("-000", 10).rep->sgn, 1);
}

TEST(Integer, ReadsFromStreams) {
  {
    std::istringstream in("  -42x");
    Integer y(9);
    in >> y;
    EXPECT_EQ(y, Integer(-42));
    // The character that ends the number stays in the stream for the next read.
    EXPECT_EQ(in.get(), 'x');
  }
  {
    std::istringstream in("-");
    Integer y(9);
    in >> y;
    // A minus without digits stores 0 over the previous 9.
    EXPECT_EQ(y, Integer(0));
  }
  {
    std::istringstream in("12-3");
    Integer y;
    in >> y;
    EXPECT_EQ(y, Integer(12));
    EXPECT_EQ(in.get(), '-');
  }
  {
    std::istringstream in("98765432109876543210");
    Integer y;
    in >> y;
    EXPECT_EQ(ToText(y), "98765432109876543210");
    // Reaching the end of the input right after the last digit does not count as a failed read.
    EXPECT_FALSE(in.fail());
  }
}

TEST(Integer, OKChecksNormalForm) {
  Integer x(12345);
  EXPECT_EQ(x.OK(), 1);
  // 12345 fits in one 16-bit digit, so this adds a zero digit above it and lengthens the number to
  // two.
  x.rep->s[x.rep->len] = 0;
  x.rep->len += 1; // an untrimmed top digit
  // The order of these two calls matters: the first reports the untrimmed digit and removes it, so
  // the second succeeds.
  EXPECT_EQ(x.OK(), 0);
  EXPECT_EQ(x.OK(), 1); // OK() trims as it checks
  EXPECT_EQ(Integer().OK(), 1);
}

} // namespace
