// The tree canvas in a frame that stands in for the main window: fitting
// and setting the zoom, scrolling a node into view, the mouse conversion,
// pictures at a given scale, and how the canvas follows the document.

#include <wx/dcmemory.h>

#include "doc_test_util.h"
#include "efg_test_util.h"
#include "gui/efgdisplay.h"
#include "sheet/guitest.h"

using namespace Zelvon;

namespace {

class CanvasTest : public efgtest::TreeWindowTest {
protected:
  // A document of the game on a bare canvas of the given client size; the
  // canvas has had its first update but has not been painted.
  zlwEfgDisplay *Open(const Game &p_game, const wxSize &p_client,
                      const std::function<void(zlwStyle &)> &p_style = nullptr) {
    OpenCanvas(p_game, p_style, p_client);
    return m_canvas;
  }
  wxPoint ViewStart() const {
    wxPoint start;
    m_canvas->GetViewStart(&start.x, &start.y);
    return start;
  }
};

void NoConnectors(zlwStyle &p_style) { p_style.SetInfosetConnect(ZLW_INFOSET_CONNECT_NONE); }

TEST_F(CanvasTest, FitZoomTakesNinetyPerCentOfTheTighterDirection) {
  // A tree 1000 by 400: chance at the root, two terminals with empty
  // outcomes (no players) whose outcome areas end at x = 1000.
  Game game = new GameRep();
  game->GetRoot()->AppendMove(game->GetChance(), 2);
  for (int i = 1; i <= 2; i++) {
    game->GetRoot()->GetChild(i)->SetOutcome(game->NewOutcome());
  }
  game->Canonicalize();
  Open(game, wxSize(400, 300), [](zlwStyle &p_style) {
    NoConnectors(p_style);
    p_style.SetBranchLength(921);
    p_style.SetTerminalSpacing(335);
  });
  ASSERT_EQ(m_canvas->GetLayout().MaxX(), 1000);
  ASSERT_EQ(m_canvas->GetLayout().MaxY(), 400);
  // The scroll bars of the tree at 100 per cent take their room.
  const wxSize bars = m_canvas->GetSize() - m_canvas->GetClientSize();
  m_frame->SetClientSize(wxSize(400, 300) + bars);
  m_frame->Layout();
  ASSERT_EQ(m_canvas->GetClientSize(), wxSize(400, 300));
  m_canvas->FitZoom();
  EXPECT_EQ(m_canvas->GetZoom(), 36);
}

TEST_F(CanvasTest, FitZoomNeverEnlargesAndNeverFallsBelowOnePerCent) {
  Open(efgtest::PokerTree(), wxSize(800, 600));
  m_canvas->FitZoom();
  EXPECT_EQ(m_canvas->GetZoom(), 90);
  m_frame->Destroy();
  // A tree a hundred times as tall as the window.
  Game game = new GameRep();
  game->GetRoot()->AppendMove(game->NewPlayer(), 40);
  game->Canonicalize();
  Open(game, wxSize(400, 300), [](zlwStyle &p_style) { p_style.SetTerminalSpacing(1000); });
  m_canvas->FitZoom();
  EXPECT_EQ(m_canvas->GetZoom(), 1);
  m_canvas->SetZoom(0);
  EXPECT_EQ(m_canvas->GetZoom(), 1);
  m_canvas->Scroll(0, 0);
  EXPECT_EQ(m_canvas->WindowToTree(wxPoint(3, 4)), wxPoint(300, 400));
}

TEST_F(CanvasTest, MousePositionsMapThroughScrollingAndScale) {
  Open(efgtest::Chain(12), wxSize(400, 300));
  Show();
  m_canvas->SetZoom(200);
  m_canvas->Scroll(1, 2);
  ASSERT_EQ(ViewStart(), wxPoint(1, 2));
  EXPECT_EQ(m_canvas->WindowToTree(wxPoint(10, 20)), wxPoint(30, 60));
  EXPECT_EQ(m_canvas->WindowToTree(wxPoint(11, 21)), wxPoint(30, 60));
  EXPECT_EQ(m_canvas->TreeToWindow(wxPoint(30, 60)), wxPoint(10, 20));
}

TEST_F(CanvasTest, EnsureNodeVisibleScrollsOnlyWhatTheMarginsNeed) {
  // Node 2 (level 1) stands at x = 110; the comb is 1200 wide, 650 tall.
  Open(efgtest::Chain(12), wxSize(400, 300), NoConnectors);
  Show();
  m_canvas->SetZoom(100);
  ASSERT_EQ(m_canvas->GetLayout().GetEntry(Node(2))->X(), 110);
  const int y = m_canvas->GetLayout().GetEntry(Node(2))->Y();

  // Inside the margins: the view stays.
  m_canvas->Scroll(1, y / 50 - 2);
  const wxPoint inside = ViewStart();
  m_canvas->EnsureNodeVisible(Node(2));
  EXPECT_EQ(ViewStart(), inside);
  // Ten pixels from the left edge: one unit to the left.
  m_canvas->Scroll(2, inside.y);
  ASSERT_EQ(m_canvas->TreeToWindow(wxPoint(110, y)).x, 10);
  m_canvas->EnsureNodeVisible(Node(2));
  EXPECT_EQ(ViewStart(), wxPoint(1, inside.y));
  // Off the bottom: down far enough for 20 pixels below the node.
  m_canvas->Scroll(0, 0);
  const int last = m_canvas->GetLayout().GetEntry(Node(24))->Y();
  ASSERT_GT(last, 300);
  m_canvas->EnsureNodeVisible(Node(24));
  const wxPoint shown = m_canvas->TreeToWindow(wxPoint(0, last));
  EXPECT_LE(shown.y + 20, m_canvas->GetClientSize().y);
  EXPECT_GE(shown.y - 20, 0);
  // The root at the left end: nothing to scroll.
  m_canvas->Scroll(0, 0);
  m_canvas->EnsureNodeVisible(Node(1));
  EXPECT_EQ(ViewStart().x, 0);
  m_canvas->EnsureNodeVisible(GameNode());
}

TEST_F(CanvasTest, SetZoomKeepsTheSelectedNodeInView) {
  Open(efgtest::Chain(12), wxSize(400, 300), NoConnectors);
  Show();
  m_canvas->SetZoom(100);
  m_canvas->Scroll(0, 0);
  m_doc->SetSelectNode(Node(12)); // the deepest move, far right
  m_canvas->SetZoom(150);
  const zlwNodeEntry &entry = *m_canvas->GetLayout().GetEntry(Node(12));
  const wxPoint shown = m_canvas->TreeToWindow(wxPoint(entry.X(), entry.Y()));
  const wxSize client = m_canvas->GetClientSize();
  EXPECT_GE(shown.x - 20, 0);
  EXPECT_LE(shown.x, client.x);
  EXPECT_GE(shown.y - 20, 0);
  EXPECT_LE(shown.y + 20, client.y);
  EXPECT_EQ(m_canvas->GetZoom(), 150);
}

TEST_F(CanvasTest, PicturesDrawAtWholePerCentAndLeaveTheZoom) {
  Open(efgtest::PokerTree(), wxSize(400, 300));
  m_canvas->SetZoom(120);
  wxBitmap bitmap(300, 200);
  wxMemoryDC dc(bitmap);
  double sx = 0, sy = 0;
  m_canvas->OnDraw(dc, 0.456);
  dc.GetUserScale(&sx, &sy);
  EXPECT_DOUBLE_EQ(sx, 0.45);
  EXPECT_DOUBLE_EQ(sy, 0.45);
  EXPECT_EQ(m_canvas->GetZoom(), 120);
  m_canvas->OnDraw(dc, 0.0001);
  dc.GetUserScale(&sx, &sy);
  EXPECT_DOUBLE_EQ(sx, 0.01);
  // Pictures carry no hints; the boxes of the hints stay as they were.
  const zlwNodeEntry &root = *m_canvas->GetLayout().GetEntry(Node(1));
  EXPECT_TRUE(root.GetOutcomeExtent().IsEmpty());
  m_canvas->OnDraw(dc);
  const wxRect hint = root.GetOutcomeExtent();
  EXPECT_FALSE(hint.IsEmpty());
  m_canvas->OnDraw(dc, 1.0);
  EXPECT_EQ(root.GetOutcomeExtent(), hint);
}

TEST_F(CanvasTest, ASelectedNodeHiddenByANewLevelStaysUntilTheNextChange) {
  Open(zlwtest::DominatedTree(), wxSize(400, 300),
       [](zlwStyle &p_style) { p_style.SetRootReachable(true); });
  m_doc->SetSelectNode(Node(5)); // reached by D, which is dominated
  ASSERT_TRUE(m_doc->NextBehavElimLevel());
  EXPECT_EQ(m_doc->GetSelectNode(), Node(5));
  EXPECT_EQ(m_canvas->GetLayout().GetEntry(Node(5)), nullptr);
  const int before = Updates(), selections = Selections();
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_NONE).Commit();
  EXPECT_EQ(m_doc->GetSelectNode(), GameNode());
  EXPECT_EQ(Updates(), before + 1);
  EXPECT_EQ(Selections(), selections + 1);
  // Neither the level nor the selection is a change of the workbook.
  EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(CanvasTest, ASelectedNodeThatLeftTheGameIsDropped) {
  Open(efgtest::PokerTree(), wxSize(400, 300));
  m_doc->SetSelectNode(Node(4));
  Node(3)->DeleteTree();
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_GAME).Commit();
  EXPECT_EQ(m_doc->GetSelectNode(), GameNode());
  EXPECT_EQ(m_canvas->GetLayout().NumEntries(), 9);
  // Dropping the selection is no step: one step back brings the subtree back.
  m_doc->Undo();
  EXPECT_EQ(m_canvas->GetLayout().NumEntries(), 11);
  EXPECT_TRUE(m_doc->CanRedo());
}

