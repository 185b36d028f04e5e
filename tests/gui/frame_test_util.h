// Fixtures shared by the tests of the application object and the main
// window: main windows on test games, letting the event loop run, reading
// the menus and the toolbar, and files and folders that the tests write.

#ifndef ZELVON_TESTS_GUI_FRAME_TEST_UTIL_H
#define ZELVON_TESTS_GUI_FRAME_TEST_UTIL_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/splitter.h>
#include <wx/testing.h>
#include <wx/stopwatch.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "doc_test_util.h"
#include "gui/gameframe.h"

namespace zlwtest {

// A folder of its own under /tmp, removed with everything in it.
class TempDir {
public:
  TempDir() {
    char name[] = "/tmp/zelvon-frame-test-XXXXXX";
    m_name = mkdtemp(name);
  }
  ~TempDir() {
    std::error_code error;
    std::filesystem::remove_all(m_name, error);
  }
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;

  const std::string &Name() const { return m_name; }
  std::string Path(const std::string &p_file) const { return m_name + "/" + p_file; }
  // The names in the folder, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(m_name)) {
      files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

private:
  std::string m_name;
};

// While it lives, this thread has a plain user's rights to files, also in a
// test run as root: root's override of file permissions is dropped.
class PlainFileRights {
public:
  PlainFileRights() : m_dropped(geteuid() == 0 && SetOverride(false)) {}
  ~PlainFileRights() {
    if (m_dropped) {
      SetOverride(true);
    }
  }
  PlainFileRights(const PlainFileRights &) = delete;
  PlainFileRights &operator=(const PlainFileRights &) = delete;

private:
  bool m_dropped;

  static bool SetOverride(bool p_on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) {
      return false;
    }
    const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    data[0].effective = p_on ? (data[0].effective | mask) : (data[0].effective & ~mask);
    return syscall(SYS_capset, &header, data) == 0;
  }
};

// While it lives, the folder refuses new files, also to a test run as root.
class ReadOnlyFolder {
public:
  explicit ReadOnlyFolder(const std::string &p_folder) : m_folder(p_folder) {
    chmod(m_folder.c_str(), 0555);
    m_rights = std::make_unique<PlainFileRights>();
  }
  ~ReadOnlyFolder() {
    m_rights.reset();
    chmod(m_folder.c_str(), 0755);
  }
  ReadOnlyFolder(const ReadOnlyFolder &) = delete;
  ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
  std::string m_folder;
  std::unique_ptr<PlainFileRights> m_rights;
};

// Lets the event loop run for a while: posted events, repaints, idle
// deletions.
inline void Pump(int p_milliseconds = 100) {
  wxStopWatch watch;
  do {
    wxYield();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxMilliSleep(5);
  } while (watch.Time() < p_milliseconds);
}

// Pumps until the condition holds or two seconds have passed.
template <class Condition> bool PumpUntil(Condition p_condition) {
  wxStopWatch watch;
  while (!p_condition()) {
    if (watch.Time() > 2000) {
      return false;
    }
    Pump(10);
  }
  return true;
}

// Destroyed, or about to be: a window's deletion waits for the event loop.
inline bool IsClosing(wxWindow *p_window) {
  return p_window->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(p_window);
}

// The main windows that are not closing, oldest first.
inline std::vector<zlwGameFrame *> MainWindows() {
  std::vector<zlwGameFrame *> frames;
  for (wxWindow *window : wxTopLevelWindows) {
    if (auto *frame = dynamic_cast<zlwGameFrame *>(window)) {
      if (!IsClosing(frame)) {
        frames.push_back(frame);
      }
    }
  }
  return frames;
}

inline wxSplitterWindow *SplitterOf(zlwGameFrame *p_frame) {
  return dynamic_cast<wxSplitterWindow *>(wxWindow::FindWindowByName("splitter", p_frame));
}

// The first child window of type T.
template <class T> T *ChildOf(wxWindow *p_parent) {
  for (wxWindow *child : p_parent->GetChildren()) {
    if (T *found = dynamic_cast<T *>(child)) {
      return found;
    }
  }
  return nullptr;
}

// Labels of a menu's items, "-" for a separator.
inline std::vector<std::string> MenuLabels(const wxMenu *p_menu) {
  std::vector<std::string> labels;
  for (const wxMenuItem *item : p_menu->GetMenuItems()) {
    labels.push_back(item->IsSeparator() ? "-" : item->GetItemLabel().ToStdString());
  }
  return labels;
}

inline bool MenuEnabled(zlwGameFrame *p_frame, int p_id) {
  const wxMenuItem *item = p_frame->GetMenuBar()->FindItem(p_id);
  return item != nullptr && item->IsEnabled();
}

inline bool MenuChecked(zlwGameFrame *p_frame, int p_id) {
  const wxMenuItem *item = p_frame->GetMenuBar()->FindItem(p_id);
  return item != nullptr && item->IsChecked();
}

// A message box that the test expects, with the answer to give; it keeps
// what the box said.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
  ExpectMessage(int p_answer, wxString *p_message = nullptr, wxString *p_caption = nullptr)
      : m_answer(p_answer), m_message(p_message), m_caption(p_caption) {}

