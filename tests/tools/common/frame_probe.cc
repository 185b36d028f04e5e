// A program on the frame whose standard input says what to do, so that the
// frame's messages, statuses and result lines can be observed from outside.

#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/common/frame.h"

namespace {

// Passed to RunGuarded as its template argument, which lets the frame tell this exception from the
// others that Execute throws.
class ProbeUnreadable : public Zelvon::Exception {
public:
  std::string GetDescription() const override { return "unreadable"; }
};

// The little that the result writer is given to work with: a length and access by index from 1. An
// index of 0 or past the end throws, because at() checks its range.
template <class T> struct Values {
  std::vector<T> entries;
  int Length() const { return static_cast<int>(entries.size()); }
  T operator[](int i) const { return entries.at(i - 1); }
};

Cli::ProgramText ProbeText() {
  Cli::ProgramText text;
  text.purpose = "Probe the command-line frame";
  // In getopt notation only d takes a value; the other letters are plain flags.
  text.optionString = "d:hqSP";
  text.usage = {"Accepts commands on standard input.", "",
                "Options:", "  -d DECIMALS      decimals",
                "  -h               print this help message"};
#ifdef PROBE_AS_CONVERTER
  text.linesAfterVersion = {"Built for the converter tests"};
  text.reportFailures = false;
#else
  text.linesBeforeVersion = {"Built for the solver tests"};
  text.silenceGetopt = true;
#endif
  return text;
}

// Recursion as deep as a tree walk over a very deep game.
int Descend(int levels) {
  // Being volatile, the array keeps its 256 bytes in every call, so 400000 levels need over 100 MB
  // of stack. The addition after the recursive call also keeps it from becoming a loop.
  volatile char frame[256];
  frame[0] = static_cast<char>(levels);
  return levels == 0 ? frame[0] : Descend(levels - 1) + frame[0] % 2;
}

int Execute(const Cli::Program &program, const std::string &input) {
  std::istringstream commands(input);
  std::string command;
  // Commands are separated by white space and run in order. One that throws or fails ends the run,
  // so later ones are not reached; unknown words are skipped.
  while (commands >> command) {
    if (command == "unreadable") {
      throw ProbeUnreadable();
    }
    if (command == "index") {
      throw Zelvon::IndexException();
    }
    if (command == "std") {
      throw std::runtime_error("std");
    }
    if (command == "alloc") {
      throw std::bad_alloc();
    }
    if (command == "table") {
      throw Zelvon::TableSizeException();
    }
    if (command == "number") {
      throw Cli::NumberSizeException();
    }
    if (command == "deep") {
      std::cout << (Descend(400000) >= 0 ? "deep\n" : "");
    }
    if (command == "fail") {
      return program.Fail(": Player 7 does not exist.\n");
    }
    if (command == "exact") {
      Cli::WriteResultLine(std::cout, "NE", Values<int>{{1, 0, -3}});
    } else if (command == "empty") {
      // No entries at all, which shows what a line with nothing but its label looks like.
      Cli::WriteResultLine(std::cout, "NE", Values<int>{});
    } else if (command == "float") {
      Cli::WriteResultLine(std::cout, "QRE", Values<double>{{0.5, -1.25, 1.0 / 3.0, 2.0}}, 3, ", ");
      Cli::WriteResultLine(std::cout, "0.25", Values<double>{{0.5, 0.25}}, 2);
      Cli::WriteResultLine(std::cout, "NE", Values<double>{}, 2);
    } else if (command == "plain") {
      // Written without the result writer, left to the frame's final flush.
      std::cout << "plain\n";
    }
  }
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  Cli::Program program(ProbeText(), argc, argv);
  std::vector<std::string> seen;
  // The value is null for an option without one, so -d 3 -q is recorded as "d=3" and "q".
  if (!program.ParseOptions([&](int letter, const char *value) {
        seen.push_back(std::string(1, static_cast<char>(letter)) +
                       (value ? "=" + std::string(value) : ""));
      })) {
    return 1;
  }
  // Echoed to standard error, which keeps standard output for the results alone.
  for (const auto &option : seen) {
    std::cerr << "option " << option << "\n";
  }
  program.Start();
  // Standard input is read to its end inside the guard, before the first command runs, so whatever
  // is thrown while reading or executing reaches the frame.
  return program.RunGuarded<ProbeUnreadable>([&]() {
    std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    return Execute(program, input);
  });
}
