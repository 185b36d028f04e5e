#include "tools/lp/lpsolve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "libzelvon/rational.h"

using namespace Zelvon;

namespace {

template <class T> struct Tolerances;
template <> struct Tolerances<double> {
  static double Eps1() { return 1e-5; }
  static double Eps2() { return 1e-8; }
  static double Eps3() { return 1e-6; }
};
template <> struct Tolerances<Rational> {
  static Rational Eps1() { return Rational(0); }
  static Rational Eps2() { return Rational(0); }
  static Rational Eps3() { return Rational(0); }
};

// The sparse exact tableau, priced in its own numbers.
template <class Tab>
constexpr bool PricesInKernel = std::is_same_v<Tab, LPTableau<Rational, SparseTableau<Rational>>>;

// n / d, without a division when n is 0 (the common degenerate case).
template <class T> T Quotient(const T &n, const T &d) { return n == T(0) ? T(0) : n / d; }

// The storage of an array from its first entry (null when it is empty).
template <class A> auto Entries(A &a) -> decltype(&a[a.First()]) {
  return a.Length() > 0 ? &a[a.First()] : nullptr;
}

} // namespace

template <class T> Array<int> Artificials(const Vector<T> &b) {
  Array<int> rows;
  for (int i = b.First(); i <= b.Last(); i++) {
    if (b[i] < T(0)) {
      rows.Append(i);
    }
  }
  return rows;
}

template <class T, class Tab>
LPSolve<T, Tab>::LPSolve(const DataMatrix &A, const Vector<T> &b, const Vector<T> &c, int p_nequals)
    : nvars(c.Length()), neqns(b.Length()), nequals(p_nequals), total_cost(0),
      eps1(Tolerances<T>::Eps1()), eps2(Tolerances<T>::Eps2()), eps3(Tolerances<T>::Eps3()),
      tmin(0), opt_bfs(T(0)), dual_bfs(T(0)), tab(A, Artificials(b), b),
      xx(c.Length() + Artificials(b).Length() + b.Length()), cost(xx.Length()), y(neqns), x(neqns),
      d(neqns), columnCosts(1, c.Length() + Artificials(b).Length()) {
  if (A.NumRows() != neqns || A.NumColumns() != nvars || nequals < 0 || nequals > neqns) {
    well_formed = 0;
    return;
  }
  // An equation row with b_i < 0 would end up as an inequality.
  for (int i = neqns - nequals + 1; i <= neqns; i++) {
    if (b[i] < T(0)) {
      well_formed = 0;
      return;
    }
  }
  const int num_inequals = neqns - nequals;
  artificialRows = Artificials(b);
  const int num_artific = artificialRows.Length();
  nvars += num_artific;
  columnCosts = T(0);
  PrepareColumns(A);

  const int total = nvars + neqns;
  UB = Array<bool>(total);
  LB = Array<bool>(total);
  ub = Array<T>(total);
  lb = Array<T>(total);
  for (int i = 1; i <= total; i++) {
    UB[i] = LB[i] = false;
    ub[i] = lb[i] = T(0);
  }
  for (int j = 1; j <= nvars; j++) {
    LB[j] = true;
  }
  for (int i = 1; i <= neqns; i++) {
    if (b[i] >= T(0)) {
      LB[nvars + i] = true;
    } else {
      UB[nvars + i] = true;
    }
  }

  // Phase 1: push the slacks of rows with b_i < 0 up to 0, those of the
  // equation rows down to 0.
  cost = T(0);
  for (int i = 1; i <= neqns; i++) {
    if (UB[nvars + i]) {
      cost[nvars + i] = T(1);
    } else if (i > num_inequals) {
      cost[nvars + i] = T(-1);
    }
  }
  GiveCosts();

  xx = T(0);
  tab.BasisVector(x);
  for (int i = 1; i <= neqns; i++) {
    xx[Index(tab.Label(i))] = x[i];
  }

  Solve(1);
  total_cost = tab.TotalCost();
  if (total_cost < -eps1) {
    feasible = 0;
    return;
  }

  // Phase 2: those slacks are fixed at 0; an artificial column keeps its
  // lower bound and acts as the slack of its row.
  for (int i = 1; i <= neqns; i++) {
    if (i > num_inequals) {
      UB[nvars + i] = true;
    }
    if (b[i] < T(0)) {
      LB[nvars + i] = true;
    }
  }
  cost = T(0);
  for (int j = c.First(); j <= c.Last(); j++) {
    cost[j] = c[j];
  }
  GiveCosts();
  ForgetBases();

  Solve(2);
  if constexpr (PricesInKernel<Tab> || SparseFloating) {
    // The tableau's dual vector, which these paths' pricing left as it was.
    GiveCosts();
  }
  total_cost = tab.TotalCost();
  tab.DualVector(y);

  opt_bfs = tab.GetBFS();
  dual_bfs = tab.DualBFS();
  for (int i = 1; i <= neqns; i++) {
    if (dual_bfs.IsDefined(-i)) {
      opt_bfs.Define(-i, dual_bfs(-i));
    }
  }
}

