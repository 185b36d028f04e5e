// The strategic panel and its toolbars: a panel per player that follows the
// players, names typed in place, new strategies, colours, the payoff line,
// the drag text of the icon, the dominance toolbar's levels and buttons,
// and the panel showing and hiding that toolbar.

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/testing.h>

#include "gui/dragtext.h"
#include "gui/edittext.h"
#include "nfgharness/nfgtest.h"

using namespace Zelvon;
using nfgharness::NfgViewTest;

namespace {

// The bitmap buttons of a player panel, left to right.
std::vector<wxBitmapButton *> Buttons(wxWindow *p_panel) {
  std::vector<wxBitmapButton *> buttons;
  for (wxWindow *child : p_panel->GetChildren()) {
    if (auto *button = dynamic_cast<wxBitmapButton *>(child)) {
      buttons.push_back(button);
    }
  }
  return buttons;
}

wxTextCtrl *Field(zlwEditableText *p_text) {
  for (wxWindow *child : p_text->GetChildren()) {
    if (auto *field = dynamic_cast<wxTextCtrl *>(child)) {
      return field;
    }
  }
  return nullptr;
}

wxStaticText *Label(zlwEditableText *p_text) {
  for (wxWindow *child : p_text->GetChildren()) {
    if (auto *label = dynamic_cast<wxStaticText *>(child)) {
      return label;
    }
  }
  return nullptr;
}

void Press(wxWindow *p_button) {
  wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, p_button->GetId());
  click.SetEventObject(p_button);
  p_button->GetEventHandler()->ProcessEvent(click);
}

class NfgPanelTest : public NfgViewTest {
protected:
  zlwTablePlayerToolbar *Players() const { return m_frame->GetPanel()->GetPlayerToolbar(); }
  zlwStrategyDominanceToolbar *Dominance() const {
    return m_frame->GetPanel()->GetDominanceToolbar();
  }
  zlwEditableText *Name(int p_player) const {
    return Players()->GetPanel(p_player)->GetPlayerLabel();
  }
  // A press on a player's name, which opens it for editing. A press soon
  // after another one on the same place would come as a double click.
  void ClickName(int p_player) {
    guitest::Settle(500);
    Click(Label(Name(p_player)), wxPoint(3, 3));
    ASSERT_TRUE(guitest::WaitFor([&] { return Name(p_player)->IsEditing(); })) << p_player;
  }
};

// Players 1 and 2 with two strategies each; 1's second strategy is strictly
// dominated, and once it is gone 2's second strategy is too.
Game TwoRounds() {
  return nfgharness::MakeTable({2, 2}, [](const std::vector<int> &s, int pl) {
    static const char *const payoffs[2][2][2] = {{{"3", "1"}, {"3", "0"}},
                                                 {{"1", "0"}, {"0", "2"}}};
    return std::string(payoffs[s[0] - 1][s[1] - 1][pl - 1]);
  });
}

} // namespace

TEST_F(NfgPanelTest, ThereIsAPanelPerPlayerInPlayerOrderFollowingThePlayers) {
  Open(nfgharness::ThreePlayers());
  ASSERT_EQ(Players()->NumPanels(), 3);
  for (int player = 1; player <= 3; player++) {
    zlwTablePlayerPanel *panel = Players()->GetPanel(player);
    EXPECT_EQ(panel->GetPlayer(), player);
    EXPECT_EQ(Name(player)->GetValue(), std::to_string(player));
    EXPECT_EQ(Label(Name(player))->GetForegroundColour(), m_doc->GetStyle().GetPlayerColor(player));
    // Icon, new strategy, colour.
    EXPECT_EQ(Buttons(panel).size(), 2u);
    EXPECT_FALSE(panel->GetPayoffLine()->IsShown());
  }
  GetGame()->NewPlayer();
  m_doc->UpdateViews(ZLW_DOC_MODIFIED_GAME);
  ASSERT_EQ(Players()->NumPanels(), 4);
  EXPECT_EQ(Players()->GetPanel(4)->GetPlayer(), 4);
  EXPECT_GT(Players()->GetPanel(4)->GetPosition().y, Players()->GetPanel(3)->GetPosition().y);
  m_doc->Undo();
  EXPECT_EQ(Players()->NumPanels(), 3);
  EXPECT_EQ(Players()->GetSizer()->GetItemCount(), 3u);
}

TEST_F(NfgPanelTest, AStrategicFormOfATreeOffersNoNewStrategy) {
  Open(zlwtest::TwoByTwoTree());
  ASSERT_EQ(Players()->NumPanels(), 2);
  EXPECT_EQ(Buttons(Players()->GetPanel(1)).size(), 1u);
}

