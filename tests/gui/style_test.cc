// The display style: defaults, player colours, and its workbook elements
// written and read.

#include <tinyxml.h>

#include "doc_test_util.h"
#include "gui/style.h"
#include "gui/textconv.h"
#include "gui/xmltext.h"

using namespace zlwtest;

namespace {

// The tests here make their zlwStyle values themselves, most often writing one out as workbook XML
// and reading that text into a second, fresh style.
class StyleTest : public DocumentTest {};

// The first element of an XML text, parsed.
class Element {
public:
  // A failed parse is recorded with EXPECT, since the ASSERT macros return from the function and
  // so cannot stand in a constructor. The message shows both the text and the parser's reason.
  explicit Element(const std::string &p_xml) {
    std::string reason;
    EXPECT_TRUE(zlwParseXml(p_xml, m_doc, reason)) << p_xml << ": " << reason;
  }
  // The node belongs to m_doc, so it lives no longer than this object. In a call such as
  // SetLayoutXML(*Element(xml)) the temporary lasts to the end of the full expression, which is
  // long enough for the reader; the pointer must not be stored beyond it.
  const TiXmlNode *operator*() const { return m_doc.FirstChildElement(); }

private:
  TiXmlDocument m_doc;
};

// Compares all four channels: a colour with the right red, green and blue that is not fully opaque
// counts as different.
bool SameColor(const wxColour &a, int r, int g, int b) {
  return a.Red() == r && a.Green() == g && a.Blue() == b && a.Alpha() == 255;
}

TEST_F(StyleTest, NewStyleHoldsTheDefaults) {
  const zlwStyle style;
  EXPECT_EQ(style.NodeSize(), 10);
  EXPECT_EQ(style.TerminalSpacing(), 50);
  EXPECT_EQ(style.ChanceToken(), ZLW_NODE_DOT);
  EXPECT_EQ(style.PlayerToken(), ZLW_NODE_DOT);
  EXPECT_EQ(style.TerminalToken(), ZLW_NODE_DOT);
  EXPECT_FALSE(style.RootReachable());
  EXPECT_EQ(style.BranchLength(), 60);
  EXPECT_EQ(style.TineLength(), 20);
  EXPECT_EQ(style.BranchStyle(), ZLW_BRANCH_STYLE_FORKTINE);
  EXPECT_EQ(style.BranchLabels(), ZLW_BRANCH_LABEL_HORIZONTAL);
  EXPECT_EQ(style.InfosetConnect(), ZLW_INFOSET_CONNECT_ALL);
  EXPECT_EQ(style.InfosetJoin(), ZLW_INFOSET_JOIN_CIRCLES);
  EXPECT_EQ(style.NodeAboveLabel(), ZLW_NODE_LABEL_LABEL);
  EXPECT_EQ(style.NodeBelowLabel(), ZLW_NODE_LABEL_ISETID);
  EXPECT_EQ(style.BranchAboveLabel(), ZLW_BRANCH_LABEL_LABEL);
  EXPECT_EQ(style.BranchBelowLabel(), ZLW_BRANCH_LABEL_PROBS);
  EXPECT_EQ(style.NumDecimals(), 4);
  EXPECT_TRUE(SameColor(style.ChanceColor(), 154, 205, 50));
  EXPECT_TRUE(SameColor(style.TerminalColor(), 0, 0, 0));
  EXPECT_EQ(style.GetFont().GetPointSize(), 10);
  EXPECT_EQ(style.GetFont().GetFamily(), wxFONTFAMILY_SWISS);
  EXPECT_EQ(style.GetFont().GetStyle(), wxFONTSTYLE_NORMAL);
  EXPECT_EQ(style.GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_FALSE(style.GetFont().GetUnderlined());
  // No player colour yet: the colours element holds terminal and chance only.
  EXPECT_EQ(style.GetColorXML(), "<colors>\n"
                                 "<player id=\"-1\" red=\"0\" green=\"0\" blue=\"0\" />\n"
                                 "<player id=\"0\" red=\"154\" green=\"205\" blue=\"50\" />\n"
                                 "</colors>\n");
}

// Player colours are made when first asked for. Asking for player n fills the table up to n, and
// the defaults repeat with a period of 8: player 11 gets the colour of player 3, and player 9 that
// of player 1.
TEST_F(StyleTest, PlayerColorsGrowCyclicallyFromTheDefaultTable) {
  // A const style can still grow its colour table, because GetPlayerColor is const. A mere read
  // therefore changes what GetColorXML writes afterwards.
  const zlwStyle style;
  EXPECT_TRUE(SameColor(style.GetPlayerColor(3), 0, 128, 0));
  EXPECT_NE(style.GetColorXML().find("id=\"3\""), std::string::npos);
  // Growth stops at the number asked for: 3 makes entries 1 to 3 and no fourth.
  EXPECT_EQ(style.GetColorXML().find("id=\"4\""), std::string::npos);
  EXPECT_TRUE(SameColor(style.GetPlayerColor(11), 0, 128, 0));
  EXPECT_TRUE(SameColor(style.GetPlayerColor(9), 255, 0, 0));
  // Player 8 has the last colour before the cycle starts again with the red of player 1.
  EXPECT_TRUE(SameColor(style.GetPlayerColor(8), 255, 128, 255));
  EXPECT_NE(style.GetColorXML().find("<player id=\"11\" red=\"0\" green=\"128\" blue=\"0\" />"),
            std::string::npos);
  // Asking for 9 and 8 after 11 adds nothing, as both entries are already there.
  EXPECT_EQ(style.GetColorXML().find("id=\"12\""), std::string::npos);
  // The id 0 stands for chance in the colours element, but it is no player number, so the getter
  // refuses it.
  EXPECT_THROW(style.GetPlayerColor(0), Zelvon::IndexException);
}

TEST_F(StyleTest, SetPlayerColorNeedsTheColorFirstAndDefaultsRestoreIt) {
  zlwStyle style;
  // A new style has no player entries, so even player 1 cannot be set until GetPlayerColor has
  // made the entry.
  EXPECT_THROW(style.SetPlayerColor(1, *wxWHITE), Zelvon::IndexException);
  // Asking for player 2 makes the entries of both players 1 and 2, which lets the next line set
  // player 1.
  style.GetPlayerColor(2);
  style.SetPlayerColor(1, wxColour(1, 2, 3));
  zlwStyle copy = style;
  copy.SetPlayerColor(1, wxColour(9, 9, 9));
  EXPECT_TRUE(SameColor(style.GetPlayerColor(1), 1, 2, 3)) << "a copy is a value";
  style.SetNodeSize(77);
  style.SetNumDecimals(9);
  // SetDefaults puts the colours back to the default table without shortening it: the two entries
  // made above are still written, and there is no third.
  style.SetDefaults();
  EXPECT_TRUE(SameColor(style.GetPlayerColor(1), 255, 0, 0));
  EXPECT_EQ(style.NodeSize(), 10);
  EXPECT_EQ(style.NumDecimals(), 4);
  EXPECT_EQ(style.GetColorXML().find("id=\"3\""), std::string::npos) << "the count stays";
  EXPECT_NE(style.GetColorXML().find("id=\"2\""), std::string::npos);
}

// Compares the exact text, blanks and line ends included, so a change to the saved format shows up
// here.
TEST_F(StyleTest, DefaultElementsAsWritten) {
  const zlwStyle style;
  // Family, style and weight are written as the toolkit's numeric constants: 74 for swiss, 90 for
  // normal, 92 for bold. The face name is taken from the font itself, since it depends on what the
  // system provides.
  EXPECT_EQ(style.GetFontXML(), "<font size=\"10\" family=\"74\" face=\"" +
                                    ToStdString(style.GetFont().GetFaceName()) +
                                    "\" style=\"90\" weight=\"92\" />\n");
  EXPECT_EQ(style.GetLayoutXML(),
            "<autolayout>\n"
            "<nodes size=\"10\" spacing=\"50\" chance=\"dot\" player=\"dot\" terminal=\"dot\"/>\n"
            "<branches size=\"60\" tine=\"20\" branch=\"forktine\" labels=\"horizontal\"/>\n"
            "<infosets connect=\"all\" style=\"circles\"/>\n"
            "</autolayout>\n");
  EXPECT_EQ(style.GetLabelXML(), "<labels abovenode=\"label\" belownode=\"isetid\" "
                                 "abovebranch=\"label\" belowbranch=\"probs\" />\n");
}

// Walks the values of each setting through writer and reader. Paired settings get mirrored values,
// so that a reader mixing up two attributes is noticed: with token 1 and label 3, chance is 1 and
// player 3, the label above the node is 3 and the one below is 4.
TEST_F(StyleTest, EveryKeywordReadsBackAsItsValue) {
  for (int token = 0; token <= 4; token++) {
    for (int label = 0; label <= 7; label++) {
      zlwStyle style;
      style.SetChanceToken(token);
      style.SetPlayerToken(4 - token);
      style.SetTerminalToken(token);
      style.SetBranchStyle(token % 2);
      style.SetBranchLabels(1 - token % 2);
      style.SetInfosetConnect(token % 3);
      style.SetInfosetJoin(label % 2);
      style.SetNodeAboveLabel(label);
      style.SetNodeBelowLabel(7 - label);
      style.SetBranchAboveLabel(label % 4);
      style.SetBranchBelowLabel(3 - label % 4);
      // Starts from the defaults, so a setting that the reader skips shows as a difference
      // wherever the written value is not the default.
      zlwStyle read;
      read.SetLayoutXML(*Element(style.GetLayoutXML()));
      read.SetLabelXML(*Element(style.GetLabelXML()));
      EXPECT_EQ(read.GetLayoutXML(), style.GetLayoutXML());
      EXPECT_EQ(read.GetLabelXML(), style.GetLabelXML());
      // Equal texts alone would not reveal two values written with the same keyword, so two
      // settings are also compared as numbers.
      EXPECT_EQ(read.NodeBelowLabel(), 7 - label);
      EXPECT_EQ(read.PlayerToken(), 4 - token);
    }
  }
}

// Channel values are reduced to one byte: 300 becomes 44, 256 becomes 0 and -1 becomes 255. An id
// beyond the present table extends it, while a missing, too negative or too large id leaves it
// alone.
TEST_F(StyleTest, ColorReaderGrowsTheTableAndIgnoresWhatItCannotPlace) {
  zlwStyle style;
  // Makes two entries first, so that it is the reader that has to add 3 to 12 when it meets id 12.
  style.GetPlayerColor(2);
  style.SetColorXML(*Element("<colors>"
                             "<player id=\"12\" red=\"300\" green=\"256\" blue=\"-1\" />"
                             "<player red=\"1\" green=\"1\" blue=\"1\" />"
                             "<player id=\"0\" red=\"1\" green=\"2\" blue=\"3\" />"
                             "<player id=\"-1\" red=\"4\" />"
                             "<player id=\"-3\" red=\"9\" />"
                             "<player id=\"1001\" red=\"9\" />"
                             "<player id=\"99999999999999\" red=\"9\" />"
                             "<other id=\"2\" red=\"7\" green=\"7\" blue=\"7\" />"
                             "</colors>"));
  EXPECT_TRUE(SameColor(style.GetPlayerColor(12), 44, 0, 255));
  EXPECT_TRUE(SameColor(style.GetPlayerColor(2), 7, 7, 7)) << "element names are not looked at";
  // The entries between the old end of the table and id 12 are filled from the default cycle, so 3
  // and 11 have the same colour.
  EXPECT_TRUE(SameColor(style.GetPlayerColor(3), 0, 128, 0));
  EXPECT_TRUE(SameColor(style.GetPlayerColor(11), 0, 128, 0));
  EXPECT_TRUE(SameColor(style.ChanceColor(), 1, 2, 3));
  // The element for id -1 gives red alone; the absent green and blue are read as 0.
  EXPECT_TRUE(SameColor(style.TerminalColor(), 4, 0, 0));
  // Neither 1001 nor the id too large for an int has made the table longer than 12.
  EXPECT_EQ(style.GetColorXML().find("id=\"13\""), std::string::npos);
}

TEST_F(StyleTest, LayoutReaderKeepsWhatIsAbsentMisspelledOrOutOfRange) {
  // The attributes of one nodes element and the values expected after reading it. Where an
  // attribute is refused, the expected value is the default: 10, 50 or dot.
  struct Case {
    const char *attributes;
    int nodeSize, spacing, chance;
  };
  // A number may have blanks and a plus sign before it and letters after it, so "12abc" gives 12
  // and " +13" gives 13. Text that starts with a letter, zero, negative numbers, 1001 and
  // 2147483648, one more than a 32-bit int holds, leave the setting as it was.
  const Case cases[] = {
      {"size=\"12abc\"", 12, 50, ZLW_NODE_DOT},
      {"size=\" +13\" spacing=\"15\" chance=\"box\"", 13, 15, ZLW_NODE_BOX},
      {"size=\"x1\" chance=\"Dot\"", 10, 50, ZLW_NODE_DOT},
      {"size=\"0\" spacing=\"-5\"", 10, 50, ZLW_NODE_DOT},
      {"size=\"1001\" spacing=\"2147483648\"", 10, 50, ZLW_NODE_DOT},
      {"size=\"\" chance=\"\"", 10, 50, ZLW_NODE_DOT},
  };
  for (const Case &c : cases) {
    // A fresh style for each case, so that no value carries over from the one before.
    zlwStyle style;
    style.SetLayoutXML(
        *Element(std::string("<autolayout><nodes ") + c.attributes + "/></autolayout>"));
    EXPECT_EQ(style.NodeSize(), c.nodeSize) << c.attributes;
    EXPECT_EQ(style.TerminalSpacing(), c.spacing) << c.attributes;
    EXPECT_EQ(style.ChanceToken(), c.chance) << c.attributes;
    EXPECT_EQ(style.BranchLength(), 60) << "a missing child leaves its settings";
  }
  zlwStyle style;
  // Zero is taken as the size of a branch but refused for the tine, which stays at 20. The
  // infosets element has no style attribute, so the join stays at circles.
  style.SetLayoutXML(*Element("<autolayout><branches size=\"0\" tine=\"0\" branch=\"line\"/>"
                              "<infosets connect=\"same\"/></autolayout>"));
  EXPECT_EQ(style.BranchLength(), 0) << "a branch fork may have no length";
  EXPECT_EQ(style.TineLength(), 20);
  EXPECT_EQ(style.BranchStyle(), ZLW_BRANCH_STYLE_LINE);
  EXPECT_EQ(style.InfosetConnect(), ZLW_INFOSET_CONNECT_SAME);
  EXPECT_EQ(style.InfosetJoin(), ZLW_INFOSET_JOIN_CIRCLES);
}

TEST_F(StyleTest, LabelReaderChangesOnlyWhatTheElementHolds) {
  zlwStyle style;
  // Just one attribute has an effect: belowbranch moves from probs to value. The other three
  // settings hold their defaults afterwards.
  style.SetLabelXML(*Element("<labels belowbranch=\"value\" abovenode=\"Label\" />"));
  EXPECT_EQ(style.BranchBelowLabel(), ZLW_BRANCH_LABEL_VALUE);
  EXPECT_EQ(style.NodeAboveLabel(), ZLW_NODE_LABEL_LABEL);
  EXPECT_EQ(style.NodeBelowLabel(), ZLW_NODE_LABEL_ISETID);
  EXPECT_EQ(style.BranchAboveLabel(), ZLW_BRANCH_LABEL_LABEL);
}

// The weight may be one of the old constants or a numeric weight: 91 is read as 300, 90 as 400,
// and 700 is taken as it stands. Each attribute is judged by itself, and a refused one keeps the
// value of the font the style already has.
TEST_F(StyleTest, FontReaderMapsLegacyWeightsAndRefusesWhatTheToolkitWould) {
  struct Case {
    const char *attributes;
    int size, family, style, weight;
  };
  // In the refused rows 91 is a weight constant and no style, and 450 is no weight that the reader
  // takes although it lies between two that it does.
  const Case cases[] = {
      {"size=\"12\" family=\"72\" style=\"93\" weight=\"91\"", 12, 72, 93, 300},
      {"size=\"8\" family=\"74\" style=\"94\" weight=\"90\"", 8, 74, 94, 400},
      {"size=\"9\" family=\"76\" style=\"90\" weight=\"700\"", 9, 76, 90, 700},
      // Values the toolkit would refuse keep the present font's.
      {"size=\"0\" family=\"99\" style=\"91\" weight=\"77777\"", 10, 74, 90, 700},
      {"size=\"-4\" family=\"69\" style=\"95\" weight=\"450\"", 10, 74, 90, 700},
      {"size=\"1000000\"", 10, 74, 90, 700},
      {"", 10, 74, 90, 700},
  };
  for (const Case &c : cases) {
    zlwStyle style;
    style.SetFontXML(*Element(std::string("<font ") + c.attributes + " />"));
    const wxFont &font = style.GetFont();
    EXPECT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetPointSize(), c.size) << c.attributes;
    EXPECT_EQ(font.GetStyle(), c.style) << c.attributes;
    EXPECT_EQ(font.GetNumericWeight(), c.weight) << c.attributes;
    // The toolkit reports the family of the face it chose; it is written
    // back as it reports it.
    EXPECT_NE(style.GetFontXML().find(" style=\"" + std::to_string(c.style) + "\""),
              std::string::npos);
  }
}

TEST_F(StyleTest, FontElementReadsBackAsWritten) {
  // The last face name contains quotes, an ampersand and angle brackets, which must be escaped in
  // the attribute for the element to parse again.
  for (const char *face : {"DejaVu Sans", "Serif", "Mono \"&<>\" face"}) {
    zlwStyle style;
    style.SetFont(wxFont(
        wxFontInfo(13).Family(wxFONTFAMILY_ROMAN).Italic().Light().FaceName(ToWxString(face))));
    const std::string xml = style.GetFontXML();
    zlwStyle read;
    read.SetFontXML(*Element(xml));
    EXPECT_EQ(read.GetFontXML(), xml);
    // Compared with the font's own face name and not with the one asked for, as the toolkit may
    // choose another face when that one is not installed.
    EXPECT_EQ(read.GetFont().GetFaceName(), style.GetFont().GetFaceName());
    // The light weight is written as the old constant 91, although the font reports it as 300.
    EXPECT_NE(xml.find("weight=\"91\""), std::string::npos) << xml;
  }
}

} // namespace
