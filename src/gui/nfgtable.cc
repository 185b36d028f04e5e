// The table widget: player assignment, mapping, the three sheets and their
// coupling. Pictures and printouts are in nfgexport.cc.

#include "gui/nfgtable.h"

#include <algorithm>

#include <wx/sizer.h>

#include "gui/dragtext.h"
#include "gui/gamedoc.h"
#include "gui/nfgpanel.h"
#include "gui/payoffentry.h"
#include "gui/renratio.h"
#include "gui/textconv.h"

using namespace Zelvon;

namespace {

// Names and payoffs: 10-point bold sans-serif.
const wxFont &TableFont() {
  // Being local, the font is created at the first call, when wxWidgets is already running; a
  // global one would be constructed before the toolkit is initialised.
  static const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold());
  return font;
}

// The smallest room a sheet asks of the layout along a direction in which
// it scrolls, so that the table fits into small windows.
constexpr int MinSheetExtent = 40;

// The cross over a dominated strategy's cell or header block: solid and 2
// pixels for strict dominance, dashed and 1 pixel for weak.
void DrawDominanceCross(wxDC &p_dc, const wxRect &p_rect, zlwDominanceMarks::Mark p_mark,
                        const wxColour &p_colour) {
  if (p_mark == zlwDominanceMarks::NotDominated) {
    return;
  }
  if (p_mark == zlwDominanceMarks::StrictlyDominated) {
    p_dc.SetPen(wxPen(p_colour, 2, wxPENSTYLE_SOLID));
  } else {
    p_dc.SetPen(wxPen(p_colour, 1, wxPENSTYLE_SHORT_DASH));
  }
  const int x = p_rect.x, y = p_rect.y, w = p_rect.width, h = p_rect.height;
  p_dc.DrawLine(x, y, x + w, y + h);
  p_dc.DrawLine(x + w, y, x, y + h);
}

// The look shared by the cells of the three sheets.
zlwSheetCellAttr TableCellAttr(const zlwSheet &p_sheet, const wxColour &p_colour) {
  zlwSheetCellAttr attr = p_sheet.GetDefaultGridCellAttr();
  attr.SetFont(TableFont());
  attr.SetAlignment(zlwSHEET_AttrAlignCenter, zlwSHEET_AttrAlignCenter);
  attr.SetOrientation(wxHORIZONTAL);
  attr.SetForegroundColour(p_colour);
  return attr;
}

// Spans a header sheet's line into blocks of p_size cells along it, from
// its first cell; blocks already in place are kept, so that an update that
// changes nothing costs one look-up per block.
void SpanLine(zlwSheet &p_sheet, bool p_column, int p_line, int p_size) {
  // A game without players gives a block size of 0, with which the loop below would never advance.
  p_size = std::max(1, p_size);
  const int count = p_column ? p_sheet.GetNumberRows() : p_sheet.GetNumberCols();
  for (int start = 0; start < count; start += p_size) {
    // The last block is cut at the sheet's edge: 5 cells in blocks of 2 give lengths 2, 2 and 1.
    const int length = std::min(p_size, count - start);
    const zlwSheetBlock block = p_column ? zlwSheetBlock(start, p_line, length, 1)
                                         : zlwSheetBlock(p_line, start, 1, length);
    if (p_sheet.GetCellBlock(block.GetLeftTop()) != block) {
      p_sheet.SetCellSpan(block);
    }
  }
}

// Inserts or removes lines at position 0 until the sheet has p_count.
void ResizeRows(zlwSheet &p_sheet, int p_count) {
  // Going from 6 rows to 4 passes -2, which removes two rows; an unchanged count passes 0. The
  // contents need no care, as texts and looks are computed when the sheet asks for them.
  p_sheet.UpdateRows(0, p_count - p_sheet.GetNumberRows());
}
void ResizeCols(zlwSheet &p_sheet, int p_count) {
  p_sheet.UpdateCols(0, p_count - p_sheet.GetNumberCols());
}

// A player drag text naming a player of the game who stands on a side.
bool ReadDroppedPlayer(const wxString &p_text, const zlwTableWidget &p_table, int &p_player) {
  wxUniChar kind;
  long number = 0;
  if (!zlwReadDragText(p_text, kind, number) || kind != 'P') {
    return false;
  }
  // The number is looked up among the assigned players instead of being taken as it is, so one
  // that names nobody in the table is refused and p_player keeps its value.
  for (int i = 1; i <= p_table.NumRowPlayers(); i++) {
    if (p_table.GetRowPlayer(i) == number) {
      p_player = p_table.GetRowPlayer(i);
      return true;
    }
  }
  for (int j = 1; j <= p_table.NumColPlayers(); j++) {
    if (p_table.GetColPlayer(j) == number) {
      p_player = p_table.GetColPlayer(j);
      return true;
    }
  }
  return false;
}

} // namespace

//========================================================================
//                        zlwTableWidgetBase
//========================================================================

zlwTableWidgetBase::zlwTableWidgetBase(wxWindow *p_parent, int p_id, const wxPoint &p_position,
                                       const wxSize &p_size, long p_style, const wxString &p_name)
    : zlwSheet(p_parent, p_id, p_position, p_size, p_style, p_name) {
  Bind(zlwEVT_SHEET_CELL_LEFT_DOWN, &zlwTableWidgetBase::OnCellLeftClick, this, GetId());
}

