/*
 * Puts a label and a text field into one sizer and shows one of them at a time; what the sizer
 * shows is the only record of the mode. Label and field keep separate copies of the text: starting
 * an edit copies the label to the field, accepting it copies the field back. A press on the label
 * reaches the panel as a queued click, and the panel passes it on under its own identifier.
 */
#include "gui/edittext.h"

#include <wx/sizer.h>

//----------------------------------------------------------------------------
//                          zlwStaticTextButton
//----------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(zlwStaticTextButton, wxStaticText)
  EVT_LEFT_DOWN(zlwStaticTextButton::OnLeftClick)
wxEND_EVENT_TABLE()
// clang-format on

zlwStaticTextButton::zlwStaticTextButton(wxWindow *p_parent, int, const wxString &p_label,
                                         const wxPoint &p_position, const wxSize &p_size,
                                         long p_style)
    : wxStaticText(p_parent, wxID_ANY, wxEmptyString, p_position, p_size, p_style) {
  // Set here and not through the base constructor, which would read "&" as a mnemonic mark;
  // SetLabelText escapes it.
  SetLabelText(p_label);
}

void zlwStaticTextButton::OnLeftClick(wxMouseEvent &p_event) {
  wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, GetId());
  if (GetParent()) {
    GetParent()->GetEventHandler()->AddPendingEvent(click);
  }
  // Lets the toolkit's own handling of the press go on.
  p_event.Skip();
}

//----------------------------------------------------------------------------
//                            zlwEditableText
//----------------------------------------------------------------------------

zlwEditableText::zlwEditableText(wxWindow *p_parent, int p_id, const wxString &p_value,
                                 const wxPoint &p_position, const wxSize &p_size)
    : wxPanel(p_parent, p_id, p_position, p_size) {
  m_staticText = new zlwStaticTextButton(this, wxID_ANY, p_value, wxPoint(0, 0), p_size, 0);
  Bind(wxEVT_COMMAND_BUTTON_CLICKED, &zlwEditableText::OnClick, this, m_staticText->GetId());

  // Without wxTE_PROCESS_ENTER the field sends no text-enter event, and OnAccept would not run.
  m_textCtrl = new wxTextCtrl(this, wxID_ANY, p_value, wxPoint(0, 0), p_size, wxTE_PROCESS_ENTER);
  Bind(wxEVT_COMMAND_TEXT_ENTER, &zlwEditableText::OnAccept, this, m_textCtrl->GetId());

  auto *sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_staticText, 1, wxALIGN_CENTER, 0);
  // wxEXPAND alone: the toolkit refuses a vertical alignment beside it.
  sizer->Add(m_textCtrl, 1, wxEXPAND, 0);
  sizer->Hide(m_textCtrl);
  SetSizer(sizer);
  Layout();
}

bool zlwEditableText::IsEditing() const { return GetSizer()->IsShown(m_textCtrl); }

void zlwEditableText::BeginEdit() {
  // GetLabelText undoes the escaping of SetLabelText, so "A&B" comes back as "A&B" and not as
  // "A&&B".
  m_textCtrl->SetValue(m_staticText->GetLabelText());
  m_textCtrl->SetSelection(-1, -1);
  GetSizer()->Hide(m_staticText);
  GetSizer()->Show(m_textCtrl);
  // Hide and Show only mark the sizer's items; the layout gives the field its place. The focus
  // comes last because a hidden field cannot take it.
  GetSizer()->Layout();
  m_textCtrl->SetFocus();
}

void zlwEditableText::EndEdit(bool p_accept) {
  if (p_accept) {
    m_staticText->SetLabelText(m_textCtrl->GetValue());
  }
  // Without p_accept the typed text stays in the hidden field, but the next BeginEdit overwrites
  // it with the label's text.
  GetSizer()->Hide(m_textCtrl);
  GetSizer()->Show(m_staticText);
  GetSizer()->Layout();
}

wxString zlwEditableText::GetValue() const {
  return IsEditing() ? m_textCtrl->GetValue() : m_staticText->GetLabelText();
}

void zlwEditableText::SetValue(const wxString &p_value) {
  m_textCtrl->SetValue(p_value);
  m_staticText->SetLabelText(p_value);
}

void zlwEditableText::SetLabelValue(const wxString &p_value) {
  m_staticText->SetLabelText(p_value);
}

bool zlwEditableText::SetForegroundColour(const wxColour &p_colour) {
  m_staticText->SetForegroundColour(p_colour);
  m_textCtrl->SetForegroundColour(p_colour);
  return true;
}

bool zlwEditableText::SetBackgroundColour(const wxColour &p_colour) {
  m_staticText->SetBackgroundColour(p_colour);
  m_textCtrl->SetBackgroundColour(p_colour);
  return true;
}

bool zlwEditableText::SetFont(const wxFont &p_font) {
  m_staticText->SetFont(p_font);
  m_textCtrl->SetFont(p_font);
  return true;
}

void zlwEditableText::PostToParent(wxEventType p_type) {
  if (GetParent()) {
    // The event carries no text, so the parent has to ask GetValue for it.
    wxCommandEvent event(p_type, GetId());
    GetParent()->GetEventHandler()->AddPendingEvent(event);
  }
}

void zlwEditableText::OnClick(wxCommandEvent &) { PostToParent(wxEVT_COMMAND_BUTTON_CLICKED); }

void zlwEditableText::OnAccept(wxCommandEvent &) {
  // When the parent handles the queued event the edit is already over: GetValue then reads the
  // label, which holds the accepted text.
  EndEdit(true);
  PostToParent(wxEVT_COMMAND_TEXT_ENTER);
}
