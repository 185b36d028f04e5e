// zlwSheet: a spreadsheet-like grid of virtual cells for the workbench's
// tables, profile lists and dialogs.
//
// Why a window of our own and not wxGrid: the sheets of the workbench
// compute every cell on demand and change how cells are drawn by overriding
// DrawCell and DrawCellBorder; they draw label cells with the same code as
// grid cells, span label cells, move one sheet's origin from another's
// without a notice travelling back, and draw all their cells into any
// device context (pictures, SVG, printing). wxGrid draws cells with
// non-virtual code, keeps its labels in separate windows with their own
// drawing, spans no labels, tells no view change, and renders only through
// its own scaled Render. So zlwSheet is one window that draws itself, with
// two scroll bar children and, while a cell is edited, the editor's control.
//
// Cells. Rows and columns count from 0; label cells are cells with row -1
// (column labels), column -1 (row labels) or both (the corner), see
// zlwSheetCoords. The window shows, left to right and top to bottom, the
// corner, the column labels, the row labels and the grid; labels stay in
// place while the grid scrolls under them.
//
// Virtual cells. A derived sheet overrides these, and the sheet asks only
// for the cells it draws, sizes or edits:
//   GetCellValue(coords)       the text of a cell or label; the base returns
//                              what SetCellValue stored, else "1", "2", ...
//                              for row labels and "A", "B", ... for column labels
//   SetCellValue(coords, text) stores a text; the sheet calls it when an
//                              editor closes with a changed value kept
//   GetAttr(coords, type)      the cell's attribute (zlwSheetCellAttr); the
//                              base merges the settings stored for the cell
//                              (SetAttr*) over the default attribute of the
//                              cell's kind. The sheet fills whatever an
//                              override leaves unset from those defaults.
//   DrawCell(dc, coords)       the base asks the attribute's renderer to draw
//   DrawCellBorder(dc, coords) the base draws the grid line on the cell's
//                              right and bottom edges
//   DrawCursorCellHighlight    the base frames the cursor cell
//   the selection operations   the base has no selection: the queries answer
//                              false and the Select operations select nothing
//                              and answer false
//
// Geometry. A row of height h takes h pixels; CellToRect gives the cell's
// block (a spanned cell gives its whole block) without its grid lines,
// which lie on the pixel column x + width and the pixel row y + height. Grid
// cells are placed in grid coordinates (cell (0, 0) at (0, 0)); column
// labels at their grid x and y from 0; row labels at x from 0 and their
// grid y; the corner at (0, 0). The sheet sets the device origin of its
// paint context so that each area's cells land in place, and DrawCell
// overrides draw in these coordinates. DrawGridCells draws a block of grid
// cells into any device context at these coordinates, leaving the
// context's origin and scale to the caller.
//
// Spans. SetCellSpan makes a block of cells one cell: drawn, sized, hit and
// edited through its top-left cell. Label blocks are one row (column
// labels) or one column (row labels); a 1 x 1 span removes the spans the
// block meets.
//
// Sizes. Every row and column has a size in pixels (the defaults 25 and 80)
// and an optional minimum; labels have one width (row labels) and one
// height (column labels), and 0 hides them. Margins add room past the last
// row and column. AutoSizeRow(s) and AutoSizeCol(s) size lines to the best
// sizes of their cells' renderers plus a little padding; a block spanning
// several lines in that direction does not count, nor do hidden labels.
// The user drags the grid lines (in the labels or the grid) to resize a row
// or a column; the sheet then sends zlwEVT_SHEET_ROW_SIZE or
// zlwEVT_SHEET_COL_SIZE. The window's best size is its labels, cells and
// margins, at most MaxBestWidth x MaxBestHeight; beyond that it scrolls.
//
// Scrolling. The grid origin is the grid pixel shown at the top-left of the
// grid area. Scroll bars show as needed, always or never (SetScrollBarMode);
// without them the sheet still scrolls by the wheel, the keys and
// SetGridOrigin. Every move of the origin but SetGridOrigin's without
// sendEvt sends zlwEVT_SHEET_VIEW_CHANGED.
//
// Cursor and editor. The grid cursor is a grid cell (the top-left cell of a
// block), (0, 0) in a new grid and zlwNullSheetCoords when the grid has no
// cells. EnableCellEditControl closes an open editor (keeping its value),
// sends zlwEVT_SHEET_EDITOR_ENABLED (a veto keeps the editor closed) and
// opens the attribute's editor on the cursor cell, unless it is read-only.
// DisableCellEditControl(true) stores a changed value through SetCellValue;
// moving the cursor elsewhere does the same. Keys on the sheet: the arrows,
// Home, End, Page Up and Page Down move the cursor, Tab and Shift-Tab move
// it right and left, Enter moves it down, F2 opens the editor, and a typed
// character that the cell's editor accepts opens it with that character.
// In an editor, Enter keeps the value and moves down, Escape discards it,
// and Tab and Shift-Tab reach the sheet's key-down handlers (a derived
// sheet's static event table sees them first; the base keeps the value and
// moves right or left); a dialog around the sheet does not see these three
// keys while a cell is edited. A left press on a grid cell sends
// zlwEVT_SHEET_CELL_LEFT_DOWN; unless a handler takes it the cursor moves
// there, and a press on the cursor cell opens its editor. See
// sheetevent.h for the events.
//
// A sheet of computed cells, and its owner:
//   class ProfileList : public zlwSheet {
//     wxString GetCellValue(const zlwSheetCoords &p_coords) override;
//     zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords,
//                              zlwSheetAttr_Type) const override {
//       zlwSheetCellAttr attr = GetDefaultAttr(p_coords); // a copy to change
//       attr.SetRenderer(zlwSheetCellRenderer(new zlwRationalRendererRefData));
//       return attr;
//     }
//   };
//   Bind(zlwEVT_SHEET_CELL_LEFT_DOWN, &Owner::OnCellClick, this, list->GetId());
//
// Batches. Between BeginBatch and EndBatch nothing is repainted and the
// scroll bars are laid out once, at the end.
//
// Cost: a repaint draws only the cells inside the damaged part of the
// window, found by binary search over the running row and column sizes, so
// it costs the same for 10 or 10^5 rows. Changing the number of rows or
// columns is linear in their count plus the stored values, attributes and
// spans; auto-sizing asks every cell of the lines sized for its best size,
// sizing by drawn cells only the cells a paint draws.
// Limits: sizes up to zlwSheetLines::MaxSize per line and 2^31 pixels in
// total; there is no selection; one editor is open at a time.