protected:
  int OnInvoked(wxMessageDialog *p_dialog) const override {
    if (m_message != nullptr) {
      *m_message = p_dialog->GetMessage();
    }
    if (m_caption != nullptr) {
      *m_caption = p_dialog->GetCaption();
    }
    return m_answer;
  }
  wxString GetDefaultDescription() const override { return "a message box"; }

private:
  int m_answer;
  wxString *m_message, *m_caption;
};

// A dialog of type T that the test expects: p_answer runs on it as it is
// shown (to read it, or to set its controls as a user would) and gives the
// code it ends with.
template <class T> class ExpectDialog : public wxExpectModalBase<T, ExpectDialog<T>> {
public:
  explicit ExpectDialog(std::function<int(T *)> p_answer) : m_answer(std::move(p_answer)) {}

protected:
  int OnInvoked(T *p_dialog) const override { return m_answer(p_dialog); }
  wxString GetDefaultDescription() const override { return "a dialog"; }

private:
  std::function<int(T *)> m_answer;
};

// A dialog shown outside ZLW_TEST_DIALOG is a failure, and is cancelled
// instead of waiting for a user.
class UnexpectedDialogs : public wxModalDialogHook {
public:
  UnexpectedDialogs() {
    Register();
    Current() = this;
  }
  ~UnexpectedDialogs() override {
    Current() = nullptr;
    Unregister();
  }
  static UnexpectedDialogs *&Current() {
    static UnexpectedDialogs *current = nullptr;
    return current;
  }

protected:
  int Enter(wxDialog *p_dialog) override {
    ADD_FAILURE() << "unexpected dialog \"" << p_dialog->GetTitle() << "\"";
    return wxID_CANCEL;
  }
  void Exit(wxDialog *) override {}
};

// While it lives, the dialogs are left to the toolkit's test hook.
class DialogsExpected {
public:
  DialogsExpected() : m_guard(UnexpectedDialogs::Current()) {
    if (m_guard != nullptr) {
      m_guard->Unregister();
    }
  }
  ~DialogsExpected() {
    if (m_guard != nullptr) {
      m_guard->Register();
    }
  }
  DialogsExpected(const DialogsExpected &) = delete;
  DialogsExpected &operator=(const DialogsExpected &) = delete;

private:
  UnexpectedDialogs *m_guard;
};

// wxTEST_DIALOG, under the guard against unexpected dialogs.
#define ZLW_TEST_DIALOG(codeToRun, ...)                                                            \
  do {                                                                                             \
    zlwtest::DialogsExpected zlw_expected;                                                         \
    wxTEST_DIALOG(codeToRun, __VA_ARGS__);                                                         \
  } while (0)

// Player 1 moves after each of 21 chance actions: 2^21 reduced strategies,
// beyond what a table holds.
inline Game TreeWithoutATable() {
  Game game = new GameRep();
  GamePlayer player = game->NewPlayer();
  game->NewPlayer();
  GameInfoset chance = game->GetRoot()->AppendMove(game->GetChance(), 21);
  for (int i = 1; i <= 21; i++) {
    chance->SetActionProb(i, "1/21");
    game->GetRoot()->GetChild(i)->AppendMove(player, 2);
  }
  game->Canonicalize();
  return game;
}

// The window's main windows and documents, made for a test and gone after
// it.
class FrameTest : public DocumentTest {
protected:
  UnexpectedDialogs m_unexpected;

  void TearDown() override {
    for (wxWindow *window :
         std::vector<wxWindow *>(wxTopLevelWindows.begin(), wxTopLevelWindows.end())) {
      window->Destroy();
    }
    Pump(20);
    DocumentTest::TearDown();
  }

  // A main window of a new document on the game; the window owns it.
  static zlwGameFrame *NewFrame(const Game &p_game) {
    return new zlwGameFrame(nullptr, new zlwGameDocument(p_game));
  }

  static zlwGameDocument *DocOf(zlwGameFrame *p_frame) { return p_frame->GetDocument(); }

  // Sends a menu command to the window as its menu bar does.
  static void Command(zlwGameFrame *p_frame, int p_id, bool p_checked = false) {
    wxCommandEvent event(wxEVT_MENU, p_id);
    event.SetEventObject(p_frame);
    event.SetInt(p_checked ? 1 : 0);
    p_frame->ProcessWindowEvent(event);
  }
};

// Main windows driven by the keyboard: the key events travel through the
// toolkit and the X server to the window as a user's would.
class FrameKeysTest : public FrameTest {
protected:
  // A new window with the keyboard; without a window manager the keys go
  // to the window under the pointer, which is put there.
  static zlwGameFrame *FocusedFrame(const Game &p_game) {
    zlwGameFrame *frame = NewFrame(p_game);
    frame->Raise();
    frame->SetFocus();
    EXPECT_TRUE(PumpUntil([frame] { return frame->IsActive() || wxWindow::FindFocus(); }));
    wxUIActionSimulator().MouseMove(frame->GetScreenRect().GetPosition() + wxPoint(200, 200));
    Pump(100);
    return frame;
  }
  static void Press(int p_key, int p_modifiers = wxMOD_NONE) {
    wxUIActionSimulator().Char(p_key, p_modifiers);
    Pump(200);
  }
};

} // namespace zlwtest

#endif // ZELVON_TESTS_GUI_FRAME_TEST_UTIL_H
