// The node properties dialog: the sets a node may move into, the note on
// roots of the tree and of subgames, the outcome entries, and the answers.

#include "dltest_util.h"
#include "efg_test_games.h"
#include "gui/dleditnode.h"
#include "gui/textconv.h"

#include <wx/textctrl.h>

namespace {

using namespace Zelvon;
using dltest::Choose;
using dltest::Entries;

// Opens the node properties dialog over a single node and reads back what it offers. Each test
// starts with Open, which fills the two list pointers; the helpers then read entries or make a
// choice, and the dialog's getters give the answer for that choice. The dialog is never shown
// modally, so the tests run straight through without a user.
class EditNodeDialogTest : public zlwtest::DocumentTest {
protected:
  // The two lists are told apart by position alone: the first found is the information sets, the
  // second the outcomes, so swapping them in the dialog breaks every test here. Each call builds a
  // new dialog and destroys the former one, so list pointers taken earlier no longer hold.
  void Open(const GameNode &p_node) {
    m_dialog = std::make_unique<dialogEditNode>(nullptr, p_node);
    const auto choices = dltest::FindAll<zlwListChoice>(m_dialog.get());
    ASSERT_EQ(choices.size(), 2u);
    m_infosets = choices[0];
    m_outcomes = choices[1];
  }
  // Picks the note by its opening words, not by its place. An empty result means that no note is
  // shown, and comparing the whole vector also catches two notes at once.
  std::vector<wxString> Note() const {
    std::vector<wxString> notes;
    for (const wxString &text : dltest::StaticTexts(m_dialog.get())) {
      if (text.StartsWith("This is")) {
        notes.push_back(text);
      }
    }
    return notes;
  }

