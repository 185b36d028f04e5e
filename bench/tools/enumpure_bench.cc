// zelvon-enumpure on large games, beside the time to read the same file:
// a 3-player table of 10^6 cells, and a tree whose reduced strategic form
// has 10^5 contingencies (solved on the tree and with -S).
//
// The program runs as a process with its input from a file and its output
// discarded; the reading runs in this process.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "libzelvon/file.h"

namespace {

std::string TempPath(const std::string &name) {
  const char *dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/zelvon-bench-" + name;
}

// 100 x 100 x 100 strategies with random payoffs 0..99.
const std::string &TableFile() {
  static const std::string path = [] {
    std::string file = TempPath("table.nfg");
    std::ofstream out(file);
    out << "NFG 1 R \"bench\" { \"1\" \"2\" \"3\" } { 100 100 100 }\n";
    std::mt19937 rng(1);
    for (int cell = 0; cell < 1000000; cell++) {
      out << rng() % 100 << ' ' << rng() % 100 << ' ' << rng() % 100 << '\n';
    }
    return file;
  }();
  return path;
}

// Player 1 chooses one of 100 actions, then player 2, not knowing which,
// one of 1000: 10^5 contingencies of the reduced form.
const std::string &TreeFile() {
  static const std::string path = [] {
    std::string file = TempPath("tree.efg");
    std::ofstream out(file);
    out << "EFG 2 R \"bench\" { \"1\" \"2\" }\n\n";
    out << "p \"\" 1 1 \"\" {";
    for (int a = 1; a <= 100; a++) {
      out << " \"" << a << "\"";
    }
    out << " } 0\n";
    std::mt19937 rng(2);
    int outcome = 0;
    for (int a = 1; a <= 100; a++) {
      if (a == 1) {
        out << "p \"\" 2 1 \"\" {";
        for (int b = 1; b <= 1000; b++) {
          out << " \"" << b << "\"";
        }
        out << " } 0\n";
      } else {
        out << "p \"\" 2 1 0\n";
      }
      for (int b = 1; b <= 1000; b++) {
        out << "t \"\" " << ++outcome << " \"\" { " << rng() % 100 << ", " << rng() % 100 << " }\n";
      }
    }
    return file;
  }();
  return path;
}

void RunEnumPure(benchmark::State &state, const std::string &file, const std::string &options) {
  const std::string command = std::string(ZELVON_TOOLS_DIR) + "/zelvon-enumpure -q " + options +
                              " < " + file + " > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("zelvon-enumpure failed");
      break;
    }
  }
}

void ReadFile(benchmark::State &state, const std::string &file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  for (auto _ : state) {
    std::istringstream input(text.str());
    benchmark::DoNotOptimize(Zelvon::ReadGame(input));
  }
}

void BM_EnumPureTable(benchmark::State &state) { RunEnumPure(state, TableFile(), ""); }
void BM_ReadTable(benchmark::State &state) { ReadFile(state, TableFile()); }
void BM_EnumPureTree(benchmark::State &state) { RunEnumPure(state, TreeFile(), ""); }
void BM_EnumPureTreeStrategic(benchmark::State &state) { RunEnumPure(state, TreeFile(), "-S"); }
void BM_ReadTree(benchmark::State &state) { ReadFile(state, TreeFile()); }

} // namespace

BENCHMARK(BM_EnumPureTable)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReadTable)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_EnumPureTree)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_EnumPureTreeStrategic)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReadTree)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