// The two-part form of SetCost keeps the factorisation (A and b never
// change here), which the one-vector form would recompute.
template <class T, class Tab> void LPSolve<T, Tab>::GiveCosts() {
  Vector<T> slackCosts(1, neqns), columnCosts(1, nvars);
  for (int j = 1; j <= nvars; j++) {
    columnCosts[j] = cost[j];
  }
  for (int i = 1; i <= neqns; i++) {
    slackCosts[i] = cost[nvars + i];
  }
  tab.SetCost(slackCosts, columnCosts);
  if constexpr (SparseFloating) {
    TrackBasis();
  }
  if constexpr (PricesInKernel<Tab>) {
    kernelCosts.resize(static_cast<size_t>(cost.Length()) + 1);
    for (int k = 1; k <= cost.Length(); k++) {
      kernelCosts[static_cast<size_t>(k)] = ToKernel(cost[k]);
    }
  }
  if constexpr (std::is_same_v<T, Rational>) {
    costDenominator = find_lcd(cost);
    intCosts.resize(static_cast<size_t>(cost.Length()));
    for (int k = 1; k <= cost.Length(); k++) {
      mul(cost[k].numerator(), costDenominator / cost[k].denominator(),
          intCosts[static_cast<size_t>(k - 1)]);
    }
  }
}

template <class T, class Tab> T LPSolve<T, Tab>::Epsilon(int i) const {
  if (i == 1) {
    return eps1;
  }
  return i == 3 ? eps3 : eps2;
}

// Over the sparse tableau: each reduced cost c_j - y.A_j walks the nonzeros
// of column j, in row order; exactly, on y over its common denominator and
// A over its own, so that the sums are integer ones, each reduced once.
template <class T, class Tab> void LPSolve<T, Tab>::PrepareColumns(const DataMatrix &A) {
  if constexpr (SparseFloating) {
    columnStart.assign(1, 0);
    columnRows.clear();
    columnValues.clear();
    for (int j = 1; j <= nvars; j++) {
      for (const SparseEntry<T> &e : tab.SparseColumn(j)) {
        columnRows.push_back(e.index);
        columnValues.push_back(e.value);
      }
      columnStart.push_back(static_cast<int>(columnRows.size()));
    }
  }
  if constexpr (std::is_same_v<T, Rational>) {
    intDenominator = Integer(1);
    for (int j = 1; j <= A.NumColumns(); j++) {
      for (const SparseEntry<T> &e : A.Column(j)) {
        if (!(e.value.denominator() == 1)) {
          intDenominator = lcm(e.value.denominator(), intDenominator);
        }
      }
    }
    sparseColumns.assign(static_cast<size_t>(A.NumColumns()), {});
    for (int j = 1; j <= A.NumColumns(); j++) {
      for (const SparseEntry<T> &e : tab.SparseColumn(j)) {
        sparseColumns[static_cast<size_t>(j - 1)].push_back(
            {e.index, e.value.numerator() * (intDenominator / e.value.denominator())});
      }
    }
  }
}

template <class T, class Tab> void LPSolve<T, Tab>::PriceColumns() {
  Vector<T> &dual = y;
  if constexpr (!SparseFloating) {
    tab.DualVector(dual);
  }
  if constexpr (std::is_same_v<T, Rational>) {
    const Integer lcd = find_lcd(dual);
    std::vector<Integer> scaledDual(static_cast<size_t>(neqns));
    for (int i = 1; i <= neqns; i++) {
      mul(dual[i].numerator(), lcd / dual[i].denominator(), scaledDual[static_cast<size_t>(i - 1)]);
    }
    const Integer denominator = lcd * intDenominator;
    const int ncols = static_cast<int>(sparseColumns.size());
    Integer sum, product;
    for (int j = 1; j <= nvars; j++) {
      if (tab.Member(j)) {
        continue;
      }
      if (j > ncols) {
        columnCosts[j] = tab.RelativeCost(j);
        continue;
      }
      sum = 0L;
      for (const SparseEntry<Integer> &e : sparseColumns[static_cast<size_t>(j - 1)]) {
        mul(scaledDual[static_cast<size_t>(e.index)], e.value, product);
        add(sum, product, sum);
      }
      columnCosts[j] = tab.Cost(j) - Rational(sum, denominator);
    }
  } else {
    for (int j = 1; j <= nvars; j++) {
      if (tab.Member(j)) {
        continue;
      }
      T sum(0);
      for (const SparseEntry<T> &e : tab.SparseColumn(j)) {
        sum += dual[e.index + 1] * e.value;
      }
      columnCosts[j] = tab.Cost(j) - sum;
    }
  }
}

