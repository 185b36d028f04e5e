#include "tools/tableau/tableau.h"

#include <memory>
#include <utility>
#include <vector>

#include "libzelvon/sqmatrix.h"

using namespace Zelvon;

namespace {

// A basis installed by SetBasis must have the rows and labels of the tableau.
void CheckSameShape(const Basis &in, const Basis &current) {
  if (in.First() != current.First() || in.Last() != current.Last() ||
      in.MinCol() != current.MinCol() || in.MaxCol() != current.MaxCol()) {
    throw DimensionException();
  }
}

// Whether the basis is the lexicographically least one of its vertex: no
// degenerate pivot can bring in a smaller label. In a row whose basic value
// is zero any nonzero entry of a smaller nonbasic label is such a pivot,
// whatever its sign, since the entering variable stays at zero and every
// other value is kept.
template <class T>
bool IsLexMinBasis(TableauInterface<T> &tab, const Vector<T> &solution, Vector<T> &column) {
  for (int label = -tab.MaxRow(); label <= tab.MaxCol(); label++) {
    if (label == 0 || tab.Member(label)) {
      continue;
    }
    bool solved = false;
    for (int row = tab.MinRow(); row <= tab.MaxRow(); row++) {
      if (!tab.EqZero(solution[row]) || tab.Label(row) < label) {
        continue;
      }
      if (!solved) {
        tab.SolveColumn(label, column);
        solved = true;
      }
      if (!tab.EqZero(column[row])) {
        return false;
      }
    }
  }
  return true;
}

} // namespace

//==========================================================================
// Tableau<double>
//==========================================================================

Tableau<double>::Tableau(const Matrix<double> &A, const Vector<double> &b)
    : TableauInterface<double>(A, b), B(*this, 0), tmpcol(b.First(), b.Last()) {
  Solve(b, solution);
}

Tableau<double>::Tableau(const Matrix<double> &A, const Array<int> &art, const Vector<double> &b)
    : TableauInterface<double>(A, art, b), B(*this, 0), tmpcol(b.First(), b.Last()) {
  Solve(b, solution);
}

Tableau<double>::Tableau(const Tableau<double> &orig)
    : TableauInterface<double>(orig), B(orig.B, *this), tmpcol(orig.tmpcol) {}

Tableau<double> &Tableau<double>::operator=(const Tableau<double> &orig) {
  if (this == &orig) {
    return *this;
  }
  if (MinRow() != orig.MinRow() || MaxRow() != orig.MaxRow()) {
    throw DimensionException();
  }
  B.Copy(orig.B, *this);
  TableauInterface<double>::operator=(orig);
  tmpcol = orig.tmpcol;
  return *this;
}

void Tableau<double>::Pivot(int outrow, int col) {
  if (!RowIndex(outrow) || !ValidIndex(col) || Member(col)) {
    throw BadPivot();
  }
  if (B.CopyCount() != 0) {
    throw LUdecomp<double>::BadCount();
  }
  GetColumn(col, tmpcol);
  B.solve(tmpcol, tmpcol);
  PivotSolved(outrow, col, tmpcol);
}

void Tableau<double>::Pivot(int outrow, int col, const Vector<double> &solved) {
  if (!RowIndex(outrow) || !ValidIndex(col) || Member(col)) {
    throw BadPivot();
  }
  if (B.CopyCount() != 0) {
    throw LUdecomp<double>::BadCount();
  }
  PivotSolved(outrow, col, solved);
}

void Tableau<double>::PivotSolved(int outrow, int col, const Vector<double> &solved) {
  if (solved[outrow] == 0.0) {
    throw LUdecomp<double>::BadPivot();
  }
  int leaving = basis.Pivot(outrow, col);
  bool appended;
  try {
    appended = B.update(outrow, col, solved);
  } catch (...) {
    // Only a refactorisation can fail here; return to the old basis.
    basis.Pivot(outrow, leaving);
    try {
      B.refactor();
    } catch (...) {
    }
    throw;
  }
  // The basic values after the pivot are those before it through the new
  // eta matrix, which is what solving afresh computes last.
  if (appended) {
    B.ApplyLastUpdate(solution);
  } else {
    Solve(*b, solution);
  }
  npivots++;
}

