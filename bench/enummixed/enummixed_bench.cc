// zelvon-enummixed on random n x n games (n = 6, 8, 10, 12), exact and with
// -d, each as a whole run beside Debian's lrsnash on the same game. The
// iteration time is the tool's; the counter "ratio" is the tool's time over
// lrsnash's.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../bench_run.h"

namespace {

// Payoffs 0..99 from mt19937's raw output, the same game for a given n.
std::vector<std::vector<int>> RandomTable(std::mt19937 &gen, int n) {
  std::vector<std::vector<int>> table(n, std::vector<int>(n));
  for (auto &row : table) {
    for (auto &entry : row) {
      entry = static_cast<int>(gen() % 100);
    }
  }
  return table;
}

// The game as a file for each program.
struct GameFiles {
  GameFiles(const std::string &nfg, const std::string &lrsnash) : nfg(nfg), lrsnash(lrsnash) {}
  Bench::TempFile nfg, lrsnash;
};

std::unique_ptr<GameFiles> MakeGame(int n) {
  std::mt19937 gen(1000 + n);
  auto a = RandomTable(gen, n), b = RandomTable(gen, n);
  std::ostringstream nfg, lrs;
  nfg << "NFG 1 R \"Random " << n << "x" << n << "\" { \"Player 1\" \"Player 2\" }\n\n{ ";
  for (int pl = 0; pl < 2; ++pl) {
    nfg << "{ ";
    for (int s = 1; s <= n; ++s) {
      nfg << "\"" << s << "\" ";
    }
    nfg << "}\n";
  }
  nfg << "}\n\"\"\n\n";
  for (int t = 0; t < n; ++t) {
    for (int s = 0; s < n; ++s) {
      nfg << a[s][t] << " " << b[s][t] << " \n";
    }
  }
  nfg << "\n";
  lrs << n << " " << n << "\n\n";
  for (auto *table : {&a, &b}) {
    for (auto &row : *table) {
      for (int v : row) {
        lrs << v << " ";
      }
      lrs << "\n";
    }
    lrs << "\n";
  }
  return std::make_unique<GameFiles>(nfg.str(), lrs.str());
}

void BM_EnumMixed(benchmark::State &state, bool floating) {
  const int n = static_cast<int>(state.range(0));
  const std::unique_ptr<GameFiles> files = MakeGame(n);
  std::vector<std::string> tool{Bench::ToolPath("zelvon-enummixed"), "-q"};
  if (floating) {
    tool.push_back("-d");
    tool.push_back("6");
  }
  double toolTotal = 0, lrsTotal = 0;
  try {
    for (auto _ : state) {
      double t = Bench::TimedRun(tool, files->nfg.Path(), "/dev/null");
      state.SetIterationTime(t);
      toolTotal += t;
      lrsTotal +=
          Bench::TimedRun({"/usr/bin/lrsnash", files->lrsnash.Path()}, "/dev/null", "/dev/null");
    }
  } catch (const std::exception &e) {
    state.SkipWithError(e.what());
  }
  if (lrsTotal > 0) {
    state.counters["ratio"] = toolTotal / lrsTotal;
    state.counters["lrsnash_s"] = lrsTotal / state.iterations();
  }
}

} // namespace

BENCHMARK_CAPTURE(BM_EnumMixed, exact, false)
    ->DenseRange(6, 12, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnumMixed, floating, true)
    ->DenseRange(6, 12, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
