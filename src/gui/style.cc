// The display style, its defaults and its workbook elements.

#include "gui/style.h"

#include <tinyxml.h>

#include "gui/textconv.h"
#include "gui/xmltext.h"

using Zelvon::IndexException;

namespace {

// The default player colours, taken cyclically: player k gets entry
// (k - 1) mod 8.
const unsigned char s_defaultColors[8][3] = {{255, 0, 0},   {0, 0, 255},    {0, 128, 0},
                                             {255, 128, 0}, {0, 0, 64},     {128, 0, 255},
                                             {64, 0, 0},    {255, 128, 255}};

// For players numbered from 1, which both callers here ensure. Player 3 takes entry 2, (0, 128,
// 0); player 9 takes entry (9 - 1) % 8 = 0 and is red again like player 1.
wxColour DefaultPlayerColor(int p_player) {
  const unsigned char *rgb = s_defaultColors[(p_player - 1) % 8];
  return wxColour(rgb[0], rgb[1], rgb[2]);
}

wxFont DefaultFont() { return wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold()); }

// The keywords of each keyword setting, by value.
const char *const s_nodeTokens[] = {"line", "box", "circle", "diamond", "dot"};
// The position in a table is the stored value: "forktine" must stay at index 1 because
// ZLW_BRANCH_STYLE_FORKTINE is 1. Keyword writes by this index and ReadKeyword hands it back, so
// reordering a table or renaming an entry changes how saved workbooks are read.
const char *const s_branchStyles[] = {"line", "forktine"};
const char *const s_branchLabelOrientations[] = {"horizontal", "rotated"};
const char *const s_infosetConnects[] = {"none", "same", "all"};
const char *const s_infosetJoins[] = {"lines", "circles"};
const char *const s_nodeLabels[] = {"none",   "label",      "player",     "isetlabel",
                                    "isetid", "realizprob", "beliefprob", "value"};
// "value" has index 3 here but 7 in s_nodeLabels, so branch settings must be read and written with
// this table and not with the one for nodes.
const char *const s_branchLabels[] = {"none", "label", "probs", "value"};

// N is deduced from the array, so the bound follows the table when an entry is added. The setters
// store unchecked values, hence the range test: 7 looked up in s_branchStyles gives "line", the
// first entry.
template <size_t N> const char *Keyword(const char *const (&p_table)[N], int p_value) {
  return (p_value >= 0 && p_value < static_cast<int>(N)) ? p_table[p_value] : p_table[0];
}

// Sets p_setting to the value whose keyword the attribute holds, compared
// exactly; anything else leaves it.
template <size_t N>
void ReadKeyword(const TiXmlElement *p_element, const char *p_name, const char *const (&p_table)[N],
                 int &p_setting) {
  // The null test has to come first, as a std::string must not be built from a null pointer.
  const char *text = p_element->Attribute(p_name);
  if (text == nullptr) {
    return;
  }
  for (size_t i = 0; i < N; i++) {
    // Comparing through std::string compares the characters; two char pointers would compare
    // addresses. Case counts, so "Dot" does not match "dot".
    if (std::string(text) == p_table[i]) {
      p_setting = static_cast<int>(i);
      return;
    }
  }
}

// Values outside the range are dropped, not clamped: with p_min 1, both 0 and 1001 leave the
// setting as it was. The order of the tests matters, since value has no initial value and may be
// looked at only once the attribute was read.
void ReadSize(const TiXmlElement *p_element, const char *p_name, int p_min, int &p_setting) {
  int value;
  if (zlwXmlIntAttribute(p_element, p_name, value) && value >= p_min &&
      value <= zlwStyle::MaxLayoutSize) {
    p_setting = value;
  }
}

// The leading blank separates the attribute from whatever precedes it, so callers append straight
// after an open tag: "<nodes" and 10 give <nodes size="10".
void AppendInt(std::string &p_out, const char *p_name, int p_value) {
  p_out += ' ';
  p_out += p_name;
  p_out += "=\"";
  p_out += std::to_string(p_value);
  p_out += '"';
}

