// The random generator of the command-line programs: integers 0..RandomMax,
// the sequence of the ISO C reference rand() from its unseeded state (seed 1),
// identical on every platform and every run.
//
// One state per process, like rand(); not thread-safe.

#ifndef ZELVON_TOOLS_COMMON_RANDOM_H
#define ZELVON_TOOLS_COMMON_RANDOM_H

namespace Cli {

constexpr int RandomMax = 32767;

// The next integer in 0..RandomMax.
int Random();

// Back to the unseeded state (for tests).
void ResetRandom();

} // namespace Cli

#endif // ZELVON_TOOLS_COMMON_RANDOM_H