bool zlwTableWidgetBase::DropText(wxCoord, wxCoord, const wxString &) { return false; }

void zlwTableWidgetBase::OnCellLeftClick(zlwSheetEvent &p_event) {
  // The cursor moves first, because the edit control opens on the cursor cell. One click is thus
  // enough to start editing.
  SetGridCursorCell(p_event.GetCoords());
  EnableCellEditControl();
}

//========================================================================
//                           zlwTableWidget
//========================================================================

zlwTableWidget::zlwTableWidget(zlwNfgPanel *p_parent, int p_id, zlwGameDocument *p_doc)
    : wxPanel(p_parent, p_id), m_doc(p_doc), m_nfgPanel(p_parent) {
  // The starting assignment fits two players. OnUpdate adapts it to the game: a third player joins
  // the rows, giving rows 1, 3 and column 2, and in a one-player game player 2 is dropped from the
  // columns.
  m_rowPlayers.Append(1);
  m_colPlayers.Append(2);

  m_payoffSheet = new zlwPayoffsWidget(this, p_doc);
  m_payoffSheet->SetGridLineColour(*wxWHITE);
  m_rowSheet = new zlwRowPlayerWidget(this, p_doc);
  m_colSheet = new zlwColPlayerWidget(this, p_doc);
  m_payoffSheet->SetMinSize(wxSize(MinSheetExtent, MinSheetExtent));

  // The arguments are two columns, a vertical gap of 2 pixels and no horizontal gap. Row 1 and
  // column 1, counted from 0, take the spare room, so the payoff sheet grows in both directions
  // and each header along the table.
  auto *sizer = new wxFlexGridSizer(2, 2, 0);
  sizer->AddGrowableRow(1);
  sizer->AddGrowableCol(1);
  // An empty panel fills the top left corner; without it the sheets would each move up one place
  // in the grid.
  sizer->Add(new wxPanel(this, wxID_ANY), 0, 0);
  sizer->Add(m_colSheet, 1, wxEXPAND);
  sizer->Add(m_rowSheet, 1, wxEXPAND);
  sizer->Add(m_payoffSheet, 1, wxEXPAND);
  SetSizer(sizer);
  Layout();

  // The three sheets send the same event types, so every handler is bound to the id of the sheet
  // it serves.
  Bind(zlwEVT_SHEET_VIEW_CHANGED, &zlwTableWidget::OnRowSheetScroll, this, m_rowSheet->GetId());
  Bind(zlwEVT_SHEET_VIEW_CHANGED, &zlwTableWidget::OnColSheetScroll, this, m_colSheet->GetId());
  Bind(zlwEVT_SHEET_VIEW_CHANGED, &zlwTableWidget::OnPayoffScroll, this, m_payoffSheet->GetId());
  Bind(zlwEVT_SHEET_ROW_SIZE, &zlwTableWidget::OnRowSheetRow, this, m_rowSheet->GetId());
  Bind(zlwEVT_SHEET_ROW_SIZE, &zlwTableWidget::OnPayoffRow, this, m_payoffSheet->GetId());
  Bind(zlwEVT_SHEET_COL_SIZE, &zlwTableWidget::OnColSheetColumn, this, m_colSheet->GetId());
  Bind(zlwEVT_SHEET_COL_SIZE, &zlwTableWidget::OnPayoffColumn, this, m_payoffSheet->GetId());
  Bind(zlwEVT_SHEET_COL_SIZE, &zlwTableWidget::OnRowSheetColumn, this, m_rowSheet->GetId());
  Bind(zlwEVT_SHEET_ROW_SIZE, &zlwTableWidget::OnColSheetRow, this, m_colSheet->GetId());
  Bind(zlwEVT_SHEET_EDITOR_ENABLED, &zlwTableWidget::OnBeginEdit, this, m_rowSheet->GetId());
  Bind(zlwEVT_SHEET_EDITOR_ENABLED, &zlwTableWidget::OnBeginEdit, this, m_colSheet->GetId());
  Bind(zlwEVT_SHEET_EDITOR_ENABLED, &zlwTableWidget::OnBeginEdit, this, m_payoffSheet->GetId());
  // The payoff sheet's scroll bars come and go with its size; the headers
  // keep room for them.
  m_payoffSheet->Bind(wxEVT_SIZE, &zlwTableWidget::OnPayoffSize, this);
}

//------------------------------------------------------------------------
//                          Player assignment
//------------------------------------------------------------------------

namespace {

// Moves p_player to position p_index of p_to, from wherever it stands.
void MovePlayer(Array<int> &p_to, Array<int> &p_from, int p_index, int p_player) {
  const int at = p_to.Find(p_player);
  if (at >= 1) {
    p_to.Remove(at);
    // Removing the player first moves later ones down by one, so a target behind the old place is
    // lowered to match. In (1, 3, 4), moving 1 to position 3 leaves (3, 4) and inserts at 2,
    // giving (3, 1, 4): the player lands before the one who stood at 3. A target one past the end
    // appends.
    p_to.Insert(p_player, at < p_index ? p_index - 1 : p_index);
    return;
  }
  const int from = p_from.Find(p_player);
  // Removing the player from the other side keeps the rule that a player stands on one side only,
  // on which CellToProfile relies.
  if (from >= 1) {
    p_from.Remove(from);
  }
  p_to.Insert(p_player, p_index);
}

} // namespace

