// Command-line tests of zelvon-enumpure: the frame's texts and statuses, the
// hand-solved games, and random tables and trees whose equilibria an
// independent brute force computes in GMP rationals.

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include "../common/cli_cases.h"
#include "../common/run_program.h"
#include "../common/test_games.h"

using CliTest::Lines;
using CliTest::ReadTestData;
using CliTest::RunProgram;
using CliTest::RunResult;

namespace {

const std::string EnumPure = CliTest::ToolPath("zelvon-enumpure");

RunResult Solve(const std::string &game, const std::vector<std::string> &args = {}) {
  std::vector<std::string> all{"-q"};
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram(EnumPure, all, game);
}

} // namespace

TEST(EnumPureFrame, DeepChanceTreeIsSolved) {
  const std::string tree = CliTest::DeepChanceTree(100000);
  RunResult plain = Solve(tree);
  EXPECT_EQ(plain.status, 0) << plain;
  EXPECT_EQ(plain.out, "NE,\n") << plain;
  RunResult strategic = Solve(tree, {"-S"});
  EXPECT_EQ(strategic.status, 0) << strategic;
  EXPECT_EQ(strategic.out, "NE,1,1\n") << strategic;
}

TEST(EnumPureFrame, LongChainIsSolvedOnTheTreeAndBySubgames) {
  const std::string chain = CliTest::OneActionChain(20000);
  std::string line = "NE";
  for (int k = 1; k < 20000; k++) {
    line += ",1";
  }
  for (const std::vector<std::string> &options : {std::vector<std::string>{}, {"-P"}}) {
    RunResult r = Solve(chain, options);
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, line + "\n");
  }
}

TEST(EnumPureGames, HandSolved) {
  struct Case {
    std::string file;
    std::vector<std::string> args;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"enumpure/pennies.nfg", {}, ""},
      {"enumpure/dilemma.nfg", {}, "NE,0,1,1,0\n"},
      {"enumpure/dilemma.nfg", {"-S", "-P"}, "NE,0,1,1,0\n"},
      {"enumpure/indifferent.nfg",
       {},
       "NE,1,0,1,0,0\nNE,0,1,1,0,0\nNE,1,0,0,1,0\nNE,0,1,0,1,0\nNE,1,0,0,0,1\nNE,0,1,0,0,1\n"},
      // The entrant's threat of a price war is not credible.
      {"../../examples/entry.efg", {}, "NE,1,0,1,0\nNE,0,1,0,1\n"},
      {"../../examples/entry.efg", {"-P"}, "NE,0,1,0,1\n"},
      {"../../examples/entry.efg", {"-S"}, "NE,1,0,1,0\nNE,0,1,0,1\n"},
      {"../../examples/entry.efg", {"-S", "-P"}, "NE,1,0,1,0\nNE,0,1,0,1\n"},
      // An outcome at the root of a subgame counts in its value.
      {"enumpure/entryfee.efg", {}, "NE,1,0,1,0\nNE,1,0,0,1\n"},
      {"enumpure/entryfee.efg", {"-P"}, "NE,1,0,0,1\n"},
      {"enumpure/entryfee.efg", {"-S"}, "NE,1,0,1,0\nNE,1,0,0,1\n"},
      // Two subgames below a chance move, each with two answers: all four
      // combinations, the first subgame's answer varying slowest.
      {"enumpure/coordination.efg",
       {},
       "NE,1,0,1,0,1,0,1,0\nNE,1,0,0,1,1,0,0,1\nNE,0,1,1,0,0,1,1,0\nNE,0,1,0,1,0,1,0,1\n"},
      {"enumpure/coordination.efg",
       {"-P"},
       "NE,1,0,1,0,1,0,1,0\nNE,1,0,0,1,1,0,0,1\nNE,0,1,1,0,0,1,1,0\nNE,0,1,0,1,0,1,0,1\n"},
      // No player has a choice: one profile without values.
      {"enumpure/lottery.efg", {}, "NE,\n"},
      {"enumpure/lottery.efg", {"-P"}, "NE,\n"},
      {"enumpure/lottery.efg", {"-S"}, "NE,1\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file + (c.args.empty() ? "" : " " + c.args[0]));
    RunResult r = Solve(ReadTestData(c.file), c.args);
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, c.out) << r;
    EXPECT_EQ(r.err, "") << r;
  }
}

