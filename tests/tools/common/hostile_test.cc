// Small inputs of hostile size: every program answers each with a result or
// one clear message, within the CPU time and address space that the child
// process is given through setrlimit.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using CliTest::RunOptions;
using CliTest::RunProgram;
using CliTest::RunResult;
using CliTest::ToolPath;

// Needs an unsigned long of 64 bits: 5 * GiB is 5368709120, more than 32 bits hold.
constexpr unsigned long GiB = 1UL << 30;

// Player k of n moves at level k with "stop" or "go"; every player but the
// last continues the chain, each has one information set per turn.
std::string Chain(int p_levels, int p_players) {
  // The file lists the tree in preorder: each move is followed by its "stop" leaf and then by the
  // whole "go" branch, so one loop without recursion writes any depth.
  std::string file = "EFG 2 R \"chain\" {";
  for (int pl = 1; pl <= p_players; pl++) {
    file += " \"P" + std::to_string(pl) + "\"";
  }
  file += " }\n\"\"\n\n";
  // Counts the information sets of each player, numbered from 1; entry 0 stays unused.
  std::vector<int> turns(p_players + 1, 0);
  for (int k = 1; k <= p_levels; k++) {
    // Players take turns in a circle. With 64 players, level 65 gives 64 % 64 + 1 = 1, so player 1
    // moves again, at information set 2.
    const int player = (k - 1) % p_players + 1;
    file += "p \"\" " + std::to_string(player) + " " + std::to_string(++turns[player]) +
            " \"\" { \"stop\" \"go\" } 0\n";
    // Outcome 1 is defined with its payoffs, 1 for each player, at the first leaf. Later leaves
    // refer to it by number alone.
    if (k == 1) {
      file += "t \"\" 1 \"\" {";
      for (int pl = 1; pl <= p_players; pl++) {
        file += pl > 1 ? ", 1" : " 1";
      }
      file += " }\n";
    } else {
      file += "t \"\" 1\n";
    }
  }
  // This last leaf is where the final "go" leads; without it the tree would be incomplete.
  return file + "t \"\" 1\n";
}

std::string Repeat(const std::string &p_text, int p_times) {
  std::string text;
  for (int k = 0; k < p_times; k++) {
    text += p_text;
  }
  return text;
}

// A 2x2 table whose first payoff has the given number of digits.
std::string LongPayoff(int p_digits) {
  // The long payoff is positive and its cell pays the other player 1, the opposite corner pays 1
  // to both, and the other cells pay 0. So the two pure equilibria are the matching corners,
  // whatever the number of digits.
  return "NFG 1 R \"\" { \"\" \"\" } { 2 2 }\n" + std::string(p_digits, '7') + " 1 0 0 0 0 1 1\n";
}

// 1048575 + 1 strategies make 2^20 in all, though the table has only 1048575 cells.
const std::string HugeStrategyCount = "NFG 1 R \"\" { \"\" \"\" } { 1048575 1 } 1 2\n";
// 2^28 cells declared by a short payoff list: a valid game, zero elsewhere.
const std::string CellLimitTable =
    "NFG 1 R \"\" { \"\" \"\" \"\" \"\" } { 128 128 128 128 } 1 2 3 4\n";
// The first payoff is 10^400, while the largest finite double is about 1.8 * 10^308.
const std::string PayoffBeyondDoubles =
    "NFG 1 R \"\" { \"\" \"\" } { 2 2 }\n1" + std::string(400, '0') + " 1 0 0 0 0 1 1\n";
// Only chance moves here, so a profile holds no probabilities and is printed as a bare "NE,".
const std::string TreeWithoutPlayers = "EFG 2 R \"\" { }\n\"\"\n\n"
                                       "c \"\" 1 \"\" { \"a\" 1/2 \"b\" 1/2 } 0\n"
                                       "t \"\" 1 \"\" { 0 }\n"
                                       "t \"\" 0\n";

// One run and the answer expected from it. The two limits come last and have defaults, so a row
// names them only to change them; a row that sets the CPU time must also write the address space
// before it.
struct Hostile {
  std::string name; // test name: letters, digits and _
  std::string program;
  std::vector<std::string> args;
  std::string input;
  int status;
  std::string out;
  std::string err; // after the program's name when it starts with ":"
  unsigned long addressSpace = 3 * GiB;
  unsigned long cpuSeconds = 60;
};

