// PVector<T>: a Vector<T> cut into consecutive rows of given lengths, so that
// an element is reached by (row, column) as well as by its flat index.
//
// Rows are numbered from 1 and lie one after another from the flat vector's
// First(); columns run 1..the row's length. The shape (the row lengths) is
// fixed at construction and no assignment reshapes. Two PVectors combine only
// when their flat bounds agree and every row of this vector has the length of
// the same row of the other (Check); a failed test raises DimensionException
// before anything changes (IndexException when the other has fewer rows).
// Access by (row, column) costs one test per index and no summation.
//
// The library instantiates PVector for int, double and Rational.

#ifndef ZELVON_LIBZELVON_PVECTOR_H
#define ZELVON_LIBZELVON_PVECTOR_H

#include "libzelvon/vector.h"

namespace Zelvon {

template <class T> class PVector : public Vector<T> {
protected:
  // The row lengths, rows 1..R.
  Array<int> svlen;
  // Entry r is the storage offset of the element just before row r's first.
  Array<int> svptr;

  bool Check(const PVector<T> &v) const;

public:
  PVector() = default;
  // Row lengths from sig, which must be indexed from 1 (else IndexException)
  // and hold no negative length (else RangeException); flat bounds 1..total.
  explicit PVector(const Array<int> &sig);
  // The flat vector is a copy of val, whose length must be the total of the
  // row lengths (else DimensionException).
  PVector(const Vector<T> &val, const Array<int> &sig);
  PVector(const PVector<T> &v);
  ~PVector() override;

  T &operator()(int a, int b);
  const T &operator()(int a, int b) const;

  // Row `row` as a new vector with bounds 1..its length.
  Vector<T> GetRow(int row) const;
  // v must have bounds exactly 1..the row's length.
  void GetRow(int row, Vector<T> &v) const;
  void SetRow(int row, const Vector<T> &v);
  // Copies row `row` of v, which must have this vector's shape.
  void CopyRow(int row, const PVector<T> &v);

  const Array<int> &Lengths() const { return svlen; }

  PVector<T> &operator=(const PVector<T> &v);
  // Copies the elements in flat order; only the flat bounds are tested.
  PVector<T> &operator=(const Vector<T> &v);
  PVector<T> &operator=(T c);

  PVector<T> operator+(const PVector<T> &v) const;
  PVector<T> operator-(const PVector<T> &v) const;
  PVector<T> &operator+=(const PVector<T> &v);
  PVector<T> &operator-=(const PVector<T> &v);
  PVector<T> operator-() const;
  PVector<T> operator*(T c) const;
  PVector<T> &operator*=(T c);
  PVector<T> operator/(T c) const;

  // The dot product over the flat elements.
  T operator*(const PVector<T> &v) const;

  bool operator==(const PVector<T> &v) const;
  bool operator!=(const PVector<T> &v) const;

private:
  static int sum(const Array<int> &V);
  void setindex();
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_PVECTOR_H
