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

// Keeps the points of a logit run in memory and shows them as a growing table. The dialog sends
// the game's text to the solver; each line that comes back passes through OnPoint to AddProfile,
// which appends its numbers to two flat vectors. Rows follow later, in ShowPending, so the stored
// points may run ahead of the rows but never behind them. The sheet then asks for labels, colours
// and values through the const overrides, all of which find their action through ActionAt.
const int TIMER_ID = 1000;
const int PROCESS_ID = 1001;
// Rows are added once more than this many points wait.
const int PENDING_ROWS = 20;

} // namespace

//========================================================================
//                           zlwLogitBehavList
//========================================================================

zlwLogitBehavList::zlwLogitBehavList(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwLogitPointSheet(p_parent, p_doc, 0, 0),
      m_actions(zlwBehavProfileActions(p_doc->GetGame())) {
  SetSizeByDrawnCells(false);
}

GameAction zlwLogitBehavList::ActionAt(int p_col) const {
  // Column 0 holds lambda, so column c belongs to m_actions[c - 1]. A column outside the list
  // gives a null action too, which the callers test for.
  return (p_col >= 1 && static_cast<size_t>(p_col) <= m_actions.size())
             ? m_actions[static_cast<size_t>(p_col) - 1]
             : GameAction();
}

wxColour zlwLogitBehavList::ColumnColour(int p_col) const {
  const GameAction action = ActionAt(p_col);
  if (!action) {
    return *wxBLACK;
  }
  return m_doc->GetStyle().GetPlayerColor(action->GetInfoset()->GetPlayer()->GetNumber());
}

void zlwLogitBehavList::AddProfile(const wxString &p_text, bool p_forceShow) {
  const size_t length = m_actions.size();
  // The columns are made by the first line that arrives, even one that holds no point: a game with
  // 4 actions gets 5 columns.
  if (GetNumberCols() == 0) {
    InsertCols(0, static_cast<int>(length) + 1);
    ResetDrawnSizes(m_cellFont);
  }
  std::vector<double> values;
  if (LogitParsePoint(p_text, values)) {
    m_lambdas.push_back(values[0]);
    // Exactly one entry per action is stored, with 0.0 for a missing field and surplus fields
    // dropped. GetValue finds a point by multiplying, so a record of another length would shift
    // all later rows.
    for (size_t i = 1; i <= length; i++) {
      m_probs.push_back(i < values.size() ? values[i] : 0.0);
    }
  }
  // With 40 rows shown, point 60 still waits and point 61 brings in 21 rows. The forced case also
  // applies when this line held no point, so earlier points are not left waiting.
  if (p_forceShow || NumPoints() - GetNumberRows() > PENDING_ROWS) {
    ShowPending();
  }
}

void zlwLogitBehavList::ShowPending() {
  const int first = GetNumberRows();
  // The row count itself records how many points are shown. This works because points are only
  // ever appended, in the same order as the rows.
  const int pending = NumPoints() - first;
  if (pending <= 0) {
    return;
  }
  InsertRows(first, pending);
  MakeCellVisible(zlwSheetCoords(GetNumberRows() - 1, 0));
}

wxString zlwLogitBehavList::ColumnLabel(int p_col) const {
  const GameAction action = ActionAt(p_col);
  if (!action) {
    return wxEmptyString;
  }
  return wxString::Format("%d: ", action->GetInfoset()->GetNumber()) +
         ToWxString(action->GetLabel());
}

bool zlwLogitBehavList::GetValue(int p_row, int p_col, double &p_value) const {
  // The last valid column equals the number of actions, since lambda takes column 0; hence the
  // test is > and not >=. The sign is tested before the cast to an unsigned type.
  if (p_row < 0 || p_row >= NumPoints() || p_col < 0 ||
      static_cast<size_t>(p_col) > m_actions.size()) {
    return false;
  }
  // With 3 actions, row 2 and column 1 read m_probs[2 * 3 + 1 - 1], which is entry 6, the first
  // probability of the third point.
  p_value =
      (p_col == 0)
          ? m_lambdas[static_cast<size_t>(p_row)]
          : m_probs[static_cast<size_t>(p_row) * m_actions.size() + static_cast<size_t>(p_col) - 1];
  return true;
}

void zlwLogitBehavList::AddCellLook(zlwSheetCellAttr &p_attr, int p_col) const {
  const GameAction action = ActionAt(p_col);
  if (action && action->GetInfoset()->GetNumber() % 2 == 1) {
    p_attr.SetBackgroundColour(wxColour(225, 225, 225));
  } else {
    p_attr.SetBackgroundColour(wxColour(250, 250, 250));
  }
}

//========================================================================
//                          zlwLogitBehavDialog
//========================================================================

zlwLogitBehavDialog::zlwLogitBehavDialog(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwLogitDialog(p_parent, TIMER_ID, PROCESS_ID) {
  m_behavList = new zlwLogitBehavList(this, p_doc);
  m_behavList->SetMinSize(wxSize(600, 400));
  GetTopSizer()->Add(m_behavList, 0, wxALL | wxALIGN_CENTER, 5);

  m_saveButton = new wxButton(this, wxID_SAVE, _("Save correspondence to .csv file"));
  m_saveButton->Enable(false);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent &) { SaveOutput(); }, wxID_SAVE);
  AddButtonRow({m_saveButton});

  std::ostringstream game;
  p_doc->GetGame()->WriteEfgFile(game);
  // The solver is started last, because its lines and its end are handled through m_behavList and
  // m_saveButton, which must exist by then.
  StartLogit("zelvon-logit", game.str());
}

void zlwLogitBehavDialog::OnPoint(const wxString &p_line, bool p_atEnd) {
  m_behavList->AddProfile(p_line, p_atEnd);
}

// The exit code makes no difference here. Points still waiting are shown first, then saving is
// allowed.
void zlwLogitBehavDialog::OnSolverEnd(int) {
  m_behavList->ShowPending();
  m_saveButton->Enable(true);
}
