/*
 * Implements a scrolling grid of cells with row and column labels on a plain wxWindow. Texts,
 * attributes and spans are stored by coordinates in which -1 means the label row or column.
 * Changes of lines and sizes end in LayoutChanged, which settles scroll bars and origin, then
 * places the editor and repaints; a batch postpones bars and painting. OnPaint goes through
 * DrawVisibleArea and DrawCellRange to the cells' renderers and may measure them to grow lines
 * afterwards. Mouse and keys move m_cursor, drag line borders or open an editor, whose text
 * returns through SetCellValue.
 */
#include "gui/sheet/sheet.h"

#include <algorithm>
#include <cstdlib>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

namespace {

// Room around a cell's best size when auto-sizing, grid line included.
constexpr int AutoSizePadX = 9, AutoSizePadY = 5;

// "A" .. "Z", "AA" .. "AZ", "BA" ...: the default text of a column label.
wxString ColumnLetters(int p_col) {
  wxString letters;
  // Base 26 without a zero digit, hence the n - 1 in both places. Column 27 starts with n = 28: 27
  // % 26 gives "B", n becomes 1 and gives "A", so the label is "AB".
  for (long n = p_col + 1L; n > 0; n = (n - 1) / 26) {
    letters.Prepend(wxUniChar('A' + static_cast<int>((n - 1) % 26)));
  }
  return letters;
}

// p_stored with every entry of a row (or column) at or after p_pos moved by
// p_count, entries in removed lines dropped.
template <class T>
void ShiftKeys(std::map<zlwSheetCoords, T> &p_stored, bool p_rows, int p_pos, int p_count) {
  // Map keys cannot be changed in place, so a new map is built and swapped in.
  std::map<zlwSheetCoords, T> shifted;
  for (auto &entry : p_stored) {
    zlwSheetCoords key = entry.first;
    const int line = p_rows ? key.GetRow() : key.GetCol();
    int moved = line;
    if (line >= p_pos) {
      if (p_count < 0 && line < p_pos - p_count) {
        continue;
      }
      moved = line + p_count;
    }
    p_rows ? key.SetRow(moved) : key.SetCol(moved);
    shifted.emplace(key, std::move(entry.second));
  }
  p_stored.swap(shifted);
}

} // namespace

// The base handlers stand in the static table, so that a derived sheet's
// own table (a Tab handler, say) sees the events first and can pass them on.
// clang-format off
wxBEGIN_EVENT_TABLE(zlwSheet, wxWindow)
  EVT_PAINT(zlwSheet::OnPaint)
  EVT_SIZE(zlwSheet::OnSize)
  EVT_MOUSEWHEEL(zlwSheet::OnMouseWheel)
  EVT_LEFT_DOWN(zlwSheet::OnMouse)
  EVT_LEFT_DCLICK(zlwSheet::OnMouse)
  EVT_LEFT_UP(zlwSheet::OnMouse)
  EVT_RIGHT_DOWN(zlwSheet::OnMouse)
  EVT_RIGHT_DCLICK(zlwSheet::OnMouse)
  EVT_MOTION(zlwSheet::OnMouse)
  EVT_LEAVE_WINDOW(zlwSheet::OnMouse)
  EVT_MOUSE_CAPTURE_LOST(zlwSheet::OnCaptureLost)
  EVT_KEY_DOWN(zlwSheet::OnKeyDown)
  EVT_CHAR(zlwSheet::OnChar)
wxEND_EVENT_TABLE()
// clang-format on

zlwSheet::zlwSheet(wxWindow *p_parent, wxWindowID p_id, const wxPoint &p_position,
                   const wxSize &p_size, long p_style, const wxString &p_name)
    : wxWindow(p_parent, p_id, p_position, p_size, p_style | wxWANTS_CHARS, p_name) {
  // Tells wxWidgets not to erase the background before a paint; DrawVisibleArea fills it itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_vertBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  m_horizBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  for (wxScrollBar *bar : {m_vertBar, m_horizBar}) {
    bar->Hide();
    bar->SetSize(0, 0, 0, 0);
    for (const wxEventTypeTag<wxScrollEvent> &type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
          wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
          wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
      // One user action can raise several of these events. SetGridOrigin returns early when the
      // origin does not change, so the repeats cost no repaint and send no further event.
      bar->Bind(type, &zlwSheet::OnScroll, this);
    }
  }
  m_gridLineColour = wxColour(192, 192, 192);
  m_labelLineColour = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  m_selectionBackground = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  m_selectionForeground = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  InitDefaultAttrs();
}

zlwSheet::~zlwSheet() {
  // A window must not be destroyed while it holds the mouse capture, which it does during a drag
  // of a line border.
  if (HasCapture()) {
    ReleaseMouse();
  }
  // The editor's control is a child window and goes with the sheet.
  if (m_editor.IsOk()) {
    m_editor->SetControl(nullptr);
  }
}

void zlwSheet::InitDefaultAttrs() {
  const wxFont font = GetFont();
  // These attributes are the fallback for what a cell leaves unset. The label attributes are
  // copies, so the order matters: the row labels take over the finished grid attribute, renderer
  // and editor included, and the column labels and the corner take over the finished row label
  // attribute.
  m_defaultGridAttr.SetFont(font);
  m_defaultGridAttr.SetAlignment(zlwSHEET_AttrAlignLeft, zlwSHEET_AttrAlignCenterVert);
  m_defaultGridAttr.SetOrientation(wxHORIZONTAL);
  m_defaultGridAttr.SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  m_defaultGridAttr.SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  m_defaultGridAttr.SetRenderer(zlwSheetCellRenderer(new zlwSheetCellStringRendererRefData));
  m_defaultGridAttr.SetEditor(zlwSheetCellEditor(new zlwSheetCellTextEditorRefData));
  m_defaultGridAttr.SetReadOnly(false);

  m_defaultRowLabelAttr = m_defaultGridAttr;
  m_defaultRowLabelAttr.SetFont(font.Bold());
  m_defaultRowLabelAttr.SetAlignment(zlwSHEET_AttrAlignCenter, zlwSHEET_AttrAlignCenter);
  m_defaultRowLabelAttr.SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  m_defaultRowLabelAttr.SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  m_defaultRowLabelAttr.SetReadOnly(true);
  m_defaultColLabelAttr = m_defaultRowLabelAttr;
  m_defaultCornerAttr = m_defaultRowLabelAttr;
}

//----------------------------------------------------------------------------
//                                 Shape
//----------------------------------------------------------------------------

bool zlwSheet::CreateGrid(int p_numRows, int p_numCols, int) {
  // An open edit belongs to the old contents, so it is dropped before the lines go.
  DisableCellEditControl(false);
  m_rows.Remove(0, m_rows.GetCount());
  m_cols.Remove(0, m_cols.GetCount());
  m_rows.Insert(0, std::max(0, p_numRows));
  m_cols.Insert(0, std::max(0, p_numCols));
  m_values.clear();
  m_attrs.clear();
  m_spans.Clear();
  m_origin = wxPoint(0, 0);
  // From the null position ClampCursor goes to cell (0, 0), or stays at null if the new grid has
  // no rows or no columns.
  m_cursor = zlwNullSheetCoords;
  ClampCursor();
  LayoutChanged();
  return true;
}

bool zlwSheet::ContainsCell(const zlwSheetCoords &p_coords) const {
  // A coordinate of -1 passes without a look at the line counts, so labels count as cells here:
  // (-1, 3) is contained if column 3 exists, and the corner is contained even in an empty grid.
  // ContainsGridCell is the test to use where labels must not pass.
  const int row = p_coords.GetRow(), col = p_coords.GetCol();
  return (row == -1 || m_rows.Contains(row)) && (col == -1 || m_cols.Contains(col));
}

bool zlwSheet::UpdateRows(int p_pos, int p_numRows, int) {
  return UpdateLines(true, p_pos, p_numRows);
}

bool zlwSheet::UpdateCols(int p_pos, int p_numCols, int) {
  return UpdateLines(false, p_pos, p_numCols);
}

bool zlwSheet::UpdateLines(bool p_rows, int p_pos, int p_count) {
  zlwSheetLines &lines = p_rows ? m_rows : m_cols;
  // A position equal to the count is valid and means appending at the end.
  if (p_pos < 0 || p_pos > lines.GetCount()) {
    return false;
  }
  if (p_count < 0) {
    // Clips a removal to the lines that exist: with 10 lines, removing 5 at position 8 becomes
    // removing 2. The stored entries and spans below must shift by this same clipped count.
    p_count = -std::min(-p_count, lines.GetCount() - p_pos);
  }
  if (p_count == 0) {
    return true;
  }
  // The edited cell may move or go; what was typed is dropped.
  DisableCellEditControl(false);
  // Lines, stored entries and spans move together, or texts and blocks would end up at other cells
  // than before. ClampCursor comes after them because it reads both the new counts and the new
  // spans.
  p_count > 0 ? lines.Insert(p_pos, p_count) : lines.Remove(p_pos, -p_count);
  ShiftStored(p_rows, p_pos, p_count);
  p_rows ? m_spans.UpdateRows(p_pos, p_count) : m_spans.UpdateCols(p_pos, p_count);
  ClampCursor();
  LayoutChanged();
  return true;
}

