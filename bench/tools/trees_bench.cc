// The programs on trees of 10^3, 10^4 and 10^5 nodes (bench/tree_games.h):
// zelvon-enumpure with and without -P and zelvon-lcp -P on the chains and
// the random tree with perfect recall, and zelvon-logit on chains of
// two-action moves of 1000 to 8000 levels, with the largest resident memory
// of the program as the counter "maxRSS_MB".
//
// The programs run as processes with their input from a file and their
// output discarded; "maxRSS_MB" is the largest of the benchmark's own runs.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include <benchmark/benchmark.h>

#include "../tree_games.h"

namespace {

using TreeBench::Shape;

void Run(benchmark::State &state, const std::string &p_program, const std::string &p_options,
         Shape p_shape, int p_nodes) {
  const std::string command = std::string(ZELVON_TOOLS_DIR) + "/" + p_program + " -q " + p_options +
                              " < " + TreeBench::TreeFile(p_shape, p_nodes) + " > /dev/null";
  long maxRss = 0;
  for (auto _ : state) {
    // The shell execs the program, so the child's usage is the program's.
    const pid_t child = fork();
    if (child == 0) {
      execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char *>(nullptr));
      _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      state.SkipWithError((p_program + " failed").c_str());
      break;
    }
    maxRss = std::max(maxRss, usage.ru_maxrss);
  }
  state.counters["maxRSS_MB"] = static_cast<double>(maxRss) / 1024.0;
  state.SetLabel(std::string(TreeBench::ShapeName(p_shape)) + " " + std::to_string(p_nodes));
}

Shape ShapeOf(const benchmark::State &state) { return static_cast<Shape>(state.range(0)); }
int NodesOf(const benchmark::State &state) { return static_cast<int>(state.range(1)); }

void BM_EnumPure(benchmark::State &state) {
  Run(state, "zelvon-enumpure", "", ShapeOf(state), NodesOf(state));
}
void BM_EnumPureSubgames(benchmark::State &state) {
  Run(state, "zelvon-enumpure", "-P", ShapeOf(state), NodesOf(state));
}
void BM_LcpSubgames(benchmark::State &state) {
  Run(state, "zelvon-lcp", "-P", ShapeOf(state), NodesOf(state));
}
// The start of the branch, up to lambda 0.1.
void BM_LogitChain(benchmark::State &state) {
  Run(state, "zelvon-logit", "-e -m 0.1", Shape::TwoActionChain, 2 * NodesOf(state));
}

// The shapes whose pure equilibria are few: the one-action chains and the
// random tree (whose first pure profiles are few as well: its sets have at
// most three actions, but one random tree has many; it runs at 10^3 only).
void Trees(benchmark::internal::Benchmark *b) {
  for (int shape : {0, 1}) {
    for (int nodes : {1000, 10000, 100000}) {
      b->Args({shape, nodes});
    }
  }
  b->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}

void SubgameTrees(benchmark::internal::Benchmark *b) {
  for (int shape : {0, 1, 3}) {
    for (int nodes : {1000, 10000, 100000}) {
      b->Args({shape, nodes});
    }
  }
  b->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}

void Levels(benchmark::internal::Benchmark *b) {
  for (int levels : {1000, 2000, 4000, 8000}) {
    b->Args({2, levels});
  }
  b->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}

} // namespace

BENCHMARK(BM_EnumPure)->Apply(Trees);
BENCHMARK(BM_EnumPureSubgames)->Apply(SubgameTrees);
BENCHMARK(BM_LcpSubgames)->Apply(SubgameTrees);
BENCHMARK(BM_LogitChain)->Apply(Levels);

BENCHMARK_MAIN();