int Tableau<double>::CanPivot(int outlabel, int col) {
  SolveColumn(col, tmpcol);
  int row = basis.Find(outlabel);
  if (row == 0) {
    throw IndexException();
  }
  return (tmpcol[row] > eps2 || tmpcol[row] < -eps2) ? 1 : 0;
}

void Tableau<double>::SolveColumn(int col, Vector<double> &out) {
  if (!ValidIndex(col)) {
    throw IndexException();
  }
  if (out.First() != MinRow() || out.Last() != MaxRow()) {
    throw DimensionException();
  }
  GetColumn(col, out);
  Solve(out, out);
}

void Tableau<double>::BasisVector(Vector<double> &out) const { out = solution; }

void Tableau<double>::Solve(const Vector<double> &rhs, Vector<double> &x) { B.solve(rhs, x); }

void Tableau<double>::SolveT(const Vector<double> &c, Vector<double> &y) { B.solveT(c, y); }

void Tableau<double>::Refactor() {
  B.refactor();
  Solve(*b, solution);
}

void Tableau<double>::SetRefactor(int n) { B.SetRefactor(n); }

void Tableau<double>::SetConst(const Vector<double> &bnew) {
  if (bnew.First() != b->First() || bnew.Last() != b->Last()) {
    throw DimensionException();
  }
  b = &bnew;
  Solve(bnew, solution);
}

void Tableau<double>::SetBasis(const Basis &in) {
  CheckSameShape(in, basis);
  if (B.CopyCount() != 0) {
    throw LUdecomp<double>::BadCount();
  }
  Basis old(basis);
  basis = in;
  try {
    B.refactor();
  } catch (...) {
    basis = old;
    try {
      B.refactor();
    } catch (...) {
    }
    throw;
  }
  Solve(*b, solution);
}

bool Tableau<double>::IsLexMin() { return IsLexMinBasis(*this, solution, tmpcol); }

//==========================================================================
// Tableau<Rational>
//==========================================================================

namespace {

// The integer value of a scaled entry; BadDenom when it is not an integer.
Integer AsInteger(const Rational &x) {
  if (x.denominator() != 1) {
    throw Tableau<Rational>::BadDenom();
  }
  return x.numerator();
}

// out = scale x in integers; BadDenom when that is not an integer (as for
// AsInteger(Rational(scale) * x), which the denominator of x dividing scale
// decides).
void ScaledInteger(const Rational &x, const Integer &scale, Integer &out) {
  const Integer &den = x.denominator();
  if (den == 1) {
    if (scale == 1) {
      out = x.numerator();
    } else {
      mul(x.numerator(), scale, out);
    }
    return;
  }
  Integer quotient, remainder;
  divide(scale, den, quotient, remainder);
  if (sign(remainder) != 0) {
    throw Tableau<Rational>::BadDenom();
  }
  mul(x.numerator(), quotient, out);
}

} // namespace

Integer find_lcd(const Vector<Rational> &v) {
  Integer lcd(1);
  for (int i = v.First(); i <= v.Last(); i++) {
    if (!(v[i].denominator() == 1)) {
      lcd = lcm(v[i].denominator(), lcd);
    }
  }
  return lcd;
}

Integer find_lcd(const Matrix<Rational> &m) {
  Integer lcd(1);
  for (int i = m.MinRow(); i <= m.MaxRow(); i++) {
    for (int j = m.MinCol(); j <= m.MaxCol(); j++) {
      if (!(m(i, j).denominator() == 1)) {
        lcd = lcm(m(i, j).denominator(), lcd);
      }
    }
  }
  return lcd;
}

Tableau<Rational>::Tableau(const Matrix<Rational> &A, const Vector<Rational> &b)
    : TableauInterface<Rational>(A, b),
      Tabdat(A.MinRow(), A.MaxRow(), basis.MinCol(), basis.MaxCol()), Coeff(b.First(), b.Last()),
      totdenom(0), denom(1), tmpcol(b.First(), b.Last()), nonbasic(basis.MinCol(), basis.MaxCol()) {
  Build();
}

