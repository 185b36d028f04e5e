// The tree queries of the library on trees of 10^3, 10^4 and 10^5 nodes
// (bench/tree_games.h): reading the file, the subgame roots, perfect recall,
// all action values of a pure profile, and the reachable sets of a support.

#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>

#include "libzelvon/behavspt.h"
#include "libzelvon/file.h"
#include "tree_games.h"

namespace {

using TreeBench::Shape;

// Range 0 is the shape and range 1 the node count. TreeFile writes the file if it is not there
// yet, so callers take the text before their timed loop.
std::string Text(const benchmark::State &state) {
  std::ifstream in(
      TreeBench::TreeFile(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1))));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Parses from memory, so that BM_ReadTree measures no disk access.
Zelvon::Game Read(const std::string &p_text) {
  std::istringstream input(p_text);
  return Zelvon::ReadGame(input);
}

void Label(benchmark::State &state) {
  // Shape 1 with 10000 nodes gives the label "chance 10000".
  state.SetLabel(std::string(TreeBench::ShapeName(static_cast<Shape>(state.range(0)))) + " " +
                 std::to_string(state.range(1)));
}

void BM_ReadTree(benchmark::State &state) {
  const std::string text = Text(state);
  for (auto _ : state) {
    // The returned game is a temporary, so its destruction is timed along with the parsing.
    benchmark::DoNotOptimize(Read(text));
  }
  Label(state);
}

void BM_SubgameRoots(benchmark::State &state) {
  const Zelvon::Game game = Read(Text(state));
  for (auto _ : state) {
    benchmark::DoNotOptimize(game->SubgameRoots());
  }
  Label(state);
}

void BM_PerfectRecall(benchmark::State &state) {
  const Zelvon::Game game = Read(Text(state));
  for (auto _ : state) {
    benchmark::DoNotOptimize(game->IsPerfectRecall());
  }
  Label(state);
}

void BM_ActionValues(benchmark::State &state) {
  const Zelvon::Game game = Read(Text(state));
  // Built once outside the loop, so only the action values are timed.
  const Zelvon::PureBehavProfile profile(game);
  for (auto _ : state) {
    benchmark::DoNotOptimize(profile.GetActionValues<Zelvon::Rational>());
  }
  Label(state);
}

void BM_ReachableSets(benchmark::State &state) {
  const Zelvon::Game game = Read(Text(state));
  const Zelvon::BehavSupport support(game);
  for (auto _ : state) {
    benchmark::DoNotOptimize(support.NumSequences());
  }
  Label(state);
}

void Sizes(benchmark::internal::Benchmark *b) {
  // The bound must match the number of Shape enumerators, since the index is cast back to Shape.
  // Four shapes by three sizes make 12 runs of each benchmark.
  for (int shape = 0; shape < 4; shape++) {
    for (int nodes : {1000, 10000, 100000}) {
      b->Args({shape, nodes});
    }
  }
  b->Unit(benchmark::kMillisecond);
}

} // namespace

// Apply passes the argument pairs at registration; without them state.range would have nothing to
// read.
BENCHMARK(BM_ReadTree)->Apply(Sizes);
BENCHMARK(BM_SubgameRoots)->Apply(Sizes);
BENCHMARK(BM_PerfectRecall)->Apply(Sizes);
BENCHMARK(BM_ActionValues)->Apply(Sizes);
BENCHMARK(BM_ReachableSets)->Apply(Sizes);

BENCHMARK_MAIN();
