#include "tools/tableau/sparsetab.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "libzelvon/rational.h"

using namespace Zelvon;

namespace {

using SparseNumbers::IsZero;
using SparseNumbers::Magnitude;

constexpr bool IsExact(double) { return false; }
constexpr bool IsExact(const Rational &) { return true; }

// Pivot thresholds tried in turn, the strictest last.
constexpr double Thresholds[] = {0.1, 0.5, 1.0};
// The eta file is replaced by a fresh factorisation past this many etas
// (fewer in exact arithmetic, where a long file costs most), or past twice
// the nonzeros of the factors and the data.
size_t MaxEtas(double) { return 100; }
size_t MaxEtas(const Rational &) { return 8; }
// An eta pivot smaller than this beside its column's largest entry makes
// the update too inexact to keep.
constexpr double SmallEtaPivot = 1e-7;

} // namespace

template <class T>
SparseTableau<T>::SparseTableau(const Matrix<T> &A, const Vector<T> &b)
    : TableauInterface<T>(A, b) {
  ReadColumns(nullptr);
  this->solution = b;
}

template <class T>
SparseTableau<T>::SparseTableau(const Matrix<T> &A, const Array<int> &art, const Vector<T> &b)
    : TableauInterface<T>(A, art, b) {
  ReadColumns(nullptr);
  this->solution = b;
}

template <class T> void SparseTableau<T>::ReadColumns(std::vector<int> *changed) {
  const Matrix<T> &A = *this->A;
  const size_t ncols = static_cast<size_t>(A.MaxCol() - A.MinCol() + 1);
  m_columns.resize(ncols);
  m_dataNonzeros = 0;
  SparseVector<T> column;
  for (int j = A.MinCol(); j <= A.MaxCol(); j++) {
    column.clear();
    for (int i = A.MinRow(); i <= A.MaxRow(); i++) {
      const T &value = A(i, j);
      if (!IsZero(value)) {
        column.push_back({i - A.MinRow(), value});
      }
    }
    m_dataNonzeros += static_cast<long>(column.size());
    SparseVector<T> &stored = m_columns[static_cast<size_t>(j - A.MinCol())];
    bool same = stored.size() == column.size();
    for (size_t k = 0; same && k < column.size(); k++) {
      same = stored[k].index == column[k].index && stored[k].value == column[k].value;
    }
    if (!same) {
      stored.swap(column);
      if (changed) {
        changed->push_back(j);
      }
    }
  }
}

template <class T> const SparseVector<T> &SparseTableau<T>::SparseColumn(int label) const {
  if (this->IsArtifColumn(label)) {
    m_unit.assign(1, {this->artificial[label] - this->MinRow(), T(1)});
    return m_unit;
  }
  if (this->basis.IsRegColumn(label)) {
    return m_columns[static_cast<size_t>(label - this->A->MinCol())];
  }
  if (this->basis.IsSlackColumn(label)) {
    m_unit.assign(1, {-label - this->MinRow(), T(1)});
    return m_unit;
  }
  throw IndexException();
}

template <class T> long SparseTableau<T>::NumNonzeros() const { return m_dataNonzeros; }

template <class T> void SparseTableau<T>::ApplyEta(const Eta &eta, std::vector<T> &x) {
  T &xr = x[static_cast<size_t>(eta.row)];
  if (IsZero(xr)) {
    return;
  }
  xr /= eta.pivot;
  const T t = xr;
  for (const SparseEntry<T> &e : eta.entries) {
    x[static_cast<size_t>(e.index)] -= e.value * t;
  }
}

template <class T> void SparseTableau<T>::Forward(std::vector<T> &x) const {
  if (m_lu) {
    m_lu->Solve(x);
  }
  for (const Eta &eta : m_etas) {
    ApplyEta(eta, x);
  }
}

template <class T> void SparseTableau<T>::Transposed(std::vector<T> &y) const {
  for (auto eta = m_etas.rbegin(); eta != m_etas.rend(); ++eta) {
    T sum = y[static_cast<size_t>(eta->row)];
    for (const SparseEntry<T> &e : eta->entries) {
      const T &v = y[static_cast<size_t>(e.index)];
      if (!IsZero(v)) {
        sum -= e.value * v;
      }
    }
    y[static_cast<size_t>(eta->row)] = sum / eta->pivot;
  }
  if (m_lu) {
    m_lu->SolveT(y);
  }
}

template <class T> void SparseTableau<T>::SolvedColumn(int col, std::vector<T> &x) const {
  x.assign(static_cast<size_t>(Rows()), T(0));
  for (const SparseEntry<T> &e : SparseColumn(col)) {
    x[static_cast<size_t>(e.index)] = e.value;
  }
  Forward(x);
}

