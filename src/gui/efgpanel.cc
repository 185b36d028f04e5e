// Stand-in for the tree panel.

#include "gui/efgpanel.h"

#include "gui/menuconst.h"

zlwEfgPanel::zlwEfgPanel(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxPanel(p_parent, wxID_ANY), zlwGameView(p_doc) {}

bool zlwEfgPanel::GetBitmap(wxBitmap &, int, int) { return false; }

void zlwEfgPanel::GetSVG(const wxString &, int, int) {}

void zlwEfgPanel::RenderGame(wxDC &, int, int) {}

wxPrintout *zlwEfgPanel::GetPrintout() { return nullptr; }

// clang-format off
wxBEGIN_EVENT_TABLE(zlwEfgPanel, wxPanel)
  EVT_MENU(ZLW_MENU_TOOLS_DOMINANCE, zlwEfgPanel::OnPostedCommand)
  EVT_MENU(ZLW_MENU_VIEW_ZOOMIN, zlwEfgPanel::OnPostedCommand)
  EVT_MENU(ZLW_MENU_VIEW_ZOOMOUT, zlwEfgPanel::OnPostedCommand)
  EVT_MENU(ZLW_MENU_VIEW_ZOOM100, zlwEfgPanel::OnPostedCommand)
  EVT_MENU(ZLW_MENU_VIEW_ZOOMFIT, zlwEfgPanel::OnPostedCommand)
wxEND_EVENT_TABLE()
    // clang-format on
