// Fixtures of the tests of the solver dialogs: the stub solvers of
// solverstubs/ (shell scripts) and the real solvers put on PATH, waiting for
// a dialog's child to end, and processes looked at by their id.

#ifndef ZELVON_TESTS_GUI_SOLVER_TEST_UTIL_H
#define ZELVON_TESTS_GUI_SOLVER_TEST_UTIL_H

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>

#include <wx/stopwatch.h>

#include "frame_test_util.h"

namespace zlwtest {

inline std::string StubFolder() {
  return std::filesystem::path(__FILE__).parent_path().string() + "/solverstubs";
}

// While it lives, the stub solvers and the real ones come first on PATH.
class SolversOnPath {
public:
  SolversOnPath() {
    const char *path = std::getenv("PATH");
    m_saved = (path != nullptr) ? path : "";
    const std::string ours = StubFolder() + ":" + ZELVON_TOOLS_DIR;
    setenv("PATH", (ours + ":" + m_saved).c_str(), 1);
  }
  ~SolversOnPath() { setenv("PATH", m_saved.c_str(), 1); }
  SolversOnPath(const SolversOnPath &) = delete;
  SolversOnPath &operator=(const SolversOnPath &) = delete;

private:
  std::string m_saved;
};

// Pumps the event loop until the condition holds or p_milliseconds pass.
template <class Condition> bool PumpFor(int p_milliseconds, Condition p_condition) {
  wxStopWatch watch;
  while (!p_condition()) {
    if (watch.Time() > p_milliseconds) {
      return false;
    }
    Pump(10);
  }
  return true;
}

// Whether a process of that id exists (a zombie counts).
inline bool ProcessExists(long p_pid) {
  return p_pid > 0 && (kill(static_cast<pid_t>(p_pid), 0) == 0 || errno == EPERM);
}

// The id written into the file, once the file is there; 0 after 5 s.
inline long PidFromFile(const std::string &p_file) {
  long pid = 0;
  PumpFor(5000, [&] {
    pid = std::atol(ReadFileText(p_file).c_str());
    return pid > 0;
  });
  return pid;
}

// A table of p_rows x p_cols strategies whose text is far longer than a
// pipe holds at once.
inline Game LargeTable(int p_rows, int p_cols) {
  std::string text = "NFG 1 R \"Large\" { \"P1\" \"P2\" } { " + std::to_string(p_rows) + " " +
                     std::to_string(p_cols) + " }\n\n";
  for (int i = 0; i < p_rows * p_cols; i++) {
    text += std::to_string(i % 97) + " " + std::to_string(i % 89) + " ";
  }
  return ReadGameText(text + "\n");
}

// The table game file text of the game (for a tree, its strategic form).
inline std::string TableText(const Game &p_game) {
  std::ostringstream stream;
  p_game->WriteNfgFile(stream);
  return stream.str();
}

} // namespace zlwtest

#endif // ZELVON_TESTS_GUI_SOLVER_TEST_UTIL_H
