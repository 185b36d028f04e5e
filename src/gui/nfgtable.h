// The payoff table of the strategic view: zlwTableWidget and its three
// sheets, laid out two by two:
//
//   (empty corner)        column header sheet (zlwColPlayerWidget)
//   row header sheet      payoff sheet (zlwPayoffsWidget)
//   (zlwRowPlayerWidget)
//
// Every player stands on the rows or on the columns. The row players are
// nested, the first one's strategies changing slowest down the rows; the
// column players likewise across the columns. A payoff row is one
// combination of the row players' strategies (a row contingency); a column
// contingency takes one payoff column per player, the row players' payoffs
// first, then the column players'. Header cells span the payoff rows or
// columns of their strategy. The assignment belongs to the widget alone (it
// is not saved, not undone) and starts as player 1 on the rows, player 2 on
// the columns; new players join the rows.
//
// The sheets hold no data: every text, look and cross is computed from the
// document's game, its current strategy support and the assignment when a
// cell is drawn, so a repaint costs only the cells in view. The dominance
// marks are the exception: computed per player on first use and kept until
// the next OnUpdate (zlwDominanceMarks). A game with a tree shows its
// reduced strategic form read-only, and nothing until that form is built.
//
// Editing: a left click opens a cell's editor (payoffs take numbers only;
// header cells take any label), Tab and Shift-Tab walk the payoffs; before
// an editor opens, the document commits every open edit of every view.
// Each stored edit is one document change: PAYOFFS for a payoff, LABELS for
// a label, GAME for a strategy deleted by a right click on its header. A
// payoff that is no number is refused and opens again (payoffentry.h).
// Players are moved by dropping a player drag text ("P" and the number) on
// a header sheet: before or behind the player under the drop.
//
// The widget is no view: the strategic panel (zlwNfgPanel) passes the
// document's updates (OnUpdate), commit requests (PostPendingChanges) and
// the main window's export calls (nfgexport.cc) on to it.

#ifndef ZELVON_GUI_NFGTABLE_H
#define ZELVON_GUI_NFGTABLE_H

#include <wx/dnd.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "gui/nfgmarks.h"
#include "gui/sheet/sheet.h"
#include "libzelvon/array.h"
#include "libzelvon/game.h"

class wxPrintout;
class zlwGameDocument;
class zlwNfgPanel;
class zlwTableWidget;

// The common base of the three table sheets: no cursor frame (and, as the
// sheet layer has none, no selection), a left click opens the cell's
// editor, and drops are refused unless a sheet takes them.
class zlwTableWidgetBase : public zlwSheet {
public:
  zlwTableWidgetBase(wxWindow *p_parent, int p_id, const wxPoint &p_position, const wxSize &p_size,
                     long p_style, const wxString &p_name);

  void DrawCursorCellHighlight(wxDC &, const zlwSheetCellAttr &) override {}
  // A text dropped at (x, y), window coordinates; true when it was taken.
  virtual bool DropText(wxCoord p_x, wxCoord p_y, const wxString &p_text);

private:
  void OnCellLeftClick(zlwSheetEvent &p_event);
};

// Hands a dropped text to its sheet.
class zlwTableWidgetDropTarget : public wxTextDropTarget {
public:
  explicit zlwTableWidgetDropTarget(zlwTableWidgetBase *p_owner) : m_owner(p_owner) {}
  bool OnDropText(wxCoord p_x, wxCoord p_y, const wxString &p_text) override {
    return m_owner->DropText(p_x, p_y, p_text);
  }

private:
  zlwTableWidgetBase *m_owner;
};

// The grid of payoffs, in the colour of the player whose payoff a column
// shows, fractions stacked, rows ruled in black and each column
// contingency closed by a black line.
class zlwPayoffsWidget : public zlwTableWidgetBase {
public:
  zlwPayoffsWidget(zlwTableWidget *p_table, zlwGameDocument *p_doc);

  void OnUpdate();
  // The player whose payoff the payoff column shows.
  int ColToPlayer(int p_col) const;