TEST_F(NfgPanelTest, TheNewStrategyButtonAddsAStrategyNamedByItsNumber) {
  Open(nfgharness::TwoByTwo());
  // A payoff being typed is stored first, as its own change.
  ClickCell(Payoffs(), {0, 0});
  Type("8");
  BeforeEdit();
  EXPECT_EQ(m_doc->NumProfileLists(), 1);
  m_updates = m_recorder->m_updates;
  Click(Buttons(Players()->GetPanel(1))[0], wxPoint(4, 4));
  EXPECT_EQ(Payoffs()->GetCellValue({0, 0}), "8");
  ASSERT_EQ(GetGame()->GetPlayer(1)->NumStrategies(), 3);
  EXPECT_EQ(GetGame()->GetPlayer(1)->GetStrategy(3)->GetLabel(), "3");
  EXPECT_EQ(Payoffs()->GetNumberRows(), 3);
  EXPECT_EQ(RowHeaders()->GetCellValue({2, 0}), "3");
  EXPECT_EQ(m_recorder->m_updates - m_updates, 2);

  BeforeEdit();
  Press(Buttons(Players()->GetPanel(2))[0]);
  EXPECT_EQ(GetGame()->GetPlayer(2)->GetStrategy(3)->GetLabel(), "3");
  ExpectOneChange(nfgharness::GameOrPayoffs);
}

TEST_F(NfgPanelTest, ANameIsTypedInPlaceAndStoredWithEnterOrDiscardedWithEscape) {
  Open(nfgharness::TwoByTwo());
  BeforeEdit();
  ClickName(1);
  EXPECT_EQ(m_recorder->m_updates, m_updates);
  Type("Carol & Dave");
  Key(WXK_RETURN);
  ASSERT_TRUE(
      guitest::WaitFor([&] { return GetGame()->GetPlayer(1)->GetLabel() == "Carol & Dave"; }));
  EXPECT_FALSE(Name(1)->IsEditing());
  EXPECT_EQ(Label(Name(1))->GetLabelText(), "Carol & Dave");
  ExpectOneChange(nfgharness::LabelsOrViews);

  // Enter on an unchanged name is still one change.
  BeforeEdit();
  ClickName(2);
  Key(WXK_RETURN);
  ASSERT_TRUE(guitest::WaitFor([&] { return m_recorder->m_updates > m_updates; }));
  EXPECT_EQ(GetGame()->GetPlayer(2)->GetLabel(), "Bob");
  ExpectOneChange(nfgharness::LabelsOrViews);

  // Escape records nothing.
  BeforeEdit();
  ClickName(2);
  Type("Eve");
  Key(WXK_ESCAPE);
  EXPECT_FALSE(Name(2)->IsEditing());
  EXPECT_EQ(Name(2)->GetValue(), "Bob");
  guitest::Settle(50);
  ExpectNoChange();
}

TEST_F(NfgPanelTest, OpeningAnotherNameOrAnyCommitStoresTheNameBeingTyped) {
  Open(nfgharness::TwoByTwo());
  ClickName(1);
  Type("Ann");
  BeforeEdit();
  ClickName(2);
  EXPECT_FALSE(Name(1)->IsEditing());
  EXPECT_EQ(GetGame()->GetPlayer(1)->GetLabel(), "Ann");
  ExpectOneChange(nfgharness::LabelsOrViews);

  Type("Ben");
  BeforeEdit();
  m_doc->PostPendingChanges();
  EXPECT_EQ(GetGame()->GetPlayer(2)->GetLabel(), "Ben");
  ExpectOneChange(nfgharness::LabelsOrViews);
  // Nothing open: nothing to store.
  BeforeEdit();
  m_doc->PostPendingChanges();
  ExpectNoChange();
}

TEST_F(NfgPanelTest, AnUpdateDuringAnEditKeepsWhatIsBeingTyped) {
  Open(nfgharness::TwoByTwo());
  ClickName(1);
  Type("Zo");
  // A change elsewhere, as a running computation makes: the field stays
  // open with its text, and only the label behind it follows the game.
  GetGame()->GetPlayer(1)->SetLabel("Renamed");
  m_doc->UpdateViews(ZLW_DOC_MODIFIED_VIEWS);
  EXPECT_TRUE(Name(1)->IsEditing());
  EXPECT_EQ(Field(Name(1))->GetValue(), "Zo");
  EXPECT_EQ(Label(Name(1))->GetLabelText(), "Renamed");
  Type("e");
  Key(WXK_ESCAPE);
  EXPECT_EQ(Name(1)->GetValue(), "Renamed");
}