// The index counts from 1 and may be one past the last row player. The assignment belongs to this
// widget and not to the game, so no document edit is made and the widget calls its own update.
void zlwTableWidget::SetRowPlayer(int p_index, int p_player) {
  MovePlayer(m_rowPlayers, m_colPlayers, p_index, p_player);
  OnUpdate();
}

void zlwTableWidget::SetColPlayer(int p_index, int p_player) {
  MovePlayer(m_colPlayers, m_rowPlayers, p_index, p_player);
  OnUpdate();
}

//------------------------------------------------------------------------
//                         Counting and mapping
//------------------------------------------------------------------------

bool zlwTableWidget::IsReady() const {
  // While this is false the contingency counts are 0, so the sheets are emptied and IsPayoffCell
  // refuses every cell, and the counts are found without asking the support for strategies.
  const Game game = m_doc->GetGame();
  return game->HasComputedValues() && m_doc->GetStrategyElimLevel() >= 1;
}

const StrategySupport &zlwTableWidget::Support() const { return m_doc->GetNfgSupport(); }

// Strategies are counted in the support, so those eliminated from it take up no rows or columns.
int zlwTableWidget::NumStrategies(int p_player) const { return Support().NumStrategies(p_player); }

int zlwTableWidget::NumCombinations(const Array<int> &p_side, int p_first) const {
  // The product starts at 1, so a side without players still has one line. With 2, 3 and 2
  // strategies, starting at the first player gives 12, at the second 6, and past the last 1.
  int count = 1;
  for (int k = p_first; k <= p_side.Length(); k++) {
    count *= NumStrategies(p_side[k]);
  }
  return count;
}

int zlwTableWidget::NumRowContingencies() const {
  return IsReady() ? NumCombinations(m_rowPlayers, 1) : 0;
}

int zlwTableWidget::NumColContingencies() const {
  return IsReady() ? NumCombinations(m_colPlayers, 1) : 0;
}

// A player's strategy stays the same while all players after it on the side run through their
// combinations. For 2, 3 and 2 strategies the spans are 6, 2 and 1. The result is 1 when the table
// is not ready, so it can still serve as a block size.
int zlwTableWidget::NumRowsSpanned(int p_index) const {
  return IsReady() ? NumCombinations(m_rowPlayers, p_index + 1) : 1;
}

int zlwTableWidget::NumColsSpanned(int p_index) const {
  return IsReady() ? NumCombinations(m_colPlayers, p_index + 1) : 1;
}

int zlwTableWidget::RowToStrategy(int p_index, int p_row) const {
  // The row number is read like digits, the last player changing fastest. For 2, 3 and 2
  // strategies, row 7 gives 7 / 6 = 1, then 7 / 2 = 3 and 3 % 3 = 0, then 7 % 2 = 1: strategies 2,
  // 1 and 2. The results are positions in the support, from 1.
  return (p_row / NumRowsSpanned(p_index)) % NumStrategies(GetRowPlayer(p_index)) + 1;
}

int zlwTableWidget::ColToStrategy(int p_index, int p_col) const {
  const int players = m_doc->NumPlayers();
  // Each contingency has one column per player, so dividing by the number of players comes first.
  // With 2 players and one column player of 3 strategies, column 5 is in contingency 2, which is
  // strategy 3. The game must have players, and callers check the column against the table
  // beforehand.
  return ((p_col / players) / NumColsSpanned(p_index)) % NumStrategies(GetColPlayer(p_index)) + 1;
}

PureStrategyProfile zlwTableWidget::CellToProfile(const zlwSheetCoords &p_coords) const {
  const StrategySupport &support = Support();
  PureStrategyProfile profile(m_doc->GetGame());
  // The two loops together set a strategy for every player, since each stands on exactly one side.
  // The coordinates must be those of a payoff cell: a row past the end would wrap round to another
  // contingency.
  for (int i = 1; i <= NumRowPlayers(); i++) {
    const int player = GetRowPlayer(i);
    profile.SetStrategy(support.GetStrategy(player, RowToStrategy(i, p_coords.GetRow())));
  }
  for (int j = 1; j <= NumColPlayers(); j++) {
    const int player = GetColPlayer(j);
    profile.SetStrategy(support.GetStrategy(player, ColToStrategy(j, p_coords.GetCol())));
  }
  return profile;
}

// Besides label cells this refuses cells the sheet still has although the table has become
// smaller, as can happen between a change of the document and the resizing.
bool zlwTableWidget::IsPayoffCell(const zlwSheetCoords &p_coords) const {
  return p_coords.IsGridCell() && p_coords.GetRow() < NumRowContingencies() &&
         p_coords.GetCol() < NumColContingencies() * m_doc->NumPlayers();
}

//------------------------------------------------------------------------
//                              Document
//------------------------------------------------------------------------

