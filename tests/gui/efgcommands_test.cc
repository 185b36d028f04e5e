// The tree canvas's commands: selecting with the buttons (a new selection,
// no change of the document), the keys that move the selection or post
// commands to the main window, and which entries of the popup menu are
// enabled.

#include <wx/timer.h>

#include "efg_test_util.h"
#include "gui/menuconst.h"

using namespace Zelvon;

namespace {

class CommandTest : public efgtest::TreeWindowTest {
protected:
  void SetUp() override { OpenCanvas(efgtest::PokerTree()); }
  // A character event to the canvas, as the toolkit sends it; whether the
  // canvas (or the scrolling it is based on) took it.
  bool Press(int p_key, bool p_alt = false) {
    wxKeyEvent event = (p_key >= WXK_START) ? guitest::SpecialKeyEvent(p_key)
                                            : guitest::CharEvent(p_key, false, p_alt);
    event.SetAltDown(p_alt);
    event.SetEventObject(m_canvas);
    return m_canvas->GetEventHandler()->ProcessEvent(event);
  }
  void Mouse(wxEventType p_type, const wxPoint &p_at) {
    wxMouseEvent event(p_type);
    event.SetPosition(p_at);
    event.SetEventObject(m_canvas);
    m_canvas->GetEventHandler()->ProcessEvent(event);
  }
  wxPoint Empty() const { return At(wxPoint(Entry(1).X() + 30, Entry(1).Y() + 300)); }
  // The commands that reached the main window once the loop ran.
  std::vector<int> Commands() {
    guitest::Settle(50);
    std::vector<int> commands;
    commands.swap(m_frame->m_commands);
    return commands;
  }
};

TEST_F(CommandTest, ClicksSelectWhatTheyHitAndClearOnEmptySpace) {
  Show();
  const int updates = Updates();
  int selections = Selections();
  Click(OnToken(3));
  EXPECT_EQ(m_doc->GetSelectNode(), Node(3));
  EXPECT_EQ(Selections(), selections + 1);
  EXPECT_TRUE(m_canvas->HasFocus());
  // The selected node again: no new selection.
  selections = Selections();
  Mouse(wxEVT_LEFT_DOWN, OnToken(3));
  EXPECT_EQ(Selections(), selections);
  Mouse(wxEVT_LEFT_DOWN, Empty());
  EXPECT_EQ(m_doc->GetSelectNode(), GameNode());
  EXPECT_EQ(Selections(), selections + 1);
  Mouse(wxEVT_LEFT_DOWN, Empty());
  EXPECT_EQ(Selections(), selections + 1);
  EXPECT_TRUE(Commands().empty());
  // Selecting changes nothing of the document.
  EXPECT_EQ(Updates(), updates);
  EXPECT_FALSE(m_doc->CanUndo());
  EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(CommandTest, KeysMoveTheSelectionThroughTheTree) {
  // Level 2: 3, 6, 8, 11; Bob's set: 3, 8.
  struct Case {
    int from, key;
    bool alt;
    int to; // 0: the selection stays
  };
  const Case cases[] = {
      {3, WXK_DOWN, false, 6},  {6, WXK_DOWN, false, 8},  {8, WXK_UP, false, 6},
      {3, WXK_UP, false, 0},    {11, WXK_DOWN, false, 0}, {3, WXK_DOWN, true, 8},
      {8, WXK_UP, true, 3},     {3, WXK_UP, true, 0},     {4, WXK_DOWN, true, 0},
      {3, WXK_LEFT, false, 2},  {1, WXK_LEFT, false, 0},  {2, WXK_RIGHT, false, 3},
      {4, WXK_RIGHT, false, 0}, {7, 'r', false, 1},       {1, 'R', false, 1},
  };
  for (const Case &c : cases) {
    m_doc->SetSelectNode(Node(c.from));
    const int selections = Selections();
    EXPECT_TRUE(Press(c.key, c.alt)) << c.from << " " << c.key;
    const int to = (c.to != 0) ? c.to : c.from;
    EXPECT_EQ(m_doc->GetSelectNode(), Node(to)) << c.from << " " << c.key;
    // "R" selects the root again even when it is selected.
    EXPECT_EQ(Selections(), selections + (c.to != 0 ? 1 : 0)) << c.from << " " << c.key;
  }
  EXPECT_TRUE(Commands().empty());
  EXPECT_FALSE(m_doc->CanUndo());
}

TEST_F(CommandTest, KeysPostCommandsWhateverIsSelectedAndPassOnWithNothingSelected) {
  m_doc->SetSelectNode(Node(4)); // a terminal node, no parent test made
  for (int key : std::vector<int>{WXK_DELETE, WXK_BACK, 'M', 'n'}) {
    EXPECT_TRUE(Press(key)) << key;
  }
  EXPECT_EQ(Commands(), (std::vector<int>{ZLW_MENU_EDIT_DELETE_TREE, ZLW_MENU_EDIT_DELETE_PARENT,
                                          ZLW_MENU_EDIT_MOVE, ZLW_MENU_EDIT_NODE}));
  EXPECT_FALSE(Press(WXK_ESCAPE)); // no payoff being edited
  EXPECT_FALSE(Press('x'));
  m_doc->SetSelectNode(nullptr);
  for (int key : std::vector<int>{WXK_DELETE, WXK_BACK, 'm', 'N', WXK_ESCAPE}) {
    EXPECT_FALSE(Press(key)) << key;
  }
  EXPECT_TRUE(Commands().empty());
  // "R" needs no selection.
  EXPECT_TRUE(Press('R'));
  EXPECT_EQ(m_doc->GetSelectNode(), Node(1));
}

TEST_F(CommandTest, RealKeysReachTheCanvasWithTheFocus) {
  Show();
  Click(OnToken(3));
  ASSERT_EQ(m_doc->GetSelectNode(), Node(3));
  Key(WXK_DOWN);
  EXPECT_EQ(m_doc->GetSelectNode(), Node(6));
  Key(WXK_LEFT);
  EXPECT_EQ(m_doc->GetSelectNode(), Node(2));
  Key('N');
  EXPECT_EQ(Commands(), std::vector<int>{ZLW_MENU_EDIT_NODE});
}

TEST_F(CommandTest, SpaceScrollsTheSelectedNodeIntoView) {
  m_doc->GetStyle().SetTerminalSpacing(400);
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_NONE).Commit();
  Show();
  m_doc->SetSelectNode(Node(10));
  int x = 0, y = 0;
  m_canvas->GetViewStart(&x, &y);
  ASSERT_EQ(y, 0);
  EXPECT_TRUE(Press(' '));
  m_canvas->GetViewStart(&x, &y);
  EXPECT_GT(y, 0);
}

TEST_F(CommandTest, ThePopupMenuIsEnabledForTheSelectedNode) {
  struct Case {
    int node; // 0: nothing selected
    bool insertMove, infoset, deleteTree, deleteParent, removeOutcome;
  };
  // 1 chance; 2 Alice with the ante outcome; 3 Bob; 4 a terminal with one.
  const Case cases[] = {{0, false, false, false, false, false},
                        {1, true, true, true, false, false},
                        {2, true, true, true, true, true},
                        {3, true, true, true, true, false},
                        {4, true, false, false, true, true}};
  const wxMenu &menu = m_canvas->GetNodeMenu();
  for (const Case &c : cases) {
    m_doc->SetSelectNode(c.node ? Node(c.node) : GameNode());
    EXPECT_EQ(menu.IsEnabled(ZLW_MENU_EDIT_INSERT_MOVE), c.insertMove) << c.node;
    EXPECT_EQ(menu.IsEnabled(ZLW_MENU_EDIT_INSERT_ACTION), c.infoset) << c.node;
    EXPECT_EQ(menu.IsEnabled(ZLW_MENU_EDIT_REVEAL), c.infoset) << c.node;
    EXPECT_EQ(menu.IsEnabled(ZLW_MENU_EDIT_DELETE_TREE), c.deleteTree) << c.node;
    EXPECT_EQ(menu.IsEnabled(ZLW_MENU_EDIT_DELETE_PARENT), c.deleteParent) << c.node;
    EXPECT_EQ(menu.IsEnabled(ZLW_MENU_EDIT_REMOVE_OUTCOME), c.removeOutcome) << c.node;
    EXPECT_EQ(menu.IsEnabled(ZLW_MENU_EDIT_NODE), c.insertMove) << c.node;
    EXPECT_EQ(menu.IsEnabled(ZLW_MENU_EDIT_MOVE), c.infoset) << c.node;
    EXPECT_TRUE(menu.IsEnabled(ZLW_MENU_EDIT_GAME));
    EXPECT_FALSE(menu.IsEnabled(wxID_UNDO)); // a selection is no step
    EXPECT_FALSE(menu.IsEnabled(wxID_REDO));
  }
  m_doc->GetGame()->SetTitle("Renamed");
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_GAME).Commit();
  EXPECT_TRUE(menu.IsEnabled(wxID_UNDO));
  m_doc->Undo();
  EXPECT_TRUE(menu.IsEnabled(wxID_REDO));
  // A click after undo leaves the step to redo.
  m_doc->SetSelectNode(Node(3));
  EXPECT_TRUE(menu.IsEnabled(wxID_REDO));
  EXPECT_TRUE(menu.IsEnabled(ZLW_MENU_EDIT_INSERT_MOVE));
  EXPECT_EQ(menu.GetLabelText(ZLW_MENU_EDIT_DELETE_PARENT), "Delete parent");
  EXPECT_EQ(menu.GetHelpString(ZLW_MENU_EDIT_REVEAL), "Reveal choice at node");
  EXPECT_EQ(menu.GetMenuItemCount(), 15u);
}

