// The tree layout without a window: positions, connector columns, labels,
// hit tests and navigation; and drawing into a memory DC, where the boxes
// follow their formulas and drawing only what meets a clip rectangle
// leaves the same pixels there as drawing everything.

#include <memory>
#include <random>

#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "doc_test_util.h"
#include "efg_test_util.h"
#include "gui/efglayout.h"
#include "sheet/pixels.h"

using namespace zlwtest;
using efgtest::NodeNumbered;
using guitest::PixelColour;

namespace {

// Tests change the style or the support through m_doc and then call Relayout, because entries keep
// the positions and labels of the last layout. Lay has to come first in a test: until then both
// members are null, and Relayout, Entry and Node use them.
class LayoutTest : public DocumentTest {
protected:
  // A document of the game with a layout, built under the full support
  // (or p_support) after p_style has changed the style.
  zlwTreeLayout &Lay(const Game &p_game, const std::function<void(zlwStyle &)> &p_style = nullptr) {
    // A second Lay in one test replaces both document and layout, so profiles added to the first
    // document do not carry over, and references into the first layout end here.
    m_doc = NewDocument(p_game);
    GiveToViews(m_doc);
    if (p_style) {
      // The style is changed before the first layout, so tests read positions that already follow
      // it and need no Relayout of their own.
      p_style(m_doc->GetStyle());
    }
    // The first argument is null because these tests have no window. The new layout is built
    // before the assignment destroys the previous one.
    m_layout = std::make_unique<zlwTreeLayout>(nullptr, m_doc);
    Relayout();
    return *m_layout;
  }
  void Relayout() { Relayout(m_doc->GetEfgSupport()); }
  void Relayout(const BehavSupport &p_support) {
    // BuildNodeList decides which nodes get entries and Layout then places them. Both get the same
    // support, so that the list and the positions agree.
    m_layout->BuildNodeList(p_support);
    m_layout->Layout(p_support);
  }
  zlwNodeEntry &Entry(int p_number) const {
    // The number is that of the node in the game, not its place in the list. When the support
    // leaves nodes out the two differ: with nodes 2 to 4 gone, Entry(5) is the second entry.
    zlwNodeEntry *entry = m_layout->GetEntry(NodeNumbered(m_doc->GetGame(), p_number));
    EXPECT_NE(entry, nullptr) << "node " << p_number;
    return *entry;
  }
  GameNode Node(int p_number) const { return NodeNumbered(m_doc->GetGame(), p_number); }
  void TearDown() override {
    // The layout was made with the document, so it goes before the base class tears down what it
    // holds.
    m_layout.reset();
    DocumentTest::TearDown();
  }

