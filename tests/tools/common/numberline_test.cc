// The reader of number lines in its two modes, on the same inputs.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/common/numberline.h"

namespace {

struct Read {
  bool ok;
  std::vector<double> values;
  std::string rest; // what the stream holds afterwards
};

// Asks for three numbers and collects each one as the reader hands it over, so values may hold a
// partial line when ok is false.
Read ReadThree(const std::string &p_text, Cli::NumberLine p_mode) {
  std::istringstream in(p_text);
  Read read{false, {}, ""};
  read.ok = Cli::ReadNumberLine(in, 3, p_mode, [&](int, double v) { read.values.push_back(v); });
  // A failed read or one that met the end leaves flags set that would make getline take nothing.
  // The '\0' delimiter then fetches everything left, newlines included.
  in.clear();
  std::getline(in, read.rest, '\0');
  return read;
}

TEST(NumberLine, TheModesDifferOnlyAtLineEnds) {
  using Cli::NumberLine;
  struct Case {
    std::string text;
    bool within, across;
  };
  const std::vector<Case> cases = {
      {"1,2,3\nnext\n", true, true},
      {"  1 ,\t2 , 3 and the rest\nnext\n", true, true},
      {"1;2;3", true, true},
      {"1,2,\n3\nnext\n", false, true}, // a short line: across, 3 comes from the next
      {"1,2,\n", false, false},
      {"1,x,3\n", false, false},
      {"", false, false},
      {"1,1e999,3\n", false, false},
  };
  for (const Case &c : cases) {
    // Each mode gets a fresh stream over the same text, so neither sees what the other consumed.
    const Read within = ReadThree(c.text, NumberLine::WithinLine);
    const Read across = ReadThree(c.text, NumberLine::AcrossLines);
    EXPECT_EQ(within.ok, c.within) << c.text;
    EXPECT_EQ(across.ok, c.across) << c.text;
    if (within.ok) {
      EXPECT_EQ(within.values, (std::vector<double>{1, 2, 3})) << c.text;
      // Success within a line also consumes the remainder of that line: the next read starts at
      // "next", or finds nothing when the text had one line.
      EXPECT_EQ(within.rest.find("next") == 0 || within.rest.empty(), true) << c.text;
    }
    if (across.ok) {
      EXPECT_EQ(across.values, (std::vector<double>{1, 2, 3})) << c.text;
    }
  }
}

} // namespace
