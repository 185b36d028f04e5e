// The behaviour dominance toolbar: its buttons step the document's levels
// (each a VIEWS change), its texts and enabled states follow the level, and
// the reachable-only box switches the tree's nodes without a change.

#include <wx/checkbox.h>
#include <wx/choice.h>

#include "efg_test_util.h"
#include "gui/efgdominance.h"
#include "gui/menuconst.h"

using namespace Zelvon;

namespace {

class DominanceTest : public efgtest::TreeWindowTest {
protected:
  void SetUp() override { OpenPanel(efgtest::DominanceTree()); }
  zlwBehavDominanceToolbar &Toolbar() const {
    return *static_cast<zlwBehavDominanceToolbar *>(m_panel->GetDominanceToolbar());
  }
  void Press(wxButton *p_button) {
    wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, p_button->GetId());
    event.SetEventObject(p_button);
    Toolbar().GetEventHandler()->ProcessEvent(event);
  }
  template <class Control> Control *Find() const {
    for (wxWindow *child : Toolbar().GetChildren()) {
      if (auto *control = dynamic_cast<Control *>(child)) {
        return control;
      }
    }
    return nullptr;
  }
  void Strength(int p_item) {
    wxCommandEvent event(wxEVT_COMMAND_CHOICE_SELECTED, Find<wxChoice>()->GetId());
    event.SetInt(p_item);
    Find<wxChoice>()->SetSelection(p_item);
    Toolbar().GetEventHandler()->ProcessEvent(event);
  }
  void ToggleReachable() {
    wxCheckBox *box = Find<wxCheckBox>();
    wxCommandEvent event(wxEVT_COMMAND_CHECKBOX_CLICKED, box->GetId());
    Toolbar().GetEventHandler()->ProcessEvent(event);
  }
  // The enabled states of top, back, forward and to the end.
  std::vector<bool> Enabled() const {
    return {Toolbar().GetTopButton()->IsEnabled(), Toolbar().GetPrevButton()->IsEnabled(),
            Toolbar().GetNextButton()->IsEnabled(), Toolbar().GetAllButton()->IsEnabled()};
  }
  wxString Level() const { return Toolbar().GetLevelText()->GetLabelText(); }
};

TEST_F(DominanceTest, TheButtonsStepTheLevelsAndTheTextsFollow) {
  EXPECT_EQ(Level(), "All actions shown");
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true, true}));
  int updates = Updates();
  Press(Toolbar().GetNextButton());
  EXPECT_EQ(m_doc->GetBehavElimLevel(), 2);
  EXPECT_EQ(Level(), "Eliminated 1 level");
  EXPECT_EQ(Updates(), updates + 1);
  Press(Toolbar().GetNextButton());
  EXPECT_EQ(Level(), "Eliminated 2 levels");
  // Nothing more to eliminate: one more round was tried and found nothing.
  Press(Toolbar().GetNextButton());
  EXPECT_EQ(m_doc->GetBehavElimLevel(), 3);
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, false}));
  Press(Toolbar().GetPrevButton());
  EXPECT_EQ(m_doc->GetBehavElimLevel(), 2);
  Press(Toolbar().GetTopButton());
  EXPECT_EQ(m_doc->GetBehavElimLevel(), 1);
  EXPECT_EQ(Level(), "All actions shown");
  // Forward again steps through the levels computed before.
  updates = Updates();
  Press(Toolbar().GetAllButton());
  EXPECT_EQ(m_doc->GetBehavElimLevel(), 3);
  EXPECT_EQ(Updates(), updates + 3); // two steps and the call that found no more
  // Level 2 hides Ben's Out: the nodes it leads to lose their branches.
  Press(Toolbar().GetPrevButton());
  EXPECT_FALSE(Entry(5).InSupport());
  EXPECT_TRUE(Entry(4).InSupport());
}

TEST_F(DominanceTest, ChangingTheStrengthStartsAgainAndAChangeOfTheGameToo) {
  Press(Toolbar().GetAllButton());
  ASSERT_EQ(m_doc->GetBehavElimLevel(), 3);
  Strength(1);
  EXPECT_EQ(m_doc->GetBehavElimLevel(), 1);
  EXPECT_EQ(Level(), "All actions shown");
  Press(Toolbar().GetNextButton());
  ASSERT_EQ(m_doc->GetBehavElimLevel(), 2);
  m_doc->GetGame()->GetRoot()->SetLabel("start");
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_GAME).Commit();
  EXPECT_EQ(Level(), "All actions shown");
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true, true}));
}

TEST_F(DominanceTest, NothingToEliminateDisablesTheWayForward) {
  m_frame->Destroy();
  guitest::Settle(20);
  OpenPanel(zlwtest::TwoByTwoTree()); // matching pennies
  Press(Toolbar().GetAllButton());
  EXPECT_EQ(m_doc->GetBehavElimLevel(), 1);
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(DominanceTest, TheReachableBoxSwitchesTheNodesWithoutAChange) {
  Press(Toolbar().GetNextButton());
  const int entries = m_canvas->GetLayout().NumEntries();
  m_doc->SetModified(false);
  ToggleReachable();
  EXPECT_TRUE(m_doc->GetStyle().RootReachable());
  EXPECT_LT(m_canvas->GetLayout().NumEntries(), entries);
  ToggleReachable();
  EXPECT_FALSE(m_doc->GetStyle().RootReachable());
  EXPECT_EQ(m_canvas->GetLayout().NumEntries(), entries);
  EXPECT_FALSE(m_doc->IsModified());
  // The box flips the setting whatever it shows.
  m_doc->GetStyle().SetRootReachable(true);
  ToggleReachable();
  EXPECT_FALSE(m_doc->GetStyle().RootReachable());
}

// In a window of the program's first width every control shows whole: what
// does not fit goes on to a second line; a wide window takes them in one.
TEST_F(DominanceTest, EveryControlShowsWholeInAWindowOfEightHundredPixels) {
  for (int width : {780, 1250}) {
    SCOPED_TRACE(width);
    m_frame->SetClientSize(width, 600);
    m_frame->Layout();
    wxCommandEvent show(wxEVT_COMMAND_MENU_SELECTED, ZLW_MENU_TOOLS_DOMINANCE);
    show.SetInt(1);
    m_panel->GetEventHandler()->ProcessEvent(show);
    Show();
    const wxRect bar(Toolbar().GetClientSize());
    for (wxWindow *control : Toolbar().GetChildren()) {
      EXPECT_TRUE(bar.Contains(control->GetRect())) << control->GetClassInfo()->GetClassName();
      EXPECT_GE(control->GetSize().x, control->GetBestSize().x);
    }
    const bool below =
        Find<wxCheckBox>()->GetPosition().y >= Find<wxChoice>()->GetRect().GetBottom();
    EXPECT_EQ(below, width < 1000);
    // The tree fills what the bar leaves.
    EXPECT_EQ(m_canvas->GetPosition().y, Toolbar().GetSize().y);
  }
}

} // namespace
