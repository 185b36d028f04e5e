// zelvon-liap: reads a game on standard input and prints the approximate
// equilibria found by minimising its Lyapunov function.

#include <cstdlib>
#include <iostream>

#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "tools/common/frame.h"
#include "tools/liap/liap.h"

namespace {

// A colon in optionString marks a letter that takes a value, so d, n and s come with text while
// the other letters are plain switches.
Cli::ProgramText LiapText() {
  Cli::ProgramText text;
  text.purpose = "Compute Nash equilibria by minimizing the Lyapunov function";
  text.optionString = "d:n:s:hqvS";
  text.usage = {"Accepts game on standard input.",
                "Options:",
                "  -d DECIMALS      print probabilities with DECIMALS digits",
                "  -h               print this help message",
                "  -n COUNT         number of starting points to generate",
                "  -s FILE          file containing starting points",
                "  -q               quiet mode (suppresses banner)",
                "  -v               verbose mode (shows intermediate output)",
                "                   (default is to only show equilibria)"};
  text.silenceGetopt = true;
  return text;
}

} // namespace

int main(int argc, char *argv[]) {
  Liap::Settings settings;
  Cli::Program program(LiapText(), argc, argv);
  const bool parsed = program.ParseOptions([&](int letter, const char *value) {
    switch (letter) {
    case 'd':
      settings.g_numDecimals = std::atoi(value);
      break;
    case 'n':
      // Zero or a negative count gives no random starts, since SolveFromStarts loops from 1 up to
      // this number.
      settings.m_numTries = std::atoi(value);
      break;
    case 's':
      // A named file replaces the random starts, so SolveFromStarts then ignores the -n count.
      settings.startFile = value;
      break;
    case 'v':
      settings.verbose = true;
      break;
    case 'S':
      settings.useStrategic = true;
      break;
    default:
      break;
    }
  });
  if (!parsed)
    return 1;
  program.Start();
  return program.RunGuarded<Zelvon::InvalidFileException>([&]() {
    Zelvon::Game game = Zelvon::ReadGame(std::cin);
    Cli::CheckFloatRange(game);
    try {
      // A game without a tree goes to the table solver whatever the options; -S changes the route
      // only for a tree.
      if (!game->IsTree() || settings.useStrategic) {
        // SolveStrategic requires the strategies to be built, so this call has to come first.
        game->BuildComputedValues();
        SolveStrategic(game, settings, std::cout);
      } else {
        SolveExtensive(game, settings, std::cout);
      }
    } catch (const StartFileException &e) {
      // Caught inside the guarded call, so an unreadable start file is reported by name and the
      // run ends with Fail's result rather than the 0 below.
      return program.Fail(": " + e.GetDescription() + ".\n");
    }
    return 0;
  });
}
