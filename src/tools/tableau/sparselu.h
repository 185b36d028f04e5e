// A sparse LU factorisation of a square basis matrix, for the tableaus of
// the sequence-form solvers (sparsetab.h), over double and over Rational.
//
// Gaussian elimination on the sparse active submatrix, the pivot chosen by
// Markowitz's rule (the least (r - 1)(c - 1)): a singleton row is taken
// first, else the entries of the few columns with the fewest entries are
// compared, under threshold partial pivoting: over double an entry may be
// the pivot only when its magnitude is at least `threshold` times the
// largest in its column, and larger than a tiny multiple of the largest
// entry of the matrix; over Rational any nonzero may. An entry that cancels
// to exactly zero leaves the pattern, so the structural zeros of the data
// stay exact zeros through the solves.
//
// The result is the list of elimination steps: step k pivots on row Row(k)
// and column Column(k); L is the product of the steps' column multipliers,
// and the upper factor U = L^-1 B has, in row Row(k), the pivot in column
// Column(k) and the entries UpperRow(k) in columns pivoted later. The
// tableau keeps U itself (it updates it), and applies L through ApplyL.
//
// Cost: columns are kept in buckets by their number of entries, and the
// longest few keep their entries' places by row, so a step costs the entries
// it eliminates; the whole factorisation is about the
// fill it makes (a few times the nonzeros of the matrix on sequence forms),
// on work storage kept per thread from one factorisation to the next.
// Applying L touches the multipliers of the steps whose pivot entry is
// nonzero, plus one pass over the steps that eliminate below their pivot.

#ifndef ZELVON_TOOLS_TABLEAU_SPARSELU_H
#define ZELVON_TOOLS_TABLEAU_SPARSELU_H

#include <vector>

#include "tools/tableau/sparsematrix.h"

template <class T> class SparseLU {
public:
  // Factors the m x m matrix whose column j (0 <= j < m) is columns[j] (row
  // indices 0..m-1). False when some step finds no acceptable pivot (the
  // matrix is singular, or numerically so over double); the factors are
  // then unusable.
  bool Factor(int m, const std::vector<const SparseVector<T> *> &columns, double threshold);

  int Size() const { return m_size; }
  int Row(int k) const { return m_steps[static_cast<size_t>(k)].row; }
  int Column(int k) const { return m_steps[static_cast<size_t>(k)].col; }
  const T &Pivot(int k) const { return m_steps[static_cast<size_t>(k)].pivot; }
  // The entries of U's row Row(k) beside the pivot: (column, value).
  const SparseEntry<T> *UpperBegin(int k) const {
    return m_u.data() + m_steps[static_cast<size_t>(k)].uBegin;
  }
  const SparseEntry<T> *UpperEnd(int k) const {
    return m_u.data() + m_steps[static_cast<size_t>(k)].uEnd;
  }
  long NumNonzeros() const { return static_cast<long>(m_l.size() + m_u.size()) + m_size; }
  // The multipliers of L in row i: (step, value), as ApplyLTransposedSparse
  // reads them.
  const SparseEntry<T> *LowerRowBegin(int i) const {
    return m_lRows.data() + m_lRowStart[static_cast<size_t>(i)];
  }
  const SparseEntry<T> *LowerRowEnd(int i) const {
    return m_lRows.data() + m_lRowStart[static_cast<size_t>(i) + 1];
  }

  // The rows that hold multipliers of L (LowerRowBegin(i) != LowerRowEnd(i)),
  // in the order of their steps.
  const std::vector<int> &LowerRows() const { return m_lowerRows; }

  // x := L^-1 x, x over the rows.
  void ApplyL(std::vector<T> &x) const;
  // y := y L^-1, y over the rows.
  void ApplyLTransposed(std::vector<T> &y) const;
  // The same for a y whose nonzeros are few, reading only the multipliers
  // of its nonzero rows: `rows` lists the rows where y may be nonzero (each
  // once) and gets those it fills; `marked` (all zero on entry and on
  // return) is the caller's work vector.
  void ApplyLTransposedSparse(std::vector<T> &y, std::vector<int> &rows,
                              std::vector<char> &marked) const;

private:
  struct Step {
    int row, col; // the pivot
    T pivot;
    // Elimination below the pivot: row index, multiplier.
    int lBegin, lEnd;
    // The rest of the pivot row: column index, entry.
    int uBegin, uEnd;
  };
  std::vector<Step> m_steps;
  // The steps that eliminate below their pivot, in step order: the pivot
  // row and the range of their multipliers.
  struct Elimination {
    int row, lBegin, lEnd;
  };
  std::vector<Elimination> m_eliminations;
  std::vector<SparseEntry<T>> m_l, m_u;
  // L by rows: row i's multipliers (step, value) from m_lRowStart[i], and
  // the step that pivots on each row.
  std::vector<int> m_lRowStart, m_stepOfRow, m_lowerRows;
  std::vector<SparseEntry<T>> m_lRows;
  int m_size = 0;
};

#endif // ZELVON_TOOLS_TABLEAU_SPARSELU_H
