// The behaviour profile list: its rows and columns follow the document's
// current profile list (both go when there is none), its cells and labels
// show probabilities and actions in the players' colours, and clicks make
// a profile current or select an information set's first node.

#include "efg_test_util.h"
#include "gui/analysis.h"
#include "gui/efgprofile.h"

using namespace Zelvon;

namespace {

// Player 1 moves at the root (set 1: A, B) and after A (set 2: C, D);
// player 2 answers B in one set of three actions (x, y, z).
Game SevenActions() {
  Game game = new GameRep();
  GamePlayer p1 = game->NewPlayer(), p2 = game->NewPlayer();
  GameNode root = game->GetRoot();
  GameInfoset first = root->AppendMove(p1, 2);
  GameInfoset second = root->GetChild(1)->AppendMove(p1, 2);
  GameInfoset third = root->GetChild(2)->AppendMove(p2, 3);
  const char *const labels[] = {"A", "B", "C", "D", "x", "y", "z"};
  int k = 0;
  for (const GameInfoset &set : {first, second, third}) {
    for (int a = 1; a <= set->NumActions(); a++) {
      set->GetAction(a)->SetLabel(labels[k++]);
    }
  }
  game->Canonicalize();
  return game;
}

class ProfileListTest : public efgtest::TreeWindowTest {
protected:
  void SetUp() override {
    OpenCanvas(SevenActions());
    m_list = new zlwBehavProfileList(m_frame, m_doc);
    zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_NONE).Commit();
  }
  zlwAnalysisProfileList<Rational> *AddList(const std::vector<const char *> &p_lines) {
    auto *list = new zlwAnalysisProfileList<Rational>(m_doc, true);
    for (const char *line : p_lines) {
      list->AddOutput(line);
    }
    m_doc->AddProfileList(list);
    return list;
  }
  void Sheet(wxEventType p_type, int p_row, int p_col) {
    zlwSheetEvent event(m_list->GetId(), p_type, m_list, zlwSheetCoords(p_row, p_col));
    m_list->GetEventHandler()->ProcessEvent(event);
  }
  wxString Cell(int p_row, int p_col) { return m_list->GetCellValue({p_row, p_col}); }

  zlwBehavProfileList *m_list = nullptr;
};

TEST_F(ProfileListTest, RowsAndColumnsFollowTheCurrentList) {
  EXPECT_EQ(m_list->GetNumberRows(), 0);
  EXPECT_EQ(m_list->GetNumberCols(), 0);
  AddList({});
  EXPECT_EQ(m_list->GetNumberRows(), 0);
  EXPECT_EQ(m_list->GetNumberCols(), 7);
  auto *list = AddList({"NE,1,0,1,0,1,0,0", "NE,0,1,1,0,0,1,0", "NE,1/2,1/2,0,1,0,0,1"});
  EXPECT_EQ(m_list->GetNumberRows(), 3);
  EXPECT_EQ(Cell(2, 0), "1/2");
  list->AddOutput("NE,1,0,0,1,1/3,1/3,1/3");
  list->AddOutput("NE,0,1,1,0,1,0,0");
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_NONE).Commit();
  ASSERT_EQ(m_list->GetNumberRows(), 5);
  // Rows are added at the top, and every row shows its profile anew.
  for (int row = 0; row < 5; row++) {
    EXPECT_EQ(Cell(row, 4), m_doc->GetProfiles().GetActionProb(5, row + 1)) << row;
  }
  EXPECT_EQ(Cell(3, 5), "1/3");
  // When the game changes the lists go, and with them rows and columns.
  m_doc->GetGame()->GetRoot()->GetChild(2)->DeleteTree();
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_GAME).Commit();
  EXPECT_EQ(m_list->GetNumberRows(), 0);
  EXPECT_EQ(m_list->GetNumberCols(), 0);
  EXPECT_EQ(Cell(-1, 5), "");
}

TEST_F(ProfileListTest, LabelsCellsAndTheirLooks) {
  AddList({"NE,1,0,1,0,1,0,0", "NE,1,0,0,0,0,1,0"});
  const char *const labels[] = {"1: A", "1: B", "2: C", "2: D", "1: x", "1: y", "1: z"};
  const int players[] = {1, 1, 1, 1, 2, 2, 2};
  const int shades[] = {225, 225, 250, 250, 225, 225, 225};
  for (int col = 0; col < 7; col++) {
    EXPECT_EQ(Cell(-1, col), labels[col]);
    const wxColour colour = m_doc->GetStyle().GetPlayerColor(players[col]);
    EXPECT_EQ(m_list->GetAttr({-1, col}).GetForegroundColour(), colour) << col;
    EXPECT_TRUE(m_list->GetAttr({-1, col}).GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
    const zlwSheetCellAttr cell = m_list->GetAttr({0, col});
    EXPECT_EQ(cell.GetForegroundColour(), colour) << col;
    EXPECT_EQ(cell.GetBackgroundColour(), wxColour(shades[col], shades[col], shades[col])) << col;
    EXPECT_TRUE(cell.GetReadOnly());
    EXPECT_TRUE(cell.HasRenderer());
  }
  EXPECT_EQ(Cell(-1, -1), "#");
  EXPECT_EQ(Cell(1, -1), "2");
  // Set 2 of player 1 is played with probability 0 in profile 2.
  EXPECT_EQ(Cell(1, 2), "*");
  EXPECT_EQ(Cell(1, 3), "*");
  // The current profile, 2, is bold: its label and cells.
  EXPECT_TRUE(m_list->GetAttr({1, -1}).GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
  EXPECT_TRUE(m_list->GetAttr({1, 4}).GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
  EXPECT_TRUE(m_list->GetAttr({0, 4}).GetFont().GetWeight() == wxFONTWEIGHT_NORMAL);
}

TEST_F(ProfileListTest, ClicksMakeProfilesCurrentAndSelectSets) {
  AddList({"NE,1,0,1,0,1,0,0", "NE,1,0,0,0,0,1,0"});
  Sheet(zlwEVT_SHEET_CELL_LEFT_DOWN, 0, 3);
  EXPECT_EQ(m_doc->GetCurrentProfile(), 1);
  Sheet(zlwEVT_SHEET_LABEL_LEFT_DOWN, 1, -1);
  EXPECT_EQ(m_doc->GetCurrentProfile(), 2);
  Sheet(zlwEVT_SHEET_LABEL_LEFT_DOWN, -1, -1);
  EXPECT_EQ(m_doc->GetCurrentProfile(), 0);
  // The label of an action of player 1's set 2 selects the set's first node.
  Sheet(zlwEVT_SHEET_LABEL_LEFT_DOWN, -1, 3);
  EXPECT_EQ(m_doc->GetSelectNode(), m_doc->GetGame()->GetPlayer(1)->GetInfoset(2)->GetMember(1));
  // Nothing can be selected in the list, nor edited.
  EXPECT_FALSE(m_list->SelectRow(0));
  EXPECT_FALSE(m_list->HasSelection());
  EXPECT_FALSE(m_list->EnableCellEditControl());
}

TEST_F(ProfileListTest, ACornerClickWithoutAListDoesNothing) {
  const int updates = Updates();
  Sheet(zlwEVT_SHEET_LABEL_LEFT_DOWN, -1, -1);
  EXPECT_EQ(Updates(), updates);
}

} // namespace
