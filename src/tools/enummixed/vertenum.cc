#include "tools/enummixed/vertenum.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

#include "libzelvon/libzelvon.h"

using namespace Zelvon;

// One depth-first search from a tableau through its subtree, writing the
// vertices found to `out`. Each open level pivots a copy of its tableau for
// one child after the other: the copy is made for the first child and
// assigned to for each later one, once the deeper levels are gone.
template <class T> class VertEnum<T>::Walk {
public:
  Walk(const VertEnum<T> &polytope, std::vector<T> &out)
      : m_polytope(polytope), m_out(out), m_basic(polytope.A.MinRow(), polytope.A.MaxRow()) {}
  // Deepest level first: a copy goes before the tableau it solves through
  // (a failed pivot leaves levels open).
  ~Walk() {
    while (!m_levels.empty()) {
      m_levels.pop_back();
    }
  }
  Walk(const Walk &) = delete;
  Walk &operator=(const Walk &) = delete;

  void Run(LPTableau<T> &start) {
    Visit(start);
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

  // Records the tableau's vertex if its basis is the lexicographically
  // least, and appends its reverse pivots to `pivots`.
  void Record(LPTableau<T> &tab, std::vector<std::pair<int, int>> &pivots) {
    if (tab.IsLexMin()) {
      AddVertex(tab);
    }
    Zelvon::List<Array<int>> list;
    tab.ReversePivots(list);
    for (int i = 1; i <= list.Length(); i++) {
      pivots.emplace_back(list[i][1], list[i][2]);
    }
  }

private:
  // An open level: the tableau whose reverse pivots m_pivots[first..] are,
  // up to the end or the next level's first, the next one to take, and the
  // copy of the tableau pivoted for the child.
  struct Level {
    LPTableau<T> *tab;
    std::unique_ptr<LPTableau<T>> child;
    size_t first, next;
  };

  const VertEnum<T> &m_polytope;
  std::vector<T> &m_out;
  Vector<T> m_basic; // the basic values of a tableau
  std::vector<Level> m_levels;
  std::vector<std::pair<int, int>> m_pivots; // of the open levels

  void Visit(LPTableau<T> &tab) {
    const size_t first = m_pivots.size();
    Record(tab, m_pivots);
    if (m_pivots.size() > first) {
      m_levels.push_back(Level{&tab, nullptr, first, first});
    }
  }

  void AddVertex(const LPTableau<T> &tab) {
    const Matrix<T> &A = m_polytope.A;
    const size_t start = m_out.size();
    m_out.resize(start + m_polytope.Stride(), T(0));
    T *vertex = m_out.data() + start;
    tab.BasisVector(m_basic);
    for (int r = tab.MinRow(); r <= tab.MaxRow(); r++) {
      const int label = tab.Label(r);
      vertex[label > 0 ? label - A.MinCol() : m_polytope.m_cols - label - A.MinRow()] = m_basic[r];
    }
  }
};

template <class T>
VertEnum<T>::VertEnum(const Matrix<T> &p_A, const Vector<T> &p_b, Deferred)
    : A(p_A), b(p_b), m_rows(p_A.NumRows()), m_cols(p_A.NumColumns()) {
  if (A.NumRows() != b.Length()) {
    throw DimensionException();
  }
  // Each child is a copy of the root pivoted once, as in one search.
  const std::unique_ptr<LPTableau<T>> root = Root();
  std::vector<std::pair<int, int>> children, grandchildren;
  Walk(*this, m_values).Record(*root, children);
  for (const std::pair<int, int> &pivot : children) {
    LPTableau<T> child(*root);
    child.Pivot(pivot.first, pivot.second);
    m_pieces.emplace_back();
    grandchildren.clear();
    Walk(*this, m_pieces.back().values).Record(child, grandchildren);
    for (const std::pair<int, int> &next : grandchildren) {
      m_pieces.push_back(Piece{{pivot, next}, {}});
    }
  }
}

template <class T>
VertEnum<T>::VertEnum(const Matrix<T> &p_A, const Vector<T> &p_b)
    : A(p_A), b(p_b), m_rows(p_A.NumRows()), m_cols(p_A.NumColumns()) {
  if (A.NumRows() != b.Length()) {
    throw DimensionException();
  }
  std::unique_ptr<LPTableau<T>> root = Root();
  Walk(*this, m_values).Run(*root);
}

template <class T> std::unique_ptr<LPTableau<T>> VertEnum<T>::Root() const {
  Vector<T> c(A.MinCol(), A.MaxCol());
  c = T(1);
  auto root = std::make_unique<LPTableau<T>>(A, b);
  root->SetCost(c);
  root->SetConst(b);
  return root;
}

template <class T> void VertEnum<T>::SearchPiece(size_t k) {
  // As in one search: each tableau of the path a copy of the one before,
  // pivoted once. A copy goes before the tableau it solves through.
  struct Chain {
    std::vector<std::unique_ptr<LPTableau<T>>> tableaus;
    ~Chain() {
      while (!tableaus.empty()) {
        tableaus.pop_back();
      }
    }
  } chain;
  chain.tableaus.push_back(Root());
  for (const std::pair<int, int> &pivot : m_pieces[k].path) {
    chain.tableaus.push_back(std::make_unique<LPTableau<T>>(*chain.tableaus.back()));
    chain.tableaus.back()->Pivot(pivot.first, pivot.second);
  }
  Walk(*this, m_pieces[k].values).Run(*chain.tableaus.back());
}

template <class T> void VertEnum<T>::Join() {
  for (Piece &piece : m_pieces) {
    m_values.insert(m_values.end(), piece.values.begin(), piece.values.end());
    std::vector<T>().swap(piece.values);
  }
}

template <class T>
std::vector<std::unique_ptr<VertEnum<T>>> VertEnum<T>::Enumerate(
    const std::vector<std::pair<const Matrix<T> *, const Vector<T> *>> &polytopes, int threads) {
  std::vector<std::unique_ptr<VertEnum<T>>> result;
  std::vector<std::pair<size_t, size_t>> pieces; // (polytope, piece) to search, in order
  for (const auto &[A, b] : polytopes) {
    result.push_back(std::unique_ptr<VertEnum<T>>(new VertEnum<T>(*A, *b, Deferred{})));
    for (size_t k = 0; k < result.back()->m_pieces.size(); k++) {
      if (!result.back()->m_pieces[k].path.empty()) {
        pieces.emplace_back(result.size() - 1, k);
      }
    }
  }
  std::vector<std::exception_ptr> failures(pieces.size());
  std::atomic<size_t> next{0};
  auto work = [&]() {
    for (size_t k = next++; k < pieces.size(); k = next++) {
      try {
        result[pieces[k].first]->SearchPiece(pieces[k].second);
      } catch (...) {
        failures[k] = std::current_exception();
      }
    }
  };
  std::vector<std::thread> helpers;
  for (size_t k = 1; k < static_cast<size_t>(std::max(threads, 1)) && k < pieces.size(); k++) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error &) {
      break;
    }
  }
  work();
  for (std::thread &helper : helpers) {
    helper.join();
  }
  for (const std::exception_ptr &failure : failures) {
    if (failure) {
      std::rethrow_exception(failure);
    }
  }
  for (auto &polytope : result) {
    polytope->Join();
  }
  return result;
}

template class VertEnum<double>;
