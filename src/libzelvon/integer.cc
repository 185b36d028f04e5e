#include "libzelvon/integer.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

namespace Zelvon {

IntegerRep _ZeroRep = {0, 0, 1, {0}};
IntegerRep _OneRep = {1, 0, 1, {1}};
IntegerRep _MinusOneRep = {1, 0, 0, {1}};

namespace {

// The values of magnitude 2 to kSmallShared - 1 as shared constants beside
// 0, 1 and -1: tables of payoffs hold such integers by the million, and each
// would otherwise have storage of its own. Like the three, they are copied
// by sharing and get storage of their own when written.
constexpr long kSmallShared = IntegerSmallValues::kCount;

constexpr IntegerSmallValues MakeSmallValues() {
  IntegerSmallValues values{};
  for (long v = 0; v < kSmallShared; v++) {
    const auto len = static_cast<unsigned short>(v != 0);
    const auto digit = static_cast<unsigned short>(v);
    values.positive[v] = IntegerRep{len, 0, 1, {digit}};
    values.negative[v] = IntegerRep{len, 0, static_cast<short>(v == 0), {digit}};
  }
  return values;
}

} // namespace

IntegerSmallValues _SmallValueReps = MakeSmallValues();

namespace {

typedef unsigned short Digit;
typedef std::uint32_t Wide;

const long kMaxLength = 65530;
const long kMaxBits = kMaxLength * 16;

inline bool IsShared(const IntegerRep *r) { return r->sz == 0; }

inline bool IsSmallValue(const IntegerRep *r) {
  return (r >= _SmallValueReps.positive && r < _SmallValueReps.positive + kSmallShared) ||
         (r >= _SmallValueReps.negative && r < _SmallValueReps.negative + kSmallShared);
}

// Storage of the two smallest capacities (3 and 11 digits) is kept on a
// free list per thread: the exact solvers make and drop such integers by the
// million, and the general allocator's cost per block is most of their work.
// The lists are bounded; a thread's list is released when the thread ends,
// and storage freed after that goes to the allocator.
constexpr int kSmallClasses = 2;
constexpr long kSmallCapacity[kSmallClasses] = {3, 11};
constexpr int kSmallListLimit = 1 << 14;

struct FreeBlock {
  FreeBlock *next;
};

struct SmallLists {
  FreeBlock *head[kSmallClasses];
  int count[kSmallClasses];
  bool registered, closed;
};

// Trivially destructible, so it stays usable while the thread's other
// objects are destroyed.
__attribute__((tls_model("initial-exec"))) thread_local SmallLists t_small;

inline size_t BlockBytes(long sz) { return offsetof(IntegerRep, s) + sizeof(unsigned short) * sz; }

inline int SmallClass(long sz) {
  return sz == kSmallCapacity[0] ? 0 : (sz == kSmallCapacity[1] ? 1 : -1);
}

void ReleaseSmallLists() {
  for (int c = 0; c < kSmallClasses; c++) {
    while (t_small.head[c] != nullptr) {
      FreeBlock *block = t_small.head[c];
      t_small.head[c] = block->next;
      ::operator delete(block);
    }
    t_small.count[c] = 0;
  }
  t_small.closed = true;
}

struct SmallListsRelease {
  ~SmallListsRelease() { ReleaseSmallLists(); }
};

void RegisterSmallLists() {
  static thread_local SmallListsRelease release;
  (void)&release;
  t_small.registered = true;
}

inline void *AllocateBlock(long sz) {
  const int c = SmallClass(sz);
  if (c >= 0 && t_small.head[c] != nullptr) {
    FreeBlock *block = t_small.head[c];
    t_small.head[c] = block->next;
    t_small.count[c]--;
    return block;
  }
  return ::operator new(BlockBytes(sz));
}

inline void FreeBlockOf(IntegerRep *r) {
  const int c = SmallClass(r->sz);
  if (c >= 0 && !t_small.closed && t_small.count[c] < kSmallListLimit) {
    if (!t_small.registered) {
      RegisterSmallLists();
    }
    FreeBlock *block = reinterpret_cast<FreeBlock *>(r);
    block->next = t_small.head[c];
    t_small.head[c] = block;
    t_small.count[c]++;
    return;
  }
  ::operator delete(r);
}

inline void FreeRep(IntegerRep *r) {
  // The explicit tests let the compiler see that the constants are never
  // freed where it knows the pointer.
  if (r != nullptr && r != &_ZeroRep && r != &_OneRep && r != &_MinusOneRep && !IsShared(r)) {
    FreeBlockOf(r);
  }
}

inline unsigned long Magnitude(long y) {
  return y < 0 ? 0UL - static_cast<unsigned long>(y) : static_cast<unsigned long>(y);
}

// A machine integer laid out as a representation on the stack; being shared
// (sz 0), it is never written or freed by the functions it is passed to.
class LongRep {
public:
  LongRep(unsigned long mag, int sgn) {
    u.rep.len = 0;
    u.rep.sz = 0;
    u.rep.sgn = (mag == 0) ? 1 : sgn;
    while (mag != 0) {
      u.rep.s[u.rep.len++] = static_cast<Digit>(mag & 0xFFFF);
      mag >>= 16;
    }
  }
  explicit LongRep(long y) : LongRep(Magnitude(y), y >= 0) {}
  const IntegerRep *get() const { return &u.rep; }

private:
  union {
    IntegerRep rep;
    Digit raw[3 + 4];
  } u;
};

// The exact value of a representation as a long, when it has one.
bool ExactLong(const IntegerRep *x, long &value) {
  if (x->len > 4) {
    return false;
  }
  unsigned long mag = 0;
  for (int i = x->len - 1; i >= 0; --i) {
    mag = (mag << 16) | x->s[i];
  }
  if (x->sgn) {
    if (mag > static_cast<unsigned long>(LONG_MAX)) {
      return false;
    }
    value = static_cast<long>(mag);
  } else {
    if (mag > static_cast<unsigned long>(LONG_MAX) + 1UL) {
      return false;
    }
    value = static_cast<long>(0UL - mag);
  }
  return true;
}

// Work space of n digits or limbs, on the stack up to Inline of them;
// zeroed unless asked otherwise.
template <class T, size_t Inline> class WorkSpace {
public:
  explicit WorkSpace(size_t n, bool zeroed = true) : heap(n > Inline ? n : 0) {
    ptr = n > Inline ? heap.data() : local;
    if (zeroed) {
      std::memset(ptr, 0, n * sizeof(T));
    }
  }
  WorkSpace(const WorkSpace &) = delete;
  WorkSpace &operator=(const WorkSpace &) = delete;
  T *data() { return ptr; }
  T &operator[](size_t i) { return ptr[i]; }

private:
  T local[Inline];
  std::vector<T> heap;
  T *ptr;
};

using Scratch = WorkSpace<Digit, 320>;

int docmp(const Digit *x, const Digit *y, int l) {
  for (int i = l - 1; i >= 0; --i) {
    int diff = static_cast<int>(x[i]) - static_cast<int>(y[i]);
    if (diff != 0) {
      return diff;
    }
  }
  return 0;
}

// Divides x (xl digits) by the digit y into q (may be x or null) and returns
// the remainder.
Digit unscale(const Digit *x, int xl, Digit y, Digit *q) {
  if (xl == 0 || y == 1) {
    return 0;
  }
  Wide rem = 0;
  for (int i = xl - 1; i >= 0; --i) {
    Wide t = (rem << 16) | x[i];
    if (q != nullptr) {
      q[i] = static_cast<Digit>(t / y);
    }
    rem = t % y;
  }
  return static_cast<Digit>(rem);
}

// Long division and gcd work on limbs: pairs of digits, the low digit first,
// with 64-bit intermediates. Limbs are formed from the digits and written
// back; the digits in memory never change form.
typedef std::uint32_t Limb;
typedef std::uint64_t DoubleLimb;

using LimbScratch = WorkSpace<Limb, 160>;

inline int LimbCount(int digits) { return (digits + 1) / 2; }

// The length of a limb string (low limb first) without its high zero limbs;
// for limbs of either width.
template <class L> int TrimLimbs(const L *a, int n) {
  while (n > 0 && a[n - 1] == 0) {
    --n;
  }
  return n;
}

// -1, 0 or 1 as a is below, equal to or above b; both trimmed.
template <class L> int CompareLimbs(const L *a, int an, const L *b, int bn) {
  if (an != bn) {
    return an < bn ? -1 : 1;
  }
  for (int i = an - 1; i >= 0; --i) {
    if (a[i] != b[i]) {
      return a[i] < b[i] ? -1 : 1;
    }
  }
  return 0;
}

void ToLimbs(const Digit *s, int len, Limb *out) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // Two digits in memory are one limb.
  std::memcpy(out, s, static_cast<size_t>(len / 2) * 2 * sizeof(Digit));
  if (len % 2 != 0) {
    out[len / 2] = s[len - 1];
  }
  return;
#endif
  const int pairs = len / 2;
  for (int k = 0; k < pairs; ++k) {
    out[k] = static_cast<Limb>(s[2 * k]) | (static_cast<Limb>(s[2 * k + 1]) << 16);
  }
  if (len % 2 != 0) {
    out[pairs] = s[len - 1];
  }
}

// Writes the low `len` digits of the limbs.
void FromLimbs(const Limb *l, Digit *out, int len) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::memcpy(out, l, static_cast<size_t>(len) * sizeof(Digit));
  return;
#endif
  for (int i = 0; i < len; ++i) {
    out[i] = static_cast<Digit>(l[i / 2] >> (16 * (i % 2)));
  }
}

int LeadingZeros(Limb x) { return __builtin_clz(x); }

