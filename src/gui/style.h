// zlwStyle: the display style of one game document: how the tree is laid
// out and drawn, which texts label its nodes and branches, the font, the
// colours of chance, terminal and player nodes, and the number of decimals
// with which numbers are shown.
//
// A style is a value: copies carry every setting, the font and the player
// colours. The setters store what they are given; only the workbook readers
// check what they read (keywords against their tables, sizes, colour ids,
// font codes). Player colours are a cache that grows on demand from an
// eight-colour table and never shrinks; every colour it holds is stored in
// the workbook.
//
// The font needs the toolkit initialised (a wxApp), so styles exist only
// after start-up.

#ifndef ZELVON_GUI_STYLE_H
#define ZELVON_GUI_STYLE_H

#include <string>

#include <wx/colour.h>
#include <wx/font.h>

#include "libzelvon/array.h"

class TiXmlNode;

// Node tokens.
const int ZLW_NODE_LINE = 0;
const int ZLW_NODE_BOX = 1;
const int ZLW_NODE_CIRCLE = 2;
const int ZLW_NODE_DIAMOND = 3;
const int ZLW_NODE_DOT = 4;

// Branch styles and branch label orientations.
const int ZLW_BRANCH_STYLE_LINE = 0;
const int ZLW_BRANCH_STYLE_FORKTINE = 1;
const int ZLW_BRANCH_LABEL_HORIZONTAL = 0;
const int ZLW_BRANCH_LABEL_ROTATED = 1;

// Information-set connections and joins.
const int ZLW_INFOSET_CONNECT_NONE = 0;
const int ZLW_INFOSET_CONNECT_SAME = 1;
const int ZLW_INFOSET_CONNECT_ALL = 2;
const int ZLW_INFOSET_JOIN_LINES = 0;
const int ZLW_INFOSET_JOIN_CIRCLES = 1;

// Texts above and below nodes.
const int ZLW_NODE_LABEL_NOTHING = 0;
const int ZLW_NODE_LABEL_LABEL = 1;
const int ZLW_NODE_LABEL_PLAYER = 2;
const int ZLW_NODE_LABEL_ISETLABEL = 3;
const int ZLW_NODE_LABEL_ISETID = 4;
const int ZLW_NODE_LABEL_REALIZPROB = 5;
const int ZLW_NODE_LABEL_BELIEFPROB = 6;
const int ZLW_NODE_LABEL_VALUE = 7;

// Texts above and below branches.
const int ZLW_BRANCH_LABEL_NOTHING = 0;
const int ZLW_BRANCH_LABEL_LABEL = 1;
const int ZLW_BRANCH_LABEL_PROBS = 2;
const int ZLW_BRANCH_LABEL_VALUE = 3;

class zlwStyle {
public:
  // The range of numbers of decimals that the decimals commands offer; a
  // workbook value outside it is brought into it.
  static const int MinDecimals = 1;
  static const int MaxDecimals = 25;
  // The highest player colour a workbook may set; higher ids are ignored.
  static const int MaxPlayerColors = 1000;
  // The range of the four layout sizes a workbook may set (the branch
  // length may be 0); values outside are ignored.
  static const int MaxLayoutSize = 1000;
  // The range of font point sizes a workbook may set.
  static const int MaxFontSize = 1000;

  zlwStyle();

  // Every setting to its default; player colours already held take their
  // default colours, and their number stays.
  void SetDefaults();