// An edit above the selected node renumbers it: it is still shown, so it
// stays selected, and the edit is one step of its own.
TEST_F(CanvasTest, ASelectedNodeThatAnEditRenumberedStays) {
  Open(efgtest::PokerTree(), wxSize(400, 300));
  const GameNode selected = Node(3);
  m_doc->SetSelectNode(selected);
  selected->InsertMove(m_doc->GetGame()->GetPlayer(1), 2);
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_GAME).Commit();
  ASSERT_NE(selected->GetNumber(), 3);
  EXPECT_EQ(m_doc->GetSelectNode(), selected);
  EXPECT_NE(m_canvas->GetLayout().GetEntry(selected), nullptr);
  m_doc->Undo();
  EXPECT_EQ(m_canvas->GetLayout().NumEntries(), 11) << "one step back is the tree before";
}

TEST_F(CanvasTest, UndoKeepsTheSelectedNodeAndRedoOpen) {
  Open(efgtest::PokerTree(), wxSize(400, 300));
  m_doc->GetGame()->GetRoot()->SetLabel("root");
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_LABELS).Commit();
  m_doc->SetSelectNode(Node(3));
  m_doc->GetGame()->GetRoot()->SetLabel("deal");
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_LABELS).Commit();
  m_doc->Undo();
  EXPECT_EQ(m_doc->GetSelectNode(), Node(3));
  EXPECT_NE(m_canvas->GetLayout().GetEntry(Node(3)), nullptr);
  EXPECT_TRUE(m_doc->CanRedo());
  m_doc->Redo();
  EXPECT_EQ(m_doc->GetGame()->GetRoot()->GetLabel(), "deal");
}