Tableau<Rational>::Tableau(const Matrix<Rational> &A, const Array<int> &art,
                           const Vector<Rational> &b)
    : TableauInterface<Rational>(A, art, b),
      Tabdat(A.MinRow(), A.MaxRow(), basis.MinCol(), basis.MaxCol()), Coeff(b.First(), b.Last()),
      totdenom(0), denom(1), tmpcol(b.First(), b.Last()), nonbasic(basis.MinCol(), basis.MaxCol()) {
  Build();
}

void Tableau<Rational>::Build() {
  for (int p = nonbasic.First(); p <= nonbasic.Last(); p++) {
    nonbasic[p] = p;
  }
  totdenom = lcm(find_lcd(*A), find_lcd(*b));
  if (totdenom <= 0) {
    throw BadDenom();
  }
  for (int j = b->First(); j <= b->Last(); j++) {
    ScaledInteger((*b)[j], totdenom, Coeff[j]);
  }
  for (int k = A->MinRow(); k <= A->MaxRow(); k++) {
    for (int l = A->MinCol(); l <= A->MaxCol(); l++) {
      ScaledInteger((*A)(k, l), totdenom, Tabdat(k, l));
    }
  }
  for (int l = artificial.First(); l <= artificial.Last(); l++) {
    Tabdat(artificial[l], l) = totdenom;
  }
  RecordSource();
}

std::shared_ptr<const Tableau<Rational>::SourceColumn>
Tableau<Rational>::Record(const Vector<Rational> &v) {
  auto column = std::make_shared<SourceColumn>();
  column->entries.reserve(static_cast<size_t>(v.Length()));
  for (int i = v.First(); i <= v.Last(); i++) {
    column->entries.push_back(v[i]);
  }
  column->lcd = find_lcd(v);
  return column;
}

void Tableau<Rational>::RecordSource() {
  auto record = std::make_shared<Source>();
  Vector<Rational> column(A->MinRow(), A->MaxRow());
  for (int j = A->MinCol(); j <= A->MaxCol(); j++) {
    A->GetColumn(j, column);
    record->columns.push_back(Record(column));
  }
  record->rhs = Record(*b);
  source = record;
}

Tableau<Rational> &Tableau<Rational>::operator=(const Tableau<Rational> &orig) {
  if (this == &orig) {
    return *this;
  }
  TableauInterface<Rational>::operator=(orig);
  if (Tabdat.MinCol() == orig.Tabdat.MinCol() && Tabdat.MaxCol() == orig.Tabdat.MaxCol() &&
      Tabdat.MinRow() == orig.Tabdat.MinRow() && Tabdat.MaxRow() == orig.Tabdat.MaxRow()) {
    // Entry by entry, so that each integer keeps its storage.
    for (int i = Tabdat.MinRow(); i <= Tabdat.MaxRow(); i++) {
      for (int j = Tabdat.MinCol(); j <= Tabdat.MaxCol(); j++) {
        Tabdat(i, j) = orig.Tabdat(i, j);
      }
    }
  } else {
    Tabdat = orig.Tabdat;
  }
  Coeff = orig.Coeff;
  totdenom = orig.totdenom;
  denom = orig.denom;
  tmpcol = orig.tmpcol;
  nonbasic = orig.nonbasic;
  source = orig.source;
  return *this;
}

int Tableau<Rational>::DenomSign() const { return sign(denom); }

int Tableau<Rational>::remap(int col_index) const {
  int p = nonbasic.Find(col_index);
  if (p < nonbasic.First()) {
    throw DimensionException();
  }
  return p;
}

