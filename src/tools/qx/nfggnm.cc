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

int g_numVectors = 1;
std::string g_startFile;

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

// One path per perturbation vector; an all-zero vector has no direction and
// is skipped.
void RunPath(gnmgame &p_game, cvector &p_g) {
  const double length = p_g.norm();
  if (length == 0.0)
    return;
  p_g /= length;
  if (g_verbose)
    PrintProfile(std::cout, "pert", p_g);
  std::vector<cvector> answers;
  GNM(p_game, p_g, answers, 100, 0.000000000001, 3, 10, -10.0, false, 0.01, std::cout);
}

} // namespace

int Solve(const Cli::Program &p_program, const Zelvon::Game &p_game) {
  if (p_game->NumPlayers() < 2)
    return p_program.Fail(qxTooFewPlayers);
  const Zelvon::Rational maxPay = p_game->GetMaxPayoff(0);
  const Zelvon::Rational minPay = p_game->GetMinPayoff(0);
  // Every profile of a game that pays everyone the same is an equilibrium;
  // its payoffs are kept as they are (less the common value).
  const double scale =
      (maxPay == minPay) ? 1.0 : static_cast<double>(Zelvon::Rational(1) / (maxPay - minPay));
  double low, high;
  const auto A = MakeToolkitGame(p_game, minPay, scale, low, high);

  cvector g(A->getNumActions());
  if (g_startFile.empty()) {
    for (int n = 0; n < g_numVectors; n++) {
      for (int i = 0; i < g.getm(); i++)
        g[i] = Cli::Random();
      RunPath(*A, g);
    }
  } else {
    std::ifstream file(g_startFile.c_str());
    while (file && ReadProfile(file, g))
      RunPath(*A, g);
  }
  return 0;
}

int main(int argc, char *argv[]) {
  Cli::Program program(GnmText(), argc, argv);
  const bool parsed = program.ParseOptions([](int letter, const char *value) {
    switch (letter) {
    case 'd':
      g_numDecimals = std::atoi(value);
      break;
    case 'n':
      g_numVectors = std::atoi(value);
      break;
    case 's':
      g_startFile = value;
      break;
    case 'v':
      g_verbose = true;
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
    return Solve(program, game);
  });
}
