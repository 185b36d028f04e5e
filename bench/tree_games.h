// Tree game files of a given number of nodes for the tree benchmarks: a
// chain of one-action personal moves, a chain of chance moves that go on
// with probability 1 or stop with probability 0, a chain of two-action
// personal moves (one action ends the game), each node with a payoff and
// the players alternating; and a random tree with perfect recall. (A chance
// chain of fractional probabilities has exact values of as many digits as
// levels.) Each file is written once into the temporary directory.

#ifndef ZELVON_BENCH_TREE_GAMES_H
#define ZELVON_BENCH_TREE_GAMES_H

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace TreeBench {

enum class Shape { PersonalChain, ChanceChain, TwoActionChain, RandomRecall };

inline const char *ShapeName(Shape p_shape) {
  switch (p_shape) {
  case Shape::PersonalChain:
    return "personal";
  case Shape::ChanceChain:
    return "chance";
  case Shape::TwoActionChain:
    return "two";
  default:
    return "random";
  }
}

// Distinct payoffs for each player in the random tree, so that ties, each
// of which doubles the pure equilibria, are rare; small ones on the chains.
inline std::string Payoff(int p_outcome) {
  return "{ " + std::to_string((p_outcome * 7919L) % 999983) + ", " +
         std::to_string((p_outcome * 104729L) % 999979) + " }";
}
inline std::string SmallPayoff(int p_outcome) {
  return "{ " + std::to_string(p_outcome % 7) + ", " + std::to_string(p_outcome % 5) + " }";
}

// About p_nodes nodes; two players and chance. In the random tree, a
// chance node's children are often made the members of one set of a
// player, which keeps recall perfect: they share every player's history.
inline std::string TreeText(Shape p_shape, int p_nodes) {
  std::mt19937 rng(p_nodes);
  std::ostringstream out;
  out << "EFG 2 R \"bench\" { \"1\" \"2\" }\n\"\"\n\n";
  int outcome = 0;
  if (p_shape != Shape::RandomRecall) {
    const int levels = (p_shape == Shape::PersonalChain) ? p_nodes - 1 : p_nodes / 2;
    for (int d = 0; d < levels; d++) {
      const int player = d % 2 + 1;
      if (p_shape == Shape::PersonalChain) {
        out << "p \"\" " << player << ' ' << d / 2 + 1 << " \"\" { \"a\" } ";
      } else if (p_shape == Shape::ChanceChain) {
        out << "c \"\" " << d + 1 << " \"\" { \"go\" 1 \"stop\" 0 } ";
      } else {
        out << "p \"\" " << player << ' ' << d / 2 + 1 << " \"\" { \"on\" \"off\" } ";
      }
      ++outcome;
      out << outcome << " \"\" " << SmallPayoff(outcome) << '\n';
      if (p_shape != Shape::PersonalChain) {
        ++outcome;
        out << "t \"\" " << outcome << " \"\" " << SmallPayoff(outcome) << '\n';
      }
    }
    ++outcome;
    out << "t \"\" " << outcome << " \"\" " << SmallPayoff(outcome) << '\n';
    return out.str();
  }
  // Random leaves become moves until the budget of nodes is spent, so the
  // depth grows with the logarithm of the size; then the tree is written in
  // preorder. The children of a chance move may share one new set.
  struct Node {
    int player = -1, set = 0; // -1: terminal
    std::vector<int> children;
  };
  std::vector<Node> nodes(1);
  std::vector<int> leaves{0};
  int sets[3] = {0, 0, 0};
  while (static_cast<int>(nodes.size()) < p_nodes) {
    const size_t pick = rng() % leaves.size();
    const int leaf = leaves[pick];
    leaves[pick] = leaves.back();
    leaves.pop_back();
    const int player = static_cast<int>(rng() % 3);
    const int actions = 2 + static_cast<int>(rng() % 2);
    nodes[leaf].player = player;
    nodes[leaf].set = ++sets[player];
    const int shared = (player == 0 && rng() % 2 == 0) ? 1 + static_cast<int>(rng() % 2) : 0;
    const int sharedSet = shared ? ++sets[shared] : 0;
    for (int a = 0; a < actions; a++) {
      const int child = static_cast<int>(nodes.size());
      nodes.emplace_back();
      nodes[leaf].children.push_back(child);
      if (shared) {
        nodes[child].player = shared;
        nodes[child].set = sharedSet;
        for (int b = 0; b < 2; b++) {
          nodes[child].children.push_back(static_cast<int>(nodes.size()));
          leaves.push_back(static_cast<int>(nodes.size()));
          nodes.emplace_back();
        }
      } else {
        leaves.push_back(child);
      }
    }
  }
  std::vector<int> stack{0};
  while (!stack.empty()) {
    const Node &node = nodes[stack.back()];
    stack.pop_back();
    if (node.player < 0) {
      ++outcome;
      out << "t \"\" " << outcome << " \"\" " << Payoff(outcome) << '\n';
      continue;
    }
    const int actions = static_cast<int>(node.children.size());
    if (node.player == 0) {
      out << "c \"\" " << node.set << " \"\" {";
      for (int a = 1; a <= actions; a++) {
        out << " \"" << a << "\" 1/" << actions;
      }
    } else {
      out << "p \"\" " << node.player << ' ' << node.set << " \"\" {";
      for (int a = 1; a <= actions; a++) {
        out << " \"" << a << '"';
      }
    }
    ++outcome;
    out << " } " << outcome << " \"\" " << Payoff(outcome) << '\n';
    stack.insert(stack.end(), node.children.rbegin(), node.children.rend());
  }
  return out.str();
}

inline std::string TreeFile(Shape p_shape, int p_nodes) {
  const char *dir = std::getenv("TMPDIR");
  const std::string path = std::string(dir && *dir ? dir : "/tmp") + "/zelvon-bench-" +
                           ShapeName(p_shape) + "-" + std::to_string(p_nodes) + ".efg";
  std::ifstream existing(path);
  if (!existing) {
    std::ofstream(path) << TreeText(p_shape, p_nodes);
  }
  return path;
}

} // namespace TreeBench

#endif // ZELVON_BENCH_TREE_GAMES_H
