// The tree search of zelvon-lcp in exact arithmetic, in process: the time to
// its first line on Leduc hold'em (poker_games.h), whose whole search has no
// end in useful time, and whole searches on Kuhn poker and on random trees
// with perfect recall (tree_games.h). Counter "lines": the lines written.

#include <benchmark/benchmark.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "../poker_games.h"
#include "../tree_games.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/file.h"
#include "libzelvon/rational.h"
#include "tools/lcp/efglcp.h"

namespace {

struct Enough {};

// Counts the lines written and ends the search at the `wanted`-th (0: never).
class LineCounter : public std::streambuf {
public:
  explicit LineCounter(int p_wanted) : m_wanted(p_wanted) {}
  int Lines() const { return m_lines; }

protected:
  int overflow(int c) override {
    if (c == '\n' && ++m_lines == m_wanted) {
      throw Enough();
    }
    return c;
  }

private:
  int m_wanted, m_lines = 0;
};

void Search(benchmark::State &state, const std::string &text, int wanted) {
  std::istringstream in(text);
  const Zelvon::Game game = Zelvon::ReadGame(in);
  const Zelvon::BehavSupport support(game);
  int lines = 0;
  for (auto _ : state) {
    LineCounter counter(wanted);
    std::ostream out(&counter);
    out.exceptions(std::ios::badbit);
    try {
      SolveExtensive<Zelvon::Rational>(support, LcpSettings(), out);
    } catch (const Enough &) {
    }
    lines = counter.Lines();
  }
  state.counters["lines"] = lines;
}

void BM_LeducFirstLine(benchmark::State &state) { Search(state, PokerBench::LeducText(3), 1); }
void BM_KuhnWhole(benchmark::State &state) { Search(state, PokerBench::KuhnText(), 0); }
void BM_RandomTreeWhole(benchmark::State &state) {
  Search(state,
         TreeBench::TreeText(TreeBench::Shape::RandomRecall, static_cast<int>(state.range(0))), 0);
}

} // namespace

BENCHMARK(BM_LeducFirstLine)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_KuhnWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomTreeWhole)->Arg(100)->Arg(300)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