// The keyword is written without escaping, which suits the entries of the tables above. Free text
// has to go through zlwAppendXmlAttribute, as the face name does in GetFontXML.
void AppendKeyword(std::string &p_out, const char *p_name, const char *p_keyword) {
  p_out += ' ';
  p_out += p_name;
  p_out += "=\"";
  p_out += p_keyword;
  p_out += '"';
}

// The id tells whose colour it is: -1 terminal nodes, 0 chance, from 1 the players. SetColorXML
// relies on the same numbering.
void AppendColor(std::string &p_out, int p_id, const wxColour &p_color) {
  p_out += "<player";
  AppendInt(p_out, "id", p_id);
  AppendInt(p_out, "red", p_color.Red());
  AppendInt(p_out, "green", p_color.Green());
  AppendInt(p_out, "blue", p_color.Blue());
  p_out += " />\n";
}

// The legacy weight codes that workbooks keep: 90 normal, 91 light, 92 bold.
int LegacyWeight(const wxFont &p_font) {
  // Many numeric weights fall into three codes: up to 300 gives 91, from 600 gives 92, and what
  // lies between gives 90. A weight of 500 is thus written as 90, which SetFontXML turns into 400.
  const int weight = p_font.GetNumericWeight();
  if (weight <= wxFONTWEIGHT_LIGHT) {
    return 91;
  }
  return (weight >= wxFONTWEIGHT_SEMIBOLD) ? 92 : 90;
}

int FamilyCode(const wxFont &p_font) {
  // The toolkit can report a family it does not know, with a code outside this range. The default
  // family is written instead, which SetFontXML accepts when reading.
  const int family = p_font.GetFamily();
  return (family >= wxFONTFAMILY_DEFAULT && family <= wxFONTFAMILY_TELETYPE)
             ? family
             : static_cast<int>(wxFONTFAMILY_DEFAULT);
}

} // namespace

// Only the font is set before the body; the plain int and bool members have no initial value until
// SetDefaults runs, so a new setting needs its line there.
zlwStyle::zlwStyle() : m_font(DefaultFont()) { SetDefaults(); }

void zlwStyle::SetDefaults() {
  m_nodeSize = 10;
  m_terminalSpacing = 50;
  m_chanceToken = m_playerToken = m_terminalToken = ZLW_NODE_DOT;
  m_rootReachable = false;
  m_branchLength = 60;
  m_tineLength = 20;
  m_branchStyle = ZLW_BRANCH_STYLE_FORKTINE;
  m_branchLabels = ZLW_BRANCH_LABEL_HORIZONTAL;
  m_infosetConnect = ZLW_INFOSET_CONNECT_ALL;
  m_infosetJoin = ZLW_INFOSET_JOIN_CIRCLES;
  m_nodeAboveLabel = ZLW_NODE_LABEL_LABEL;
  m_nodeBelowLabel = ZLW_NODE_LABEL_ISETID;
  m_branchAboveLabel = ZLW_BRANCH_LABEL_LABEL;
  m_branchBelowLabel = ZLW_BRANCH_LABEL_PROBS;
  m_font = DefaultFont();
  m_chanceColor = wxColour(154, 205, 50);
  m_terminalColor = wxColour(0, 0, 0);
  // Colours not held yet need no reset, because GetPlayerColor later creates them from the same
  // function. In the constructor the array is still empty and the loop does nothing.
  for (int pl = 1; pl <= m_playerColors.Length(); pl++) {
    m_playerColors[pl] = DefaultPlayerColor(pl);
  }
  m_numDecimals = 4;
}

// Const for callers, yet it may lengthen the mutable array, and GetColorXML then writes the added
// colours too.
const wxColour &zlwStyle::GetPlayerColor(int p_player) const {
  if (p_player < 1) {
    throw IndexException();
  }
  // Gaps are filled as well, since the array has to be contiguous: asking for player 3 of an empty
  // style appends players 1, 2 and 3. Length() + 1 is the number of the entry about to be
  // appended.
  while (m_playerColors.Length() < p_player) {
    m_playerColors.Append(DefaultPlayerColor(m_playerColors.Length() + 1));
  }
  return m_playerColors[p_player];
}

// Does not grow the array; the index check is the array's own. To set a colour for a player not
// held yet, call GetPlayerColor first, as SetColorXML does.
void zlwStyle::SetPlayerColor(int p_player, const wxColour &p_color) {
  m_playerColors[p_player] = p_color;
}

