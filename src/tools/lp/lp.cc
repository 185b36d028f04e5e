// zelvon-lp: one Nash equilibrium of a two-player constant-sum game by
// linear programming, on its table or on the sequence form of its tree, in
// exact arithmetic or, after -d, in floating point.

#include <cstdlib>
#include <iostream>

#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "tools/common/frame.h"
#include "tools/lp/efglp.h"
#include "tools/lp/nfglp.h"
#include "tools/tableau/sparsetab.h"

namespace {

Cli::ProgramText LpText() {
  Cli::ProgramText text;
  text.purpose = "Compute Nash equilibria by solving a linear program";
  text.optionString = "d:hqS";
  text.usage = {"Accepts game on standard input.",
                "With no options, reports all Nash equilibria found.",
                "",
                "Options:",
                "  -d DECIMALS      compute using floating-point arithmetic;",
                "                   display results with DECIMALS digits",
                "  -S               use strategic game",
                "  -h               print this help message",
                "  -q               quiet mode (suppresses banner)"};
  return text;
}

template <class T>
void Solve(const Zelvon::Game &p_game, bool p_useStrategic, const LpSettings &p_settings) {
  if (!p_game->IsTree() || p_useStrategic) {
    p_game->BuildComputedValues();
    SolveStrategic<T>(p_game, p_settings, std::cout);
  } else {
    SolveExtensive<T>(p_game, p_settings, std::cout);
  }
}

// Decimals of every floating-point value in a result line (-d).
int g_numDecimals = 6;

} // namespace

int main(int argc, char *argv[]) {
  // Standard input is read byte by byte: a stream apart from C's stdio
  // buffers it. Nothing here writes through stdio.
  std::ios::sync_with_stdio(false);
  bool useStrategic = false, useFloat = false;
  Cli::Program program(LpText(), argc, argv);
  const bool parsed = program.ParseOptions([&](int letter, const char *value) {
    if (letter == 'd') {
      g_numDecimals = std::atoi(value);
      useFloat = true;
    } else if (letter == 'S') {
      useStrategic = true;
    }
  });
  if (!parsed) {
    return 1;
  }
  program.Start();
  return program.RunGuarded<Zelvon::InvalidFileException>([&]() {
    Zelvon::Game game = Zelvon::ReadGame(std::cin);
    Cli::CheckNumberSizes(game);
    if (useFloat) {
      Cli::CheckFloatRange(game);
    }
    if (game->NumPlayers() != 2) {
      std::cerr << "Error: Game does not have two players.\n";
      return 1;
    }
    if (!game->IsConstSum()) {
      std::cerr << "Error: Game is not constant-sum.\n";
      return 1;
    }
    if (game->IsTree() && !useStrategic && !HasSequenceForm(game)) {
      std::cerr << "Error: Game does not have perfect recall.\n";
      return 1;
    }
    LpSettings settings;
    settings.numDecimals = g_numDecimals;
    try {
      if (useFloat) {
        Solve<double>(game, useStrategic, settings);
      } else {
        Solve<Zelvon::Rational>(game, useStrategic, settings);
      }
    } catch (const SparseTableau<double>::NumericalFailure &failure) {
      std::cerr << "Error: " << failure.GetDescription() << ".\n";
      return 1;
    } catch (const SimplexStopped &stopped) {
      std::cerr << "Error: " << stopped.GetDescription() << ".\n";
      return 1;
    }
    return 0;
  });
}