void Tableau<Rational>::Pivot(int outrow, int in_col) {
  if (!RowIndex(outrow) || !ValidIndex(in_col)) {
    throw BadPivot();
  }
  const int r = outrow;
  const int q = remap(in_col);
  if (Tabdat(r, q) == 0) {
    throw BadPivot();
  }
  const int outlabel = Label(r);
  // Row r is not written until the pivot entry and denom trade places.
  const Integer &pivot = Tabdat(r, q);
  const int firstpos = Tabdat.MinCol(), lastpos = Tabdat.MaxCol();
  // (pivot x - x_iq x_rj) / denom, exact by the fraction-free property; an
  // entry 0 stays 0 where x_iq or x_rj is 0.
  const ExactDivisor divisor(denom);
  for (int i = Tabdat.MinRow(); i <= Tabdat.MaxRow(); i++) {
    if (i == r) {
      continue;
    }
    const Integer &iq = Tabdat(i, q);
    const bool iqZero = sign(iq) == 0;
    for (int j = firstpos; j <= lastpos; j++) {
      Integer &entry = Tabdat(i, j);
      if (j != q && !(sign(entry) == 0 && (iqZero || sign(Tabdat(r, j)) == 0))) {
        MulSubDivExact(pivot, entry, iq, Tabdat(r, j), divisor, entry);
      }
    }
    MulSubDivExact(pivot, Coeff[i], iq, Coeff[r], divisor, Coeff[i]);
  }
  for (int i = Tabdat.MinRow(); i <= Tabdat.MaxRow(); i++) {
    if (i != r && sign(Tabdat(i, q)) != 0) {
      Tabdat(i, q).negate();
    }
  }
  std::swap(denom, Tabdat(r, q));
  npivots++;
  basis.Pivot(r, in_col);
  nonbasic[q] = outlabel;
}

void Tableau<Rational>::MySolveColumn(int in_col, Vector<Rational> &out) const {
  if (out.First() != MinRow() || out.Last() != MaxRow()) {
    throw DimensionException();
  }
  if (Member(in_col)) {
    out = Rational(0);
    out[Find(in_col)] = Rational(abs(denom));
    return;
  }
  const int p = remap(in_col);
  const int s = DenomSign();
  for (int i = MinRow(); i <= MaxRow(); i++) {
    out[i] = Rational(Tabdat(i, p) * s);
  }
}

void Tableau<Rational>::SolveColumn(int in_col, Vector<Rational> &out) {
  if (out.First() != MinRow() || out.Last() != MaxRow()) {
    throw DimensionException();
  }
  if (Member(in_col)) {
    // A unit column, whatever the scaling.
    out = Rational(0);
    out[Find(in_col)] = Rational(1);
    return;
  }
  const int p = remap(in_col);
  const Integer absdenom = abs(denom);
  const Integer slackdenom = absdenom * totdenom;
  // The stored entries carry the sign of denom; a slack column is T times
  // its scaled one.
  Integer factor = in_col < 0 ? totdenom : Integer(1);
  if (DenomSign() < 0) {
    factor.negate();
  }
  Integer numerator;
  for (int i = MinRow(); i <= MaxRow(); i++) {
    mul(Tabdat(i, p), factor, numerator);
    out[i] = Rational(numerator, Label(i) < 0 ? slackdenom : absdenom);
  }
}

void Tableau<Rational>::IntegerColumn(int label, std::vector<Integer> &out) const {
  // The entries are overwritten in place, keeping their storage.
  out.resize(static_cast<size_t>(MaxRow() - MinRow() + 1));
  if (Member(label)) {
    for (Integer &entry : out) {
      entry = 0L;
    }
    abs(denom, out[static_cast<size_t>(Find(label) - MinRow())]);
    return;
  }
  const int p = remap(label);
  const bool negative = DenomSign() < 0;
  for (int i = MinRow(); i <= MaxRow(); i++) {
    Integer &entry = out[static_cast<size_t>(i - MinRow())];
    entry = Tabdat(i, p);
    if (negative) {
      entry.negate();
    }
  }
}

void Tableau<Rational>::IntegerValues(std::vector<Integer> &out) const {
  out.resize(static_cast<size_t>(MaxRow() - MinRow() + 1));
  const bool negative = DenomSign() < 0;
  for (int i = MinRow(); i <= MaxRow(); i++) {
    Integer &entry = out[static_cast<size_t>(i - MinRow())];
    entry = Coeff[i];
    if (negative) {
      entry.negate();
    }
  }
}

