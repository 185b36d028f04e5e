// The tree's player toolbar: one panel per player that follows the game,
// names edited in place and stored as one LABELS change, colours chosen in
// the toolkit's dialog, and the figures of the current profile.

#include <wx/bmpbuttn.h>
#include <wx/colordlg.h>
#include <wx/timer.h>

#include "efg_test_util.h"
#include "gui/analysis.h"
#include "gui/efgplayers.h"
#include "gui/menuconst.h"

using namespace Zelvon;

namespace {

class PlayersTest : public efgtest::TreeWindowTest {
protected:
  void SetUp() override { OpenPanel(efgtest::PokerTree()); }
  zlwTreePlayerToolbar &Toolbar() const {
    return *static_cast<zlwTreePlayerToolbar *>(m_panel->GetPlayerToolbar());
  }
  zlwTreePlayerPanel &Panel(int p_player) const { return *Toolbar().GetPlayerPanel(p_player); }
  // The figure lines a panel shows, top to bottom.
  std::vector<wxString> Figures(int p_player) const {
    std::vector<wxString> shown;
    for (int line = 1; line <= 6; line++) {
      wxStaticText *text = Panel(p_player).GetFigure(line);
      if (text->IsShown()) {
        shown.push_back(text->GetLabelText());
      }
    }
    return shown;
  }
  template <class T> void AddProfile(const char *p_line) {
    auto *list = new zlwAnalysisProfileList<T>(m_doc, true);
    list->AddOutput(p_line);
    m_doc->AddProfileList(list);
  }
  void Button(wxWindow *p_window, int p_id, wxEventType p_type = wxEVT_COMMAND_BUTTON_CLICKED) {
    wxCommandEvent event(p_type, p_id);
    p_window->GetEventHandler()->ProcessEvent(event);
    guitest::Settle(30);
  }
  // The colour of the text an editable label shows.
  static wxColour LabelColour(wxWindow *p_label) {
    for (wxWindow *child : p_label->GetChildren()) {
      if (dynamic_cast<wxStaticText *>(child) != nullptr) {
        return child->GetForegroundColour();
      }
    }
    return wxColour();
  }
  // The colour button of a panel.
  static int ColourButton(wxWindow *p_panel) {
    for (wxWindow *child : p_panel->GetChildren()) {
      if (dynamic_cast<wxBitmapButton *>(child) != nullptr) {
        return child->GetId();
      }
    }
    return wxID_NONE;
  }
};

TEST_F(PlayersTest, APanelPerPlayerInItsColourAndTheChancePanel) {
  ASSERT_EQ(Toolbar().NumPlayerPanels(), 2);
  EXPECT_EQ(Panel(1).GetNameLabel()->GetValue(), "Alice");
  EXPECT_EQ(Panel(2).GetNameLabel()->GetValue(), "Bob");
  EXPECT_EQ(LabelColour(Panel(2).GetNameLabel()), m_doc->GetStyle().GetPlayerColor(2));
  EXPECT_EQ(Toolbar().GetChancePanel()->GetNameLabel()->GetLabelText(), "Chance");
  EXPECT_EQ(Toolbar().GetChancePanel()->GetNameLabel()->GetForegroundColour(),
            m_doc->GetStyle().ChanceColor());
  EXPECT_TRUE(Figures(1).empty());
  EXPECT_TRUE(Figures(2).empty());
  // The panels follow the players: added at the end, removed by undo.
  zlwTreePlayerPanel *first = &Panel(1);
  m_doc->GetGame()->NewPlayer()->SetLabel("Carol");
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_GAME).Commit();
  ASSERT_EQ(Toolbar().NumPlayerPanels(), 3);
  EXPECT_EQ(&Panel(1), first);
  EXPECT_EQ(Panel(3).GetNameLabel()->GetValue(), "Carol");
  m_doc->Undo();
  EXPECT_EQ(Toolbar().NumPlayerPanels(), 2);
  EXPECT_EQ(&Panel(1), first);
}

