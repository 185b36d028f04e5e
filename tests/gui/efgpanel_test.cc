// The tree panel: the commands the main window forwards (zoom steps, the
// dominance toolbar).

#include "efg_test_util.h"
#include "gui/efgdominance.h"
#include "gui/menuconst.h"

using namespace Zelvon;

namespace {

class PanelTest : public efgtest::TreeWindowTest {
protected:
  void SetUp() override { OpenPanel(efgtest::PokerTree()); }
  void Command(int p_id, bool p_checked = false) {
    // The event goes straight to the panel's handler and is processed before Command returns, so a
    // test can check the result at once. The int carries the check mark, which IsChecked() reads
    // back.
    wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, p_id);
    event.SetInt(p_checked ? 1 : 0);
    m_panel->GetEventHandler()->ProcessEvent(event);
  }
  int MaxX() const { return m_canvas->GetLayout().MaxX(); }
  int MaxY() const { return m_canvas->GetLayout().MaxY(); }
};

TEST_F(PanelTest, ZoomStepsTestTheZoomAndMayPassTheirLimits) {
  struct Case {
    int from, command, to;
  };
  // The limit is compared with the zoom before the step of 10, not after it: 147 is below 150 and
  // becomes 157, while 150 stays; 17 is above 10 and becomes 7, while 10 stays.
  const Case cases[] = {{100, ZLW_MENU_VIEW_ZOOMIN, 110}, {147, ZLW_MENU_VIEW_ZOOMIN, 157},
                        {150, ZLW_MENU_VIEW_ZOOMIN, 150}, {157, ZLW_MENU_VIEW_ZOOMIN, 157},
                        {100, ZLW_MENU_VIEW_ZOOMOUT, 90}, {17, ZLW_MENU_VIEW_ZOOMOUT, 7},
                        {10, ZLW_MENU_VIEW_ZOOMOUT, 10},  {7, ZLW_MENU_VIEW_ZOOMOUT, 7},
                        {7, ZLW_MENU_VIEW_ZOOMIN, 17},    {37, ZLW_MENU_VIEW_ZOOM100, 100}};
  for (const Case &c : cases) {
    m_canvas->SetZoom(c.from);
    Command(c.command);
    EXPECT_EQ(m_canvas->GetZoom(), c.to) << c.from << " " << c.command;
  }
  const wxSize client = m_canvas->GetClientSize();
  // Each ratio is capped at 1, so a small tree gets 90 at most. A canvas half as wide as the tree,
  // and tall enough, gives 0.5 * 0.9 * 100 = 45.
  const double fit =
      std::min(std::min(1.0, double(client.x) / MaxX()), std::min(1.0, double(client.y) / MaxY()));
  Command(ZLW_MENU_VIEW_ZOOMFIT);
  EXPECT_EQ(m_canvas->GetZoom(), static_cast<int>(fit * 0.9 * 100));
}

TEST_F(PanelTest, TheDominanceCommandShowsAndHidesItsToolbar) {
  Show();
  wxWindow *toolbar = m_panel->GetDominanceToolbar();
  EXPECT_FALSE(toolbar->IsShown());
  const int top = m_canvas->GetPosition().y;
  Command(ZLW_MENU_TOOLS_DOMINANCE, true);
  EXPECT_TRUE(toolbar->IsShown());
  EXPECT_GT(m_canvas->GetPosition().y, top);
  // The same checked state sent twice must leave the toolbar shown: the command follows the flag
  // and does not toggle.
  Command(ZLW_MENU_TOOLS_DOMINANCE, true);
  EXPECT_TRUE(toolbar->IsShown());
  Command(ZLW_MENU_TOOLS_DOMINANCE, false);
  EXPECT_FALSE(toolbar->IsShown());
  EXPECT_EQ(m_canvas->GetPosition().y, top);
}

} // namespace
