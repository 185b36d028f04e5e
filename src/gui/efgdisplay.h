// zlwEfgDisplay: the scrolled canvas on which a document's game tree is
// drawn, zoomed and edited.
//
// The canvas owns the tree layout and rebuilds it under the document's
// current behaviour support at every document change (it is a view of the
// document). It draws the laid-out tree at its zoom (a whole percentage,
// never below 1) and scrolls in units of 50 pixels over the zoomed extent.
// A tree point (x, y) shows at the window position of (x, y) times the
// scale, scrolled; a window position maps back by undoing the scrolling
// and dividing by the scale, truncated toward zero.
//
// Cost: a repaint draws only the entries whose drawings meet the damaged
// part of the window (see zlwTreeLayout), so it takes as long for a tree
// of 10^5 nodes as for one of 10 at the same zoom; every document change
// rebuilds the layout, linear in the tree.

#ifndef ZELVON_GUI_EFGDISPLAY_H
#define ZELVON_GUI_EFGDISPLAY_H

#include <wx/scrolwin.h>

#include "gui/efglayout.h"
#include "gui/gamedoc.h"

class zlwEfgDisplay : public wxScrolledWindow, public zlwGameView {
public:
  zlwEfgDisplay(wxWindow *p_parent, zlwGameDocument *p_doc);
  ~zlwEfgDisplay() override;

  // The screen: the part of the tree in the damaged area, with hints.
  void OnDraw(wxDC &p_dc) override;
  // Pictures and printouts: the whole tree at p_zoom (a factor, truncated
  // to whole per cent, at least 1), without hints; the zoom stays.
  void OnDraw(wxDC &p_dc, double p_zoom);

  int GetZoom() const { return m_zoom; }
  // Values below 1 count as 1. Keeps the selected node in view.
  void SetZoom(int p_zoom);
  // The zoom that shows the whole tree in 90 per cent of the window, at
  // most 90 and at least 1.
  void FitZoom();

  const zlwTreeLayout &GetLayout() const { return m_layout; }
  // Scrolls so that the node's point lies in the window with a margin of
  // 20 pixels left, above and below; nothing for a node not shown.
  void EnsureNodeVisible(const Zelvon::GameNode &p_node);

  // A window position as a tree point, and back.
  wxPoint WindowToTree(const wxPoint &p_position) const;
  wxPoint TreeToWindow(const wxPoint &p_point) const;

private:
  double Scale() const { return m_zoom * 0.01; }
  // The tree rectangle that the damaged area (or, outside a repaint, the
  // window) shows, widened by what text may reach at small zooms.
  wxRect VisibleTreeRect() const;
  void AdjustScrollbarSteps();
  void RefreshTree();
  void OnUpdate() override;

  zlwTreeLayout m_layout;
  int m_zoom = 100;
  // The extent the scroll bars were last set for.
  wxSize m_scrolledExtent;
};

#endif // ZELVON_GUI_EFGDISPLAY_H
