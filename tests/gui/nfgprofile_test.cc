// The mixed profile list: rows and columns from the current list of
// profiles, labels and colours, the current profile in bold, clicks that
// choose a profile, and a list that nothing can select or edit.

#include <wx/dcclient.h>

#include "gui/renratio.h"
#include "nfgharness/nfgtest.h"

using namespace Zelvon;
using nfgharness::NfgViewTest;

namespace {

// Players with 2 and 3 strategies.
Game TwoByThree() {
  // Strategy numbers in s count from 1, so the cell (2, 3) pays player 2 (2 + 3 * 2) % 4 = 0. No
  // expectation below reads these payoffs; only the shape 2 x 3 and the labels matter.
  Game game = nfgharness::MakeTable({2, 3}, [](const std::vector<int> &s, int pl) {
    return std::to_string((s[0] + s[1] * pl) % 4);
  });
  // The other three strategies keep their numbers as labels, which is why a column further down
  // reads "1: 2".
  game->GetPlayer(1)->GetStrategy(1)->SetLabel("Top");
  game->GetPlayer(2)->GetStrategy(3)->SetLabel("Far right");
  return game;
}

class NfgProfileTest : public NfgViewTest {
protected:
  zlwMixedProfileList *List() const { return m_frame->GetProfiles(); }
  bool IsBold(const zlwSheetCoords &p_coords) const {
    return List()->GetAttr(p_coords).GetFont().GetWeight() == wxFONTWEIGHT_BOLD;
  }
  // Clicks the cell where the painted list shows it.
  void ClickLabel(const zlwSheetCoords &p_coords) {
    // Painting can change the row heights, as the stacked fractions below show, so the cell's
    // rectangle is read only after a repaint has had time to run.
    List()->Refresh();
    guitest::Settle(80);
    const wxRect rect = List()->CellToRect(p_coords, true);
    Click(List(), wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
  }
};

} // namespace

TEST_F(NfgProfileTest, WithoutAListThereAreNoRowsAndClicksDoNothing) {
  Open(TwoByThree(), true);
  EXPECT_EQ(List()->GetNumberRows(), 0);
  EXPECT_EQ(List()->GetNumberCols(), 0);
  EXPECT_EQ(List()->GetCellValue({-1, -1}), "#");
  const int updates = m_recorder->m_updates;
  ClickLabel({-1, -1});
  // With no rows there is no cell to hit with the mouse, so the events go straight to the list's
  // handler, naming a row 0 that does not exist.
  zlwSheetEvent click(List()->GetId(), zlwEVT_SHEET_CELL_LEFT_DOWN, List(), {0, 0});
  List()->GetEventHandler()->ProcessEvent(click);
  zlwSheetEvent label(List()->GetId(), zlwEVT_SHEET_LABEL_LEFT_DOWN, List(), {0, -1});
  List()->GetEventHandler()->ProcessEvent(label);
  EXPECT_EQ(m_recorder->m_updates, updates);
  EXPECT_EQ(m_doc->NumProfileLists(), 0);
}

TEST_F(NfgProfileTest, AListHasARowPerProfileAndAColumnPerStrategyAllOfOneWidth) {
  Open(TwoByThree(), true);
  // The columns come from the players' strategies, 2 + 3 = 5, so even an empty list has them.
  nfgharness::AddProfiles(m_doc, {}, 0);
  EXPECT_EQ(List()->GetNumberRows(), 0);
  EXPECT_EQ(List()->GetNumberCols(), 5);

  // The first two numbers belong to player 1, the next three to player 2. The text that is no
  // profile gets no row and leaves no gap: four texts make three rows, and the last one is row 2,
  // labelled "3".
  nfgharness::AddProfiles(
      m_doc, {"NE,1,0,0,0,1", "NE,1/3,2/3,1/2,0,1/2", "not a profile", "NE,0,1,1,0,0"}, 0);
  ASSERT_EQ(List()->GetNumberRows(), 3);
  ASSERT_EQ(List()->GetNumberCols(), 5);
  EXPECT_EQ(List()->GetColLabelValue(0), "1: Top");
  EXPECT_EQ(List()->GetColLabelValue(1), "1: 2");
  EXPECT_EQ(List()->GetColLabelValue(4), "2: Far right");
  EXPECT_EQ(List()->GetColLabelValue(5), "");
  EXPECT_EQ(List()->GetRowLabelValue(2), "3");
  EXPECT_EQ(List()->GetCellValue({1, 1}), "2/3");
  EXPECT_EQ(List()->GetCellValue({1, 4}), "1/2");
  EXPECT_EQ(List()->GetCellValue({2, 2}), "1");
  const wxColour one = m_doc->GetStyle().GetPlayerColor(1),
                 two = m_doc->GetStyle().GetPlayerColor(2);
  EXPECT_EQ(List()->GetAttr({-1, 1}).GetForegroundColour(), one);
  EXPECT_EQ(List()->GetAttr({-1, 2}).GetForegroundColour(), two);
  EXPECT_EQ(List()->GetAttr({0, 1}).GetForegroundColour(), one);
  EXPECT_EQ(List()->GetAttr({0, 4}).GetForegroundColour(), two);
  EXPECT_EQ(List()->GetAttr({0, 7}).GetForegroundColour(), *wxBLACK);
  EXPECT_TRUE(List()->GetAttr({0, 0}).GetReadOnly());
  EXPECT_TRUE(dynamic_cast<zlwRationalRendererRefData *>(
      List()->GetAttr({0, 0}).GetRenderer().GetRefData()));
  // One width for all, wide enough for the widest label; rows of one line.
  const auto oneWidth = [this] {
    for (int col = 1; col < 5; col++) {
      EXPECT_EQ(List()->GetColWidth(col), List()->GetColWidth(0));
    }
  };
  oneWidth();
  EXPECT_GT(List()->GetColWidth(0), 60);
  const int line = List()->GetRowHeight(0);
  EXPECT_EQ(List()->GetRowHeight(1), line);
  // Once painted, the fractions shown stacked make every row taller.
  List()->Refresh();
  guitest::Settle(100);
  wxClientDC dc(List());
  zlwRationalRendererRefData renderer;
  const wxSize stacked =
      renderer.DoGetBestSize(*List(), List()->GetCompleteAttr({1, 1}), dc, "2/3");
  // Without this check the loop below could also pass on rows that never grew. Rows 0 and 2 hold
  // only whole numbers and must still take the height of row 1's fractions.
  EXPECT_GT(stacked.y + 5, line);
  for (int row = 0; row < 3; row++) {
    EXPECT_EQ(List()->GetRowHeight(row), stacked.y + 5) << row;
  }
  oneWidth();
}

TEST_F(NfgProfileTest, ClicksChooseTheCurrentProfileShownInBold) {
  Open(TwoByThree(), true);
  nfgharness::AddProfiles(m_doc, {"NE,1,0,0,0,1", "NE,1/3,2/3,1/2,0,1/2", "NE,0,1,1,0,0"}, 0);
  for (int row = 0; row < 3; row++) {
    EXPECT_FALSE(IsBold({row, 0}));
    EXPECT_FALSE(IsBold({row, -1}));
  }
  EXPECT_TRUE(IsBold({-1, 0}));

  // A click on any cell of row 2 makes profile 3 current: one change.
  m_updates = m_recorder->m_updates;
  // Rows count from 0 and profiles from 1, so row 2 is profile 3; profile 0 means that none is
  // current.
  ClickLabel({2, 3});
  EXPECT_EQ(m_doc->GetCurrentProfile(), 3);
  EXPECT_EQ(m_recorder->m_updates - m_updates, 1);
  EXPECT_TRUE(IsBold({2, 0}));
  EXPECT_TRUE(IsBold({2, -1}));
  EXPECT_FALSE(IsBold({1, 0}));
  EXPECT_FALSE(List()->IsCellEditControlShown());

  ClickLabel({0, -1});
  EXPECT_EQ(m_doc->GetCurrentProfile(), 1);
  // A column label changes nothing; the corner asks for no profile.
  m_updates = m_recorder->m_updates;
  // Both this label and the corner have row -1, and row + 1 would give 0 for each. Only the corner
  // may clear the choice, so the column has to be looked at too.
  ClickLabel({-1, 2});
  EXPECT_EQ(m_recorder->m_updates, m_updates);
  EXPECT_EQ(m_doc->GetCurrentProfile(), 1);
  ClickLabel({-1, -1});
  EXPECT_EQ(m_doc->GetCurrentProfile(), 0);
  for (int row = 0; row < 3; row++) {
    EXPECT_FALSE(IsBold({row, 0}));
  }
}

TEST_F(NfgProfileTest, NoCellCanBeEdited) {
  Open(TwoByThree(), true);
  nfgharness::AddProfiles(m_doc, {"NE,1,0,0,0,1"}, 1);
  ClickLabel({0, 1});
  List()->SetFocus();
  Key('5');
  Key(WXK_F2);
  EXPECT_FALSE(List()->IsCellEditControlShown());
  EXPECT_EQ(List()->GetCellValue({0, 1}), "0");
  // The cursor is put on an existing cell first, so the refusal is not for want of a cell to edit.
  List()->SetGridCursorCell({0, 1});
  EXPECT_FALSE(List()->EnableCellEditControl());
}
