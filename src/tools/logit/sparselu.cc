/*
 * Factors sparse square matrices as LU and solves with the result, keeping the factors of several
 * matrices end to end in shared arrays. Factor loads the matrix by columns, then alternates
 * ChoosePivot and Eliminate, each round appending one Step with its multipliers and its row of U;
 * KeepPattern then indexes U by columns. Refactor follows that index to overwrite the numbers in
 * place in the recorded order, and Solve applies the steps forward and then backward. The lists,
 * counts and positions are scratch that Factor resets, while m_work serves both Refactor and
 * Solve.
 */
#include "tools/logit/sparselu.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Logit {

namespace {

// +1 for an even permutation of 0..n-1, -1 for an odd one; marks is scratch.
int PermutationSign(const std::vector<int> &p_permutation, std::vector<char> &marks) {
  // A cycle of length k takes k - 1 swaps, so the parity is that of n minus the number of cycles:
  // {1, 0, 2} has 2 cycles, 3 - 2 is odd, and the result is -1.
  const int n = static_cast<int>(p_permutation.size());
  marks.assign(n, 0);
  int cycles = 0;
  for (int i = 0; i < n; i++) {
    if (marks[i]) {
      continue;
    }
    cycles++;
    for (int j = i; !marks[j]; j = p_permutation[j]) {
      marks[j] = 1;
    }
  }
  return ((n - cycles) % 2 == 0) ? 1 : -1;
}

} // namespace

// Numbers handed out by Factor lose their meaning here and numbering begins again at 0; the
// working vectors keep their storage.
void SparseLU::Clear() {
  m_factors.clear();
  m_steps.clear();
  m_lower.clear();
  m_upper.clear();
  m_patternStart.clear();
  m_patternRows.clear();
  m_upperColumnStart.clear();
  m_upperColumns.clear();
}

void SparseLU::Link(int p_column) {
  const int count = static_cast<int>(m_columns[p_column].size());
  m_previous[p_column] = -1;
  m_next[p_column] = m_head[count];
  if (m_head[count] >= 0) {
    m_previous[m_head[count]] = p_column;
  }
  m_head[count] = p_column;
}

// The list is found from the column's present size, so a column must be unlinked before entries
// are added or removed and linked again afterwards; otherwise the wrong head would change.
void SparseLU::Unlink(int p_column) {
  const int count = static_cast<int>(m_columns[p_column].size());
  if (m_previous[p_column] >= 0) {
    m_next[m_previous[p_column]] = m_next[p_column];
  } else {
    m_head[count] = m_next[p_column];
  }
  if (m_next[p_column] >= 0) {
    m_previous[m_next[p_column]] = m_previous[p_column];
  }
}

// Among the active columns by increasing number of entries: the entry of
// least Markowitz cost that passes the threshold in its column, ties to the
// larger entry; the search ends SearchColumns columns after the first
// candidate, or at once on a cost of 0. False when an active column has no
// non-zero entry.
bool SparseLU::ChoosePivot(int n, int &p_row, int &p_column) const {
  if (m_head[0] >= 0) {
    return false;
  }
  long bestCost = LONG_MAX;
  double bestSize = 0.0;
  int examined = 0;
  for (int count = 1; count <= n; count++) {
    for (int j = m_head[count]; j >= 0; j = m_next[j]) {
      double largest = 0.0;
      for (const Entry &e : m_columns[j]) {
        largest = std::max(largest, std::fabs(e.value));
      }
      if (largest == 0.0) {
        return false;
      }
      for (const Entry &e : m_columns[j]) {
        const double size = std::fabs(e.value);
        if (size < PivotThreshold * largest) {
          continue;
        }
        // The product bounds the fill: with 3 entries in the row and 2 in the column, at most 2 x
        // 1 = 2 new entries appear. A column with one entry costs 0 and ends the search.
        const long cost = static_cast<long>(m_rowCount[e.index] - 1) * (count - 1);
        if (cost < bestCost || (cost == bestCost && size > bestSize)) {
          bestCost = cost;
          bestSize = size;
          p_row = e.index;
          p_column = j;
        }
      }
      // A column's largest entry passes its own threshold, so the first column examined already
      // supplies a candidate and counting can begin there.
      if (++examined >= SearchColumns || bestCost == 0) {
        return true;
      }
    }
  }
  return bestCost < LONG_MAX;
}