  // The fixture does not delete the document; it is handed on by GiveToViews in Lay.
  zlwGameDocument *m_doc = nullptr;
  std::unique_ptr<zlwTreeLayout> m_layout;
};

// Without connectors no columns are added, so x depends on the level alone and the tests can state
// it as 20 plus 90 for each level.
void NoConnectors(zlwStyle &p_style) { p_style.SetInfosetConnect(ZLW_INFOSET_CONNECT_NONE); }

// A root of one player with n terminal children.
Game Fan(int p_children) {
  Game game = new GameRep();
  game->GetRoot()->AppendMove(game->NewPlayer(), p_children);
  // After this the root is node 1 and its children are 2 to n + 1, the numbers that Entry and Node
  // expect.
  game->Canonicalize();
  return game;
}

//------------------------------------------------------------------------
//                               Positions
//------------------------------------------------------------------------

TEST_F(LayoutTest, OneNodeStandsAtTheMarginsAndIsItsOwnParent) {
  zlwTreeLayout &layout = Lay(new GameRep());
  ASSERT_EQ(layout.NumEntries(), 1);
  const zlwNodeEntry &root = *layout.GetEntryAt(1);
  EXPECT_EQ(root.GetLevel(), 0);
  EXPECT_EQ(root.X(), 20);
  EXPECT_EQ(root.Y(), 40);
  EXPECT_EQ(layout.MaxLevel(), 0);
  EXPECT_EQ(layout.MaxY(), 65);
  // The root's entry points to itself and not to null, so a walk up the parents has to stop when
  // an entry equals its own parent.
  EXPECT_EQ(root.GetParent(), &root);
  EXPECT_EQ(root.GetChildNumber(), 0);
}

TEST_F(LayoutTest, TerminalsStackAtTheSpacingAndParentsStandBetweenFirstAndLastChild) {
  struct Case {
    int children, spacing;
    std::vector<int> childY;
    int parentY;
  };
  // The third case has an odd sum: (40 + 95) / 2 is 67 in whole pixels. With three children the
  // middle one has no say: (40 + 140) / 2 = 90.
  const Case cases[] = {{2, 50, {40, 90}, 65}, {3, 50, {40, 90, 140}, 90}, {2, 55, {40, 95}, 67}};
  for (const Case &c : cases) {
    zlwTreeLayout &layout = Lay(Fan(c.children), [&](zlwStyle &p_style) {
      NoConnectors(p_style);
      p_style.SetTerminalSpacing(c.spacing);
    });
    ASSERT_EQ(layout.NumEntries(), c.children + 1);
    EXPECT_EQ(Entry(1).X(), 20);
    EXPECT_EQ(Entry(1).Y(), c.parentY) << c.children << " children at " << c.spacing;
    for (int i = 0; i < c.children; i++) {
      // The left margin of 20, then one level: the token's 10, the fork's 60 and the tine's 20,
      // which makes 110.
      EXPECT_EQ(Entry(i + 2).X(), 20 + 1 * (10 + 60 + 20));
      EXPECT_EQ(Entry(i + 2).Y(), c.childY[static_cast<size_t>(i)]);
      EXPECT_EQ(Entry(i + 2).GetParent(), &Entry(1));
    }
    EXPECT_EQ(layout.MaxY(), c.childY.back() + 25);
    // Frees this case's layout before Lay makes the next document. The reference taken above must
    // not be used after this.
    m_layout.reset();
  }
}

TEST_F(LayoutTest, AParentStandsMidwayBetweenItsFirstAndLastChildNotAtTheirMean) {
  // Root with three children: a move with two terminals, then two terminals.
  Game game = Fan(3);
  game->GetRoot()->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
  // Numbers have to be given again after the second move: the new terminals become nodes 3 and 4,
  // and the root's other two children move from 3 and 4 to 5 and 6. The four terminals then stand
  // at 40, 90, 140 and 190.
  game->Canonicalize();
  Lay(game, NoConnectors);
  EXPECT_EQ(Entry(2).Y(), 65); // between 40 and 90
  EXPECT_EQ(Entry(5).Y(), 140);
  EXPECT_EQ(Entry(6).Y(), 190);
  EXPECT_EQ(Entry(1).Y(), 127); // (65 + 190) / 2, not the mean 131
  EXPECT_EQ(Entry(3).X(), 20 + 2 * 90);
}

TEST_F(LayoutTest, StraightBranchesLeaveOutTheTine) {
  Lay(Fan(2), [](zlwStyle &p_style) {
    NoConnectors(p_style);
    p_style.SetBranchStyle(ZLW_BRANCH_STYLE_LINE);
    p_style.SetBranchLabels(ZLW_BRANCH_LABEL_ROTATED);
  });
  // Here a level is the token's 10 plus the branch's 60, so x is 90, where a forked branch with
  // its tine of 20 would give 110.
  EXPECT_EQ(Entry(2).X(), 20 + 10 + 60);
  EXPECT_EQ(Entry(2).GetBranchStyle(), ZLW_BRANCH_STYLE_LINE);
  EXPECT_EQ(Entry(2).GetBranchLabelStyle(), ZLW_BRANCH_LABEL_ROTATED);
}

TEST_F(LayoutTest, EliminatedActionsAreMarkedOrLeftOutWithTheReachableOnlySetting) {
  // Node 1 (player 1): U leads to node 2 (player 2, terminals 3 and 4),
  // D to terminal 5; the support drops D.
  Lay(DominatedTree(), NoConnectors);
  // This support is the test's own and the document's stays as it was, so it must be passed to
  // Relayout; the call without an argument would lay out the document's support.
  BehavSupport support(m_doc->GetGame());
  support.RemoveAction(m_doc->GetGame()->GetPlayer(1)->GetInfoset(1)->GetAction(2));

  Relayout(support);
  ASSERT_EQ(m_layout->NumEntries(), 5);
  EXPECT_FALSE(Entry(5).InSupport());
  for (int n = 1; n <= 4; n++) {
    EXPECT_TRUE(Entry(n).InSupport()) << n;
  }
  // The eliminated terminal still takes a row of its own, the third: 40 + 2 * 50.
  EXPECT_EQ(Entry(5).Y(), 140);

  // With this setting nodes behind a dropped action get no entry, so their rows go too. The
  // terminals left stand at 40 and 90, the root is level with its one remaining child at 65, and
  // the extent is 90 + 25 = 115.
  m_doc->GetStyle().SetRootReachable(true);
  Relayout(support);
  ASSERT_EQ(m_layout->NumEntries(), 4);
  EXPECT_EQ(m_layout->GetEntry(Node(5)), nullptr);
  EXPECT_EQ(Entry(3).Y(), 40);
  EXPECT_EQ(Entry(4).Y(), 90);
  EXPECT_EQ(Entry(1).Y(), Entry(2).Y());
  EXPECT_EQ(m_layout->MaxY(), 115);
}

//------------------------------------------------------------------------
//                          Connector columns
//------------------------------------------------------------------------

// A chance root with four children of player 1 in sets A, B, A, B, each
// with two terminal children.
Game TwoSetsOnOneLevel() {
  Game game = new GameRep();
  GamePlayer player = game->NewPlayer();
  GameNode root = game->GetRoot();
  root->AppendMove(game->GetChance(), 4);
  GameInfoset a = root->GetChild(1)->AppendMove(player, 2);
  GameInfoset b = root->GetChild(2)->AppendMove(player, 2);
  // Given a set instead of a player, AppendMove makes the node a member of that set, with its two
  // actions. In preorder the members become nodes 2 and 8 of set a, and 5 and 11 of set b.
  root->GetChild(3)->AppendMove(a);
  root->GetChild(4)->AppendMove(b);
  game->Canonicalize();
  return game;
}

TEST_F(LayoutTest, EveryConnectedLevelShiftsDeeperLevelsAndTerminalsShareAColumn) {
  struct Case {
    int join, spacing;
  };
  // The way sets are joined decides the width of a column. The terminals are two columns in, one
  // for the root's level and one for their own, so x is 110 + 80 = 190 for circles and 110 + 20 =
  // 130 for lines.
  for (const Case &c : {Case{ZLW_INFOSET_JOIN_CIRCLES, 40}, Case{ZLW_INFOSET_JOIN_LINES, 10}}) {
    zlwTreeLayout &layout = Lay(Fan(2), [&](zlwStyle &p_style) { p_style.SetInfosetJoin(c.join); });
    EXPECT_EQ(layout.InfosetSpacing(), c.spacing);
    // The root's level adds one column; the two terminals, the first of
    // which has the second as its next member, take column 1 of theirs.
    EXPECT_EQ(Entry(1).X(), 20);
    EXPECT_EQ(Entry(2).GetSublevel(), 1);
    EXPECT_EQ(Entry(3).GetSublevel(), 1);
    EXPECT_EQ(Entry(2).GetNextMember(), &Entry(3));
    EXPECT_EQ(Entry(3).GetNextMember(), nullptr);
    EXPECT_EQ(Entry(2).X(), 110 + 2 * c.spacing);
    EXPECT_GE(layout.MaxX(), Entry(2).X() + 10);
    m_layout.reset();
  }
}

TEST_F(LayoutTest, TwoSetsOnOneLevelTakeColumnsInPostOrderAndStandOneColumnApart) {
  Lay(TwoSetsOnOneLevel());
  // Post-order reaches node 2 (set A, next member node 8) first, then
  // node 5 (set B).
  EXPECT_EQ(Entry(2).GetSublevel(), 1);
  EXPECT_EQ(Entry(5).GetSublevel(), 2);
  EXPECT_EQ(Entry(8).GetSublevel(), 1);
  EXPECT_EQ(Entry(11).GetSublevel(), 2);
  EXPECT_EQ(Entry(2).GetNextMember(), &Entry(8));
  EXPECT_EQ(Entry(5).GetNextMember(), &Entry(11));
  EXPECT_EQ(Entry(8).GetNextMember(), nullptr);
  // One column comes from the root's level and one is the node's own, which gives 190. Node 5 sits
  // in column 2 of the same level, at 230.
  EXPECT_EQ(Entry(2).X(), 20 + 90 + (1 + 1) * 40);
  EXPECT_EQ(Entry(5).X() - Entry(2).X(), 40);
  // Level 1 holds columns 0 to 2: its terminal grandchildren move past
  // three more columns.
  EXPECT_EQ(Entry(3).X(), 20 + 2 * 90 + (1 + 3 + 1) * 40);
}

TEST_F(LayoutTest, SameLevelConnectionLeavesMembersOnOtherLevelsUnjoined) {
  // Player 2's set: node 2 on level 1 and node 10 on level 2.
  Lay(efgtest::LevelsTree());
  // Makes sure the two nodes do share a set; otherwise the missing link further down would prove
  // nothing about the setting.
  ASSERT_EQ(Node(10)->GetInfoset(), Node(2)->GetInfoset());
  EXPECT_EQ(Entry(2).GetNextMember(), &Entry(10));
  m_doc->GetStyle().SetInfosetConnect(ZLW_INFOSET_CONNECT_SAME);
  Relayout();
  EXPECT_EQ(Entry(2).GetNextMember(), nullptr);
  // The setting cuts links between levels and leaves those within one level alone.
  EXPECT_EQ(Entry(3).GetNextMember(), &Entry(6));
}

TEST_F(LayoutTest, TheExtentFollowsTheTreeAlsoWithoutConnectors) {
  Game game = Fan(2);
  game->GetRoot()->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
  // The tree is now three levels deep, so its deepest terminals start at 20 + 3 * 90 = 290 and
  // their tokens end at 300.
  game->GetRoot()->GetChild(1)->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
  game->Canonicalize();
  zlwTreeLayout &layout = Lay(game, NoConnectors);
  const int deep = layout.MaxX();
  // A lower bound, not an exact value, because the extent also covers what is drawn to the right
  // of a token, and that width depends on fonts.
  EXPECT_GE(deep, 20 + 3 * 90 + 10);
  m_doc->GetGame()->GetRoot()->GetChild(1)->DeleteTree();
  // The game was changed directly, so the change is committed to the document before the tree is
  // laid out again.
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_GAME).Commit();
  Relayout();
  // The upper bound shows that the extent shrinks with the tree: were the old maximum kept, it
  // would still be at least 300.
  EXPECT_LT(layout.MaxX(), 20 + 2 * 90);
  EXPECT_GE(layout.MaxX(), 20 + 90 + 10);
}

