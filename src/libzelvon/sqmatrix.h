// SquareMatrix<T>: a Matrix<T> whose row range and column range coincide,
// with the inverse (Gauss-Jordan on a copy whose rows are first scaled to a
// largest absolute value of 1, with partial pivoting) and the determinant
// (Gaussian elimination with partial pivoting).
//
// Both take time cubic in the order, work on private copies and leave the
// matrix unchanged. There is no tolerance: a matrix is singular only when an
// exact zero shows up where a non-zero value is needed, so with Rational both
// results are exact. The shape is not enforced on construction from a
// Matrix; Inverse and Determinant fail with DimensionException unless the row
// range equals the column range.
//
// The library instantiates SquareMatrix for double and Rational.

#ifndef ZELVON_LIBZELVON_SQMATRIX_H
#define ZELVON_LIBZELVON_SQMATRIX_H

#include <string>

#include "libzelvon/libzelvon.h"
#include "libzelvon/matrix.h"

namespace Zelvon {

class SingularMatrixException : public Exception {
public:
  std::string GetDescription() const override { return "Attempted to invert a singular matrix"; }
};

template <class T> class SquareMatrix : public Matrix<T> {
public:
  SquareMatrix() = default;
  // Rows and columns 1..size; a negative size fails with RangeException.
  explicit SquareMatrix(int size);
  SquareMatrix(const Matrix<T> &M);
  SquareMatrix(const SquareMatrix<T> &M);
  ~SquareMatrix() override;

  SquareMatrix<T> &operator=(const SquareMatrix<T> &M);
  using Matrix<T>::operator=;

  // SingularMatrixException when the matrix has no inverse.
  SquareMatrix<T> Inverse() const;
  T Determinant() const;

private:
  void CheckSquare() const;
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_SQMATRIX_H