// Floating point: the tableau's own pricing; whether A is finite.
template <> void LPSolve<double>::PrepareColumns(const Matrix<double> &A) {
  finiteColumns = true;
  for (int i = A.MinRow(); i <= A.MaxRow(); i++) {
    for (int j = A.MinCol(); j <= A.MaxCol(); j++) {
      finiteColumns = finiteColumns && std::isfinite(A(i, j));
    }
  }
  // The copy starts as A itself, row by row; the pricing drops any column
  // that is basic.
  const int ncols = A.NumColumns();
  pricedEntries.resize(static_cast<size_t>(A.NumRows()) * static_cast<size_t>(ncols));
  for (int i = 1; i <= A.NumRows(); i++) {
    std::copy(&A(i, 1), &A(i, 1) + ncols,
              pricedEntries.begin() + static_cast<std::ptrdiff_t>(i - 1) * ncols);
  }
  pricedColumns.resize(static_cast<size_t>(ncols));
  pricedPlace.resize(static_cast<size_t>(ncols) + 1);
  pricedPlace[0] = -1;
  for (int j = 1; j <= ncols; j++) {
    pricedColumns[static_cast<size_t>(j - 1)] = j;
    pricedPlace[static_cast<size_t>(j)] = j - 1;
  }
  columnSums.reserve(static_cast<size_t>(ncols));
  pricedRows.reserve(static_cast<size_t>(A.NumRows()));
}

// The copy of A's nonbasic columns brought up to the current basis: a
// column that became basic gives its place to the last one, a column that
// left the basis takes the place after the last.
template <> void LPSolve<double>::PriceColumns() {
  const Matrix<double> &A = tab.Get_A();
  const int ncols = A.NumColumns();
  const size_t stride = static_cast<size_t>(ncols);
  double *entries = pricedEntries.data();
  for (size_t k = 0; k < pricedColumns.size();) {
    const int j = pricedColumns[k];
    if (!tab.Member(j)) {
      k++;
      continue;
    }
    const size_t last = pricedColumns.size() - 1;
    const int moved = pricedColumns[last];
    for (int i = 0; i < neqns; i++) {
      entries[static_cast<size_t>(i) * stride + k] =
          entries[static_cast<size_t>(i) * stride + last];
    }
    pricedColumns[k] = moved;
    pricedPlace[static_cast<size_t>(moved)] = static_cast<int>(k);
    pricedPlace[static_cast<size_t>(j)] = -1;
    pricedColumns.pop_back();
  }
  for (int j = 1; j <= ncols; j++) {
    if (pricedPlace[static_cast<size_t>(j)] < 0 && !tab.Member(j)) {
      const size_t k = pricedColumns.size();
      for (int i = 0; i < neqns; i++) {
        entries[static_cast<size_t>(i) * stride + k] = A(i + 1, j);
      }
      pricedPlace[static_cast<size_t>(j)] = static_cast<int>(k);
      pricedColumns.push_back(j);
    }
  }

  // The products with the dual vector are summed row by row, for every
  // priced column at once: each column's sum adds its terms in row order,
  // as the tableau's reduced cost does; four rows at a time, so that a sum
  // is loaded and stored once for four terms. A sum that starts at +0 is
  // never -0, so over a finite A the terms of a zero dual entry (signed
  // zeros) leave every sum as it is: those rows are skipped. Artificial
  // columns are priced by the tableau.
  const Vector<double> &dual = y;
  tab.DualVector(y);
  const size_t count = pricedColumns.size();
  columnSums.assign(count, 0.0);
  double *__restrict sum = columnSums.data();
  pricedRows.clear();
  for (int i = 1; i <= neqns; i++) {
    if (dual[i] != 0.0 || !finiteColumns) {
      pricedRows.push_back(i);
    }
  }
  const auto row = [&](int i) -> const double * {
    return entries + static_cast<size_t>(i - 1) * stride;
  };
  size_t k = 0;
  for (; k + 4 <= pricedRows.size(); k += 4) {
    const int i0 = pricedRows[k], i1 = pricedRows[k + 1], i2 = pricedRows[k + 2],
              i3 = pricedRows[k + 3];
    const double y0 = dual[i0], y1 = dual[i1], y2 = dual[i2], y3 = dual[i3];
    const double *__restrict r0 = row(i0), *__restrict r1 = row(i1), *__restrict r2 = row(i2),
                             *__restrict r3 = row(i3);
    for (size_t q = 0; q < count; q++) {
      double s = sum[q];
      s += y0 * r0[q];
      s += y1 * r1[q];
      s += y2 * r2[q];
      s += y3 * r3[q];
      sum[q] = s;
    }
  }
  for (; k < pricedRows.size(); k++) {
    const double yi = dual[pricedRows[k]];
    const double *__restrict r = row(pricedRows[k]);
    for (size_t q = 0; q < count; q++) {
      sum[q] += yi * r[q];
    }
  }
  for (size_t q = 0; q < count; q++) {
    const int j = pricedColumns[q];
    columnCosts[j] = tab.Cost(j) - sum[q];
  }
  for (int j = ncols + 1; j <= nvars; j++) {
    if (!tab.Member(j)) {
      columnCosts[j] = tab.RelativeCost(j);
    }
  }
}
// Exact: c_j - y.A_j with y and A_j brought to common denominators, so the
// products are integer ones and each reduced cost is normalised once.
template <> void LPSolve<Rational>::PrepareColumns(const Matrix<Rational> &A) {
  intDenominator = find_lcd(A);
  const Rational scale(intDenominator);
  intColumns.resize(static_cast<size_t>(A.NumRows()) * static_cast<size_t>(A.NumColumns()));
  for (int j = 1; j <= A.NumColumns(); j++) {
    for (int i = 1; i <= A.NumRows(); i++) {
      const Rational scaled = A(i, j) * scale;
      intColumns[static_cast<size_t>(j - 1) * static_cast<size_t>(neqns) +
                 static_cast<size_t>(i - 1)] = scaled.numerator();
    }
  }
}

