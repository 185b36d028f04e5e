// Workbook files: the layout written, round trips byte for byte, what the
// reader accepts and how, and hostile files that leave the document as it
// was.

#include "doc_test_util.h"
#include "gui/textconv.h"
#include "gui/xmltext.h"

using namespace zlwtest;

namespace {

// Turns documents into workbook text, loads such text into other documents and compares the two,
// mostly by writing the second one out again. The text goes out through WorkbookText and comes in
// through LoadText, whose last argument, where given, asks for an undo snapshot. The fixture
// supplies a document with style and lists away from their defaults, so that a value lost on the
// way shows up as a difference. For files that must be refused, a summary of the document is taken
// before the load and must be equal after it.
class WorkbookTest : public DocumentTest {
protected:
  // A document on the game with a changed style and two lists, one exact
  // and one floating-point, whose values need every digit.
  zlwGameDocument *FilledDocument(const Game &p_game) {
    zlwGameDocument *doc = NewDocument(p_game);
    zlwStyle &style = doc->GetStyle();
    style.SetNodeSize(14);
    style.SetBranchStyle(ZLW_BRANCH_STYLE_LINE);
    style.SetNodeBelowLabel(ZLW_NODE_LABEL_VALUE);
    style.SetNumDecimals(7);
    style.GetPlayerColor(3);
    style.SetPlayerColor(2, wxColour(1, 2, 3));
    style.SetChanceColor(wxColour(255, 254, 253));
    style.SetFont(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).Italic().FaceName("Serif")));
    // The game kind decides whether the four numbers of an output line are read as action or as
    // strategy probabilities, so one helper serves trees and tables. It needs a game with four
    // such components.
    auto *exact = new zlwAnalysisProfileList<Zelvon::Rational>(doc, p_game->IsTree());
    exact->SetDescription(wxString::FromUTF8(HostileLabel) + wxString::FromUTF8(" \xC3\xA9"));
    // The first field is the label of the line, the rest are the components. Thirds have no finite
    // decimal form, so they survive only when written as fractions.
    exact->AddOutput("NE,1,0,1/3,2/3");
    // A negative component is kept as it is; the pair still sums to one, since -7/11 + 18/11 =
    // 11/11.
    exact->AddOutput("NE,0,1,-7/11,18/11");
    doc->AddProfileList(exact);
    auto *real = new zlwAnalysisProfileList<double>(doc, p_game->IsTree());
    real->SetDescription("floating point");
    // 0.30000000000000004 is the double next to 0.3 and needs 17 significant digits; 1e-300 needs
    // an exponent. The decimal points also matter for reading back, because the reader takes a
    // list of plain integers or fractions as exact.
    real->AddOutput("NE,0.1,0.9,0.30000000000000004,1e-300");
    real->AddOutput("NE,1/3,2/3,1,0");
    doc->AddProfileList(real);
    return doc;
  }

  // What a reader may change, for comparing a document with itself.
  static std::string State(const zlwGameDocument &p_doc) {
    // The workbook text covers game, lists and style; the rest is appended under its own name, so
    // a failed comparison shows which part moved. With no node selected the number is 0, which
    // also keeps the null node from being used.
    return WorkbookText(p_doc) + "|undo " + std::to_string(p_doc.CanUndo()) + "|redo " +
           std::to_string(p_doc.CanRedo()) + "|modified " + std::to_string(p_doc.IsModified()) +
           "|lists " + std::to_string(p_doc.NumProfileLists()) + "|current " +
           std::to_string(p_doc.GetCurrentProfileList()) + "|level " +
           std::to_string(p_doc.GetBehavElimLevel()) + "|selected " +
           std::to_string(p_doc.GetSelectNode() ? p_doc.GetSelectNode()->GetNumber() : 0);
  }

  // FromUTF8 gives an empty string for bytes that do not decode, so an empty input counts as a
  // failure too. Use it only on text that has content.
  static bool IsUtf8(const std::string &p_text) {
    return !wxString::FromUTF8(p_text.data(), p_text.size()).empty();
  }
};

