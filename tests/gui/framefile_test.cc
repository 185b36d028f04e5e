// The main window's file commands and the whole-file writes under them:
// new games, open, recent files, exit, save and save as, and the two
// game-file exports.

#include <sys/resource.h>
#include <sys/wait.h>

#include <wx/filedlg.h>

#include "frame_test_util.h"
#include "gui/filewrite.h"
#include "gui/menuconst.h"

namespace zlwtest {
namespace {

// The mask drops the file type and keeps the permission bits: a regular file's 0100640 becomes
// 0640. The result follows links, and is 0 for a file that cannot be read, because the structure
// starts zeroed.
mode_t ModeOf(const std::string &p_name) {
  struct stat status {};
  stat(p_name.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(FileWrite, ReplacesTheWholeFileOrNothing) {
  TempDir dir;
  const std::string fresh = dir.Path("fresh.txt");
  zlwWriteFileWhole(fresh, "one\n");
  EXPECT_EQ(ReadFileText(fresh), "one\n");
  // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
  // of 022, a new file is expected to have 0666 & ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(ModeOf(fresh), 0666 & ~mask);

  // An existing file keeps its permissions.
  const std::string kept = dir.Path("kept.txt");
  WriteFileText(kept, "old");
  // A mode that a newly created file would not normally get, so a replacement made with default
  // permissions would be noticed.
  chmod(kept.c_str(), 0640);
  zlwWriteFileWhole(kept, "new, and longer than before");
  EXPECT_EQ(ReadFileText(kept), "new, and longer than before");
  EXPECT_EQ(ModeOf(kept), 0640u);

  // A link stays a link; the file it names takes the text.
  ASSERT_EQ(symlink("kept.txt", dir.Path("link.txt").c_str()), 0);
  // The link holds a relative name, which counts from the link's own folder and not from the
  // process's working directory.
  zlwWriteFileWhole(dir.Path("link.txt"), "through the link");
  struct stat link {};
  // lstat looks at the link itself; stat would follow it and report a regular file even if the
  // link were intact.
  lstat(dir.Path("link.txt").c_str(), &link);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(ReadFileText(kept), "through the link");
  // The exact list also rules out a temporary file left beside the targets.
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"fresh.txt", "kept.txt", "link.txt"}));
}

TEST(FileWrite, AFailureLeavesTheFolderAsItWas) {
  TempDir dir;
  const std::string target = dir.Path("target.zlw");
  WriteFileText(target, "the old text");
  // The target could be written by its own mode; it is the read-only folder that refuses, since
  // replacing a file whole needs a new file next to it. A missing folder is reported for what it
  // is, not as a permission problem.
  const struct {
    std::string path;
    const char *reason;
  } cases[] = {{dir.Path("no/such/folder.zlw"), "No such file or directory"},
               {target, "Permission denied"},
               {dir.Path("new.zlw"), "Permission denied"}};
  for (const auto &c : cases) {
    ReadOnlyFolder readOnly(dir.Name());
    try {
      zlwWriteFileWhole(c.path, "the new text");
      // Reached only if the write did not throw, so a silent success counts as a failure.
      ADD_FAILURE() << c.path << " was written";
    } catch (const zlwFileWriteException &e) {
      EXPECT_EQ(e.GetDescription(), c.reason) << c.path;
    }
  }
  EXPECT_EQ(ReadFileText(target), "the old text");
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"target.zlw"}));
}

// Writes, and makes a refusal a failure that says why.
void WriteOrFail(const wxString &p_path, const std::string &p_text) {
  try {
    zlwWriteFileWhole(p_path, p_text);
  } catch (const zlwFileWriteException &e) {
    ADD_FAILURE() << p_path << ": " << e.GetDescription();
  }
}