//------------------------------------------------------------------------
//                                Labels
//------------------------------------------------------------------------

template <class T>
zlwAnalysisProfileList<T> *AddProfile(zlwGameDocument *p_doc, const char *p_line) {
  // The line holds a probability for each action, set by set and player by player. T decides how
  // labels show them: double as decimals, Rational as fractions. The list is filled before the
  // document gets it, and the tests then read their labels from the profile added last.
  auto *list = new zlwAnalysisProfileList<T>(p_doc, true);
  list->AddOutput(p_line);
  p_doc->AddProfileList(list);
  return list;
}

void AllLabels(zlwStyle &p_style, int p_node, int p_branch) {
  p_style.SetNodeAboveLabel(p_node);
  // The lower labels are switched off so that a test sees just the one choice it sets above. A
  // test of one kind of label passes 0 for the other kind.
  p_style.SetNodeBelowLabel(ZLW_NODE_LABEL_NOTHING);
  p_style.SetBranchAboveLabel(p_branch);
  p_style.SetBranchBelowLabel(ZLW_BRANCH_LABEL_NOTHING);
}

TEST_F(LayoutTest, NodeLabelsShowTheGameAndTheCurrentProfile) {
  // Poker: node 1 chance, 2 and 7 Alice, 3 and 8 Bob, 4 a terminal.
  Lay(efgtest::PokerTree());
  struct Case {
    int choice, node;
    const char *text;
  };
  // These cases run before any profile is added, so probabilities and values are empty. An
  // identifier is the player's number, or C for chance, and the number of the set. The last two
  // choices, 9 and -1, match no label and must give an empty text instead of failing.
  const Case game[] = {{ZLW_NODE_LABEL_ISETID, 1, "C:1"},
                       {ZLW_NODE_LABEL_ISETID, 2, "1:1"},
                       {ZLW_NODE_LABEL_ISETID, 7, "1:2"},
                       {ZLW_NODE_LABEL_ISETID, 8, "2:1"},
                       {ZLW_NODE_LABEL_ISETID, 4, ""},
                       {ZLW_NODE_LABEL_PLAYER, 3, "Bob"},
                       {ZLW_NODE_LABEL_PLAYER, 4, ""},
                       {ZLW_NODE_LABEL_NOTHING, 2, ""},
                       {ZLW_NODE_LABEL_REALIZPROB, 2, ""},
                       {ZLW_NODE_LABEL_VALUE, 2, ""},
                       {9, 2, ""},
                       {-1, 2, ""}};
  for (const Case &c : game) {
    AllLabels(m_doc->GetStyle(), c.choice, 0);
    Relayout();
    EXPECT_EQ(Entry(c.node).GetNodeAboveLabel(), c.text) << c.choice << " at " << c.node;
  }
  // Alice raises with High and folds with Low; Bob calls.
  AddProfile<Rational>(m_doc, "NE,1,0,0,1,1,0");
  // Node 3 is reached with 1/2 for High times 1 for Raise, node 8 with 1/2 times 0. Bob's set
  // holds these two nodes, so his belief at node 3 is (1/2) / (1/2 + 0) = 1. Chance nodes and
  // terminals show no value, having no player who moves there.
  const Case profile[] = {
      {ZLW_NODE_LABEL_REALIZPROB, 3, "1/2"}, {ZLW_NODE_LABEL_REALIZPROB, 8, "0"},
      {ZLW_NODE_LABEL_BELIEFPROB, 3, "1"},   {ZLW_NODE_LABEL_BELIEFPROB, 4, ""},
      {ZLW_NODE_LABEL_VALUE, 1, ""},         {ZLW_NODE_LABEL_VALUE, 4, ""}};
  for (const Case &c : profile) {
    AllLabels(m_doc->GetStyle(), c.choice, 0);
    Relayout();
    EXPECT_EQ(Entry(c.node).GetNodeAboveLabel(), c.text) << c.choice << " at " << c.node;
  }
  // At a personal node the value to the player who moves there.
  AllLabels(m_doc->GetStyle(), ZLW_NODE_LABEL_VALUE, 0);
  Relayout();
  EXPECT_EQ(Entry(3).GetNodeAboveLabel(), m_doc->GetProfiles().GetNodeValue(Node(3), 2, -1));
  EXPECT_EQ(Entry(2).GetNodeAboveLabel(), m_doc->GetProfiles().GetNodeValue(Node(2), 1, -1));
  // Without this the comparisons above would also hold if both sides were empty.
  EXPECT_FALSE(Entry(3).GetNodeAboveLabel().empty());
}