  wxString GetCellValue(const zlwSheetCoords &p_coords) override;
  // Stores a typed payoff; an empty cell gets a new outcome only for a
  // number. A text that is no number (the empty text too) changes nothing:
  // the cell's editor opens again on what was typed and says why.
  void SetCellValue(const zlwSheetCoords &p_coords, const wxString &p_value) override;
  // The editor of a refused payoff takes in the refused text and the reason.
  void ShowRefused(const zlwSheetCoords &p_coords, wxTextCtrl *p_field);
  zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords,
                           zlwSheetAttr_Type p_type = zlwSHEET_AttrAny) const override;
  void DrawCell(wxDC &p_dc, const zlwSheetCoords &p_coords) override;
  void DrawCellBorder(wxDC &p_dc, const zlwSheetCoords &p_coords) override;

private:
  struct Refusal {
    zlwSheetCoords coords = zlwNullSheetCoords;
    wxString text, reason;
  };

  void OnKeyDown(wxKeyEvent &p_event);
  void EditRefused();

  zlwGameDocument *m_doc;
  zlwTableWidget *m_table;
  Refusal m_refused;

  wxDECLARE_EVENT_TABLE();
};

// The strategy labels of one side of the table: one line across the
// table per player of the side (one "Payoffs" line when the side has no
// player), each header block over the payoff lines of its strategy. A
// click renames the strategy (any text, the empty one too), a right click
// deletes it (games without a tree; a player's only strategy stays and
// nothing is recorded), and a dropped player text ("P" and the number of a
// player of the game) puts the player in front of the player under the
// first half of its line, behind it under the second half.
class zlwStrategyHeaderSheet : public zlwTableWidgetBase {
public:
  void OnUpdate();

  wxString GetCellValue(const zlwSheetCoords &p_coords) override;
  void SetCellValue(const zlwSheetCoords &p_coords, const wxString &p_value) override;
  zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords,
                           zlwSheetAttr_Type p_type = zlwSHEET_AttrAny) const override;
  void DrawCell(wxDC &p_dc, const zlwSheetCoords &p_coords) override;
  bool DropText(wxCoord p_x, wxCoord p_y, const wxString &p_text) override;

protected:
  // p_rows: the row players' sheet (a column per player), else the column
  // players' (a row per player).
  zlwStrategyHeaderSheet(zlwTableWidget *p_table, zlwGameDocument *p_doc, bool p_rows);

private:
  int NumSidePlayers() const;
  int GetSidePlayer(int p_index) const;
  // The strategy of a header cell of a side with players; false for cells
  // outside the present contingencies.
  bool GetCellStrategy(const zlwSheetCoords &p_coords, Zelvon::GameStrategy &p_strategy) const;
  void OnCellRightClick(zlwSheetEvent &p_event);

  zlwGameDocument *m_doc;
  zlwTableWidget *m_table;
  bool m_rows;
};

class zlwRowPlayerWidget : public zlwStrategyHeaderSheet {
public:
  zlwRowPlayerWidget(zlwTableWidget *p_table, zlwGameDocument *p_doc)
      : zlwStrategyHeaderSheet(p_table, p_doc, true) {}
};

class zlwColPlayerWidget : public zlwStrategyHeaderSheet {
public:
  zlwColPlayerWidget(zlwTableWidget *p_table, zlwGameDocument *p_doc)
      : zlwStrategyHeaderSheet(p_table, p_doc, false) {
    SetBackgroundColour(*wxLIGHT_GREY);
  }
};

class zlwTableWidget : public wxPanel {
public:
  zlwTableWidget(zlwNfgPanel *p_parent, int p_id, zlwGameDocument *p_doc);
  ~zlwTableWidget() override = default;

  // --- Player assignment (positions from 1) ---
  int NumRowPlayers() const { return m_rowPlayers.Length(); }
  int NumColPlayers() const { return m_colPlayers.Length(); }
  int GetRowPlayer(int p_index) const { return m_rowPlayers[p_index]; }
  int GetColPlayer(int p_index) const { return m_colPlayers[p_index]; }
  // Moves the player, from either side, to the position (clamped into the
  // side, so past the end appends) and rebuilds the table.
  void SetRowPlayer(int p_index, int p_player);
  void SetColPlayer(int p_index, int p_player);

