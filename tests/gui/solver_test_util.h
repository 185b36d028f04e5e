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

#include "efg_test_games.h"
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

// While it lives, the stub logit tool of solverstubs/logit comes first on
// PATH, driven by the ZLW_STUB_* variables it sets (see the stub); every
// variable set is removed at the end.
class LogitStub {
public:
  LogitStub() {
    const char *path = std::getenv("PATH");
    m_saved = (path != nullptr) ? path : "";
    setenv("PATH", (StubFolder() + "/logit:" + m_saved).c_str(), 1);
    char name[] = "/tmp/zelvon-logit-stub-XXXXXX";
    m_dir = mkdtemp(name);
    Set("ZLW_STUB_INPUT", Input());
  }
  ~LogitStub() {
    for (const std::string &name : m_set) {
      unsetenv(name.c_str());
    }
    setenv("PATH", m_saved.c_str(), 1);
    std::error_code error;
    std::filesystem::remove_all(m_dir, error);
  }
  LogitStub(const LogitStub &) = delete;
  LogitStub &operator=(const LogitStub &) = delete;

  void Set(const std::string &p_name, const std::string &p_value) {
    setenv(p_name.c_str(), p_value.c_str(), 1);
    m_set.push_back(p_name);
  }
  std::string Path(const std::string &p_file) const { return m_dir + "/" + p_file; }
  // The stub prints p_text first; with p_later, waits for Release() and
  // prints that.
  void Output(const std::string &p_text) {
    WriteFileText(Path("out"), p_text);
    Set("ZLW_STUB_OUTPUT", Path("out"));
  }
  void Later(const std::string &p_text) {
    WriteFileText(Path("out2"), p_text);
    Set("ZLW_STUB_OUTPUT2", Path("out2"));
    Set("ZLW_STUB_WAITFOR", Path("go"));
  }
  void Release() { WriteFileText(Path("go"), ""); }
  void Hang() { Set("ZLW_STUB_HANG", Path("pid")); }
  std::string Input() const { return m_dir + "/in"; }
  std::string Arguments() const {
    std::string args = ReadFileText(Input() + ".args");
    return args.empty() ? args : args.substr(0, args.size() - 1);
  }

private:
  std::string m_saved, m_dir;
  std::vector<std::string> m_set;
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

// A constant-sum table of three players, two strategies each: offered
// linear programming, which takes two players only.
inline Game ThreePlayerTable() {
  return ReadGameText("NFG 1 R \"Three\" { \"A\" \"B\" \"C\" } { 2 2 2 }\n\n"
                      "1 -1 0 -1 1 0 0 1 -1 0 0 0 1 0 -1 0 1 -1 0 0 0 -1 0 1\n");
}

// The game with labels in UTF-8 that hold quotes and backslashes.
inline Game UnicodeLabels(Game p_game) {
  p_game->GetPlayer(2)->SetLabel("S\xc3\xb8ren \xe2\x80\x93 \"\\q\\\"");
  if (p_game->IsTree()) {
    p_game->GetPlayer(1)->GetInfoset(1)->GetAction(1)->SetLabel("\xc3\xbc\xc3\xa9 \\ \"");
  } else {
    p_game->GetPlayer(1)->GetStrategy(1)->SetLabel("\xc3\xbc\xc3\xa9 \\ \"");
  }
  return p_game;
}

using efgtest::SmallTree;

// The table game file text of the game (for a tree, its strategic form).
inline std::string TableText(const Game &p_game) {
  std::ostringstream stream;
  p_game->WriteNfgFile(stream);
  return stream.str();
}

} // namespace zlwtest

#endif // ZELVON_TESTS_GUI_SOLVER_TEST_UTIL_H