TEST_F(LayoutTest, BranchLabelsShowActionsChanceAsTypedAndProfilesInTheirFormat) {
  Game game = efgtest::LevelsTree(); // chance at node 9: 1/3 and 2/3
  // The trailing zero matters: a label made from the number would lose it. It is set before Lay,
  // so the first layout already shows it.
  game->GetChance()->GetInfoset(1)->SetActionProb(2, "0.50");
  Lay(game, [](zlwStyle &p_style) { AllLabels(p_style, 0, ZLW_BRANCH_LABEL_PROBS); });
  EXPECT_EQ(Entry(10).GetBranchAboveLabel(), "1/3");
  EXPECT_EQ(Entry(13).GetBranchAboveLabel(), "0.50");
  // The label and the number belong to the branch leading into a node, so they are read from the
  // child's entry and not from node 9.
  EXPECT_DOUBLE_EQ(Entry(10).GetActionProb(), 1.0 / 3);
  // A personal branch without a profile has an empty label and the number 0, and so has the root,
  // which no branch leads to.
  EXPECT_EQ(Entry(2).GetBranchAboveLabel(), "");
  EXPECT_EQ(Entry(2).GetActionProb(), 0.0);
  EXPECT_EQ(Entry(1).GetBranchAboveLabel(), "");
  EXPECT_EQ(Entry(1).GetActionProb(), 0.0);

  m_doc->GetStyle().SetBranchAboveLabel(ZLW_BRANCH_LABEL_LABEL);
  Relayout();
  EXPECT_EQ(Entry(2).GetBranchAboveLabel(), "L");
  // A choice that matches no label gives an empty text.
  m_doc->GetStyle().SetBranchAboveLabel(7);
  Relayout();
  EXPECT_EQ(Entry(2).GetBranchAboveLabel(), "");

  // A new document with a new layout, so no profile is current until the next line adds one.
  Lay(TwoByTwoTree(), [](zlwStyle &p_style) { AllLabels(p_style, 0, ZLW_BRANCH_LABEL_PROBS); });
  AddProfile<double>(m_doc, "NE,0.5,0.5,0.333333333,0.666666667");
  Relayout();
  EXPECT_EQ(Entry(2).GetBranchAboveLabel(), "0.5000");
  EXPECT_EQ(Entry(3).GetBranchAboveLabel(), "0.3333");
  // The number follows the four decimals shown, 0.3333, not the 0.333333333 of the profile. With
  // the Rational profile further down it is the full 1/3.
  EXPECT_DOUBLE_EQ(Entry(3).GetActionProb(), 0.3333);
  m_doc->GetStyle().SetNumDecimals(2);
  Relayout();
  EXPECT_EQ(Entry(3).GetBranchAboveLabel(), "0.33");
  AddProfile<Rational>(m_doc, "NE,1/2,1/2,1/3,2/3");
  Relayout();
  EXPECT_EQ(Entry(2).GetBranchAboveLabel(), "1/2");
  EXPECT_DOUBLE_EQ(Entry(3).GetActionProb(), 1.0 / 3);
}

TEST_F(LayoutTest, ASetPlayedWithProbabilityZeroShowsAStarAndLaysOut) {
  Lay(TwoByTwoTree(), [](zlwStyle &p_style) { AllLabels(p_style, 0, ZLW_BRANCH_LABEL_PROBS); });
  // Player 2's two numbers are both 0, so the set has no probabilities to show. The label is then
  // a star, which is not a number, and the layout must still get 0 for the action without
  // throwing.
  AddProfile<Rational>(m_doc, "NE,1,0,0,0");
  ASSERT_NO_THROW(Relayout());
  EXPECT_EQ(Entry(3).GetBranchAboveLabel(), "*");
  EXPECT_EQ(Entry(3).GetActionProb(), 0.0);
  EXPECT_EQ(Entry(2).GetActionProb(), 1.0);
}

TEST_F(LayoutTest, LabelsTakeTheStylesFont) {
  Lay(Fan(2));
  const wxFont font(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN).Italic());
  m_doc->GetStyle().SetFont(font);
  Relayout();
  EXPECT_EQ(Entry(2).GetNodeAboveFont(), font);
  EXPECT_EQ(Entry(2).GetBranchBelowFont(), font);
}

//------------------------------------------------------------------------
//                        Hit tests and navigation
//------------------------------------------------------------------------

TEST_F(LayoutTest, TokensAreHitInsideTheirSquareAndLinesEightPixelsAround) {
  // A hit test needs just the position, size and token, so an entry without a node will do.
  zlwNodeEntry entry(nullptr);
  entry.SetX(100);
  entry.SetY(200);
  entry.SetSize(10);
  entry.SetToken(ZLW_NODE_CIRCLE);
  // For a size of 10 at (100, 200) the hits run from x 100 to 109, with 110 already outside, and
  // from y 195 to 205 with both ends inside.
  EXPECT_TRUE(entry.NodeHitTest(100, 195));
  EXPECT_TRUE(entry.NodeHitTest(109, 205));
  EXPECT_FALSE(entry.NodeHitTest(110, 200));
  EXPECT_FALSE(entry.NodeHitTest(99, 200));
  EXPECT_FALSE(entry.NodeHitTest(105, 206));
  // A line has next to no height to aim at, so its reach is 8 pixels up and down whatever the
  // size: 192 to 208.
  entry.SetToken(ZLW_NODE_LINE);
  EXPECT_TRUE(entry.NodeHitTest(105, 192));
  EXPECT_TRUE(entry.NodeHitTest(105, 208));
  EXPECT_FALSE(entry.NodeHitTest(105, 209));
}

