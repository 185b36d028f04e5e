// Maximal bicliques of bipartite graphs against a brute-force search.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "tools/enummixed/clique.h"

using Zelvon::Array;

namespace {

using Biclique = std::pair<std::set<int>, std::set<int>>;

// The arrays here are 1-based, so pair k goes into slot k + 1. The order of the pairs is kept,
// because it decides both how components are numbered and which edges give way at a bound.
Array<edge> Edges(const std::vector<std::pair<int, int>> &pairs) {
  Array<edge> edges(static_cast<unsigned int>(pairs.size()));
  for (size_t k = 0; k < pairs.size(); ++k) {
    edges[static_cast<int>(k) + 1] = edge{pairs[k].first, pairs[k].second, 0};
  }
  return edges;
}

// The two clique arrays run in parallel: entry c of each holds one side of the same biclique.
// Turning the sides into sets makes the comparison independent of node order, while the vector
// keeps the order of the bicliques themselves.
std::vector<Biclique> Found(const EnumCliques &cliques) {
  std::vector<Biclique> found;
  for (int c = 1; c <= cliques.GetCliques1().Length(); ++c) {
    Biclique b;
    const Array<int> &left = cliques.GetCliques1()[c];
    const Array<int> &right = cliques.GetCliques2()[c];
    for (int k = left.First(); k <= left.Last(); ++k)
      b.first.insert(left[k]);
    for (int k = right.First(); k <= right.Last(); ++k)
      b.second.insert(right[k]);
    // A set swallows repeats, so a left side listed as 1, 1, 2 would look correct without this
    // comparison of sizes.
    EXPECT_EQ(b.first.size(), static_cast<size_t>(left.Length())) << "repeated left node";
    found.push_back(b);
  }
  return found;
}

// The limits are exclusive: with maxinp1 = 3 the left nodes 0 to 2 are admitted, and an edge
// naming node 3 is rejected with a notice on stdout.
std::vector<Biclique> Search(const std::vector<std::pair<int, int>> &pairs, int maxinp1,
                             int maxinp2) {
  Array<edge> edges = Edges(pairs);
  EnumCliques cliques(edges, maxinp1, maxinp2);
  return Found(cliques);
}

// Every maximal biclique with both sides nonempty: for each set of left
// nodes, its common neighbours R; maximal when the left set is exactly the
// common neighbourhood of R.
std::set<Biclique> BruteForce(const std::vector<std::pair<int, int>> &pairs, int numLeft) {
  std::set<std::pair<int, int>> adj(pairs.begin(), pairs.end());
  std::set<int> rights;
  // Right nodes without an edge can be left out, since they are never a common neighbour of a
  // nonempty left set.
  for (auto &p : pairs)
    rights.insert(p.second);
  std::set<Biclique> result;
  // Bit i of the mask stands for left node i, and starting at 1 leaves out the empty set. The work
  // doubles with each left node, so this suits only small graphs.
  for (int mask = 1; mask < (1 << numLeft); ++mask) {
    std::set<int> left, right;
    for (int i = 0; i < numLeft; ++i)
      if (mask & (1 << i))
        left.insert(i);
    for (int j : rights) {
      bool all = std::all_of(left.begin(), left.end(), [&](int i) {
        return adj.count({i, j}) > 0;
      });
      if (all)
        right.insert(j);
    }
    if (right.empty())
      continue;
    std::set<int> closure;
    for (int i = 0; i < numLeft; ++i) {
      bool all = std::all_of(right.begin(), right.end(), [&](int j) {
        return adj.count({i, j}) > 0;
      });
      if (all)
        closure.insert(i);
    }
    // With edges (0, 0) and (1, 0), the left set {0} has R = {0} but closure {0, 1}, so it is
    // dropped; {0, 1} equals its closure and is kept.
    if (closure == left)
      result.insert({left, right});
  }
  return result;
}

} // namespace