void Tableau<Rational>::RawIntegerColumn(int label, std::vector<const Integer *> &out) const {
  static const Integer zero(0);
  const int rows = MaxRow() - MinRow() + 1;
  if (Member(label)) {
    // |denom| in the label's row, times the sign of denom.
    out.assign(static_cast<size_t>(rows), &zero);
    out[static_cast<size_t>(Find(label) - MinRow())] = &denom;
    return;
  }
  const int p = remap(label);
  out.resize(static_cast<size_t>(rows));
  for (int i = 0; i < rows; i++) {
    out[static_cast<size_t>(i)] = &Tabdat(MinRow() + i, p);
  }
}

void Tableau<Rational>::RawIntegerValues(std::vector<const Integer *> &out) const {
  out.resize(static_cast<size_t>(MaxRow() - MinRow() + 1));
  for (int i = MinRow(); i <= MaxRow(); i++) {
    out[static_cast<size_t>(i - MinRow())] = &Coeff[i];
  }
}

void Tableau<Rational>::GetColumn(int col, Vector<Rational> &out) const {
  TableauInterface<Rational>::GetColumn(col, out);
  if (col >= 0 && ColIndex(col)) {
    out = out * Rational(totdenom);
  }
}

int Tableau<Rational>::CanPivot(int outlabel, int col) {
  MySolveColumn(col, tmpcol);
  const int row = basis.Find(outlabel);
  if (row == 0) {
    throw IndexException();
  }
  return (tmpcol[row] != Rational(0)) ? 1 : 0;
}

void Tableau<Rational>::BasisVector(Vector<Rational> &out) const {
  if (out.First() != MinRow() || out.Last() != MaxRow()) {
    throw DimensionException();
  }
  const Integer absdenom = abs(denom);
  const Integer slackdenom = absdenom * totdenom;
  const int s = DenomSign();
  for (int i = MinRow(); i <= MaxRow(); i++) {
    out[i] = Rational(Coeff[i] * s, Label(i) < 0 ? slackdenom : absdenom);
  }
}

bool Tableau<Rational>::InverseColumn(int s, const Integer &absdenom,
                                      std::vector<const Integer *> &column) const {
  static const Integer zero(0);
  const int rows = MaxRow() - MinRow() + 1;
  column.assign(static_cast<size_t>(rows), &zero);
  const int row = Find(-s);
  if (row != 0) {
    column[static_cast<size_t>(row - MinRow())] = &absdenom;
    return false;
  }
  const int p = remap(-s);
  for (int i = 0; i < rows; i++) {
    column[static_cast<size_t>(i)] = &Tabdat(MinRow() + i, p);
  }
  return true;
}

namespace {

// The entries of v times their least common denominator L, and L.
Integer OverCommonDenominator(const Vector<Rational> &v, std::vector<Integer> &out) {
  const Integer lcd = find_lcd(v);
  out.resize(static_cast<size_t>(v.Length()));
  for (int i = v.First(); i <= v.Last(); i++) {
    mul(v[i].numerator(), lcd / v[i].denominator(), out[static_cast<size_t>(i - v.First())]);
  }
  return lcd;
}

} // namespace

// x = B^-1 rhs and y = c B^-1 through the integer inverse |denom| B^-1
// (stored entries times the sign of denom, or |denom| for a basic slack),
// the data taken over their common denominator: one reduction per entry of
// the result.
void Tableau<Rational>::Solve(const Vector<Rational> &rhs, Vector<Rational> &x) {
  if (x.First() != MinRow() || x.Last() != MaxRow() || rhs.First() != MinRow() ||
      rhs.Last() != MaxRow()) {
    throw DimensionException();
  }
  std::vector<Integer> scaled;
  const Integer lcd = OverCommonDenominator(rhs, scaled);
  const Integer absdenom = abs(denom);
  const bool negative = DenomSign() < 0;
  const int rows = MaxRow() - MinRow() + 1;
  std::vector<Integer> sum(static_cast<size_t>(rows));
  std::vector<const Integer *> column;
  Integer term;
  for (int s = 0; s < rows; s++) {
    const Integer &r = scaled[static_cast<size_t>(s)];
    if (sign(r) == 0) {
      continue;
    }
    const bool stored = InverseColumn(MinRow() + s, absdenom, column);
    for (int i = 0; i < rows; i++) {
      const Integer &g = *column[static_cast<size_t>(i)];
      if (sign(g) != 0) {
        mul(g, r, term);
        if (stored && negative) {
          term.negate();
        }
        add(sum[static_cast<size_t>(i)], term, sum[static_cast<size_t>(i)]);
      }
    }
  }
  const Integer denominator = lcd * absdenom;
  for (int i = 0; i < rows; i++) {
    x[MinRow() + i] = Rational(sum[static_cast<size_t>(i)], denominator);
  }
}