std::string zlwStyle::GetColorXML() const {
  std::string xml = "<colors>\n";
  AppendColor(xml, -1, m_terminalColor);
  AppendColor(xml, 0, m_chanceColor);
  for (int pl = 1; pl <= m_playerColors.Length(); pl++) {
    AppendColor(xml, pl, m_playerColors[pl]);
  }
  xml += "</colors>\n";
  return xml;
}

std::string zlwStyle::GetFontXML() const {
  std::string xml = "<font";
  AppendInt(xml, "size", m_font.GetPointSize());
  AppendInt(xml, "family", FamilyCode(m_font));
  xml += " face=\"";
  // A face name is free text and may hold characters such as "&" or a quote, so it is escaped,
  // unlike the numbers around it.
  zlwAppendXmlAttribute(xml, ToStdString(m_font.GetFaceName()));
  xml += '"';
  AppendInt(xml, "style", m_font.GetStyle());
  AppendInt(xml, "weight", LegacyWeight(m_font));
  xml += " />\n";
  return xml;
}

// Each tag stays open while its attributes are appended and is closed by the next literal. Element
// and attribute names must match those in SetLayoutXML, which skips names it does not look for.
std::string zlwStyle::GetLayoutXML() const {
  std::string xml = "<autolayout>\n<nodes";
  AppendInt(xml, "size", m_nodeSize);
  AppendInt(xml, "spacing", m_terminalSpacing);
  AppendKeyword(xml, "chance", Keyword(s_nodeTokens, m_chanceToken));
  AppendKeyword(xml, "player", Keyword(s_nodeTokens, m_playerToken));
  AppendKeyword(xml, "terminal", Keyword(s_nodeTokens, m_terminalToken));
  xml += "/>\n<branches";
  AppendInt(xml, "size", m_branchLength);
  AppendInt(xml, "tine", m_tineLength);
  AppendKeyword(xml, "branch", Keyword(s_branchStyles, m_branchStyle));
  AppendKeyword(xml, "labels", Keyword(s_branchLabelOrientations, m_branchLabels));
  xml += "/>\n<infosets";
  AppendKeyword(xml, "connect", Keyword(s_infosetConnects, m_infosetConnect));
  AppendKeyword(xml, "style", Keyword(s_infosetJoins, m_infosetJoin));
  xml += "/>\n</autolayout>\n";
  return xml;
}

std::string zlwStyle::GetLabelXML() const {
  std::string xml = "<labels";
  AppendKeyword(xml, "abovenode", Keyword(s_nodeLabels, m_nodeAboveLabel));
  AppendKeyword(xml, "belownode", Keyword(s_nodeLabels, m_nodeBelowLabel));
  AppendKeyword(xml, "abovebranch", Keyword(s_branchLabels, m_branchAboveLabel));
  AppendKeyword(xml, "belowbranch", Keyword(s_branchLabels, m_branchBelowLabel));
  xml += " />\n";
  return xml;
}

void zlwStyle::SetColorXML(const TiXmlNode *p_colors) {
  for (const TiXmlElement *color = p_colors->FirstChildElement(); color != nullptr;
       color = color->NextSiblingElement()) {
    // The id starts at -2 because -1 and 0 are real ids: an element whose id could not be read
    // must match none of the branches below.
    int id = -2, red = 0, green = 0, blue = 0;
    zlwXmlIntAttribute(color, "id", id);
    zlwXmlIntAttribute(color, "red", red);
    zlwXmlIntAttribute(color, "green", green);
    zlwXmlIntAttribute(color, "blue", blue);
    // Each component keeps its low eight bits.
    const wxColour value(static_cast<unsigned char>(red & 0xFF),
                         static_cast<unsigned char>(green & 0xFF),
                         static_cast<unsigned char>(blue & 0xFF));
    // The upper limit matters because the call below creates every colour up to the id, so a huge
    // id in a workbook would fill the array. With two colours held, id 5 appends players 3 to 5,
    // and then only the fifth is overwritten.
    if (id >= 1 && id <= MaxPlayerColors) {
      GetPlayerColor(id);
      m_playerColors[id] = value;
    } else if (id == 0) {
      m_chanceColor = value;
    } else if (id == -1) {
      m_terminalColor = value;
    }
  }
}

