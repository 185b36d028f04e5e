// Pictures, SVG files and printouts of the game tree: the canvas draws the
// whole tree at the scale that fits, onto any device context.

#include "gui/efgexport.h"

#include <algorithm>
#include <cstdio>

#include <wx/dcmemory.h>
#include <wx/dcsvg.h>

#include "gui/efgdisplay.h"
#include "gui/efgpanel.h"
#include "gui/textconv.h"

void zlwEfgPanel::RenderGame(wxDC &p_dc, int p_marginX, int p_marginY) {
  const int maxX = m_treeWindow->GetLayout().MaxX();
  const int maxY = m_treeWindow->GetLayout().MaxY();
  int width = 0, height = 0;
  p_dc.GetSize(&width, &height);
  // The margins count on both sides and shrink with the tree: a tree 1000 wide with margins of 50
  // on a context 550 wide gives 550 / 1100 = 0.5.
  const double scaleX = static_cast<double>(width) / (maxX + 2 * p_marginX);
  const double scaleY = static_cast<double>(height) / (maxY + 2 * p_marginY);
  // One scale serves both directions, so proportions hold, and the cap of 1 keeps a small tree
  // from being enlarged.
  const double scale = std::min(1.0, std::min(scaleX, scaleY));
  p_dc.SetUserScale(scale, scale);
  // The origin is in device units, so the scaled size is what gets centred: (550 - 1000 * 0.5) / 2
  // = 25.
  p_dc.SetDeviceOrigin(static_cast<int>((width - maxX * scale) * 0.5),
                       static_cast<int>((height - maxY * scale) * 0.5));
  printf("Drawing with scale %f\n", scale);
  m_treeWindow->OnDraw(p_dc, scale);
}

bool zlwEfgPanel::GetBitmap(wxBitmap &p_bitmap, int p_marginX, int p_marginY) {
  const int maxX = m_treeWindow->GetLayout().MaxX();
  const int maxY = m_treeWindow->GetLayout().MaxY();
  const int width = maxX + 2 * p_marginX, height = maxY + 2 * p_marginY;
  // On this and the later failures p_bitmap keeps what it held; it is assigned only once the
  // drawing is done.
  if (maxX > MaxBitmapExtent || maxY > MaxBitmapExtent || width > MaxBitmapSide ||
      height > MaxBitmapSide) {
    return false;
  }
  wxBitmap bitmap(width, height, -1);
  if (!bitmap.IsOk()) {
    return false;
  }
  {
    // The inner block ends the device context, and with it the hold on the bitmap, before the
    // bitmap is handed over.
    wxMemoryDC dc(bitmap);
    if (!dc.IsOk()) {
      return false;
    }
    RenderGame(dc, p_marginX, p_marginY);
  }
  p_bitmap = bitmap;
  return true;
}

void zlwEfgPanel::GetSVG(const wxString &p_filename, int p_marginX, int p_marginY) {
  const int maxX = m_treeWindow->GetLayout().MaxX();
  const int maxY = m_treeWindow->GetLayout().MaxY();
  wxSVGFileDC dc(p_filename, maxX + 2 * p_marginX, maxY + 2 * p_marginY);
  if (!dc.IsOk()) {
    return;
  }
  dc.SetLogicalScale(1.0, 1.0);
  // The file's size is the tree plus both margins, so RenderGame arrives at scale 1 and an origin
  // equal to the margins.
  RenderGame(dc, p_marginX, p_marginY);
}

wxPrintout *zlwEfgPanel::GetPrintout() {
  return new zlwEfgPrintout(this, ToWxString(m_doc->GetGame()->GetTitle()));
}

void zlwEfgPrintout::GetPageInfo(int *p_minPage, int *p_maxPage, int *p_selPageFrom,
                                 int *p_selPageTo) {
  *p_minPage = *p_maxPage = *p_selPageFrom = *p_selPageTo = 1;
}

bool zlwEfgPrintout::OnPrintPage(int) {
  m_efgPanel->RenderGame(*GetDC(), 50, 50);
  return true;
}
