#include "tools/lcp/lemketab.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <type_traits>
#include <vector>

using namespace Zelvon;

template <class T, class Base> int LTableau<T, Base>::ChooseRow(int inlabel, Rule rule) {
  if constexpr (std::is_same_v<Base, SparseTableau<T>>) {
    return ChooseSparseRow(inlabel, rule);
  }
  this->SolveColumn(inlabel, incol);
  const T eps2 = this->Epsilon(2);
  const int first = this->MinRow(), last = this->MaxRow();
  // The entries of both work columns, row `first` at index 0.
  const T *entering = &incol[first], *pass = &col[first];

  // Every row is written, and the next one goes after it when it qualifies.
  candidates.resize(static_cast<std::size_t>(last - first + 1));
  std::size_t count = 0;
  for (int i = first; i <= last; i++) {
    candidates[count] = i;
    count += entering[i - first] > eps2 ? 1 : 0;
  }
  candidates.resize(count);
  if (candidates.empty()) {
    return 0;
  }

  this->BasisVector(col);
  ratio.resize(candidates.size());
  for (int j = first - 1; candidates.size() > 1; j++) {
    if (j > last) {
      throw BadExitIndex();
    }
    if (j >= first) {
      this->SolveColumn(-j, col);
    }
    for (std::size_t c = 0; c < candidates.size(); c++) {
      ratio[c] = pass[candidates[c] - first] / entering[candidates[c] - first];
    }
    KeepBest(rule);
  }
  return candidates.front();
}

// The same choice on the tableau's solved column: the candidates come from
// its nonzeros (in increasing row order, as the dense rule lists them), the
// first pass from the basic values in place.
template <class T, class Base> int LTableau<T, Base>::ChooseSparseRow(int inlabel, Rule rule) {
  if constexpr (std::is_same_v<Base, SparseTableau<T>>) {
    this->SolveEntering(inlabel);
    const T eps2 = this->Epsilon(2);
    const int first = this->MinRow();
    const T *entering = this->Entering();
    candidates.clear();
    for (int i : this->EnteringNonzeros()) {
      if (entering[i] > eps2) {
        candidates.push_back(first + i);
      }
    }
    if (candidates.empty()) {
      return 0;
    }
    std::sort(candidates.begin(), candidates.end());
    if (candidates.size() > 1) {
      const T *values = this->Values();
      ratio.resize(candidates.size());
      for (std::size_t c = 0; c < candidates.size(); c++) {
        ratio[c] = values[candidates[c] - first] / entering[candidates[c] - first];
      }
      KeepBest(rule);
    }
    if (candidates.size() > 1) {
      BreakTiesByRows(rule);
    }
    return candidates.front();
  } else {
    (void)inlabel;
    (void)rule;
    return 0;
  }
}

template <class T, class Base> T LTableau<T, Base>::EnteringEntry(int r) const {
  if constexpr (std::is_same_v<Base, SparseTableau<T>>) {
    return this->Entering()[r - this->MinRow()];
  } else {
    return incol[r];
  }
}

template <class T, class Base>
void LTableau<T, Base>::KeepBest(Rule rule, std::vector<int> *companion) {
  const T eps1 = this->Epsilon(1);
  const T eps2 = this->Epsilon(2);
  T bound = ratio[0];
  for (std::size_t c = 1; c < candidates.size(); c++) {
    if ((rule == Rule::Largest) ? (ratio[c] > bound) : (ratio[c] < bound)) {
      bound = ratio[c];
    }
  }
  // Keep, in order, the candidates within the band around the bound.
  std::size_t kept = 0;
  for (std::size_t c = 0; c < candidates.size(); c++) {
    const bool beyond =
        (rule == Rule::Largest) ? (ratio[c] < bound - eps1) : (ratio[c] > bound + eps2);
    if (!beyond) {
      candidates[kept] = candidates[c];
      if (companion) {
        (*companion)[kept] = (*companion)[c];
      }
      kept++;
    }
  }
  candidates.resize(kept);
  if (companion) {
    companion->resize(kept);
  }
}

template <class T, class Base> void LTableau<T, Base>::BreakTiesByRows(Rule rule) {
  if constexpr (std::is_same_v<Base, SparseTableau<T>>) {
    const int first = this->MinRow();
    const std::size_t rows = static_cast<std::size_t>(this->MaxRow() - first + 1);
    const T *entering = this->Entering();
    // The candidates' rows of the basis inverse; owner[c] is candidate c's.
    std::vector<int> owner(candidates.size());
    if (inverseRows.size() < candidates.size()) {
      inverseRows.resize(candidates.size());
      inverseNonzeros.resize(candidates.size());
    }
    tiedIndex.assign(rows, 0);
    for (std::size_t c = 0; c < candidates.size(); c++) {
      inverseRows[c].assign(rows, T(0));
      this->InverseRow(candidates[c], inverseRows[c], inverseNonzeros[c]);
      for (int j : inverseNonzeros[c]) {
        tiedIndex[static_cast<std::size_t>(j)] = 1;
      }
      owner[c] = static_cast<int>(c);
    }
    for (std::size_t j = 0; j < rows && candidates.size() > 1; j++) {
      if (!tiedIndex[j]) {
        continue;
      }
      for (std::size_t c = 0; c < candidates.size(); c++) {
        ratio[c] = inverseRows[static_cast<std::size_t>(owner[c])][j] /
                   entering[candidates[c] - first];
      }
      KeepBest(rule, &owner);
    }
    if (candidates.size() > 1) {
      throw BadExitIndex();
    }
  } else {
    (void)rule;
  }
}

