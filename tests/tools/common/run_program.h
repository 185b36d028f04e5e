// Runs a built program with a given standard input and captures its standard
// output, standard error and how it ended, for the command-line tests.
//
// Header-only so that every tool's test executable can include it. The input
// and the captured streams pass through temporary files, so any amount of
// text works without pipe deadlocks. A run that outlives its time limit is
// killed and reported as timed out; limits of CPU time and address space can
// be set on the program itself (RunOptions).
//
// Tool tests include it as "../common/run_program.h" and find the programs
// with ToolPath("zelvon-<name>").

#ifndef ZELVON_TESTS_TOOLS_COMMON_RUN_PROGRAM_H
#define ZELVON_TESTS_TOOLS_COMMON_RUN_PROGRAM_H

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace CliTest {

struct RunResult {
  std::string out;
  std::string err;
  int status = -1; // exit status, -1 unless the program exited
  int signal = 0;  // the signal that ended it, 0 if none
  bool timedOut = false;
};

inline std::ostream &operator<<(std::ostream &os, const RunResult &r) {
  return os << "status " << r.status << ", signal " << r.signal << (r.timedOut ? ", timed out" : "")
            << "\n--- stdout ---\n"
            << r.out << "\n--- stderr ---\n"
            << r.err;
}

struct RunOptions {
  // Standard output goes to this file instead of being captured (e.g. "/dev/full").
  std::string stdoutPath;
  // Start the program with standard output closed.
  bool closeStdout = false;
  // Standard output is a pipe whose reader has already gone (a reader such
  // as `head -1` that has taken what it wanted).
  bool readerGone = false;
  int timeoutSeconds = 120;
  // Limits the child sets on itself with setrlimit before it starts the
  // program; 0 leaves a limit as it is. A program past its CPU limit ends by
  // SIGXCPU (or SIGKILL); one past its address-space limit sees allocations
  // fail. The address-space limit is not set under AddressSanitizer, whose
  // shadow memory needs far more address space than any program uses.
  unsigned long addressSpaceBytes = 0; // RLIMIT_AS
  unsigned long cpuSeconds = 0;        // RLIMIT_CPU
};

// The path of a program built by zelvon_tool.
inline std::string ToolPath(const std::string &program) {
  return std::string(ZELVON_TOOLS_DIR) + "/" + program;
}

// The contents of a file under tests/data.
inline std::string ReadTestData(const std::string &name) {
  std::ifstream file(std::string(ZELVON_TEST_DATA) + "/" + name, std::ios::binary);
  if (!file) {
    throw std::runtime_error("missing test data file " + name);
  }
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A temporary file, removed with the object.
class TempFile {
public:
  TempFile() {
    const char *dir = std::getenv("TMPDIR");
    m_path = std::string(dir && *dir ? dir : "/tmp") + "/zelvon-cli-XXXXXX";
    int fd = mkstemp(&m_path[0]);
    if (fd < 0) {
      throw std::runtime_error("cannot create a temporary file");
    }
    close(fd);
  }
  // A file holding the text.
  explicit TempFile(const std::string &text) : TempFile() { Write(text); }
  ~TempFile() { std::remove(m_path.c_str()); }
  TempFile(const TempFile &) = delete;
  TempFile &operator=(const TempFile &) = delete;

  const std::string &Path() const { return m_path; }
  void Write(const std::string &text) const {
    std::ofstream file(m_path, std::ios::binary | std::ios::trunc);
    file << text;
  }
  std::string Read() const {
    std::ifstream file(m_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

private:
  std::string m_path;
};

namespace detail {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif
#else
constexpr bool UnderAddressSanitizer = false;
#endif

inline void Limit(int resource, unsigned long value) {
  if (value == 0) {
    return;
  }
  struct rlimit limit;
  limit.rlim_cur = static_cast<rlim_t>(value);
  // The hard CPU limit one second later turns an ignored SIGXCPU into SIGKILL.
  limit.rlim_max = static_cast<rlim_t>(resource == RLIMIT_CPU ? value + 1 : value);
  if (setrlimit(resource, &limit) != 0) {
    _exit(126);
  }
}

inline void Redirect(const std::string &path, int flags, int target) {
  int fd = open(path.c_str(), flags, 0600);
  if (fd < 0 || dup2(fd, target) < 0) {
    _exit(127);
  }
  close(fd);
}

} // namespace detail

// Runs `program` with the arguments (argv[0] is `program` itself) and the
// given standard input.
inline RunResult RunProgram(const std::string &program, const std::vector<std::string> &args,
                            const std::string &input, const RunOptions &options = RunOptions()) {
  TempFile in, out, err;
  in.Write(input);

  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char *> argv;
  for (auto &word : words) {
    argv.push_back(&word[0]);
  }
  argv.push_back(nullptr);

  // The read end is closed before the fork, so no process can read the pipe.
  int pipeEnds[2] = {-1, -1};
  if (options.readerGone) {
    if (pipe(pipeEnds) != 0) {
      throw std::runtime_error("pipe failed");
    }
    close(pipeEnds[0]);
  }

  pid_t pid = fork();
  if (pid < 0) {
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    detail::Redirect(in.Path(), O_RDONLY, 0);
    if (options.closeStdout) {
      close(1);
    } else if (options.readerGone) {
      if (dup2(pipeEnds[1], 1) < 0) {
        _exit(127);
      }
      close(pipeEnds[1]);
    } else if (!options.stdoutPath.empty()) {
      detail::Redirect(options.stdoutPath, O_WRONLY, 1);
    } else {
      detail::Redirect(out.Path(), O_WRONLY | O_TRUNC, 1);
    }
    detail::Redirect(err.Path(), O_WRONLY | O_TRUNC, 2);
    if (!detail::UnderAddressSanitizer) {
      detail::Limit(RLIMIT_AS, options.addressSpaceBytes);
    }
    detail::Limit(RLIMIT_CPU, options.cpuSeconds);
    execv(program.c_str(), argv.data());
    _exit(127);
  }

  if (options.readerGone) {
    close(pipeEnds[1]);
  }

  RunResult result;
  int wstatus = 0;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  for (;;) {
    pid_t done = waitpid(pid, &wstatus, WNOHANG);
    if (done == pid) {
      break;
    }
    if (done < 0) {
      throw std::runtime_error("waitpid failed");
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(wstatus)) {
    result.status = WEXITSTATUS(wstatus);
  } else if (WIFSIGNALED(wstatus) && !result.timedOut) {
    result.signal = WTERMSIG(wstatus);
  }
  result.out = out.Read();
  result.err = err.Read();
  return result;
}

} // namespace CliTest

#endif // ZELVON_TESTS_TOOLS_COMMON_RUN_PROGRAM_H
