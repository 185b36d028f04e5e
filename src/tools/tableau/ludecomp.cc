#include "tools/tableau/ludecomp.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "libzelvon/rational.h"
#include "tools/tableau/tableau.h"

using namespace Zelvon;

namespace {

bool IsNegativeZero(double x) { return x == 0.0 && std::signbit(x); }
bool IsNegativeZero(const Rational &) { return false; }
bool IsFinite(double x) { return std::isfinite(x); }
bool IsFinite(const Rational &) { return true; }
bool IsZero(double x) { return x == 0.0; }
bool IsZero(const Rational &x) { return x == Rational(0); }

template <class T> T *Entries(Vector<T> &v) { return &v[v.First()]; }
template <class T> const T *Entries(const Vector<T> &v) { return &v[v.First()]; }

template <class T> bool AllFinite(const T *v, int m) {
  for (int i = 0; i < m; i++) {
    if (!IsFinite(v[i])) {
      return false;
    }
  }
  return true;
}

// Whether any entry is -0, compared as bits in a loop without exits.
bool AnyNegativeZero(const double *d, int m) {
  std::uint64_t found = 0;
  for (int i = 0; i < m; i++) {
    std::uint64_t bits;
    std::memcpy(&bits, &d[i], sizeof bits);
    found |= bits == (std::uint64_t(1) << 63) ? 1 : 0;
  }
  return found != 0;
}
bool AnyNegativeZero(const Rational *, int) { return false; }

// The positions of a work vector that hold -0 (the only values that adding
// or subtracting a zero product can change).
template <class T> void MarkNegativeZeros(const T *d, int m, std::vector<int> &marks) {
  marks.clear();
  if (!AnyNegativeZero(d, m)) {
    return;
  }
  for (int i = 0; i < m; i++) {
    if (IsNegativeZero(d[i])) {
      marks.push_back(i);
    }
  }
}

// Drops the marks whose entry is -0 no more; marks position c when it
// holds -0 now.
template <class T> void RemarkAll(const T *d, int c, std::vector<int> &marks) {
  marks.erase(std::remove_if(marks.begin(), marks.end(),
                             [&](int i) { return i == c || !IsNegativeZero(d[i]); }),
              marks.end());
  if (IsNegativeZero(d[c])) {
    marks.push_back(c);
  }
}

template <class T> inline void Remark(const T *d, int c, std::vector<int> &marks) {
  if (!marks.empty()) {
    RemarkAll(d, c, marks);
  } else if (IsNegativeZero(d[c])) {
    marks.push_back(c);
  }
}

void SwapMarks(std::vector<int> &marks, int a, int b) {
  for (int &i : marks) {
    if (i == a) {
      i = b;
    } else if (i == b) {
      i = a;
    }
  }
}

// d[i] = d[i] + t e[i] and d[i] = d[i] - t e[i] over lo <= i < hi, on
// separate storage (so the loops vectorise).
template <class T>
void AddMultiple(T *__restrict d, const T *__restrict e, const T &t, int lo, int hi) {
  for (int i = lo; i < hi; i++) {
    d[i] = d[i] + t * e[i];
  }
}

template <class T>
void SubtractMultiple(T *__restrict d, const T *__restrict e, const T &t, int lo, int hi) {
  for (int i = lo; i < hi; i++) {
    d[i] = d[i] - t * e[i];
  }
}

// d[i] = d[i] + t e[i] and d[i] = d[i] - t e[i] at the listed positions.
template <class T>
void AddAt(T *__restrict d, const T *__restrict e, const T &t, const int *begin, const int *end) {
  for (const int *p = begin; p != end; ++p) {
    d[*p] = d[*p] + t * e[*p];
  }
}

template <class T>
void SubtractAt(T *__restrict d, const T *__restrict e, const T &t, const int *begin,
                const int *end) {
  for (const int *p = begin; p != end; ++p) {
    d[*p] = d[*p] - t * e[*p];
  }
}

// sum = sum - e[i] y[i] and sum = sum + e[i] y[i] over the listed positions,
// in order. Over finite entries the terms left out are signed zeros, which
// change a sum only when it is -0, and a sum that is not -0 never becomes
// -0: so the result is that over every position when the sum does not start
// at -0.
template <class T>
void SubtractProducts(T &sum, const T *e, const T *y, const int *begin, const int *end) {
  for (const int *p = begin; p != end; ++p) {
    sum -= e[*p] * y[*p];
  }
}

template <class T>
void AddProducts(T &sum, const T *e, const T *y, const int *begin, const int *end) {
  for (const int *p = begin; p != end; ++p) {
    sum += e[*p] * y[*p];
  }
}

// sum = sum - e[i] y[i] over lo <= i < hi, in order; the same for two sums
// at once, which read the same entries of y.
template <class T> void SubtractRange(T &sum, const T *e, const T *y, int lo, int hi) {
  for (int i = lo; i < hi; i++) {
    sum -= e[i] * y[i];
  }
}

template <class T>
void SubtractRanges(T &a, const T *ea, T &b, const T *eb, const T *y, int lo, int hi) {
  for (int i = lo; i < hi; i++) {
    const T yi = y[i];
    a -= ea[i] * yi;
    b -= eb[i] * yi;
  }
}

// The number of entries that are not finite, before and after a write.
template <class T> void CountWrite(int &nonfinite, const T &before, const T &after) {
  nonfinite += (IsFinite(before) ? 0 : -1) + (IsFinite(after) ? 0 : 1);
}

} // namespace

