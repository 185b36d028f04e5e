// zelvon-lp on random zero-sum n x n tables (n = 50, 100, 200), exact and
// with -d, each iteration one whole run of the program (start, read, solve,
// print). The game for a given n is always the same.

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

// Player 1's payoffs in -99..99, player 2's their negatives.
std::string ZeroSumTable(int n) {
  std::mt19937 gen(4242 + static_cast<unsigned>(n));
  std::ostringstream nfg;
  nfg << "NFG 1 R \"zero-sum " << n << "x" << n << "\" { \"1\" \"2\" } { " << n << " " << n
      << " }\n\n";
  for (int cell = 0; cell < n * n; cell++) {
    const int u = static_cast<int>(gen() % 199) - 99;
    nfg << u << " " << -u << "\n";
  }
  return nfg.str();
}

std::string WriteTemp(const std::string &text) {
  char path[] = "/tmp/zelvon-lp-bench-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    throw std::runtime_error("cannot create a temporary file");
  }
  close(fd);
  std::ofstream(path) << text;
  return path;
}

// One run with standard input from the file and output discarded; the wall
// time in seconds.
double TimedRun(const std::vector<std::string> &words, const std::string &input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> copy = words;
  std::vector<char *> argv;
  for (auto &word : copy) {
    argv.push_back(&word[0]);
  }
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw std::runtime_error("cannot start " + words[0]);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(words[0] + " failed");
  }
  return std::chrono::duration<double>(end - start).count();
}

void BM_ZeroSumTable(benchmark::State &state, bool floating) {
  const int n = static_cast<int>(state.range(0));
  const std::string file = WriteTemp(ZeroSumTable(n));
  std::vector<std::string> program{std::string(ZELVON_TOOLS_DIR) + "/zelvon-lp", "-q"};
  if (floating) {
    program.push_back("-d");
    program.push_back("6");
  }
  try {
    for (auto _ : state) {
      state.SetIterationTime(TimedRun(program, file));
    }
  } catch (const std::exception &e) {
    state.SkipWithError(e.what());
  }
  std::remove(file.c_str());
}

} // namespace

BENCHMARK_CAPTURE(BM_ZeroSumTable, exact, false)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ZeroSumTable, floating, true)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
