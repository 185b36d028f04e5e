// Arbitrary-precision signed integers.
//
// An Integer is a value in sign-magnitude form: base-65536 digits, least
// significant first. Addition and subtraction cost O(n) on the digits;
// multiplication and division O(n*m), schoolbook on limbs of four digits
// (128-bit products) and Knuth's long division on limbs of two (64-bit
// intermediates); gcd by Lehmer's method on limbs of two digits. The limbs
// are formed from the digits for an operation and written back. Integers
// made from a value below 4096 in magnitude (0, 1 and -1 among them) share
// constant storage until written. Storage grows in powers of two and a
// destination's storage is reused when it is large enough, so repeated
// operations on one variable rarely allocate; freed storage of the two
// smallest sizes is kept for reuse, a bounded list per thread.
//
// Limits: a value holds at most 65530 digits (1,048,480 bits); an operation
// whose result would be longer throws IntegerOverflowException. Division or
// remainder by zero and pow(0, negative) throw ZeroDivideException.
// Conversions to machine integers saturate at 32 bits (as_long,
// fits_in_long, Itolong); every operation taking a long is exact over the
// full range of long. Conversions to double are correctly rounded.
//
// Two layers: free functions on representations (IntegerRep), which reuse
// or replace a destination representation and return it; and the class
// Integer with free functions on it, which call the first layer.

#ifndef ZELVON_LIBZELVON_INTEGER_H
#define ZELVON_LIBZELVON_INTEGER_H

#include <iosfwd>
#include <string>
#include <vector>

#include "libzelvon/libzelvon.h"

namespace Zelvon {

// A result longer than the storage limit.
class IntegerOverflowException : public Exception {
public:
  std::string GetDescription() const override { return "Integer too large"; }
};

// The representation: the three fields, then the digits in the same block.
// sz == 0 marks one of the shared constants, which are never written.
struct IntegerRep {
  unsigned short len; // digits in use
  unsigned short sz;  // capacity in digits
  short sgn;          // 1 for zero and positive values, 0 for negative
  unsigned short s[1];
};

extern IntegerRep _ZeroRep;
extern IntegerRep _OneRep;
extern IntegerRep _MinusOneRep;

// The values of magnitude 2 to kCount - 1, shared like the three, by
// magnitude (the entries for 0 and 1 are not used).
struct IntegerSmallValues {
  static constexpr long kCount = 4096;
  IntegerRep positive[kCount];
  IntegerRep negative[kCount];
};
extern IntegerSmallValues _SmallValueReps;

// Storage. Each reuses old when its capacity suffices, otherwise allocates
// and frees old (never a shared constant).
IntegerRep *Inew(long newlen);
IntegerRep *Ialloc(IntegerRep *old, const unsigned short *src, long srclen, int newsgn,
                   long newlen);
IntegerRep *Icalloc(IntegerRep *old, long newlen);
IntegerRep *Iresize(IntegerRep *old, long newlen);
IntegerRep *Icopy(IntegerRep *old, const IntegerRep *src);
IntegerRep *Icopy_long(IntegerRep *old, long x);
IntegerRep *Icopy_ulong(IntegerRep *old, unsigned long x);
IntegerRep *Icopy_zero(IntegerRep *old);
IntegerRep *Icopy_one(IntegerRep *old, int newsgn);
void Icheck(IntegerRep *rep);
// Releases storage that is not a shared constant.
void Ifree(IntegerRep *rep);

// Machine conversions.
long Itolong(const IntegerRep *rep);
int Iislong(const IntegerRep *rep);
double Itodouble(const IntegerRep *rep);
int Iisdouble(const IntegerRep *rep);

// Representation arithmetic; each writes its result into the last argument
// (which may be an operand) and returns the representation now holding it.
int compare(const IntegerRep *x, const IntegerRep *y);
int compare(const IntegerRep *x, long y);
int ucompare(const IntegerRep *x, const IntegerRep *y);
int ucompare(const IntegerRep *x, long y);
IntegerRep *add(const IntegerRep *x, int negatex, const IntegerRep *y, int negatey, IntegerRep *r);
IntegerRep *add(const IntegerRep *x, int negatex, long y, IntegerRep *r);
IntegerRep *multiply(const IntegerRep *x, const IntegerRep *y, IntegerRep *r);
IntegerRep *multiply(const IntegerRep *x, long y, IntegerRep *r);
IntegerRep *div(const IntegerRep *x, const IntegerRep *y, IntegerRep *q);
IntegerRep *div(const IntegerRep *x, long y, IntegerRep *q);
IntegerRep *mod(const IntegerRep *x, const IntegerRep *y, IntegerRep *r);
IntegerRep *mod(const IntegerRep *x, long y, IntegerRep *r);
IntegerRep *lshift(const IntegerRep *x, long y, IntegerRep *r);
IntegerRep *lshift(const IntegerRep *x, const IntegerRep *yy, int negatey, IntegerRep *r);
IntegerRep *bitop(const IntegerRep *x, const IntegerRep *y, IntegerRep *r, char op);
IntegerRep *bitop(const IntegerRep *x, long y, IntegerRep *r, char op);
IntegerRep *Compl(const IntegerRep *src, IntegerRep *r);
IntegerRep *power(const IntegerRep *x, long y, IntegerRep *r);
IntegerRep *abs(const IntegerRep *src, IntegerRep *dest);
IntegerRep *negate(const IntegerRep *src, IntegerRep *dest);
IntegerRep *gcd(const IntegerRep *x, const IntegerRep *y); // freshly allocated
long lg(const IntegerRep *x);

class Integer {
public:
  IntegerRep *rep; // never null

