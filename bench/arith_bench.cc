// Integer and Rational arithmetic against GMP's mpz and mpq, and one cell of
// fraction-free elimination, (a x - b y) / d with d dividing, by the four
// operations and by the fused exact step.
//
// Each benchmark times the library's operation, then the same GMP operation
// on the same operands for the same number of iterations; the counters give
// GMP's time per operation (gmp_ns) and the ratio library / GMP (vs_gmp).

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <chrono>
#include <cstring>
#include <utility>
#include <random>
#include <string>

#include "libzelvon/integer.h"
#include "libzelvon/rational.h"

using namespace Zelvon;

namespace {

// Builds bits / 4 random hex digits, so `bits` must be a multiple of 4 and at least 4: 64 gives 16
// digits. The same generator state gives the same number.
std::string RandomHex(std::mt19937_64 &gen, int bits) {
  static const char *hex = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < bits / 4; ++i) {
    s += hex[gen() % 16];
  }
  // A leading digit of 8 to f sets the top bit. The value is therefore also never zero, which
  // RationalPair needs for its denominators.
  s[0] = hex[8 + gen() % 8]; // exactly `bits` bits
  return s;
}

// The same two operands in both libraries, parsed from the same hex text. The fixed seed repeats
// them on every run. The struct owns the GMP numbers, so a memberwise copy would clear them twice.
struct IntegerPair {
  Integer x, y;
  mpz_t mx, my;
  IntegerPair(int xbits, int ybits, std::uint64_t seed) {
    std::mt19937_64 gen(seed);
    const std::string hx = RandomHex(gen, xbits), hy = RandomHex(gen, ybits);
    x = atoI(hx.c_str(), 16);
    y = atoI(hy.c_str(), 16);
    mpz_init_set_str(mx, hx.c_str(), 16);
    mpz_init_set_str(my, hy.c_str(), 16);
  }
  ~IntegerPair() {
    mpz_clear(mx);
    mpz_clear(my);
  }
};

struct RationalPair {
  Rational x, y;
  mpq_t mx, my;
  // The size is also the seed, so each size has its own repeatable operands.
  explicit RationalPair(int bits) {
    std::mt19937_64 gen(bits);
    const std::string a = RandomHex(gen, bits), b = RandomHex(gen, bits), c = RandomHex(gen, bits),
                      d = RandomHex(gen, bits);
    x = Rational(atoI(a.c_str(), 16), atoI(b.c_str(), 16));
    y = Rational(atoI(c.c_str(), 16), atoI(d.c_str(), 16));
    mpq_inits(mx, my, nullptr);
    mpq_set_str(mx, (a + "/" + b).c_str(), 16);
    mpq_set_str(my, (c + "/" + d).c_str(), 16);
    // mpq_set_str leaves the fraction as written, and GMP's mpq arithmetic requires operands in
    // lowest terms with a positive denominator.
    mpq_canonicalize(mx);
    mpq_canonicalize(my);
  }
  ~RationalPair() { mpq_clears(mx, my, nullptr); }
};

// Times `ours` in the benchmark loop, then `gmp` in a plain loop of equal length. The second loop
// runs after the state's timing has ended, so the benchmark's own time covers the library alone. A
// vs_gmp above 1 means the library is slower: 30 ns against 20 ns gives 1.5.
template <class Ours, class Gmp> void Compare(benchmark::State &state, Ours ours, Gmp gmp) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  for (auto _ : state) {
    ours();
    // Makes the compiler treat memory as read and written here, so that stored results are not
    // dropped as unused.
    benchmark::ClobberMemory();
  }
  const double ours_ns =
      std::chrono::duration<double, std::nano>(Clock::now() - start).count() / state.iterations();
  const auto gstart = Clock::now();
  // state.iterations() is the final count only once the loop above has finished.
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
    gmp();
    benchmark::ClobberMemory();
  }
  const double gmp_ns =
      std::chrono::duration<double, std::nano>(Clock::now() - gstart).count() / state.iterations();
  state.counters["gmp_ns"] = gmp_ns;
  state.counters["vs_gmp"] = ours_ns / gmp_ns;
}

void IntegerAdd(benchmark::State &state) {
  IntegerPair p(state.range(0), state.range(0), 1);
  Integer r;
  mpz_t mr;
  // Initialised once outside the timing; mr keeps its storage between iterations, so GMP allocates
  // only while it grows.
  mpz_init(mr);
  Compare(
      state, [&] { add(p.x, p.y, r); }, [&] { mpz_add(mr, p.mx, p.my); });
  mpz_clear(mr);
}

void IntegerMultiply(benchmark::State &state) {
  IntegerPair p(state.range(0), state.range(0), 2);
  Integer r;
  mpz_t mr;
  mpz_init(mr);
  Compare(
      state, [&] { mul(p.x, p.y, r); }, [&] { mpz_mul(mr, p.mx, p.my); });
  mpz_clear(mr);
}

void IntegerDivide(benchmark::State &state) {
  // A dividend of twice the size: quotient and divisor of the given size.
  IntegerPair p(2 * state.range(0), state.range(0), 3);
  Integer q, r;
  mpz_t mq, mr;
  mpz_inits(mq, mr, nullptr);
  // Both operands are positive, so truncation and floor agree. For size 64, a 128-bit dividend
  // gives a quotient of 64 or 65 bits.
  Compare(
      state, [&] { divide(p.x, p.y, q, r); }, [&] { mpz_tdiv_qr(mq, mr, p.mx, p.my); });
  mpz_clears(mq, mr, nullptr);
}