TEST_F(LayoutTest, NodeHitsFindTheEarliestEntryAndNothingBesideTheTokens) {
  zlwTreeLayout &layout = Lay(efgtest::PokerTree());
  for (int i = 1; i <= layout.NumEntries(); i++) {
    const zlwNodeEntry &entry = *layout.GetEntryAt(i);
    EXPECT_EQ(layout.NodeHitTest(entry.X() + 2, entry.Y()), entry.GetNode()) << i;
    EXPECT_EQ(layout.NodeHitTest(entry.X() + 5, entry.Y() + 5), entry.GetNode()) << i;
  }
  EXPECT_EQ(layout.NodeHitTest(0, 0), GameNode());
  EXPECT_EQ(layout.NodeHitTest(Entry(1).X() + 11, Entry(1).Y()), GameNode());
  // Where tokens overlap the entry first in the list wins.
  m_doc->GetStyle().SetNodeSize(100);
  Relayout();
  ASSERT_EQ(Entry(4).X(), Entry(5).X());
  EXPECT_EQ(layout.NodeHitTest(Entry(4).X() + 1, (Entry(4).Y() + Entry(5).Y()) / 2), Node(4));
  EXPECT_EQ(layout.NodeHitTest(Entry(4).X() + 1, Entry(5).Y() + 45), Node(5));
}

TEST_F(LayoutTest, LabelAndOutcomeBoxesAreHitOnlyAfterDrawing) {
  zlwTreeLayout &layout = Lay(efgtest::PokerTree());
  const zlwNodeEntry &call = Entry(4); // Bob's Call after High
  // Rendering is what fills in the boxes, since text can be measured only with a DC. Before that a
  // point where the outcome will stand hits nothing.
  EXPECT_EQ(layout.OutcomeHitTest(call.X() + 35, call.Y()), GameNode());
  wxBitmap bitmap(800, 600);
  wxMemoryDC dc(bitmap);
  layout.Render(dc, false);
  const wxRect above = call.GetBranchAboveExtent(), below = call.GetBranchBelowExtent();
  ASSERT_FALSE(above.IsEmpty());
  // The box is stored with the child, node 4, but the hit gives node 3, where the action is
  // chosen.
  EXPECT_EQ(layout.BranchAboveHitTest(above.x + 1, above.y + 1), Node(3));
  EXPECT_EQ(layout.BranchBelowHitTest(above.x + 1, above.y + 1), GameNode());
  // Below a chance branch: the probability; the hit gives the chance node.
  const wxRect probability = Entry(2).GetBranchBelowExtent();
  ASSERT_FALSE(probability.IsEmpty());
  EXPECT_EQ(layout.BranchBelowHitTest(probability.x + 1, probability.y + 1), Node(1));
  EXPECT_TRUE(below.IsEmpty()); // Bob's probability: no profile, no text
  const wxRect outcome = call.GetOutcomeExtent();
  EXPECT_EQ(layout.OutcomeHitTest(outcome.x + 1, outcome.y + 1), Node(4));
  // The chance node has no outcome: its hint is its outcome area.
  const wxRect hint = Entry(1).GetOutcomeExtent();
  ASSERT_FALSE(hint.IsEmpty());
  EXPECT_EQ(layout.OutcomeHitTest(hint.x + 1, hint.y + 1), Node(1));
  // Pictures draw no hint but keep its box.
  layout.Render(dc, true);
  EXPECT_EQ(Entry(1).GetOutcomeExtent(), hint);
  // Rotated labels leave no box.
  m_doc->GetStyle().SetBranchStyle(ZLW_BRANCH_STYLE_LINE);
  m_doc->GetStyle().SetBranchLabels(ZLW_BRANCH_LABEL_ROTATED);
  Relayout();
  layout.Render(dc, false);
  // Starts at the second entry because the root has no branch.
  for (int i = 2; i <= layout.NumEntries(); i++) {
    EXPECT_TRUE(layout.GetEntryAt(i)->GetBranchAboveExtent().IsEmpty()) << i;
    EXPECT_TRUE(layout.GetEntryAt(i)->GetBranchBelowExtent().IsEmpty()) << i;
  }
}

TEST_F(LayoutTest, NavigationMovesAlongLevelsAndToParentsAndChildren) {
  zlwTreeLayout &layout = Lay(efgtest::PokerTree());
  // Level 2: nodes 3, 6, 8, 11; node 6 is the last child of node 2.
  EXPECT_EQ(layout.NextSameLevel(Node(3)), Node(6));
  EXPECT_EQ(layout.NextSameLevel(Node(6)), Node(8));
  EXPECT_EQ(layout.PriorSameLevel(Node(8)), Node(6));
  EXPECT_EQ(layout.NextSameLevel(Node(11)), GameNode());
  EXPECT_EQ(layout.PriorSameLevel(Node(3)), GameNode());
  EXPECT_EQ(layout.PriorSameLevel(Node(1)), GameNode());
  EXPECT_EQ(layout.GetValidParent(Node(4)), &Entry(3));
  EXPECT_EQ(layout.GetValidChild(Node(2)), &Entry(3));
  EXPECT_EQ(layout.GetValidChild(Node(4)), nullptr);
  // The two directions differ at the ends of the tree: asking for the root's parent throws, while
  // asking for a terminal's child gives null. A caller has to check for the root first.
  EXPECT_THROW(layout.GetValidParent(Node(1)), NullException);
  EXPECT_EQ(layout.GetEntry(GameNode()), nullptr);
}

TEST_F(LayoutTest, WithTheFirstActionEliminatedTheValidChildIsTheFirstRemaining) {
  zlwTreeLayout &layout =
      Lay(DominatedTree(), [](zlwStyle &p_style) { p_style.SetRootReachable(true); });
  BehavSupport support(m_doc->GetGame());
  // Dropping the first action removes nodes 2, 3 and 4, which leaves the root and node 5.
  // Questions about the removed node 2 answer with null instead of throwing.
  support.RemoveAction(m_doc->GetGame()->GetPlayer(1)->GetInfoset(1)->GetAction(1));
  Relayout(support);
  EXPECT_EQ(layout.NumEntries(), 2);
  EXPECT_EQ(layout.GetEntry(Node(2)), nullptr);
  EXPECT_EQ(layout.GetValidChild(Node(1)), &Entry(5));
  EXPECT_EQ(layout.GetValidChild(Node(2)), nullptr);
  EXPECT_EQ(layout.NextSameLevel(Node(2)), GameNode());
}

//------------------------------------------------------------------------
//                        Drawing into a memory DC
//------------------------------------------------------------------------

