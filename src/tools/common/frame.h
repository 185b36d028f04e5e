// The frame shared by every command-line program: option parsing with POSIX
// getopt, the two bad-option messages, banner and help, the one guarded block
// around reading the game and computing, exit statuses, and the writers of
// result lines.
//
// A program describes itself by a ProgramText (its texts and choices as data)
// and drives the frame through a Program. Everything here writes to standard
// error except the result-line writers, which write to the stream they are
// given and flush it after every line. A failed write to a result stream
// throws OutputFailure, which the guarded block reports as an internal error,
// so a full disk or a closed output never ends a run with status 0. A reader
// that closes its end of the pipe (`program | head -1`) is no failure: the
// program ends quietly, by SIGPIPE, as the standard tools do.
//
// A program's main, in outline (its CMakeLists.txt calls
// zelvon_tool(zelvon-<name> SOURCES ...)):
//
//   Cli::Program program(MyText(), argc, argv);
//   if (!program.ParseOptions([&](int letter, const char *value) { ... })) return 1;
//   program.Start();
//   return program.RunGuarded<Zelvon::InvalidFileException>([&]() {
//     Zelvon::Game game = Zelvon::ReadGame(std::cin);
//     ...
//     return 0;
//   });
//
// Size failures are reported by their own text: a game whose table (or a
// tree's reduced strategic form) exceeds the library's limits
// (Zelvon::TableSizeException) gives "Error: Game table exceeds the size
// limit.\n", a number refused by CheckNumberSizes "Error: Game has a number
// of 10000 digits or more.\n", a payoff refused by CheckFloatRange "Error:
// Game has a payoff beyond the range of floating-point numbers.\n", any
// other SizeFailure (sizecheck.h) its description the same way, all with
// status 1.
//
// Cost: nothing beyond the text written. Limits: one Program per process,
// since getopt keeps global state.

#ifndef ZELVON_TOOLS_COMMON_FRAME_H
#define ZELVON_TOOLS_COMMON_FRAME_H

#include <cstddef>
#include <exception>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "libzelvon/game.h"
#include "libzelvon/libzelvon.h"

namespace Cli {

// What a program says about itself. Lines are given without their newline.
struct ProgramText {
  std::string purpose;                         // first banner line
  std::vector<std::string> linesBeforeVersion; // banner lines between purpose and version line
  std::vector<std::string> linesAfterVersion;  // banner lines between version and licence line
  std::string optionString;                    // for getopt; "h" and "q" are handled by the frame
  std::vector<std::string> usage;              // help lines after "Usage: <name> [OPTIONS]"
  bool silenceGetopt = false;                  // opterr = 0: the frame's message is the only report
  bool reportFailures = true;                  // false: unreadable games and errors end silently
};

// The product's version line and licence line, the same in every banner.
std::string VersionLine();
std::string LicenceLine();

// A result stream that could not be written.
class OutputFailure : public Zelvon::Exception {
public:
  std::string GetDescription() const override { return "Output could not be written"; }
};

// A game beyond what a program can hold; the guarded block writes "Error: ",
// the description and ".\n".
class SizeFailure : public Zelvon::Exception {};

// A payoff or chance probability too long for exact arithmetic.
class NumberSizeException : public SizeFailure {
public:
  std::string GetDescription() const override {
    return "Game has a number of 10000 digits or more";
  }
};

// The exact solvers' bound on number size: a numerator or denominator of
// MaxNumberDigits decimal digits or more is refused, since exact pivots on
// such numbers take minutes. Cost: one pass over the outcomes and chance
// moves.
constexpr long MaxNumberDigits = 10000;
void CheckNumberSizes(const Zelvon::Game &p_game); // NumberSizeException

// A payoff whose value as a double is infinite.
class FloatRangeException : public SizeFailure {
public:
  std::string GetDescription() const override {
    return "Game has a payoff beyond the range of floating-point numbers";
  }
};

// The floating-point solvers' bound: every payoff must convert to a finite
// double (chance probabilities always do). Cost: one pass over the outcomes.
void CheckFloatRange(const Zelvon::Game &p_game); // FloatRangeException

class Program {
public:
  // The program name is argv[0], character for character.
  Program(const ProgramText &text, int argc, char **argv);

