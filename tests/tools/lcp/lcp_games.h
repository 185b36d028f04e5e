// Games and checks for the zelvon-lcp tests: games written as file text
// (textbook tables, random tables and random perfect-recall trees from fixed
// seeds), the parsing of "NE" lines, and equilibrium checks with the
// library's own payoffs.

#ifndef ZELVON_TESTS_TOOLS_LCP_LCP_GAMES_H
#define ZELVON_TESTS_TOOLS_LCP_LCP_GAMES_H

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../common/test_games.h"
#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "libzelvon/rational.h"

namespace LcpTest {

using CliTest::BimatrixText;
using CliTest::NashLines;
using CliTest::ReadGameText;

// A sequential battle of the sexes: player 2 sees nothing of player 1's
// choice; three equilibria, two pure and one mixed.
inline const std::string SequentialBoS = "EFG 2 R \"simple\" { \"1\" \"2\" }\n\n"
                                         "p \"\" 1 1 \"\" { \"L\" \"R\" } 0\n"
                                         "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                                         "t \"\" 1 \"\" { 2, 1 }\n"
                                         "t \"\" 2 \"\" { 0, 0 }\n"
                                         "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                                         "t \"\" 3 \"\" { 0, 0 }\n"
                                         "t \"\" 4 \"\" { 1, 2 }\n";

// A two-player table with payoffs drawn from lo..hi with mt19937's raw output
// (the same games on every platform), player 1's table first, row by row:
// the golden games are drawn so.
inline std::string RandomBimatrixText(std::uint32_t seed, int n1, int n2, int lo, int hi) {
  std::mt19937 gen(seed);
  std::vector<std::vector<std::string>> u1(n1, std::vector<std::string>(n2)), u2 = u1;
  for (auto *u : {&u1, &u2}) {
    for (auto &row : *u) {
      for (auto &entry : row) {
        entry =
            std::to_string(lo + static_cast<int>(gen() % static_cast<std::uint32_t>(hi - lo + 1)));
      }
    }
  }
  return BimatrixText(u1, u2);
}

// A random two-player tree of perfect recall: moves of both players and of
// chance down to `depth` levels, outcomes at interior nodes and at some
// leaves, leaves without outcomes. Each personal move either starts a new
// information set or joins an open set of the same player whose members all
// share the player's history (same own sequence) and the same number of
// actions, which keeps recall perfect.
class RandomRecallTree {
public:
  RandomRecallTree(std::uint32_t seed, int depth) : m_gen(seed), m_depth(depth) {}

  std::string File() {
    std::string body;
    Node(body, 0, {"", "", ""});
    std::string file = "EFG 2 R \"random\" { \"1\" \"2\" }\n\n" + body;
    return file;
  }

private:
  struct Set {
    int player, number, actions;
    std::string history; // the player's own sequence leading to it
    int depth;           // the depth of its members, so no member precedes another
  };
  std::mt19937 m_gen;
  int m_depth;
  std::vector<Set> m_sets;
  int m_outcomes = 0;
  int m_infosets[3] = {0, 0, 0};

  int Draw(int n) { return static_cast<int>(m_gen() % static_cast<std::uint32_t>(n)); }

  std::string Outcome() {
    if (Draw(3) == 0) {
      return " 0";
    }
    m_outcomes++;
    return " " + std::to_string(m_outcomes) + " \"\" { " + std::to_string(Draw(11) - 3) + ", " +
           std::to_string(Draw(11) - 3) + " }";
  }

  void Node(std::string &out, int level, const std::vector<std::string> &history) {
    if (level >= m_depth || (level > 0 && Draw(5) == 0)) {
      if (Draw(3) == 0) {
        out += "t \"\" 0\n";
      } else {
        m_outcomes++;
        out += "t \"\" " + std::to_string(m_outcomes) + " \"\" { " + std::to_string(Draw(11) - 3) +
               ", " + std::to_string(Draw(11) - 3) + " }\n";
      }
      return;
    }
    const int kind = Draw(5); // 0: chance, 1-2: player 1, 3-4: player 2
    if (kind == 0) {
      const int n = 2 + Draw(2);
      std::vector<int> weights;
      int total = 0;
      for (int i = 0; i < n; i++) {
        weights.push_back(1 + Draw(4));
        total += weights.back();
      }
      out += "c \"\" " + std::to_string(++m_infosets[0]) + " \"\" {";
      for (int i = 0; i < n; i++) {
        out += " \"\" " + std::to_string(weights[i]) + "/" + std::to_string(total);
      }
      out += " }" + Outcome() + "\n";
      for (int i = 0; i < n; i++) {
        Node(out, level + 1, history);
      }
      return;
    }
    const int pl = (kind <= 2) ? 1 : 2;
    int chosen = -1;
    for (std::size_t s = 0; s < m_sets.size(); s++) {
      const Set &set = m_sets[s];
      if (set.player == pl && set.history == history[pl] && set.depth == level && Draw(2) == 0) {
        chosen = static_cast<int>(s);
        break;
      }
    }
    if (chosen < 0) {
      m_sets.push_back({pl, ++m_infosets[pl], 2 + Draw(2), history[pl], level});
      chosen = static_cast<int>(m_sets.size()) - 1;
    }
    const Set set = m_sets[chosen];
    out += "p \"\" " + std::to_string(pl) + " " + std::to_string(set.number) + " \"\" {";
    for (int a = 0; a < set.actions; a++) {
      out += " \"\"";
    }
    out += " }" + Outcome() + "\n";
    for (int a = 0; a < set.actions; a++) {
      std::vector<std::string> next = history;
      next[pl] += "/" + std::to_string(set.number) + ":" + std::to_string(a);
      Node(out, level + 1, next);
    }
  }
};

} // namespace LcpTest

#endif // ZELVON_TESTS_TOOLS_LCP_LCP_GAMES_H
