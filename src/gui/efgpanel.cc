#include "gui/efgpanel.h"

#include <algorithm>
#include <cstdio>

#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/sizer.h>

#include "gui/efgdisplay.h"
#include "gui/efgdominance.h"
#include "gui/efgplayers.h"
#include "gui/menuconst.h"
#include "gui/textconv.h"

wxBEGIN_EVENT_TABLE(zlwEfgPanel, wxPanel)
  EVT_MENU(ZLW_MENU_TOOLS_DOMINANCE, zlwEfgPanel::OnToolsDominance)
  EVT_MENU(ZLW_MENU_VIEW_ZOOMIN, zlwEfgPanel::OnViewZoomIn)
  EVT_MENU(ZLW_MENU_VIEW_ZOOMOUT, zlwEfgPanel::OnViewZoomOut)
  EVT_MENU(ZLW_MENU_VIEW_ZOOM100, zlwEfgPanel::OnViewZoom100)
  EVT_MENU(ZLW_MENU_VIEW_ZOOMFIT, zlwEfgPanel::OnViewZoomFit)
wxEND_EVENT_TABLE()

zlwEfgPanel::zlwEfgPanel(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxPanel(p_parent, wxID_ANY), zlwGameView(p_doc) {
  m_treeWindow = new zlwEfgDisplay(this, p_doc);
  m_playerToolbar = new zlwTreePlayerToolbar(this, p_doc);
  m_dominanceToolbar = new zlwBehavDominanceToolbar(this, p_doc);

  auto *topSizer = new wxBoxSizer(wxVERTICAL);
  topSizer->Add(m_dominanceToolbar, 0, wxEXPAND, 0);
  topSizer->Show(m_dominanceToolbar, false);
  auto *treeSizer = new wxBoxSizer(wxHORIZONTAL);
  treeSizer->Add(m_playerToolbar, 0, wxEXPAND, 0);
  treeSizer->Add(m_treeWindow, 1, wxEXPAND, 0);
  topSizer->Add(treeSizer, 1, wxEXPAND, 0);
  SetSizer(topSizer);
  Layout();
}

//------------------------------------------------------------------------
//                       Forwarded commands
//------------------------------------------------------------------------

void zlwEfgPanel::OnToolsDominance(wxCommandEvent &p_event) {
  GetSizer()->Show(m_dominanceToolbar, p_event.IsChecked(), true);
  Layout();
}

void zlwEfgPanel::OnViewZoomIn(wxCommandEvent &) {
  int zoom = m_treeWindow->GetZoom();
  if (zoom < 150) {
    zoom += 10;
  }
  m_treeWindow->SetZoom(zoom);
}

void zlwEfgPanel::OnViewZoomOut(wxCommandEvent &) {
  int zoom = m_treeWindow->GetZoom();
  if (zoom > 10) {
    zoom -= 10;
  }
  m_treeWindow->SetZoom(zoom);
}

void zlwEfgPanel::OnViewZoom100(wxCommandEvent &) { m_treeWindow->SetZoom(100); }

void zlwEfgPanel::OnViewZoomFit(wxCommandEvent &) { m_treeWindow->FitZoom(); }

//------------------------------------------------------------------------
//                          Export and printing
//------------------------------------------------------------------------

void zlwEfgPanel::RenderGame(wxDC &p_dc, int p_marginX, int p_marginY) {
  const int maxX = m_treeWindow->GetLayout().MaxX();
  const int maxY = m_treeWindow->GetLayout().MaxY();
  int width = 0, height = 0;
  p_dc.GetSize(&width, &height);
  const double scaleX = static_cast<double>(width) / (maxX + 2 * p_marginX);
  const double scaleY = static_cast<double>(height) / (maxY + 2 * p_marginY);
  const double scale = std::min(1.0, std::min(scaleX, scaleY));
  p_dc.SetUserScale(scale, scale);
  p_dc.SetDeviceOrigin(static_cast<int>((width - maxX * scale) * 0.5),
                       static_cast<int>((height - maxY * scale) * 0.5));
  printf("Drawing with scale %f\n", scale);
  m_treeWindow->OnDraw(p_dc, scale);
}

bool zlwEfgPanel::GetBitmap(wxBitmap &p_bitmap, int p_marginX, int p_marginY) {
  const int maxX = m_treeWindow->GetLayout().MaxX();
  const int maxY = m_treeWindow->GetLayout().MaxY();
  const int width = maxX + 2 * p_marginX, height = maxY + 2 * p_marginY;
  if (maxX > MaxBitmapExtent || maxY > MaxBitmapExtent || width > MaxBitmapSide ||
      height > MaxBitmapSide) {
    return false;
  }
  wxBitmap bitmap(width, height, -1);
  if (!bitmap.IsOk()) {
    return false;
  }
  {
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
