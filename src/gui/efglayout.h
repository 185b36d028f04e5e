// zlwTreeLayout and zlwNodeEntry: a document's game tree as drawable
// geometry, in tree coordinates (the pixels of the tree at zoom 100, y
// downwards).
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

#include "gui/gamedoc.h"
#include "libzelvon/array.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/game.h"

class zlwEfgDisplay;
class zlwTreeLayout;
class zlwDCPainter;
class zlwTextBounds;
class zlwTreePainter;

class zlwNodeEntry {
  friend class zlwTreeLayout;

public:
  explicit zlwNodeEntry(const Zelvon::GameNode &p_node);
  zlwNodeEntry(const zlwNodeEntry &) = delete;
  zlwNodeEntry &operator=(const zlwNodeEntry &) = delete;

  const Zelvon::GameNode &GetNode() const { return m_node; }
  // The entry of the nearest listed ancestor; the root's entry is its own.
  zlwNodeEntry *GetParent() const { return m_parent; }
  void SetParent(zlwNodeEntry *p_parent) { m_parent = p_parent; }
  // Left edge and vertical centre of the token.
  int X() const { return m_x; }
  void SetX(int p_x) { m_x = p_x; }
  int Y() const { return m_y; }
  void SetY(int p_y) { m_y = p_y; }
  // The entry to which the connector of this node's information set runs.
  zlwNodeEntry *GetNextMember() const { return m_nextMember; }
  void SetNextMember(zlwNodeEntry *p_member) { m_nextMember = p_member; }
  // False for a node reached by an action the support eliminates.
  bool InSupport() const { return m_inSupport; }
  void SetInSupport(bool p_inSupport) { m_inSupport = p_inSupport; }
  const wxColour &GetColor() const { return m_color; }
  void SetColor(const wxColour &p_color) { m_color = p_color; }
  int GetSize() const { return m_size; }
  void SetSize(int p_size) { m_size = p_size; }
  int GetToken() const { return m_token; }
  void SetToken(int p_token) { m_token = p_token; }
  int GetBranchStyle() const { return m_branchStyle; }
  void SetBranchStyle(int p_style) { m_branchStyle = p_style; }
  int GetBranchLabelStyle() const { return m_branchLabel; }
  void SetBranchLabelStyle(int p_style) { m_branchLabel = p_style; }
  int GetBranchLength() const { return m_branchLength; }
  void SetBranchLength(int p_length) { m_branchLength = p_length; }
  int GetLevel() const { return m_level; }
  void SetLevel(int p_level) { m_level = p_level; }
  int GetSublevel() const { return m_sublevel; }
  void SetSublevel(int p_sublevel) { m_sublevel = p_sublevel; }
  double GetActionProb() const { return m_actionProb; }
  void SetActionProb(double p_prob) { m_actionProb = p_prob; }
  void SetStyle(zlwStyle *p_style) { m_style = p_style; }

  const wxString &GetNodeAboveLabel() const { return m_nodeAboveLabel; }
  void SetNodeAboveLabel(const wxString &p_label) { m_nodeAboveLabel = p_label; }
  const wxString &GetNodeBelowLabel() const { return m_nodeBelowLabel; }
  void SetNodeBelowLabel(const wxString &p_label) { m_nodeBelowLabel = p_label; }
  const wxString &GetBranchAboveLabel() const { return m_branchAboveLabel; }
  void SetBranchAboveLabel(const wxString &p_label) { m_branchAboveLabel = p_label; }
  const wxString &GetBranchBelowLabel() const { return m_branchBelowLabel; }
  void SetBranchBelowLabel(const wxString &p_label) { m_branchBelowLabel = p_label; }
  // The four labels are in the style's font, which the layout holds once.
  const wxFont &GetNodeAboveFont() const { return LabelFont(); }
  const wxFont &GetNodeBelowFont() const { return LabelFont(); }
  const wxFont &GetBranchAboveFont() const { return LabelFont(); }
  const wxFont &GetBranchBelowFont() const { return LabelFont(); }

