// Shared helpers of the exact-arithmetic tests: random operands built both
// as Integer and as GMP values, and comparison through hexadecimal text.

#ifndef ZELVON_TESTS_LIBZELVON_GMP_ORACLE_H
#define ZELVON_TESTS_LIBZELVON_GMP_ORACLE_H

#include <gmp.h>

#include <cstdint>
#include <random>
#include <string>

#include "libzelvon/integer.h"

namespace ZelvonTest {

// An mpz_t with value semantics enough for the tests.
class Mpz {
public:
  Mpz() { mpz_init(z); }
  explicit Mpz(const std::string &text, int base = 10) { mpz_init_set_str(z, text.c_str(), base); }
  Mpz(const Mpz &o) { mpz_init_set(z, o.z); }
  Mpz &operator=(const Mpz &o) {
    mpz_set(z, o.z);
    return *this;
  }
  ~Mpz() { mpz_clear(z); }
  std::string Hex() const {
    char *p = mpz_get_str(nullptr, 16, z);
    std::string s(p);
    void (*freefunc)(void *, size_t);
    mp_get_memory_functions(nullptr, nullptr, &freefunc);
    freefunc(p, s.size() + 1);
    return s;
  }
  std::string Text(int base = 10) const {
    char *p = mpz_get_str(nullptr, base, z);
    std::string s(p);
    void (*freefunc)(void *, size_t);
    mp_get_memory_functions(nullptr, nullptr, &freefunc);
    freefunc(p, s.size() + 1);
    return s;
  }
  mpz_t z;
};

inline std::string Hex(const Zelvon::Integer &x) { return Zelvon::Itoa(x, 16, 0); }

// Random operands of a given bit length: uniform digits, or digits drawn from
// values that stress carries and quotient estimates (0, 1, 0x7FFF, 0x8000,
// 0xFFFF). The top bit is set; the sign is random.
class OperandSource {
public:
  explicit OperandSource(std::uint64_t seed) : gen(seed) {}

  std::string HexDigits(int bits) {
    static const char *hex = "0123456789abcdef";
    const bool structured = (gen() % 4) == 0;
    std::string s;
    int nibbles = (bits + 3) / 4;
    for (int i = 0; i < nibbles; ++i) {
      unsigned v;
      if (structured) {
        static const unsigned picks[] = {0x0, 0x0, 0xf, 0xf, 0x7, 0x8, 0x1};
        v = picks[gen() % 7];
      } else {
        v = gen() % 16;
      }
      s += hex[v];
    }
    // Force the exact bit length.
    int topbits = bits - 4 * (nibbles - 1);
    unsigned top = (gen() % (1u << topbits)) | (1u << (topbits - 1));
    s[0] = hex[top];
    return s;
  }

  // Builds x and its oracle twin with the given bits (0 gives zero).
  void Make(int bits, Zelvon::Integer &x, Mpz &m, bool allow_negative = true) {
    std::string text = bits == 0 ? "0" : HexDigits(bits);
    if (allow_negative && bits > 0 && gen() % 2 == 0) {
      text = "-" + text;
    }
    x = Zelvon::atoI(text.c_str(), 16);
    mpz_set_str(m.z, text.c_str(), 16);
  }

  int Bits(int maxbits) { return 1 + static_cast<int>(gen() % maxbits); }

  long RandomLong() {
    switch (gen() % 6) {
    case 0:
      return LONG_MIN;
    case 1:
      return LONG_MAX;
    case 2:
      return static_cast<long>(gen() % 65536) - 32768;
    case 3:
      return static_cast<long>(gen() % 4294967296ULL) - 2147483648L;
    default:
      return static_cast<long>(gen());
    }
  }

  std::mt19937_64 gen;
};

} // namespace ZelvonTest

#endif // ZELVON_TESTS_LIBZELVON_GMP_ORACLE_H
