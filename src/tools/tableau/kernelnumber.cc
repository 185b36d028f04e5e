#include "tools/tableau/kernelnumber.h"

#include <cstddef>
#include <vector>

using namespace Zelvon;

namespace {

// An Integer's digits (base 65536, least significant first) into z.
void IntegerToMpz(const Integer &i, mpz_t z) {
  const IntegerRep *rep = i.rep;
  mpz_import(z, rep->len, -1, sizeof(unsigned short), 0, 0, rep->s);
  if (rep->sgn == 0) {
    mpz_neg(z, z);
  }
}

Integer MpzToInteger(const mpz_t z) {
  if (mpz_sgn(z) == 0) {
    return Integer(0);
  }
  const size_t digits = (mpz_sizeinbase(z, 2) + 15) / 16;
  std::vector<unsigned short> buffer(digits);
  size_t count = 0;
  mpz_export(buffer.data(), &count, -1, sizeof(unsigned short), 0, 0, z);
  return Integer(Ialloc(nullptr, buffer.data(), static_cast<long>(count), mpz_sgn(z) > 0 ? 1 : 0,
                        static_cast<long>(count)));
}

// GMP's blocks of one to four limbs, the parts of the exact solves'
// numbers, kept per thread for reuse: the solves make and drop millions of
// them (a rational copied, a temporary, a factorisation's work), and the
// general allocator's path for a block freed past its own small per-thread
// cache costs many times a list's push or pop. A block is handed out again
// only for its own size, and every block comes from GMP's own functions, so
// blocks pass between threads and between the cache and those functions
// freely. A thread's cache goes back to GMP's functions when the thread
// ends; blocks freed after that go there directly.
class LimbCache {
public:
  static constexpr std::size_t Sizes = 4;
  static constexpr unsigned Depth = 4096;

  ~LimbCache() {
    t_closed = true;
    for (std::size_t words = 1; words <= Sizes; words++) {
      while (Block *block = m_heads[words]) {
        m_heads[words] = block->next;
        s_free(block, words * sizeof(mp_limb_t));
      }
    }
  }

  static void Install() {
    mp_get_memory_functions(&s_allocate, &s_reallocate, &s_free);
    mp_set_memory_functions(&Allocate, &Reallocate, &Free);
  }

private:
  struct Block {
    Block *next;
  };
  Block *m_heads[Sizes + 1] = {};
  unsigned m_counts[Sizes + 1] = {};

  static thread_local bool t_closed;
  static thread_local LimbCache t_cache;
  static void *(*s_allocate)(std::size_t);
  static void *(*s_reallocate)(void *, std::size_t, std::size_t);
  static void (*s_free)(void *, std::size_t);

  // The number of limbs of a block the cache keeps, else 0.
  static std::size_t Words(std::size_t size) {
    const std::size_t words = size / sizeof(mp_limb_t);
    return (size % sizeof(mp_limb_t) == 0 && words >= 1 && words <= Sizes && !t_closed) ? words : 0;
  }
  static void *Allocate(std::size_t size) {
    if (const std::size_t words = Words(size)) {
      LimbCache &cache = t_cache;
      if (Block *block = cache.m_heads[words]) {
        cache.m_heads[words] = block->next;
        cache.m_counts[words]--;
        return block;
      }
    }
    return s_allocate(size);
  }
  static void *Reallocate(void *block, std::size_t old, std::size_t size) {
    return s_reallocate(block, old, size);
  }
  static void Free(void *pointer, std::size_t size) {
    if (const std::size_t words = Words(size)) {
      LimbCache &cache = t_cache;
      if (cache.m_counts[words] < Depth) {
        Block *block = static_cast<Block *>(pointer);
        block->next = cache.m_heads[words];
        cache.m_heads[words] = block;
        cache.m_counts[words]++;
        return;
      }
    }
    s_free(pointer, size);
  }
};

thread_local bool LimbCache::t_closed = false;
thread_local LimbCache LimbCache::t_cache;
void *(*LimbCache::s_allocate)(std::size_t) = nullptr;
void *(*LimbCache::s_reallocate)(void *, std::size_t, std::size_t) = nullptr;
void (*LimbCache::s_free)(void *, std::size_t) = nullptr;

const bool LimbCacheInstalled = (LimbCache::Install(), true);

} // namespace

mpq_class ToKernel(const Rational &x) {
  mpq_class q;
  IntegerToMpz(x.numerator(), q.get_num_mpz_t());
  IntegerToMpz(x.denominator(), q.get_den_mpz_t());
  return q;
}

Rational FromKernel(const mpq_class &x) {
  if (sgn(x) == 0) {
    return Rational(0);
  }
  if (mpz_cmp_ui(x.get_den_mpz_t(), 1) == 0) {
    return Rational(MpzToInteger(x.get_num_mpz_t()));
  }
  return Rational(MpzToInteger(x.get_num_mpz_t()), MpzToInteger(x.get_den_mpz_t()));
}