// Makes googletest show the name in place of the members, since some inputs are megabytes long.
void PrintTo(const Hostile &p_case, std::ostream *p_stream) { *p_stream << p_case.name; }

const std::string TooLargeTable = "Error: Game table exceeds the size limit.\n";
// 268435456 is 2^28. CellLimitTable has 128^4 = 2^28 cells with 4 payoffs each, so 2^30 payoffs:
// the table is accepted, and the toolkit's limit is what refuses it.
const std::string TooLargeToolkit = ": The game is too large for the toolkit (at most 4096 "
                                    "strategies and 268435456 payoffs).\n";

// The solvers that report through the frame use this text; gnm and ipa word the same condition
// themselves, after the program's name.
const std::string BeyondDoubles =
    "Error: Game has a payoff beyond the range of floating-point numbers.\n";

// Storage square in the strategies left to solve: (N1 + N2)^2 numbers.
const std::string TooLargeForExact =
    "Error: Game is too large for this method (at most 4096 strategies in all).\n";
// At the limit the storage is 4096^2 = 16777216 numbers in the exact case and 8192^2 = 67108864 in
// this one.
const std::string TooLargeForFloat =
    "Error: Game is too large for this method (at most 8192 strategies in all).\n";

// One player's n strategies against the other's one; the first strictly
// dominates the rest.
std::string OneDominantOf(int p_strategies) {
  // The total is one more than the argument, for the opponent's only strategy: 4096 gives 4097 and
  // 8192 gives 8193, each just over a limit. The list fills only the first cell, and the others
  // count as zero.
  return "NFG 1 R \"\" { \"\" \"\" } { " + std::to_string(p_strategies) + " 1 } 1 2\n";
}

// Player A chooses at each of 13 sets behind a chance move: 2^13 reduced
// strategies against B's one, none dominated.
std::string ThirteenParallelChoices() {
  // The 13 sets are reached independently, so no choice makes another irrelevant and all 2^13 =
  // 8192 combinations stay distinct. With B's one strategy that makes 8193.
  std::string file = "EFG 2 R \"\" { \"A\" \"B\" }\n\"\"\n\nc \"\" 1 \"\" {";
  for (int k = 1; k <= 13; k++) {
    file += " \"\" 1/13";
  }
  file += " } 0\n";
  for (int k = 1; k <= 13; k++) {
    file += "p \"\" 1 " + std::to_string(k) + " \"\" { \"l\" \"r\" } 0\n";
    // Each set has two outcomes of its own, numbered 2k - 1 and 2k, so the numbers run from 1 to
    // 26 without a clash.
    file += "t \"\" " + std::to_string(2 * k - 1) + " \"\" { 1, 0 }\n";
    file += "t \"\" " + std::to_string(2 * k) + " \"\" { 0, 1 }\n";
  }
  return file;
}

