/*
 * Factors a sparse square matrix, given by columns, into triangular factors and solves with the
 * lower one. Factor copies the nonzero entries into per-thread work storage and eliminates one
 * pivot per step, choosing pivots that create little fill. Column entries, row lists and count
 * buckets describe the same active submatrix there, so each change to one must reach the others.
 * The finished steps are then indexed by row of L. ApplyL walks the steps forwards and the
 * transposed sweeps walk them backwards, all in place on vectors indexed by original row; they
 * need a Factor call that returned true.
 */
#include "tools/tableau/sparselu.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "libzelvon/rational.h"

using namespace Zelvon;

namespace {

using SparseNumbers::AddProduct;
using SparseNumbers::IsZero;
using SparseNumbers::Magnitude;
using SparseNumbers::SubtractProduct;

// The columns examined for a pivot at each step when no row is a
// singleton: those with the fewest entries.
constexpr int SearchColumns = 4;
// A column longer than this keeps the places of its entries by row, so that
// a step finds its pivot row's entry there without a search, for at most
// this many columns of a factorisation.
constexpr size_t LongColumn = 32;
constexpr int PlacedColumns = 64;

// Drops the first match by moving the last element into its place, so the order of the list is
// lost: removing 4 from {4, 7, 9} leaves {9, 7}. A value that is absent changes nothing.
void RemoveValue(std::vector<int> &list, int value) {
  for (size_t k = 0; k < list.size(); k++) {
    if (list[k] == value) {
      list[k] = list.back();
      list.pop_back();
      return;
    }
  }
}

// The active columns, linked in one list per number of entries.
class CountBuckets {
public:
  // Counts run from 0 to m, hence m + 1 heads; -1 ends a list. Count 0 needs its own list because
  // Factor reads a column there as proof of a singular matrix.
  void Reset(int m) {
    m_head.assign(static_cast<size_t>(m) + 1, -1);
    m_next.assign(static_cast<size_t>(m), -1);
    m_prev.assign(static_cast<size_t>(m), -1);
    m_count.assign(static_cast<size_t>(m), -1);
  }
  // Links at the head, so among equal counts the column changed last is examined first. The column
  // must not be linked already.
  void Insert(int j, int count) {
    m_count[static_cast<size_t>(j)] = count;
    m_prev[static_cast<size_t>(j)] = -1;
    m_next[static_cast<size_t>(j)] = m_head[static_cast<size_t>(count)];
    if (m_head[static_cast<size_t>(count)] >= 0) {
      m_prev[static_cast<size_t>(m_head[static_cast<size_t>(count)])] = j;
    }
    m_head[static_cast<size_t>(count)] = j;
  }
  // The column must be linked: without a predecessor, its stored count tells which head to
  // advance.
  void Remove(int j) {
    const size_t at = static_cast<size_t>(j);
    if (m_prev[at] >= 0) {
      m_next[static_cast<size_t>(m_prev[at])] = m_next[at];
    } else {
      m_head[static_cast<size_t>(m_count[at])] = m_next[at];
    }
    if (m_next[at] >= 0) {
      m_prev[static_cast<size_t>(m_next[at])] = m_prev[at];
    }
    m_count[at] = -1;
  }
  void Move(int j, int count) {
    if (m_count[static_cast<size_t>(j)] != count) {
      Remove(j);
      Insert(j, count);
    }
  }
  int First(int count) const { return m_head[static_cast<size_t>(count)]; }
  int Next(int j) const { return m_next[static_cast<size_t>(j)]; }
  int Size() const { return static_cast<int>(m_head.size()) - 1; }

private:
  std::vector<int> m_head, m_next, m_prev, m_count;
};

// The active submatrix of a factorisation by columns and by rows, and the
// work lists of its steps: kept from one factorisation to the next (per
// thread), so that a refactorisation allocates only where a column or a row
// outgrows what an earlier one needed.
template <class T> struct FactorWork {
  std::vector<SparseVector<T>> col;
  // Row i's columns, unordered. The length is the row's entry count, which decides singletons and
  // pivot costs, so fill and cancellation in col must be mirrored here.
  std::vector<std::vector<int>> rowCols;
  // singletonRows may hold stale rows, which are checked when popped. position is shared by all
  // columns without kept places and must be all -1 between uses.
  std::vector<int> singletonRows, position;
  std::vector<char> rowDone;
  std::vector<SparseEntry<T>> lower, upper;
  std::vector<int> fill;
  CountBuckets buckets;
  // The places of the long columns' entries: column j's entry of row i is
  // col[j][places[placeStart[j] + i]], -1 for none (placeStart[j] < 0: not
  // kept).
  std::vector<int> placeStart, places;
  int placed = 0;

  int *PlacesOf(int j) {
    // The pointer goes into places, which Place may reallocate, so it has to be fetched again for
    // each column.
    const int start = placeStart[static_cast<size_t>(j)];
    return start < 0 ? nullptr : &places[static_cast<size_t>(start)];
  }
  // Starts keeping the places of column j, while there is room.
  int *Place(int j, const SparseVector<T> &column, int m) {
    if (placed == PlacedColumns) {
      return nullptr;
    }
    // Each placed column owns a block of m ints: with m = 100 the third one starts at 200. Blocks
    // are not handed back before the next Reset.
    const size_t start = static_cast<size_t>(placed++) * static_cast<size_t>(m);
    if (places.size() < start + static_cast<size_t>(m)) {
      places.resize(start + static_cast<size_t>(m));
    }
    int *at = &places[start];
    std::fill(at, at + m, -1);
    for (size_t k = 0; k < column.size(); k++) {
      at[column[k].index] = static_cast<int>(k);
    }
    placeStart[static_cast<size_t>(j)] = static_cast<int>(start);
    return at;
  }

  // Clears the first m columns and rows but never shrinks the outer vectors, so the storage of a
  // larger earlier factorisation remains for reuse.
  void Reset(int m) {
    const size_t size = static_cast<size_t>(m);
    if (col.size() < size) {
      col.resize(size);
      rowCols.resize(size);
    }
    for (size_t j = 0; j < size; j++) {
      col[j].clear();
      rowCols[j].clear();
    }
    singletonRows.clear();
    rowDone.assign(size, 0);
    position.assign(size, -1);
    placeStart.assign(size, -1);
    placed = 0;
    buckets.Reset(m);
  }
};

// One instance per thread and number type. Its contents belong to the Factor call in progress, so
// two calls for the same type must not be nested in a thread.
template <class T> FactorWork<T> &Work() {
  thread_local FactorWork<T> work;
  return work;
}

} // namespace