void zlwTableWidget::OnUpdate() {
  // Every player of the game once, on one side; newcomers join the rows.
  const int players = m_doc->NumPlayers();
  // The index stays where it is after a removal, because the next player has moved into that
  // place. With 2 players left, (1, 3, 4) loses 3 and then 4, both at position 2.
  for (Array<int> *side : {&m_rowPlayers, &m_colPlayers}) {
    for (int i = 1; i <= side->Length();) {
      if ((*side)[i] > players) {
        side->Remove(i);
      } else {
        i++;
      }
    }
  }
  for (int player = 1; player <= players; player++) {
    if (!m_rowPlayers.Contains(player) && !m_colPlayers.Contains(player)) {
      m_rowPlayers.Append(player);
    }
  }
  // The marks go before any sheet is redrawn; otherwise crosses could be drawn from marks computed
  // for the former support or payoffs.
  m_marks.Reset();

  // The order matters: the payoff sheet's new size decides its scroll bars, whose extents become
  // the headers' margins, and the headers' best sizes can be taken once they have their new rows
  // and columns.
  m_payoffSheet->OnUpdate();
  UpdateMargins();
  m_rowSheet->OnUpdate();
  m_colSheet->OnUpdate();
  UpdateHeaderSizes();
}

void zlwTableWidget::PostPendingChanges() {
  for (zlwSheet *sheet :
       {static_cast<zlwSheet *>(m_payoffSheet), static_cast<zlwSheet *>(m_rowSheet),
        static_cast<zlwSheet *>(m_colSheet)}) {
    // Closing the editor with true stores its text through SetCellValue, which may update the
    // document and so come back to OnUpdate. Sheets without an open editor are left alone.
    if (sheet->IsCellEditControlShown()) {
      sheet->DisableCellEditControl(true);
    }
  }
}

bool zlwTableWidget::ShowDominance() const { return m_nfgPanel->IsDominanceShown(); }

// Marks are computed on demand, so the first cross drawn for a player after an update bears the
// cost of all that player's marks. The support passed is the one OnUpdate last reset them for.
zlwDominanceMarks::Mark zlwTableWidget::GetDominanceMark(const GameStrategy &p_strategy) const {
  return m_marks.GetMark(Support(), p_strategy);
}

//------------------------------------------------------------------------
//                    Keeping the sheets in step
//------------------------------------------------------------------------

void zlwTableWidget::UpdateMargins() {
  // A vertical bar takes width from the payoff sheet and a horizontal one height. The headers give
  // up the same amount, so that they can scroll as far as the payoffs and stay aligned at the end.
  m_colSheet->SetMargins(m_payoffSheet->GetVerticalScrollBar()->GetSize().x, 0);
  m_rowSheet->SetMargins(0, m_payoffSheet->GetHorizontalScrollBar()->GetSize().y);
}

void zlwTableWidget::UpdateHeaderSizes() {
  // The headers keep their full extent across the table and give way along it.
  const wxSize rows = m_rowSheet->GetBestSize(), cols = m_colSheet->GetBestSize();
  m_rowSheet->SetMinSize(wxSize(rows.x, MinSheetExtent));
  m_colSheet->SetMinSize(wxSize(MinSheetExtent, cols.y));
  Layout();
}

void zlwTableWidget::OnPayoffSize(wxSizeEvent &p_event) {
  // The scroll bars are settled before their sizes are read for the margins. Skip then lets the
  // payoff sheet handle its own size event, which this handler would otherwise swallow.
  m_payoffSheet->AdjustScrollbars();
  UpdateMargins();
  p_event.Skip();
}

void zlwTableWidget::OnRowSheetScroll(zlwSheetEvent &) {
  // Just the vertical origin is taken from the row header, since its horizontal position has
  // nothing to do with the payoff columns. The column header does the reverse.
  m_payoffSheet->SetGridOrigin(-1, m_rowSheet->GetGridOrigin().y, true, false);
}

void zlwTableWidget::OnColSheetScroll(zlwSheetEvent &) {
  m_payoffSheet->SetGridOrigin(m_colSheet->GetGridOrigin().x, -1, true, false);
}

void zlwTableWidget::OnPayoffScroll(zlwSheetEvent &) {
  // The payoff sheet moves both headers, each along the table, and holds them at 0 across it.
  m_colSheet->SetGridOrigin(m_payoffSheet->GetGridOrigin().x, 0, true, false);
  m_rowSheet->SetGridOrigin(0, m_payoffSheet->GetGridOrigin().y, true, false);
}

void zlwTableWidget::RowHeightsFrom(const zlwSheet &p_sheet, int p_row) {
  // The height is read before anything is set, as p_sheet is one of the two sheets changed below.
  // Resizing one row sets the height of all rows in both sheets, so the header's lines always meet
  // the payoffs' lines.
  const int height = p_sheet.GetRowHeight(p_row);
  m_payoffSheet->SetDefaultRowHeight(height, true);
  m_payoffSheet->Refresh();
  m_rowSheet->SetDefaultRowHeight(height, true);
  m_rowSheet->Refresh();
  // Other heights change the total extent of the payoffs, and with it the scroll bars that the
  // headers leave room for.
  UpdateMargins();
}

void zlwTableWidget::ColWidthsFrom(const zlwSheet &p_sheet, int p_col) {
  const int width = p_sheet.GetColWidth(p_col);
  m_payoffSheet->SetDefaultColWidth(width, true);
  m_payoffSheet->Refresh();
  m_colSheet->SetDefaultColWidth(width, true);
  m_colSheet->Refresh();
  UpdateMargins();
}