#ifndef ZELVON_GUI_SHEET_SHEET_H
#define ZELVON_GUI_SHEET_SHEET_H

#include <map>
#include <utility>
#include <vector>

#include <wx/scrolbar.h>
#include <wx/window.h>

#include "gui/sheet/sheetattr.h"
#include "gui/sheet/sheetcoords.h"
#include "gui/sheet/sheeteditor.h"
#include "gui/sheet/sheetevent.h"
#include "gui/sheet/sheetlines.h"
#include "gui/sheet/sheetrenderer.h"
#include "gui/sheet/sheetspans.h"

// How UpdateRows and UpdateCols treat what the sheet stores: values,
// attributes and spans always move with their cells.
enum { zlwSHEET_UpdateAll = 0xFF };

class zlwSheet : public wxWindow {
public:
  enum ScrollBarMode {
    SB_AS_NEEDED = 0,
    SB_HORIZ_NEVER = 1,
    SB_VERT_NEVER = 2,
    SB_NEVER = SB_HORIZ_NEVER | SB_VERT_NEVER,
    SB_HORIZ_ALWAYS = 4,
    SB_VERT_ALWAYS = 8,
    SB_ALWAYS = SB_HORIZ_ALWAYS | SB_VERT_ALWAYS
  };
  static constexpr int DefaultRowHeight = 25, DefaultColWidth = 80;
  static constexpr int DefaultRowLabelWidth = 60, DefaultColLabelHeight = 25;
  // The largest best size the window asks of its sizer; more scrolls.
  static constexpr int MaxBestWidth = 600, MaxBestHeight = 400;

  // The sheet always takes wxWANTS_CHARS, so that Tab, Enter and the arrows
  // reach it.
  zlwSheet(wxWindow *p_parent, wxWindowID p_id = wxID_ANY,
           const wxPoint &p_position = wxDefaultPosition, const wxSize &p_size = wxDefaultSize,
           long p_style = wxWANTS_CHARS, const wxString &p_name = "zlwSheet");
  ~zlwSheet() override;

