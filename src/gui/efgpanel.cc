// The tree panel: its parts, and the commands the main window forwards.

#include "gui/efgpanel.h"

#include <wx/sizer.h>

#include "gui/efgdisplay.h"
#include "gui/efgdominance.h"
#include "gui/efgplayers.h"
#include "gui/menuconst.h"

wxBEGIN_EVENT_TABLE(zlwEfgPanel, wxPanel)
  EVT_MENU(ZLW_MENU_TOOLS_DOMINANCE, zlwEfgPanel::OnToolsDominance)
  EVT_MENU(ZLW_MENU_VIEW_ZOOMIN, zlwEfgPanel::OnViewZoomIn)
  EVT_MENU(ZLW_MENU_VIEW_ZOOMOUT, zlwEfgPanel::OnViewZoomOut)
  EVT_MENU(ZLW_MENU_VIEW_ZOOM100, zlwEfgPanel::OnViewZoom100)
  EVT_MENU(ZLW_MENU_VIEW_ZOOMFIT, zlwEfgPanel::OnViewZoomFit)
wxEND_EVENT_TABLE()

zlwEfgPanel::zlwEfgPanel(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxPanel(p_parent, wxID_ANY), zlwGameView(p_doc) {
  // The three windows are children of the panel, which destroys them with itself; the members are
  // plain pointers and must not be deleted.
  m_treeWindow = new zlwEfgDisplay(this, p_doc);
  m_playerToolbar = new zlwTreePlayerToolbar(this, p_doc);
  m_dominanceToolbar = new zlwBehavDominanceToolbar(this, p_doc);

  auto *topSizer = new wxBoxSizer(wxVERTICAL);
  topSizer->Add(m_dominanceToolbar, 0, wxEXPAND, 0);
  // Hidden through the sizer, the toolbar takes up no room until OnToolsDominance shows it.
  topSizer->Show(m_dominanceToolbar, false);
  auto *treeSizer = new wxBoxSizer(wxHORIZONTAL);
  treeSizer->Add(m_playerToolbar, 0, wxEXPAND, 0);
  // Proportion 1 against the toolbar's 0 gives the canvas all the width that is left.
  treeSizer->Add(m_treeWindow, 1, wxEXPAND, 0);
  topSizer->Add(treeSizer, 1, wxEXPAND, 0);
  SetSizer(topSizer);
  Layout();
}

//------------------------------------------------------------------------
//                       Forwarded commands
//------------------------------------------------------------------------

void zlwEfgPanel::OnToolsDominance(wxCommandEvent &p_event) {
  // The menu item's check mark is the wanted state, not a toggle. Layout must follow, or the
  // canvas would keep its old size.
  GetSizer()->Show(m_dominanceToolbar, p_event.IsChecked(), true);
  Layout();
}

void zlwEfgPanel::OnViewZoomIn(wxCommandEvent &) {
  int zoom = m_treeWindow->GetZoom();
  // 140 goes to 150 and 150 stays; a zoom already above that is set again as it is.
  if (zoom < 150) {
    zoom += 10;
  }
  m_treeWindow->SetZoom(zoom);
}

void zlwEfgPanel::OnViewZoomOut(wxCommandEvent &) {
  int zoom = m_treeWindow->GetZoom();
  // 20 goes to 10, and a zoom of 10 or less is kept.
  if (zoom > 10) {
    zoom -= 10;
  }
  m_treeWindow->SetZoom(zoom);
}

void zlwEfgPanel::OnViewZoom100(wxCommandEvent &) { m_treeWindow->SetZoom(100); }

void zlwEfgPanel::OnViewZoomFit(wxCommandEvent &) { m_treeWindow->FitZoom(); }