// Payoffs that a double cannot tell apart: the best reply is found by the
// exact values; empty cells pay 0.
TEST(EnumPureGames, PayoffsCloserThanDoublesTell) {
  struct Case {
    std::string game, out;
  };
  const std::string twoByTwo = "NFG 1 R \"\" { \"1\" \"2\" } { 2 2 }\n";
  const std::vector<Case> cases = {
      {twoByTwo + "100000000000000000001 0 100000000000000000000 0 "
                  "100000000000000000000 0 100000000000000000001 0\n",
       "NE,1,0,1,0\nNE,0,1,0,1\n"},
      {twoByTwo + "1/3 5 0.33333333333333333333 5 0 5 0 5\n",
       "NE,1,0,1,0\nNE,1,0,0,1\nNE,0,1,0,1\n"},
      // Outcome 1 in cell (1,1) only; the other cells have none.
      {twoByTwo + "{ { \"\" 1e-30, -1e-30 } } 1 0 0 0\n", "NE,1,0,0,1\nNE,0,1,0,1\n"},
      // Player 3 alone cares, and 1/3 is above the decimal at its second
      // strategy: its lines run across the rows of player 1.
      {"NFG 1 R \"\" { \"1\" \"2\" \"3\" } { 2 2 2 }\n"
       "0 0 1/3 0 0 1/3 0 0 1/3 0 0 1/3 0 0 0.33333333333333333333 0 0 0.33333333333333333333 "
       "0 0 0.33333333333333333333 0 0 0.33333333333333333333\n",
       "NE,1,0,1,0,1,0\nNE,0,1,1,0,1,0\nNE,1,0,0,1,1,0\nNE,0,1,0,1,1,0\n"},
  };
  for (const auto &c : cases) {
    RunResult r = Solve(c.game);
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out, c.out) << c.game;
  }
}

namespace {

// A random table with payoffs 0..3 (many ties), and its pure equilibria by
// brute force, in the order of the contingencies (player 1 fastest).
struct OracleTable {
  std::vector<int> strategies;
  std::vector<std::vector<int>> payoffs; // [contingency][player]

  OracleTable(std::mt19937 &rng, int p_fewest, int p_most) {
    const int players = std::uniform_int_distribution<int>(p_fewest, p_most)(rng);
    long cells = 1;
    for (int pl = 0; pl < players; pl++) {
      strategies.push_back(std::uniform_int_distribution<int>(1, 4)(rng));
      cells *= strategies.back();
    }
    std::uniform_int_distribution<int> payoff(0, 3);
    for (long c = 0; c < cells; c++) {
      payoffs.emplace_back();
      for (int pl = 0; pl < players; pl++) {
        payoffs.back().push_back(payoff(rng));
      }
    }
  }

  std::string File() const {
    std::ostringstream f;
    f << "NFG 1 R \"random\" {";
    for (std::size_t pl = 0; pl < strategies.size(); pl++) {
      f << " \"P" << pl + 1 << "\"";
    }
    f << " } {";
    for (int n : strategies) {
      f << " " << n;
    }
    f << " }\n";
    for (const auto &cell : payoffs) {
      for (int v : cell) {
        f << v << " ";
      }
      f << "\n";
    }
    return f.str();
  }

  long Index(const std::vector<int> &profile) const {
    long index = 0, stride = 1;
    for (std::size_t pl = 0; pl < strategies.size(); pl++) {
      index += profile[pl] * stride;
      stride *= strategies[pl];
    }
    return index;
  }

