// libFuzzer target for ReadGame: any input must either give a game or raise
// InvalidFileException, without a leak and in bounded time.

#include <cstdint>
#include <sstream>
#include <string>

#include "libzelvon/file.h"
#include "libzelvon/game.h"

using namespace Zelvon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
  std::istringstream in(std::string(reinterpret_cast<const char *>(p_data), p_size));
  try {
    Game game = ReadGame(in);
  } catch (const InvalidFileException &) {
  }
  return 0;
}