  // --- Shape ---
  // A grid of the given size, emptied of stored values, attributes and spans.
  bool CreateGrid(int p_numRows, int p_numCols, int p_options = 0);
  int GetNumberRows() const { return m_rows.GetCount(); }
  int GetNumberCols() const { return m_cols.GetCount(); }
  // Inserts p_numRows rows before p_pos, or removes -p_numRows rows from p_pos
  // on; false (and nothing changed) for a position outside 0..rows.
  bool UpdateRows(int p_pos, int p_numRows, int p_update = zlwSHEET_UpdateAll);
  bool UpdateCols(int p_pos, int p_numCols, int p_update = zlwSHEET_UpdateAll);
  bool InsertRows(int p_pos, int p_numRows, int p_update = zlwSHEET_UpdateAll) {
    return p_numRows >= 0 && UpdateRows(p_pos, p_numRows, p_update);
  }
  bool InsertCols(int p_pos, int p_numCols, int p_update = zlwSHEET_UpdateAll) {
    return p_numCols >= 0 && UpdateCols(p_pos, p_numCols, p_update);
  }
  bool ContainsGridCell(const zlwSheetCoords &p_coords) const {
    return m_rows.Contains(p_coords.GetRow()) && m_cols.Contains(p_coords.GetCol());
  }
  // A grid cell, or a label cell of an existing row or column, or the corner.
  bool ContainsCell(const zlwSheetCoords &p_coords) const;

  // --- Values ---
  virtual wxString GetCellValue(const zlwSheetCoords &p_coords);
  virtual void SetCellValue(const zlwSheetCoords &p_coords, const wxString &p_value);
  wxString GetRowLabelValue(int p_row) { return GetCellValue({p_row, -1}); }
  void SetRowLabelValue(int p_row, const wxString &p_value) { SetCellValue({p_row, -1}, p_value); }
  wxString GetColLabelValue(int p_col) { return GetCellValue({-1, p_col}); }
  void SetColLabelValue(int p_col, const wxString &p_value) { SetCellValue({-1, p_col}, p_value); }

