// The real program zelvon, started as a child process on this test's X
// server and driven like a user would: windows found by their titles, keys
// pressed on them with xdotool. Its home folder (the configuration store)
// and its working folder are a folder of the test's own.

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <functional>

#include <sys/wait.h>
#include <wx/fileconf.h>

#include "frame_test_util.h"

namespace zlwtest {
namespace {

const char *const ProgramPath = ZELVON_TOOLS_DIR "/zelvon";

// The standard output of a shell command.
std::string Shell(const std::string &p_command) {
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

std::vector<std::string> Lines(const std::string &p_text) {
  std::vector<std::string> lines;
  std::istringstream stream(p_text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty()) {
      lines.push_back(line);
    }
  }
  return lines;
}

bool WaitFor(const std::function<bool()> &p_condition, int p_milliseconds = 10000) {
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
std::vector<Window> Windows(const std::string &p_title) {
  std::vector<Window> windows;
  for (const std::string &id :
       Lines(Shell("xdotool search --onlyvisible --name '" + p_title + "' 2>/dev/null"))) {
    windows.push_back({id, Lines(Shell("xdotool getwindowname " + id + " 2>/dev/null"))[0]});
  }
  return windows;
}

std::vector<std::string> Titles(const std::string &p_title) {
  std::vector<std::string> titles;
  for (const Window &window : Windows(p_title)) {
    titles.push_back(window.title);
  }
  std::sort(titles.begin(), titles.end());
  return titles;
}

// The one window of that title, once it is there; empty if it never comes.
std::string WaitForWindow(const std::string &p_title) {
  std::string id;
  WaitFor([&] {
    const std::vector<Window> windows = Windows(p_title);
    id = (windows.size() == 1) ? windows[0].id : "";
    return !id.empty();
  });
  return id;
}

// Keys pressed while the window has the keyboard focus ("ctrl+s", "Return").
void PressKeys(const std::string &p_window, const std::string &p_keys) {
  Shell("timeout 5 xdotool windowfocus --sync " + p_window + " 2>/dev/null");
  usleep(200 * 1000);
  Shell("xdotool key --delay 50 " + p_keys);
}

void TypeText(const std::string &p_text) { Shell("xdotool type --delay 20 '" + p_text + "'"); }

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

const char *const Entry = "EFG 2 R \"Entry\" { \"In\" \"Out\" }\n\"\"\n\n"
                          "p \"\" 1 1 \"\" { \"Stay\" \"Enter\" } 0\n"
                          "t \"\" 1 \"\" { 0, 2 }\n"
                          "t \"\" 2 \"\" { 1, 1 }\n";

// The store the program wrote into its home folder.
std::string RecentFile(const TempDir &p_dir, int p_number) {
  wxFileConfig config("Zelvon", wxEmptyString, p_dir.Path(".Zelvon"), wxEmptyString,
                      wxCONFIG_USE_LOCAL_FILE);
  return config.Read(wxString::Format("/file%d", p_number), "").ToStdString();
}

class RealProgram : public DocumentTest {};

TEST_F(RealProgram, StartsWithANewTreeGameAndEndsWithItsLastWindow) {
  TempDir dir;
  Program program(dir, {});
  const std::string window = WaitForWindow("^Zelvon - ");
  ASSERT_FALSE(window.empty()) << ReadFileText(dir.Path(".zelvon-output"));
  usleep(500 * 1000);
  EXPECT_EQ(Titles("^Zelvon"), (std::vector<std::string>{"Zelvon - Untitled Extensive Game"}));

  PressKeys(window, "ctrl+w");
  EXPECT_EQ(program.WaitForEnd(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.Path(".Zelvon")));
}

TEST_F(RealProgram, OpensEachFileInAWindowOfItsOwnAndExitEndsThemAll) {
  TempDir dir;
  WriteFileText(dir.Path("entry.efg"), Entry);
  WriteFileText(dir.Path("table.nfg"), GameText(HostileTable()));
  WriteFileText(dir.Path("two.zlw"), WorkbookText(*NewDocument(TwoByTwoTree())));
  Program program(dir, {"entry.efg", "./table.nfg", "two.zlw"});
  ASSERT_TRUE(WaitFor([] { return Windows("^Zelvon - ").size() == 3; }))
      << ReadFileText(dir.Path(".zelvon-output"));
  EXPECT_EQ(Titles("^Zelvon - "),
            (std::vector<std::string>{"Zelvon - Entry", "Zelvon - Table",
                                      "Zelvon - [" + dir.Path("two.zlw") + "] Two moves"}));

  // Exit asks nothing (no changes) and ends every window, and the program.
  PressKeys(Windows("^Zelvon - Table$")[0].id, "ctrl+q");
  EXPECT_EQ(program.WaitForEnd(), 0);
  EXPECT_EQ(RecentFile(dir, 1), dir.Path("two.zlw"));
  EXPECT_EQ(RecentFile(dir, 2), dir.Path("table.nfg"));
  EXPECT_EQ(RecentFile(dir, 3), dir.Path("entry.efg"));
}

TEST_F(RealProgram, ReportsFilesThatDoNotOpenThenStartsANewGame) {
  TempDir dir;
  WriteFileText(dir.Path("notes.txt"), "Not a game at all.\n");
  Program program(dir, {"missing.efg", "notes.txt"});
  const std::string missing = WaitForWindow("^Unable to open file$");
  ASSERT_FALSE(missing.empty()) << ReadFileText(dir.Path(".zelvon-output"));
  EXPECT_TRUE(Windows("^Zelvon - ").empty());
  PressKeys(missing, "Return");

  const std::string unreadable = WaitForWindow("^Unable to read file$");
  ASSERT_FALSE(unreadable.empty());
  PressKeys(unreadable, "Return");

  const std::string window = WaitForWindow("^Zelvon - Untitled Extensive Game$");
  ASSERT_FALSE(window.empty());
  EXPECT_TRUE(Windows("^Unable to").empty());
  PressKeys(window, "ctrl+q");
  EXPECT_EQ(program.WaitForEnd(), 0);
  // Neither file came into the recent list.
  EXPECT_EQ(RecentFile(dir, 1), "");
}

TEST_F(RealProgram, SaveReopenSaveGivesTheSameWorkbook) {
  TempDir dir;
  WriteFileText(dir.Path("entry.efg"), Entry);
  const std::string path = dir.Path("saved.zlw");
  std::string first;
  {
    Program program(dir, {"entry.efg"});
    const std::string window = WaitForWindow("^Zelvon - Entry$");
    ASSERT_FALSE(window.empty()) << ReadFileText(dir.Path(".zelvon-output"));
    usleep(2000 * 1000); // the splash picture goes
    // A game file has no workbook name yet: saving asks for one.
    PressKeys(window, "ctrl+s");
    const std::string dialog = WaitForWindow("^Choose file$");
    ASSERT_FALSE(dialog.empty());
    usleep(500 * 1000);
    TypeText(path);
    PressKeys(dialog, "Return");
    ASSERT_FALSE(WaitForWindow("^Zelvon - \\[" + path + "\\] Entry$").empty());
    first = ReadFileText(path);
    ASSERT_NE(first.find("<efgfile>"), std::string::npos);
    PressKeys(window, "ctrl+q");
    EXPECT_EQ(program.WaitForEnd(), 0);
  }
  {
    Program program(dir, {path});
    const std::string window = WaitForWindow("^Zelvon - \\[" + path + "\\] Entry$");
    ASSERT_FALSE(window.empty());
    usleep(2000 * 1000);
    std::remove(path.c_str());
    // Named now: saved without a question.
    PressKeys(window, "ctrl+s");
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(path); }));
    EXPECT_TRUE(Windows("^Choose file$").empty());
    PressKeys(window, "ctrl+q");
    EXPECT_EQ(program.WaitForEnd(), 0);
  }
  EXPECT_EQ(ReadFileText(path), first);
}