// Retires the pivot's row and column: the column's other entries over the
// pivot become the step's multipliers, the row's other entries its part of
// U, and each column of the row loses the multiple of the pivot row.
void SparseLU::Eliminate(int p_row, int p_column) {
  std::vector<Entry> &pivotColumn = m_columns[p_column];
  Unlink(p_column);
  m_columnActive[p_column] = 0;
  double pivot = 0.0;
  for (const Entry &e : pivotColumn) {
    if (e.index == p_row) {
      pivot = e.value;
    }
  }
  Step step{p_row, p_column,
            pivot, static_cast<long>(m_lower.size()),
            0,     static_cast<long>(m_upper.size()),
            0};
  for (const Entry &e : pivotColumn) {
    if (e.index != p_row) {
      // Multipliers carry original row numbers, not step numbers, so Refactor and Solve can index
      // x without permuting it.
      m_lower.push_back({e.index, e.value / pivot});
      m_rowCount[e.index]--;
    }
  }
  pivotColumn.clear();
  step.lowerEnd = static_cast<long>(m_lower.size());

  // Fill below is appended to the patterns of the multiplier rows, never to that of p_row, so this
  // loop's range stays valid.
  for (const int j : m_rowPatterns[p_row]) {
    if (!m_columnActive[j]) {
      continue;
    }
    std::vector<Entry> &column = m_columns[j];
    Unlink(j);
    size_t at = 0;
    // No bound is needed: an active column named in the row's pattern still holds that entry,
    // since entries that become 0 are kept.
    while (column[at].index != p_row) {
      at++;
    }
    const double u = column[at].value;
    column[at] = column.back();
    column.pop_back();
    m_upper.push_back({j, u});
    if (u != 0.0 && step.lowerEnd > step.lowerStart) {
      for (size_t k = 0; k < column.size(); k++) {
        m_position[column[k].index] = static_cast<int>(k);
      }
      // With u = 4 and a multiplier of 0.5, an existing 5 becomes 3 and an absent entry becomes a
      // fill of -2. Fill need not enter m_position, because a row occurs once among the
      // multipliers.
      for (long l = step.lowerStart; l < step.lowerEnd; l++) {
        const Entry &m = m_lower[l];
        const int at2 = m_position[m.index];
        if (at2 >= 0) {
          column[at2].value -= m.value * u;
        } else {
          column.push_back({m.index, -m.value * u});
          m_rowPatterns[m.index].push_back(j);
          m_rowCount[m.index]++;
        }
      }
      // The next column relies on -1 everywhere; resetting just the rows touched costs the
      // column's length, not n.
      for (const Entry &e : column) {
        m_position[e.index] = -1;
      }
    }
    Link(j);
  }
  m_rowCount[p_row] = 0;
  step.upperEnd = static_cast<long>(m_upper.size());
  m_steps.push_back(step);
}