template <class T> void NonzeroPositions::Append(const T *e, int lo, int hi) {
  // Every position is written, and the next one goes after it when it holds
  // a nonzero: one pass without branches.
  const size_t need = m_used + static_cast<size_t>(hi - lo);
  if (m_positions.size() < need) {
    m_positions.resize(std::max(need, 2 * m_positions.size()));
  }
  int *out = m_positions.data() + m_used;
  int count = 0;
  for (int i = lo; i < hi; i++) {
    out[count] = i;
    count += IsZero(e[i]) ? 0 : 1;
  }
  // A listed position costs about as much as three entries of a sweep over
  // the range, which vectorises.
  const bool listed = count * 3 < hi - lo;
  m_used += static_cast<size_t>(listed ? count : 0);
  m_listed.push_back(listed ? 1 : 0);
  m_end.push_back(static_cast<int>(m_used));
}

template <class T>
LUdecomp<T>::LUdecomp(Tableau<T> &t, int rfac)
    : tab(t), basis(t.GetBasis()), scratch1(basis.First(), basis.Last()), refactor_number(rfac),
      iterations(0), total_operations(FactorCost()), parent(nullptr), copycount(0) {}

template <class T>
LUdecomp<T>::LUdecomp(const LUdecomp<T> &a, Tableau<T> &t)
    : tab(t), basis(t.GetBasis()), scratch1(basis.First(), basis.Last()),
      refactor_number(a.refactor_number), iterations(a.iterations),
      total_operations(a.total_operations), parent(&a), copycount(0) {
  a.copycount++;
}

template <class T> LUdecomp<T>::~LUdecomp() {
  Detach();
  // Copies still solving through these factors would be left dangling.
  assert(copycount == 0);
}

template <class T> long LUdecomp<T>::FactorCost() const {
  long c = NumRows() - 1;
  return c * (c + 1) * (2 * c + 1) / 6;
}

template <class T> void LUdecomp<T>::CheckNoCopies() const {
  if (copycount != 0) {
    throw BadCount();
  }
}

template <class T> void LUdecomp<T>::Detach() {
  if (parent) {
    parent->copycount--;
    parent = nullptr;
  }
}

template <class T> void LUdecomp<T>::ClearFactors() {
  L.Clear();
  U.Clear();
  E.Clear();
  P.Clear();
  Lnz.Clear();
  Unz.Clear();
  factorsFinite = etasFinite = true;
}

template <class T> void LUdecomp<T>::CheckRange(const Vector<T> &v) const {
  if (v.First() != basis.First() || v.Last() != basis.Last()) {
    throw DimensionException();
  }
}

