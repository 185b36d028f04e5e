// The numbers the sparse tableau (sparsetab.h) computes in: double for a
// floating-point tableau, GMP's rationals (mpq_class) for an exact one.
// An exact sparse solve is a long run of small operations on rationals of a
// few machine words, where GMP's are many times faster than the library's
// Rational; the tableau converts at its interface, where the callers see
// Rationals, and the pivoting rules read its numbers as they are.
//
// KernelNumber<T>::Type is the number; ToKernel and FromKernel convert
// exactly (the identity for double). A conversion costs the digits of the
// number.
//
// A program that links this unit allocates GMP's blocks of one to four
// limbs through a cache per thread (kernelnumber.cc), installed as GMP's
// memory functions when the program starts (not under the address
// sanitizer, where it would hide a read of a dropped number): the solves
// make and drop millions of such numbers. A thread keeps at most a few
// thousand blocks of each size, and gives them back when it ends.

#ifndef ZELVON_TOOLS_TABLEAU_KERNELNUMBER_H
#define ZELVON_TOOLS_TABLEAU_KERNELNUMBER_H

#include <cstdint>

#include <gmpxx.h>

#include "libzelvon/rational.h"

template <class T> struct KernelNumber { using Type = T; };
template <> struct KernelNumber<Zelvon::Rational> { using Type = mpq_class; };

inline const double &ToKernel(const double &x) { return x; }
inline const double &FromKernel(const double &x) { return x; }
mpq_class ToKernel(const Zelvon::Rational &x);
Zelvon::Rational FromKernel(const mpq_class &x);

