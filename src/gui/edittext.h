// zlwEditableText: a label that turns into a one-line text field in the
// same place, for the player names of both player toolbars.
//
// A left press on the label does not start editing: the control posts a
// button-click event with its own identifier to its parent, which decides
// (and calls BeginEdit). Enter in the field ends the edit keeping the text
// and posts a text-enter event with the control's identifier to the
// parent; the parent may also end the edit itself (EndEdit). Both events
// are queued (AddPendingEvent), so the parent handles them after the
// control's handler has returned. Losing the focus does not end an edit.
// The control validates nothing. Texts are shown as they are: "&" is no
// mnemonic.
//
// zlwStaticTextButton is the label part: a static text that reports a left
// press to its parent as a button click with its own identifier.

#ifndef ZELVON_GUI_EDITTEXT_H
#define ZELVON_GUI_EDITTEXT_H

#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

class zlwStaticTextButton : public wxStaticText {
public:
  // The window takes an identifier of the toolkit's, whatever p_id says;
  // owners read it back with GetId().
  zlwStaticTextButton(wxWindow *p_parent, int p_id, const wxString &p_label,
                      const wxPoint &p_position = wxDefaultPosition,
                      const wxSize &p_size = wxDefaultSize, long p_style = 0);
  ~zlwStaticTextButton() override = default;

  void OnLeftClick(wxMouseEvent &p_event);

private:
  wxDECLARE_EVENT_TABLE();
};

class zlwEditableText : public wxPanel {
public:
  zlwEditableText(wxWindow *p_parent, int p_id, const wxString &p_value,
                  const wxPoint &p_position = wxDefaultPosition,
                  const wxSize &p_size = wxDefaultSize);
  ~zlwEditableText() override = default;

  // Whether the text field is shown.
  bool IsEditing() const;
  // Shows the field with the label's text, all selected, and gives it the focus.
  void BeginEdit();
  // Shows the label again; with p_accept it takes the field's text first.
  void EndEdit(bool p_accept);
  // The field's text while editing, the label's otherwise.
  wxString GetValue() const;
  // Sets the field's and the label's text; the mode stays.
  void SetValue(const wxString &p_value);
  // Sets the label's text alone: a field being edited keeps what was typed.
  void SetLabelValue(const wxString &p_value);

  // Apply to the label and the field; the panel's own colours and font stay.
  bool SetForegroundColour(const wxColour &p_colour) override;
  bool SetBackgroundColour(const wxColour &p_colour) override;
  bool SetFont(const wxFont &p_font) override;

  void OnClick(wxCommandEvent &);
  void OnAccept(wxCommandEvent &);

private:
  void PostToParent(wxEventType p_type);

  zlwStaticTextButton *m_staticText;
  wxTextCtrl *m_textCtrl;
};

#endif // ZELVON_GUI_EDITTEXT_H