template <class T> void LUdecomp<T>::Copy(const LUdecomp<T> &orig, Tableau<T> &t) {
  assert(&t == &tab);
  (void)t;
  if (this == &orig) {
    return;
  }
  CheckNoCopies();
  Detach();
  ClearFactors();
  refactor_number = orig.refactor_number;
  iterations = orig.iterations;
  total_operations = orig.total_operations;
  orig.copycount++;
  parent = &orig;
}

template <class T> bool LUdecomp<T>::RefactorCheck() const {
  long m = NumRows();
  long it = iterations;
  long k = it * m + 2 * m * m;
  return it * k > k + total_operations;
}

template <class T> bool LUdecomp<T>::RefactorsNow() {
  iterations++;
  // An identity basis needs no factors; solve would not consult them either.
  return basis.IsIdent() || (refactor_number > 0 && iterations >= refactor_number) ||
         (refactor_number == 0 && RefactorCheck());
}

template <class T> void LUdecomp<T>::update(int col, int matcol) {
  CheckNoCopies();
  if (RefactorsNow()) {
    refactor();
    return;
  }
  tab.GetColumn(matcol, scratch1);
  solve(scratch1, scratch1);
  AppendUpdate(col, scratch1);
}

template <class T> bool LUdecomp<T>::update(int col, int, const Vector<T> &solved) {
  CheckNoCopies();
  if (RefactorsNow()) {
    refactor();
    return false;
  }
  AppendUpdate(col, solved);
  return true;
}

template <class T> void LUdecomp<T>::AppendUpdate(int col, const Vector<T> &solved) {
  if (solved[col] == T(0)) {
    throw BadPivot();
  }
  if (E.Length() == 0) {
    E.Reserve(NumRows() + 8);
  }
  E.Append(col, solved);
  etasFinite = etasFinite && AllFinite(Entries(solved), NumRows());
  long m = NumRows();
  total_operations += iterations * m + 2 * m * m;
}

template <class T> void LUdecomp<T>::ApplyLastUpdate(Vector<T> &x) const {
  CheckRange(x);
  T *d = Entries(x);
  MarkNegativeZeros(d, NumRows(), marks);
  ForwardEta(d, E.Length());
}

template <class T> void LUdecomp<T>::refactor() {
  CheckNoCopies();
  ClearFactors();
  if (!basis.IsIdent()) {
    FactorBasis();
  }
  iterations = 0;
  total_operations = FactorCost();
  Detach();
}

