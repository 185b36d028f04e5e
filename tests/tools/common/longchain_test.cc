// Every program that takes trees on a chain of 20,000 one-action moves: it
// completes and prints the chain's one profile. The chain's reduced form is
// one strategy a player; every move roots a subgame.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli_cases.h"
#include "run_program.h"

namespace {

struct ChainCase {
  std::string name; // test name: letters, digits and _
  std::string program;
  std::vector<std::string> args;
  std::string out;
};

void PrintTo(const ChainCase &p_case, std::ostream *p_stream) { *p_stream << p_case.name; }

constexpr int Nodes = 20000;

// The behaviour profile that plays every action: "NE,1,...,1".
std::string PlayEveryAction() {
  std::string line = "NE";
  for (int k = 1; k < Nodes; k++) {
    line += ",1";
  }
  return line + "\n";
}

// The same profile as zelvon-liap writes it with two decimals.
std::string PlayEveryActionLiap() {
  std::string line = "NE";
  for (int k = 1; k < Nodes; k++) {
    line += ", 1.00";
  }
  return line + "\n";
}

std::string Repeated(const std::string &p_lines, int p_times) {
  std::string text;
  for (int i = 0; i < p_times; i++) {
    text += p_lines;
  }
  return text;
}

std::vector<ChainCase> Cases() {
  return {
      {"lcp_by_subgames", "zelvon-lcp", {"-q", "-P"}, PlayEveryAction()},
      {"enumpure_by_subgames", "zelvon-enumpure", {"-q", "-P"}, PlayEveryAction()},
      {"gnm", "zelvon-gnm", {"-q"}, "NE,1.000000,1.000000\n"},
      {"ipa", "zelvon-ipa", {"-q"}, "NE,1.000000,1.000000\n"},
      {"enummixed", "zelvon-enummixed", {"-q"}, "NE,1,1\n"},
      {"enummixed_floating", "zelvon-enummixed", {"-q", "-d", "6"}, "NE,1.000000,1.000000\n"},
      {"liap", "zelvon-liap", {"-q", "-d", "2", "-n", "1"}, PlayEveryActionLiap()},
      {"dynamics",
       "zelvon-dynamics",
       {"-l", "1"},
       Repeated("start,1.000000,1.000000\nQRE,1.000000,1.000000\n", 100)},
  };
}

class LongChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(LongChainTest, CompletesWithTheChainsProfile) {
  const ChainCase &c = GetParam();
  CliTest::RunOptions options;
  options.cpuSeconds = 60;
  const CliTest::RunResult r = CliTest::RunProgram(CliTest::ToolPath(c.program), c.args,
                                                   CliTest::OneActionChain(Nodes), options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out == c.out) << r.out.substr(0, 200);
}

INSTANTIATE_TEST_SUITE_P(Programs, LongChainTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ChainCase> &p_info) {
                           return p_info.param.name;
                         });

// The converters write the one-cell table of the reduced form.
TEST(LongChainConverters, WriteTheOneCellTable) {
  for (const char *program : {"zelvon-latex", "zelvon-html"}) {
    const CliTest::RunResult r =
        CliTest::RunProgram(CliTest::ToolPath(program), {"-q"}, CliTest::OneActionChain(Nodes));
    EXPECT_EQ(r.status, 0) << program;
    EXPECT_NE(r.out.find(std::string(Nodes / 2, '1')), std::string::npos) << program;
  }
}

} // namespace
