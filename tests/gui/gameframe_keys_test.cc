// The main window's keys as a user meets them, pressed through the toolkit
// and the X server: the close question's default answer, the shortcuts
// the menus show, the menu letters, the zoom keys, and cutting, copying
// and pasting in a text field.

#include <dlfcn.h>

#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "gui/edittext.h"
#include "gui/efgdisplay.h"
#include "gui/menuconst.h"
#include "frame_test_util.h"

namespace zlwtest {
namespace {

using FrameKeyboard = FrameKeysTest;

// Shows the next modal dialog for real and presses Return in it once it is
// on screen.
class ReturnInNextDialog : public wxModalDialogHook {
public:
  // Registered hooks are consulted whenever a dialog is about to be shown modally, so the object
  // works merely by being alive; its destructor takes it out again.
  ReturnInNextDialog() { Register(); }
  ~ReturnInNextDialog() override { Unregister(); }
  wxString m_message;

protected:
  int Enter(wxDialog *p_dialog) override {
    if (auto *message = dynamic_cast<wxMessageDialogBase *>(p_dialog)) {
      m_message = message->GetMessage();
    }
    // ShowModal() does not return until the dialog ends, so the key has to be pressed from inside
    // the dialog's own event loop, and a timer started here fires there.
    m_timer.Bind(wxEVT_TIMER, [](wxTimerEvent &) {
      wxUIActionSimulator keys;
      keys.MouseMove(wxGetDisplaySize().x / 2, wxGetDisplaySize().y / 2);
      keys.Char(WXK_RETURN);
    });
    m_timer.StartOnce(500);
    // wxID_NONE lets the dialog really appear. Another value would be taken as its answer, and
    // Return would never be tried on it.
    return wxID_NONE;
  }
  void Exit(wxDialog *) override {}

private:
  wxTimer m_timer;
};

TEST_F(FrameKeyboard, ReturnInTheCloseQuestionKeepsTheNamedGame) {
  // With no file the question names the game alone. With a path it adds the last part only:
  // "/tmp/some folder/stag.zlw" shows as "(stag.zlw)".
  const struct {
    wxString file;
    const char *named;
  } cases[] = {{"", "Game \"Two moves\" has been modified."},
               {"/tmp/some folder/stag.zlw", "Game \"Two moves\" (stag.zlw) has been modified."}};
  for (const auto &c : cases) {
    zlwGameFrame *frame = NewFrame(TwoByTwoTree());
    DocOf(frame)->GetGame()->SetTitle("Two moves");
    DocOf(frame)->SetFilename(c.file);
    DocOf(frame)->SetModified(true);
    {
      DialogsExpected shown;
      ReturnInNextDialog answer;
      // Close() is false when the close was vetoed, so Return must have picked the button that
      // keeps the window.
      EXPECT_FALSE(frame->Close());
      EXPECT_EQ(answer.m_message,
                wxString(c.named) + "\nUnsaved changes will be lost!\nClose anyway?");
    }
    // Gives a close that was only put off the time to happen before the window is examined.
    Pump(50);
    EXPECT_FALSE(IsClosing(frame));
    EXPECT_TRUE(DocOf(frame)->IsModified());
  }
}

// How many shortcuts GTK shows beside a menu item: the accelerators of its
// widget.
unsigned ShownShortcuts(wxMenuItem *p_item) {
  using ListClosures = void *(*)(void *);
  using Length = unsigned (*)(void *);
  using Free = void (*)(void *);
  // The GTK functions are looked up by name among the libraries already loaded, so no GTK header
  // is needed. Being static, each pointer is looked up once.
  static auto list =
      reinterpret_cast<ListClosures>(dlsym(RTLD_DEFAULT, "gtk_widget_list_accel_closures"));
  static auto length = reinterpret_cast<Length>(dlsym(RTLD_DEFAULT, "g_list_length"));
  static auto free = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_list_free"));
  if (list == nullptr || length == nullptr || free == nullptr || p_item->GetMenuItem() == nullptr) {
    ADD_FAILURE() << "no GTK menu item";
    return 0;
  }
  // The list is allocated for the caller, who frees the list but not the closures in it. An item
  // without shortcuts gives a null list, for which g_list_length returns 0 and g_list_free does
  // nothing.
  void *closures = list(p_item->GetMenuItem());
  const unsigned count = length(closures);
  free(closures);
  return count;
}

TEST_F(FrameKeyboard, EveryShortcutAMenuShowsIsTheWindows) {
  for (const Game &game : {TwoByTwoTree(), HostileTable()}) {
    zlwGameFrame *frame = NewFrame(game);
    wxMenuBar *bar = frame->GetMenuBar();
    std::vector<wxMenu *> menus;
    for (size_t i = 0; i < bar->GetMenuCount(); i++) {
      menus.push_back(bar->GetMenu(i));
    }
    // The vector doubles as a work list: submenus found below are appended and visited later in
    // this loop. It goes by index because push_back may move the elements and would invalidate an
    // iterator.
    for (size_t m = 0; m < menus.size(); m++) {
      for (wxMenuItem *item : menus[m]->GetMenuItems()) {
        if (item->IsSeparator()) {
          continue;
        }
        SCOPED_TRACE(item->GetItemLabel().ToStdString());
        if (item->IsSubMenu()) {
          menus.push_back(item->GetSubMenu());
        }
        // A shortcut shown is one the item's label gives, which works.
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        // GetAccel() returns a new object or null. A label such as "&Save\tCtrl-S" gives an entry
        // and must show one shortcut; "&New" gives null and must show none.
        EXPECT_EQ(ShownShortcuts(item), accel != nullptr ? 1u : 0u);
      }
    }
    // "New" in particular, which GTK's stock item gave Ctrl+N.
    wxMenuItem *newItem = bar->GetMenu(0)->FindItemByPosition(0);
    EXPECT_EQ(newItem->GetItemLabelText(), "New");
    EXPECT_EQ(ShownShortcuts(newItem), 0u);
  }
}

TEST_F(FrameKeyboard, EachMenuHasALetterOfItsOwn) {
  zlwGameFrame *frame = FocusedFrame(TwoByTwoTree());
  wxMenuBar *bar = frame->GetMenuBar();
  std::set<wxUniChar> letters;
  for (size_t i = 0; i < bar->GetMenuCount(); i++) {
    const wxString title = bar->GetMenuLabel(i);
    const int amp = title.Find('&');
    ASSERT_NE(amp, wxNOT_FOUND) << title;
    // insert() reports false for a letter already in the set. Lower case makes "F" and "f" the
    // same letter, which is why "F&ormat" yields "o" beside the "f" of "&File".
    EXPECT_TRUE(letters.insert(wxTolower(title[amp + 1])).second) << title;
  }
  EXPECT_EQ(bar->GetMenuLabel(3), "F&ormat");
  // Alt and a letter open that menu, every time.
  wxMenu *opened = nullptr;
  // Keeps only the first menu opened since `opened` was last reset, and skips the event so that
  // other handlers still get it.
  frame->Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent &p_event) {
    if (opened == nullptr) {
      opened = p_event.GetMenu();
    }
    p_event.Skip();
  });
  // The second "f" follows directly on the first, and the last one comes after another menu, so
  // reopening is tried both ways.
  const struct {
    int letter;
    size_t menu;
  } presses[] = {{'f', 0}, {'f', 0}, {'o', 3}, {'f', 0}};
  for (const auto &press : presses) {
    opened = nullptr;
    Press(press.letter, wxMOD_ALT);
    ASSERT_TRUE(PumpUntil([&] { return opened != nullptr; })) << static_cast<char>(press.letter);
    EXPECT_EQ(opened, bar->GetMenu(press.menu)) << static_cast<char>(press.letter);
    // Closes the menu again; while it is open it would take the next key itself.
    Press(WXK_ESCAPE);
    Pump(100);
  }
}