  std::string Equilibria() const {
    std::string lines;
    std::vector<int> profile(strategies.size(), 0);
    for (long c = 0; c < static_cast<long>(payoffs.size()); c++) {
      long rest = c;
      for (std::size_t pl = 0; pl < strategies.size(); pl++) {
        profile[pl] = rest % strategies[pl];
        rest /= strategies[pl];
      }
      bool nash = true;
      for (std::size_t pl = 0; nash && pl < strategies.size(); pl++) {
        std::vector<int> deviation = profile;
        for (int st = 0; st < strategies[pl]; st++) {
          deviation[pl] = st;
          if (payoffs[Index(deviation)][pl] > payoffs[c][pl]) {
            nash = false;
          }
        }
      }
      if (nash) {
        lines += "NE";
        for (std::size_t pl = 0; pl < strategies.size(); pl++) {
          for (int st = 0; st < strategies[pl]; st++) {
            lines += st == profile[pl] ? ",1" : ",0";
          }
        }
        lines += "\n";
      }
    }
    return lines;
  }
};

// A random tree of perfect information with chance moves and outcomes at
// some inner nodes; every decision node is its own information set.
struct OracleTree {
  struct Node {
    int player = -1;           // -1 terminal, 0 chance, else the mover
    int infoset = 0;           // per player, in preorder
    std::vector<int> children; // node indices
    std::vector<int> weights;  // chance: probability weights
    std::vector<int> payoffs;  // outcome at the node, empty for none
  };
  std::vector<Node> nodes;            // in preorder; 0 is the root
  std::vector<int> infosets{0, 0, 0}; // count per player 1, 2
  std::vector<int> decision;          // decision node of (player, infoset), flattened in order

  explicit OracleTree(std::mt19937 &rng) { Grow(rng, 0); }

  int Grow(std::mt19937 &rng, int depth) {
    const int index = static_cast<int>(nodes.size());
    nodes.emplace_back();
    std::uniform_int_distribution<int> percent(0, 99), payoff(-20, 20);
    // Small enough for the brute force: at most a few thousand profiles.
    const int kind = (depth >= 4 || nodes.size() > 14) ? 100 : percent(rng);
    if (kind < 70 || (index == 0 && kind < 100)) {
      nodes[index].player = kind < 10 ? 0 : 1 + kind % 2;
    }
    if (nodes[index].player < 0 || percent(rng) < 20) {
      nodes[index].payoffs = {payoff(rng), payoff(rng)};
    }
    if (nodes[index].player > 0) {
      nodes[index].infoset = ++infosets[nodes[index].player];
    }
    if (nodes[index].player >= 0) {
      const int branches = std::uniform_int_distribution<int>(1, 3)(rng);
      for (int b = 0; b < branches; b++) {
        nodes[index].weights.push_back(std::uniform_int_distribution<int>(1, 3)(rng));
        const int child = Grow(rng, depth + 1);
        nodes[index].children.push_back(child);
      }
    }
    return index;
  }

  std::string File() const {
    std::ostringstream f;
    f << "EFG 2 R \"random tree\" { \"P1\" \"P2\" }\n\n";
    int outcomes = 0, chanceSets = 0;
    for (const auto &node : nodes) {
      if (node.player < 0) {
        f << "t \"\" ";
      } else if (node.player == 0) {
        int total = 0;
        for (int w : node.weights) {
          total += w;
        }
        f << "c \"\" " << ++chanceSets << " \"\" {";
        for (std::size_t b = 0; b < node.children.size(); b++) {
          f << " \"" << b + 1 << "\" " << node.weights[b] << "/" << total;
        }
        f << " } ";
      } else {
        f << "p \"\" " << node.player << " " << node.infoset << " \"\" {";
        for (std::size_t b = 0; b < node.children.size(); b++) {
          f << " \"" << b + 1 << "\"";
        }
        f << " } ";
      }
      if (node.payoffs.empty()) {
        f << "0\n";
      } else {
        f << ++outcomes << " \"\" { " << node.payoffs[0] << ", " << node.payoffs[1] << " }\n";
      }
    }
    return f.str();
  }

  // The decision nodes in profile order: player 1's information sets, then
  // player 2's.
  std::vector<int> DecisionOrder() const {
    std::vector<int> order;
    for (int pl = 1; pl <= 2; pl++) {
      for (std::size_t n = 0; n < nodes.size(); n++) {
        if (nodes[n].player == pl) {
          order.push_back(static_cast<int>(n));
        }
      }
    }
    return order;
  }

