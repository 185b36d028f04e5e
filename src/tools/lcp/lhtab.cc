#include "tools/lcp/lhtab.h"

#include <cstdint>

#include "libzelvon/game.h"

using namespace Zelvon;

namespace {

// u(pl)(i, j): the exact payoff of player pl when player 1 plays support
// strategy i and player 2 support strategy j.
struct PayoffTable {
  Matrix<Rational> u1, u2;
};

PayoffTable EvaluateTable(const StrategySupport &S) {
  const int s1 = S.NumStrategies(1), s2 = S.NumStrategies(2);
  PayoffTable table{Matrix<Rational>(1, s1, 1, s2), Matrix<Rational>(1, s1, 1, s2)};
  PureStrategyProfile profile(S.GetGame());
  for (int i = 1; i <= s1; i++) {
    profile.SetStrategy(S.GetStrategy(1, i));
    for (int j = 1; j <= s2; j++) {
      profile.SetStrategy(S.GetStrategy(2, j));
      table.u1(i, j) = profile.GetPayoff<Rational>(1);
      table.u2(i, j) = profile.GetPayoff<Rational>(2);
    }
  }
  return table;
}

// The scaling over the entries of the table actually built: a tree's
// reduced form can sum several outcomes into one cell.
LHScaling ScalingOf(const PayoffTable &table) {
  Rational low(0), high(0);
  for (int i = table.u1.MinRow(); i <= table.u1.MaxRow(); i++) {
    for (int j = table.u1.MinCol(); j <= table.u1.MaxCol(); j++) {
      for (const Rational *u : {&table.u1(i, j), &table.u2(i, j)}) {
        if (*u < low) {
          low = *u;
        }
        if (*u > high) {
          high = *u;
        }
      }
    }
  }
  LHScaling scaling;
  scaling.shift = low - Rational(1);
  const Rational width = high - scaling.shift;
  // width >= 1, so its integer part is the exact quotient's floor.
  scaling.range = width.numerator() / width.denominator();
  return scaling;
}

template <class T> T Entry(const Rational &u, const LHScaling &scaling) {
  return static_cast<T>((u - scaling.shift) / Rational(scaling.range));
}

template <> Rational Entry<Rational>(const Rational &u, const LHScaling &scaling) {
  return (u - scaling.shift) / Rational(scaling.range);
}

// Whole numbers that fit a long (32 bits) differ exactly in a long; that
// difference and the range are exact doubles, and IEEE division rounds their
// quotient as the exact quotient converts to double.
template <> double Entry<double>(const Rational &u, const LHScaling &scaling) {
  if (u.denominator() == 1L && scaling.shift.denominator() == 1L && u.numerator().fits_in_long() &&
      scaling.shift.numerator().fits_in_long() && scaling.range.fits_in_long()) {
    return static_cast<double>(u.numerator().as_long() - scaling.shift.numerator().as_long()) /
           static_cast<double>(scaling.range.as_long());
  }
  return static_cast<double>((u - scaling.shift) / Rational(scaling.range));
}

template <class T> LHMatrices<T> MatricesOf(const PayoffTable &table) {
  const int s1 = table.u1.NumRows(), s2 = table.u1.NumColumns();
  const LHScaling scaling = ScalingOf(table);
  LHMatrices<T> matrices{Matrix<T>(1, s1, s1 + 1, s1 + s2), Matrix<T>(s1 + 1, s1 + s2, 1, s1)};
  for (int i = 1; i <= s1; i++) {
    for (int j = 1; j <= s2; j++) {
      matrices.A1(i, s1 + j) = Entry<T>(table.u1(i, j), scaling);
      matrices.A2(s1 + j, i) = Entry<T>(table.u2(i, j), scaling);
    }
  }
  return matrices;
}

} // namespace

LHScaling MakeLHScaling(const StrategySupport &S) { return ScalingOf(EvaluateTable(S)); }

template <class T> LHMatrices<T> Make_A(const StrategySupport &S, const T &) {
  return MatricesOf<T>(EvaluateTable(S));
}

template <class T> Matrix<T> Make_A1(const StrategySupport &S, const T &) {
  return MatricesOf<T>(EvaluateTable(S)).A1;
}

template <class T> Matrix<T> Make_A2(const StrategySupport &S, const T &) {
  return MatricesOf<T>(EvaluateTable(S)).A2;
}

template <class T> Vector<T> Make_b1(const StrategySupport &S, const T &) {
  Vector<T> b1(1, S.NumStrategies(1));
  b1 = T(-1);
  return b1;
}

template <class T> Vector<T> Make_b2(const StrategySupport &S, const T &) {
  const int s1 = S.NumStrategies(1);
  Vector<T> b2(s1 + 1, s1 + S.NumStrategies(2));
  b2 = T(-1);
  return b2;
}

template <class T>
LHTableau<T>::LHTableau(const Matrix<T> &A1, const Matrix<T> &A2, const Vector<T> &b1,
                        const Vector<T> &b2)
    : T1(A1, b1), T2(A2, b2), tmp1(b1.First(), b1.Last()), tmp2(b2.First(), b2.Last()),
      solution(b1.First(), b2.Last()) {}

template <class T> LHTableau<T> &LHTableau<T>::operator=(const LHTableau<T> &orig) {
  if (this != &orig) {
    T1 = orig.T1;
    T2 = orig.T2;
    tmp1 = orig.tmp1;
    tmp2 = orig.tmp2;
    solution = orig.solution;
  }
  return *this;
}