void zlwSheet::ShiftStored(bool p_rows, int p_pos, int p_count) {
  ShiftKeys(m_values, p_rows, p_pos, p_count);
  ShiftKeys(m_attrs, p_rows, p_pos, p_count);
}

void zlwSheet::ClampCursor() {
  if (GetNumberRows() == 0 || GetNumberCols() == 0) {
    m_cursor = zlwNullSheetCoords;
    return;
  }
  if (!m_cursor.IsGridCell()) {
    m_cursor = zlwSheetCoords(0, 0);
  }
  // Pulls the cursor back into the grid and then to the left top cell of its block. With the
  // cursor at (7, 2) and 5 rows left it goes to (4, 2); if a block from (3, 2) covers that cell,
  // it goes to (3, 2).
  m_cursor = GetCellBlock({std::min(m_cursor.GetRow(), GetNumberRows() - 1),
                           std::min(m_cursor.GetCol(), GetNumberCols() - 1)})
                 .GetLeftTop();
}

//----------------------------------------------------------------------------
//                           Values and attributes
//----------------------------------------------------------------------------

wxString zlwSheet::GetCellValue(const zlwSheetCoords &p_coords) {
  // A stored text wins even when it is empty, so a label set to "" stays blank instead of showing
  // its number or letters.
  const auto found = m_values.find(p_coords);
  if (found != m_values.end()) {
    return found->second;
  }
  if (p_coords.IsRowLabelCell()) {
    return wxString::Format("%d", p_coords.GetRow() + 1);
  }
  if (p_coords.IsColLabelCell()) {
    return ColumnLetters(p_coords.GetCol());
  }
  return wxString();
}

void zlwSheet::SetCellValue(const zlwSheetCoords &p_coords, const wxString &p_value) {
  // Coordinates outside the sheet are ignored without notice; a caller that enlarges the sheet has
  // to add the lines before it sets their texts.
  if (!ContainsCell(p_coords)) {
    return;
  }
  m_values[p_coords] = p_value;
  RefreshCell(p_coords);
}

zlwSheetCellAttr zlwSheet::GetAttr(const zlwSheetCoords &p_coords, zlwSheetAttr_Type p_type) const {
  // zlwSHEET_AttrDefault skips what is stored for the cell, zlwSHEET_AttrAny fills the cell's own
  // attribute up from the default, and other types return the cell's own attribute alone, which is
  // empty if nothing was set. The result is a copy, so changing it does not change the sheet.
  if (p_type == zlwSHEET_AttrDefault) {
    return GetDefaultAttr(p_coords);
  }
  const auto found = m_attrs.find(p_coords);
  zlwSheetCellAttr attr = found != m_attrs.end() ? found->second : zlwSheetCellAttr();
  if (p_type == zlwSHEET_AttrAny) {
    attr.MergeWith(GetDefaultAttr(p_coords));
  }
  return attr;
}

zlwSheetCellAttr zlwSheet::GetCompleteAttr(const zlwSheetCoords &p_coords) const {
  zlwSheetCellAttr attr = GetAttr(p_coords, zlwSHEET_AttrAny);
  // Merged once more so that fields GetAttr leaves unset still come from the sheet's defaults,
  // which drawing and editing rely on.
  attr.MergeWith(GetDefaultAttr(p_coords));
  return attr;
}

const zlwSheetCellAttr &zlwSheet::GetDefaultAttr(const zlwSheetCoords &p_coords) const {
  if (p_coords.IsCornerLabelCell()) {
    return m_defaultCornerAttr;
  }
  if (p_coords.IsRowLabelCell()) {
    return m_defaultRowLabelAttr;
  }
  if (p_coords.IsColLabelCell()) {
    return m_defaultColLabelAttr;
  }
  return m_defaultGridAttr;
}

void zlwSheet::SetAttr(const zlwSheetCoords &p_coords, const zlwSheetCellAttr &p_attr) {
  if (ContainsCell(p_coords)) {
    m_attrs[p_coords] = p_attr;
    RefreshCell(p_coords);
  }
}

// Generates one setter per attribute field. Indexing m_attrs creates an empty attribute at the
// first use, so setting one field of a cell leaves its other fields to the defaults.
#define ZLW_SHEET_ATTR_SETTER(Name, Type)                                                          \
  void zlwSheet::SetAttr##Name(const zlwSheetCoords &p_coords, Type p_value) {                     \
    if (ContainsCell(p_coords)) {                                                                  \
      m_attrs[p_coords].Set##Name(p_value);                                                        \
      RefreshCell(p_coords);                                                                       \
    }                                                                                              \
  }
ZLW_SHEET_ATTR_SETTER(Font, const wxFont &)
ZLW_SHEET_ATTR_SETTER(Orientation, int)
ZLW_SHEET_ATTR_SETTER(ForegroundColour, const wxColour &)
ZLW_SHEET_ATTR_SETTER(BackgroundColour, const wxColour &)
ZLW_SHEET_ATTR_SETTER(Renderer, const zlwSheetCellRenderer &)
ZLW_SHEET_ATTR_SETTER(Editor, const zlwSheetCellEditor &)
ZLW_SHEET_ATTR_SETTER(ReadOnly, bool)
#undef ZLW_SHEET_ATTR_SETTER

void zlwSheet::SetAttrAlignment(const zlwSheetCoords &p_coords, int p_horizontal, int p_vertical) {
  if (ContainsCell(p_coords)) {
    m_attrs[p_coords].SetAlignment(p_horizontal, p_vertical);
    RefreshCell(p_coords);
  }
}

//----------------------------------------------------------------------------
//                                 Spans
//----------------------------------------------------------------------------

void zlwSheet::SetCellSpan(const zlwSheetBlock &p_block) {
  const int top = p_block.GetTop(), left = p_block.GetLeft();
  // Empty blocks, blocks starting outside the sheet and blocks starting at the corner are ignored.
  if (p_block.IsEmpty() || !ContainsCell(p_block.GetLeftTop()) || (top == -1 && left == -1)) {
    return;
  }
  // Keep the block within its area: one label row, one label column or the grid.
  const int height = top == -1 ? 1 : std::min(p_block.GetHeight(), GetNumberRows() - top);
  // In a grid of 10 columns, a block at column 8 with width 5 is cut to width 2.
  const int width = left == -1 ? 1 : std::min(p_block.GetWidth(), GetNumberCols() - left);
  const zlwSheetBlock block(top, left, height, width);
  // Looked up before Set, which changes the answer. Both areas are repainted because a block that
  // shrinks uncovers cells that now draw themselves.
  const zlwSheetBlock old = GetCellBlock(block.GetLeftTop());
  m_spans.Set(block);
  RefreshBlock(old);
  RefreshBlock(block);
}

zlwSheetBlock zlwSheet::GetCellBlock(const zlwSheetCoords &p_coords) const {
  // Skips the lookup for the sheet without spans, as this is called for each cell drawn.
  if (m_spans.IsEmpty()) {
    return {p_coords.GetRow(), p_coords.GetCol(), 1, 1};
  }
  return m_spans.GetBlock(p_coords);
}

//----------------------------------------------------------------------------
//                                Geometry
//----------------------------------------------------------------------------

wxRect zlwSheet::CellToRect(const zlwSheetCoords &p_coords, bool p_deviceRect) const {
  // Gives the rectangle of the whole block the cell belongs to, without its grid line. A column
  // from 100 to the exclusive end 180 gives x 100 and width 79, so x + width is 179, the pixel
  // column where DrawCellBorder puts the line. Positions count from the start of the cell's own
  // area unless p_deviceRect asks for window pixels.
  const zlwSheetBlock block = GetCellBlock(p_coords);
  wxRect rect;
  if (block.GetLeft() == -1) {
    rect.x = 0;
    rect.width = m_rowLabelWidth - 1;
  } else {
    rect.x = m_cols.GetStart(block.GetLeft());
    rect.width = m_cols.GetEnd(block.GetRight()) - rect.x - 1;
  }
  if (block.GetTop() == -1) {
    rect.y = 0;
    rect.height = m_colLabelHeight - 1;
  } else {
    rect.y = m_rows.GetStart(block.GetTop());
    rect.height = m_rows.GetEnd(block.GetBottom()) - rect.y - 1;
  }
  if (p_deviceRect) {
    // Labels do not scroll along their own side, so only grid columns and rows are shifted. With
    // labels 40 wide and the origin at 30, a column at 100 appears at window position 110.
    if (block.GetLeft() >= 0) {
      rect.x += m_rowLabelWidth - m_origin.x;
    }
    if (block.GetTop() >= 0) {
      rect.y += m_colLabelHeight - m_origin.y;
    }
  }
  return rect;
}

