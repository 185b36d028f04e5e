/*
 * Runs two probe programs as child processes and checks exit status, standard output and standard
 * error against exact text, so the command-line frame is tested as a user meets it. Words on the
 * probe's standard input choose what it does: write result lines, or fail in a given way. The
 * Solver probe reports its failures, while the Converter probe ends most of them silently with
 * status 1. Number sizes and fixed-point formatting are tested by direct calls instead, without a
 * child process.
 */
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"
#include "libzelvon/file.h"
#include "tools/common/frame.h"

using CliTest::RunOptions;
using CliTest::RunProgram;
using CliTest::RunResult;

namespace {

const std::string Solver = std::string(PROBE_DIR) + "/frame-probe-solver";
const std::string Converter = std::string(PROBE_DIR) + "/frame-probe-converter";

// The two banners differ in where the version line stands: after both description lines here,
// between them for the converter. Both end with an empty line.
const std::string SolverBanner = "Probe the command-line frame\nBuilt for the solver tests\n" +
                                 Cli::VersionLine() + "\n" + Cli::LicenceLine() + "\n\n";
const std::string ConverterBanner = "Probe the command-line frame\n" + Cli::VersionLine() +
                                    "\nBuilt for the converter tests\n" + Cli::LicenceLine() +
                                    "\n\n";

// The program's full path is part of the text, because the probe prints the path it was started
// with.
std::string Usage(const std::string &program) {
  return "Usage: " + program +
         " [OPTIONS]\n"
         "Accepts commands on standard input.\n"
         "\n"
         "Options:\n"
         "  -d DECIMALS      decimals\n"
         "  -h               print this help message\n";
}

// Uses EXPECT for all three parts, so one failing run shows every mismatch and not just the first.
void ExpectRun(const RunResult &r, int status, const std::string &out, const std::string &err) {
  EXPECT_EQ(r.status, status) << r;
  EXPECT_EQ(r.out, out) << r;
  EXPECT_EQ(r.err, err) << r;
}

} // namespace

TEST(FrameHelp, PrintsBannerAndUsageAndEndsWithStatusOne) {
  // Help wins over -q before it and over a bad option after it; stdin is not read.
  for (const auto &args :
       std::vector<std::vector<std::string>>{{"-h"}, {"-q", "-h"}, {"-h", "-x"}, {"-Sh"}}) {
    SCOPED_TRACE(args[0]);
    // Had the probe read "unreadable", an error about the game's format would follow the usage
    // text, so the exact match shows that the input was left alone.
    ExpectRun(RunProgram(Solver, args, "unreadable"), 1, "", SolverBanner + Usage(Solver));
  }
  ExpectRun(RunProgram(Converter, {"-h"}, ""), 1, "", ConverterBanner + Usage(Converter));
}

TEST(FrameOptions, BadOptionMessagesWithoutBanner) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"-x"}, ": Unknown option `-x'.\n"},
      {{"-x", "-h"}, ": Unknown option `-x'.\n"},
      {{"-S", "-d"}, ": Unknown option `-d'.\n"}, // valued option without its value
      {{"-?"}, ": Unknown option `-?'.\n"},
      {{"-\x01"}, ": Unknown option character `\\x1`.\n"},
      {{"-\x7f"}, ": Unknown option character `\\x7f`.\n"},
      {{"-\xe9"}, ": Unknown option character `\\xe9`.\n"}, // a byte above 127, unsigned
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    // The command "exact" would print a result line, so the empty output shows that the run ended
    // before any command was carried out.
    ExpectRun(RunProgram(Solver, c.args, "exact"), 1, "", Solver + c.message);

    // The converter leaves getopt's own diagnostic line in front of the message.
    RunResult r = RunProgram(Converter, c.args, "exact");
    EXPECT_EQ(r.status, 1) << r;
    EXPECT_EQ(r.out, "") << r;
    const std::string ours = Converter + c.message;
    // Stops the test before the subtraction below could wrap around on a shorter text. Strictly
    // greater, because getopt's line must be there as well.
    ASSERT_GT(r.err.size(), ours.size()) << r;
    EXPECT_EQ(r.err.substr(r.err.size() - ours.size()), ours) << r;
    // The first newline stands directly before our message, so exactly one line precedes it.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - ours.size() - 1) << r;
  }
}