// Knuth's algorithm D in base 2^32: u (m limbs) by v (n >= 2 limbs, top limb
// nonzero, m >= n). The quotient (m - n + 1 limbs) goes to q and the
// remainder (n limbs) to r when they are not null.
void DivideLimbs(const Limb *u, int m, const Limb *v, int n, Limb *q, Limb *r) {
  const int shift = LeadingZeros(v[n - 1]);
  LimbScratch vn(n, false), un(m + 1, false);
  for (int i = n - 1; i > 0; --i) {
    vn[i] = shift == 0 ? v[i] : (v[i] << shift) | (v[i - 1] >> (32 - shift));
  }
  vn[0] = v[0] << shift;
  un[m] = shift == 0 ? 0 : u[m - 1] >> (32 - shift);
  for (int i = m - 1; i > 0; --i) {
    un[i] = shift == 0 ? u[i] : (u[i] << shift) | (u[i - 1] >> (32 - shift));
  }
  un[0] = u[0] << shift;
  const DoubleLimb base = DoubleLimb(1) << 32;
  const DoubleLimb top = vn[n - 1], next = vn[n - 2];
  for (int j = m - n; j >= 0; --j) {
    const DoubleLimb numerator = (static_cast<DoubleLimb>(un[j + n]) << 32) | un[j + n - 1];
    DoubleLimb qhat = numerator / top;
    DoubleLimb rhat = numerator - qhat * top;
    while (qhat >= base || qhat * next > ((rhat << 32) | un[j + n - 2])) {
      --qhat;
      rhat += top;
      if (rhat >= base) {
        break;
      }
    }
    // un[j .. j+n] -= qhat * vn.
    std::int64_t borrow = 0;
    DoubleLimb carry = 0;
    for (int i = 0; i < n; ++i) {
      const DoubleLimb p = qhat * vn[i] + carry;
      carry = p >> 32;
      const std::int64_t t = static_cast<std::int64_t>(un[i + j]) - borrow -
                             static_cast<std::int64_t>(static_cast<Limb>(p));
      un[i + j] = static_cast<Limb>(t);
      borrow = t < 0 ? 1 : 0;
    }
    const std::int64_t t =
        static_cast<std::int64_t>(un[j + n]) - borrow - static_cast<std::int64_t>(carry);
    un[j + n] = static_cast<Limb>(t);
    if (t < 0) {
      // qhat was one too large: add the divisor back.
      --qhat;
      DoubleLimb c = 0;
      for (int i = 0; i < n; ++i) {
        const DoubleLimb sum = static_cast<DoubleLimb>(un[i + j]) + vn[i] + c;
        un[i + j] = static_cast<Limb>(sum);
        c = sum >> 32;
      }
      un[j + n] = static_cast<Limb>(un[j + n] + c);
    }
    if (q != nullptr) {
      q[j] = static_cast<Limb>(qhat);
    }
  }
  if (r != nullptr) {
    for (int i = 0; i < n - 1; ++i) {
      r[i] = shift == 0 ? un[i] : (un[i] >> shift) | (un[i + 1] << (32 - shift));
    }
    r[n - 1] = un[n - 1] >> shift;
  }
}

// u (m limbs) by the single limb d: quotient to q (m limbs) when not null;
// returns the remainder.
Limb DivideByLimb(const Limb *u, int m, Limb d, Limb *q) {
  DoubleLimb rem = 0;
  for (int i = m - 1; i >= 0; --i) {
    const DoubleLimb cur = (rem << 32) | u[i];
    if (q != nullptr) {
      q[i] = static_cast<Limb>(cur / d);
    }
    rem = cur % d;
  }
  return static_cast<Limb>(rem);
}

// Divides the magnitude x (xl digits) by y (yl >= 2 digits, top digit
// nonzero, xl >= yl). The quotient (xl - yl + 1 digits) goes to q and the
// remainder (yl digits) to rem when they are not null; neither may overlap x
// or y.
void LongDivide(const Digit *x, int xl, const Digit *y, int yl, Digit *q, Digit *rem) {
  const int m = LimbCount(xl), n = LimbCount(yl);
  LimbScratch u(m, false), v(n, false), ql(m - n + 1, false), rl(n, false);
  ToLimbs(x, xl, u.data());
  ToLimbs(y, yl, v.data());
  if (n == 1) {
    rl[0] = DivideByLimb(u.data(), m, v[0], ql.data());
  } else {
    DivideLimbs(u.data(), m, v.data(), n, ql.data(), rl.data());
  }
  if (q != nullptr) {
    const int qdigits = xl - yl + 1;
    const int have = 2 * (m - n + 1) < qdigits ? 2 * (m - n + 1) : qdigits;
    FromLimbs(ql.data(), q, have);
    for (int i = have; i < qdigits; ++i) {
      q[i] = 0;
    }
  }
  if (rem != nullptr) {
    FromLimbs(rl.data(), rem, yl);
  }
}

// Quotient and remainder of x / y into *q and *r (either may be null, and
// either may be x or y).
void DivMod(const IntegerRep *x, const IntegerRep *y, IntegerRep **q, IntegerRep **r) {
  const int xl = x->len, yl = y->len;
  if (yl == 0) {
    throw ZeroDivideException();
  }
  const int xsgn = x->sgn;
  const int samesign = (x->sgn == y->sgn) ? 1 : 0;
  const int comp = ucompare(x, y);
  if (comp < 0) {
    if (r != nullptr) {
      *r = Icopy(*r, x);
    }
    if (q != nullptr) {
      *q = Icopy_zero(*q);
    }
    return;
  }
  if (comp == 0) {
    if (q != nullptr) {
      *q = Icopy_one(*q, samesign);
    }
    if (r != nullptr) {
      *r = Icopy_zero(*r);
    }
    return;
  }
  if (yl == 1) {
    const Digit d = y->s[0];
    Digit rem;
    if (q != nullptr) {
      IntegerRep *quot = Ialloc(*q, x->s, xl, samesign, xl);
      rem = unscale(quot->s, xl, d, quot->s);
      Icheck(quot);
      *q = quot;
    } else {
      rem = unscale(x->s, xl, d, nullptr);
    }
    if (r != nullptr) {
      *r = Icopy_long(*r, xsgn ? static_cast<long>(rem) : -static_cast<long>(rem));
    }
    return;
  }
  const int ql = xl - yl + 1;
  Scratch qv(q != nullptr ? ql : 0), rv(r != nullptr ? yl : 0);
  LongDivide(x->s, xl, y->s, yl, q != nullptr ? qv.data() : nullptr,
             r != nullptr ? rv.data() : nullptr);
  if (q != nullptr) {
    *q = Ialloc(*q, qv.data(), ql, samesign, ql);
    Icheck(*q);
  }
  if (r != nullptr) {
    *r = Ialloc(*r, rv.data(), yl, xsgn, yl);
    Icheck(*r);
  }
}

int BitLength(const Digit *s, int len) {
  if (len == 0) {
    return 0;
  }
  int bits = 16 * (len - 1);
  for (Wide top = s[len - 1]; top != 0; top >>= 1) {
    ++bits;
  }
  return bits;
}

// a * 2^s as digits; for negative s, sticky is set when the bits shifted
// out are not all zero.
std::vector<Digit> ShiftedMagnitude(const Digit *a, int al, long s, bool &sticky) {
  std::vector<Digit> num;
  if (s >= 0) {
    const long dw = s / 16, bw = s % 16;
    num.assign(al + dw + 1, 0);
    for (int i = 0; i < al; ++i) {
      Wide t = static_cast<Wide>(a[i]) << bw;
      num[i + dw] |= static_cast<Digit>(t & 0xFFFF);
      num[i + dw + 1] |= static_cast<Digit>(t >> 16);
    }
    return num;
  }
  const long shift = -s, dw = shift / 16, bw = shift % 16;
  for (long i = 0; i < dw && !sticky; ++i) {
    sticky = a[i] != 0;
  }
  if (bw != 0 && (a[dw] & ((1u << bw) - 1)) != 0) {
    sticky = true;
  }
  num.assign(al - dw, 0);
  for (long i = dw; i < al; ++i) {
    Wide t = static_cast<Wide>(a[i]) >> bw;
    if (i + 1 < al) {
      t |= (static_cast<Wide>(a[i + 1]) << (16 - bw)) & 0xFFFF;
    }
    num[i - dw] = static_cast<Digit>(t & 0xFFFF);
  }
  return num;
}

// The double nearest to q * 2^-s, ties to even, where sticky says that the
// exact value lies above q * 2^-s; q has 55 or 56 bits.
double RoundScaled(std::uint64_t q, long s, bool sticky) {
  int L = 0;
  for (std::uint64_t t = q; t != 0; t >>= 1) {
    ++L;
  }
  const long E = L - 1 - s; // the value lies in [2^E, 2^(E+1))
  if (E > 1023) {
    return HUGE_VAL;
  }
  long keep = 53;
  if (E < -1022) {
    keep = E + 1075;
  }
  if (keep < 0) {
    return 0.0;
  }
  const long drop = L - keep;
  std::uint64_t m = q >> drop;
  const std::uint64_t rest = q & ((std::uint64_t(1) << drop) - 1);
  const std::uint64_t half = std::uint64_t(1) << (drop - 1);
  if (rest > half || (rest == half && (sticky || (m & 1)))) {
    ++m;
  }
  return std::ldexp(static_cast<double>(m), static_cast<int>(drop - s));
}

