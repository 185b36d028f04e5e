// What the command-line tests share beside running programs: games read from
// text, table files written from payoffs or drawn at random from a fixed
// seed, and result lines taken apart.

#ifndef ZELVON_TESTS_TOOLS_COMMON_TEST_GAMES_H
#define ZELVON_TESTS_TOOLS_COMMON_TEST_GAMES_H

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "libzelvon/file.h"
#include "libzelvon/game.h"

namespace CliTest {

inline Zelvon::Game ReadGameText(const std::string &text) {
  std::istringstream in(text);
  return Zelvon::ReadGame(in);
}

// A table file with the given strategy counts (players named "1", "2", ...)
// and its payoffs in file order: contingency by contingency, player 1's
// strategy changing fastest, each contingency's payoffs player by player.
template <class Payoff>
std::string TableText(const std::vector<int> &counts, const std::vector<Payoff> &payoffs,
                      const std::string &title = "random") {
  std::ostringstream text;
  text << "NFG 1 R \"" << title << "\" {";
  for (size_t pl = 1; pl <= counts.size(); pl++) {
    text << " \"" << pl << "\"";
  }
  text << " } {";
  for (int n : counts) {
    text << " " << n;
  }
  text << " }\n";
  for (const Payoff &payoff : payoffs) {
    text << payoff << " ";
  }
  return text.str() + "\n";
}

// A two-player table file: u1[i][j] and u2[i][j], as texts, are the payoffs
// when player 1 plays its strategy i + 1 and player 2 its strategy j + 1;
// with labels, the strategies are named.
inline std::string BimatrixText(const std::vector<std::vector<std::string>> &u1,
                                const std::vector<std::vector<std::string>> &u2,
                                const std::vector<std::string> &labels1 = {},
                                const std::vector<std::string> &labels2 = {}) {
  const std::size_t n1 = u1.size(), n2 = u1[0].size();
  std::string file = "NFG 1 R \"test\" { \"1\" \"2\" } ";
  if (labels1.empty()) {
    file += "{ " + std::to_string(n1) + " " + std::to_string(n2) + " }\n";
  } else {
    file += "{ {";
    for (const auto &l : labels1) {
      file += " \"" + l + "\"";
    }
    file += " } {";
    for (const auto &l : labels2) {
      file += " \"" + l + "\"";
    }
    file += " } }\n";
  }
  for (std::size_t j = 0; j < n2; j++) {
    for (std::size_t i = 0; i < n1; i++) {
      file += u1[i][j] + " " + u2[i][j] + " ";
    }
  }
  return file + "\n";
}

// A table with the given strategy counts and whole payoffs in lo..hi, drawn
// in file order from mt19937's raw output (the same games on every platform).
inline std::string RandomTableText(const std::vector<int> &counts, std::uint32_t seed, int lo,
                                   int hi) {
  std::mt19937 rng(seed);
  size_t cells = 1;
  for (int n : counts) {
    cells *= static_cast<size_t>(n);
  }
  std::vector<int> payoffs(cells * counts.size());
  for (int &payoff : payoffs) {
    payoff = lo + static_cast<int>(rng() % static_cast<std::uint32_t>(hi - lo + 1));
  }
  return TableText(counts, payoffs);
}

inline std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The text of a result line before its first comma.
inline std::string Label(const std::string &line) { return line.substr(0, line.find(',')); }

// The fields of a result line after its label, as written.
inline std::vector<std::string> Fields(const std::string &line) {
  std::vector<std::string> fields;
  const size_t comma = line.find(',');
  if (comma == std::string::npos) {
    return fields;
  }
  std::istringstream in(line.substr(comma + 1));
  for (std::string field; std::getline(in, field, ',');) {
    fields.push_back(field);
  }
  return fields;
}

// The fields after the label as numbers (std::invalid_argument for a field
// that is none).
inline std::vector<double> Numbers(const std::string &line) {
  std::vector<double> numbers;
  for (const std::string &field : Fields(line)) {
    numbers.push_back(std::stod(field));
  }
  return numbers;
}

// The fields of every "NE" line of a program's output, line by line.
inline std::vector<std::vector<std::string>> NashLines(const std::string &out) {
  std::vector<std::vector<std::string>> lines;
  for (const std::string &line : Lines(out)) {
    if (Label(line) == "NE" && line != "NE") {
      lines.push_back(Fields(line));
    }
  }
  return lines;
}

} // namespace CliTest

#endif // ZELVON_TESTS_TOOLS_COMMON_TEST_GAMES_H
