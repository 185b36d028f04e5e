// Game model: building the reduced strategic form of a large tree, and
// walking a table's contingencies with their payoffs.

#include <benchmark/benchmark.h>

#include "libzelvon/stratitr.h"

using namespace Zelvon;

namespace {

// A chance root with p_branches branches; in each, player 1 moves in one
// shared set and then player 2 in one shared set per action of player 1:
// 1 + 7 * p_branches nodes.
Game SharedSetTree(int p_branches) {
  Game game = new GameRep();
  GamePlayer p1 = game->NewPlayer(), p2 = game->NewPlayer();
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetChance(), p_branches);
  GameInfoset first, after1, after2;
  for (int b = 1; b <= p_branches; b++) {
    GameNode node = root->GetChild(b);
    if (b == 1) {
      first = node->AppendMove(p1, 2);
      after1 = node->GetChild(1)->AppendMove(p2, 2);
      after2 = node->GetChild(2)->AppendMove(p2, 2);
    } else {
      node->AppendMove(first);
      node->GetChild(1)->AppendMove(after1);
      node->GetChild(2)->AppendMove(after2);
    }
  }
  return game;
}

void BM_BuildComputedValues(benchmark::State &state) {
  Game game = SharedSetTree(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    game->ClearComputedValues();
    game->BuildComputedValues();
    benchmark::DoNotOptimize(game->MixedProfileLength());
  }
  state.counters["nodes"] = game->NumNodes();
}
BENCHMARK(BM_BuildComputedValues)->Arg(14286)->Unit(benchmark::kMillisecond);

// A 100x100x100 table whose cells cycle through 97 outcomes.
Game CubeTable() {
  Array<int> dim(3);
  dim[1] = dim[2] = dim[3] = 100;
  Game game = new GameRep(dim);
  std::vector<GameOutcome> outcomes;
  for (int i = 0; i < 97; i++) {
    GameOutcome outcome = game->NewOutcome();
    for (int pl = 1; pl <= 3; pl++) {
      outcome->SetPayoff(pl, std::to_string(i * pl - 40) + "/7");
    }
    outcomes.push_back(outcome);
  }
  StrategySupport support(game);
  size_t cell = 0;
  for (StrategyIterator it(support); !it.AtEnd(); it++) {
    it->SetOutcome(outcomes[cell++ % outcomes.size()]);
  }
  return game;
}

void BM_ContingencyWalkDouble(benchmark::State &state) {
  Game game = CubeTable();
  StrategySupport support(game);
  for (auto _ : state) {
    double total = 0.0;
    for (StrategyIterator it(support); !it.AtEnd(); it++) {
      total += it->GetPayoff<double>(1) + it->GetPayoff<double>(3);
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_ContingencyWalkDouble)->Unit(benchmark::kMillisecond);

void BM_ContingencyWalkRational(benchmark::State &state) {
  Game game = CubeTable();
  StrategySupport support(game);
  for (auto _ : state) {
    Rational total(0);
    for (StrategyIterator it(support); !it.AtEnd(); it++) {
      total += it->GetPayoff<Rational>(2);
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_ContingencyWalkRational)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
