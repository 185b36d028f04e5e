// zelvon-lcp's all-label Lemke-Howson search on random n x n games, exact
// and with -d, each as a whole run of the program. The counter "equilibria"
// is the number of lines written.
//
// Random zero-sum games (n = 10, 20, 40, and 100 with -d) have one
// equilibrium as a rule, so their time is that of the 2n paths the search
// follows. General random
// games have a number of equilibria that grows exponentially with n (275
// found for n = 20), each costing 2n - 1 more paths; they are run for n = 10
// and 20 only.

#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../bench_run.h"

namespace {

// Payoffs 0..99 from mt19937's raw output: the same game for a given n;
// player 2's payoff is minus player 1's in a zero-sum game.
std::string RandomGame(int n, bool zeroSum) {
  std::mt19937 gen(2000 + n);
  std::ostringstream file;
  file << "NFG 1 R \"Random " << n << "x" << n << "\" { \"1\" \"2\" } { " << n << " " << n
       << " }\n";
  for (int cell = 0; cell < n * n; cell++) {
    const long u1 = gen() % 100, u2 = gen() % 100;
    file << u1 << " " << (zeroSum ? -u1 : u2) << " ";
  }
  file << "\n";
  return file.str();
}

void BM_AllLabels(benchmark::State &state, bool zeroSum, bool floating) {
  const int n = static_cast<int>(state.range(0));
  const Bench::TempFile input(RandomGame(n, zeroSum)), output;
  std::vector<std::string> program{Bench::ToolPath("zelvon-lcp"), "-q"};
  if (floating) {
    program.push_back("-d");
    program.push_back("6");
  }
  try {
    for (auto _ : state) {
      state.SetIterationTime(Bench::TimedRun(program, input.Path(), output.Path()));
    }
    state.counters["equilibria"] = Bench::CountLines(output.Read());
  } catch (const std::exception &e) {
    state.SkipWithError(e.what());
  }
}

} // namespace

BENCHMARK_CAPTURE(BM_AllLabels, zerosum_exact, true, false)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllLabels, zerosum_floating, true, true)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllLabels, general_exact, false, false)
    ->Arg(10)
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllLabels, general_floating, false, true)
    ->Arg(10)
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