// The quotient of two nonzero magnitudes, correctly rounded (ties to even).
double RoundedQuotient(const Digit *a, int al, const Digit *b, int bl) {
  // Three digits are below 2^48: the bit lengths are needed only beyond.
  const bool small = al <= 3 && bl <= 3;
  const int abits = small ? 0 : BitLength(a, al), bbits = small ? 0 : BitLength(b, bl);
  if (small || (abits <= 53 && bbits <= 53)) {
    // Both are exact doubles, and IEEE division rounds correctly.
    std::uint64_t av = 0, bv = 0;
    for (int i = al - 1; i >= 0; --i) {
      av = (av << 16) | a[i];
    }
    for (int i = bl - 1; i >= 0; --i) {
      bv = (bv << 16) | b[i];
    }
    return static_cast<double>(av) / static_cast<double>(bv);
  }
  const long e = static_cast<long>(abits) - bbits;
  if (e > 1025) {
    return HUGE_VAL;
  }
  if (e < -1077) {
    return 0.0;
  }
  // q = floor(a * 2^s / b) lies in [2^54, 2^56); sticky records what it lost.
  const long s = 55 - e;
  bool sticky = false;
  std::vector<Digit> num = ShiftedMagnitude(a, al, s, sticky);
  int nl = static_cast<int>(num.size());
  while (nl > 0 && num[nl - 1] == 0) {
    --nl;
  }
  std::vector<Digit> quot(nl + 1, 0);
  if (bl == 1) {
    sticky = unscale(num.data(), nl, b[0], quot.data()) != 0 || sticky;
    if (b[0] == 1) {
      std::memcpy(quot.data(), num.data(), nl * sizeof(Digit));
    }
  } else {
    std::vector<Digit> rem(bl);
    LongDivide(num.data(), nl, b, bl, quot.data(), rem.data());
    for (int i = 0; i < bl && !sticky; ++i) {
      sticky = rem[i] != 0;
    }
  }
  std::uint64_t q = 0;
  for (int i = 3; i >= 0; --i) {
    q = (q << 16) | (i < static_cast<int>(quot.size()) ? quot[i] : 0);
  }
  return RoundScaled(q, s, sticky);
}

// Delivers a result computed into fresh storage t at the length limit: r
// is released only when t fits, so a failure leaves r as it was.
IntegerRep *DeliverAtLimit(IntegerRep *t, IntegerRep *r) {
  if (t->len > kMaxLength) {
    FreeRep(t);
    throw IntegerOverflowException();
  }
  if (r != t) {
    FreeRep(r);
  }
  return t;
}

} // namespace

void Ifree(IntegerRep *r) { FreeRep(r); }

//------------------------------------------------------------------------
// Storage
//------------------------------------------------------------------------

// One digit beyond the limit is granted to work storage whose top digit an
// operation may leave zero; add and multiply check what they deliver.
IntegerRep *Inew(long newlen) {
  if (newlen > kMaxLength + 1) {
    throw IntegerOverflowException();
  }
  const long need = (newlen < 0 ? 0 : newlen) + 1;
  long sz = 3;
  while (sz < need && sz < kMaxLength + 1) {
    sz = 2 * sz + 5;
  }
  IntegerRep *rep = static_cast<IntegerRep *>(AllocateBlock(sz));
  rep->sz = static_cast<unsigned short>(sz);
  return rep;
}

IntegerRep *Ialloc(IntegerRep *old, const unsigned short *src, long srclen, int newsgn,
                   long newlen) {
  IntegerRep *rep = (old == nullptr || IsShared(old) || newlen > old->sz) ? Inew(newlen) : old;
  if (srclen > newlen) {
    srclen = newlen;
  }
  rep->len = static_cast<unsigned short>(newlen);
  rep->sgn = static_cast<short>(newsgn);
  if (srclen > 0 && src != rep->s) {
    std::memmove(rep->s, src, srclen * sizeof(Digit));
  }
  if (newlen > srclen) {
    std::memset(rep->s + srclen, 0, (newlen - srclen) * sizeof(Digit));
  }
  if (rep != old) {
    FreeRep(old);
  }
  return rep;
}

IntegerRep *Icalloc(IntegerRep *old, long newlen) { return Ialloc(old, nullptr, 0, 1, newlen); }

namespace {

// Storage for newlen digits whose contents the caller writes: old when its
// capacity suffices (as Ialloc does), the digits left as they are.
IntegerRep *Ireserve(IntegerRep *old, long newlen, int newsgn) {
  IntegerRep *rep = (old == nullptr || IsShared(old) || newlen > old->sz) ? Inew(newlen) : old;
  rep->len = static_cast<unsigned short>(newlen);
  rep->sgn = static_cast<short>(newsgn);
  if (rep != old) {
    FreeRep(old);
  }
  return rep;
}

} // namespace

IntegerRep *Iresize(IntegerRep *old, long newlen) {
  if (old == nullptr) {
    return Icalloc(nullptr, newlen);
  }
  const long oldlen = old->len;
  return Ialloc(old, old->s, oldlen < newlen ? oldlen : newlen, old->sgn, newlen);
}

IntegerRep *Icopy(IntegerRep *old, const IntegerRep *src) {
  if (old == src) {
    return old;
  }
  return Ialloc(old, src->s, src->len, src->sgn, src->len);
}

IntegerRep *Icopy_ulong(IntegerRep *old, unsigned long x) {
  LongRep t(x, 1);
  return Ialloc(old, t.get()->s, t.get()->len, 1, t.get()->len);
}

IntegerRep *Icopy_long(IntegerRep *old, long x) {
  LongRep t(x);
  return Ialloc(old, t.get()->s, t.get()->len, t.get()->sgn, t.get()->len);
}

IntegerRep *Icopy_zero(IntegerRep *old) {
  if (old == nullptr || IsShared(old)) {
    return &_ZeroRep;
  }
  old->len = 0;
  old->sgn = 1;
  return old;
}

IntegerRep *Icopy_one(IntegerRep *old, int newsgn) {
  if (old == nullptr || IsShared(old)) {
    return newsgn ? &_OneRep : &_MinusOneRep;
  }
  old->len = 1;
  old->sgn = static_cast<short>(newsgn);
  old->s[0] = 1;
  return old;
}

void Icheck(IntegerRep *rep) {
  int l = rep->len;
  while (l > 0 && rep->s[l - 1] == 0) {
    --l;
  }
  if (l != rep->len) {
    rep->len = static_cast<unsigned short>(l);
  }
  if (l == 0 && rep->sgn != 1) {
    rep->sgn = 1;
  }
}

//------------------------------------------------------------------------
// Machine conversions
//------------------------------------------------------------------------

long Itolong(const IntegerRep *rep) {
  if (rep->len == 0) {
    return 0;
  }
  if (rep->len == 1) {
    return rep->sgn ? static_cast<long>(rep->s[0]) : -static_cast<long>(rep->s[0]);
  }
  if (rep->len == 2 && rep->s[1] <= 0x7FFF) {
    long v = (static_cast<long>(rep->s[1]) << 16) | rep->s[0];
    return rep->sgn ? v : -v;
  }
  return rep->sgn ? 2147483647L : -2147483648L;
}

int Iislong(const IntegerRep *rep) {
  if (rep->len <= 1) {
    return 1;
  }
  if (rep->len > 2) {
    return 0;
  }
  if (rep->s[1] < 0x8000) {
    return 1;
  }
  return (rep->s[1] == 0x8000 && !rep->sgn && rep->s[0] == 0) ? 1 : 0;
}

double Itodouble(const IntegerRep *rep) {
  if (rep->len == 0) {
    return 0.0;
  }
  static const Digit one = 1;
  double d = RoundedQuotient(rep->s, rep->len, &one, 1);
  return rep->sgn ? d : -d;
}

int Iisdouble(const IntegerRep *rep) { return std::isfinite(Itodouble(rep)) ? 1 : 0; }

//------------------------------------------------------------------------
// Comparison
//------------------------------------------------------------------------

int compare(const IntegerRep *x, const IntegerRep *y) {
  int diff = x->sgn - y->sgn;
  if (diff == 0) {
    diff = x->len - y->len;
    if (diff == 0) {
      diff = docmp(x->s, y->s, x->len);
    }
    if (!x->sgn) {
      diff = -diff;
    }
  }
  return diff;
}

int compare(const IntegerRep *x, long y) { return compare(x, LongRep(y).get()); }

int ucompare(const IntegerRep *x, const IntegerRep *y) {
  int diff = x->len - y->len;
  if (diff == 0) {
    diff = docmp(x->s, y->s, x->len);
  }
  return diff;
}

int ucompare(const IntegerRep *x, long y) { return ucompare(x, LongRep(y).get()); }

//------------------------------------------------------------------------
// Addition and multiplication
//------------------------------------------------------------------------

IntegerRep *add(const IntegerRep *x, int negatex, const IntegerRep *y, int negatey, IntegerRep *r) {
  const int xl = x->len, yl = y->len;
  const int xsgn = (negatex && xl > 0) ? !x->sgn : x->sgn;
  const int ysgn = (negatey && yl > 0) ? !y->sgn : y->sgn;
  if (yl == 0) {
    return Ialloc(r, x->s, xl, xsgn, xl);
  }
  if (xl == 0) {
    return Ialloc(r, y->s, yl, ysgn, yl);
  }
  const bool xr = (x == r), yr = (y == r);
  if (xsgn == ysgn) {
    const int rl = (xl > yl ? xl : yl) + 1;
    if (rl > kMaxLength && r != nullptr) {
      return DeliverAtLimit(add(x, negatex, y, negatey, nullptr), r);
    }
    r = (xr || yr) ? Iresize(r, rl) : Icalloc(r, rl);
    const Digit *as = xr ? r->s : x->s;
    const Digit *bs = yr ? r->s : y->s;
    int al = xl, bl = yl;
    if (al < bl) {
      std::swap(as, bs);
      std::swap(al, bl);
    }
    Wide carry = 0;
    int i = 0;
    for (; i < bl; ++i) {
      Wide t = static_cast<Wide>(as[i]) + bs[i] + carry;
      r->s[i] = static_cast<Digit>(t & 0xFFFF);
      carry = t >> 16;
    }
    for (; i < al; ++i) {
      Wide t = static_cast<Wide>(as[i]) + carry;
      r->s[i] = static_cast<Digit>(t & 0xFFFF);
      carry = t >> 16;
    }
    r->s[al] = static_cast<Digit>(carry);
    r->sgn = static_cast<short>(xsgn);
  } else {
    const int comp = ucompare(x, y);
    if (comp == 0) {
      return Icopy_zero(r);
    }
    const int rl = xl > yl ? xl : yl;
    r = (xr || yr) ? Iresize(r, rl) : Icalloc(r, rl);
    const Digit *as = xr ? r->s : x->s;
    const Digit *bs = yr ? r->s : y->s;
    int al = xl, bl = yl, rsgn = xsgn;
    if (comp < 0) {
      std::swap(as, bs);
      std::swap(al, bl);
      rsgn = ysgn;
    }
    Wide borrow = 0;
    int i = 0;
    for (; i < bl; ++i) {
      const Wide t = static_cast<Wide>(as[i]) - bs[i] - borrow;
      r->s[i] = static_cast<Digit>(t & 0xFFFF);
      borrow = t >> 31; // 1 when the difference wrapped
    }
    for (; i < al; ++i) {
      const Wide t = static_cast<Wide>(as[i]) - borrow;
      r->s[i] = static_cast<Digit>(t & 0xFFFF);
      borrow = t >> 31;
    }
    r->sgn = static_cast<short>(rsgn);
  }
  Icheck(r);
  return r;
}

