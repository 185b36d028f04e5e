// Drag texts and drops on the tree canvas: every edit a drop can make, each
// one document update; every refusal, none and no change; the drags the
// mouse starts and those of the player icons. A drag cannot be driven
// here: the drags run through a stand-in for the toolkit's modal loop.

#include <wx/dnd.h>

#include "efg_test_util.h"
#include "gui/analysis.h"
#include "gui/dragtext.h"
#include "gui/efgdrop.h"
#include "gui/efgplayers.h"

using namespace Zelvon;
using efgtest::NodeNumbered;

namespace {

// 1 P1 {a, b}; 2 P2 set J {l, r} with terminals 3 (outcome 1, payoffs
// "1/2", "3", "0.25") and 4 (none); 5 chance {h, t} with 6 P3 set K
// {x, y, z} (terminals 7, 8, 9) and terminal 10 (outcome 2: 1, 2, 3).
Game DropTree() {
  // The builder numbers nothing itself, yet the drag texts and target numbers below name nodes by
  // number. They count depth first: the root is 1, its first child 2 with terminals 3 and 4, its
  // second child 5 with 6 to 9 below it, then 10. An added or removed move here shifts the later
  // numbers and with them the rows of the tables.
  Game game = new GameRep();
  GamePlayer p1 = game->NewPlayer(), p2 = game->NewPlayer(), p3 = game->NewPlayer();
  GameNode root = game->GetRoot();
  root->AppendMove(p1, 2);
  root->GetChild(1)->AppendMove(p2, 2);
  root->GetChild(2)->AppendMove(game->GetChance(), 2);
  root->GetChild(2)->GetChild(1)->AppendMove(p3, 3);
  GameOutcome first = game->NewOutcome(), second = game->NewOutcome();
  // A fraction, an integer and a decimal, so that the copy made by a "p" drop can be compared as
  // text: "0.25" has to stay "0.25" and not come back as "1/4".
  first->SetPayoff(1, "1/2");
  first->SetPayoff(2, "3");
  first->SetPayoff(3, "0.25");
  second->SetPayoff(1, "1");
  second->SetPayoff(2, "2");
  second->SetPayoff(3, "3");
  root->GetChild(1)->GetChild(1)->SetOutcome(first);
  root->GetChild(2)->GetChild(2)->SetOutcome(second);
  game->Canonicalize();
  return game;
}

// Drops are handed straight to the canvas's drop target. DropOn does so with no drag running, as
// for a text from another program; DropFrom does it from inside zlwRunDrag, so that a current drag
// with a window and a game exists while the target decides. DropOwn is the case where both are the
// canvas's own.
class DropTest : public efgtest::TreeWindowTest {
protected:
  void SetUp() override { OpenCanvas(DropTree()); }
  void TearDown() override {
    // The runner is kept outside the fixture, and the tests give it lambdas that refer to their
    // locals. Clearing it here covers a test that an ASSERT ends before its own reset.
    zlwSetDragRunner(nullptr);
    TreeWindowTest::TearDown();
  }
  zlwPlayerDropTarget &Target() const {
    return *static_cast<zlwPlayerDropTarget *>(m_canvas->GetDropTarget());
  }
  // The drop of a text with the picture's centre on a node's token.
  bool DropOn(int p_node, const wxString &p_text) {
    // The target is given the picture's top left corner and works from its centre. The picture is
    // 24 by 24, so a token at (100, 80) needs the corner (88, 68).
    const wxPoint at = OnToken(p_node) - wxPoint(12, 12);
    return Target().OnDropText(at.x, at.y, p_text);
  }
  // The same, inside a drag that p_source runs for p_game.
  bool DropFrom(wxWindow *p_source, const Game &p_game, int p_node, const wxString &p_text) {
    // The result comes back through the capture: zlwRunDrag calls the runner before it returns,
    // and a runner that is not called leaves false.
    bool dropped = false;
    zlwSetDragRunner([&](const wxString &, int) { dropped = DropOn(p_node, p_text); });
    zlwRunDrag(p_source, p_game, p_text, wxBitmap(24, 24), wxDrag_DefaultMove);
    // The lambda refers to the local result and the parameters, so it must not outlive this call.
    zlwSetDragRunner(nullptr);
    return dropped;
  }
  bool DropOwn(int p_node, const wxString &p_text) {
    return DropFrom(m_canvas, m_doc->GetGame(), p_node, p_text);
  }
};

TEST_F(DropTest, EachEditOfTheTableMakesOneUpdate) {
  struct Row {
    const char *what;
    const char *text;
    int target;
    // False drops the text with no drag running, which is enough for the player texts but not for
    // the texts that name a node.
    bool own; // from a drag of this canvas
    // Checks the change, given the nodes as they were numbered before.
    std::function<void(const std::vector<GameNode> &)> check;
  };
  const Row rows[] = {
      {"C copies a subtree onto a terminal node", "C2", 4, true,
       [](const std::vector<GameNode> &n) {
         // The copy joins the information set of its source and shares the outcome object of node
         // 3; neither is duplicated.
         EXPECT_EQ(n[4]->GetInfoset(), n[2]->GetInfoset());
         EXPECT_EQ(n[4]->NumChildren(), 2);
         EXPECT_EQ(n[4]->GetChild(1)->GetOutcome(), n[3]->GetOutcome());
         EXPECT_EQ(n[2]->NumChildren(), 2);
       }},
      {"M moves a subtree onto a terminal node", "M6", 4, true,
       [](const std::vector<GameNode> &n) {
         // The two nodes change places: the subtree takes the terminal's place below node 2, and
         // the terminal goes to where the subtree stood, below chance node 5.
         EXPECT_EQ(n[6]->GetParent(), n[2]);
         EXPECT_EQ(n[4]->GetParent(), n[5]);
         EXPECT_TRUE(n[4]->IsTerminal());
       }},
      {"M onto a terminal inside the subtree changes nothing", "M2", 3, true,
       [](const std::vector<GameNode> &n) { EXPECT_EQ(n[3]->GetParent(), n[2]); }},
      {"I joins a node with as many children to a set", "I5", 2, true,
       [](const std::vector<GameNode> &n) {
         // Sets J and that of the chance node both have two actions, so node 2 changes sets and
         // keeps its two children.
         EXPECT_EQ(n[2]->GetInfoset(), n[5]->GetInfoset());
         EXPECT_EQ(n[2]->NumChildren(), 2);
       }},
      {"I of a node onto itself changes nothing", "I2", 2, true,
       [](const std::vector<GameNode> &n) { EXPECT_EQ(n[2]->GetInfoset()->NumMembers(), 1); }},
      {"I gives a terminal node the move of a set", "I6", 3, true,
       [](const std::vector<GameNode> &n) {
         // A terminal node has no action count to match, so it takes on all three actions of set
         // K. The same text on node 2, which has two, is refused in the other table.
         EXPECT_EQ(n[3]->GetInfoset(), n[6]->GetInfoset());
         EXPECT_EQ(n[3]->NumChildren(), 3);
       }},
      {"O shares an outcome", "O3", 10, true,
       [](const std::vector<GameNode> &n) {
         EXPECT_EQ(n[10]->GetOutcome(), n[3]->GetOutcome());
         // Without this, two nodes that both have no outcome would also compare equal.
         EXPECT_TRUE(n[3]->GetOutcome());
       }},
      {"o moves an outcome, replacing the target's", "o3", 10, true,
       [](const std::vector<GameNode> &n) {
         // Node 10 had "1" for player 1 from its old outcome, so "1/2" shows that the outcome of
         // node 3 took its place.
         EXPECT_EQ(static_cast<const std::string &>(n[10]->GetOutcome()->GetPayoff(1)), "1/2");
         EXPECT_FALSE(n[3]->GetOutcome());
       }},
      {"p copies an outcome as a new one", "p3", 4, true,
       [](const std::vector<GameNode> &n) {
         const GameOutcome copy = n[4]->GetOutcome();
         ASSERT_TRUE(copy);
         EXPECT_NE(copy, n[3]->GetOutcome());
         EXPECT_EQ(copy->GetLabel(), "Outcome" + std::to_string(copy->GetNumber()));
         // The tree starts with two outcomes, so the new one is number 3 and is labelled
         // "Outcome3".
         EXPECT_EQ(copy->GetNumber(), 3);
         const char *const texts[] = {"1/2", "3", "0.25"};
         for (int pl = 1; pl <= 3; pl++) {
           EXPECT_EQ(static_cast<const std::string &>(copy->GetPayoff(pl)), texts[pl - 1]);
         }
       }},
      {"P gives a terminal node a move of two actions", "P1", 4, false,
       [](const std::vector<GameNode> &n) {
         EXPECT_EQ(n[4]->GetPlayer()->GetNumber(), 1);
         // The labels are the action numbers. The count is asserted first because the next lines
         // ask for actions 1 and 2.
         ASSERT_EQ(n[4]->NumChildren(), 2);
         EXPECT_EQ(n[4]->GetInfoset()->GetAction(1)->GetLabel(), "1");
         EXPECT_EQ(n[4]->GetInfoset()->GetAction(2)->GetLabel(), "2");
       }},
      {"P of the node's own player appends an action", "P2", 2, false,
       [](const std::vector<GameNode> &n) {
         ASSERT_EQ(n[2]->NumChildren(), 3);
         EXPECT_EQ(n[2]->GetInfoset()->GetAction(3)->GetLabel(), "3");
       }},
      {"P of another player hands the set over", "P3", 2, false,
       [](const std::vector<GameNode> &n) { EXPECT_EQ(n[2]->GetPlayer()->GetNumber(), 3); }},
      {"P0 gives a terminal node a chance move", "P0", 10, false,
       [](const std::vector<GameNode> &n) {
         EXPECT_TRUE(n[10]->GetPlayer()->IsChance());
         EXPECT_EQ(n[10]->GetInfoset()->GetAction(2)->GetLabel(), "2");
       }},
      {"P alone reads player 0", "P", 10, false,
       [](const std::vector<GameNode> &n) { EXPECT_TRUE(n[10]->GetPlayer()->IsChance()); }},
      {"P0 on chance appends an action of probability 0", "P0", 5, false,
       [](const std::vector<GameNode> &n) {
         // The new action comes after h and t, and its probability of 0 adds nothing to their sum.
         ASSERT_EQ(n[5]->NumChildren(), 3);
         EXPECT_EQ(n[5]->GetInfoset()->GetAction(3)->GetLabel(), "3");
         EXPECT_EQ(static_cast<const std::string &>(n[5]->GetInfoset()->GetActionProb(3)), "0");
       }},
      {"P from another program is read as strtol reads", "P +3junk", 4, false,
       [](const std::vector<GameNode> &n) { EXPECT_EQ(n[4]->GetPlayer()->GetNumber(), 3); }},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    // Each row needs the untouched tree, since its numbers are those of DropTree. The fixture is
    // therefore taken down and set up by hand for every row, the first included; the test
    // framework takes down the last one.
    TearDown();
    SetUp();
    // The empty node at index 0 lets nodes[n] stand for node n. The handles are taken before the
    // drop because an edit can renumber: after "M6" on node 4 the moved node is fourth in
    // depth-first order, but nodes[6] still holds it.
    std::vector<GameNode> nodes{GameNode()};
    for (int n = 1; n <= 10; n++) {
      nodes.push_back(Node(n));
    }
    const int before = Updates();
    const wxString text(row.text);
    const bool dropped = row.own ? DropOwn(row.target, text) : DropOn(row.target, text);
    // The rows that change nothing are held to this too: the drop is accepted and makes its one
    // update. Only the modified flag tells them from real edits, and it is looked up by the words
    // "changes nothing" in the row's title, so that wording matters.
    EXPECT_TRUE(dropped);
    EXPECT_EQ(Updates(), before + 1);
    // A drop that changes nothing records nothing.
    EXPECT_EQ(m_doc->IsModified(),
              std::string(row.what).find("changes nothing") == std::string::npos);
    if (row.check) {
      row.check(nodes);
    }
  }
}

TEST_F(DropTest, ASecondChanceDropOnTheNewMoveAddsActionThree) {
  ASSERT_TRUE(DropOn(4, "P0"));
  // The first drop gives the terminal a chance move with actions 1 and 2. Its new children come
  // after it in the numbering, so it is still node 4, and the second drop meets a chance node and
  // appends to it.
  const GameNode node = Node(4);
  ASSERT_TRUE(DropOn(4, "P0"));
  ASSERT_EQ(node->NumChildren(), 3);
  EXPECT_EQ(node->GetInfoset()->GetAction(3)->GetLabel(), "3");
}

TEST_F(DropTest, RefusedDropsChangeNothingAndMakeNoUpdate) {
  struct Row {
    const char *what;
    const char *text;
    int target; // 0: away from every token
    // Own is a drag of this canvas and its game, None is no drag at all. The last two each change
    // one thing: OtherWindow keeps the game and changes the source window, OtherGame keeps the
    // window and changes the game.
    enum { Own, None, OtherWindow, OtherGame } from;
  };
  // Several rows differ in one point from an accepted drop in the table above: "C2" on node 4
  // works from an own drag, and "P1" on node 4 works with no drag. The latter is still refused
  // while a drag of another game runs. "C99" and "P7" lie outside the ten nodes and three players.
  const Row rows[] = {
      {"M onto a node with children", "M6", 2, Row::Own},
      {"M of a terminal node", "M3", 4, Row::Own},
      {"C onto its own token", "C2", 2, Row::Own},
      {"I onto a node with another number of actions", "I6", 2, Row::Own},
      {"I of a terminal node onto a terminal node", "I3", 4, Row::Own},
      {"O onto its own node", "O3", 3, Row::Own},
      {"o onto its own node", "o3", 3, Row::Own},
      {"p from a node without an outcome", "p4", 10, Row::Own},
      {"a number that names no node", "C99", 4, Row::Own},
      {"M followed by letters reads node 0", "Mabc", 4, Row::Own},
      {"a player outside the game", "P7", 4, Row::None},
      {"a negative player", "P-1", 4, Row::None},
      {"a personal player onto chance", "P1", 5, Row::None},
      {"chance onto a personal player's node", "P0", 2, Row::None},
      {"a letter that is no kind", "X1", 4, Row::None},
      {"the empty text", "", 4, Row::None},
      {"away from every token", "P1", 0, Row::None},
      {"a subtree text from no drag of this canvas", "C2", 4, Row::None},
      {"a subtree text from another window", "C2", 4, Row::OtherWindow},
      {"an outcome text from another game", "O3", 10, Row::OtherGame},
      {"a player text from a drag of another game", "P1", 4, Row::OtherGame},
  };
  // As a local it is destroyed before TearDown, and so takes itself out of the frame's children
  // before the frame goes.
  wxWindow other(m_frame, wxID_ANY);
  // The same tree built again: node and player numbers mean the same in both, so only the identity
  // of the game can lead to the refusal.
  const Game otherGame = DropTree();
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    // The canvas is not rebuilt between rows, unlike in the test of the edits. That works because
    // a refused drop leaves the tree, and so the node numbers, as they were.
    const std::string before = GameText();
    const int updates = Updates();
    bool dropped = true;
    if (row.target == 0) {
      const wxPoint away = At(wxPoint(Entry(1).X() + 200, Entry(1).Y() + 300));
      // No node is named here, so the offset to the picture's corner that DropOn applies is taken
      // off by hand.
      dropped = Target().OnDropText(away.x - 12, away.y - 12, row.text);
    } else if (row.from == Row::Own) {
      dropped = DropOwn(row.target, row.text);
    } else if (row.from == Row::None) {
      dropped = DropOn(row.target, row.text);
    } else if (row.from == Row::OtherWindow) {
      dropped = DropFrom(&other, m_doc->GetGame(), row.target, row.text);
    } else {
      dropped = DropFrom(m_canvas, otherGame, row.target, row.text);
    }
    EXPECT_FALSE(dropped);
    EXPECT_EQ(Updates(), updates);
    EXPECT_EQ(GameText(), before);
  }
  EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(DropTest, TheDropPointIsTheCentreOfThePicture) {
  // The picture's corner lies above and left of node 4's token.
  const wxPoint corner = OnToken(4) - wxPoint(12, 12);
  EXPECT_TRUE(Target().OnDropText(corner.x, corner.y, "P1"));
  // Here the token's own point is passed as the corner, which puts the centre 12 pixels right of
  // and below it, off the token. The node is terminal and would take "P1", so the place alone
  // decides.
  const wxPoint on = OnToken(10);
  EXPECT_FALSE(Target().OnDropText(on.x, on.y, "P1"));
}

TEST(DragText, KindAndNumberAreReadAsStrtolReadsThem) {
  struct Case {
    const char *text;
    bool read;
    char kind;
    long number;
  };
  // The first character is the kind and the rest goes by strtol's rules: " 12x" skips the blank
  // and stops at x for 12, "-3" keeps its sign, and "abc" or nothing at all gives 0. Only the
  // empty text, which has no kind, is not read.
  const Case cases[] = {{"P2", true, 'P', 2},     {"M17", true, 'M', 17}, {"P", true, 'P', 0},
                        {"C 12x", true, 'C', 12}, {"o-3", true, 'o', -3}, {"Mabc", true, 'M', 0},
                        {"", false, 0, 0}};
  for (const Case &c : cases) {
    wxUniChar kind;
    long number = -99;
    EXPECT_EQ(zlwReadDragText(c.text, kind, number), c.read) << c.text;
    if (c.read) {
      EXPECT_EQ(kind, c.kind) << c.text;
      EXPECT_EQ(number, c.number) << c.text;
    }
  }
  EXPECT_EQ(zlwDragText('P', 0), "P0");
  EXPECT_EQ(zlwDragText('O', 123), "O123");
  EXPECT_EQ(zlwCurrentDrag(), nullptr);
}

//------------------------------------------------------------------------
//                            Starting drags
//------------------------------------------------------------------------

class DragStartTest : public DropTest {
protected:
  struct Started {
    wxString text;
    int flags;
  };
  // The drags that a motion at p_at starts.
  std::vector<Started> MoveTo(const wxPoint &p_at, bool p_left, bool p_control, bool p_shift,
                              bool p_right = false) {
    // An empty result means that the motion started no drag. ProcessEvent handles the event before
    // it returns, so the list is complete by then.
    std::vector<Started> started;
    zlwSetDragRunner([&](const wxString &p_text, int p_flags) {
      // The current drag exists only while the runner is being called, so its window has to be
      // checked in here.
      EXPECT_EQ(zlwCurrentDrag()->window, m_canvas);
      started.push_back({p_text, p_flags});
    });
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(p_at);
    motion.SetLeftDown(p_left);
    motion.SetRightDown(p_right);
    motion.SetControlDown(p_control);
    motion.SetShiftDown(p_shift);
    motion.SetEventObject(m_canvas);
    m_canvas->GetEventHandler()->ProcessEvent(motion);
    zlwSetDragRunner(nullptr);
    return started;
  }
  wxPoint InOutcome(int p_node) const {
    // The box is filled in when the tree is drawn, so Draw has to come before any call of this;
    // the point is two pixels in from the left edge, at half height.
    const wxRect box = Entry(p_node).GetOutcomeExtent();
    return At(wxPoint(box.x + 2, box.y + box.height / 2));
  }
};

TEST_F(DragStartTest, NodesAndOutcomesStartTheirDragsByModifier) {
  Draw();
  struct Case {
    const char *what;
    wxPoint at;
    bool control, shift;
    const char *text;
    int flags;
  };
  // Control wins over Shift: both together give "C2" and "O3", as Control alone does. The texts
  // that take something from its place or join a set go with wxDrag_DefaultMove, the three that
  // copy or share with wxDrag_AllowMove.
  const Case cases[] = {
      {"a move", OnToken(2), false, false, "M2", wxDrag_DefaultMove},
      {"a move with Shift", OnToken(2), false, true, "I2", wxDrag_DefaultMove},
      {"a move with Control", OnToken(2), true, false, "C2", wxDrag_AllowMove},
      {"a move with Control and Shift", OnToken(2), true, true, "C2", wxDrag_AllowMove},
      {"an outcome", InOutcome(3), false, false, "o3", wxDrag_DefaultMove},
      {"an outcome with Shift", InOutcome(3), false, true, "p3", wxDrag_AllowMove},
      {"an outcome with Control", InOutcome(3), true, false, "O3", wxDrag_AllowMove},
      {"an outcome with Control and Shift", InOutcome(3), true, true, "O3", wxDrag_AllowMove},
  };
  for (const Case &c : cases) {
    const std::vector<Started> started = MoveTo(c.at, true, c.control, c.shift);
    // Exactly one drag, and asserted, because the next lines read the first entry.
    ASSERT_EQ(started.size(), 1u) << c.what;
    EXPECT_EQ(started[0].text, c.text) << c.what;
    EXPECT_EQ(started[0].flags, c.flags) << c.what;
  }
}

TEST_F(DragStartTest, EmptySpaceTerminalTokensHintsAndOtherButtonsStartNothing) {
  Draw();
  EXPECT_TRUE(
      MoveTo(At(wxPoint(Entry(1).X() + 40, Entry(1).Y() + 200)), true, false, false).empty());
  // The token of a terminal node has no move to drag, although the node's outcome can be dragged
  // from its own box.
  EXPECT_TRUE(MoveTo(OnToken(3), true, false, false).empty());
  EXPECT_TRUE(MoveTo(InOutcome(4), true, false, false).empty()); // the hint: no outcome
  // The right button alone, then no button at all, over a token that does start a drag with the
  // left one.
  EXPECT_TRUE(MoveTo(OnToken(2), false, false, false, true).empty());
  EXPECT_TRUE(MoveTo(OnToken(2), false, false, false).empty());
  // A branch label: the probability of a chance action.
  const wxRect label = Entry(6).GetBranchBelowExtent();
  // An empty box would put the point somewhere other than on a label, and the check after it would
  // prove nothing.
  ASSERT_FALSE(label.IsEmpty());
  EXPECT_TRUE(MoveTo(At(label.GetTopLeft() + wxPoint(1, 1)), true, false, false).empty());
}

TEST_F(DragStartTest, AnOwnDragDroppedOnTheCanvasMakesItsEdit) {
  // The drag of node 6's subtree, dropped on node 4 while it runs.
  zlwSetDragRunner([&](const wxString &p_text, int) { EXPECT_TRUE(DropOn(4, p_text)); });
  wxMouseEvent motion(wxEVT_MOTION);
  motion.SetPosition(OnToken(6));
  motion.SetLeftDown(true);
  motion.SetEventObject(m_canvas);
  // Held as a handle, since the move gives the node another number; node 2 comes before the change
  // and keeps its own.
  const GameNode moved = Node(6);
  m_canvas->GetEventHandler()->ProcessEvent(motion);
  zlwSetDragRunner(nullptr);
  EXPECT_EQ(moved->GetParent(), Node(2));
}

TEST_F(DragStartTest, PlayerIconsDragTheirPlayersText) {
  // SetUp has opened a bare canvas, but the player toolbar belongs to the panel. The first frame
  // goes before the panel is opened, and as wxWidgets destroys top-level windows with a delay,
  // events are run for a moment in between.
  m_frame->Destroy();
  guitest::Settle(20);
  m_frame = nullptr;
  OpenPanel(DropTree());
  auto *toolbar = static_cast<zlwTreePlayerToolbar *>(m_panel->GetPlayerToolbar());
  std::vector<wxString> texts;
  zlwSetDragRunner([&](const wxString &p_text, int p_flags) {
    EXPECT_EQ(p_flags, wxDrag_DefaultMove);
    EXPECT_EQ(zlwCurrentDrag()->game, m_doc->GetGame());
    texts.push_back(p_text);
  });
  // The icons start their drag on the press itself, so no motion follows. Only the direct children
  // of the panel are searched.
  auto press = [](wxWindow *p_parent) {
    for (wxWindow *child : p_parent->GetChildren()) {
      if (dynamic_cast<zlwPlayerIcon *>(child) != nullptr) {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(child);
        child->GetEventHandler()->ProcessEvent(down);
      }
    }
  };
  press(toolbar->GetPlayerPanel(2));
  press(toolbar->GetChancePanel());
  zlwSetDragRunner(nullptr);
  // Comparing the whole list also fixes the number of drags: one icon for each of the two panels,
  // in the order pressed, with chance as player 0.
  EXPECT_EQ(texts, (std::vector<wxString>{"P2", "P0"}));
}

TEST(DragPictures, TheOutcomePictureIsAGoldDiscOnWhite) {
  const wxImage image = MakeOutcomeBitmap().ConvertToImage();
  ASSERT_EQ(image.GetWidth(), 24);
  ASSERT_EQ(image.GetHeight(), 24);
  EXPECT_EQ(image.GetRed(0, 0), 255);
  // Blue is what tells the white corner from the disc, as red is 255 in both.
  EXPECT_EQ(image.GetBlue(0, 0), 255);
  // Gold between the rim and the letter.
  EXPECT_EQ(image.GetRed(5, 12), 255);
  // The point lies on the middle row, seven pixels left of the centre of the 24 pixel picture.
  EXPECT_EQ(image.GetGreen(5, 12), 215);
  EXPECT_EQ(image.GetBlue(5, 12), 0);
}

} // namespace