void Tableau<Rational>::SolveT(const Vector<Rational> &c, Vector<Rational> &y) {
  if (y.First() != MinRow() || y.Last() != MaxRow() || c.First() != MinRow() ||
      c.Last() != MaxRow()) {
    throw DimensionException();
  }
  std::vector<Integer> scaled;
  const Integer lcd = OverCommonDenominator(c, scaled);
  const Integer absdenom = abs(denom);
  const bool negative = DenomSign() < 0;
  const int rows = MaxRow() - MinRow() + 1;
  const Integer denominator = lcd * absdenom;
  std::vector<const Integer *> column;
  Integer sum, term;
  for (int s = 0; s < rows; s++) {
    sum = 0L;
    const bool stored = InverseColumn(MinRow() + s, absdenom, column);
    for (int i = 0; i < rows; i++) {
      const Integer &ci = scaled[static_cast<size_t>(i)];
      if (sign(ci) == 0) {
        continue;
      }
      const Integer &g = *column[static_cast<size_t>(i)];
      if (sign(g) != 0) {
        mul(ci, g, term);
        add(sum, term, sum);
      }
    }
    if (negative && stored) {
      sum.negate();
    }
    y[MinRow() + s] = Rational(sum, denominator);
  }
}

// Fills newTab and newCoeff from inv = |denom| times the inverse of the basis
// matrix scaled by newT, for the non-basic labels in positions.
void Tableau<Rational>::Assemble(const Matrix<Rational> &inv, int denomsign, const Integer &newT,
                                 const Array<int> &positions, Matrix<Integer> &newTab,
                                 Vector<Integer> &newCoeff) const {
  const Rational sgn(denomsign);
  const Rational scale(newT);
  Vector<Rational> column(MinRow(), MaxRow());
  for (int p = positions.First(); p <= positions.Last(); p++) {
    TableauInterface<Rational>::GetColumn(positions[p], column);
    if (positions[p] >= 0) {
      column = column * scale;
    }
    const Vector<Rational> solved = (inv * column) * sgn;
    for (int i = MinRow(); i <= MaxRow(); i++) {
      newTab(i, p) = AsInteger(solved[i]);
    }
  }
  const Vector<Rational> coeff = (inv * (*b)) * (scale * sgn);
  for (int i = newCoeff.First(); i <= newCoeff.Last(); i++) {
    newCoeff[i] = AsInteger(coeff[i]);
  }
}

// Recomputes the whole tableau for the basis target from A and b as they are
// now: the scaled basis matrix, its determinant (the new denom) and inverse,
// and from them Tabdat and Coeff, with the non-basic labels at positions.
// Everything is computed before anything is stored, so a failure leaves the
// tableau as it was.
void Tableau<Rational>::Recompute(const Basis &target, const Array<int> &positions) {
  const Integer newT = lcm(find_lcd(*A), find_lcd(*b));
  if (newT <= 0) {
    throw BadDenom();
  }
  SquareMatrix<Rational> basismatrix(Matrix<Rational>(MinRow(), MaxRow(), MinRow(), MaxRow()));
  Vector<Rational> column(MinRow(), MaxRow());
  for (int r = MinRow(); r <= MaxRow(); r++) {
    const int label = target.Label(r);
    TableauInterface<Rational>::GetColumn(label, column);
    if (label >= 0) {
      column = column * Rational(newT);
    }
    basismatrix.SetColumn(r, column);
  }
  const Rational det = basismatrix.Determinant();
  if (det == Rational(0)) {
    throw BadPivot();
  }
  const Integer newdenom = AsInteger(det);
  const Matrix<Rational> inv = basismatrix.Inverse() * Rational(abs(newdenom));

  Matrix<Integer> newTab(Tabdat.MinRow(), Tabdat.MaxRow(), Tabdat.MinCol(), Tabdat.MaxCol());
  Vector<Integer> newCoeff(Coeff.First(), Coeff.Last());
  Assemble(inv, sign(newdenom), newT, positions, newTab, newCoeff);

  basis = target;
  nonbasic = positions;
  Tabdat = newTab;
  Coeff = newCoeff;
  denom = newdenom;
  totdenom = newT;
  RecordSource();
}