IntegerRep *add(const IntegerRep *x, int negatex, long y, IntegerRep *r) {
  return add(x, negatex, LongRep(y).get(), 0, r);
}

namespace {

// Multiplication and the exact step work on limbs of four digits with
// 128-bit products: they need no quotient estimates, only products and
// differences.
typedef unsigned long long Limb64;
typedef unsigned __int128 Wide128;

using Limb64Scratch = WorkSpace<Limb64, 96>;

// The magnitude of a value of at most four digits.
inline unsigned long long SmallMagnitude(const IntegerRep *x) {
  unsigned long long m = 0;
  for (int i = x->len - 1; i >= 0; --i) {
    m = (m << 16) | x->s[i];
  }
  return m;
}

// Writes a nonzero magnitude of at most 128 bits with the sign into r (which
// may be an operand already read) and returns the representation.
IntegerRep *FromWide128(Wide128 magnitude, int sgn, IntegerRep *r) {
  const Limb64 high = static_cast<Limb64>(magnitude >> 64);
  const Limb64 low = static_cast<Limb64>(magnitude);
  const int digits = high != 0 ? 4 + (64 - __builtin_clzll(high) + 15) / 16
                               : (64 - __builtin_clzll(low) + 15) / 16;
  r = Ireserve(r, digits, sgn);
  for (int i = 0; i < digits; ++i) {
    r->s[i] = static_cast<Digit>(magnitude >> (16 * i));
  }
  return r;
}

inline int Limb64Count(int digits) { return (digits + 3) / 4; }

void ToLimbs64(const Digit *s, int len, Limb64 *out) {
  const int n = Limb64Count(len);
  if (n == 0) {
    return;
  }
  out[n - 1] = 0;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::memcpy(out, s, static_cast<size_t>(len) * sizeof(Digit));
#else
  for (int i = 0; i < n; ++i) {
    out[i] = 0;
  }
  for (int i = 0; i < len; ++i) {
    out[i / 4] |= static_cast<Limb64>(s[i]) << (16 * (i % 4));
  }
#endif
}

void FromLimbs64(const Limb64 *l, Digit *out, int len) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::memcpy(out, l, static_cast<size_t>(len) * sizeof(Digit));
#else
  for (int i = 0; i < len; ++i) {
    out[i] = static_cast<Digit>(l[i / 4] >> (16 * (i % 4)));
  }
#endif
}

// p (an + bn limbs, zero) = a * b.
void Multiply64(const Limb64 *a, int an, const Limb64 *b, int bn, Limb64 *p) {
  for (int i = 0; i < an; ++i) {
    const Limb64 ai = a[i];
    if (ai == 0) {
      continue;
    }
    Limb64 carry = 0;
    for (int j = 0; j < bn; ++j) {
      const Wide128 t = static_cast<Wide128>(ai) * b[j] + p[i + j] + carry;
      p[i + j] = static_cast<Limb64>(t);
      carry = static_cast<Limb64>(t >> 64);
    }
    p[i + bn] = carry;
  }
}

// a >>= bits on n limbs.
void ShiftRight64(Limb64 *a, int n, int bits) {
  if (bits == 0) {
    return;
  }
  const int k = bits / 64, b = bits % 64;
  for (int i = 0; i < n; ++i) {
    const Limb64 lo = i + k < n ? a[i + k] : 0;
    const Limb64 hi = i + k + 1 < n ? a[i + k + 1] : 0;
    a[i] = b == 0 ? lo : (lo >> b) | (hi << (64 - b));
  }
}

} // namespace

IntegerRep *multiply(const IntegerRep *x, const IntegerRep *y, IntegerRep *r) {
  const int xl = x->len, yl = y->len;
  const int rsgn = (x->sgn == y->sgn) ? 1 : 0;
  if (xl == 0 || yl == 0) {
    return Icopy_zero(r);
  }
  if (xl == 1 && x->s[0] == 1) {
    r = Ialloc(r, y->s, yl, rsgn, yl);
    return r;
  }
  if (yl == 1 && y->s[0] == 1) {
    r = Ialloc(r, x->s, xl, rsgn, xl);
    return r;
  }
  if (xl <= 4 && yl <= 4) {
    // Both fit a machine word: one 128-bit product.
    return FromWide128(static_cast<Wide128>(SmallMagnitude(x)) * SmallMagnitude(y), rsgn, r);
  }
  const int rl = xl + yl;
  if (rl - 1 > kMaxLength) {
    throw IntegerOverflowException();
  }
  if (rl > kMaxLength && r != nullptr) {
    return DeliverAtLimit(multiply(x, y, nullptr), r);
  }
  // The operands are read into limbs first, so r may be either of them.
  const int xn = Limb64Count(xl), yn = Limb64Count(yl);
  Limb64Scratch a(static_cast<size_t>(xn), false), b(static_cast<size_t>(yn), false);
  Limb64Scratch p(static_cast<size_t>(xn + yn));
  ToLimbs64(x->s, xl, a.data());
  ToLimbs64(y->s, yl, b.data());
  if (xn <= yn) {
    Multiply64(a.data(), xn, b.data(), yn, p.data());
  } else {
    Multiply64(b.data(), yn, a.data(), xn, p.data());
  }
  r = Ireserve(r, rl, rsgn);
  FromLimbs64(p.data(), r->s, rl);
  Icheck(r);
  return r;
}

IntegerRep *multiply(const IntegerRep *x, long y, IntegerRep *r) {
  return multiply(x, LongRep(y).get(), r);
}

//------------------------------------------------------------------------
// Division
//------------------------------------------------------------------------

IntegerRep *div(const IntegerRep *x, const IntegerRep *y, IntegerRep *q) {
  DivMod(x, y, &q, nullptr);
  return q;
}

IntegerRep *div(const IntegerRep *x, long y, IntegerRep *q) { return div(x, LongRep(y).get(), q); }

IntegerRep *mod(const IntegerRep *x, const IntegerRep *y, IntegerRep *r) {
  DivMod(x, y, nullptr, &r);
  return r;
}

IntegerRep *mod(const IntegerRep *x, long y, IntegerRep *r) { return mod(x, LongRep(y).get(), r); }

//------------------------------------------------------------------------
// Shifts and bits
//------------------------------------------------------------------------

IntegerRep *lshift(const IntegerRep *x, long y, IntegerRep *r) {
  const int xl = x->len;
  if (xl == 0 || y == 0) {
    return Ialloc(r, x->s, xl, x->sgn, xl);
  }
  const bool xr = (x == r);
  if (y > 0) {
    if (y > kMaxBits || BitLength(x->s, xl) + y > kMaxBits) {
      throw IntegerOverflowException();
    }
    const long dw = y / 16, bw = y % 16;
    const long rl = xl + dw + 1;
    const int xsgn = x->sgn;
    r = xr ? Iresize(r, rl) : Icalloc(r, rl);
    const Digit *src = xr ? r->s : x->s;
    r->s[xl + dw] = 0;
    for (int i = xl - 1; i >= 0; --i) {
      const Wide a = src[i];
      if (bw != 0) {
        r->s[i + dw + 1] |= static_cast<Digit>(a >> (16 - bw));
        r->s[i + dw] = static_cast<Digit>((a << bw) & 0xFFFF);
      } else {
        r->s[i + dw] = static_cast<Digit>(a);
      }
    }
    for (long i = 0; i < dw; ++i) {
      r->s[i] = 0;
    }
    r->sgn = static_cast<short>(xsgn);
  } else {
    const unsigned long shift = Magnitude(y);
    if (shift >= static_cast<unsigned long>(xl) * 16) {
      return Icopy_zero(r);
    }
    const long dw = static_cast<long>(shift / 16), bw = static_cast<long>(shift % 16);
    const long rl = xl - dw;
    const int xsgn = x->sgn;
    r = xr ? Iresize(r, xl) : Icalloc(r, rl);
    const Digit *src = xr ? r->s : x->s;
    for (long i = 0; i < rl; ++i) {
      Wide t = static_cast<Wide>(src[i + dw]) >> bw;
      if (bw != 0 && i + dw + 1 < xl) {
        t |= (static_cast<Wide>(src[i + dw + 1]) << (16 - bw)) & 0xFFFF;
      }
      r->s[i] = static_cast<Digit>(t);
    }
    r->len = static_cast<unsigned short>(rl);
    r->sgn = static_cast<short>(xsgn);
  }
  Icheck(r);
  return r;
}

