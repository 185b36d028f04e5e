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

} // namespace
} // namespace zlwtest
