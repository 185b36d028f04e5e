/*
 * Reads a game from standard input and runs the search for its Nash equilibria that the command
 * line selects. Option parsing fills a local Switches and two file-level globals, and must come
 * first because the solving step reads both. The game is then read and checked, and the number
 * type is chosen: double under -d, exact Rational otherwise. Solve<T> picks the method, the
 * sequence form for a tree and the strategic form for a table or under -S.
 */
#include "tools/lcp/lcp.h"

#include <cstdlib>
#include <iostream>

#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "libzelvon/mixed.h"
#include "tools/common/frame.h"
#include "libzelvon/subgame.h"
#include "tools/lcp/efglcp.h"
#include "tools/lcp/nfglcp.h"
#include "tools/tableau/sparsetab.h"

using namespace Zelvon;

namespace {

Cli::ProgramText LcpText() {
  Cli::ProgramText text;
  text.purpose = "Compute Nash equilibria by solving a linear complementarity program";
  text.optionString = "d:DhqSP";
  text.usage = {"Accepts game on standard input.",
                "With no options, reports all Nash equilibria found.",
                "",
                "Options:",
                "  -d DECIMALS      compute using floating-point arithmetic;",
                "                   display results with DECIMALS digits",
                "  -S               use strategic game",
                "  -P               find only subgame-perfect equilibria",
                "  -D               print detailed information about equilibria",
                "  -h               print this help message",
                "  -q               quiet mode (suppresses banner)"};
  return text;
}

struct Switches {
  bool useFloat = false, useStrategic = false, bySubgames = false;
};

// Decimals of the floating-point detail tables (-d).
int g_numDecimals = 6;
// Detail tables after each "NE" line (-D).
bool g_printDetail = false;

// -P is consulted only on the tree branch, so it changes nothing for a table, and a tree given
// both -S and -P goes to SolveStrategic. The result is 0 even when no equilibrium was found;
// failures leave as exceptions.
template <class T> int Solve(const Game &game, const Switches &switches) {
  LcpSettings settings;
  settings.numDecimals = g_numDecimals;
  settings.printDetail = g_printDetail;
  if (game->IsTree() && !switches.useStrategic) {
    const BehavSupport support(game);
    if (switches.bySubgames) {
      // The per-subgame solver takes no settings, so -D adds no tables here. Lines appear only
      // after the whole list is returned, whereas the branch below writes each equilibrium as it
      // is found.
      const List<MixedBehavProfile<T>> solutions =
          SolveBySubgames<T>(support, &SolveExtensiveSilent<T>);
      for (int i = 1; i <= solutions.Length(); i++) {
        Cli::WriteResultLine(std::cout, "NE", solutions[i]);
      }
    } else {
      SolveExtensive<T>(support, settings, std::cout);
    }
    return 0;
  }
  game->BuildComputedValues();
  SolveStrategic<T>(game, settings);
  return 0;
}

} // namespace

int main(int argc, char *argv[]) {
  // Standard input is read byte by byte: a stream apart from C's stdio
  // buffers it. Nothing here writes through stdio.
  std::ios::sync_with_stdio(false);
  Cli::Program program(LcpText(), argc, argv);
  Switches switches;
  const bool parsed = program.ParseOptions([&](int letter, const char *value) {
    switch (letter) {
    case 'd':
      switches.useFloat = true;
      g_numDecimals = std::atoi(value);
      break;
    case 'D':
      g_printDetail = true;
      break;
    case 'S':
      switches.useStrategic = true;
      break;
    case 'P':
      switches.bySubgames = true;
      break;
    default:
      break;
    }
  });
  if (!parsed) {
    return 1;
  }
  program.Start();
  return program.RunGuarded<InvalidFileException>([&]() {
    const Game game = ReadGame(std::cin);
    Cli::CheckNumberSizes(game);
    if (switches.useFloat) {
      Cli::CheckFloatRange(game);
    }
    if (game->NumPlayers() != 2) {
      std::cerr << "Error: Game does not have two players.\n";
      return 1;
    }
    try {
      return switches.useFloat ? Solve<double>(game, switches) : Solve<Rational>(game, switches);
    } catch (const SparseTableau<double>::NumericalFailure &failure) {
      // InexactBasis arrives here too, as it derives from this type. Lines written before the
      // failure stay on standard output, so status 1 can follow some "NE" lines.
      std::cerr << "Error: " << failure.GetDescription() << ".\n";
      return 1;
    }
  });
}
