// Reading and writing game files: a table of 10^6 cells in both bodies (the
// payoff list and the outcome list) and a tree of 10^5 nodes. Beside each
// read, the counter wc_w_s gives the time that `wc -w` takes over the same
// bytes, the cost of one plain pass.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <algorithm>

#include "libzelvon/file.h"
#include "libzelvon/game.h"

using namespace Zelvon;

namespace {

const int kSide = 1000; // 1000 x 1000 cells

std::string PayoffListText() {
  std::string text = "NFG 1 R \"bench\" { \"1\" \"2\" } { 1000 1000 }\n\n";
  text.reserve(12 * kSide * kSide);
  unsigned seed = 12345;
  for (int cell = 0; cell < kSide * kSide; ++cell) {
    for (int pl = 0; pl < 2; ++pl) {
      seed = seed * 1103515245u + 12345u;
      text += std::to_string(static_cast<int>((seed >> 16) % 199) - 99);
      text += (seed & 0x100) ? "/7 " : " ";
    }
  }
  text += '\n';
  return text;
}

// A binary tree of two alternating players with an outcome at every leaf.
std::string TreeText(int p_nodes) {
  std::string text = "EFG 2 R \"bench\" { \"1\" \"2\" }\n\"\"\n\n";
  // Node k (from 1) has the children 2k and 2k + 1 when both exist.
  std::string line;
  int outcome = 0;
  std::vector<int> pending{1};
  while (!pending.empty()) {
    const int k = pending.back();
    pending.pop_back();
    if (2 * k + 1 <= p_nodes) {
      const int player = 1 + (k % 2);
      text += "p \"\" " + std::to_string(player) + " " + std::to_string(k) +
              " \"\" { \"L\" \"R\" } 0\n";
      pending.push_back(2 * k + 1);
      pending.push_back(2 * k);
    } else {
      ++outcome;
      text += "t \"\" " + std::to_string(outcome) + " \"\" { " + std::to_string(k % 13) + ", " +
              std::to_string(-(k % 7)) + " }\n";
    }
  }
  return text;
}

const std::string &PayoffList() {
  static const std::string text = PayoffListText();
  return text;
}

Game ReadText(const std::string &p_text) {
  std::istringstream in(p_text);
  return ReadGame(in);
}

std::string WriteText(const Game &p_game) {
  std::ostringstream out;
  if (p_game->IsTree()) {
    p_game->WriteEfgFile(out);
  } else {
    p_game->WriteNfgFile(out);
  }
  return out.str();
}

// The same table as an outcome list: one outcome per cell, then the cells.
std::string OutcomeListText() {
  std::string text = "NFG 1 R \"bench\" { \"1\" \"2\" } { 1000 1000 }\n\n{\n";
  unsigned seed = 12345;
  for (int cell = 0; cell < kSide * kSide; ++cell) {
    text += "{ \"\" ";
    for (int pl = 0; pl < 2; ++pl) {
      seed = seed * 1103515245u + 12345u;
      text += std::to_string(static_cast<int>((seed >> 16) % 199) - 99);
      text += (pl == 0) ? ", " : " }\n";
    }
  }
  text += "}\n";
  for (int cell = 1; cell <= kSide * kSide; ++cell) {
    text += std::to_string(cell) + " ";
  }
  text += '\n';
  return text;
}

const std::string &OutcomeList() {
  static const std::string text = OutcomeListText();
  return text;
}

const std::string &Tree() {
  static const std::string text = TreeText(100001);
  return text;
}

// Seconds that `wc -w` needs for the bytes, best of three.
double WcSeconds(const std::string &p_text) {
  char path[] = "/tmp/zelvon_file_bench_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    return -1;
  }
  close(fd);
  {
    std::ofstream out(path, std::ios::binary);
    out.write(p_text.data(), static_cast<std::streamsize>(p_text.size()));
  }
  const std::string command = std::string("wc -w < ") + path + " > /dev/null";
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      best = -1;
      break;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  std::remove(path);
  return best;
}

void ReadBenchmark(benchmark::State &state, const std::string &p_text) {
  for (auto _ : state) {
    Game game = ReadText(p_text);
    benchmark::DoNotOptimize(game);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p_text.size()));
  state.counters["wc_w_s"] = WcSeconds(p_text);
}

void WriteBenchmark(benchmark::State &state, const Game &p_game) {
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = WriteText(p_game);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_ReadTablePayoffList(benchmark::State &state) { ReadBenchmark(state, PayoffList()); }
void BM_ReadTableOutcomeList(benchmark::State &state) { ReadBenchmark(state, OutcomeList()); }
void BM_ReadTree(benchmark::State &state) { ReadBenchmark(state, Tree()); }

void BM_WriteTable(benchmark::State &state) {
  static const Game game = ReadText(PayoffList());
  WriteBenchmark(state, game);
}

void BM_WriteTree(benchmark::State &state) {
  static const Game game = ReadText(Tree());
  WriteBenchmark(state, game);
}

// The payoff list of a tree's strategic form: player 1 chooses among 1000
// actions, then player 2, not knowing the choice, among 1000.
void BM_WriteTreePayoffList(benchmark::State &state) {
  static const Game game = [] {
    std::string text = "EFG 2 R \"\" { \"1\" \"2\" }\n\"\"\n\np \"\" 1 1 \"\" {";
    std::string actions;
    for (int a = 1; a <= kSide; ++a) {
      actions += " \"" + std::to_string(a) + "\"";
    }
    text += actions + " } 0\n";
    int outcome = 0;
    for (int a = 1; a <= kSide; ++a) {
      text += "p \"\" 2 1 \"\" {" + actions + " } 0\n";
      for (int b = 1; b <= kSide; ++b) {
        ++outcome;
        text += "t \"\" " + std::to_string(outcome) + " \"\" { " + std::to_string(a - b) + ", " +
                std::to_string(b - a) + " }\n";
      }
    }
    Game tree = ReadText(text);
    tree->BuildComputedValues();
    return tree;
  }();
  for (auto _ : state) {
    std::ostringstream out;
    game->WriteNfgFile(out);
    benchmark::DoNotOptimize(out);
  }
}

BENCHMARK(BM_ReadTablePayoffList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTableOutcomeList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTreePayoffList)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