  Integer() : rep(&_ZeroRep) {}
  // Inline where the value has a shared constant: tables of payoffs make
  // such integers by the million.
  Integer(int y) : Integer(static_cast<long>(y)) {}
  Integer(long y)
      : rep(y > -IntegerSmallValues::kCount && y < IntegerSmallValues::kCount ? SharedRep(y)
                                                                              : NewRep(y)) {}
  Integer(unsigned long y);
  constexpr explicit Integer(IntegerRep *r) : rep(r) {}
  // The shared constant of a value of magnitude below
  // IntegerSmallValues::kCount.
  static IntegerRep *SharedRep(long y) {
    if (y >= 0) {
      return y > 1 ? &_SmallValueReps.positive[y] : (y == 1 ? &_OneRep : &_ZeroRep);
    }
    return y < -1 ? &_SmallValueReps.negative[-y] : &_MinusOneRep;
  }
  // The representation of any value: a shared constant or storage of its own.
  static IntegerRep *NewRep(long y);
  Integer(const Integer &y);
  Integer(Integer &&y) noexcept : rep(y.rep) { y.rep = &_ZeroRep; }
  // Shared constants (capacity 0) are never freed: they need no call.
  ~Integer() {
    if (rep->sz != 0) {
      Ifree(rep);
    }
  }

  Integer &operator=(const Integer &y);
  Integer &operator=(Integer &&y) noexcept;
  Integer &operator=(long y);

  int initialized() const { return rep != nullptr; }

  bool operator==(const Integer &y) const { return rep == y.rep || compare(rep, y.rep) == 0; }
  bool operator!=(const Integer &y) const { return !(*this == y); }
  bool operator<(const Integer &y) const;
  bool operator<=(const Integer &y) const;
  bool operator>(const Integer &y) const;
  bool operator>=(const Integer &y) const;
  bool operator==(long y) const;
  bool operator!=(long y) const;
  bool operator<(long y) const;
  bool operator<=(long y) const;
  bool operator>(long y) const;
  bool operator>=(long y) const;

  Integer operator+(const Integer &y) const;
  Integer operator-(const Integer &y) const;
  Integer operator*(const Integer &y) const;
  Integer operator/(const Integer &y) const;
  Integer operator%(const Integer &y) const;
  Integer operator<<(const Integer &y) const;
  Integer operator>>(const Integer &y) const;
  Integer operator+(long y) const;
  Integer operator-(long y) const;
  Integer operator*(long y) const;
  Integer operator/(long y) const;
  Integer operator%(long y) const;
  Integer operator<<(long y) const;
  Integer operator>>(long y) const;

  Integer &operator+=(const Integer &y);
  Integer &operator-=(const Integer &y);
  Integer &operator*=(const Integer &y);
  Integer &operator/=(const Integer &y);
  Integer &operator%=(const Integer &y);
  Integer &operator<<=(const Integer &y);
  Integer &operator>>=(const Integer &y);
  Integer &operator+=(long y);
  Integer &operator-=(long y);
  Integer &operator*=(long y);
  Integer &operator/=(long y);
  Integer &operator%=(long y);
  Integer &operator<<=(long y);
  Integer &operator>>=(long y);

  Integer &operator++();
  Integer &operator--();
  Integer operator-() const;
  void negate();
  void abs();

  int fits_in_long() const { return Iislong(rep); }
  int fits_in_double() const { return Iisdouble(rep); }
  long as_long() const { return Itolong(rep); }
  double as_double() const { return Itodouble(rep); }

