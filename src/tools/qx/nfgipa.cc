// zelvon-ipa: one equilibrium of a game's strategic form by iterated
// polymatrix approximation. The line is printed only when the profile found
// is verified as an equilibrium.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "tools/common/frame.h"
#include "tools/qx/gnm.h"
#include "tools/qx/ipa.h"
#include "tools/qx/nfgtoolkit.h"

namespace {

// Largest regret accepted, relative to the range of the game's payoffs.
const double regretTolerance = 1e-6;

// The program's settings, set from the command line only.
struct Settings {
  int numDecimals = 6; // g_numDecimals (-d)
};

Cli::ProgramText IpaText() {
  Cli::ProgramText text;
  text.purpose = "Compute Nash equilibria using iterated polymatrix approximation";
  text.linesBeforeVersion = {"Quivex toolkit version 0.2"};
  text.optionString = "d:qhS";
  text.usage = {"Accepts game on standard input.", "Options:",
                "  -d DECIMALS      show equilibria as floating point with DECIMALS digits",
                "  -h               print this help message",
                "  -q               quiet mode (suppresses banner)"};
  text.silenceGetopt = true;
  return text;
}

const char *FailureText(int p_result) {
  switch (p_result) {
  case ipaPassLimit:
    return ": The polymatrix approximation did not converge.\n";
  case ipaRay:
    return ": The Lemke-Howson step reached a ray; no equilibrium was found.\n";
  case ipaPivotLimit:
    return ": The Lemke-Howson step exceeded its pivot limit; no equilibrium was found.\n";
  default:
    return ": The profile found is not an equilibrium.\n";
  }
}

int Solve(const Cli::Program &p_program, const Zelvon::Game &p_game, const Settings &p_settings,
          std::ostream &p_out) {
  if (const char *refusal = ToolkitRefusal(p_game))
    return p_program.Fail(refusal);
  double low, high;
  const auto A = MakeToolkitGame(p_game, Zelvon::Rational(0), 1.0, low, high);
  if (!A)
    return p_program.Fail(qxPayoffRange);
  const int M = A->getNumActions();
  cvector g(M), zh(M, 1.0), ans(M);
  CoveringVector(*A, g);
  const int result = IPA(*A, g, zh, 0.02, 0.000001, ans);
  // A game that pays everyone the same leaves only rounding as regret.
  const double range = high - low;
  const double tolerance = regretTolerance * (range > 0.0 ? range : std::max(1.0, std::fabs(high)));
  if (MaxRegret(*A, ans, regretTolerance) > tolerance)
    return p_program.Fail(FailureText(result));
  PrintProfile(p_out, "NE", ans, p_settings.numDecimals);
  return 0;
}

} // namespace

int main(int argc, char *argv[]) {
  Cli::Program program(IpaText(), argc, argv);
  Settings settings;
  const bool parsed = program.ParseOptions([&](int letter, const char *value) {
    if (letter == 'd')
      settings.numDecimals = std::atoi(value);
    // -S: the strategic form is always used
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
