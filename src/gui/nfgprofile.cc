/*
 * Shows the computed mixed profiles as a sheet whose contents are worked out on demand from the
 * document. OnUpdate decides between adding rows and rebuilding everything by comparing the shape
 * it needs with m_sized, the shape it last built. FindStrategy turns a column into a player and
 * strategy, which serves both the column labels and the colours. Clicks change nothing in the
 * sheet itself: they set the document's current profile.
 */
#include "gui/nfgprofile.h"

#include "gui/analysis.h"
#include "gui/renratio.h"
#include "gui/textconv.h"

using namespace Zelvon;

namespace {

// The player and number of the strategy at a mixed-profile position (from
// 0); false past the last strategy.
bool FindStrategy(const Game &p_game, int p_index, int &p_player, int &p_strategy) {
  if (p_index < 0) {
    return false;
  }
  // Each player's strategies are skipped in turn until the index falls inside one player's share.
  // With 2 and 3 strategies, index 3 passes player 1 and becomes 1, which is below 3: player 2,
  // strategy 2.
  for (int player = 1; player <= p_game->NumPlayers(); player++) {
    const int count = p_game->GetPlayer(player)->NumStrategies();
    if (p_index < count) {
      p_player = player;
      p_strategy = p_index + 1;
      return true;
    }
    p_index -= count;
  }
  return false;
}

// The colour of the player who owns the strategy of a column; black for a
// column without one.
wxColour GetPlayerColor(const zlwGameDocument *p_doc, int p_index) {
  int player = 0, strategy = 0;
  if (!FindStrategy(p_doc->GetGame(), p_index, player, strategy)) {
    return *wxBLACK;
  }
  return p_doc->GetStyle().GetPlayerColor(player);
}

} // namespace

zlwMixedProfileList::zlwMixedProfileList(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwProfileListSheet(p_parent, p_doc, true) {}

void zlwMixedProfileList::OnUpdate() {
  // Returning before m_sized is touched keeps the record true to the rows that exist, so the
  // postponed update still sees what has changed.
  if (WaitsUntilShown()) {
    return;
  }
  if (m_doc->NumProfileLists() == 0) {
    // The recorded shape is cleared together with the rows, so it does not describe rows that are
    // gone.
    m_sized = Shape();
    UpdateRows(0, -GetNumberRows());
    return;
  }
  const zlwAnalysisOutput &profiles = m_doc->GetProfiles();
  const Shape sized = CurrentShape(m_doc->GetGame()->MixedProfileLength(), RowsPerProfile());
  // Inside the batch the origin keeps its place while the rows are rebuilt.
  BeginBatch();
  if (sized.Holds(m_sized)) {
    // Profiles arrive during a run, or another becomes current: the rows
    // that are new get the one height, and the columns grow as they are
    // painted.
    const int oldRows = GetNumberRows();
    // With 3 rows and 5 profiles at one row each, this adds 2 rows at position 3; when just the
    // current profile has changed, the difference is 0.
    UpdateRows(oldRows, sized.profiles * RowsPerProfile() - oldRows);
    if (RowsPerProfile() > 1) {
      for (int row = oldRows; row < GetNumberRows(); row += RowsPerProfile()) {
        SetCellSpan({row, -1}, {RowsPerProfile(), 1});
      }
    }
  } else {
    // A negative count removes lines, so each pair of calls empties one direction and fills it
    // afresh.
    UpdateRows(0, -GetNumberRows());
    UpdateRows(0, profiles.NumProfiles() * RowsPerProfile());
    UpdateCols(0, -GetNumberCols());
    UpdateCols(0, m_doc->GetGame()->MixedProfileLength());
    if (RowsPerProfile() > 1) {
      for (int row = 0; row < GetNumberRows(); row += RowsPerProfile()) {
        SetCellSpan({row, -1}, {RowsPerProfile(), 1});
      }
    }
    ResetDrawnSizes(ListFont(true));
  }
  m_sized = sized;
  EndBatch(true);
}

wxString zlwMixedProfileList::GetCellValue(const zlwSheetCoords &p_coords) {
  const int row = p_coords.GetRow(), col = p_coords.GetCol();
  if (p_coords.IsCornerLabelCell()) {
    return "#";
  }
  if (p_coords.IsRowLabelCell()) {
    return wxString::Format("%d", RowToProfile(row));
  }
  if (p_coords.IsColLabelCell()) {
    int player = 0, strategy = 0;
    if (!FindStrategy(m_doc->GetGame(), col, player, strategy)) {
      return wxEmptyString;
    }
    return wxString::Format("%d: ", player) +
           ToWxString(m_doc->GetGame()->GetPlayer(player)->GetStrategy(strategy)->GetLabel());
  }
  if (m_doc->NumProfileLists() == 0) {
    return wxEmptyString;
  }
  const zlwAnalysisOutput &profiles = m_doc->GetProfiles();
  const int profile = RowToProfile(row);
  // Columns count from 0 and the profile's strategies from 1, hence col + 1.
  return ToWxString(IsPayoffRow(row) ? profiles.GetStrategyValue(col + 1, profile)
                                     : profiles.GetStrategyProb(col + 1, profile));
}

zlwSheetCellAttr zlwMixedProfileList::GetAttr(const zlwSheetCoords &p_coords,
                                              zlwSheetAttr_Type) const {
  if (p_coords.IsCornerLabelCell()) {
    return GetDefaultCornerLabelAttr();
  }
  const int current = m_doc->GetCurrentProfile();
  const bool currentRow = RowToProfile(p_coords.GetRow()) == current;
  if (p_coords.IsRowLabelCell()) {
    return ListAttr(GetDefaultRowLabelAttr(), currentRow);
  }
  if (p_coords.IsColLabelCell()) {
    // Column labels belong to no profile, so they get the current row's look whichever profile is
    // current.
    zlwSheetCellAttr attr = ListAttr(GetDefaultColLabelAttr(), true);
    attr.SetForegroundColour(GetPlayerColor(m_doc, p_coords.GetCol()));
    return attr;
  }
  zlwSheetCellAttr attr = ListAttr(GetDefaultGridCellAttr(), currentRow);
  attr.SetRenderer(zlwSheetCellRenderer(new zlwRationalRendererRefData));
  attr.SetForegroundColour(GetPlayerColor(m_doc, p_coords.GetCol()));
  return attr;
}

void zlwMixedProfileList::OnLabelClick(zlwSheetEvent &p_event) {
  if (p_event.GetCol() == -1 && m_doc->NumProfileLists() > 0) {
    // The corner has row -1, which at one row per profile maps to -1 / 1 + 1 = 0, the request for
    // no current profile.
    m_doc->SetCurrentProfile(RowToProfile(p_event.GetRow()));
  }
}

void zlwMixedProfileList::OnCellClick(zlwSheetEvent &p_event) {
  if (m_doc->NumProfileLists() > 0) {
    m_doc->SetCurrentProfile(RowToProfile(p_event.GetRow()));
  }
}
