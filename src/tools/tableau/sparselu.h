// A sparse LU factorisation of a square basis matrix, for the tableaus of
// the sequence-form solvers (sparsetab.h), over double and over Rational.
//
// Gaussian elimination on the sparse active submatrix, the pivot chosen by
// Markowitz's rule (the least (r - 1)(c - 1) over the entries of the few
// columns with the fewest entries) under threshold partial pivoting: over
// double an entry may be the pivot only when its magnitude is at least
// `threshold` times the largest in its column, and larger than a tiny
// multiple of the largest entry of the matrix; over Rational any nonzero
// may. An entry that cancels to exactly zero leaves the pattern, so the
// structural zeros of the data stay exact zeros through the solves.
//
// Factor reports a matrix that has no acceptable pivot at some step
// (singular, or numerically so over double) by returning false.
//
// Cost: the factorisation is about the fill it makes (a few times the
// nonzeros of the matrix on sequence forms); a solve touches the nonzeros of
// the factors whose multipliers are nonzero, plus one pass over the steps.

#ifndef ZELVON_TOOLS_TABLEAU_SPARSELU_H
#define ZELVON_TOOLS_TABLEAU_SPARSELU_H

#include <cmath>
#include <vector>

#include "libzelvon/rational.h"

// The tests the sparse code makes of its numbers: exact zero, and a
// magnitude for the thresholds of floating point (1 for every rational,
// which no threshold applies to).
namespace SparseNumbers {
inline bool IsZero(double x) { return x == 0.0; }
inline bool IsZero(const Zelvon::Rational &x) { return sign(x) == 0; }
inline double Magnitude(double x) { return std::fabs(x); }
inline double Magnitude(const Zelvon::Rational &) { return 1.0; }
} // namespace SparseNumbers

// A sparse vector: its nonzero entries, in no particular order.
template <class T> struct SparseEntry {
  int index;
  T value;
};
template <class T> using SparseVector = std::vector<SparseEntry<T>>;

template <class T> class SparseLU {
public:
  // Factors the m x m matrix whose column j (0 <= j < m) is columns[j] (row
  // indices 0..m-1). False when some step finds no acceptable pivot; the
  // factors are then unusable.
  bool Factor(int m, const std::vector<const SparseVector<T> *> &columns, double threshold);

  // x := B^-1 x: x holds a vector over the rows, and on return the solution
  // over the columns (the basis positions).
  void Solve(std::vector<T> &x) const;
  // y := y B^-1: y holds a row vector over the columns, and on return the
  // solution over the rows.
  void SolveT(std::vector<T> &y) const;

  int Size() const { return m_size; }
  long NumNonzeros() const { return m_nonzeros; }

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
  std::vector<SparseEntry<T>> m_l, m_u;
  // U by columns: column j's entries (row, value) from m_uColumnStart[j].
  std::vector<int> m_uColumnStart;
  std::vector<SparseEntry<T>> m_uColumns;
  int m_size = 0;
  long m_nonzeros = 0;
  mutable std::vector<T> m_work;
};

#endif // ZELVON_TOOLS_TABLEAU_SPARSELU_H
