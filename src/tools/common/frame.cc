/*
 * Gives command-line tools their common frame: options, banner, a thread with a large stack,
 * output checks and the reporting of failures. ParseOptions has to run before Start, because it
 * sets the quiet flag that Start reads. Banner, help and error messages go to standard error,
 * apart from the results on standard output. The reporting methods return 1 for use as the exit
 * status, while the checks on output and on a game's numbers throw.
 */
#include "tools/common/frame.h"

#include "libzelvon/integer.h"
#include "libzelvon/rational.h"

#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include <pthread.h>
#include <unistd.h>

namespace Cli {

std::string VersionLine() {
  return std::string("Zelvon version ") + ZELVON_VERSION +
         ", Copyright (C) 2026, The Zelvon developers";
}

std::string LicenceLine() {
  return "This is free software, distributed under the GNU General Public License, version 2 or "
         "later";
}

Program::Program(const ProgramText &text, int argc, char **argv)
    : m_text(text), m_name(argc > 0 && argv[0] ? argv[0] : ""), m_argc(argc), m_argv(argv) {
  // A reader that goes away ends the program by SIGPIPE, as it ends the
  // standard tools. The default is set explicitly: a parent that ignores the
  // signal (the workbench does) leaves it ignored in its children.
  std::signal(SIGPIPE, SIG_DFL);
}

// Stops at the first bad option and returns false; options before it have already been handed to
// onOption. -q is consumed here and -h ends the program inside PrintHelp, so onOption sees
// neither.
bool Program::ParseOptions(const std::function<void(int, const char *)> &onOption) {
  if (m_text.silenceGetopt) {
    // Turns off getopt's own message only; ReportBadOption still writes one.
    opterr = 0;
  }
  int c;
  while ((c = getopt(m_argc, m_argv, m_text.optionString.c_str())) != -1) {
    if (c == '?' || c == ':') {
      ReportBadOption(optopt);
      return false;
    }
    if (c == 'h') {
      PrintHelp();
    }
    if (c == 'q') {
      m_quiet = true;
      continue;
    }
    onOption(c, optarg);
  }
  return true;
}

void Program::PrintBanner(std::ostream &out) const {
  out << m_text.purpose << '\n';
  for (const auto &line : m_text.linesBeforeVersion) {
    out << line << '\n';
  }
  out << VersionLine() << '\n';
  for (const auto &line : m_text.linesAfterVersion) {
    out << line << '\n';
  }
  out << LicenceLine() << "\n\n";
}

void Program::Start() const {
  if (!m_quiet) {
    PrintBanner(std::cerr);
  }
}

void Program::PrintHelp() const {
  PrintBanner(std::cerr);
  std::cerr << "Usage: " << m_name << " [OPTIONS]\n";
  for (const auto &line : m_text.usage) {
    std::cerr << line << '\n';
  }
  std::cerr.flush();
  // Ends the process from here, so callers need no return path after asking for help.
  std::exit(1);
}

void Program::ReportBadOption(int optopt) const {
  // getopt stores the offending byte as a (possibly signed) char.
  const unsigned char byte = static_cast<unsigned char>(optopt);
  // isprint accepts only unsigned char values and EOF. Where char is signed, byte 0xE9 arrives as
  // -23; the cast restores 233, which is shown as \xe9 if it is not printable.
  if (std::isprint(byte)) {
    std::cerr << m_name << ": Unknown option `-" << static_cast<char>(byte) << "'.\n";
  } else {
    std::ostringstream hex;
    // Widened because a stream would write an unsigned char as a character, not as digits. The
    // separate stream keeps std::hex from sticking to std::cerr.
    hex << std::hex << static_cast<unsigned int>(byte);
    std::cerr << m_name << ": Unknown option character `\\x" << hex.str() << "`.\n";
  }
}

// The text follows the program name directly, so it must bring its own separator and line end.
int Program::Fail(const std::string &text) const {
  std::cerr << m_name << text;
  return 1;
}

namespace {

void *RunWork(void *work) {
  (*static_cast<const std::function<void()> *>(work))();
  return nullptr;
}

} // namespace

// Runs work exactly once and returns when it has finished: on a new thread of LargeStackBytes, or
// on the calling thread if any step of the setup fails. Joining keeps the caller's function object
// alive while the thread uses it. Work should catch its own exceptions, as one that leaves the new
// thread cannot reach the caller.
void Program::RunOnLargeStack(const std::function<void()> &work) {
  pthread_attr_t attributes;
  pthread_t thread;
  bool started = false;
  if (pthread_attr_init(&attributes) == 0) {
    started = pthread_attr_setstacksize(&attributes, LargeStackBytes) == 0 &&
              pthread_create(&thread, &attributes, RunWork,
                             const_cast<std::function<void()> *>(&work)) == 0;
    pthread_attr_destroy(&attributes);
  }
  if (started) {
    pthread_join(thread, nullptr);
  } else {
    work();
  }
}

void Program::FinishOutput() {
  std::cout.flush();
  // Tested after the flush, since a full disk may show only when buffered text is written out.
  // Stream errors persist, so an earlier failed write is caught here as well.
  if (!std::cout) {
    throw OutputFailure();
  }
}

int Program::ReportUnreadable() const {
  if (m_text.reportFailures) {
    std::cerr << "Error: Game not in a recognized format.\n";
  }
  return 1;
}

// Rethrows the stored exception to sort it by type; the pointer must not be null. An output
// failure is reported even with reportFailures off, while others then give just the status. Only
// the size exceptions supply their own text.
int Program::ReportFailure(std::exception_ptr failure) const {
  bool outputFailed = false;
  std::string sizeFailure;
  try {
    std::rethrow_exception(failure);
  } catch (const OutputFailure &) {
    outputFailed = true;
  } catch (const Zelvon::TableSizeException &e) {
    sizeFailure = e.GetDescription();
  } catch (const SizeFailure &e) {
    sizeFailure = e.GetDescription();
  } catch (...) {
  }
  if (!outputFailed && !m_text.reportFailures) {
    return 1;
  }
  if (sizeFailure.empty()) {
    std::cerr << "Error: An internal error occurred.\n";
  } else {
    std::cerr << "Error: " << sizeFailure << ".\n";
  }
  return 1;
}

namespace {

bool HasTooManyDigits(const Zelvon::Integer &p_value) {
  // 2^33215 < 10^(MaxNumberDigits - 1): only longer values need the exact test.
  if (Zelvon::lg(p_value) < 33215) {
    return false;
  }
  // Computed once, when the first value gets past the cheap test above. Comparing the absolute
  // value treats negative numbers alike.
  static const Zelvon::Integer smallest = Zelvon::pow(Zelvon::Integer(10), MaxNumberDigits - 1);
  return Zelvon::abs(p_value) >= smallest;
}

// Both parts count: 1 over a huge power of ten is a tiny value with a very long denominator.
bool TooLong(const Zelvon::Rational &p_value) {
  return HasTooManyDigits(p_value.numerator()) || HasTooManyDigits(p_value.denominator());
}

} // namespace

void CheckNumberSizes(const Zelvon::Game &p_game) {
  for (int i = 1; i <= p_game->NumOutcomes(); i++) {
    const Zelvon::GameOutcome outcome = p_game->GetOutcome(i);
    for (int pl = 1; pl <= p_game->NumPlayers(); pl++) {
      if (TooLong(outcome->GetPayoff(pl))) {
        throw NumberSizeException();
      }
    }
  }
  // Chance probabilities are looked up only in a tree; for other games the payoffs are all that is
  // checked.
  if (!p_game->IsTree()) {
    return;
  }
  const Zelvon::GamePlayer chance = p_game->GetChance();
  for (int s = 1; s <= chance->NumInfosets(); s++) {
    const Zelvon::GameInfoset infoset = chance->GetInfoset(s);
    for (int a = 1; a <= infoset->NumActions(); a++) {
      if (TooLong(infoset->GetActionProb(a))) {
        throw NumberSizeException();
      }
    }
  }
}

void CheckFloatRange(const Zelvon::Game &p_game) {
  for (int i = 1; i <= p_game->NumOutcomes(); i++) {
    const Zelvon::GameOutcome outcome = p_game->GetOutcome(i);
    for (int pl = 1; pl <= p_game->NumPlayers(); pl++) {
      // An exact payoff can be too large for a double: 10^400 lies beyond the largest finite one,
      // about 1.8 x 10^308.
      if (!std::isfinite(static_cast<double>(outcome->GetPayoff(pl)))) {
        throw FloatRangeException();
      }
    }
  }
}

void EndResultLine(std::ostream &out) {
  out << '\n';
  // Flushing at each line lets a reader on a pipe see a result at once, and a failed write stops
  // the work here instead of at the end.
  out.flush();
  if (!out) {
    throw OutputFailure();
  }
}

std::string FormatFixed(double value, int decimals) { return Zelvon::ToText(value, decimals); }

} // namespace Cli
