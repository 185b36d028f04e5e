// Ten random starts of zelvon-liap's two solvers: on random n x n tables
// and on a binary tree of 1023 nodes with 66 information sets.

#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>

#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "tools/common/random.h"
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

} // namespace
BENCHMARK_MAIN();
