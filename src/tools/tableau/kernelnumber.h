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

#ifndef ZELVON_TOOLS_TABLEAU_KERNELNUMBER_H
#define ZELVON_TOOLS_TABLEAU_KERNELNUMBER_H

#include <gmpxx.h>

#include "libzelvon/rational.h"

template <class T> struct KernelNumber { using Type = T; };
template <> struct KernelNumber<Zelvon::Rational> { using Type = mpq_class; };

inline const double &ToKernel(const double &x) { return x; }
inline const double &FromKernel(const double &x) { return x; }
mpq_class ToKernel(const Zelvon::Rational &x);
Zelvon::Rational FromKernel(const mpq_class &x);

#endif // ZELVON_TOOLS_TABLEAU_KERNELNUMBER_H