TEST(FileWrite, KeepsWhatTheReplacedFileWas) {
  TempDir dir;
  // Names up to the system's limit: the temporary name is cut to fit, also
  // in the middle of a name of two-byte characters.
  std::vector<std::string> names = {std::string(255, 'n'), std::string(248, 'm')};
  std::string wide;
  // Adds two bytes at a time and stops at 254, which is 127 characters. The "x" then brings the
  // name to 255 bytes, and a cut at an even or odd byte matters: the wrong one would leave half a
  // character.
  while (wide.size() < 254) {
    wide += "\xC3\xA9";
  }
  names.push_back(wide + "x");
  for (const std::string &name : names) {
    // Converted with the file-name conversion rather than the locale's default one, so that the
    // two-byte characters come back as the same bytes on disk.
    const wxString path(dir.Path(name).c_str(), *wxConvFileName);
    WriteOrFail(path, "named");
    // The first write creates the file and this one replaces it, so the long name is tried on both
    // paths.
    WriteOrFail(path, "named again");
    EXPECT_EQ(ReadFileText(dir.Path(name)), "named again") << name.size();
  }
  // One file for each name means that no temporary file stayed behind.
  EXPECT_EQ(dir.Files().size(), names.size());

  // A link to a file that is not there yet, and a link to a link.
  ASSERT_EQ(symlink("new.zlw", dir.Path("dangling").c_str()), 0);
  // The chain is second, dangling, new.zlw, and its end does not exist yet. The write must create
  // new.zlw and replace neither link.
  ASSERT_EQ(symlink("dangling", dir.Path("second").c_str()), 0);
  WriteOrFail(dir.Path("second"), "through two links");
  EXPECT_EQ(ReadFileText(dir.Path("new.zlw")), "through two links");
  struct stat link {};
  lstat(dir.Path("dangling").c_str(), &link);
  EXPECT_TRUE(S_ISLNK(link.st_mode));

  // A file of another user's, which this user's group may write: it stays
  // that user's (as far as this user may keep it so: root may).
  const std::string shared = dir.Path("shared.zlw");
  WriteFileText(shared, "theirs");
  chmod(shared.c_str(), 0664);
  // Only root can change the owner. For other users the file stays their own, and the test then
  // checks that the owner does not change at all. The number needs no account behind it, since
  // chown takes a plain id.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(shared.c_str(), 4242, getegid()), 0);
  }
  // Read back from the file, so the later check holds in both cases: 4242 under root, this user's
  // own id otherwise.
  const uid_t owner = [&] {
    struct stat status {};
    stat(shared.c_str(), &status);
    return status.st_uid;
  }();
  WriteOrFail(shared, "ours and theirs");
  struct stat status {};
  stat(shared.c_str(), &status);
  // A replacement starts out as a new file owned by whoever writes it, so owner, group and mode
  // each have to be carried over from the old file.
  EXPECT_EQ(status.st_uid, owner);
  EXPECT_EQ(status.st_gid, getegid());
  EXPECT_EQ(ModeOf(shared), 0664u);
  EXPECT_EQ(ReadFileText(shared), "ours and theirs");
}

TEST(FileWrite, RefusesAFileTheUserMayNotWrite) {
  TempDir dir;
  const std::string readOnly = dir.Path("read-only.zlw"), theirs = dir.Path("theirs.zlw");
  WriteFileText(readOnly, "kept");
  chmod(readOnly.c_str(), 0444);
  WriteFileText(theirs, "kept");
  chmod(theirs.c_str(), 0644);
  // Only root can give a file away; another user's file is read-only then.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(theirs.c_str(), 4242, 4242), 0);
  }
  // Declared after the chown, which needs root's rights, and kept for all the attempts below: mode
  // bits alone do not hold root back.
  const PlainFileRights plain;
  for (const std::string &path : {readOnly, theirs}) {
    try {
      zlwWriteFileWhole(path, "replaced");
      ADD_FAILURE() << path << " was replaced";
    } catch (const zlwFileWriteException &e) {
      // The folder is writable here, so the system would let a new file be moved over either one.
      // The refusal must come from looking at the file's own rights, and its text differs from the
      // system's "Permission denied".
      EXPECT_EQ(e.GetDescription(), "You do not have permission to write to this file.");
    }
    EXPECT_EQ(ReadFileText(path), "kept");
  }
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"read-only.zlw", "theirs.zlw"}));
}

TEST(FileWrite, AFileSizeLimitLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string target = dir.Path("target.zlw");
  WriteFileText(target, "the old text");
  // In a process of its own, whose limit is below the text.
  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{100, RLIM_INFINITY};
    // A write beyond the limit also raises SIGXFSZ, whose default action kills the process. The
    // 1000 bytes against a limit of 100 therefore reach the catch below only if that signal does
    // not end the child first.
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      zlwWriteFileWhole(target, std::string(1000, 'x'));
    } catch (const zlwFileWriteException &e) {
      // The exit codes tell the outcomes apart: 0 for the expected reason, 2 for another one, 1
      // for no exception. _exit ends the child at once, so it never returns into the test runner,
      // removes the shared folder or flushes buffers copied from the parent.
      _exit(e.GetDescription() == "File too large" ? 0 : 2);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit status means something only after a normal end, so a death by signal is ruled out
  // first and named in the message.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFileText(target), "the old text");
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"target.zlw"}));
}

