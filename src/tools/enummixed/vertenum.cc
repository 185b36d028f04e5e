#include "tools/enummixed/vertenum.h"

#include "libzelvon/libzelvon.h"

using namespace Zelvon;

template <class T>
VertEnum<T>::VertEnum(const Matrix<T> &p_A, const Vector<T> &p_b)
    : mult_opt(0), depth(0), A(p_A), b(p_b), btemp(p_b), c(p_A.MinCol(), p_A.MaxCol()), npivots(0),
      nodes(0) {
  Enum();
}

template <class T> void VertEnum<T>::Enum() {
  if (A.NumRows() != b.Length() || A.NumColumns() != c.Length()) {
    throw DimensionException();
  }
  for (int i = b.First(); i <= b.Last(); i++) {
    if (b[i] == T(0)) {
      mult_opt = 1;
    }
  }
  btemp = T(-1);
  c = T(1);

  LPTableau<T> tab(A, b);
  tab.SetCost(c);
  DualSearch(tab);
}

template <class T> void VertEnum<T>::Deeper() {
  depth++;
  if (visits.Length() < depth) {
    visits.Append(0);
    branches.Append(0);
  }
  visits[depth] += 1;
  nodes++;
}

template <class T> void VertEnum<T>::DualSearch(LPTableau<T> &tab) {
  Deeper();
  branches[depth] += 1;
  tab.SetConst(b);
  Search(tab);
  depth--;
}

template <class T> void VertEnum<T>::Search(LPTableau<T> &tab) {
  Deeper();
  if (tab.IsLexMin()) {
    List.Append(tab.GetBFS1());
    DualList.Append(tab.DualBFS());
  }
  Zelvon::List<Array<int>> pivots;
  tab.ReversePivots(pivots);
  if (pivots.Length() > 0) {
    branches[depth] += pivots.Length();
    LPTableau<T> child(tab);
    for (int i = 1; i <= pivots.Length(); i++) {
      npivots++;
      if (i > 1) {
        child = tab;
      }
      child.Pivot(pivots[i][1], pivots[i][2]);
      Search(child);
    }
  } else {
    Report();
  }
  depth--;
}

template class VertEnum<double>;
