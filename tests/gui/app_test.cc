// The application object: opening files into new documents and windows,
// reporting the files that do not open, the recent-file list, the
// configuration store and the report of escaped exceptions.

#include <new>

#include <wx/filefn.h>

#include "frame_test_util.h"
#include "gui/zelvon.h"

namespace zlwtest {
namespace {

using Application = FrameTest;

// A complete small game: one decision with the actions Stay and Enter, each leading to an end with
// two payoffs. Tests that cut this text count its characters, so a change here moves the position
// expected for broken.efg.
const char *const Entry = "EFG 2 R \"Entry\" { \"In\" \"Out\" }\n\"\"\n\n"
                          "p \"\" 1 1 \"\" { \"Stay\" \"Enter\" } 0\n"
                          "t \"\" 1 \"\" { 0, 2 }\n"
                          "t \"\" 2 \"\" { 1, 1 }\n";

TEST_F(Application, OpensWorkbooksAndGameFilesInWindowsOfTheirOwn) {
  TempDir dir;
  // The source document gets no window from this test and serves just to produce workbook text, so
  // the three windows counted later come from the three LoadFile calls.
  zlwGameDocument *source = NewDocument(TwoByTwoTree());
  WriteFileText(dir.Path("two.zlw"), WorkbookText(*source));
  WriteFileText(dir.Path("entry.efg"), Entry);
  WriteFileText(dir.Path("table.nfg"), GameText(HostileTable()));

  // Relative names, as a command line gives them.
  mkdir(dir.Path("sub").c_str(), 0755);
  // The working folder belongs to the whole process, so it is put back once the relative names are
  // loaded. The history checks below then run from the old folder, where a name kept as relative
  // would not match.
  const wxString oldDir = wxGetCwd();
  ASSERT_TRUE(wxSetWorkingDirectory(dir.Name()));
  // The detour through sub has to vanish from the stored name: both the window title and the
  // history entry are expected as the plain path of two.zlw in the test's folder.
  EXPECT_EQ(App().LoadFile("sub/../two.zlw"), ZLW_APP_FILE_OK);
  EXPECT_EQ(App().LoadFile("entry.efg"), ZLW_APP_FILE_OK);
  EXPECT_EQ(App().LoadFile("./table.nfg"), ZLW_APP_FILE_OK);
  wxSetWorkingDirectory(oldDir);

  const std::vector<zlwGameFrame *> frames = MainWindows();
  ASSERT_EQ(frames.size(), 3u);
  std::vector<std::string> titles;
  for (zlwGameFrame *frame : frames) {
    titles.push_back(frame->GetTitle().ToStdString());
  }
  // Sorting makes the comparison independent of the order of the windows. The bracket comes after
  // the capital letters in ASCII, which puts the workbook's title last.
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"Zelvon - Entry", "Zelvon - Table",
                                              "Zelvon - [" + dir.Path("two.zlw") + "] Two moves"}));

  // Newest first, every entry an absolute path.
  ASSERT_EQ(App().GetHistoryCount(), 3u);
  EXPECT_EQ(App().GetHistoryFile(0), dir.Path("table.nfg"));
  EXPECT_EQ(App().GetHistoryFile(1), dir.Path("entry.efg"));
  EXPECT_EQ(App().GetHistoryFile(2), dir.Path("two.zlw"));

  // The loaded state is the first undo snapshot of each.
  for (zlwGameFrame *frame : frames) {
    EXPECT_FALSE(DocOf(frame)->CanUndo()) << frame->GetTitle();
    EXPECT_FALSE(DocOf(frame)->IsModified()) << frame->GetTitle();
  }
}