IntegerRep *lshift(const IntegerRep *x, const IntegerRep *yy, int negatey, IntegerRep *r) {
  long y = Itolong(yy);
  return lshift(x, negatey ? -y : y, r);
}

IntegerRep *bitop(const IntegerRep *x, const IntegerRep *y, IntegerRep *r, char op) {
  if (op != '&' && op != '|' && op != '^') {
    throw ValueException();
  }
  const int xl = x->len, yl = y->len, xsgn = x->sgn;
  const int rl = xl > yl ? xl : yl;
  const bool xr = (x == r), yr = (y == r);
  r = (xr || yr) ? Iresize(r, rl) : Icalloc(r, rl);
  const Digit *as = xr ? r->s : x->s;
  const Digit *bs = yr ? r->s : y->s;
  for (int i = 0; i < rl; ++i) {
    const Digit a = i < xl ? as[i] : 0;
    const Digit b = i < yl ? bs[i] : 0;
    Digit v = 0;
    if (op == '&') {
      v = a & b;
    } else if (op == '|') {
      v = a | b;
    } else {
      v = a ^ b;
    }
    r->s[i] = v;
  }
  r->sgn = static_cast<short>(xsgn);
  Icheck(r);
  return r;
}

IntegerRep *bitop(const IntegerRep *x, long y, IntegerRep *r, char op) {
  return bitop(x, LongRep(y).get(), r, op);
}

IntegerRep *Compl(const IntegerRep *src, IntegerRep *r) {
  const int l = src->len;
  r = Ialloc(r, src->s, l, src->sgn, l);
  if (l == 0) {
    return r;
  }
  for (int i = 0; i < l - 1; ++i) {
    r->s[i] = static_cast<Digit>(~r->s[i]);
  }
  Wide top = r->s[l - 1], mask = 0;
  for (Wide t = top; t != 0; t >>= 1) {
    mask = (mask << 1) | 1;
  }
  r->s[l - 1] = static_cast<Digit>(~top & mask);
  Icheck(r);
  return r;
}

//------------------------------------------------------------------------
// Sign, power, gcd, bit length
//------------------------------------------------------------------------

IntegerRep *abs(const IntegerRep *src, IntegerRep *dest) {
  return Ialloc(dest, src->s, src->len, 1, src->len);
}

IntegerRep *negate(const IntegerRep *src, IntegerRep *dest) {
  const int sgn = src->len > 0 ? !src->sgn : 1;
  return Ialloc(dest, src->s, src->len, sgn, src->len);
}

IntegerRep *power(const IntegerRep *x, long y, IntegerRep *r) {
  const int xl = x->len;
  const int sgn = (x->sgn || (y & 1) == 0) ? 1 : 0;
  if (y == 0 || (xl == 1 && x->s[0] == 1)) {
    return Icopy_one(r, sgn);
  }
  if (xl == 0 && y < 0) {
    throw ZeroDivideException();
  }
  if (xl == 0 || y < 0) {
    return Icopy_zero(r);
  }
  if (y == 1) {
    return Icopy(r, x);
  }
  // |x| >= 2, so the result has at least lg(x)*y + 1 bits.
  const long xlg = lg(x);
  if (y > kMaxBits || xlg * y + 1 > kMaxBits) {
    throw IntegerOverflowException();
  }
  long est = (xlg + 1) * y / 16 + 2;
  if (est > kMaxLength) {
    est = kMaxLength;
  }
  // Built apart from r, which keeps its old value if the result overflows.
  Integer base(Ialloc(nullptr, x->s, xl, 1, est));
  base.rep->len = static_cast<unsigned short>(xl);
  Integer result(Icalloc(nullptr, est));
  result.rep->len = 1;
  result.rep->s[0] = 1;
  for (;;) {
    if (y & 1) {
      result.rep = multiply(result.rep, base.rep, result.rep);
    }
    y >>= 1;
    if (y == 0) {
      break;
    }
    base.rep = multiply(base.rep, base.rep, base.rep);
  }
  result.rep->sgn = static_cast<short>(sgn);
  Icheck(result.rep);
  IntegerRep *out = result.rep;
  result.rep = &_ZeroRep;
  FreeRep(r);
  return out;
}

namespace {

const int kWideDigits = 8; // digits of a 128-bit machine value

Wide128 ToWide(const Digit *s, int len) {
  Wide128 v = 0;
  for (int i = len - 1; i >= 0; --i) {
    v = (v << 16) | s[i];
  }
  return v;
}

Wide128 ToWide(const IntegerRep *x) { return ToWide(x->s, x->len); }

int TrailingZeros(Wide128 v) {
  const std::uint64_t low = static_cast<std::uint64_t>(v);
  return low != 0 ? __builtin_ctzll(low)
                  : 64 + __builtin_ctzll(static_cast<std::uint64_t>(v >> 64));
}

// Stein's method on nonzero machine values.
Wide128 WideGcd(Wide128 u, Wide128 v) {
  const int k = TrailingZeros(u | v);
  u >>= TrailingZeros(u);
  do {
    v >>= TrailingZeros(v);
    if (u > v) {
      std::swap(u, v);
    }
    v -= u;
  } while (v != 0);
  return u << k;
}

} // namespace

namespace {

int BitLengthLimbs(const Limb *a, int n) { return n == 0 ? 0 : 32 * n - LeadingZeros(a[n - 1]); }

// Bits shift .. shift + 31 of a.
std::uint64_t BitsAt(const Limb *a, int n, int shift) {
  const int k = shift / 32, b = shift % 32;
  std::uint64_t v = 0;
  if (k < n) {
    v = a[k] >> b;
  }
  if (b != 0 && k + 1 < n) {
    v |= static_cast<std::uint64_t>(a[k + 1]) << (32 - b);
  }
  return v & 0xFFFFFFFFu;
}

// out = A u + B v for cofactors below 2^31 in magnitude whose result is
// known to be nonnegative; returns its length. out may be neither u nor v.
int Combine(const Limb *u, int un, const Limb *v, int vn, std::int64_t A, std::int64_t B,
            Limb *out) {
  const int n = un > vn ? un : vn;
  std::int64_t carry = 0;
  for (int i = 0; i < n; ++i) {
    const std::int64_t ui = i < un ? static_cast<std::int64_t>(u[i]) : 0;
    const std::int64_t vi = i < vn ? static_cast<std::int64_t>(v[i]) : 0;
    const std::int64_t t = A * ui + B * vi + carry;
    out[i] = static_cast<Limb>(static_cast<std::uint64_t>(t));
    carry = t >> 32; // an arithmetic shift: the floor
  }
  return TrimLimbs(out, n);
}

IntegerRep *FromLimbArray(const Limb *a, int n) {
  int digits = 2 * n;
  if (n > 0 && (a[n - 1] >> 16) == 0) {
    --digits;
  }
  IntegerRep *rep = Ialloc(nullptr, nullptr, 0, 1, digits);
  FromLimbs(a, rep->s, digits);
  Icheck(rep);
  return rep;
}

} // namespace

// Lehmer's method (Knuth's Algorithm L) on limbs: the quotients of Euclid's
// algorithm are found on the leading 31 bits while they are certain, and
// applied to the full values as one linear combination; an uncertain step is
// one full remainder. Finished in machine arithmetic once both values fit.
namespace {

// The value of at most four limbs.
Wide128 WideFromLimbs(const Limb *a, int n) {
  Wide128 value = 0;
  for (int i = n - 1; i >= 0; --i) {
    value = (value << 32) | a[i];
  }
  return value;
}

// Lehmer's step: the cofactors (A B; C D) of as many Euclid steps as the
// leading 31 bits of u and v (u at least v, at most a limb longer) decide
// alike; B is 0 when not even one is decided.
void LehmerCofactors(const Limb *u, int un, const Limb *v, int vn, std::int64_t &A, std::int64_t &B,
                     std::int64_t &C, std::int64_t &D) {
  A = 1;
  B = 0;
  C = 0;
  D = 1;
  if (un - vn > 1) {
    return;
  }
  const int shift = BitLengthLimbs(u, un) - 31;
  std::int64_t uh = static_cast<std::int64_t>(BitsAt(u, un, shift));
  std::int64_t vh = static_cast<std::int64_t>(BitsAt(v, vn, shift));
  for (;;) {
    if (vh + C == 0 || vh + D == 0) {
      break;
    }
    const std::int64_t q = (uh + A) / (vh + C);
    if (q != (uh + B) / (vh + D)) {
      break;
    }
    std::int64_t s = A - q * C;
    A = C;
    C = s;
    s = B - q * D;
    B = D;
    D = s;
    s = uh - q * vh;
    uh = vh;
    vh = s;
  }
}

} // namespace

IntegerRep *gcd(const IntegerRep *x, const IntegerRep *y) {
  if (y->len == 0) {
    return Ialloc(nullptr, x->s, x->len, 1, x->len);
  }
  if (x->len == 0) {
    return Ialloc(nullptr, y->s, y->len, 1, y->len);
  }
  if (x->len <= kWideDigits && y->len <= kWideDigits) {
    return FromWide128(WideGcd(ToWide(x), ToWide(y)), 1, nullptr);
  }
  const int size = LimbCount(x->len > y->len ? x->len : y->len) + 1;
  LimbScratch ua(size), va(size), ta(size), wa(size);
  Limb *u = ua.data(), *v = va.data(), *t = ta.data(), *w = wa.data();
  ToLimbs(x->s, x->len, u);
  ToLimbs(y->s, y->len, v);
  int un = TrimLimbs(u, LimbCount(x->len)), vn = TrimLimbs(v, LimbCount(y->len));
  if (CompareLimbs(u, un, v, vn) < 0) {
    std::swap(u, v);
    std::swap(un, vn);
  }
  for (;;) {
    if (vn == 0) {
      return FromLimbArray(u, un);
    }
    if (un <= 4) {
      return FromWide128(WideGcd(WideFromLimbs(u, un), WideFromLimbs(v, vn)), 1, nullptr);
    }
    std::int64_t A, B, C, D;
    LehmerCofactors(u, un, v, vn, A, B, C, D);
    if (B == 0) {
      // One full step: (u, v) = (v, u mod v).
      int rn;
      if (vn == 1) {
        t[0] = DivideByLimb(u, un, v[0], nullptr);
        rn = TrimLimbs(t, 1);
      } else {
        DivideLimbs(u, un, v, vn, nullptr, t);
        rn = TrimLimbs(t, vn);
      }
      std::swap(u, v);
      un = vn;
      std::swap(v, t);
      vn = rn;
      continue;
    }
    const int tn = Combine(u, un, v, vn, A, B, t);
    const int wn = Combine(u, un, v, vn, C, D, w);
    std::swap(u, t);
    std::swap(v, w);
    un = tn;
    vn = wn;
    if (CompareLimbs(u, un, v, vn) < 0) {
      std::swap(u, v);
      std::swap(un, vn);
    }
  }
}

