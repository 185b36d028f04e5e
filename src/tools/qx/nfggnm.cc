// zelvon-gnm: equilibria of a game's strategic form by the global Newton
// method, along random perturbation rays or rays read from a file.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "tools/common/frame.h"
#include "tools/common/numberline.h"
#include "tools/common/random.h"
#include "tools/qx/gnm.h"
#include "tools/qx/nfgtoolkit.h"

namespace {

// The program's settings, set from the command line only: -d and -v
// (g_numDecimals, g_verbose) go into the path's settings.
struct Settings {
  GnmSettings path;
  int numVectors = 1;    // g_numVectors: random perturbations (-n)
  std::string startFile; // g_startFile: perturbations read from a file (-s)
};

Cli::ProgramText GnmText() {
  Cli::ProgramText text;
  text.purpose = "Compute Nash equilibria using a global Newton method";
  text.linesBeforeVersion = {"Quivex toolkit version 0.2"};
  text.optionString = "d:n:s:qvhS";
  text.usage = {"Accepts game on standard input.",
                "Options:",
                "  -d DECIMALS      show equilibria as floating point with DECIMALS digits",
                "  -h               print this help message",
                "  -n COUNT         number of perturbation vectors to generate",
                "  -s FILE          file containing perturbation vectors",
                "  -q               quiet mode (suppresses banner)",
                "  -v               verbose mode (shows intermediate output)",
                "                   (default is to only show equilibria)"};
  text.silenceGetopt = true;
  return text;
}

} // namespace

// Reads one perturbation vector, numbers in strategy order.
bool ReadProfile(std::istream &p_stream, cvector &p_profile) {
  return Cli::ReadNumberLine(p_stream, p_profile.getm(), Cli::NumberLine::AcrossLines,
                             [&](int i, double value) { p_profile[i] = value; });
}

namespace {

// One path per perturbation vector, written to p_out; an all-zero vector has
// no direction and is skipped.
void RunPath(gnmgame &p_game, cvector &p_g, const GnmSettings &p_settings, std::ostream &p_out) {
  const double length = p_g.norm();
  if (length == 0.0)
    return;
  p_g /= length;
  if (p_settings.verbose)
    PrintProfile(p_out, "pert", p_g, p_settings.numDecimals);
  std::vector<cvector> answers;
  GNM(p_game, p_g, answers, p_settings, p_out);
}

int Solve(const Cli::Program &p_program, const Zelvon::Game &p_game, const Settings &p_settings,
          std::ostream &p_out) {
  if (const char *refusal = ToolkitRefusal(p_game))
    return p_program.Fail(refusal);
  const Zelvon::Rational maxPay = p_game->GetMaxPayoff(0);
  const Zelvon::Rational minPay = p_game->GetMinPayoff(0);
  // Every profile of a game that pays everyone the same is an equilibrium;
  // its payoffs are kept as they are (less the common value).
  const double scale =
      (maxPay == minPay) ? 1.0 : static_cast<double>(Zelvon::Rational(1) / (maxPay - minPay));
  double low, high;
  const auto A = MakeToolkitGame(p_game, minPay, scale, low, high);
  if (!A)
    return p_program.Fail(qxPayoffRange);

  cvector g(A->getNumActions());
  const std::string &file = p_settings.startFile;
  if (file.empty()) {
    for (int n = 0; n < p_settings.numVectors; n++) {
      for (int i = 0; i < g.getm(); i++)
        g[i] = Cli::Random();
      RunPath(*A, g, p_settings.path, p_out);
    }
    return 0;
  }
  std::ifstream stream(file.c_str());
  if (!stream.is_open())
    return p_program.Fail(": Cannot read start file " + file + ".\n");
  while (stream && ReadProfile(stream, g))
    RunPath(*A, g, p_settings.path, p_out);
  if (stream.bad())
    return p_program.Fail(": Cannot read start file " + file + ".\n");
  return 0;
}

} // namespace

int main(int argc, char *argv[]) {
  Cli::Program program(GnmText(), argc, argv);
  Settings settings;
  const bool parsed = program.ParseOptions([&](int letter, const char *value) {
    switch (letter) {
    case 'd':
      settings.path.numDecimals = std::atoi(value);
      break;
    case 'n':
      settings.numVectors = std::atoi(value);
      break;
    case 's':
      settings.startFile = value;
      break;
    case 'v':
      settings.path.verbose = true;
      break;
    default:
      break; // -S: the strategic form is always used
    }
  });
  if (!parsed)
    return 1;
  program.Start();
  return program.RunGuarded<Zelvon::InvalidFileException>([&]() {
    Zelvon::Game game = Zelvon::ReadGame(std::cin);
    game->BuildComputedValues();
    return Solve(program, game, settings, std::cout);
  });
}
