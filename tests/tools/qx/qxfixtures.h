// Games and an independent equilibrium check for the toolkit's tests.

#ifndef ZELVON_TESTS_TOOLS_QX_QXFIXTURES_H
#define ZELVON_TESTS_TOOLS_QX_QXFIXTURES_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "tools/qx/nfgame.h"

namespace qxtest {

// A table: counts per player and, player-major, one payoff per pure profile
// with player 0's strategy varying fastest.
struct Table {
  std::vector<int> actions;
  std::vector<double> payoffs;

  int players() const { return static_cast<int>(actions.size()); }
  int profiles() const {
    int count = 1;
    for (int a : actions)
      count *= a;
    return count;
  }
  int total() const {
    int count = 0;
    for (int a : actions)
      count += a;
    return count;
  }
  std::unique_ptr<nfgame> game() const {
    cvector values(static_cast<int>(payoffs.size()));
    for (size_t i = 0; i < payoffs.size(); i++)
      values[static_cast<int>(i)] = payoffs[i];
    return std::make_unique<nfgame>(players(), actions.data(), values);
  }
};

inline Table RandomToolkitTable(std::vector<int> p_actions, unsigned p_seed) {
  Table table{p_actions, {}};
  std::mt19937 engine(p_seed);
  std::uniform_int_distribution<int> draw(0, 20);
  table.payoffs.resize(static_cast<size_t>(table.players()) * table.profiles());
  for (double &x : table.payoffs)
    x = draw(engine);
  return table;
}

// Two-player table from row-major bimatrices a (row player) and b.
inline Table Bimatrix(int p_rows, int p_cols, const std::vector<double> &a,
                      const std::vector<double> &b) {
  Table table{{p_rows, p_cols}, std::vector<double>(2 * p_rows * p_cols)};
  for (int r = 0; r < p_rows; r++) {
    for (int c = 0; c < p_cols; c++) {
      table.payoffs[r + c * p_rows] = a[r * p_cols + c];
      table.payoffs[p_rows * p_cols + r + c * p_rows] = b[r * p_cols + c];
    }
  }
  return table;
}

// A table from a payoff list in the order of the table file: profile by
// profile (player 0's strategy fastest), each profile's payoffs by player.
inline Table FromPayoffList(std::vector<int> p_actions, const std::vector<double> &p_list) {
  Table table{p_actions, std::vector<double>(p_list.size())};
  const int n = table.players(), profiles = table.profiles();
  for (int index = 0; index < profiles; index++) {
    for (int p = 0; p < n; p++)
      table.payoffs[static_cast<size_t>(p) * profiles + index] = p_list[index * n + p];
  }
  return table;
}

// Three-player matching pennies: player 1 wants to match player 2, player 2
// to match player 3, player 3 to differ from player 1. The only equilibrium
// has everyone mixing half and half.
inline Table CyclicPennies() {
  Table table{{2, 2, 2}, std::vector<double>(24)};
  for (int index = 0; index < 8; index++) {
    const int s1 = index % 2, s2 = (index / 2) % 2, s3 = index / 4;
    table.payoffs[index] = (s1 == s2);
    table.payoffs[8 + index] = (s2 == s3);
    table.payoffs[16 + index] = (s3 != s1);
  }
  return table;
}

// The payoff to player p of each of its pure strategies against sigma,
// summed over every pure profile.
inline std::vector<double> StrategyValues(const Table &t, const std::vector<double> &sigma, int p) {
  const int n = t.players();
  std::vector<int> offset(n, 0);
  for (int q = 1; q < n; q++)
    offset[q] = offset[q - 1] + t.actions[q - 1];
  std::vector<double> values(t.actions[p], 0.0);
  std::vector<int> profile(n, 0);
  for (int index = 0; index < t.profiles(); index++) {
    int rest = index;
    for (int q = 0; q < n; q++) {
      profile[q] = rest % t.actions[q];
      rest /= t.actions[q];
    }
    double weight = 1.0;
    for (int q = 0; q < n; q++) {
      if (q != p)
        weight *= sigma[offset[q] + profile[q]];
    }
    values[profile[p]] += weight * t.payoffs[static_cast<size_t>(p) * t.profiles() + index];
  }
  return values;
}

// The largest gain from a pure deviation; infinity when sigma is no profile.
inline double Regret(const Table &t, const std::vector<double> &sigma) {
  double regret = 0.0;
  int first = 0;
  for (int p = 0; p < t.players(); p++) {
    double sum = 0.0;
    for (int k = 0; k < t.actions[p]; k++) {
      if (sigma[first + k] < -1e-9)
        return INFINITY;
      sum += sigma[first + k];
    }
    if (std::fabs(sum - 1.0) > 1e-7)
      return INFINITY;
    const std::vector<double> values = StrategyValues(t, sigma, p);
    double expected = 0.0;
    for (int k = 0; k < t.actions[p]; k++)
      expected += sigma[first + k] * values[k];
    regret = std::max(regret, *std::max_element(values.begin(), values.end()) - expected);
    first += t.actions[p];
  }
  return regret;
}

inline std::vector<double> ToStd(const cvector &v) {
  std::vector<double> out(v.getm());
  for (int i = 0; i < v.getm(); i++)
    out[i] = v[i];
  return out;
}

inline cvector ToCvector(const std::vector<double> &v) {
  cvector out(static_cast<int>(v.size()));
  for (size_t i = 0; i < v.size(); i++)
    out[static_cast<int>(i)] = v[i];
  return out;
}

} // namespace qxtest

#endif // ZELVON_TESTS_TOOLS_QX_QXFIXTURES_H
