/*
 * Prices a tableau's basis under a linear objective and finds the pivots of a reverse search.
 * SetCost stores the costs and SolveDual turns those of the basis into the dual vector, which
 * RelativeCost reads; Pivot and Refactor solve it again so that it fits the new basis.
 * ReversePivots tries nonbasic labels and keeps the row and label pairs that pass LeavingTest and
 * EnteringTest, which judge the tableau after the pivot without making it. Work vectors are
 * members, so even const methods such as RelativeCost overwrite shared state.
 */
#include "tools/tableau/lptab.h"

#include <type_traits>

using namespace Zelvon;

namespace {

double ScaleOf(const Tableau<double> &) { return 1.0; }

// The LPTableau's base class picks the overload; here the stored column costs are multiplied by
// the tableau's total denominator.
Rational ScaleOf(const Tableau<Rational> &t) { return Rational(t.TotDenom()); }

// The sparse tableaus keep their columns unscaled.
template <class T> T ScaleOf(const SparseTableau<T> &) { return T(1); }

template <class T> void SetAll(Array<T> &a, const T &value) {
  for (int i = a.First(); i <= a.Last(); i++) {
    a[i] = value;
  }
}

} // namespace

template <class T, class Base>
LPTableau<T, Base>::LPTableau(const DataMatrix &A, const Vector<T> &b)
    : Base(A, b), dual(A.MinRow(), A.MaxRow()), column(A.MinRow(), A.MaxRow()),
      values(A.MinRow(), A.MaxRow()), solved(A.MinRow(), A.MaxRow()), unit(A.MinRow(), A.MaxRow()),
      inverseRow(A.MinRow(), A.MaxRow()), basicCost(A.MinRow(), A.MaxRow()),
      basicValues(A.MinRow(), A.MaxRow()), unitcost(A.MinRow(), A.MaxRow()),
      cost(A.MinCol(), A.MaxCol()) {
  dual = T(0);
  SetAll(unitcost, T(0));
  SetAll(cost, T(0));
}

template <class T, class Base>
LPTableau<T, Base>::LPTableau(const DataMatrix &A, const Array<int> &art, const Vector<T> &b)
    : Base(A, art, b), dual(A.MinRow(), A.MaxRow()), column(A.MinRow(), A.MaxRow()),
      values(A.MinRow(), A.MaxRow()), solved(A.MinRow(), A.MaxRow()), unit(A.MinRow(), A.MaxRow()),
      inverseRow(A.MinRow(), A.MaxRow()), basicCost(A.MinRow(), A.MaxRow()),
      basicValues(A.MinRow(), A.MaxRow()), unitcost(A.MinRow(), A.MaxRow()),
      cost(A.MinCol(), A.MaxCol() + art.Length()) {
  dual = T(0);
  SetAll(unitcost, T(0));
  SetAll(cost, T(0));
}

template <class T, class Base>
LPTableau<T, Base>::LPTableau(const LPTableau<T, Base> &orig)
    : Base(orig), dual(orig.dual), column(orig.column), values(orig.values), solved(orig.solved),
      unit(orig.unit), inverseRow(orig.inverseRow), basicCost(orig.basicCost),
      basicValues(orig.basicValues), unitcost(orig.unitcost), cost(orig.cost) {}

template <class T, class Base>
LPTableau<T, Base> &LPTableau<T, Base>::operator=(const LPTableau<T, Base> &orig) {
  if (this == &orig) {
    return *this;
  }
  // The base goes first, so a throw there leaves the costs and duals as they were. The work
  // vectors are not copied, since each is filled before it is read.
  Base::operator=(orig);
  dual = orig.dual;
  unitcost = orig.unitcost;
  cost = orig.cost;
  return *this;
}

template <class T, class Base> T LPTableau<T, Base>::ColumnScale() const { return ScaleOf(*this); }

template <class T, class Base> void LPTableau<T, Base>::SolveDual() {
  // Solves y B = c_B, with c_B the basic costs by row. RelativeCost relies on dual fitting the
  // current basis and costs, so a change to either must end here.
  BasisSelect(unitcost, cost, basicCost);
  this->SolveT(basicCost, dual);
}