TEST(FrameOptions, AcceptedOptionsInOrderAndNonOptionsIgnored) {
  // The option lines and then the banner go to standard error: the banner waits until all options
  // are read. Options after the plain word "extra" still count, and -d takes its value either
  // apart ("5") or attached ("-d7").
  ExpectRun(RunProgram(Solver, {"-S", "extra", "-d", "5", "-P", "-S", "-d7"}, ""), 0, "",
            "option S\noption d=5\noption P\noption S\noption d=7\n" + SolverBanner);
  ExpectRun(RunProgram(Solver, {"-q", "extra"}, ""), 0, "", "");
}

TEST(FrameGuard, UnreadableGame) {
  // The banner is already out when reading fails, so it precedes the error, and -q removes the
  // banner but not the error.
  ExpectRun(RunProgram(Solver, {}, "unreadable"), 1, "",
            SolverBanner + "Error: Game not in a recognized format.\n");
  ExpectRun(RunProgram(Solver, {"-q"}, "unreadable"), 1, "",
            "Error: Game not in a recognized format.\n");
  ExpectRun(RunProgram(Converter, {}, "unreadable"), 1, "", ConverterBanner);
  ExpectRun(RunProgram(Converter, {"-q"}, "unreadable"), 1, "", "");
}

TEST(FrameGuard, AnyOtherFailureIsAnInternalErrorAndKeepsWrittenLines) {
  for (const std::string failure : {"index", "std", "alloc"}) {
    SCOPED_TRACE(failure);
    // The second "exact" would print another line. One line in the output shows both that the run
    // stopped at the failure and that the line written before it was not lost.
    ExpectRun(RunProgram(Solver, {"-q"}, "exact " + failure + " exact"), 1, "NE,1,0,-3\n",
              "Error: An internal error occurred.\n");
    ExpectRun(RunProgram(Converter, {"-q"}, "exact " + failure), 1, "NE,1,0,-3\n", "");
  }
}

TEST(FrameGuard, SizeFailuresSayWhatIsTooLarge) {
  ExpectRun(RunProgram(Solver, {"-q"}, "exact table"), 1, "NE,1,0,-3\n",
            "Error: Game table exceeds the size limit.\n");
  ExpectRun(RunProgram(Solver, {"-q"}, "number"), 1, "",
            "Error: Game has a number of 10000 digits or more.\n");
  ExpectRun(RunProgram(Converter, {"-q"}, "table"), 1, "", "");
}

TEST(FrameNumberSizes, NumbersOfTenThousandDigitsAreRefused) {
  // The largest number with 9999 digits, and 10^9999, which has 10000 digits: one on either side
  // of the limit.
  const std::string nines(9999, '9'), power = "1" + std::string(9999, '0');
  auto table = [](const std::string &p_payoff) {
    return "NFG 1 R \"\" { \"\" \"\" } { 2 1 }\n" + p_payoff + " 1 0 0\n";
  };
  auto tree = [](const std::string &p_probability) {
    return "EFG 2 R \"\" { \"A\" }\n\"\"\n\nc \"\" 1 \"\" { \"a\" " + p_probability +
           " \"b\" 0 } 0\nt \"\" 1 \"\" { 1 }\nt \"\" 0\n";
  };
  struct Case {
    const char *name;
    std::string game;
    bool refused;
  };
  // The limit holds for numerator and denominator apart, and a sign does not count. In "short
  // fraction" only the factor 9 cancels, which leaves parts of 9999 and 9998 digits, both allowed.
  const Case cases[] = {
      {"9999 digits", table(nines), false},
      {"10000 digits", table(power), true},
      {"negative", table("-" + power), true},
      {"denominator", table("1/" + power), true},
      {"short fraction", table("-" + nines + "/" + nines.substr(1)), false},
      {"chance probability", tree("1/" + power), true},
      {"short chance probability", tree("1/" + nines), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.game);
    // Reading happens outside the expectations, so a game that the reader itself rejects fails the
    // test instead of passing as refused.
    const Zelvon::Game game = Zelvon::ReadGame(in);
    if (c.refused) {
      EXPECT_THROW(Cli::CheckNumberSizes(game), Cli::NumberSizeException);
    } else {
      EXPECT_NO_THROW(Cli::CheckNumberSizes(game));
    }
  }
}

