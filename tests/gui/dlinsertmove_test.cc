// The insert-move dialog: its entries over small games, how the spin
// control follows the chosen set, and the one answer that adds a player.

#include "dltest_util.h"
#include "efg_test_games.h"
#include "gui/dlinsertmove.h"

#include <wx/spinctrl.h>

namespace {

using namespace Zelvon;
using dltest::Choose;
using dltest::Entries;

// Drives the insert-move dialog as a user would: a choice of player rebuilds the list of sets, and
// a choice of set governs the spin control. Open comes first and looks up the three controls; the
// tests then choose entries and ask the dialog for player, set and number of actions. The game is
// read through the document, because asking for a new player changes it.
class InsertMoveDialogTest : public zlwtest::DocumentTest {
protected:
  // Controls are found by type, the lists also by order: players first, sets second. The count
  // checks stop a wrong index from being used when the dialog gains or loses a control.
  void Open(const Game &p_game) {
    m_doc = NewDocument(p_game);
    m_dialog = std::make_unique<zlwInsertMoveDialog>(nullptr, m_doc);
    const auto choices = dltest::FindAll<zlwListChoice>(m_dialog.get());
    ASSERT_EQ(choices.size(), 2u);
    m_players = choices[0];
    m_infosets = choices[1];
    const auto spins = dltest::FindAll<wxSpinCtrl>(m_dialog.get());
    ASSERT_EQ(spins.size(), 1u);
    m_actions = spins[0];
  }
  Game GetGame() const { return m_doc->GetGame(); }

