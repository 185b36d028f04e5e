// Whole runs of a built program for the benchmarks: a temporary input file,
// the program started with it as standard input and its output in a second
// file (or /dev/null), the wall time of the run.
//
// The programs are looked for in ZELVON_TOOLS_DIR, or in the directory that
// the environment variable ZELVON_BENCH_TOOLS names (to time another build
// of the same sources on the same games).

#ifndef ZELVON_BENCH_BENCH_RUN_H
#define ZELVON_BENCH_BENCH_RUN_H

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace Bench {

class TempFile {
public:
  explicit TempFile(const std::string &text = "") {
    char path[] = "/tmp/zelvon-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
      throw std::runtime_error("cannot create a temporary file");
    }
    close(fd);
    m_path = path;
    std::ofstream(m_path) << text;
  }
  ~TempFile() { std::remove(m_path.c_str()); }
  TempFile(const TempFile &) = delete;
  TempFile &operator=(const TempFile &) = delete;
  const std::string &Path() const { return m_path; }
  std::string Read() const {
    std::ifstream in(m_path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

private:
  std::string m_path;
};

inline std::string ToolPath(const std::string &program) {
  const char *dir = std::getenv("ZELVON_BENCH_TOOLS");
  return std::string(dir && *dir ? dir : ZELVON_TOOLS_DIR) + "/" + program;
}

inline bool Executable(const std::string &path) { return access(path.c_str(), X_OK) == 0; }

// Runs the program (words[0], a path) with standard input from `input` and
// standard output to `output`; the wall time in seconds. Throws unless it
// exits with status 0.
inline double TimedRun(std::vector<std::string> words, const std::string &input,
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

// The number of lines of a text that begin with the label and a comma.
inline int CountLines(const std::string &text, const std::string &label = "NE") {
  std::istringstream in(text);
  int lines = 0;
  for (std::string line; std::getline(in, line);) {
    lines += line.compare(0, label.size() + 1, label + ",") == 0;
  }
  return lines;
}

// The wall time of one call of f, in seconds.
template <class F> double Timed(F &&f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace Bench

#endif // ZELVON_BENCH_BENCH_RUN_H
