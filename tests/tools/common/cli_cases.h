// Inputs and texts that every command-line program's tests share: the
// product lines of the banner, inputs that are no game, and a very deep tree.

#ifndef ZELVON_TESTS_TOOLS_COMMON_CLI_CASES_H
#define ZELVON_TESTS_TOOLS_COMMON_CLI_CASES_H

#include <random>
#include <string>
#include <vector>

namespace CliTest {

// The banner of a program with the given purpose line, and the given lines
// (each ending in a newline) before and after the version line.
inline std::string Banner(const std::string &purpose, const std::string &beforeVersion = "",
                          const std::string &afterVersion = "") {
  return purpose + "\n" + beforeVersion +
         "Zelvon version " ZELVON_VERSION ", Copyright (C) 2026, The Zelvon developers\n" +
         afterVersion +
         "This is free software, distributed under the GNU General Public License, "
         "version 2 or later\n\n";
}

struct NamedInput {
  std::string name;
  std::string text;
};

// A tree of `levels` nested personal moves whose file ends one node line
// before the tree does.
inline std::string DeepTruncatedTree(int levels) {
  std::string file = "EFG 2 R \"deep\" { \"A\" \"B\" }\n\n";
  for (int k = 1; k <= levels; k++) {
    file += "p \"\" 1 " + std::to_string(k) + " \"\" { \"stop\" \"go\" } 0\n";
    file += k == 1 ? "t \"\" 1 \"\" { 1, 2 }\n" : "t \"\" 1\n";
  }
  return file;
}

// A valid tree `levels` chance moves deep, without choices for the players:
// each move continues with probability 1 or stops with probability 0.
inline std::string DeepChanceTree(int levels) {
  std::string file = "EFG 2 R \"deep\" { \"A\" \"B\" }\n\n";
  for (int k = 1; k <= levels; k++) {
    file += "c \"\" " + std::to_string(k) + " \"\" { \"go\" 1 \"stop\" 0 } 0\n";
  }
  file += "t \"\" 1 \"\" { 1, 2 }\n";
  for (int k = 1; k <= levels; k++) {
    file += "t \"\" 1\n";
  }
  return file;
}

// A chain of `nodes` nodes: one-action moves of players A and B in turn,
// each with a payoff, and a last terminal node. Its one profile plays
// every action, and every move roots a subgame.
inline std::string OneActionChain(int nodes) {
  std::string file = "EFG 2 R \"chain\" { \"A\" \"B\" }\n\n";
  for (int k = 1; k < nodes; k++) {
    file += "p \"\" " + std::to_string(k % 2 + 1) + " " + std::to_string((k + 1) / 2) +
            " \"\" { \"on\" } " + std::to_string(k) + " \"\" { " + std::to_string(k % 7) + ", " +
            std::to_string(k % 5) + " }\n";
  }
  file += "t \"\" 0\n";
  return file;
}

// Inputs that are no game: every program rejects them with status 1.
inline std::vector<NamedInput> BadGames() {
  std::mt19937 rng(42);
  std::string garbage;
  for (int i = 0; i < 4096; i++) {
    garbage += static_cast<char>(rng() % 256);
  }
  return {
      {"empty", ""},
      {"white space", " \n\t\r\n"},
      {"binary garbage", garbage},
      {"garbage after a table header", "NFG 1 R \"x\" { \"1\" \"2\" } { 2 2 }\n" + garbage},
      {"huge strategy counts", "NFG 1 R \"huge\" { \"1\" \"2\" } { 1000000 1000000 }\n1 2\n"},
      {"overflowing strategy counts",
       "NFG 1 R \"huge\" { \"1\" \"2\" \"3\" } { 2147483647 2147483647 65536 }\n1 2 3\n"},
      {"table header cut short", "NFG 1 R \"broken\" { \"A\" } { 2 \n"},
      {"tree without nodes", "EFG 2 R \"x\" { \"1\" \"2\" }\n"},
      {"tree 100000 levels deep, cut short", DeepTruncatedTree(100000)},
  };
}

} // namespace CliTest

#endif // ZELVON_TESTS_TOOLS_COMMON_CLI_CASES_H