TEST(FrameGuard, DeepRecursionFitsTheStack) {
  ExpectRun(RunProgram(Solver, {"-q"}, "deep"), 0, "deep\n", "");
}

TEST(FrameGuard, ProgramFailureNamesTheProgram) {
  ExpectRun(RunProgram(Solver, {"-q"}, "fail"), 1, "", Solver + ": Player 7 does not exist.\n");
}

TEST(FrameGuard, FailedWriteIsReportedEvenBySilentPrograms) {
  RunOptions full;
  // Opening /dev/full succeeds, but writing to it fails with "no space left on device".
  full.stdoutPath = "/dev/full";
  RunOptions closed;
  closed.closeStdout = true;
  for (const auto &program : {Solver, Converter}) {
    for (const auto &options : {full, closed}) {
      for (const std::string input : {"exact", "plain"}) {
        SCOPED_TRACE(program + " " + input);
        RunResult r = RunProgram(program, {"-q"}, input, options);
        EXPECT_EQ(r.status, 1) << r;
        EXPECT_EQ(r.err, "Error: An internal error occurred.\n") << r;
      }
    }
  }
}

// As with the standard tools: SIGPIPE ends the run, and nothing is written
// to standard error, also when the parent ignores SIGPIPE (children inherit
// that), as the workbench does.
TEST(FrameGuard, ReaderThatGoesAwayEndsTheRunQuietly) {
  RunOptions gone;
  gone.readerGone = true;
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGPIPE, &ignore, &previous), 0);
  for (const auto &program : {Solver, Converter}) {
    for (const std::string input : {"exact exact", "plain", "float"}) {
      SCOPED_TRACE(program + " " + input);
      RunResult r = RunProgram(program, {"-q"}, input, gone);
      EXPECT_EQ(r.signal, SIGPIPE) << r;
      EXPECT_EQ(r.err, "") << r;
      // Without -q the banner still arrives whole, since it goes to standard error, which keeps
      // its reader.
      r = RunProgram(program, {}, input, gone);
      EXPECT_EQ(r.signal, SIGPIPE) << r;
      EXPECT_EQ(r.err, program == Solver ? SolverBanner : ConverterBanner) << r;
    }
  }
  // Puts the old handling back for later tests in this process. The loop uses EXPECT only, as a
  // failed ASSERT would return before this line.
  sigaction(SIGPIPE, &previous, nullptr);
}

TEST(FrameResultLines, ExactAndFixedPointLayouts) {
  ExpectRun(RunProgram(Solver, {"-q"}, "exact empty float plain"), 0,
            "NE,1,0,-3\nNE,\nQRE, 0.500, -1.250, 0.333, 2.000\n0.25,0.50,0.25\nNE,\nplain\n", "");
}

TEST(FrameResultLines, FormatFixed) {
  // Rounds to the given number of decimals. Zero decimals leave no point, and tiny values become
  // zeros, not an exponent.
  EXPECT_EQ(Cli::FormatFixed(0.1234567, 4), "0.1235");
  EXPECT_EQ(Cli::FormatFixed(2.0, 0), "2");
  EXPECT_EQ(Cli::FormatFixed(-0.5, 2), "-0.50");
  EXPECT_EQ(Cli::FormatFixed(1e-12, 10), "0.0000000000");
}
