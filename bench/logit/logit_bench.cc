// Whole traces of the logit branch to lambda 10^4: random n x n tables and a
// tree of about 10^3 nodes (chance, then two players with information sets
// of many members). Result lines go to a discarding stream.
//
// On Kuhn poker and Leduc hold'em of 3 and 5 ranks (bench/poker_games.h):
// the tree tracer's plan and first factorisation of the Jacobian, a
// factorisation along the previous pivots (counters: the entries of the
// blocks and of their factors), and the whole trace to the terminal
// equilibrium (Kuhn and 3-rank Leduc).
//
// The strategic form of a chain of one-action moves (1 x 1): the table
// tracer to lambda 10^6 on the table made once from the tree
// (BM_StrategicFormTrace, the table's making included) and on the tree's
// own mixed profiles, each payoff a walk of the tree (BM_TreeProfileTrace).
//
// On the chains of two-action moves of bench/tree_games.h, 10^3 to 10^5
// nodes: one evaluation of the tree equations, by the equation objects over a
// fresh profile (QreLHS) and by the tracer's flat copy of the tree
// (AgentLhs); the region solver's factorisation and one corrector solve; and
// the cost per printed point of the trace up to lambda 0.1 (counter
// "per_step", in seconds).

#include <benchmark/benchmark.h>

#include <iostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>

#include "../poker_games.h"
#include "../tree_games.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/file.h"
#include "libzelvon/mixed.h"
#include "libzelvon/stratspt.h"
#include "tools/logit/agentlhs.h"
#include "tools/logit/agentlinear.h"
#include "tools/logit/efglogit.h"
#include "tools/logit/logbehav.h"
#include "tools/logit/nfglogit.h"
#include "tools/logit/settings.h"
#include "tools/logit/strategicform.h"

namespace {

class NullBuffer : public std::streambuf {
protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char *, std::streamsize n) override { return n; }
};

// Sends standard output to nowhere while it lives.
class SilentOutput {
public:
  SilentOutput() : m_saved(std::cout.rdbuf(&m_null)) {}
  ~SilentOutput() { std::cout.rdbuf(m_saved); }

private:
  NullBuffer m_null;
  std::streambuf *m_saved;
};

Zelvon::Game ReadText(const std::string &text) {
  std::istringstream in(text);
  return Zelvon::ReadGame(in);
}

Zelvon::Game RandomTable(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::ostringstream text;
  text << "NFG 1 R \"random\" { \"1\" \"2\" } { " << n << " " << n << " }\n";
  for (int c = 0; c < 2 * n * n; c++) {
    text << rng() % 100 << " ";
  }
  return ReadText(text.str());
}

// Chance picks one of 80 branches; player 1 sees the branch modulo 4 and
// has 3 actions; player 2 sees player 1's action and has 3 actions: 1041 nodes.
Zelvon::Game ChanceTree(unsigned seed) {
  std::mt19937 rng(seed);
  std::ostringstream text;
  text << "EFG 2 R \"tree\" { \"1\" \"2\" }\n\"\"\n\nc \"\" 1 \"\" {";
  for (int b = 1; b <= 80; b++) {
    text << " \"" << b << "\" 1/80";
  }
  text << " } 0\n";
  int outcome = 1;
  for (int b = 1; b <= 80; b++) {
    text << "p \"\" 1 " << (b - 1) % 4 + 1 << " \"\" { \"a\" \"b\" \"c\" } 0\n";
    for (int a = 1; a <= 3; a++) {
      text << "p \"\" 2 " << a << " \"\" { \"x\" \"y\" \"z\" } 0\n";
      for (int z = 1; z <= 3; z++, outcome++) {
        text << "t \"\" " << outcome << " \"\" { " << rng() % 10 << ", " << rng() % 10 << " }\n";
      }
    }
  }
  return ReadText(text.str());
}

// Only the terminal line, written nowhere.
Logit::Settings TraceSettings() {
  Logit::Settings settings;
  settings.g_fullGraph = false;
  return settings;
}