zlwSheetCoords zlwSheet::FindCell(const wxPoint &p_position) const {
  const wxSize area = GetGridAreaSize();
  int row = -1, col = -1;
  if (p_position.y < 0 || p_position.y >= m_colLabelHeight + area.y) {
    return zlwNullSheetCoords;
  }
  if (p_position.y >= m_colLabelHeight) {
    // Window position to content position: with labels 25 high and the origin at 100, y = 60 looks
    // up content pixel 135. A position past the last line yields no cell.
    row = m_rows.FindLine(p_position.y - m_colLabelHeight + m_origin.y);
    if (row < 0) {
      return zlwNullSheetCoords;
    }
  }
  if (p_position.x < 0 || p_position.x >= m_rowLabelWidth + area.x) {
    return zlwNullSheetCoords;
  }
  if (p_position.x >= m_rowLabelWidth) {
    col = m_cols.FindLine(p_position.x - m_rowLabelWidth + m_origin.x);
    if (col < 0) {
      return zlwNullSheetCoords;
    }
  }
  // A hit anywhere in a spanned block reports its left top cell, the one that holds the text.
  // Positions in a label area keep -1 on that side.
  return GetCellBlock({row, col}).GetLeftTop();
}

void zlwSheet::SetDefaultRowHeight(int p_height, bool p_resizeExisting) {
  m_rows.SetDefaultSize(p_height, p_resizeExisting);
  LayoutChanged();
}

void zlwSheet::SetDefaultColWidth(int p_width, bool p_resizeExisting) {
  m_cols.SetDefaultSize(p_width, p_resizeExisting);
  LayoutChanged();
}

void zlwSheet::SetRowHeight(int p_row, int p_height) {
  m_rows.SetSize(p_row, p_height);
  LayoutChanged();
}

void zlwSheet::SetColWidth(int p_col, int p_width) {
  m_cols.SetSize(p_col, p_width);
  LayoutChanged();
}

void zlwSheet::SetRowLabelWidth(int p_width) {
  // A width of 0 hides the row labels; the auto-sizing methods and the painting then leave them
  // out.
  m_rowLabelWidth = std::max(0, p_width);
  LayoutChanged();
}

void zlwSheet::SetColLabelHeight(int p_height) {
  m_colLabelHeight = std::max(0, p_height);
  LayoutChanged();
}

void zlwSheet::SetMargins(int p_width, int p_height) {
  m_marginWidth = std::max(0, p_width);
  m_marginHeight = std::max(0, p_height);
  LayoutChanged();
}

void zlwSheet::LayoutChanged() {
  InvalidateBestSize();
  // Goes first because it may move the origin and change the grid's visible area, and PlaceEditor
  // positions the control by both.
  AdjustScrollbars();
  PlaceEditor();
  Refresh(false);
}

wxSize zlwSheet::DoGetBestSize() const {
  const int width = m_rowLabelWidth + m_cols.GetTotal() + m_marginWidth;
  const int height = m_colLabelHeight + m_rows.GetTotal() + m_marginHeight;
  // Capped so that a large sheet does not ask its sizer for more than the maximum; the rest is
  // reached by scrolling. Room for the scroll bars is not counted.
  return {std::min(width, MaxBestWidth), std::min(height, MaxBestHeight)};
}

//----------------------------------------------------------------------------
//                               Auto-sizing
//----------------------------------------------------------------------------

namespace {

// A context to measure text in: a memory DC needs no shown window.
class MeasuringDC : public wxMemoryDC {
public:
  MeasuringDC() : m_bitmap(1, 1) { SelectObject(m_bitmap); }
  ~MeasuringDC() override { SelectObject(wxNullBitmap); }

private:
  wxBitmap m_bitmap;
};

} // namespace

void zlwSheet::AutoSizeRow(int p_row, bool p_setAsMin) {
  if (!m_rows.Contains(p_row)) {
    return;
  }
  MeasuringDC dc;
  int best = 0;
  // Hidden labels do not count.
  for (int col = m_rowLabelWidth > 0 ? -1 : 0; col < GetNumberCols(); col++) {
    const zlwSheetBlock block = GetCellBlock({p_row, col});
    if (block.GetHeight() != 1 || block.GetLeft() != col) {
      continue; // a block over several rows sizes none of them; count a block once
    }
    const zlwSheetCellAttr attr = GetCompleteAttr({p_row, col});
    if (attr.GetRenderer().IsOk()) {
      best = std::max(best, attr.GetRenderer().GetBestSize(*this, attr, dc, {p_row, col}).y);
    }
  }
  if (p_setAsMin) {
    m_rows.SetMinSize(p_row, best + AutoSizePadY);
  }
  // The largest best height plus the padding: cells up to 16 high give a row of 21. With no
  // measurable cell the row gets the padding alone.
  SetRowHeight(p_row, best + AutoSizePadY);
}

void zlwSheet::AutoSizeCol(int p_col, bool p_setAsMin) {
  if (!m_cols.Contains(p_col)) {
    return;
  }
  MeasuringDC dc;
  int best = 0;
  for (int row = m_colLabelHeight > 0 ? -1 : 0; row < GetNumberRows(); row++) {
    const zlwSheetBlock block = GetCellBlock({row, p_col});
    // The mirror of the test in AutoSizeRow: a block over several columns sizes none of them, and
    // a block over several rows is measured once, at its top.
    if (block.GetWidth() != 1 || block.GetTop() != row) {
      continue;
    }
    const zlwSheetCellAttr attr = GetCompleteAttr({row, p_col});
    if (attr.GetRenderer().IsOk()) {
      best = std::max(best, attr.GetRenderer().GetBestSize(*this, attr, dc, {row, p_col}).x);
    }
  }
  if (p_setAsMin) {
    m_cols.SetMinSize(p_col, best + AutoSizePadX);
  }
  SetColWidth(p_col, best + AutoSizePadX);
}

void zlwSheet::AutoSizeRows(bool p_setAsMin) {
  // Every AutoSizeRow ends in LayoutChanged; in the batch the scroll bars are worked out once at
  // the end instead of once per row.
  BeginBatch();
  for (int row = 0; row < GetNumberRows(); row++) {
    AutoSizeRow(row, p_setAsMin);
  }
  EndBatch();
}

void zlwSheet::AutoSizeCols(bool p_setAsMin) {
  BeginBatch();
  for (int col = 0; col < GetNumberCols(); col++) {
    AutoSizeCol(col, p_setAsMin);
  }
  EndBatch();
}

void zlwSheet::SetSizeByDrawnCells(bool p_oneWidth) {
  // Sets the mode only. ResetDrawnSizes gives the starting sizes, and paints then enlarge them
  // through NoteDrawnSize and ApplyDrawnSizes.
  m_drawnSizing = p_oneWidth ? DrawnSizing::OneWidth : DrawnSizing::PerColumn;
}

void zlwSheet::ResetDrawnSizes(const wxFont &p_font) {
  MeasuringDC dc;
  dc.SetFont(p_font);
  // A starting guess from the font alone: a character height of 16 gives rows of 21. Cells are not
  // measured here, which keeps the cost to one label per column however many rows there are.
  m_drawnRowHeight = dc.GetCharHeight() + AutoSizePadY;
  m_drawnOneWidth = 0;
  BeginBatch();
  m_rows.SetDefaultSize(m_drawnRowHeight, true);
  for (int col = 0; col < GetNumberCols(); col++) {
    int width = 0;
    if (m_colLabelHeight > 0) {
      const zlwSheetCellAttr attr = GetCompleteAttr({-1, col});
      if (attr.GetRenderer().IsOk()) {
        width = attr.GetRenderer().GetBestSize(*this, attr, dc, {-1, col}).x + AutoSizePadX;
      }
    }
    m_drawnOneWidth = std::max(m_drawnOneWidth, width);
    // A column's minimum doubles as the widest width noted for it, which NoteDrawnSize compares
    // with. It is first lowered to 0 so that the minimum of earlier contents cannot hold back a
    // smaller size.
    m_cols.SetMinSize(col, 0);
    m_cols.SetSize(col, width);
    m_cols.SetMinSize(col, width);
  }
  if (m_drawnSizing == DrawnSizing::OneWidth) {
    // With one width for the sheet, the widest label decides for the columns as a whole.
    m_cols.SetDefaultSize(m_drawnOneWidth, false);
    for (int col = 0; col < GetNumberCols(); col++) {
      m_cols.SetMinSize(col, m_drawnOneWidth);
    }
  }
  LayoutChanged();
  EndBatch();
}