void zlwTableWidget::OnRowSheetRow(zlwSheetEvent &p_event) {
  RowHeightsFrom(*m_rowSheet, p_event.GetRow());
}

void zlwTableWidget::OnPayoffRow(zlwSheetEvent &p_event) {
  RowHeightsFrom(*m_payoffSheet, p_event.GetRow());
}

void zlwTableWidget::OnColSheetColumn(zlwSheetEvent &p_event) {
  ColWidthsFrom(*m_colSheet, p_event.GetCol());
}

void zlwTableWidget::OnPayoffColumn(zlwSheetEvent &p_event) {
  ColWidthsFrom(*m_payoffSheet, p_event.GetCol());
}

void zlwTableWidget::OnRowSheetColumn(zlwSheetEvent &p_event) {
  // The width of the row header's own columns concerns no other sheet, but it changes how much
  // room the header needs beside the payoffs, hence the new minimum sizes.
  m_rowSheet->SetDefaultColWidth(m_rowSheet->GetColWidth(p_event.GetCol()), true);
  UpdateHeaderSizes();
}

void zlwTableWidget::OnColSheetRow(zlwSheetEvent &p_event) {
  m_colSheet->SetDefaultRowHeight(m_colSheet->GetRowHeight(p_event.GetRow()), true);
  UpdateHeaderSizes();
}

// Going through the document reaches the other views as well as these three sheets, so an edit
// left open elsewhere is stored before a new one goes on.
void zlwTableWidget::OnBeginEdit(zlwSheetEvent &) { m_doc->PostPendingChanges(); }

//========================================================================
//                          zlwPayoffsWidget
//========================================================================

// clang-format off
wxBEGIN_EVENT_TABLE(zlwPayoffsWidget, zlwTableWidgetBase)
  EVT_KEY_DOWN(zlwPayoffsWidget::OnKeyDown)
wxEND_EVENT_TABLE()
// clang-format on

zlwPayoffsWidget::zlwPayoffsWidget(zlwTableWidget *p_table, zlwGameDocument *p_doc)
    : zlwTableWidgetBase(p_table, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS,
                         "zlwSheet"),
      m_doc(p_doc), m_table(p_table) {
  // The sheet starts empty and gets its size from OnUpdate. Its own labels shrink to one pixel, as
  // the two header sheets do their work.
  CreateGrid(0, 0, 0);
  SetRowLabelWidth(1);
  SetColLabelHeight(1);
}

void zlwPayoffsWidget::OnUpdate() {
  ResizeCols(*this, m_table->NumColContingencies() * m_doc->NumPlayers());
  ResizeRows(*this, m_table->NumRowContingencies());
  Refresh();
}

int zlwPayoffsWidget::ColToPlayer(int p_col) const {
  // Within a contingency the row players' payoffs come first, then the column players', in side
  // order. With rows (1, 3) and column (2), columns 0, 1 and 2 belong to players 1, 3 and 2;
  // column 4 gives 4 % 3 + 1 = 2, player 3. The lower bound of 1 avoids a division by zero in a
  // game without players.
  const int k = p_col % std::max(1, m_doc->NumPlayers()) + 1;
  const int rows = m_table->NumRowPlayers();
  return k <= rows ? m_table->GetRowPlayer(k) : m_table->GetColPlayer(k - rows);
}

wxString zlwPayoffsWidget::GetCellValue(const zlwSheetCoords &p_coords) {
  if (!m_table->IsPayoffCell(p_coords)) {
    return wxEmptyString;
  }
  try {
    const PureStrategyProfile profile = m_table->CellToProfile(p_coords);
    // The payoff is fetched as text, so a fraction is not rounded on its way through a double. An
    // exception from the library leaves the cell blank instead of interrupting the drawing.
    return ToWxString(profile.GetPayoff<std::string>(ColToPlayer(p_coords.GetCol())));
  } catch (const Exception &) {
    return wxEmptyString;
  }
}

namespace {

// The number editor of the payoff cells, which an edit opened again on a
// refused payoff fills with what was typed and the reason.
class zlwPayoffCellEditorRefData : public zlwRationalEditorRefData {
public:
  explicit zlwPayoffCellEditorRefData(zlwPayoffsWidget *p_sheet) : m_sheet(p_sheet) {}

  void BeginEdit(const zlwSheetCoords &p_coords, zlwSheet *p_sheet) override {
    // The base class sets up the text field with the stored payoff first, so that a refused text
    // can then replace it.
    zlwRationalEditorRefData::BeginEdit(p_coords, p_sheet);
    m_sheet->ShowRefused(p_coords, GetTextCtrl());
  }
  zlwSheetCellEditorRefData *Clone() const override {
    // A copy has to be of this class too; a plain number editor would open without the refused
    // text and its reason.
    return new zlwPayoffCellEditorRefData(m_sheet);
  }

private:
  // Not owned: the editor merely calls back to the sheet whose cells it edits.
  zlwPayoffsWidget *m_sheet;
};

} // namespace

