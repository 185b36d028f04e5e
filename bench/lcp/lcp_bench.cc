// zelvon-lcp's all-label Lemke-Howson search on random n x n games, exact
// and with -d, each as a whole run of the program. The counter "equilibria"
// is the number of lines written.
//
// Random zero-sum games (n = 10, 20, 40) have one equilibrium as a rule, so
// their time is that of the 4n - 1 paths the search follows. General random
// games have a number of equilibria that grows exponentially with n (275
// found for n = 20), each costing 2n - 1 more paths; they are run for n = 10
// and 20 only.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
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

class TempFile {
public:
  TempFile() {
    char path[] = "/tmp/zelvon-lcp-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
      throw std::runtime_error("cannot create a temporary file");
    }
    close(fd);
    m_path = path;
  }
  ~TempFile() { std::remove(m_path.c_str()); }
  TempFile(const TempFile &) = delete;
  TempFile &operator=(const TempFile &) = delete;
  const std::string &Path() const { return m_path; }

private:
  std::string m_path;
};

// Payoffs 0..99 from mt19937's raw output: the same game for a given n;
// player 2's payoff is minus player 1's in a zero-sum game.
std::string RandomGame(int n, bool zeroSum) {
  std::mt19937 gen(2000 + n);
  std::ostringstream file;
  file << "NFG 1 R \"Random " << n << "x" << n << "\" { \"1\" \"2\" } { " << n << " " << n
       << " }\n";
  for (int cell = 0; cell < n * n; cell++) {
    const long u1 = gen() % 100, u2 = gen() % 100;
    file << u1 << " " << (zeroSum ? -u1 : u2) << " ";
  }
  file << "\n";
  return file.str();
}

// Runs the program on the input file, output to `output`; the wall time in
// seconds.
double TimedRun(std::vector<std::string> words, const std::string &input,
                const std::string &output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char *> argv;
  for (auto &word : words) {
    argv.push_back(&word[0]);
  }
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    throw std::runtime_error("cannot start " + words[0]);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(words[0] + " failed");
  }
  return std::chrono::duration<double>(end - start).count();
}

int CountLines(const std::string &path) {
  std::ifstream in(path);
  int lines = 0;
  for (std::string line; std::getline(in, line);) {
    lines += line.compare(0, 3, "NE,") == 0;
  }
  return lines;
}

void BM_AllLabels(benchmark::State &state, bool zeroSum, bool floating) {
  const int n = static_cast<int>(state.range(0));
  TempFile input, output;
  std::ofstream(input.Path()) << RandomGame(n, zeroSum);
  std::vector<std::string> program{std::string(ZELVON_TOOLS_DIR) + "/zelvon-lcp", "-q"};
  if (floating) {
    program.push_back("-d");
    program.push_back("6");
  }
  try {
    for (auto _ : state) {
      state.SetIterationTime(TimedRun(program, input.Path(), output.Path()));
    }
    state.counters["equilibria"] = CountLines(output.Path());
  } catch (const std::exception &e) {
    state.SkipWithError(e.what());
  }
}

} // namespace

BENCHMARK_CAPTURE(BM_AllLabels, zerosum_exact, true, false)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllLabels, zerosum_floating, true, true)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllLabels, general_exact, false, false)
    ->Arg(10)
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllLabels, general_floating, false, true)
    ->Arg(10)
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
