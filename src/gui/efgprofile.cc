/*
 * Keeps a sheet of behaviour profiles in step with the document and answers the sheet's requests
 * for text, looks and clicks. An update caches the actions in m_actions, one per column, and the
 * other methods look a column up there, while probabilities and the current profile are read from
 * the document on request. Sheet rows and columns count from 0, with negative values for labels;
 * profiles and actions count from 1, hence the added ones.
 */
#include "gui/efgprofile.h"

#include "gui/analysis.h"
#include "gui/renratio.h"
#include "gui/textconv.h"

using namespace Zelvon;

zlwBehavProfileList::zlwBehavProfileList(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwProfileListSheet(p_parent, p_doc, false) {}

zlwBehavProfileList::~zlwBehavProfileList() = default;

void zlwBehavProfileList::OnUpdate() {
  // Returning here leaves m_sized as it was, so the update made once the sheet is shown still
  // compares with what was last laid out.
  if (WaitsUntilShown()) {
    return;
  }
  if (!m_doc->GetGame() || !m_doc->IsTree() || m_doc->NumProfileLists() == 0) {
    // The columns go with the rows: they would name actions that may be
    // gone with the next change of the game.
    m_actions.clear();
    m_sized = Shape();
    BeginBatch();
    UpdateRows(0, -GetNumberRows(), zlwSHEET_UpdateAll);
    UpdateCols(0, -GetNumberCols(), zlwSHEET_UpdateAll);
    EndBatch(true);
    return;
  }
  const Game game = m_doc->GetGame();
  const zlwAnalysisOutput &profiles = m_doc->GetProfiles();
  const Shape sized = CurrentShape(game->BehavProfileLength());
  BeginBatch();
  // Both Holds tests compare with the shape of the previous update, so m_sized may be replaced
  // only after the second. The actions are listed first because the column count is taken from
  // them.
  if (!sized.Holds(m_sized)) {
    m_actions = zlwBehavProfileActions(game);
  }
  if (GetNumberRows() != profiles.NumProfiles()) {
    // The second argument is a difference: 3 rows for 5 profiles gives 2 to add, 5 rows for 3
    // profiles gives -2 to remove.
    UpdateRows(0, profiles.NumProfiles() - GetNumberRows(), zlwSHEET_UpdateAll);
  }
  const int length = static_cast<int>(m_actions.size());
  if (GetNumberCols() != length) {
    UpdateCols(0, length - GetNumberCols(), zlwSHEET_UpdateAll);
  }
  if (!sized.Holds(m_sized)) {
    // Sizes start again from the labels; the same list, grown or with
    // another current profile, keeps them and grows them as painted.
    ResetDrawnSizes(ListFont(true));
  }
  m_sized = sized;
  EndBatch(true);
}

GameAction zlwBehavProfileList::ActionAt(int p_col) const {
  return (p_col >= 0 && static_cast<size_t>(p_col) < m_actions.size())
             ? m_actions[static_cast<size_t>(p_col)]
             : GameAction();
}

wxString zlwBehavProfileList::GetCellValue(const zlwSheetCoords &p_coords) {
  const int row = p_coords.GetRow(), col = p_coords.GetCol();
  if (row < 0 && col < 0) {
    return "#";
  }
  if (col < 0) {
    return wxString::Format("%d", row + 1);
  }
  if (row < 0) {
    // Information set 2 and an action labelled U give "2: U"; a column without an action stays
    // blank.
    const GameAction action = ActionAt(col);
    if (!action) {
      return wxString();
    }
    return wxString::Format("%d: ", action->GetInfoset()->GetNumber()) +
           ToWxString(action->GetLabel());
  }
  if (m_doc->NumProfileLists() == 0) {
    return wxString();
  }
  return ToWxString(m_doc->GetProfiles().GetActionProb(col + 1, row + 1));
}

zlwSheetCellAttr zlwBehavProfileList::GetAttr(const zlwSheetCoords &p_coords,
                                              zlwSheetAttr_Type) const {
  const int row = p_coords.GetRow(), col = p_coords.GetCol();
  if (row < 0 && col < 0) {
    return GetDefaultCornerLabelAttr();
  }
  const int current = m_doc->GetCurrentProfile();
  // Column labels are bold whatever is current. A current profile of 3 makes row 2 bold, its label
  // included; 0 matches no profile row.
  const bool bold = (row < 0) || row + 1 == current;
  zlwSheetCellAttr attr = ListAttr((col < 0)   ? GetDefaultRowLabelAttr()
                                   : (row < 0) ? GetDefaultColLabelAttr()
                                               : GetDefaultGridCellAttr(),
                                   bold);
  if (col < 0) {
    return attr;
  }
  if (row >= 0) {
    attr.SetRenderer(zlwSheetCellRenderer(new zlwRationalRendererRefData));
  }
  const GameAction action = ActionAt(col);
  if (action) {
    // Column labels take the player's colour as well, but the shading is for cells only: darker
    // for odd information set numbers, lighter for even ones.
    const GameInfoset infoset = action->GetInfoset();
    attr.SetForegroundColour(m_doc->GetStyle().GetPlayerColor(infoset->GetPlayer()->GetNumber()));
    if (row >= 0) {
      attr.SetBackgroundColour((infoset->GetNumber() % 2 == 1) ? wxColour(225, 225, 225)
                                                               : wxColour(250, 250, 250));
    }
  }
  return attr;
}

void zlwBehavProfileList::OnLabelClick(zlwSheetEvent &p_event) {
  if (p_event.GetCol() < 0) {
    // The corner asks for profile 0, none; with no list there is none to ask.
    if (m_doc->NumProfileLists() > 0) {
      m_doc->SetCurrentProfile(p_event.GetRow() + 1);
    }
    return;
  }
  if (const GameAction action = ActionAt(p_event.GetCol())) {
    m_doc->SetSelectNode(action->GetInfoset()->GetMember(1));
  }
}

void zlwBehavProfileList::OnCellClick(zlwSheetEvent &p_event) {
  if (m_doc->NumProfileLists() > 0) {
    m_doc->SetCurrentProfile(p_event.GetRow() + 1);
  }
}