TEST_F(PlayersTest, AGameWithoutPlayersShowsChanceAlone) {
  m_frame->Destroy();
  guitest::Settle(20);
  OpenPanel(new GameRep());
  EXPECT_EQ(Toolbar().NumPlayerPanels(), 0);
  EXPECT_TRUE(Toolbar().GetChancePanel()->IsShown());
}

TEST_F(PlayersTest, FiguresOfTheCurrentProfileForTheSelectedNode) {
  // Alice raises with High, folds with Low; Bob calls with 1/3.
  AddProfile<Rational>("NE,1,0,0,1,1/3,2/3");
  EXPECT_EQ(Figures(1), std::vector<wxString>{"Payoff: " + m_doc->GetProfiles().GetPayoff(1, -1)});
  EXPECT_EQ(Figures(2).size(), 1u);
  // Bob's node after High: Bob's panel shows all six, Alice's two.
  m_doc->SetSelectNode(Node(3));
  const std::vector<wxString> bob = Figures(2);
  ASSERT_EQ(bob.size(), 6u);
  EXPECT_EQ(bob[2], "Node reached: 1/2");
  EXPECT_EQ(bob[4], "Infoset reached: 1/2");
  EXPECT_EQ(bob[5], "Belief: 1");
  EXPECT_EQ(Figures(1).size(), 2u);
  EXPECT_EQ(Figures(1)[1].BeforeFirst(':'), "Node value");
  // A terminal node or chance: payoff and node value in every panel.
  for (int node : {4, 1}) {
    m_doc->SetSelectNode(Node(node));
    EXPECT_EQ(Figures(1).size(), 2u) << node;
    EXPECT_EQ(Figures(2).size(), 2u) << node;
  }
  // Alice's node after Low: her panel shows all six.
  m_doc->SetSelectNode(Node(7));
  const std::vector<wxString> alice = Figures(1);
  ASSERT_EQ(alice.size(), 6u);
  EXPECT_EQ(alice[4], "Infoset reached: 1/2");
  m_doc->SetSelectNode(nullptr);
  EXPECT_EQ(Figures(2).size(), 1u);
}

TEST_F(PlayersTest, ASetReachedWithProbabilityZeroShowsStars) {
  // Alice folds with both cards: Bob's set is never reached.
  AddProfile<Rational>("NE,0,1,0,1,1,0");
  m_doc->SetSelectNode(Node(8));
  const std::vector<wxString> bob = Figures(2);
  ASSERT_EQ(bob.size(), 6u);
  EXPECT_EQ(bob[3], "Infoset value: *");
  EXPECT_EQ(bob[5], "Belief: *");
}

TEST_F(PlayersTest, FloatingPointListsShowTheirDecimals) {
  AddProfile<double>("NE,0.5,0.5,0.5,0.5,0.5,0.5");
  EXPECT_EQ(Figures(1)[0].AfterFirst('.').length(), 4u);
  m_doc->GetStyle().SetNumDecimals(2);
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
  EXPECT_EQ(Figures(1)[0].AfterFirst('.').length(), 2u);
}

TEST_F(PlayersTest, NamesAreEditedInPlaceAndStoredOnce) {
  Show();
  zlwEditableText *name = Panel(1).GetNameLabel();
  int updates = Updates();
  // A click on the name opens it.
  Button(&Panel(1), name->GetId());
  ASSERT_TRUE(name->IsEditing());
  Type("Ann");
  Key(WXK_RETURN);
  EXPECT_FALSE(name->IsEditing());
  EXPECT_EQ(m_doc->GetGame()->GetPlayer(1)->GetLabel(), "Ann");
  EXPECT_EQ(Updates(), updates + 1);
  // Enter with the text unchanged is no change.
  m_doc->SetModified(false);
  Button(&Panel(1), name->GetId());
  Key(WXK_RETURN);
  EXPECT_FALSE(name->IsEditing());
  EXPECT_FALSE(m_doc->IsModified());
  // Escape closes the field and keeps the old name: no change.
  updates = Updates();
  Button(&Panel(1), name->GetId());
  Type("Zed");
  Key(WXK_ESCAPE);
  EXPECT_FALSE(name->IsEditing());
  EXPECT_EQ(name->GetValue(), "Ann");
  EXPECT_EQ(Updates(), updates);
  // A character event with Escape delivered to the panel itself does the same.
  Button(&Panel(1), name->GetId());
  wxKeyEvent escape = guitest::CharEvent(WXK_ESCAPE);
  Panel(1).GetEventHandler()->ProcessEvent(escape);
  EXPECT_FALSE(name->IsEditing());
  wxKeyEvent other = guitest::CharEvent('a');
  EXPECT_FALSE(Panel(1).GetEventHandler()->ProcessEvent(other));
}