void zlwSheet::NoteDrawnSize(wxDC &p_dc, const zlwSheetCoords &p_coords,
                             const zlwSheetCellAttr &p_attr) {
  const zlwSheetBlock block = GetCellBlock(p_coords);
  // A spanned block says nothing about the size of a single line, so it is left out.
  if (!block.IsOneCell() || !p_attr.GetRenderer().IsOk()) {
    return;
  }
  // Measured on the DC of the running paint; the renderer may leave another font set on it, so
  // later drawing has to set its own.
  const wxSize best = p_attr.GetRenderer().GetBestSize(*this, p_attr, p_dc, p_coords);
  // Rows from the grid cells and row labels, widths from the grid cells
  // and column labels, the row labels' width from the row labels.
  if (p_coords.GetRow() >= 0 && best.y + AutoSizePadY > m_drawnRowHeight) {
    m_drawnRowHeight = best.y + AutoSizePadY;
    m_drawnGrew = true;
  }
  const int col = p_coords.GetCol();
  if (col < 0) {
    if (p_coords.GetRow() >= 0 && best.x + AutoSizePadX > m_drawnRowLabelWidth) {
      m_drawnRowLabelWidth = best.x + AutoSizePadX;
      m_drawnGrew = true;
    }
    return;
  }
  const int width = best.x + AutoSizePadX;
  if (m_drawnSizing == DrawnSizing::OneWidth) {
    // Here one number serves the whole sheet. In the other mode widths are collected as pairs of
    // column and width, and a column can be in the list more than once, since its minimum is not
    // raised until the paint is over.
    if (width > m_drawnOneWidth) {
      m_drawnOneWidth = width;
      m_drawnGrew = true;
    }
  } else if (width > m_cols.GetMinSize(col)) {
    // Applied after the paint, which lays its cells out as they were.
    m_drawnColWidths.emplace_back(col, width);
    m_drawnGrew = true;
  }
}

void zlwSheet::ApplyDrawnSizes() {
  // Cleared before the repaint asked for at the end. That paint measures again and may set it
  // anew, because larger lines can bring other text into the comparison; as the noted sizes only
  // grow, the cycle ends when a paint finds nothing larger.
  m_drawnGrew = false;
  BeginBatch();
  // Applied only on a change, as it resizes the existing rows too.
  if (m_rows.GetDefaultSize() != m_drawnRowHeight) {
    m_rows.SetDefaultSize(m_drawnRowHeight, true);
  }
  if (m_drawnSizing == DrawnSizing::OneWidth) {
    m_cols.SetDefaultSize(m_drawnOneWidth, false);
    for (int col = 0; col < GetNumberCols(); col++) {
      m_cols.SetMinSize(col, std::max(m_cols.GetMinSize(col), m_drawnOneWidth));
    }
  }
  for (const auto &[col, width] : m_drawnColWidths) {
    // The maximum keeps the widest of several entries for one column, whatever their order in the
    // list.
    m_cols.SetMinSize(col, std::max(m_cols.GetMinSize(col), width));
  }
  m_drawnColWidths.clear();
  if (m_drawnRowLabelWidth > m_rowLabelWidth) {
    m_rowLabelWidth = m_drawnRowLabelWidth;
  }
  LayoutChanged();
  EndBatch(true);
}

//----------------------------------------------------------------------------
//                               Scrolling
//----------------------------------------------------------------------------

wxSize zlwSheet::GetGridAreaSize() const {
  // The bars are child windows inside the client area, so their room is subtracted here. The
  // result rests on the shown flags and bar sizes last set by AdjustScrollbars.
  const wxSize client = GetClientSize();
  const int width = client.x - m_rowLabelWidth - (m_vertShown ? m_vertBar->GetSize().x : 0);
  const int height = client.y - m_colLabelHeight - (m_horizShown ? m_horizBar->GetSize().y : 0);
  return {std::max(0, width), std::max(0, height)};
}

wxPoint zlwSheet::ClampOrigin(const wxPoint &p_origin) const {
  const wxSize area = GetGridAreaSize();
  // Content 1000 wide in an area of 300 lets the origin run from 0 to 700; content that fits keeps
  // it at 0.
  const int maxX = std::max(0, m_cols.GetTotal() + m_marginWidth - area.x);
  const int maxY = std::max(0, m_rows.GetTotal() + m_marginHeight - area.y);
  return {std::clamp(p_origin.x, 0, maxX), std::clamp(p_origin.y, 0, maxY)};
}

void zlwSheet::AdjustScrollbars() {
  // In a batch the work is only noted, and the outermost EndBatch does it. Until then the bars and
  // the origin are those from before the batch.
  if (m_batchCount > 0) {
    m_layoutPending = true;
    return;
  }
  m_layoutPending = false;
  const wxSize client = GetClientSize();
  const int barWidth = m_vertBar->GetBestSize().x, barHeight = m_horizBar->GetBestSize().y;
  const int contentW = m_cols.GetTotal() + m_marginWidth;
  const int contentH = m_rows.GetTotal() + m_marginHeight;
  const int roomW = client.x - m_rowLabelWidth, roomH = client.y - m_colLabelHeight;
  // The "always" flag wins over the "never" flag; without either, the bar appears when the content
  // exceeds the room.
  auto needed = [this](int p_never, int p_always, int p_content, int p_room) {
    return (m_scrollBarMode & p_always) || (!(m_scrollBarMode & p_never) && p_content > p_room);
  };
  // Each bar takes room from the other direction, so one can make the other necessary. With bars
  // of 15, room of 200 by 200 and content 210 wide and 190 high, the vertical bar is not needed at
  // first; the horizontal one is, which leaves 185 in height, and then the vertical one is needed
  // as well.
  bool vert = needed(SB_VERT_NEVER, SB_VERT_ALWAYS, contentH, roomH);
  const bool horiz =
      needed(SB_HORIZ_NEVER, SB_HORIZ_ALWAYS, contentW, roomW - (vert ? barWidth : 0));
  vert = vert || needed(SB_VERT_NEVER, SB_VERT_ALWAYS, contentH, roomH - (horiz ? barHeight : 0));
  const bool horizNow =
      needed(SB_HORIZ_NEVER, SB_HORIZ_ALWAYS, contentW, roomW - (vert ? barWidth : 0));

  m_vertShown = vert;
  m_horizShown = horizNow;
  // A hidden bar has no size, so that owners reading its size see no room taken.
  if (vert) {
    m_vertBar->SetSize(client.x - barWidth, 0, barWidth,
                       std::max(0, client.y - (horizNow ? barHeight : 0)));
  } else {
    m_vertBar->SetSize(0, 0, 0, 0);
  }
  if (horizNow) {
    m_horizBar->SetSize(0, client.y - barHeight, std::max(0, client.x - (vert ? barWidth : 0)),
                        barHeight);
  } else {
    m_horizBar->SetSize(0, 0, 0, 0);
  }
  m_vertBar->Show(vert);
  m_horizBar->Show(horizNow);

  // Has to follow the new flags and bar sizes, from which the visible area is computed. When
  // content shrinks to 500 in an area of 300, an origin of 350 is pulled back to 200.
  const wxPoint origin = ClampOrigin(m_origin);
  const bool moved = origin != m_origin;
  m_origin = origin;
  const wxSize area = GetGridAreaSize();
  if (vert) {
    // The bars count in pixels. The range is at least the area, so a bar that is shown without
    // need has a thumb filling it.
    m_vertBar->SetScrollbar(m_origin.y, area.y, std::max(contentH, area.y), area.y);
  }
  if (horizNow) {
    m_horizBar->SetScrollbar(m_origin.x, area.x, std::max(contentW, area.x), area.x);
  }
  if (moved) {
    PlaceEditor();
    Refresh(false);
    SendViewChanged();
  }
}

void zlwSheet::SetScrollBarMode(int p_mode) {
  m_scrollBarMode = p_mode;
  AdjustScrollbars();
  Refresh(false);
}

void zlwSheet::SetGridOrigin(int p_x, int p_y, bool p_adjustScrollBars, bool p_sendEvt) {
  // -1 leaves that direction as it is, so a computed negative position must not be passed here;
  // ScrollTo cuts those to 0 first.
  const wxPoint target(p_x == -1 ? m_origin.x : p_x, p_y == -1 ? m_origin.y : p_y);
  const wxPoint origin = ClampOrigin(target);
  // Ends here for a position already reached, so handlers of the view event that scroll another
  // sheet to the same place do not call each other without end.
  if (origin == m_origin) {
    return;
  }
  m_origin = origin;
  if (p_adjustScrollBars) {
    if (m_vertShown) {
      m_vertBar->SetThumbPosition(m_origin.y);
    }
    if (m_horizShown) {
      m_horizBar->SetThumbPosition(m_origin.x);
    }
  }
  PlaceEditor();
  Refresh(false);
  if (p_sendEvt) {
    SendViewChanged();
  }
}

void zlwSheet::ScrollTo(const wxPoint &p_origin, bool p_sendEvt) {
  // Without the cut to 0, scrolling from 19 up by 20 would give -1, which SetGridOrigin takes as
  // "keep the position" instead of going to the top.
  SetGridOrigin(std::max(0, p_origin.x), std::max(0, p_origin.y), true, p_sendEvt);
}

void zlwSheet::SendViewChanged() {
  zlwSheetEvent event(GetId(), zlwEVT_SHEET_VIEW_CHANGED, this);
  GetEventHandler()->ProcessEvent(event);
}

