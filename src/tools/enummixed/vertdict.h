// The dense floating-point dictionary of a reverse search over the bases of
// a polytope {y >= 0 : A y <= 1}, written as A y + s = b (b = -1; m rows, n
// columns): the basis inverse times the columns of the nonbasic labels and
// times b, and the reduced costs of the nonbasic labels for the cost 1 on
// each column label and 0 on each slack, all kept explicitly and pivoted in
// place. The column of a basic label is a unit column and its reduced cost
// 0: they are not stored.
//
// Labels are 1..n for the columns of A and -1..-m for the slacks of its rows
// (A's k-th row and column counted from 1, whatever its index range). The
// tests of the search read the table directly: a tableau column, a row
// entry or a reduced cost is one lookup, and all use the zero tolerance
// 1e-8 of the floating-point tableaus (tools/tableau).
//
// Cost: (m + 1) (n + 2) doubles at most, in one block; a pivot is one
// rank-one update over them, O(m n); finding the reverse pivots costs O(n m)
// lookups plus O(n + m) for each candidate row. Nothing allocates after
// construction, and assigning a dictionary of the same shape reuses the
// storage. The values depend only on the sequence of pivots from the slack
// basis, so the same path gives the same bits.

#ifndef ZELVON_TOOLS_ENUMMIXED_VERTDICT_H
#define ZELVON_TOOLS_ENUMMIXED_VERTDICT_H

#include <cstddef>
#include <utility>
#include <vector>

#include "libzelvon/matrix.h"
#include "libzelvon/vector.h"

class VertexDictionary {
public:
  // The slack basis; DimensionException when b has not one entry per row.
  VertexDictionary(const Zelvon::Matrix<double> &A, const Zelvon::Vector<double> &b);

  int NumRows() const { return m_rows; }
  int NumColumns() const { return m_cols; }
  // The label basic in row r (1..m) and its value.
  int Label(int r) const { return m_basic[static_cast<size_t>(r)]; }
  double Value(int r) const { return Entry(r, 0); }

  // Makes the nonbasic `label` basic in row r (1..m): the entry of its
  // column there must be nonzero (the search pivots only on entries beyond
  // the tolerance).
  void Pivot(int r, int label);
  // Becomes `from` pivoted so, in one pass (the same values as a copy
  // pivoted); DimensionException when the shapes differ.
  void PivotFrom(const VertexDictionary &from, int r, int label);

  // Whether the basis is the lexicographically least of its vertex: no row
  // of value zero holds a nonzero entry of a nonbasic label smaller than
  // its basic one.
  bool IsLexMin() const;

  // The pivots after which the primal rule (entering: the smallest label of
  // negative reduced cost; leaving: the largest ratio, ties to the smallest
  // basic label) leads straight back to this basis, appended to `out` as
  // (row, label) pairs ordered by label, then row.
  void ReversePivots(std::vector<std::pair<int, int>> &out) const;

private:
  int m_rows, m_cols;
  size_t m_stride; // n + 1 entries a row, rounded up to even
  // Row 0 the reduced costs, rows 1..m the dictionary; in each, entry 0 is
  // the basic value (0 in row 0) and entry p of 1..n that of the nonbasic
  // label at position p.
  std::vector<double> m_table;
  std::vector<int> m_basic;    // row -> label, from 1
  std::vector<int> m_nonbasic; // position -> label, from 1
  std::vector<int> m_position; // label + m -> its position, 0 when basic

  int Position(int label) const { return m_position[static_cast<size_t>(label + m_rows)]; }
  double Entry(int r, int p) const {
    return m_table[static_cast<size_t>(r) * m_stride + static_cast<size_t>(p)];
  }
  const double *RowData(int r) const { return m_table.data() + static_cast<size_t>(r) * m_stride; }
  // Whether the pivot on (r, the label at position p) is undone by the
  // primal rule's leaving choice, and by its entering choice.
  bool LeavingTest(int r, int p) const;
  bool EnteringTest(int r, int p) const;
};

#endif // ZELVON_TOOLS_ENUMMIXED_VERTDICT_H