int SparseLU::Factor(int n, const int *start, const int *rows, const double *values, int &sign) {
  for (int e = 0; e < start[n]; e++) {
    if (!std::isfinite(values[e])) {
      return -1;
    }
  }
  if (static_cast<int>(m_columns.size()) < n) {
    m_columns.resize(n);
    m_rowPatterns.resize(n);
  }
  m_rowCount.assign(n, 0);
  m_head.assign(n + 1, -1);
  m_next.assign(n, -1);
  m_previous.assign(n, -1);
  m_position.assign(n, -1);
  m_columnActive.assign(n, 1);
  for (int i = 0; i < n; i++) {
    m_rowPatterns[i].clear();
  }
  for (int j = 0; j < n; j++) {
    std::vector<Entry> &column = m_columns[j];
    column.clear();
    for (int e = start[j]; e < start[j + 1]; e++) {
      column.push_back({rows[e], values[e]});
      m_rowPatterns[rows[e]].push_back(j);
      m_rowCount[rows[e]]++;
    }
    Link(j);
  }

  // Sizes before this matrix, so that a refusal can cut off the partial steps and leave earlier
  // factors intact.
  const size_t steps = m_steps.size(), lower = m_lower.size(), upper = m_upper.size();
  for (int s = 0; s < n; s++) {
    int row = -1, column = -1;
    if (!ChoosePivot(n, row, column)) {
      for (int j = 0; j < n; j++) {
        m_columns[j].clear();
      }
      m_steps.resize(steps);
      m_lower.resize(lower);
      m_upper.resize(upper);
      return -1;
    }
    Eliminate(row, column);
  }

  // det A = sign(row order) sign(column order) x the product of the pivots.
  std::vector<int> rowOrder(n), columnOrder(n);
  // For the matrix that swaps two unknowns, the pivots are 1 and 1, the rows come in order 0, 1
  // and the columns in order 1, 0, so the sign is 1 x -1 = -1.
  sign = 1;
  for (int s = 0; s < n; s++) {
    const Step &step = m_steps[steps + s];
    rowOrder[s] = step.row;
    columnOrder[s] = step.column;
    sign = (step.pivot < 0.0) ? -sign : sign;
  }
  // Elimination is over, so the activity flags can serve as scratch; the next Factor sets them
  // afresh.
  std::vector<char> &marks = m_columnActive;
  Factors factors{n, static_cast<long>(steps), 0, 0, 0, 0, 1};
  factors.orderSign = PermutationSign(rowOrder, marks) * PermutationSign(columnOrder, marks);
  sign *= factors.orderSign;
  KeepPattern(factors, start, rows);
  m_factors.push_back(factors);
  return static_cast<int>(m_factors.size()) - 1;
}

// The pattern as given, and U by columns: for the column of each step, the
// earlier steps whose pivot rows hold an entry of it, in step order.
void SparseLU::KeepPattern(Factors &p_factors, const int *start, const int *rows) {
  const int n = p_factors.n;
  p_factors.patternStart = static_cast<long>(m_patternStart.size());
  p_factors.patternEntry = static_cast<long>(m_patternRows.size());
  // The offsets are copied as given, so they count from patternEntry and not from the beginning of
  // m_patternRows.
  m_patternStart.insert(m_patternStart.end(), start, start + n + 1);
  m_patternRows.insert(m_patternRows.end(), rows, rows + start[n]);

  const Step *steps = m_steps.data() + p_factors.stepStart;
  m_stepOfColumn.assign(n, 0);
  for (int s = 0; s < n; s++) {
    m_stepOfColumn[steps[s].column] = s;
  }
  p_factors.upperStart = static_cast<long>(m_upperColumnStart.size());
  p_factors.upperEntry = static_cast<long>(m_upperColumns.size());
  // Counts go one slot late so that the running sum turns them into starts: counts 0, 2, 1 become
  // 0, 0, 2, 3. Pointers are taken after the resize, which may move the storage.
  m_upperColumnStart.resize(m_upperColumnStart.size() + n + 1, 0);
  long *columnStart = m_upperColumnStart.data() + p_factors.upperStart;
  for (int s = 0; s < n; s++) {
    for (long u = steps[s].upperStart; u < steps[s].upperEnd; u++) {
      columnStart[m_stepOfColumn[m_upper[u].index] + 1]++;
    }
  }
  for (int s = 0; s < n; s++) {
    columnStart[s + 1] += columnStart[s];
  }
  m_upperColumns.resize(m_upperColumns.size() + columnStart[n]);
  UpperEntry *columns = m_upperColumns.data() + p_factors.upperEntry;
  std::vector<int> &fill = m_position; // the next free place of each column
  fill.assign(n, 0);
  // Visiting steps in increasing order sorts each column's entries by step, which Refactor needs:
  // an earlier step's multipliers can still change the value a later one reads.
  for (int s = 0; s < n; s++) {
    for (long u = steps[s].upperStart; u < steps[s].upperEnd; u++) {
      const int t = m_stepOfColumn[m_upper[u].index];
      columns[columnStart[t] + fill[t]++] = {s, u};
    }
  }
}