void zlwPayoffsWidget::SetCellValue(const zlwSheetCoords &p_coords, const wxString &p_value) {
  if (!m_table->IsPayoffCell(p_coords) || m_doc->IsTree()) {
    return;
  }
  // The text is judged before anything changes, so that a refused one
  // leaves the game as it was; the editor opens on it again, once the
  // sheet is done with the key that closed it.
  const wxString refusal = zlwPayoffRefusal(p_value, GetCellValue(p_coords));
  if (!refusal.empty()) {
    m_refused = Refusal{p_coords, p_value, refusal};
    CallAfter(&zlwPayoffsWidget::EditRefused);
    return;
  }
  const std::string text = ToStdString(p_value);
  // Creating an outcome and setting its payoff lie in the same edit, so they make up one change of
  // the document.
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_PAYOFFS);
  PureStrategyProfile profile = m_table->CellToProfile(p_coords);
  GameOutcome outcome = profile.GetOutcome();
  // A contingency can be without an outcome, in which case there is nothing to hold a payoff. It
  // is given a new one, which serves from then on.
  if (!outcome) {
    outcome = m_doc->GetGame()->NewOutcome();
    profile.SetOutcome(outcome);
  }
  outcome->SetPayoff(ColToPlayer(p_coords.GetCol()), text);
  edit.Commit();
}

zlwSheetCellAttr zlwPayoffsWidget::GetAttr(const zlwSheetCoords &p_coords,
                                           zlwSheetAttr_Type) const {
  if (!p_coords.IsGridCell()) {
    zlwSheetCellAttr attr = GetDefaultColLabelAttr();
    attr.SetBackgroundColour(*wxLIGHT_GREY);
    return attr;
  }
  int player = 1;
  try {
    player = ColToPlayer(p_coords.GetCol());
  } catch (const Exception &) {
    // An assignment not yet in step with the game: any colour will do.
  }
  zlwSheetCellAttr attr = TableCellAttr(*this, m_doc->GetStyle().GetPlayerColor(player));
  attr.SetRenderer(zlwSheetCellRenderer(new zlwRationalRendererRefData));
  // GetAttr is const but the editor later calls ShowRefused, which clears the stored refusal,
  // hence the cast.
  attr.SetEditor(
      zlwSheetCellEditor(new zlwPayoffCellEditorRefData(const_cast<zlwPayoffsWidget *>(this))));
  // In a tree game the payoffs here are computed from the tree and cannot be set cell by cell;
  // SetCellValue refuses them as well.
  attr.SetReadOnly(m_doc->IsTree());
  return attr;
}

void zlwPayoffsWidget::EditRefused() {
  // This runs later, from the event loop, and by then the table may have been reshaped or the
  // refusal already shown, so the cell is checked again.
  if (m_refused.coords == zlwNullSheetCoords || !m_table->IsPayoffCell(m_refused.coords)) {
    m_refused = Refusal();
    return;
  }
  SetGridCursorCell(m_refused.coords);
  MakeCellVisible(m_refused.coords);
  // Opening the editor leads through BeginEdit to ShowRefused, which uses up the refusal. If no
  // editor opens, it is dropped here, or it would turn up at some later edit of the same cell.
  if (!EnableCellEditControl()) {
    m_refused = Refusal();
  }
}

void zlwPayoffsWidget::ShowRefused(const zlwSheetCoords &p_coords, wxTextCtrl *p_field) {
  // Every edit of a payoff cell passes through here; those of cells other than the refused one
  // keep the stored payoff.
  if (p_field == nullptr || p_coords != m_refused.coords) {
    return;
  }
  // ChangeValue, unlike SetValue, sends no text event, so the restored text does not count as
  // typing.
  p_field->ChangeValue(m_refused.text);
  zlwShowPayoffRefusal(p_field, m_refused.reason);
  // A refusal is shown once, so the next time the cell is opened it starts from the stored payoff.
  m_refused = Refusal();
}

void zlwPayoffsWidget::DrawCell(wxDC &p_dc, const zlwSheetCoords &p_coords) {
  // The cell is painted first so that the cross lies on top. The cross belongs to the player whose
  // payoff the column shows, so in one contingency some columns may be crossed and others not.
  zlwTableWidgetBase::DrawCell(p_dc, p_coords);
  if (!m_table->ShowDominance() || !m_table->IsPayoffCell(p_coords)) {
    return;
  }
  try {
    const int player = ColToPlayer(p_coords.GetCol());
    const GameStrategy strategy = m_table->CellToProfile(p_coords).GetStrategy(player);
    DrawDominanceCross(p_dc, CellToRect(p_coords), m_table->GetDominanceMark(strategy),
                       m_doc->GetStyle().GetPlayerColor(player));
  } catch (const Exception &) {
  }
}