void IntegerGcd(benchmark::State &state) {
  IntegerPair p(state.range(0), state.range(0), 4);
  Integer r;
  mpz_t mr;
  mpz_init(mr);
  Compare(
      state, [&] { r = gcd(p.x, p.y); }, [&] { mpz_gcd(mr, p.mx, p.my); });
  mpz_clear(mr);
}

void RationalAdd(benchmark::State &state) {
  RationalPair p(state.range(0));
  Rational r;
  mpq_t mr;
  mpq_init(mr);
  Compare(
      state, [&] { add(p.x, p.y, r); }, [&] { mpq_add(mr, p.mx, p.my); });
  mpq_clear(mr);
}

void RationalMultiply(benchmark::State &state) {
  RationalPair p(state.range(0));
  Rational r;
  mpq_t mr;
  mpq_init(mr);
  Compare(
      state, [&] { mul(p.x, p.y, r); }, [&] { mpq_mul(mr, p.mx, p.my); });
  mpq_clear(mr);
}

void RationalDivide(benchmark::State &state) {
  RationalPair p(state.range(0));
  Rational r;
  mpq_t mr;
  mpq_init(mr);
  Compare(
      state, [&] { div(p.x, p.y, r); }, [&] { mpq_div(mr, p.mx, p.my); });
  mpq_clear(mr);
}

// a, x, b, y and d of the given size with d dividing a x - b y: y is
// a x / b modulo d.
struct PivotCell {
  Integer a, x, b, y, d;
  mpz_t ma, mx, mb, my, md;
  explicit PivotCell(int bits) {
    mpz_inits(ma, mx, mb, my, md, nullptr);
    std::mt19937_64 gen(bits);
    // Draws all four numbers again until b has an inverse modulo d, that is, until they are
    // coprime; without the inverse y could not be computed.
    for (;;) {
      mpz_set_str(ma, RandomHex(gen, bits).c_str(), 16);
      mpz_set_str(mx, RandomHex(gen, bits).c_str(), 16);
      mpz_set_str(mb, RandomHex(gen, bits).c_str(), 16);
      mpz_set_str(md, RandomHex(gen, bits).c_str(), 16);
      if (mpz_invert(my, mb, md) != 0) {
        break;
      }
    }
    // With a = 3, x = 5, b = 2, d = 7, the inverse of b is 4 and y = 4 * 3 * 5 mod 7 = 4. Then a x
    // - b y = 15 - 8 = 7, which d divides.
    mpz_mul(my, my, ma);
    mpz_mul(my, my, mx);
    mpz_mod(my, my, md);
    // Runs after y is final, carrying all five values over as hex text so that both libraries hold
    // the same cell.
    for (auto [z, m] :
         {std::pair<Integer *, mpz_t *>{&a, &ma}, {&x, &mx}, {&b, &mb}, {&y, &my}, {&d, &md}}) {
      char *text = mpz_get_str(nullptr, 16, *m);
      *z = atoI(text, 16);
      // mpz_get_str allocated the text with GMP's current allocator, so it goes back through the
      // matching release function, whose size includes the terminating null.
      void (*release)(void *, size_t);
      mp_get_memory_functions(nullptr, nullptr, &release);
      release(text, std::strlen(text) + 1);
    }
  }
  ~PivotCell() { mpz_clears(ma, mx, mb, my, md, nullptr); }
};

// The step as four separate library calls, with t1 reused for the difference. PivotCell seeds from
// the size, so ExactStep gets the same cell at the same size and the two can be compared.
void FractionFreeStep(benchmark::State &state) {
  PivotCell c(state.range(0));
  Integer t1, t2, r;
  mpz_t mr;
  mpz_init(mr);
  Compare(
      state,
      [&] {
        mul(c.a, c.x, t1);
        mul(c.b, c.y, t2);
        sub(t1, t2, t1);
        div(t1, c.d, r);
      },
      [&] {
        mpz_mul(mr, c.ma, c.mx);
        mpz_submul(mr, c.mb, c.my);
        // Valid only because d divides the difference: mpz_divexact gives a correct result for
        // exact divisions alone.
        mpz_divexact(mr, mr, c.md);
      });
  mpz_clear(mr);
}

void ExactStep(benchmark::State &state) {
  PivotCell c(state.range(0));
  // Built once before the timing starts, so its construction is not part of the measured step.
  const ExactDivisor divisor(c.d);
  Integer r;
  mpz_t mr;
  mpz_init(mr);
  Compare(
      state, [&] { MulSubDivExact(c.a, c.x, c.b, c.y, divisor, r); },
      [&] {
        mpz_mul(mr, c.ma, c.mx);
        mpz_submul(mr, c.mb, c.my);
        mpz_divexact(mr, mr, c.md);
      });
  mpz_clear(mr);
}

// Sizes in bits, each a multiple of 4 as RandomHex needs.
#define ZELVON_SIZES ->Arg(64)->Arg(256)->Arg(1024)->Arg(8192)

BENCHMARK(IntegerAdd) ZELVON_SIZES;
BENCHMARK(IntegerMultiply) ZELVON_SIZES;
BENCHMARK(IntegerDivide) ZELVON_SIZES;
BENCHMARK(IntegerGcd) ZELVON_SIZES;
BENCHMARK(RationalAdd) ZELVON_SIZES;
BENCHMARK(RationalMultiply) ZELVON_SIZES;
BENCHMARK(RationalDivide) ZELVON_SIZES;
BENCHMARK(FractionFreeStep)->Arg(64)->Arg(448)->Arg(2048);
BENCHMARK(ExactStep)->Arg(64)->Arg(448)->Arg(2048);

} // namespace

BENCHMARK_MAIN();