void Tableau<Rational>::Refactor() {
  if (RefactorChangedColumns()) {
    return;
  }
  const Basis current(basis);
  const Array<int> positions(nonbasic);
  Recompute(current, positions);
}

namespace {

bool SameEntries(const std::vector<Rational> &recorded, const Vector<Rational> &v) {
  for (int i = v.First(); i <= v.Last(); i++) {
    if (!(recorded[static_cast<size_t>(i - v.First())] == v[i])) {
      return false;
    }
  }
  return true;
}

// The same for column j of m, read in place.
bool SameEntries(const std::vector<Rational> &recorded, const Matrix<Rational> &m, int j) {
  for (int i = m.MinRow(); i <= m.MaxRow(); i++) {
    if (!(recorded[static_cast<size_t>(i - m.MinRow())] == m(i, j))) {
      return false;
    }
  }
  return true;
}

// x * (num/den)^e for an x that the power leaves whole; powers by exponent.
class Rescale {
public:
  Rescale(const Integer &num, const Integer &den, int maxExponent)
      : m_numOne(num == 1), m_denOne(den == 1) {
    if (m_numOne && m_denOne) {
      return;
    }
    m_num.resize(static_cast<size_t>(maxExponent) + 1);
    m_den.resize(m_num.size());
    m_num[0] = m_den[0] = Integer(1);
    for (size_t e = 1; e < m_num.size(); e++) {
      mul(m_num[e - 1], num, m_num[e]);
      mul(m_den[e - 1], den, m_den[e]);
    }
  }
  void Apply(Integer &x, int e) {
    if (e == 0 || sign(x) == 0) {
      return;
    }
    if (!m_denOne) {
      div(x, m_den[static_cast<size_t>(e)], x);
    }
    if (!m_numOne) {
      mul(x, m_num[static_cast<size_t>(e)], x);
    }
  }

private:
  std::vector<Integer> m_num, m_den;
  bool m_numOne, m_denOne;
};

} // namespace

