// What the zelvon-lp tests check results against, computed without the
// program's linear programs: the value of a zero-sum table by enumerating
// square subsystems exactly, the regrets of a behaviour profile by trying
// best response of each player, and random constant-sum
// tables and perfect-recall trees (fixed seeds) as game files.

#ifndef ZELVON_TESTS_TOOLS_LP_LP_ORACLE_H
#define ZELVON_TESTS_TOOLS_LP_LP_ORACLE_H

#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../common/test_games.h"
#include "libzelvon/game.h"
#include "libzelvon/rational.h"

namespace LpTest {

using CliTest::Lines;

using Zelvon::Rational;
using RationalMatrix = std::vector<std::vector<Rational>>;

// The values after the label of a result line, read exactly.
inline std::vector<Rational> LineValues(const std::string &line) {
  std::vector<Rational> values;
  const size_t comma = line.find(',');
  if (comma == std::string::npos) {
    return values;
  }
  std::istringstream in(line.substr(comma + 1));
  for (std::string field; std::getline(in, field, ',');) {
    values.push_back(Zelvon::ToRational(field));
  }
  return values;
}

// Solves M z = r (square) exactly; false when M is singular.
inline bool SolveSquare(RationalMatrix M, std::vector<Rational> r, std::vector<Rational> &z) {
  const size_t n = r.size();
  for (size_t col = 0; col < n; col++) {
    size_t pivot = col;
    while (pivot < n && M[pivot][col] == Rational(0)) {
      pivot++;
    }
    if (pivot == n) {
      return false;
    }
    std::swap(M[pivot], M[col]);
    std::swap(r[pivot], r[col]);
    for (size_t row = 0; row < n; row++) {
      if (row == col || M[row][col] == Rational(0)) {
        continue;
      }
      const Rational factor = M[row][col] / M[col][col];
      for (size_t k = col; k < n; k++) {
        M[row][k] -= factor * M[col][k];
      }
      r[row] -= factor * r[col];
    }
  }
  z.resize(n);
  for (size_t i = 0; i < n; i++) {
    z[i] = r[i] / M[i][i];
  }
  return true;
}

inline void Subsets(int n, int size, std::vector<std::vector<int>> &out) {
  std::vector<int> pick;
  std::function<void(int)> grow = [&](int next) {
    if (static_cast<int>(pick.size()) == size) {
      out.push_back(pick);
      return;
    }
    for (int i = next; i < n; i++) {
      pick.push_back(i);
      grow(i + 1);
      pick.pop_back();
    }
  };
  grow(0);
}

// The value for the row player of the zero-sum table u[row][column]: the
// best guarantee over the extreme points of the row player's optimal
// strategies, each the solution of a square system on a row support and as
// many columns made tight.
inline Rational TableValue(const RationalMatrix &u) {
  const int m = static_cast<int>(u.size()), k = static_cast<int>(u[0].size());
  bool found = false;
  Rational best(0);
  for (int s = 1; s <= std::min(m, k); s++) {
    std::vector<std::vector<int>> rows, cols;
    Subsets(m, s, rows);
    Subsets(k, s, cols);
    for (const auto &S : rows) {
      for (const auto &C : cols) {
        // Unknowns x_S and v: sum x = 1; for each tight column, x.u_c - v = 0.
        RationalMatrix M(static_cast<size_t>(s + 1),
                         std::vector<Rational>(static_cast<size_t>(s + 1)));
        std::vector<Rational> r(static_cast<size_t>(s + 1), Rational(0));
        for (int a = 0; a < s; a++) {
          M[0][a] = Rational(1);
        }
        r[0] = Rational(1);
        for (int c = 0; c < s; c++) {
          for (int a = 0; a < s; a++) {
            M[c + 1][a] = u[S[a]][C[c]];
          }
          M[c + 1][s] = Rational(-1);
        }
        std::vector<Rational> z;
        if (!SolveSquare(M, r, z)) {
          continue;
        }
        bool nonnegative = true;
        for (int a = 0; a < s; a++) {
          nonnegative = nonnegative && z[a] >= Rational(0);
        }
        if (!nonnegative) {
          continue;
        }
        Rational guarantee(0);
        for (int col = 0; col < k; col++) {
          Rational sum(0);
          for (int a = 0; a < s; a++) {
            sum += z[a] * u[S[a]][col];
          }
          if (col == 0 || sum < guarantee) {
            guarantee = sum;
          }
        }
        if (!found || best < guarantee) {
          best = guarantee;
          found = true;
        }
      }
    }
  }
  return best;
}

// A behaviour profile of a tree, flat in the order player, information set,
// action; values as printed.
class TreeProfile {
public:
  TreeProfile(const Zelvon::Game &game, const std::vector<Rational> &values) : m_game(game) {
    size_t next = 0;
    for (int pl = 1; pl <= game->NumPlayers(); pl++) {
      const Zelvon::GamePlayer player = game->GetPlayer(pl);
      m_probs.emplace_back();
      for (int h = 1; h <= player->NumInfosets(); h++) {
        m_probs.back().emplace_back();
        for (int a = 1; a <= player->GetInfoset(h)->NumActions(); a++) {
          m_probs.back().back().push_back(next < values.size() ? values[next] : Rational(-1));
          next++;
        }
      }
    }
    m_length = next;
  }

