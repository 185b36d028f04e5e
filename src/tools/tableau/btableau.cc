/*
 * Builds the shared state of the pivoting tableaus and reads it back by label. The constructors
 * check b and the artificial rows against the row range, then fill the map from artificial label
 * to row. GetColumn uses that map to turn a label into its constraint column, and CollectBFS pairs
 * the basic labels with the derived class's BasisVector to make a basic solution.
 */
#include "tools/tableau/btableau.h"

#include <cmath>
#include <vector>

#include "libzelvon/rational.h"

using namespace Zelvon;

namespace {

template <class T> T Tolerance(int exponent);

template <> double Tolerance<double>(int exponent) { return std::pow(10.0, exponent); }

// The exponent is ignored: with a tolerance of 0, LeZero and GeZero become exact comparisons.
template <> Rational Tolerance<Rational>(int) { return Rational(0); }

} // namespace

// The second Find runs after the first pivot, so -inlabel must be basic by then. For example,
// CompPivot(2, -1) brings -1 in for 2, then looks up label 1 and brings -2 in for it.
template <class T> void BaseTableau<T>::CompPivot(int outlabel, int inlabel) {
  Pivot(Find(outlabel), inlabel);
  Pivot(Find(-inlabel), -outlabel);
}

template <class T>
TableauInterface<T>::TableauInterface(const Matrix<T> &p_A, const Vector<T> &p_b)
    : A(&p_A), b(&p_b), minRow(p_A.MinRow()), maxRow(p_A.MaxRow()),
      basis(p_A.MinRow(), p_A.MaxRow(), p_A.MinCol(), p_A.MaxCol()),
      solution(p_A.MinRow(), p_A.MaxRow()), npivots(0), eps1(Tolerance<T>(-5)),
      eps2(Tolerance<T>(-8)), artificial(p_A.MaxCol() + 1, p_A.MaxCol()) {
  // The range MaxCol + 1 to MaxCol is empty, so this call checks b alone.
  CheckShape(artificial);
}

template <class T>
TableauInterface<T>::TableauInterface(const Matrix<T> &p_A, const Array<int> &art,
                                      const Vector<T> &p_b)
    : A(&p_A), b(&p_b), minRow(p_A.MinRow()), maxRow(p_A.MaxRow()),
      basis(p_A.MinRow(), p_A.MaxRow(), p_A.MinCol(), p_A.MaxCol() + art.Length()),
      solution(p_A.MinRow(), p_A.MaxRow()), npivots(0), eps1(Tolerance<T>(-5)),
      eps2(Tolerance<T>(-8)), artificial(p_A.MaxCol() + 1, p_A.MaxCol() + art.Length()) {
  SetArtificials(p_A.MaxCol(), art);
}

template <class T>
TableauInterface<T>::TableauInterface(int p_minRow, int p_maxRow, int p_minCol, int p_maxCol,
                                      const Array<int> &art, const Vector<T> &p_b)
    : A(nullptr), b(&p_b), minRow(p_minRow), maxRow(p_maxRow),
      basis(p_minRow, p_maxRow, p_minCol, p_maxCol + art.Length()), solution(p_minRow, p_maxRow),
      npivots(0), eps1(Tolerance<T>(-5)), eps2(Tolerance<T>(-8)),
      artificial(p_maxCol + 1, p_maxCol + art.Length()) {
  SetArtificials(p_maxCol, art);
}

template <class T> void TableauInterface<T>::SetArtificials(int maxCol, const Array<int> &art) {
  CheckShape(art);
  for (int k = 1; k <= art.Length(); k++) {
    // art may start at any index. With maxCol 4 and art holding rows 2 and 3, label 5 maps to row
    // 2 and label 6 to row 3.
    artificial[maxCol + k] = art[art.First() + k - 1];
  }
}

template <class T> void TableauInterface<T>::CheckShape(const Array<int> &art) const {
  if (b->First() != minRow || b->Last() != maxRow) {
    throw DimensionException();
  }
  for (int k = art.First(); k <= art.Last(); k++) {
    if (art[k] < minRow || art[k] > maxRow) {
      throw IndexException();
    }
  }
}

template <class T>
TableauInterface<T> &TableauInterface<T>::operator=(const TableauInterface<T> &other) {
  if (this == &other) {
    return *this;
  }
  if (solution.First() != other.solution.First() || solution.Last() != other.solution.Last()) {
    throw DimensionException();
  }
  A = other.A;
  b = other.b;
  minRow = other.minRow;
  maxRow = other.maxRow;
  basis = other.basis;
  solution = other.solution;
  npivots = other.npivots;
  // eps1 and eps2 are not assigned: they depend on T alone, so both sides already agree.
  artificial = other.artificial;
  return *this;
}

template <class T> void TableauInterface<T>::GetColumn(int label, Vector<T> &out) const {
  // Tested first because artificial labels lie within the basis's column range but past A's last
  // column.
  if (IsArtifColumn(label)) {
    out = T(0);
    out[artificial[label]] = T(1);
  } else if (basis.IsRegColumn(label)) {
    A->GetColumn(label, out);
  } else if (basis.IsSlackColumn(label)) {
    out = T(0);
    out[-label] = T(1);
  }
}

template <class T> BFS<T> TableauInterface<T>::CollectBFS(bool withSlacks) const {
  Vector<T> values(basis.First(), basis.Last());
  BasisVector(values);
  // The labels in ascending order, as Define would sort them.
  std::vector<int> labels;
  std::vector<T> entries;
  labels.reserve(static_cast<size_t>(basis.Last() - basis.First() + 1));
  entries.reserve(labels.capacity());
  if (withSlacks) {
    // Rows 1 to 3 give labels -3, -2, -1, and the columns follow. BFS keeps the order it is given
    // and compares labels position by position, so the same basis matches whatever row each label
    // occupies.
    for (int label = -MaxRow(); label <= -MinRow(); label++) {
      if (Member(label)) {
        labels.push_back(label);
        entries.push_back(values[basis.Find(label)]);
      }
    }
  }
  for (int label = MinCol(); label <= MaxCol(); label++) {
    if (Member(label)) {
      labels.push_back(label);
      entries.push_back(values[basis.Find(label)]);
    }
  }
  return BFS<T>(T(0), labels, entries);
}

template <class T> BFS<T> TableauInterface<T>::GetBFS() { return CollectBFS(false); }

template <class T> BFS<T> TableauInterface<T>::GetBFS1() const { return CollectBFS(true); }

template <class T> T TableauInterface<T>::Epsilon(int i) const {
  if (i == 1) {
    return eps1;
  }
  if (i == 2) {
    return eps2;
  }
  throw IndexException();
}

template class BaseTableau<double>;
template class BaseTableau<Rational>;
template class TableauInterface<double>;
template class TableauInterface<Rational>;
