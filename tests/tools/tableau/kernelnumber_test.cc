// The exact conversions between the library's rationals and GMP's, at the
// sizes where the digit layouts differ (one digit, several limbs, signs).

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

namespace {

// The order of a and b, and x - a b, x + a b and a / b in place, also a / b
// in place of a, as GMP's own arithmetic gives them (as text, so canonical
// too).
void ExpectGmpsResults(const mpq_class &qx, const mpq_class &qa, const mpq_class &qb) {
  SCOPED_TRACE(qx.get_str() + " " + qa.get_str() + " " + qb.get_str());
  EXPECT_EQ(SparseNumbers::Order(qa, qb), sgn(mpq_class(qa - qb)));
  mpq_class difference = qx, sum = qx;
  SparseNumbers::SubtractProduct(difference, qa, qb);
  SparseNumbers::AddProduct(sum, qa, qb);
  EXPECT_EQ(difference.get_str(), mpq_class(qx - qa * qb).get_str());
  EXPECT_EQ(sum.get_str(), mpq_class(qx + qa * qb).get_str());
  if (sgn(qx) == 0) {
    // A rational never written holds no limbs of its own; one set to 0 in
    // place is the canonical 0.
    mpq_class fresh, cleared = qa;
    SparseNumbers::SubtractProduct(fresh, qa, qb);
    EXPECT_EQ(fresh.get_str(), mpq_class(-qa * qb).get_str());
    SparseNumbers::SetZero(cleared);
    EXPECT_EQ(cleared, qx);
    SparseNumbers::AddProduct(cleared, qa, qb);
    EXPECT_EQ(cleared.get_str(), mpq_class(qa * qb).get_str());
  }
  if (sgn(qb) != 0) {
    mpq_class quotient = qx, dividend = qa, fresh;
    SparseNumbers::SetQuotient(quotient, qa, qb);
    EXPECT_EQ(quotient.get_str(), mpq_class(qa / qb).get_str());
    SparseNumbers::SetQuotient(fresh, qa, qb);
    EXPECT_EQ(fresh.get_str(), quotient.get_str());
    SparseNumbers::SetQuotient(dividend, dividend, qb);
    EXPECT_EQ(dividend.get_str(), quotient.get_str());
  }
}

} // namespace

// The solves' products and quotients in place, against GMP's own
// arithmetic: whole and fractional operands, a unit divisor of either sign,
// and results that must come out in lowest terms (a canonical rational
// compares and prints as its value).
TEST(KernelNumber, ProductsAndQuotientsInPlaceAreCanonical) {
  const char *const texts[] = {"0",
                               "1",
                               "-1",
                               "6",
                               "-18446744073709551617",
                               "3/4",
                               "-5/6",
                               "18446744073709551617/3",
                               "18446744073709551615/4294967297",
                               "-18446744073709551614/18446744073709551615"};
  for (const char *x : texts) {
    for (const char *a : texts) {
      for (const char *b : texts) {
        ExpectGmpsResults(mpq_class(x), mpq_class(a), mpq_class(b));
      }
    }
  }
}

// The same on operands of a machine word's size, where the sum is formed in
// machine words: numerators and denominators up to and just past 2^31,
// shared factors that the product and the sum must cancel, and results of
// up to three words; quotients too, also in place of the dividend.
TEST(KernelNumber, WordSizedProductsMatchGmp) {
  std::mt19937_64 gen(4021);
  const unsigned long bound = 1UL << 31;
  auto pick = [&](bool denominator) {
    const unsigned long choices[] = {1,
                                     2,
                                     3,
                                     bound - 1,
                                     bound,
                                     bound + 1,
                                     1UL << 30,
                                     3UL * 5 * 7 * 11 * 13 * 17 * 19 * 23,
                                     gen() % 1000 + 1,
                                     gen() % bound + 1,
                                     (gen() % 46341 + 1) * (gen() % 46341 + 1)};
    const unsigned long magnitude = choices[gen() % std::size(choices)];
    mpz_class z(std::to_string(magnitude));
    if (!denominator && gen() % 2 == 0) {
      z = -z;
    }
    return z;
  };
  for (int k = 0; k < 20000; k++) {
    mpq_class qx(pick(false), pick(true)), qa(pick(false), pick(true)), qb(pick(false), pick(true));
    if (k % 7 == 0) {
      qx = 0;
    }
    qx.canonicalize();
    qa.canonicalize();
    qb.canonicalize();
    ExpectGmpsResults(qx, qa, qb);
    if (HasFailure()) {
      return;
    }
  }
}

// The limbs of rationals are reused across threads: each thread drops the
// rationals of one to five limbs that another thread made, then makes its
// own in the storage they left, and every value stays as made (a block
// handed out for the wrong size, or twice, overwrites a neighbour).
TEST(KernelNumber, RationalsPassBetweenThreads) {
  constexpr int threads = 4, count = 5000;
  auto make = [](int k) {
    mpz_class part(k + 1);
    part <<= 64 * (k % 5);
    return mpq_class(part, part + 1);
  };
  std::vector<std::vector<mpq_class>> lists(threads);
  for (int round = 0; round < 3; round++) {
    std::vector<std::vector<mpq_class>> made(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; t++) {
      workers.emplace_back([&, t]() {
        lists[static_cast<size_t>((t + 1) % threads)].clear();
        for (int k = 0; k < count; k++) {
          made[static_cast<size_t>(t)].push_back(make((round * threads + t) * count + k));
        }
      });
    }
    for (std::thread &worker : workers) {
      worker.join();
    }
    for (int t = 0; t < threads; t++) {
      for (int k = 0; k < count; k++) {
        ASSERT_EQ(made[static_cast<size_t>(t)][static_cast<size_t>(k)],
                  make((round * threads + t) * count + k))
            << "round " << round << ", thread " << t << ", rational " << k;
      }
    }
    lists = std::move(made);
  }
}