// Fixes the format literally: order of elements, spacing and default values. A change in the
// writer or in a style default must be matched here. The document has no profile lists, so no
// analysis element is expected.
TEST_F(WorkbookTest, NewTreeGameAsWritten) {
  zlwGameDocument *doc = NewTreeDocument();
  std::string game;
  zlwAppendXmlGameText(game, GameText(doc->GetGame()));
  // The face name depends on the fonts of the platform, so it is taken from the document instead
  // of being spelled out.
  const std::string face = ToStdString(doc->GetStyle().GetFont().GetFaceName());
  EXPECT_EQ(WorkbookText(*doc),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<zelvon:document xmlns:zelvon=\"urn:zelvon:workbook\" version=\"0.1\">\n"
            "<colors>\n"
            "<player id=\"-1\" red=\"0\" green=\"0\" blue=\"0\" />\n"
            "<player id=\"0\" red=\"154\" green=\"205\" blue=\"50\" />\n"
            "</colors>\n"
            "<font size=\"10\" family=\"74\" face=\"" +
                face +
                "\" style=\"90\" weight=\"92\" />\n"
                "<autolayout>\n"
                "<nodes size=\"10\" spacing=\"50\" chance=\"dot\" player=\"dot\" "
                "terminal=\"dot\"/>\n"
                "<branches size=\"60\" tine=\"20\" branch=\"forktine\" labels=\"horizontal\"/>\n"
                "<infosets connect=\"all\" style=\"circles\"/>\n"
                "</autolayout>\n"
                "<labels abovenode=\"label\" belownode=\"isetid\" abovebranch=\"label\" "
                "belowbranch=\"probs\" />\n"
                "<numbers decimals=\"4\"/>\n"
                "<game>\n"
                "<efgfile>\n" +
                game +
                "</efgfile>\n"
                "</game>\n"
                "</zelvon:document>\n");
  // The expected text above was itself built with zlwAppendXmlGameText, so a change made by that
  // function could hide on both sides. Comparing with the bare game text rules that out.
  EXPECT_EQ(game, GameText(doc->GetGame())) << "a plain game text is written as it is";
}

// A table leaves out the elements that describe a tree's drawing. Reading such a file must then
// leave those settings alone and not put them back to defaults.
TEST_F(WorkbookTest, TableWorkbooksHaveNoTreeLayout) {
  zlwGameDocument *table = NewDocument(HostileTable());
  const std::string text = WorkbookText(*table);
  EXPECT_EQ(text.find("<autolayout>"), std::string::npos);
  EXPECT_EQ(text.find("<labels"), std::string::npos);
  EXPECT_NE(text.find("<nfgfile>\nNFG 1 R"), std::string::npos);
  zlwGameDocument *doc = NewTreeDocument();
  // 33 differs from the default tine of 20, and the player label from the default node label, so a
  // reset during the load would be seen.
  doc->GetStyle().SetTineLength(33);
  doc->GetStyle().SetNodeAboveLabel(ZLW_NODE_LABEL_PLAYER);
  ASSERT_TRUE(LoadText(*doc, text));
  EXPECT_FALSE(doc->IsTree());
  EXPECT_EQ(doc->GetStyle().TineLength(), 33);
  EXPECT_EQ(doc->GetStyle().NodeAboveLabel(), ZLW_NODE_LABEL_PLAYER);
}