bool zlwSheet::MakeCellVisible(const zlwSheetCoords &p_coords) {
  if (!ContainsGridCell(p_coords)) {
    return false;
  }
  const wxRect rect = CellToRect(p_coords);
  const wxSize area = GetGridAreaSize();
  wxPoint origin = m_origin;
  // The cell's extent runs to its grid line at x + width.
  if (rect.x < origin.x) {
    origin.x = rect.x;
  } else if (rect.x + rect.width + 1 > origin.x + area.x) {
    // Scrolls just far enough: a cell at 500 with width 99 in an area of 300 moves the origin to
    // 300, so that its grid line is the last pixel shown. For a cell larger than the area the
    // minimum picks rect.x, so its beginning is shown.
    origin.x = std::min(rect.x, rect.x + rect.width + 1 - area.x);
  }
  if (rect.y < origin.y) {
    origin.y = rect.y;
  } else if (rect.y + rect.height + 1 > origin.y + area.y) {
    origin.y = std::min(rect.y, rect.y + rect.height + 1 - area.y);
  }
  const wxPoint before = m_origin;
  ScrollTo(origin, true);
  // Tells whether the view really moved, after clamping.
  return m_origin != before;
}

void zlwSheet::OnScroll(wxScrollEvent &p_event) {
  const bool vertical = p_event.GetOrientation() == wxVERTICAL;
  const int current = vertical ? m_origin.y : m_origin.x;
  const int step = vertical ? GetDefaultRowHeight() : GetDefaultColWidth() / 4;
  int position = p_event.GetPosition();
  // The bars count in pixels, so their own line step would be a single pixel. Line steps are
  // therefore taken from the current origin: one default row, or a quarter of a default column,
  // and at least 1.
  if (p_event.GetEventType() == wxEVT_SCROLL_LINEUP) {
    position = current - std::max(1, step);
  } else if (p_event.GetEventType() == wxEVT_SCROLL_LINEDOWN) {
    position = current + std::max(1, step);
  }
  ScrollTo(vertical ? wxPoint(m_origin.x, position) : wxPoint(position, m_origin.y), true);
}

void zlwSheet::OnMouseWheel(wxMouseEvent &p_event) {
  const int delta = std::max(1, p_event.GetWheelDelta());
  // Fine-grained wheels send parts of a notch, which add up here. With a delta of 120, three
  // rotations of 50 give 0, 0 and then 1 notch, with 30 kept for the next event. Division rounds
  // towards zero, so it works the same way downwards.
  m_wheelRotation += p_event.GetWheelRotation();
  const int notches = m_wheelRotation / delta;
  m_wheelRotation -= notches * delta;
  if (notches == 0) {
    return;
  }
  const bool horizontal = p_event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL || p_event.ShiftDown();
  const int lines = notches * std::max(1, p_event.GetLinesPerAction());
  if (horizontal) {
    // A positive horizontal rotation scrolls to the right.
    const int sign = p_event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? 1 : -1;
    ScrollTo({m_origin.x + sign * lines * std::max(1, GetDefaultColWidth() / 4), m_origin.y}, true);
  } else {
    ScrollTo({m_origin.x, m_origin.y - lines * std::max(1, GetDefaultRowHeight())}, true);
  }
}

void zlwSheet::OnSize(wxSizeEvent &p_event) {
  AdjustScrollbars();
  // AdjustScrollbars places the editor only if the origin moved, but a resize can change the
  // visible part of the cell without that.
  PlaceEditor();
  Refresh(false);
  p_event.Skip();
}

//----------------------------------------------------------------------------
//                                Drawing
//----------------------------------------------------------------------------

void zlwSheet::EndBatch(bool p_refresh) {
  // Batches nest, and only the outermost end does the postponed work. A call without an open batch
  // does nothing.
  if (m_batchCount > 0 && --m_batchCount == 0) {
    if (m_layoutPending) {
      AdjustScrollbars();
    }
    PlaceEditor();
    if (p_refresh) {
      Refresh(true);
    }
  }
}

void zlwSheet::Refresh(bool p_eraseBackground, const wxRect *p_rect) {
  // Requests made during a batch are dropped, not remembered. A batch ended with p_refresh false
  // therefore leaves it to the caller to repaint what changed.
  if (m_batchCount == 0) {
    wxWindow::Refresh(p_eraseBackground, p_rect);
  }
}

void zlwSheet::RefreshBlock(const zlwSheetBlock &p_block) {
  if (m_batchCount > 0 || p_block.IsEmpty()) {
    return;
  }
  // The block with its grid lines and the cursor frame around it.
  wxRect rect = CellToRect(p_block.GetLeftTop(), true);
  // The last cell may itself belong to a spanned block, so the union of both rectangles is taken.
  const wxRect last = CellToRect(p_block.GetRightBottom(), true);
  rect.SetRight(std::max(rect.GetRight(), last.GetRight()));
  rect.SetBottom(std::max(rect.GetBottom(), last.GetBottom()));
  rect.Inflate(2);
  // For a block scrolled out of view nothing remains here, and no repaint is asked for.
  rect.Intersect(wxRect(GetClientSize()));
  if (!rect.IsEmpty()) {
    Refresh(false, &rect);
  }
}

void zlwSheet::RefreshCell(const zlwSheetCoords &p_coords) {
  if (ContainsCell(p_coords)) {
    RefreshBlock(GetCellBlock(p_coords));
  }
}

bool zlwSheet::IsHiddenInWindow() const {
  // Walks up through the parents and stops at the top-level window without testing it, so a list
  // in a frame that is not yet shown does not count as hidden, while one in a hidden pane does.
  for (const wxWindow *window = this; window != nullptr && !window->IsTopLevel();
       window = window->GetParent()) {
    if (!window->IsShown()) {
      return true;
    }
  }
  return false;
}

bool zlwSheet::Enable(bool p_enable) {
  const bool changed = wxWindow::Enable(p_enable);
  if (changed) {
    Refresh(false);
  }
  return changed;
}

void zlwSheet::SetGridLineColour(const wxColour &p_colour) {
  m_gridLineColour = p_colour;
  Refresh(false);
}

bool zlwSheet::VisibleLines(const zlwSheetLines &p_lines, int p_from, int p_to, int &p_first,
                            int &p_last) {
  if (p_to < 0 || p_to < p_from || p_lines.GetCount() == 0) {
    return false;
  }
  // No line is found if the stretch starts past the last one, and then nothing is visible.
  p_first = p_lines.FindLine(std::max(0, p_from));
  if (p_first < 0) {
    return false;
  }
  p_last = p_lines.FindLine(p_to);
  // A stretch running past the end stops at the last line: 10 rows of 20 pixels and a stretch from
  // 150 to 400 give rows 7 to 9.
  if (p_last < 0) {
    p_last = p_lines.GetCount() - 1;
  }
  return true;
}

void zlwSheet::DrawCellRange(wxDC &p_dc, const zlwSheetBlock &p_range) {
  // Cells first, then borders, so that no cell paints over a neighbour's
  // grid line. A spanned block is drawn by the first of its cells in range.
  for (int pass = 0; pass < 2; pass++) {
    for (int row = p_range.GetTop(); row <= p_range.GetBottom(); row++) {
      for (int col = p_range.GetLeft(); col <= p_range.GetRight(); col++) {
        zlwSheetCoords coords(row, col);
        if (!m_spans.IsEmpty()) {
          const zlwSheetBlock block = m_spans.GetBlock(coords);
          if (!block.IsOneCell()) {
            // A block may begin outside the range, for instance when its upper rows are scrolled
            // away. For a block over rows 2 to 5 and a range starting at row 4, the cell in row 4
            // triggers the drawing.
            if (row != std::max(block.GetTop(), p_range.GetTop()) ||
                col != std::max(block.GetLeft(), p_range.GetLeft())) {
              continue;
            }
            // The block's text, attribute and full rectangle are found under its left top cell,
            // even if that lies outside the range.
            coords = block.GetLeftTop();
          }
        }
        pass == 0 ? DrawCell(p_dc, coords) : DrawCellBorder(p_dc, coords);
      }
    }
  }
}

void zlwSheet::DrawGridCells(wxDC &p_dc, const zlwSheetBlock &p_block) {
  const zlwSheetBlock range = p_block.Intersect({0, 0, GetNumberRows(), GetNumberCols()});
  if (!range.IsEmpty()) {
    DrawCellRange(p_dc, range);
  }
}