// A file dialog that the test expects: it keeps the defaults it was shown
// with and answers with the path, or cancels.
class ExpectFileDialog : public wxExpectModalBase<wxFileDialog, ExpectFileDialog> {
public:
  // An empty path stands for Cancel. Each of the other arguments may be null and is then skipped;
  // those given are written while the dialog is up, so they must still exist then.
  ExpectFileDialog(const wxString &p_path, wxString *p_dir = nullptr, wxString *p_file = nullptr,
                   wxString *p_message = nullptr, long *p_style = nullptr,
                   wxString *p_filter = nullptr)
      : m_path(p_path), m_dir(p_dir), m_file(p_file), m_message(p_message), m_style(p_style),
        m_filter(p_filter) {}

protected:
  // Copies the defaults before setting the path, since setting it would replace the directory and
  // file name the dialog was opened with.
  int OnInvoked(wxFileDialog *p_dialog) const override {
    if (m_dir != nullptr) {
      *m_dir = p_dialog->GetDirectory();
    }
    if (m_file != nullptr) {
      *m_file = p_dialog->GetFilename();
    }
    if (m_message != nullptr) {
      *m_message = p_dialog->GetMessage();
    }
    if (m_style != nullptr) {
      *m_style = p_dialog->GetWindowStyle();
    }
    if (m_filter != nullptr) {
      // The patterns of the filter the dialog starts on.
      const wxArrayString parts = wxSplit(p_dialog->GetWildcard(), '|');
      // The wildcard alternates descriptions and patterns, so the patterns of filter n are at 2n +
      // 1: filter 0 at 1, filter 1 at 3. An index past the end gives an empty filter.
      const size_t at = 2 * static_cast<size_t>(p_dialog->GetFilterIndex()) + 1;
      *m_filter = (at < parts.size()) ? parts[at] : wxString();
    }
    if (m_path.empty()) {
      return wxID_CANCEL;
    }
    p_dialog->SetPath(m_path);
    return wxID_OK;
  }
  wxString GetDefaultDescription() const override { return "a file dialog"; }

private:
  wxString m_path;
  wxString *m_dir, *m_file, *m_message;
  long *m_style;
  wxString *m_filter;
};

using FileCommands = FrameTest;

TEST_F(FileCommands, NewGamesOpenInNewWindows) {
  zlwGameFrame *frame = NewFrame(HostileTable());
  // Kept to show that opening new windows leaves the first window's workbook alone.
  const std::string before = WorkbookText(*DocOf(frame));
  Command(frame, ZLW_MENU_FILE_NEW_EFG);
  Command(frame, ZLW_MENU_FILE_NEW_NFG);
  ASSERT_EQ(MainWindows().size(), 3u);
  EXPECT_EQ(WorkbookText(*DocOf(frame)), before);

  zlwGameFrame *tree = nullptr, *table = nullptr;
  // The windows are told apart by title, so the test does not depend on the order in which they
  // were opened.
  for (zlwGameFrame *window : MainWindows()) {
    if (window->GetTitle() == "Zelvon - Untitled Extensive Game") {
      tree = window;
    } else if (window->GetTitle() == "Zelvon - Untitled Strategic Game") {
      table = window;
    }
  }
  // Both pointers are used from here on, so a wrong title ends the test here.
  ASSERT_TRUE(tree != nullptr && table != nullptr);
  const Game efg = DocOf(tree)->GetGame(), nfg = DocOf(table)->GetGame();
  EXPECT_TRUE(efg->IsTree());
  // A new tree is a single node without a move.
  EXPECT_EQ(efg->GetRoot()->NumChildren(), 0);
  EXPECT_FALSE(nfg->IsTree());
  for (const Game &game : {efg, nfg}) {
    ASSERT_EQ(game->NumPlayers(), 2);
    EXPECT_EQ(game->GetPlayer(1)->GetLabel(), "Player 1");
    EXPECT_EQ(game->GetPlayer(2)->GetLabel(), "Player 2");
  }
  for (int pl = 1; pl <= 2; pl++) {
    ASSERT_EQ(nfg->GetPlayer(pl)->NumStrategies(), 2);
    EXPECT_EQ(nfg->GetPlayer(pl)->GetStrategy(1)->GetLabel(), "1");
    EXPECT_EQ(nfg->GetPlayer(pl)->GetStrategy(2)->GetLabel(), "2");
  }
  EXPECT_EQ(nfg->NumOutcomes(), 0);
  for (zlwGameFrame *window : {tree, table}) {
    EXPECT_FALSE(DocOf(window)->IsModified());
    EXPECT_TRUE(DocOf(window)->GetFilename().empty());
  }
}