// With D the diagonal of T'/T on the rows of basic regular labels and 1 on
// those of basic slacks, the new scaled basis matrix is B D: its
// determinant is denom (T'/T)^k for k basic regular labels, and every stored
// integer of row i is the old one times (T'/T)^(k - [label i regular] +
// [its column regular]). A changed column q is denom' D^-1 B^-1 (T' a_q),
// with denom B^-1 read from the slack columns.
bool Tableau<Rational>::RefactorChangedColumns() {
  if (!source || !SameEntries(source->rhs->entries, *b)) {
    return false;
  }
  std::vector<int> changed;
  for (int j = A->MinCol(); j <= A->MaxCol(); j++) {
    if (!SameEntries(source->columns[static_cast<size_t>(j - A->MinCol())]->entries, *A, j)) {
      if (Member(j)) {
        return false;
      }
      changed.push_back(j);
    }
  }
  if (changed.empty()) {
    return true;
  }

  Vector<Rational> column(A->MinRow(), A->MaxRow());
  auto record = std::make_shared<Source>(*source);
  for (int j : changed) {
    A->GetColumn(j, column);
    record->columns[static_cast<size_t>(j - A->MinCol())] = Record(column);
  }
  Integer newT = record->rhs->lcd;
  for (const auto &c : record->columns) {
    if (!(c->lcd == 1)) {
      newT = lcm(c->lcd, newT);
    }
  }
  if (newT <= 0) {
    throw BadDenom();
  }

  const int rows = MaxRow() - MinRow() + 1;
  int k = 0;
  for (int r = MinRow(); r <= MaxRow(); r++) {
    k += Label(r) >= 0;
  }
  // The same denominator (as when a column changes by whole numbers) leaves
  // every stored integer but those of the changed columns as they are.
  const bool sameDenominator = newT == totdenom;
  Integer numFactor(1), denFactor(1);
  if (!sameDenominator) {
    const Integer g = gcd(newT, totdenom);
    numFactor = newT / g;
    denFactor = totdenom / g;
  }
  Rescale scale(numFactor, denFactor, k + 1);
  auto exponent = [&](int row, int label) { return k - (Label(row) >= 0) + (label >= 0); };

  // The changed columns, from denom B^-1 before anything is rescaled.
  std::vector<std::vector<Integer>> fresh;
  for (int j : changed) {
    A->GetColumn(j, column);
    std::vector<Integer> v(static_cast<size_t>(rows));
    for (int s = 0; s < rows; s++) {
      ScaledInteger(column[MinRow() + s], newT, v[static_cast<size_t>(s)]);
    }
    std::vector<Integer> product(static_cast<size_t>(rows));
    Integer term;
    for (int s = 0; s < rows; s++) {
      const Integer &vs = v[static_cast<size_t>(s)];
      if (sign(vs) == 0) {
        continue;
      }
      const int slack = -(MinRow() + s);
      const int row = Find(slack);
      if (row != 0) {
        mul(denom, vs, term);
        add(product[static_cast<size_t>(row - MinRow())], term,
            product[static_cast<size_t>(row - MinRow())]);
        continue;
      }
      const int p = remap(slack);
      for (int i = 0; i < rows; i++) {
        const Integer &entry = Tabdat(MinRow() + i, p);
        if (sign(entry) != 0) {
          mul(entry, vs, term);
          add(product[static_cast<size_t>(i)], term, product[static_cast<size_t>(i)]);
        }
      }
    }
    fresh.push_back(std::move(product));
  }

  std::vector<bool> recomputed(static_cast<size_t>(Tabdat.MaxCol() - Tabdat.MinCol() + 1), false);
  for (int j : changed) {
    recomputed[static_cast<size_t>(remap(j) - Tabdat.MinCol())] = true;
  }
  for (int i = MinRow(); i <= MaxRow() && !sameDenominator; i++) {
    for (int p = Tabdat.MinCol(); p <= Tabdat.MaxCol(); p++) {
      if (!recomputed[static_cast<size_t>(p - Tabdat.MinCol())]) {
        scale.Apply(Tabdat(i, p), exponent(i, nonbasic[p]));
      }
    }
    scale.Apply(Coeff[i], exponent(i, 0));
  }
  for (size_t c = 0; c < changed.size(); c++) {
    const int p = remap(changed[c]);
    for (int i = MinRow(); i <= MaxRow(); i++) {
      Integer &entry = fresh[c][static_cast<size_t>(i - MinRow())];
      scale.Apply(entry, exponent(i, -1));
      Tabdat(i, p) = std::move(entry);
    }
  }
  if (!sameDenominator) {
    Integer newdenom = denom;
    scale.Apply(newdenom, k);
    denom = std::move(newdenom);
    totdenom = newT;
  }
  source = record;
  return true;
}

void Tableau<Rational>::SetConst(const Vector<Rational> &bnew) {
  if (bnew.First() != b->First() || bnew.Last() != b->Last()) {
    throw DimensionException();
  }
  const Vector<Rational> *old = b;
  b = &bnew;
  try {
    Refactor();
  } catch (...) {
    b = old;
    throw;
  }
}

void Tableau<Rational>::SetBasis(const Basis &in) {
  CheckSameShape(in, basis);
  const Basis target(in);
  Array<int> positions(nonbasic.First(), nonbasic.Last());
  int p = positions.First();
  for (int label = -MaxRow(); label <= MaxCol(); label++) {
    if (label != 0 && (target.IsSlackColumn(label) || target.IsRegColumn(label)) &&
        !target.Member(label)) {
      positions[p++] = label;
    }
  }
  Recompute(target, positions);
}

bool Tableau<Rational>::IsLexMin() {
  // Only the zero tests of the values are read: the integers have their signs.
  Vector<Rational> values(Coeff.First(), Coeff.Last());
  for (int i = Coeff.First(); i <= Coeff.Last(); i++) {
    values[i] = Rational(Coeff[i]);
  }
  return IsLexMinBasis(*this, values, tmpcol);
}
