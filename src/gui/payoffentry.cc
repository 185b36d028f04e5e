/*
 * Judges a typed payoff by a trial conversion whose number is thrown away, then marks or unmarks
 * the field; the tooltip doubles as the flag that clearing looks for.
 */
#include "gui/payoffentry.h"

#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "gui/textconv.h"
#include "libzelvon/rational.h"

using namespace Zelvon;

wxString zlwPayoffRefusal(const wxString &p_text, const wxString &p_old) {
  const wxString keeps = ": the payoff stays " + p_old;
  if (p_text.Strip(wxString::both).empty()) {
    return "No number typed" + keeps;
  }
  try {
    ToRational(ToStdString(p_text));
    return wxString();
  } catch (const Exception &) {
    // A text of 41 characters shows its first 37 and the dots, 40 in all.
    const size_t shown = 40;
    const wxString text = (p_text.length() > shown) ? p_text.Left(shown - 3) + "..." : p_text;
    return "\"" + text + "\" is not a number" + keeps;
  }
}

namespace {

void SetStatus(wxWindow *p_field, const wxString &p_text) {
  // Null when the top-level window is no frame, a dialog for instance; the status line is then
  // skipped.
  if (auto *frame = wxDynamicCast(wxGetTopLevelParent(p_field), wxFrame)) {
    if (frame->GetStatusBar() != nullptr) {
      frame->SetStatusText(p_text);
    }
  }
}

} // namespace

void zlwShowPayoffRefusal(wxTextCtrl *p_field, const wxString &p_reason) {
  p_field->SetToolTip(p_reason);
  p_field->SetBackgroundColour(wxColour(255, 220, 220));
  p_field->SetSelection(-1, -1);
  p_field->Refresh();
  SetStatus(p_field, p_reason);
}

void zlwClearPayoffRefusal(wxTextCtrl *p_field) {
  // No tooltip means no refusal to undo, so the status line keeps its present text.
  if (p_field->GetToolTip() == nullptr) {
    return;
  }
  p_field->UnsetToolTip();
  p_field->SetBackgroundColour(wxNullColour);
  SetStatus(p_field, wxString());
}
