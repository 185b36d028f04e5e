/*
 * Keeps a text control to an exact number in stages. Typed characters are filtered one at a time,
 * but pasted text does not come that way, so validation judges the whole text again: first its
 * form, then its conversion to a rational, then the optional bounds. The two transfers copy the
 * text as it stands and check nothing but that string and control exist, so validation has to run
 * before the text is taken over. Copies of a validator share the creator's string through one
 * pointer.
 */
#include "gui/valnumber.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "gui/textconv.h"

// clang-format off
wxBEGIN_EVENT_TABLE(zlwNumberValidator, wxValidator)
  EVT_CHAR(zlwNumberValidator::OnChar)
wxEND_EVENT_TABLE()
// clang-format on

zlwNumberValidator::zlwNumberValidator(wxString *p_value) : m_stringValue(p_value) {}

zlwNumberValidator::zlwNumberValidator(wxString *p_value, const Zelvon::Rational &p_min)
    : m_stringValue(p_value), m_hasMin(true), m_minValue(p_min) {}

// Both bounds are inclusive. p_min must not exceed p_max, which is not checked here: no number
// could then pass.
zlwNumberValidator::zlwNumberValidator(wxString *p_value, const Zelvon::Rational &p_min,
                                       const Zelvon::Rational &p_max)
    : m_stringValue(p_value), m_hasMin(true), m_hasMax(true), m_minValue(p_min), m_maxValue(p_max) {
}

// The base starts out default-built because Copy also copies the base part. Clone comes through
// here, so a new member must be added to Copy or the control's copy loses it.
zlwNumberValidator::zlwNumberValidator(const zlwNumberValidator &p_other) : wxValidator() {
  Copy(p_other);
}

bool zlwNumberValidator::Copy(const zlwNumberValidator &p_other) {
  wxValidator::Copy(p_other);
  m_stringValue = p_other.m_stringValue;
  m_hasMin = p_other.m_hasMin;
  m_hasMax = p_other.m_hasMax;
  m_minValue = p_other.m_minValue;
  m_maxValue = p_other.m_maxValue;
  return true;
}

namespace {

// ASCII digits only; digits of other scripts are refused, both when typed and in the whole text.
bool IsDigit(wxUniChar p_char) { return p_char >= '0' && p_char <= '9'; }

} // namespace

void zlwNumberValidator::Refuse() const {
  // Not skipping the event keeps the character out of the control.
  if (!wxValidator::IsSilent()) {
    wxBell();
  }
}

void zlwNumberValidator::OnChar(wxKeyEvent &p_event) {
  if (!GetWindow()) {
    p_event.Skip();
    return;
  }
  // Decide on the character itself: a key beyond Latin-1 has the key code 0,
  // and only keys without a character (arrows, Home, function keys) have no
  // Unicode value.
  const int key = p_event.GetUnicodeKey();
  // Backspace, Tab and Enter are below 32 and Delete is 127. They must be skipped on, or the
  // control could not be edited or left.
  if (key == WXK_NONE || key < 32 || key == 127) {
    p_event.Skip();
    return;
  }
  if (!IsDigit(key) && key != '.' && key != '-' && key != '/') {
    Refuse();
    return;
  }
  wxTextCtrl *control = GetTextCtrl();
  if (!control) {
    p_event.Skip();
    return;
  }
  const wxString text = control->GetValue();
  if ((key == '.' || key == '/') && (text.Contains(".") || text.Contains("/"))) {
    Refuse();
    return;
  }
  if (key == '/') {
    const long position = control->GetInsertionPoint();
    // A "/" needs a numerator before it: refused at the very start, and also right after a lone
    // "-".
    if (position == 0 || (position == 1 && text == "-")) {
      Refuse();
      return;
    }
  }
  if (key == '-') {
    long from = 0, to = 0;
    control->GetSelection(&from, &to);
    // Typing replaces a selection, so its start is where the "-" will land. With all of "25"
    // selected the start is 0 and the key passes, even if the caret stands at the end.
    const long start = from == to ? control->GetInsertionPoint() : from;
    if (start != 0) {
      Refuse();
      return;
    }
  }
  p_event.Skip();
}

bool zlwNumberValidator::HasNumberForm(const wxString &p_text) {
  bool digitSeen = false, pointSeen = false;
  for (size_t i = 0; i < p_text.length(); i++) {
    const wxUniChar c = p_text[i];
    if (IsDigit(c)) {
      digitSeen = true;
    } else if (c == '.' && !pointSeen) {
      pointSeen = true;
    } else if (c == '/' && !pointSeen && digitSeen) {
      // pointSeen covers "." and "/" together, so "1/2" passes while "1.5/2" and "1/2/3" fail at
      // the second mark.
      pointSeen = true;
    } else if (!(c == '-' && i == 0)) {
      return false;
    }
  }
  // A text without a digit ("-", ".", "-.") is no number; the empty text is.
  return p_text.empty() || (digitSeen && p_text.Last() != '/');
}

// The result is false in all cases, so Validate can return it directly. The focus is set after the
// message box has closed, which puts the user back at the refused text.
bool zlwNumberValidator::Report(wxWindow *p_parent, wxTextCtrl *p_control,
                                const wxString &p_message) const {
  wxMessageBox(p_message, _("Error"), wxOK | wxICON_EXCLAMATION, p_parent);
  p_control->SetFocus();
  return false;
}

bool zlwNumberValidator::Validate(wxWindow *p_parent) {
  wxTextCtrl *control = GetTextCtrl();
  if (!m_stringValue || !control) {
    return false;
  }
  if (!control->IsEnabled()) {
    return true;
  }
  const wxString text = control->GetValue();
  const wxString opening = "The value " + text + " in " + control->GetName();
  Zelvon::Rational value;
  try {
    if (!HasNumberForm(text)) {
      throw Zelvon::ValueException();
    }
    // Texts of the right form can still be no number: "1/0", or a decimal
    // beyond the range of a double.
    value = Zelvon::ToNumber(ToStdString(text));
  } catch (const Zelvon::Exception &) {
    return Report(p_parent, control, opening + " is not a valid number.");
  }
  // Compared as exact rationals, without rounding; a value equal to a bound passes.
  const bool below = m_hasMin && value < m_minValue;
  const bool above = m_hasMax && value > m_maxValue;
  if (!below && !above) {
    return true;
  }
  // With two bounds the message names the whole range; with one, only that bound can have failed.
  if (m_hasMin && m_hasMax) {
    return Report(p_parent, control,
                  opening + " is out of the range [" + ToWxString(Zelvon::ToText(m_minValue)) +
                      ", " + ToWxString(Zelvon::ToText(m_maxValue)) + "].");
  }
  return Report(p_parent, control,
                below
                    ? opening + " is less than " + ToWxString(Zelvon::ToText(m_minValue)) + "."
                    : opening + " is greater than " + ToWxString(Zelvon::ToText(m_maxValue)) + ".");
}

bool zlwNumberValidator::TransferToWindow() {
  wxTextCtrl *control = GetTextCtrl();
  if (!m_stringValue || !control) {
    return false;
  }
  control->SetValue(*m_stringValue);
  return true;
}

// The text is stored as typed, so "2/4" stays "2/4" and is not reduced.
bool zlwNumberValidator::TransferFromWindow() {
  wxTextCtrl *control = GetTextCtrl();
  if (!m_stringValue || !control) {
    return false;
  }
  *m_stringValue = control->GetValue();
  return true;
}
