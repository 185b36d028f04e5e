// Ten random starts of zelvon-liap's two solvers: on random n x n tables
// and on a binary tree of 1023 nodes with 66 information sets; and one
// gradient of the tree objective on the benchmark trees of 10^3 to 10^5
// nodes (bench/tree_games.h), one forward and one backward pass, beside the
// test of a run's end point on them (the players' best replies).

#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>

#include "../tree_games.h"
#include "libzelvon/behav.h"
#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "tools/common/random.h"
#include "tools/liap/efgliap.h"
#include "tools/liap/liap.h"

namespace {

Zelvon::Game Parse(const std::string &text) {
  std::istringstream in(text);
  return Zelvon::ReadGame(in);
}

Zelvon::Game RandomTable(int n, unsigned seed) {
  std::mt19937 engine(seed);
  std::uniform_int_distribution<int> draw(-10, 10);
  std::ostringstream text;
  text << "NFG 1 R \"bench\" { \"P1\" \"P2\" } { " << n << " " << n << " }\n\n";
  for (int k = 0; k < 2 * n * n; k++)
    text << draw(engine) << " ";
  return Parse(text.str() + "\n");
}

// Players alternate by level; the nodes of a level fall into information
// sets of eight consecutive nodes.
void WriteNode(std::ostream &out, int level, int position, int depth, int &outcome,
               std::mt19937 &engine) {
  std::uniform_int_distribution<int> draw(-5, 5);
  if (level == depth) {
    out << "t \"\" " << ++outcome << " \"\" { " << draw(engine) << ", " << draw(engine) << " }\n";
    return;
  }
  const int player = 1 + level % 2;
  const int infoset = (level / 2) * 1000 + position / 8 + 1;
  out << "p \"\" " << player << " " << infoset << " \"\" { \"a\" \"b\" } 0\n";
  WriteNode(out, level + 1, 2 * position, depth, outcome, engine);
  WriteNode(out, level + 1, 2 * position + 1, depth, outcome, engine);
}

Zelvon::Game RandomTree(unsigned seed) {
  std::mt19937 engine(seed);
  std::ostringstream text;
  text << "EFG 2 R \"bench\" { \"P1\" \"P2\" }\n\"\"\n\n";
  int outcome = 0;
  WriteNode(text, 0, 0, 9, outcome, engine);
  return Parse(text.str());
}

void BM_TableTenStarts(benchmark::State &state) {
  const Zelvon::Game game = RandomTable(static_cast<int>(state.range(0)), 17);
  game->BuildComputedValues();
  const Liap::Settings settings; // ten starts
  for (auto _ : state) {
    Cli::ResetRandom();
    std::ostringstream out;
    SolveStrategic(game, settings, out);
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_TableTenStarts)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_TreeTenStarts(benchmark::State &state) {
  const Zelvon::Game game = RandomTree(23);
  const Liap::Settings settings; // ten starts
  for (auto _ : state) {
    Cli::ResetRandom();
    std::ostringstream out;
    SolveExtensive(game, settings, out);
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_TreeTenStarts)->Unit(benchmark::kMillisecond);

// A benchmark tree of the state's shape and size, with the tree objective
// and its centroid as a point.
struct TreeAtCentroid {
  explicit TreeAtCentroid(const benchmark::State &state)
      : shape(static_cast<TreeBench::Shape>(state.range(0))),
        nodes(static_cast<int>(state.range(1))), game(Parse(TreeBench::TreeText(shape, nodes))),
        centroid(Zelvon::BehavSupport(game)), objective(game, centroid), x(centroid.Length()) {
    for (int i = 1; i <= x.Length(); i++)
      x[i] = centroid[i];
  }
  std::string Label() const {
    return std::string(TreeBench::ShapeName(shape)) + " " + std::to_string(nodes) + ", " +
           std::to_string(x.Length()) + " actions";
  }

  TreeBench::Shape shape;
  int nodes;
  Zelvon::Game game;
  Zelvon::MixedBehavProfile<double> centroid;
  EFLiapFunc objective;
  Zelvon::Vector<double> x;
};

// One gradient at the centroid.
void BM_TreeGradient(benchmark::State &state) {
  const TreeAtCentroid tree(state);
  Zelvon::Vector<double> gradient(tree.x.Length());
  for (auto _ : state)
    tree.objective.Gradient(tree.x, gradient);
  state.SetLabel(tree.Label());
}
BENCHMARK(BM_TreeGradient)
    ->ArgsProduct({{2, 3}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// The end test of a run on the same trees: one best reply per player at
// the centroid, a pass down the tree and one over the player's sets.
void BM_TreeRegret(benchmark::State &state) {
  const TreeAtCentroid tree(state);
  for (auto _ : state)
    benchmark::DoNotOptimize(tree.objective.Regret(tree.x));
  state.SetLabel(tree.Label());
}
BENCHMARK(BM_TreeRegret)
    ->ArgsProduct({{2, 3}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
BENCHMARK_MAIN();