wxSize Extent(wxDC &p_dc, const wxString &p_text, const wxFont &p_font) {
  // The font has to be set before measuring. Callers pass the DC they draw on, so the expected
  // sizes come from the same metrics as the boxes; the DC keeps this font afterwards.
  p_dc.SetFont(p_font);
  wxCoord w = 0, h = 0;
  p_dc.GetTextExtent(p_text, &w, &h);
  return wxSize(w, h);
}

TEST_F(LayoutTest, PayoffAndHintBoxesFollowTheirFormulas) {
  Game game = Fan(2);
  // The second player gives the outcome a second payoff, so that one is drawn as typed, 0.75, and
  // the other as a stacked fraction, 6/8 reduced to 3 over 4.
  game->NewPlayer();
  GameOutcome outcome = game->NewOutcome();
  outcome->SetPayoff(1, "0.75");
  outcome->SetPayoff(2, "6/8");
  game->GetRoot()->GetChild(1)->SetOutcome(outcome);
  game->Canonicalize();
  zlwTreeLayout &layout = Lay(game);
  wxBitmap bitmap(600, 300);
  wxMemoryDC dc(bitmap);
  layout.Render(dc, false);

  const zlwNodeEntry &node = Entry(2);
  const int left = node.X() + node.GetSize() + 20;
  const wxSize plain = Extent(dc, "0.75", zlwTreeLayout::PayoffFont());
  const wxSize num = Extent(dc, "3", zlwTreeLayout::FractionFont());
  const wxSize den = Extent(dc, "4", zlwTreeLayout::FractionFont());
  ASSERT_EQ(node.NumPayoffExtents(), 2);
  EXPECT_EQ(node.GetPayoffExtent(1),
            wxRect(left - 5, node.Y() - plain.y / 2, plain.x + 10, plain.y));
  // Each box reaches 5 pixels beyond its text on both sides and payoffs are 10 apart, so the boxes
  // meet without a gap. With left at 100 and a text 30 wide the first box spans 95 to 135, and the
  // second payoff starts at 140 with its box at 135.
  const int second = left + plain.x + 10;
  const int end = second + std::max(num.x, den.x) + 14;
  EXPECT_EQ(node.GetPayoffExtent(2),
            wxRect(second - 5, node.Y() - plain.y / 2, end - second + 10, plain.y));
  // The outcome's box runs from the start of the first payoff to the end of the last, without the
  // 5 pixels the payoff boxes add.
  EXPECT_EQ(node.GetOutcomeExtent(), wxRect(left, node.Y() - plain.y / 2, end - left, plain.y));
  // Payoffs are counted from 1 and an index past the last throws. An entry without an outcome has
  // none, so there even 1 throws.
  EXPECT_THROW(node.GetPayoffExtent(3), IndexException);

  const zlwNodeEntry &bare = Entry(3);
  const wxSize hint = Extent(dc, "(u)", zlwTreeLayout::HintFont());
  EXPECT_EQ(bare.GetOutcomeExtent(), wxRect(bare.X() + 30, bare.Y() - hint.y / 2, hint.x, hint.y));
  EXPECT_EQ(bare.NumPayoffExtents(), 0);
  EXPECT_THROW(bare.GetPayoffExtent(1), IndexException);
  for (int i = 1; i <= layout.NumEntries(); i++) {
    const wxRect &box = layout.GetEntryAt(i)->GetOutcomeExtent();
    // A box starting at x with width w has its last pixel at x + w - 1, and the extent must take
    // that pixel in.
    EXPECT_GE(layout.MaxX(), box.x + box.width - 1);
  }
}

TEST_F(LayoutTest, DrawFractionStacksTheReducedValueAndReturnsTheNextPoint) {
  wxBitmap bitmap(200, 100);
  wxMemoryDC dc(bitmap);
  const wxSize num = Extent(dc, "-12", zlwTreeLayout::FractionFont());
  const wxSize den = Extent(dc, "5", zlwTreeLayout::FractionFont());
  // -24/10 is reduced to -12/5, so the wider of "-12" and "5" sets the advance, plus 14. The
  // height stays the same, so the next payoff can be drawn from the point returned.
  EXPECT_EQ(DrawFraction(dc, wxPoint(10, 50), ToRational("-24/10")),
            wxPoint(10 + std::max(num.x, den.x) + 14, 50));
}

TEST_F(LayoutTest, BranchLabelBoxesFollowTheirFormulas) {
  wxBitmap bitmap(600, 300);
  wxMemoryDC dc(bitmap);
  // Forked: right of the fork, above and below the tine.
  zlwTreeLayout &layout = Lay(efgtest::PokerTree());
  layout.Render(dc, false);
  const zlwNodeEntry &high = Entry(2), &root = Entry(1);
  const wxSize label = Extent(dc, "High", m_doc->GetStyle().GetFont());
  const wxSize prob = Extent(dc, "1/2", m_doc->GetStyle().GetFont());
  // The labels start 3 pixels past the fork's 60 and keep the same distance of 3 from the tine,
  // above and below.
  const int x = root.X() + root.GetSize() + 60 + 3;
  EXPECT_EQ(high.GetBranchAboveExtent(), wxRect(x, high.Y() - label.y - 3, label.x, label.y));
  EXPECT_EQ(high.GetBranchBelowExtent(), wxRect(x, high.Y() + 3, prob.x, prob.y));

  // Straight and level: centred on the midpoint, touching the branch.
  Game single = new GameRep();
  GameInfoset set = single->GetRoot()->AppendMove(single->NewPlayer(), 1);
  set->GetAction(1)->SetLabel("only");
  single->Canonicalize();
  // A single child stands level with its parent, so the branch has no slope. Length 60 runs from x
  // 30 to 90 with its middle at 60; length 0 puts the child right at the parent's edge, with no
  // run at all, and drawing must cope with that.
  for (int length : {60, 0}) {
    Lay(single, [&](zlwStyle &p_style) {
      NoConnectors(p_style);
      p_style.SetBranchStyle(ZLW_BRANCH_STYLE_LINE);
      p_style.SetBranchLength(length);
      p_style.SetBranchBelowLabel(ZLW_BRANCH_LABEL_LABEL);
    });
    ASSERT_NO_THROW(m_layout->Render(dc, false));
    const zlwNodeEntry &child = Entry(2), &parent = Entry(1);
    const int xStart = parent.X() + parent.GetSize();
    EXPECT_EQ(child.X() - xStart, length);
    const wxSize only = Extent(dc, "only", m_doc->GetStyle().GetFont());
    const int xbar = (xStart + child.X()) / 2;
    EXPECT_EQ(child.GetBranchAboveExtent(),
              wxRect(xbar - only.x / 2, child.Y() - only.y, only.x, only.y));
    EXPECT_EQ(child.GetBranchBelowExtent(), wxRect(xbar - only.x / 2, child.Y(), only.x, only.y));
    m_layout.reset();
  }
  // Straight and vertical (no run, one below the other): no slope term.
  Game fan = Fan(2);
  fan->GetRoot()->GetInfoset()->GetAction(2)->SetLabel("down");
  Lay(fan, [](zlwStyle &p_style) {
    NoConnectors(p_style);
    p_style.SetBranchStyle(ZLW_BRANCH_STYLE_LINE);
    // Both ends now have the same x but different heights, so a slope of height over run would
    // divide by zero. The label then sits at the plain midpoint: for the lower child (65 + 90) / 2
    // = 77.
    p_style.SetBranchLength(0);
  });
  ASSERT_NO_THROW(m_layout->Render(dc, false));
  const zlwNodeEntry &down = Entry(3), &parent = Entry(1);
  const wxSize text = Extent(dc, "down", m_doc->GetStyle().GetFont());
  const int xbar = (parent.X() + parent.GetSize() + down.X()) / 2;
  EXPECT_EQ(down.GetBranchAboveExtent(),
            wxRect(xbar - text.x / 2, (parent.Y() + down.Y()) / 2 - text.y, text.x, text.y));
  // Rotated text takes its angle from the branch, so the vertical case has to be drawn this way as
  // well.
  m_doc->GetStyle().SetBranchLabels(ZLW_BRANCH_LABEL_ROTATED);
  Relayout();
  ASSERT_NO_THROW(m_layout->Render(dc, false));
}