// Expects m columns with row indices in 0..m-1, each row at most once per column. Returns false
// when a column runs empty or no acceptable pivot is found. The threshold matters for double only:
// a pivot must reach that fraction of its column's largest magnitude. With m = 0 it succeeds with
// no steps.
template <class T>
bool SparseLU<T>::Factor(int m, const std::vector<const SparseVector<T> *> &columns,
                         double threshold) {
  constexpr bool exact = !std::is_same_v<T, double>;
  m_size = m;
  m_steps.clear();
  m_steps.reserve(static_cast<size_t>(m));
  m_l.clear();
  m_u.clear();
  FactorWork<T> &work = Work<T>();
  work.Reset(m);
  std::vector<SparseVector<T>> &col = work.col;
  std::vector<std::vector<int>> &rowCols = work.rowCols;
  double largest = 0.0;
  for (int j = 0; j < m; j++) {
    for (const SparseEntry<T> &e : *columns[static_cast<size_t>(j)]) {
      if (!IsZero(e.value)) {
        col[static_cast<size_t>(j)].push_back(e);
        rowCols[static_cast<size_t>(e.index)].push_back(j);
        largest = std::max(largest, Magnitude(e.value));
      }
    }
  }
  // The cutoff scales with the largest input entry, so 200 gives 2e-9, and it stays fixed during
  // elimination. Exact types use zero, as they have no rounding noise to tell from a real pivot.
  const double tiny = exact ? 0.0 : 1e-11 * largest;
  CountBuckets &buckets = work.buckets;
  for (int j = 0; j < m; j++) {
    buckets.Insert(j, static_cast<int>(col[static_cast<size_t>(j)].size()));
  }
  std::vector<int> &singletonRows = work.singletonRows;
  for (int i = 0; i < m; i++) {
    if (rowCols[static_cast<size_t>(i)].size() == 1) {
      singletonRows.push_back(i);
    }
  }
  std::vector<char> &rowDone = work.rowDone;
  std::vector<int> &position = work.position;
  std::vector<SparseEntry<T>> &lower = work.lower, &upper = work.upper;
  auto columnMax = [&](int j) {
    double colmax = 0.0;
    for (const SparseEntry<T> &e : col[static_cast<size_t>(j)]) {
      colmax = std::max(colmax, Magnitude(e.value));
    }
    return colmax;
  };
  for (int step = 0; step < m; step++) {
    // Pivoted columns have left the buckets, so a column in list 0 is still waiting for a pivot
    // and can no longer get one.
    if (buckets.First(0) >= 0) {
      return false;
    }
    int p = -1, q = -1;
    // A singleton row costs no fill; take it when its entry is acceptable.
    while (p < 0 && !singletonRows.empty()) {
      // The row may have been pivoted or have gained fill since it was pushed. One whose entry
      // fails the threshold, say 0.5 against 0.1 * 8, is dropped here but can still be picked by
      // the column search.
      const int i = singletonRows.back();
      singletonRows.pop_back();
      if (rowDone[static_cast<size_t>(i)] || rowCols[static_cast<size_t>(i)].size() != 1) {
        continue;
      }
      const int j = rowCols[static_cast<size_t>(i)][0];
      const double colmax = columnMax(j);
      for (const SparseEntry<T> &e : col[static_cast<size_t>(j)]) {
        if (e.index == i && colmax > tiny && (exact || Magnitude(e.value) >= threshold * colmax)) {
          p = i;
          q = j;
        }
      }
    }
    if (p < 0) {
      long bestCost = std::numeric_limits<long>::max();
      double bestSize = 0.0;
      int examined = 0;
      for (int count = 1; count <= buckets.Size() && examined < SearchColumns; count++) {
        for (int j = buckets.First(count); j >= 0 && examined < SearchColumns;
             j = buckets.Next(j)) {
          examined++;
          const double colmax = columnMax(j);
          if (colmax <= tiny) {
            return false;
          }
          const long colCost = count - 1;
          for (const SparseEntry<T> &e : col[static_cast<size_t>(j)]) {
            const double size = Magnitude(e.value);
            if (!exact && size < threshold * colmax) {
              continue;
            }
            // The product bounds the fill of this pivot: a row of 3 entries and a column of 4 give
            // 2 * 3 = 6 possible new entries. Equal costs go to the larger magnitude.
            const long cost =
                (static_cast<long>(rowCols[static_cast<size_t>(e.index)].size()) - 1) * colCost;
            if (cost < bestCost || (cost == bestCost && size > bestSize)) {
              bestCost = cost;
              bestSize = size;
              p = e.index;
              q = j;
            }
          }
        }
      }
    }
    if (p < 0) {
      return false;
    }

    // The pivot column gives the multipliers, the pivot row the row of U.
    SparseVector<T> &pivotColumn = col[static_cast<size_t>(q)];
    // Copied by value because the pivot column is cleared before the step is recorded.
    T pivot(0);
    for (const SparseEntry<T> &e : pivotColumn) {
      if (e.index == p) {
        pivot = e.value;
      }
    }
    lower.clear();
    for (const SparseEntry<T> &e : pivotColumn) {
      if (e.index != p) {
        lower.push_back({e.index, T(0)});
        SparseNumbers::SetQuotient(lower.back().value, e.value, pivot);
      }
      std::vector<int> &cols = rowCols[static_cast<size_t>(e.index)];
      // This also takes q out of row p's own list, leaving just the other columns for the loop
      // below. Row p may be pushed as a singleton here; rowDone discards it later.
      RemoveValue(cols, q);
      if (cols.size() == 1) {
        singletonRows.push_back(e.index);
      }
    }
    pivotColumn.clear();
    buckets.Remove(q);
    upper.clear();
    // The loop walks row p's list while fill and cancellation edit other rows' lists. That is
    // sound because lower never contains p and p is taken out of each target first.
    for (int j : rowCols[static_cast<size_t>(p)]) {
      SparseVector<T> &target = col[static_cast<size_t>(j)];
      int *places = work.PlacesOf(j);
      if (!places && target.size() > LongColumn) {
        places = work.Place(j, target, m);
      }
      // Take out row p (the last entry takes its place), and eliminate
      // below it.
      size_t found = target.size();
      if (places) {
        const int at = places[p];
        found = at >= 0 ? static_cast<size_t>(at) : target.size();
      } else {
        for (size_t k = 0; k < target.size(); k++) {
          if (target[k].index == p) {
            found = k;
            break;
          }
        }
      }
      T apj(0);
      if (found < target.size()) {
        apj = target[found].value;
        target[found] = target.back();
        target.pop_back();
        if (places) {
          // If row p was the last entry, nothing moved and found now equals the size.
          if (found < target.size()) {
            places[target[found].index] = static_cast<int>(found);
          }
          places[p] = -1;
        }
      }
      upper.push_back({j, apj});
      if (!lower.empty()) {
        int *at = places;
        if (!at) {
          at = position.data();
          for (size_t k = 0; k < target.size(); k++) {
            at[target[k].index] = static_cast<int>(k);
          }
        }
        bool cancelled = false;
        // With multiplier 0.5 and apj 4, an entry 3 becomes 1, and a missing entry is created as
        // -2. Fill needs no note in the shared position array, since lower names each row once.
        for (const SparseEntry<T> &l : lower) {
          const int place = at[l.index];
          if (place >= 0) {
            T &value = target[static_cast<size_t>(place)].value;
            SubtractProduct(value, l.value, apj);
            cancelled = cancelled || IsZero(value);
          } else {
            target.push_back({l.index, T(-(l.value * apj))});
            rowCols[static_cast<size_t>(l.index)].push_back(j);
            if (places) {
              places[l.index] = static_cast<int>(target.size()) - 1;
            }
          }
        }
        // Puts the shared array back to -1 for the next column. This must come before the
        // compaction, which drops entries whose positions would then stay set.
        if (!places) {
          for (const SparseEntry<T> &e : target) {
            position[static_cast<size_t>(e.index)] = -1;
          }
        }
        // Cancelled entries must go, or the row and column counts would overstate the structure
        // and an emptied column would go unnoticed. kept never passes k, so the in-place copy
        // overwrites no unread entry.
        if (cancelled) {
          size_t kept = 0;
          for (size_t k = 0; k < target.size(); k++) {
            if (IsZero(target[k].value)) {
              std::vector<int> &cols = rowCols[static_cast<size_t>(target[k].index)];
              RemoveValue(cols, j);
              if (cols.size() == 1) {
                singletonRows.push_back(target[k].index);
              }
              if (places) {
                places[target[k].index] = -1;
              }
            } else {
              if (places) {
                places[target[k].index] = static_cast<int>(kept);
              }
              target[kept++] = target[k];
            }
          }
          target.resize(kept);
        }
      }
      buckets.Move(j, static_cast<int>(target.size()));
    }
    rowCols[static_cast<size_t>(p)].clear();
    rowDone[static_cast<size_t>(p)] = 1;

    Step s{p, q, pivot, static_cast<int>(m_l.size()), 0, static_cast<int>(m_u.size()), 0};
    m_l.insert(m_l.end(), lower.begin(), lower.end());
    m_u.insert(m_u.end(), upper.begin(), upper.end());
    s.lEnd = static_cast<int>(m_l.size());
    s.uEnd = static_cast<int>(m_u.size());
    m_steps.push_back(s);
  }
  m_eliminations.clear();
  for (const Step &s : m_steps) {
    if (s.lBegin != s.lEnd) {
      m_eliminations.push_back({s.row, s.lBegin, s.lEnd});
    }
  }
  m_stepOfRow.assign(static_cast<size_t>(m), 0);
  m_lRowStart.assign(static_cast<size_t>(m) + 1, 0);
  for (int k = 0; k < m; k++) {
    const Step &s = m_steps[static_cast<size_t>(k)];
    m_stepOfRow[static_cast<size_t>(s.row)] = k;
    for (int e = s.lBegin; e < s.lEnd; e++) {
      // Counts are stored one place up so that the running sum turns them into starts: rows with
      // 2, 0 and 1 multipliers give 0, 2, 2, 3.
      m_lRowStart[static_cast<size_t>(m_l[static_cast<size_t>(e)].index) + 1]++;
    }
  }
  m_lowerRows.clear();
  for (const Step &s : m_steps) {
    // Reads plain counts, so it has to run before the running sum below.
    if (m_lRowStart[static_cast<size_t>(s.row) + 1] != 0) {
      m_lowerRows.push_back(s.row);
    }
  }
  for (int i = 0; i < m; i++) {
    m_lRowStart[static_cast<size_t>(i) + 1] += m_lRowStart[static_cast<size_t>(i)];
  }
  m_lRows.resize(m_l.size());
  std::vector<int> &fill = work.fill;
  fill.assign(m_lRowStart.begin(), m_lRowStart.end() - 1);
  for (int k = 0; k < m; k++) {
    const Step &s = m_steps[static_cast<size_t>(k)];
    for (int e = s.lBegin; e < s.lEnd; e++) {
      const SparseEntry<T> &l = m_l[static_cast<size_t>(e)];
      // The index stored here is the step k, not a row. Steps are visited in ascending order, so
      // each row's entries are too.
      m_lRows[static_cast<size_t>(fill[static_cast<size_t>(l.index)]++)] = {k, l.value};
    }
  }
  return true;
}

