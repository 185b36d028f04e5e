// The exact conversions between the library's rationals and GMP's, at the
// sizes where the digit layouts differ (one digit, several limbs, signs).

#include <gtest/gtest.h>

#include <string>

#include "libzelvon/rational.h"
#include "tools/tableau/kernelnumber.h"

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
