// Helpers of the dialog tests: the controls a dialog holds, in the order it
// made them, choices chosen as the user chooses them, and a modal run driven
// by hand (simulated mouse and keys) once the dialog is on screen.

#ifndef ZELVON_TESTS_GUI_DLTEST_UTIL_H
#define ZELVON_TESTS_GUI_DLTEST_UTIL_H

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "dlfixtures.h"
#include "gui/dlcommon.h"
#include "doc_test_util.h"
#include "sheet/guitest.h"

namespace dltest {

// Every descendant of p_window of type T, depth first in creation order.
template <class T> std::vector<T *> FindAll(wxWindow *p_window) {
  std::vector<T *> found;
  for (wxWindow *child : p_window->GetChildren()) {
    if (auto *window = dynamic_cast<T *>(child)) {
      found.push_back(window);
    }
    for (T *inner : FindAll<T>(child)) {
      found.push_back(inner);
    }
  }
  return found;
}

inline std::vector<wxString> Entries(const wxItemContainerImmutable *p_choice) {
  std::vector<wxString> entries;
  for (unsigned int i = 0; i < p_choice->GetCount(); i++) {
    entries.push_back(p_choice->GetString(i));
  }
  return entries;
}

// The texts of the static texts, as shown.
inline std::vector<wxString> StaticTexts(wxWindow *p_window) {
  std::vector<wxString> texts;
  for (wxStaticText *text : FindAll<wxStaticText>(p_window)) {
    texts.push_back(text->GetLabelText());
  }
  return texts;
}

// Selects the entry and tells the dialog, as a choice by the user does.
inline void Choose(zlwListChoice *p_choice, int p_position) {
  p_choice->SetSelection(p_position);
  wxCommandEvent event(wxEVT_COMBOBOX, p_choice->GetId());
  event.SetEventObject(p_choice);
  event.SetInt(p_position);
  p_choice->GetEventHandler()->ProcessEvent(event);
}

inline void Choose(wxChoice *p_choice, int p_position) {
  p_choice->SetSelection(p_position);
  wxCommandEvent event(wxEVT_CHOICE, p_choice->GetId());
  event.SetEventObject(p_choice);
  event.SetInt(p_position);
  p_choice->GetEventHandler()->ProcessEvent(event);
}

// Shows the dialog modally and runs p_whileShown once it is on screen; a
// dialog still open after 10 s ends with wxID_ABORT.
inline int RunModal(wxDialog &p_dialog, const std::function<void()> &p_whileShown) {
  wxTimer guard;
  guard.Bind(wxEVT_TIMER, [&p_dialog](wxTimerEvent &) {
    if (p_dialog.IsModal()) {
      p_dialog.EndModal(wxID_ABORT);
    }
  });
  guard.StartOnce(10000);
  p_dialog.CallAfter([&p_dialog, &p_whileShown]() {
    guitest::WaitFor([&p_dialog] { return p_dialog.IsShownOnScreen(); });
    guitest::Settle(100);
    p_whileShown();
  });
  return p_dialog.ShowModal();
}

// A left click in the middle of a window.
inline void Click(wxWindow *p_window) {
  wxUIActionSimulator sim;
  sim.MouseMove(p_window->GetScreenRect().GetPosition() + p_window->GetSize() / 2);
  guitest::Settle(50);
  sim.MouseClick();
  guitest::Settle(100);
}

// The mouse over a window, which gives it the keys (no window manager).
inline void PointAt(wxWindow *p_window) {
  wxUIActionSimulator().MouseMove(p_window->GetScreenRect().GetPosition() + wxPoint(3, 3));
  guitest::Settle(50);
}

inline void Key(int p_key, int p_modifiers = wxMOD_NONE) {
  wxUIActionSimulator().Char(p_key, p_modifiers);
  guitest::Settle(60);
}

inline void Type(const wxString &p_text) {
  wxUIActionSimulator().Text(p_text.utf8_str());
  guitest::Settle(60);
}

// The button of the identifier among the dialog's controls.
inline wxWindow *Button(wxDialog &p_dialog, wxWindowID p_id) { return p_dialog.FindWindow(p_id); }

class DialogTest : public zlwtest::DocumentTest {};

} // namespace dltest

#endif // ZELVON_TESTS_GUI_DLTEST_UTIL_H
