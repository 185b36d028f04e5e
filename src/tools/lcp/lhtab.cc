#include "tools/lcp/lhtab.h"

#include <cmath>
#include <cstddef>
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

namespace {

// The pair's tolerances over double (btableau.h): entries beyond Eps2 are
// candidates, ratios within Eps1 of the best tie.
constexpr double Eps1 = 1e-5, Eps2 = 1e-8;
// How near a bound of the rule a quantity of the scout may lie and still
// decide: far beyond what rounding leaves in either tableau's entries.
constexpr double Margin = 1e-9;
// The least pivot entry the scout eliminates with; a smaller one would let
// its rounding grow past the margin.
constexpr double MinPivot = 1e-6;

} // namespace

void LHScout::Side::Reset(const Matrix<double> &A) {
  first = A.MinRow();
  rows = A.NumRows();
  minCol = A.MinCol();
  cols = A.NumColumns();
  // Whole blocks of four, for the paired arithmetic of the elimination.
  width = (cols + 4) & ~3;
  tab.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width), 0.0);
  rowLabel.resize(static_cast<std::size_t>(rows));
  candidates.resize(static_cast<std::size_t>(rows));
  entering.resize(static_cast<std::size_t>(rows));
  ratios.resize(static_cast<std::size_t>(rows));
  colLabel.resize(static_cast<std::size_t>(cols));
  where.resize(static_cast<std::size_t>(cols + rows));
  for (int i = 0; i < rows; i++) {
    double *row = &tab[static_cast<std::size_t>(i) * static_cast<std::size_t>(width)];
    for (int c = 0; c < cols; c++) {
      row[c] = A(first + i, minCol + c);
    }
    row[cols] = -1.0;
    rowLabel[static_cast<std::size_t>(i)] = -(first + i);
    where[static_cast<std::size_t>(cols + i)] = i;
  }
  for (int c = 0; c < cols; c++) {
    colLabel[static_cast<std::size_t>(c)] = minCol + c;
    where[static_cast<std::size_t>(c)] = -1 - c;
  }
}

bool LHScout::Side::Owns(int l) const {
  return (minCol <= l && l < minCol + cols) || (first <= -l && -l < first + rows);
}

int LHScout::Side::Index(int l) const { return l > 0 ? l - minCol : cols - l - first; }

bool LHScout::Side::KeepBest(int column, int unit) {
  std::size_t best = 0;
  for (std::size_t m = 0; m < count; m++) {
    const int i = candidates[m];
    const double entry = column >= 0
                             ? tab[static_cast<std::size_t>(i) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(column)]
                             : (i == unit ? 1.0 : 0.0);
    ratios[m] = entry / entering[m];
    if (ratios[m] > ratios[best]) {
      best = m;
    }
  }
  const double bound = ratios[best], edge = bound - Eps1;
  const double boundSlack = Margin * (1.0 + std::fabs(bound)) / entering[best];
  // Too near the edge: |gap| <= boundSlack + Margin (1 + |ratio|) / entry.
  std::size_t kept = 0;
  for (std::size_t m = 0; m < count; m++) {
    const double gap = ratios[m] - edge;
    if ((std::fabs(gap) - boundSlack) * entering[m] <= Margin * (1.0 + std::fabs(ratios[m]))) {
      return false;
    }
    if (gap > 0) {
      candidates[kept] = candidates[m];
      entering[kept] = entering[m];
      kept++;
    }
  }
  count = kept;
  return true;
}

int LHScout::Side::ExitRow(int s) {
  const std::size_t w = static_cast<std::size_t>(width);
  const double *column = tab.data() + s;
  count = 0;
  for (int i = 0; i < rows; i++) {
    const double entry = column[static_cast<std::size_t>(i) * w];
    if (std::fabs(entry - Eps2) <= Margin) {
      return -1;
    }
    candidates[count] = i;
    entering[count] = entry;
    count += entry > Eps2 ? 1 : 0;
  }
  if (count == 0) {
    return -1;
  }
  // The basic values first, then the columns of the basis inverse in turn:
  // a nonbasic slack's stored column, a basic one's unit column.
  for (int pass = -1; count > 1; pass++) {
    if (pass >= rows) {
      return -1;
    }
    int column = cols, unit = -1;
    if (pass >= 0) {
      const int at = where[static_cast<std::size_t>(cols + pass)];
      column = at < 0 ? -1 - at : -1;
      unit = at;
    }
    if (!KeepBest(column, unit)) {
      return -1;
    }
  }
  return candidates[0];
}