// Replays the eliminations on x in step order: a pivot row value 2 with multiplier 0.5 turns an
// entry 3 into 2. A pivot row's value is final when its step comes, as only earlier steps change
// it.
template <class T> void SparseLU<T>::ApplyL(std::vector<T> &x) const {
  for (const Elimination &s : m_eliminations) {
    const T &t = x[static_cast<size_t>(s.row)];
    if (IsZero(t)) {
      continue;
    }
    const T value = t;
    for (int k = s.lBegin; k < s.lEnd; k++) {
      const SparseEntry<T> &e = m_l[static_cast<size_t>(k)];
      SubtractProduct(x[static_cast<size_t>(e.index)], e.value, value);
    }
  }
}

// Runs backwards because the rows a step reads were pivoted later and must already be final.
template <class T> void SparseLU<T>::ApplyLTransposed(std::vector<T> &y) const {
  for (auto s = m_eliminations.rbegin(); s != m_eliminations.rend(); ++s) {
    T &target = y[static_cast<size_t>(s->row)];
    if constexpr (std::is_same_v<T, double>) {
      // The same steps on a local sum: the target is none of the rows read.
      double sum = target;
      // Taking the address of the first entry is valid because m_eliminations holds only steps
      // with at least one multiplier.
      for (const SparseEntry<T> *e = &m_l[static_cast<size_t>(s->lBegin)],
                                *end = e + (s->lEnd - s->lBegin);
           e != end; ++e) {
        const double w = y[static_cast<size_t>(e->index)];
        if (w != 0.0) {
          sum -= e->value * w;
        }
      }
      target = sum;
    } else {
      for (int k = s->lBegin; k < s->lEnd; k++) {
        const SparseEntry<T> &e = m_l[static_cast<size_t>(k)];
        const T &w = y[static_cast<size_t>(e.index)];
        if (!IsZero(w)) {
          SubtractProduct(target, e.value, w);
        }
      }
    }
  }
}