long lg(const IntegerRep *x) {
  const int bits = BitLength(x->s, x->len);
  return bits > 0 ? bits - 1 : 0;
}

//------------------------------------------------------------------------
// Integer
//------------------------------------------------------------------------

// 0, 1, -1 and the other small values start as the shared constants
// (written, they get storage of their own like every shared value); other
// values get storage.
IntegerRep *Integer::NewRep(long y) {
  if (y == 0) {
    return &_ZeroRep;
  }
  if (y == 1) {
    return &_OneRep;
  }
  if (y == -1) {
    return &_MinusOneRep;
  }
  const unsigned long mag = Magnitude(y);
  if (mag < static_cast<unsigned long>(kSmallShared)) {
    return y > 0 ? &_SmallValueReps.positive[mag] : &_SmallValueReps.negative[mag];
  }
  if (mag > 0xFFFFFFFFUL) {
    return Icopy_long(nullptr, y);
  }
  // One or two digits, written in place: the storage Icopy_long would give.
  const int len = mag > 0xFFFFUL ? 2 : 1;
  IntegerRep *rep = Inew(len);
  rep->len = static_cast<unsigned short>(len);
  rep->sgn = static_cast<short>(y >= 0);
  rep->s[0] = static_cast<Digit>(mag & 0xFFFF);
  if (len == 2) {
    rep->s[1] = static_cast<Digit>(mag >> 16);
  }
  return rep;
}

Integer::Integer(unsigned long y)
    : rep(y <= 1 ? NewRep(static_cast<long>(y)) : Icopy_ulong(nullptr, y)) {}
// A copy of a shared constant shares it.
Integer::Integer(const Integer &y)
    : rep(IsShared(y.rep) && (y.rep == &_ZeroRep || y.rep == &_OneRep || y.rep == &_MinusOneRep ||
                              IsSmallValue(y.rep))
              ? y.rep
              : Ialloc(nullptr, y.rep->s, y.rep->len, y.rep->sgn, y.rep->len)) {}

Integer &Integer::operator=(const Integer &y) {
  rep = Icopy(rep, y.rep);
  return *this;
}

Integer &Integer::operator=(Integer &&y) noexcept {
  std::swap(rep, y.rep);
  return *this;
}

Integer &Integer::operator=(long y) {
  rep = Icopy_long(rep, y);
  return *this;
}

bool Integer::operator<(const Integer &y) const { return compare(rep, y.rep) < 0; }
bool Integer::operator<=(const Integer &y) const { return compare(rep, y.rep) <= 0; }
bool Integer::operator>(const Integer &y) const { return compare(rep, y.rep) > 0; }
bool Integer::operator>=(const Integer &y) const { return compare(rep, y.rep) >= 0; }
bool Integer::operator==(long y) const { return compare(rep, y) == 0; }
bool Integer::operator!=(long y) const { return compare(rep, y) != 0; }
bool Integer::operator<(long y) const { return compare(rep, y) < 0; }
bool Integer::operator<=(long y) const { return compare(rep, y) <= 0; }
bool Integer::operator>(long y) const { return compare(rep, y) > 0; }
bool Integer::operator>=(long y) const { return compare(rep, y) >= 0; }

#define ZELVON_INTEGER_BINARY(OP, FUNC)                                                            \
  Integer Integer::operator OP(const Integer &y) const {                                           \
    Integer r;                                                                                     \
    FUNC(*this, y, r);                                                                             \
    return r;                                                                                      \
  }                                                                                                \
  Integer Integer::operator OP(long y) const {                                                     \
    Integer r;                                                                                     \
    FUNC(*this, y, r);                                                                             \
    return r;                                                                                      \
  }                                                                                                \
  Integer &Integer::operator OP##=(const Integer &y) {                                             \
    FUNC(*this, y, *this);                                                                         \
    return *this;                                                                                  \
  }                                                                                                \
  Integer &Integer::operator OP##=(long y) {                                                       \
    FUNC(*this, y, *this);                                                                         \
    return *this;                                                                                  \
  }

ZELVON_INTEGER_BINARY(+, add)
ZELVON_INTEGER_BINARY(-, sub)
ZELVON_INTEGER_BINARY(*, mul)
ZELVON_INTEGER_BINARY(/, div)
ZELVON_INTEGER_BINARY(%, mod)
ZELVON_INTEGER_BINARY(<<, lshift)
ZELVON_INTEGER_BINARY(>>, rshift)

#undef ZELVON_INTEGER_BINARY

Integer &Integer::operator++() {
  add(*this, 1L, *this);
  return *this;
}

Integer &Integer::operator--() {
  add(*this, -1L, *this);
  return *this;
}

Integer Integer::operator-() const {
  Integer r;
  Zelvon::negate(*this, r);
  return r;
}

void Integer::negate() { Zelvon::negate(*this, *this); }
void Integer::abs() { Zelvon::abs(*this, *this); }

int Integer::OK() const {
  if (rep == nullptr) {
    return 0;
  }
  if (rep->len > rep->sz && rep->sz != 0) {
    return 0;
  }
  if (rep->sgn != 0 && rep->sgn != 1) {
    return 0;
  }
  const unsigned short len = rep->len;
  const short sgn = rep->sgn;
  if (!IsShared(rep)) {
    Icheck(rep);
  }
  return (rep->len == len && rep->sgn == sgn) ? 1 : 0;
}

void Integer::error(const char *) const {}

int compare(const Integer &x, const Integer &y) { return compare(x.rep, y.rep); }
int compare(const Integer &x, long y) { return compare(x.rep, y); }
int compare(long x, const Integer &y) { return -compare(y.rep, x); }
int ucompare(const Integer &x, const Integer &y) { return ucompare(x.rep, y.rep); }
int ucompare(const Integer &x, long y) { return ucompare(x.rep, y); }
int ucompare(long x, const Integer &y) { return -ucompare(y.rep, x); }

int even(const Integer &x) { return x.rep->len == 0 || (x.rep->s[0] & 1) == 0; }
int odd(const Integer &x) { return !even(x); }

void add(const Integer &x, const Integer &y, Integer &dest) {
  dest.rep = add(x.rep, 0, y.rep, 0, dest.rep);
}
void sub(const Integer &x, const Integer &y, Integer &dest) {
  dest.rep = add(x.rep, 0, y.rep, 1, dest.rep);
}
void mul(const Integer &x, const Integer &y, Integer &dest) {
  dest.rep = multiply(x.rep, y.rep, dest.rep);
}
void div(const Integer &x, const Integer &y, Integer &dest) {
  dest.rep = div(x.rep, y.rep, dest.rep);
}
void mod(const Integer &x, const Integer &y, Integer &dest) {
  dest.rep = mod(x.rep, y.rep, dest.rep);
}
void lshift(const Integer &x, const Integer &y, Integer &dest) {
  dest.rep = lshift(x.rep, y.rep, 0, dest.rep);
}
void rshift(const Integer &x, const Integer &y, Integer &dest) {
  dest.rep = lshift(x.rep, y.rep, 1, dest.rep);
}

void pow(const Integer &x, const Integer &y, Integer &dest) {
  long e;
  if (ExactLong(y.rep, e)) {
    dest.rep = power(x.rep, e, dest.rep);
    return;
  }
  // An exponent beyond the range of long: only 0 and magnitude 1 have a value.
  const bool ynegative = !y.rep->sgn;
  if (x.rep->len == 0) {
    if (ynegative) {
      throw ZeroDivideException();
    }
    dest.rep = Icopy_zero(dest.rep);
  } else if (x.rep->len == 1 && x.rep->s[0] == 1) {
    dest.rep = Icopy_one(dest.rep, (x.rep->sgn || even(y)) ? 1 : 0);
  } else if (ynegative) {
    dest.rep = Icopy_zero(dest.rep);
  } else {
    throw IntegerOverflowException();
  }
}