  // Boxes of the last drawing.
  // Everything the entry draws (its incoming branch and connector too).
  const wxRect &GetExtent() const { return m_extent; }
  const wxRect &GetOutcomeExtent() const { return m_outcomeRect; }
  // Player p_player's payoff box; IndexException when there is none.
  const wxRect &GetPayoffExtent(int p_player) const { return m_payoffRect[p_player]; }
  int NumPayoffExtents() const { return m_payoffRect.Length(); }
  const wxRect &GetBranchAboveExtent() const { return m_branchAboveRect; }
  const wxRect &GetBranchBelowExtent() const { return m_branchBelowRect; }

  // 0 at the root, else the number of the action that leads to the node.
  int GetChildNumber() const { return m_childNumber; }

  bool NodeHitTest(int p_x, int p_y) const;
  bool OutcomeHitTest(int p_x, int p_y) const { return m_outcomeRect.Contains(p_x, p_y); }
  bool BranchAboveHitTest(int p_x, int p_y) const { return m_branchAboveRect.Contains(p_x, p_y); }
  bool BranchBelowHitTest(int p_x, int p_y) const { return m_branchBelowRect.Contains(p_x, p_y); }

  // The node with its incoming branch, token, labels and outcome (or the
  // "(u)" hint where it has none, unless p_noHints); stores the boxes.
  void Draw(wxDC &p_dc, const Zelvon::GameNode &p_selection, bool p_noHints) const;
  void DrawIncomingBranch(wxDC &p_dc) const;
  void DrawOutcome(wxDC &p_dc, bool p_noHints) const;

private:
  const wxFont &LabelFont() const;
  // Both return the outcome box they drew (empty when they drew none).
  wxRect Paint(zlwTreePainter &p_painter, const Zelvon::GameNode &p_selection,
               bool p_noHints) const;
  void PaintIncomingBranch(zlwTreePainter &p_painter) const;
  wxRect PaintOutcome(zlwTreePainter &p_painter, bool p_noHints) const;

  Zelvon::GameNode m_node;
  zlwNodeEntry *m_parent = nullptr;
  int m_x = -1, m_y = -1;
  zlwNodeEntry *m_nextMember = nullptr;
  bool m_inSupport = true;
  int m_size = 20;
  mutable wxRect m_outcomeRect;
  mutable Zelvon::Array<wxRect> m_payoffRect;
  mutable wxRect m_branchAboveRect, m_branchBelowRect;
  int m_token = 2;
  wxColour m_color;
  int m_branchStyle = 0, m_branchLabel = 0, m_branchLength = 0;
  int m_level = 0, m_sublevel = 0;
  double m_actionProb = 0.0;
  wxString m_nodeAboveLabel, m_nodeBelowLabel, m_branchAboveLabel, m_branchBelowLabel;
  zlwStyle *m_style = nullptr;

  // Beside the drawn fields: the layout, the entry's place in the listed
  // tree (positions in the list, from 1), and its boxes in the hierarchy.
  const zlwTreeLayout *m_layout = nullptr;
  int m_index = 0;
  int m_childNumber = 0;
  int m_parentIndex = 0;
  int m_lastChildIndex = 0; // 0: no listed child
  int m_subtreeEnd = 0;     // one past the last entry of the subtree
  int m_infosetKey = 0;     // 0 for a terminal node
  mutable wxRect m_extent;  // holds everything the entry draws
  mutable wxRect m_subtreeExtent;
};

// The stacked fraction of a rational: the numerator over the denominator
// in a 7-point bold font, with a bar in the current pen from p_point; the
// next drawing point, 10 pixels after the bar's end.
wxPoint DrawFraction(wxDC &p_dc, wxPoint p_point, const Zelvon::Rational &p_value);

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
