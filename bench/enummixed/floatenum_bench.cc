// The stages of zelvon-enummixed -d in process on the ratio benchmark's
// random n x n games (bench/ratios/bench_games.h): both vertex enumerations,
// the pairing alone (manual time), and the whole solve of the undominated
// support with its result lines written to memory (with -c too).

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "../ratios/bench_games.h"
#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "libzelvon/stratspt.h"
#include "tools/enummixed/enumsolve.h"
#include "tools/enummixed/floatenum.h"
#include "tools/enummixed/suptable.h"

namespace {

// The ratio benchmark's game, read, without its strictly dominated
// strategies.
struct ReadGame {
  Zelvon::Game game;
  Zelvon::StrategySupport support;

  explicit ReadGame(int n)
      : game(Read(n)), support(WithoutDominated(Zelvon::StrategySupport(game))) {}

  static Zelvon::Game Read(int n) {
    std::istringstream in(Bench::RandomBimatrix(n, n, false, 1000 + n).file);
    Zelvon::Game game = Zelvon::ReadGame(in);
    game->BuildComputedValues();
    return game;
  }
};

// The positive tables of the game's full table, as the solve scales them.
void Tables(int n, Zelvon::Matrix<double> &A1, Zelvon::Matrix<double> &A2) {
  ScaledTables(TablePayoffs(Zelvon::StrategySupport(ReadGame::Read(n))), A1, A2);
}

void BM_FloatVertices(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  Zelvon::Matrix<double> A1(n, n), A2(n, n);
  Tables(n, A1, A2);
  int vertices1 = 0, vertices2 = 0;
  for (auto _ : state) {
    FloatEnumeration pairing(A1, A2);
    vertices1 = pairing.NumVertices1();
    vertices2 = pairing.NumVertices2();
  }
  state.counters["vertices1"] = vertices1;
  state.counters["vertices2"] = vertices2;
}

void BM_FloatPair(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  Zelvon::Matrix<double> A1(n, n), A2(n, n);
  Tables(n, A1, A2);
  int equilibria = 0;
  for (auto _ : state) {
    FloatEnumeration pairing(A1, A2);
    const auto start = std::chrono::steady_clock::now();
    pairing.Pair([](const Zelvon::Vector<double> &, const Zelvon::Vector<double> &) {});
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    equilibria = pairing.Node1().Length();
  }
  state.counters["equilibria"] = equilibria;
}

void BM_FloatSolve(benchmark::State &state, bool connect) {
  const ReadGame read(static_cast<int>(state.range(0)));
  EnumMixedSettings settings;
  settings.numDecimals = 10;
  settings.showConnect = connect;
  size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    Solve<double>(read.support, out, settings);
    bytes = out.str().size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

} // namespace

BENCHMARK(BM_FloatVertices)->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatPair)->Arg(12)->Arg(14)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FloatSolve, lines, false)->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FloatSolve, convex, true)->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