void zlwSheet::DrawVisibleArea(wxDC &p_dc, const wxRect &p_rect) {
  const wxRect update = p_rect.Intersect(wxRect(GetClientSize()));
  if (update.IsEmpty()) {
    return;
  }
  // Fills the margins and the room beyond the last lines too, which no cell paints.
  p_dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  p_dc.SetPen(*wxTRANSPARENT_PEN);
  p_dc.DrawRectangle(update);

  const wxSize area = GetGridAreaSize();
  // The device origin is moved for each area so that cells draw at the positions CellToRect gives,
  // and is set back at the end.
  const wxPoint saved = p_dc.GetDeviceOrigin();
  // Each area in window pixels, where its lines start on the window (the
  // grid's shifted by the origin), and the lines it shows.
  const int gridX = m_rowLabelWidth - m_origin.x, gridY = m_colLabelHeight - m_origin.y;
  const wxRect colLabels(m_rowLabelWidth, 0, area.x, m_colLabelHeight);
  const wxRect rowLabels(0, m_colLabelHeight, m_rowLabelWidth, area.y);
  const wxRect grid(m_rowLabelWidth, m_colLabelHeight, area.x, area.y);
  const wxRect corner(0, 0, m_rowLabelWidth, m_colLabelHeight);
  int top = 0, bottom = 0, left = 0, right = 0;
  // The row labels and the grid share their rows, so both parts together decide which rows are
  // needed; the columns are found likewise.
  const wxRect rowsPart = update.Intersect(rowLabels.Union(grid));
  const bool hasRows =
      !rowsPart.IsEmpty() &&
      VisibleLines(m_rows, rowsPart.y - gridY, rowsPart.GetBottom() - gridY, top, bottom);
  const wxRect colsPart = update.Intersect(colLabels.Union(grid));
  const bool hasCols =
      !colsPart.IsEmpty() &&
      VisibleLines(m_cols, colsPart.x - gridX, colsPart.GetRight() - gridX, left, right);

  // The grid first: cells scrolled half out of it spill into the label
  // areas, which are drawn over them.
  if (hasRows && hasCols && update.Intersects(grid)) {
    p_dc.SetDeviceOrigin(saved.x + gridX, saved.y + gridY);
    DrawCellRange(p_dc, {top, left, bottom - top + 1, right - left + 1});
    // Drawn while the grid's device origin is set, since the frame uses unshifted cell positions,
    // and before the labels, which cover what reaches into them. An open editor replaces the
    // frame.
    if (m_cursor.IsGridCell() && !m_editor.IsOk()) {
      DrawCursorCellHighlight(p_dc, GetCompleteAttr(m_cursor));
    }
  }
  if (hasCols && update.Intersects(colLabels)) {
    // The column labels follow sideways scrolling only, the row labels below follow upright
    // scrolling only, and the corner follows neither.
    p_dc.SetDeviceOrigin(saved.x + gridX, saved.y);
    DrawCellRange(p_dc, {-1, left, 1, right - left + 1});
  }
  if (hasRows && update.Intersects(rowLabels)) {
    p_dc.SetDeviceOrigin(saved.x, saved.y + gridY);
    DrawCellRange(p_dc, {top, -1, bottom - top + 1, 1});
  }
  if (update.Intersects(corner)) {
    p_dc.SetDeviceOrigin(saved.x, saved.y);
    DrawCellRange(p_dc, {-1, -1, 1, 1});
  }
  p_dc.SetDeviceOrigin(saved.x, saved.y);
}

void zlwSheet::OnPaint(wxPaintEvent &) {
  {
    wxPaintDC dc(this);
    // Measuring is switched on for window paints only; cells drawn through DrawGridCells at other
    // times do not change the sizes. The inner scope ends the paint DC before ApplyDrawnSizes
    // changes the layout and asks for another paint.
    m_measuringDrawn = (m_drawnSizing != DrawnSizing::None);
    DrawVisibleArea(dc, GetUpdateRegion().GetBox());
    m_measuringDrawn = false;
  }
  // Lines that grew for what was drawn: laid out again, painted anew.
  if (m_drawnGrew) {
    ApplyDrawnSizes();
  }
}

void zlwSheet::DrawCell(wxDC &p_dc, const zlwSheetCoords &p_coords) {
  const wxRect rect = CellToRect(p_coords);
  // The rectangle excludes the grid line, so a line of size 1 or 0 has nothing inside to draw.
  // Such cells are not measured either, and so drawing does not reopen a column of size 0.
  if (rect.width <= 0 || rect.height <= 0) {
    return;
  }
  const zlwSheetCellAttr attr = GetCompleteAttr(p_coords);
  if (attr.GetRenderer().IsOk()) {
    attr.GetRenderer().Draw(*this, attr, p_dc, rect, p_coords, IsCellSelected(p_coords));
  }
  if (m_measuringDrawn && !p_coords.IsCornerLabelCell()) {
    NoteDrawnSize(p_dc, p_coords, attr);
  }
}

void zlwSheet::DrawCellBorder(wxDC &p_dc, const zlwSheetCoords &p_coords) {
  const wxRect rect = CellToRect(p_coords);
  // Unlike in DrawCell, a width of 0 passes: a line of size 1 still shows its grid line. A line of
  // size 0 gives -1 and shows none.
  if (rect.width < 0 || rect.height < 0) {
    return;
  }
  // One-pixel rectangles: exactly the pixels of the lines on every toolkit.
  p_dc.SetPen(*wxTRANSPARENT_PEN);
  p_dc.SetBrush(
      wxBrush(p_coords.IsGridCell() ? m_gridLineColour : m_labelLineColour, wxBRUSHSTYLE_SOLID));
  // The upright line is one pixel longer and takes the corner pixel, which the horizontal line
  // leaves out.
  p_dc.DrawRectangle(rect.x + rect.width, rect.y, 1, rect.height + 1);
  p_dc.DrawRectangle(rect.x, rect.y + rect.height, rect.width, 1);
}

void zlwSheet::DrawCursorCellHighlight(wxDC &p_dc, const zlwSheetCellAttr &) {
  const wxRect rect = CellToRect(m_cursor);
  p_dc.SetPen(wxPen(*wxBLACK, 2, wxPENSTYLE_SOLID));
  p_dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // One pixel more in each direction, so that the frame lies on the cell's own grid lines.
  // RefreshBlock repaints 2 pixels around a cell to catch this frame when it moves.
  p_dc.DrawRectangle(rect.x, rect.y, rect.width + 1, rect.height + 1);
}

//----------------------------------------------------------------------------
//                                Selection
//----------------------------------------------------------------------------

bool zlwSheet::HasSelection(bool) const { return false; }
// This sheet keeps no selection: the queries answer false and the selecting calls change nothing.
// DrawCell passes the answer of IsCellSelected to the renderers.
bool zlwSheet::IsCellSelected(const zlwSheetCoords &) const { return false; }
bool zlwSheet::IsRowSelected(int) const { return false; }
bool zlwSheet::IsColSelected(int) const { return false; }
bool zlwSheet::SelectRow(int, bool, bool) { return false; }
bool zlwSheet::SelectRows(int, int, bool, bool) { return false; }
bool zlwSheet::SelectCol(int, bool, bool) { return false; }
bool zlwSheet::SelectCols(int, int, bool, bool) { return false; }
bool zlwSheet::SelectCell(const zlwSheetCoords &, bool, bool) { return false; }
bool zlwSheet::SelectBlock(const zlwSheetBlock &, bool, bool) { return false; }
bool zlwSheet::SelectAll(bool) { return false; }
bool zlwSheet::DeselectBlock(const zlwSheetBlock &, bool) { return false; }
bool zlwSheet::ClearSelection(bool) { return false; }

//----------------------------------------------------------------------------
//                           Cursor and editing
//----------------------------------------------------------------------------

void zlwSheet::SetGridCursorCell(const zlwSheetCoords &p_coords) {
  if (!ContainsGridCell(p_coords)) {
    return;
  }
  // The cursor stands on the left top cell of a block, which lets comparisons with m_cursor,
  // m_editCoords and the result of FindCell work by plain equality.
  const zlwSheetCoords target = GetCellBlock(p_coords).GetLeftTop();
  // Moving away from the edited cell stores its text; setting the cursor to that same cell leaves
  // the edit open.
  if (m_editor.IsOk() && m_editCoords != target) {
    DisableCellEditControl(true);
    // Storing the value may have reshaped the sheet.
    if (!ContainsGridCell(target)) {
      return;
    }
  }
  if (target != m_cursor) {
    const zlwSheetCoords old = m_cursor;
    m_cursor = target;
    RefreshCell(old);
    RefreshCell(target);
  }
}

void zlwSheet::MoveCursorTo(const zlwSheetCoords &p_coords) {
  SetGridCursorCell(p_coords);
  // Uses m_cursor rather than p_coords: if the move was refused, the present cursor cell is
  // brought into view, and for a block it is the left top cell.
  MakeCellVisible(m_cursor);
}

void zlwSheet::MoveCursor(int p_rows, int p_cols) {
  // Without a valid cursor the first movement key goes to (0, 0) instead of taking a step.
  if (!ContainsGridCell(m_cursor)) {
    if (GetNumberRows() > 0 && GetNumberCols() > 0) {
      MoveCursorTo({0, 0});
    }
    return;
  }
  const zlwSheetBlock block = GetCellBlock(m_cursor);
  // Only the sign of the arguments counts, and a step leaves the whole block: from a block over
  // rows 2 to 4, down leads to row 5 and up to row 1. A step out of the grid does nothing, so the
  // cursor does not wrap around.
  const int row =
      p_rows > 0 ? block.GetBottom() + 1 : (p_rows < 0 ? block.GetTop() - 1 : m_cursor.GetRow());
  const int col =
      p_cols > 0 ? block.GetRight() + 1 : (p_cols < 0 ? block.GetLeft() - 1 : m_cursor.GetCol());
  if (ContainsGridCell({row, col})) {
    MoveCursorTo({row, col});
  }
}