// Gaussian elimination with partial pivoting on the basis matrix, row by
// row through pointers so that interchanges cost nothing. The eta matrices
// are written in place in their lists; an L eta is +0 above its column and
// a U column below its diagonal, so only the rest is scanned for nonzeros.
template <class T> void LUdecomp<T>::FactorBasis() {
  const int first = basis.First(), last = basis.Last(), m = NumRows();
  factorStorage.assign(static_cast<size_t>(m) * static_cast<size_t>(m), T(0));
  factorRows.resize(static_cast<size_t>(m));
  T **M = factorRows.data();
  for (int r = 0; r < m; r++) {
    M[r] = &factorStorage[static_cast<size_t>(r) * static_cast<size_t>(m)];
  }
  for (int e = 0; e < m; e++) {
    const int label = basis.Label(first + e);
    if (basis.IsSlackColumn(label)) {
      M[-label - first][e] = T(1);
      continue;
    }
    tab.GetColumn(label, scratch1);
    const T *column = Entries(scratch1);
    for (int r = 0; r < m; r++) {
      M[r][e] = column[r];
    }
  }
  L.Reserve(m);
  U.Reserve(m);
  P.Reserve(m);
  // Subtracting a zero product changes an entry only when it is -0, which
  // elimination never creates in a row that starts without one; such rows
  // skip the steps whose multiplier is zero, and the entries of the pivot
  // row that are zero.
  std::vector<char> &negativeZero = rowNegativeZero;
  negativeZero.assign(static_cast<size_t>(m), 0);
  if (AnyNegativeZero(factorStorage.data(), m * m)) {
    for (int r = 0; r < m; r++) {
      negativeZero[static_cast<size_t>(r)] = AnyNegativeZero(M[r], m) ? 1 : 0;
    }
  }
  bool finite = true;
  std::vector<int> &nonzeros = pivotRowNonzeros;
  nonzeros.resize(static_cast<size_t>(m));
  for (int i = 0; i < m; i++) {
    // The pivot column is gathered into the L eta, divided in place later.
    T *e = L.AppendEntries(first + i, first, last);
    int p = i;
    T largest = M[i][i] * M[i][i];
    for (int j = i; j < m; j++) {
      e[j] = M[j][i];
      const T square = e[j] * e[j];
      if (square > largest) {
        p = j;
        largest = square;
      }
    }
    P.Append(first + p);
    std::swap(M[i], M[p]);
    std::swap(e[i], e[p]);
    std::swap(negativeZero[static_cast<size_t>(i)], negativeZero[static_cast<size_t>(p)]);
    const T pivot = M[i][i];
    if (pivot == T(0)) {
      throw BadPivot();
    }
    std::fill(e, e + i, T(0));
    e[i] = T(1) / pivot;
    for (int j = i + 1; j < m; j++) {
      e[j] = -e[j] / pivot;
    }
    for (int j = i; j < m; j++) {
      finite = finite && IsFinite(e[j]);
    }
    Lnz.Append(e, i + 1, m);
    // Elimination below the pivot; the pivot row is divided first.
    T *row = M[i];
    for (int k = i + 1; k < m; k++) {
      row[k] = row[k] / pivot;
    }
    int count = 0;
    bool rowFinite = true;
    for (int k = i + 1; k < m; k++) {
      nonzeros[static_cast<size_t>(count)] = k;
      count += IsZero(row[k]) ? 0 : 1;
      rowFinite = rowFinite && IsFinite(row[k]);
    }
    const int *listed = nonzeros.data(), *listedEnd = listed + count;
    const bool sparseRow = rowFinite && count * 2 < m - i - 1;
    for (int j = i + 1; j < m; j++) {
      T *target = M[j];
      const T f = target[i];
      const bool cleanRow = !negativeZero[static_cast<size_t>(j)];
      if (!IsZero(f) || !rowFinite || !cleanRow) {
        if (sparseRow && cleanRow && IsFinite(f)) {
          for (const int *k = listed; k != listedEnd; ++k) {
            target[*k] -= row[*k] * f;
          }
        } else {
          for (int k = i + 1; k < m; k++) {
            target[k] -= row[k] * f;
          }
        }
      }
      target[i] = T(0);
    }
    row[i] = T(1);
  }
  for (int j = 0; j < m; j++) {
    T *e = U.AppendEntries(first + j, first, last);
    for (int r = 0; r <= j; r++) {
      e[r] = M[r][j];
      finite = finite && IsFinite(e[r]);
    }
    std::fill(e + j + 1, e + m, T(0));
    Unz.Append(e, 0, j);
  }
  factorsFinite = finite;
}

//--------------------------------------------------------------------------
// Solving
//--------------------------------------------------------------------------

template <class T> void LUdecomp<T>::solve(const Vector<T> &a, Vector<T> &d) const {
  CheckRange(a);
  CheckRange(d);
  d = a;
  if (basis.IsIdent()) {
    return;
  }
  T *entries = Entries(d);
  MarkNegativeZeros(entries, NumRows(), marks);
  Forward(entries);
}

// d = B^-1 d through the chain: the parent's part (or the triangular
// factors), then this decomposition's eta file. The marks are those of the
// decomposition that solves.
template <class T> void LUdecomp<T>::Forward(T *d) const {
  if (parent) {
    if (!parent->basis.IsIdent()) {
      parent->marks.swap(marks);
      parent->Forward(d);
      parent->marks.swap(marks);
    }
  } else {
    ForwardL(d);
    ForwardU(d);
  }
  for (int j = 1; j <= E.Length(); j++) {
    ForwardEta(d, j);
  }
}