// Left-looking along the kept order: each step's column of the matrix, less
// what the earlier steps' multipliers take from it, gives the step's U
// column, its pivot and its multipliers.
bool SparseLU::Refactor(int f, const double *values, int &sign) {
  const Factors &factors = m_factors[f];
  const int n = factors.n;
  const int *start = m_patternStart.data() + factors.patternStart;
  const int *rows = m_patternRows.data() + factors.patternEntry;
  for (int e = 0; e < start[n]; e++) {
    if (!std::isfinite(values[e])) {
      return false;
    }
  }
  const long *columnStart = m_upperColumnStart.data() + factors.upperStart;
  const UpperEntry *columns = m_upperColumns.data() + factors.upperEntry;
  Step *steps = m_steps.data() + factors.stepStart;
  std::vector<double> &x = m_work;
  x.assign(n, 0.0);
  sign = factors.orderSign;
  for (int t = 0; t < n; t++) {
    Step &step = steps[t];
    for (int e = start[step.column]; e < start[step.column + 1]; e++) {
      x[rows[e]] = values[e];
    }
    for (long c = columnStart[t]; c < columnStart[t + 1]; c++) {
      const Step &earlier = steps[columns[c].step];
      // The earlier steps in this column have taken their share, so the value is final. The place
      // is cleared because the next column writes only its own entries and would otherwise inherit
      // leftovers.
      const double u = x[earlier.row];
      x[earlier.row] = 0.0;
      m_upper[columns[c].at].value = u;
      if (u == 0.0) {
        continue;
      }
      for (long l = earlier.lowerStart; l < earlier.lowerEnd; l++) {
        x[m_lower[l].index] -= m_lower[l].value * u;
      }
    }
    const double pivot = x[step.row];
    x[step.row] = 0.0;
    double largest = 0.0;
    for (long l = step.lowerStart; l < step.lowerEnd; l++) {
      largest = std::max(largest, std::fabs(x[m_lower[l].index]));
    }
    // A pivot of 0.05 beside a largest entry of 4 passes, as 0.01 x 4 = 0.04. A NaN pivot fails
    // the comparisons, but an infinite one can pass and is caught below. The multipliers are
    // overwritten before a failure is reported, so the old factors are gone by then.
    const bool stable = std::fabs(pivot) > 0.0 && std::fabs(pivot) >= RefactorThreshold * largest;
    for (long l = step.lowerStart; l < step.lowerEnd; l++) {
      m_lower[l].value = x[m_lower[l].index] / pivot;
      x[m_lower[l].index] = 0.0;
    }
    if (!stable || !std::isfinite(pivot)) {
      return false;
    }
    step.pivot = pivot;
    sign = (pivot < 0.0) ? -sign : sign;
  }
  return true;
}

void SparseLU::Solve(int f, double *x) const {
  const Factors &factors = m_factors[f];
  const Step *steps = m_steps.data() + factors.stepStart;
  for (int s = 0; s < factors.n; s++) {
    // Earlier steps have already subtracted their multiples, so this is final for the step's row.
    const double z = x[steps[s].row];
    if (z == 0.0) {
      continue;
    }
    for (long l = steps[s].lowerStart; l < steps[s].lowerEnd; l++) {
      x[m_lower[l].index] -= m_lower[l].value * z;
    }
  }
  // Scratch shared through a mutable member: solves on one object must not overlap, even though
  // the method is const.
  std::vector<double> &w = m_work;
  w.resize(factors.n);
  // Going backward, a pivot row refers only to columns of later steps, whose w is known. For rows
  // (2, 1) and (1, 3) with b = (3, 4), the first pivot is 3 and the forward pass leaves (5/3, 4);
  // then w[0] = (5/3) / (5/3) = 1 and w[1] = (4 - 1) / 3 = 1.
  for (int s = factors.n - 1; s >= 0; s--) {
    double v = x[steps[s].row];
    for (long u = steps[s].upperStart; u < steps[s].upperEnd; u++) {
      v -= m_upper[u].value * w[m_upper[u].index];
    }
    w[steps[s].column] = v / steps[s].pivot;
  }
  for (int j = 0; j < factors.n; j++) {
    x[j] = w[j];
  }
}

long SparseLU::FactorEntries(int f) const {
  const Factors &factors = m_factors[f];
  if (factors.n == 0) {
    return 0;
  }
  const Step &first = m_steps[factors.stepStart];
  const Step &last = m_steps[factors.stepStart + factors.n - 1];
  // Steps append their ranges one after another, so the span from first to last covers the whole
  // matrix; the n pivots are stored apart in the steps.
  return (last.lowerEnd - first.lowerStart) + (last.upperEnd - first.upperStart) + factors.n;
}

} // namespace Logit