TEST_F(FileCommands, SaveAsksForANameOnceThenWritesThere) {
  TempDir dir;
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwGameDocument *doc = DocOf(frame);
  doc->GetStyle().SetNumDecimals(6);
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
  // There must be something to undo beforehand, or the check after the save that undo still works
  // would prove nothing.
  ASSERT_TRUE(doc->CanUndo());

  const std::string path = dir.Path("two.zlw");
  wxString message;
  long style = 0;
  ZLW_TEST_DIALOG(Command(frame, wxID_SAVE),
                  ExpectFileDialog(path, nullptr, nullptr, &message, &style));
  EXPECT_EQ(message, "Choose file");
  // Only these two bits are compared, so other style flags may be set as well.
  EXPECT_EQ(style & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  EXPECT_EQ(ReadFileText(path), WorkbookText(*doc));
  EXPECT_EQ(doc->GetFilename(), path);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(frame->GetTitle(), "Zelvon - [" + path + "] Two moves");
  EXPECT_TRUE(doc->CanUndo());

  // Named now: save writes again without asking.
  doc->GetStyle().SetNumDecimals(2);
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
  // Run without an expected dialog, because the name from the first save is now in use.
  Command(frame, wxID_SAVE);
  EXPECT_EQ(ReadFileText(path), WorkbookText(*doc));
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(FileCommands, SaveAsOffersTheFileAndCancelChangesNothing) {
  TempDir dir;
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwGameDocument *doc = DocOf(frame);
  const std::string path = dir.Path("two.zlw");
  WriteFileText(path, "the old text");
  // Gives the document a name without writing it, so the old text on disk shows whether the
  // cancelled dialog wrote anything.
  doc->SetFilename(path);
  doc->GetStyle().SetNumDecimals(6);
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_VIEWS).Commit();

  wxString shownDir, shownFile;
  // The empty path cancels the dialog after its defaults have been noted.
  ZLW_TEST_DIALOG(Command(frame, wxID_SAVEAS), ExpectFileDialog("", &shownDir, &shownFile));
  EXPECT_EQ(shownDir, dir.Name());
  EXPECT_EQ(shownFile, "two.zlw");
  EXPECT_EQ(ReadFileText(path), "the old text");
  EXPECT_EQ(doc->GetFilename(), path);
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(FileCommands, SaveReopenSaveGivesTheSameWorkbook) {
  TempDir dir;
  zlwGameFrame *frame = NewFrame(HostileTree());
  const std::string path = dir.Path("hostile.zlw");
  ZLW_TEST_DIALOG(Command(frame, wxID_SAVE), ExpectFileDialog(path));
  const std::string first = ReadFileText(path);
  ASSERT_FALSE(first.empty());

  // Opens a second window on the saved file. The newest window is the last in the list, and the
  // check that it differs from the first makes sure that the file is not saved again from its
  // original document.
  ASSERT_EQ(App().LoadFile(path), ZLW_APP_FILE_OK);
  zlwGameFrame *reopened = MainWindows().back();
  ASSERT_NE(reopened, frame);
  EXPECT_EQ(DocOf(reopened)->GetFilename(), path);
  Command(reopened, wxID_SAVE);
  // Compared byte for byte: anything lost or reordered in reading or writing would show up as a
  // difference.
  EXPECT_EQ(ReadFileText(path), first);
}

TEST_F(FileCommands, AFailedSaveKeepsTheFileTheNameAndTheFlag) {
  TempDir dir;
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwGameDocument *doc = DocOf(frame);
  const std::string path = dir.Path("two.zlw");
  // The first save gives the document its name, so the failing save below goes straight to the
  // file with no file dialog.
  ZLW_TEST_DIALOG(Command(frame, wxID_SAVE), ExpectFileDialog(path));
  const std::string saved = ReadFileText(path);
  doc->GetGame()->SetTitle("Changed after saving");
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_LABELS).Commit();
  // Taken after the edit, so that it is the title of a modified document that has to survive the
  // failure.
  const wxString title = frame->GetTitle();

  // Stays in force to the end of the test. It is declared after the folder, so it is destroyed
  // before it.
  ReadOnlyFolder readOnly(dir.Name());
  wxString message, caption;
  ZLW_TEST_DIALOG(Command(frame, wxID_SAVE), ExpectMessage(wxID_OK, &message, &caption));
  EXPECT_EQ(caption, "Unable to write file");
  EXPECT_EQ(message, "Zelvon could not write file '" + path + "':\nPermission denied");
  // Save as to another file of the same folder fails the same way.
  ZLW_TEST_DIALOG(Command(frame, wxID_SAVEAS), ExpectFileDialog(dir.Path("other.zlw")),
                  ExpectMessage(wxID_OK));

  EXPECT_EQ(ReadFileText(path), saved);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"two.zlw"}));
  // The failed save as must not have moved the document over to other.zlw.
  EXPECT_EQ(doc->GetFilename(), path);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(frame->GetTitle(), title);
}