TEST_F(LayoutTest, ASupportedBranchIsDrawnAndAnEliminatedOneLeavesNoLabelBoxes) {
  zlwTreeLayout &layout = Lay(DominatedTree());
  BehavSupport support(m_doc->GetGame());
  support.RemoveAction(m_doc->GetGame()->GetPlayer(1)->GetInfoset(1)->GetAction(2));
  Relayout(support);
  wxBitmap bitmap(600, 300);
  wxMemoryDC dc(bitmap);
  layout.Render(dc, false);
  EXPECT_FALSE(Entry(2).GetBranchAboveExtent().IsEmpty());
  EXPECT_TRUE(Entry(5).GetBranchAboveExtent().IsEmpty());
  EXPECT_TRUE(Entry(5).GetBranchBelowExtent().IsEmpty());
  // Dropping the action takes away the branch's labels, while the node behind it stays in the list
  // and keeps its outcome area.
  EXPECT_FALSE(Entry(5).GetOutcomeExtent().IsEmpty());
}

// Draws the part p_clip of the tree, with a layout of its own: every
// entry, or only those that meet the clip.
wxImage Picture(zlwGameDocument *p_doc, const wxRect &p_clip, bool p_cull) {
  zlwTreeLayout layout(nullptr, p_doc);
  layout.BuildNodeList(p_doc->GetEfgSupport());
  layout.Layout(p_doc->GetEfgSupport());
  wxBitmap bitmap(p_clip.GetSize());
  {
    // The DC lives in a block of its own because it has to let go of the bitmap before the bitmap
    // is converted to an image.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Shifts the drawing so that the clip's top left corner falls on pixel (0, 0). The bitmap cuts
    // off the rest in both modes, so the two pictures can differ only by what culling left out.
    dc.SetDeviceOrigin(-p_clip.x, -p_clip.y);
    if (p_cull) {
      layout.Render(dc, false, p_clip);
    } else {
      layout.Render(dc, false);
    }
  }
  return bitmap.ConvertToImage();
}

TEST_F(LayoutTest, DrawingWhatMeetsAClipLeavesTheSamePixelsThereAsDrawingAll) {
  struct Case {
    const char *name;
    std::function<Game()> game;
    std::function<void(zlwStyle &)> style;
  };
  const Case cases[] = {
      {"poker", efgtest::PokerTree, nullptr},
      {"hostile, straight, rotated", HostileTree,
       [](zlwStyle &s) {
         s.SetBranchStyle(ZLW_BRANCH_STYLE_LINE);
         s.SetBranchLabels(ZLW_BRANCH_LABEL_ROTATED);
       }},
      {"levels, lines, boxes", efgtest::LevelsTree,
       [](zlwStyle &s) {
         s.SetInfosetJoin(ZLW_INFOSET_JOIN_LINES);
         s.SetPlayerToken(ZLW_NODE_BOX);
         s.SetTerminalToken(ZLW_NODE_LINE);
         s.SetChanceToken(ZLW_NODE_DIAMOND);
       }},
      {"random, straight", [] { return efgtest::RandomTree(300); },
       [](zlwStyle &s) {
         s.SetBranchStyle(ZLW_BRANCH_STYLE_LINE);
         s.SetTerminalSpacing(20);
       }},
      {"levels, far apart", efgtest::LevelsTree, [](zlwStyle &s) { s.SetTerminalSpacing(1900); }},
  };
  for (const Case &c : cases) {
    zlwGameDocument *doc = NewDocument(c.game());
    // The first case has no style function, and calling an empty std::function would throw.
    if (c.style) {
      c.style(doc->GetStyle());
    }
    RecordingView keeper(doc); // the pictures' layouts come and go
    GiveToViews(doc);
    // Small windows scattered over the tree: each meets a few drawings,
    // often only the end of a label or a connector.
    std::vector<wxRect> clips;
    wxSize size;
    {
      zlwTreeLayout layout(nullptr, doc);
      layout.BuildNodeList(doc->GetEfgSupport());
      layout.Layout(doc->GetEfgSupport());
      size = wxSize(layout.MaxX() + 100, layout.MaxY() + 50);
      // Where connectors run, far from their ends.
      for (int i = 1; i <= layout.NumEntries(); i++) {
        // A connector can cross a clip although both nodes it joins lie far outside, so a test of
        // nearby tokens alone would miss it. For members at heights 40 and 1940 the window starts
        // at 990. Terminals are passed over.
        const zlwNodeEntry &entry = *layout.GetEntryAt(i);
        if (entry.GetNextMember() != nullptr && !entry.GetNode()->IsTerminal()) {
          clips.push_back(
              wxRect(entry.X() - 8, (entry.Y() + entry.GetNextMember()->Y()) / 2, 60, 30));
        }
      }
    }
    // The fixed seed gives the same windows on every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int i = 0; i < 40; i++) {
      // The remainder keeps the whole 24 by 18 window within the measured size.
      clips.push_back(wxRect(static_cast<int>(random() % static_cast<unsigned>(size.x - 24)),
                             static_cast<int>(random() % static_cast<unsigned>(size.y - 18)), 24,
                             18));
    }
    int inkedClips = 0;
    for (const wxRect &clip : clips) {
      const wxImage whole = Picture(doc, clip, false);
      const wxImage part = Picture(doc, clip, true);
      // The images start at (0, 0) whatever part of the tree they show, so just the clip's size is
      // used here.
      const wxRect all(clip.GetSize());
      const int differing = guitest::FindInk(whole, all, [&](int p_x, int p_y) {
                              return PixelColour(whole, p_x, p_y) != PixelColour(part, p_x, p_y);
                            }).count;
      const int inked = guitest::FindInk(whole, all, [&](int p_x, int p_y) {
                          return whole.GetRed(p_x, p_y) != 255;
                        }).count;
      EXPECT_EQ(differing, 0) << c.name << " in " << clip.x << "," << clip.y << " " << clip.width
                              << "x" << clip.height;
      inkedClips += inked > 0;
    }
    // Blank windows would compare equal without testing anything, so some of them must have hit a
    // drawing.
    EXPECT_GE(inkedClips, 3) << c.name;
  }
}

