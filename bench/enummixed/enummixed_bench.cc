// zelvon-enummixed on random n x n games (n = 6, 8, 10, 12), exact and with
// -d, each as a whole run beside Debian's lrsnash on the same game. The
// iteration time is the tool's; the counter "ratio" is the tool's time over
// lrsnash's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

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

struct GameFiles {
  std::string nfg, lrsnash;
};

std::string WriteTemp(const std::string &text) {
  char path[] = "/tmp/zelvon-bench-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) {
    throw std::runtime_error("cannot create a temporary file");
  }
  close(fd);
  std::ofstream(path) << text;
  return path;
}

GameFiles MakeGame(int n) {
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
  return {WriteTemp(nfg.str()), WriteTemp(lrs.str())};
}

// Runs the program with standard input from `input` (or none) and output
// discarded; returns the wall time in seconds.
double TimedRun(const std::vector<std::string> &words, const std::string &input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(),
                                   O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> copy = words;
  std::vector<char *> argv;
  for (auto &w : copy) {
    argv.push_back(&w[0]);
  }
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + words[0]);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(words[0] + " failed");
  }
  return std::chrono::duration<double>(end - start).count();
}

void BM_EnumMixed(benchmark::State &state, bool floating) {
  const int n = static_cast<int>(state.range(0));
  GameFiles files = MakeGame(n);
  std::vector<std::string> tool{std::string(ZELVON_TOOLS_DIR) + "/zelvon-enummixed", "-q"};
  if (floating) {
    tool.push_back("-d");
    tool.push_back("6");
  }
  double toolTotal = 0, lrsTotal = 0;
  try {
    for (auto _ : state) {
      double t = TimedRun(tool, files.nfg);
      state.SetIterationTime(t);
      toolTotal += t;
      lrsTotal += TimedRun({"/usr/bin/lrsnash", files.lrsnash}, "");
    }
  } catch (const std::exception &e) {
    state.SkipWithError(e.what());
  }
  std::remove(files.nfg.c_str());
  std::remove(files.lrsnash.c_str());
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