TEST_F(Application, AFileThatDoesNotOpenLeavesNothingBehindAndSaysWhy) {
  TempDir dir;
  WriteFileText(dir.Path("notes.txt"), "Not a game at all.\n");
  WriteFileText(dir.Path("broken.efg"), std::string(Entry).substr(0, 70));
  WriteFileText(dir.Path("broken.zlw"), "<zelvon:document><game>\n<efgfile>EFG 2 R \"x\" {");
  WriteFileText(dir.Path("other.xml"), "<?xml version=\"1.0\"?>\n<other/>\n");
  // The two sizes ask for 16384 * 16384 = 268435456 table cells while the file holds a single
  // payoff. The size limit has to be the reported reason, not the missing payoffs.
  WriteFileText(dir.Path("huge.nfg"), "NFG 1 R \"\" { \"1\" \"2\" }\n{ 16384 16384 } 1\n");
  WriteFileText(dir.Path("secret.efg"), Entry);
  chmod(dir.Path("secret.efg").c_str(), 0);
  // Each case pairs a path with the result and the exact reason text. The folder itself is among
  // them because Linux lets a folder be opened for reading and fails at the first read, yet it
  // must count as a failed open.
  const struct {
    std::string name;
    zlwAppLoadResult result;
    std::string reason;
  } cases[] = {
      {dir.Path("missing.efg"), ZLW_APP_OPEN_FAILED, "No such file or directory"},
      {dir.Path("secret.efg"), ZLW_APP_OPEN_FAILED, "Permission denied"},
      {dir.Name(), ZLW_APP_OPEN_FAILED, "Is a directory"},
      {dir.Path("notes.txt"), ZLW_APP_PARSE_FAILED,
       "Line 1, column 5: File not in a recognized format."},
      // Where the reader stopped: in the quoted text that the file cuts.
      {dir.Path("broken.efg"), ZLW_APP_PARSE_FAILED,
       "Line 5, column 3: File not in a recognized format."},
      // The workbook reader's reason for a file that begins as XML.
      {dir.Path("broken.zlw"), ZLW_APP_PARSE_FAILED, "Error reading Element value."},
      {dir.Path("other.xml"), ZLW_APP_PARSE_FAILED, "There is no game element."},
      {dir.Path("huge.nfg"), ZLW_APP_PARSE_FAILED,
       "Line 2, column 18: Game table exceeds the size limit."},
  };
  // The file is unreadable to root too.
  PlainFileRights plain;
  for (const auto &c : cases) {
    // A new string for each case, so that a reason left from the case before cannot satisfy the
    // check.
    wxString reason;
    EXPECT_EQ(App().LoadFile(c.name, &reason), c.result) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
  }
  // The test creates no document itself, so zero documents means that each failed load gave up
  // whatever it had begun.
  EXPECT_EQ(App().GetDocuments().Length(), 0);
  EXPECT_TRUE(MainWindows().empty());
  EXPECT_EQ(App().GetHistoryCount(), 0u);
}

TEST_F(Application, FilesThatFailAreReportedInTurnAsNamed) {
  TempDir dir;
  WriteFileText(dir.Path("notes.txt"), "Not a game at all.\n");
  WriteFileText(dir.Path("entry.efg"), Entry);
  wxArrayString files;
  // A relative name, unlike the next one, to show that the message repeats the name as it was
  // passed and does not expand it.
  files.Add("missing.efg");
  files.Add(dir.Path("notes.txt"));
  wxString first, firstCaption, second, secondCaption;
  // Starts as the opposite of the expected answer, so the check below depends on LoadFiles having
  // returned.
  bool opened = true;
  ZLW_TEST_DIALOG(opened = App().LoadFiles(files), ExpectMessage(wxID_OK, &first, &firstCaption),
                  ExpectMessage(wxID_OK, &second, &secondCaption));
  EXPECT_FALSE(opened);
  EXPECT_EQ(firstCaption, "Unable to open file");
  EXPECT_EQ(first, "Zelvon could not open file 'missing.efg' for reading.\n"
                   "No such file or directory.");
  EXPECT_EQ(secondCaption, "Unable to read file");
  EXPECT_EQ(second, "File '" + dir.Path("notes.txt") +
                        "' is not in a format Zelvon recognizes.\n"
                        "Line 1, column 5: File not in a recognized format.");
  EXPECT_TRUE(MainWindows().empty());

  // The good file comes after the two bad ones: both failures are still reported, loading goes on
  // past them, and one opened file is enough for the result true.
  files.Add(dir.Path("entry.efg"));
  ZLW_TEST_DIALOG(opened = App().LoadFiles(files), ExpectMessage(wxID_OK), ExpectMessage(wxID_OK));
  EXPECT_TRUE(opened);
  EXPECT_EQ(MainWindows().size(), 1u);
}