// Every reduced cost c_k - y.a_k as a numerator over E = lcm(L D, C), with
// y over its common denominator L, A's columns over D and the costs over C:
// the slacks' from y alone, the artificial columns' from y at their row.
template <> void LPSolve<Rational>::PriceColumns() {
  Vector<Rational> dual(1, neqns);
  tab.DualVector(dual);
  const Integer lcd = find_lcd(dual);
  std::vector<Integer> scaledDual(static_cast<size_t>(neqns));
  for (int i = 1; i <= neqns; i++) {
    scaledDual[static_cast<size_t>(i - 1)] = dual[i].numerator() * (lcd / dual[i].denominator());
  }
  const Integer priced = lcd * intDenominator;
  const Integer common = lcm(priced, costDenominator);
  const Integer costFactor = common / costDenominator, columnFactor = common / priced;
  const Integer dualFactor = common / lcd;
  reducedCosts.resize(static_cast<size_t>(nvars + neqns));
  const int ncols = nvars - artificialRows.Length();
  Integer sum, product;
  auto store = [&](int index, const Integer &subtrahend) {
    Integer &rc = reducedCosts[static_cast<size_t>(index - 1)];
    mul(intCosts[static_cast<size_t>(index - 1)], costFactor, rc);
    sub(rc, subtrahend, rc);
  };
  for (int j = 1; j <= ncols; j++) {
    if (tab.Member(j)) {
      continue;
    }
    sum = 0L;
    const Integer *column = &intColumns[static_cast<size_t>(j - 1) * static_cast<size_t>(neqns)];
    for (int i = 0; i < neqns; i++) {
      if (sign(column[i]) != 0) {
        mul(scaledDual[static_cast<size_t>(i)], column[i], product);
        add(sum, product, sum);
      }
    }
    mul(sum, columnFactor, sum);
    store(j, sum);
  }
  for (int k = 1; k <= artificialRows.Length(); k++) {
    if (!tab.Member(ncols + k)) {
      mul(scaledDual[static_cast<size_t>(artificialRows[k] - 1)], dualFactor, product);
      store(ncols + k, product);
    }
  }
  for (int i = 1; i <= neqns; i++) {
    if (!tab.Member(-i)) {
      mul(scaledDual[static_cast<size_t>(i - 1)], dualFactor, product);
      store(nvars + i, product);
    }
  }
}

