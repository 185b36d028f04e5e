// The printout of the game tree: one page, the whole tree reduced to fit
// the page within margins of 50 units and centred (zlwEfgPanel::RenderGame,
// which efgexport.cc holds with the panel's other pictures). It holds the
// panel by a plain pointer: its owner, the main window's print and preview
// commands, must not keep it past the tree panel.

#ifndef ZELVON_GUI_EFGEXPORT_H
#define ZELVON_GUI_EFGEXPORT_H

#include <wx/print.h>

class zlwEfgPanel;

// One page with the tree fitted to it within margins of 50.
class zlwEfgPrintout : public wxPrintout {
public:
  zlwEfgPrintout(zlwEfgPanel *p_panel, const wxString &p_title)
      : wxPrintout(p_title), m_efgPanel(p_panel) {}

  bool HasPage(int p_page) override { return p_page < 2; }
  void GetPageInfo(int *p_minPage, int *p_maxPage, int *p_selPageFrom, int *p_selPageTo) override;
  bool OnPrintPage(int) override;

private:
  zlwEfgPanel *m_efgPanel;
};

#endif // ZELVON_GUI_EFGEXPORT_H