void zlwPayoffsWidget::DrawCellBorder(wxDC &p_dc, const zlwSheetCoords &p_coords) {
  zlwTableWidgetBase::DrawCellBorder(p_dc, p_coords);
  const wxRect rect = CellToRect(p_coords);
  if (rect.width < 1 || rect.height < 1 || !p_coords.IsGridCell()) {
    return;
  }
  // Black rules as one-pixel rectangles, exact on every toolkit: the right
  // edge of a column contingency, and above and below every row.
  const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
  // Without a pen the rectangles are just filled, so a width of 1 covers exactly one pixel.
  p_dc.SetPen(*wxTRANSPARENT_PEN);
  p_dc.SetBrush(*wxBLACK_BRUSH);
  const int players = m_doc->NumPlayers();
  // With 3 players the rule falls after columns 2, 5 and 8. Its height of h + 1 reaches down to
  // the horizontal rule, leaving no gap at the corner.
  if (players > 0 && (p_coords.GetCol() + 1) % players == 0) {
    p_dc.DrawRectangle(x + w, y, 1, h + 1);
  }
  p_dc.DrawRectangle(x - 1, y + h, w + 1, 1);
  // Each row draws its lower edge, which is also the upper edge of the next row; the first row has
  // none above it and draws its own.
  if (p_coords.GetRow() == 0) {
    p_dc.DrawRectangle(x - 1, y, w + 1, 1);
  }
}

// The sheet is created with wxWANTS_CHARS, so Tab arrives here instead of moving the focus to
// another control. Other keys are passed on to the sheet by Skip.
void zlwPayoffsWidget::OnKeyDown(wxKeyEvent &p_event) {
  const int rows = GetNumberRows(), cols = GetNumberCols();
  if (rows == 0 || cols == 0) {
    return;
  }
  if (p_event.GetKeyCode() != WXK_TAB) {
    p_event.Skip();
    return;
  }
  if (!IsCellEditControlShown()) {
    return;
  }
  // Storing may refuse the text. The cursor still moves on below, and the postponed EditRefused
  // then brings it back to the refused cell.
  DisableCellEditControl(true);
  // Storing the payoff updated the document, which may have reshaped the sheet.
  if (GetNumberRows() == 0 || GetNumberCols() == 0) {
    return;
  }
  int row = GetGridCursorRow(), col = GetGridCursorCol();
  if (!p_event.ShiftDown()) {
    // Tab runs along the row and wraps to the next one, from the last cell to the first. In a
    // sheet of 2 rows and 4 columns, (0, 3) leads to (1, 0) and (1, 3) to (0, 0); with Shift, (0,
    // 0) leads to (1, 3).
    if (++col >= GetNumberCols()) {
      col = 0;
      row = (row + 1 < GetNumberRows()) ? row + 1 : 0;
    }
  } else if (--col < 0) {
    col = GetNumberCols() - 1;
    row = (row > 0) ? row - 1 : GetNumberRows() - 1;
  }
  SetGridCursorCell({row, col});
  MakeCellVisible({row, col});
  EnableCellEditControl();
}

//========================================================================
//                       zlwStrategyHeaderSheet
//========================================================================

zlwStrategyHeaderSheet::zlwStrategyHeaderSheet(zlwTableWidget *p_table, zlwGameDocument *p_doc,
                                               bool p_rows)
    : zlwTableWidgetBase(p_table, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS,
                         "zlwSheet"),
      m_doc(p_doc), m_table(p_table), m_rows(p_rows) {
  CreateGrid(0, 0, 0);
  SetRowLabelWidth(1);
  SetColLabelHeight(1);
  // The sheet scrolls by the wheel and with the payoff sheet.
  SetScrollBarMode(SB_NEVER);
  SetGridLineColour(*wxBLACK);
  // The window takes ownership of its drop target, which hands the dropped text to DropText.
  SetDropTarget(new zlwTableWidgetDropTarget(this));
  Bind(zlwEVT_SHEET_CELL_RIGHT_DOWN, &zlwStrategyHeaderSheet::OnCellRightClick, this, GetId());
}

int zlwStrategyHeaderSheet::NumSidePlayers() const {
  return m_rows ? m_table->NumRowPlayers() : m_table->NumColPlayers();
}

int zlwStrategyHeaderSheet::GetSidePlayer(int p_index) const {
  return m_rows ? m_table->GetRowPlayer(p_index) : m_table->GetColPlayer(p_index);
}

void zlwStrategyHeaderSheet::OnUpdate() {
  BeginBatch();
  const int players = m_doc->NumPlayers();
  // A side without players keeps one line, where GetCellValue puts the word "Payoffs".
  const int lines = std::max(1, NumSidePlayers());
  if (m_rows) {
    ResizeRows(*this, m_table->NumRowContingencies());
    ResizeCols(*this, lines);
  } else {
    ResizeCols(*this, m_table->NumColContingencies() * players);
    ResizeRows(*this, lines);
  }
  for (int line = 0; line < lines; line++) {
    SpanLine(*this, m_rows, line,
             m_rows ? m_table->NumRowsSpanned(line + 1)
                    : m_table->NumColsSpanned(line + 1) * players);
  }
  EndBatch(true);
}

bool zlwStrategyHeaderSheet::GetCellStrategy(const zlwSheetCoords &p_coords,
                                             GameStrategy &p_strategy) const {
  const int index = (m_rows ? p_coords.GetCol() : p_coords.GetRow()) + 1;
  if (index > NumSidePlayers()) {
    return false;
  }
  int number;
  if (m_rows) {
    // Rows past the end have to be refused here, since the remainder in RowToStrategy would turn
    // them into some existing strategy. The same holds for columns below. When the table is not
    // ready the count is 0 and every row is refused.
    if (p_coords.GetRow() >= m_table->NumRowContingencies()) {
      return false;
    }
    number = m_table->RowToStrategy(index, p_coords.GetRow());
  } else {
    if (p_coords.GetCol() >= m_table->NumColContingencies() * m_doc->NumPlayers()) {
      return false;
    }
    number = m_table->ColToStrategy(index, p_coords.GetCol());
  }
  // The number is a position within the support, which differs from the strategy's number in the
  // game once earlier ones are eliminated.
  p_strategy = m_doc->GetNfgSupport().GetStrategy(GetSidePlayer(index), number);
  return true;
}

