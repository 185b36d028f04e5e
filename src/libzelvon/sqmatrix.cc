/*
 * Inverts square matrices and computes determinants by row elimination. Both methods check that
 * the row and column ranges agree, then reduce a private copy, taking as pivot the largest
 * absolute value left in the column. Inversion repeats each row operation on a second matrix,
 * which becomes the result; the determinant needs only a triangular form, whose diagonal it
 * multiplies.
 */
#include "libzelvon/sqmatrix.h"

#include "libzelvon/rational.h"

namespace Zelvon {

namespace {

template <class T> T Absolute(const T &x) { return (x < T(0)) ? -x : x; }

// Runs in the constructor's initialiser, so a negative size throws before it can turn into a huge
// unsigned count.
unsigned int Order(int size) {
  if (size < 0) {
    throw RangeException();
  }
  return static_cast<unsigned int>(size);
}

} // namespace

template <class T> SquareMatrix<T>::SquareMatrix(int size) : Matrix<T>(Order(size), Order(size)) {}

template <class T> SquareMatrix<T>::SquareMatrix(const Matrix<T> &M) : Matrix<T>(M) {}

template <class T> SquareMatrix<T>::SquareMatrix(const SquareMatrix<T> &M) : Matrix<T>(M) {}

template <class T> SquareMatrix<T>::~SquareMatrix() = default;

template <class T> SquareMatrix<T> &SquareMatrix<T>::operator=(const SquareMatrix<T> &M) {
  Matrix<T>::operator=(M);
  return *this;
}

// Compares bounds, not counts: rows 1..2 with columns 0..1 are rejected, because the eliminations
// address the diagonal as (i, i).
template <class T> void SquareMatrix<T>::CheckSquare() const {
  if (this->minrow != this->mincol || this->maxrow != this->maxcol) {
    throw DimensionException();
  }
}

template <class T> SquareMatrix<T> SquareMatrix<T>::Inverse() const {
  CheckSquare();
  const int lo = this->minrow, hi = this->maxrow;
  SquareMatrix<T> copy(*this);
  SquareMatrix<T> inv{Matrix<T>(lo, hi, lo, hi)};

  // Scale every row of the copy to a largest absolute value of 1; inv starts
  // as the diagonal matrix of the scales.
  for (int i = lo; i <= hi; i++) {
    T max(0);
    for (int j = lo; j <= hi; j++) {
      const T a = Absolute(copy(i, j));
      if (a > max) {
        max = a;
      }
    }
    if (max == T(0)) {
      throw SingularMatrixException();
    }
    // For rows (0, 2) and (4, 0) the scales are 1/2 and 1/4; the later row exchange turns inv into
    // rows (0, 1/4) and (1/2, 0), the inverse.
    const T scale = T(1) / max;
    for (int j = lo; j <= hi; j++) {
      copy(i, j) *= scale;
      inv(i, j) = (i == j) ? scale : T(0);
    }
  }

  for (int j = lo; j <= hi; j++) {
    int k = j;
    T max = Absolute(copy(j, j));
    for (int r = j + 1; r <= hi; r++) {
      const T a = Absolute(copy(r, j));
      if (a > max) {
        max = a;
        k = r;
      }
    }
    if (max <= T(0)) {
      throw SingularMatrixException();
    }
    copy.SwitchRows(j, k);
    inv.SwitchRows(j, k);

    const T mult = T(1) / copy(j, j);
    for (int c = lo; c <= hi; c++) {
      copy(j, c) *= mult;
      inv(j, c) *= mult;
    }
    for (int r = lo; r <= hi; r++) {
      if (r == j) {
        continue;
      }
      // Copied first, since the loop overwrites copy(r, j) when c reaches j.
      const T f = copy(r, j);
      for (int c = lo; c <= hi; c++) {
        copy(r, c) -= copy(j, c) * f;
        inv(r, c) -= inv(j, c) * f;
      }
    }
  }
  return inv;
}

template <class T> T SquareMatrix<T>::Determinant() const {
  CheckSquare();
  const int lo = this->minrow, hi = this->maxrow;
  SquareMatrix<T> M(*this);
  for (int row = lo; row <= hi; row++) {
    int swapRow = row;
    for (int row1 = row + 1; row1 <= hi; row1++) {
      if (Absolute(M(row1, row)) > Absolute(M(swapRow, row))) {
        swapRow = row1;
      }
    }
    if (swapRow != row) {
      // Exchanging two rows and negating one keeps the determinant.
      M.SwitchRows(row, swapRow);
      for (int c = lo; c <= hi; c++) {
        M(row, c) = -M(row, c);
      }
    }
    if (M(row, row) == T(0)) {
      return T(0);
    }
    for (int row1 = row + 1; row1 <= hi; row1++) {
      // Rows (1, 2) and (3, 4) stand as (3, 4) and (-1, -2) after the exchange; the factor is 1/3,
      // the second row becomes (0, -2/3), and the diagonal product is -2.
      const T factor = -M(row1, row) / M(row, row);
      for (int c = lo; c <= hi; c++) {
        M(row1, c) += M(row, c) * factor;
      }
    }
  }
  // An empty matrix skips both loops and yields 1.
  T det(1);
  for (int i = lo; i <= hi; i++) {
    det *= M(i, i);
  }
  return det;
}

template class SquareMatrix<double>;
template class SquareMatrix<Rational>;

} // namespace Zelvon