  std::unique_ptr<dialogEditNode> m_dialog;
  // These point at children of m_dialog and live only as long as it does.
  zlwListChoice *m_infosets = nullptr, *m_outcomes = nullptr;
};

TEST_F(EditNodeDialogTest, ADecisionNodeIsOfferedEverySetWithItsNumberOfActions) {
  const Game game = dlfixtures::MarketTree();
  const GameNode root = game->GetRoot();
  struct Case {
    GameNode node;
    std::vector<wxString> entries;
    int selection;
  };
  // The expected selection is a position in the list, where entry 0 is always the new set. Player
  // 2's node has two actions, so both two-action sets fit, and its own set stands third, at
  // position 2.
  const std::vector<Case> cases = {
      // Player 2's node: player 1's second set has three actions.
      {root->GetChild(1)->GetChild(1),
       {"New information set", "Player 1, Infoset 1", "Player 2, Infoset 1"},
       2},
      {root->GetChild(1), {"New information set", "Player 1, Infoset 1", "Player 2, Infoset 1"}, 1},
      {root->GetChild(2)->GetChild(2), {"New information set", "Player 1, Infoset 2"}, 1},
      // A chance node is offered chance sets only.
      {root, {"New information set", "Chance infoset 1"}, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.selection);
    Open(c.node);
    EXPECT_EQ(Entries(m_infosets), c.entries);
    EXPECT_EQ(m_infosets->GetSelection(), c.selection);
    EXPECT_TRUE(m_infosets->IsEnabled());
    // With nothing chosen yet, the preselected entry has to lead back to the node's own set, or
    // accepting the dialog unchanged would move the node.
    EXPECT_EQ(m_dialog->GetInfoset(), c.node->GetInfoset());
  }

  // The answer follows the current selection: entry 0 gives a null set, and entry 1 gives a set of
  // the other player, since only the number of actions has to match.
  Open(root->GetChild(1)->GetChild(1));
  Choose(m_infosets, 0);
  EXPECT_FALSE(m_dialog->GetInfoset());
  Choose(m_infosets, 1);
  EXPECT_EQ(m_dialog->GetInfoset(), game->GetPlayer(1)->GetInfoset(1));
}

TEST_F(EditNodeDialogTest, AChanceNodeIsOfferedTheChanceSetsOfItsNumberOfActions) {
  Game game = new GameRep();
  game->NewPlayer();
  const GameNode root = game->GetRoot();
  // Chance sets 1, 2 and 3 get two, three and two actions. Set 2 drops out for a node with two, so
  // set 3 stands at position 2 and the list position no longer equals the set number. The last
  // move gives player 1 a set of two actions, which must stay out although its size fits.
  root->AppendMove(game->GetChance(), 2);
  root->GetChild(1)->AppendMove(game->GetChance(), 3);
  root->GetChild(2)->AppendMove(game->GetChance(), 2);
  root->GetChild(2)->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
  Open(root->GetChild(2));
  EXPECT_EQ(Entries(m_infosets),
            (std::vector<wxString>{"New information set", "Chance infoset 1", "Chance infoset 3"}));
  EXPECT_EQ(m_infosets->GetSelection(), 2);
}

TEST_F(EditNodeDialogTest, ATerminalNodeHasNoSetToChoose) {
  const Game game = dlfixtures::MarketTree();
  Open(game->GetRoot()->GetChild(1)->GetChild(1)->GetChild(1));
  EXPECT_EQ(Entries(m_infosets), (std::vector<wxString>{"(none)"}));
  EXPECT_EQ(m_infosets->GetSelection(), 0);
  EXPECT_FALSE(m_infosets->IsEnabled());
  EXPECT_FALSE(m_dialog->GetInfoset());
  EXPECT_TRUE(Note().empty());
}

TEST_F(EditNodeDialogTest, TheNoteTellsTheRootOfTheTreeAndOfAProperSubgame) {
  const Game game = dlfixtures::MarketTree();
  const GameNode root = game->GetRoot();
  Open(root);
  EXPECT_EQ(Note(), (std::vector<wxString>{"This is the root node of the tree"}));
  // After "low" and "wait" the node is alone in its set and only terminal nodes follow, so its
  // subtree cuts through no information set.
  Open(root->GetChild(2)->GetChild(2));
  EXPECT_EQ(Note(), (std::vector<wxString>{"This is the root of a proper subgame"}));
  // A member of a set of two, and a node whose set reaches outside its subtree.
  Open(root->GetChild(1));
  EXPECT_TRUE(Note().empty());
  Open(root->GetChild(2));
  EXPECT_TRUE(Note().empty());
}

TEST_F(EditNodeDialogTest, OutcomeEntriesShowLabelsAndPayoffsAsEntered) {
  const Game game = dlfixtures::MarketTree();
  const GameNode root = game->GetRoot();
  // This node carries outcome 3. With "(null)" at position 0, an outcome's position equals its
  // number. Payoffs keep their written form, 1/2 beside 0.5, and the unlabelled outcome 2 leaves
  // two spaces after its colon.
  Open(root->GetChild(1)->GetChild(2)->GetChild(1));
  EXPECT_EQ(Entries(m_outcomes),
            (std::vector<wxString>{"(null)", "1: Deal (3, 1)", "2:  (0, 0)", "3: Win (1/2, 2)",
                                   "4: Tie (0.5, 0.5)", "5: Lose (-1, 1)"}));
  EXPECT_EQ(m_outcomes->GetSelection(), 3);
  EXPECT_EQ(m_dialog->GetOutcome(), 3);

  // A node without an outcome selects "(null)", which is returned as 0.
  Open(root->GetChild(2)->GetChild(2)->GetChild(2));
  EXPECT_EQ(m_outcomes->GetSelection(), 0);
  EXPECT_EQ(m_dialog->GetOutcome(), 0);
  Choose(m_outcomes, 4);
  EXPECT_EQ(m_dialog->GetOutcome(), 4);
}

// Players 1 to 3 show their payoffs, more players ",...", and a game of
// fewer than two players shows what it has.
TEST_F(EditNodeDialogTest, OutcomeEntriesShowThePayoffsOfAtMostThreePlayers) {
  // Each player's payoff is the player's own number, so a payoff left out or out of order shows in
  // the entry.
  auto game = [](int p_players) {
    Game game = new GameRep();
    for (int pl = 1; pl <= p_players; pl++) {
      game->NewPlayer();
    }
    GameOutcome outcome = game->NewOutcome();
    outcome->SetLabel("Tie");
    for (int pl = 1; pl <= p_players; pl++) {
      outcome->SetPayoff(pl, std::to_string(pl));
    }
    return game;
  };
  const std::vector<std::pair<int, wxString>> cases = {
      {0, "1: Tie ()"}, {1, "1: Tie (1)"}, {3, "1: Tie (1, 2, 3)"}, {5, "1: Tie (1, 2, 3,...)"}};
  for (const auto &[players, entry] : cases) {
    Open(game(players)->GetRoot());
    EXPECT_EQ(Entries(m_outcomes)[1], entry);
  }
  // Four players is the smallest game past the limit of three.
  Open(dlfixtures::FourPlayerTree()->GetRoot());
  EXPECT_EQ(Entries(m_outcomes)[1], "1: Tie (1, 1, 1,...)");
}

TEST_F(EditNodeDialogTest, TheLabelFieldShowsAndReturnsTheLabelAsText) {
  const Game game = dlfixtures::MarketTree();
  Open(game->GetRoot()->GetChild(2));
  const auto fields = dltest::FindAll<wxTextCtrl>(m_dialog.get());
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0]->GetValue(), "answer");
  EXPECT_EQ(m_dialog->GetTitle(), "Node properties");
  // The label holds a letter outside ASCII, an ampersand that could be taken for a mnemonic, and
  // angle brackets that could be taken for markup. All have to come back unchanged, the letter as
  // the two UTF-8 bytes C3 BC.
  fields[0]->SetValue(wxString::FromUTF8("Zürich & <Co>"));
  EXPECT_EQ(m_dialog->GetNodeName(), "Z\xc3\xbcrich & <Co>");
  // The dialog itself changes nothing.
  EXPECT_EQ(game->GetRoot()->GetChild(2)->GetLabel(), "answer");
}

// A chain of 50000 moves of one player, each with an outcome beside it.
TEST_F(EditNodeDialogTest, ManySetsAndOutcomesAreListedInOnePass) {
  const int moves = 50000;
  const Game game = efgtest::Chain(moves, true);
  Open(game->GetRoot());
  // One entry per set plus the new-set entry gives 50001. The root is in set 1, hence selection 1,
  // and the last outcome stands at position 50000.
  EXPECT_EQ(m_infosets->GetCount(), static_cast<unsigned>(moves + 1));
  EXPECT_EQ(m_infosets->GetSelection(), 1);
  EXPECT_EQ(m_outcomes->GetCount(), static_cast<unsigned>(moves + 1));
  EXPECT_EQ(m_outcomes->GetString(moves), "50000:  (0)");
}

} // namespace