template <class T, class Base> void LPTableau<T, Base>::SetCost(const Vector<T> &c) {
  const int rows = this->MaxRow() - this->MinRow() + 1;
  // c covers the columns alone, or the columns followed by one slack cost per row. With columns 1
  // to 4 and rows 1 to 3, c over 1 to 7 puts c[5] to c[7] into unitcost[1] to unitcost[3]; c over
  // 1 to 4 sets those to zero.
  const bool columnsOnly = c.First() == cost.First() && c.Last() == cost.Last();
  const bool withSlacks = c.First() == cost.First() && c.Last() == cost.Last() + rows;
  if (!columnsOnly && !withSlacks) {
    throw DimensionException();
  }
  // Refactor first: it may change the scale, and a failure leaves the costs.
  this->Refactor();
  const T scale = ColumnScale();
  for (int j = cost.First(); j <= cost.Last(); j++) {
    cost[j] = c[j] * scale;
  }
  for (int k = 0; k < rows; k++) {
    unitcost[this->MinRow() + k] = columnsOnly ? T(0) : c[cost.Last() + 1 + k];
  }
  SolveDual();
}

template <class T, class Base>
void LPTableau<T, Base>::SetCost(const Vector<T> &uc, const Vector<T> &c) {
  if (c.First() != cost.First() || c.Last() != cost.Last() || uc.First() != unitcost.First() ||
      uc.Last() != unitcost.Last()) {
    throw DimensionException();
  }
  const T scale = ColumnScale();
  for (int j = cost.First(); j <= cost.Last(); j++) {
    cost[j] = c[j] * scale;
  }
  for (int i = unitcost.First(); i <= unitcost.Last(); i++) {
    unitcost[i] = uc[i];
  }
  SolveDual();
}

template <class T, class Base> Vector<T> LPTableau<T, Base>::GetCost() const {
  Vector<T> result(cost.First(), cost.Last());
  for (int j = cost.First(); j <= cost.Last(); j++) {
    result[j] = cost[j];
  }
  return result;
}

template <class T, class Base> Vector<T> LPTableau<T, Base>::GetUnitCost() const {
  Vector<T> result(unitcost.First(), unitcost.Last());
  for (int i = unitcost.First(); i <= unitcost.Last(); i++) {
    result[i] = unitcost[i];
  }
  return result;
}

template <class T, class Base> T LPTableau<T, Base>::TotalCost() {
  BasisSelect(unitcost, cost, basicCost);
  this->BasisVector(basicValues);
  const T scale = ColumnScale();
  for (int r = this->MinRow(); r <= this->MaxRow(); r++) {
    // Takes the scale off column costs alone, as slack costs are stored without it: a stored 12 at
    // scale 4 counts as 3.
    if (this->Label(r) >= 0) {
      basicCost[r] = basicCost[r] / scale;
    }
  }
  return basicCost * basicValues;
}

template <class T, class Base> T LPTableau<T, Base>::RelativeCost(int col) const {
  // The reduced cost is c_j - y A_j; a slack's column is a unit vector, so one dual is enough.
  // With cost 5, dual (1, 2) and column (1, 1) the result is 5 - 3 = 2.
  if (col < 0) {
    return unitcost[-col] - dual[-col];
  }
  const T colcost = cost[col];
  if constexpr (std::is_same_v<T, double> && !std::is_same_v<Base, SparseTableau<T>>) {
    // Artificial labels lie past A's last column and must go through GetColumn.
    if (col <= this->A->MaxCol()) {
      // The dot product with A's column in place, in the order of the
      // vector product.
      T sum(0);
      for (int i = this->MinRow(); i <= this->MaxRow(); i++) {
        sum += dual[i] * (*this->A)(i, col);
      }
      return colcost - sum;
    }
  }
  this->GetColumn(col, column);
  return colcost - dual * column;
}

template <class T, class Base> void LPTableau<T, Base>::DualVector(Vector<T> &out) const {
  out = dual;
}

template <class T, class Base> BFS<T> LPTableau<T, Base>::DualBFS() const {
  BFS<T> cbfs(T(0));
  Vector<T> d(this->MinRow(), this->MaxRow());
  DualVector(d);
  for (int i = this->MinRow(); i <= this->MaxRow(); i++) {
    // A basic slack has reduced cost zero, so its dual equals its unit cost; with zero slack costs
    // that is the map's default, and it is left out.
    if (!this->Member(-i)) {
      cbfs.Define(-i, d[i]);
    }
  }
  return cbfs;
}

