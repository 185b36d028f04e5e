// zelvon-enummixed: every extreme Nash equilibrium of a two-player game's
// strategic form by vertex enumeration, after removing strictly dominated
// strategies; exact through lrslib by default, in floating point with -d,
// where -c adds the maximal convex sets of equilibria.

#include <cstdlib>
#include <iostream>

#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "libzelvon/stratspt.h"
#include "tools/common/frame.h"
#include "tools/common/sizecheck.h"
#include "tools/enummixed/enumsolve.h"
#include "tools/enummixed/lrsnash.h"
#include "tools/enummixed/lrspoly.h"

namespace {

Cli::ProgramText EnumMixedText() {
  Cli::ProgramText text;
  text.purpose = "Compute Nash equilibria by enumerating extreme points";
  text.linesAfterVersion = {"Enumeration code based on lrslib " + LrsVersion() + ",", LrsNotice()};
  text.optionString = "d:DhqcS";
  text.usage = {"Accepts game on standard input.",
                "With no options, reports all Nash equilibria found.",
                "",
                "Options:",
                "  -d DECIMALS      compute using floating-point arithmetic;",
                "                   display results with DECIMALS digits",
                "  -D               don't eliminate dominated strategies first",
                "  -c               output connectedness information",
                "  -h               print this help message",
                "  -q               quiet mode (suppresses banner)"};
  return text;
}

// Decimals of every floating-point value written (-d).
int g_numDecimals = 6;
// Whether the floating-point path writes the maximal convex sets (-c).
bool g_showConnect = false;

// Both paths keep storage square in the strategies left to solve: exactly,
// lrslib's two dictionaries (some 96 bytes a square entry: 1.6 GB at the
// limit); in floating point, the vertices of both polytopes, at least one
// per strategy, each with a value per strategy (32 bytes: 2.2 GB).
constexpr long MaxExactStrategies = 4096;
constexpr long MaxFloatStrategies = 8192;

} // namespace

int main(int argc, char **argv) {
  bool useFloat = false;
  bool eliminate = true;
  Cli::Program program(EnumMixedText(), argc, argv);
  if (!program.ParseOptions([&](int letter, const char *value) {
        switch (letter) {
        case 'd':
          useFloat = true;
          g_numDecimals = std::atoi(value);
          break;
        case 'D':
          eliminate = false;
          break;
        case 'c':
          g_showConnect = true;
          break;
        case 'S':
          break;
        default:
          std::abort();
        }
      })) {
    return 1;
  }
  program.Start();
  return program.RunGuarded<Zelvon::InvalidFileException>([&]() {
    Zelvon::Game game = Zelvon::ReadGame(std::cin);
    if (useFloat) {
      Cli::CheckFloatRange(game);
    }
    if (game->NumPlayers() != 2) {
      std::cerr << "Error: Game does not have two players.\n";
      return 1;
    }
    game->BuildComputedValues();
    Zelvon::StrategySupport support(game);
    if (eliminate) {
      support = WithoutDominated(support);
    }
    Cli::CheckSquareStorage(support, useFloat ? MaxFloatStrategies : MaxExactStrategies);
    if (useFloat) {
      EnumMixedSettings settings;
      settings.numDecimals = g_numDecimals;
      settings.showConnect = g_showConnect;
      Solve<double>(support, std::cout, settings);
    } else {
      LrsSolve(support, std::cout);
    }
    return 0;
  });
}