template <class T, class Tab> void LPSolve<T, Tab>::Solve(int phase) {
  // The fraction-free tableau's own exact steps (integer ratio test).
  constexpr bool exact = std::is_same_v<Tab, LPTableau<Rational>>;
  // Moves every variable along the edge of the entering column by tmin,
  // forward (1) or back (-1).
  auto move = [&](int in, int direction) {
    if constexpr (SparseFloating) {
      MoveAlongColumn(in, direction);
    } else if (tmin != T(0)) {
      const T step = T(flag * direction) * tmin;
      for (int i = 1; i <= neqns; i++) {
        if (d[i] != T(0)) {
          xx[Index(tab.Label(i))] += step * d[i];
        }
      }
      xx[Index(in)] -= step;
    }
  };
  bool retried = false;
  for (;;) {
    int in, out;
    for (;;) {
      in = Enter();
      if (in == 0) {
        SyncValues();
        return;
      }
      if constexpr (PricesInKernel<Tab>) {
        // The ratio test on the tableau's own solved column and values;
        // every bound is 0, so no bound flip and no move of the values.
        out = KernelExit(in);
        if (out == 0) {
          bounded = 0;
        }
        if (out <= 0) {
          SyncValues();
          return;
        }
        break;
      }
      if constexpr (SparseFloating) {
        // The ratio test reads the tableau's solved column in place.
        tab.SolveEntering(in);
      } else if (!exact) {
        tab.SolveColumn(in, d);
      }
      out = Exit(in);
      if (out == 0) {
        bounded = 0;
        return;
      }
      if (exact && out > 0) {
        break;
      }
      if (exact) {
        tab.SolveColumn(in, d);
      }
      move(in, 1);
      if (out > 0) {
        break;
      }
      // A bound flip leaves the basis as it was.
      NoteStep();
    }
    const int leaving = tab.Label(out);
    if (exact) {
      tab.Pivot(out, in);
    } else if constexpr (PricesInKernel<Tab>) {
      // The pricing solves its own dual vector from the new basis.
      tab.SparseTableau<T>::Pivot(out, in);
    } else {
      try {
        if constexpr (SparseFloating) {
          // The steps keep their own dual vector; the tableau's is left.
          tab.SparseTableau<T>::Pivot(out, in);
        } else {
          tab.Pivot(out, in, d);
        }
      } catch (const typename SparseTableau<T>::NumericalFailure &) {
        // The tableau is back at the basis before the pivot, on fresh
        // factors: the step is chosen again once from there. Over the
        // sparse floating path the dual vector is the one it had there.
        if (retried) {
          throw;
        }
        retried = true;
        move(in, -1);
        continue;
      }
    }
    retried = false;
    if constexpr (SparseFloating) {
      NotePivot(out, in, leaving);
    }
    if constexpr (PricesInKernel<Tab>) {
      xx[Index(leaving)] = T(0);
    }
    if (exact) {
      tab.BasisVector(x);
      // The step ends where the new basis's values are, every nonbasic
      // variable at its bound 0.
      xx[Index(leaving)] = T(0);
      for (int i = 1; i <= neqns; i++) {
        xx[Index(tab.Label(i))] = x[i];
      }
    }
    NoteStep();
    if constexpr (PricesInKernel<Tab>) {
      if (phase == 1 && sgn(KernelTotalCost()) >= 0) {
        SyncValues();
        return;
      }
    } else if constexpr (SparseFloating) {
      if (phase == 1 && BasicCostTotal() >= -eps1) {
        return;
      }
    } else if (phase == 1 && tab.TotalCost() >= -eps1) {
      return;
    }
  }
}

template <class T, class Tab> void LPSolve<T, Tab>::NoteStep() {
  const bool degenerate = tmin <= eps2 && tmin >= -eps2;
  if (!degenerate) {
    ForgetBases();
    return;
  }
  if constexpr (SparseFloating) {
    // The basis key finds the bases that may be the same; their rows tell.
    std::vector<std::vector<int>> &met = visitedBases[tab.BasisKey()];
    for (const std::vector<int> &rows : met) {
      if (rows == rowIndex) {
        lowestIndex = true;
        return;
      }
    }
    met.push_back(rowIndex);
    return;
  }
  std::vector<int> labels(static_cast<size_t>(neqns));
  for (int i = 1; i <= neqns; i++) {
    labels[static_cast<size_t>(i - 1)] = tab.Label(i);
  }
  if (!degenerateBases.insert(labels).second) {
    lowestIndex = true;
  }
}

// Over the sparse exact tableau: y = c_B B^-1 solved in the tableau's
// numbers, and c_j - y.A_j for every nonbasic label (a slack's column is
// its unit column); the same values as the tableau's own, computed without
// converting.
template <class T, class Tab> void LPSolve<T, Tab>::PriceKernel() {
  if constexpr (PricesInKernel<Tab>) {
    kernelDual.resize(static_cast<size_t>(neqns));
    for (int r = 1; r <= neqns; r++) {
      kernelDual[static_cast<size_t>(r - 1)] =
          kernelCosts[static_cast<size_t>(Index(tab.Label(r)))];
    }
    tab.SolveTransposed(kernelDual);
    kernelCostsReduced.resize(static_cast<size_t>(nvars + neqns) + 1);
    for (int j = 1; j <= nvars; j++) {
      if (tab.Member(j)) {
        continue;
      }
      KernelNumber &rc = kernelCostsReduced[static_cast<size_t>(j)];
      rc = kernelCosts[static_cast<size_t>(j)];
      for (const SparseEntry<KernelNumber> &e : tab.KernelColumn(j)) {
        SparseNumbers::SubtractProduct(rc, kernelDual[static_cast<size_t>(e.index)], e.value);
      }
    }
    for (int i = 1; i <= neqns; i++) {
      if (!tab.Member(-i)) {
        kernelCostsReduced[static_cast<size_t>(nvars + i)] =
            kernelCosts[static_cast<size_t>(nvars + i)] - kernelDual[static_cast<size_t>(i - 1)];
      }
    }
  }
}

template <class T, class Tab> auto LPSolve<T, Tab>::KernelTotalCost() const -> KernelNumber {
  KernelNumber total(0);
  if constexpr (PricesInKernel<Tab>) {
    const KernelNumber *values = tab.Values();
    for (int r = 1; r <= neqns; r++) {
      const KernelNumber &v = values[r - 1];
      if (sgn(v) != 0) {
        SparseNumbers::AddProduct(total, kernelCosts[static_cast<size_t>(Index(tab.Label(r)))], v);
      }
    }
  }
  return total;
}