TEST_F(FrameKeyboard, CtrlEqualsAndTheKeypadZoomTheTree) {
  zlwGameFrame *frame = FocusedFrame(TwoByTwoTree());
  auto *canvas = ChildOf<zlwEfgDisplay>(ChildOf<wxWindow>(SplitterOf(frame)));
  if (canvas == nullptr) {
    // The first child of the splitter may not be the one holding the tree's display, so the others
    // are tried in turn.
    for (wxWindow *panel : SplitterOf(frame)->GetChildren()) {
      if ((canvas = ChildOf<zlwEfgDisplay>(panel)) != nullptr) {
        break;
      }
    }
  }
  ASSERT_NE(canvas, nullptr);
  const int start = canvas->GetZoom();
  // Two steps in and two steps out: if each undoes another, the zoom ends where it started, which
  // the last check relies on.
  const struct {
    int key;
    int sign;
  } presses[] = {{'=', 1}, {WXK_NUMPAD_ADD, 1}, {WXK_NUMPAD_SUBTRACT, -1}, {'-', -1}};
  for (const auto &press : presses) {
    const int before = canvas->GetZoom();
    Press(press.key, wxMOD_CONTROL);
    // The key travels through the X server and arrives later, so the test waits for a changed zoom
    // before it judges the direction.
    EXPECT_TRUE(PumpUntil([&] { return canvas->GetZoom() != before; })) << press.key;
    EXPECT_EQ(canvas->GetZoom() > before, press.sign > 0) << press.key;
  }
  EXPECT_EQ(canvas->GetZoom(), start);
}