std::vector<Hostile> Cases() {
  // Each of the 64 players has one set with two actions, so the strategic form would have 2^64
  // cells, more than a 64-bit count can hold.
  const std::string players64 = Chain(64, 64);
  // Each player moves at 50000 sets and can stop at any one of them or never, which gives 50001
  // reduced strategies and about 2.5 * 10^9 cells.
  const std::string chain2 = Chain(100000, 2);
  // Exact text is expected, so a row also fixes which check comes first. The payoff of 100000
  // digits stops lcp and lp but not enumpure, which prints both equilibria. OneDominantOf(5000)
  // exceeds the exact limit as given, yet enummixed solves it without -D because only one strategy
  // is left after elimination; the eliminated ones come back as 4999 zeros in the output.
  std::vector<Hostile> cases = {
      {"gnm_strategy_count_2p20", "zelvon-gnm", {"-q"}, HugeStrategyCount, 1, "", TooLargeToolkit},
      {"ipa_strategy_count_2p20", "zelvon-ipa", {"-q"}, HugeStrategyCount, 1, "", TooLargeToolkit},
      {"gnm_table_of_2p28_cells",
       "zelvon-gnm",
       {"-q"},
       CellLimitTable,
       1,
       "",
       TooLargeToolkit,
       5 * GiB},
      {"gnm_chain_of_64_players_100000_deep",
       "zelvon-gnm",
       {"-q"},
       Chain(100000, 64),
       1,
       "",
       TooLargeTable,
       3 * GiB,
       10},
      {"gnm_payoff_beyond_doubles",
       "zelvon-gnm",
       {"-q"},
       PayoffBeyondDoubles,
       1,
       "",
       ": The game's payoffs are beyond the range of floating-point numbers.\n"},
      {"ipa_payoff_beyond_doubles",
       "zelvon-ipa",
       {"-q"},
       PayoffBeyondDoubles,
       1,
       "",
       ": The game's payoffs are beyond the range of floating-point numbers.\n"},
      {"lcp_d_payoff_beyond_doubles",
       "zelvon-lcp",
       {"-q", "-d", "6"},
       PayoffBeyondDoubles,
       1,
       "",
       BeyondDoubles},
      {"lp_d_payoff_beyond_doubles",
       "zelvon-lp",
       {"-q", "-d", "6"},
       PayoffBeyondDoubles,
       1,
       "",
       BeyondDoubles},
      {"enummixed_d_payoff_beyond_doubles",
       "zelvon-enummixed",
       {"-q", "-d", "6"},
       PayoffBeyondDoubles,
       1,
       "",
       BeyondDoubles},
      {"logit_payoff_beyond_doubles",
       "zelvon-logit",
       {"-q"},
       PayoffBeyondDoubles,
       1,
       "",
       BeyondDoubles},
      {"liap_payoff_beyond_doubles",
       "zelvon-liap",
       {"-q"},
       PayoffBeyondDoubles,
       1,
       "",
       BeyondDoubles},
      {"gnm_unreadable_start_file",
       "zelvon-gnm",
       {"-q", "-s", "/nonexistent"},
       LongPayoff(1),
       1,
       "",
       ": Cannot read start file /nonexistent.\n"},
      {"dynamics_lambda_nan",
       "zelvon-dynamics",
       {"-l", "nan"},
       LongPayoff(1),
       1,
       "",
       ": Lambda (-l) must be a finite number.\n"},
      {"dynamics_lambda_inf",
       "zelvon-dynamics",
       {"-l", "-inf"},
       LongPayoff(1),
       1,
       "",
       ": Lambda (-l) must be a finite number.\n"},
      {"lcp_payoff_of_100000_digits",
       "zelvon-lcp",
       {"-q"},
       LongPayoff(100000),
       1,
       "",
       "Error: Game has a number of 10000 digits or more.\n"},
      {"lp_payoff_of_100000_digits",
       "zelvon-lp",
       {"-q"},
       LongPayoff(100000),
       1,
       "",
       "Error: Game has a number of 10000 digits or more.\n"},
      {"enumpure_payoff_of_100000_digits",
       "zelvon-enumpure",
       {"-q"},
       LongPayoff(100000),
       0,
       "NE,1,0,1,0\nNE,0,1,0,1\n",
       ""},
      {"enumpure_tree_without_players",
       "zelvon-enumpure",
       {"-q", "-S"},
       TreeWithoutPlayers,
       0,
       "NE,\n",
       ""},
      {"enummixed_D_strategy_count_4097",
       "zelvon-enummixed",
       {"-q", "-D"},
       OneDominantOf(4096),
       1,
       "",
       TooLargeForExact},
      {"enummixed_d_D_strategy_count_8193",
       "zelvon-enummixed",
       {"-q", "-d", "6", "-D"},
       OneDominantOf(8192),
       1,
       "",
       TooLargeForFloat},
      {"enummixed_D_strategy_count_2p20",
       "zelvon-enummixed",
       {"-q", "-D"},
       HugeStrategyCount,
       1,
       "",
       TooLargeForExact},
      {"enummixed_d_D_strategy_count_2p20",
       "zelvon-enummixed",
       {"-q", "-d", "6", "-D"},
       HugeStrategyCount,
       1,
       "",
       TooLargeForFloat},
      {"enummixed_D_reduced_form_of_8193_strategies",
       "zelvon-enummixed",
       {"-q", "-D"},
       ThirteenParallelChoices(),
       1,
       "",
       TooLargeForExact},
      // What dominance leaves is what counts.
      {"enummixed_strategy_count_5000_dominated_to_1",
       "zelvon-enummixed",
       {"-q"},
       OneDominantOf(5000),
       0,
       "NE,1" + Repeat(",0", 4999) + ",1\n",
       ""},
      {"gnm_tree_without_players",
       "zelvon-gnm",
       {"-q"},
       TreeWithoutPlayers,
       1,
       "",
       ": The game must have at least two players.\n"},
  };
  // Reduced strategic forms beyond the table limits: the solvers say so,
  // the converters end silently, all soon after reading the tree (the
  // limits are checked on counts before any strategy is made).
  struct Program {
    // The tag starts the test name, where a hyphen is not allowed; the name is that of the program
    // to run.
    std::string tag, name;
    std::vector<std::string> args;
    bool silent;
    bool twoPlayers; // refuses other games before building their table
  };
  const Program programs[] = {
      {"dynamics", "zelvon-dynamics", {"-l", "1"}, false, false},
      {"gnm", "zelvon-gnm", {"-q"}, false, false},
      {"ipa", "zelvon-ipa", {"-q"}, false, false},
      {"enummixed", "zelvon-enummixed", {"-q"}, false, true},
      {"enumpure", "zelvon-enumpure", {"-q", "-S"}, false, false},
      {"lcp", "zelvon-lcp", {"-q", "-S"}, false, true},
      {"latex", "zelvon-latex", {"-q"}, true, false},
      {"html", "zelvon-html", {"-q"}, true, false},
  };
  for (const Program &p : programs) {
    const std::string err = p.silent ? "" : TooLargeTable;
    // The two-player programs check the number of players first, so 64 players give that message.
    // On the two-player chain they reach the size check like the others.
    const std::string manyPlayersErr =
        p.twoPlayers ? "Error: Game does not have two players.\n" : err;
    cases.push_back(
        {p.tag + "_tree_of_64_players", p.name, p.args, players64, 1, "", manyPlayersErr});
    cases.push_back({p.tag + "_chain_100000_deep", p.name, p.args, chain2, 1, "", err});
    // Applies to the case just added, so it must directly follow the push_back of the deep chain.
    // The tighter limit holds the program to refusing soon after reading.
    cases.back().cpuSeconds = 10;
  }
  // The sequence-form solvers' dense matrices over a whole tree.
  for (const char *name : {"lcp", "lp"}) {
    // Without -S these two work on the tree itself. Each player has 2 * 50000 + 1 = 100001
    // sequences, so a dense matrix over both would have about 10^10 entries.
    cases.push_back({std::string(name) + "_sequence_form_of_a_chain_100000_deep",
                     std::string("zelvon-") + name,
                     {"-q"},
                     chain2,
                     1,
                     "",
                     TooLargeTable});
    cases.back().cpuSeconds = 10;
  }
  return cases;
}

class HostileTest : public ::testing::TestWithParam<Hostile> {};

// The limits act on the child process only. Too much CPU time shows up as a signal, and a refused
// allocation as a wrong message or status.
TEST_P(HostileTest, AnswersWithinItsLimits) {
  const Hostile &c = GetParam();
  RunOptions options;
  options.cpuSeconds = c.cpuSeconds;
  options.addressSpaceBytes = c.addressSpace;
  const std::string program = ToolPath(c.program);
  const RunResult run = RunProgram(program, c.args, c.input, options);
  // Checked apart from the status, so that a crash or a kill is told from an orderly exit with
  // status 1.
  EXPECT_EQ(run.signal, 0) << run;
  EXPECT_EQ(run.status, c.status) << run;
  EXPECT_EQ(run.out, c.out) << run;
  // The path is known only at run time, so rows store such messages from the colon on and the
  // program's path is put in front here.
  EXPECT_EQ(run.err, (!c.err.empty() && c.err[0] == ':') ? program + c.err : c.err) << run;
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostileTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Hostile> &info) {
                           // Googletest needs each name to be unique and free of hyphens, so a new
                           // row must follow that too.
                           return info.param.name;
                         });

} // namespace
