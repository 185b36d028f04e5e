// LU factors of square sparse matrices, by Gaussian elimination with
// Markowitz pivoting and threshold partial pivoting, as the standard sparse
// LU codes choose their pivots: at each step, among the few active columns
// with the fewest entries, the entry of least Markowitz cost
// (row entries - 1) x (column entries - 1) whose size is at least
// PivotThreshold times the largest in its column. A matrix of the same
// pattern with new values is factored again along the same pivots and fill
// (Refactor), each pivot checked against the looser RefactorThreshold; a
// pivot that fails it sends the caller back to Factor for a new order. The factors of
// several matrices are kept one after another in one store, so that a caller
// can factor a family of blocks and solve with any of them.
//
// Cost: time and memory grow with the entries of the factors (those of the
// matrix plus the fill the pivot order causes), not with the square of the
// order; Refactor and a solve read each factor entry once. The working
// storage is kept between factorisations. Limits: doubles; a matrix with an
// entry that is not finite, or with an active column left without a
// non-zero entry (singular), is refused.

#ifndef ZELVON_TOOLS_LOGIT_SPARSELU_H
#define ZELVON_TOOLS_LOGIT_SPARSELU_H

#include <vector>

namespace Logit {

class SparseLU {
public:
  static constexpr double PivotThreshold = 0.1;
  static constexpr double RefactorThreshold = 0.01;
  // Columns examined for a pivot once a candidate has been found.
  static constexpr int SearchColumns = 4;

  // Drops the factors of every matrix.
  void Clear();
  // Factors the n x n matrix given by columns: column j (from 0) holds
  // rows[start[j]..start[j + 1]) (from 0, each row at most once) with those
  // values. Returns the number of its factors and sets sign to the sign of
  // its determinant; -1 when the matrix is refused (nothing kept then).
  int Factor(int n, const int *start, const int *rows, const double *values, int &sign);
  // Factors again the matrix of factors f with new values, in the order of
  // the pattern f was made from. False when the matrix is refused or a
  // pivot fails the threshold; f must not be solved with then.
  bool Refactor(int f, const double *values, int &sign);
  // Solves A x = b in place with the factors of number f: x holds b (by
  // row) on entry and x (by column) on return.
  void Solve(int f, double *x) const;
  // The entries of the factors of number f (for the benchmarks).
  long FactorEntries(int f) const;

private:
  struct Entry {
    int index; // row in a column of the active matrix; row or column in a factor
    double value;
  };
  struct Step {
    int row, column;
    double pivot;
    long lowerStart, lowerEnd; // the multipliers: m_lower[lowerStart..lowerEnd)
    long upperStart, upperEnd; // the pivot row's other entries in m_upper
  };
  // The entry of U in a step's column: the earlier step whose pivot row
  // holds it, and its place in m_upper.
  struct UpperEntry {
    int step;
    long at;
  };
  struct Factors {
    int n;
    long stepStart;    // into m_steps
    long patternStart; // n + 1 offsets into m_patternStart, entries from patternEntry
    long patternEntry; // into m_patternRows
    long upperStart;   // n + 1 offsets into m_upperColumnStart, entries from upperEntry
    long upperEntry;   // into m_upperColumns
    int orderSign;     // of the row and column orders together
  };

  std::vector<Factors> m_factors;
  std::vector<Step> m_steps;
  std::vector<Entry> m_lower, m_upper; // multipliers by row; pivot rows by column
  // Per factors: the pattern factored, and U by the steps' columns.
  std::vector<int> m_patternStart, m_patternRows;
  std::vector<long> m_upperColumnStart;
  std::vector<UpperEntry> m_upperColumns;

  // The active matrix: entries by column, patterns by row (which may still
  // name columns already eliminated), the counts of active entries, and the
  // columns in lists by count.
  std::vector<std::vector<Entry>> m_columns;
  std::vector<std::vector<int>> m_rowPatterns;
  std::vector<int> m_rowCount, m_head, m_next, m_previous, m_position, m_stepOfColumn;
  std::vector<char> m_columnActive;
  mutable std::vector<double> m_work;

  void Link(int p_column);
  void Unlink(int p_column);
  bool ChoosePivot(int n, int &p_row, int &p_column) const;
  void Eliminate(int p_row, int p_column);
  void KeepPattern(Factors &p_factors, const int *start, const int *rows);
};

} // namespace Logit

#endif // ZELVON_TOOLS_LOGIT_SPARSELU_H