// A new selection repaints where the two nodes are drawn and lays nothing
// out: the boxes of the last drawing stay in the entries.
TEST_F(CanvasTest, ASelectionRepaintsTheNodesItChanges) {
  Open(efgtest::Chain(12), wxSize(400, 300), NoConnectors);
  Show();
  m_canvas->EnsureNodeVisible(Node(3));
  m_canvas->Update();
  guitest::Settle(50);
  const zlwNodeEntry *first = m_canvas->GetLayout().GetEntry(Node(2));
  const zlwNodeEntry *second = m_canvas->GetLayout().GetEntry(Node(3));
  ASSERT_FALSE(second->GetOutcomeExtent().IsEmpty()) << "drawn";
  wxRegion repainted;
  m_canvas->Bind(wxEVT_PAINT, [&](wxPaintEvent &p_event) {
    repainted.Union(m_canvas->GetUpdateRegion());
    p_event.Skip();
  });
  m_doc->SetSelectNode(Node(2));
  m_doc->SetSelectNode(Node(3));
  m_canvas->Update();
  guitest::Settle(50);
  EXPECT_EQ(m_canvas->GetLayout().GetEntry(Node(3)), second);
  EXPECT_FALSE(second->GetOutcomeExtent().IsEmpty()) << "the entries of the last layout";
  const wxRect box = repainted.GetBox();
  for (const zlwNodeEntry *entry : {first, second}) {
    EXPECT_TRUE(box.Contains(m_canvas->TreeToWindow(wxPoint(entry->X(), entry->Y()))));
  }
  const wxSize client = m_canvas->GetClientSize();
  EXPECT_LT(box.width * box.height, client.x * client.y / 2) << box.width << "x" << box.height;
}

// A tree whose root stands far below the top of its drawing opens with the
// root in the window.
TEST_F(CanvasTest, ATallTreeOpensWithTheRootInView) {
  Open(efgtest::Chain(30), wxSize(400, 300), NoConnectors);
  const zlwNodeEntry *root = m_canvas->GetLayout().GetEntryAt(1);
  ASSERT_GT(root->Y(), 600);
  const wxPoint at = m_canvas->TreeToWindow(wxPoint(root->X(), root->Y()));
  EXPECT_TRUE(wxRect(m_canvas->GetClientSize()).Deflate(20).Contains(at)) << at.x << "," << at.y;
  // Later changes leave the view where the user put it.
  m_canvas->Scroll(0, 0);
  m_doc->GetGame()->SetTitle("Renamed");
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_GAME).Commit();
  m_doc->Undo();
  EXPECT_EQ(ViewStart(), wxPoint(0, 0));
}

TEST_F(CanvasTest, TheCanvasShowsAndScrollsATreeOfTenThousandNodes) {
  Open(efgtest::RandomTree(10000), wxSize(400, 300));
  Show();
  m_canvas->SetZoom(100);
  m_canvas->Scroll(10, 200);
  m_canvas->Update();
  guitest::Settle(50);
  m_canvas->FitZoom();
  m_canvas->Update();
  EXPECT_EQ(m_canvas->GetZoom(), 1);
}

} // namespace
