// The table's player toolbar: a panel per player that follows the players,
// names typed in place, new strategies, colours, the payoff line and the
// drag text of the icon.

#include <wx/bmpbuttn.h>
#include <wx/colordlg.h>
#include <wx/testing.h>

#include "gui/dragtext.h"
#include "gui/edittext.h"
#include "gui/nfgplayers.h"
#include "nfgharness/nfgtest.h"

using namespace Zelvon;
using guitest::Press;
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

class NfgPlayersTest : public NfgViewTest {
protected:
  zlwTablePlayerToolbar *Players() const { return m_frame->GetPanel()->GetPlayerToolbar(); }
  zlwEditableText *Name(int p_player) const {
    return Players()->GetPlayerPanel(p_player)->GetNameLabel();
  }
  // A press on a player's name, which opens it for editing. A press soon
  // after another one on the same place would come as a double click.
  void ClickName(int p_player) {
    guitest::Settle(500);
    Click(Label(Name(p_player)), wxPoint(3, 3));
    ASSERT_TRUE(guitest::WaitFor([&] { return Name(p_player)->IsEditing(); })) << p_player;
  }
};

} // namespace

TEST_F(NfgPlayersTest, ThereIsAPanelPerPlayerInPlayerOrderFollowingThePlayers) {
  Open(nfgharness::ThreePlayers());
  ASSERT_EQ(Players()->NumPlayerPanels(), 3);
  for (int player = 1; player <= 3; player++) {
    zlwTablePlayerPanel *panel = Players()->GetPlayerPanel(player);
    EXPECT_EQ(panel->GetPlayer(), player);
    EXPECT_EQ(Name(player)->GetValue(), std::to_string(player));
    EXPECT_EQ(Label(Name(player))->GetForegroundColour(), m_doc->GetStyle().GetPlayerColor(player));
    // Icon, new strategy, colour.
    EXPECT_EQ(Buttons(panel).size(), 2u);
    EXPECT_FALSE(panel->GetPayoffLine()->IsShown());
  }
  GetGame()->NewPlayer();
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_GAME).Commit();
  ASSERT_EQ(Players()->NumPlayerPanels(), 4);
  EXPECT_EQ(Players()->GetPlayerPanel(4)->GetPlayer(), 4);
  EXPECT_GT(Players()->GetPlayerPanel(4)->GetPosition().y,
            Players()->GetPlayerPanel(3)->GetPosition().y);
  m_doc->Undo();
  EXPECT_EQ(Players()->NumPlayerPanels(), 3);
  EXPECT_EQ(Players()->GetSizer()->GetItemCount(), 3u);
}

TEST_F(NfgPlayersTest, AStrategicFormOfATreeOffersNoNewStrategy) {
  Open(zlwtest::TwoByTwoTree());
  ASSERT_EQ(Players()->NumPlayerPanels(), 2);
  EXPECT_EQ(Buttons(Players()->GetPlayerPanel(1)).size(), 1u);
}

TEST_F(NfgPlayersTest, TheNewStrategyButtonAddsAStrategyNamedByItsNumber) {
  Open(nfgharness::TwoByTwo());
  // A payoff being typed is stored first, as its own change.
  ClickCell(Payoffs(), {0, 0});
  Type("8");
  BeforeEdit();
  EXPECT_EQ(m_doc->NumProfileLists(), 1);
  m_updates = m_recorder->m_updates;
  Click(Buttons(Players()->GetPlayerPanel(1))[0], wxPoint(4, 4));
  EXPECT_EQ(Payoffs()->GetCellValue({0, 0}), "8");
  ASSERT_EQ(GetGame()->GetPlayer(1)->NumStrategies(), 3);
  EXPECT_EQ(GetGame()->GetPlayer(1)->GetStrategy(3)->GetLabel(), "3");
  EXPECT_EQ(Payoffs()->GetNumberRows(), 3);
  EXPECT_EQ(RowHeaders()->GetCellValue({2, 0}), "3");
  EXPECT_EQ(m_recorder->m_updates - m_updates, 2);

  BeforeEdit();
  Press(Buttons(Players()->GetPlayerPanel(2))[0]);
  EXPECT_EQ(GetGame()->GetPlayer(2)->GetStrategy(3)->GetLabel(), "3");
  ExpectOneChange(nfgharness::GameOrPayoffs);
}