template <class T> void SparseTableau<T>::SolveColumn(int col, Vector<T> &out) {
  if (!this->ValidIndex(col)) {
    throw IndexException();
  }
  if (out.First() != this->MinRow() || out.Last() != this->MaxRow()) {
    throw DimensionException();
  }
  SolvedColumn(col, m_work);
  for (int i = 0; i < Rows(); i++) {
    out[this->MinRow() + i] = m_work[static_cast<size_t>(i)];
  }
}

template <class T> void SparseTableau<T>::BasisVector(Vector<T> &out) const {
  out = this->solution;
}

template <class T> void SparseTableau<T>::Solve(const Vector<T> &rhs, Vector<T> &x) {
  if (rhs.First() != this->MinRow() || rhs.Last() != this->MaxRow() ||
      x.First() != this->MinRow() || x.Last() != this->MaxRow()) {
    throw DimensionException();
  }
  m_work.resize(static_cast<size_t>(Rows()));
  for (int i = 0; i < Rows(); i++) {
    m_work[static_cast<size_t>(i)] = rhs[this->MinRow() + i];
  }
  Forward(m_work);
  for (int i = 0; i < Rows(); i++) {
    x[this->MinRow() + i] = m_work[static_cast<size_t>(i)];
  }
}

template <class T> void SparseTableau<T>::SolveT(const Vector<T> &c, Vector<T> &y) {
  if (c.First() != this->MinRow() || c.Last() != this->MaxRow() || y.First() != this->MinRow() ||
      y.Last() != this->MaxRow()) {
    throw DimensionException();
  }
  m_work.resize(static_cast<size_t>(Rows()));
  for (int i = 0; i < Rows(); i++) {
    m_work[static_cast<size_t>(i)] = c[this->MinRow() + i];
  }
  Transposed(m_work);
  for (int i = 0; i < Rows(); i++) {
    y[this->MinRow() + i] = m_work[static_cast<size_t>(i)];
  }
}

template <class T> void SparseTableau<T>::InverseRow(int row, std::vector<T> &out) const {
  if (!this->RowIndex(row)) {
    throw IndexException();
  }
  out.assign(static_cast<size_t>(Rows()), T(0));
  out[static_cast<size_t>(row - this->MinRow())] = T(1);
  Transposed(out);
}

template <class T> int SparseTableau<T>::CanPivot(int outlabel, int col) {
  SolvedColumn(col, m_work);
  const int row = this->basis.Find(outlabel);
  if (row == 0) {
    throw IndexException();
  }
  const T &entry = m_work[static_cast<size_t>(row - this->MinRow())];
  return (entry > this->eps2 || entry < -this->eps2) ? 1 : 0;
}

// One factorisation of the current basis at the threshold, and its basic
// values; over double it must reproduce b to rounding.
template <class T>
bool SparseTableau<T>::Factorize(double threshold, std::shared_ptr<const SparseLU<T>> &lu,
                                 std::vector<T> &values) const {
  const int m = Rows();
  std::vector<const SparseVector<T> *> columns(static_cast<size_t>(m));
  std::vector<SparseVector<T>> units(static_cast<size_t>(m));
  bool identity = true;
  for (int r = 0; r < m; r++) {
    const int label = this->basis.Label(this->MinRow() + r);
    identity = identity && label == -(this->MinRow() + r);
    if (this->basis.IsRegColumn(label) && !this->IsArtifColumn(label)) {
      columns[static_cast<size_t>(r)] = &m_columns[static_cast<size_t>(label - this->A->MinCol())];
    } else {
      units[static_cast<size_t>(r)] = SparseColumn(label);
      columns[static_cast<size_t>(r)] = &units[static_cast<size_t>(r)];
    }
  }
  const Vector<T> &b = *this->b;
  values.resize(static_cast<size_t>(m));
  for (int i = 0; i < m; i++) {
    values[static_cast<size_t>(i)] = b[this->MinRow() + i];
  }
  if (identity) {
    lu.reset();
    return true;
  }
  auto fresh = std::make_shared<SparseLU<T>>();
  if (!fresh->Factor(m, columns, threshold)) {
    return false;
  }
  fresh->Solve(values);
  if (!IsExact(T(0))) {
    // The residual b - B x, against the sizes of the terms of each row.
    std::vector<T> product(static_cast<size_t>(m), T(0));
    std::vector<double> scale(static_cast<size_t>(m), 1.0);
    for (int r = 0; r < m; r++) {
      for (const SparseEntry<T> &e : *columns[static_cast<size_t>(r)]) {
        const T term = e.value * values[static_cast<size_t>(r)];
        product[static_cast<size_t>(e.index)] += term;
        scale[static_cast<size_t>(e.index)] += Magnitude(term);
      }
    }
    for (int i = 0; i < m; i++) {
      const T off = b[this->MinRow() + i] - product[static_cast<size_t>(i)];
      if (!(Magnitude(off) <= 1e-9 * scale[static_cast<size_t>(i)])) {
        return false;
      }
    }
  }
  lu = fresh;
  return true;
}

