// RectArray<T>: a rectangular table addressed by (row, column), each index
// running over its own inclusive range, rows minrow..maxrow and columns
// mincol..maxcol.
//
// Every row lives in its own allocation, so SwitchRows and RotateUp/Down move
// rows without touching an element: constant time per row. Column moves
// (SwitchColumns, RotateLeft/Right, SwitchColumn) copy one element per row
// and Transpose copies every element. Every public access is tested:
// an index outside its range fails with IndexException, a row or column array
// whose bounds are not exactly the range it must cover with
// DimensionException; the index test comes first, and a failed test changes
// nothing. A range lo..hi given to a rotation must lie inside the bounds
// (IndexException) and must not run backwards (RangeException). The
// constructors take the bounds as given: a range whose maximum lies below its
// minimum is empty. New elements are value-initialised.

#ifndef ZELVON_LIBZELVON_RECARRAY_H
#define ZELVON_LIBZELVON_RECARRAY_H

#include <algorithm>
#include <climits>
#include <utility>

#include "libzelvon/array.h"
#include "libzelvon/libzelvon.h"

namespace Zelvon {

template <class T> class RectArray {
protected:
  int minrow, maxrow, mincol, maxcol;
  T **data;

  bool CheckRow(int row) const { return minrow <= row && row <= maxrow; }
  bool CheckColumn(int col) const { return mincol <= col && col <= maxcol; }
  bool Check(int row, int col) const { return CheckRow(row) && CheckColumn(col); }
  bool CheckRow(const Array<T> &v) const { return v.First() == mincol && v.Last() == maxcol; }
  bool CheckColumn(const Array<T> &v) const { return v.First() == minrow && v.Last() == maxrow; }
  bool CheckBounds(const RectArray<T> &m) const {
    return minrow == m.minrow && maxrow == m.maxrow && mincol == m.mincol && maxcol == m.maxcol;
  }

public:
  RectArray() : minrow(1), maxrow(0), mincol(1), maxcol(0), data(nullptr) {}

  RectArray(unsigned int rows, unsigned int cols)
      : minrow(1), maxrow(0), mincol(1), maxcol(0), data(nullptr) {
    if (rows > static_cast<unsigned int>(INT_MAX) || cols > static_cast<unsigned int>(INT_MAX)) {
      throw RangeException();
    }
    maxrow = static_cast<int>(rows);
    maxcol = static_cast<int>(cols);
    data = NewStorage(maxrow, maxcol);
  }

  RectArray(int minr, int maxr, int minc, int maxc)
      : minrow(minr), maxrow(maxr), mincol(minc), maxcol(maxc), data(nullptr) {
    data = NewStorage(Span(minrow, maxrow), Span(mincol, maxcol));
  }

  RectArray(const RectArray<T> &a)
      : minrow(a.minrow), maxrow(a.maxrow), mincol(a.mincol), maxcol(a.maxcol), data(nullptr) {
    data = NewCopy(a);
  }

  virtual ~RectArray() { FreeStorage(data, Span(minrow, maxrow)); }

  RectArray<T> &operator=(const RectArray<T> &a) {
    if (this == &a) {
      return *this;
    }
    T **fresh = NewCopy(a);
    FreeStorage(data, Span(minrow, maxrow));
    data = fresh;
    minrow = a.minrow;
    maxrow = a.maxrow;
    mincol = a.mincol;
    maxcol = a.maxcol;
    return *this;
  }

  int NumRows() const { return maxrow - minrow + 1; }
  int NumColumns() const { return maxcol - mincol + 1; }
  int MinRow() const { return minrow; }
  int MaxRow() const { return maxrow; }
  int MinCol() const { return mincol; }
  int MaxCol() const { return maxcol; }

  T &operator()(int r, int c) {
    if (!Check(r, c)) {
      throw IndexException();
    }
    return data[r - minrow][c - mincol];
  }
  const T &operator()(int r, int c) const {
    if (!Check(r, c)) {
      throw IndexException();
    }
    return data[r - minrow][c - mincol];
  }

  void GetRow(int row, Array<T> &v) const {
    if (!CheckRow(row)) {
      throw IndexException();
    }
    if (!CheckRow(v)) {
      throw DimensionException();
    }
    const T *source = data[row - minrow];
    for (int c = mincol; c <= maxcol; c++) {
      v[c] = source[c - mincol];
    }
  }

  void SetRow(int row, const Array<T> &v) {
    if (!CheckRow(row)) {
      throw IndexException();
    }
    if (!CheckRow(v)) {
      throw DimensionException();
    }
    T *target = data[row - minrow];
    for (int c = mincol; c <= maxcol; c++) {
      target[c - mincol] = v[c];
    }
  }

  void GetColumn(int col, Array<T> &v) const {
    if (!CheckColumn(col)) {
      throw IndexException();
    }
    if (!CheckColumn(v)) {
      throw DimensionException();
    }
    for (int r = minrow; r <= maxrow; r++) {
      v[r] = data[r - minrow][col - mincol];
    }
  }

  void SetColumn(int col, const Array<T> &v) {
    if (!CheckColumn(col)) {
      throw IndexException();
    }
    if (!CheckColumn(v)) {
      throw DimensionException();
    }
    for (int r = minrow; r <= maxrow; r++) {
      data[r - minrow][col - mincol] = v[r];
    }
  }

  // Exchanges the two row blocks; no element is copied.
  void SwitchRows(int i, int j) {
    if (!CheckRow(i) || !CheckRow(j)) {
      throw IndexException();
    }
    std::swap(data[i - minrow], data[j - minrow]);
  }

  // Exchanges columns i and j in every row.
  void SwitchColumns(int i, int j) {
    if (!CheckColumn(i) || !CheckColumn(j)) {
      throw IndexException();
    }
    for (int r = 0; r < Span(minrow, maxrow); r++) {
      std::swap(data[r][i - mincol], data[r][j - mincol]);
    }
  }

  // Exchanges the contents of row `row` with those of v, which must have
  // exactly the column bounds.
  void SwitchRow(int row, Array<T> &v) {
    if (!CheckRow(row)) {
      throw IndexException();
    }
    if (!CheckRow(v)) {
      throw DimensionException();
    }
    T *target = data[row - minrow];
    for (int c = mincol; c <= maxcol; c++) {
      std::swap(target[c - mincol], v[c]);
    }
  }

  // Exchanges the contents of column `col` with those of v, which must have
  // exactly the row bounds.
  void SwitchColumn(int col, Array<T> &v) {
    if (!CheckColumn(col)) {
      throw IndexException();
    }
    if (!CheckColumn(v)) {
      throw DimensionException();
    }
    for (int r = minrow; r <= maxrow; r++) {
      std::swap(data[r - minrow][col - mincol], v[r]);
    }
  }

  // Rows lo..hi move up one place; row lo becomes row hi.
  void RotateUp(int lo, int hi) {
    CheckRowRange(lo, hi);
    T **first = data + (lo - minrow), **last = data + (hi - minrow) + 1;
    std::rotate(first, first + 1, last);
  }

  // Rows lo..hi move down one place; row hi becomes row lo.
  void RotateDown(int lo, int hi) {
    CheckRowRange(lo, hi);
    T **first = data + (lo - minrow), **last = data + (hi - minrow) + 1;
    std::rotate(first, last - 1, last);
  }

  // Columns lo..hi move left one place in every row; column lo becomes
  // column hi.
  void RotateLeft(int lo, int hi) {
    CheckColumnRange(lo, hi);
    for (int r = 0; r < Span(minrow, maxrow); r++) {
      T *first = data[r] + (lo - mincol), *last = data[r] + (hi - mincol) + 1;
      std::rotate(first, first + 1, last);
    }
  }

  // Columns lo..hi move right one place in every row; column hi becomes
  // column lo.
  void RotateRight(int lo, int hi) {
    CheckColumnRange(lo, hi);
    for (int r = 0; r < Span(minrow, maxrow); r++) {
      T *first = data[r] + (lo - mincol), *last = data[r] + (hi - mincol) + 1;
      std::rotate(first, last - 1, last);
    }
  }

  // The array with rows and columns exchanged: rows mincol..maxcol, columns
  // minrow..maxrow, element (c, r) = element (r, c).
  RectArray<T> Transpose() const {
    RectArray<T> result(mincol, maxcol, minrow, maxrow);
    for (int r = minrow; r <= maxrow; r++) {
      for (int c = mincol; c <= maxcol; c++) {
        result.data[c - mincol][r - minrow] = data[r - minrow][c - mincol];
      }
    }
    return result;
  }

private:
  void CheckRowRange(int lo, int hi) const {
    if (!CheckRow(lo) || !CheckRow(hi)) {
      throw IndexException();
    }
    if (lo > hi) {
      throw RangeException();
    }
  }

  void CheckColumnRange(int lo, int hi) const {
    if (!CheckColumn(lo) || !CheckColumn(hi)) {
      throw IndexException();
    }
    if (lo > hi) {
      throw RangeException();
    }
  }

  // The number of indices in lo..hi; 0 for an empty range.
  static int Span(int lo, int hi) {
    const long count = static_cast<long>(hi) - static_cast<long>(lo) + 1;
    if (count <= 0) {
      return 0;
    }
    if (count > INT_MAX) {
      throw RangeException();
    }
    return static_cast<int>(count);
  }

  static void FreeStorage(T **table, int rows) {
    if (table == nullptr) {
      return;
    }
    for (int r = 0; r < rows; r++) {
      delete[] table[r];
    }
    delete[] table;
  }

  // A row table of `rows` entries, each a value-initialised block of `cols`
  // elements, or null entries when `cols` is 0; null when `rows` is 0.
  static T **NewStorage(int rows, int cols) {
    if (rows == 0) {
      return nullptr;
    }
    T **table = new T *[rows]();
    if (cols == 0) {
      return table;
    }
    try {
      for (int r = 0; r < rows; r++) {
        table[r] = new T[cols]();
      }
    } catch (...) {
      FreeStorage(table, rows);
      throw;
    }
    return table;
  }

  static T **NewCopy(const RectArray<T> &a) {
    const int rows = Span(a.minrow, a.maxrow), cols = Span(a.mincol, a.maxcol);
    T **table = NewStorage(rows, cols);
    try {
      for (int r = 0; r < rows && cols > 0; r++) {
        for (int c = 0; c < cols; c++) {
          table[r][c] = a.data[r][c];
        }
      }
    } catch (...) {
      FreeStorage(table, rows);
      throw;
    }
    return table;
  }
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_RECARRAY_H
