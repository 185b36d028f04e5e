// Stand-in for the tree panel until the game-tree view is merged: an empty
// panel that is a view of the document, with the interface the main window
// uses.

#ifndef ZELVON_GUI_EFGPANEL_H
#define ZELVON_GUI_EFGPANEL_H

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/panel.h>
#include <wx/prntbase.h>

#include "gui/gamedoc.h"

class zlwEfgPanel : public wxPanel, public zlwGameView {
public:
  zlwEfgPanel(wxWindow *p_parent, zlwGameDocument *p_doc);

  bool GetBitmap(wxBitmap &p_bitmap, int p_marginX, int p_marginY);
  void GetSVG(const wxString &p_filename, int p_marginX, int p_marginY);
  void RenderGame(wxDC &p_dc, int p_marginX, int p_marginY);
  wxPrintout *GetPrintout();

  void OnUpdate() override {}

private:
  // The dominance and zoom commands the main window posts; ignored here.
  void OnPostedCommand(wxCommandEvent &) {}

  wxDECLARE_EVENT_TABLE();
};

#endif // ZELVON_GUI_EFGPANEL_H
