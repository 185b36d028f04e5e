// The reveal-move dialog: one ticked box per player, in the player's
// colour, and the ticked players as the answer.

#include "dltest_util.h"
#include "gui/dlreveal.h"

#include <wx/checkbox.h>

namespace {

using namespace Zelvon;

// Builds the reveal-move dialog on small games and reads it from both sides: the tick boxes it
// shows and the players it returns. Open() must come first in each test, as it makes the document,
// then the dialog, then collects the boxes in creation order, which is player order here. The box
// pointers belong to the dialog and are valid only while it lives. Answer() turns the returned
// players into their numbers, so that a test can compare plain lists.
class RevealMoveDialogTest : public zlwtest::DocumentTest {
protected:
  void Open(const Game &p_game) {
    m_doc = NewDocument(p_game);
    m_dialog = std::make_unique<zlwRevealMoveDialog>(nullptr, m_doc);
    m_boxes = dltest::FindAll<wxCheckBox>(m_dialog.get());
  }
  std::vector<int> Answer() const {
    std::vector<int> numbers;
    const Array<GamePlayer> players = m_dialog->GetPlayers();
    for (int i = 1; i <= players.Length(); i++) {
      numbers.push_back(players[i]->GetNumber());
    }
    return numbers;
  }

  zlwGameDocument *m_doc = nullptr;
  std::unique_ptr<zlwRevealMoveDialog> m_dialog;
  std::vector<wxCheckBox *> m_boxes;
};

TEST_F(RevealMoveDialogTest, EveryPlayerHasATickedBoxInItsColour) {
  Game game = dlfixtures::MarketTree();
  game->NewPlayer()->SetLabel("Tom & Jerry");
  Open(game);
  ASSERT_EQ(m_boxes.size(), 3u);
  const std::vector<wxString> labels = {"Buyer", "Player 2", "Tom & Jerry"};
  for (int pl = 1; pl <= 3; pl++) {
    wxCheckBox *box = m_boxes[pl - 1];
    // An ampersand marks a shortcut in a label and GetLabelText() strips such marks, so "Tom &
    // Jerry" comes back whole only if the dialog escaped it.
    EXPECT_EQ(box->GetLabelText(), labels[pl - 1]);
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(box->GetForegroundColour(), m_doc->GetStyle().GetPlayerColor(pl));
  }
  EXPECT_EQ(m_boxes[0]->GetForegroundColour(), wxColour(255, 0, 0));
  EXPECT_EQ(m_boxes[1]->GetForegroundColour(), wxColour(0, 0, 255));
}

TEST_F(RevealMoveDialogTest, TheAnswerIsTheTickedPlayersInOrder) {
  Game game = dlfixtures::MarketTree();
  game->NewPlayer();
  Open(game);
  EXPECT_EQ(Answer(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m_dialog->GetPlayers()[1], game->GetPlayer(1));
  // Boxes count from 0 and players from 1: clearing box 0 drops player 1.
  m_boxes[0]->SetValue(false);
  EXPECT_EQ(Answer(), (std::vector<int>{2, 3}));
  m_boxes[2]->SetValue(false);
  EXPECT_EQ(Answer(), (std::vector<int>{2}));
  m_boxes[1]->SetValue(false);
  EXPECT_EQ(m_dialog->GetPlayers().Length(), 0);
}

TEST_F(RevealMoveDialogTest, AGameWithoutPlayersShowsAnEmptyBox) {
  Open(new GameRep());
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_EQ(m_dialog->GetPlayers().Length(), 0);
  EXPECT_NE(dltest::Button(*m_dialog, wxID_OK), nullptr);
}

// Beyond the eight colours of the table the colours start over.
TEST_F(RevealMoveDialogTest, PlayersBeyondTheColourTableStillGetAColour) {
  Game game = new GameRep();
  for (int pl = 1; pl <= 10; pl++) {
    game->NewPlayer();
  }
  Open(game);
  ASSERT_EQ(m_boxes.size(), 10u);
  // (9 - 1) mod 8 = 0, so player 9 shares red with player 1, and player 10 blue with player 2.
  EXPECT_EQ(m_boxes[8]->GetForegroundColour(), wxColour(255, 0, 0));
  EXPECT_EQ(m_boxes[9]->GetForegroundColour(), wxColour(0, 0, 255));
  EXPECT_EQ(m_boxes[9]->GetLabelText(), "Player 10");
}

} // namespace