template <class T, class Base>
void LPTableau<T, Base>::BasisSelect(const Array<T> &unitv, const Array<T> &rowv,
                                     Vector<T> &colv) const {
  for (int r = this->basis.First(); r <= this->basis.Last(); r++) {
    const int label = this->basis.Label(r);
    colv[r] = (label < 0) ? unitv[-label] : rowv[label];
  }
}

template <class T, class Base>
void LPTableau<T, Base>::BasisSelect(const Array<T> &rowv, Vector<T> &colv) const {
  for (int r = this->basis.First(); r <= this->basis.Last(); r++) {
    const int label = this->basis.Label(r);
    colv[r] = (label < 0) ? T(0) : rowv[label];
  }
}

template <class T, class Base> void LPTableau<T, Base>::Pivot(int outrow, int col) {
  Base::Pivot(outrow, col);
  SolveDual();
}

template <class T, class Base>
void LPTableau<T, Base>::Pivot(int outrow, int col, const Vector<T> &solved) {
  Base::Pivot(outrow, col, solved);
  SolveDual();
}

template <class T, class Base> void LPTableau<T, Base>::Refactor() {
  const T oldscale = ColumnScale();
  Base::Refactor();
  const T newscale = ColumnScale();
  if (newscale != oldscale) {
    // The exact tableau rescaled its columns; the stored costs follow.
    for (int j = cost.First(); j <= cost.Last(); j++) {
      // Divides out the old scale before applying the new one: a stored 6 at scale 2 becomes 15 at
      // scale 5. Slack costs carry no scale and stay.
      cost[j] = cost[j] / oldscale * newscale;
    }
  }
  SolveDual();
}

//--------------------------------------------------------------------------
// Reverse search
//--------------------------------------------------------------------------

template <class T, class Base>
T LPTableau<T, Base>::RowEntry(const Vector<T> &w_row, int label) const {
  // w_row is a row of the inverse basis matrix, so its product with a label's column is that
  // label's tableau entry. A slack's unit column picks one component.
  if (label < 0) {
    return w_row[-label];
  }
  this->GetColumn(label, column);
  return w_row * column;
}

template <class T, class Base>
bool LPTableau<T, Base>::LeavingTest(int r, int i, const Vector<T> &col, const Vector<T> &x) const {
  // Asks whether, after label i has entered in row r, bringing the old label of row r back would
  // drive out i. The rule takes the largest ratio, ties going to the lowest label. Callers must
  // have found col[r] above the tolerance before this division.
  const T a_ij = T(1) / col[r];
  if (this->LeZero(a_ij)) {
    return false;
  }
  const T b_i = x[r] / col[r];
  const T ratio = b_i / a_ij;
  for (int k = col.First(); k <= col.Last(); k++) {
    if (k == r) {
      continue;
    }
    const T a_ik = -a_ij * col[k];
    if (!this->GtZero(a_ik)) {
      continue;
    }
    // With col = (2, -1), x = (-4, -3) and r the first row, a_ij is 0.5, b_i is -2 and ratio is
    // -4. The second row gets a_ik 0.5 and b_k -5, a ratio of -10, so the first row wins.
    const T b_k = x[k] - b_i * col[k];
    const T diff = b_k / a_ik - ratio;
    if (this->GtZero(diff) || (this->EqZero(diff) && this->Label(k) < i)) {
      return false;
    }
  }
  return true;
}

template <class T, class Base> T LPTableau<T, Base>::CachedCost(int label, CostCache *cache) const {
  if (cache == nullptr) {
    return RelativeCost(label);
  }
  // The offset puts slack -MaxRow() at 0: with rows 1 to 3 and columns 1 to 4, label -3 is slot 0
  // and label 4 is slot 7. A cached value holds for one basis and one set of costs.
  const size_t k = static_cast<size_t>(label + this->MaxRow());
  if (!cache->known[k]) {
    cache->cost[k] = RelativeCost(label);
    cache->known[k] = 1;
  }
  return cache->cost[k];
}

template <class T, class Base>
void LPTableau<T, Base>::CostCache::Reset(int firstRow, int lastRow, int lastCol) {
  const size_t labels = static_cast<size_t>(lastRow + lastCol + 1);
  const size_t count = static_cast<size_t>(lastRow - firstRow + 1);
  cost.resize(labels);
  known.assign(labels, 0);
  if (rows.size() != count ||
      (count > 0 && (rows[0].First() != firstRow || rows[0].Last() != lastRow))) {
    // Vectors of other ranges cannot be assigned to: built afresh.
    rows.clear();
    rows.resize(count, Vector<T>(firstRow, lastRow));
  }
  rowKnown.assign(count, 0);
  // resize keeps old numbers in reused slots; the cleared flags stop them being read.
  entries.resize(count * labels);
  entryKnown.assign(count * labels, 0);
}

