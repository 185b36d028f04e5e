// The solver timings of the speed table, each a whole run of the program
// (start, read, solve, print) against the same work done in process by a
// simple dense reference (dense_reference.h), on random games with payoffs
// in [-50, 50]:
//
//   EnumMixedExact/10     zelvon-enummixed on 10x10; also Debian's lrsnash
//   EnumMixedExactWide/10 the same with payoffs in [-10^6, 10^6], whose
//                         vertices outgrow 64-bit arithmetic
//   EnumMixedFloat/12     zelvon-enummixed -d 10 on 12x12
//   LemkeHowson/40        zelvon-lcp -d 6 on a 40x40 zero-sum table (159 paths)
//   ZeroSumLP/150         zelvon-lp -d 6 on a 150x150 zero-sum table
//   PureEquilibria/50     zelvon-enumpure on a 50x50x50 table of 3 players
//   ReadTable/1000        zelvon-enumpure on a 1000x1000 table, against
//                         `wc -w` on the same file (both whole processes)
//   TreeLemkeExact/65     zelvon-lcp on a tree of 65 nodes (exact)
//   ExactLP/100           zelvon-lp on a 100x100 zero-sum table (exact)
//
// The iteration time is the program's; counters: "ref_s" the reference's
// time (best of three), "ratio" the program's best time over it,
// "lrsnash_ratio" over lrsnash's best time, and the numbers of equilibria
// found by both ("lines", "ref_lines") as a check that they did the same
// work. The last two rows have no reference: their counter is the time.
// ZELVON_BENCH_TOOLS=<dir> times the programs of another build.
//
// ZeroSumLP also times HiGHS, where Debian's python3-scipy is installed, on
// the linear program that zelvon-lp solves for the table (highs_lp.py, out
// of process, best of three): "highs_solve_s" the linprog call alone as the
// script times it, "highs_run_s" the run time HiGHS reports in its own log
// (to 0.01 s), "highs_process_s" the whole python process (start, import of
// scipy, reading, solving); "highs_ratio" is the program's best time over
// highs_solve_s; "highs_value" HiGHS's value of the game.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "bench_games.h"
#include "../bench_run.h"
#include "../highs.h"
#include "dense_reference.h"