TEST_F(WorkbookTest, RoundTripsByteForByte) {
  const std::vector<std::pair<const char *, Game>> games = {{"hostile tree", HostileTree()},
                                                            {"hostile table", HostileTable()},
                                                            {"two moves", TwoByTwoTree()},
                                                            {"dominated", DominatedTree()}};
  for (const auto &named : games) {
    const std::string gameText = GameText(named.second);
    zlwGameDocument *doc = FilledDocument(named.second);
    const std::string first = WorkbookText(*doc);
    EXPECT_TRUE(IsUtf8(first)) << named.first;
    // The copy starts with another game and default style, so whatever matches afterwards came
    // from the text.
    zlwGameDocument *copy = NewTreeDocument();
    ASSERT_TRUE(LoadText(*copy, first)) << named.first;
    EXPECT_EQ(WorkbookText(*copy), first) << named.first;
    EXPECT_EQ(GameText(copy->GetGame()), gameText) << named.first;
    EXPECT_EQ(copy->NumProfileLists(), 2);
    // No current list is set here after the load; the last list read becomes the current one.
    EXPECT_EQ(copy->GetCurrentProfileList(), 2);
    EXPECT_EQ(copy->GetProfiles(1).GetDescription(), doc->GetProfiles(1).GetDescription());
    EXPECT_EQ(copy->GetProfiles(2).GetCurrent(), 2) << "the last profile read is current";
    EXPECT_EQ(copy->GetStyle().NumDecimals(), 7);
    // Every double reads back as itself.
    for (int i = 1; i <= 4; i++) {
      // Probabilities are compared as text, and at the 7 decimals of the style 0.30000000000000004
      // would look just like 0.3. The precision is raised only after the workbook texts were
      // compared, because it is written into them.
      doc->GetStyle().SetNumDecimals(25);
      copy->GetStyle().SetNumDecimals(25);
      const bool tree = named.second->IsTree();
      EXPECT_EQ(tree ? copy->GetProfiles(2).GetActionProb(i, 1)
                     : copy->GetProfiles(2).GetStrategyProb(i, 1),
                tree ? doc->GetProfiles(2).GetActionProb(i, 1)
                     : doc->GetProfiles(2).GetStrategyProb(i, 1))
          << named.first << " " << i;
    }
  }
}

TEST_F(WorkbookTest, HostileTextsComeBackUnchanged) {
  Game game = HostileTree();
  // A lone E9 byte, 80 and FF are not valid UTF-8. The blank after \xFF is needed in the literal:
  // without it the b of bytes would be taken as a further hex digit.
  game->GetPlayer(2)->SetLabel("caf\xE9 \x80\xFF bytes");
  zlwGameDocument *doc = NewDocument(game);
  const std::string text = WorkbookText(*doc);
  EXPECT_TRUE(IsUtf8(text)) << "bytes that are no UTF-8 go as references";
  // Each stray byte becomes a reference to its value: E9 is 14 * 16 + 9 = 233, 80 is 128 and FF is
  // 255.
  EXPECT_NE(text.find("caf&#233; &#128;&#255; bytes"), std::string::npos);
  zlwGameDocument *copy = NewTreeDocument();
  ASSERT_TRUE(LoadText(*copy, text));
  const Game read = copy->GetGame();
  EXPECT_EQ(read->GetPlayer(1)->GetLabel(), HostileLabel);
  EXPECT_EQ(read->GetPlayer(2)->GetLabel(), "caf\xE9 \x80\xFF bytes");
  EXPECT_EQ(read->GetTitle(), std::string("Title ") + HostileLabel);
  // Leading and trailing blanks, the blank line and, in the root label below, a final newline all
  // count as content and must not be trimmed.
  EXPECT_EQ(read->GetComment(), "  two\n\nlines  ");
  EXPECT_EQ(read->GetRoot()->GetLabel(), "root\n");
  EXPECT_EQ(read->GetPlayer(1)->GetInfoset(1)->GetLabel(), HostileLabel);
  EXPECT_EQ(read->GetPlayer(2)->GetLabel(), game->GetPlayer(2)->GetLabel());

  // The same file with the line ends of another system.
  std::string crlf;
  // Each newline becomes a carriage return and newline, also inside the game text. The load below
  // puts a UTF-8 byte order mark in front as well; neither may reach the document, as the text
  // written again must equal the original.
  for (char c : text) {
    crlf += (c == '\n') ? std::string("\r\n") : std::string(1, c);
  }
  zlwGameDocument *other = NewTreeDocument();
  ASSERT_TRUE(LoadText(*other, "\xEF\xBB\xBF" + crlf));
  EXPECT_EQ(WorkbookText(*other), text);
}