// The same choice with every ratio x_i / m_i (m_i > 0) compared by the
// signs of x_a m_b - x_b m_a: the integer columns differ from the true ones
// by factors common to all rows, and every tolerance is 0. The integers are
// read where the tableau holds them, all times the same sign s, which the
// products cancel.
template <> int LTableau<Rational>::ChooseRow(int inlabel, Rule rule) {
  this->RawIntegerColumn(inlabel, intcol);
  const int s = this->RawSign();
  candidates.clear();
  for (int i = this->MinRow(); i <= this->MaxRow(); i++) {
    if (sign(*intcol[static_cast<size_t>(i - this->MinRow())]) * s > 0) {
      candidates.push_back(i);
    }
  }
  if (candidates.empty()) {
    // The largest-ratio caller may test the entering entry of the covering
    // row.
    if (rule == Rule::Largest) {
      this->SolveColumn(inlabel, incol);
    }
    return 0;
  }
  const int first = this->MinRow();
  // The sign of ratio a - ratio b.
  auto orderOf = [&](int a, int b) {
    const size_t ia = static_cast<size_t>(a - first), ib = static_cast<size_t>(b - first);
    mul(*intpass[ia], *intcol[ib], product1);
    mul(*intpass[ib], *intcol[ia], product2);
    return compare(product1, product2);
  };
  for (int j = first - 1; candidates.size() > 1; j++) {
    if (j > this->MaxRow()) {
      throw BadExitIndex();
    }
    if (j < first) {
      this->RawIntegerValues(intpass);
    } else {
      this->RawIntegerColumn(-j, intpass);
    }
    int bound = candidates[0];
    for (std::size_t c = 1; c < candidates.size(); c++) {
      const int order = orderOf(candidates[c], bound);
      if ((rule == Rule::Largest) ? (order > 0) : (order < 0)) {
        bound = candidates[c];
      }
    }
    std::size_t kept = 0;
    for (std::size_t c = 0; c < candidates.size(); c++) {
      if (orderOf(candidates[c], bound) == 0) {
        candidates[kept++] = candidates[c];
      }
    }
    candidates.resize(kept);
  }
  return candidates.front();
}

template <class T, class Base> void LTableau<T, Base>::PivotOn(int r, int inlabel) {
  if constexpr (std::is_same_v<Base, SparseTableau<T>>) {
    // The tableau pivots on the column it solved for the rule.
    this->Pivot(r, inlabel);
  } else {
    this->Pivot(r, inlabel, incol);
  }
}

template <class T, class Base> int LTableau<T, Base>::ExitIndex(int inlabel) {
  const int row = ChooseRow(inlabel, Rule::Largest);
  if (row != 0) {
    return row;
  }
  // No candidate: only the covering variable may leave, and only when the
  // entering column does not move it.
  const int r = this->Find(0);
  const T eps2 = this->Epsilon(2);
  if (!this->RowIndex(r)) {
    throw IndexException();
  }
  const T entry = EnteringEntry(r);
  if (-eps2 <= entry && entry <= eps2) {
    return r;
  }
  throw BadExitIndex();
}

template <class T, class Base> int LTableau<T, Base>::PivotIn(int inlabel) {
  const int r = ExitIndex(inlabel);
  if (r == 0) {
    return inlabel;
  }
  const int out = this->Label(r);
  if (out == 0) {
    throw BadPivot();
  }
  PivotOn(r, inlabel);
  return out;
}

template <class T, class Base> int LTableau<T, Base>::LemkePath(int dup) {
  int entering = this->Member(dup) ? -dup : dup;
  for (;;) {
    const int out = PivotIn(entering);
    if (out == dup || out == -dup) {
      return 1;
    }
    entering = -out;
  }
}

template <class T, class Base> int LTableau<T, Base>::SF_ExitIndex(int inlabel) {
  return ChooseRow(inlabel, Rule::Smallest);
}

template <class T, class Base> int LTableau<T, Base>::SF_PivotIn(int inlabel) {
  const int r = SF_ExitIndex(inlabel);
  if (r == 0) {
    return inlabel;
  }
  const int out = this->Label(r);
  PivotOn(r, inlabel);
  return out;
}

// Over floating point on the sparse tableau, rounding in the updated
// factors can tie the lexicographic rule where exact arithmetic does not,
// and lead a path round a cycle of bases, which the exact rule never does.
// Every basis of the path is noted by its key; when one comes back, the
// path is followed again from its start on fresh factors after every pivot
// (the tableau's most accurate solves, the tableau's own refactoring back
// once the path ends), and a basis that comes back even so is a failure of
// the floating point, not a path.
template <class T, class Base> int LTableau<T, Base>::SF_LCPPath(int dup) {
  if constexpr (std::is_same_v<Base, SparseTableau<double>>) {
    const LTableau start(*this);
    std::unordered_set<std::uint64_t> seen;
    for (int attempt = 0;; attempt++) {
      seen.clear();
      seen.insert(this->BasisKey());
      int entering = dup;
      for (;;) {
        const int out = SF_PivotIn(entering);
        if (out == entering || out == 0) {
          this->SetRefactor(-1);
          return out == 0 ? 1 : 0;
        }
        if (!seen.insert(this->BasisKey()).second) {
          break;
        }
        entering = -out;
      }
      if (attempt > 0) {
        this->SetRefactor(-1);
        throw typename Base::NumericalFailure();
      }
      *this = start;
      this->SetRefactor(0);
      this->Refactor();
    }
  } else {
    int entering = dup;
    for (;;) {
      const int out = SF_PivotIn(entering);
      if (out == entering) {
        return 0;
      }
      if (out == 0) {
        return 1;
      }
      entering = -out;
    }
  }
}

template class LTableau<double>;
template class LTableau<Rational>;
template class LTableau<double, SparseTableau<double>>;
template class LTableau<Rational, SparseTableau<Rational>>;
