// Vector<T>: a numeric vector, an Array<T> with element-wise arithmetic,
// scalar operations, a dot product and comparisons.
//
// Two vectors combine only when their index bounds are identical (same First
// and Last); nothing is ever resized or realigned, and a mismatch fails with
// DimensionException before anything changes. Sums run from the lowest index
// upward, starting at zero. Equality is exact, without tolerance.
//
// The library instantiates Vector for int, long, double, Integer and
// Rational; other element types are not available. Dividing an int or long
// vector by zero fails with ZeroDivideException; for the other types the
// element division decides.

#ifndef ZELVON_LIBZELVON_VECTOR_H
#define ZELVON_LIBZELVON_VECTOR_H

#include "libzelvon/array.h"

namespace Zelvon {

template <class T> class Vector : public Array<T> {
public:
  Vector() = default;
  explicit Vector(unsigned int len);
  Vector(int low, int high);
  Vector(const Vector<T> &v);
  ~Vector() override;

  Vector<T> &operator=(const Vector<T> &v);
  Vector<T> &operator=(T c);

  Vector<T> operator+(const Vector<T> &v) const;
  Vector<T> operator-(const Vector<T> &v) const;
  Vector<T> &operator+=(const Vector<T> &v);
  Vector<T> &operator-=(const Vector<T> &v);
  Vector<T> operator-() const;

  Vector<T> operator*(T c) const;
  Vector<T> &operator*=(T c);
  Vector<T> operator/(T c) const;

  // The dot product.
  T operator*(const Vector<T> &v) const;

  bool operator==(const Vector<T> &v) const;
  bool operator!=(const Vector<T> &v) const;
  bool operator==(T c) const;
  bool operator!=(T c) const;

  // The sum of squares over the indices 1..Length(); a non-empty vector whose
  // first index is not 1 fails with IndexException.
  T NormSquared() const;

  // True when v has the same bounds as this vector.
  bool Check(const Vector<T> &v) const;
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_VECTOR_H
