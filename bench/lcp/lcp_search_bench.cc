// The all-label table search in process on 100 x 100 games, where the whole
// search has no end in useful time: the time to the first lines found,
// exact and in floating point. A random game (payoffs 0..99) and a
// unit-vector game (player 1's payoff 1 in one row of each column, 0
// elsewhere; player 2's 0..999), each the same for every run. The counter
// "lines" is the number of profiles given before the search was stopped.

#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "libzelvon/rational.h"
#include "libzelvon/stratspt.h"
#include "tools/lcp/nfglcp.h"

namespace {

constexpr int Size = 100;

std::string Table(bool unitVector) {
  std::mt19937 gen(unitVector ? 2200 : 2100);
  std::vector<int> row(Size);
  for (int &r : row) {
    r = static_cast<int>(gen() % Size);
  }
  std::ostringstream file;
  file << "NFG 1 R \"" << (unitVector ? "unit vector" : "random") << "\" { \"1\" \"2\" } { " << Size
       << " " << Size << " }\n";
  for (int j = 0; j < Size; j++) {
    for (int i = 0; i < Size; i++) {
      if (unitVector) {
        file << (row[static_cast<size_t>(j)] == i ? 1 : 0) << " " << gen() % 1000 << " ";
      } else {
        file << gen() % 100 << " " << gen() % 100 << " ";
      }
    }
  }
  file << "\n";
  return file.str();
}

struct Enough {};

// Profiles given by the search on the support until `wanted` of them.
template <class T> int FirstLines(const Zelvon::StrategySupport &support, int wanted) {
  int given = 0;
  try {
    nfgLcp<T>().Solve(support, [&](const Zelvon::MixedStrategyProfile<T> &) {
      if (++given == wanted) {
        throw Enough();
      }
    });
  } catch (const Enough &) {
  }
  return given;
}

void BM_FirstLines(benchmark::State &state, bool unitVector, bool floating) {
  const int wanted = static_cast<int>(state.range(0));
  std::istringstream text(Table(unitVector));
  const Zelvon::Game game = Zelvon::ReadGame(text);
  game->BuildComputedValues();
  const Zelvon::StrategySupport support(game);
  int given = 0;
  for (auto _ : state) {
    given = floating ? FirstLines<double>(support, wanted)
                     : FirstLines<Zelvon::Rational>(support, wanted);
  }
  state.counters["lines"] = given;
}

} // namespace

BENCHMARK_CAPTURE(BM_FirstLines, random_floating, false, true)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstLines, unitvector_floating, true, true)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstLines, random_exact, false, false)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstLines, unitvector_exact, true, false)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_MAIN();
