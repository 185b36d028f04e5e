// The dense dictionary of the floating vertex search against the revised
// tableau (tools/tableau) on every basis of the search.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "libzelvon/libzelvon.h"
#include "tools/enummixed/vertdict.h"
#include "tools/tableau/lptab.h"

using Zelvon::Matrix;
using Zelvon::Vector;

namespace {

using Pivots = std::vector<std::pair<int, int>>;

// The revised tableau of the same polytope pivoted along `path` from the
// slack basis, with the costs the search gives it.
struct TableauAt {
  Vector<double> costs;
  LPTableau<double> tab;

  TableauAt(const Matrix<double> &A, const Vector<double> &b, const Pivots &path)
      : costs(A.MinCol(), A.MaxCol()), tab(A, b) {
    costs = 1.0;
    tab.SetCost(costs);
    for (const auto &[row, label] : path) {
      tab.Pivot(row, label);
    }
  }
};

// Searches the polytope's bases depth first by the dictionary's reverse
// pivots and checks each basis against the tableau's: labels, values, the
// least-basis test and the reverse pivots. Returns the bases seen.
int CheckSearch(const Matrix<double> &A, const std::string &what) {
  Vector<double> b(A.NumRows());
  b = -1.0;
  struct Node {
    VertexDictionary dict;
    Pivots path;
  };
  std::vector<Node> stack{{VertexDictionary(A, b), {}}};
  int bases = 0;
  while (!stack.empty()) {
    Node node = std::move(stack.back());
    stack.pop_back();
    bases++;
    TableauAt oracle(A, b, node.path);
    Vector<double> values(1, A.NumRows());
    oracle.tab.BasisVector(values);
    for (int r = 1; r <= A.NumRows(); r++) {
      EXPECT_EQ(node.dict.Label(r), oracle.tab.Label(r)) << what;
      EXPECT_NEAR(node.dict.Value(r), values[r], 1e-9) << what;
    }
    EXPECT_EQ(node.dict.IsLexMin(), oracle.tab.IsLexMin()) << what;
    Pivots pivots;
    node.dict.ReversePivots(pivots);
    Zelvon::List<Zelvon::Array<int>> expected;
    oracle.tab.ReversePivots(expected);
    Pivots wanted;
    for (int k = 1; k <= expected.Length(); k++) {
      wanted.emplace_back(expected[k][1], expected[k][2]);
    }
    EXPECT_EQ(pivots, wanted) << what << " after " << node.path.size() << " pivots";
    if (pivots != wanted) {
      return bases;
    }
    // Children pushed last first: the stack pops them in order.
    for (auto it = pivots.rbegin(); it != pivots.rend(); ++it) {
      Node child{node.dict, node.path};
      child.dict.Pivot(it->first, it->second);
      child.path.push_back(*it);
      stack.push_back(std::move(child));
    }
  }
  return bases;
}

Matrix<double> RandomTable(std::mt19937 &gen, int rows, int cols, int range) {
  Matrix<double> A(rows, cols);
  for (int i = 1; i <= rows; i++) {
    for (int j = 1; j <= cols; j++) {
      A(i, j) = (1 + static_cast<int>(gen() % static_cast<unsigned>(range))) / double(range);
    }
  }
  return A;
}

} // namespace

TEST(VertexDictionary, EveryBasisOfTheSearchMatchesTheTableau) {
  // Wide ranges (nondegenerate), small ones and repeated rows and columns
  // (degenerate vertices, ties in the ratio tests).
  struct Case {
    int rows, cols, range;
    bool repeat;
  };
  const Case cases[] = {{1, 1, 100, false},  {1, 5, 100, false},  {5, 1, 3, false},
                        {4, 4, 1000, false}, {6, 5, 1000, false}, {5, 6, 2, false},
                        {6, 6, 3, false},    {5, 5, 4, true},     {6, 4, 100, true}};
  std::mt19937 gen(7);
  for (const Case &c : cases) {
    for (int trial = 0; trial < 4; trial++) {
      Matrix<double> A = RandomTable(gen, c.rows, c.cols, c.range);
      if (c.repeat) {
        for (int j = 1; j <= c.cols; j++) {
          A(c.rows, j) = A(1, j);
        }
        for (int i = 1; i <= c.rows; i++) {
          A(i, c.cols) = A(i, 1);
        }
      }
      const std::string what = std::to_string(c.rows) + "x" + std::to_string(c.cols) + " range " +
                               std::to_string(c.range) + " trial " + std::to_string(trial);
      // A polytope of dimension n has n + 1 vertices at least.
      EXPECT_GE(CheckSearch(A, what), c.cols + 1) << what;
    }
  }
}

TEST(VertexDictionary, PivotFromIsACopyPivoted) {
  std::mt19937 gen(11);
  const Matrix<double> A = RandomTable(gen, 5, 4, 1000);
  Vector<double> b(5);
  b = -1.0;
  const VertexDictionary root(A, b);
  Pivots pivots;
  root.ReversePivots(pivots);
  ASSERT_FALSE(pivots.empty());
  // The target holds another basis beforehand: nothing of it may remain.
  VertexDictionary target(root);
  target.Pivot(pivots.back().first, pivots.back().second);
  target.PivotFrom(root, pivots.front().first, pivots.front().second);
  VertexDictionary copy(root);
  copy.Pivot(pivots.front().first, pivots.front().second);
  Pivots fromTarget, fromCopy;
  target.ReversePivots(fromTarget);
  copy.ReversePivots(fromCopy);
  EXPECT_EQ(fromTarget, fromCopy);
  for (int r = 1; r <= 5; r++) {
    EXPECT_EQ(target.Label(r), copy.Label(r));
    const double a = target.Value(r), c = copy.Value(r);
    EXPECT_EQ(std::memcmp(&a, &c, sizeof a), 0);
  }
}

TEST(VertexDictionary, RejectsMismatchedShapes) {
  const Matrix<double> A(3, 2), other(2, 3);
  Vector<double> b(3), wrong(2);
  b = -1.0;
  wrong = -1.0;
  EXPECT_THROW(VertexDictionary(A, wrong), Zelvon::DimensionException);
  VertexDictionary dict(A, b);
  const VertexDictionary small(other, wrong);
  EXPECT_THROW(dict.PivotFrom(small, 1, 1), Zelvon::DimensionException);
}