  // --- Attributes ---
  virtual zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords,
                                   zlwSheetAttr_Type p_type = zlwSHEET_AttrAny) const;
  // GetAttr with its unset settings filled from the default of the cell's kind.
  zlwSheetCellAttr GetCompleteAttr(const zlwSheetCoords &p_coords) const;
  const zlwSheetCellAttr &GetDefaultGridCellAttr() const { return m_defaultGridAttr; }
  const zlwSheetCellAttr &GetDefaultRowLabelAttr() const { return m_defaultRowLabelAttr; }
  const zlwSheetCellAttr &GetDefaultColLabelAttr() const { return m_defaultColLabelAttr; }
  const zlwSheetCellAttr &GetDefaultCornerLabelAttr() const { return m_defaultCornerAttr; }
  // The default attribute of the cell's kind.
  const zlwSheetCellAttr &GetDefaultAttr(const zlwSheetCoords &p_coords) const;
  // Settings stored for one cell (a block's top-left cell), used by the base GetAttr.
  void SetAttr(const zlwSheetCoords &p_coords, const zlwSheetCellAttr &p_attr);
  void SetAttrFont(const zlwSheetCoords &p_coords, const wxFont &p_font);
  void SetAttrAlignment(const zlwSheetCoords &p_coords, int p_horizontal, int p_vertical);
  void SetAttrOrientation(const zlwSheetCoords &p_coords, int p_orient);
  void SetAttrForegroundColour(const zlwSheetCoords &p_coords, const wxColour &p_colour);
  void SetAttrBackgroundColour(const zlwSheetCoords &p_coords, const wxColour &p_colour);
  void SetAttrRenderer(const zlwSheetCoords &p_coords, const zlwSheetCellRenderer &p_renderer);
  void SetAttrEditor(const zlwSheetCoords &p_coords, const zlwSheetCellEditor &p_editor);
  void SetAttrReadOnly(const zlwSheetCoords &p_coords, bool p_readOnly = true);

  // --- Spans ---
  // Makes the block one cell, clipped to the sheet (a block whose top-left
  // cell lies outside is ignored); a 1 x 1 block removes the spans it meets.
  void SetCellSpan(const zlwSheetBlock &p_block);
  // The block at p_coords, p_numRowsCols.GetRow() rows high and GetCol() wide.
  void SetCellSpan(const zlwSheetCoords &p_coords, const zlwSheetCoords &p_numRowsCols) {
    SetCellSpan(zlwSheetBlock(p_coords, p_numRowsCols));
  }
  // The block that holds the cell (the cell alone when not spanned).
  zlwSheetBlock GetCellBlock(const zlwSheetCoords &p_coords) const;
  // That block's rows and columns.
  zlwSheetCoords GetCellSpan(const zlwSheetCoords &p_coords) const {
    return GetCellBlock(p_coords).GetSize();
  }
  bool HasSpannedCells() const { return !m_spans.IsEmpty(); }

  // --- Geometry ---
  // The cell's block without its grid lines, in the coordinates of its area
  // (see the top of this file), or with p_deviceRect in window pixels.
  wxRect CellToRect(const zlwSheetCoords &p_coords, bool p_deviceRect = false) const;
  // The cell (top-left cell of its block) under a window pixel, or
  // zlwNullSheetCoords outside every cell.
  zlwSheetCoords FindCell(const wxPoint &p_windowPosition) const;

  int GetDefaultRowHeight() const { return m_rows.GetDefaultSize(); }
  int GetDefaultColWidth() const { return m_cols.GetDefaultSize(); }
  void SetDefaultRowHeight(int p_height, bool p_resizeExisting = false);
  void SetDefaultColWidth(int p_width, bool p_resizeExisting = false);
  int GetRowHeight(int p_row) const { return m_rows.GetSize(p_row); }
  int GetColWidth(int p_col) const { return m_cols.GetSize(p_col); }
  // Sizes are raised to the line's minimum.
  void SetRowHeight(int p_row, int p_height);
  void SetColWidth(int p_col, int p_width);
  int GetRowLabelWidth() const { return m_rowLabelWidth; }
  int GetColLabelHeight() const { return m_colLabelHeight; }
  void SetRowLabelWidth(int p_width);
  void SetColLabelHeight(int p_height);
  // Room past the last column and row; negative values count as 0.
  void SetMargins(int p_width, int p_height);
  int GetMarginWidth() const { return m_marginWidth; }
  int GetMarginHeight() const { return m_marginHeight; }

  // Sizes to the best sizes of the line's cells and label; with
  // p_setAsMin the size becomes the line's minimum too.
  void AutoSizeRow(int p_row, bool p_setAsMin = true);
  void AutoSizeCol(int p_col, bool p_setAsMin = true);
  void AutoSizeRows(bool p_setAsMin = true);
  void AutoSizeCols(bool p_setAsMin = true);

  // Sizing by what is painted, for long lists of computed cells in place
  // of the AutoSize calls, which ask every cell: all rows take one height,
  // and each column its own width (with p_oneWidth, all columns one
  // width). ResetDrawnSizes starts them from one line of p_font and from
  // the column labels; from then on each paint grows them, never shrinks
  // them, to the best sizes of the grid cells and column labels it draws
  // (the widths become the columns' minimums). The row labels, shown,
  // widen their column too (a reset leaves it). Rows added cost nothing to
  // size, and a paint measures only the cells in view.
  void SetSizeByDrawnCells(bool p_oneWidth);
  void ResetDrawnSizes(const wxFont &p_font);
  bool IsSizedByDrawnCells() const { return m_drawnSizing != DrawnSizing::None; }

  // --- Scrolling ---
  // Moves the origin; -1 keeps a coordinate; the origin stays within the
  // grid (and margins). Sends zlwEVT_SHEET_VIEW_CHANGED only with p_sendEvt.
  void SetGridOrigin(int p_x, int p_y, bool p_adjustScrollBars = true, bool p_sendEvt = false);
  wxPoint GetGridOrigin() const { return m_origin; }
  void SetScrollBarMode(int p_mode);
  int GetScrollBarMode() const { return m_scrollBarMode; }
  // The scroll bar windows; a hidden one has the size 0 x 0.
  wxScrollBar *GetVerticalScrollBar() const { return m_vertBar; }
  wxScrollBar *GetHorizontalScrollBar() const { return m_horizBar; }
  // Shows, hides and places the scroll bars for the present sizes and keeps
  // the origin within the grid.
  void AdjustScrollbars();
  // Scrolls as little as puts the cell's block in view; true when it scrolled.
  bool MakeCellVisible(const zlwSheetCoords &p_coords);
  // The size of the grid area: the window without labels and scroll bars.
  wxSize GetGridAreaSize() const;

  // --- Drawing ---
  void BeginBatch() { m_batchCount++; }
  // Ends a batch; the last one lays out the scroll bars and, with
  // p_refresh, repaints the window.
  void EndBatch(bool p_refresh = true);
  int GetBatchCount() const { return m_batchCount; }
  // Repaints, unless inside a batch.
  void Refresh(bool p_eraseBackground = true, const wxRect *p_rect = nullptr) override;
  void RefreshCell(const zlwSheetCoords &p_coords);
  bool Enable(bool p_enable = true) override;

  // Draws the grid cells of the block (clipped to the grid) into p_dc at
  // grid coordinates, spanned blocks once, then their borders.
  void DrawGridCells(wxDC &p_dc, const zlwSheetBlock &p_block);
  // Draws the part of the window inside p_rect (window pixels) as a paint
  // event does: background, grid cells, cursor, labels, corner.
  void DrawVisibleArea(wxDC &p_dc, const wxRect &p_rect);
  virtual void DrawCell(wxDC &p_dc, const zlwSheetCoords &p_coords);
  virtual void DrawCellBorder(wxDC &p_dc, const zlwSheetCoords &p_coords);
  // Frames the cursor cell; p_attr is the cursor cell's attribute.
  virtual void DrawCursorCellHighlight(wxDC &p_dc, const zlwSheetCellAttr &p_attr);

  const wxColour &GetGridLineColour() const { return m_gridLineColour; }
  void SetGridLineColour(const wxColour &p_colour);
  const wxColour &GetSelectionBackground() const { return m_selectionBackground; }
  const wxColour &GetSelectionForeground() const { return m_selectionForeground; }
  void SetSelectionBackground(const wxColour &p_colour) { m_selectionBackground = p_colour; }
  void SetSelectionForeground(const wxColour &p_colour) { m_selectionForeground = p_colour; }

  // --- Selection: none; overridable for sheets that refuse it explicitly ---
  virtual bool HasSelection(bool p_selecting = false) const;
  virtual bool IsCellSelected(const zlwSheetCoords &p_coords) const;
  virtual bool IsRowSelected(int p_row) const;
  virtual bool IsColSelected(int p_col) const;
  virtual bool SelectRow(int p_row, bool p_addToSelected = false, bool p_sendEvt = false);
  virtual bool SelectRows(int p_rowTop, int p_rowBottom, bool p_addToSelected = false,
                          bool p_sendEvt = false);
  virtual bool SelectCol(int p_col, bool p_addToSelected = false, bool p_sendEvt = false);
  virtual bool SelectCols(int p_colLeft, int p_colRight, bool p_addToSelected = false,
                          bool p_sendEvt = false);
  virtual bool SelectCell(const zlwSheetCoords &p_coords, bool p_addToSelected = false,
                          bool p_sendEvt = false);
  virtual bool SelectBlock(const zlwSheetBlock &p_block, bool p_addToSelected = false,
                           bool p_sendEvt = false);
  virtual bool SelectAll(bool p_sendEvt = false);
  virtual bool DeselectBlock(const zlwSheetBlock &p_block, bool p_sendEvt = false);
  virtual bool ClearSelection(bool p_sendEvt = false);

  // --- Cursor and editing ---
  const zlwSheetCoords &GetGridCursorCell() const { return m_cursor; }
  int GetGridCursorRow() const { return m_cursor.GetRow(); }
  int GetGridCursorCol() const { return m_cursor.GetCol(); }
  // Moves the cursor to the cell's block; an editor open elsewhere closes,
  // keeping its value. Cells outside the grid are ignored.
  void SetGridCursorCell(const zlwSheetCoords &p_coords);
  // Opens the editor on the cursor cell; true when one is open there.
  bool EnableCellEditControl();
  void DisableCellEditControl(bool p_saveValue);
  bool IsCellEditControlCreated() const { return m_editor.IsOk(); }
  bool IsCellEditControlShown() const { return m_editor.IsOk(); }
  // The cell being edited, or zlwNullSheetCoords.
  const zlwSheetCoords &GetEditControlCoords() const { return m_editCoords; }
  // Stores a changed value of the open editor, which stays open.
  void SaveEditControlValue();

  // The sheet or a window between it and its top-level window is hidden:
  // nothing of it can be seen until that window is shown again.
  bool IsHiddenInWindow() const;

  bool AcceptsFocus() const override { return true; }
  bool AcceptsFocusFromKeyboard() const override { return true; }

