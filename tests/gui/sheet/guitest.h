// Helpers of the widget tests: toolkit asserts fail the test instead of
// opening a dialog, a shown frame per test, waiting for events, key and
// character events made by hand, and button clicks.

#ifndef ZELVON_TESTS_GUI_SHEET_GUITEST_H
#define ZELVON_TESTS_GUI_SHEET_GUITEST_H

#include <functional>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace guitest {

inline void FailOnAssert(const wxString &p_file, int p_line, const wxString &p_func,
                         const wxString &p_cond, const wxString &p_msg) {
  ADD_FAILURE() << "wx assert at " << p_file << ":" << p_line << " in " << p_func << ": " << p_cond
                << " " << p_msg;
}

class AssertEnvironment : public testing::Environment {
public:
  void SetUp() override { wxSetAssertHandler(FailOnAssert); }
};

inline const testing::Environment *const assertEnvironment =
    testing::AddGlobalTestEnvironment(new AssertEnvironment);

// Lets pending events arrive until p_done holds or p_ms milliseconds pass.
inline bool WaitFor(const std::function<bool()> &p_done, int p_ms = 3000) {
  for (int waited = 0; waited < p_ms; waited += 10) {
    wxYield();
    if (p_done()) {
      return true;
    }
    wxMilliSleep(10);
  }
  wxYield();
  return p_done();
}

inline void Settle(int p_ms = 100) {
  WaitFor([] { return false; }, p_ms);
}

// A character event as the toolkit makes it for a typed character.
inline wxKeyEvent CharEvent(int p_char, bool p_control = false, bool p_alt = false) {
  wxKeyEvent event(wxEVT_CHAR);
  event.m_keyCode = p_char;
  event.m_uniChar = p_char;
  event.SetControlDown(p_control);
  event.SetAltDown(p_alt);
  return event;
}

// A character event for a key without a character (arrows, Home, F2).
inline wxKeyEvent SpecialKeyEvent(int p_keyCode) {
  wxKeyEvent event(wxEVT_CHAR);
  event.m_keyCode = p_keyCode;
  event.m_uniChar = WXK_NONE;
  return event;
}

// A click of a button as the toolkit reports it: the button's command
// event, which climbs to the handlers of its parents.
inline void Press(wxWindow *p_button) {
  wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, p_button->GetId());
  click.SetEventObject(p_button);
  p_button->GetEventHandler()->ProcessEvent(click);
}

// A shown top-level frame for the test's windows, under the mouse so that
// typed keys reach it.
class FrameTest : public testing::Test {
protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "test", wxPoint(0, 0), wxSize(640, 480));
    m_frame->Show();
    Settle(50);
  }
  void TearDown() override {
    m_frame->Destroy();
    Settle(20);
  }
  // Moves the mouse onto a window and clicks it there (window pixels).
  void Click(wxWindow *p_window, const wxPoint &p_at, int p_button = wxMOUSE_BTN_LEFT) {
    m_sim.MouseMove(p_window->ClientToScreen(p_at));
    Settle(30);
    m_sim.MouseClick(p_button);
    Settle(60);
  }
  void PointAt(wxWindow *p_window) {
    m_sim.MouseMove(p_window->ClientToScreen(wxPoint(2, 2)));
    Settle(30);
  }
  void Key(int p_key, int p_modifiers = wxMOD_NONE) {
    m_sim.Char(p_key, p_modifiers);
    Settle(60);
  }
  void Type(const wxString &p_text) {
    m_sim.Text(p_text.utf8_str());
    Settle(60);
  }

  wxFrame *m_frame = nullptr;
  wxUIActionSimulator m_sim;
};

} // namespace guitest

#endif // ZELVON_TESTS_GUI_SHEET_GUITEST_H
