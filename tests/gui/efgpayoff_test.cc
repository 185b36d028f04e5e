// Payoffs typed on the tree: the double click that opens the field (or asks
// the main window for a node's or a move's properties), Enter, Tab to the
// next player's payoff, Escape, menu commands, texts that are no number,
// the field's size, and the field across document changes.

#include "efg_test_util.h"
#include "gui/efgpayoff.h"
#include "gui/menuconst.h"

using namespace Zelvon;

namespace {

// Player 1 at node 1 chooses L (terminal 2, payoffs 1, 2/3, -1) or R
// (terminal 3, no outcome); three players.
Game ThreePlayers() {
  Game game = new GameRep();
  GamePlayer p1 = game->NewPlayer();
  game->NewPlayer();
  game->NewPlayer();
  GameInfoset set = game->GetRoot()->AppendMove(p1, 2);
  set->GetAction(1)->SetLabel("L");
  set->GetAction(2)->SetLabel("R");
  GameOutcome outcome = game->NewOutcome();
  outcome->SetPayoff(1, "1");
  outcome->SetPayoff(2, "2/3");
  outcome->SetPayoff(3, "-1");
  game->GetRoot()->GetChild(1)->SetOutcome(outcome);
  game->Canonicalize();
  return game;
}

class PayoffTest : public efgtest::TreeWindowTest {
protected:
  void SetUp() override {
    OpenCanvas(ThreePlayers());
    Show();
    Draw();
  }
  zlwPayoffEditor &Editor() const { return *m_canvas->GetPayoffEditor(); }
  void DoubleClickAt(const wxPoint &p_at) {
    wxMouseEvent event(wxEVT_LEFT_DCLICK);
    event.SetPosition(p_at);
    event.SetEventObject(m_canvas);
    m_canvas->GetEventHandler()->ProcessEvent(event);
    guitest::Settle(30);
  }
  wxPoint InPayoff(int p_node, int p_player) const {
    const wxRect box = Entry(p_node).GetPayoffExtent(p_player);
    return At(box.GetTopLeft() + wxPoint(box.width / 2, box.height / 2));
  }
  std::string Payoff(int p_node, int p_player) const {
    return static_cast<const std::string &>(Node(p_node)->GetOutcome()->GetPayoff(p_player));
  }
  // Types into the field, which has the focus, and ends with a key.
  void TypeAndPress(const wxString &p_text, int p_key, int p_modifiers = wxMOD_NONE) {
    Type(p_text);
    Key(p_key, p_modifiers);
    guitest::Settle(50);
  }
  std::vector<int> Commands() {
    guitest::Settle(50);
    std::vector<int> commands;
    commands.swap(m_frame->m_commands);
    return commands;
  }
};

TEST_F(PayoffTest, ADoubleClickOnTheHintMakesAnOutcomeAndOpensPayoffOne) {
  const wxRect hint = Entry(3).GetOutcomeExtent();
  const int updates = Updates();
  DoubleClickAt(At(hint.GetTopLeft() + wxPoint(2, 2)));
  ASSERT_TRUE(Node(3)->GetOutcome());
  EXPECT_EQ(Updates(), updates + 1);
  ASSERT_TRUE(Editor().IsEditing());
  EXPECT_EQ(Editor().GetNode(), Node(3));
  EXPECT_EQ(Editor().GetPlayer(), 1);
  EXPECT_EQ(Editor().GetValue(), "0");
  EXPECT_EQ(Editor().GetStringSelection(), "0");
  EXPECT_EQ(wxWindow::FindFocus(), &Editor());
  // At least 3 pixels left of and above the payoff's box, 7 right and 3
  // below; as tall as the field's font needs, centred on the box.
  const wxRect box = Entry(3).GetPayoffExtent(1);
  const wxRect place(At(box.GetTopLeft() - wxPoint(3, 3)), wxSize(box.width + 10, box.height + 6));
  const wxRect field = Editor().GetRect();
  EXPECT_EQ(field.x, place.x);
  EXPECT_GE(field.width, place.width);
  EXPECT_GE(field.height, place.height);
  EXPECT_NEAR(field.y + field.height / 2, place.y + place.height / 2, 1);
}

TEST_F(PayoffTest, ADoubleClickOnAPayoffOpensThatOneAndOnATokenAsksForTheNode) {
  DoubleClickAt(InPayoff(2, 2));
  ASSERT_TRUE(Editor().IsEditing());
  EXPECT_EQ(Editor().GetPlayer(), 2);
  EXPECT_EQ(Editor().GetValue(), "2/3");
  // Another payoff while editing: the field moves, the first stays as it was.
  Type("5");
  DoubleClickAt(InPayoff(2, 3));
  EXPECT_EQ(Editor().GetPlayer(), 3);
  EXPECT_EQ(Payoff(2, 2), "2/3");
  // A token, even one inside an outcome area, is a node.
  DoubleClickAt(OnToken(2));
  EXPECT_EQ(m_doc->GetSelectNode(), Node(2));
  EXPECT_EQ(Commands(), std::vector<int>{ZLW_MENU_EDIT_NODE});
}

TEST_F(PayoffTest, ADoubleClickOnAnActionsNameAsksForTheMove) {
  const wxRect name = Entry(2).GetBranchAboveExtent();
  ASSERT_FALSE(name.IsEmpty());
  DoubleClickAt(At(name.GetTopLeft() + wxPoint(1, 1)));
  EXPECT_EQ(m_doc->GetSelectNode(), Node(1));
  EXPECT_EQ(Commands(), std::vector<int>{ZLW_MENU_EDIT_MOVE});
  // With probabilities shown there: nothing.
  m_doc->SetSelectNode(nullptr);
  m_doc->GetStyle().SetBranchAboveLabel(ZLW_BRANCH_LABEL_PROBS);
  m_doc->GetStyle().SetBranchBelowLabel(ZLW_BRANCH_LABEL_LABEL);
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_NONE).Commit();
  Draw();
  const wxRect below = Entry(2).GetBranchBelowExtent();
  DoubleClickAt(At(below.GetTopLeft() + wxPoint(1, 1)));
  EXPECT_EQ(Commands(), std::vector<int>{ZLW_MENU_EDIT_MOVE});
  m_doc->GetStyle().SetBranchBelowLabel(ZLW_BRANCH_LABEL_VALUE);
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_NONE).Commit();
  Draw();
  const int updates = Updates();
  DoubleClickAt(At(below.GetTopLeft() + wxPoint(1, 1)));
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(Updates(), updates);
}

