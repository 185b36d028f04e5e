// Profiles: payoffs and Lyapunov values of mixed profiles of a table, and the
// solution data and conversions of behaviour profiles of a tree.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "libzelvon/behav.h"
#include "libzelvon/mixed.h"

using namespace Zelvon;

namespace {

// p_players players with p_strategies strategies each; every cell has its
// own outcome with small integer payoffs.
Game Table(int p_players, int p_strategies) {
  Array<int> dim(static_cast<unsigned int>(p_players));
  for (int pl = 1; pl <= p_players; pl++) {
    dim[pl] = p_strategies;
  }
  Game game = new GameRep(dim);
  PureStrategyProfile cell(game);
  long index = 0;
  std::vector<int> choice(p_players + 1, 1);
  while (true) {
    for (int pl = 1; pl <= p_players; pl++) {
      cell.SetStrategy(game->GetPlayer(pl)->GetStrategy(choice[pl]));
    }
    GameOutcome outcome = game->NewOutcome();
    for (int pl = 1; pl <= p_players; pl++) {
      outcome->SetPayoff(pl, std::to_string((index * (pl + 3)) % 11 - 5));
    }
    cell.SetOutcome(outcome);
    index++;
    int pl = 1;
    while (pl <= p_players && choice[pl] == p_strategies) {
      choice[pl++] = 1;
    }
    if (pl > p_players) {
      return game;
    }
    choice[pl]++;
  }
}

// A complete binary tree of the given depth: chance at the root, then
// players 1 and 2 alternating, each level one information set of the mover
// (so neither observes anything); outcomes at the leaves.
Game Tree(int p_depth) {
  Game game = new GameRep();
  game->NewPlayer();
  game->NewPlayer();
  std::vector<GameNode> level{game->GetRoot()};
  for (int d = 0; d < p_depth; d++) {
    std::vector<GameNode> next;
    GameInfoset set;
    for (size_t i = 0; i < level.size(); i++) {
      if (d == 0) {
        set = level[i]->AppendMove(game->GetChance(), 2);
      } else if (i == 0) {
        set = level[i]->AppendMove(game->GetPlayer(1 + d % 2), 2);
      } else {
        level[i]->AppendMove(set);
      }
      next.push_back(level[i]->GetChild(1));
      next.push_back(level[i]->GetChild(2));
    }
    level = next;
  }
  for (size_t i = 0; i < level.size(); i++) {
    GameOutcome outcome = game->NewOutcome();
    outcome->SetPayoff(1, std::to_string(i % 7));
    outcome->SetPayoff(2, std::to_string(i % 5));
    level[i]->SetOutcome(outcome);
  }
  game->Canonicalize();
  return game;
}

template <class T> void BM_MixedTableLiap(benchmark::State &state) {
  Game game = Table(static_cast<int>(state.range(0)), 4);
  MixedStrategyProfile<T> profile{StrategySupport(game)};
  for (auto _ : state) {
    benchmark::DoNotOptimize(profile.GetLiapValue());
  }
}
BENCHMARK_TEMPLATE(BM_MixedTableLiap, double)->Arg(3)->Arg(5);
BENCHMARK_TEMPLATE(BM_MixedTableLiap, Rational)->Arg(3);

template <class T> void BM_BehavSolutionData(benchmark::State &state) {
  Game game = Tree(static_cast<int>(state.range(0)));
  MixedBehavProfile<T> profile{BehavSupport(game)};
  for (auto _ : state) {
    benchmark::DoNotOptimize(profile.GetLiapValue(false));
  }
  state.SetItemsProcessed(state.iterations() * game->NumNodes());
}
BENCHMARK_TEMPLATE(BM_BehavSolutionData, double)->Arg(10)->Arg(14);
BENCHMARK_TEMPLATE(BM_BehavSolutionData, Rational)->Arg(10);

template <class T> void BM_MixedToBehav(benchmark::State &state) {
  Game game = Tree(static_cast<int>(state.range(0)));
  game->BuildComputedValues();
  MixedStrategyProfile<T> profile{StrategySupport(game)};
  for (auto _ : state) {
    MixedBehavProfile<T> behav(profile);
    benchmark::DoNotOptimize(behav.Length());
  }
}
BENCHMARK_TEMPLATE(BM_MixedToBehav, double)->Arg(4)->Arg(6);

} // namespace
BENCHMARK_MAIN();
