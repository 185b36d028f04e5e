// The real program zelvon, started as a child process on this test's X
// server and driven like a user would: windows found by their titles, keys
// pressed on them with xdotool. Its home folder (the configuration store)
// and its working folder are a folder of the test's own.

#include <wx/fileconf.h>

#include "program_test_util.h"

namespace zlwtest {
namespace {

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

TEST_F(RealProgram, ReportsAWorkbookMadeToExhaustTheParsersStack) {
  TempDir dir;
  // 120 KB: an unknown node, then elements nested 40000 deep.
  std::string deep = "<?>";
  for (int i = 0; i < 40000; i++) {
    deep += "<a>";
  }
  WriteFileText(dir.Path("deep.zlw"), deep);
  Program program(dir, {"deep.zlw"});
  const std::string report = WaitForWindow("^Unable to read file$");
  ASSERT_FALSE(report.empty()) << ReadFileText(dir.Path(".zelvon-output"));
  EXPECT_TRUE(program.Running());
  PressKeys(report, "Return");

  const std::string window = WaitForWindow("^Zelvon - Untitled Extensive Game$");
  ASSERT_FALSE(window.empty());
  PressKeys(window, "ctrl+q");
  EXPECT_EQ(program.WaitForEnd(), 0);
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
    SaveThroughChooser(dialog, path);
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
  // The solver's end, then its end notice: the OK button takes the focus.
  ASSERT_TRUE(WaitFor([&] { return !program.HasChild(); }, 60000));
  usleep(1000 * 1000);
  PressKeys(monitor, "Return");
  ASSERT_TRUE(WaitFor([&] { return Windows("^Computing Nash equilibria$").empty(); }));
  const std::string workbook = dir.Path("coord.zlw");
  PressKeys(window, "ctrl+s");
  const std::string save = WaitForWindow("^Choose file$");
  ASSERT_FALSE(save.empty());
  SaveThroughChooser(save, workbook);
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