TEST_F(PlayersTest, PendingNamesAreStoredBeforeOtherEditsAndCommands) {
  Show();
  zlwEditableText *first = Panel(1).GetNameLabel(), *second = Panel(2).GetNameLabel();
  Button(&Panel(1), first->GetId());
  Type("Ann");
  // Opening the other name stores the first.
  Button(&Panel(2), second->GetId());
  EXPECT_EQ(m_doc->GetGame()->GetPlayer(1)->GetLabel(), "Ann");
  EXPECT_FALSE(first->IsEditing());
  ASSERT_TRUE(second->IsEditing());
  Type("Ben");
  EXPECT_EQ(second->GetValue(), "Ben");
  // A command of the main window stores it first.
  wxCommandEvent command(wxEVT_COMMAND_MENU_SELECTED, ZLW_MENU_VIEW_ZOOMIN);
  m_frame->GetEventHandler()->ProcessEvent(command);
  EXPECT_EQ(m_doc->GetGame()->GetPlayer(2)->GetLabel(), "Ben");
  EXPECT_FALSE(second->IsEditing());
  // A refresh leaves what is being typed, and a selection too.
  Button(&Panel(2), second->GetId());
  Type("Bo");
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_NONE).Commit();
  m_doc->SetSelectNode(Node(3));
  EXPECT_TRUE(second->IsEditing());
  EXPECT_EQ(second->GetValue(), "Bo");
  // Another player's name changed meanwhile shows once the edit closes.
  m_doc->GetGame()->GetPlayer(2)->SetLabel("Bea");
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_LABELS).Commit();
  EXPECT_EQ(second->GetValue(), "Bo");
  Key(WXK_ESCAPE);
  EXPECT_EQ(second->GetValue(), "Bea");
}

TEST_F(PlayersTest, ColoursAreChosenInTheDialogAsOneChange) {
  // The toolkit's colour dialog is native here and runs its own loop: a
  // timer answers it with a key once it is up.
  Show();
  auto answer = [&](wxWindow *p_panel, int p_key) {
    wxTimer timer;
    int ticks = 0;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
      if (++ticks == 5) {
        m_sim.Char(p_key);
      }
    });
    timer.Start(100);
    Button(p_panel, ColourButton(p_panel));
    timer.Stop();
    EXPECT_GE(ticks, 5);
  };
  const wxColour before = m_doc->GetStyle().GetPlayerColor(2);
  int updates = Updates();
  answer(&Panel(2), WXK_ESCAPE);
  EXPECT_EQ(m_doc->GetStyle().GetPlayerColor(2), before);
  EXPECT_EQ(Updates(), updates);
  // The same colour chosen again: the views are refreshed, nothing changed.
  answer(&Panel(2), WXK_RETURN);
  EXPECT_EQ(Updates(), updates + 1);
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_EQ(LabelColour(Panel(2).GetNameLabel()), m_doc->GetStyle().GetPlayerColor(2));
  EXPECT_EQ(Entry(3).GetColor(), m_doc->GetStyle().GetPlayerColor(2));
  // The chance panel's button changes the chance colour only.
  updates = Updates();
  answer(Toolbar().GetChancePanel(), WXK_RETURN);
  EXPECT_EQ(Updates(), updates + 1);
  EXPECT_EQ(Toolbar().GetChancePanel()->GetNameLabel()->GetForegroundColour(),
            m_doc->GetStyle().ChanceColor());
}

} // namespace