  size_t Length() const { return m_length; }

  // Every set's probabilities are at least -tolerance and add up to 1
  // within tolerance.
  bool IsDistribution(const Rational &tolerance) const {
    for (const auto &player : m_probs) {
      for (const auto &set : player) {
        Rational sum(0);
        for (const Rational &p : set) {
          if (p < -tolerance) {
            return false;
          }
          sum += p;
        }
        if (sum - Rational(1) > tolerance || Rational(1) - sum > tolerance) {
          return false;
        }
      }
    }
    return true;
  }

  // Player pl's payoff under the profile.
  Rational Payoff(int pl) const { return Value(m_game->GetRoot(), pl); }

  // The largest gain of player pl over its pure behaviour strategies: its
  // best-response payoff (perfect recall lets the choices at the sets below
  // one action be optimised together) less its payoff.
  Rational Regret(int pl) const {
    return BestResponse(pl, {{m_game->GetRoot(), Rational(1)}}) - Payoff(pl);
  }

private:
  Zelvon::Game m_game;
  std::vector<std::vector<std::vector<Rational>>> m_probs;
  size_t m_length = 0;

  using Weighted = std::vector<std::pair<Zelvon::GameNode, Rational>>;

  // The best that pl can collect from nodes sharing one history of its own
  // moves, each weighted by the probability that chance and the other
  // player reach it.
  Rational BestResponse(int pl, Weighted nodes) const {
    Rational total(0);
    std::map<int, Weighted> sets;
    while (!nodes.empty()) {
      const auto [n, w] = nodes.back();
      nodes.pop_back();
      if (w == Rational(0)) {
        continue;
      }
      if (n->GetOutcome()) {
        total += w * n->GetOutcome()->GetPayoff<Rational>(pl);
      }
      if (n->NumChildren() == 0) {
        continue;
      }
      const Zelvon::GameInfoset set = n->GetInfoset();
      const int owner = set->GetPlayer()->GetNumber();
      if (owner == pl) {
        sets[set->GetNumber()].push_back({n, w});
        continue;
      }
      for (int a = 1; a <= n->NumChildren(); a++) {
        const Rational prob = owner == 0 ? set->GetActionProb<Rational>(a)
                                         : m_probs[owner - 1][set->GetNumber() - 1][a - 1];
        nodes.push_back({n->GetChild(a), w * prob});
      }
    }
    for (const auto &[number, members] : sets) {
      Rational best(0);
      for (int a = 1; a <= members.front().first->NumChildren(); a++) {
        Weighted next;
        for (const auto &[n, w] : members) {
          next.push_back({n->GetChild(a), w});
        }
        const Rational value = BestResponse(pl, next);
        if (a == 1 || best < value) {
          best = value;
        }
      }
      total += best;
    }
    return total;
  }

