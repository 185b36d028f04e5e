// The tree logit dialog: traces the principal branch of the logit
// correspondence of a tree game in its agent form with "zelvon-logit" on
// the tree's file text, and lists the points as they come.
//
// zlwLogitBehavList: a read-only sheet of the points (zlwLogitPointSheet),
// one row per point, lambda in column 0 and one column per action of the
// personal players in behaviour-profile order, headed "information set:
// action" in the player's colour. Only lines whose fields are all numbers (as
// LogitParsePoint reads them) become points. Rows are added in batches of
// 21 while the tool runs, and all at once when the dialog shows the
// pending points. Texts and attributes are computed when the sheet asks;
// the points are kept as plain numbers. Adding a point costs its length.
// Columns fit their labels, however long, and grow to the widest text
// painted in them (lambdas grow along the branch).
//
// zlwLogitBehavDialog: the dialog around the list (zlwLogitDialog), with
// OK and "Save correspondence to .csv file" once the tool has ended. It
// does not change the document.

#ifndef ZELVON_GUI_DLEFGLOGIT_H
#define ZELVON_GUI_DLEFGLOGIT_H

#include <string>
#include <vector>

#include <wx/button.h>

#include "gui/logitpoints.h"
#include "gui/solverdialog.h"
#include "libzelvon/game.h"

class zlwGameDocument;

class zlwLogitBehavList : public zlwLogitPointSheet {
public:
  zlwLogitBehavList(wxWindow *p_parent, zlwGameDocument *p_doc);

  // Appends the point of the line, if it holds one; shows the pending
  // points when p_forceShow is set or more than 20 wait.
  void AddProfile(const wxString &p_text, bool p_forceShow);
  // Shows every point not yet shown.
  void ShowPending();
  int NumPoints() const { return static_cast<int>(m_lambdas.size()); }

private:
  // The action of a column (from 1); null for column 0.
  Zelvon::GameAction ActionAt(int p_col) const;
  wxString ColumnLabel(int p_col) const override;
  wxColour ColumnColour(int p_col) const override;
  bool GetValue(int p_row, int p_col, double &p_value) const override;
  // Consecutive information sets alternate between two shades.
  void AddCellLook(zlwSheetCellAttr &p_attr, int p_col) const override;

  std::vector<Zelvon::GameAction> m_actions;
  std::vector<double> m_lambdas;
  // The action probabilities of every point, point after point.
  std::vector<double> m_probs;
};

class zlwLogitBehavDialog : public zlwLogitDialog {
public:
  zlwLogitBehavDialog(wxWindow *p_parent, zlwGameDocument *p_doc);

  zlwLogitBehavList *GetList() const { return m_behavList; }
  wxButton *GetSaveButton() const { return m_saveButton; }

private:
  void OnPoint(const wxString &p_line, bool p_atEnd) override;
  void OnSolverEnd(int p_exitCode) override;

  zlwLogitBehavList *m_behavList;
  wxButton *m_saveButton;
};

#endif // ZELVON_GUI_DLEFGLOGIT_H