// The profiles of a workbook's analysis lists, each as its text of values.
std::vector<std::string> WorkbookProfiles(const std::string &p_workbook) {
  std::vector<std::string> profiles;
  const std::string open = "\">\n";
  for (size_t at = p_workbook.find("<profile type="); at != std::string::npos;
       at = p_workbook.find("<profile type=", at + 1)) {
    const size_t begin = p_workbook.find(open, at) + open.size();
    profiles.push_back(p_workbook.substr(begin, p_workbook.find("\n</profile>", begin) - begin));
  }
  return profiles;
}

// The values of the "NE" lines the solver beside the program prints for
// the game file.
std::vector<std::string> SolverProfiles(const std::string &p_command, const std::string &p_file) {
  std::vector<std::string> profiles;
  for (const std::string &line : Lines(Shell(std::string(ZELVON_TOOLS_DIR) + "/" + p_command +
                                             " < " + p_file + " 2>/dev/null"))) {
    if (line.rfind("NE,", 0) == 0) {
      profiles.push_back(line.substr(3));
    }
  }
  return profiles;
}

TEST_F(RealProgram, ComputesEquilibriaWithItsOwnSolvers) {
  TempDir dir;
  WriteFileText(dir.Path("coord.nfg"), "NFG 1 R \"Coordination\" { \"P1\" \"P2\" } { 3 3 }\n\n"
                                       "3 3 0 0 0 0 0 0 2 2 0 0 0 0 0 0 1 1\n");
  // Only the program's own folder holds the solvers.
  const std::string path = std::getenv("PATH");
  setenv("PATH", "/usr/bin:/bin", 1);
  Program program(dir, {"coord.nfg"});
  setenv("PATH", path.c_str(), 1);
  const std::string window = WaitForWindow("^Zelvon - Coordination$");
  ASSERT_FALSE(window.empty()) << ReadFileText(dir.Path(".zelvon-output"));
  usleep(2000 * 1000); // the splash picture goes
  PressKeys(window, "alt+t e");
  const std::string choice = WaitForWindow("^Compute Nash equilibria$");
  ASSERT_FALSE(choice.empty());
  // All equilibria with the recommended method: count, method, Cancel, OK.
  PressKeys(choice, "Tab Tab Tab space");
  const std::string monitor = WaitForWindow("^Computing Nash equilibria$");
  ASSERT_FALSE(monitor.empty());
  usleep(1500 * 1000);
  PressKeys(monitor, "Return");
  ASSERT_TRUE(WaitFor([&] { return Windows("^Computing Nash equilibria$").empty(); }));
  const std::string workbook = dir.Path("coord.zlw");
  PressKeys(window, "ctrl+s");
  const std::string save = WaitForWindow("^Choose file$");
  ASSERT_FALSE(save.empty());
  usleep(500 * 1000);
  TypeText(workbook);
  PressKeys(save, "Return");
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(workbook); }));
  const std::vector<std::string> expected =
      SolverProfiles("zelvon-enummixed", dir.Path("coord.nfg"));
  EXPECT_EQ(expected.size(), 7u);
  EXPECT_EQ(WorkbookProfiles(ReadFileText(workbook)), expected);
  PressKeys(window, "ctrl+q");
  EXPECT_EQ(program.WaitForEnd(), 0);
}

} // namespace
} // namespace zlwtest
