// Whole runs of the global Newton method and of iterated polymatrix
// approximation on random tables with payoffs in [0, 1].

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "tools/qx/gnm.h"
#include "tools/qx/ipa.h"
#include "tools/qx/nfgame.h"

namespace {

// Equal shapes and seeds give equal tables under one standard library, so both benchmarks, which
// pass seed 7, time their methods on the same games.
std::unique_ptr<nfgame> RandomGame(const std::vector<int> &actions, unsigned seed) {
  int profiles = 1;
  for (int a : actions)
    profiles *= a;
  const int n = static_cast<int>(actions.size());
  std::mt19937 engine(seed);
  std::uniform_int_distribution<int> draw(0, 100);
  // One payoff per player and profile: {5, 5, 5} has 125 profiles and so 375 entries, {4, 4, 4, 4}
  // has 256 and 1024.
  cvector payoffs(n * profiles);
  for (int i = 0; i < payoffs.getm(); i++)
    payoffs[i] = draw(engine) / 100.0;
  return std::make_unique<nfgame>(n, actions.data(), payoffs);
}

// The benchmarks' Arg values index this list, so only 0 and 1 are valid.
const std::vector<int> &Shape(int which) {
  static const std::vector<int> shapes[] = {{5, 5, 5}, {4, 4, 4, 4}};
  return shapes[which];
}

void BM_GlobalNewton(benchmark::State &state) {
  const auto game = RandomGame(Shape(state.range(0)), 7);
  const int M = game->getNumActions();
  std::mt19937 engine(11);
  std::uniform_int_distribution<int> draw(0, 32767);
  cvector perturbation(M);
  for (int i = 0; i < M; i++)
    perturbation[i] = draw(engine);
  // Scaled to unit length, so only the direction of the draws matters, not their range.
  perturbation /= perturbation.norm();
  for (auto _ : state) {
    // A fresh copy, list and stream for each iteration keep one run's results out of the next.
    cvector g(perturbation);
    std::vector<cvector> equilibria;
    std::ostringstream out;
    GNM(*game, g, equilibria, GnmSettings(), out);
    benchmark::DoNotOptimize(equilibria.size());
  }
}
BENCHMARK(BM_GlobalNewton)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PolymatrixApproximation(benchmark::State &state) {
  const auto game = RandomGame(Shape(state.range(0)), 7);
  const int M = game->getNumActions();
  cvector g(M);
  // Computed once before the loop, so its cost stays out of the time.
  CoveringVector(*game, g);
  for (auto _ : state) {
    // Rebuilt in each iteration, so that every run starts from all ones.
    cvector zh(M, 1.0), ans(M);
    benchmark::DoNotOptimize(IPA(*game, g, zh, 0.02, 0.000001, ans));
  }
}
BENCHMARK(BM_PolymatrixApproximation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
