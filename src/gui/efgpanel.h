// zlwEfgPanel: the game-tree view as the main window holds it: the
// behaviour dominance toolbar across the top (hidden at first), the player
// toolbar down the left and the tree canvas filling the rest.
//
// The main window forwards the zoom commands and the dominance-toolbar
// command to it (as queued menu events), and calls its export contract:
// RenderGame draws the whole tree on any DC, reduced to fit within the
// margins and centred (never enlarged); GetBitmap renders it at full size
// into a bitmap, false when it is too large; GetSVG writes it at full size
// to an SVG file; GetPrintout returns a new one-page printout that the
// caller owns. Margins are in device units.

#ifndef ZELVON_GUI_EFGPANEL_H
#define ZELVON_GUI_EFGPANEL_H

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "gui/gamedoc.h"

class wxPrintout;
class zlwEfgDisplay;

class zlwEfgPanel : public wxPanel, public zlwGameView {
public:
  // The limit of GetBitmap on the tree's extent; and, wxGTK drawing bitmaps
  // through cairo, the limit of a bitmap's side, margins included.
  static const int MaxBitmapExtent = 65000;
  static const int MaxBitmapSide = 32767;

  zlwEfgPanel(wxWindow *p_parent, zlwGameDocument *p_doc);

  // The tree's pictures and printouts (efgexport.cc).
  void RenderGame(wxDC &p_dc, int p_marginX, int p_marginY);
  bool GetBitmap(wxBitmap &p_bitmap, int p_marginX, int p_marginY);
  // Writes nothing when the file cannot be made.
  void GetSVG(const wxString &p_filename, int p_marginX, int p_marginY);
  wxPrintout *GetPrintout();

  zlwEfgDisplay *GetCanvas() const { return m_treeWindow; }
  wxWindow *GetDominanceToolbar() const { return m_dominanceToolbar; }
  wxWindow *GetPlayerToolbar() const { return m_playerToolbar; }

private:
  void OnUpdate() override {}

  void OnToolsDominance(wxCommandEvent &p_event);
  void OnViewZoomIn(wxCommandEvent &);
  void OnViewZoomOut(wxCommandEvent &);
  void OnViewZoom100(wxCommandEvent &);
  void OnViewZoomFit(wxCommandEvent &);

  zlwEfgDisplay *m_treeWindow;
  wxWindow *m_dominanceToolbar, *m_playerToolbar;

  wxDECLARE_EVENT_TABLE();
};

#endif // ZELVON_GUI_EFGPANEL_H