template <class T> int LHTableau<T>::Label(int row) const {
  if (T1.RowIndex(row)) {
    return T1.Label(row);
  }
  if (T2.RowIndex(row)) {
    return T2.Label(row);
  }
  return 0;
}

template <class T> int LHTableau<T>::Find(int label) const {
  if (T1.ValidIndex(label)) {
    return T1.Find(label);
  }
  if (T2.ValidIndex(label)) {
    return T2.Find(label);
  }
  return 0;
}

template <class T> int LHTableau<T>::CanPivot(int outlabel, int inlabel) {
  if (T1.ValidIndex(outlabel)) {
    return T1.CanPivot(outlabel, inlabel) ? 1 : 0;
  }
  if (T2.ValidIndex(outlabel)) {
    return T2.CanPivot(outlabel, inlabel) ? 1 : 0;
  }
  return 0;
}

template <class T> void LHTableau<T>::Pivot(int outrow, int inlabel) {
  if (!this->RowIndex(outrow)) {
    throw typename LTableau<T>::BadPivot();
  }
  if (T1.RowIndex(outrow)) {
    T1.Pivot(outrow, inlabel);
  }
  if (T2.RowIndex(outrow)) {
    T2.Pivot(outrow, inlabel);
  }
}

template <class T> void LHTableau<T>::Refactor() {
  T1.Refactor();
  T2.Refactor();
}

template <class T> int LHTableau<T>::ExitIndex(int inlabel) {
  if (T1.ValidIndex(inlabel)) {
    return T1.ExitIndex(inlabel);
  }
  if (T2.ValidIndex(inlabel)) {
    return T2.ExitIndex(inlabel);
  }
  return 0;
}

template <class T> int LHTableau<T>::PivotIn(int inlabel) {
  const int outindex = ExitIndex(inlabel);
  const int outlabel = Label(outindex);
  if (outlabel == 0) {
    return 0;
  }
  // The exit rule has solved the entering column of the tableau that owns it.
  LTableau<T> &owner = T1.ValidIndex(inlabel) ? T1 : T2;
  if (!owner.RowIndex(outindex)) {
    Pivot(outindex, inlabel);
  } else {
    owner.Pivot(outindex, inlabel, owner.EnteringColumn());
  }
  return outlabel;
}

template <class T> int LHTableau<T>::LemkePath(int dup) {
  if (!this->ColIndex(dup)) {
    // Such a label has no tableau: the path could never reach its end.
    throw IndexException();
  }
  int enter = Member(dup) ? -dup : dup;
  // Brent's test for a basis met again, on the hash of the basis relative
  // to the first: `saved` is the hash `power` pivots back at most.
  std::uint64_t hash = 0, saved = 0;
  long power = 1, since = 0;
  for (;;) {
    const int exit = PivotIn(enter);
    if (exit == dup || exit == -dup) {
      return 1;
    }
    if (exit == 0) {
      throw typename LTableau<T>::BadExitIndex();
    }
    hash ^= LabelKey(enter) ^ LabelKey(exit);
    if (hash == saved) {
      throw PathCycles();
    }
    if (++since == power) {
      saved = hash;
      power *= 2;
      since = 0;
    }
    enter = -exit;
  }
}

template <class T> BFS<T> LHTableau<T>::GetBFS() {
  T1.BasisVector(tmp1);
  T2.BasisVector(tmp2);
  for (int i = tmp1.First(); i <= tmp1.Last(); i++) {
    solution[i] = tmp1[i];
  }
  for (int i = tmp2.First(); i <= tmp2.Last(); i++) {
    solution[i] = tmp2[i];
  }
  BFS<T> cbfs(T(0));
  for (int i = MinCol(); i <= MaxCol(); i++) {
    if (Member(i)) {
      cbfs.Define(i, solution[Find(i)]);
    }
  }
  return cbfs;
}

template <class T>
void LHTableau<T>::BasicStrategies(std::vector<int> &labels, std::vector<T> &values) {
  T1.BasisVector(tmp1);
  T2.BasisVector(tmp2);
  labels.clear();
  values.clear();
  for (int i = MinCol(); i <= MaxCol(); i++) {
    const int row = Find(i);
    if (row != 0) {
      labels.push_back(i);
      values.push_back(T1.RowIndex(row) ? tmp1[row] : tmp2[row]);
    }
  }
}

template <class T> T LHTableau<T>::GreatestValue() {
  T1.BasisVector(tmp1);
  T2.BasisVector(tmp2);
  T least = tmp1[tmp1.First()];
  for (const Vector<T> *values : {&tmp1, &tmp2}) {
    for (int i = values->First(); i <= values->Last(); i++) {
      if ((*values)[i] > least) {
        least = (*values)[i];
      }
    }
  }
  return least;
}

#define ZELVON_LH_INSTANCES(T)                                                                     \
  template LHMatrices<T> Make_A(const StrategySupport &, const T &);                               \
  template Matrix<T> Make_A1(const StrategySupport &, const T &);                                  \
  template Matrix<T> Make_A2(const StrategySupport &, const T &);                                  \
  template Vector<T> Make_b1(const StrategySupport &, const T &);                                  \
  template Vector<T> Make_b2(const StrategySupport &, const T &);                                  \
  template class LHTableau<T>;
ZELVON_LH_INSTANCES(double)
ZELVON_LH_INSTANCES(Rational)
#undef ZELVON_LH_INSTANCES