  // --- Counting and mapping (rows and columns from 0) ---
  // Whether there is a strategic form to show: a table, or a tree whose
  // strategic form is built. Every count is 0 (spans 1) when not.
  bool IsReady() const;
  int NumRowContingencies() const;
  int NumColContingencies() const;
  // How many row (column) contingencies one strategy of the player at row
  // (column) position i spans.
  int NumRowsSpanned(int p_index) const;
  int NumColsSpanned(int p_index) const;
  // The strategy number within the support of the player at a position in
  // a payoff row or column.
  int RowToStrategy(int p_index, int p_row) const;
  int ColToStrategy(int p_index, int p_col) const;
  // The pure profile of a payoff cell, which must lie in the table.
  Zelvon::PureStrategyProfile CellToProfile(const zlwSheetCoords &p_coords) const;
  // Whether a payoff cell lies within the present contingencies.
  bool IsPayoffCell(const zlwSheetCoords &p_coords) const;

  // --- Document ---
  // Takes in a change: the assignment follows the game's players, the
  // sheets their contingencies, and the dominance marks are recomputed.
  void OnUpdate();
  // Closes an open cell editor of any of the sheets, storing what it holds.
  void PostPendingChanges();
  // Whether dominated strategies are crossed: the panel shows its
  // dominance toolbar.
  bool ShowDominance() const;
  // The cross to draw over a strategy of the current support.
  zlwDominanceMarks::Mark GetDominanceMark(const Zelvon::GameStrategy &p_strategy) const;

  // --- Pictures and printouts (nfgexport.cc) ---
  // A new one-page printout titled with the game's title; the caller owns it.
  wxPrintout *GetPrintout();
  // The table at natural size with the margins; false, the bitmap as it
  // was, when it is too large or the bitmap cannot be made.
  bool GetBitmap(wxBitmap &p_bitmap, int p_marginX, int p_marginY);
  // The table at natural size with the margins as an SVG file; false when
  // the file cannot be written.
  bool GetSVG(const wxString &p_filename, int p_marginX, int p_marginY);
  // The whole table, scaled to fit the device context within the margins
  // and centred; small tables are enlarged.
  void RenderGame(wxDC &p_dc, int p_marginX, int p_marginY);
  // The table's natural size: the header sheets' extents, grid lines included.
  wxSize GetTableSize() const;

  zlwPayoffsWidget *GetPayoffSheet() const { return m_payoffSheet; }
  zlwRowPlayerWidget *GetRowSheet() const { return m_rowSheet; }
  zlwColPlayerWidget *GetColSheet() const { return m_colSheet; }
  zlwGameDocument *GetDocument() const { return m_doc; }

private:
  const Zelvon::StrategySupport &Support() const;
  int NumStrategies(int p_player) const;
  // The product of the numbers of strategies of the players of a side from
  // its p_first-th on (1 when there are none).
  int NumCombinations(const Zelvon::Array<int> &p_side, int p_first) const;
  void UpdateMargins();
  void UpdateHeaderSizes();

  void OnRowSheetScroll(zlwSheetEvent &);
  void OnColSheetScroll(zlwSheetEvent &);
  void OnPayoffScroll(zlwSheetEvent &);
  void OnRowSheetRow(zlwSheetEvent &p_event);
  void OnPayoffRow(zlwSheetEvent &p_event);
  void OnColSheetColumn(zlwSheetEvent &p_event);
  void OnPayoffColumn(zlwSheetEvent &p_event);
  void OnRowSheetColumn(zlwSheetEvent &p_event);
  void OnColSheetRow(zlwSheetEvent &p_event);
  void OnBeginEdit(zlwSheetEvent &);
  void OnPayoffSize(wxSizeEvent &p_event);
  void RowHeightsFrom(const zlwSheet &p_sheet, int p_row);
  void ColWidthsFrom(const zlwSheet &p_sheet, int p_col);

  zlwGameDocument *m_doc;
  zlwNfgPanel *m_nfgPanel;
  zlwPayoffsWidget *m_payoffSheet;
  zlwRowPlayerWidget *m_rowSheet;
  zlwColPlayerWidget *m_colSheet;
  Zelvon::Array<int> m_rowPlayers, m_colPlayers;
  mutable zlwDominanceMarks m_marks;
};

#endif // ZELVON_GUI_NFGTABLE_H
