#include "tools/tableau/ludecomp.h"

#include <cassert>
#include <utility>

#include "libzelvon/rational.h"
#include "tools/tableau/tableau.h"

using namespace Zelvon;

template <class T>
LUdecomp<T>::LUdecomp(Tableau<T> &t, int rfac)
    : tab(t), basis(t.GetBasis()), scratch1(basis.First(), basis.Last()),
      scratch2(basis.First(), basis.Last()), refactor_number(rfac), iterations(0),
      total_operations(FactorCost()), parent(nullptr), copycount(0) {}

template <class T>
LUdecomp<T>::LUdecomp(const LUdecomp<T> &a, Tableau<T> &t)
    : tab(t), basis(t.GetBasis()), scratch1(basis.First(), basis.Last()),
      scratch2(basis.First(), basis.Last()), refactor_number(a.refactor_number),
      iterations(a.iterations), total_operations(a.total_operations), parent(&a), copycount(0) {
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
  L = List<EtaMatrix<T>>();
  U = List<EtaMatrix<T>>();
  E = List<EtaMatrix<T>>();
  P = List<int>();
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

template <class T> void LUdecomp<T>::update(int col, int matcol) {
  CheckNoCopies();
  iterations++;
  // An identity basis needs no factors; solve would not consult them either.
  if (basis.IsIdent() || (refactor_number > 0 && iterations >= refactor_number) ||
      (refactor_number == 0 && RefactorCheck())) {
    refactor();
    return;
  }
  tab.GetColumn(matcol, scratch1);
  solve(scratch1, scratch1);
  if (scratch1[col] == T(0)) {
    throw BadPivot();
  }
  E.Append(EtaMatrix<T>(col, scratch1));
  long m = NumRows();
  total_operations += iterations * m + 2 * m * m;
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

template <class T> void LUdecomp<T>::FactorBasis() {
  int first = basis.First(), last = basis.Last();
  Matrix<T> M(first, last, first, last);
  for (int e = first; e <= last; e++) {
    tab.GetColumn(basis.Label(e), scratch2);
    M.SetColumn(e, scratch2);
  }
  for (int i = first; i <= last; i++) {
    int p = i;
    T pivVal = M(i, i);
    for (int j = i + 1; j <= last; j++) {
      if (M(j, i) * M(j, i) > pivVal * pivVal) {
        p = j;
        pivVal = M(j, i);
      }
    }
    P.Append(p);
    M.SwitchRows(i, p);
    if (M(i, i) == T(0)) {
      throw BadPivot();
    }
    scratch2 = T(0);
    scratch2[i] = T(1) / M(i, i);
    for (int j = i + 1; j <= last; j++) {
      scratch2[j] = -M(j, i) / M(i, i);
    }
    L.Append(EtaMatrix<T>(i, scratch2));
    GaussElem(M, i, i);
  }
  for (int j = first; j <= last; j++) {
    M.GetColumn(j, scratch2);
    U.Append(EtaMatrix<T>(j, scratch2));
  }
}

template <class T> void LUdecomp<T>::GaussElem(Matrix<T> &B, int row, int col) {
  if (B(row, col) == T(0)) {
    throw BadPivot();
  }
  int lastcol = B.MaxCol(), lastrow = B.MaxRow();
  for (int k = col + 1; k <= lastcol; k++) {
    B(row, k) /= B(row, col);
  }
  for (int j = row + 1; j <= lastrow; j++) {
    for (int k = col + 1; k <= lastcol; k++) {
      B(j, k) -= B(row, k) * B(j, col);
    }
  }
  for (int j = row + 1; j <= lastrow; j++) {
    B(j, col) = T(0);
  }
  B(row, col) = T(1);
}

template <class T> void LUdecomp<T>::solve(const Vector<T> &a, Vector<T> &d) const {
  CheckRange(a);
  CheckRange(d);
  d = a;
  if (basis.IsIdent()) {
    return;
  }
  if (parent) {
    parent->solve(a, d);
  } else {
    LPd_Trans(d);
    BTransU(d);
  }
  FTransE(d);
}

template <class T> void LUdecomp<T>::solveT(const Vector<T> &c, Vector<T> &y) const {
  CheckRange(c);
  CheckRange(y);
  y = c;
  if (basis.IsIdent()) {
    return;
  }
  BTransE(y);
  if (parent) {
    parent->solveT(y, y);
    return;
  }
  FTransU(y);
  yLP_Trans(y);
}

template <class T>
void LUdecomp<T>::EtaVectorSolve(const Vector<T> &v, const EtaMatrix<T> &eta, Vector<T> &d) const {
  int c = eta.col;
  const Vector<T> &e = eta.etadata;
  if (e[c] == T(0)) {
    throw BadPivot();
  }
  T t = v[c] / e[c];
  for (int i = d.First(); i <= d.Last(); i++) {
    d[i] = (i == c) ? t : v[i] - t * e[i];
  }
}

template <class T>
void LUdecomp<T>::VectorEtaSolve(const Vector<T> &v, const EtaMatrix<T> &eta, Vector<T> &y) const {
  int c = eta.col;
  const Vector<T> &e = eta.etadata;
  T sum = v[c];
  for (int i = y.First(); i <= y.Last(); i++) {
    if (i != c) {
      y[i] = v[i];
      sum -= e[i] * v[i];
    }
  }
  y[c] = sum / e[c];
}

template <class T> void LUdecomp<T>::LPd_mult(Vector<T> &d, int j, Vector<T> &ans) const {
  int r = basis.First() + j - 1;
  int p = P[j];
  std::swap(d[r], d[p]);
  const EtaMatrix<T> &eta = L[j];
  int c = eta.col;
  const Vector<T> &e = eta.etadata;
  for (int i = d.First(); i <= d.Last(); i++) {
    ans[i] = (i == c) ? e[c] * d[c] : d[i] + d[c] * e[i];
  }
  std::swap(d[r], d[p]);
}

template <class T> void LUdecomp<T>::yLP_mult(const Vector<T> &y, int j, Vector<T> &ans) const {
  int r = basis.First() + j - 1;
  const EtaMatrix<T> &eta = L[j];
  int c = eta.col;
  const Vector<T> &e = eta.etadata;
  T sum(0);
  for (int i = y.First(); i <= y.Last(); i++) {
    sum += e[i] * y[i];
    if (i != c) {
      ans[i] = y[i];
    }
  }
  ans[c] = sum;
  std::swap(ans[r], ans[P[j]]);
}

template <class T> void LUdecomp<T>::LPd_Trans(Vector<T> &d) const {
  for (int j = 1; j <= L.Length(); j++) {
    LPd_mult(d, j, scratch2);
    d = scratch2;
  }
}

template <class T> void LUdecomp<T>::yLP_Trans(Vector<T> &y) const {
  for (int j = L.Length(); j >= 1; j--) {
    yLP_mult(y, j, scratch2);
    y = scratch2;
  }
}

template <class T> void LUdecomp<T>::BTransU(Vector<T> &y) const {
  for (int j = U.Length(); j >= 1; j--) {
    scratch2 = y;
    EtaVectorSolve(scratch2, U[j], y);
  }
}

template <class T> void LUdecomp<T>::FTransU(Vector<T> &y) const {
  for (int j = 1; j <= U.Length(); j++) {
    scratch2 = y;
    VectorEtaSolve(scratch2, U[j], y);
  }
}

template <class T> void LUdecomp<T>::FTransE(Vector<T> &y) const {
  for (int j = 1; j <= E.Length(); j++) {
    scratch2 = y;
    EtaVectorSolve(scratch2, E[j], y);
  }
}

template <class T> void LUdecomp<T>::BTransE(Vector<T> &y) const {
  for (int j = E.Length(); j >= 1; j--) {
    scratch2 = y;
    VectorEtaSolve(scratch2, E[j], y);
  }
}

template class LUdecomp<double>;
template class LUdecomp<Rational>;
