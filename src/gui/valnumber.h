// zlwNumberValidator: a validator for a one-line text control that holds a
// number in the workbench's exact notation: an optional leading "-",
// decimal digits, and at most one "." or one "/".
//
// Three duties, each usable alone: a keystroke filter (OnChar) that refuses
// characters that cannot stand where they would go; a check of the whole
// text (Validate) against that form and optional exact bounds, which
// explains a refusal in a message box and gives the control the focus; and
// the transfer of the text to and from a string the creator owns. The
// control is taken to be a wxTextCtrl. The bound string must outlive every
// copy of the validator; the toolkit keeps a copy per control.

#ifndef ZELVON_GUI_VALNUMBER_H
#define ZELVON_GUI_VALNUMBER_H

#include <wx/textctrl.h>
#include <wx/validate.h>

#include "libzelvon/rational.h"

class zlwNumberValidator : public wxValidator {
public:
  // No bounds.
  explicit zlwNumberValidator(wxString *p_value);
  // A lower bound only.
  zlwNumberValidator(wxString *p_value, const Zelvon::Rational &p_min);
  zlwNumberValidator(wxString *p_value, const Zelvon::Rational &p_min,
                     const Zelvon::Rational &p_max);
  zlwNumberValidator(const zlwNumberValidator &p_other);
  ~zlwNumberValidator() override = default;

  bool Copy(const zlwNumberValidator &p_other);
  wxObject *Clone() const override { return new zlwNumberValidator(*this); }

  // Refuses (consumes, with the bell unless validators are silent) a
  // character that is not a digit, ".", "-" or "/", a second "." or "/",
  // a "/" with nothing but an optional "-" before it, and a "-" anywhere but
  // at the start; control keys and the toolkit's special keys pass.
  void OnChar(wxKeyEvent &p_event);
  // The whole-text check; p_parent is the parent of the message boxes.
  // False without a message when no string is bound; true for a disabled
  // control.
  bool Validate(wxWindow *p_parent) override;
  bool TransferToWindow() override;
  bool TransferFromWindow() override;

  // Whether a text has the form of a number: an optional "-" at the start,
  // digits, and at most one "." or one "/" (the "/" after a digit and not
  // at the end); the empty text passes, any other text needs a digit.
  static bool HasNumberForm(const wxString &p_text);

private:
  wxTextCtrl *GetTextCtrl() const { return dynamic_cast<wxTextCtrl *>(GetWindow()); }
  void Refuse() const;
  bool Report(wxWindow *p_parent, wxTextCtrl *p_control, const wxString &p_message) const;

  wxString *m_stringValue = nullptr;
  bool m_hasMin = false, m_hasMax = false;
  Zelvon::Rational m_minValue, m_maxValue;

  wxDECLARE_EVENT_TABLE();
};

#endif // ZELVON_GUI_VALNUMBER_H
