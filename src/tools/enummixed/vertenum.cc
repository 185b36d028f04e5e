#include "tools/enummixed/vertenum.h"

#include <memory>

#include "libzelvon/libzelvon.h"

using namespace Zelvon;

template <class T>
VertEnum<T>::VertEnum(const Matrix<T> &p_A, const Vector<T> &p_b)
    : A(p_A), b(p_b), m_rows(p_A.NumRows()), m_cols(p_A.NumColumns()),
      m_basic(p_A.MinRow(), p_A.MaxRow()) {
  Enum();
}

template <class T> void VertEnum<T>::Enum() {
  if (A.NumRows() != b.Length()) {
    throw DimensionException();
  }
  Vector<T> c(A.MinCol(), A.MaxCol());
  c = T(1);
  LPTableau<T> tab(A, b);
  tab.SetCost(c);
  tab.SetConst(b);
  Search(tab);
}

template <class T> void VertEnum<T>::AddVertex(const LPTableau<T> &tab) {
  const size_t start = m_values.size();
  m_values.resize(start + Stride(), T(0));
  T *vertex = m_values.data() + start;
  tab.BasisVector(m_basic);
  for (int r = tab.MinRow(); r <= tab.MaxRow(); r++) {
    const int label = tab.Label(r);
    vertex[label > 0 ? label - A.MinCol() : m_cols - label - A.MinRow()] = m_basic[r];
  }
}

template <class T> void VertEnum<T>::Visit(LPTableau<T> &tab) {
  if (tab.IsLexMin()) {
    AddVertex(tab);
  }
  Zelvon::List<Array<int>> pivots;
  tab.ReversePivots(pivots);
  if (pivots.Length() == 0) {
    return;
  }
  const size_t first = m_pivots.size();
  for (int i = 1; i <= pivots.Length(); i++) {
    m_pivots.emplace_back(pivots[i][1], pivots[i][2]);
  }
  m_levels.push_back(Level{&tab, nullptr, first, first});
}

// Depth first: each level pivots a copy of its tableau for one child after
// the other, the first copy made for the first child and assigned to for each
// later one, once the deeper levels are gone.
template <class T> void VertEnum<T>::Search(LPTableau<T> &root) {
  Visit(root);
  while (!m_levels.empty()) {
    Level &level = m_levels.back();
    if (level.next == m_pivots.size()) {
      m_pivots.resize(level.first);
      m_levels.pop_back();
      continue;
    }
    if (level.child == nullptr) {
      level.child = std::make_unique<LPTableau<T>>(*level.tab);
    } else {
      *level.child = *level.tab;
    }
    const std::pair<int, int> pivot = m_pivots[level.next++];
    LPTableau<T> &child = *level.child;
    child.Pivot(pivot.first, pivot.second);
    Visit(child);
  }
}

template class VertEnum<double>;