// d = L_k P_k ... L_1 P_1 d. Above the diagonal an L eta holds exact +0.
template <class T> void LUdecomp<T>::ForwardL(T *d) const {
  const int first = basis.First(), m = NumRows();
  for (int j = 1; j <= L.Length(); j++) {
    const int c = L[j].col - first, p = P[j] - first;
    const T *e = Entries(L[j].etadata);
    std::swap(d[c], d[p]);
    SwapMarks(marks, c, p);
    const T t = d[c];
    d[c] = e[c] * t;
    if (!factorsFinite || !IsFinite(t)) {
      for (int i = 0; i < m; i++) {
        if (i != c) {
          d[i] = d[i] + t * e[i];
        }
      }
      MarkNegativeZeros(d, m, marks);
      continue;
    }
    const bool listed = Lnz.Listed(j);
    if (!IsZero(t)) {
      if (listed) {
        AddAt(d, e, t, Lnz.Begin(j), Lnz.End(j));
      } else {
        AddMultiple(d, e, t, c + 1, m);
      }
    }
    // The marked entries that the step above left out.
    for (int i : marks) {
      if (i != c && (IsZero(t) || (listed ? IsZero(e[i]) : i < c))) {
        d[i] = d[i] + t * e[i];
      }
    }
    Remark(d, c, marks);
  }
}

// d = U^-1 d, the columns from the last; below the diagonal a U column
// holds exact +0.
template <class T> void LUdecomp<T>::ForwardU(T *d) const {
  const int first = basis.First(), m = NumRows();
  for (int j = U.Length(); j >= 1; j--) {
    const int c = U[j].col - first;
    const T *e = Entries(U[j].etadata);
    if (e[c] == T(0)) {
      throw BadPivot();
    }
    // The factorisation leaves a unit diagonal, and x / 1 is x.
    const T t = e[c] == T(1) ? d[c] : d[c] / e[c];
    d[c] = t;
    if (!factorsFinite || !IsFinite(t)) {
      for (int i = 0; i < m; i++) {
        if (i != c) {
          d[i] = d[i] - t * e[i];
        }
      }
      MarkNegativeZeros(d, m, marks);
      continue;
    }
    const bool listed = Unz.Listed(j);
    if (!IsZero(t)) {
      if (listed) {
        SubtractAt(d, e, t, Unz.Begin(j), Unz.End(j));
      } else {
        SubtractMultiple(d, e, t, 0, c);
      }
    }
    for (int i : marks) {
      if (i != c && (IsZero(t) || (listed ? IsZero(e[i]) : i > c))) {
        d[i] = d[i] - t * e[i];
      }
    }
    Remark(d, c, marks);
  }
}

template <class T> void LUdecomp<T>::ForwardEta(T *d, int k) const {
  const EtaMatrix<T> &eta = E[k];
  const int c = eta.col - basis.First(), m = NumRows();
  const T *e = Entries(eta.etadata);
  if (e[c] == T(0)) {
    throw BadPivot();
  }
  const T t = d[c] / e[c];
  d[c] = t;
  if (!etasFinite || !IsFinite(t)) {
    for (int i = 0; i < m; i++) {
      if (i != c) {
        d[i] = d[i] - t * e[i];
      }
    }
    MarkNegativeZeros(d, m, marks);
    return;
  }
  // The eta file holds solved columns, which are mostly dense: one sweep
  // over every entry, and entry c written again.
  if (!IsZero(t)) {
    SubtractMultiple(d, e, t, 0, m);
    d[c] = t;
  } else {
    for (int i : marks) {
      if (i != c) {
        d[i] = d[i] - t * e[i];
      }
    }
  }
  Remark(d, c, marks);
}

template <class T> void LUdecomp<T>::solveT(const Vector<T> &c, Vector<T> &y) const {
  CheckRange(c);
  CheckRange(y);
  y = c;
  if (basis.IsIdent()) {
    return;
  }
  Transposed(Entries(y));
}