TEST_F(FileCommands, ExportsWriteTheGameFilesAndChangeNothing) {
  TempDir dir;
  App().SetCurrentDir(dir.Name());
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwGameDocument *doc = DocOf(frame);
  // The reference for the last check, which shows that neither export touched the document.
  const std::string workbook = WorkbookText(*doc);

  wxString shownDir;
  ZLW_TEST_DIALOG(Command(frame, ZLW_MENU_FILE_EXPORT_EFG),
                  ExpectFileDialog(dir.Path("two.efg"), &shownDir));
  EXPECT_EQ(shownDir, dir.Name());
  EXPECT_EQ(ReadFileText(dir.Path("two.efg")), GameText(doc->GetGame()));

  ZLW_TEST_DIALOG(Command(frame, ZLW_MENU_FILE_EXPORT_NFG), ExpectFileDialog(dir.Path("two.nfg")));
  // The reduced strategic form of the tree, which stays as it was.
  const std::string text = ReadFileText(dir.Path("two.nfg"));
  // The first 21 characters reach to the opening brace, so they cover the format and the title
  // carried over from the tree.
  EXPECT_EQ(text.substr(0, 21), "NFG 1 R \"Two moves\" {");
  const Game table = ReadGameText(text);
  EXPECT_FALSE(table->IsTree());
  EXPECT_EQ(table->GetPlayer(1)->NumStrategies(), 2);
  EXPECT_EQ(table->GetPlayer(2)->NumStrategies(), 2);
  EXPECT_TRUE(doc->GetGame()->IsTree());
  EXPECT_FALSE(doc->IsModified());
  // An export does not name the document, so a later save would still ask where to write.
  EXPECT_TRUE(doc->GetFilename().empty());
  EXPECT_EQ(WorkbookText(*doc), workbook);
}

TEST_F(FileCommands, ExportsReportWhatFailed) {
  TempDir dir;
  zlwGameFrame *frame = NewFrame(TreeWithoutATable());
  // Two kinds of failure share one message: a folder that does not exist, and a game whose table
  // is too large to build. The second reason is taken from the exception itself, so the test
  // follows its wording.
  const struct {
    int command;
    std::string path;
    std::string reason;
  } cases[] = {
      {ZLW_MENU_FILE_EXPORT_EFG, dir.Path("missing/tree.efg"), "No such file or directory"},
      {ZLW_MENU_FILE_EXPORT_NFG, dir.Path("table.nfg"), TableSizeException().GetDescription()},
  };
  for (const auto &c : cases) {
    wxString message;
    ZLW_TEST_DIALOG(Command(frame, c.command), ExpectFileDialog(c.path),
                    ExpectMessage(wxID_OK, &message));
    EXPECT_EQ(message, "Zelvon could not write file '" + c.path + "':\n" + c.reason);
  }
  // table.nfg would have gone into an existing folder, so this also shows that the failed
  // conversion left no empty file.
  EXPECT_TRUE(dir.Files().empty());
  EXPECT_EQ(MainWindows().size(), 1u);
}

