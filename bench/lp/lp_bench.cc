// zelvon-lp on random zero-sum n x n tables (n = 50, 100, 200), exact and
// with -d, each iteration one whole run of the program (start, read, solve,
// print). The game for a given n is always the same.

#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../bench_run.h"

namespace {

// Player 1's payoffs in -99..99, player 2's their negatives.
std::string ZeroSumTable(int n) {
  std::mt19937 gen(4242 + static_cast<unsigned>(n));
  std::ostringstream nfg;
  nfg << "NFG 1 R \"zero-sum " << n << "x" << n << "\" { \"1\" \"2\" } { " << n << " " << n
      << " }\n\n";
  for (int cell = 0; cell < n * n; cell++) {
    const int u = static_cast<int>(gen() % 199) - 99;
    nfg << u << " " << -u << "\n";
  }
  return nfg.str();
}

void BM_ZeroSumTable(benchmark::State &state, bool floating) {
  const int n = static_cast<int>(state.range(0));
  const Bench::TempFile file(ZeroSumTable(n));
  std::vector<std::string> program{Bench::ToolPath("zelvon-lp"), "-q"};
  if (floating) {
    program.push_back("-d");
    program.push_back("6");
  }
  try {
    for (auto _ : state) {
      state.SetIterationTime(Bench::TimedRun(program, file.Path(), "/dev/null"));
    }
  } catch (const std::exception &e) {
    state.SkipWithError(e.what());
  }
}

} // namespace

BENCHMARK_CAPTURE(BM_ZeroSumTable, exact, false)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ZeroSumTable, floating, true)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