TEST_F(PayoffTest, EnterStoresANumberAndLeavesTextThatIsNone) {
  DoubleClickAt(InPayoff(2, 1));
  int updates = Updates();
  TypeAndPress("6/8", WXK_RETURN);
  EXPECT_FALSE(Editor().IsEditing());
  EXPECT_EQ(Payoff(2, 1), "6/8");
  EXPECT_EQ(static_cast<const Rational &>(Node(2)->GetOutcome()->GetPayoff(1)), Rational(3, 4));
  EXPECT_EQ(Updates(), updates + 1);
  // The payoff entered again as it stands: no change.
  Draw();
  m_doc->SetModified(false);
  DoubleClickAt(InPayoff(2, 1));
  updates = Updates();
  Key(WXK_RETURN);
  EXPECT_FALSE(Editor().IsEditing());
  EXPECT_EQ(Updates(), updates);
  EXPECT_FALSE(m_doc->IsModified());
}

// A text that is no number, the empty one too, changes nothing: the field
// stays open with what was typed and says why; Escape then leaves it.
TEST_F(PayoffTest, ATextThatIsNoNumberStaysInTheFieldWithTheReason) {
  const struct {
    const char *typed;
    int key;
  } cases[] = {{"abc", WXK_RETURN}, {"", WXK_RETURN}, {"1/0", WXK_TAB}, {" ", WXK_TAB}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    DoubleClickAt(InPayoff(2, 1));
    const int updates = Updates();
    if (*c.typed == '\0') {
      Key(WXK_BACK);
    } else {
      Type(c.typed);
    }
    Key(c.key);
    ASSERT_TRUE(Editor().IsEditing());
    EXPECT_EQ(Editor().GetValue(), c.typed);
    EXPECT_EQ(Editor().GetPlayer(), 1) << "nothing moves on";
    EXPECT_EQ(Payoff(2, 1), "1");
    EXPECT_EQ(Updates(), updates);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(Editor().GetToolTipText().Contains("the payoff stays 1"))
        << Editor().GetToolTipText();
    Key(WXK_ESCAPE);
    EXPECT_FALSE(Editor().IsEditing());
    EXPECT_EQ(Payoff(2, 1), "1");
  }
  // A number typed over the refused text is stored.
  DoubleClickAt(InPayoff(2, 1));
  TypeAndPress("x", WXK_RETURN);
  Key('a', wxMOD_CONTROL);
  TypeAndPress("4", WXK_RETURN);
  EXPECT_FALSE(Editor().IsEditing());
  EXPECT_EQ(Payoff(2, 1), "4");
  EXPECT_TRUE(Editor().GetToolTipText().empty());
}

// A payoff whose text is empty (as a file may hold it) still has a box
// that a double click opens.
TEST_F(PayoffTest, AnEmptyPayoffTextStillHasABox) {
  Node(2)->GetOutcome()->SetPayoff(2, "");
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_PAYOFFS).Commit();
  Draw();
  const wxRect box = Entry(2).GetPayoffExtent(2);
  EXPECT_GT(box.width, 10);
  EXPECT_GT(box.height, 5);
  DoubleClickAt(InPayoff(2, 2));
  ASSERT_TRUE(Editor().IsEditing());
  EXPECT_EQ(Editor().GetPlayer(), 2);
  EXPECT_EQ(Editor().GetValue(), "");
}

