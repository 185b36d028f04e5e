// zelvon-logit: the principal branch of the logit quantal-response
// equilibrium correspondence of a table, or of the agent form of a tree,
// traced from the centroid (or a point read from a file), optionally fitted
// to observed frequencies by maximum likelihood.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "libzelvon/behavspt.h"
#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "libzelvon/mixed.h"
#include "libzelvon/stratspt.h"
#include "tools/common/frame.h"
#include "tools/logit/efglogit.h"
#include "tools/logit/logbehav.h"
#include "tools/logit/nfglogit.h"
#include "tools/logit/readprofile.h"
#include "tools/logit/settings.h"
#include "tools/logit/strategicform.h"

namespace {

Cli::ProgramText LogitText() {
  Cli::ProgramText text;
  text.purpose = "Compute a branch of the logit equilibrium correspondence";
  // A colon after a letter means that the option takes a value; each new option needs its letter
  // here and a case in main.
  text.optionString = "d:s:a:m:qehSL:p:l:";
  text.silenceGetopt = true;
  text.usage = {"Accepts game on standard input.",
                "Options:",
                "  -d DECIMALS      show equilibria as floating point with DECIMALS digits",
                "  -s STEP          initial stepsize (default is .03)",
                "  -a ACCEL         maximum acceleration (default is 1.1)",
                "  -m MAXLAMBDA     stop when reaching MAXLAMBDA (default is 1000000)",
                "  -l LAMBDA        compute QRE at `lambda` accurately",
                "  -h               print this help message",
                "  -q               quiet mode (suppresses banner)",
                "  -e               print only the terminal equilibrium",
                "                   (default is to print the entire branch)"};
  return text;
}

// With -e and no target a run must write its terminal "NE" line: a trace
// that ends below lambda 0, or whose step size collapses at no equilibrium,
// has none; when no trace of the run wrote one, the message says why and
// the status is 1.
int EndStatus(const Cli::Program &program, const Logit::Settings &settings,
              const std::vector<Logit::TraceEnd> &ends) {
  // A run that prints the whole branch, or one aimed at a positive lambda, is not required to end
  // in a terminal line, so it succeeds however its traces ended.
  if (settings.g_fullGraph || settings.g_targetLambda > 0.0) {
    return 0;
  }
  // One terminal end is enough: when a start file is traced in both directions, the other trace
  // may stop early.
  for (const Logit::TraceEnd end : ends) {
    if (end == Logit::TraceEnd::Terminal) {
      return 0;
    }
  }
  // The last trace supplies the reason, so ends must not be empty; TraceTable and main pass one or
  // two entries.
  return program.Fail(ends.back() == Logit::TraceEnd::BelowZero
                          ? ": The branch turned back below lambda 0; it ends at no equilibrium.\n"
                          : ": The step size fell to 1e-8 before the largest lambda, at a point "
                            "that is no equilibrium.\n");
}

// Traces the table from the centroid, or in both directions from the point
// of the start file, writing to p_out. Returns the exit status.
int TraceTable(const Cli::Program &program, const Zelvon::Game &p_game, Logit::Settings settings,
               std::ostream &p_out) {
  // These refer to the by-value copy of the settings, so the observed frequencies stored further
  // down do not reach the caller's settings.
  const std::string &mleFile = settings.mleFile, &startFile = settings.startFile;
  const double maxLambda = settings.maxLambda;
  p_game->BuildComputedValues();
  // The size is checked before the strategic form is built, so a game over the limit is refused
  // without that work. Exactly MaxDenseEquations strategies are still accepted.
  if (p_game->MixedProfileLength() > Logit::MaxDenseEquations) {
    return program.Fail(": The game is too large for the table tracer (at most " +
                        std::to_string(Logit::MaxDenseEquations) + " strategies in all).\n");
  }
  const Zelvon::Game game = Logit::StrategicForm(p_game);
  const int strategies = game->MixedProfileLength();
  // The file must supply one frequency per strategy; they are read before any tracing, so a bad
  // file produces no partial branch.
  if (!mleFile.empty()) {
    Zelvon::Array<double> frequencies(strategies);
    if (!Logit::ReadProfileFile(mleFile, frequencies)) {
      return program.Fail(": Cannot read " + std::to_string(strategies) +
                          " frequencies from file '" + mleFile + "'.\n");
    }
    settings.g_obsProbs = frequencies;
    settings.g_maxLike = true;
  }

  Zelvon::MixedStrategyProfile<double> start{Zelvon::StrategySupport(game)};
  if (startFile.empty()) {
    return EndStatus(program, settings,
                     {TraceStrategicPath(start, 0.0, maxLambda, 1.0, settings, p_out)});
  }
  // The file gives lambda first and the probabilities after it: point[1] is lambda and strategy i
  // is at point[i + 1]. With 4 strategies it needs 5 numbers.
  Zelvon::Array<double> point(strategies + 1);
  if (!Logit::ReadProfileFile(startFile, point)) {
    return program.Fail(": Cannot read lambda and " + std::to_string(strategies) +
                        " probabilities from file '" + startFile + "'.\n");
  }
  for (int i = 1; i <= strategies; i++) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(point[i + 1] > 0.0)) {
      return program.Fail(": Start probabilities in file '" + startFile + "' must be positive.\n");
    }
    start[i] = point[i + 1];
  }
  // The direction of increasing lambda is not known in advance at an arbitrary point, so the same
  // start is traced with orientation 1 and then -1, with a line break between the two outputs.
  std::vector<Logit::TraceEnd> ends{
      TraceStrategicPath(start, point[1], maxLambda, 1.0, settings, p_out)};
  p_out << std::endl;
  ends.push_back(TraceStrategicPath(start, point[1], maxLambda, -1.0, settings, p_out));
  return EndStatus(program, settings, ends);
}

} // namespace

