// Stand-in for the table panel.

#include "gui/nfgpanel.h"

#include "gui/menuconst.h"

zlwNfgPanel::zlwNfgPanel(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxPanel(p_parent, wxID_ANY), zlwGameView(p_doc) {}

bool zlwNfgPanel::GetBitmap(wxBitmap &, int, int) { return false; }

void zlwNfgPanel::GetSVG(const wxString &, int, int) {}

void zlwNfgPanel::RenderGame(wxDC &, int, int) {}

wxPrintout *zlwNfgPanel::GetPrintout() { return nullptr; }

// clang-format off
wxBEGIN_EVENT_TABLE(zlwNfgPanel, wxPanel)
  EVT_MENU(ZLW_MENU_TOOLS_DOMINANCE, zlwNfgPanel::OnPostedCommand)
wxEND_EVENT_TABLE()
    // clang-format on