void BM_TableTrace(benchmark::State &state) {
  const Zelvon::Game game = RandomTable(static_cast<int>(state.range(0)), 1);
  const Zelvon::MixedStrategyProfile<double> start{Zelvon::StrategySupport(game)};
  const Logit::Settings settings = TraceSettings();
  SilentOutput silent;
  for (auto _ : state) {
    TraceStrategicPath(start, 0.0, 1.0e4, 1.0, settings, std::cout);
  }
}
BENCHMARK(BM_TableTrace)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_TreeTrace(benchmark::State &state) {
  const Zelvon::Game game = ChanceTree(1);
  const LogBehavProfile<double> start{Zelvon::BehavSupport(game)};
  const Logit::Settings settings = TraceSettings();
  SilentOutput silent;
  for (auto _ : state) {
    TraceAgentPath(start, 0.0, 1.0e4, 1.0, settings, std::cout);
  }
}
BENCHMARK(BM_TreeTrace)->Unit(benchmark::kMillisecond);

// Kuhn poker for 0 ranks, else Leduc hold'em.
Zelvon::Game Poker(int p_ranks) {
  return ReadText(p_ranks == 0 ? PokerBench::KuhnText() : PokerBench::LeducText(p_ranks));
}

// The centroid, at the lambda given.
Zelvon::Vector<double> CentroidPoint(const Zelvon::Game &p_game, double p_lambda) {
  const LogBehavProfile<double> centroid{Zelvon::BehavSupport(p_game)};
  Zelvon::Vector<double> point(centroid.Length() + 1);
  for (int i = 1; i <= centroid.Length(); i++) {
    point[i] = centroid.GetLogProb(i);
  }
  point[point.Length()] = p_lambda;
  return point;
}

// The centroid at lambda 10, a point of the branch's scale.
Zelvon::Vector<double> PokerPoint(const Zelvon::Game &p_game) {
  return CentroidPoint(p_game, 10.0);
}

void BM_PokerFirstFactor(benchmark::State &state) {
  const Zelvon::Game game = Poker(static_cast<int>(state.range(0)));
  const Zelvon::Vector<double> point = PokerPoint(game);
  for (auto _ : state) {
    Logit::AgentLinearization linear(game);
    benchmark::DoNotOptimize(linear.Factor(point));
  }
}
BENCHMARK(BM_PokerFirstFactor)->Arg(0)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_PokerRefactor(benchmark::State &state) {
  const Zelvon::Game game = Poker(static_cast<int>(state.range(0)));
  const Zelvon::Vector<double> point = PokerPoint(game);
  Logit::AgentLinearization linear(game);
  linear.Factor(point);
  for (auto _ : state) {
    benchmark::DoNotOptimize(linear.Factor(point));
  }
  state.counters["block"] = static_cast<double>(linear.BlockEntries());
  state.counters["factors"] = static_cast<double>(linear.FactorEntries());
}
BENCHMARK(BM_PokerRefactor)->Arg(0)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_PokerTrace(benchmark::State &state) {
  const Zelvon::Game game = Poker(static_cast<int>(state.range(0)));
  const LogBehavProfile<double> start{Zelvon::BehavSupport(game)};
  const Logit::Settings settings = TraceSettings();
  SilentOutput silent;
  for (auto _ : state) {
    TraceAgentPath(start, 0.0, 1.0e6, 1.0, settings, std::cout);
  }
}
BENCHMARK(BM_PokerTrace)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

Zelvon::Game OneActionChain(int p_nodes) {
  return ReadText(TreeBench::TreeText(TreeBench::Shape::PersonalChain, p_nodes));
}

void BM_StrategicFormTrace(benchmark::State &state) {
  const Zelvon::Game tree = OneActionChain(static_cast<int>(state.range(0)));
  tree->BuildComputedValues();
  const Logit::Settings settings = TraceSettings();
  SilentOutput silent;
  for (auto _ : state) {
    const Zelvon::Game table = Logit::StrategicForm(tree);
    const Zelvon::MixedStrategyProfile<double> start{Zelvon::StrategySupport(table)};
    TraceStrategicPath(start, 0.0, 1.0e6, 1.0, settings, std::cout);
  }
}
BENCHMARK(BM_StrategicFormTrace)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TreeProfileTrace(benchmark::State &state) {
  const Zelvon::Game tree = OneActionChain(static_cast<int>(state.range(0)));
  tree->BuildComputedValues();
  const Zelvon::MixedStrategyProfile<double> start{Zelvon::StrategySupport(tree)};
  const Logit::Settings settings = TraceSettings();
  SilentOutput silent;
  for (auto _ : state) {
    TraceStrategicPath(start, 0.0, 1.0e6, 1.0, settings, std::cout);
  }
}
BENCHMARK(BM_TreeProfileTrace)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