bool zlwSheet::EnableCellEditControl() {
  if (!ContainsGridCell(m_cursor)) {
    return false;
  }
  if (m_editor.IsOk()) {
    if (m_editCoords == m_cursor) {
      return true;
    }
    // An edit open at another cell is stored first. That may reshape the sheet, so the cursor is
    // checked again.
    DisableCellEditControl(true);
    if (!ContainsGridCell(m_cursor)) {
      return false;
    }
  }
  if (GetCompleteAttr(m_cursor).GetReadOnly()) {
    return false;
  }
  // Asks the handlers before anything is created; one that vetoes the event keeps the editor from
  // opening.
  zlwSheetEvent event(GetId(), zlwEVT_SHEET_EDITOR_ENABLED, this, m_cursor);
  GetEventHandler()->ProcessEvent(event);
  // The handler may have changed the sheet, or opened an editor itself.
  if (!event.IsAllowed() || !ContainsGridCell(m_cursor) || m_editor.IsOk()) {
    return m_editor.IsOk() && m_editCoords == m_cursor;
  }
  // Fetched again, since the handler may have changed the cell's attribute.
  const zlwSheetCellAttr attr = GetCompleteAttr(m_cursor);
  if (attr.GetReadOnly() || !attr.GetEditor().IsOk()) {
    return false;
  }
  // A copy of its own, so that editors shared between cells keep no state.
  zlwSheetCellEditor editor(attr.GetEditor()->Clone());
  editor->Copy(*attr.GetEditor().GetRefData());
  // Scrolls before the control is placed, so that PlaceEditor finds a visible part of the cell and
  // does not hide the control.
  MakeCellVisible(m_cursor);
  editor->CreateEditor(this, wxID_ANY, this, this);
  wxWindow *control = editor->GetControl();
  // The members are not set until a control exists, so a failed creation leaves the sheet not
  // editing.
  if (!control) {
    return false;
  }
  control->Bind(wxEVT_CHAR_HOOK, &zlwSheet::OnEditorKey, this);
  m_editor = editor;
  m_editCoords = m_cursor;
  // Kept to tell on closing whether the text was changed; unchanged text is not stored.
  m_editStartValue = GetCellValue(m_cursor);
  PlaceEditor();
  editor->BeginEdit(m_cursor, this);
  // Repaints the cell without the cursor frame, which is not drawn while an editor is open.
  RefreshCell(m_cursor);
  return true;
}

void zlwSheet::PlaceEditor() {
  if (!m_editor.IsOk() || !m_editor->GetControl()) {
    return;
  }
  wxWindow *control = m_editor->GetControl();
  const wxRect grid(wxPoint(m_rowLabelWidth, m_colLabelHeight), GetGridAreaSize());
  // The control is cut to the grid area so that it does not cover labels or scroll bars. Scrolled
  // out of view it is hidden, but the edit goes on, and the control is shown again when the cell
  // comes back.
  const wxRect rect = CellToRect(m_editCoords, true).Intersect(grid);
  if (rect.width <= 0 || rect.height <= 0) {
    control->Hide();
    return;
  }
  m_editor->SetSize(rect, GetCompleteAttr(m_editCoords));
  control->Show();
}

void zlwSheet::DisableCellEditControl(bool p_saveValue) {
  if (!m_editor.IsOk()) {
    return;
  }
  // The local copies keep the editor for the steps below, while the members are cleared at once.
  // Changing the focus or storing the value can lead back into the sheet, and such calls then find
  // no open edit and do not close it twice.
  const zlwSheetCellEditor editor = m_editor;
  const zlwSheetCoords coords = m_editCoords;
  m_editor = zlwSheetCellEditor();
  m_editCoords = zlwNullSheetCoords;
  const wxString value = editor->GetValue();
  if (wxWindow *control = editor->GetControl()) {
    // Takes the control away from the editor, because its deletion is arranged separately below.
    editor->SetControl(nullptr);
    wxWindow *focus = FindFocus();
    // Returns the focus to the sheet so that the keys keep working, but only if it was in the
    // control; a focus that has gone to another window is left there.
    if (focus && (focus == control || control->IsDescendant(focus))) {
      SetFocus();
    }
    control->Hide();
    // The control may be the window whose key event is being handled; it
    // goes when that is over, or with the sheet.
    CallAfter([control]() { delete control; });
  }
  RefreshCell(coords);
  // Stores last, when the edit is fully closed, because SetCellValue may change the sheet. Text
  // equal to the start value is not stored, and neither is text for a cell that no longer exists.
  if (p_saveValue && value != m_editStartValue && ContainsGridCell(coords)) {
    SetCellValue(coords, value);
  }
}

void zlwSheet::SaveEditControlValue() {
  if (!m_editor.IsOk()) {
    return;
  }
  const wxString value = m_editor->GetValue();
  if (value != m_editStartValue) {
    // Updated before storing, so that closing the editor later does not store the same text a
    // second time. The edit itself stays open.
    m_editStartValue = value;
    SetCellValue(m_editCoords, value);
  }
}

//----------------------------------------------------------------------------
//                                 Keys
//----------------------------------------------------------------------------

void zlwSheet::OnKeyDown(wxKeyEvent &p_event) {
  const int key = p_event.GetKeyCode();
  if (m_editor.IsOk()) {
    // Only Tab comes here while editing, passed on by the editor's control.
    if (key == WXK_TAB) {
      // Saving comes before the step, so that the text goes to the cell being left.
      DisableCellEditControl(true);
      MoveCursor(0, p_event.ShiftDown() ? -1 : 1);
    } else {
      p_event.Skip();
    }
    return;
  }
  const wxSize area = GetGridAreaSize();
  switch (key) {
  case WXK_UP:
  case WXK_NUMPAD_UP:
    MoveCursor(-1, 0);
    break;
  case WXK_DOWN:
  case WXK_NUMPAD_DOWN:
  case WXK_RETURN:
  case WXK_NUMPAD_ENTER:
    MoveCursor(1, 0);
    break;
  case WXK_LEFT:
  case WXK_NUMPAD_LEFT:
    MoveCursor(0, -1);
    break;
  case WXK_RIGHT:
  case WXK_NUMPAD_RIGHT:
    MoveCursor(0, 1);
    break;
  case WXK_TAB:
    MoveCursor(0, p_event.ShiftDown() ? -1 : 1);
    break;
  case WXK_HOME:
  case WXK_NUMPAD_HOME:
    if (ContainsGridCell(m_cursor)) {
      // Home goes to the first column of the row, with Control to cell (0, 0); End mirrors this
      // with the last column and the last row.
      MoveCursorTo({p_event.ControlDown() ? 0 : m_cursor.GetRow(), 0});
    }
    break;
  case WXK_END:
  case WXK_NUMPAD_END:
    if (ContainsGridCell(m_cursor)) {
      MoveCursorTo(
          {p_event.ControlDown() ? GetNumberRows() - 1 : m_cursor.GetRow(), GetNumberCols() - 1});
    }
    break;
  case WXK_PAGEUP:
  case WXK_NUMPAD_PAGEUP:
  case WXK_PAGEDOWN:
  case WXK_NUMPAD_PAGEDOWN:
    if (ContainsGridCell(m_cursor)) {
      const bool up = key == WXK_PAGEUP || key == WXK_NUMPAD_PAGEUP;
      // A page is the height of the visible area in pixels, not a number of rows. With rows of 20,
      // an area of 200 and the cursor in row 12, Page Down looks at 240 + 200 = 440 and lands in
      // row 22; past the end the last row is taken.
      const int y = m_rows.GetStart(m_cursor.GetRow()) + (up ? -area.y : area.y);
      int row = m_rows.FindLine(std::max(0, y));
      if (row < 0) {
        row = GetNumberRows() - 1;
      }
      MoveCursorTo({row, m_cursor.GetCol()});
    }
    break;
  case WXK_F2:
    EnableCellEditControl();
    break;
  default:
    // Skipping is needed for wxWidgets to go on and send the character event, from which OnChar
    // opens the editor.
    p_event.Skip();
  }
}

void zlwSheet::OnChar(wxKeyEvent &p_event) {
  if (m_editor.IsOk() || !ContainsGridCell(m_cursor)) {
    p_event.Skip();
    return;
  }
  const zlwSheetCellAttr attr = GetCompleteAttr(m_cursor);
  // The order matters: the editor is asked about the key before it is opened, so keys it does not
  // take, such as letters in a number cell, do not open it.
  if (attr.GetReadOnly() || !attr.GetEditor().IsOk() || !attr.GetEditor()->IsAcceptedKey(p_event) ||
      !EnableCellEditControl()) {
    p_event.Skip();
    return;
  }
  // Clears the flag so that the test below sees only what StartingKey did. If the editor skips the
  // key after all, the edit is closed again without a change to the cell.
  p_event.Skip(false);
  m_editor->StartingKey(p_event);
  if (p_event.GetSkipped()) {
    DisableCellEditControl(false);
  }
}