// The whole layout drawn at a scale into an SVG file, read back: the
// drawing's primitives as text.
std::string DrawnSvg(const zlwTreeLayout &p_layout, double p_scale) {
  const wxString path = wxFileName::CreateTempFileName("zelvon");
  {
    // The block closes the DC, which completes the file, before it is read back.
    wxSVGFileDC dc(path, 2000, 2000);
    dc.SetUserScale(p_scale, p_scale);
    // The rectangle takes in the whole layout, so whatever is absent from the file was left out
    // because of the scale and not because of the clip.
    p_layout.Render(dc, false, wxRect(-1000, -1000, 100000, 100000));
  }
  wxString text;
  wxFFile(path).ReadAll(&text);
  wxRemoveFile(path);
  // In lower case, so that searches for colours and tags do not depend on how the toolkit writes
  // them.
  return text.Lower().ToStdString();
}

size_t Count(const std::string &p_text, const std::string &p_what) {
  size_t count = 0;
  // The search goes on one character after each hit, so overlapping matches count as well: "aa" is
  // found twice in "aaa".
  for (size_t at = p_text.find(p_what); at != std::string::npos; at = p_text.find(p_what, at + 1)) {
    count++;
  }
  return count;
}

// Below full size the drawing leaves out what no pixel shows: texts and
// tokens smaller than a pixel, and the dots of a connector once they come
// closer than a pixel, drawn as a solid line of the colour they blend to
// (Bob's blue on white). At full size and above everything is drawn.
TEST_F(LayoutTest, BelowAPixelTokensAndTextsAreLeftOutAndDotsBlendIntoALine) {
  zlwTreeLayout &layout = Lay(efgtest::PokerTree());
  const std::string blended = "#bfbfff";
  struct Case {
    double scale;
    bool texts, tokens, dots;
  };
  // A token 10 wide is 2 pixels at 0.2 and still drawn, but half a pixel at 0.05 and left out. The
  // dots of a connector lie closer together, so they go first, already at 0.2.
  const Case cases[] = {{2, true, true, true},
                        {1, true, true, true},
                        {0.5, true, true, true},
                        {0.2, true, true, false},
                        {0.05, false, false, false}};
  const std::string full = DrawnSvg(layout, 1);
  const size_t texts = Count(full, "<text"), tokens = Count(full, "<ellipse");
  // With a baseline of zero the comparisons in the loop would hold for an empty drawing too.
  ASSERT_GT(texts, 20u);
  ASSERT_GE(tokens, 11u);
  for (const Case &c : cases) {
    const std::string svg = DrawnSvg(layout, c.scale);
    EXPECT_EQ(Count(svg, "<text"), c.texts ? texts : 0u) << c.scale;
    EXPECT_EQ(Count(svg, "<ellipse"), c.tokens ? tokens : 0u) << c.scale;
    // A dash pattern marks a connector drawn as dots. It and the blended colour exclude each
    // other: each scale must show exactly one of them.
    EXPECT_EQ(svg.find("dasharray") != std::string::npos, c.dots) << c.scale;
    EXPECT_EQ(svg.find(blended) != std::string::npos, !c.dots) << c.scale;
  }
  // The selected node shows at any size.
  m_doc->SetSelectNode(Node(3));
  // Every other token is below a pixel at this scale, so the one ellipse left is the selected
  // node's.
  EXPECT_EQ(Count(DrawnSvg(layout, 0.05), "<ellipse"), 1u);
}

TEST_F(LayoutTest, EntriesInAClipAreFewAndInListOrder) {
  zlwTreeLayout &layout = Lay(efgtest::RandomTree(3000));
  const std::vector<const zlwNodeEntry *> all =
      layout.EntriesIn(wxRect(-100000, -100000, 1 << 30, 1 << 30));
  EXPECT_EQ(static_cast<int>(all.size()), layout.NumEntries());
  // A node from the middle of the list has others before and after it, so a search that just
  // returned one end of the list would be caught.
  const zlwNodeEntry &middle = *layout.GetEntryAt(layout.NumEntries() / 2);
  const std::vector<const zlwNodeEntry *> some =
      layout.EntriesIn(wxRect(middle.X() - 100, middle.Y() - 100, 200, 200));
  EXPECT_LT(some.size(), 60u);
  EXPECT_NE(std::find(some.begin(), some.end(), &middle), some.end());
  // Order matters where drawings overlap: painted in another order, the same entries could leave
  // different pixels than a full drawing.
  EXPECT_TRUE(
      std::is_sorted(some.begin(), some.end(), [](const zlwNodeEntry *a, const zlwNodeEntry *b) {
        return a->GetNode()->GetNumber() < b->GetNode()->GetNumber();
      }));
}

} // namespace
