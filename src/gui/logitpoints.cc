/*
 * Answers the grid's requests for text and looks by computing them from the logit branch on the
 * spot. The base sheet sorts each coordinate into corner, row label, column label or value cell,
 * and turns to its virtual methods for headings, colours and numbers; the strategic sheet answers
 * those from the branch and the game. The row count is taken when the sheet is built, so points
 * appended to the branch later get no row.
 */
#include "gui/logitpoints.h"

#include <wx/sizer.h>

#include "gui/dlcommon.h"
#include "gui/gamedoc.h"
#include "gui/logitbranch.h"
#include "gui/textconv.h"

using namespace Zelvon;

//------------------------------------------------------------------------
//                          What both tables share
//------------------------------------------------------------------------

zlwLogitPointSheet::zlwLogitPointSheet(wxWindow *p_parent, zlwGameDocument *p_doc, int p_rows,
                                       int p_cols)
    : zlwSheet(p_parent), m_doc(p_doc),
      m_labelFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold()),
      m_cellFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)) {
  CreateGrid(p_rows, p_cols);
  SetRowLabelWidth(40);
  SetColLabelHeight(25);
}

wxString zlwLogitPointSheet::GetCellValue(const zlwSheetCoords &p_coords) {
  const int row = p_coords.GetRow(), col = p_coords.GetCol();
  if (p_coords.IsCornerLabelCell()) {
    return "#";
  }
  if (p_coords.IsRowLabelCell()) {
    return wxString::Format("%d", row + 1);
  }
  if (p_coords.IsColLabelCell()) {
    // Lambda's heading is settled here, so ColumnLabel is asked only about component columns.
    return (col == 0) ? _("Lambda") : ColumnLabel(col);
  }
  double value = 0.0;
  // A missing value leaves the cell blank instead of showing the initial 0.0.
  if (!GetValue(row, col, value)) {
    return wxEmptyString;
  }
  return ToWxString(ToText(value, m_doc->GetStyle().NumDecimals()));
}

zlwSheetCellAttr zlwLogitPointSheet::GetAttr(const zlwSheetCoords &p_coords,
                                             zlwSheetAttr_Type) const {
  zlwSheetCellAttr attr = GetDefaultAttr(p_coords);
  if (p_coords.IsCornerLabelCell()) {
    return attr;
  }
  if (p_coords.IsLabelCell()) {
    attr.SetFont(m_labelFont);
    attr.SetAlignment(zlwSHEET_AttrAlignCenter, zlwSHEET_AttrAlignCenter);
    if (p_coords.IsColLabelCell()) {
      // Row labels keep the default text colour, since a point belongs to no single player.
      attr.SetForegroundColour(ColumnColour(p_coords.GetCol()));
    }
  } else {
    attr.SetFont(m_cellFont);
    attr.SetAlignment(zlwSHEET_AttrAlignRight, zlwSHEET_AttrAlignCenterVert);
    attr.SetForegroundColour(ColumnColour(p_coords.GetCol()));
    // Runs after the shared font, alignment and colour, so a derived sheet can override them; the
    // orientation and read-only flag set below still win.
    AddCellLook(attr, p_coords.GetCol());
  }
  attr.SetOrientation(wxHORIZONTAL);
  attr.SetReadOnly(true);
  return attr;
}

//------------------------------------------------------------------------
//                           The strategic table
//------------------------------------------------------------------------

LogitMixedSheet::LogitMixedSheet(wxWindow *p_parent, zlwGameDocument *p_doc,
                                 LogitMixedBranch &p_branch)
    : zlwLogitPointSheet(p_parent, p_doc, p_branch.NumPoints(),
                         p_doc->GetGame()->MixedProfileLength() + 1),
      m_branch(p_branch) {}

wxString LogitMixedSheet::ColumnLabel(int p_col) const {
  // Column 0 is lambda, so a column number is directly the global strategy index. A strategy "A"
  // of player 2 is headed "2: A".
  const GameStrategy strategy = m_doc->GetGame()->GetStrategy(p_col);
  return wxString::Format("%d: ", strategy->GetPlayer()->GetNumber()) +
         ToWxString(strategy->GetLabel());
}

wxColour LogitMixedSheet::ColumnColour(int p_col) const {
  const Game game = m_doc->GetGame();
  // Lambda's column 0 ends here, before GetStrategy, whose indices start at 1.
  if (!game || p_col < 1 || p_col > game->MixedProfileLength()) {
    return *wxBLACK;
  }
  return m_doc->GetStyle().GetPlayerColor(game->GetStrategy(p_col)->GetPlayer()->GetNumber());
}

bool LogitMixedSheet::GetValue(int p_row, int p_col, double &p_value) const {
  // Rows count from 0 and points from 1: row 4, column 2 reads point 5's probability of strategy
  // 2.
  p_value = (p_col == 0) ? m_branch.GetLambda(p_row + 1) : m_branch.GetProfile(p_row + 1)[p_col];
  return true;
}

//------------------------------------------------------------------------
//                              The dialog
//------------------------------------------------------------------------

LogitBranchDialog::LogitBranchDialog(wxWindow *p_parent, zlwGameDocument *p_doc,
                                     LogitMixedBranch &p_branch)
    : wxDialog(p_parent, wxID_ANY, _("Logit equilibrium correspondence")) {
  m_sheet = new LogitMixedSheet(this, p_doc, p_branch);
  // Done on the finished sheet: inside the base constructor, calls could not yet reach the derived
  // GetValue and ColumnLabel.
  m_sheet->AutoSizeCol(0, true);

  auto *sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_sheet, 0, wxALL, 5);
  sizer->Add(CreateStdDialogButtonSizer(wxOK), 0, wxALL | wxEXPAND, 5);
  zlwFinishDialog(this, sizer);
}