TEST(EnumCliques, SmallGraphs) {
  struct Case {
    const char *name;
    std::vector<std::pair<int, int>> edges;
    std::vector<Biclique> expected; // in the order found
  };
  const std::vector<Case> cases = {
      {"one edge", {{1, 1}}, {{{1}, {1}}}},
      {"shared left node", {{1, 1}, {1, 2}}, {{{1}, {1, 2}}}},
      {"two components", {{1, 1}, {2, 2}}, {{{1}, {1}}, {{2}, {2}}}},
      {"complete 2x3", {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}, {{{1, 2}, {1, 2, 3}}}},
      {"path of three edges", {{1, 1}, {1, 2}, {2, 2}}, {{{1}, {1, 2}}, {{1, 2}, {2}}}},
      {"no edges", {}, {}},
  };
  for (const auto &c : cases) {
    std::vector<Biclique> found = Search(c.edges, 4, 4);
    std::set<Biclique> asSet(found.begin(), found.end());
    EXPECT_EQ(asSet, std::set<Biclique>(c.expected.begin(), c.expected.end())) << c.name;
    // The set comparison cannot see a clique reported twice; the count can.
    EXPECT_EQ(found.size(), c.expected.size()) << c.name;
  }
  // Components are numbered in the order of their first edge.
  EXPECT_EQ(Search({{1, 1}, {2, 2}}, 4, 4), (std::vector<Biclique>{{{1}, {1}}, {{2}, {2}}}));
}

TEST(EnumCliques, RandomGraphsMatchBruteForce) {
  std::mt19937 gen(20240607);
  for (int trial = 0; trial < 300; ++trial) {
    const int numLeft = 1 + static_cast<int>(gen() % 9);
    const int numRight = 1 + static_cast<int>(gen() % 9);
    // An edge is drawn when a digit from 0 to 9 falls below the density, so graphs range from
    // about 10% to 90% full.
    const int density = 1 + static_cast<int>(gen() % 9);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < numLeft; ++i)
      for (int j = 0; j < numRight; ++j)
        if (static_cast<int>(gen() % 10) < density)
          pairs.push_back({i, j});
    // The pairs were generated in sorted order; shuffling makes the result prove itself for
    // arbitrary edge orders. The brute force reads them into a set and is unaffected.
    std::shuffle(pairs.begin(), pairs.end(), gen);
    std::vector<Biclique> found = Search(pairs, numLeft, numRight);
    std::set<Biclique> asSet(found.begin(), found.end());
    EXPECT_EQ(asSet.size(), found.size()) << "trial " << trial << ": a clique twice";
    EXPECT_EQ(asSet, BruteForce(pairs, numLeft)) << "trial " << trial;
  }
}

TEST(EnumCliques, RejectedEdgesAreReportedAndSkipped) {
  // Capture has to start before the search, because the notices are printed while it runs.
  testing::internal::CaptureStdout();
  std::vector<Biclique> found = Search({{1, 1}, {5, 1}, {1, -1}, {1, 2}}, 3, 3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Edge (5, 1) not in admitted range (0..2, 0..2), rejected\n"
            "Edge (1, -1) not in admitted range (0..2, 0..2), rejected\n");
  // The good edges before and after the rejected ones still join into a single clique.
  EXPECT_EQ(found, (std::vector<Biclique>{{{1}, {1, 2}}}));
}

TEST(EnumCliques, ComponentBeyondTheIncidenceBound) {
  // 702 left nodes all joined to right node 0: the last two do not fit.
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < 702; ++i)
    pairs.push_back({i, 0});
  testing::internal::CaptureStdout();
  // A left limit of 702 admits every node number, so the notices can come only from the incidence
  // bound.
  std::vector<Biclique> found = Search(pairs, 702, 1);
  std::string notices = testing::internal::GetCapturedStdout();
  // The chain is walked newest edge first, so nodes 1 and 0 are the ones left out.
  EXPECT_EQ(notices, "Left bound 700 for incidence matrix reached, edge (1, 0) rejected\n"
                     "Left bound 700 for incidence matrix reached, edge (0, 0) rejected\n");
  ASSERT_EQ(found.size(), 1u);
  // Nodes 701 down to 2 fill the 700 places, and all share right node 0, so they form a single
  // clique.
  EXPECT_EQ(found[0].first.size(), 700u);
  EXPECT_EQ(found[0].first.count(0), 0u);
  EXPECT_EQ(found[0].second, std::set<int>{0});
}
