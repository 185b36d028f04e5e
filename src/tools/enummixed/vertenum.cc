#include "tools/enummixed/vertenum.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

#include "libzelvon/libzelvon.h"

using namespace Zelvon;

// One depth-first search from a dictionary through its subtree, writing the
// vertices found to `out`. The dictionaries of the open levels are kept by
// depth and reused: each level pivots a copy of its own into the next depth
// for one child after the other, once the deeper levels are gone.
template <class T> class VertEnum<T>::Walk {
public:
  Walk(const VertEnum<T> &polytope, std::vector<T> &out) : m_polytope(polytope), m_out(out) {}

  void Run(const VertexDictionary &start) {
    m_dictionaries.clear();
    m_dictionaries.push_back(std::make_unique<VertexDictionary>(start));
    Visit(0);
    while (!m_levels.empty()) {
      Level &level = m_levels.back();
      if (level.next == m_pivots.size()) {
        m_pivots.resize(level.first);
        m_levels.pop_back();
        continue;
      }
      const std::pair<int, int> pivot = m_pivots[level.next++];
      const size_t depth = level.depth + 1;
      Dictionary(depth, *m_dictionaries[level.depth])
          .PivotFrom(*m_dictionaries[level.depth], pivot.first, pivot.second);
      Visit(depth);
    }
  }

  // Records the dictionary's vertex if its basis is the lexicographically
  // least, and appends its reverse pivots to `pivots`.
  void Record(const VertexDictionary &dict, std::vector<std::pair<int, int>> &pivots) {
    if (dict.IsLexMin()) {
      AddVertex(dict);
    }
    dict.ReversePivots(pivots);
  }

private:
  // An open level: the depth of its dictionary, whose reverse pivots
  // m_pivots[first..] are, up to the end or the next level's first, and the
  // next one to take.
  struct Level {
    size_t depth, first, next;
  };

  const VertEnum<T> &m_polytope;
  std::vector<T> &m_out;
  std::vector<std::unique_ptr<VertexDictionary>> m_dictionaries; // by depth
  std::vector<Level> m_levels;
  std::vector<std::pair<int, int>> m_pivots; // of the open levels

  // The dictionary of a depth, made from `shape` when it is first reached.
  VertexDictionary &Dictionary(size_t depth, const VertexDictionary &shape) {
    if (depth == m_dictionaries.size()) {
      m_dictionaries.push_back(std::make_unique<VertexDictionary>(shape));
    }
    return *m_dictionaries[depth];
  }

  void Visit(size_t depth) {
    const size_t first = m_pivots.size();
    Record(*m_dictionaries[depth], m_pivots);
    if (m_pivots.size() > first) {
      m_levels.push_back(Level{depth, first, first});
    }
  }

  void AddVertex(const VertexDictionary &dict) {
    const size_t start = m_out.size();
    m_out.resize(start + m_polytope.Stride(), T(0));
    T *vertex = m_out.data() + start;
    for (int r = 1; r <= dict.NumRows(); r++) {
      const int label = dict.Label(r);
      vertex[label > 0 ? label - 1 : m_polytope.m_cols - label - 1] = dict.Value(r);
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
  VertexDictionary root = Root();
  std::vector<std::pair<int, int>> children, grandchildren;
  Walk(*this, m_values).Record(root, children);
  for (const std::pair<int, int> &pivot : children) {
    VertexDictionary child(root);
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
  Walk(*this, m_values).Run(Root());
}

template <class T> VertexDictionary VertEnum<T>::Root() const { return VertexDictionary(A, b); }

template <class T> void VertEnum<T>::SearchPiece(size_t k) {
  // As in one search: the root pivoted along the path (a copy changes no
  // value).
  VertexDictionary start = Root();
  for (const std::pair<int, int> &pivot : m_pieces[k].path) {
    start.Pivot(pivot.first, pivot.second);
  }
  Walk(*this, m_pieces[k].values).Run(start);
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