TEST_F(Application, RecentFilesKeepTheNewestFive) {
  TempDir dir;
  for (int i = 1; i <= 6; i++) {
    WriteFileText(dir.Path("g" + std::to_string(i) + ".efg"), Entry);
    // After six loads the list is g6, g5, g4, g3, g2, with g1 pushed out. Loading g3 once more
    // must move its entry: adding a second one would give g3, g6, g5, g4, g3 and lose g2.
    ASSERT_EQ(App().LoadFile(dir.Path("g" + std::to_string(i) + ".efg")), ZLW_APP_FILE_OK);
  }
  // Opening a listed file again moves it to the top.
  ASSERT_EQ(App().LoadFile(dir.Path("g3.efg")), ZLW_APP_FILE_OK);
  std::vector<std::string> recent;
  for (size_t i = 0; i < App().GetHistoryCount(); i++) {
    recent.push_back(wxFileNameFromPath(App().GetHistoryFile(static_cast<int>(i))).ToStdString());
  }
  EXPECT_EQ(recent, (std::vector<std::string>{"g3.efg", "g6.efg", "g5.efg", "g4.efg", "g2.efg"}));

  // Every window's File menu shows the same list.
  for (zlwGameFrame *frame : MainWindows()) {
    const wxMenu *file = frame->GetMenuBar()->GetMenu(0);
    // Positions count from zero: 0 to 14 come before the recent files, so the newest entry stands
    // at 15. A new item in the File menu changes both numbers.
    ASSERT_EQ(file->GetMenuItemCount(), 14u + 1u + 5u) << frame->GetTitle();
    EXPECT_NE(file->FindItemByPosition(15)->GetItemLabel().Find("g3.efg"), wxNOT_FOUND);
  }
}

TEST_F(Application, CurrentDirectoryIsWrittenAtOnce) {
  App().SetCurrentDir("/some/folder");
  EXPECT_EQ(App().GetCurrentDir(), "/some/folder");
  // Read through the configuration store and not the getter, which could answer from memory. The
  // folder does not have to exist, as the path is kept as plain text.
  EXPECT_EQ(App().OpenConfig()->Read("/General/CurrentDirectory", ""), "/some/folder");
}

TEST_F(Application, ModifiedDocumentsAreFoundInAnyWindow) {
  EXPECT_FALSE(App().AreDocumentsModified());
  zlwGameFrame *first = NewFrame(TwoByTwoTree());
  zlwGameFrame *second = NewFrame(HostileTable());
  EXPECT_FALSE(App().AreDocumentsModified());
  // The second window's document is marked first and the first window's later, so a search that
  // looked at one end of the list would fail one of the two checks.
  DocOf(second)->SetModified(true);
  EXPECT_TRUE(App().AreDocumentsModified());
  DocOf(second)->SetModified(false);
  DocOf(first)->GetStyle().SetNumDecimals(6);
  // The style is changed first and the commit then reports it. A change of presentation alone,
  // with the game untouched, already counts as unsaved work.
  zlwDocumentEdit(DocOf(first), ZLW_DOC_MODIFIED_VIEWS).Commit();
  EXPECT_TRUE(App().AreDocumentsModified());
}

TEST_F(Application, EscapedExceptionsOfEveryKindAreShown) {
  const struct {
    // Lambdas without captures convert to plain function pointers, which lets one table hold
    // throwers of a library exception, a standard one and a bare int.
    void (*thrower)();
    const char *message;
  } cases[] = {
      {[] { throw Zelvon::IndexException(); }, "Index out of range"},
      {[] { throw std::bad_alloc(); }, "std::bad_alloc"},
      {[] { throw 42; }, "An unknown exception"},
  };
  for (const auto &c : cases) {
    wxString message;
    bool goesOn = false;
    try {
      c.thrower();
    } catch (...) {
      // Called inside the handler because the exception must still be the current one: the
      // function takes no argument, and a rethrow outside a handler would end the process.
      ZLW_TEST_DIALOG(goesOn = App().OnExceptionInMainLoop(), ExpectMessage(wxID_OK, &message));
    }
    // True tells the toolkit to continue its main loop after the message.
    EXPECT_TRUE(goesOn);
    EXPECT_EQ(message, wxString("An internal error occurred in Zelvon:\n") + c.message);
  }
}

} // namespace
} // namespace zlwtest