  int NodeSize() const { return m_nodeSize; }
  void SetNodeSize(int p_value) { m_nodeSize = p_value; }
  int TerminalSpacing() const { return m_terminalSpacing; }
  void SetTerminalSpacing(int p_value) { m_terminalSpacing = p_value; }
  int ChanceToken() const { return m_chanceToken; }
  void SetChanceToken(int p_value) { m_chanceToken = p_value; }
  int PlayerToken() const { return m_playerToken; }
  void SetPlayerToken(int p_value) { m_playerToken = p_value; }
  int TerminalToken() const { return m_terminalToken; }
  void SetTerminalToken(int p_value) { m_terminalToken = p_value; }
  bool RootReachable() const { return m_rootReachable; }
  void SetRootReachable(bool p_value) { m_rootReachable = p_value; }
  int BranchLength() const { return m_branchLength; }
  void SetBranchLength(int p_value) { m_branchLength = p_value; }
  int TineLength() const { return m_tineLength; }
  void SetTineLength(int p_value) { m_tineLength = p_value; }
  int BranchStyle() const { return m_branchStyle; }
  void SetBranchStyle(int p_value) { m_branchStyle = p_value; }
  int BranchLabels() const { return m_branchLabels; }
  void SetBranchLabels(int p_value) { m_branchLabels = p_value; }
  int InfosetConnect() const { return m_infosetConnect; }
  void SetInfosetConnect(int p_value) { m_infosetConnect = p_value; }
  int InfosetJoin() const { return m_infosetJoin; }
  void SetInfosetJoin(int p_value) { m_infosetJoin = p_value; }
  int NodeAboveLabel() const { return m_nodeAboveLabel; }
  void SetNodeAboveLabel(int p_value) { m_nodeAboveLabel = p_value; }
  int NodeBelowLabel() const { return m_nodeBelowLabel; }
  void SetNodeBelowLabel(int p_value) { m_nodeBelowLabel = p_value; }
  int BranchAboveLabel() const { return m_branchAboveLabel; }
  void SetBranchAboveLabel(int p_value) { m_branchAboveLabel = p_value; }
  int BranchBelowLabel() const { return m_branchBelowLabel; }
  void SetBranchBelowLabel(int p_value) { m_branchBelowLabel = p_value; }
  int NumDecimals() const { return m_numDecimals; }
  void SetNumDecimals(int p_value) { m_numDecimals = p_value; }

  const wxFont &GetFont() const { return m_font; }
  void SetFont(const wxFont &p_font) { m_font = p_font; }
  const wxColour &ChanceColor() const { return m_chanceColor; }
  void SetChanceColor(const wxColour &p_color) { m_chanceColor = p_color; }
  const wxColour &TerminalColor() const { return m_terminalColor; }
  void SetTerminalColor(const wxColour &p_color) { m_terminalColor = p_color; }

  // The colour of player p_player (from 1), appending default colours up to
  // it first; IndexException below 1.
  const wxColour &GetPlayerColor(int p_player) const;
  // IndexException unless the style holds a colour for the player.
  void SetPlayerColor(int p_player, const wxColour &p_color);

  // Workbook elements, each line ending with a line feed.
  std::string GetColorXML() const;
  std::string GetFontXML() const;
  std::string GetLayoutXML() const;
  std::string GetLabelXML() const;

  // Readers of the same elements: they change only what the element holds,
  // and leave a setting unchanged when its value is absent, is no keyword of
  // its table or lies outside the ranges above.
  void SetColorXML(const TiXmlNode *p_colors);
  void SetFontXML(const TiXmlNode *p_font);
  void SetLayoutXML(const TiXmlNode *p_autolayout);
  void SetLabelXML(const TiXmlNode *p_labels);

private:
  int m_nodeSize, m_terminalSpacing;
  int m_chanceToken, m_playerToken, m_terminalToken;
  bool m_rootReachable;
  int m_branchLength, m_tineLength;
  int m_branchStyle, m_branchLabels;
  int m_infosetConnect, m_infosetJoin;
  int m_nodeAboveLabel, m_nodeBelowLabel;
  int m_branchAboveLabel, m_branchBelowLabel;
  wxFont m_font;
  wxColour m_chanceColor, m_terminalColor;
  mutable Zelvon::Array<wxColour> m_playerColors;
  int m_numDecimals;
};

#endif // ZELVON_GUI_STYLE_H
