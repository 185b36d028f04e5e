// libFuzzer target for ReadGame. Any input must either give a game or raise
// InvalidFileException; a game read must write out, and its text must be a
// fixed point of reading and writing again.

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
  Game game;
  try {
    game = Read(std::string(reinterpret_cast<const char *>(p_data), p_size));
  } catch (const InvalidFileException &) {
    return 0;
  }
  const std::string first = Write(game);
  const std::string second = Write(Read(first));
  if (first != second) {
    std::abort();
  }
  return 0;
}
