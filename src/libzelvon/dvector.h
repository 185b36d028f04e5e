// DVector<T>: a PVector<T> whose consecutive rows are grouped into blocks, so
// that an element is reached by (block, row, column) as well as by its flat
// index. For behaviour profiles: block = player, row = information set,
// column = action.
//
// Built from a shape sig (a PVector<int>): block b has as many rows as row b
// of sig has entries, and row j of block b has sig(b, j) elements; the flat
// vector runs 1..the total, block by block, row by row. The shape is fixed
// at construction. Two DVectors combine only when their blocks hold the same
// numbers of rows (the block test) and the PVector shape and flat bounds
// agree; a failed test raises DimensionException before anything changes
// (IndexException when the other has fewer blocks or rows). Access by
// (block, row, column) costs one test per index and no summation.
//
// The library instantiates DVector for double and Rational.

#ifndef ZELVON_LIBZELVON_DVECTOR_H
#define ZELVON_LIBZELVON_DVECTOR_H

#include "libzelvon/pvector.h"

namespace Zelvon {

template <class T> class DVector : public PVector<T> {
protected:
  // The number of rows of each block, blocks 1..B.
  Array<int> dvlen;
  // The PVector row number of each block's first row.
  Array<int> dvidx;
  // Entry b is the PVector row just before block b's first row.
  Array<int> dvptr;

  // The number of elements of block `part` of a DVector shaped by v: the
  // total of v(part, j) over the row; IndexException when v has no row
  // `part`.
  int sum(int part, const PVector<int> &v) const;

public:
  DVector() = default;
  explicit DVector(const PVector<int> &sig);
  // The flat vector is a copy of val, whose length must be the total of sig
  // (else DimensionException).
  DVector(const Vector<T> &val, const PVector<int> &sig);
  DVector(const DVector<T> &v);
  ~DVector() override;

  T &operator()(int a, int b, int c);
  const T &operator()(int a, int b, int c) const;

  // Copies row `col` of block `row` from v; the blocks of v must agree with
  // this vector's, and that row must have the same length in both.
  void CopySubRow(int row, int col, const DVector<T> &v);

  const Array<int> &DPLengths() const { return dvlen; }

  DVector<T> &operator=(const DVector<T> &v);
  DVector<T> &operator=(const PVector<T> &v);
  DVector<T> &operator=(const Vector<T> &v);
  DVector<T> &operator=(T c);

  DVector<T> operator+(const DVector<T> &v) const;
  DVector<T> operator-(const DVector<T> &v) const;
  DVector<T> &operator+=(const DVector<T> &v);
  DVector<T> &operator-=(const DVector<T> &v);
  DVector<T> operator-() const;
  DVector<T> &operator*=(const T &c);
  DVector<T> operator/(const T &c) const;

  // The dot product over the flat elements.
  T operator*(const DVector<T> &v) const;

  bool operator==(const DVector<T> &v) const;
  bool operator!=(const DVector<T> &v) const;

private:
  // The block test: every block of this vector has as many rows as the same
  // block of v.
  bool Check(const DVector<T> &v) const;
  void setindex();
  void SetBlocks(const PVector<int> &sig);
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_DVECTOR_H