  zlwGameDocument *m_doc = nullptr;
  std::unique_ptr<zlwInsertMoveDialog> m_dialog;
  zlwListChoice *m_players = nullptr, *m_infosets = nullptr;
  wxSpinCtrl *m_actions = nullptr;
};

TEST_F(InsertMoveDialogTest, PlayerEntriesNameEachPlayerByLabelOrNumber) {
  Open(dlfixtures::MarketTree());
  EXPECT_EQ(m_dialog->GetTitle(), "Insert Move");
  EXPECT_EQ(Entries(m_players),
            (std::vector<wxString>{"Insert move for the chance player", "Insert move for Buyer",
                                   "Insert move for player 2", "Insert move for a new player"}));
  // Chance stands at position 0, so a player's position equals the player's number, and the first
  // player is preselected. The new player comes last.
  EXPECT_EQ(m_players->GetSelection(), 1);
}

TEST_F(InsertMoveDialogTest, SetEntriesDescribeTheSetsOfTheChosenPlayer) {
  Open(dlfixtures::MarketTree());
  // Indexed by position in the player list: chance, Buyer, player 2, new player. A set without a
  // label is named by its number, and a new player has no sets to offer.
  const std::vector<std::vector<wxString>> expected = {
      {"at a new information set", "at information set nature (2 actions, 1 member node)"},
      {"at a new information set", "at information set Offer (2 actions, 2 member nodes)",
       "at information set 2 (3 actions, 1 member node)"},
      {"at a new information set", "at information set 1 (2 actions, 3 member nodes)"},
      {"at a new information set"}};
  // The first list is there before any choice; then each choice rebuilds it.
  EXPECT_EQ(Entries(m_infosets), expected[1]);
  // Player 1 is already selected on opening, so the order starts elsewhere: every choice then
  // changes the player, and the last one has to restore the first list.
  for (int position : {0, 3, 2, 1}) {
    SCOPED_TRACE(position);
    Choose(m_players, position);
    EXPECT_EQ(Entries(m_infosets), expected[position]);
    EXPECT_EQ(m_infosets->GetSelection(), 0);
  }
}

TEST_F(InsertMoveDialogTest, ASetOfOneActionAndOneMemberIsWrittenInTheSingular) {
  Game game = new GameRep();
  GamePlayer player = game->NewPlayer();
  // A move with a single action, which the market tree does not have, makes both counts in the
  // entry 1.
  GameInfoset one = game->GetRoot()->AppendMove(player, 1);
  one->SetLabel("only");
  Open(game);
  EXPECT_EQ(Entries(m_infosets)[1], "at information set only (1 action, 1 member node)");
}

TEST_F(InsertMoveDialogTest, AnExistingSetFixesTheNumberOfActions) {
  Open(dlfixtures::MarketTree());
  const GamePlayer buyer = GetGame()->GetPlayer(1);
  EXPECT_TRUE(m_actions->IsEnabled());
  EXPECT_EQ(m_actions->GetValue(), 2);
  EXPECT_FALSE(m_dialog->GetInfoset());

  // Entry 2 is Buyer's second set, with three actions. A move at an existing set must have that
  // set's actions, hence the disabled control.
  Choose(m_infosets, 2);
  EXPECT_FALSE(m_actions->IsEnabled());
  EXPECT_EQ(m_actions->GetValue(), 3);
  EXPECT_EQ(m_dialog->GetInfoset(), buyer->GetInfoset(2));
  EXPECT_EQ(m_dialog->GetActions(), 3);

  // Back to a new set: enabled, with the set's number still in it.
  Choose(m_infosets, 0);
  EXPECT_TRUE(m_actions->IsEnabled());
  EXPECT_EQ(m_actions->GetValue(), 3);
  EXPECT_FALSE(m_dialog->GetInfoset());
  m_actions->SetValue(7);
  EXPECT_EQ(m_dialog->GetActions(), 7);

  // The set's own number counts, whatever the control shows.
  Choose(m_infosets, 1);
  // Code can set a disabled control, which puts 9 in it while the set has 2 actions; the answer
  // has to come from the set.
  m_actions->SetValue(9);
  EXPECT_EQ(m_dialog->GetActions(), 2);

  // Another player: a new set again, the control enabled with its value.
  Choose(m_players, 2);
  EXPECT_EQ(m_infosets->GetSelection(), 0);
  EXPECT_TRUE(m_actions->IsEnabled());
  EXPECT_FALSE(m_dialog->GetInfoset());

  // Chance sets work like those of players, and the player answered is the game's chance player,
  // not a new one.
  Choose(m_players, 0);
  Choose(m_infosets, 1);
  EXPECT_EQ(m_dialog->GetInfoset(), GetGame()->GetChance()->GetInfoset(1));
  EXPECT_EQ(m_dialog->GetPlayer(), GetGame()->GetChance());
}

TEST_F(InsertMoveDialogTest, OnlyTheNewPlayerEntryAddsAPlayerOnEveryAsk) {
  Open(dlfixtures::MarketTree());
  EXPECT_EQ(m_dialog->GetPlayer(), GetGame()->GetPlayer(1));
  Choose(m_players, 2);
  EXPECT_EQ(m_dialog->GetPlayer(), GetGame()->GetPlayer(2));
  EXPECT_EQ(GetGame()->NumPlayers(), 2);

  // Choosing the entry, and asking for the set or the number of actions, leaves the game at two
  // players.
  Choose(m_players, 3);
  m_actions->SetValue(4);
  EXPECT_FALSE(m_dialog->GetInfoset());
  EXPECT_EQ(m_dialog->GetActions(), 4);
  EXPECT_EQ(GetGame()->NumPlayers(), 2);

  // Only this call adds the player, and each further call adds another: the count goes from 2 to 3
  // here and to 4 below. Code that uses the dialog has to ask once and keep the answer.
  const GamePlayer added = m_dialog->GetPlayer();
  ASSERT_EQ(GetGame()->NumPlayers(), 3);
  EXPECT_EQ(added, GetGame()->GetPlayer(3));
  EXPECT_EQ(added->GetLabel(), "Player 3");
  EXPECT_EQ(m_dialog->GetPlayer()->GetLabel(), "Player 4");
  EXPECT_EQ(GetGame()->NumPlayers(), 4);
}

TEST_F(InsertMoveDialogTest, AGameWithoutPlayersOffersTheNewPlayerFirst) {
  Open(new GameRep());
  EXPECT_EQ(Entries(m_players), (std::vector<wxString>{"Insert move for the chance player",
                                                       "Insert move for a new player"}));
  // Position 1 is preselected here too, but without players it is the new-player entry, so
  // accepting the dialog unchanged creates "Player 1".
  EXPECT_EQ(m_players->GetSelection(), 1);
  EXPECT_EQ(Entries(m_infosets), (std::vector<wxString>{"at a new information set"}));
  EXPECT_FALSE(m_dialog->GetInfoset());
  EXPECT_EQ(m_dialog->GetActions(), 2);
  EXPECT_EQ(m_dialog->GetPlayer()->GetLabel(), "Player 1");
}

// A chain of 50000 moves of one player: every set is listed once.
TEST_F(InsertMoveDialogTest, APlayerOfManySetsIsListedInOnePass) {
  const int sets = 50000;
  const Game game = efgtest::Chain(sets);
  const GamePlayer player = game->GetPlayer(1);
  Open(game);
  // One entry per set plus the new-set entry at position 0, so the position of a set is its number
  // up to the last one, 50000.
  ASSERT_EQ(m_infosets->GetCount(), static_cast<unsigned>(sets + 1));
  EXPECT_EQ(m_infosets->GetString(sets), "at information set 50000 (2 actions, 1 member node)");
  // The far end of the list must still lead to the right set, not just show the right text.
  Choose(m_infosets, sets);
  EXPECT_EQ(m_dialog->GetInfoset(), player->GetInfoset(sets));
}

} // namespace
