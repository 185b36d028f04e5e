// Behaviour supports: enumerating pure behaviour profiles, one pass of
// conditional action elimination on a centipede, and one pass of strategy
// elimination on a random table.

#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>

#include "libzelvon/behavitr.h"
#include "libzelvon/stratspt.h"
#include "libzelvon/stratitr.h"

using namespace Zelvon;

namespace {

GameOutcome Outcome(const Game &p_game, int p1, int p2) {
  GameOutcome outcome = p_game->NewOutcome();
  outcome->SetPayoff(1, std::to_string(p1));
  outcome->SetPayoff(2, std::to_string(p2));
  return outcome;
}

// A centipede of p_stages stages, players alternating; taking at stage k
// pays (k, k - 1) to the mover and the other player respectively.
Game Centipede(int p_stages) {
  Game game = new GameRep();
  game->NewPlayer();
  game->NewPlayer();
  GameNode node = game->GetRoot();
  for (int k = 1; k <= p_stages; k++) {
    node->AppendMove(game->GetPlayer(1 + (k - 1) % 2), 2);
    const bool first = (k % 2) == 1;
    node->GetChild(1)->SetOutcome(first ? Outcome(game, k, k - 1) : Outcome(game, k - 1, k));
    node = node->GetChild(2);
  }
  node->SetOutcome(Outcome(game, p_stages, p_stages));
  game->Canonicalize();
  return game;
}

void BM_BehavIteratorCentipede(benchmark::State &state) {
  const BehavSupport support(Centipede(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    long count = 0;
    for (BehavIterator it(support); !it.AtEnd(); ++it) {
      count++;
    }
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_BehavIteratorCentipede)->Arg(8)->Arg(14);

void BM_ConditionalEliminationPass(benchmark::State &state) {
  const BehavSupport support(Centipede(static_cast<int>(state.range(0))));
  Array<int> players(2u);
  players[1] = 1;
  players[2] = 2;
  std::ostringstream unused;
  for (auto _ : state) {
    benchmark::DoNotOptimize(support.Undominated(true, true, players, unused));
  }
}
BENCHMARK(BM_ConditionalEliminationPass)->Arg(8)->Arg(12);

void BM_StrategyEliminationPass(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  Array<int> dim(2u);
  dim[1] = n;
  dim[2] = n;
  Game game = new GameRep(dim);
  std::mt19937 gen(5);
  for (StrategyIterator it{StrategySupport(game)}; !it.AtEnd(); ++it) {
    it->SetOutcome(Outcome(game, static_cast<int>(gen() % 100), static_cast<int>(gen() % 100)));
  }
  const StrategySupport support(game);
  for (auto _ : state) {
    benchmark::DoNotOptimize(support.Undominated(false, false));
  }
}
BENCHMARK(BM_StrategyEliminationPass)->Arg(10)->Arg(30);

} // namespace

BENCHMARK_MAIN();