void zlwSheet::OnEditorKey(wxKeyEvent &p_event) {
  // The keys that end an edit are taken as the control's first event of a
  // key press (the char hook), so that a dialog around the sheet never sees
  // Escape or Enter. Keys may still reach a control whose edit has closed.
  if (!m_editor.IsOk() || p_event.GetEventObject() != m_editor->GetControl()) {
    p_event.Skip();
    return;
  }
  switch (p_event.GetKeyCode()) {
  case WXK_ESCAPE:
    DisableCellEditControl(false);
    break;
  case WXK_RETURN:
  case WXK_NUMPAD_ENTER:
    DisableCellEditControl(true);
    // Runs after the text is stored, so the step uses the sheet as it is after saving.
    MoveCursor(1, 0);
    break;
  case WXK_TAB: {
    // Sent to the sheet as a key press of its own, so that a Tab handler in a derived sheet sees
    // it first. If none takes it, OnKeyDown saves the edit and moves the cursor.
    wxKeyEvent forwarded(p_event);
    forwarded.SetEventType(wxEVT_KEY_DOWN);
    forwarded.SetEventObject(this);
    forwarded.SetId(GetId());
    GetEventHandler()->ProcessEvent(forwarded);
    break;
  }
  default:
    p_event.Skip();
  }
}

//----------------------------------------------------------------------------
//                                 Mouse
//----------------------------------------------------------------------------

bool zlwSheet::SendSheetEvent(wxEventType p_type, const zlwSheetCoords &p_coords,
                              const wxMouseEvent &p_mouse) {
  zlwSheetEvent event(GetId(), p_type, this, p_coords, p_mouse.GetPosition(), p_mouse);
  // True if a handler took the event without skipping it; OnMouse then leaves out its own reaction
  // to a press on a cell.
  return GetEventHandler()->ProcessEvent(event);
}

bool zlwSheet::FindResizeLine(const wxPoint &p_position, Drag &p_kind, int &p_line) const {
  const wxSize area = GetGridAreaSize();
  const bool inColLabels = p_position.y < m_colLabelHeight;
  const bool inRowLabels = p_position.x < m_rowLabelWidth;
  // The corner and the area of the scroll bars have no borders to drag. Borders can be caught
  // inside the grid as well as in the labels.
  if ((inColLabels && inRowLabels) || p_position.x >= m_rowLabelWidth + area.x ||
      p_position.y >= m_colLabelHeight + area.y) {
    return false;
  }
  // The line whose last pixel (its grid line) lies close to the position,
  // unless a spanned block runs across it there.
  auto nearLine = [](const zlwSheetLines &p_lines, int p_pos) {
    for (int line = std::max(0, p_lines.FindLine(p_pos) - 1), n = 0; n < 3; line++, n++) {
      if (p_lines.Contains(line) && std::abs(p_lines.GetEnd(line) - 1 - p_pos) <= ResizeTolerance) {
        return line;
      }
    }
    // Just past the last line FindLine gives no line, yet the last border should still be caught
    // there.
    if (p_lines.GetCount() > 0 && p_lines.FindLine(p_pos) < 0 &&
        std::abs(p_lines.GetTotal() - 1 - p_pos) <= ResizeTolerance) {
      return p_lines.GetCount() - 1;
    }
    return -1;
  };
  const int gridX = p_position.x - m_rowLabelWidth + m_origin.x;
  const int gridY = p_position.y - m_colLabelHeight + m_origin.y;
  if (!inColLabels) {
    const int row = nearLine(m_rows, gridY);
    const int col = inRowLabels ? -1 : m_cols.FindLine(gridX);
    // A block that also covers the next row has no border here. Rows are tried before columns, so
    // a position near both borders resizes the row.
    if (row >= 0 && !GetCellBlock({row, col}).Contains({row + 1, col})) {
      p_kind = Drag::Row;
      p_line = row;
      return true;
    }
  }
  if (!inRowLabels) {
    const int col = nearLine(m_cols, gridX);
    const int row = inColLabels ? -1 : m_rows.FindLine(gridY);
    if (col >= 0 && !GetCellBlock({row, col}).Contains({row, col + 1})) {
      p_kind = Drag::Col;
      p_line = col;
      return true;
    }
  }
  return false;
}

void zlwSheet::EndDrag() {
  if (m_drag == Drag::None) {
    return;
  }
  const Drag kind = m_drag;
  // Cleared before the capture is released and the event is sent, so that a call coming back here
  // ends at once.
  m_drag = Drag::None;
  if (HasCapture()) {
    ReleaseMouse();
  }
  SetCursor(wxNullCursor);
  // The event names the resized line by its label cell: (4, -1) for row 4, (-1, 4) for column 4.
  const zlwSheetCoords coords =
      kind == Drag::Row ? zlwSheetCoords(m_dragLine, -1) : zlwSheetCoords(-1, m_dragLine);
  zlwSheetEvent event(GetId(), kind == Drag::Row ? zlwEVT_SHEET_ROW_SIZE : zlwEVT_SHEET_COL_SIZE,
                      this, coords);
  GetEventHandler()->ProcessEvent(event);
}

// wxWidgets requires a window that captures the mouse to handle this event. The line keeps the
// size it had reached.
void zlwSheet::OnCaptureLost(wxMouseCaptureLostEvent &) { EndDrag(); }

void zlwSheet::OnMouse(wxMouseEvent &p_event) {
  const wxPoint position = p_event.GetPosition();
  if (m_drag != Drag::None) {
    if (p_event.LeftUp()) {
      EndDrag();
    } else if (p_event.Dragging()) {
      const bool rows = m_drag == Drag::Row;
      // Computed from the start of the drag, not from the last event, so errors do not add up: a
      // column of 80 pressed at 200 and dragged to 230 becomes 110. MinDragSize keeps a dragged
      // line from vanishing.
      const int size = m_dragStartSize + (rows ? position.y : position.x) - m_dragStart;
      zlwSheetLines &lines = rows ? m_rows : m_cols;
      lines.SetSize(m_dragLine, std::max(size, MinDragSize));
      LayoutChanged();
    }
    // During a drag the other mouse events are swallowed, so they neither move the cursor nor
    // reach cell handlers.
    return;
  }
  Drag kind = Drag::None;
  int line = -1;
  const bool onLine = FindResizeLine(position, kind, line);
  if (p_event.Moving() || p_event.Leaving()) {
    SetCursor(!onLine || p_event.Leaving()
                  ? wxNullCursor
                  : wxCursor(kind == Drag::Row ? wxCURSOR_SIZENS : wxCURSOR_SIZEWE));
    p_event.Skip();
    return;
  }
  // The second press of a double click comes as a double click alone.
  const bool leftDown = p_event.LeftDown() || p_event.LeftDClick();
  const bool rightDown = p_event.RightDown() || p_event.RightDClick();
  if (leftDown || rightDown) {
    SetFocus();
  }
  // A border goes before the cell under it, so this press sends no cell or label event. The
  // capture lets the sheet see the release even outside its window; EndDrag gives it back.
  if (leftDown && onLine) {
    m_drag = kind;
    m_dragLine = line;
    m_dragStart = kind == Drag::Row ? position.y : position.x;
    m_dragStartSize = kind == Drag::Row ? m_rows.GetSize(line) : m_cols.GetSize(line);
    CaptureMouse();
    return;
  }
  const zlwSheetCoords cell = FindCell(position);
  if (cell == zlwNullSheetCoords) {
    p_event.Skip();
    return;
  }
  if (leftDown) {
    // Handlers are asked first, and the default reaction to a press on a grid cell follows only if
    // none takes it. Label presses have no default reaction.
    if (!cell.IsGridCell()) {
      SendSheetEvent(zlwEVT_SHEET_LABEL_LEFT_DOWN, cell, p_event);
    } else if (!SendSheetEvent(zlwEVT_SHEET_CELL_LEFT_DOWN, cell, p_event)) {
      // A press on the cursor cell opens its editor; elsewhere it moves the cursor.
      if (cell == m_cursor && !m_editor.IsOk()) {
        if (EnableCellEditControl()) {
          m_editor->StartingClick();
        }
      } else {
        // If another cell is being edited, this stores its text before the cursor moves.
        SetGridCursorCell(cell);
      }
    }
  } else if (p_event.LeftUp() && cell.IsGridCell()) {
    SendSheetEvent(zlwEVT_SHEET_CELL_LEFT_UP, cell, p_event);
  } else if (rightDown && cell.IsGridCell()) {
    SendSheetEvent(zlwEVT_SHEET_CELL_RIGHT_DOWN, cell, p_event);
  } else {
    p_event.Skip();
  }
}
