// Cell editors of a zlwSheet: the objects that put a control over a cell
// while it is being edited.
//
// An editor is a zlwSheetCellEditorRefData, held by the reference-counted
// handle zlwSheetCellEditor, like renderers. The sheet opens an editor on
// its grid cursor (EnableCellEditControl): it calls CreateEditor, which
// makes the control as a child of the sheet, then SetSize and BeginEdit; it
// reads GetValue when the edit closes and removes the control itself. The
// control belongs to the sheet, which takes the control's key presses first:
// Enter and Escape end the edit, Tab and Shift-Tab go to the sheet's own
// key-down handlers (a derived sheet may take them); other keys reach the
// control. A key typed on a cell that is not being edited starts an editor
// when IsAcceptedKey says so; the sheet then passes it to StartingKey, and an
// editor that skips that key is closed again unchanged.
//
// The text editor (a one-line wxTextCtrl) and the check-box editor are the
// kit's; every editor class is registered by class name.

#ifndef ZELVON_GUI_SHEET_SHEETEDITOR_H
#define ZELVON_GUI_SHEET_SHEETEDITOR_H

#include <memory>

#include <wx/event.h>
#include <wx/object.h>
#include <wx/window.h>

#include "gui/sheet/sheetcoords.h"

class wxCheckBox;
class wxTextCtrl;
class zlwSheet;
class zlwSheetCellAttr;

class zlwSheetCellEditorRefData : public wxObject {
public:
  zlwSheetCellEditorRefData() = default;
  ~zlwSheetCellEditorRefData() override = default;

  // Creates the control as a child of p_parent (the sheet) and records it
  // with SetControl. p_evtHandler is the sheet, for editors that want to
  // route further events of their control to it; the kit's editors do not.
  // The base class creates nothing.
  virtual void CreateEditor(wxWindow *p_parent, wxWindowID p_id, wxEvtHandler *p_evtHandler,
                            zlwSheet *p_sheet);
  bool IsCreated() const { return m_control != nullptr; }
  wxWindow *GetControl() const { return m_control; }
  void SetControl(wxWindow *p_control) { m_control = p_control; }

  // Places the control over p_rect (the sheet window's coordinates); the
  // kit's editors also take the attribute's font and colours.
  virtual void SetSize(const wxRect &p_rect, const zlwSheetCellAttr &p_attr);
  // Shows the cell's value in the control and gives it the focus.
  virtual void BeginEdit(const zlwSheetCoords &p_coords, zlwSheet *p_sheet);
  // The value the control holds.
  virtual wxString GetValue() const;

  // Whether a key typed on a cell that is not being edited starts this
  // editor; the base accepts any key without Control or Alt.
  virtual bool IsAcceptedKey(wxKeyEvent &p_event);
  // Handles the key that started the editor; the base skips it.
  virtual void StartingKey(wxKeyEvent &p_event);
  // Called when a click on the cell started the editor; the base does nothing.
  virtual void StartingClick();

  virtual zlwSheetCellEditorRefData *Clone() const;
  // Copies settings from another editor; the kit's editors have none.
  virtual bool Copy(const zlwSheetCellEditorRefData &p_other);

protected:
  wxWindow *m_control = nullptr;

private:
  wxDECLARE_DYNAMIC_CLASS(zlwSheetCellEditorRefData);
};

// A one-line text field that starts with the cell's text, all of it
// selected; a typed character that starts it replaces the text.
class zlwSheetCellTextEditorRefData : public zlwSheetCellEditorRefData {
public:
  void CreateEditor(wxWindow *p_parent, wxWindowID p_id, wxEvtHandler *p_evtHandler,
                    zlwSheet *p_sheet) override;
  void SetSize(const wxRect &p_rect, const zlwSheetCellAttr &p_attr) override;
  void BeginEdit(const zlwSheetCoords &p_coords, zlwSheet *p_sheet) override;
  wxString GetValue() const override;
  // The base test and a printable character.
  bool IsAcceptedKey(wxKeyEvent &p_event) override;
  void StartingKey(wxKeyEvent &p_event) override;
  zlwSheetCellEditorRefData *Clone() const override;

  wxTextCtrl *GetTextCtrl() const;

private:
  wxDECLARE_DYNAMIC_CLASS(zlwSheetCellTextEditorRefData);
};

// A check box: "1" when ticked, "0" when not. A click or the space bar
// that starts it flips it.
class zlwSheetCellBoolEditorRefData : public zlwSheetCellEditorRefData {
public:
  void CreateEditor(wxWindow *p_parent, wxWindowID p_id, wxEvtHandler *p_evtHandler,
                    zlwSheet *p_sheet) override;
  void SetSize(const wxRect &p_rect, const zlwSheetCellAttr &p_attr) override;
  void BeginEdit(const zlwSheetCoords &p_coords, zlwSheet *p_sheet) override;
  wxString GetValue() const override;
  // The base test and the space bar.
  bool IsAcceptedKey(wxKeyEvent &p_event) override;
  void StartingKey(wxKeyEvent &p_event) override;
  void StartingClick() override;
  zlwSheetCellEditorRefData *Clone() const override;

  wxCheckBox *GetCheckBox() const;

private:
  wxDECLARE_DYNAMIC_CLASS(zlwSheetCellBoolEditorRefData);
};

// A shared handle of an editor; a default handle holds none.
class zlwSheetCellEditor {
public:
  zlwSheetCellEditor() = default;
  // Takes ownership of p_data.
  explicit zlwSheetCellEditor(zlwSheetCellEditorRefData *p_data) : m_data(p_data) {}

  bool IsOk() const { return static_cast<bool>(m_data); }
  zlwSheetCellEditorRefData *GetRefData() const { return m_data.get(); }
  zlwSheetCellEditorRefData *operator->() const { return m_data.get(); }

  bool operator==(const zlwSheetCellEditor &p_other) const { return m_data == p_other.m_data; }
  bool operator!=(const zlwSheetCellEditor &p_other) const { return m_data != p_other.m_data; }

private:
  std::shared_ptr<zlwSheetCellEditorRefData> m_data;
};

#endif // ZELVON_GUI_SHEET_SHEETEDITOR_H
