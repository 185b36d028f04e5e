// The games of the ratio benchmarks, the same for given sizes on every
// platform (payoffs from mt19937's raw output): two-player tables with
// payoffs in [-50, 50] or a wider range (zero-sum when asked), tables of any
// number of players, and two-player trees of perfect recall with a given
// number of nodes. Each comes as its payoffs and as game file text.

#ifndef ZELVON_BENCH_RATIOS_BENCH_GAMES_H
#define ZELVON_BENCH_RATIOS_BENCH_GAMES_H

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace Bench {

struct Bimatrix {
  int m = 0, n = 0;
  std::vector<std::vector<int>> u1, u2; // [row][column]
  std::string file;
};

// Payoffs in [-range, range].
inline Bimatrix RandomBimatrix(int m, int n, bool zeroSum, std::uint32_t seed, int range = 50) {
  std::mt19937 gen(seed);
  Bimatrix game;
  game.m = m;
  game.n = n;
  game.u1.assign(m, std::vector<int>(n));
  game.u2 = game.u1;
  const auto draw = [&]() {
    return static_cast<int>(gen() % static_cast<std::uint32_t>(2 * range + 1)) - range;
  };
  for (int i = 0; i < m; i++) {
    for (int j = 0; j < n; j++) {
      game.u1[i][j] = draw();
      game.u2[i][j] = zeroSum ? -game.u1[i][j] : draw();
    }
  }
  std::ostringstream file;
  file << "NFG 1 R \"random\" { \"1\" \"2\" } { " << m << " " << n << " }\n";
  for (int j = 0; j < n; j++) {
    for (int i = 0; i < m; i++) {
      file << game.u1[i][j] << " " << game.u2[i][j] << " ";
    }
    file << "\n";
  }
  game.file = file.str();
  return game;
}

// lrsnash's input format of the same game.
inline std::string LrsnashInput(const Bimatrix &game) {
  std::ostringstream text;
  text << game.m << " " << game.n << "\n\n";
  for (const auto *u : {&game.u1, &game.u2}) {
    for (const auto &row : *u) {
      for (int v : row) {
        text << v << " ";
      }
      text << "\n";
    }
    text << "\n";
  }
  return text.str();
}

// A table of n^players cells: payoffs[cell * players + pl], the first
// player's strategy changing fastest.
struct ManyPlayerTable {
  int players = 0, n = 0;
  std::vector<int> payoffs;
  std::string file;
};

inline ManyPlayerTable RandomManyPlayerTable(int players, int n, std::uint32_t seed) {
  std::mt19937 gen(seed);
  ManyPlayerTable table;
  table.players = players;
  table.n = n;
  long cells = 1;
  for (int pl = 0; pl < players; pl++) {
    cells *= n;
  }
  table.payoffs.resize(static_cast<size_t>(cells * players));
  std::ostringstream file;
  file << "NFG 1 R \"random\" {";
  for (int pl = 1; pl <= players; pl++) {
    file << " \"" << pl << "\"";
  }
  file << " } {";
  for (int pl = 0; pl < players; pl++) {
    file << " " << n;
  }
  file << " }\n";
  for (size_t k = 0; k < table.payoffs.size(); k++) {
    table.payoffs[k] = static_cast<int>(gen() % 101) - 50;
    file << table.payoffs[k] << (k % players == static_cast<size_t>(players - 1) ? "\n" : " ");
  }
  table.file = file.str();
  return table;
}

// A random two-player tree of perfect recall with `nodes` nodes or a few
// more: moves of both players and of chance, information sets joining the
// nodes of a player at one depth with the same own history, payoffs in
// [-50, 50] at the leaves. Nodes are expanded breadth first, so the tree is
// shallow and bushy.
inline std::string RandomTree(int nodes, std::uint32_t seed) {
  std::mt19937 gen(seed);
  auto draw = [&](int k) { return static_cast<int>(gen() % static_cast<std::uint32_t>(k)); };
  struct Node {
    int kind = -1; // -1 leaf, 0 chance, 1 or 2 player
    int set = 0, depth = 0;
    std::string history[3];
    std::vector<int> children;
  };
  std::vector<Node> tree(1);
  std::vector<std::vector<std::pair<std::string, int>>> sets(3); // (history|depth, actions)
  for (size_t next = 0; next < tree.size() && static_cast<int>(tree.size()) < nodes; next++) {
    Node node = tree[next];
    node.kind = draw(5) == 0 ? 0 : 1 + draw(2);
    int actions = 2 + draw(2);
    if (node.kind > 0) {
      const std::string key = node.history[node.kind] + "|" + std::to_string(node.depth);
      auto &list = sets[node.kind];
      node.set = 0;
      for (size_t s = 0; s < list.size(); s++) {
        if (list[s].first == key && draw(2) == 0) {
          node.set = static_cast<int>(s) + 1;
          actions = list[s].second;
          break;
        }
      }
      if (node.set == 0) {
        list.push_back({key, actions});
        node.set = static_cast<int>(list.size());
      }
    } else {
      sets[0].push_back({"", actions});
      node.set = static_cast<int>(sets[0].size());
    }
    for (int a = 0; a < actions; a++) {
      Node child;
      child.depth = node.depth + 1;
      for (int pl = 0; pl < 3; pl++) {
        child.history[pl] = node.history[pl];
      }
      if (node.kind > 0) {
        child.history[node.kind] += "/" + std::to_string(node.set) + ":" + std::to_string(a);
      }
      node.children.push_back(static_cast<int>(tree.size()));
      tree.push_back(child);
    }
    tree[next] = node;
  }
  std::ostringstream file;
  file << "EFG 2 R \"random tree\" { \"1\" \"2\" }\n\"\"\n\n";
  int outcomes = 0;
  std::vector<int> stack{0};
  while (!stack.empty()) {
    const Node &node = tree[stack.back()];
    stack.pop_back();
    if (node.kind < 0) {
      file << "t \"\" " << ++outcomes << " \"\" { " << draw(101) - 50 << ", " << draw(101) - 50
           << " }\n";
      continue;
    }
    if (node.kind == 0) {
      file << "c \"\" " << node.set << " \"\" {";
      for (size_t a = 0; a < node.children.size(); a++) {
        file << " \"\" 1/" << node.children.size();
      }
      file << " } 0\n";
    } else {
      file << "p \"\" " << node.kind << " " << node.set << " \"\" {";
      for (size_t a = 0; a < node.children.size(); a++) {
        file << " \"\"";
      }
      file << " } 0\n";
    }
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
      stack.push_back(*it);
    }
  }
  return file.str();
}

} // namespace Bench

#endif // ZELVON_BENCH_RATIOS_BENCH_GAMES_H