  int OK() const;
  void error(const char *msg) const;
};

int compare(const Integer &x, const Integer &y);
int compare(const Integer &x, long y);
int compare(long x, const Integer &y);
int ucompare(const Integer &x, const Integer &y);
int ucompare(const Integer &x, long y);
int ucompare(long x, const Integer &y);
inline int sign(const Integer &x) { return x.rep->len == 0 ? 0 : (x.rep->sgn ? 1 : -1); }
int even(const Integer &x);
int odd(const Integer &x);

// Core arithmetic; dest may be the same object as an operand.
void add(const Integer &x, const Integer &y, Integer &dest);
void sub(const Integer &x, const Integer &y, Integer &dest);
void mul(const Integer &x, const Integer &y, Integer &dest);
void div(const Integer &x, const Integer &y, Integer &dest);
void mod(const Integer &x, const Integer &y, Integer &dest);
void lshift(const Integer &x, const Integer &y, Integer &dest);
void rshift(const Integer &x, const Integer &y, Integer &dest);
void pow(const Integer &x, const Integer &y, Integer &dest);
void add(const Integer &x, long y, Integer &dest);
void sub(const Integer &x, long y, Integer &dest);
void mul(const Integer &x, long y, Integer &dest);
void div(const Integer &x, long y, Integer &dest);
void mod(const Integer &x, long y, Integer &dest);
void lshift(const Integer &x, long y, Integer &dest);
void rshift(const Integer &x, long y, Integer &dest);
void pow(const Integer &x, long y, Integer &dest);
void add(long x, const Integer &y, Integer &dest);
void sub(long x, const Integer &y, Integer &dest);
void mul(long x, const Integer &y, Integer &dest);
void abs(const Integer &x, Integer &dest);
void negate(const Integer &x, Integer &dest);
void complement(const Integer &x, Integer &dest);

Integer abs(const Integer &x);
Integer sqr(const Integer &x);

// Truncating division: q rounds toward zero, r has the sign of x.
void divide(const Integer &x, const Integer &y, Integer &q, Integer &r);
void divide(const Integer &x, long y, Integer &q, long &rem);
// The quotient num/den, correctly rounded to a double.
double ratio(const Integer &num, const Integer &den);

// A divisor prepared for exact division (Jebelean's method: quotient limbs
// from the low end, one multiplication each, no estimates), for dividends
// it is known to divide, such as the steps of fraction-free elimination.
// ZeroDivideException for zero.
class ExactDivisor {
public:
  explicit ExactDivisor(const Integer &d);

private:
  friend void MulSubDivExact(const Integer &, const Integer &, const Integer &, const Integer &,
                             const ExactDivisor &, Integer &);
  std::vector<unsigned long long> m_limbs; // the odd part in limbs of four digits
  int m_shift;                             // trailing zero bits of |d|
  int m_negative;                          // d < 0
  unsigned long long m_inverse;            // the inverse of the lowest limb modulo 2^64
};

// dest = (a x - b y) / d for a d that divides a x - b y; the value is
// unspecified otherwise. dest may be any operand.
void MulSubDivExact(const Integer &a, const Integer &x, const Integer &b, const Integer &y,
                    const ExactDivisor &d, Integer &dest);

Integer gcd(const Integer &x, const Integer &y);
Integer lcm(const Integer &x, const Integer &y);
Integer pow(const Integer &x, long y);
Integer pow(const Integer &x, const Integer &y);
Integer Ipow(long x, long y);
Integer sqrt(const Integer &x); // ValueException for a negative x
long lg(const Integer &x);
long lg(unsigned long x);
void setbit(Integer &x, long b);
void clearbit(Integer &x, long b);
int testbit(const Integer &x, long b);

// Text. Bases run from 2 to 36 (ValueException otherwise).
std::string ToText(const Integer &i);
std::string Itoa(const Integer &y, int base = 10, int width = 0);
std::string Itoa(const IntegerRep *x, int base = 10, int width = 0);
// The decimal text of a value of at most 64 bits, without allocating: writes
// it into buffer (kSmallDecimalTextSize characters) and returns its length;
// 0, with nothing written, for a longer value.
constexpr int kSmallDecimalTextSize = 21;
int SmallDecimalText(const IntegerRep *x, char *buffer);
// Writes the text backward into fmt (fmtlen characters), sets fmtlen to its
// length and returns its start.
const char *cvtItoa(const IntegerRep *x, char *fmt, int &fmtlen, int base, int showbase, int width,
                    int align_right, char fillchar, char Xcase, int showpos);
std::ostream &operator<<(std::ostream &s, const Integer &y);
std::istream &operator>>(std::istream &s, Integer &y);
IntegerRep *atoIntegerRep(const char *s, int base = 10);
Integer atoI(const char *s, int base = 10);

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_INTEGER_H
