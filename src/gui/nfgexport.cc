// Pictures, SVG files and printouts of the payoff table: the three sheets
// draw all their cells, each through its own cell drawing, onto one device
// context, so that what is exported is what the screen shows (fractions,
// rules, player colours and, while the dominance toolbar is shown, the
// crosses), only whole.

#include "gui/nfgexport.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/log.h>

#include "gui/gamedoc.h"
#include "gui/nfgtable.h"
#include "gui/textconv.h"

namespace {

// The largest side of an exported bitmap, margins included: the toolkit
// draws into bitmaps through cairo, whose image surfaces end at 32767
// pixels a side.
constexpr int MaxBitmapSide = 32767;

// A sheet's extent in pixels: its cells with the grid lines on their right
// and bottom edges.
wxSize SheetExtent(const zlwSheet &p_sheet) {
  const wxRect right = p_sheet.CellToRect({0, std::max(0, p_sheet.GetNumberCols() - 1)});
  const wxRect bottom = p_sheet.CellToRect({std::max(0, p_sheet.GetNumberRows() - 1), 0});
  return {std::max(0, right.x + right.width + 1), std::max(0, bottom.y + bottom.height + 1)};
}

void DrawAllCells(zlwSheet &p_sheet, wxDC &p_dc) {
  p_sheet.DrawGridCells(p_dc,
                        zlwSheetBlock(0, 0, p_sheet.GetNumberRows(), p_sheet.GetNumberCols()));
}

} // namespace

wxSize zlwTableWidget::GetTableSize() const {
  const wxSize rows = SheetExtent(*m_rowSheet), cols = SheetExtent(*m_colSheet);
  return {rows.x + cols.x, rows.y + cols.y};
}

void zlwTableWidget::RenderGame(wxDC &p_dc, int p_marginX, int p_marginY) {
  const wxSize rows = SheetExtent(*m_rowSheet), cols = SheetExtent(*m_colSheet);
  const int width = rows.x + cols.x, height = rows.y + cols.y;
  if (width + 2 * p_marginX <= 0 || height + 2 * p_marginY <= 0) {
    return;
  }
  int w = 0, h = 0;
  p_dc.GetSize(&w, &h);
  const double scale = std::min(static_cast<double>(w) / (width + 2 * p_marginX),
                                static_cast<double>(h) / (height + 2 * p_marginY));
  double oldScaleX = 1.0, oldScaleY = 1.0;
  p_dc.GetUserScale(&oldScaleX, &oldScaleY);
  const wxPoint oldOrigin = p_dc.GetDeviceOrigin();
  p_dc.SetUserScale(scale, scale);
  const int offX = static_cast<int>((w - width * scale) / 2);
  const int offY = static_cast<int>((h - height * scale) / 2);
  const int rowW = static_cast<int>(rows.x * scale), colH = static_cast<int>(cols.y * scale);

  p_dc.SetDeviceOrigin(offX, offY + colH);
  DrawAllCells(*m_rowSheet, p_dc);
  p_dc.SetDeviceOrigin(offX + rowW, offY);
  DrawAllCells(*m_colSheet, p_dc);
  p_dc.SetDeviceOrigin(offX + rowW, offY + colH);
  DrawAllCells(*m_payoffSheet, p_dc);

  p_dc.SetDeviceOrigin(oldOrigin.x, oldOrigin.y);
  p_dc.SetUserScale(oldScaleX, oldScaleY);
}

bool zlwTableWidget::GetBitmap(wxBitmap &p_bitmap, int p_marginX, int p_marginY) {
  const wxSize table = GetTableSize();
  const long width = table.x + 2L * p_marginX, height = table.y + 2L * p_marginY;
  if (width < 1 || height < 1 || width > MaxBitmapSide || height > MaxBitmapSide) {
    return false;
  }
  wxBitmap bitmap(static_cast<int>(width), static_cast<int>(height));
  if (!bitmap.IsOk()) {
    return false;
  }
  wxMemoryDC dc;
  dc.SelectObject(bitmap);
  if (!dc.IsOk()) {
    return false;
  }
  dc.Clear();
  RenderGame(dc, p_marginX, p_marginY);
  dc.SelectObject(wxNullBitmap);
  p_bitmap = bitmap;
  return true;
}

bool zlwTableWidget::GetSVG(const wxString &p_filename, int p_marginX, int p_marginY) {
  const wxSize table = GetTableSize();
  // The caller reports a file that cannot be written; the toolkit's own
  // message would come as a second one.
  wxLogNull quiet;
  wxSVGFileDC dc(p_filename, table.x + 2 * p_marginX, table.y + 2 * p_marginY);
  if (!dc.IsOk()) {
    return false;
  }
  dc.SetLogicalScale(1.0, 1.0);
  RenderGame(dc, p_marginX, p_marginY);
  return dc.IsOk();
}

wxPrintout *zlwTableWidget::GetPrintout() {
  return new zlwNfgPrintout(this, ToWxString(m_doc->GetGame()->GetTitle()));
}

bool zlwNfgPrintout::OnPrintPage(int) {
  if (!GetDC()) {
    return false;
  }
  m_table->RenderGame(*GetDC(), 50, 50);
  return true;
}

void zlwNfgPrintout::GetPageInfo(int *p_minPage, int *p_maxPage, int *p_selFrom, int *p_selTo) {
  *p_minPage = *p_maxPage = *p_selFrom = *p_selTo = 1;
}
