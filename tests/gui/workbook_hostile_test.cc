// Hostile workbooks: files made to crash the reader, to take it quadratic
// time or memory, or to lose the document; the follower of TinyXML's parse
// against TinyXML itself; byte 0 in labels; and a snapshot that does not
// read back.

#include <climits>
#include <random>

#include <tinyxml.h>

#include "frame_test_util.h"
#include "gui/workbook.h"
#include "gui/xmltext.h"

namespace zlwtest {
namespace {

// Gives the empty string when p_times is zero or negative.
std::string Repeat(const std::string &p_text, int p_times) {
  std::string text;
  for (int i = 0; i < p_times; i++) {
    text += p_text;
  }
  return text;
}

// "Line L, column C: " of the first occurrence of p_marker in the text.
std::string PlaceOf(const std::string &p_text, const std::string &p_marker) {
  const size_t at = p_text.find(p_marker);
  const size_t lineStart = p_text.rfind('\n', at);
  const long line = 1 + std::count(p_text.begin(), p_text.begin() + at, '\n');
  const size_t column = (lineStart == std::string::npos) ? at + 1 : at - lineStart;
  return "Line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

// A tree of two players with four actions in all, as a workbook's game.
std::string TreeElement() {
  // The game text contains quotes and other characters of its own, so it goes through the
  // workbook's XML writer instead of being pasted in.
  std::string text = "<efgfile>";
  zlwAppendXmlGameText(text, GameText(TwoByTwoTree()));
  return text + "</efgfile>";
}

// The profile text is inserted as it stands, so a test can pass too few values or words. The
// profile tag comes before it, and so its place does not depend on p_profile.
std::string WithProfile(const std::string &p_profile) {
  return "<game>\n" + TreeElement() + "\n<analysis type=\"list\">\n<profile type=\"behav\">" +
         p_profile + "</profile>\n</analysis>\n</game>\n";
}

std::string Table(const std::string &p_header) {
  return "<zelvon:document>\n<game>\n<nfgfile>NFG 1 R \"\" { \"1\" \"2\" } " + p_header +
         "</nfgfile>\n</game>\n</zelvon:document>\n";
}

// The strategies of one player given by name, as against the plain counts that a table may also
// use.
std::string Names(int p_count) { return "{" + Repeat(" \"s\"", p_count) + " }"; }

// The names differ, a0, a1 and so on, so the attributes are not repetitions of one name.
std::string Attributes(int p_count) {
  std::string text;
  for (int i = 0; i < p_count; i++) {
    text += " a" + std::to_string(i) + "=\"1\"";
  }
  return text;
}

class HostileWorkbook : public FrameTest {
protected:
  // What a refused load may not change.
  static std::string State(const zlwGameDocument &p_doc) {
    return WorkbookText(p_doc) + "|undo " + std::to_string(p_doc.CanUndo()) + "|lists " +
           std::to_string(p_doc.NumProfileLists());
  }
};

// Each text must be refused with the exact place and reason, and the open document must be the
// same afterwards.
TEST_F(HostileWorkbook, RefusedWithWhatAndWhere) {
  // 40000 open tags without an end. The reader must notice the depth before handing such a text to
  // a parser that works by recursion.
  const std::string deep = Repeat("<a>", 40000);
  // The place named is that of the element on level 257. After "<?>", which is 3 bytes, 256 tags
  // of 3 bytes follow, so it starts at column 3 + 768 + 1 = 772. A repeated piece of 13 bytes
  // gives 256 * 13 + 1 = 3329.
  const std::string nested = "Elements nest deeper than 256 levels.";
  // The tables lie above the limit of 2^20 = 1048576 contingencies, some by little: 1025 * 1024 is
  // 1049600, and 2 * 524289 is 1048578. The values of a profile are counted by their separators,
  // so an empty profile has one value.
  const struct {
    const char *name;
    std::string text;
    std::string reason;
  } cases[] = {
      // TinyXML ends "<?" at the first ">", a declaration after its
      // attributes, and takes "</x>" at the top for a node of its own.
      {"an unknown node first", "<?>" + deep, "Line 1, column 772: " + nested},
      {"a declaration without its ?", "<?xml version='1.0'>" + deep,
       "Line 1, column 789: " + nested},
      {"end tags at the top", Repeat("</x>", 40000) + deep, "Line 1, column 160769: " + nested},
      // A numeric reference runs to the next ';' when only digits stand
      // back from it to its '#' or its last 'x': the end tags are inside.
      {"end tags inside hexadecimal references", Repeat("<b>&#x</b>x1;", 40000),
       "Line 1, column 3329: " + nested},
      {"end tags inside decimal references", Repeat("<b>&#</b>#1;", 40000),
       "Line 1, column 3073: " + nested},
      {"end tags inside a declaration's version", Repeat("<b><?xml version=\"</b>\"?>", 40000),
       "Line 1, column 6401: " + nested},
      {"an element of 65 attributes",
       "<font" + Attributes(65) + "/>\n<game>" + TreeElement() + "</game>",
       "Line 1, column 1: An element has more than 64 attributes."},
      {"an element of 80000 attributes",
       "<game>\n<x" + Attributes(80000) + "/>" + TreeElement() + "</game>",
       "Line 2, column 1: An element has more than 64 attributes."},
      {"a table of 2^28 contingencies by its counts", Table("{ 16384 16384 } 1"),
       "Line 3, column 1: The game text of nfgfile: Game table exceeds the size limit."},
      {"a table of 1025 x 1024 by its names", Table("{ " + Names(1025) + Names(1024) + " } 1"),
       "Line 3, column 1: The game text of nfgfile: Game table exceeds the size limit."},
      {"a table just beyond 2^20 contingencies", Table("{ 2 524289 } 1"),
       "Line 3, column 1: The game text of nfgfile: Game table exceeds the size limit."},
      {"a profile with too few values", WithProfile("1,0"),
       PlaceOf(WithProfile("1,0"), "<profile") + "The profile has 2 values where the game has 4."},
      {"an empty profile", WithProfile(""),
       PlaceOf(WithProfile(""), "<profile") + "The profile has 1 value where the game has 4."},
      {"a value followed by letters", WithProfile("1,0,0.5abc,0.5"),
       PlaceOf(WithProfile(""), "<profile") + "The profile value '0.5abc' is not a number."},
      {"a game text that does not parse", "<game>\n\n<efgfile>EFG 2 R \"x\" { </efgfile></game>",
       "Line 3, column 1: The game text of efgfile: File not in a recognized format."},
      {"markup that does not parse", "<game>\n <efgfile></game>",
       "Line 2, column 11: Error reading end tag."},
  };
  // One document serves all cases, which works because each refused load has to leave it as it
  // was.
  zlwGameDocument *doc = NewDocument(HostileTree());
  const std::string before = State(*doc);
  for (const auto &c : cases) {
    TempFile file(c.text);
    std::string reason;
    EXPECT_FALSE(doc->LoadDocument(file.Name(), true, &reason)) << c.name;
    // The reason is compared in full, so the column arithmetic is tested along with the wording.
    EXPECT_EQ(reason, c.reason) << c.name;
    EXPECT_EQ(State(*doc), before) << c.name;
  }
}

TEST_F(HostileWorkbook, WhatTheBoundsStillTake) {
  zlwGameDocument *doc = NewDocument(HostileTree());
  // Each text lies exactly on a bound or is tolerated: 255 elements around one more make 256
  // levels, and 1024 * 1024 is 2^20. A fifth value in a profile for four actions does not prevent
  // loading.
  const struct {
    const char *name;
    std::string text;
  } cases[] = {
      {"256 levels",
       Repeat("<a>", 255) + "<b/>" + Repeat("</a>", 255) + "<game>" + TreeElement() + "</game>"},
      {"64 attributes", "<font" + Attributes(64) + "/><game>" + TreeElement() + "</game>"},
      {"a profile with more values than the game", WithProfile("1,0,0,1,1")},
      {"a table of 2^20 contingencies", Table("{ 1024 1024 } 1")},
  };
  for (const auto &c : cases) {
    EXPECT_TRUE(LoadText(*doc, c.text)) << c.name;
  }
  // Looks at the game of the last case, so the table must stay at the end of the list.
  EXPECT_EQ(doc->GetGame()->GetPlayer(2)->NumStrategies(), 1024);
}

// The deepest element and the most attributes of one element in what
// TinyXML built, also where it gave up (it keeps what it had read).
zlwXmlExtent Built(const std::string &p_text) {
  TiXmlDocument document;
  // The result of the parse is not looked at, since a text that TinyXML gives up on is to be
  // measured by what it had built until then.
  document.Parse(p_text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  zlwXmlExtent extent;
  // An explicit stack keeps this walk from recursing on deep documents. The document itself has
  // depth 0, so an element at the top has depth 1.
  std::vector<std::pair<const TiXmlNode *, int>> stack{{&document, 0}};
  while (!stack.empty()) {
    // Copies the entry, since pop_back destroys the one on the stack.
    const auto [node, depth] = stack.back();
    stack.pop_back();
    for (const TiXmlNode *child = node->FirstChild(); child != nullptr;
         child = child->NextSibling()) {
      // Text, comments and declarations count for neither measure; only elements deepen the tree
      // or carry attributes.
      if (const TiXmlElement *element = child->ToElement()) {
        extent.depth = std::max(extent.depth, depth + 1);
        int attributes = 0;
        for (const TiXmlAttribute *a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
          attributes++;
        }
        extent.attributes = std::max(extent.attributes, attributes);
        stack.emplace_back(child, depth + 1);
      }
    }
  }
  return extent;
}

// Random texts near to XML: elements with attributes, text and references,
// comments, CDATA, declarations and other nodes, nested at random, then
// cut and patched with pieces of the grammar at random places.
class NearXml {
public:
  // The same seed repeats the same texts with one standard library. Another may map the
  // generator's numbers to ranges differently and so produce other texts.
  explicit NearXml(unsigned p_seed) : m_random(p_seed) {}

  // Builds a text that is mostly well formed and then makes up to three random edits, so that the
  // damage falls at places the grammar alone would not produce.
  std::string Next() {
    std::string text = Nodes(0);
    for (int edits = Pick(4); edits > 0; edits--) {
      // The position may be the end of the text, where an insertion appends and an erasure removes
      // nothing.
      const size_t at = Pick(static_cast<int>(text.size()) + 1);
      if (Pick(2) == 0) {
        text.insert(at, Piece());
      } else {
        text.erase(at, static_cast<size_t>(Pick(4)));
      }
    }
    return text;
  }

private:
  std::mt19937 m_random;

  // Gives 0 to p_count - 1, so p_count must be at least 1.
  int Pick(int p_count) { return std::uniform_int_distribution<int>(0, p_count - 1)(m_random); }
  // The list must not be empty. The result refers into it, so with a list written in the call it
  // is valid only until the end of that expression; the callers copy it or join it to a string at
  // once.
  template <class T> const T &OneOf(const std::vector<T> &p_items) {
    return p_items[static_cast<size_t>(Pick(static_cast<int>(p_items.size())))];
  }
  std::string Piece() {
    static const std::vector<std::string> pieces = {
        "<",    ">",        "/",         "/>",   "</", "<a", "</a>",  "</a >", "</ab>",
        " ",    "\n",       "\t",        "=",    "\"", "'",  "?",     "!",     "-",
        "<!--", "-->",      "<![CDATA[", "]]>",  "<!", "<?", "<?xml", "<?XML", "?>",
        "&",    "&#",       "&#x",       ";",    "x",  "#",  "1",     "f",     "&amp;",
        "&lt",  "\xC3\xA9", "\x80",      "\x7F", "_",  ":",  "."};
    return OneOf(pieces);
  }
  std::string Name() { return OneOf<std::string>({"a", "b", "ab", "_x", "a-b.c:d", "\xC3\xA9"}); }
  // Some values contain tags or the start of a reference, which a follower that merely looks for
  // angle brackets would take for markup.
  std::string Value() {
    return OneOf<std::string>(
        {"1", "", ">", "</a>", "&amp;", "&#x", "x1;", "&#1;", "&#x</a>x1;", "a b", "<b>"});
  }
  std::string Attributes() {
    std::string text;
    for (int i = Pick(4); i > 0; i--) {
      // The name x is listed twice, which makes a repeated attribute within one element more
      // likely.
      const std::string name = OneOf<std::string>({"x", "y", "z", "x", "_q", "v"});
      // One case in four is in single quotes, one in four is without proper quoting, and the
      // remaining half is in double quotes with blanks around the equals sign.
      switch (Pick(4)) {
      case 0:
        text += " " + name + "='" + Value() + "'";
        break;
      case 1:
        text += " " + name + "=" + OneOf<std::string>({"1", "a", "x\"", ""});
        break;
      default:
        text += " " + name + " = \"" + Value() + "\"";
      }
    }
    return text;
  }
  std::string Nodes(int p_depth) {
    std::string text;
    // The loop runs down to and including 0, so there is at least one node: one to three at the
    // top and one to four inside an element.
    for (int i = Pick(p_depth == 0 ? 3 : 4); i >= 0; i--) {
      text += Node(p_depth);
    }
    return text;
  }
  std::string Node(int p_depth) {
    // Below depth 6, four of the ten choices make an element with content. From depth 6 on just
    // the first six remain, none of which calls Nodes, and so the recursion ends.
    switch (Pick(p_depth < 6 ? 10 : 6)) {
    case 0:
      return OneOf<std::string>({"text", " a &amp; b ", "&#x", "x1;", "&#", "#2;", "&#65;", "&q;"});
    case 1:
      return "<!--" + OneOf<std::string>({"", "-", "</a>", "<a>", "- -"}) + "-->";
    case 2:
      return "<![CDATA[" + OneOf<std::string>({"", "</a>", "]]", "<a>"}) + "]]>";
    case 3:
      return "<?xml" +
             OneOf<std::string>({" version=\"1.0\"", " version='</a>'", " x=\"<\"", " encoding=>",
                                 " standalone"}) +
             OneOf<std::string>({"?>", ">", ""});
    case 4:
      return OneOf<std::string>({"<!DOCTYPE a>", "<?pi data?>", "<?>", "</x>", "<1>", "< a>"});
    case 5:
      return "<" + Name() + Attributes() + OneOf<std::string>({"/>", " />", "/ >"});
    default: {
      const std::string name = Name();
      // One end tag in eight gets a newly drawn name, which usually does not match its start tag.
      return "<" + name + Attributes() + ">" + Nodes(p_depth + 1) + "</" +
             (Pick(8) == 0 ? Name() : name) + OneOf<std::string>({">", " >", "\n>"});
    }
    }
  }
};

// TinyXML's own tree is the measure: for each random text the follower must report the same
// greatest depth and the same greatest number of attributes.
TEST(XmlParseFollower, ReachesWhatTinyXmlReaches) {
  NearXml texts(20240);
  int deep = 0, tagged = 0;
  for (int round = 0; round < 30000; round++) {
    const std::string text = texts.Next();
    const zlwXmlExtent built = Built(text);
    // The limits are set to INT_MAX so that the follower does not stop at a bound but measures all
    // that the parser would reach.
    const zlwXmlExtent followed = zlwMeasureXml(text.c_str(), INT_MAX, INT_MAX);
    ASSERT_EQ(followed.depth, built.depth) << text;
    ASSERT_EQ(followed.attributes, built.attributes) << text;
    // Counts the texts that are nested at least three deep; the next line counts those with two or
    // more attributes on one element.
    deep += (built.depth >= 3);
    tagged += (built.attributes >= 2);
  }
  // The texts reach into the grammar, not only its first failures.
  EXPECT_GT(deep, 3000);
  EXPECT_GT(tagged, 3000);
}

TEST_F(HostileWorkbook, ByteZeroInLabelsComesBack) {
  // The # in the first player's label marks where the reference goes; it is the only one in the
  // text, so find reaches it.
  const std::string game =
      "<game><efgfile>EFG 2 R \"\" { \"a#b\" \"P2\" } \"\"\n"
      "p \"\" 1 1 \"\" { \"U\" \"D\" } 0\nt \"\" 0\nt \"\" 0\n</efgfile></game>";
  // A label gets the byte from a reference, or from a game file.
  for (const std::string reference : {"&#0;", "&#;", "&#x;", "&#256;"}) {
    std::string text = game;
    text.replace(text.find('#'), 1, reference);
    zlwGameDocument *doc = NewTreeDocument();
    ASSERT_TRUE(LoadText(*doc, text, true)) << reference;
    const std::string label = doc->GetGame()->GetPlayer(1)->GetLabel();
    // The length is given because a string made from the literal alone would end at the zero byte.
    EXPECT_EQ(label, std::string("a\0b", 3)) << reference;
    const std::string saved = WorkbookText(*doc);
    zlwGameDocument *copy = NewTreeDocument();
    ASSERT_TRUE(LoadText(*copy, saved)) << reference;
    EXPECT_EQ(copy->GetGame()->GetPlayer(1)->GetLabel(), label) << reference;
    // Saving the reloaded copy gives the same text again, so the byte is written in a form that
    // reads back as itself.
    EXPECT_EQ(WorkbookText(*copy), saved) << reference;
  }
  // The zero byte is added as a single character, since a literal converted to a string would be
  // cut off there.
  Game fromFile = ReadGameText(std::string("EFG 2 R \"\" { \"a") + '\0' + "b\" } \"\"\nt \"\" 0\n");
  zlwGameDocument *doc = NewDocument(fromFile);
  doc->GetGame()->GetPlayer(1)->SetLabel("edited");
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_LABELS).Commit();
  // Undo reads the label back from a snapshot, so this takes the byte through the writer and the
  // reader without a file.
  doc->Undo();
  EXPECT_EQ(doc->GetGame()->GetPlayer(1)->GetLabel(), std::string("a\0b", 3));
  EXPECT_FALSE(doc->CanUndo());
}

// A list whose workbook element its reader refuses: a writer's fault, as a
// byte 0 written raw was.
class UnreadableOutput : public zlwAnalysisProfileList<Rational> {
public:
  explicit UnreadableOutput(zlwGameDocument *p_doc)
      : zlwAnalysisProfileList<Rational>(p_doc, true) {}
  // Writes four values, as many as the tree of the test has actions, so it is the x that gets
  // refused and not the count.
  void Save(std::ostream &p_stream) const override {
    p_stream
        << "<analysis type=\"list\">\n<profile type=\"behav\">x,0,0,0</profile>\n</analysis>\n";
  }
};

TEST_F(HostileWorkbook, ASnapshotThatDoesNotReadBackIsAnErrorTheUserSees) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwGameDocument *doc = DocOf(frame);
  // The document takes the list over, so its element becomes part of the snapshots that are taken
  // from now on.
  doc->AddProfileList(new UnreadableOutput(doc));
  doc->GetGame()->GetPlayer(1)->SetLabel("renamed");
  // Records a second step, so that undo has to read back the earlier snapshot, which already
  // contains the unreadable list.
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_LABELS).Commit();
  const std::string before = WorkbookText(*doc);

  wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
  undo.SetEventObject(frame);
  wxString message;
  // As the menu sends it: an escaped exception is shown, and the program goes on.
  ZLW_TEST_DIALOG(frame->HandleWindowEvent(undo), ExpectMessage(wxID_OK, &message));
  // The place is looked up in the present text although the refused one is older. It is the same
  // in both, because the profile tag starts a line of its own and the new label adds no line.
  EXPECT_EQ(message, "An internal error occurred in Zelvon:\n"
                     "The state of that step cannot be read back: " +
                         PlaceOf(before, "<profile") + "The profile value 'x' is not a number.");
  EXPECT_EQ(WorkbookText(*doc), before);
  // The cursor has not moved: the step can still be undone, and no redo step has appeared.
  EXPECT_TRUE(doc->CanUndo());
  EXPECT_FALSE(doc->CanRedo());
  EXPECT_EQ(doc->GetGame()->GetPlayer(1)->GetLabel(), "renamed");
}

} // namespace
} // namespace zlwtest