TEST_F(CommandTest, ARightClickSelectsFirstAndAChosenEntryReachesTheMainWindow) {
  Show();
  m_doc->SetSelectNode(Node(2));
  // The menu runs its own loop: a timer picks the entry "Game properties"
  // (the last one) by its accelerator once it is open.
  wxTimer timer;
  int ticks = 0;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
    if (++ticks == 3) {
      m_sim.Char('g');
    }
  });
  timer.Start(100);
  m_sim.MouseMove(m_canvas->ClientToScreen(Empty()));
  guitest::Settle(30);
  m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
  guitest::WaitFor([&] { return ticks > 4; });
  timer.Stop();
  EXPECT_EQ(m_doc->GetSelectNode(), GameNode());
  EXPECT_FALSE(m_canvas->GetNodeMenu().IsEnabled(ZLW_MENU_EDIT_NODE));
  EXPECT_EQ(Commands(), std::vector<int>{ZLW_MENU_EDIT_GAME});
}

TEST_F(CommandTest, SameSetNeighboursStopAtTheEnds) {
  EXPECT_EQ(PriorSameIset(Node(3)), GameNode());
  EXPECT_EQ(NextSameIset(Node(3)), Node(8));
  EXPECT_EQ(PriorSameIset(Node(8)), Node(3));
  EXPECT_EQ(NextSameIset(Node(8)), GameNode());
  EXPECT_EQ(NextSameIset(Node(4)), GameNode());
  EXPECT_EQ(PriorSameIset(Node(2)), GameNode());
}

} // namespace
