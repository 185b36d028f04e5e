#include "gui/logitpoints.h"

#include <wx/sizer.h>

#include "gui/dlcommon.h"
#include "gui/gamedoc.h"
#include "gui/logitbranch.h"
#include "gui/textconv.h"

using namespace Zelvon;

namespace {

// The colour of the player who owns the strategy of that global index;
// black for no such strategy.
wxColour GetPlayerColor(zlwGameDocument *p_doc, int p_index) {
  const Game game = p_doc->GetGame();
  if (!game || p_index < 1 || p_index > game->MixedProfileLength()) {
    return *wxBLACK;
  }
  return p_doc->GetStyle().GetPlayerColor(game->GetStrategy(p_index)->GetPlayer()->GetNumber());
}

} // namespace

LogitMixedSheet::LogitMixedSheet(wxWindow *p_parent, zlwGameDocument *p_doc,
                                 LogitMixedBranch &p_branch)
    : zlwSheet(p_parent), m_doc(p_doc), m_branch(p_branch),
      m_labelFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold()),
      m_cellFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)) {
  CreateGrid(m_branch.NumPoints(), m_doc->GetGame()->MixedProfileLength() + 1);
  SetRowLabelWidth(40);
  SetColLabelHeight(25);
}

wxString LogitMixedSheet::GetCellValue(const zlwSheetCoords &p_coords) {
  const int row = p_coords.GetRow(), col = p_coords.GetCol();
  if (p_coords.IsCornerLabelCell()) {
    return "#";
  }
  if (p_coords.IsRowLabelCell()) {
    return wxString::Format("%d", row + 1);
  }
  if (p_coords.IsColLabelCell()) {
    if (col == 0) {
      return _("Lambda");
    }
    const GameStrategy strategy = m_doc->GetGame()->GetStrategy(col);
    return wxString::Format("%d: ", strategy->GetPlayer()->GetNumber()) +
           ToWxString(strategy->GetLabel());
  }
  const int decimals = m_doc->GetStyle().NumDecimals();
  if (col == 0) {
    return ToWxString(ToText(m_branch.GetLambda(row + 1), decimals));
  }
  return ToWxString(ToText(m_branch.GetProfile(row + 1)[col], decimals));
}

zlwSheetCellAttr LogitMixedSheet::GetAttr(const zlwSheetCoords &p_coords, zlwSheetAttr_Type) const {
  zlwSheetCellAttr attr = GetDefaultAttr(p_coords);
  if (p_coords.IsCornerLabelCell()) {
    return attr;
  }
  if (p_coords.IsLabelCell()) {
    attr.SetFont(m_labelFont);
    attr.SetAlignment(zlwSHEET_AttrAlignCenter, zlwSHEET_AttrAlignCenter);
    if (p_coords.IsColLabelCell()) {
      attr.SetForegroundColour(GetPlayerColor(m_doc, p_coords.GetCol()));
    }
  } else {
    attr.SetFont(m_cellFont);
    attr.SetAlignment(zlwSHEET_AttrAlignRight, zlwSHEET_AttrAlignCenterVert);
    attr.SetForegroundColour(GetPlayerColor(m_doc, p_coords.GetCol()));
  }
  attr.SetOrientation(wxHORIZONTAL);
  attr.SetReadOnly(true);
  return attr;
}

LogitBranchDialog::LogitBranchDialog(wxWindow *p_parent, zlwGameDocument *p_doc,
                                     LogitMixedBranch &p_branch)
    : wxDialog(p_parent, wxID_ANY, _("Logit equilibrium correspondence")) {
  m_sheet = new LogitMixedSheet(this, p_doc, p_branch);
  m_sheet->AutoSizeCol(0, true);

  auto *sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_sheet, 0, wxALL, 5);
  sizer->Add(CreateStdDialogButtonSizer(wxOK), 0, wxALL | wxEXPAND, 5);
  zlwFinishDialog(this, sizer);
}