TEST_F(NfgPanelTest, ThePayoffLineShowsThePayoffUnderTheCurrentProfile) {
  Open(nfgharness::TwoByTwo());
  nfgharness::AddProfiles(m_doc, {"NE,1,0,1/2,1/2"}, 0);
  EXPECT_FALSE(Players()->GetPanel(1)->GetPayoffLine()->IsShown());
  m_doc->SetCurrentProfile(1);
  wxStaticText *line = Players()->GetPanel(2)->GetPayoffLine();
  EXPECT_TRUE(line->IsShown());
  // Player 2 against Up, mixing Left and Right evenly: 3/2 + 5/4.
  EXPECT_EQ(line->GetLabelText(), "Payoff: 11/4");
  EXPECT_EQ(line->GetForegroundColour(), m_doc->GetStyle().GetPlayerColor(2));
  EXPECT_EQ(Players()->GetPanel(1)->GetPayoffLine()->GetLabelText(), "Payoff: 3/2");
  m_doc->SetCurrentProfile(0);
  EXPECT_FALSE(line->IsShown());
  // A change of the payoffs deletes the list, and the line goes.
  m_doc->SetCurrentProfile(1);
  m_doc->GetGame()->GetOutcome(1)->SetPayoff(1, "4");
  m_doc->UpdateViews(ZLW_DOC_MODIFIED_PAYOFFS);
  EXPECT_FALSE(line->IsShown());
}

TEST_F(NfgPanelTest, TheColourDialogRecoloursThePlayerOnOkOnly) {
  Open(nfgharness::TwoByTwo());
  wxWindow *colourButton = Buttons(Players()->GetPanel(2))[1];
  BeforeEdit();
  { wxTEST_DIALOG(Press(colourButton), wxExpectDismissableModal<wxColourDialog>(wxID_CANCEL)); }
  ExpectNoChange();

  // OK stores the dialog's colour, even the one the player had: one change.
  class TitledOk : public wxExpectModalBase<wxColourDialog, TitledOk> {
  protected:
    int OnInvoked(wxColourDialog *p_dialog) const override {
      EXPECT_EQ(p_dialog->GetTitle(), "Choose color for player 2");
      return wxID_OK;
    }
  };
  const wxColour before = m_doc->GetStyle().GetPlayerColor(2);
  BeforeEdit();
  { wxTEST_DIALOG(Press(colourButton), TitledOk()); }
  EXPECT_EQ(m_doc->GetStyle().GetPlayerColor(2), before);
  ExpectOneChange(nfgharness::LabelsOrViews);

  // A new colour shows on the name and everywhere the player's things are.
  m_doc->GetStyle().SetPlayerColor(2, wxColour(200, 10, 10));
  m_doc->UpdateViews(ZLW_DOC_MODIFIED_VIEWS);
  EXPECT_EQ(Label(Name(2))->GetForegroundColour(), wxColour(200, 10, 10));
  EXPECT_EQ(Payoffs()->GetAttr({0, 1}).GetForegroundColour(), wxColour(200, 10, 10));
  EXPECT_EQ(ColHeaders()->GetAttr({0, 0}).GetForegroundColour(), wxColour(200, 10, 10));
}

TEST_F(NfgPanelTest, ThePlayerIconDragsThePlayersText) {
  Open(nfgharness::ThreePlayers());
  std::vector<zlwTablePlayerIcon *> icons;
  for (wxWindow *child : Players()->GetPanel(3)->GetChildren()) {
    if (auto *icon = dynamic_cast<zlwTablePlayerIcon *>(child)) {
      icons.push_back(icon);
    }
  }
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0]->GetPlayer(), 3);
  EXPECT_EQ(zlwDragText('P', icons[0]->GetPlayer()), "P3");
}

