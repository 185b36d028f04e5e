// Driving the real program zelvon, started as a child process on the
// test's X server, like a user would: windows found by their titles, keys
// pressed on them, text typed and clicks made with xdotool. Its home folder
// (the configuration store) and its working folder are a folder of the
// test's own.

#ifndef ZELVON_TESTS_GUI_PROGRAM_TEST_UTIL_H
#define ZELVON_TESTS_GUI_PROGRAM_TEST_UTIL_H

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <functional>

#include <sys/wait.h>

#include "frame_test_util.h"

namespace zlwtest {

inline const char *const ProgramPath = ZELVON_TOOLS_DIR "/zelvon";

// The standard output of a shell command.
inline std::string Shell(const std::string &p_command) {
  std::string output;
  if (FILE *pipe = popen(p_command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof(buffer), pipe) != nullptr) {
      output += buffer;
    }
    pclose(pipe);
  }
  return output;
}

inline std::vector<std::string> Lines(const std::string &p_text) {
  std::vector<std::string> lines;
  std::istringstream stream(p_text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty()) {
      lines.push_back(line);
    }
  }
  return lines;
}

inline bool WaitFor(const std::function<bool()> &p_condition, int p_milliseconds = 10000) {
  for (int waited = 0; waited < p_milliseconds; waited += 50) {
    if (p_condition()) {
      return true;
    }
    usleep(50 * 1000);
  }
  return p_condition();
}

struct Window {
  std::string id, title;
};

// The mapped windows whose titles match the extended regular expression.
inline std::vector<Window> Windows(const std::string &p_title) {
  std::vector<Window> windows;
  for (const std::string &id :
       Lines(Shell("xdotool search --onlyvisible --name '" + p_title + "' 2>/dev/null"))) {
    windows.push_back({id, Lines(Shell("xdotool getwindowname " + id + " 2>/dev/null"))[0]});
  }
  return windows;
}

inline std::vector<std::string> Titles(const std::string &p_title) {
  std::vector<std::string> titles;
  for (const Window &window : Windows(p_title)) {
    titles.push_back(window.title);
  }
  std::sort(titles.begin(), titles.end());
  return titles;
}

// The one window of that title, once it is there; empty if it never comes.
inline std::string WaitForWindow(const std::string &p_title) {
  std::string id;
  WaitFor([&] {
    const std::vector<Window> windows = Windows(p_title);
    id = (windows.size() == 1) ? windows[0].id : "";
    return !id.empty();
  });
  return id;
}

// Keys pressed while the window has the keyboard focus ("ctrl+s", "Return").
inline void PressKeys(const std::string &p_window, const std::string &p_keys) {
  Shell("timeout 5 xdotool windowfocus --sync " + p_window + " 2>/dev/null");
  usleep(200 * 1000);
  Shell("xdotool key --delay 50 " + p_keys);
}

inline void TypeText(const std::string &p_text) {
  Shell("xdotool type --delay 20 -- '" + p_text + "'");
}

// Saves to p_path through the open file chooser p_dialog. The chooser takes
// typing only once it is drawn, which a loaded machine delays: while it stays
// open and the file has not come, the name is typed again over what it holds.
inline void SaveThroughChooser(const std::string &p_dialog, const std::string &p_path) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    usleep(1500 * 1000);
    PressKeys(p_dialog, "ctrl+a");
    TypeText(p_path);
    PressKeys(p_dialog, "Return");
    const auto chooserGone = [] { return Windows("^Choose file$").empty(); };
    if (WaitFor([&] { return std::filesystem::exists(p_path) || chooserGone(); }, 5000)) {
      return;
    }
  }
}

// Keys pressed on whatever has the focus now, such as an open dialog.
inline void Keys(const std::string &p_keys) {
  Shell("xdotool key --delay 50 " + p_keys);
  usleep(300 * 1000);
}

// A click, or a double click, at a point of the screen.
inline void ClickAt(int p_x, int p_y, int p_clicks = 1) {
  Shell("xdotool mousemove " + std::to_string(p_x) + " " + std::to_string(p_y));
  usleep(200 * 1000);
  Shell("xdotool click --repeat " + std::to_string(p_clicks) + " --delay 80 1");
  usleep(400 * 1000);
}

// A click at a point of the window, from its top left corner.
inline void ClickIn(const std::string &p_window, int p_x, int p_y) {
  int x = 0, y = 0;
  std::istringstream geometry(Shell("xdotool getwindowgeometry --shell " + p_window));
  for (std::string line; std::getline(geometry, line);) {
    if (line.rfind("X=", 0) == 0) {
      x = std::stoi(line.substr(2));
    } else if (line.rfind("Y=", 0) == 0) {
      y = std::stoi(line.substr(2));
    }
  }
  ClickAt(x + p_x, y + p_y);
}

// zelvon with the given arguments, in the folder, with the folder as home.
class Program {
public:
  Program(const TempDir &p_dir, const std::vector<std::string> &p_args) {
    m_pid = fork();
    if (m_pid == 0) {
      if (chdir(p_dir.Name().c_str()) != 0) {
        _exit(127);
      }
      setenv("HOME", p_dir.Name().c_str(), 1);
      setenv("GSETTINGS_BACKEND", "memory", 1);
      freopen((p_dir.Name() + "/.zelvon-output").c_str(), "w", stdout);
      dup2(fileno(stdout), fileno(stderr));
      std::vector<char *> argv = {const_cast<char *>(ProgramPath)};
      for (const std::string &arg : p_args) {
        argv.push_back(const_cast<char *>(arg.c_str()));
      }
      argv.push_back(nullptr);
      execv(ProgramPath, argv.data());
      _exit(127);
    }
  }
  ~Program() {
    if (Running()) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }
  Program(const Program &) = delete;
  Program &operator=(const Program &) = delete;

  bool Running() {
    if (m_pid <= 0 || m_exited) {
      return false;
    }
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_exited = true;
      m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return false;
    }
    return true;
  }
  // Whether a child process of the program (a solver) is running.
  bool HasChild() const { return m_pid > 0 && !Shell("pgrep -P " + std::to_string(m_pid)).empty(); }
  // Waits for the end; the exit status, or -1.
  int WaitForEnd() {
    WaitFor([this] { return !Running(); });
    return m_exited ? m_status : -1;
  }

private:
  pid_t m_pid = -1;
  bool m_exited = false;
  int m_status = -1;
};

} // namespace zlwtest

#endif // ZELVON_TESTS_GUI_PROGRAM_TEST_UTIL_H