// y = y B^-1: this decomposition's eta file from the last, then the
// parent's part (or the triangular factors). Each step writes one entry,
// so the entries that are not finite are counted as they come and go; the
// count is kept in marks[0].
template <class T> void LUdecomp<T>::Transposed(T *y) const {
  const int m = NumRows();
  marks.assign(1, 0);
  for (int i = 0; i < m; i++) {
    marks[0] += IsFinite(y[i]) ? 0 : 1;
  }
  TransposedE(y);
  const LUdecomp<T> *owner = this;
  while (owner->parent) {
    owner = owner->parent;
    if (owner->basis.IsIdent()) {
      return;
    }
    owner->marks.swap(marks);
    owner->TransposedE(y);
    owner->marks.swap(marks);
  }
  owner->marks.swap(marks);
  owner->TransposedU(y);
  owner->TransposedL(y);
  owner->marks.swap(marks);
}

// Each sum over the entries of y that may be nonzero alone, in index order:
// over finite eta matrices the terms left out are signed zeros, which change
// a sum only when it is -0, and a sum that does not start at -0 never
// becomes -0. Stops before an eta matrix whose own entry of y is -0, and
// once the entries that may be nonzero are half of y. Called with every
// entry of y finite; the entries that become infinite are counted.
template <class T> int LUdecomp<T>::SparseTransposedE(T *y, int k) const {
  const int first = basis.First(), m = NumRows();
  std::vector<int> &rows = sparseRows;
  rows.clear();
  for (int i = 0; i < m; i++) {
    if (!IsZero(y[i])) {
      rows.push_back(i);
    }
  }
  for (; k >= 1 && 2 * static_cast<int>(rows.size()) < m; k--) {
    const int c = E[k].col - first;
    const T *e = Entries(E[k].etadata);
    if (IsNegativeZero(y[c])) {
      break;
    }
    // The listed rows before c, then those after it.
    T sum = y[c];
    auto i = rows.begin();
    for (; i != rows.end() && *i < c; ++i) {
      sum -= e[*i] * y[*i];
    }
    const auto at = i;
    const bool listed = i != rows.end() && *i == c;
    for (i += listed ? 1 : 0; i != rows.end(); ++i) {
      sum -= e[*i] * y[*i];
    }
    const T before = y[c];
    y[c] = sum / e[c];
    CountWrite(marks[0], before, y[c]);
    if (!listed && !IsZero(y[c])) {
      rows.insert(at, c);
    }
  }
  return k;
}

// Two eta matrices at a time: the second one's sum runs beside the first
// one's over the entries before the first one's column, which the first
// leaves as they are, so the two chains of additions overlap; each sum
// still takes its terms in index order.
template <class T> void LUdecomp<T>::TransposedE(T *y) const {
  const int first = basis.First(), m = NumRows();
  int &nonfinite = marks[0];
  auto finish = [&](int c, const T *e, const T &sum) {
    const T before = y[c];
    y[c] = sum / e[c];
    CountWrite(nonfinite, before, y[c]);
  };
  // Eta matrix k alone.
  auto one = [&](int k) {
    const int c = E[k].col - first;
    const T *e = Entries(E[k].etadata);
    T sum = y[c];
    SubtractRange(sum, e, y, 0, c);
    SubtractRange(sum, e, y, c + 1, m);
    finish(c, e, sum);
  };
  int j = E.Length();
  if (etasFinite && nonfinite == 0) {
    j = SparseTransposedE(y, j);
  }
  for (; j >= 2; j -= 2) {
    const int ca = E[j].col - first, cb = E[j - 1].col - first;
    if (ca == cb) {
      one(j);
      one(j - 1);
      continue;
    }
    const T *ea = Entries(E[j].etadata), *eb = Entries(E[j - 1].etadata);
    T a = y[ca];
    T b = y[cb];
    if (cb < ca) {
      SubtractRanges(a, ea, b, eb, y, 0, cb);
      a -= ea[cb] * y[cb];
      SubtractRanges(a, ea, b, eb, y, cb + 1, ca);
    } else {
      SubtractRanges(a, ea, b, eb, y, 0, ca);
    }
    SubtractRange(a, ea, y, ca + 1, m);
    finish(ca, ea, a);
    if (cb < ca) {
      SubtractRange(b, eb, y, ca, m);
    } else {
      SubtractRange(b, eb, y, ca, cb);
      SubtractRange(b, eb, y, cb + 1, m);
    }
    finish(cb, eb, b);
  }
  if (j == 1) {
    one(1);
  }
}

