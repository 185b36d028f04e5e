// Test helpers for bimatrix games: random games from a fixed seed, the
// extreme equilibria that Debian's lrsnash prints for a game, and an exact
// equilibrium check.
//
// Equilibria are compared as reduced fraction text ("1/2", "0"), the form
// both lrsnash and the tool print.

#ifndef ZELVON_TESTS_TOOLS_ENUMMIXED_BIMATRIX_ORACLE_H
#define ZELVON_TESTS_TOOLS_ENUMMIXED_BIMATRIX_ORACLE_H

#include <gmpxx.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "tools/enummixed/lrsnash.h"

namespace EnumTest {

using Profile = std::vector<std::string>; // x then y
using ProfileSet = std::set<Profile>;

inline std::string Canonical(const std::string &text) {
  mpq_class q(text, 10);
  q.canonicalize();
  return q.get_str();
}

// Payoffs drawn uniformly from `values` with mt19937's raw output, so the
// games are the same on every platform.
inline TextBimatrix RandomGame(std::uint32_t seed, int n1, int n2,
                               const std::vector<std::string> &values) {
  std::mt19937 gen(seed);
  TextBimatrix game;
  game.payoff1.assign(n1, std::vector<std::string>(n2));
  game.payoff2.assign(n1, std::vector<std::string>(n2));
  for (auto *table : {&game.payoff1, &game.payoff2}) {
    for (auto &row : *table) {
      for (auto &entry : row) {
        entry = values[gen() % values.size()];
      }
    }
  }
  return game;
}

inline std::vector<std::string> IntegerRange(int lo, int hi) {
  std::vector<std::string> values;
  for (int v = lo; v <= hi; ++v) {
    values.push_back(std::to_string(v));
  }
  return values;
}

// Payoff values that random games draw from, by the kind of game they make.
struct PayoffFamily {
  const char *name;
  std::vector<std::string> values;
};

inline std::vector<PayoffFamily> PayoffFamilies() {
  return {
      {"wide integers", IntegerRange(-20, 20)},
      {"degenerate integers", IntegerRange(0, 2)},
      {"binary", IntegerRange(0, 1)},
      {"fractions", {"1/2", "-3/4", "5/3", "0", "7/6", "-2/5", "11/7", "3"}},
  };
}

inline ProfileSet ToolEquilibria(const TextBimatrix &game) {
  ProfileSet found;
  EnumerateExtremeEquilibria(game, [&](const Profile &x, const Profile &y) {
    Profile p = x;
    p.insert(p.end(), y.begin(), y.end());
    if (!found.insert(p).second) {
      throw std::runtime_error("equilibrium reported twice");
    }
  });
  return found;
}

inline std::string LrsnashInput(const TextBimatrix &game) {
  std::ostringstream text;
  text << game.payoff1.size() << " " << game.payoff1[0].size() << "\n\n";
  for (auto *table : {&game.payoff1, &game.payoff2}) {
    for (auto &row : *table) {
      for (auto &entry : row) {
        text << entry << " ";
      }
      text << "\n";
    }
    text << "\n";
  }
  return text.str();
}

// The extreme equilibria lrsnash prints: within a block of lines (blocks end
// at an empty line), every line "1 x... payoff" pairs with every line
// "2 y... payoff".
inline ProfileSet LrsnashEquilibria(const TextBimatrix &game) {
  char path[] = "/tmp/zelvon-lrsnash-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) {
    throw std::runtime_error("cannot create a temporary file");
  }
  close(fd);
  {
    std::ofstream file(path);
    file << LrsnashInput(game);
  }
  std::string command = std::string("/usr/bin/lrsnash ") + path + " 2>/dev/null";
  FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    std::remove(path);
    throw std::runtime_error("cannot run lrsnash");
  }
  std::string output;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
    output.append(buffer, got);
  }
  int status = pclose(pipe);
  std::remove(path);
  if (status != 0) {
    throw std::runtime_error("lrsnash failed");
  }

  const size_t n1 = game.payoff1.size(), n2 = game.payoff1[0].size();
  ProfileSet result;
  std::vector<Profile> xs, ys;
  auto closeBlock = [&]() {
    for (auto &x : xs) {
      for (auto &y : ys) {
        Profile p = x;
        p.insert(p.end(), y.begin(), y.end());
        result.insert(p);
      }
    }
    xs.clear();
    ys.clear();
  };
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string player;
    if (!(words >> player)) {
      closeBlock();
      continue;
    }
    if (player != "1" && player != "2") {
      continue;
    }
    Profile p;
    std::string w;
    while (words >> w) {
      p.push_back(Canonical(w));
    }
    p.pop_back(); // the payoff
    if (p.size() != (player == "1" ? n1 : n2)) {
      throw std::runtime_error("unexpected lrsnash line: " + line);
    }
    (player == "1" ? xs : ys).push_back(p);
  }
  closeBlock();
  return result;
}

// Empty when the profile is a Nash equilibrium of the game, else the reason.
inline std::string EquilibriumFailure(const TextBimatrix &game, const Profile &profile) {
  const size_t n1 = game.payoff1.size(), n2 = game.payoff1[0].size();
  if (profile.size() != n1 + n2) {
    return "wrong length";
  }
  std::vector<mpq_class> x(n1), y(n2);
  mpq_class sx = 0, sy = 0;
  for (size_t s = 0; s < n1; ++s) {
    x[s] = mpq_class(profile[s]);
    sx += x[s];
  }
  for (size_t t = 0; t < n2; ++t) {
    y[t] = mpq_class(profile[n1 + t]);
    sy += y[t];
  }
  if (sx != 1 || sy != 1) {
    return "probabilities do not sum to 1";
  }
  std::vector<mpq_class> value1(n1, 0), value2(n2, 0);
  for (size_t s = 0; s < n1; ++s) {
    for (size_t t = 0; t < n2; ++t) {
      value1[s] += mpq_class(game.payoff1[s][t]) * y[t];
      value2[t] += mpq_class(game.payoff2[s][t]) * x[s];
    }
  }
  mpq_class best1 = value1[0], best2 = value2[0];
  for (auto &v : value1)
    best1 = std::max(best1, v);
  for (auto &v : value2)
    best2 = std::max(best2, v);
  for (size_t s = 0; s < n1; ++s) {
    if (x[s] < 0 || (x[s] > 0 && value1[s] != best1)) {
      return "player 1 strategy " + std::to_string(s + 1) + " is no best response";
    }
  }
  for (size_t t = 0; t < n2; ++t) {
    if (y[t] < 0 || (y[t] > 0 && value2[t] != best2)) {
      return "player 2 strategy " + std::to_string(t + 1) + " is no best response";
    }
  }
  return "";
}

} // namespace EnumTest

#endif // ZELVON_TESTS_TOOLS_ENUMMIXED_BIMATRIX_ORACLE_H
