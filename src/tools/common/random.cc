#include "tools/common/random.h"

namespace Cli {

namespace {
unsigned long g_randomState = 1;
}

int Random() {
  // Only bits 16..30 reach the result, so keeping 32 bits of state gives the
  // sequence of any width of unsigned long.
  g_randomState = (g_randomState * 1103515245UL + 12345UL) & 0xFFFFFFFFUL;
  return static_cast<int>((g_randomState / 65536UL) % 32768UL);
}

void ResetRandom() { g_randomState = 1; }

} // namespace Cli