template <class T, class Tab> int LPSolve<T, Tab>::Enter() {
  int in = 0;
  if constexpr (PricesInKernel<Tab>) {
    // The rule below with every tolerance 0, on the kernel's reduced costs.
    PriceKernel();
    KernelNumber test(0), negated;
    for (int i = 1; i <= nvars + neqns; i++) {
      const int label = Label(i);
      if (tab.Member(label)) {
        continue;
      }
      const KernelNumber &rc = kernelCostsReduced[static_cast<size_t>(i)];
      if (rc > test && (!UB[i] || xx[i] < ub[i])) {
        test = rc;
        flag = -1;
        in = label;
      }
      negated = -rc;
      if (negated > test && (!LB[i] || xx[i] > lb[i])) {
        test = negated;
        flag = 1;
        in = label;
      }
      if (in != 0 && lowestIndex) {
        break;
      }
    }
    return in;
  }
  T test(0);
  if constexpr (SparseFloating) {
    // The rule below on flat storage, each column priced as it is reached
    // (the sum as below, on the flat columns), then the slacks (a slack's
    // reduced cost is its cost less its row's dual value); under the
    // lowest-index rule the columns after the first candidate are not
    // priced. `bar` is test + eps1 as the rule has it.
    SolveDualValues();
    const T *dual = dualValues.data(), *entries = columnValues.data();
    const int *rows = columnRows.data(), *start = columnStart.data();
    const T *costs = Entries(cost), *values = Entries(xx);
    const T *upper = Entries(ub), *lower = Entries(lb);
    const bool *hasUpper = Entries(UB), *hasLower = Entries(LB);
    const char *basic = basicIndex.data() + 1;
    T bar = test + eps1;
    // Whether the choice is made: the lowest index among the candidates.
    auto consider = [&](int k, const T &rc) {
      if (rc > bar && (!hasUpper[k] || values[k] - upper[k] < -eps1)) {
        test = rc;
        flag = -1;
        in = Label(k + 1);
        bar = test + eps1;
      } else if (-rc > bar && (!hasLower[k] || values[k] - lower[k] > eps1)) {
        test = -rc;
        flag = 1;
        in = Label(k + 1);
        bar = test + eps1;
      } else {
        return false;
      }
      return lowestIndex;
    };
    for (int k = 0; k < nvars; k++) {
      if (basic[k]) {
        continue;
      }
      T sum(0);
      for (int e = start[k]; e < start[k + 1]; e++) {
        sum += dual[rows[e]] * entries[e];
      }
      if (consider(k, costs[k] - sum)) {
        return in;
      }
    }
    for (int i = 0; i < neqns; i++) {
      const int k = nvars + i;
      if (!basic[k] && consider(k, costs[k] - dual[i])) {
        return in;
      }
    }
    return in;
  }
  PriceColumns();
  for (int i = 1; i <= nvars + neqns; i++) {
    const int label = Label(i);
    if (tab.Member(label)) {
      continue;
    }
    const T rc = i <= nvars ? columnCosts[i] : tab.RelativeCost(label);
    if (rc > test + eps1 && (!UB[i] || xx[i] - ub[i] < -eps1)) {
      test = rc;
      flag = -1;
      in = label;
    }
    if (-rc > test + eps1 && (!LB[i] || xx[i] - lb[i] > eps1)) {
      test = -rc;
      flag = 1;
      in = label;
    }
    if (in != 0 && lowestIndex) {
      break;
    }
  }
  return in;
}

// The same choice on the integer reduced costs: every bound is 0 and every
// tolerance too.
template <> int LPSolve<Rational>::Enter() {
  int in = 0;
  PriceColumns();
  const Integer *test = nullptr;
  Integer negated;
  for (int i = 1; i <= nvars + neqns; i++) {
    const int label = Label(i);
    if (tab.Member(label)) {
      continue;
    }
    const Integer &rc = reducedCosts[static_cast<size_t>(i - 1)];
    const bool above = test == nullptr ? sign(rc) > 0 : compare(rc, *test) > 0;
    if (above && !UB[i]) {
      test = &rc;
      flag = -1;
      in = label;
    }
    const int below = test == nullptr ? -sign(rc) : -(compare(rc, Integer(0) - *test));
    if (below > 0 && !LB[i]) {
      negated = -rc;
      test = &negated;
      flag = 1;
      in = label;
    }
    if (in != 0 && lowestIndex) {
      break;
    }
  }
  return in;
}