void add(const Integer &x, long y, Integer &dest) { dest.rep = add(x.rep, 0, y, dest.rep); }
void sub(const Integer &x, long y, Integer &dest) {
  dest.rep = add(x.rep, 0, LongRep(Magnitude(y), y < 0).get(), 0, dest.rep);
}
void mul(const Integer &x, long y, Integer &dest) { dest.rep = multiply(x.rep, y, dest.rep); }
void div(const Integer &x, long y, Integer &dest) { dest.rep = div(x.rep, y, dest.rep); }
void mod(const Integer &x, long y, Integer &dest) { dest.rep = mod(x.rep, y, dest.rep); }
void lshift(const Integer &x, long y, Integer &dest) { dest.rep = lshift(x.rep, y, dest.rep); }
void rshift(const Integer &x, long y, Integer &dest) {
  if (y == LONG_MIN) { // a left shift by 2^63 bits
    if (x.rep->len != 0) {
      throw IntegerOverflowException();
    }
    dest.rep = Icopy_zero(dest.rep);
    return;
  }
  dest.rep = lshift(x.rep, -y, dest.rep);
}
void pow(const Integer &x, long y, Integer &dest) { dest.rep = power(x.rep, y, dest.rep); }
void add(long x, const Integer &y, Integer &dest) { dest.rep = add(y.rep, 0, x, dest.rep); }
void sub(long x, const Integer &y, Integer &dest) {
  dest.rep = add(y.rep, 1, LongRep(x).get(), 0, dest.rep);
}
void mul(long x, const Integer &y, Integer &dest) { dest.rep = multiply(y.rep, x, dest.rep); }
void abs(const Integer &x, Integer &dest) { dest.rep = abs(x.rep, dest.rep); }
void negate(const Integer &x, Integer &dest) { dest.rep = negate(x.rep, dest.rep); }
void complement(const Integer &x, Integer &dest) { dest.rep = Compl(x.rep, dest.rep); }

Integer abs(const Integer &x) {
  Integer r;
  abs(x, r);
  return r;
}

ExactDivisor::ExactDivisor(const Integer &d) : m_shift(0), m_negative(!d.rep->sgn), m_inverse(0) {
  const IntegerRep *rep = d.rep;
  if (rep->len == 0) {
    throw ZeroDivideException();
  }
  int n = Limb64Count(rep->len);
  Limb64Scratch limbs(static_cast<size_t>(n), false);
  ToLimbs64(rep->s, rep->len, limbs.data());
  while (limbs[static_cast<size_t>(m_shift / 64)] == 0) {
    m_shift += 64;
  }
  m_shift += __builtin_ctzll(limbs[static_cast<size_t>(m_shift / 64)]);
  ShiftRight64(limbs.data(), n, m_shift);
  n = TrimLimbs(limbs.data(), n);
  // Newton's iteration doubles the correct low bits of the inverse.
  const Limb64 low = limbs[0];
  Limb64 inverse = low; // correct to 3 bits for an odd limb
  for (int k = 0; k < 5; ++k) {
    inverse *= 2 - low * inverse;
  }
  m_inverse = inverse;
  m_limbs.assign(limbs.data(), limbs.data() + n);
}

namespace {

// (a x - b y) / d in machine words when every operand has at most four
// digits, the difference fits in 128 bits, the odd part of d is one limb and
// the shifted difference one limb: the quotient is then that limb times the
// inverse, modulo 2^64. False, with nothing written, otherwise.
bool SmallMulSubDivExact(const IntegerRep *ar, const IntegerRep *xr, const IntegerRep *br,
                         const IntegerRep *yr, int shift, bool negative, Limb64 inverse,
                         Integer &dest) {
  if (ar->len > 4 || xr->len > 4 || br->len > 4 || yr->len > 4 || shift >= 64) {
    return false;
  }
  const Wide128 first = static_cast<Wide128>(SmallMagnitude(ar)) * SmallMagnitude(xr);
  const Wide128 second = static_cast<Wide128>(SmallMagnitude(br)) * SmallMagnitude(yr);
  const bool firstPositive = ar->sgn == xr->sgn, secondPositive = br->sgn == yr->sgn;
  Wide128 magnitude;
  bool positive;
  if (firstPositive != secondPositive) {
    magnitude = first + second;
    if (magnitude < first) {
      return false;
    }
    positive = firstPositive;
  } else if (first >= second) {
    magnitude = first - second;
    positive = firstPositive;
  } else {
    magnitude = second - first;
    positive = !firstPositive;
  }
  magnitude >>= shift;
  if ((magnitude >> 64) != 0) {
    return false;
  }
  const Limb64 quotient = static_cast<Limb64>(magnitude) * inverse;
  if (quotient == 0) {
    dest.rep = Icopy_zero(dest.rep);
    return true;
  }
  dest.rep = FromWide128(quotient, positive != negative ? 1 : 0, dest.rep);
  return true;
}

// out (un + vn limbs, zero) = |u| |v|, of un and vn four-digit limbs.
void Product64(const IntegerRep *u, int un, const IntegerRep *v, int vn, Limb64 *out) {
  Limb64Scratch ul(static_cast<size_t>(un), false), vl(static_cast<size_t>(vn), false);
  ToLimbs64(u->s, u->len, ul.data());
  ToLimbs64(v->s, v->len, vl.data());
  if (un <= vn) {
    Multiply64(ul.data(), un, vl.data(), vn, out);
  } else {
    Multiply64(vl.data(), vn, ul.data(), un, out);
  }
}

// The number of digits of a trimmed limb string.
int DigitLength64(const Limb64 *a, int n) {
  int digits = 4 * n;
  while (digits > 0 && static_cast<Digit>(a[(digits - 1) / 4] >> (16 * ((digits - 1) % 4))) == 0) {
    --digits;
  }
  return digits;
}

// t (room for max(tn, qn) + 1 limbs) += q; returns the trimmed length.
int AddInto64(Limb64 *t, int tn, const Limb64 *q, int qn) {
  Limb64 carry = 0;
  const int m = std::max(tn, qn);
  for (int i = 0; i < m; ++i) {
    const Wide128 sum = static_cast<Wide128>(t[i]) + q[i] + carry;
    t[i] = static_cast<Limb64>(sum);
    carry = static_cast<Limb64>(sum >> 64);
  }
  t[m] = carry;
  return TrimLimbs(t, m + 1);
}

// out = big - small (big the larger; out may be either); returns the
// trimmed length.
int SubtractInto64(const Limb64 *big, int bigN, const Limb64 *small, int smallN, Limb64 *out) {
  Limb64 borrow = 0;
  for (int i = 0; i < bigN; ++i) {
    const Limb64 sub = i < smallN ? small[i] : 0;
    const Limb64 diff = big[i] - sub - borrow;
    borrow = (big[i] < sub || (big[i] == sub && borrow != 0)) ? 1 : 0;
    out[i] = diff;
  }
  return TrimLimbs(out, bigN);
}

// The quotientN low limbs of t / d for an odd d (dn limbs, p_inverse its
// inverse modulo 2^64) that divides t: from the low end, each quotient limb
// t_i / d_0 modulo 2^64. t is used up.
void DivideExact64(Limb64 *t, const Limb64 *dl, int dn, Limb64 p_inverse, int quotientN,
                   Limb64 *quotient) {
  for (int i = 0; i < quotientN; ++i) {
    const Limb64 qi = t[i] * p_inverse;
    quotient[i] = qi;
    // t -= qi d 2^(64 i), over the limbs that later quotient limbs read.
    Limb64 carry = 0, borrow = 0;
    const int end = std::min(i + dn, quotientN);
    int k = i;
    for (; k < end; ++k) {
      const Wide128 prod = static_cast<Wide128>(qi) * dl[k - i] + carry;
      carry = static_cast<Limb64>(prod >> 64);
      const Limb64 sub = static_cast<Limb64>(prod);
      const Limb64 before = t[k];
      t[k] = before - sub - borrow;
      borrow = (before < sub || (before == sub && borrow != 0)) ? 1 : 0;
    }
    for (; k < quotientN && (carry != 0 || borrow != 0); ++k) {
      const Limb64 sub = carry;
      carry = 0;
      const Limb64 before = t[k];
      t[k] = before - sub - borrow;
      borrow = (before < sub || (before == sub && borrow != 0)) ? 1 : 0;
    }
  }
}

} // namespace

void MulSubDivExact(const Integer &a, const Integer &x, const Integer &b, const Integer &y,
                    const ExactDivisor &d, Integer &dest) {
  const IntegerRep *ar = a.rep, *xr = x.rep, *br = b.rep, *yr = y.rep;
  if (d.m_limbs.size() == 1 &&
      SmallMulSubDivExact(ar, xr, br, yr, d.m_shift, d.m_negative != 0, d.m_inverse, dest)) {
    return;
  }
  const int an = Limb64Count(ar->len), xn = Limb64Count(xr->len);
  const int bn = Limb64Count(br->len), yn = Limb64Count(yr->len);
  const bool first = an > 0 && xn > 0, second = bn > 0 && yn > 0;
  if (!first && !second) {
    dest.rep = Icopy_zero(dest.rep);
    return;
  }
  const int n = std::max(first ? an + xn : 0, second ? bn + yn : 0);
  // t = a x - b y as sign and magnitude.
  Limb64Scratch p(static_cast<size_t>(n) + 1), q(static_cast<size_t>(n) + 1);
  int psgn = 1, qsgn = 1;
  if (first) {
    Product64(ar, an, xr, xn, p.data());
    psgn = ar->sgn == xr->sgn;
  }
  if (second) {
    Product64(br, bn, yr, yn, q.data());
    qsgn = !(br->sgn == yr->sgn); // the sign of -b y
  }
  int tn = TrimLimbs(p.data(), n);
  const int qn = TrimLimbs(q.data(), n);
  int tsgn = psgn;
  Limb64 *t = p.data();
  if (qn > 0) {
    if (tn == 0) {
      t = q.data();
      tn = qn;
      tsgn = qsgn;
    } else if (psgn == qsgn) {
      tn = AddInto64(t, tn, q.data(), qn);
    } else {
      const int order = CompareLimbs(t, tn, q.data(), qn);
      if (order == 0) {
        dest.rep = Icopy_zero(dest.rep);
        return;
      }
      const Limb64 *big = order > 0 ? t : q.data();
      const Limb64 *small = order > 0 ? q.data() : t;
      const int bigN = order > 0 ? tn : qn, smallN = order > 0 ? qn : tn;
      tsgn = order > 0 ? psgn : qsgn;
      tn = SubtractInto64(big, bigN, small, smallN, t);
    }
  }
  if (tn == 0) {
    dest.rep = Icopy_zero(dest.rep);
    return;
  }
  // Exact division: the power of two first, then the odd part from the low
  // end, each quotient limb t_i / d_0 modulo 2^64.
  ShiftRight64(t, tn, d.m_shift);
  tn = TrimLimbs(t, tn);
  const Limb64 *dl = d.m_limbs.data();
  const int dn = static_cast<int>(d.m_limbs.size());
  const int quotientN = tn >= dn ? tn - dn + 1 : 0;
  if (quotientN == 0) {
    dest.rep = Icopy_zero(dest.rep);
    return;
  }
  Limb64Scratch quotient(static_cast<size_t>(quotientN), false);
  DivideExact64(t, dl, dn, d.m_inverse, quotientN, quotient.data());
  const int digits = DigitLength64(quotient.data(), TrimLimbs(quotient.data(), quotientN));
  if (digits == 0) {
    dest.rep = Icopy_zero(dest.rep);
    return;
  }
  dest.rep = Ireserve(dest.rep, digits, tsgn == (d.m_negative ? 0 : 1) ? 1 : 0);
  FromLimbs64(quotient.data(), dest.rep->s, digits);
  Icheck(dest.rep);
}

