// The game properties dialog: title and comment as fields, and the facts
// about the game below them.

#include "dltest_util.h"
#include "gui/dlgameprop.h"

#include <wx/textctrl.h>

namespace {

using namespace Zelvon;

// Shows the properties dialog over a document made from a given game. Open puts the game and file
// name into the document before the dialog is built, Facts reads the lines under the fields, and
// the tests compare these as whole lists, so order and number of lines count as well.
class GamePropertiesDialogTest : public zlwtest::DocumentTest {
protected:
  // The returned reference is good until the next Open, which replaces the dialog.
  zlwGamePropertiesDialog &Open(const Game &p_game, const wxString &p_filename = wxString()) {
    m_doc = NewDocument(p_game);
    m_doc->SetFilename(p_filename);
    m_dialog = std::make_unique<zlwGamePropertiesDialog>(nullptr, m_doc);
    return *m_dialog;
  }
  // The static texts below the two fields.
  std::vector<wxString> Facts() const {
    std::vector<wxString> texts = dltest::StaticTexts(m_dialog.get());
    // The first two static texts are the captions of the title and comment fields. A further
    // caption in the dialog would need this count raised.
    texts.erase(texts.begin(), texts.begin() + 2);
    return texts;
  }

  zlwGameDocument *m_doc = nullptr;
  std::unique_ptr<zlwGamePropertiesDialog> m_dialog;
};

TEST_F(GamePropertiesDialogTest, ATreeGameHasFourFacts) {
  Game game = new GameRep();
  game->NewPlayer();
  game->NewPlayer();
  // A tree without moves or outcomes counts as constant-sum and of perfect recall, and an empty
  // file name still gets its line.
  Open(game);
  EXPECT_EQ(dltest::StaticTexts(m_dialog.get())[0], "Title");
  EXPECT_EQ(Facts(), (std::vector<wxString>{"Filename: ", "Number of players: 2",
                                            "This is a constant-sum game",
                                            "This is a game of perfect recall"}));
  // The ampersand in the path has to show as itself and not mark a mnemonic. The game is not
  // constant-sum: "Deal" pays 3 + 1 = 4 in total, outcome 2 pays 0.
  Open(dlfixtures::MarketTree(), "/tmp/a & b.zlw");
  EXPECT_EQ(Facts(), (std::vector<wxString>{"Filename: /tmp/a & b.zlw", "Number of players: 2",
                                            "This is not a constant-sum game",
                                            "This is a game of perfect recall"}));
}

TEST_F(GamePropertiesDialogTest, ATableGameHasNoPerfectRecallLine) {
  // The payoffs come in pairs, one for each of the four cells, and every pair adds up to 0. Recall
  // has no meaning without a tree, so its line is left out.
  Open(zlwtest::ReadGameText("NFG 1 R \"Pennies\" { \"1\" \"2\" } { 2 2 }\n"
                             "1 -1 -1 1 -1 1 1 -1\n"));
  EXPECT_EQ(Facts(), (std::vector<wxString>{"Filename: ", "Number of players: 2",
                                            "This is a constant-sum game"}));
}

// Player 1's second set holds nodes after both of player 1's first actions.
TEST_F(GamePropertiesDialogTest, AForgetfulPlayerBreaksPerfectRecall) {
  Open(zlwtest::ReadGameText("EFG 2 R \"Forgetful\" { \"1\" }\n\"\"\n\n"
                             "p \"\" 1 1 \"\" { \"L\" \"R\" } 0\n"
                             "p \"\" 1 2 \"\" { \"l\" \"r\" } 0\n"
                             "t \"\" 1 \"\" { 1 }\n"
                             "t \"\" 2 \"\" { 0 }\n"
                             "p \"\" 1 2 \"\" { \"l\" \"r\" } 0\n"
                             "t \"\" 3 \"\" { 0 }\n"
                             "t \"\" 4 \"\" { 2 }\n"));
  // The recall line is the last fact, and the number of players comes second, after the file name.
  EXPECT_EQ(Facts().back(), "This is not a game of perfect recall");
  EXPECT_EQ(Facts()[1], "Number of players: 1");
}

TEST_F(GamePropertiesDialogTest, TitleAndCommentAreReturnedAsTyped) {
  Game game = dlfixtures::MarketTree();
  // The game holds the title as UTF-8 bytes, which the dialog has to decode.
  game->SetTitle("M\xc3\xa4rkte");
  zlwGamePropertiesDialog &dialog = Open(game);
  const auto fields = dltest::FindAll<wxTextCtrl>(&dialog);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_TRUE(fields[1]->IsMultiLine());
  EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("M\xc3\xa4rkte"));
  EXPECT_EQ(dialog.GetComment(), "A market\nof two");
  fields[0]->SetValue("New title");
  // Line breaks, the empty line among them, must survive the trip through the multi-line field.
  fields[1]->SetValue("one\ntwo\n\nfour");
  EXPECT_EQ(dialog.GetTitle(), "New title");
  EXPECT_EQ(dialog.GetComment(), "one\ntwo\n\nfour");
  // The dialog itself changes nothing.
  EXPECT_EQ(game->GetComment(), "A market\nof two");
}

} // namespace
