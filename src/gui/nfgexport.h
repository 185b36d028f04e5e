// The printout of the payoff table: one page, the whole table scaled to the
// page within margins of 50 units and centred (zlwTableWidget::RenderGame).
// It holds the table widget by a plain pointer: its owner, the main
// window's print and preview commands, must not keep it past the
// strategic panel.

#ifndef ZELVON_GUI_NFGEXPORT_H
#define ZELVON_GUI_NFGEXPORT_H

#include <wx/print.h>

class zlwTableWidget;

class zlwNfgPrintout : public wxPrintout {
public:
  zlwNfgPrintout(zlwTableWidget *p_table, const wxString &p_title)
      : wxPrintout(p_title), m_table(p_table) {}
  ~zlwNfgPrintout() override = default;

  bool HasPage(int p_page) override { return p_page < 2; }
  bool OnPrintPage(int p_page) override;
  void GetPageInfo(int *p_minPage, int *p_maxPage, int *p_selFrom, int *p_selTo) override;

private:
  zlwTableWidget *m_table;
};

#endif // ZELVON_GUI_NFGEXPORT_H