Integer sqr(const Integer &x) {
  Integer r;
  mul(x, x, r);
  return r;
}

void divide(const Integer &x, const Integer &y, Integer &q, Integer &r) {
  DivMod(x.rep, y.rep, &q.rep, &r.rep);
}

void divide(const Integer &x, long y, Integer &q, long &rem) {
  Integer r;
  DivMod(x.rep, LongRep(y).get(), &q.rep, &r.rep);
  long value = 0;
  ExactLong(r.rep, value); // |remainder| < |y|, so it fits
  rem = value;
}

double ratio(const Integer &num, const Integer &den) {
  if (den.rep->len == 0) {
    throw ZeroDivideException();
  }
  if (num.rep->len == 0) {
    return 0.0;
  }
  double d = RoundedQuotient(num.rep->s, num.rep->len, den.rep->s, den.rep->len);
  return (num.rep->sgn == den.rep->sgn) ? d : -d;
}

Integer gcd(const Integer &x, const Integer &y) { return Integer(gcd(x.rep, y.rep)); }

Integer lcm(const Integer &x, const Integer &y) {
  Integer g;
  if (sign(x) != 0 && sign(y) != 0) {
    g = gcd(x, y);
  } else {
    g = 1L;
  }
  Integer r;
  div(x, g, r);
  mul(r, y, r);
  return r;
}

Integer pow(const Integer &x, long y) {
  Integer r;
  pow(x, y, r);
  return r;
}

Integer pow(const Integer &x, const Integer &y) {
  Integer r;
  pow(x, y, r);
  return r;
}

Integer Ipow(long x, long y) { return pow(Integer(x), y); }

Integer sqrt(const Integer &x) {
  if (sign(x) < 0) {
    throw ValueException();
  }
  if (sign(x) == 0) {
    return Integer();
  }
  Integer r = x >> (lg(x) / 2);
  Integer q = x / r;
  while (q < r) {
    add(r, q, r);
    r >>= 1;
    div(x, r, q);
  }
  return r;
}

long lg(const Integer &x) { return lg(x.rep); }

long lg(unsigned long x) {
  long l = 0;
  while (x > 1) {
    x >>= 1;
    ++l;
  }
  return l;
}

void setbit(Integer &x, long b) {
  if (b < 0) {
    return;
  }
  const long dw = b / 16;
  if (dw >= kMaxLength) {
    throw IntegerOverflowException();
  }
  if (x.rep->len < dw + 1 || IsShared(x.rep)) {
    x.rep = Iresize(x.rep, x.rep->len < dw + 1 ? dw + 1 : x.rep->len);
  }
  x.rep->s[dw] |= static_cast<Digit>(1u << (b % 16));
}

void clearbit(Integer &x, long b) {
  if (b < 0 || b / 16 >= x.rep->len) {
    return;
  }
  if (IsShared(x.rep)) {
    x.rep = Iresize(x.rep, x.rep->len);
  }
  x.rep->s[b / 16] &= static_cast<Digit>(~(1u << (b % 16)));
  Icheck(x.rep);
}

int testbit(const Integer &x, long b) {
  if (b < 0 || b / 16 >= x.rep->len) {
    return 0;
  }
  return (x.rep->s[b / 16] >> (b % 16)) & 1;
}

//------------------------------------------------------------------------
// Text
//------------------------------------------------------------------------

namespace {

void CheckBase(int base) {
  if (base < 2 || base > 36) {
    throw ValueException();
  }
}

inline bool IsWhite(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int DigitValue(int c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'z') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'Z') {
    return c - 'A' + 10;
  }
  return 99;
}

} // namespace

const char *cvtItoa(const IntegerRep *x, char *fmt, int &fmtlen, int base, int showbase, int width,
                    int align_right, char fillchar, char Xcase, int showpos) {
  CheckBase(base);
  if (width < 0) {
    width = 0;
  }
  char *const end = fmt + fmtlen;
  char *p = end;
  auto put = [&](char c) {
    if (p == fmt) {
      throw ValueException();
    }
    *--p = c;
  };
  if (x->len == 0) {
    put('0');
  } else {
    Wide b = base;
    int bpower = 1;
    while (b < 65535u / static_cast<Wide>(base)) {
      b *= base;
      ++bpower;
    }
    std::vector<Digit> work(x->s, x->s + x->len);
    int wl = x->len;
    for (;;) {
      Wide rem = unscale(work.data(), wl, static_cast<Digit>(b), work.data());
      while (wl > 0 && work[wl - 1] == 0) {
        --wl;
      }
      if (wl > 0) {
        for (int i = 0; i < bpower; ++i) {
          put("0123456789abcdefghijklmnopqrstuvwxyz"[rem % base]);
          rem /= base;
        }
      } else {
        while (rem != 0) {
          put("0123456789abcdefghijklmnopqrstuvwxyz"[rem % base]);
          rem /= base;
        }
        break;
      }
    }
  }
  if (showbase && base == 8) {
    put('0');
  } else if (showbase && base == 16) {
    put(Xcase);
    put('0');
  }
  if (!x->sgn && x->len > 0) {
    put('-');
  } else if (showpos) {
    put('+');
  }
  int len = static_cast<int>(end - p);
  if (len < width) {
    if (!align_right) {
      while (len < width) {
        put(fillchar);
        ++len;
      }
    } else {
      std::memmove(fmt, p, len);
      p = fmt;
      if (width > fmtlen) {
        throw ValueException();
      }
      while (len < width) {
        p[len++] = fillchar;
      }
    }
  }
  fmtlen = len;
  return p;
}

std::string Itoa(const IntegerRep *x, int base, int width) {
  CheckBase(base);
  if (width < 0) {
    width = 0;
  }
  if (width > (1 << 24)) { // keeps the buffer length within an int
    throw ValueException();
  }
  int fmtlen =
      (x->len + 1) * 16 / static_cast<int>(lg(static_cast<unsigned long>(base))) + 4 + width;
  std::vector<char> buffer(fmtlen, ' ');
  const char *text = cvtItoa(x, buffer.data(), fmtlen, base, 0, width, 0, ' ', 'X', 0);
  return std::string(text, fmtlen);
}

std::string Itoa(const Integer &y, int base, int width) { return Itoa(y.rep, base, width); }

int SmallDecimalText(const IntegerRep *x, char *buffer) {
  if (x->len > 4) {
    return 0;
  }
  int length = 0;
  if (!x->sgn && x->len > 0) {
    buffer[length++] = '-';
  }
  return static_cast<int>(
      std::to_chars(buffer + length, buffer + kSmallDecimalTextSize, SmallMagnitude(x)).ptr -
      buffer);
}

std::string ToText(const Integer &i) {
  char buffer[kSmallDecimalTextSize];
  const int length = SmallDecimalText(i.rep, buffer);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : Itoa(i.rep, 10, 0);
}

std::ostream &operator<<(std::ostream &s, const Integer &y) {
  char buffer[kSmallDecimalTextSize];
  const int length = SmallDecimalText(y.rep, buffer);
  if (length > 0) {
    return s << std::string_view(buffer, static_cast<size_t>(length));
  }
  return s << Itoa(y.rep, 10, 0);
}

std::istream &operator>>(std::istream &s, Integer &y) {
  y = 0L;
  char ch = 0;
  while (s.get(ch) && IsWhite(static_cast<unsigned char>(ch))) {
  }
  if (!s) {
    return s;
  }
  s.putback(ch);
  bool negative = false, first = true;
  while (s.get(ch)) {
    if (ch == '-' && first) {
      negative = true;
    } else if (ch >= '0' && ch <= '9') {
      mul(y, 10L, y);
      add(y, static_cast<long>(ch - '0'), y);
    } else {
      s.putback(ch);
      break;
    }
    first = false;
  }
  if (s.eof()) {
    s.clear(std::ios::eofbit);
  }
  if (negative) {
    y.negate();
  }
  return s;
}

IntegerRep *atoIntegerRep(const char *s, int base) {
  CheckBase(base);
  Integer r;
  while (*s != '\0' && IsWhite(static_cast<unsigned char>(*s))) {
    ++s;
  }
  bool negative = false;
  if (*s == '+' || *s == '-') {
    negative = (*s == '-');
    ++s;
  }
  for (; *s != '\0'; ++s) {
    const int d = DigitValue(static_cast<unsigned char>(*s));
    if (d >= base) {
      break;
    }
    mul(r, static_cast<long>(base), r);
    add(r, static_cast<long>(d), r);
  }
  if (negative) {
    r.negate();
  }
  IntegerRep *out = r.rep;
  r.rep = &_ZeroRep;
  return out;
}

Integer atoI(const char *s, int base) { return Integer(atoIntegerRep(s, base)); }

} // namespace Zelvon