namespace {

// row -= factor * pivotRow over whole blocks of four.
inline void SubtractMultiple(double *__restrict row, const double *__restrict pivotRow,
                             double factor, std::size_t width) {
  for (std::size_t c = 0; c < width; c += 4) {
    row[c] -= factor * pivotRow[c];
    row[c + 1] -= factor * pivotRow[c + 1];
    row[c + 2] -= factor * pivotRow[c + 2];
    row[c + 3] -= factor * pivotRow[c + 3];
  }
}

// Every row but r of a rows x width block (width a multiple of four) minus
// its entry in column s times row r, which the caller has divided by the
// pivot. Built by GCC for x86-64, also in the wider vector registers and
// fused multiply-adds of later processors, chosen when the program loads.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void Eliminate(double *tab, int rows, int width, int r, int s) {
  const std::size_t w = static_cast<std::size_t>(width);
  const double *pivotRow = tab + static_cast<std::size_t>(r) * w;
  for (int i = 0; i < rows; i++) {
    double *row = tab + static_cast<std::size_t>(i) * w;
    const double factor = row[s];
    if (i == r || factor == 0.0) {
      continue;
    }
    SubtractMultiple(row, pivotRow, factor, w);
    // The leaving label's column: minus the entry over the pivot.
    row[s] = -factor * pivotRow[s];
  }
}

} // namespace

// The leaving label takes the entering one's column: the pivot row over the
// pivot, the column minus the others' entries over it.
void LHScout::Side::Pivot(int r, int s) {
  const std::size_t w = static_cast<std::size_t>(width), at = static_cast<std::size_t>(s);
  double *pivotRow = &tab[static_cast<std::size_t>(r) * w];
  const double pivot = pivotRow[at];
  for (std::size_t c = 0; c < w; c++) {
    pivotRow[c] /= pivot;
  }
  pivotRow[at] = 1.0 / pivot;
  Eliminate(tab.data(), rows, width, r, s);
  const int entering = colLabel[at], leaving = rowLabel[static_cast<std::size_t>(r)];
  rowLabel[static_cast<std::size_t>(r)] = entering;
  colLabel[at] = leaving;
  where[static_cast<std::size_t>(Index(entering))] = r;
  where[static_cast<std::size_t>(Index(leaving))] = -1 - s;
}

LHScout::LHScout(const Matrix<double> &A1, const Matrix<double> &A2)
    : m_s1(A1.NumRows()), m_s2(A2.NumRows()) {
  m_side1.Reset(A1);
  m_side2.Reset(A2);
  m_artificial = std::make_shared<const std::pair<Side, Side>>(m_side1, m_side2);
}

bool LHScout::Member(int l) const {
  const Side &side = m_side1.Owns(l) ? m_side1 : m_side2;
  return side.where[static_cast<std::size_t>(side.Index(l))] >= 0;
}

// From every slack basic, each basic strategy label enters in the row of a
// slack that is not basic in the target, the one with the largest entry.
bool LHScout::Install(Side &side, const Basis &basis) {
  for (int q = basis.First(); q <= basis.Last(); q++) {
    const int target = basis.Label(q);
    if (target < 0) {
      continue;
    }
    const int s = -1 - side.where[static_cast<std::size_t>(side.Index(target))];
    int best = -1;
    double largest = 0.0;
    for (int i = 0; i < side.rows; i++) {
      const int held = side.rowLabel[static_cast<std::size_t>(i)];
      const double entry =
          std::fabs(side.tab[static_cast<std::size_t>(i) * static_cast<std::size_t>(side.width) +
                             static_cast<std::size_t>(s)]);
      if (held < 0 && !basis.Member(held) && entry > largest) {
        best = i;
        largest = entry;
      }
    }
    if (best < 0 || largest < MinPivot) {
      return false;
    }
    side.Pivot(best, s);
  }
  return true;
}

bool LHScout::SetBases(const std::pair<Basis, Basis> &bases) {
  m_side1 = m_artificial->first;
  m_side2 = m_artificial->second;
  return Install(m_side1, bases.first) && Install(m_side2, bases.second);
}

bool LHScout::Follow(int dup, std::vector<int> &labels) {
  if (dup < 1 || dup > m_s1 + m_s2) {
    return false;
  }
  int enter = Member(dup) ? -dup : dup;
  // The pair's test for a basis met again, on the same hashes.
  std::uint64_t hash = 0, saved = 0;
  long power = 1, since = 0;
  for (;;) {
    Side &side = Owner(enter);
    const int s = -1 - side.where[static_cast<std::size_t>(side.Index(enter))];
    const int r = side.ExitRow(s);
    if (r < 0 || side.tab[static_cast<std::size_t>(r) * static_cast<std::size_t>(side.width) +
                          static_cast<std::size_t>(s)] < MinPivot) {
      return false;
    }
    const int exit = side.rowLabel[static_cast<std::size_t>(r)];
    side.Pivot(r, s);
    if (exit == dup || exit == -dup) {
      break;
    }
    hash ^= LabelKey(enter) ^ LabelKey(exit);
    if (hash == saved) {
      return false;
    }
    if (++since == power) {
      saved = hash;
      power *= 2;
      since = 0;
    }
    enter = -exit;
  }
  labels.clear();
  // Player 1's strategies (regular labels of the second tableau) first.
  for (const Side *side : {&m_side2, &m_side1}) {
    for (int c = 0; c < side->cols; c++) {
      if (side->where[static_cast<std::size_t>(c)] >= 0) {
        labels.push_back(side->minCol + c);
      }
    }
  }
  return true;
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
