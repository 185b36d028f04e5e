// The strategic panel: the dominance command shows and hides the dominance
// toolbar above the table, keeping the level reached.

#include "gui/nfgdominance.h"
#include "gui/nfgpanel.h"
#include "nfgharness/nfgtest.h"

using namespace Zelvon;
using nfgharness::NfgViewTest;

namespace {

class NfgPanelTest : public NfgViewTest {
protected:
  zlwStrategyDominanceToolbar *Dominance() const {
    return m_frame->GetPanel()->GetDominanceToolbar();
  }
};

} // namespace

TEST_F(NfgPanelTest, TheDominanceCommandShowsAndHidesTheToolbar) {
  Open(nfgharness::TwoRounds());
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
