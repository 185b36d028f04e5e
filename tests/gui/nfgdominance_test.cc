// The strategic dominance toolbar: its buttons step the document's levels
// of elimination (each a VIEWS change), the strength starts again from the
// first level, and its texts and enabled states follow the level.

#include <wx/choice.h>

#include "gui/nfgdominance.h"
#include "gui/nfgpanel.h"
#include "nfgharness/nfgtest.h"

using namespace Zelvon;
using guitest::Press;
using nfgharness::NfgViewTest;

namespace {

class NfgDominanceTest : public NfgViewTest {
protected:
  zlwStrategyDominanceToolbar *Dominance() const {
    return m_frame->GetPanel()->GetDominanceToolbar();
  }
};

} // namespace

TEST_F(NfgDominanceTest, TheDominanceToolbarStepsThroughTheLevels) {
  Open(nfgharness::TwoRounds());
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
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_PAYOFFS).Commit();
  EXPECT_EQ(Dominance()->GetLevelText()->GetLabelText(), "All strategies shown");
  EXPECT_FALSE(Dominance()->GetPrevButton()->IsEnabled());
}

TEST_F(NfgDominanceTest, EliminatingOnATableWithoutDominanceStaysAtTheFirstLevel) {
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

TEST_F(NfgDominanceTest, ATreeWithoutItsStrategicFormHasNoLevelToStepThrough) {
  Open(zlwtest::TwoByTwoTree());
  EXPECT_EQ(m_doc->GetStrategyElimLevel(), 0);
  EXPECT_EQ(Dominance()->GetLevelText()->GetLabelText(), "All strategies shown");
  EXPECT_FALSE(Dominance()->GetTopButton()->IsEnabled());
  EXPECT_FALSE(Dominance()->GetNextButton()->IsEnabled());
}
