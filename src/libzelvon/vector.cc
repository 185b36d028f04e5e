/*
 * Works element by element on the raw storage inherited from Array, where data[0] is the element
 * at the lowest index whatever the bounds are. Operators that take a second vector go through
 * Check before they touch an element. Those that return a vector start from a copy of this one,
 * which also gives the result its bounds. The member templates are defined here and not in the
 * header, so other source files link against the explicit instantiations at the end.
 */
#include "libzelvon/vector.h"

#include "libzelvon/integer.h"
#include "libzelvon/rational.h"

#include <type_traits>

namespace Zelvon {

template <class T> Vector<T>::Vector(unsigned int len) : Array<T>(len) {}

template <class T> Vector<T>::Vector(int low, int high) : Array<T>(low, high) {}

template <class T> Vector<T>::Vector(const Vector<T> &v) : Array<T>(v) {}

template <class T> Vector<T>::~Vector() = default;

// Equal length is not enough: 1..3 and 0..2 both hold three elements, yet do not match.
template <class T> bool Vector<T>::Check(const Vector<T> &v) const {
  return this->mindex == v.mindex && this->maxdex == v.maxdex;
}

template <class T> Vector<T> &Vector<T>::operator=(const Vector<T> &v) {
  if (!Check(v)) {
    throw DimensionException();
  }
  Array<T>::operator=(v);
  return *this;
}

template <class T> Vector<T> &Vector<T>::operator=(T c) {
  for (int i = 0; i < this->Length(); i++) {
    this->data[i] = c;
  }
  return *this;
}

template <class T> Vector<T> Vector<T>::operator+(const Vector<T> &v) const {
  if (!Check(v)) {
    throw DimensionException();
  }
  Vector<T> result(*this);
  for (int i = 0; i < this->Length(); i++) {
    result.data[i] += v.data[i];
  }
  return result;
}

template <class T> Vector<T> Vector<T>::operator-(const Vector<T> &v) const {
  if (!Check(v)) {
    throw DimensionException();
  }
  Vector<T> result(*this);
  for (int i = 0; i < this->Length(); i++) {
    result.data[i] -= v.data[i];
  }
  return result;
}

template <class T> Vector<T> &Vector<T>::operator+=(const Vector<T> &v) {
  if (!Check(v)) {
    throw DimensionException();
  }
  for (int i = 0; i < this->Length(); i++) {
    this->data[i] += v.data[i];
  }
  return *this;
}

template <class T> Vector<T> &Vector<T>::operator-=(const Vector<T> &v) {
  if (!Check(v)) {
    throw DimensionException();
  }
  for (int i = 0; i < this->Length(); i++) {
    this->data[i] -= v.data[i];
  }
  return *this;
}

template <class T> Vector<T> Vector<T>::operator-() const {
  Vector<T> result(*this);
  for (int i = 0; i < this->Length(); i++) {
    result.data[i] = -this->data[i];
  }
  return result;
}

template <class T> Vector<T> Vector<T>::operator*(T c) const {
  Vector<T> result(*this);
  result *= c;
  return result;
}

// c arrives by value, so v *= v[1] scales every element by the old v[1], even after that element
// has itself been rewritten.
template <class T> Vector<T> &Vector<T>::operator*=(T c) {
  for (int i = 0; i < this->Length(); i++) {
    this->data[i] *= c;
  }
  return *this;
}

template <class T> Vector<T> Vector<T>::operator/(T c) const {
  if constexpr (std::is_integral_v<T>) {
    // Tested ahead of the loop, so an int or long vector of length 0 throws here too. Integer and
    // Rational are classes, not integral types, and skip the test.
    if (c == 0) {
      throw ZeroDivideException();
    }
  }
  Vector<T> result(*this);
  for (int i = 0; i < this->Length(); i++) {
    result.data[i] = this->data[i] / c;
  }
  return result;
}

template <class T> T Vector<T>::operator*(const Vector<T> &v) const {
  if (!Check(v)) {
    throw DimensionException();
  }
  T sum(0);
  for (int i = 0; i < this->Length(); i++) {
    sum += this->data[i] * v.data[i];
  }
  return sum;
}

// Differing bounds throw instead of comparing unequal, and operator!= passes that exception on.
template <class T> bool Vector<T>::operator==(const Vector<T> &v) const {
  if (!Check(v)) {
    throw DimensionException();
  }
  for (int i = 0; i < this->Length(); i++) {
    if (!(this->data[i] == v.data[i])) {
      return false;
    }
  }
  return true;
}

template <class T> bool Vector<T>::operator!=(const Vector<T> &v) const { return !(*this == v); }

// Holds when no element differs from c, hence also for an empty vector.
template <class T> bool Vector<T>::operator==(T c) const {
  for (int i = 0; i < this->Length(); i++) {
    if (!(this->data[i] == c)) {
      return false;
    }
  }
  return true;
}

// One differing element is enough: (0, 1) != 0 is true.
template <class T> bool Vector<T>::operator!=(T c) const { return !(*this == c); }

template <class T> T Vector<T>::NormSquared() const {
  T sum(0);
  for (int i = 1; i <= this->Length(); i++) {
    const T &x = (*this)[i];
    sum += x * x;
  }
  return sum;
}

template class Vector<int>;
template class Vector<long>;
template class Vector<double>;
template class Vector<Integer>;
template class Vector<Rational>;

} // namespace Zelvon
