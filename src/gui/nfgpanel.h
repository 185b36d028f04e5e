// zlwNfgPanel: the strategic view as the main window holds it, the table
// widget with the two toolbars around it:
//
//   strategy dominance toolbar (nfgdominance.h; hidden until the
//   dominance tools are on)
//   player toolbar (nfgplayers.h) | table widget (nfgtable.h)
//
// The panel and both toolbars are views of the document; the panel
// refreshes the table widget. The main window forwards the dominance
// command to the panel, which shows or hides the dominance toolbar and the
// table's crosses with it.
//
// The panel also serves the main window's pictures and printouts of the
// table (margins in device units), passing them to the table widget.

#ifndef ZELVON_GUI_NFGPANEL_H
#define ZELVON_GUI_NFGPANEL_H

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "gui/gamedoc.h"

class wxPrintout;
class zlwStrategyDominanceToolbar;
class zlwTableWidget;
class zlwTablePlayerToolbar;

class zlwNfgPanel : public wxPanel, public zlwGameView {
public:
  zlwNfgPanel(wxWindow *p_parent, zlwGameDocument *p_doc);
  ~zlwNfgPanel() override = default;

  // The table follows the document, then the panel is laid out again.
  void OnUpdate() override;
  // Open cell edits of the table are stored.
  void PostPendingChanges() override;
  bool IsDominanceShown() const;

  // The table's pictures and printouts (nfgtable.h).
  wxPrintout *GetPrintout();
  bool GetBitmap(wxBitmap &p_bitmap, int p_marginX, int p_marginY);
  bool GetSVG(const wxString &p_filename, int p_marginX, int p_marginY);
  void RenderGame(wxDC &p_dc, int p_marginX, int p_marginY);

  zlwTableWidget *GetTableWidget() const { return m_tableWidget; }
  zlwTablePlayerToolbar *GetPlayerToolbar() const { return m_playerToolbar; }
  zlwStrategyDominanceToolbar *GetDominanceToolbar() const { return m_dominanceToolbar; }

private:
  // The main window's dominance command, checked or not: shows or hides
  // the dominance toolbar and redraws the table with or without crosses.
  void OnToolsDominance(wxCommandEvent &p_event);

  zlwStrategyDominanceToolbar *m_dominanceToolbar;
  zlwTablePlayerToolbar *m_playerToolbar;
  zlwTableWidget *m_tableWidget;

  wxDECLARE_EVENT_TABLE();
};

#endif // ZELVON_GUI_NFGPANEL_H
