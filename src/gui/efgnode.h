// zlwNodeEntry: one node of a tree layout (zlwTreeLayout, efglayout.h) as
// the layout places it and as it draws itself: its position, token,
// colour, labels, the probability of the action that leads to it, and the
// boxes of its last drawing, which the outcome and branch hit tests read.
// The layout fills every entry and draws them in list order; an entry draws
// its token, incoming branch, labels and outcome, never its information
// set's connector (the layout's).
//
// Cost: a node hit test is a comparison; a drawing measures no more than
// its own texts, and stores its boxes only when the painter keeps them.

#ifndef ZELVON_GUI_EFGNODE_H
#define ZELVON_GUI_EFGNODE_H

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "libzelvon/array.h"
#include "libzelvon/game.h"
#include "libzelvon/rational.h"

class zlwStyle;
class zlwTreeLayout;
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

#endif // ZELVON_GUI_EFGNODE_H
