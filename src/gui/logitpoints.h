// The points of a logit branch as a table, and the dialog that shows the
// points of a strategic branch.
//
// zlwLogitPointSheet: what both point tables share (the tree's,
// zlwLogitBehavList in dlefglogit.h, and the table's below): one row per
// point, numbered from 1 on the row labels under "#", the lambda in column
// 0 under "Lambda" and one column per component after it, headed in the
// colour of the component's player. Labels are bold and centred, values
// right-aligned in the document's number of decimals at the moment the
// sheet asks, each in its column's colour; nothing can be selected or
// edited, and no cursor is drawn. Every text and attribute is computed
// when the sheet asks for it.
//
// LogitMixedSheet: the table's points, one row per point of the branch as
// it is when the table is built, a column per strategy (global strategy
// index) headed "player: strategy" by the player's number. Nothing is
// stored; a cell costs a walk over the game's strategies up to its column.
//
// LogitBranchDialog: the modal dialog "Logit equilibrium correspondence"
// with the table and an OK button. The branch must outlive both.

#ifndef ZELVON_GUI_LOGITPOINTS_H
#define ZELVON_GUI_LOGITPOINTS_H

#include <wx/dialog.h>

#include "gui/sheet/sheet.h"

class LogitMixedBranch;
class zlwGameDocument;

class zlwLogitPointSheet : public zlwSheet {
public:
  wxString GetCellValue(const zlwSheetCoords &p_coords) override;
  zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords,
                           zlwSheetAttr_Type p_type = zlwSHEET_AttrAny) const override;
  void DrawCursorCellHighlight(wxDC &, const zlwSheetCellAttr &) override {}

protected:
  // A sheet of p_rows points and p_cols columns, lambda's included.
  zlwLogitPointSheet(wxWindow *p_parent, zlwGameDocument *p_doc, int p_rows, int p_cols);

  // The heading of a component's column (from 1).
  virtual wxString ColumnLabel(int p_col) const = 0;
  // The colour of a column's player; black for none (lambda's column).
  virtual wxColour ColumnColour(int p_col) const = 0;
  // The lambda (column 0) or component of point p_row (from 0); false
  // where the sheet holds no such value.
  virtual bool GetValue(int p_row, int p_col, double &p_value) const = 0;
  // What a value cell's look adds to the shared one.
  virtual void AddCellLook(zlwSheetCellAttr &, int /*p_col*/) const {}

  zlwGameDocument *m_doc;
  wxFont m_labelFont, m_cellFont;
};

class LogitMixedSheet : public zlwLogitPointSheet {
public:
  LogitMixedSheet(wxWindow *p_parent, zlwGameDocument *p_doc, LogitMixedBranch &p_branch);

private:
  wxString ColumnLabel(int p_col) const override;
  wxColour ColumnColour(int p_col) const override;
  bool GetValue(int p_row, int p_col, double &p_value) const override;

  LogitMixedBranch &m_branch;
};

class LogitBranchDialog : public wxDialog {
public:
  LogitBranchDialog(wxWindow *p_parent, zlwGameDocument *p_doc, LogitMixedBranch &p_branch);

  LogitMixedSheet *GetSheet() const { return m_sheet; }

private:
  LogitMixedSheet *m_sheet;
};

#endif // ZELVON_GUI_LOGITPOINTS_H