TEST_F(WorkbookTest, WhatTheReaderAccepts) {
  std::string game = "<efgfile>", table = "<nfgfile>";
  // The game texts go through the XML writer's function, since the labels of the hostile table
  // could otherwise be read as markup.
  zlwAppendXmlGameText(game, GameText(TwoByTwoTree()));
  zlwAppendXmlGameText(table, GameText(HostileTable()));
  game += "</efgfile>";
  table += "</nfgfile>";
  struct Case {
    const char *name;
    std::string text;
    std::function<void(zlwGameDocument &)> check;
  };
  // Builds a check for the number and kind of the lists loaded. The flags are captured by value
  // because the returned function outlives this call. A failed ASSERT inside leaves only the
  // check, so later cases still run.
  auto lists = [](std::vector<bool> p_exact) {
    return [p_exact](zlwGameDocument &doc) {
      ASSERT_EQ(doc.NumProfileLists(), static_cast<int>(p_exact.size()));
      EXPECT_EQ(doc.GetCurrentProfileList(), doc.NumProfileLists());
      for (size_t i = 0; i < p_exact.size(); i++) {
        // Lists count from 1, the flags from 0.
        const zlwAnalysisOutput &list = doc.GetProfiles(static_cast<int>(i) + 1);
        // The cast gives null for a list over double, which becomes false.
        const bool exact = dynamic_cast<const zlwAnalysisProfileList<Zelvon::Rational> *>(&list);
        EXPECT_EQ(exact, p_exact[i]) << "list " << i + 1;
      }
    };
  };
  auto decimals = [](int p_decimals) {
    return
        [p_decimals](zlwGameDocument &doc) { EXPECT_EQ(doc.GetStyle().NumDecimals(), p_decimals); };
  };
  const std::string profiles = "<profile type=\"behav\">1,0,0,1</profile>";
  // Decimals are held to 1 through 25: 0 and -3 give 1, 999999 gives 25. Text that starts with
  // digits counts up to the first other character, so 7abc is 7. Among the analyses, only the one
  // of type graph is skipped: an analysis without a type is taken as a list, which is why that
  // case expects two.
  const Case cases[] = {
      {"the game at the top level", "<game>" + game + "</game>",
       [](zlwGameDocument &doc) { EXPECT_TRUE(doc.IsTree()); }},
      {"a table", "<zelvon:document><game>" + table + "</game></zelvon:document>",
       [](zlwGameDocument &doc) { EXPECT_FALSE(doc.IsTree()); }},
      {"both games: the table wins", "<game>" + game + table + "</game>",
       [](zlwGameDocument &doc) { EXPECT_FALSE(doc.IsTree()); }},
      {"no numbers", "<game>" + game + "</game>", decimals(6)},
      {"numbers without decimals", "<numbers/><game>" + game + "</game>", decimals(4)},
      {"decimals that are no number", "<numbers decimals=\"x\"/><game>" + game + "</game>",
       decimals(4)},
      {"decimals followed by text", "<numbers decimals=\"7abc\"/><game>" + game + "</game>",
       decimals(7)},
      {"no decimals at all", "<numbers decimals=\"0\"/><game>" + game + "</game>", decimals(1)},
      {"negative decimals", "<numbers decimals=\"-3\"/><game>" + game + "</game>", decimals(1)},
      {"huge decimals", "<numbers decimals=\"999999\"/><game>" + game + "</game>", decimals(25)},
      {"integer values: an exact list",
       "<game>" + game + "<analysis type=\"list\">" + profiles + "</analysis></game>",
       lists({true})},
      {"a decimal point or an exponent: floating point",
       "<game>" + game +
           "<analysis type=\"list\"><profile type=\"behav\">1,0,0.5,0.5</profile></analysis>"
           "<analysis type=\"list\"><profile type=\"behav\">1,0,1e-07,1</profile></analysis>"
           "</game>",
       lists({false, false})},
      {"other analyses are skipped",
       "<game>" + game + "<analysis type=\"graph\">" + profiles + "</analysis><analysis>" +
           profiles + "</analysis><!-- note --><analysis type=\"list\">" + profiles +
           "</analysis><other type=\"list\"/></game>",
       lists({true, true})},
      {"an empty list, empty texts",
       "<game>" + game +
           "<analysis type=\"list\"></analysis>"
           "<analysis type=\"list\"><description></description>"
           "<profile type=\"behav\">0,,0,0</profile>"
           "<profile type=\"behav\">1,0, 0,1,7</profile></analysis></game>",
       [](zlwGameDocument &doc) {
         ASSERT_EQ(doc.NumProfileLists(), 2);
         EXPECT_EQ(doc.GetProfiles(1).NumProfiles(), 0);
         // The kind of a list comes from its profiles; with none read it is not a behaviour list.
         EXPECT_FALSE(doc.GetProfiles(1).IsBehavior());
         const zlwAnalysisOutput &list = doc.GetProfiles(2);
         EXPECT_EQ(list.NumProfiles(), 2);
         EXPECT_TRUE(list.GetDescription().empty());
         // The first argument is the component, the second the profile. The star stands for a
         // probability whose components are all zero.
         EXPECT_EQ(list.GetActionProb(1, 1), "*") << "all components 0, the empty one too";
         EXPECT_EQ(list.GetActionProb(1, 2), "1");
         EXPECT_EQ(list.GetActionProb(2, 2), "0");
         // The second profile reads 1, 0, 0, 1; the 7 is a fifth value for a game with four
         // components and is dropped without failing the load.
         EXPECT_EQ(list.GetActionProb(4, 2), "1") << "a blank before a value, a value beyond";
       }},
      {"style values out of range are ignored",
       "<colors><player id=\"2147483647\" red=\"1\"/><player id=\"99999999999\" red=\"1\"/>"
       "<player id=\"2\" red=\"70000\" green=\"x\"/></colors>"
       "<font size=\"-1\" family=\"1\" style=\"2\" weight=\"3\" face=\"\"/>"
       "<autolayout><nodes size=\"-5\" spacing=\"0\"/><branches size=\"100000\"/></autolayout>"
       "<game>" +
           game + "</game>",
       [](zlwGameDocument &doc) {
         const zlwStyle &style = doc.GetStyle();
         // The sizes -5, 0 and 100000 and the font size -1 are refused, so the defaults of the new
         // document stay.
         EXPECT_EQ(style.NodeSize(), 10);
         EXPECT_EQ(style.TerminalSpacing(), 50);
         EXPECT_EQ(style.BranchLength(), 60);
         EXPECT_EQ(style.GetFont().GetPointSize(), 10);
         // Colour components are not refused but reduced: 70000 - 273 * 256 = 112, and a text
         // without digits gives 0.
         EXPECT_NE(style.GetColorXML().find("<player id=\"2\" red=\"112\" green=\"0\""),
                   std::string::npos);
         // The huge player numbers must add no colours, neither their own nor entries filling the
         // gap up to them; the colours end at player 2.
         EXPECT_EQ(style.GetColorXML().find("id=\"3\""), std::string::npos);
       }},
  };
  for (const Case &c : cases) {
    zlwGameDocument *doc = NewTreeDocument();
    // 6 is neither the default 4 nor a limit, so the cases can tell a setting left alone (6) from
    // one whose element is there without a usable number (4).
    doc->GetStyle().SetNumDecimals(6);
    // A failed load ends the whole test here, so the cases after it are not run.
    ASSERT_TRUE(LoadText(*doc, c.text)) << c.name;
    SCOPED_TRACE(c.name);
    c.check(*doc);
  }
}