TEST_F(FileCommands, OpenRemembersTheFolderAndReportsFailures) {
  TempDir dir;
  WriteFileText(dir.Path("notes.txt"), "Not a game.\n");
  WriteFileText(dir.Path("table.nfg"), GameText(HostileTable()));
  // Starts in a folder other than the test's, so that the change made by the open command can be
  // seen.
  App().SetCurrentDir("/");
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());

  wxString shownDir, message, caption, filter;
  ZLW_TEST_DIALOG(
      Command(frame, wxID_OPEN),
      ExpectFileDialog(dir.Path("missing.efg"), &shownDir, nullptr, nullptr, nullptr, &filter),
      ExpectMessage(wxID_OK, &message, &caption));
  EXPECT_EQ(shownDir, "/");
  // It starts on a filter that shows every kind of file the workbench opens.
  for (const char *file : {"two.zlw", "entry.efg", "table.nfg"}) {
    bool shown = false;
    // A filter may list several patterns, as in "*.zlw;*.efg"; one match is enough for a file to
    // be shown.
    for (const wxString &pattern : wxSplit(filter, ';')) {
      shown = shown || wxMatchWild(pattern, file);
    }
    EXPECT_TRUE(shown) << file << " under " << filter;
  }
  EXPECT_EQ(caption, "Unable to open file");
  EXPECT_EQ(message, "Zelvon could not open file '" + dir.Path("missing.efg") +
                         "' for reading.\nNo such file or directory.");
  // The folder is remembered even though the file did not open.
  EXPECT_EQ(App().GetCurrentDir(), dir.Name());
  // The folder must reach the stored settings as well, not just the running application.
  EXPECT_EQ(App().OpenConfig()->Read("/General/CurrentDirectory", ""), dir.Name());

  ZLW_TEST_DIALOG(Command(frame, wxID_OPEN), ExpectFileDialog(dir.Path("notes.txt"), &shownDir),
                  ExpectMessage(wxID_OK, &message, &caption));
  EXPECT_EQ(shownDir, dir.Name());
  EXPECT_EQ(caption, "Unable to read file");
  EXPECT_EQ(message, "File '" + dir.Path("notes.txt") +
                         "' is not in a format Zelvon recognizes.\n"
                         "Line 1, column 5: File not in a recognized format.");

  ZLW_TEST_DIALOG(Command(frame, wxID_OPEN), ExpectFileDialog(dir.Path("table.nfg")));
  ASSERT_EQ(MainWindows().size(), 2u);
  // The title shows no path in brackets, unlike that of a saved workbook.
  EXPECT_EQ(MainWindows().back()->GetTitle(), "Zelvon - Table");

  // The recent file opens again, in another window; the folder stays.
  App().SetCurrentDir("/");
  // The first recent entry is table.nfg, the file opened last. Opening it this way must leave the
  // current folder alone, which is why that was set back to "/" before.
  Command(frame, wxID_FILE1);
  EXPECT_EQ(MainWindows().size(), 3u);
  EXPECT_EQ(App().GetCurrentDir(), "/");
}

TEST_F(FileCommands, ExitAsksOnceAndEndsEveryWindow) {
  zlwGameFrame *first = NewFrame(TwoByTwoTree());
  NewFrame(HostileTable());
  zlwGameFrame *third = NewFrame(HostileTree());
  // Nothing modified: no question.
  Command(first, wxID_EXIT);
  // Windows go away as the event loop runs, so the test waits for that instead of checking right
  // after the command.
  EXPECT_TRUE(PumpUntil([] { return MainWindows().empty(); }));

  first = NewFrame(TwoByTwoTree());
  NewFrame(HostileTable());
  third = NewFrame(HostileTree());
  // Only the third window has changes while the command goes to the first, so the question must
  // cover all windows and not just the one asked to exit.
  DocOf(third)->SetModified(true);
  wxString message;
  ZLW_TEST_DIALOG(Command(first, wxID_EXIT), ExpectMessage(wxID_CANCEL, &message));
  EXPECT_EQ(message, "There are modified games.\nAny unsaved changes will be lost!\nClose anyway?");
  // Gives a close that was wrongly started time to take effect before the windows are counted.
  Pump(50);
  EXPECT_EQ(MainWindows().size(), 3u);

  // OK: one question for all, and no window asks on its own.
  ZLW_TEST_DIALOG(Command(first, wxID_EXIT), ExpectMessage(wxID_OK));
  // Checked without pumping: the main windows are already gone from the list when the command
  // returns, while their documents may take a few more events.
  EXPECT_TRUE(MainWindows().empty());
  // Each window is deleted once, with its document.
  EXPECT_TRUE(PumpUntil([] { return App().GetDocuments().Length() == 0; }));
  // Counts every top-level window the toolkit knows, so a leftover dialog or hidden frame would
  // show here too.
  EXPECT_EQ(wxTopLevelWindows.GetCount(), 0u);
}

} // namespace
} // namespace zlwtest