namespace {

using Bench::TempFile;

// The best of three timings of f.
template <class F> double Best(F &&f) {
  double best = std::numeric_limits<double>::max();
  for (int k = 0; k < 3; k++) {
    best = std::min(best, Bench::Timed(f));
  }
  return best;
}

// Times the program on the game file; the best time, the output in `out`.
double RunTool(benchmark::State &state, const std::vector<std::string> &words,
               const std::string &file, std::string &out) {
  TempFile input(file), output;
  double best = std::numeric_limits<double>::max();
  for (auto _ : state) {
    const double t = Bench::TimedRun(words, input.Path(), output.Path());
    state.SetIterationTime(t);
    best = std::min(best, t);
  }
  out = output.Read();
  return best;
}

void Report(benchmark::State &state, double tool, double reference, int lines, int refLines) {
  state.counters["ratio"] = tool / reference;
  state.counters["ref_s"] = reference;
  state.counters["lines"] = lines;
  state.counters["ref_lines"] = refLines;
}

void EnumMixedExact(benchmark::State &state, int range) {
  const int n = static_cast<int>(state.range(0));
  const Bench::Bimatrix game = Bench::RandomBimatrix(n, n, false, 1000 + n, range);
  try {
    std::string out;
    const double tool = RunTool(state, {Bench::ToolPath("zelvon-enummixed"), "-q"}, game.file, out);
    int refLines = 0;
    const double reference =
        Best([&]() { refLines = Bench::VertexEquilibria<Bench::IntegerPivoting>(game); });
    Report(state, tool, reference, Bench::CountLines(out), refLines);
    if (Bench::Executable("/usr/bin/lrsnash")) {
      TempFile lrsInput(Bench::LrsnashInput(game)), empty, discard;
      const double lrs = Best([&]() {
        Bench::TimedRun({"/usr/bin/lrsnash", lrsInput.Path()}, empty.Path(), discard.Path());
      });
      state.counters["lrsnash_ratio"] = tool / lrs;
      state.counters["lrsnash_s"] = lrs;
    }
  } catch (const std::exception &e) {
    state.SkipWithError(e.what());
  }
}

void BM_EnumMixedExact(benchmark::State &state) { EnumMixedExact(state, 50); }
void BM_EnumMixedExactWide(benchmark::State &state) { EnumMixedExact(state, 1000000); }

void BM_EnumMixedFloat(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const Bench::Bimatrix game = Bench::RandomBimatrix(n, n, false, 1000 + n);
  try {
    std::string out;
    const double tool =
        RunTool(state, {Bench::ToolPath("zelvon-enummixed"), "-q", "-d", "10"}, game.file, out);
    int refLines = 0;
    const double reference =
        Best([&]() { refLines = Bench::VertexEquilibria<Bench::DoublePivoting>(game); });
    Report(state, tool, reference, Bench::CountLines(out), refLines);
  } catch (const std::exception &e) {
    state.SkipWithError(e.what());
  }
}

void BM_LemkeHowson(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const Bench::Bimatrix game = Bench::RandomBimatrix(n, n, true, 2000 + n);
  try {
    std::string out;
    const double tool =
        RunTool(state, {Bench::ToolPath("zelvon-lcp"), "-q", "-d", "6"}, game.file, out);
    Bench::LemkeHowsonCount count;
    const double reference = Best([&]() { count = Bench::LemkeHowsonSearch(game).Run(); });
    Report(state, tool, reference, Bench::CountLines(out), count.equilibria);
    state.counters["paths"] = count.paths;
  } catch (const std::exception &e) {
    state.SkipWithError(e.what());
  }
}

// One less than the smallest payoff of either player.
int Shift(const Bench::Bimatrix &game) {
  int lowest = game.u1[0][0];
  for (const auto *u : {&game.u1, &game.u2}) {
    for (const auto &row : *u) {
      lowest = std::min(lowest, *std::min_element(row.begin(), row.end()));
    }
  }
  return lowest - 1;
}

// zelvon-lp's program for a two-player table: player 1's probabilities x
// and the value v >= 0 of the shifted payoffs; maximise v subject to, for
// every column i, v + sum_j (shift - u1(j, i)) x_j <= 0, and sum_j x_j = 1.
std::string ZeroSumProgram(const Bench::Bimatrix &game) {
  const int shift = Shift(game);
  std::vector<std::vector<double>> A(static_cast<size_t>(game.n + 1),
                                     std::vector<double>(static_cast<size_t>(game.m + 1), 0.0));
  for (int i = 0; i < game.n; i++) {
    for (int j = 0; j < game.m; j++) {
      A[i][j] = shift - game.u1[j][i];
    }
    A[i][game.m] = 1;
  }
  std::fill(A[game.n].begin(), A[game.n].end() - 1, 1.0);
  std::vector<double> b(static_cast<size_t>(game.n + 1), 0.0),
      c(static_cast<size_t>(game.m + 1), 0.0);
  b.back() = 1;
  c.back() = 1;
  return Bench::ProgramText(A, b, c, 1);
}

// HiGHS on the same program; "highs_value" its value of the game, as a
// check that it solved the same program.
void HighsCounters(benchmark::State &state, const Bench::Bimatrix &game, double tool) {
  TempFile program(ZeroSumProgram(game)), output;
  Bench::HighsFigures best;
  best.solveMs = best.highsSeconds = std::numeric_limits<double>::max();
  const double process = Best([&]() {
    Bench::TimedRun({"/usr/bin/python3", ZELVON_HIGHS_SCRIPT}, program.Path(), output.Path());
    const Bench::HighsFigures figures = Bench::ReadHighsLine(output.Read());
    best.value = figures.value;
    best.solveMs = std::min(best.solveMs, figures.solveMs);
    best.highsSeconds = std::min(best.highsSeconds, figures.highsSeconds);
  });
  if (best.solveMs < 0) {
    return;
  }
  state.counters["highs_solve_s"] = best.solveMs / 1000;
  state.counters["highs_ratio"] = tool / (best.solveMs / 1000);
  state.counters["highs_process_s"] = process;
  state.counters["highs_value"] = best.value + Shift(game);
  if (best.highsSeconds >= 0) {
    state.counters["highs_run_s"] = best.highsSeconds;
  }
}

void BM_ZeroSumLP(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const Bench::Bimatrix game = Bench::RandomBimatrix(n, n, true, 3000 + n);
  try {
    std::string out;
    const double tool =
        RunTool(state, {Bench::ToolPath("zelvon-lp"), "-q", "-d", "6"}, game.file, out);
    double value = 0;
    const double reference = Best([&]() { value = Bench::SolveZeroSum(game); });
    Report(state, tool, reference, Bench::CountLines(out), 1);
    state.counters["value"] = value;
    if (Bench::HasScipy()) {
      HighsCounters(state, game, tool);
    }
  } catch (const std::exception &e) {
    state.SkipWithError(e.what());
  }
}

void BM_PureEquilibria(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const Bench::ManyPlayerTable table = Bench::RandomManyPlayerTable(3, n, 4000 + n);
  try {
    std::string out;
    const double tool = RunTool(state, {Bench::ToolPath("zelvon-enumpure"), "-q"}, table.file, out);
    int refLines = 0;
    const double reference = Best([&]() { refLines = Bench::PureEquilibria(table); });
    Report(state, tool, reference, Bench::CountLines(out), refLines);
  } catch (const std::exception &e) {
    state.SkipWithError(e.what());
  }
}

void BM_ReadTable(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const Bench::ManyPlayerTable table = Bench::RandomManyPlayerTable(2, n, 6000 + n);
  try {
    std::string out;
    const double tool = RunTool(state, {Bench::ToolPath("zelvon-enumpure"), "-q"}, table.file, out);
    TempFile input(table.file), count;
    const double reference = Best([&]() {
      Bench::TimedRun({"/usr/bin/wc", "-w"}, input.Path(), count.Path());
    });
    state.counters["ratio"] = tool / reference;
    state.counters["ref_s"] = reference;
    state.counters["lines"] = Bench::CountLines(out);
  } catch (const std::exception &e) {
    state.SkipWithError(e.what());
  }
}

void BM_TreeLemkeExact(benchmark::State &state) {
  const int nodes = static_cast<int>(state.range(0));
  const std::string file = Bench::RandomTree(nodes, 5000 + nodes);
  try {
    std::string out;
    const double tool = RunTool(state, {Bench::ToolPath("zelvon-lcp"), "-q"}, file, out);
    state.counters["tool_s"] = tool;
    state.counters["lines"] = Bench::CountLines(out);
  } catch (const std::exception &e) {
    state.SkipWithError(e.what());
  }
}

void BM_ExactLP(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const Bench::Bimatrix game = Bench::RandomBimatrix(n, n, true, 3000 + n);
  try {
    std::string out;
    const double tool = RunTool(state, {Bench::ToolPath("zelvon-lp"), "-q"}, game.file, out);
    state.counters["tool_s"] = tool;
    state.counters["lines"] = Bench::CountLines(out);
  } catch (const std::exception &e) {
    state.SkipWithError(e.what());
  }
}

} // namespace

BENCHMARK(BM_EnumMixedExact)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnumMixedExactWide)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnumMixedFloat)->Arg(12)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LemkeHowson)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeroSumLP)->Arg(150)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PureEquilibria)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTable)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeLemkeExact)
    ->Arg(65)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExactLP)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