TEST_F(WorkbookTest, HostileFilesLeaveTheDocumentAsItWas) {
  const std::string good = WorkbookText(*FilledDocument(HostileTree()));
  const std::string game = "<efgfile>" + GameText(TwoByTwoTree()) + "</efgfile>";
  // Two players with two strategies each make 4 contingencies, hence 8 payoffs. The table is
  // valid, so the profile put beside it is the only reason to refuse the file.
  const std::string tableGame = "<nfgfile>" +
                                GameText(ReadGameText("NFG 1 R \"\" { \"1\" \"2\" } { 2 2 }\n\n"
                                                      "1 2 3 4 5 6 7 8\n")) +
                                "</nfgfile>";
  // The game comes first and is good, so the failure arises only after it was read. A reader that
  // replaced the document's game as it went along would be caught.
  auto withProfile = [&](const std::string &p_game, const std::string &p_profile) {
    return "<game>" + p_game + "<analysis type=\"list\">" + p_profile + "</analysis></game>";
  };
  std::vector<std::pair<std::string, std::string>> cases = {
      {"empty file", ""},
      {"no XML", "EFG 2 R"},
      {"a plain game file", GameText(TwoByTwoTree())},
      {"an opening bracket", "<"},
      {"no game element", "<zelvon:document><numbers decimals=\"3\"/></zelvon:document>"},
      {"a game element elsewhere",
       "<zelvon:document><x><game>" + game + "</game></x></zelvon:document>"},
      {"no game file", "<game><analysis type=\"list\"/></game>"},
      {"an empty game file", "<game><efgfile></efgfile></game>"},
      {"a game file of nothing but blanks", "<game><efgfile>  \n </efgfile></game>"},
      {"a game text that does not parse", "<game><efgfile>EFG 2 R \"x\" { </efgfile></game>"},
      {"a table text that does not parse", "<game>" + game + "<nfgfile>NFG 1 R</nfgfile></game>"},
      {"a game text with markup inside", "<game><efgfile>EFG <b>2</b> R</efgfile></game>"},
      {"a value that is no number",
       withProfile(game, "<profile type=\"behav\">1,0,abc,1</profile>")},
      {"nan", withProfile(game, "<profile type=\"behav\">nan,0,1,0</profile>")},
      {"a zero denominator", withProfile(game, "<profile type=\"behav\">1/0,0,1,0</profile>")},
      {"a behaviour profile of a table",
       withProfile(tableGame, "<profile type=\"behav\">1,0,1,0</profile>")},
      {"a mixed profile of a tree without strategies",
       withProfile(game, "<profile type=\"mixed\">1,0,1,0</profile>")},
      {"nesting beyond any workbook",
       [] {
         std::string deep;
         for (int i = 0; i < 200000; i++) {
           // The /> stands inside a quoted attribute value and closes nothing, so each round opens
           // one more level and the text ends 200000 levels deep.
           deep += "<a x=\"/>\">";
         }
         return "<game>" + deep;
       }()},
  };
  // Every truncation of a good workbook before its last end tag.
  const size_t end = good.rfind("</zelvon:document>");
  // Cuts are taken every 97 bytes, starting with the empty text, which keeps the number of loads
  // small.
  for (size_t cut = 0; cut < end; cut += 97) {
    cases.emplace_back("cut at " + std::to_string(cut), good.substr(0, cut));
  }
  // Five characters of the end tag remain, so the game is complete but the document element is
  // never closed.
  cases.emplace_back("cut in the last end tag", good.substr(0, end + 5));

  zlwGameDocument *doc = FilledDocument(HostileTree());
  doc->SetSelectNode(doc->GetGame()->GetRoot()->GetChild(2));
  // Undoing before the state is recorded makes whatever can then be redone part of what a failed
  // load must keep.
  doc->Undo();
  doc->SetFilename("mine.zlw");
  const std::string before = State(*doc);
  // Address and game handle are kept beside the text, since a list or game replaced by an equal
  // one would give the same text.
  const zlwAnalysisOutput *list = &doc->GetProfiles(1);
  const Game gameBefore = doc->GetGame();
  for (const auto &c : cases) {
    // One document goes through all cases with a snapshot requested, so a failed load must not add
    // to the history either, and damage would show at the case that did it.
    EXPECT_FALSE(LoadText(*doc, c.second, true)) << c.first;
    EXPECT_EQ(State(*doc), before) << c.first;
  }
  EXPECT_FALSE(doc->LoadDocument("/nonexistent/zelvon/workbook.zlw", true));
  EXPECT_EQ(State(*doc), before);
  EXPECT_EQ(&doc->GetProfiles(1), list);
  EXPECT_EQ(doc->GetGame(), gameBefore);
  // The file name is not part of State, so it is checked on its own.
  EXPECT_EQ(doc->GetFilename(), "mine.zlw");
}

