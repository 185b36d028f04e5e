// The tree logit dialog and its list of points.

#include "gui/dlefglogit.h"

#include <sstream>

#include <wx/sizer.h>

#include "gui/analysis.h"
#include "gui/dlcommon.h"
#include "gui/gamedoc.h"
#include "gui/logitbranch.h"
#include "gui/textconv.h"

using namespace Zelvon;

namespace {

const int TIMER_ID = 1000;
const int PROCESS_ID = 1001;
// Rows are added once more than this many points wait.
const int PENDING_ROWS = 20;

} // namespace

//========================================================================
//                           zlwLogitBehavList
//========================================================================

zlwLogitBehavList::zlwLogitBehavList(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwSheet(p_parent), m_doc(p_doc),
      m_labelFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold()),
      m_cellFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)) {
  m_actions = zlwBehavProfileActions(m_doc->GetGame());
  CreateGrid(0, 0);
  SetRowLabelWidth(40);
  SetColLabelHeight(25);
  SetSizeByDrawnCells(false);
}

GameAction zlwLogitBehavList::ActionAt(int p_col) const {
  return (p_col >= 1 && static_cast<size_t>(p_col) <= m_actions.size())
             ? m_actions[static_cast<size_t>(p_col) - 1]
             : GameAction();
}

wxColour zlwLogitBehavList::ColourOf(int p_col) const {
  const GameAction action = ActionAt(p_col);
  if (!action) {
    return *wxBLACK;
  }
  return m_doc->GetStyle().GetPlayerColor(action->GetInfoset()->GetPlayer()->GetNumber());
}

void zlwLogitBehavList::AddProfile(const wxString &p_text, bool p_forceShow) {
  const size_t length = m_actions.size();
  if (GetNumberCols() == 0) {
    InsertCols(0, static_cast<int>(length) + 1);
    ResetDrawnSizes(m_cellFont);
  }
  std::vector<double> values;
  if (LogitParsePoint(p_text, values)) {
    m_lambdas.push_back(values[0]);
    for (size_t i = 1; i <= length; i++) {
      m_probs.push_back(i < values.size() ? values[i] : 0.0);
    }
  }
  if (p_forceShow || NumPoints() - GetNumberRows() > PENDING_ROWS) {
    ShowPending();
  }
}

void zlwLogitBehavList::ShowPending() {
  const int first = GetNumberRows();
  const int pending = NumPoints() - first;
  if (pending <= 0) {
    return;
  }
  InsertRows(first, pending);
  MakeCellVisible(zlwSheetCoords(GetNumberRows() - 1, 0));
}

wxString zlwLogitBehavList::GetCellValue(const zlwSheetCoords &p_coords) {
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
    const GameAction action = ActionAt(col);
    if (!action) {
      return wxEmptyString;
    }
    return wxString::Format("%d: ", action->GetInfoset()->GetNumber()) +
           ToWxString(action->GetLabel());
  }
  if (row < 0 || row >= NumPoints() || col < 0 || static_cast<size_t>(col) > m_actions.size()) {
    return wxEmptyString;
  }
  const int decimals = m_doc->GetStyle().NumDecimals();
  const double value =
      (col == 0)
          ? m_lambdas[static_cast<size_t>(row)]
          : m_probs[static_cast<size_t>(row) * m_actions.size() + static_cast<size_t>(col) - 1];
  return ToWxString(ToText(value, decimals));
}

zlwSheetCellAttr zlwLogitBehavList::GetAttr(const zlwSheetCoords &p_coords,
                                            zlwSheetAttr_Type) const {
  zlwSheetCellAttr attr = GetDefaultAttr(p_coords);
  if (p_coords.IsCornerLabelCell()) {
    return attr;
  }
  if (p_coords.IsLabelCell()) {
    attr.SetFont(m_labelFont);
    attr.SetAlignment(zlwSHEET_AttrAlignCenter, zlwSHEET_AttrAlignCenter);
    if (p_coords.IsColLabelCell()) {
      attr.SetForegroundColour(ColourOf(p_coords.GetCol()));
    }
  } else {
    attr.SetFont(m_cellFont);
    attr.SetAlignment(zlwSHEET_AttrAlignRight, zlwSHEET_AttrAlignCenterVert);
    const GameAction action = ActionAt(p_coords.GetCol());
    attr.SetForegroundColour(ColourOf(p_coords.GetCol()));
    if (action && action->GetInfoset()->GetNumber() % 2 == 1) {
      attr.SetBackgroundColour(wxColour(225, 225, 225));
    } else {
      attr.SetBackgroundColour(wxColour(250, 250, 250));
    }
  }
  attr.SetOrientation(wxHORIZONTAL);
  attr.SetReadOnly(true);
  return attr;
}

//========================================================================
//                          zlwLogitBehavDialog
//========================================================================

zlwLogitBehavDialog::zlwLogitBehavDialog(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwSolverDialog(p_parent, _("Compute quantal response equilibria"), TIMER_ID, PROCESS_ID),
      m_doc(p_doc) {
  auto *topSizer = new wxBoxSizer(wxVERTICAL);
  topSizer->Add(CreateStatusRow(), 0, wxALL | wxALIGN_CENTER, 5);

  m_behavList = new zlwLogitBehavList(this, m_doc);
  m_behavList->SetMinSize(wxSize(600, 400));
  topSizer->Add(m_behavList, 0, wxALL | wxALIGN_CENTER, 5);

  auto *buttonSizer = new wxBoxSizer(wxHORIZONTAL);
  m_saveButton = new wxButton(this, wxID_SAVE, _("Save correspondence to .csv file"));
  m_saveButton->Enable(false);
  buttonSizer->Add(m_saveButton, 0, wxALL | wxALIGN_CENTER, 5);
  m_okButton = new wxButton(this, wxID_OK, _("OK"));
  m_okButton->Enable(false);
  buttonSizer->Add(m_okButton, 0, wxALL | wxALIGN_CENTER, 5);
  topSizer->Add(buttonSizer, 0, wxALL | wxALIGN_RIGHT, 5);
  Bind(wxEVT_BUTTON, &zlwLogitBehavDialog::OnSave, this, wxID_SAVE);

  zlwFinishDialog(this, topSizer);

  std::ostringstream game;
  m_doc->GetGame()->WriteEfgFile(game);
  Start("zelvon-logit", game.str());
}

void zlwLogitBehavDialog::OnLine(const std::string &p_line, bool p_atEnd) {
  if (p_line.empty()) {
    return;
  }
  m_behavList->AddProfile(ToWxString(p_line), p_atEnd);
  m_output += p_line;
  m_output += '\n';
}

void zlwLogitBehavDialog::OnSolverEnd(int) {
  m_behavList->ShowPending();
  m_okButton->Enable(true);
  // Return now closes the dialog.
  m_okButton->SetDefault();
  m_okButton->SetFocus();
  m_saveButton->Enable(true);
}

void zlwLogitBehavDialog::OnSave(wxCommandEvent &) { zlwSaveSolverOutput(this, m_output); }