// The gather of ApplyLTransposed turned into a scatter: row Row(k) is
// final once the steps after k are done, and then gives its share to the
// rows of the earlier steps that eliminated it, so only the multipliers of
// nonzero rows are read.
template <class T>
void SparseLU<T>::ApplyLTransposedSparse(std::vector<T> &y, std::vector<int> &rows,
                                         std::vector<char> &marked) const {
  // On entry rows must list the nonzero positions of y, and marked must be all 0, as it is again
  // on return. Rows reached by the sweep are appended unsorted, and a listed row may end up zero
  // through cancellation.
  for (int i : rows) {
    marked[static_cast<size_t>(i)] = 1;
  }
  for (auto s = m_steps.rbegin(); s != m_steps.rend(); ++s) {
    const int p = s->row;
    const T &v = y[static_cast<size_t>(p)];
    if (IsZero(v)) {
      continue;
    }
    const int end = m_lRowStart[static_cast<size_t>(p) + 1];
    for (int e = m_lRowStart[static_cast<size_t>(p)]; e < end; e++) {
      const SparseEntry<T> &l = m_lRows[static_cast<size_t>(e)];
      // The multiplier belongs to a step before p's, so its row is visited later in this backward
      // walk and is never p itself, which keeps v constant through the loop.
      const int target = m_steps[static_cast<size_t>(l.index)].row;
      if (!marked[static_cast<size_t>(target)]) {
        marked[static_cast<size_t>(target)] = 1;
        rows.push_back(target);
      }
      SubtractProduct(y[static_cast<size_t>(target)], l.value, v);
    }
  }
  for (int i : rows) {
    marked[static_cast<size_t>(i)] = 0;
  }
}

// The member templates are defined in this file, so a further number type needs its own
// instantiation here.
template class SparseLU<double>;
template class SparseLU<Rational>;
template class SparseLU<mpq_class>;