TEST_F(WorkbookTest, LoadingReplacesGameListsAndStyle) {
  const std::string text = WorkbookText(*FilledDocument(DominatedTree()));
  // Selection, elimination level and file name are set first so that the load has something to
  // reset or to keep.
  zlwGameDocument *doc = NewDocument(HostileTree());
  doc->SetSelectNode(doc->GetGame()->GetRoot());
  doc->SetBehavElimStrength(false);
  doc->NextBehavElimLevel();
  doc->SetModified(false);
  doc->SetFilename("other.zlw");
  ASSERT_TRUE(LoadText(*doc, text, false));
  EXPECT_EQ(WorkbookText(*doc), text);
  EXPECT_FALSE(doc->GetSelectNode()) << "the node belonged to the game let go";
  // The level belongs to the old game and starts again at 1, while the choice of weak elimination
  // is a setting of the document and stays. The next step then finds an action to remove in the
  // new game, leaving one.
  EXPECT_EQ(doc->GetBehavElimLevel(), 1);
  EXPECT_TRUE(doc->NextBehavElimLevel()) << "weak elimination still";
  EXPECT_EQ(doc->GetEfgSupport().NumActions(2, 1), 1);
  EXPECT_EQ(doc->GetFilename(), "other.zlw");
  // Cleared again so that the check after the second load concerns that load alone.
  doc->SetModified(false);
  ASSERT_TRUE(LoadText(*doc, text, false));
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->GetStyle().GetFont().GetFaceName(), "Serif");
}