template <class T, class Base>
const Vector<T> &LPTableau<T, Base>::InverseRow(int r, CostCache *cache) {
  const size_t k = static_cast<size_t>(r - this->MinRow());
  if (cache != nullptr && cache->rowKnown[k]) {
    return cache->rows[k];
  }
  Vector<T> &row = cache != nullptr ? cache->rows[k] : inverseRow;
  // Solving y B = e_r gives row r of the inverse. Without a cache the result lives in inverseRow,
  // so the next such call overwrites what the returned reference shows.
  unit = T(0);
  unit[r] = T(1);
  this->SolveT(unit, row);
  if (cache != nullptr) {
    cache->rowKnown[k] = 1;
  }
  return row;
}

template <class T, class Base>
T LPTableau<T, Base>::CachedEntry(int r, const Vector<T> &w_row, int label,
                                  CostCache *cache) const {
  if (cache == nullptr) {
    return RowEntry(w_row, label);
  }
  const size_t labels = cache->cost.size();
  const size_t k = static_cast<size_t>(r - this->MinRow()) * labels +
                   static_cast<size_t>(label + this->MaxRow());
  if (!cache->entryKnown[k]) {
    cache->entries[k] = RowEntry(w_row, label);
    cache->entryKnown[k] = 1;
  }
  return cache->entries[k];
}

template <class T, class Base>
bool LPTableau<T, Base>::EnteringTest(int r, int i, CostCache *cache) {
  const int enter = this->Label(r);
  const Vector<T> &w = InverseRow(r, cache);
  const T a = CachedEntry(r, w, i, cache);
  const T c_j = CachedCost(i, cache);
  if (this->EqZero(a)) {
    return false;
  }
  // After the pivot, a label's reduced cost is its present one minus its row entry times this
  // ratio. enter must come out negative to be brought back: with c_j = 3, a = 2, and enter's cost
  // 0 and entry 1, it is -1.5.
  const T ratio = c_j / a;
  if (this->GeZero(CachedCost(enter, cache) - CachedEntry(r, w, enter, cache) * ratio)) {
    return false;
  }
  // The entering rule takes the lowest label with a negative reduced cost, so such a label below
  // enter would be chosen instead.
  for (int m = -this->b->Last(); m < enter; m++) {
    if (m == 0 || !this->ValidIndex(m)) {
      continue;
    }
    if (this->LtZero(CachedCost(m, cache) - CachedEntry(r, w, m, cache) * ratio)) {
      return false;
    }
  }
  return true;
}

template <class T, class Base> void LPTableau<T, Base>::ReversePivots(List<Array<int>> &PivotList) {
  const int first = this->MinRow(), last = this->MaxRow();
  Vector<T> &x = values;
  Vector<T> &col = solved;
  this->BasisVector(x);
  // The search runs one tableau at a time (a child's after its parent's).
  static thread_local CostCache cache;
  cache.Reset(first, last, this->MaxCol());
  Array<int> pivot(1, 2);
  std::vector<int> best;
  for (int i = -last; i <= this->MaxCol(); i++) {
    if (i == 0 || !this->ValidIndex(i) || this->Member(i) || this->IsBlocked(i)) {
      continue;
    }
    this->SolveColumn(i, col);
    best.clear();
    for (int r = first; r <= last; r++) {
      if (this->GtZero(col[r])) {
        best.push_back(r);
      }
    }
    if (best.empty()) {
      continue;
    }
    // The largest ratio of basic value to entry, within the tolerance.
    T ratio = x[best[0]] / col[best[0]];
    // With basic values at or below zero, the largest ratio keeps them so after the pivot. For x =
    // (-4, -3) and col = (2, 1) the ratios are -2 and -3; pivoting on the first row moves the
    // second value to -3 + 2 = -1.
    for (size_t k = 1; k < best.size(); k++) {
      const T v = x[best[k]] / col[best[k]];
      if (this->GtZero(v - ratio)) {
        ratio = v;
      }
    }
    // The three tests judge each row on its own; the rows kept stay in order.
    size_t kept = 0;
    for (const int r : best) {
      if (!this->LtZero(x[r] / col[r] - ratio)) {
        best[kept++] = r;
      }
    }
    best.resize(kept);
    kept = 0;
    for (const int r : best) {
      if (LeavingTest(r, i, col, x)) {
        best[kept++] = r;
      }
    }
    best.resize(kept);
    kept = 0;
    // Runs last because it may need a solve for the inverse row, while LeavingTest works from
    // numbers already at hand.
    for (const int r : best) {
      if (EnteringTest(r, i, &cache)) {
        best[kept++] = r;
      }
    }
    best.resize(kept);
    for (const int r : best) {
      pivot[1] = r;
      pivot[2] = i;
      PivotList.Append(pivot);
    }
  }
}