// The field is as wide as the text typed into it needs.
TEST_F(PayoffTest, TheFieldGrowsWithItsText) {
  DoubleClickAt(InPayoff(2, 1));
  const int before = Editor().GetSize().x;
  Type("-17/3");
  EXPECT_EQ(Editor().GetValue(), "-17/3");
  EXPECT_GE(Editor().GetSize().x, Editor().GetSizeFromText("-17/3").x);
  EXPECT_GT(Editor().GetSize().x, before);
}

TEST_F(PayoffTest, TabStoresAndMovesOnToTheNextPlayerUntilTheLast) {
  DoubleClickAt(InPayoff(2, 1));
  TypeAndPress("7", WXK_TAB);
  EXPECT_EQ(Payoff(2, 1), "7");
  ASSERT_TRUE(Editor().IsEditing());
  EXPECT_EQ(Editor().GetPlayer(), 2);
  EXPECT_EQ(Editor().GetStringSelection(), "2/3");
  // Shift with Tab moves on too, never back.
  TypeAndPress("1/5", WXK_TAB, wxMOD_SHIFT);
  EXPECT_EQ(Payoff(2, 2), "1/5");
  ASSERT_TRUE(Editor().IsEditing());
  EXPECT_EQ(Editor().GetPlayer(), 3);
  const int updates = Updates();
  TypeAndPress("-2", WXK_TAB);
  EXPECT_EQ(Payoff(2, 3), "-2");
  EXPECT_FALSE(Editor().IsEditing());
  EXPECT_EQ(Updates(), updates + 1);
}

TEST_F(PayoffTest, EscapeClosesTheFieldAndMenuCommandsStoreItFirst) {
  DoubleClickAt(InPayoff(2, 3));
  int updates = Updates();
  TypeAndPress("9", WXK_ESCAPE);
  EXPECT_FALSE(Editor().IsEditing());
  EXPECT_EQ(Payoff(2, 3), "-1");
  EXPECT_EQ(Updates(), updates);
  // A command of the main window first asks the views to post their edits.
  DoubleClickAt(InPayoff(2, 3));
  Type("9");
  wxCommandEvent save(wxEVT_COMMAND_MENU_SELECTED, wxID_SAVE);
  m_frame->GetEventHandler()->ProcessEvent(save);
  EXPECT_FALSE(Editor().IsEditing());
  EXPECT_EQ(Payoff(2, 3), "9");
  EXPECT_EQ(Updates(), updates + 1);
  // A text that is no number stays in the field, and the payoff as it was.
  Draw();
  DoubleClickAt(InPayoff(2, 3));
  Type("nine");
  m_frame->GetEventHandler()->ProcessEvent(save);
  EXPECT_TRUE(Editor().IsEditing());
  EXPECT_EQ(Editor().GetValue(), "nine");
  EXPECT_EQ(Payoff(2, 3), "9");
}

TEST_F(PayoffTest, TheFieldScalesWithTheZoomButNotItsFont) {
  const wxFont font = Editor().GetFont();
  m_canvas->SetZoom(200);
  Draw();
  DoubleClickAt(InPayoff(2, 2));
  const wxRect box = Entry(2).GetPayoffExtent(2);
  const wxPoint corner = m_canvas->CalcScrolledPosition(wxPoint((box.x - 3) * 2, (box.y - 3) * 2));
  EXPECT_EQ(Editor().GetPosition(), corner);
  EXPECT_EQ(Editor().GetSize(), wxSize((box.width + 10) * 2, (box.height + 6) * 2));
  EXPECT_EQ(Editor().GetFont(), font);
}

TEST_F(PayoffTest, TheFieldFollowsItsNodeAcrossChangesAndClosesWhenItIsGone) {
  DoubleClickAt(InPayoff(2, 1));
  // A change elsewhere rebuilds the layout; the field stays with its node.
  m_doc->SetSelectNode(Node(3));
  ASSERT_TRUE(Editor().IsEditing());
  TypeAndPress("4", WXK_TAB);
  EXPECT_EQ(Payoff(2, 1), "4");
  ASSERT_TRUE(Editor().IsEditing());
  EXPECT_EQ(Editor().GetNode(), Node(2));
  EXPECT_EQ(Editor().GetPlayer(), 2);
  // The node goes: the field closes.
  Node(1)->DeleteTree();
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_GAME).Commit();
  EXPECT_FALSE(Editor().IsEditing());
  Key(WXK_TAB);
  EXPECT_FALSE(Editor().IsEditing());
}

} // namespace
