// The tree logit dialog: traces the principal branch of the logit
// correspondence of a tree game in its agent form with "zelvon-logit" on
// the tree's file text, and lists the points as they come.
//
// zlwLogitBehavList: a read-only sheet of the points, one row per point,
// lambda in column 0 and one column per action of the personal players in
// behaviour-profile order, headed "information set: action" in the
// player's colour. Only lines whose fields are all numbers (as
// LogitParsePoint reads them) become points. Rows are added in batches of
// 21 while the tool runs, and all at once when the dialog shows the
// pending points. Texts and attributes are computed when the sheet asks;
// the points are kept as plain numbers. Adding a point costs its length.
// Columns fit their labels, however long, and grow to the widest text
// painted in them (lambdas grow along the branch).
//
// zlwLogitBehavDialog: the dialog around the list (zlwSolverDialog), with
// OK and "Save correspondence to .csv file" once the tool has ended. It
// does not change the document.

#ifndef ZELVON_GUI_DLEFGLOGIT_H
#define ZELVON_GUI_DLEFGLOGIT_H

#include <string>
#include <vector>

#include <wx/button.h>

#include "gui/sheet/sheet.h"
#include "gui/solverdialog.h"
#include "libzelvon/game.h"

class zlwGameDocument;

class zlwLogitBehavList : public zlwSheet {
public:
  zlwLogitBehavList(wxWindow *p_parent, zlwGameDocument *p_doc);

  // Appends the point of the line, if it holds one; shows the pending
  // points when p_forceShow is set or more than 20 wait.
  void AddProfile(const wxString &p_text, bool p_forceShow);
  // Shows every point not yet shown.
  void ShowPending();
  int NumPoints() const { return static_cast<int>(m_lambdas.size()); }

  wxString GetCellValue(const zlwSheetCoords &p_coords) override;
  zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords,
                           zlwSheetAttr_Type p_type = zlwSHEET_AttrAny) const override;
  void DrawCursorCellHighlight(wxDC &, const zlwSheetCellAttr &) override {}

private:
  // The action of a column (from 1); null for column 0.
  Zelvon::GameAction ActionAt(int p_col) const;
  wxColour ColourOf(int p_col) const;

  zlwGameDocument *m_doc;
  std::vector<Zelvon::GameAction> m_actions;
  std::vector<double> m_lambdas;
  // The action probabilities of every point, point after point.
  std::vector<double> m_probs;
  wxFont m_labelFont, m_cellFont;
};

class zlwLogitBehavDialog : public zlwSolverDialog {
public:
  zlwLogitBehavDialog(wxWindow *p_parent, zlwGameDocument *p_doc);

  zlwLogitBehavList *GetList() const { return m_behavList; }
  wxButton *GetOkButton() const { return m_okButton; }
  wxButton *GetSaveButton() const { return m_saveButton; }
  // Every result line received, each followed by a line end.
  const std::string &GetOutput() const { return m_output; }

private:
  void OnLine(const std::string &p_line, bool p_atEnd) override;
  void OnSolverEnd(int p_exitCode) override;
  void OnSave(wxCommandEvent &);

  zlwGameDocument *m_doc;
  zlwLogitBehavList *m_behavList;
  wxButton *m_okButton, *m_saveButton;
  std::string m_output;
};

#endif // ZELVON_GUI_DLEFGLOGIT_H
