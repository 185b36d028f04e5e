// zlwTreeLayout: a document's game tree as drawable geometry, in tree
// coordinates (the pixels of the tree at zoom 100, y downwards), one
// entry (zlwNodeEntry, efgnode.h) per shown node.
//
// The layout lists one entry per shown node in depth-first preorder (entry
// 1 is the root) and gives each its level, position, information-set
// connector column, token, colour, labels and the probability of the
// action that leads to it. With the style's reachable-only setting only the
// nodes that the behaviour support reaches are listed; otherwise every node
// is, and the children of eliminated actions are marked out of support (no
// incoming branch is drawn to them). Drawing (Render) stores in the entries
// the boxes of their branch labels, payoffs and outcome areas, which the
// outcome and branch hit tests read; node hit tests read the positions.
//
// Calling order: BuildNodeList(support), then Layout(support), after every
// change of the game, the support, the style or the profiles; then Render
// and the hit tests. Entry pointers are valid until the next BuildNodeList.
//
// Cost: BuildNodeList and Layout are linear in the number of listed nodes
// (no node is looked up by a walk; connector columns come from one pass
// with a table per information set and level) and measure no text: the
// extent of every entry's drawing is bounded from per-character advances
// measured once per font. The entries form a hierarchy of bounding boxes
// (each subtree's box holds its entries' drawings), so Render with a clip
// rectangle and the hit tests visit only the subtrees whose boxes meet the
// rectangle or the point, and GetEntry is a table lookup. Keyboard
// navigation along a level scans the list. Trees of any depth are walked
// with explicit stacks.
//
// The layout is a view of its document (its OnUpdate does nothing: the
// canvas drives it) and is used only for games with a tree.

#ifndef ZELVON_GUI_EFGLAYOUT_H
#define ZELVON_GUI_EFGLAYOUT_H

#include <deque>
#include <memory>
#include <vector>

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "gui/efgnode.h"
#include "gui/gamedoc.h"
#include "libzelvon/array.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/game.h"

class zlwEfgDisplay;
class zlwDCPainter;
class zlwTextBounds;
class zlwTreePainter;

class zlwTreeLayout : public zlwGameView {
  friend class zlwNodeEntry;

public:
  static const int c_leftMargin = 20;
  static const int c_topMargin = 40;

  zlwTreeLayout(zlwEfgDisplay *p_parent, zlwGameDocument *p_doc);
  ~zlwTreeLayout() override;

  void BuildNodeList(const Zelvon::BehavSupport &p_support);
  void Layout(const Zelvon::BehavSupport &p_support);
  // The same; a null support stands for the full one.
  void BuildNodeList(const Zelvon::BehavSupport *p_support);
  void Layout(const Zelvon::BehavSupport *p_support);
  void GenerateLabels();

  int MaxX() const { return m_maxX; }
  int MaxY() const { return m_maxY; }
  int MaxLevel() const { return m_maxLevel; }
  int InfosetSpacing() const { return m_infosetSpacing; }

  // The entries in list order, from 1.
  int NumEntries() const { return static_cast<int>(m_entries.size()); }
  zlwNodeEntry *GetEntryAt(int p_index) const {
    return const_cast<zlwNodeEntry *>(&m_entries.at(static_cast<size_t>(p_index - 1)));
  }
  // The entry of a node; null when the node is not listed or null.
  zlwNodeEntry *GetEntry(const Zelvon::GameNode &p_node) const;
  zlwNodeEntry *GetNodeEntry(const Zelvon::GameNode &p_node) const { return GetEntry(p_node); }

  wxString CreateNodeLabel(const zlwNodeEntry *p_entry, int p_which) const;
  wxString CreateBranchLabel(const zlwNodeEntry *p_entry, int p_which) const;

  // Draws every listed node, or those whose drawing meets p_clip (tree
  // coordinates), in list order: tokens, labels, branches, payoffs and
  // connectors; raises MaxX() to the payoffs drawn.
  void Render(wxDC &p_dc, bool p_noHints) const;
  void Render(wxDC &p_dc, bool p_noHints, const wxRect &p_clip) const;
  // The entries whose drawing meets p_clip, in list order.
  std::vector<const zlwNodeEntry *> EntriesIn(const wxRect &p_clip) const;

  // What lies at a point; the entry first in list order wins.
  Zelvon::GameNode NodeHitTest(int p_x, int p_y) const;
  Zelvon::GameNode OutcomeHitTest(int p_x, int p_y) const;
  // The node at which the action whose label holds the point is chosen.
  Zelvon::GameNode BranchAboveHitTest(int p_x, int p_y) const;
  Zelvon::GameNode BranchBelowHitTest(int p_x, int p_y) const;

  // The previous and next listed nodes of the same level.
  Zelvon::GameNode PriorSameLevel(const Zelvon::GameNode &p_node) const;
  Zelvon::GameNode NextSameLevel(const Zelvon::GameNode &p_node) const;
  // The entry of the nearest listed ancestor; NullException at the root.
  zlwNodeEntry *GetValidParent(const Zelvon::GameNode &p_node);
  // The entry of the first listed node below, in child order.
  zlwNodeEntry *GetValidChild(const Zelvon::GameNode &p_node);

  void OnUpdate() override {}

  // The fonts of payoffs, fractions and the no-outcome hint.
  static wxFont PayoffFont();
  static wxFont FractionFont();
  static wxFont HintFont();

private:
  void LayoutPositions(const Zelvon::BehavSupport *p_support, int &p_maxy);
  void AssignInfosetKeys();
  void FillInfosetTable();
  void UpdateTableInfosets();
  void UpdateTableParents();
  void ComputeExtents();
  template <class Visit> void VisitEntriesIn(const wxRect &p_clip, Visit p_visit) const;
  // The first entry in list order whose test p_hit holds at the point;
  // null when there is none.
  template <class Hit> const zlwNodeEntry *FirstHit(int p_x, int p_y, Hit p_hit) const;
  void RenderEntry(zlwDCPainter &p_painter, const zlwNodeEntry &p_entry,
                   const Zelvon::GameNode &p_selection, bool p_noHints) const;
  void DrawEntry(zlwDCPainter &p_painter, const zlwNodeEntry &p_entry,
                 const Zelvon::GameNode &p_selection, bool p_noHints, bool p_withConnector) const;
  void PaintConnector(zlwTreePainter &p_painter, const zlwNodeEntry &p_entry) const;
  // Widens an entry's boxes (and its ancestors') to hold a drawn rectangle.
  void Extend(const zlwNodeEntry &p_entry, const wxRect &p_drawn) const;

  zlwEfgDisplay *m_parent;
  std::deque<zlwNodeEntry> m_entries;
  // Entry positions by node number (0: not listed), checked against the
  // node; used while the listed nodes' numbers are unique and positive.
  std::vector<int> m_byNumber;
  bool m_numbersUnique = true;
  // Set by BuildNodeList, cleared by Layout: the list is fresh.
  bool m_builtForLayout = false;
  int m_numInfosetKeys = 0;
  mutable int m_maxX = 0;
  int m_maxY = 0, m_maxLevel = 0;
  int m_infosetSpacing = 40;
  wxFont m_payoffFont, m_fractionFont, m_hintFont;
  // The labels' font, the style's as the last GenerateLabels found it.
  wxFont m_labelFont;
  // Also the bounds of the texts a drawing leaves out as too small.
  mutable std::vector<std::unique_ptr<zlwTextBounds>> m_fontBounds;
};

#endif // ZELVON_GUI_EFGLAYOUT_H