TEST_F(WorkbookTest, LoadingRecordsASnapshotOnRequest) {
  const std::string text = WorkbookText(*FilledDocument(TwoByTwoTree()));
  // A new document about to show a workbook starts its history with it.
  zlwGameDocument *opened = NewTreeDocument();
  ASSERT_TRUE(LoadText(*opened, text, true));
  EXPECT_FALSE(opened->CanUndo());
  EXPECT_EQ(WorkbookText(*opened), text);

  zlwGameDocument *quiet = NewTreeDocument();
  ASSERT_TRUE(LoadText(*quiet, text, false));
  EXPECT_FALSE(quiet->CanUndo());
  // Undo without history must do nothing rather than fail.
  quiet->Undo();
  EXPECT_EQ(WorkbookText(*quiet), text) << "nothing to undo";

  // With a history, the loaded state is one more step.
  zlwGameDocument *edited = NewTreeDocument();
  // The player is added to the game directly; the Commit is what makes it a step in the history.
  // That earlier step is what sets this document apart from the first one, where the same request
  // leaves nothing to undo.
  edited->GetGame()->NewPlayer()->SetLabel("New");
  zlwDocumentEdit(edited, ZLW_DOC_MODIFIED_GAME).Commit();
  const std::string edit = WorkbookText(*edited);
  ASSERT_TRUE(LoadText(*edited, text, true));
  // One undo must lead to the edited state, not past it to the new document, and one redo back to
  // the loaded workbook.
  edited->Undo();
  EXPECT_EQ(WorkbookText(*edited), edit);
  edited->Redo();
  EXPECT_EQ(WorkbookText(*edited), text);
}

} // namespace
