// Building blocks of the workbench's dialogs.

#include "gui/dlcommon.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/combo.h>
#include <wx/control.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include "gui/sheet/sheet.h"
#include "gui/textconv.h"

// Makes the controls and rows that dialogs put together, and takes a dialog through its last
// steps. A constructor fills its top sizer with rows, adds the button row and then calls
// zlwFinishDialog, which fits the window to what was added. The button row names the default
// button, and the Return handler looks that button up on each key press, so the two work together
// without a shared variable.
wxStaticText *zlwCreateStaticText(wxWindow *p_parent, const wxString &p_text) {
  return new wxStaticText(p_parent, wxID_STATIC, wxControl::EscapeMnemonics(p_text));
}

namespace {

// With 5 entries, 9 becomes min(9, 4) = 4 and -1 becomes 0. An empty list has no valid position,
// so nothing is selected.
void SelectWithin(wxItemContainerImmutable *p_choice, int p_selection) {
  const int count = static_cast<int>(p_choice->GetCount());
  if (count > 0) {
    p_choice->SetSelection(std::min(std::max(p_selection, 0), count - 1));
  }
}

} // namespace

wxChoice *zlwCreateChoice(wxWindow *p_parent, const wxArrayString &p_entries, int p_selection) {
  auto *choice = new wxChoice(p_parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, p_entries);
  SelectWithin(choice, p_selection);
  return choice;
}

zlwListChoice::zlwListChoice(wxWindow *p_parent, const wxArrayString &p_entries, int p_selection)
    : wxOwnerDrawnComboBox(p_parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                           p_entries, wxCB_READONLY) {
  SelectWithin(this, p_selection);
  // The width first computed may precede the measuring of the entries.
  InvalidateBestSize();
}

void zlwListChoice::SetEntries(const wxArrayString &p_entries) {
  Set(p_entries);
  SelectWithin(this, 0);
  // The best size is cached, so without this the control would keep the width worked out for the
  // old entries.
  InvalidateBestSize();
}

wxBoxSizer *zlwCreateLabelledRow(wxWindow *p_parent, const wxString &p_label, wxWindow *p_control,
                                 const wxString &p_suffix) {
  auto *row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(zlwCreateStaticText(p_parent, p_label), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  row->Add(p_control, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  if (!p_suffix.empty()) {
    row->Add(zlwCreateStaticText(p_parent, p_suffix), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  }
  return row;
}

wxString zlwLabelOrNumber(const std::string &p_label, const wxString &p_format, int p_number) {
  return p_label.empty() ? wxString::Format(p_format, p_number) : ToWxString(p_label);
}

wxBoxSizer *zlwAddButtonRow(wxDialog *p_dialog, wxSizer *p_topSizer) {
  auto *row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxButton(p_dialog, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
  auto *ok = new wxButton(p_dialog, wxID_OK, _("OK"));
  ok->SetDefault();
  row->Add(ok, 0, wxALL, 5);
  p_topSizer->Add(row, 0, wxALL | wxALIGN_RIGHT, 5);
  return row;
}

namespace {

// Whether the window with the keyboard, inside p_dialog, uses Return.
bool TakesReturn(const wxWindow *p_focus, const wxDialog *p_dialog) {
  // With no focused window there is no control to claim the key, so the default button gets it.
  if (p_focus == nullptr) {
    return false;
  }
  // A focused Cancel button must be pressed itself, not OK in its place.
  if (dynamic_cast<const wxAnyButton *>(p_focus) != nullptr) {
    return true;
  }
  // Style bits are reused between control classes, so a set bit proves nothing until the cast
  // confirms a text control.
  if (p_focus->HasFlag(wxTE_PROCESS_ENTER) || p_focus->HasFlag(wxTE_MULTILINE)) {
    return dynamic_cast<const wxTextCtrl *>(p_focus) != nullptr;
  }
  // The focus may be on an inner window, such as a cell's editor, so the parents are searched too.
  // The nearest sheet or drop-down decides; the dialog itself is not examined.
  for (const wxWindow *window = p_focus; window != nullptr && window != p_dialog;
       window = window->GetParent()) {
    if (auto *sheet = dynamic_cast<const zlwSheet *>(window)) {
      return sheet->IsCellEditControlShown();
    }
    // An open list of a drop-down takes its entry.
    if (auto *combo = dynamic_cast<const wxComboCtrl *>(window)) {
      return combo->IsPopupShown();
    }
  }
  return false;
}

} // namespace

void zlwReturnPressesDefault(wxDialog *p_dialog) {
  // The toolkit sends this event before the focused control sees the key, which is what lets the
  // dialog act first. The captured pointer can't outlive the dialog, as the binding belongs to the
  // dialog itself.
  p_dialog->Bind(wxEVT_CHAR_HOOK, [p_dialog](wxKeyEvent &p_event) {
    const int key = p_event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !p_event.HasAnyModifiers() &&
        !TakesReturn(wxWindow::FindFocus(), p_dialog)) {
      auto *button = dynamic_cast<wxButton *>(p_dialog->GetDefaultItem());
      if (button != nullptr && button->IsEnabled() && button->IsShownOnScreen()) {
        // Sent through the button as a real click would be, so handlers bound to the button or to
        // the dialog both run. Returning without Skip() uses up the key.
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        return;
      }
    }
    // Passes on other keys, and a Return that was not used here; without it no control in the
    // dialog could be typed in.
    p_event.Skip();
  });
}

void zlwFinishDialog(wxDialog *p_dialog, wxSizer *p_topSizer) {
  zlwReturnPressesDefault(p_dialog);
  p_dialog->SetSizer(p_topSizer);
  p_topSizer->Fit(p_dialog);
  p_topSizer->SetSizeHints(p_dialog);
  p_dialog->Layout();
  // Centring uses the final size, so it follows the fitting.
  p_dialog->CenterOnParent();
}

wxString zlwChosenPath(const wxFileDialog &p_dialog) {
  const wxString path = p_dialog.GetPath();
  return path.empty() ? wxFileName(p_dialog.GetDirectory(), p_dialog.GetFilename()).GetFullPath()
                      : path;
}
