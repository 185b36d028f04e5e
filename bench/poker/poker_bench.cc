// Whole runs (start, read, solve, print) of every two-player tree program
// on Kuhn poker, Leduc hold'em and a five-rank Leduc (poker_games.h):
//
//   <program>/<game>   e.g. "lp -d 10/leduc", "lcp/kuhn"
//
// One run per iteration; a run still going after ZELVON_BENCH_LIMIT seconds
// (120 by default) is stopped and the row reports it instead of a time.
// Counter "lines": the result lines written. ZELVON_BENCH_TOOLS=<dir> times
// the programs of another build.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../poker_games.h"
#include "../ratios/bench_run.h"

namespace {

struct Program {
  std::string name;
  std::vector<std::string> args;
};

const std::vector<Program> &Programs() {
  static const std::vector<Program> programs = {
      {"zelvon-lp", {"-d", "10"}}, {"zelvon-lp", {}},      {"zelvon-lcp", {"-d", "10"}},
      {"zelvon-lcp", {}},          {"zelvon-logit", {"-e"}}, {"zelvon-enumpure", {}},
      {"zelvon-liap", {"-d", "10"}}};
  return programs;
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

std::string Limit() {
  const char *limit = std::getenv("ZELVON_BENCH_LIMIT");
  return limit && *limit ? limit : "120";
}

void BM_Tree(benchmark::State &state, const Program &program, const PokerGame &game) {
  Bench::TempFile input(game.text), output;
  std::vector<std::string> words = {"/usr/bin/timeout", Limit(), Bench::ToolPath(program.name),
                                    "-q"};
  words.insert(words.end(), program.args.begin(), program.args.end());
  for (auto _ : state) {
    try {
      state.SetIterationTime(Bench::TimedRun(words, input.Path(), output.Path()));
    } catch (const std::exception &) {
      state.SkipWithError(("did not end within " + Limit() + " s").c_str());
      return;
    }
  }
  state.counters["lines"] = Bench::CountLines(output.Read());
}

const bool registered = []() {
  for (const Program &program : Programs()) {
    std::string name = program.name.substr(7);
    for (const std::string &arg : program.args) {
      name += " " + arg;
    }
    for (const PokerGame &game : Games()) {
      benchmark::RegisterBenchmark((name + "/" + game.name).c_str(), BM_Tree, program, game)
          ->UseManualTime()
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

} // namespace
BENCHMARK_MAIN();