TEST_F(NfgPanelTest, TheDominanceToolbarStepsThroughTheLevels) {
  Open(TwoRounds());
  m_frame->ShowDominance(true);
  auto state = [&]() {
    return std::vector<bool>{
        Dominance()->GetTopButton()->IsEnabled(), Dominance()->GetPrevButton()->IsEnabled(),
        Dominance()->GetNextButton()->IsEnabled(), Dominance()->GetAllButton()->IsEnabled()};
  };
  EXPECT_EQ(Dominance()->GetLevelText()->GetLabelText(), "All strategies shown");
  EXPECT_EQ(state(), (std::vector<bool>{false, false, true, true}));

  // Each step is one change of the views (an undo step, which would
  // return to level 1, is not taken here).
  nfgharness::AddProfiles(m_doc, {}, 0);
  m_updates = m_recorder->m_updates;
  Press(Dominance()->GetNextButton());
  EXPECT_EQ(m_doc->GetStrategyElimLevel(), 2);
  EXPECT_EQ(Dominance()->GetLevelText()->GetLabelText(), "Eliminated 1 level");
  EXPECT_EQ(Payoffs()->GetNumberRows(), 1);
  EXPECT_EQ(m_recorder->m_updates - m_updates, 1);
  EXPECT_EQ(m_doc->NumProfileLists(), 1);

  // As far as it goes: one more level and the round that finds nothing,
  // each a change.
  m_updates = m_recorder->m_updates;
  Press(Dominance()->GetAllButton());
  EXPECT_EQ(m_doc->GetStrategyElimLevel(), 3);
  EXPECT_EQ(m_recorder->m_updates - m_updates, 2);
  EXPECT_EQ(Dominance()->GetLevelText()->GetLabelText(), "Eliminated 2 levels");
  EXPECT_EQ(state(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(Payoffs()->GetNumberCols(), 2);

  // Back and forward again step through the levels computed.
  Press(Dominance()->GetPrevButton());
  EXPECT_EQ(m_doc->GetStrategyElimLevel(), 2);
  EXPECT_EQ(state(), (std::vector<bool>{true, true, true, true}));
  Press(Dominance()->GetTopButton());
  EXPECT_EQ(m_doc->GetStrategyElimLevel(), 1);
  EXPECT_EQ(Dominance()->GetLevelText()->GetLabelText(), "All strategies shown");
  Press(Dominance()->GetNextButton());
  Press(Dominance()->GetNextButton());
  EXPECT_EQ(m_doc->GetStrategyElimLevel(), 3);

  // Another strength starts again from level 1.
  wxChoice *strength = nullptr;
  for (wxWindow *child : Dominance()->GetChildren()) {
    strength = strength ? strength : dynamic_cast<wxChoice *>(child);
  }
  ASSERT_NE(strength, nullptr);
  EXPECT_EQ(strength->GetString(1), "strictly or weakly");
  strength->SetSelection(1);
  wxCommandEvent chosen(wxEVT_COMMAND_CHOICE_SELECTED, strength->GetId());
  chosen.SetInt(1);
  chosen.SetEventObject(strength);
  strength->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_FALSE(m_doc->GetStrategyElimStrength());
  EXPECT_EQ(m_doc->GetStrategyElimLevel(), 1);
  EXPECT_EQ(state(), (std::vector<bool>{false, false, true, true}));

  // A change of the payoffs returns to level 1 too.
  Press(Dominance()->GetNextButton());
  m_doc->GetGame()->GetOutcome(1)->SetPayoff(1, "4");
  m_doc->UpdateViews(ZLW_DOC_MODIFIED_PAYOFFS);
  EXPECT_EQ(Dominance()->GetLevelText()->GetLabelText(), "All strategies shown");
  EXPECT_FALSE(Dominance()->GetPrevButton()->IsEnabled());
}

TEST_F(NfgPanelTest, EliminatingOnATableWithoutDominanceStaysAtTheFirstLevel) {
  Open(nfgharness::MakeTable({2, 2}, [](const std::vector<int> &s, int pl) {
    return std::to_string(s[0] == s[1] ? pl : 0);
  }));
  BeforeEdit();
  Press(Dominance()->GetAllButton());
  EXPECT_EQ(m_doc->GetStrategyElimLevel(), 1);
  EXPECT_FALSE(Dominance()->GetNextButton()->IsEnabled());
  EXPECT_FALSE(Dominance()->GetAllButton()->IsEnabled());
  EXPECT_EQ(Dominance()->GetLevelText()->GetLabelText(), "All strategies shown");
}

TEST_F(NfgPanelTest, ATreeWithoutItsStrategicFormHasNoLevelToStepThrough) {
  Open(zlwtest::TwoByTwoTree());
  EXPECT_EQ(m_doc->GetStrategyElimLevel(), 0);
  EXPECT_EQ(Dominance()->GetLevelText()->GetLabelText(), "All strategies shown");
  EXPECT_FALSE(Dominance()->GetTopButton()->IsEnabled());
  EXPECT_FALSE(Dominance()->GetNextButton()->IsEnabled());
}

TEST_F(NfgPanelTest, TheDominanceCommandShowsAndHidesTheToolbar) {
  Open(TwoRounds());
  zlwNfgPanel *panel = m_frame->GetPanel();
  EXPECT_FALSE(panel->IsDominanceShown());
  EXPECT_FALSE(Dominance()->IsShown());
  const int tableTop = Table()->GetPosition().y;
  m_frame->ShowDominance(true);
  EXPECT_TRUE(panel->IsDominanceShown());
  EXPECT_GT(Table()->GetPosition().y, tableTop);
  m_frame->ShowDominance(true);
  EXPECT_TRUE(panel->IsDominanceShown());
  // Hiding keeps the level.
  m_doc->NextStrategyElimLevel();
  m_frame->ShowDominance(false);
  EXPECT_FALSE(panel->IsDominanceShown());
  EXPECT_EQ(Table()->GetPosition().y, tableTop);
  EXPECT_EQ(m_doc->GetStrategyElimLevel(), 2);
}
