// The exact conversions between the library's rationals and GMP's, at the
// sizes where the digit layouts differ (one digit, several limbs, signs).

#include <gtest/gtest.h>

#include <string>

#include "libzelvon/rational.h"
#include "tools/tableau/kernelnumber.h"
#include "tools/tableau/sparsematrix.h"

using Zelvon::Rational;
using Zelvon::ToRational;

TEST(KernelNumber, ConvertsExactlyBothWays) {
  const char *const texts[] = {"0",
                               "1",
                               "-1",
                               "65535",
                               "65536",
                               "-4294967297/65537",
                               "1180591620717411303425/12157665459056928801",
                               "-340282366920938463463374607431768211457/3"};
  for (const char *text : texts) {
    SCOPED_TRACE(text);
    const Rational x = ToRational(text);
    const mpq_class q = ToKernel(x);
    EXPECT_EQ(q, mpq_class(text));
    EXPECT_EQ(FromKernel(q), x);
    EXPECT_EQ(ToText(FromKernel(q)), text);
  }
}

// The solves' products and quotients in place, against GMP's own
// arithmetic: whole and fractional operands, a unit divisor of either sign,
// and results that must come out in lowest terms (a canonical rational
// compares and prints as its value).
TEST(KernelNumber, ProductsAndQuotientsInPlaceAreCanonical) {
  const char *const texts[] = {
      "0", "1", "-1", "6", "-18446744073709551617", "3/4", "-5/6", "18446744073709551617/3"};
  for (const char *x : texts) {
    for (const char *a : texts) {
      for (const char *b : texts) {
        SCOPED_TRACE(std::string(x) + " " + a + " " + b);
        const mpq_class qx(x), qa(a), qb(b);
        mpq_class difference = qx, sum = qx;
        SparseNumbers::SubtractProduct(difference, qa, qb);
        SparseNumbers::AddProduct(sum, qa, qb);
        EXPECT_EQ(difference.get_str(), mpq_class(qx - qa * qb).get_str());
        EXPECT_EQ(sum.get_str(), mpq_class(qx + qa * qb).get_str());
        if (sgn(qb) != 0) {
          mpq_class quotient(7);
          SparseNumbers::SetQuotient(quotient, qa, qb);
          EXPECT_EQ(quotient.get_str(), mpq_class(qa / qb).get_str());
        }
      }
    }
  }
}
