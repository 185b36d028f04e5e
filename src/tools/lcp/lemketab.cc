#include "tools/lcp/lemketab.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

using namespace Zelvon;

namespace {

// r := n / d, without a division when n is 0 (the common degenerate case):
// over GMP's rationals in place, without a temporary.
void SetRatio(double &r, double n, double d) { r = n / d; }
void SetRatio(mpq_class &r, const mpq_class &n, const mpq_class &d) {
  if (sgn(n) == 0) {
    SparseNumbers::SetZero(r);
  } else {
    SparseNumbers::SetQuotient(r, n, d);
  }
}

} // namespace

template <class T, class Base> int LTableau<T, Base>::ChooseRow(int inlabel, Rule rule) {
  if constexpr (std::is_same_v<Base, SparseTableau<T>>) {
    return ChooseSparseRow(inlabel, rule);
  } else {
    return ChooseDenseRow(inlabel, rule);
  }
}

template <class T, class Base> int LTableau<T, Base>::ChooseDenseRow(int inlabel, Rule rule) {
  // Over a base that computes in other numbers, only the sparse rule runs.
  if constexpr (std::is_same_v<Number, T>) {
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
  } else {
    (void)inlabel;
    (void)rule;
    return 0;
  }
}

// The same choice on the tableau's solved column: the candidates come from
// its nonzeros (in increasing row order, as the dense rule lists them), the
// first pass from the basic values in place.
template <class T, class Base> int LTableau<T, Base>::ChooseSparseRow(int inlabel, Rule rule) {
  if constexpr (std::is_same_v<Base, SparseTableau<T>>) {
    this->SolveEntering(inlabel);
    const Number eps2 = RuleEpsilon(2);
    const int first = this->MinRow();
    const Number *entering = this->Entering();
    // The rows in increasing order, as the dense rule lists them: a scan
    // of the column costs less than sorting its nonzeros, which are most
    // of its rows.
    const int rows = this->MaxRow() - first + 1;
    candidates.resize(static_cast<std::size_t>(rows));
    std::size_t count = 0;
    for (int i = 0; i < rows; i++) {
      candidates[count] = first + i;
      if constexpr (std::is_same_v<Number, mpq_class>) {
        // The exact tolerance is 0: the sign alone, as IsZero reads it.
        count += sgn(entering[i]) > 0 ? 1 : 0;
      } else {
        count += entering[i] > eps2 ? 1 : 0;
      }
    }
    candidates.resize(count);
    if (candidates.empty()) {
      return 0;
    }
    if (candidates.size() > 1) {
      const Number *values = this->Values();
      ratio.resize(candidates.size());
      for (std::size_t c = 0; c < candidates.size(); c++) {
        SetRatio(ratio[c], values[candidates[c] - first], entering[candidates[c] - first]);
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

template <class T, class Base> auto LTableau<T, Base>::RuleEpsilon(int i) const -> Number {
  if constexpr (std::is_same_v<Base, SparseTableau<T>>) {
    return this->KernelEpsilon(i);
  } else {
    return this->Epsilon(i);
  }
}

template <class T, class Base> auto LTableau<T, Base>::EnteringEntry(int r) const -> Number {
  if constexpr (std::is_same_v<Base, SparseTableau<T>>) {
    return this->Entering()[r - this->MinRow()];
  } else {
    return incol[r];
  }
}

template <class T, class Base>
void LTableau<T, Base>::KeepBest(Rule rule, std::vector<int> *companion) {
  // The rule's order as a template argument, so that the loops test it once.
  if (rule == Rule::Largest) {
    KeepBest<Rule::Largest>(companion);
  } else {
    KeepBest<Rule::Smallest>(companion);
  }
}

template <class T, class Base>
template <typename LTableau<T, Base>::Rule rule>
void LTableau<T, Base>::KeepBest(std::vector<int> *companion) {
  constexpr bool largest = rule == Rule::Largest;
  // Over GMP's rationals the order by sign, in machine words where it can.
  constexpr bool kernel = std::is_same_v<Number, mpq_class>;
  // The bound by its index, so that no number is copied.
  std::size_t best = 0;
  for (std::size_t c = 1; c < candidates.size(); c++) {
    if constexpr (kernel) {
      const int order = SparseNumbers::Order(ratio[c], ratio[best]);
      if (largest ? order > 0 : order < 0) {
        best = c;
      }
    } else if (largest ? (ratio[c] > ratio[best]) : (ratio[c] < ratio[best])) {
      best = c;
    }
  }
  const Number &bound = ratio[best];
  // Keep, in order, the candidates within the band around the bound (over
  // GMP's rationals the band is the bound itself).
  constexpr bool band = std::is_same_v<Number, T>;
  const Number eps1 = band ? RuleEpsilon(1) : Number(0);
  const Number eps2 = band ? RuleEpsilon(2) : Number(0);
  std::size_t kept = 0;
  for (std::size_t c = 0; c < candidates.size(); c++) {
    bool beyond;
    if constexpr (band) {
      beyond = largest ? (ratio[c] < bound - eps1) : (ratio[c] > bound + eps2);
    } else if constexpr (kernel) {
      const int order = SparseNumbers::Order(ratio[c], bound);
      beyond = largest ? order < 0 : order > 0;
    } else {
      beyond = largest ? (ratio[c] < bound) : (ratio[c] > bound);
    }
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
  if constexpr (std::is_same_v<Base, SparseTableau<double>>) {
    // The candidates' rows side by side: pass j reads entry j of each row
    // still tied, and only a pass where one of them is not 0 can drop any.
    const int first = this->MinRow();
    const std::size_t rows = static_cast<std::size_t>(this->MaxRow() - first + 1);
    const std::size_t width = candidates.size();
    const Number *entering = this->Entering();
    if (inverseBlock.size() < rows * width) {
      inverseBlock.resize(rows * width, 0.0);
    }
    this->InverseRows(candidates, inverseBlock, tiedIndices);
    owner.resize(width);
    for (std::size_t c = 0; c < width; c++) {
      owner[c] = static_cast<int>(c);
    }
    // The passes in increasing order, through a bit for each row reached.
    passBits.assign((rows + 63) / 64, 0);
    for (int i : tiedIndices) {
      passBits[static_cast<std::size_t>(i) / 64] |= std::uint64_t(1) << (i % 64);
    }
    for (std::size_t word = 0; word < passBits.size() && candidates.size() > 1; word++) {
      for (std::uint64_t bits = passBits[word]; bits != 0 && candidates.size() > 1;
           bits &= bits - 1) {
        const std::size_t j = word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
        const Number *entries = &inverseBlock[j * width];
        bool any = false;
        for (std::size_t c = 0; c < candidates.size() && !any; c++) {
          any = entries[owner[c]] != 0.0;
        }
        if (!any) {
          continue;
        }
        for (std::size_t c = 0; c < candidates.size(); c++) {
          ratio[c] = entries[owner[c]] / entering[candidates[c] - first];
        }
        KeepBest(rule, &owner);
      }
    }
    for (int i : tiedIndices) {
      std::fill_n(inverseBlock.begin() + static_cast<std::ptrdiff_t>(i) * width, width, 0.0);
    }
    if (candidates.size() > 1) {
      throw BadExitIndex();
    }
  } else if constexpr (std::is_same_v<Base, SparseTableau<T>>) {
    const int first = this->MinRow();
    const std::size_t rows = static_cast<std::size_t>(this->MaxRow() - first + 1);
    const Number *entering = this->Entering();
    // The candidates' rows of the basis inverse; owner[c] is candidate c's.
    owner.resize(candidates.size());
    if (inverseRows.size() < candidates.size()) {
      inverseRows.resize(candidates.size());
      inverseNonzeros.resize(candidates.size());
    }
    tiedIndex.resize(rows, 0);
    tiedIndices.clear();
    for (std::size_t c = 0; c < candidates.size(); c++) {
      inverseRows[c].resize(rows, Number(0));
      this->InverseRow(candidates[c], inverseRows[c], inverseNonzeros[c]);
      for (int j : inverseNonzeros[c]) {
        if (!tiedIndex[static_cast<std::size_t>(j)]) {
          tiedIndex[static_cast<std::size_t>(j)] = 1;
          tiedIndices.push_back(j);
        }
      }
      owner[c] = static_cast<int>(c);
    }
    const std::size_t used = candidates.size();
    // The passes in increasing order: the indices sorted when they are
    // few, else a scan of the marks.
    auto pass = [&](std::size_t j) {
      for (std::size_t c = 0; c < candidates.size(); c++) {
        SetRatio(ratio[c], inverseRows[static_cast<std::size_t>(owner[c])][j],
                 entering[candidates[c] - first]);
      }
      KeepBest(rule, &owner);
    };
    if (tiedIndices.size() * 8 < rows) {
      std::sort(tiedIndices.begin(), tiedIndices.end());
      for (std::size_t k = 0; k < tiedIndices.size() && candidates.size() > 1; k++) {
        pass(static_cast<std::size_t>(tiedIndices[k]));
      }
    } else {
      for (std::size_t j = 0; j < rows && candidates.size() > 1; j++) {
        if (tiedIndex[j]) {
          pass(j);
        }
      }
    }
    for (int j : tiedIndices) {
      tiedIndex[static_cast<std::size_t>(j)] = 0;
    }
    for (std::size_t c = 0; c < used; c++) {
      for (int j : inverseNonzeros[c]) {
        SparseNumbers::SetZero(inverseRows[c][static_cast<std::size_t>(j)]);
      }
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
  const Number eps2 = RuleEpsilon(2);
  if (!this->RowIndex(r)) {
    throw IndexException();
  }
  const Number entry = EnteringEntry(r);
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

namespace {

// A set of 64-bit keys by open addressing (a key with its low bit set, 0
// marking a free slot), so that noting a basis allocates nothing once the
// table has grown.
class KeySet {
public:
  void Clear() {
    std::fill(m_slots.begin(), m_slots.end(), 0);
    m_count = 0;
  }
  // False when the key was there already.
  bool Insert(std::uint64_t key) {
    if (2 * (m_count + 1) > m_slots.size()) {
      Grow();
    }
    key |= 1;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(key) & mask;; at = (at + 1) & mask) {
      if (m_slots[at] == key) {
        return false;
      }
      if (m_slots[at] == 0) {
        m_slots[at] = key;
        m_count++;
        return true;
      }
    }
  }

private:
  std::vector<std::uint64_t> m_slots;
  std::size_t m_count = 0;

  void Grow() {
    std::vector<std::uint64_t> old(std::max<std::size_t>(64, 2 * m_slots.size()), 0);
    old.swap(m_slots);
    m_count = 0;
    for (std::uint64_t key : old) {
      if (key != 0) {
        Insert(key);
      }
    }
  }
};

} // namespace

// Over floating point on the sparse tableau, rounding in the updated
// factors can tie the lexicographic rule where exact arithmetic does not,
// and lead a path round a cycle of bases, which the exact rule never does.
// Every basis of the path is noted by its key; when one comes back, the
// path is followed again from its start on fresh factors after every pivot
// (the tableau's most accurate solves, the tableau's own refactoring back
// once the path ends), and a basis that comes back even so is a failure of
// the floating point, not a path: PivotCycle.
template <class T, class Base> int LTableau<T, Base>::SF_LCPPath(int dup) {
  if constexpr (std::is_same_v<Base, SparseTableau<double>>) {
    const LTableau start(*this);
    KeySet seen;
    for (int attempt = 0;; attempt++) {
      seen.Clear();
      seen.Insert(this->BasisKey());
      int entering = dup;
      for (;;) {
        const int out = SF_PivotIn(entering);
        if (out == entering || out == 0) {
          this->SetRefactor(-1);
          return out == 0 ? 1 : 0;
        }
        if (!seen.Insert(this->BasisKey())) {
          break;
        }
        entering = -out;
      }
      if (attempt > 0) {
        this->SetRefactor(-1);
        throw typename Base::PivotCycle();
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