  // The value to both players of the subtree at n under a choice per node.
  std::vector<mpq_class> Value(int n, const std::vector<int> &choice) const {
    const Node &node = nodes[n];
    std::vector<mpq_class> value{0, 0};
    if (!node.payoffs.empty()) {
      value = {node.payoffs[0], node.payoffs[1]};
    }
    if (node.player == 0) {
      int total = 0;
      for (int w : node.weights) {
        total += w;
      }
      for (std::size_t b = 0; b < node.children.size(); b++) {
        std::vector<mpq_class> child = Value(node.children[b], choice);
        for (int pl = 0; pl < 2; pl++) {
          value[pl] += mpq_class(node.weights[b], total) * child[pl];
        }
      }
    } else if (node.player > 0) {
      std::vector<mpq_class> child = Value(node.children[choice[n]], choice);
      for (int pl = 0; pl < 2; pl++) {
        value[pl] += child[pl];
      }
    }
    return value;
  }

  // The lines of the profiles that pass the test, in the tree path's order
  // (the last information set of the last player changing fastest).
  std::string Equilibria(bool p_subgamePerfect) const {
    const std::vector<int> order = DecisionOrder();
    std::vector<int> choice(nodes.size(), 0);
    std::string lines;
    std::function<void(std::size_t)> walk = [&](std::size_t k) {
      if (k < order.size()) {
        for (std::size_t a = 0; a < nodes[order[k]].children.size(); a++) {
          choice[order[k]] = static_cast<int>(a);
          walk(k + 1);
        }
        return;
      }
      if (Passes(choice, p_subgamePerfect)) {
        std::string values;
        for (int n : order) {
          for (std::size_t a = 0; a < nodes[n].children.size(); a++) {
            values += static_cast<int>(a) == choice[n] ? ",1" : ",0";
          }
        }
        lines += "NE," + values.substr(values.empty() ? 0 : 1) + "\n";
      }
    };
    walk(0);
    return lines;
  }

  // Agent form: no gain from one changed choice, valued at the root. Subgame
  // perfection: no gain at any decision node, valued at that node.
  bool Passes(std::vector<int> choice, bool p_subgamePerfect) const {
    for (int n : DecisionOrder()) {
      const int pl = nodes[n].player - 1;
      const int from = p_subgamePerfect ? n : 0;
      const mpq_class current = Value(from, choice)[pl];
      const int chosen = choice[n];
      for (std::size_t a = 0; a < nodes[n].children.size(); a++) {
        choice[n] = static_cast<int>(a);
        if (Value(from, choice)[pl] > current) {
          return false;
        }
      }
      choice[n] = chosen;
    }
    return true;
  }
};

} // namespace

TEST(EnumPureRandom, TablesMatchBruteForce) {
  struct Case {
    unsigned seed;
    int fewest, most, games; // players
  };
  for (const Case &c : {Case{20261226, 2, 3, 150}, Case{1, 1, 1, 20}, Case{4, 4, 4, 40}}) {
    std::mt19937 rng(c.seed);
    for (int game = 0; game < c.games; game++) {
      OracleTable table(rng, c.fewest, c.most);
      SCOPED_TRACE(table.File());
      RunResult r = Solve(table.File());
      ASSERT_EQ(r.status, 0) << r;
      ASSERT_EQ(r.out, table.Equilibria()) << r;
    }
  }
}

TEST(EnumPureRandom, TreesMatchBruteForce) {
  std::mt19937 rng(8);
  for (int game = 0; game < 150; game++) {
    OracleTree tree(rng);
    SCOPED_TRACE(tree.File());
    RunResult plain = Solve(tree.File());
    ASSERT_EQ(plain.status, 0) << plain;
    ASSERT_EQ(plain.out, tree.Equilibria(false)) << plain;

    // The decomposition lists its profiles in its own order.
    RunResult perfect = Solve(tree.File(), {"-P"});
    ASSERT_EQ(perfect.status, 0) << perfect;
    std::vector<std::string> found = Lines(perfect.out), expected = Lines(tree.Equilibria(true));
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(found, expected) << perfect;
    ASSERT_FALSE(found.empty());
  }
}