template <class T> bool SparseTableau<T>::Factorize() {
  std::shared_ptr<const SparseLU<T>> lu;
  std::vector<T> values;
  for (double threshold : Thresholds) {
    if (Factorize(threshold, lu, values)) {
      m_lu = lu;
      m_etas.clear();
      m_etaNonzeros = 0;
      for (int i = 0; i < Rows(); i++) {
        this->solution[this->MinRow() + i] = values[static_cast<size_t>(i)];
      }
      return true;
    }
    if (IsExact(T(0))) {
      break;
    }
  }
  return false;
}

template <class T> void SparseTableau<T>::Refactor() {
  std::vector<int> changed;
  ReadColumns(&changed);
  bool basic = false;
  for (int j : changed) {
    basic = basic || this->Member(j);
  }
  if (!basic && m_etas.empty()) {
    // The factors are those the basis would get again.
    return;
  }
  if (!Factorize()) {
    throw NumericalFailure();
  }
}

template <class T> void SparseTableau<T>::AppendEta(int row, const std::vector<T> &solved) {
  Eta eta;
  eta.row = row;
  eta.pivot = solved[static_cast<size_t>(row)];
  for (int i = 0; i < Rows(); i++) {
    if (i != row && !IsZero(solved[static_cast<size_t>(i)])) {
      eta.entries.push_back({i, solved[static_cast<size_t>(i)]});
    }
  }
  m_etaNonzeros += static_cast<long>(eta.entries.size()) + 1;
  m_etas.push_back(std::move(eta));
}

template <class T> void SparseTableau<T>::Pivot(int outrow, int col) {
  if (!this->RowIndex(outrow) || !this->ValidIndex(col) || this->Member(col)) {
    throw typename BaseTableau<T>::BadPivot();
  }
  Vector<T> solved(this->MinRow(), this->MaxRow());
  SolveColumn(col, solved);
  Pivot(outrow, col, solved);
}

template <class T> void SparseTableau<T>::Pivot(int outrow, int col, const Vector<T> &solved) {
  if (!this->RowIndex(outrow) || !this->ValidIndex(col) || this->Member(col)) {
    throw typename BaseTableau<T>::BadPivot();
  }
  const int r = outrow - this->MinRow();
  std::vector<T> d(static_cast<size_t>(Rows()));
  double largest = 0.0;
  for (int i = 0; i < Rows(); i++) {
    d[static_cast<size_t>(i)] = solved[this->MinRow() + i];
    largest = std::max(largest, Magnitude(d[static_cast<size_t>(i)]));
  }
  const T &pivot = d[static_cast<size_t>(r)];
  if (IsZero(pivot)) {
    throw typename BaseTableau<T>::BadPivot();
  }
  const int leaving = this->basis.Pivot(outrow, col);
  const long factorNonzeros = m_lu ? m_lu->NumNonzeros() : Rows();
  const bool fresh = m_etas.size() >= MaxEtas(pivot) ||
                     m_etaNonzeros > 2 * (factorNonzeros + NumNonzeros()) ||
                     (!IsExact(pivot) && Magnitude(pivot) < SmallEtaPivot * largest);
  if (fresh) {
    if (!Factorize()) {
      // Back to the basis before the pivot, factored afresh.
      this->basis.Pivot(outrow, leaving);
      Factorize();
      throw NumericalFailure();
    }
  } else {
    AppendEta(r, d);
    std::vector<T> &x = m_work;
    x.resize(static_cast<size_t>(Rows()));
    for (int i = 0; i < Rows(); i++) {
      x[static_cast<size_t>(i)] = this->solution[this->MinRow() + i];
    }
    ApplyEta(m_etas.back(), x);
    for (int i = 0; i < Rows(); i++) {
      this->solution[this->MinRow() + i] = x[static_cast<size_t>(i)];
    }
  }
  this->npivots++;
}

template class SparseTableau<double>;
template class SparseTableau<Rational>;
