// Matrix<T>: a numeric RectArray<T> with element-wise and scalar arithmetic,
// comparisons, products with Vector<T> and with matrices, the Kronecker
// product, the transpose, the identity and one Gauss-Jordan pivot step.
//
// Rows and columns keep their own index ranges, and every operation between
// two operands demands that the ranges involved match exactly (not merely the
// lengths), else DimensionException. Zero tests and comparisons are exact,
// for double too. Every test is made before anything changes. Products run
// through work vectors allocated once per call; the other operations touch
// each element once.
//
// The library instantiates Matrix for int, double, Integer and Rational.

#ifndef ZELVON_LIBZELVON_MATRIX_H
#define ZELVON_LIBZELVON_MATRIX_H

#include "libzelvon/recarray.h"
#include "libzelvon/vector.h"

namespace Zelvon {

template <class T> class Matrix : public RectArray<T> {
public:
  Matrix() = default;
  Matrix(unsigned int rows, unsigned int cols);
  // Rows minrows..minrows + rows - 1, columns 1..cols.
  Matrix(unsigned int rows, unsigned int cols, int minrows);
  Matrix(int rl, int rh, int cl, int ch);
  Matrix(const Matrix<T> &M);
  ~Matrix() override;

  Matrix<T> &operator=(const Matrix<T> &M);
  Matrix<T> &operator=(const T &c);

  // Row i over the column range, column j over the row range. The index is
  // tested only through element access, so with an empty opposite range the
  // result is an empty vector and no index is tested.
  Vector<T> Row(int i) const;
  Vector<T> Column(int j) const;
  Matrix<T> Transpose() const;
  // 1 where the row index equals the column index, 0 elsewhere.
  void MakeIdent();
  // One Gauss-Jordan step: scales row `row` by 1 / pivot, then clears column
  // `col` in every other row. For int and Integer the multiplier is the
  // integer quotient 1 / pivot.
  void Pivot(int row, int col);

  bool operator==(const Matrix<T> &M) const;
  bool operator!=(const Matrix<T> &M) const;
  bool operator==(const T &s) const;
  bool operator!=(const T &s) const;

  Matrix<T> operator+(const Matrix<T> &M) const;
  Matrix<T> operator-(const Matrix<T> &M) const;
  Matrix<T> &operator+=(const Matrix<T> &M);
  Matrix<T> &operator-=(const Matrix<T> &M);
  Matrix<T> operator-() const;
  Matrix<T> operator*(const T &s) const;
  Matrix<T> &operator*=(const T &s);
  Matrix<T> operator/(const T &s) const;
  Matrix<T> &operator/=(const T &s);

  // out = this * in (in over the column range, out over the row range).
  void CMultiply(const Vector<T> &in, Vector<T> &out) const;
  // out = in * this (in over the row range, out over the column range).
  void RMultiply(const Vector<T> &in, Vector<T> &out) const;
  Vector<T> operator*(const Vector<T> &v) const;
  Matrix<T> operator*(const Matrix<T> &M) const;
  // M must be square over this matrix's column range; the bounds stay.
  Matrix<T> &operator*=(const Matrix<T> &M);
  // The Kronecker product, with rows and columns from 1.
  Matrix<T> operator&(const Matrix<T> &M) const;
};

// v * M, v over M's row range; the result runs over M's column range.
template <class T> Vector<T> operator*(const Vector<T> &v, const Matrix<T> &M);

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_MATRIX_H