template <class T, class Tab> int LPSolve<T, Tab>::Exit(int in) {
  int out = 0;
  int outIndex = 0;
  // Over the sparse floating path the tableau's solved column, rows from 0.
  const T *solved = nullptr;
  if constexpr (SparseFloating) {
    solved = tab.Entering();
  }
  const T *values = Entries(xx), *upper = Entries(ub), *lower = Entries(lb);
  const bool *hasUpper = Entries(UB), *hasLower = Entries(LB);
  for (int i = 1; i <= neqns; i++) {
    const T &di = SparseFloating ? solved[i - 1] : d[i];
    if (!(di > eps2 || di < -eps2)) {
      continue;
    }
    int col;
    if constexpr (SparseFloating) {
      col = rowIndex[static_cast<size_t>(i - 1)];
    } else {
      col = Index(tab.Label(i));
    }
    const int k = col - 1;
    bool limited = false;
    T ratio(0);
    if (flag == -1) {
      if (di > eps2 && hasLower[k]) {
        ratio = Quotient(values[k] - lower[k], di);
        limited = true;
      } else if (di < -eps2 && hasUpper[k]) {
        ratio = Quotient(values[k] - upper[k], di);
        limited = true;
      }
    } else {
      if (di > eps2 && hasUpper[k]) {
        ratio = Quotient(upper[k] - values[k], di);
        limited = true;
      } else if (di < -eps2 && hasLower[k]) {
        ratio = Quotient(lower[k] - values[k], di);
        limited = true;
      }
    }
    if (!limited || ratio < -eps2) {
      continue;
    }
    if (out == 0 || ratio < tmin - eps2) {
      tmin = ratio;
      out = i;
      outIndex = col;
    } else if (lowestIndex && ratio <= tmin + eps2 && col < outIndex) {
      out = i;
      outIndex = col;
    }
  }
  return ExitAtOwnBound(in, out);
}

// Exit's rule with every bound and tolerance 0, on the sparse exact
// tableau's solved column d and basic values x: the ratio of row i is
// -flag x_i / d_i, where the sign of d_i meets a bound of its variable.
template <class T, class Tab> int LPSolve<T, Tab>::KernelExit(int in) {
  int out = 0;
  if constexpr (PricesInKernel<Tab>) {
    tab.SolveEntering(in);
    const KernelNumber *entering = tab.Entering();
    const KernelNumber *values = tab.Values();
    int outIndex = 0;
    for (int i = 1; i <= neqns; i++) {
      const KernelNumber &di = entering[i - 1];
      const int s = sgn(di);
      if (s == 0) {
        continue;
      }
      const int col = Index(tab.Label(i));
      if (!((flag == -1) ? (s > 0 ? LB[col] : UB[col]) : (s > 0 ? UB[col] : LB[col]))) {
        continue;
      }
      const KernelNumber &xi = values[i - 1];
      KernelNumber &ratio = (out == 0) ? kernelRatio : kernelCandidate;
      if (sgn(xi) == 0) {
        SparseNumbers::SetZero(ratio);
      } else {
        mpq_div(ratio.get_mpq_t(), xi.get_mpq_t(), di.get_mpq_t());
        if (flag == 1) {
          mpq_neg(ratio.get_mpq_t(), ratio.get_mpq_t());
        }
        if (sgn(ratio) < 0) {
          continue;
        }
      }
      if (out == 0) {
        out = i;
        outIndex = col;
        continue;
      }
      const int order = cmp(kernelCandidate, kernelRatio);
      if (order < 0) {
        swap(kernelRatio, kernelCandidate);
        out = i;
        outIndex = col;
      } else if (lowestIndex && order == 0 && col < outIndex) {
        out = i;
        outIndex = col;
      }
    }
    tmin = (out != 0) ? FromKernel(kernelRatio) : T(0);
  } else {
    (void)in;
  }
  return out;
}

// The variables' values from the tableau's basic values, where the sparse
// exact path kept only those of the nonbasic variables.
template <class T, class Tab> void LPSolve<T, Tab>::SyncValues() {
  if constexpr (PricesInKernel<Tab>) {
    tab.BasisVector(x);
    for (int i = 1; i <= neqns; i++) {
      xx[Index(tab.Label(i))] = x[i];
    }
  }
}

template <class T, class Tab> void LPSolve<T, Tab>::ForgetBases() {
  degenerateBases.clear();
  if (!visitedBases.empty()) {
    // Clearing empties every bucket, even of an empty table.
    visitedBases.clear();
  }
  lowestIndex = false;
}

template <class T, class Tab> void LPSolve<T, Tab>::TrackBasis() {
  if constexpr (SparseFloating) {
    rowIndex.resize(static_cast<size_t>(neqns));
    basicCosts.resize(static_cast<size_t>(neqns));
    basicIndex.assign(static_cast<size_t>(nvars + neqns) + 1, 0);
    for (int r = 0; r < neqns; r++) {
      const int index = Index(tab.Label(r + 1));
      rowIndex[static_cast<size_t>(r)] = index;
      basicCosts[static_cast<size_t>(r)] = cost[index];
      basicIndex[static_cast<size_t>(index)] = 1;
    }
    dualCurrent = false;
  }
}

