/*
 * Turns the command line into settings, refuses equal row and column players, then reads a game
 * from standard input and hands it to the LaTeX or HTML writer. Both formats take the same path
 * except for the writer and the moment of the equal-player check. Whether the chosen players exist
 * can be told only once the game is read, so that check sits inside the guarded block.
 */
#include "tools/convert/convert.h"

#include <cstdlib>
#include <iostream>

#include "libzelvon/file.h"
#include "tools/common/frame.h"
#include "tools/convert/tables.h"

using namespace Zelvon;

namespace {

Cli::ProgramText ConverterText(TableFormat p_format) {
  const std::string kind = (p_format == TableFormat::Latex) ? "LaTeX" : "HTML";
  Cli::ProgramText text;
  text.purpose = "Convert a Zelvon .nfg file to " + kind + " tables";
  text.optionString = "r:c:hq";
  text.usage = {"Accepts strategic game on standard input.",
                "Converts a Zelvon .nfg file to " + kind + " tables",
                "Options:",
                "  -c PLAYER        the player to show on columns (default is 2)",
                "  -r PLAYER        the player to show on rows (default is 1)",
                "  -h               print this help message",
                "  -q               quiet mode (suppresses banner)"};
  // An unreadable game ends with status 1 and no message; the player messages below go through
  // Fail instead.
  text.reportFailures = false;
  return text;
}

// The program's settings, set from the command line only.
struct Settings {
  int rowPlayer = 1; // the player on rows (-r)
  int colPlayer = 2; // the player on columns (-c)
};

} // namespace

int RunConverter(int argc, char **argv, TableFormat p_format) {
  Cli::Program program(ConverterText(p_format), argc, argv);
  Settings settings;
  if (!program.ParseOptions([&](int letter, const char *value) {
        if (letter == 'r') {
          // Text that is not a number becomes 0, which the range check after reading refuses.
          settings.rowPlayer = std::atoi(value);
        } else if (letter == 'c') {
          settings.colPlayer = std::atoi(value);
        }
      })) {
    return 1;
  }
  const int rowPlayer = settings.rowPlayer, colPlayer = settings.colPlayer;

  const char *samePlayers = ": Row and column players must be different.\n";
  // Option -r 2 alone is refused, since the column player is 2 by default. LaTeX fails before the
  // banner, HTML after it, both before reading any input.
  if (p_format == TableFormat::Latex && rowPlayer == colPlayer) {
    return program.Fail(samePlayers);
  }
  program.Start();
  if (p_format == TableFormat::Html && rowPlayer == colPlayer) {
    return program.Fail(samePlayers);
  }

  return program.RunGuarded<InvalidFileException>([&]() {
    Game nfg = ReadGame(std::cin);
    // A tree is shown by the table of its reduced strategies.
    nfg->BuildComputedValues();
    for (int player : {rowPlayer, colPlayer}) {
      if (player < 1 || player > nfg->NumPlayers()) {
        return program.Fail(": Player " + ToText(player) + " does not exist.\n");
      }
    }
    if (p_format == TableFormat::Latex) {
      WriteLatexFile(std::cout, nfg, rowPlayer, colPlayer);
    } else {
      WriteHtmlFile(std::cout, nfg, rowPlayer, colPlayer);
    }
    return 0;
  });
}