Zelvon::Game TwoActionChain(int p_nodes) {
  return ReadText(TreeBench::TreeText(TreeBench::Shape::TwoActionChain, p_nodes));
}

void BM_ChainLhs(benchmark::State &state) {
  const Zelvon::Game game = TwoActionChain(static_cast<int>(state.range(0)));
  const Equations equations = BuildEquations(game);
  const Zelvon::Vector<double> point = CentroidPoint(game, 1.0);
  Zelvon::Vector<double> lhs(point.Length() - 1);
  for (auto _ : state) {
    QreLHS(game, equations, point, lhs);
    benchmark::DoNotOptimize(lhs[1]);
  }
}
void BM_ChainAgentLhs(benchmark::State &state) {
  const Zelvon::Game game = TwoActionChain(static_cast<int>(state.range(0)));
  Logit::AgentLhs equations(game);
  const Zelvon::Vector<double> point = CentroidPoint(game, 1.0);
  Zelvon::Vector<double> lhs(point.Length() - 1);
  for (auto _ : state) {
    equations.Evaluate(point, lhs);
    benchmark::DoNotOptimize(lhs[1]);
  }
}

// The region solver's factorisation at a point, and one corrector solve.
void BM_ChainFactor(benchmark::State &state) {
  const Zelvon::Game game = TwoActionChain(static_cast<int>(state.range(0)));
  Logit::AgentLinearization linear(game);
  const Zelvon::Vector<double> point = CentroidPoint(game, 1.0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(linear.Factor(point));
  }
}

void BM_ChainCorrect(benchmark::State &state) {
  const Zelvon::Game game = TwoActionChain(static_cast<int>(state.range(0)));
  Logit::AgentLinearization linear(game);
  const Zelvon::Vector<double> point = CentroidPoint(game, 1.0);
  linear.Factor(point);
  Zelvon::Vector<double> u(point), y(point.Length() - 1);
  double distance;
  for (auto _ : state) {
    y = 1.0e-3;
    linear.Correct(u, y, distance);
    benchmark::DoNotOptimize(distance);
  }
}

void ChainSizes(benchmark::internal::Benchmark *b) {
  for (int nodes : {1000, 2000, 4000, 8000, 10000, 100000}) {
    b->Arg(nodes);
  }
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_ChainLhs)->Apply(ChainSizes);
BENCHMARK(BM_ChainAgentLhs)->Apply(ChainSizes);
BENCHMARK(BM_ChainFactor)->Apply(ChainSizes);
BENCHMARK(BM_ChainCorrect)->Apply(ChainSizes);

// Counts the lines written through it.
class LineCounter : public std::streambuf {
public:
  long lines = 0;

protected:
  int overflow(int c) override {
    lines += (c == '\n') ? 1 : 0;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char *s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; i++) {
      lines += (s[i] == '\n') ? 1 : 0;
    }
    return n;
  }
};

void BM_ChainTraceStep(benchmark::State &state) {
  const Zelvon::Game game = TwoActionChain(static_cast<int>(state.range(0)));
  const LogBehavProfile<double> start{Zelvon::BehavSupport(game)};
  const Logit::Settings settings;
  LineCounter counter;
  std::streambuf *saved = std::cout.rdbuf(&counter);
  for (auto _ : state) {
    TraceAgentPath(start, 0.0, 0.1, 1.0, settings, std::cout);
  }
  std::cout.rdbuf(saved);
  state.counters["steps"] =
      benchmark::Counter(static_cast<double>(counter.lines), benchmark::Counter::kAvgIterations);
  // Seconds per printed point.
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(counter.lines),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChainTraceStep)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
