/*
 * Adds a third level of indexing to PVector: entries are addressed by block, row within the block
 * and column, while storage and arithmetic stay in the base classes. A PVector<int> gives the
 * shape: its own rows become the blocks, and its values, read in flat order, become the row
 * lengths. Construction records the number of rows per block and turns it into row offsets, which
 * element access then uses to find the base-class row. The arithmetic and comparison of two
 * DVectors first match their block structures, then delegate to PVector.
 */
#include "libzelvon/dvector.h"

#include "libzelvon/rational.h"

namespace Zelvon {

// The row lengths of a DVector are the values of its shape in flat order.
template <class T>
DVector<T>::DVector(const PVector<int> &sig) : PVector<T>(static_cast<const Array<int> &>(sig)) {
  SetBlocks(sig);
}

template <class T>
DVector<T>::DVector(const Vector<T> &val, const PVector<int> &sig)
    : PVector<T>(val, static_cast<const Array<int> &>(sig)) {
  SetBlocks(sig);
}

// The offsets are rebuilt from the copied dvlen; dvidx must be copied too, because setindex()
// fills it without sizing it.
template <class T>
DVector<T>::DVector(const DVector<T> &v) : PVector<T>(v), dvlen(v.dvlen), dvidx(v.dvidx) {
  setindex();
}

template <class T> DVector<T>::~DVector() = default;

template <class T> void DVector<T>::SetBlocks(const PVector<int> &sig) {
  const int blocks = sig.Lengths().Length();
  dvlen = Array<int>(blocks);
  dvidx = Array<int>(blocks);
  for (int b = 1; b <= blocks; b++) {
    dvlen[b] = sig.Lengths()[b];
  }
  setindex();
}

// Running total of rows over the blocks: dvidx holds a block's first row, dvptr the row before it,
// so that a row b counted from 1 is dvptr + b. With blocks of 2 and 1 rows, dvptr is 0, 2 and
// dvidx is 1, 3. Needs dvlen filled and dvidx sized beforehand.
template <class T> void DVector<T>::setindex() {
  dvptr = Array<int>(dvlen.Length());
  int index = 1;
  for (int b = 1; b <= dvlen.Length(); b++) {
    dvptr[b] = index - 1;
    dvidx[b] = index;
    index += dvlen[b];
  }
}

template <class T> int DVector<T>::sum(int part, const PVector<int> &v) const {
  int total = 0;
  for (int j = 1; j <= v.Lengths()[part]; j++) {
    total += v(part, j);
  }
  return total;
}

// Compares rows per block only; row lengths are not looked at here.
template <class T> bool DVector<T>::Check(const DVector<T> &v) const {
  for (int b = 1; b <= dvlen.Length(); b++) {
    if (dvlen[b] != v.dvlen[b]) {
      return false;
    }
  }
  return true;
}

template <class T> T &DVector<T>::operator()(int a, int b, int c) {
  // An oversized b has to be caught here, since dvptr[a] + b could still be a valid row of a later
  // block: with blocks of 2 and 1 rows, (1, 3, c) would reach row 3, which belongs to block 2.
  if (a < dvlen.First() || a > dvlen.Last() || b < 1 || b > dvlen[a]) {
    throw IndexException();
  }
  return PVector<T>::operator()(dvptr[a] + b, c);
}

template <class T> const T &DVector<T>::operator()(int a, int b, int c) const {
  if (a < dvlen.First() || a > dvlen.Last() || b < 1 || b > dvlen[a]) {
    throw IndexException();
  }
  return PVector<T>::operator()(dvptr[a] + b, c);
}

template <class T> void DVector<T>::CopySubRow(int row, int col, const DVector<T> &v) {
  if (!Check(v)) {
    throw DimensionException();
  }
  if (row < dvlen.First() || row > dvlen.Last() || col < 1 || col > dvlen[row]) {
    throw IndexException();
  }
  const int r = dvptr[row] + col;
  // Only the row being copied has to agree in length; other rows may differ.
  if (this->svlen[r] != v.svlen[r]) {
    throw DimensionException();
  }
  for (int c = 1; c <= this->svlen[r]; c++) {
    this->data[this->svptr[r] + c] = v.data[v.svptr[r] + c];
  }
}

template <class T> DVector<T> &DVector<T>::operator=(const DVector<T> &v) {
  if (!Check(v)) {
    throw DimensionException();
  }
  PVector<T>::operator=(v);
  return *this;
}

// A PVector carries no block structure to compare, so this object's blocks stay as they are.
template <class T> DVector<T> &DVector<T>::operator=(const PVector<T> &v) {
  PVector<T>::operator=(v);
  return *this;
}

template <class T> DVector<T> &DVector<T>::operator=(const Vector<T> &v) {
  Vector<T>::operator=(v);
  return *this;
}

template <class T> DVector<T> &DVector<T>::operator=(T c) {
  Vector<T>::operator=(c);
  return *this;
}

template <class T> DVector<T> DVector<T>::operator+(const DVector<T> &v) const {
  DVector<T> result(*this);
  result += v;
  return result;
}

template <class T> DVector<T> DVector<T>::operator-(const DVector<T> &v) const {
  DVector<T> result(*this);
  result -= v;
  return result;
}

template <class T> DVector<T> &DVector<T>::operator+=(const DVector<T> &v) {
  if (!Check(v)) {
    throw DimensionException();
  }
  PVector<T>::operator+=(v);
  return *this;
}

template <class T> DVector<T> &DVector<T>::operator-=(const DVector<T> &v) {
  if (!Check(v)) {
    throw DimensionException();
  }
  PVector<T>::operator-=(v);
  return *this;
}

template <class T> DVector<T> DVector<T>::operator-() const {
  DVector<T> result(*this);
  for (int i = 0; i < result.Length(); i++) {
    result.data[i] = -result.data[i];
  }
  return result;
}

template <class T> DVector<T> &DVector<T>::operator*=(const T &c) {
  Vector<T>::operator*=(c);
  return *this;
}

template <class T> DVector<T> DVector<T>::operator/(const T &c) const {
  DVector<T> result(*this);
  // The base division yields a plain Vector, so its values are assigned into a copy of this
  // object, which supplies the shape.
  result.Vector<T>::operator=(Vector<T>::operator/(c));
  return result;
}

template <class T> T DVector<T>::operator*(const DVector<T> &v) const {
  if (!Check(v)) {
    throw DimensionException();
  }
  return PVector<T>::operator*(v);
}

// Differing block structures raise DimensionException instead of comparing unequal, and operator!=
// inherits this.
template <class T> bool DVector<T>::operator==(const DVector<T> &v) const {
  if (!Check(v)) {
    throw DimensionException();
  }
  return PVector<T>::operator==(v);
}

template <class T> bool DVector<T>::operator!=(const DVector<T> &v) const { return !(*this == v); }

// The member templates are defined in this source file, so an element type needs an instantiation
// here before other sources can link against it.
template class DVector<double>;
template class DVector<Rational>;

} // namespace Zelvon
