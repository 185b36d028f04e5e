#include "tools/tableau/sparselu.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "libzelvon/rational.h"

using namespace Zelvon;

namespace {

using SparseNumbers::IsZero;
using SparseNumbers::Magnitude;

// The columns examined for a pivot at each step: those with the fewest
// entries.
constexpr int SearchColumns = 4;

void RemoveValue(std::vector<int> &list, int value) {
  for (size_t k = 0; k < list.size(); k++) {
    if (list[k] == value) {
      list[k] = list.back();
      list.pop_back();
      return;
    }
  }
}

} // namespace

template <class T>
bool SparseLU<T>::Factor(int m, const std::vector<const SparseVector<T> *> &columns,
                         double threshold) {
  constexpr bool exact = !std::is_same_v<T, double>;
  m_size = m;
  m_steps.clear();
  m_l.clear();
  m_u.clear();
  m_nonzeros = 0;
  std::vector<SparseVector<T>> col(static_cast<size_t>(m));
  std::vector<std::vector<int>> rowCols(static_cast<size_t>(m));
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
  const double tiny = exact ? 0.0 : 1e-11 * largest;
  std::vector<char> active(static_cast<size_t>(m), 1);
  std::vector<int> position(static_cast<size_t>(m), -1);
  std::vector<SparseEntry<T>> lower, upper;
  for (int step = 0; step < m; step++) {
    // The active columns with the fewest entries.
    int chosen[SearchColumns];
    int nchosen = 0;
    for (int j = 0; j < m; j++) {
      if (!active[static_cast<size_t>(j)]) {
        continue;
      }
      const size_t count = col[static_cast<size_t>(j)].size();
      if (count == 0) {
        return false;
      }
      int at = nchosen;
      while (at > 0 && col[static_cast<size_t>(chosen[at - 1])].size() > count) {
        at--;
      }
      if (at >= SearchColumns) {
        continue;
      }
      const int last = std::min(nchosen, SearchColumns - 1);
      for (int k = last; k > at; k--) {
        chosen[k] = chosen[k - 1];
      }
      chosen[at] = j;
      nchosen = std::min(nchosen + 1, SearchColumns);
    }
    int p = -1, q = -1;
    long bestCost = std::numeric_limits<long>::max();
    double bestSize = 0.0;
    for (int c = 0; c < nchosen; c++) {
      const int j = chosen[c];
      const SparseVector<T> &entries = col[static_cast<size_t>(j)];
      double colmax = 0.0;
      for (const SparseEntry<T> &e : entries) {
        colmax = std::max(colmax, Magnitude(e.value));
      }
      if (colmax <= tiny) {
        return false;
      }
      const long colCost = static_cast<long>(entries.size()) - 1;
      for (const SparseEntry<T> &e : entries) {
        const double size = Magnitude(e.value);
        if (!exact && size < threshold * colmax) {
          continue;
        }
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
    if (p < 0) {
      return false;
    }

    // The pivot column gives the multipliers, the pivot row the row of U.
    SparseVector<T> &pivotColumn = col[static_cast<size_t>(q)];
    T pivot(0);
    for (const SparseEntry<T> &e : pivotColumn) {
      if (e.index == p) {
        pivot = e.value;
      }
    }
    lower.clear();
    for (const SparseEntry<T> &e : pivotColumn) {
      if (e.index != p) {
        lower.push_back({e.index, T(e.value / pivot)});
      }
      RemoveValue(rowCols[static_cast<size_t>(e.index)], q);
    }
    pivotColumn.clear();
    active[static_cast<size_t>(q)] = 0;
    upper.clear();
    for (int j : rowCols[static_cast<size_t>(p)]) {
      SparseVector<T> &target = col[static_cast<size_t>(j)];
      // Take out row p, and eliminate below it.
      T apj(0);
      for (size_t k = 0; k < target.size(); k++) {
        if (target[k].index == p) {
          apj = target[k].value;
          target[k] = target.back();
          target.pop_back();
          break;
        }
      }
      upper.push_back({j, apj});
      if (lower.empty()) {
        continue;
      }
      for (size_t k = 0; k < target.size(); k++) {
        position[static_cast<size_t>(target[k].index)] = static_cast<int>(k);
      }
      bool cancelled = false;
      for (const SparseEntry<T> &l : lower) {
        const int at = position[static_cast<size_t>(l.index)];
        if (at >= 0) {
          T &value = target[static_cast<size_t>(at)].value;
          value -= l.value * apj;
          cancelled = cancelled || IsZero(value);
        } else {
          target.push_back({l.index, T(-(l.value * apj))});
          rowCols[static_cast<size_t>(l.index)].push_back(j);
        }
      }
      for (const SparseEntry<T> &e : target) {
        position[static_cast<size_t>(e.index)] = -1;
      }
      if (cancelled) {
        size_t kept = 0;
        for (size_t k = 0; k < target.size(); k++) {
          if (IsZero(target[k].value)) {
            RemoveValue(rowCols[static_cast<size_t>(target[k].index)], j);
          } else {
            target[kept++] = target[k];
          }
        }
        target.resize(kept);
      }
    }
    rowCols[static_cast<size_t>(p)].clear();

    Step s{p, q, pivot, static_cast<int>(m_l.size()), 0, static_cast<int>(m_u.size()), 0};
    m_l.insert(m_l.end(), lower.begin(), lower.end());
    m_u.insert(m_u.end(), upper.begin(), upper.end());
    s.lEnd = static_cast<int>(m_l.size());
    s.uEnd = static_cast<int>(m_u.size());
    m_steps.push_back(s);
  }
  m_nonzeros = static_cast<long>(m_l.size() + m_u.size()) + m;
  // U by columns for the forward solve: the entries of column j lie in the
  // rows of the steps before the one that pivots j.
  m_uColumnStart.assign(static_cast<size_t>(m) + 1, 0);
  for (const SparseEntry<T> &e : m_u) {
    m_uColumnStart[static_cast<size_t>(e.index) + 1]++;
  }
  for (int j = 0; j < m; j++) {
    m_uColumnStart[static_cast<size_t>(j) + 1] += m_uColumnStart[static_cast<size_t>(j)];
  }
  m_uColumns.resize(m_u.size());
  std::vector<int> fill(m_uColumnStart.begin(), m_uColumnStart.end() - 1);
  for (const Step &s : m_steps) {
    for (int k = s.uBegin; k < s.uEnd; k++) {
      const SparseEntry<T> &e = m_u[static_cast<size_t>(k)];
      m_uColumns[static_cast<size_t>(fill[static_cast<size_t>(e.index)]++)] = {s.row, e.value};
    }
  }
  return true;
}

template <class T> void SparseLU<T>::Solve(std::vector<T> &x) const {
  for (const Step &s : m_steps) {
    const T &t = x[static_cast<size_t>(s.row)];
    if (IsZero(t) || s.lBegin == s.lEnd) {
      continue;
    }
    const T value = t;
    for (int k = s.lBegin; k < s.lEnd; k++) {
      const SparseEntry<T> &e = m_l[static_cast<size_t>(k)];
      x[static_cast<size_t>(e.index)] -= e.value * value;
    }
  }
  m_work.assign(static_cast<size_t>(m_size), T(0));
  for (auto s = m_steps.rbegin(); s != m_steps.rend(); ++s) {
    const T &v = x[static_cast<size_t>(s->row)];
    if (IsZero(v)) {
      continue;
    }
    const T t = v / s->pivot;
    m_work[static_cast<size_t>(s->col)] = t;
    const int begin = m_uColumnStart[static_cast<size_t>(s->col)];
    const int end = m_uColumnStart[static_cast<size_t>(s->col) + 1];
    for (int k = begin; k < end; k++) {
      const SparseEntry<T> &e = m_uColumns[static_cast<size_t>(k)];
      x[static_cast<size_t>(e.index)] -= e.value * t;
    }
  }
  x.swap(m_work);
}

template <class T> void SparseLU<T>::SolveT(std::vector<T> &y) const {
  m_work.assign(static_cast<size_t>(m_size), T(0));
  for (const Step &s : m_steps) {
    const T &v = y[static_cast<size_t>(s.col)];
    if (IsZero(v)) {
      continue;
    }
    const T t = v / s.pivot;
    m_work[static_cast<size_t>(s.row)] = t;
    for (int k = s.uBegin; k < s.uEnd; k++) {
      const SparseEntry<T> &e = m_u[static_cast<size_t>(k)];
      y[static_cast<size_t>(e.index)] -= e.value * t;
    }
  }
  for (auto s = m_steps.rbegin(); s != m_steps.rend(); ++s) {
    if (s->lBegin == s->lEnd) {
      continue;
    }
    T &target = m_work[static_cast<size_t>(s->row)];
    for (int k = s->lBegin; k < s->lEnd; k++) {
      const SparseEntry<T> &e = m_l[static_cast<size_t>(k)];
      const T &w = m_work[static_cast<size_t>(e.index)];
      if (!IsZero(w)) {
        target -= e.value * w;
      }
    }
  }
  y.swap(m_work);
}

template class SparseLU<double>;
template class SparseLU<Rational>;