TEST_F(FrameKeyboard, CtrlXCAndVInATextFieldActOnItsText) {
  zlwGameFrame *frame = FocusedFrame(HostileTable());
  // Walks the window tree with an explicit stack and keeps the fields that are visible together
  // with all their parents.
  const std::vector<zlwEditableText *> fields = [frame]() {
    std::vector<zlwEditableText *> found;
    std::vector<wxWindow *> windows{frame};
    while (!windows.empty()) {
      wxWindow *window = windows.back();
      windows.pop_back();
      if (auto *field = dynamic_cast<zlwEditableText *>(window);
          field != nullptr && field->IsShownOnScreen()) {
        found.push_back(field);
      }
      for (wxWindow *child : window->GetChildren()) {
        windows.push_back(child);
      }
    }
    return found;
  }();
  ASSERT_FALSE(fields.empty());
  zlwEditableText *field = fields.front();
  const wxString name = field->GetValue();
  ASSERT_FALSE(name.empty());
  field->BeginEdit();
  Pump(100);
  // The keyboard focus must be in a text control now, or the Ctrl+X below would reach the window
  // as Exit.
  ASSERT_NE(dynamic_cast<wxTextCtrl *>(wxWindow::FindFocus()), nullptr);
  // Yields an empty string if the clipboard cannot be opened, so such a failure shows up as a
  // wrong text in the comparison.
  const auto clipboard = [] {
    wxTextDataObject text;
    if (wxTheClipboard->Open()) {
      wxTheClipboard->GetData(text);
      wxTheClipboard->Close();
    }
    return text.GetText();
  };
  // The whole name is selected: Ctrl+X cuts it and the window stays.
  Press('x', wxMOD_CONTROL);
  EXPECT_EQ(MainWindows().size(), 1u);
  EXPECT_EQ(field->GetValue(), "");
  EXPECT_EQ(clipboard(), name);
  // After the first paste the caret stands behind the text, so the second paste appends and the
  // name appears twice.
  Press('v', wxMOD_CONTROL);
  Press('v', wxMOD_CONTROL);
  EXPECT_EQ(field->GetValue(), name + name);
  auto *text = dynamic_cast<wxTextCtrl *>(wxWindow::FindFocus());
  ASSERT_NE(text, nullptr);
  // Selects the first character alone, so a copy of the whole field would be told apart from a
  // copy of the selection.
  text->SetSelection(0, 1);
  Press('c', wxMOD_CONTROL);
  EXPECT_EQ(clipboard(), name.Left(1));
  field->EndEdit(false);
  // Away from a text field Ctrl+X is Exit still.
  frame->SetFocus();
  Pump(50);
  Press('x', wxMOD_CONTROL);
  EXPECT_TRUE(PumpUntil([] { return MainWindows().empty(); }));
}

} // namespace
} // namespace zlwtest