protected:
  wxSize DoGetBestSize() const override;

private:
  enum class Drag { None, Row, Col };
  enum class DrawnSizing { None, PerColumn, OneWidth };
  static constexpr int ResizeTolerance = 2, MinDragSize = 2;

  void InitDefaultAttrs();
  void LayoutChanged();
  void RefreshBlock(const zlwSheetBlock &p_block);
  // The block of an area's lines whose pixels meet [p_from, p_to] of the
  // lines' own coordinates; false when none do.
  static bool VisibleLines(const zlwSheetLines &p_lines, int p_from, int p_to, int &p_first,
                           int &p_last);
  void DrawCellRange(wxDC &p_dc, const zlwSheetBlock &p_range);
  // While a paint measures: the best size of a cell just drawn.
  void NoteDrawnSize(wxDC &p_dc, const zlwSheetCoords &p_coords, const zlwSheetCellAttr &p_attr);
  // Gives the rows and columns the sizes the last paint found they need.
  void ApplyDrawnSizes();
  void ScrollTo(const wxPoint &p_origin, bool p_sendEvt);
  wxPoint ClampOrigin(const wxPoint &p_origin) const;
  void SendViewChanged();
  bool SendSheetEvent(wxEventType p_type, const zlwSheetCoords &p_coords,
                      const wxMouseEvent &p_mouse);
  void MoveCursor(int p_rows, int p_cols);
  void MoveCursorTo(const zlwSheetCoords &p_coords);
  void PlaceEditor();
  void ClampCursor();
  // Inserts (p_count > 0) or removes rows (p_rows) or columns at p_pos.
  bool UpdateLines(bool p_rows, int p_pos, int p_count);
  void ShiftStored(bool p_rows, int p_pos, int p_count);
  bool FindResizeLine(const wxPoint &p_position, Drag &p_kind, int &p_line) const;
  void EndDrag();

  void OnPaint(wxPaintEvent &);
  void OnSize(wxSizeEvent &);
  void OnMouse(wxMouseEvent &);
  void OnMouseWheel(wxMouseEvent &);
  void OnCaptureLost(wxMouseCaptureLostEvent &);
  void OnKeyDown(wxKeyEvent &);
  void OnChar(wxKeyEvent &);
  void OnScroll(wxScrollEvent &);
  void OnEditorKey(wxKeyEvent &);

  zlwSheetLines m_rows{DefaultRowHeight}, m_cols{DefaultColWidth};
  int m_rowLabelWidth = DefaultRowLabelWidth, m_colLabelHeight = DefaultColLabelHeight;
  int m_marginWidth = 0, m_marginHeight = 0;
  zlwSheetSpans m_spans;
  std::map<zlwSheetCoords, wxString> m_values;
  std::map<zlwSheetCoords, zlwSheetCellAttr> m_attrs;
  zlwSheetCellAttr m_defaultGridAttr, m_defaultRowLabelAttr, m_defaultColLabelAttr,
      m_defaultCornerAttr;
  wxColour m_gridLineColour, m_labelLineColour, m_selectionBackground, m_selectionForeground;

  wxPoint m_origin;
  int m_scrollBarMode = SB_AS_NEEDED;
  wxScrollBar *m_vertBar, *m_horizBar;
  bool m_vertShown = false, m_horizShown = false;
  int m_wheelRotation = 0;

  int m_batchCount = 0;
  bool m_layoutPending = false;

  DrawnSizing m_drawnSizing = DrawnSizing::None;
  // Set while OnPaint draws; what the drawn cells need.
  bool m_measuringDrawn = false, m_drawnGrew = false;
  int m_drawnRowHeight = 0, m_drawnOneWidth = 0, m_drawnRowLabelWidth = 0;
  std::vector<std::pair<int, int>> m_drawnColWidths;

  zlwSheetCoords m_cursor = zlwNullSheetCoords;
  zlwSheetCellEditor m_editor;
  zlwSheetCoords m_editCoords = zlwNullSheetCoords;
  wxString m_editStartValue;

  Drag m_drag = Drag::None;
  int m_dragLine = -1, m_dragStart = 0, m_dragStartSize = 0;

  wxDECLARE_EVENT_TABLE();
};

#endif // ZELVON_GUI_SHEET_SHEET_H