// x += sign * a b in machine words where the numerators and denominators of
// all three are below 2^31, the common case of the solves: GMP's steps (the
// product reduced across, then the sum over the gcd of the denominators)
// with no call, no temporary and no allocation; the result is canonical.
// False, with x untouched, for any larger operand. The operands may be x.
namespace KernelSmall {
using Word = std::uint64_t;
using Wide = unsigned __int128;
using SignedWide = __int128;
constexpr Word Bound = Word(1) << 31;

inline bool Read(const mpq_class &x, std::int64_t &num, Word &den) {
  static_assert(GMP_LIMB_BITS == 64 && GMP_NAIL_BITS == 0, "64-bit limbs");
  const __mpz_struct *n = x.get_num_mpz_t(), *d = x.get_den_mpz_t();
  if (d->_mp_size != 1 || d->_mp_d[0] >= Bound || n->_mp_size < -1 || n->_mp_size > 1) {
    return false;
  }
  const Word magnitude = n->_mp_size == 0 ? 0 : n->_mp_d[0];
  if (magnitude >= Bound) {
    return false;
  }
  num = n->_mp_size < 0 ? -static_cast<std::int64_t>(magnitude)
                        : static_cast<std::int64_t>(magnitude);
  den = d->_mp_d[0];
  return true;
}

// Binary gcd; gcd(0, b) = b. A part 1 and equal parts, the common cases of
// the solves, take no step; the loop keeps the smaller of the two and their
// difference without a branch.
inline Word Gcd(Word a, Word b) {
  if (a == 1 || b == 1) {
    return 1;
  }
  if (a == 0 || b == 0 || a == b) {
    return a | b;
  }
  const int shift = __builtin_ctzll(a | b);
  a >>= __builtin_ctzll(a);
  b >>= __builtin_ctzll(b);
  while (a != b) {
    const Word low = a < b ? a : b;
    const Word difference = a < b ? b - a : a - b;
    a = low;
    b = difference >> __builtin_ctzll(difference);
  }
  return a << shift;
}

inline Word Magnitude(std::int64_t x) {
  return x < 0 ? Word(0) - static_cast<Word>(x) : static_cast<Word>(x);
}

// z := (-1 if negative) magnitude, in place where z has the limbs.
inline void Write(mpz_ptr z, Wide magnitude, bool negative) {
  const Word low = static_cast<Word>(magnitude), high = static_cast<Word>(magnitude >> 64);
  const int limbs = high != 0 ? 2 : (low != 0 ? 1 : 0);
  if (limbs > 0) {
    mp_limb_t *d = z->_mp_alloc >= limbs ? z->_mp_d : mpz_limbs_write(z, limbs);
    d[0] = low;
    if (limbs == 2) {
      d[1] = high;
    }
  }
  z->_mp_size = negative ? -limbs : limbs;
}

// n / d and n % d, in one word where n fits.
inline Wide Quotient(Wide n, Word d) {
  return (n >> 64) == 0 ? Wide(static_cast<Word>(n) / d) : n / d;
}
inline Word Remainder(Wide n, Word d) {
  return (n >> 64) == 0 ? static_cast<Word>(n) % d : static_cast<Word>(n % d);
}

inline bool AddProduct(mpq_class &x, const mpq_class &a, const mpq_class &b, int sign) {
  std::int64_t xn, an, bn;
  Word xd, ad, bd;
  if (!Read(x, xn, xd) || !Read(a, an, ad) || !Read(b, bn, bd)) {
    return false;
  }
  if (an == 0 || bn == 0) {
    return true;
  }
  // p = sign a b, reduced: below 2^62 both.
  const Word g1 = Gcd(Magnitude(an), bd), g2 = Gcd(Magnitude(bn), ad);
  std::int64_t pn = (an / static_cast<std::int64_t>(g1)) * (bn / static_cast<std::int64_t>(g2));
  const Word pd = (ad / g2) * (bd / g1);
  if (sign < 0) {
    pn = -pn;
  }
  // x + p over the gcd g of the denominators: t / (xd/g * pd) with
  // gcd(t, that) = gcd(t, g).
  const Word g = Gcd(xd, pd);
  const SignedWide t = static_cast<SignedWide>(xn) * static_cast<SignedWide>(pd / g) +
                       static_cast<SignedWide>(pn) * static_cast<SignedWide>(xd / g);
  mpz_ptr num = x.get_num_mpz_t(), den = x.get_den_mpz_t();
  if (t == 0) {
    Write(num, 0, false);
    Write(den, 1, false);
    return true;
  }
  const bool negative = t < 0;
  const Wide magnitude = negative ? Wide(0) - static_cast<Wide>(t) : static_cast<Wide>(t);
  const Word h = (g == 1) ? 1 : Gcd(Remainder(magnitude, g), g);
  Write(num, h == 1 ? magnitude : Quotient(magnitude, h), negative);
  Write(den, static_cast<Wide>(xd / g) * (pd / h), false);
  return true;
}

// q := n / d (d not 0) the same way, where the parts of n and d are below
// 2^31: the quotient reduced across, below 2^62 both.
inline bool SetQuotient(mpq_class &q, const mpq_class &n, const mpq_class &d) {
  std::int64_t nn, dn;
  Word nd, dd;
  if (!Read(n, nn, nd) || !Read(d, dn, dd) || dn == 0) {
    return false;
  }
  mpz_ptr num = q.get_num_mpz_t(), den = q.get_den_mpz_t();
  if (nn == 0) {
    Write(num, 0, false);
    Write(den, 1, false);
    return true;
  }
  const Word g1 = Gcd(Magnitude(nn), Magnitude(dn)), g2 = Gcd(nd, dd);
  const Word magnitude = (Magnitude(nn) / g1) * (dd / g2);
  Write(num, magnitude, (nn < 0) != (dn < 0));
  Write(den, (nd / g2) * (Magnitude(dn) / g1), false);
  return true;
}

// The sign of a - b where every part is one word, by cross-multiplication
// in two words; false for any larger part.
inline bool Compare(const mpq_class &a, const mpq_class &b, int &order) {
  const __mpz_struct *an = a.get_num_mpz_t(), *ad = a.get_den_mpz_t();
  const __mpz_struct *bn = b.get_num_mpz_t(), *bd = b.get_den_mpz_t();
  if (ad->_mp_size != 1 || bd->_mp_size != 1 || an->_mp_size < -1 || an->_mp_size > 1 ||
      bn->_mp_size < -1 || bn->_mp_size > 1) {
    return false;
  }
  const int sa = an->_mp_size, sb = bn->_mp_size;
  if (sa != sb || sa == 0) {
    order = (sa > sb) - (sa < sb);
    return true;
  }
  const Wide left = static_cast<Wide>(an->_mp_d[0]) * bd->_mp_d[0];
  const Wide right = static_cast<Wide>(bn->_mp_d[0]) * ad->_mp_d[0];
  order = left == right ? 0 : ((left > right) == (sa > 0) ? 1 : -1);
  return true;
}
} // namespace KernelSmall

#endif // ZELVON_TOOLS_TABLEAU_KERNELNUMBER_H