int main(int argc, char *argv[]) {
  Logit::Settings settings;
  Cli::Program program(LogitText(), argc, argv);
  const bool parsed = program.ParseOptions([&](int letter, const char *value) {
    switch (letter) {
    case 'd':
      settings.g_numDecimals = std::atoi(value);
      break;
    case 's':
      settings.g_hStart = std::atof(value);
      break;
    case 'a':
      settings.g_maxDecel = std::atof(value);
      break;
    case 'm':
      settings.maxLambda = std::atof(value);
      break;
    case 'l':
      settings.g_targetLambda = std::atof(value);
      break;
    case 'e':
      settings.g_fullGraph = false;
      break;
    case 'S':
      settings.useStrategic = true;
      break;
    case 'L':
      settings.mleFile = value;
      break;
    case 'p':
      settings.startFile = value;
      break;
    // Letters without a case leave the settings as they are.
    default:
      break;
    }
  });
  if (!parsed) {
    return 1;
  }
  // std::atof returns 0 for text that is not a number, so "-s abc" is caught here as well, and the
  // negated test also refuses NaN.
  if (!(settings.g_hStart > 0.0)) {
    return program.Fail(": Initial step size (-s) must be greater than 0.\n");
  }
  // A factor of exactly 1 is refused too; 1.1 passes.
  if (!(settings.g_maxDecel > 1.0)) {
    return program.Fail(": Maximum acceleration (-a) must be greater than 1.\n");
  }
  program.Start();
  return program.RunGuarded<Zelvon::InvalidFileException>([&]() {
    const Zelvon::Game game = Zelvon::ReadGame(std::cin);
    Cli::CheckFloatRange(game);
    // A game that is not a tree has no agent form and goes to the table tracer whatever the
    // options; a tree goes there only with -S. The start and frequency files are read only on that
    // route.
    if (!game->IsTree() || settings.useStrategic) {
      return TraceTable(program, game, settings, std::cout);
    }
    // A new profile is the centroid. At lambda 0 each ratio equation reduces to equal
    // log-probabilities, which the centroid meets, so the trace begins on the curve.
    const LogBehavProfile<double> start{Zelvon::BehavSupport(game)};
    return EndStatus(program, settings,
                     {TraceAgentPath(start, 0.0, settings.maxLambda, 1.0, settings, std::cout)});
  });
}
