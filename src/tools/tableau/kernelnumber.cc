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
//
// The lists are plain thread-local data, read without a guard; the object
// that gives them back when the thread ends is made at the thread's first
// block kept.
namespace LimbCache {
constexpr std::size_t Sizes = 4;
constexpr unsigned Depth = 1 << 14;

struct Block {
  Block *next;
};
thread_local Block *t_heads[Sizes + 1];
thread_local unsigned t_counts[Sizes + 1];
thread_local bool t_closed = false, t_kept = false;
void *(*s_allocate)(std::size_t) = nullptr;
void *(*s_reallocate)(void *, std::size_t, std::size_t) = nullptr;
void (*s_free)(void *, std::size_t) = nullptr;

struct GiveBack {
  ~GiveBack() {
    t_closed = true;
    for (std::size_t words = 1; words <= Sizes; words++) {
      while (Block *block = t_heads[words]) {
        t_heads[words] = block->next;
        s_free(block, words * sizeof(mp_limb_t));
      }
      t_counts[words] = 0;
    }
  }
  void Arm() {}
};
thread_local GiveBack t_giveBack;

// The number of limbs of a block the cache keeps, else 0.
std::size_t Words(std::size_t size) {
  const std::size_t words = size / sizeof(mp_limb_t);
  return (size % sizeof(mp_limb_t) == 0 && words >= 1 && words <= Sizes && !t_closed) ? words : 0;
}

void *Allocate(std::size_t size) {
  if (const std::size_t words = Words(size)) {
    if (Block *block = t_heads[words]) {
      t_heads[words] = block->next;
      t_counts[words]--;
      return block;
    }
  }
  return s_allocate(size);
}

void *Reallocate(void *block, std::size_t old, std::size_t size) {
  return s_reallocate(block, old, size);
}

void Free(void *pointer, std::size_t size) {
  const std::size_t words = Words(size);
  if (words != 0 && t_counts[words] < Depth) {
    if (!t_kept) {
      t_kept = true;
      t_giveBack.Arm();
    }
    Block *block = static_cast<Block *>(pointer);
    block->next = t_heads[words];
    t_heads[words] = block;
    t_counts[words]++;
    return;
  }
  s_free(pointer, size);
}

// Not under the address sanitizer: a block kept for reuse would hide a
// read of it after its number was dropped.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Wanted = false;
#else
constexpr bool Wanted = true;
#endif

bool Install() {
  if (!Wanted) {
    return false;
  }
  mp_get_memory_functions(&s_allocate, &s_reallocate, &s_free);
  mp_set_memory_functions(&Allocate, &Reallocate, &Free);
  return true;
}
} // namespace LimbCache

const bool LimbCacheInstalled = LimbCache::Install();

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