// y = c_B B^-1 by the tableau's transposed solve, as its own dual vector is.
template <class T, class Tab> void LPSolve<T, Tab>::SolveDualValues() {
  if constexpr (SparseFloating) {
    if (!dualCurrent) {
      dualValues = basicCosts;
      tab.SolveTransposed(dualValues);
      dualCurrent = true;
    }
  }
}

// The tableau's objective c_B . x_B, summed by row.
template <class T, class Tab> T LPSolve<T, Tab>::BasicCostTotal() const {
  T total(0);
  if constexpr (SparseFloating) {
    const T *values = tab.Values();
    for (int r = 0; r < neqns; r++) {
      total += basicCosts[static_cast<size_t>(r)] * values[r];
    }
  }
  return total;
}

// Forward on the tableau's solved column, whose nonzeros are kept for the
// move back after a failed pivot.
template <class T, class Tab> void LPSolve<T, Tab>::MoveAlongColumn(int in, int direction) {
  if constexpr (SparseFloating) {
    if (tmin != T(0)) {
      if (direction > 0) {
        const T *column = tab.Entering();
        enteringRows.clear();
        enteringValues.clear();
        for (int r : tab.EnteringNonzeros()) {
          if (column[r] != T(0)) {
            enteringRows.push_back(r);
            enteringValues.push_back(column[r]);
          }
        }
      }
      const T step = T(flag * direction) * tmin;
      T *values = Entries(xx);
      for (size_t k = 0; k < enteringRows.size(); k++) {
        values[rowIndex[static_cast<size_t>(enteringRows[k])] - 1] += step * enteringValues[k];
      }
      xx[Index(in)] -= step;
    }
  } else {
    (void)in;
    (void)direction;
  }
}

// The basis by row and its costs after a pivot of `in` into row `out`.
template <class T, class Tab> void LPSolve<T, Tab>::NotePivot(int out, int in, int leaving) {
  if constexpr (SparseFloating) {
    const size_t row = static_cast<size_t>(out - 1);
    basicIndex[static_cast<size_t>(Index(leaving))] = 0;
    basicIndex[static_cast<size_t>(Index(in))] = 1;
    rowIndex[row] = Index(in);
    basicCosts[row] = cost[Index(in)];
    dualCurrent = false;
  } else {
    (void)out;
    (void)in;
    (void)leaving;
  }
}

template <class T, class Tab> int LPSolve<T, Tab>::ExitAtOwnBound(int in, int out) {
  const int col = Index(in);
  bool limited = false;
  T range(0);
  if (flag == -1 && UB[col]) {
    range = ub[col] - xx[col];
    limited = true;
  } else if (flag == 1 && LB[col]) {
    range = xx[col] - lb[col];
    limited = true;
  }
  if (limited && range > eps2 && (out == 0 || range < tmin - eps2)) {
    tmin = range;
    return -1;
  }
  return out;
}

// The same choice by cross-multiplication. With x and the entering column
// as integers of the tableau (proportional to the true ones row by row,
// their ratio off by one positive factor), the ratio of row i is
// -flag x_i / d_i; every bound is 0, so the values are the basic values.
template <> int LPSolve<Rational>::Exit(int in) {
  tab.IntegerValues(intValues);
  tab.IntegerColumn(in, intColumn);
  int out = 0, outIndex = 0;
  Integer bestNum, bestDen, num, den, left, right;
  for (int i = 1; i <= neqns; i++) {
    const Integer &di = intColumn[static_cast<size_t>(i - 1)];
    const int s = sign(di);
    if (s == 0) {
      continue;
    }
    const int col = Index(tab.Label(i));
    const bool limited = (flag == -1) ? (s > 0 ? LB[col] : UB[col]) : (s > 0 ? UB[col] : LB[col]);
    if (!limited) {
      continue;
    }
    // num / den with den > 0.
    num = intValues[static_cast<size_t>(i - 1)];
    if ((flag == 1) != (s < 0)) {
      num.negate();
    }
    abs(di, den);
    if (sign(num) < 0) {
      continue;
    }
    int order = 1;
    if (out != 0) {
      mul(num, bestDen, left);
      mul(bestNum, den, right);
      order = compare(left, right);
    }
    if (out == 0 || order < 0) {
      out = i;
      outIndex = col;
      bestNum = num;
      bestDen = den;
    } else if (lowestIndex && order == 0 && col < outIndex) {
      out = i;
      outIndex = col;
    }
  }
  if (out != 0) {
    // The ratio itself: the column's factor T for a slack label.
    tmin = Rational(bestNum, in < 0 ? bestDen * tab.TotDenom() : bestDen);
  }
  return ExitAtOwnBound(in, out);
}

template Array<int> Artificials(const Vector<double> &);
template Array<int> Artificials(const Vector<Rational> &);
template class LPSolve<double>;
template class LPSolve<Rational>;
template class LPSolve<double, LPTableau<double, SparseTableau<double>>>;
template class LPSolve<Rational, LPTableau<Rational, SparseTableau<Rational>>>;
