// Whole runs (start, read, solve, print) of every two-player tree program
// on Kuhn poker, Leduc hold'em and a five-rank Leduc (poker_games.h):
//
//   <program>/<game>   e.g. "lp -d 10/leduc", "lcp/kuhn"
//
// and "lcp -d 10 one core/kuhn", ".../leduc2": the run held to one
// processor (the first this process may use), worker threads and all, so
// that the row is the run's whole work; leduc2 is Leduc of two ranks.
//
// One run per iteration; a run still going after ZELVON_BENCH_LIMIT seconds
// (120 by default) is stopped, and the row reports that, or a run that
// ended with an error, instead of a time.
// Counter "lines": the result lines written. ZELVON_BENCH_TOOLS=<dir> times
// the programs of another build.
//
// Beside them, where Debian's python3-scipy is installed, "highs/<game>":
// zelvon-lp's sequence-form program (seqform-lp) solved out of process by
// HiGHS (highs_lp.py), the whole pipeline timed; counter "solve_ms" is
// HiGHS's own time for the solve.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../poker_games.h"
#include "../bench_run.h"
#include "../highs.h"

namespace {

struct Program {
  std::string name;
  std::vector<std::string> args;
  // Held to one processor, on Kuhn and Leduc of two ranks.
  bool oneCore = false;
};

const std::vector<Program> &Programs() {
  static const std::vector<Program> programs = {
      {"zelvon-lp", {"-d", "10"}},  {"zelvon-lp", {}},
      {"zelvon-lcp", {"-d", "10"}}, {"zelvon-lcp", {"-d", "10"}, true},
      {"zelvon-lcp", {}},           {"zelvon-logit", {"-e"}},
      {"zelvon-enumpure", {}},      {"zelvon-liap", {"-d", "10"}}};
  return programs;
}

// The first processor this process may run on.
std::string FirstCore() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    for (int cpu = 0; cpu < CPU_SETSIZE; cpu++) {
      if (CPU_ISSET(cpu, &set)) {
        return std::to_string(cpu);
      }
    }
  }
  return "0";
}

struct PokerGame {
  std::string name;
  std::string text;
};

const std::vector<PokerGame> &Games() {
  static const std::vector<PokerGame> games = {{"kuhn", PokerBench::KuhnText()},
                                               {"leduc", PokerBench::LeducText(3)},
                                               {"leduc5", PokerBench::LeducText(5)}};
  return games;
}

const std::vector<PokerGame> &OneCoreGames() {
  static const std::vector<PokerGame> games = {{"kuhn", PokerBench::KuhnText()},
                                               {"leduc2", PokerBench::LeducText(2)}};
  return games;
}

std::string Limit() {
  const char *limit = std::getenv("ZELVON_BENCH_LIMIT");
  return limit && *limit ? limit : "120";
}

// The runs of the state, their time the iteration time; false when one
// did not end within the limit.
bool TimedRuns(benchmark::State &state, const std::vector<std::string> &words,
               const Bench::TempFile &input, const Bench::TempFile &output) {
  for (auto _ : state) {
    try {
      state.SetIterationTime(Bench::TimedRun(words, input.Path(), output.Path()));
    } catch (const std::exception &) {
      state.SkipWithError(("failed, or did not end within " + Limit() + " s").c_str());
      return false;
    }
  }
  return true;
}

void BM_Tree(benchmark::State &state, const Program &program, const PokerGame &game) {
  Bench::TempFile input(game.text), output;
  std::vector<std::string> words = {"/usr/bin/timeout", Limit()};
  if (program.oneCore) {
    words.insert(words.end(), {"/usr/bin/taskset", "-c", FirstCore()});
  }
  words.insert(words.end(), {Bench::ToolPath(program.name), "-q"});
  words.insert(words.end(), program.args.begin(), program.args.end());
  if (TimedRuns(state, words, input, output)) {
    state.counters["lines"] = Bench::CountLines(output.Read());
  }
}

void BM_Highs(benchmark::State &state, const PokerGame &game) {
  Bench::TempFile input(game.text), output;
  const std::vector<std::string> words = {
      "/usr/bin/timeout", Limit(), "/bin/sh", "-c",
      std::string(ZELVON_SEQFORM_LP) + " 2>/dev/null | /usr/bin/python3 " + ZELVON_HIGHS_SCRIPT};
  if (!TimedRuns(state, words, input, output)) {
    return;
  }
  const Bench::HighsFigures figures = Bench::ReadHighsLine(output.Read());
  if (figures.solveMs >= 0) {
    state.counters["solve_ms"] = figures.solveMs;
  }
}

const bool registered = []() {
  for (const Program &program : Programs()) {
    std::string name = program.name.substr(7);
    for (const std::string &arg : program.args) {
      name += " " + arg;
    }
    if (program.oneCore) {
      name += " one core";
    }
    for (const PokerGame &game : program.oneCore ? OneCoreGames() : Games()) {
      benchmark::RegisterBenchmark((name + "/" + game.name).c_str(), BM_Tree, program, game)
          ->UseManualTime()
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  if (Bench::HasScipy()) {
    for (const PokerGame &game : Games()) {
      benchmark::RegisterBenchmark(("highs/" + game.name).c_str(), BM_Highs, game)
          ->UseManualTime()
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

} // namespace
BENCHMARK_MAIN();
