// The golden runs of the solvers: fixed random tables and trees (written as
// game files under tests/data/golden/games) and, for each, the programs and
// options whose complete output was recorded under tests/data/golden/out.
// golden-record writes both; golden_test runs every case again and compares
// standard output, standard error and exit status byte for byte.
//
// The recorded files are the reference: record them once, from a build whose
// results are trusted, and never again to make a changed result pass.

#ifndef ZELVON_TESTS_TOOLS_GOLDEN_GOLDEN_CASES_H
#define ZELVON_TESTS_TOOLS_GOLDEN_GOLDEN_CASES_H

#include <cstdint>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../lcp/lcp_games.h"
#include "../lp/lp_oracle.h"

namespace Golden {

// What an input is, which decides the checks of its "NE" lines.
// Deep trees are run by the sequence-form programs only.
enum class Kind {
  Table,
  ConstSumTable,
  Tree,
  ConstSumTree,
  DeepTree,
  DeepConstSumTree,
  ManyPlayers
};

struct Input {
  std::string name; // file name under games/
  Kind kind;
  std::string text;
};

struct Case {
  std::string program;           // e.g. "zelvon-lcp"
  std::vector<std::string> args; // after -q
  std::string input;             // file name under games/
  std::string output;            // file stem under out/
};

// gtest's name of a case in messages.
inline void PrintTo(const Case &c, std::ostream *os) { *os << c.output; }

// A table of `players` players with the given strategy counts and payoffs in
// lo..hi, outcome-free payoff list.
inline std::string ManyPlayerTable(std::uint32_t seed, const std::vector<int> &counts, int lo,
                                   int hi) {
  std::mt19937 gen(seed);
  std::ostringstream file;
  file << "NFG 1 R \"many\" {";
  for (size_t pl = 1; pl <= counts.size(); pl++) {
    file << " \"" << pl << "\"";
  }
  file << " } {";
  long cells = 1;
  for (int n : counts) {
    file << " " << n;
    cells *= n;
  }
  file << " }\n";
  for (long c = 0; c < cells; c++) {
    for (size_t pl = 0; pl < counts.size(); pl++) {
      file << lo + static_cast<int>(gen() % static_cast<std::uint32_t>(hi - lo + 1)) << " ";
    }
    file << "\n";
  }
  return file.str();
}

// A table with fractional and decimal payoffs.
inline std::string FractionalTable(std::uint32_t seed, int n1, int n2) {
  std::mt19937 gen(seed);
  static const char *texts[] = {"1/3", "-2/7", "2.5", "-0.75", "4",
                                "-3",  "5/6",  "0",   "1e1",   "-11/4"};
  std::vector<std::vector<std::string>> u1(n1, std::vector<std::string>(n2)), u2 = u1;
  for (auto *u : {&u1, &u2}) {
    for (auto &row : *u) {
      for (auto &entry : row) {
        entry = texts[gen() % 10];
      }
    }
  }
  return LcpTest::BimatrixText(u1, u2);
}

inline std::string ReadFile(const std::string &path);

inline std::vector<Input> Inputs() {
  std::vector<Input> inputs;
  const struct {
    int n1, n2, range;
  } tables[] = {{2, 2, 50}, {3, 3, 50}, {4, 5, 50}, {5, 5, 2}, {6, 6, 50},
                {7, 4, 1},  {8, 8, 50}, {6, 7, 50}, {9, 9, 3}};
  int k = 0;
  for (const auto &t : tables) {
    ++k;
    inputs.push_back(
        {"table-" + std::to_string(k) + ".nfg", Kind::Table,
         LcpTest::RandomBimatrixText(100 + k, t.n1, t.n2, t.range == 1 ? 0 : -t.range, t.range)});
  }
  inputs.push_back({"table-fractions.nfg", Kind::Table, FractionalTable(7, 4, 4)});

  const struct {
    int m, k, range, constant;
  } constSum[] = {{3, 3, 50, 0}, {5, 4, 3, 5}, {8, 8, 50, 0}, {12, 10, 50, 7}, {20, 20, 50, 0}};
  std::mt19937 rng(2026);
  k = 0;
  for (const auto &t : constSum) {
    ++k;
    inputs.push_back({"constsum-" + std::to_string(k) + ".nfg", Kind::ConstSumTable,
                      LpTest::RandomConstSumTable(rng, t.m, t.k, t.range, t.constant).text});
  }

  for (std::uint32_t seed = 1; seed <= 8; seed++) {
    inputs.push_back(
        {"tree-" + std::to_string(seed) + ".efg", Kind::Tree,
         LcpTest::RandomRecallTree(300 + seed, 2 + static_cast<int>(seed % 2)).File()});
  }
  inputs.push_back({"tree-deep.efg", Kind::DeepTree, LcpTest::RandomRecallTree(305, 4).File()});
  for (std::uint32_t seed = 1; seed <= 6; seed++) {
    inputs.push_back(
        {"constsum-tree-" + std::to_string(seed) + ".efg", Kind::ConstSumTree,
         LpTest::RandomConstSumTree(400 + seed, 2 + static_cast<int>(seed % 3), seed % 2 ? 0 : 3)
             .Text()});
  }
  inputs.push_back({"constsum-tree-deep.efg", Kind::DeepConstSumTree,
                    LpTest::RandomConstSumTree(407, 6, 0).Text()});

  inputs.push_back({"pivot-failure.efg", Kind::DeepTree,
                    ReadFile(std::string(ZELVON_TEST_DATA) + "/lcp/double-pivot-failure.efg")});

  inputs.push_back({"players-3.nfg", Kind::ManyPlayers, ManyPlayerTable(501, {3, 3, 3}, 0, 3)});
  inputs.push_back({"players-3b.nfg", Kind::ManyPlayers, ManyPlayerTable(502, {4, 3, 2}, 0, 2)});
  inputs.push_back({"players-4.nfg", Kind::ManyPlayers, ManyPlayerTable(503, {2, 2, 2, 2}, 0, 1)});
  return inputs;
}

inline std::string Stem(const std::string &name) { return name.substr(0, name.rfind('.')); }

inline std::vector<Case> Cases(const std::vector<Input> &inputs) {
  std::vector<Case> cases;
  auto add = [&](const std::string &program, const std::vector<std::string> &args,
                 const Input &input) {
    std::string tag;
    for (const std::string &arg : args) {
      tag += (arg[0] == '-' ? arg.substr(1) : arg);
    }
    cases.push_back({program, args, input.name,
                     program.substr(7) + "/" + Stem(input.name) + (tag.empty() ? "" : "." + tag)});
  };
  for (const Input &input : inputs) {
    switch (input.kind) {
    case Kind::Table:
      add("zelvon-lcp", {}, input);
      add("zelvon-lcp", {"-d", "6"}, input);
      add("zelvon-enummixed", {}, input);
      add("zelvon-enummixed", {"-d", "10"}, input);
      add("zelvon-enummixed", {"-d", "6", "-c"}, input);
      add("zelvon-enummixed", {"-D"}, input);
      add("zelvon-enumpure", {}, input);
      if (input.name == "table-2.nfg") {
        add("zelvon-lcp", {"-D"}, input);
        add("zelvon-lcp", {"-d", "4", "-D"}, input);
      }
      break;
    case Kind::ConstSumTable:
      add("zelvon-lp", {}, input);
      add("zelvon-lp", {"-d", "6"}, input);
      add("zelvon-lcp", {}, input);
      add("zelvon-lcp", {"-d", "6"}, input);
      break;
    case Kind::Tree:
      add("zelvon-lcp", {}, input);
      add("zelvon-lcp", {"-d", "6"}, input);
      add("zelvon-lcp", {"-S"}, input);
      add("zelvon-lcp", {"-P"}, input);
      add("zelvon-lcp", {"-d", "6", "-P"}, input);
      add("zelvon-enummixed", {}, input);
      add("zelvon-enummixed", {"-d", "10"}, input);
      add("zelvon-enumpure", {}, input);
      add("zelvon-enumpure", {"-S"}, input);
      add("zelvon-enumpure", {"-P"}, input);
      if (input.name == "tree-2.efg") {
        add("zelvon-lcp", {"-D"}, input);
        add("zelvon-lcp", {"-d", "3", "-D"}, input);
      }
      break;
    case Kind::ConstSumTree:
      add("zelvon-lp", {}, input);
      add("zelvon-lp", {"-d", "6"}, input);
      add("zelvon-lp", {"-S"}, input);
      add("zelvon-lp", {"-d", "6", "-S"}, input);
      add("zelvon-lcp", {}, input);
      add("zelvon-lcp", {"-d", "6"}, input);
      break;
    case Kind::DeepTree:
      add("zelvon-lcp", {}, input);
      add("zelvon-lcp", {"-d", "6"}, input);
      break;
    case Kind::DeepConstSumTree:
      add("zelvon-lp", {}, input);
      add("zelvon-lp", {"-d", "6"}, input);
      break;
    case Kind::ManyPlayers:
      add("zelvon-enumpure", {}, input);
      break;
    }
  }
  return cases;
}

inline std::string Directory() { return std::string(ZELVON_TEST_DATA) + "/golden"; }

inline std::string ReadFile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw std::runtime_error("missing golden file " + path);
  }
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline bool Exists(const std::string &path) { return std::ifstream(path).good(); }

} // namespace Golden

#endif // ZELVON_TESTS_TOOLS_GOLDEN_GOLDEN_CASES_H
