// The strategic panel.

#include "gui/nfgpanel.h"

#include <wx/sizer.h>

#include "gui/menuconst.h"
#include "gui/nfgdominance.h"
#include "gui/nfgplayers.h"
#include "gui/nfgtable.h"

//========================================================================
//                             zlwNfgPanel
//========================================================================

// clang-format off
wxBEGIN_EVENT_TABLE(zlwNfgPanel, wxPanel)
  EVT_MENU(ZLW_MENU_TOOLS_DOMINANCE, zlwNfgPanel::OnToolsDominance)
wxEND_EVENT_TABLE()
// clang-format on

zlwNfgPanel::zlwNfgPanel(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxPanel(p_parent, wxID_ANY), zlwGameView(p_doc) {
  // The toolbars and the table widget are created with this panel as parent, so wxWidgets destroys
  // them along with it and the member pointers are never deleted here.
  m_dominanceToolbar = new zlwStrategyDominanceToolbar(this, p_doc);
  m_tableWidget = new zlwTableWidget(this, wxID_ANY, p_doc);
  m_playerToolbar = new zlwTablePlayerToolbar(this, p_doc);

  auto *playerSizer = new wxBoxSizer(wxHORIZONTAL);
  playerSizer->Add(m_playerToolbar, 0, wxEXPAND, 0);
  playerSizer->Add(m_tableWidget, 1, wxEXPAND, 0);
  auto *topSizer = new wxBoxSizer(wxVERTICAL);
  topSizer->Add(m_dominanceToolbar, 0, wxEXPAND, 0);
  // Hide finds the toolbar through the sizer, so it has to follow Add. IsDominanceShown reads the
  // same shown state, so the table starts without crosses.
  topSizer->Hide(m_dominanceToolbar, false);
  topSizer->Add(playerSizer, 1, wxEXPAND, 0);
  SetSizer(topSizer);
  Layout();
}

void zlwNfgPanel::OnToolsDominance(wxCommandEvent &p_event) {
  // The toolbar's state changes before the table is updated and repainted, because the table
  // widget asks IsDominanceShown while it draws and would otherwise follow the old state.
  GetSizer()->Show(m_dominanceToolbar, p_event.IsChecked(), true);
  Layout();
  m_tableWidget->OnUpdate();
  Refresh();
}

void zlwNfgPanel::OnUpdate() {
  // The table goes first: its update can change the headers' minimum sizes, which the layout of
  // the panel then has to take into account.
  m_tableWidget->OnUpdate();
  GetSizer()->Layout();
}

void zlwNfgPanel::PostPendingChanges() { m_tableWidget->PostPendingChanges(); }

bool zlwNfgPanel::IsDominanceShown() const { return m_dominanceToolbar->IsShown(); }

wxPrintout *zlwNfgPanel::GetPrintout() { return m_tableWidget->GetPrintout(); }

bool zlwNfgPanel::GetBitmap(wxBitmap &p_bitmap, int p_marginX, int p_marginY) {
  return m_tableWidget->GetBitmap(p_bitmap, p_marginX, p_marginY);
}

bool zlwNfgPanel::GetSVG(const wxString &p_filename, int p_marginX, int p_marginY) {
  return m_tableWidget->GetSVG(p_filename, p_marginX, p_marginY);
}

void zlwNfgPanel::RenderGame(wxDC &p_dc, int p_marginX, int p_marginY) {
  m_tableWidget->RenderGame(p_dc, p_marginX, p_marginY);
}
