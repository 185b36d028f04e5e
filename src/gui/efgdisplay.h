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
// Editing. The canvas changes three things itself: the selected node (left
// and right button, arrow keys, "R"), the game by drags and drops
// (efgdrop.h: subtrees, information sets, outcomes, players) and payoffs
// typed into its zlwPayoffEditor (efgpayoff.h) over the tree (double click
// on an outcome; Tab stores and moves to the next player's payoff, Escape
// closes). Every other command it posts as a menu event that climbs
// to the main window (the popup menu of the right button, Delete,
// Backspace, "N", "M", double clicks on nodes and action names); the main
// window carries it out on the selected node. Each change it makes itself
// is one document update of its kind.
//
// Cost: a repaint draws only the entries whose drawings meet the damaged
// part of the window (see zlwTreeLayout), so it takes as long for a tree
// of 10^5 nodes as for one of 10 at the same zoom, and at small zooms it
// leaves out what is smaller than a pixel (see zlwDCPainter); every
// document change rebuilds the layout, linear in the tree. A new selection
// lays nothing out: it repaints the two nodes it changes.

#ifndef ZELVON_GUI_EFGDISPLAY_H
#define ZELVON_GUI_EFGDISPLAY_H

#include <wx/menu.h>
#include <wx/scrolwin.h>

#include "gui/efglayout.h"
#include "gui/gamedoc.h"

class zlwPayoffEditor;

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

  // The popup menu of the right button, enabled for the selected node.
  const wxMenu &GetNodeMenu() const { return *m_nodeMenu; }
  zlwPayoffEditor *GetPayoffEditor() const { return m_payoffEditor; }

private:
  double Scale() const { return m_zoom * 0.01; }
  // The tree rectangle that the damaged area (or, outside a repaint, the
  // window) shows, widened by what text may reach at small zooms.
  wxRect VisibleTreeRect() const;
  void AdjustScrollbarSteps();
  void RefreshTree();
  // Repaints the part of the window where the node is drawn.
  void RefreshNode(const Zelvon::GameNode &p_node);
  // Scrolls the root into the middle of the window's height.
  void ShowRoot();
  // Whether the selection (if any) is a node of the game, and with
  // p_byLayout also one that the layout shows.
  bool SelectionShown(bool p_byLayout) const;
  void OnUpdate() override;
  void OnSelectionChanged() override;
  void PostPendingChanges() override;

  void MakeMenus();
  void EnableMenus();
  void PostCommand(int p_id);
  void SelectNode(const Zelvon::GameNode &p_node);
  void SelectAndShow(const Zelvon::GameNode &p_node);

  void OnLeftClick(wxMouseEvent &p_event);
  void OnRightClick(wxMouseEvent &p_event);
  void OnLeftDoubleClick(wxMouseEvent &p_event);
  void OnMouseMotion(wxMouseEvent &p_event);
  void OnKeyEvent(wxKeyEvent &p_event);

  zlwTreeLayout m_layout;
  // The game the layout was built for.
  Zelvon::Game m_layoutGame;
  // The node last drawn as the selection.
  Zelvon::GameNode m_drawnSelection;
  int m_zoom = 100;
  // The extent the scroll bars were last set for.
  wxSize m_scrolledExtent;
  wxMenu *m_nodeMenu = nullptr;
  zlwPayoffEditor *m_payoffEditor = nullptr;

  wxDECLARE_EVENT_TABLE();
};

// The members of a node's information set just before and after it; null
// for a node without a set, at either end, or when it is not found.
Zelvon::GameNode PriorSameIset(const Zelvon::GameNode &p_node);
Zelvon::GameNode NextSameIset(const Zelvon::GameNode &p_node);

#endif // ZELVON_GUI_EFGDISPLAY_H
