/*
 * Divides a flat vector into rows of given lengths, finding an entry by adding its column to an
 * offset kept for its row. The constructors check the shape, size the storage by the sum of the
 * lengths and derive the offsets; no later assignment changes the shape. Operations on two of
 * these vectors require equal shapes and leave the arithmetic to Vector, while the row methods
 * check the row number and copy through the offsets.
 */
#include "libzelvon/pvector.h"

#include <climits>

#include "libzelvon/rational.h"

namespace Zelvon {

namespace {

// A shape must be indexed from 1 and hold no negative row length.
const Array<int> &ValidShape(const Array<int> &sig) {
  if (sig.Length() > 0 && sig.First() != 1) {
    throw IndexException();
  }
  for (int r = sig.First(); r <= sig.Last(); r++) {
    if (sig[r] < 0) {
      throw RangeException();
    }
  }
  // Handed back so that a constructor can check the shape inside its initializer list, before the
  // storage is sized.
  return sig;
}

} // namespace

template <class T> int PVector<T>::sum(const Array<int> &V) {
  // Where long is wider than int, a total too large for int is caught below: two rows of
  // 2000000000 raise RangeException.
  long total = 0;
  for (int i = V.First(); i <= V.Last(); i++) {
    total += V[i];
  }
  if (total > INT_MAX) {
    throw RangeException();
  }
  return static_cast<int>(total);
}

template <class T> void PVector<T>::setindex() {
  svptr = Array<int>(svlen.Length());
  // Columns count from 1 but data from 0, hence -1. Lengths 2 and 3 give offsets -1 and 1, so
  // entry (2, 1) is data[2].
  int offset = -1;
  for (int r = 1; r <= svlen.Length(); r++) {
    svptr[r] = offset;
    offset += svlen[r];
  }
}

template <class T>
PVector<T>::PVector(const Array<int> &sig)
    : Vector<T>(static_cast<unsigned int>(sum(ValidShape(sig)))), svlen(sig) {
  setindex();
}

template <class T>
PVector<T>::PVector(const Vector<T> &val, const Array<int> &sig)
    : Vector<T>(val), svlen(ValidShape(sig)) {
  // The values are taken as they lie, row after row, so their number must match the shape exactly.
  if (val.Length() != sum(sig)) {
    throw DimensionException();
  }
  setindex();
}

template <class T> PVector<T>::PVector(const PVector<T> &v) : Vector<T>(v), svlen(v.svlen) {
  setindex();
}

template <class T> PVector<T>::~PVector() = default;

template <class T> bool PVector<T>::Check(const PVector<T> &v) const {
  if (this->mindex != v.mindex || this->maxdex != v.maxdex) {
    return false;
  }
  // Equal totals are not enough: rows of 2 and 3 differ from rows of 3 and 2.
  for (int r = 1; r <= svlen.Length(); r++) {
    if (svlen[r] != v.svlen[r]) {
      return false;
    }
  }
  return true;
}

template <class T> T &PVector<T>::operator()(int a, int b) {
  // A column past its row's end would otherwise land in the next row: with lengths 2 and 3, (1, 3)
  // would read entry (2, 1).
  if (a < svlen.First() || a > svlen.Last() || b < 1 || b > svlen[a]) {
    throw IndexException();
  }
  return this->data[svptr[a] + b];
}

template <class T> const T &PVector<T>::operator()(int a, int b) const {
  if (a < svlen.First() || a > svlen.Last() || b < 1 || b > svlen[a]) {
    throw IndexException();
  }
  return this->data[svptr[a] + b];
}

template <class T> Vector<T> PVector<T>::GetRow(int row) const {
  if (row < svlen.First() || row > svlen.Last()) {
    throw IndexException();
  }
  Vector<T> v(1, svlen[row]);
  GetRow(row, v);
  return v;
}

template <class T> void PVector<T>::GetRow(int row, Vector<T> &v) const {
  if (row < svlen.First() || row > svlen.Last()) {
    throw IndexException();
  }
  // The caller's vector is not resized; it must already run from 1 to the row's length.
  if (v.First() != 1 || v.Last() != svlen[row]) {
    throw DimensionException();
  }
  for (int c = 1; c <= svlen[row]; c++) {
    v[c] = this->data[svptr[row] + c];
  }
}

template <class T> void PVector<T>::SetRow(int row, const Vector<T> &v) {
  if (row < svlen.First() || row > svlen.Last()) {
    throw IndexException();
  }
  if (v.First() != 1 || v.Last() != svlen[row]) {
    throw DimensionException();
  }
  for (int c = 1; c <= svlen[row]; c++) {
    this->data[svptr[row] + c] = v[c];
  }
}

template <class T> void PVector<T>::CopyRow(int row, const PVector<T> &v) {
  // Equal shapes also make the row test below hold for both vectors.
  if (!Check(v)) {
    throw DimensionException();
  }
  if (row < svlen.First() || row > svlen.Last()) {
    throw IndexException();
  }
  for (int c = 1; c <= svlen[row]; c++) {
    this->data[svptr[row] + c] = v.data[v.svptr[row] + c];
  }
}

template <class T> PVector<T> &PVector<T>::operator=(const PVector<T> &v) {
  if (!Check(v)) {
    throw DimensionException();
  }
  // Only entries need copying, as the lengths and offsets already agree.
  Vector<T>::operator=(v);
  return *this;
}

template <class T> PVector<T> &PVector<T>::operator=(const Vector<T> &v) {
  Vector<T>::operator=(v);
  return *this;
}

template <class T> PVector<T> &PVector<T>::operator=(T c) {
  Vector<T>::operator=(c);
  return *this;
}

template <class T> PVector<T> PVector<T>::operator+(const PVector<T> &v) const {
  PVector<T> result(*this);
  // The shape check happens inside +=.
  result += v;
  return result;
}

template <class T> PVector<T> PVector<T>::operator-(const PVector<T> &v) const {
  PVector<T> result(*this);
  result -= v;
  return result;
}

template <class T> PVector<T> &PVector<T>::operator+=(const PVector<T> &v) {
  if (!Check(v)) {
    throw DimensionException();
  }
  Vector<T>::operator+=(v);
  return *this;
}

template <class T> PVector<T> &PVector<T>::operator-=(const PVector<T> &v) {
  if (!Check(v)) {
    throw DimensionException();
  }
  Vector<T>::operator-=(v);
  return *this;
}

template <class T> PVector<T> PVector<T>::operator-() const {
  PVector<T> result(*this);
  for (int i = 0; i < result.Length(); i++) {
    result.data[i] = -result.data[i];
  }
  return result;
}

template <class T> PVector<T> PVector<T>::operator*(T c) const {
  PVector<T> result(*this);
  result *= c;
  return result;
}

template <class T> PVector<T> &PVector<T>::operator*=(T c) {
  Vector<T>::operator*=(c);
  return *this;
}

template <class T> PVector<T> PVector<T>::operator/(T c) const {
  PVector<T> result(*this);
  // Vector's division returns a plain vector without rows, so its entries are put into a copy that
  // already has the shape.
  result.Vector<T>::operator=(Vector<T>::operator/(c));
  return result;
}

template <class T> T PVector<T>::operator*(const PVector<T> &v) const {
  if (!Check(v)) {
    throw DimensionException();
  }
  return Vector<T>::operator*(v);
}

template <class T> bool PVector<T>::operator==(const PVector<T> &v) const {
  // Different shapes raise an exception instead of comparing unequal, and != does the same through
  // this operator.
  if (!Check(v)) {
    throw DimensionException();
  }
  return Vector<T>::operator==(v);
}

template <class T> bool PVector<T>::operator!=(const PVector<T> &v) const { return !(*this == v); }

// The template bodies are in this source file, so these are the entry types other files can link
// to.
template class PVector<int>;
template class PVector<double>;
template class PVector<Rational>;

} // namespace Zelvon
