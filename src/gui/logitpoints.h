// The points of a logit branch as a table, and the dialog that shows it.
//
// LogitMixedSheet: one row per point of the branch as it is when the table
// is built, the lambda in column 0 and the probability of every strategy
// (global strategy index) in the columns after it, headed "player: strategy"
// by the player's number and in the player's colour. Every text and
// attribute is computed when the sheet asks for it, in the document's
// number of decimals at that moment; nothing is stored, nothing can be
// selected or edited, and no cursor is drawn. A cell costs a walk over the
// game's strategies up to its column.
//
// LogitBranchDialog: the modal dialog "Logit equilibrium correspondence"
// with the table and an OK button. The branch must outlive both.

#ifndef ZELVON_GUI_LOGITPOINTS_H
#define ZELVON_GUI_LOGITPOINTS_H

#include <wx/dialog.h>

#include "gui/sheet/sheet.h"

class LogitMixedBranch;
class zlwGameDocument;

class LogitMixedSheet : public zlwSheet {
public:
  LogitMixedSheet(wxWindow *p_parent, zlwGameDocument *p_doc, LogitMixedBranch &p_branch);

  wxString GetCellValue(const zlwSheetCoords &p_coords) override;
  zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords,
                           zlwSheetAttr_Type p_type = zlwSHEET_AttrAny) const override;
  void DrawCursorCellHighlight(wxDC &, const zlwSheetCellAttr &) override {}

private:
  zlwGameDocument *m_doc;
  LogitMixedBranch &m_branch;
  wxFont m_labelFont, m_cellFont;
};

class LogitBranchDialog : public wxDialog {
public:
  LogitBranchDialog(wxWindow *p_parent, zlwGameDocument *p_doc, LogitMixedBranch &p_branch);

  LogitMixedSheet *GetSheet() const { return m_sheet; }

private:
  LogitMixedSheet *m_sheet;
};

#endif // ZELVON_GUI_LOGITPOINTS_H
