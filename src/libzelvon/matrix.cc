/*
 * Gives the Matrix members their bodies and compiles them for the four element types listed at the
 * end. The operators that return a new matrix for a sum, a difference or a scalar product or
 * quotient copy this matrix and leave the work to the compound form. Both matrix products reduce
 * to matrix-vector products: operator* sends the columns of M through CMultiply, operator*= sends
 * its own rows through RMultiply. Element access uses the matrix's own index ranges, while the
 * inner loops that take a row pointer from data count from 0 and so subtract minrow and mincol.
 */
#include "libzelvon/matrix.h"

#include <algorithm>
#include <climits>

#include "libzelvon/integer.h"
#include "libzelvon/rational.h"

namespace Zelvon {

namespace {

// An index bound computed from a count; out of int range is no valid range.
int BoundFrom(long value) {
  // The test must come before the cast: 2,500,000,000 does not fit a 32-bit int and would
  // otherwise turn into an unrelated bound.
  if (value > INT_MAX || value < INT_MIN) {
    throw RangeException();
  }
  return static_cast<int>(value);
}

} // namespace

template <class T>
Matrix<T>::Matrix(unsigned int rows, unsigned int cols) : RectArray<T>(rows, cols) {}

// Three rows from minrows 0 give rows 0..2; zero rows give the empty range minrows..minrows - 1.
// minrows is widened before the addition because int plus unsigned int would be computed as
// unsigned, losing a negative start.
template <class T>
Matrix<T>::Matrix(unsigned int rows, unsigned int cols, int minrows)
    : RectArray<T>(minrows, BoundFrom(static_cast<long>(minrows) + rows - 1), 1, BoundFrom(cols)) {}

template <class T>
Matrix<T>::Matrix(int rl, int rh, int cl, int ch) : RectArray<T>(rl, rh, cl, ch) {}

template <class T> Matrix<T>::Matrix(const Matrix<T> &M) : RectArray<T>(M) {}

template <class T> Matrix<T>::~Matrix() = default;

template <class T> Matrix<T> &Matrix<T>::operator=(const Matrix<T> &M) {
  RectArray<T>::operator=(M);
  return *this;
}

// Fills the existing ranges and leaves the bounds alone; with an empty range nothing is written.
template <class T> Matrix<T> &Matrix<T>::operator=(const T &c) {
  for (int i = this->minrow; i <= this->maxrow; i++) {
    for (int j = this->mincol; j <= this->maxcol; j++) {
      (*this)(i, j) = c;
    }
  }
  return *this;
}

template <class T> Vector<T> Matrix<T>::Row(int i) const {
  Vector<T> result(this->mincol, this->maxcol);
  for (int j = this->mincol; j <= this->maxcol; j++) {
    result[j] = (*this)(i, j);
  }
  return result;
}

template <class T> Vector<T> Matrix<T>::Column(int j) const {
  Vector<T> result(this->minrow, this->maxrow);
  for (int i = this->minrow; i <= this->maxrow; i++) {
    result[i] = (*this)(i, j);
  }
  return result;
}

template <class T> Matrix<T> Matrix<T>::Transpose() const {
  // The index ranges change places along with the elements: rows 0..2 and columns 1..4 become rows
  // 1..4 and columns 0..2.
  Matrix<T> result(this->mincol, this->maxcol, this->minrow, this->maxrow);
  for (int i = this->minrow; i <= this->maxrow; i++) {
    for (int j = this->mincol; j <= this->maxcol; j++) {
      result(j, i) = (*this)(i, j);
    }
  }
  return result;
}

// The ones follow equal indices, not equal offsets from the corner. With rows 0..1 and columns
// 1..2 the only 1 is at (1, 1), in the lower left.
template <class T> void Matrix<T>::MakeIdent() {
  for (int i = this->minrow; i <= this->maxrow; i++) {
    for (int j = this->mincol; j <= this->maxcol; j++) {
      (*this)(i, j) = (i == j) ? T(1) : T(0);
    }
  }
}

// Worked example for double: pivoting rows (2, 4) and (3, 5) on the 2 scales the first row to (1,
// 2), then subtracts 3 times it from the second, leaving (0, -1).
template <class T> void Matrix<T>::Pivot(int row, int col) {
  if (!this->CheckRow(row) || !this->CheckColumn(col)) {
    throw IndexException();
  }
  if ((*this)(row, col) == T(0)) {
    throw ZeroDivideException();
  }
  T *pivotRow = this->data[row - this->minrow];
  const int width = this->maxcol - this->mincol + 1;
  // Computed once, before the loop, because the loop overwrites the pivot element itself.
  const T mult = T(1) / pivotRow[col - this->mincol];
  for (int j = 0; j < width; j++) {
    pivotRow[j] *= mult;
  }
  for (int i = this->minrow; i <= this->maxrow; i++) {
    if (i == row) {
      continue;
    }
    T *target = this->data[i - this->minrow];
    // Must be a copy, not a reference: the loop clears this very element when it reaches the pivot
    // column, and later columns still need the old value.
    const T factor = target[col - this->mincol];
    for (int j = 0; j < width; j++) {
      target[j] -= pivotRow[j] * factor;
    }
  }
}

// Matrices with different bounds are not simply unequal: the comparison throws, and operator!=
// does the same because it calls this one.
template <class T> bool Matrix<T>::operator==(const Matrix<T> &M) const {
  if (!this->CheckBounds(M)) {
    throw DimensionException();
  }
  for (int i = this->minrow; i <= this->maxrow; i++) {
    for (int j = this->mincol; j <= this->maxcol; j++) {
      if (!((*this)(i, j) == M(i, j))) {
        return false;
      }
    }
  }
  return true;
}

template <class T> bool Matrix<T>::operator!=(const Matrix<T> &M) const { return !(*this == M); }

// True when every element equals s, and therefore also for a matrix without elements. The matching
// operator!= means that at least one element differs, not that all do.
template <class T> bool Matrix<T>::operator==(const T &s) const {
  for (int i = this->minrow; i <= this->maxrow; i++) {
    for (int j = this->mincol; j <= this->maxcol; j++) {
      if (!((*this)(i, j) == s)) {
        return false;
      }
    }
  }
  return true;
}

template <class T> bool Matrix<T>::operator!=(const T &s) const { return !(*this == s); }

template <class T> Matrix<T> Matrix<T>::operator+(const Matrix<T> &M) const {
  Matrix<T> result(*this);
  // The bounds test sits in operator+=; if it throws, only the local copy is lost.
  result += M;
  return result;
}

template <class T> Matrix<T> Matrix<T>::operator-(const Matrix<T> &M) const {
  Matrix<T> result(*this);
  result -= M;
  return result;
}

template <class T> Matrix<T> &Matrix<T>::operator+=(const Matrix<T> &M) {
  if (!this->CheckBounds(M)) {
    throw DimensionException();
  }
  for (int i = this->minrow; i <= this->maxrow; i++) {
    for (int j = this->mincol; j <= this->maxcol; j++) {
      (*this)(i, j) += M(i, j);
    }
  }
  return *this;
}

template <class T> Matrix<T> &Matrix<T>::operator-=(const Matrix<T> &M) {
  if (!this->CheckBounds(M)) {
    throw DimensionException();
  }
  for (int i = this->minrow; i <= this->maxrow; i++) {
    for (int j = this->mincol; j <= this->maxcol; j++) {
      (*this)(i, j) -= M(i, j);
    }
  }
  return *this;
}

template <class T> Matrix<T> Matrix<T>::operator-() const {
  Matrix<T> result(*this);
  for (int i = this->minrow; i <= this->maxrow; i++) {
    for (int j = this->mincol; j <= this->maxcol; j++) {
      result(i, j) = -(*this)(i, j);
    }
  }
  return result;
}

template <class T> Matrix<T> Matrix<T>::operator*(const T &s) const {
  Matrix<T> result(*this);
  result *= s;
  return result;
}

template <class T> Matrix<T> &Matrix<T>::operator*=(const T &s) {
  for (int i = this->minrow; i <= this->maxrow; i++) {
    for (int j = this->mincol; j <= this->maxcol; j++) {
      (*this)(i, j) *= s;
    }
  }
  return *this;
}

template <class T> Matrix<T> Matrix<T>::operator/(const T &s) const {
  // Tested here before the copy is made; operator/= repeats the test for those who call it
  // directly.
  if (s == T(0)) {
    throw ZeroDivideException();
  }
  Matrix<T> result(*this);
  result /= s;
  return result;
}

template <class T> Matrix<T> &Matrix<T>::operator/=(const T &s) {
  if (s == T(0)) {
    throw ZeroDivideException();
  }
  for (int i = this->minrow; i <= this->maxrow; i++) {
    for (int j = this->mincol; j <= this->maxcol; j++) {
      (*this)(i, j) /= s;
    }
  }
  return *this;
}

template <class T> void Matrix<T>::CMultiply(const Vector<T> &in, Vector<T> &out) const {
  // The vector called in is laid out like a row, over the columns, and out like a column, over the
  // rows, hence the pairing of the two checks.
  if (!this->CheckRow(in) || !this->CheckColumn(out)) {
    throw DimensionException();
  }
  // Writing out[i] would destroy entries of in that later rows still read. The copy has its own
  // address, so the nested call takes the normal path.
  if (&in == &out) {
    const Vector<T> copy(in);
    CMultiply(copy, out);
    return;
  }
  // Each output entry is the dot product of one row with in: rows (1, 2) and (3, 4) times (5, 6)
  // give 17 and 39.
  for (int i = this->minrow; i <= this->maxrow; i++) {
    const T *row = this->data[i - this->minrow];
    T sum(0);
    for (int j = this->mincol; j <= this->maxcol; j++) {
      sum += row[j - this->mincol] * in[j];
    }
    out[i] = sum;
  }
}

template <class T> void Matrix<T>::RMultiply(const Vector<T> &in, Vector<T> &out) const {
  if (!this->CheckColumn(in) || !this->CheckRow(out)) {
    throw DimensionException();
  }
  if (&in == &out) {
    const Vector<T> copy(in);
    RMultiply(copy, out);
    return;
  }
  // The loop below adds to out row by row, so whatever the caller left there has to be cleared
  // first.
  out = T(0);
  for (int i = this->minrow; i <= this->maxrow; i++) {
    const T *row = this->data[i - this->minrow];
    // Works through the matrix by rows, adding in[i] times row i to the whole of out. For (5, 6)
    // and rows (1, 2), (3, 4), out goes from (5, 10) to (23, 34).
    const T k = in[i];
    for (int j = this->mincol; j <= this->maxcol; j++) {
      out[j] += k * row[j - this->mincol];
    }
  }
}

template <class T> Vector<T> Matrix<T>::operator*(const Vector<T> &v) const {
  if (!this->CheckRow(v)) {
    throw DimensionException();
  }
  Vector<T> result(this->minrow, this->maxrow);
  CMultiply(v, result);
  return result;
}

template <class T> Matrix<T> Matrix<T>::operator*(const Matrix<T> &M) const {
  // The ranges must agree index by index: columns 1..3 do not match rows 0..2 although both count
  // three.
  if (M.minrow != this->mincol || M.maxrow != this->maxcol) {
    throw DimensionException();
  }
  Matrix<T> result(this->minrow, this->maxrow, M.mincol, M.maxcol);
  // Both vectors are reused for each column; their ranges are chosen to satisfy the checks in
  // CMultiply.
  Vector<T> column(M.minrow, M.maxrow), product(this->minrow, this->maxrow);
  for (int c = M.mincol; c <= M.maxcol; c++) {
    M.GetColumn(c, column);
    CMultiply(column, product);
    result.SetColumn(c, product);
  }
  return result;
}

template <class T> Matrix<T> &Matrix<T>::operator*=(const Matrix<T> &M) {
  // M has to be square over the column range so that each product row fits back into the row it
  // came from.
  if (M.minrow != this->mincol || M.maxrow != this->maxcol || M.mincol != this->mincol ||
      M.maxcol != this->maxcol) {
    throw DimensionException();
  }
  // With M the same object, rows already replaced would be read as factors for the later rows.
  if (&M == this) {
    const Matrix<T> copy(M);
    return *this *= copy;
  }
  Vector<T> row(this->mincol, this->maxcol), product(this->mincol, this->maxcol);
  // Row r of the product depends on row r of this matrix alone, so it can be overwritten as soon
  // as it is computed.
  for (int r = this->minrow; r <= this->maxrow; r++) {
    this->GetRow(r, row);
    M.RMultiply(row, product);
    this->SetRow(r, product);
  }
  return *this;
}

template <class T> Matrix<T> Matrix<T>::operator&(const Matrix<T> &M) const {
  // Ranges below their minimum count as empty.
  const int m = std::max(0, this->NumRows()), n = std::max(0, this->NumColumns());
  const int p = std::max(0, M.NumRows()), q = std::max(0, M.NumColumns());
  // The products are formed in long so that BoundFrom can judge them. A zero count gives the range
  // 1..0, an empty result.
  Matrix<T> result(1, BoundFrom(static_cast<long>(m) * p), 1, BoundFrom(static_cast<long>(n) * q));
  for (int a = 0; a < m; a++) {
    for (int b = 1; b <= p; b++) {
      for (int c = 0; c < n; c++) {
        const T &scale = (*this)(this->minrow + a, this->mincol + c);
        for (int d = 1; d <= q; d++) {
          // a and c count blocks from 0, b and d count places within a block from 1. With p = 2
          // and q = 3, the values a = 1, b = 2, c = 1, d = 1 address row 4, column 4.
          result(a * p + b, c * q + d) = scale * M(M.minrow + b - 1, M.mincol + d - 1);
        }
      }
    }
  }
  return result;
}

template <class T> Vector<T> operator*(const Vector<T> &v, const Matrix<T> &M) {
  if (v.First() != M.MinRow() || v.Last() != M.MaxRow()) {
    throw DimensionException();
  }
  Vector<T> result(M.MinCol(), M.MaxCol());
  M.RMultiply(v, result);
  return result;
}

// The vector-times-matrix operator is a free function, so instantiating the class does not cover
// it and it needs its own line.
#define ZELVON_INSTANTIATE_MATRIX(T)                                                               \
  template class Matrix<T>;                                                                        \
  template Vector<T> operator*(const Vector<T> &, const Matrix<T> &);

ZELVON_INSTANTIATE_MATRIX(int)
ZELVON_INSTANTIATE_MATRIX(double)
ZELVON_INSTANTIATE_MATRIX(Integer)
ZELVON_INSTANTIATE_MATRIX(Rational)

} // namespace Zelvon