void zlwStyle::SetFontXML(const TiXmlNode *p_font) {
  // ToElement gives null for a node that is no element, such as a comment or a text.
  const TiXmlElement *font = p_font->ToElement();
  if (font == nullptr) {
    return;
  }
  // Each value that is absent or that the toolkit would refuse keeps the
  // present font's.
  int size = m_font.GetPointSize(), family = FamilyCode(m_font), style = m_font.GetStyle();
  int weight = m_font.GetNumericWeight(), value;
  if (zlwXmlIntAttribute(font, "size", value) && value >= 1 && value <= MaxFontSize) {
    size = value;
  }
  if (zlwXmlIntAttribute(font, "family", value) && value >= wxFONTFAMILY_DEFAULT &&
      value <= wxFONTFAMILY_TELETYPE) {
    family = value;
  }
  if (zlwXmlIntAttribute(font, "style", value) &&
      (value == wxFONTSTYLE_NORMAL || value == wxFONTSTYLE_ITALIC || value == wxFONTSTYLE_SLANT)) {
    style = value;
  }
  if (zlwXmlIntAttribute(font, "weight", value)) {
    // Conversion comes before the range test, as legacy codes would fail it: 92 becomes 700 and
    // passes, while 92 itself is no multiple of 100. A weight of 450 is not converted and is
    // ignored.
    value = wxFont::ConvertFromLegacyWeightIfNecessary(value);
    if (value >= wxFONTWEIGHT_THIN && value <= wxFONTWEIGHT_MAX && value % 100 == 0) {
      weight = value;
    }
  }
  const char *face = font->Attribute("face");
  m_font = wxFont(wxFontInfo(size)
                      .Family(static_cast<wxFontFamily>(family))
                      .Style(static_cast<wxFontStyle>(style))
                      .Weight(weight)
                      .FaceName((face != nullptr) ? ToWxString(face) : wxString()));
}

// Each of the three child elements may be missing, and its settings then stay as they are.
void zlwStyle::SetLayoutXML(const TiXmlNode *p_autolayout) {
  if (const TiXmlElement *nodes = p_autolayout->FirstChildElement("nodes")) {
    ReadSize(nodes, "size", 1, m_nodeSize);
    ReadSize(nodes, "spacing", 1, m_terminalSpacing);
    ReadKeyword(nodes, "chance", s_nodeTokens, m_chanceToken);
    ReadKeyword(nodes, "player", s_nodeTokens, m_playerToken);
    ReadKeyword(nodes, "terminal", s_nodeTokens, m_terminalToken);
  }
  if (const TiXmlElement *branches = p_autolayout->FirstChildElement("branches")) {
    // The one size that may be 0; the other three start at 1.
    ReadSize(branches, "size", 0, m_branchLength);
    ReadSize(branches, "tine", 1, m_tineLength);
    ReadKeyword(branches, "branch", s_branchStyles, m_branchStyle);
    ReadKeyword(branches, "labels", s_branchLabelOrientations, m_branchLabels);
  }
  if (const TiXmlElement *infosets = p_autolayout->FirstChildElement("infosets")) {
    ReadKeyword(infosets, "connect", s_infosetConnects, m_infosetConnect);
    ReadKeyword(infosets, "style", s_infosetJoins, m_infosetJoin);
  }
}

// The attributes sit on the element itself, so the node is converted first, whereas SetLayoutXML
// looks for child elements.
void zlwStyle::SetLabelXML(const TiXmlNode *p_labels) {
  const TiXmlElement *labels = p_labels->ToElement();
  if (labels == nullptr) {
    return;
  }
  ReadKeyword(labels, "abovenode", s_nodeLabels, m_nodeAboveLabel);
  ReadKeyword(labels, "belownode", s_nodeLabels, m_nodeBelowLabel);
  ReadKeyword(labels, "abovebranch", s_branchLabels, m_branchAboveLabel);
  ReadKeyword(labels, "belowbranch", s_branchLabels, m_branchBelowLabel);
}
