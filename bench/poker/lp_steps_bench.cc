// The steps of a floating-point zelvon-lp run on the poker trees
// (poker_games.h), each timed in process, so that a whole run's time can be
// split between them:
//
//   lp steps/read/<game>      the tree read from its text
//   lp steps/program/<game>   the sequence form and its linear program
//   lp steps/solve/<game>     the simplex method on the sparse tableau
//   lp steps/write/<game>     the behaviour profile and its "NE" line
//
// Counters of the solve: "pivots", and the program's "rows" and "nonzeros".

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "../poker_games.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/file.h"
#include "tools/common/frame.h"
#include "tools/lp/efglp.h"
#include "tools/lp/lpsolve.h"

namespace {

using SparseSolve = LPSolve<double, LPTableau<double, SparseTableau<double>>>;

struct PokerGame {
  std::string name;
  std::string text;
};

const std::vector<PokerGame> &Games() {
  static const std::vector<PokerGame> games = {{"leduc", PokerBench::LeducText(3)},
                                               {"leduc5", PokerBench::LeducText(5)}};
  return games;
}

Zelvon::Game Read(const std::string &text) {
  std::istringstream in(text);
  return Zelvon::ReadGame(in);
}

void BM_Read(benchmark::State &state, const PokerGame &game) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Read(game.text));
  }
}

void BM_Program(benchmark::State &state, const PokerGame &game) {
  const Zelvon::Game tree = Read(game.text);
  for (auto _ : state) {
    const SequenceForm form{Zelvon::BehavSupport(tree)};
    benchmark::DoNotOptimize(BuildSequenceFormProgram<double>(form));
  }
}

void BM_Solve(benchmark::State &state, const PokerGame &game) {
  const Zelvon::Game tree = Read(game.text);
  const SequenceForm form{Zelvon::BehavSupport(tree)};
  const SequenceFormProgram<double> program = BuildSequenceFormProgram<double>(form);
  long pivots = 0;
  for (auto _ : state) {
    const SparseSolve solver(program.A, program.b, program.c, program.nequals);
    if (!solver.IsOptimal()) {
      state.SkipWithError("no optimum");
      return;
    }
    pivots = solver.NumPivots();
  }
  state.counters["pivots"] = static_cast<double>(pivots);
  state.counters["rows"] = program.A.NumRows();
  state.counters["nonzeros"] = static_cast<double>(program.A.NumNonzeros());
}

void BM_Write(benchmark::State &state, const PokerGame &game) {
  const Zelvon::Game tree = Read(game.text);
  const SequenceForm form{Zelvon::BehavSupport(tree)};
  const SequenceFormProgram<double> program = BuildSequenceFormProgram<double>(form);
  Zelvon::Array<double> primal(program.A.NumColumns()), dual(program.A.NumRows());
  if (!SolveLP<double, LPTableau<double, SparseTableau<double>>>(program.A, program.b, program.c,
                                                                 program.nequals, primal, dual)) {
    state.SkipWithError("no optimum");
    return;
  }
  for (auto _ : state) {
    std::ostringstream out;
    Cli::WriteResultLine(out, "NE", SequenceToBehavior(form, primal, dual), 10, ",");
    benchmark::DoNotOptimize(out.str());
  }
}

const bool registered = []() {
  for (const PokerGame &game : Games()) {
    benchmark::RegisterBenchmark(("lp steps/read/" + game.name).c_str(), BM_Read, game)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("lp steps/program/" + game.name).c_str(), BM_Program, game)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("lp steps/solve/" + game.name).c_str(), BM_Solve, game)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("lp steps/write/" + game.name).c_str(), BM_Write, game)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

} // namespace
BENCHMARK_MAIN();