  Rational Value(const Zelvon::GameNode &n, int pl) const {
    Rational value(0);
    if (n->GetOutcome()) {
      value = n->GetOutcome()->GetPayoff<Rational>(pl);
    }
    if (n->NumChildren() == 0) {
      return value;
    }
    const Zelvon::GameInfoset set = n->GetInfoset();
    const int owner = set->GetPlayer()->GetNumber();
    for (int a = 1; a <= n->NumChildren(); a++) {
      Rational prob;
      if (owner == 0) {
        prob = set->GetActionProb<Rational>(a);
      } else {
        prob = m_probs[owner - 1][set->GetNumber() - 1][a - 1];
      }
      if (prob != Rational(0)) {
        value += prob * Value(n->GetChild(a), pl);
      }
    }
    return value;
  }
};

// A random constant-sum table: player 1's payoffs in -range..range, player
// 2's the constant minus them; written with the payoff-list body.
struct ConstSumTable {
  int m, k;
  RationalMatrix u1; // u1[row][column]
  std::string text;
};

inline ConstSumTable RandomConstSumTable(std::mt19937 &rng, int m, int k, int range, int constant) {
  ConstSumTable t{
      m, k, RationalMatrix(static_cast<size_t>(m), std::vector<Rational>(static_cast<size_t>(k))),
      ""};
  std::uniform_int_distribution<int> pay(-range, range);
  std::ostringstream text;
  text << "NFG 1 R \"random\" { \"P1\" \"P2\" } { " << m << " " << k << " }\n\n";
  for (int col = 0; col < k; col++) {
    for (int row = 0; row < m; row++) {
      const int u = pay(rng);
      t.u1[row][col] = Rational(u);
      text << u << " " << constant - u << " ";
    }
    text << "\n";
  }
  t.text = text.str();
  return t;
}

// A random two-player constant-sum tree with perfect recall: chance moves
// (some branches of probability 0), outcomes at interior nodes (zero-sum)
// and at every leaf (summing to `constant`), information sets joining
// nodes of a player with the same own history.
class RandomConstSumTree {
public:
  RandomConstSumTree(unsigned seed, int depth, int constant) : m_rng(seed), m_constant(constant) {
    std::ostringstream body;
    Node(body, depth, {"", ""});
    m_text = "EFG 2 R \"random tree\" { \"P1\" \"P2\" }\n\"\"\n\n" + body.str();
  }
  const std::string &Text() const { return m_text; }

private:
  std::mt19937 m_rng;
  int m_constant;
  int m_outcomes = 0, m_chanceSets = 0;
  std::map<std::string, int> m_sets[2];
  std::string m_text;

  int Draw(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

  std::string Outcome(bool leaf) {
    if (!leaf && Draw(0, 2) != 0) {
      return "0";
    }
    const int u = Draw(-4, 4);
    const int v = leaf ? m_constant - u : -u;
    return std::to_string(++m_outcomes) + " \"\" { " + std::to_string(u) + ", " +
           std::to_string(v) + " }";
  }

  static std::string Actions(int count) {
    std::string list = "{ ";
    for (int a = 1; a <= count; a++) {
      list += "\"a" + std::to_string(a) + "\" ";
    }
    return list + "}";
  }

  void Node(std::ostringstream &out, int depth, std::vector<std::string> history) {
    const int kind = depth == 0 ? 0 : Draw(0, 5);
    if (kind == 0) {
      out << "t \"\" " << Outcome(true) << "\n";
      return;
    }
    if (kind == 1) {
      const int count = Draw(2, 3);
      static const char *probs[2][3] = {{"1/3", "2/3", ""}, {"1/2", "1/2", "0"}};
      out << "c \"\" " << ++m_chanceSets << " \"\" { ";
      for (int a = 0; a < count; a++) {
        out << "\"c" << a + 1 << "\" " << probs[count - 2][a] << " ";
      }
      out << "} " << Outcome(false) << "\n";
      for (int a = 0; a < count; a++) {
        Node(out, depth - 1, history);
      }
      return;
    }
    const int pl = kind <= 3 ? 1 : 2;
    const int count = Draw(2, 3);
    // Nodes with the same own history, action count and a shared draw form
    // one information set.
    const std::string key =
        history[pl - 1] + "|" + std::to_string(count) + "|" + std::to_string(Draw(0, 1));
    auto &sets = m_sets[pl - 1];
    if (sets.find(key) == sets.end()) {
      const int number = static_cast<int>(sets.size()) + 1;
      sets[key] = number;
    }
    const int set = sets[key];
    out << "p \"\" " << pl << " " << set << " \"\" " << Actions(count) << " " << Outcome(false)
        << "\n";
    for (int a = 1; a <= count; a++) {
      std::vector<std::string> next = history;
      next[pl - 1] += "(" + std::to_string(set) + "," + std::to_string(a) + ")";
      Node(out, depth - 1, next);
    }
  }
};

} // namespace LpTest

#endif // ZELVON_TESTS_TOOLS_LP_LP_ORACLE_H