wxString zlwStrategyHeaderSheet::GetCellValue(const zlwSheetCoords &p_coords) {
  if (!p_coords.IsGridCell()) {
    return wxEmptyString;
  }
  if (NumSidePlayers() == 0) {
    return "Payoffs";
  }
  try {
    GameStrategy strategy;
    return GetCellStrategy(p_coords, strategy) ? ToWxString(strategy->GetLabel()) : wxString();
  } catch (const Exception &) {
    return wxEmptyString;
  }
}

void zlwStrategyHeaderSheet::SetCellValue(const zlwSheetCoords &p_coords, const wxString &p_value) {
  GameStrategy strategy;
  // The single line of a side without players has text but stands for no strategy, so there is
  // nothing to rename.
  if (NumSidePlayers() == 0 || !GetCellStrategy(p_coords, strategy)) {
    return;
  }
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_LABELS);
  strategy->SetLabel(ToStdString(p_value));
  edit.Commit();
}

zlwSheetCellAttr zlwStrategyHeaderSheet::GetAttr(const zlwSheetCoords &p_coords,
                                                 zlwSheetAttr_Type) const {
  if (!p_coords.IsGridCell()) {
    return GetDefaultAttr(p_coords);
  }
  const int index = (m_rows ? p_coords.GetCol() : p_coords.GetRow()) + 1;
  // A line can outlast its player until the next update; it is then drawn black and read-only,
  // without asking for a player who is no longer there.
  const bool playerless = NumSidePlayers() == 0 || index > NumSidePlayers();
  zlwSheetCellAttr attr = TableCellAttr(
      *this, playerless ? *wxBLACK : m_doc->GetStyle().GetPlayerColor(GetSidePlayer(index)));
  attr.SetReadOnly(playerless || m_doc->IsTree());
  attr.SetBackgroundColour(*wxLIGHT_GREY);
  return attr;
}

void zlwStrategyHeaderSheet::DrawCell(wxDC &p_dc, const zlwSheetCoords &p_coords) {
  zlwTableWidgetBase::DrawCell(p_dc, p_coords);
  if (!m_table->ShowDominance() || !p_coords.IsGridCell() || NumSidePlayers() == 0) {
    return;
  }
  try {
    GameStrategy strategy;
    // An exception while finding the strategy or its mark costs the cell its cross, but the label
    // drawn before it stays.
    if (GetCellStrategy(p_coords, strategy)) {
      DrawDominanceCross(p_dc, CellToRect(p_coords), m_table->GetDominanceMark(strategy),
                         m_doc->GetStyle().GetPlayerColor(strategy->GetPlayer()->GetNumber()));
    }
  } catch (const Exception &) {
  }
}

void zlwStrategyHeaderSheet::OnCellRightClick(zlwSheetEvent &p_event) {
  GameStrategy strategy;
  // Right-clicks that cannot delete anything are skipped, so that other handlers may still use
  // them.
  if (NumSidePlayers() == 0 || m_doc->IsTree() || !GetCellStrategy(p_event.GetCoords(), strategy)) {
    p_event.Skip();
    return;
  }
  // A player's only strategy stays: nothing changes, so nothing is recorded.
  if (strategy->GetPlayer()->NumStrategies() > 1) {
    zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_GAME);
    strategy->DeleteStrategy();
    edit.Commit();
  }
}

bool zlwStrategyHeaderSheet::DropText(wxCoord p_x, wxCoord p_y, const wxString &p_text) {
  int player = 0;
  if (!ReadDroppedPlayer(p_text, *m_table, player)) {
    return false;
  }
  auto moveTo = [&](int p_index) {
    m_rows ? m_table->SetRowPlayer(p_index, player) : m_table->SetColPlayer(p_index, player);
  };
  // An empty side has no player's line to aim at, so a drop anywhere on it makes the player its
  // first.
  if (NumSidePlayers() == 0) {
    moveTo(1);
    return true;
  }
  // Each player's line, by its first cell, across the drop.
  const int position = m_rows ? p_x : p_y;
  for (int line = 0; line < NumSidePlayers(); line++) {
    const wxRect rect =
        CellToRect(m_rows ? zlwSheetCoords(0, line) : zlwSheetCoords(line, 0), true);
    const int start = m_rows ? rect.x : rect.y, size = m_rows ? rect.width : rect.height;
    const int half = size / 2;
    if (start <= position && position < start + half) {
      // Moving a player rebuilds the sheets at once, so the loop must end here: the remaining
      // lines no longer match what was dropped on.
      moveTo(line + 1);
      return true;
    }
    if (start + half <= position && position < start + size) {
      moveTo(line + 2);
      return true;
    }
  }
  // A drop beyond the last line changes nothing and is reported as not taken.
  return false;
}
