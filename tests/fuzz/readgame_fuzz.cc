// libFuzzer target for ReadGame. Any input must either give a game or raise
// InvalidFileException; a game read must write out, and its text must be a
// fixed point of reading and writing again. The round trip is skipped for
// tables so large that writing them would only measure the disk format.
// Inputs with a decimal exponent of five digits or more are skipped: such a
// number costs the number layer seconds (10^-300000 is a 10^6-bit Integer),
// which is its own affair and not the reader's.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "libzelvon/file.h"
#include "libzelvon/game.h"

using namespace Zelvon;

namespace {

std::string Write(const Game &p_game) {
  std::ostringstream out;
  if (p_game->IsTree()) {
    p_game->WriteEfgFile(out);
  } else {
    p_game->WriteNfgFile(out);
  }
  return out.str();
}

Game Read(const std::string &p_text) {
  std::istringstream in(p_text);
  return ReadGame(in);
}

bool HasHugeExponent(const std::string &p_text) {
  for (size_t i = 0; i < p_text.size(); ++i) {
    if (p_text[i] != 'e' && p_text[i] != 'E') {
      continue;
    }
    size_t j = i + 1;
    if (j < p_text.size() && !(p_text[j] >= '0' && p_text[j] <= '9')) {
      ++j;
    }
    size_t digits = 0;
    while (j < p_text.size() && p_text[j] >= '0' && p_text[j] <= '9') {
      ++digits;
      ++j;
    }
    if (digits >= 5) {
      return true;
    }
  }
  return false;
}

// The number of cells of a table game, saturating at a bound.
long Cells(const Game &p_game, long p_bound) {
  long cells = 1;
  for (int pl = 1; pl <= p_game->NumPlayers() && cells <= p_bound; ++pl) {
    cells *= p_game->GetPlayer(pl)->NumStrategies();
  }
  return cells;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
  const std::string input(reinterpret_cast<const char *>(p_data), p_size);
  if (HasHugeExponent(input)) {
    return 0;
  }
  Game game;
  try {
    game = Read(input);
  } catch (const InvalidFileException &) {
    return 0;
  }
  if (!game->IsTree() && Cells(game, 1L << 16) > (1L << 16)) {
    return 0;
  }
  const std::string first = Write(game);
  const std::string second = Write(Read(first));
  if (first != second) {
    std::abort();
  }
  return 0;
}