template <class T, class Base> bool LPTableau<T, Base>::IsReversePivot(int i, int j) {
  const int first = this->MinRow(), last = this->MaxRow();
  Vector<T> col(first, last);
  this->SolveColumn(j, col);
  Vector<T> x(first, last);
  this->BasisVector(x);
  if (this->LeZero(col[i])) {
    return false;
  }
  const T ratio = x[i] / col[i];
  for (int k = first; k <= last; k++) {
    if (this->GtZero(col[k]) && this->GtZero(x[k] / col[k] - ratio)) {
      return false;
    }
  }
  return LeavingTest(i, j, col, x) && EnteringTest(i, j, nullptr);
}

template <class T, class Base> bool LPTableau<T, Base>::IsDualReversePivot(int i, int j) {
  if (!this->RowIndex(i)) {
    throw IndexException();
  }
  const int first = this->MinRow(), last = this->MaxRow();
  Vector<T> unit(first, last);
  unit = T(0);
  unit[i] = T(1);
  Vector<T> w_row(first, last);
  this->SolveT(unit, w_row);
  Vector<T> x(first, last);
  this->BasisVector(x);

  const T a_ij = RowEntry(w_row, j);
  const T c_j = RelativeCost(j);
  if (this->GeZero(a_ij)) {
    return false;
  }
  // Among negative row entries the largest ratio must win, which keeps nonnegative reduced costs
  // nonnegative. Costs (2, 6) with entries (-1, -2) give ratios -2 and -3; pivoting on the first
  // leaves the second cost at 6 - 4 = 2.
  T ratio = c_j / a_ij;
  for (int k = -this->b->Last(); k <= LastLabel(); k++) {
    if (k == 0 || !this->ValidIndex(k)) {
      continue;
    }
    const T a_ik = RowEntry(w_row, k);
    if (this->LtZero(a_ik) && this->GtZero(RelativeCost(k) / a_ik - ratio)) {
      return false;
    }
  }

  // The entry and reduced cost of the leaving label after the pivot.
  const int enter = this->Label(i);
  // With a_ij = -2, c_j = 4, and the leaving label's entry 1 and cost 0, a is -0.5, c is 2 and the
  // new ratio is -4. That label must win the same ratio test in the new tableau, ties going to the
  // lowest label.
  const T a = RowEntry(w_row, enter) / a_ij;
  const T c = RelativeCost(enter) - a * c_j;
  if (this->GeZero(a)) {
    return false;
  }
  ratio = c / a;
  for (int k = -this->b->Last(); k <= LastLabel(); k++) {
    if (k == 0 || !this->ValidIndex(k)) {
      continue;
    }
    const T a_ik = RowEntry(w_row, k) / a_ij;
    if (!this->LtZero(a_ik)) {
      continue;
    }
    const T diff = (RelativeCost(k) - a_ik * c_j) / a_ik - ratio;
    if (this->GtZero(diff) || (k < enter && this->EqZero(diff))) {
      return false;
    }
  }

  Vector<T> col(first, last);
  this->SolveColumn(j, col);
  // col[i] is the same tableau entry as a_ij, found negative above. The dual rule takes the lowest
  // label among rows with a positive value, so row i, holding j after the pivot, must be positive
  // and no row with a lower label may be.
  const T b_i = x[i] / col[i];
  if (this->LeZero(b_i)) {
    return false;
  }
  for (int k = this->b->First(); k <= this->b->Last(); k++) {
    if (k != i && this->GtZero(x[k] - b_i * col[k]) && this->Label(k) < j) {
      return false;
    }
  }
  return true;
}

template class LPTableau<double>;
template class LPTableau<Rational>;
template class LPTableau<double, SparseTableau<double>>;
template class LPTableau<Rational, SparseTableau<Rational>>;