// Below the diagonal a U column holds exact +0: subtracting its products
// leaves the sum unless an entry is not finite or the sum is -0. Runs of up
// to four columns without a nonzero list (consecutive columns c, c+1, ...)
// sum together over the entries before c, which none of them changes, and
// each finishes in turn with the entries of the columns before it.
template <class T> void LUdecomp<T>::TransposedU(T *y) const {
  const int first = basis.First(), m = NumRows();
  int &nonfinite = marks[0];
  // Finishes the dense sum of column c from entry lo on.
  auto finishDense = [&](int c, const T *e, T sum, int lo) {
    SubtractRange(sum, e, y, lo, c);
    if (nonfinite > 0 || !factorsFinite || IsNegativeZero(sum)) {
      SubtractRange(sum, e, y, c + 1, m);
    }
    const T before = y[c];
    y[c] = e[c] == T(1) ? sum : sum / e[c];
    CountWrite(nonfinite, before, y[c]);
  };
  int j = 1;
  while (j <= U.Length()) {
    int run = 0;
    while (run < 4 && j + run <= U.Length() && !Unz.Listed(j + run)) {
      run++;
    }
    const int c = U[j].col - first;
    if (run >= 2) {
      const T *e[4];
      T sum[4];
      for (int q = 0; q < run; q++) {
        e[q] = Entries(U[j + q].etadata);
        sum[q] = y[c + q];
      }
      if (run == 4) {
        for (int i = 0; i < c; i++) {
          const T yi = y[i];
          sum[0] -= e[0][i] * yi;
          sum[1] -= e[1][i] * yi;
          sum[2] -= e[2][i] * yi;
          sum[3] -= e[3][i] * yi;
        }
      } else if (run == 3) {
        for (int i = 0; i < c; i++) {
          const T yi = y[i];
          sum[0] -= e[0][i] * yi;
          sum[1] -= e[1][i] * yi;
          sum[2] -= e[2][i] * yi;
        }
      } else {
        SubtractRanges(sum[0], e[0], sum[1], e[1], y, 0, c);
      }
      for (int q = 0; q < run; q++) {
        finishDense(c + q, e[q], sum[q], c);
      }
      j += run;
      continue;
    }
    const T *e = Entries(U[j].etadata);
    T sum = y[c];
    if (Unz.Listed(j) && nonfinite == 0 && factorsFinite && !IsNegativeZero(sum)) {
      SubtractProducts(sum, e, y, Unz.Begin(j), Unz.End(j));
      const T before = y[c];
      y[c] = e[c] == T(1) ? sum : sum / e[c];
      CountWrite(nonfinite, before, y[c]);
    } else {
      finishDense(c, e, sum, 0);
    }
    j++;
  }
}

// Above the diagonal an L eta holds exact +0: adding its products to the
// sum, which starts at +0, leaves +0 unless an entry is not finite.
template <class T> void LUdecomp<T>::TransposedL(T *y) const {
  const int first = basis.First(), m = NumRows();
  int &nonfinite = marks[0];
  for (int j = L.Length(); j >= 1; j--) {
    const int c = L[j].col - first, p = P[j] - first;
    const T *e = Entries(L[j].etadata);
    T sum(0);
    if (Lnz.Listed(j) && nonfinite == 0 && factorsFinite) {
      // The sum starts at +0, so it never becomes -0.
      sum += e[c] * y[c];
      AddProducts(sum, e, y, Lnz.Begin(j), Lnz.End(j));
    } else {
      if (nonfinite > 0 || !factorsFinite) {
        for (int i = 0; i < c; i++) {
          sum += e[i] * y[i];
        }
      }
      for (int i = c; i < m; i++) {
        sum += e[i] * y[i];
      }
    }
    const T before = y[c];
    y[c] = sum;
    CountWrite(nonfinite, before, y[c]);
    std::swap(y[c], y[p]);
  }
}

template void NonzeroPositions::Append(const double *, int, int);
template void NonzeroPositions::Append(const Rational *, int, int);
template class LUdecomp<double>;
template class LUdecomp<Rational>;
