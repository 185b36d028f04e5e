#include "tools/enummixed/vertenum.h"

#include "libzelvon/libzelvon.h"

using namespace Zelvon;

template <class T>
VertEnum<T>::VertEnum(const Matrix<T> &p_A, const Vector<T> &p_b)
    : A(p_A), b(p_b), c(p_A.MinCol(), p_A.MaxCol()) {
  Enum();
}

template <class T> void VertEnum<T>::Enum() {
  if (A.NumRows() != b.Length() || A.NumColumns() != c.Length()) {
    throw DimensionException();
  }
  c = T(1);
  LPTableau<T> tab(A, b);
  tab.SetCost(c);
  DualSearch(tab);
}

template <class T> void VertEnum<T>::DualSearch(LPTableau<T> &tab) {
  tab.SetConst(b);
  Search(tab);
}

template <class T> void VertEnum<T>::Search(LPTableau<T> &tab) {
  if (tab.IsLexMin()) {
    List.Append(tab.GetBFS1());
  }
  Zelvon::List<Array<int>> pivots;
  tab.ReversePivots(pivots);
  if (pivots.Length() > 0) {
    LPTableau<T> child(tab);
    for (int i = 1; i <= pivots.Length(); i++) {
      if (i > 1) {
        child = tab;
      }
      child.Pivot(pivots[i][1], pivots[i][2]);
      Search(child);
    }
  }
}

template class VertEnum<double>;