TEST_F(NfgPlayersTest, ANameIsTypedInPlaceAndStoredWithEnterOrDiscardedWithEscape) {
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

TEST_F(NfgPlayersTest, OpeningAnotherNameOrAnyCommitStoresTheNameBeingTyped) {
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

TEST_F(NfgPlayersTest, AnUpdateDuringAnEditKeepsWhatIsBeingTyped) {
  Open(nfgharness::TwoByTwo());
  ClickName(1);
  Type("Zo");
  // A change elsewhere, as a running computation makes: the field stays
  // open with its text, and only the label behind it follows the game.
  GetGame()->GetPlayer(1)->SetLabel("Renamed");
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
  EXPECT_TRUE(Name(1)->IsEditing());
  EXPECT_EQ(Field(Name(1))->GetValue(), "Zo");
  EXPECT_EQ(Label(Name(1))->GetLabelText(), "Renamed");
  Type("e");
  Key(WXK_ESCAPE);
  EXPECT_EQ(Name(1)->GetValue(), "Renamed");
}

TEST_F(NfgPlayersTest, ThePayoffLineShowsThePayoffUnderTheCurrentProfile) {
  Open(nfgharness::TwoByTwo());
  nfgharness::AddProfiles(m_doc, {"NE,1,0,1/2,1/2"}, 0);
  EXPECT_FALSE(Players()->GetPlayerPanel(1)->GetPayoffLine()->IsShown());
  m_doc->SetCurrentProfile(1);
  wxStaticText *line = Players()->GetPlayerPanel(2)->GetPayoffLine();
  EXPECT_TRUE(line->IsShown());
  // Player 2 against Up, mixing Left and Right evenly: 3/2 + 5/4.
  EXPECT_EQ(line->GetLabelText(), "Payoff: 11/4");
  EXPECT_EQ(line->GetForegroundColour(), m_doc->GetStyle().GetPlayerColor(2));
  EXPECT_EQ(Players()->GetPlayerPanel(1)->GetPayoffLine()->GetLabelText(), "Payoff: 3/2");
  m_doc->SetCurrentProfile(0);
  EXPECT_FALSE(line->IsShown());
  // A change of the payoffs deletes the list, and the line goes.
  m_doc->SetCurrentProfile(1);
  m_doc->GetGame()->GetOutcome(1)->SetPayoff(1, "4");
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_PAYOFFS).Commit();
  EXPECT_FALSE(line->IsShown());
}

TEST_F(NfgPlayersTest, TheColourDialogRecoloursThePlayerOnOkOnly) {
  Open(nfgharness::TwoByTwo());
  wxWindow *colourButton = Buttons(Players()->GetPlayerPanel(2))[1];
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
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
  EXPECT_EQ(Label(Name(2))->GetForegroundColour(), wxColour(200, 10, 10));
  EXPECT_EQ(Payoffs()->GetAttr({0, 1}).GetForegroundColour(), wxColour(200, 10, 10));
  EXPECT_EQ(ColHeaders()->GetAttr({0, 0}).GetForegroundColour(), wxColour(200, 10, 10));
}

TEST_F(NfgPlayersTest, ThePlayerIconDragsThePlayersText) {
  Open(nfgharness::ThreePlayers());
  std::vector<zlwPlayerIcon *> icons;
  for (wxWindow *child : Players()->GetPlayerPanel(3)->GetChildren()) {
    if (auto *icon = dynamic_cast<zlwPlayerIcon *>(child)) {
      icons.push_back(icon);
    }
  }
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0]->GetPlayer(), 3);
  EXPECT_EQ(zlwDragText('P', icons[0]->GetPlayer()), "P3");
}
