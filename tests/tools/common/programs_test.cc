// The frame as the eleven programs show it, from one table: the banner, the
// help (with and without -q, and before a bad option), the bad-option
// messages for every letter a program refuses, the inputs that are no game
// and a failed write of the results. Each tool's own tests keep what only
// that tool does.

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "cli_cases.h"
#include "run_program.h"
#include "tools/enummixed/lrspoly.h"

namespace {

using CliTest::RunOptions;
using CliTest::RunProgram;
using CliTest::RunResult;
using CliTest::ToolPath;

using Args = std::vector<std::string>;

// One row describes one program, and each ProgramFrame test runs once for every row. A new program
// needs only a row here, but its fields must agree with each other: the tests derive from letters
// whether -h and -q exist and which options need a value.
struct ProgramCase {
  std::string name;
  std::string banner;      // the whole banner, empty for a program without one
  Args usage;              // help lines after "Usage: <path> [OPTIONS]", none without -h
  std::string letters;     // getopt's option string
  // The first mode is the one used for the banner checks, so there must be at least one and it
  // must print something on Saddle.
  std::vector<Args> modes; // arguments of the ways the program is run on a game
  bool getoptSpeaks;       // getopt's own diagnostic precedes the frame's message
  bool reportsFailures;    // an unreadable game gives the frame's message
};

// Failure reports then show the program's name, not all the fields of the row.
void PrintTo(const ProgramCase &c, std::ostream *os) { *os << c.name; }

const std::string Quivex = "Quivex toolkit version 0.2\n";

// The start of the help of lp, lcp and enummixed; each row adds its own options after it.
const Args ExactSolverLines = {"Accepts game on standard input.",
                               "With no options, reports all Nash equilibria found.",
                               "",
                               "Options:",
                               "  -d DECIMALS      compute using floating-point arithmetic;",
                               "                   display results with DECIMALS digits"};

// Takes head by value and extends that copy, so the shared constants passed in stay as they are.
Args Join(Args head, const Args &tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Fits only programs that list -h directly before -q. The help of liap and gnm has other options
// between the two, so those rows spell the lines out.
const Args HelpAndQuiet = {"  -h               print this help message",
                           "  -q               quiet mode (suppresses banner)"};

// The help of latex and html is the same except for the format named in its second line.
Args ConvertUsage(const std::string &kind) {
  return Join({"Accepts strategic game on standard input.",
               "Converts a Zelvon .nfg file to " + kind + " tables",
               "Options:", "  -c PLAYER        the player to show on columns (default is 2)",
               "  -r PLAYER        the player to show on rows (default is 1)"},
              HelpAndQuiet);
}

const Args Verbose = {"  -v               verbose mode (shows intermediate output)",
                      "                   (default is to only show equilibria)"};

const std::vector<ProgramCase> &Programs() {
  // Built at the first call and kept until the process ends, so the returned reference stays
  // valid. The option string, not the help, decides what counts as accepted: logit takes -S, -L
  // and -p, and liap takes -S, though their help does not list them. The dynamics row has neither
  // banner nor help, and its only mode passes -l and -n.
  static const std::vector<ProgramCase> programs = {
      {"zelvon-enumpure",
       CliTest::Banner("Search for Nash equilibria in pure strategies"),
       Join({"Accepts game on standard input.",
             "With no options, locates all Nash equilibria in pure strategies.", "",
             "Options:", "  -S               use strategic game",
             "  -P               find only subgame-perfect equilibria"},
            HelpAndQuiet),
       "hqSP",
       {{}, {"-S"}, {"-P"}},
       false,
       true},
      {"zelvon-lp",
       CliTest::Banner("Compute Nash equilibria by solving a linear program"),
       Join(Join(ExactSolverLines, {"  -S               use strategic game"}), HelpAndQuiet),
       "d:hqS",
       {{}, {"-S"}, {"-d", "4"}},
       true,
       true},
      {"zelvon-lcp",
       CliTest::Banner("Compute Nash equilibria by solving a linear complementarity program"),
       Join(Join(ExactSolverLines,
                 {"  -S               use strategic game",
                  "  -P               find only subgame-perfect equilibria",
                  "  -D               print detailed information about equilibria"}),
            HelpAndQuiet),
       "d:DhqSP",
       {{}, {"-S"}, {"-d", "4"}},
       true,
       true},
      {"zelvon-enummixed",
       CliTest::Banner("Compute Nash equilibria by enumerating extreme points", "",
                       "Enumeration code based on lrslib " + LrsVersion() + ",\n" + LrsNotice() +
                           "\n"),
       Join(Join(ExactSolverLines, {"  -D               don't eliminate dominated strategies first",
                                    "  -c               output connectedness information"}),
            HelpAndQuiet),
       "d:DhqcS",
       {{}, {"-d", "4"}},
       true,
       true},
      {"zelvon-logit",
       CliTest::Banner("Compute a branch of the logit equilibrium correspondence"),
       {"Accepts game on standard input.",
        "Options:", "  -d DECIMALS      show equilibria as floating point with DECIMALS digits",
        "  -s STEP          initial stepsize (default is .03)",
        "  -a ACCEL         maximum acceleration (default is 1.1)",
        "  -m MAXLAMBDA     stop when reaching MAXLAMBDA (default is 1000000)",
        "  -l LAMBDA        compute QRE at `lambda` accurately",
        "  -h               print this help message",
        "  -q               quiet mode (suppresses banner)",
        "  -e               print only the terminal equilibrium",
        "                   (default is to print the entire branch)"},
       "d:s:a:m:qehSL:p:l:",
       {{}, {"-S"}},
       false,
       true},
      {"zelvon-dynamics", "", {}, "f:n:l:t:p:", {{"-l", "1", "-n", "2"}}, true, false},
      {"zelvon-liap",
       CliTest::Banner("Compute Nash equilibria by minimizing the Lyapunov function"),
       Join({"Accepts game on standard input.",
             "Options:", "  -d DECIMALS      print probabilities with DECIMALS digits",
             "  -h               print this help message",
             "  -n COUNT         number of starting points to generate",
             "  -s FILE          file containing starting points",
             "  -q               quiet mode (suppresses banner)"},
            Verbose),
       "d:n:s:hqvS",
       {{}, {"-S"}},
       false,
       true},
      {"zelvon-gnm",
       CliTest::Banner("Compute Nash equilibria using a global Newton method", Quivex),
       Join({"Accepts game on standard input.", "Options:",
             "  -d DECIMALS      show equilibria as floating point with DECIMALS digits",
             "  -h               print this help message",
             "  -n COUNT         number of perturbation vectors to generate",
             "  -s FILE          file containing perturbation vectors",
             "  -q               quiet mode (suppresses banner)"},
            Verbose),
       "d:n:s:qvhS",
       {{}},
       false,
       true},
      {"zelvon-ipa",
       CliTest::Banner("Compute Nash equilibria using iterated polymatrix approximation", Quivex),
       Join({"Accepts game on standard input.", "Options:",
             "  -d DECIMALS      show equilibria as floating point with DECIMALS digits"},
            HelpAndQuiet),
       "d:qhS",
       {{}},
       false,
       true},
      {"zelvon-latex",
       CliTest::Banner("Convert a Zelvon .nfg file to LaTeX tables"),
       ConvertUsage("LaTeX"),
       "r:c:hq",
       {{}},
       true,
       false},
      {"zelvon-html",
       CliTest::Banner("Convert a Zelvon .nfg file to HTML tables"),
       ConvertUsage("HTML"),
       "r:c:hq",
       {{}},
       true,
       false},
  };
  return programs;
}

// A constant-sum table with one equilibrium, pure: every program writes
// something on it.
const std::string Saddle = "NFG 1 R \"saddle\" { \"1\" \"2\" } { 2 2 }\n1 -1 0 0 2 -2 3 -3\n";

// A constant-sum tree with one pure equilibrium.
const std::string SaddleTree = "EFG 2 R \"saddle\" { \"1\" \"2\" }\n\"\"\n\n"
                               "p \"\" 1 1 \"\" { \"a\" \"b\" } 0\n"
                               "t \"\" 1 \"\" { 1, -1 }\n"
                               "p \"\" 2 1 \"\" { \"c\" \"d\" } 0\n"
                               "t \"\" 2 \"\" { 2, -2 }\n"
                               "t \"\" 3 \"\" { 0, 0 }\n";

// Turns the row's option string into answers about single letters, so the tests need no list of
// options of their own.
class ProgramFrame : public testing::TestWithParam<ProgramCase> {
protected:
  std::string Path() const { return ToolPath(GetParam().name); }
  // Meant for letters only: a colon would be found as well, although it merely marks the letter
  // before it.
  bool Accepts(char letter) const { return GetParam().letters.find(letter) != std::string::npos; }
  // In getopt's notation a colon after a letter means that it needs a value. In "d:hqS" this holds
  // for d but not for h, and S stands last, so the size check keeps the look-ahead inside the
  // string.
  bool TakesValue(char letter) const {
    const std::string &s = GetParam().letters;
    const size_t at = s.find(letter);
    return at != std::string::npos && at + 1 < s.size() && s[at + 1] == ':';
  }
  // The mode's arguments, after -q where the program has it.
  Args Quietly(const Args &mode) const { return Accepts('q') ? Join({"-q"}, mode) : mode; }
};

TEST_P(ProgramFrame, BannerUnlessQuiet) {
  const ProgramCase &c = GetParam();
  // Banner on standard error, results on standard output: the two are compared apart, so a banner
  // that slipped into the results would be noticed.
  const RunResult loud = RunProgram(Path(), c.modes.front(), Saddle);
  EXPECT_EQ(loud.status, 0) << loud;
  EXPECT_EQ(loud.err, c.banner) << loud;
  EXPECT_NE(loud.out, "") << loud;
  // A program without -q gets the same arguments again. That still fits, as the one such program
  // has an empty banner.
  const RunResult quiet = RunProgram(Path(), Quietly(c.modes.front()), Saddle);
  EXPECT_EQ(quiet.status, 0) << quiet;
  EXPECT_EQ(quiet.err, "") << quiet;
  // Quiet mode may change standard error only; the results must be identical byte for byte.
  EXPECT_EQ(quiet.out, loud.out);
  // Arguments that are no options are ignored.
  const RunResult extra = RunProgram(Path(), Join(c.modes.front(), {"extra", "words"}), Saddle);
  EXPECT_EQ(extra.status, 0) << extra;
  EXPECT_EQ(extra.err, c.banner) << extra;
  EXPECT_EQ(extra.out, loud.out);
}

TEST_P(ProgramFrame, HelpEvenWhenQuietOrBeforeABadOption) {
  const ProgramCase &c = GetParam();
  // No usage lines stands for a program without -h, so the option string must not contain that
  // letter either.
  if (c.usage.empty()) {
    EXPECT_FALSE(Accepts('h'));
    return;
  }
  std::string help = c.banner + "Usage: " + Path() + " [OPTIONS]\n";
  for (const std::string &line : c.usage) {
    help += line + "\n";
  }
  // Help is printed as soon as -h is met: a later -x is never reported, and -q on either side does
  // not remove the banner.
  for (const Args &args : std::vector<Args>{{"-h"}, {"-q", "-h"}, {"-h", "-q"}, {"-h", "-x"}}) {
    const RunResult r = RunProgram(Path(), args, Saddle);
    EXPECT_EQ(r.status, 1) << r;
    EXPECT_EQ(r.out, "") << r;
    EXPECT_EQ(r.err, help) << r;
  }
}

// Every letter the program refuses, and every letter that takes a value
// given without one, ends the run before the game is read.
TEST_P(ProgramFrame, BadOptions) {
  const ProgramCase &c = GetParam();
  // In ASCII the range from 'A' to 'z' also covers six punctuation characters between the two
  // alphabets, which isalpha drops. Letters accepted without a value are skipped as valid. For
  // "d:hqS" that leaves 52 - 3 = 49 runs, with -d among them because its value is missing.
  for (char letter = 'A'; letter <= 'z'; letter++) {
    if (!std::isalpha(static_cast<unsigned char>(letter)) ||
        (Accepts(letter) && !TakesValue(letter))) {
      continue;
    }
    const std::string option = std::string("-") + letter;
    std::string expected;
    // Getopt's line comes first and tells a missing value from an unknown letter. The frame's own
    // line, added below, is the same for both.
    if (c.getoptSpeaks) {
      expected =
          Path() +
          (Accepts(letter) ? ": option requires an argument -- '" : ": invalid option -- '") +
          letter + "'\n";
    }
    expected += Path() + ": Unknown option `" + option + "'.\n";
    const RunResult r = RunProgram(Path(), {option}, Saddle);
    EXPECT_EQ(r.status, 1) << option << r;
    EXPECT_EQ(r.out, "") << option << r;
    EXPECT_EQ(r.err, expected) << option << r;
  }
  const std::string ours = Path() + ": Unknown option character `\\x1`.\n";
  // A byte that cannot be printed appears as its hexadecimal code, in a message worded differently
  // from the one for letters.
  const RunResult r = RunProgram(Path(), {std::string("-\x01")}, Saddle);
  EXPECT_EQ(r.status, 1) << r;
  EXPECT_EQ(r.out, "") << r;
  // Guards the subtraction in the next line. Equal sizes are allowed here, unlike in the probe
  // test, as some programs keep getopt silent.
  ASSERT_GE(r.err.size(), ours.size()) << r;
  EXPECT_EQ(r.err.substr(r.err.size() - ours.size()), ours) << r;
  // Only checks that something precedes the message exactly when getopt speaks; its wording for
  // this byte is not compared.
  EXPECT_EQ(r.err.size() > ours.size(), c.getoptSpeaks) << r;
}

TEST_P(ProgramFrame, InputThatIsNoGame) {
  const ProgramCase &c = GetParam();
  // The programs that do not report failures are dynamics, latex and html: on bad input they only
  // end with status 1.
  const std::string message = c.reportsFailures ? "Error: Game not in a recognized format.\n" : "";
  for (const auto &bad : CliTest::BadGames()) {
    for (const Args &mode : c.modes) {
      const RunResult r = RunProgram(Path(), Quietly(mode), bad.text);
      EXPECT_EQ(r.status, 1) << bad.name << r;
      EXPECT_EQ(r.out, "") << bad.name << r;
      EXPECT_EQ(r.err, message) << bad.name << r;
    }
    // Once more without -q: the banner is written before the input is judged, so it precedes the
    // message, if there is one.
    const RunResult loud = RunProgram(Path(), c.modes.front(), bad.text);
    EXPECT_EQ(loud.status, 1) << bad.name << loud;
    EXPECT_EQ(loud.err, c.banner + message) << bad.name << loud;
  }
}

// On the table and on a tree, in every mode that writes results there.
TEST_P(ProgramFrame, FailedWriteIsAnInternalError) {
  const ProgramCase &c = GetParam();
  RunOptions full;
  full.stdoutPath = "/dev/full";
  int failures = 0;
  for (const std::string &game : {Saddle, SaddleTree}) {
    for (const Args &mode : c.modes) {
      // A first run with normal output finds out whether this mode prints results for this game.
      // Where it prints nothing, no write can fail and the pair is skipped.
      if (RunProgram(Path(), Quietly(mode), game).out.empty()) {
        continue;
      }
      const RunResult r = RunProgram(Path(), Quietly(mode), game, full);
      EXPECT_EQ(r.status, 1) << r;
      // Also expected from the programs that stay silent on unreadable games: lost results are
      // reported by every program.
      EXPECT_EQ(r.err, "Error: An internal error occurred.\n") << r;
      failures++;
    }
  }
  // Without this count the test would pass even if every pair had been skipped.
  EXPECT_GE(failures, 1);
}

// `program | head -1`: the reader leaves, the program ends by SIGPIPE
// without a word.
TEST_P(ProgramFrame, ReaderThatGoesAwayEndsTheRunQuietly) {
  const ProgramCase &c = GetParam();
  RunOptions gone;
  gone.readerGone = true;
  for (const std::string &game : {Saddle, SaddleTree}) {
    for (const Args &mode : c.modes) {
      // Skips the same pairs as the test above: a program that writes nothing never meets the
      // closed pipe and would end normally.
      if (RunProgram(Path(), Quietly(mode), game).out.empty()) {
        continue;
      }
      const RunResult r = RunProgram(Path(), Quietly(mode), game, gone);
      // The run must be ended by the signal itself. An exit with status 1 after a failed write
      // would not do.
      EXPECT_EQ(r.signal, SIGPIPE) << r;
      EXPECT_EQ(r.err, "") << r;
    }
  }
}

// Cuts the common prefix, whose hyphen is not allowed in test names: "zelvon-lp" becomes "lp".
// Every name in the table must start with it.
std::string CaseName(const testing::TestParamInfo<ProgramCase> &info) {
  return info.param.name.substr(std::string("zelvon-").size());
}

// Eleven rows and six tests make 66 test cases, each named after its program so that one program
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramFrame, testing::ValuesIn(Programs()), CaseName);

} // namespace