  const std::string &Name() const { return m_name; }
  bool Quiet() const { return m_quiet; }

  // Runs getopt over the command line, acting on each option at once: -h
  // prints the help and ends the process, -q sets Quiet(), every other
  // accepted letter goes to onOption with its value (null for a flag).
  // Returns false after writing the bad-option message; the caller then
  // returns status 1. Arguments that are not options are ignored.
  bool ParseOptions(const std::function<void(int letter, const char *value)> &onOption);

  void PrintBanner(std::ostream &out) const;
  // Banner unless Quiet().
  void Start() const;
  [[noreturn]] void PrintHelp() const;
  void ReportBadOption(int optopt) const;
  // Writes the program name and the text to standard error; returns status 1.
  int Fail(const std::string &text) const;

  // Stack of the guarded block (address space only; pages are used as touched).
  static constexpr std::size_t LargeStackBytes = std::size_t(1) << 30;

  // The guarded block: runs body (which reads the game and computes, and
  // returns the exit status), flushes standard output and returns the status.
  // An UnreadableGame exception gives "Error: Game not in a recognized
  // format.\n", a size failure its own text (see above), anything else
  // "Error: An internal error occurred.\n", all with status 1 (silent when
  // reportFailures is false, except a failed write). Lines already written
  // stay written.
  template <class UnreadableGame, class Body> int RunGuarded(Body &&body) const {
    int status = 1;
    RunOnLargeStack([&]() {
      try {
        status = body();
        FinishOutput();
      } catch (const UnreadableGame &) {
        status = ReportUnreadable();
      } catch (...) {
        status = ReportFailure(std::current_exception());
      }
    });
    return status;
  }

private:
  ProgramText m_text;
  std::string m_name;
  int m_argc;
  char **m_argv;
  bool m_quiet = false;

  // Runs the work on a thread with a stack of LargeStackBytes, waiting for
  // it. The library walks trees iteratively; the big stack is for tools
  // that recurse along a tree as deep as its file allows.
  static void RunOnLargeStack(const std::function<void()> &work);
  static void FinishOutput();
  int ReportUnreadable() const;
  int ReportFailure(std::exception_ptr) const;
};

// Ends a result line: newline, flush, and OutputFailure when the stream failed.
void EndResultLine(std::ostream &out);

// A double in fixed-point notation with exactly `decimals` decimals.
std::string FormatFixed(double value, int decimals);

// One result line: the label and ",", then the values 1..Length() with ","
// between consecutive ones, then the end of the line, flushed; no values give
// "label,". With a separator given, the separator precedes every value
// instead (zelvon-liap's ", "). Values are written by the stream's own output
// (exact rationals as "n" or "n/d").
template <class Values>
void WriteResultLine(std::ostream &out, const std::string &label, const Values &values,
                     const char *separator = nullptr) {
  out << label << (separator ? "" : ",");
  for (int i = 1; i <= values.Length(); i++) {
    out << (separator ? separator : (i > 1 ? "," : "")) << values[i];
  }
  EndResultLine(out);
}

// The same with each value converted to double and written with `decimals`
// decimals in fixed-point notation.
template <class Values>
void WriteResultLine(std::ostream &out, const std::string &label, const Values &values,
                     int decimals, const char *separator = nullptr) {
  out << label << (separator ? "" : ",");
  for (int i = 1; i <= values.Length(); i++) {
    out << (separator ? separator : (i > 1 ? "," : ""))
        << FormatFixed(static_cast<double>(values[i]), decimals);
  }
  EndResultLine(out);
}

} // namespace Cli

#endif // ZELVON_TOOLS_COMMON_FRAME_H
