/*
 * Edits a cell's value in a native wxWidgets control: a one-line text field or a check box, on a
 * base that copes with having no control. They share m_control, which stays null until
 * CreateEditor has made the control and passed it to SetControl. SetSize then places it and
 * BeginEdit loads the cell's value. StartingKey and StartingClick change that loaded value, so
 * they have to run after BeginEdit. GetValue turns the control's state back into text; nothing
 * here writes to the sheet.
 */
#include "gui/sheet/sheeteditor.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "gui/sheet/sheet.h"

wxIMPLEMENT_DYNAMIC_CLASS(zlwSheetCellEditorRefData, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(zlwSheetCellTextEditorRefData, zlwSheetCellEditorRefData);
wxIMPLEMENT_DYNAMIC_CLASS(zlwSheetCellBoolEditorRefData, zlwSheetCellEditorRefData);

//----------------------------------------------------------------------------
//                           The editor base
//----------------------------------------------------------------------------

void zlwSheetCellEditorRefData::CreateEditor(wxWindow *, wxWindowID, wxEvtHandler *, zlwSheet *) {}

void zlwSheetCellEditorRefData::SetSize(const wxRect &p_rect, const zlwSheetCellAttr &) {
  if (m_control) {
    m_control->SetSize(p_rect);
  }
}

void zlwSheetCellEditorRefData::BeginEdit(const zlwSheetCoords &, zlwSheet *) {
  if (m_control) {
    m_control->SetFocus();
  }
}

wxString zlwSheetCellEditorRefData::GetValue() const { return wxString(); }

bool zlwSheetCellEditorRefData::IsAcceptedKey(wxKeyEvent &p_event) {
  return !p_event.ControlDown() && !p_event.AltDown();
}

void zlwSheetCellEditorRefData::StartingKey(wxKeyEvent &p_event) { p_event.Skip(); }

void zlwSheetCellEditorRefData::StartingClick() {}

zlwSheetCellEditorRefData *zlwSheetCellEditorRefData::Clone() const {
  return new zlwSheetCellEditorRefData;
}

bool zlwSheetCellEditorRefData::Copy(const zlwSheetCellEditorRefData &) { return true; }

namespace {

// Applies the cell's font and colours to an editor's control.
void TakeLook(wxWindow *p_control, const zlwSheetCellAttr &p_attr) {
  p_control->SetFont(p_attr.GetFont());
  p_control->SetForegroundColour(p_attr.GetForegroundColour());
  p_control->SetBackgroundColour(p_attr.GetBackgroundColour());
}

} // namespace

//----------------------------------------------------------------------------
//                             Text editor
//----------------------------------------------------------------------------

void zlwSheetCellTextEditorRefData::CreateEditor(wxWindow *p_parent, wxWindowID p_id,
                                                 wxEvtHandler *, zlwSheet *) {
  // Two-step creation lets Hide run before the native window exists; a control created in one step
  // would be visible at its default position first.
  auto *text = new wxTextCtrl;
  text->Hide(); // created hidden; the sheet shows it once in place
  // Tab must reach the control's key handlers rather than move the focus.
  text->Create(p_parent, p_id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB | wxBORDER_NONE);
  // Only the pointer is kept, as the parent window owns the control. IsCreated tests this pointer,
  // so it has to be reset when the control is destroyed.
  SetControl(text);
}

wxTextCtrl *zlwSheetCellTextEditorRefData::GetTextCtrl() const {
  return dynamic_cast<wxTextCtrl *>(m_control);
}

void zlwSheetCellTextEditorRefData::SetSize(const wxRect &p_rect, const zlwSheetCellAttr &p_attr) {
  if (m_control) {
    TakeLook(m_control, p_attr);
    m_control->SetSize(p_rect);
  }
}

void zlwSheetCellTextEditorRefData::BeginEdit(const zlwSheetCoords &p_coords, zlwSheet *p_sheet) {
  if (wxTextCtrl *text = GetTextCtrl()) {
    // ChangeValue, unlike SetValue, sends no text event, so loading the cell is not reported as
    // typing.
    text->ChangeValue(p_sheet->GetCellValue(p_coords));
    text->SetSelection(-1, -1);
    text->SetFocus();
  }
}

wxString zlwSheetCellTextEditorRefData::GetValue() const {
  const wxTextCtrl *text = GetTextCtrl();
  return text ? text->GetValue() : wxString();
}

bool zlwSheetCellTextEditorRefData::IsAcceptedKey(wxKeyEvent &p_event) {
  const wxChar key = p_event.GetUnicodeKey();
  // GetUnicodeKey gives WXK_NONE for keys without a character, such as the arrows; codes below 32
  // and 127 are control characters. So 'a' (97) passes and Tab (9) does not.
  return zlwSheetCellEditorRefData::IsAcceptedKey(p_event) && key != WXK_NONE && key >= 32 &&
         key != 127;
}

void zlwSheetCellTextEditorRefData::StartingKey(wxKeyEvent &p_event) {
  wxTextCtrl *text = GetTextCtrl();
  const wxChar key = p_event.GetUnicodeKey();
  // Repeats the character test of IsAcceptedKey. Keep the two in step, or a key could open the
  // editor and then be skipped, which closes it again.
  if (!text || key == WXK_NONE || key < 32 || key == 127) {
    p_event.Skip();
    return;
  }
  // Replaces what BeginEdit loaded: 'x' typed on a cell with "old" leaves "x", with the caret
  // behind it so that the next character follows.
  text->ChangeValue(wxString(key));
  text->SetInsertionPointEnd();
}

// The clone gets no control: its m_control starts null, so it needs its own CreateEditor call
// before it can edit.
zlwSheetCellEditorRefData *zlwSheetCellTextEditorRefData::Clone() const {
  return new zlwSheetCellTextEditorRefData;
}

//----------------------------------------------------------------------------
//                           Check-box editor
//----------------------------------------------------------------------------

void zlwSheetCellBoolEditorRefData::CreateEditor(wxWindow *p_parent, wxWindowID p_id,
                                                 wxEvtHandler *, zlwSheet *) {
  auto *box = new wxCheckBox;
  box->Hide();
  box->Create(p_parent, p_id, wxEmptyString);
  SetControl(box);
}

wxCheckBox *zlwSheetCellBoolEditorRefData::GetCheckBox() const {
  return dynamic_cast<wxCheckBox *>(m_control);
}

void zlwSheetCellBoolEditorRefData::SetSize(const wxRect &p_rect, const zlwSheetCellAttr &p_attr) {
  if (!m_control) {
    return;
  }
  m_control->SetBackgroundColour(p_attr.GetBackgroundColour());
  const wxSize best = m_control->GetBestSize();
  // Centres the box at its natural size: a 16 by 16 box in a 100 by 20 cell at 0, 0 lands at 42,
  // 2. In a cell smaller than the box the offset turns negative, and Intersect cuts the box back
  // to the cell.
  wxRect box(p_rect.x + (p_rect.width - best.x) / 2, p_rect.y + (p_rect.height - best.y) / 2,
             best.x, best.y);
  m_control->SetSize(box.Intersect(p_rect));
}

void zlwSheetCellBoolEditorRefData::BeginEdit(const zlwSheetCoords &p_coords, zlwSheet *p_sheet) {
  if (wxCheckBox *box = GetCheckBox()) {
    box->SetValue(zlwSheetCellBoolRendererRefData::IsTicked(p_sheet->GetCellValue(p_coords)));
    box->SetFocus();
  }
}

wxString zlwSheetCellBoolEditorRefData::GetValue() const {
  const wxCheckBox *box = GetCheckBox();
  // Without a control the answer is "0", not an empty string as in the text editor.
  return box && box->GetValue() ? "1" : "0";
}

bool zlwSheetCellBoolEditorRefData::IsAcceptedKey(wxKeyEvent &p_event) {
  return zlwSheetCellEditorRefData::IsAcceptedKey(p_event) && p_event.GetUnicodeKey() == ' ';
}

void zlwSheetCellBoolEditorRefData::StartingKey(wxKeyEvent &p_event) {
  if (p_event.GetUnicodeKey() == ' ') {
    StartingClick();
  } else {
    p_event.Skip();
  }
}

void zlwSheetCellBoolEditorRefData::StartingClick() {
  if (wxCheckBox *box = GetCheckBox()) {
    // Flips the state that BeginEdit loaded: a box it ticked ends up unticked, and GetValue then
    // gives "0".
    box->SetValue(!box->GetValue());
  }
}

zlwSheetCellEditorRefData *zlwSheetCellBoolEditorRefData::Clone() const {
  return new zlwSheetCellBoolEditorRefData;
}
