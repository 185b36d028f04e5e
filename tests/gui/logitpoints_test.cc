// The logit point table and its dialog: shape, texts in the document's
// decimals, colours and fonts, and a table that cannot be edited.

#include "gui/logitbranch.h"
#include "gui/logitpoints.h"
#include "plot/logit_fixture.h"

#include <wx/button.h>

namespace {

using logittest::LogitTest;

// Builds a logit branch on a fresh 2 x 2 document for each test, feeds it points as lines of text,
// and reads the resulting table back through the sheet's own accessors. Points go from AddProfile
// into m_branch, and a sheet or dialog made afterwards lays out its rows from them. The order
// matters: the number of rows is settled when the sheet is made, while cell texts are produced on
// each read from the branch and the document's style. Interaction is tested with simulated clicks
// and keys.
class LogitPointsTest : public LogitTest {
protected:
  void SetUp() override {
    LogitTest::SetUp();
    m_doc = NewDocument(logittest::TwoByTwoText());
    m_branch.reset(new LogitMixedBranch(m_doc));
  }
  // Call this after adding the points a test needs, since later ones give no rows. The sheet fills
  // the frame's client area so that its cells can be reached by the mouse.
  LogitMixedSheet *NewSheet() {
    auto *sheet = new LogitMixedSheet(m_frame, m_doc, *m_branch);
    sheet->SetSize(m_frame->GetClientSize());
    return sheet;
  }

  zlwGameDocument *m_doc = nullptr;
  std::unique_ptr<LogitMixedBranch> m_branch;
};

TEST_F(LogitPointsTest, AnEmptyBranchHasOnlyItsLabels) {
  LogitMixedSheet *sheet = NewSheet();
  EXPECT_EQ(0, sheet->GetNumberRows());
  ASSERT_EQ(5, sheet->GetNumberCols());
  EXPECT_EQ(40, sheet->GetRowLabelWidth());
  EXPECT_EQ(25, sheet->GetColLabelHeight());
  // Row -1 addresses the column labels and column -1 the row labels, so the two together are the
  // corner.
  EXPECT_EQ("#", sheet->GetCellValue({-1, -1}));
  const char *labels[] = {"Lambda", "1: H", "1: T", "2: h", "2: t"};
  for (int col = 0; col < 5; col++) {
    EXPECT_EQ(labels[col], sheet->GetCellValue({-1, col}));
  }
}

TEST_F(LogitPointsTest, CellsShowThePointsInTheDocumentsDecimals) {
  m_branch->AddProfile("0.000000,0.5,0.5,0.5,0.5");
  // This line yields no row: three lines are added but two rows are expected, and the point after
  // it is labelled "2".
  m_branch->AddProfile("Bifurcation! at 1.000000");
  m_branch->AddProfile("1.25,0.126,0.874,1/3,2/3");
  LogitMixedSheet *sheet = NewSheet();
  ASSERT_EQ(2, sheet->GetNumberRows());
  EXPECT_EQ("1", sheet->GetCellValue({0, -1}));
  EXPECT_EQ("2", sheet->GetCellValue({1, -1}));
  // The texts in the first table below hold only for four decimals; 1/3, for instance, reads
  // 0.3333 there and 0.33 once the style is set to two.
  ASSERT_EQ(4, m_doc->GetStyle().NumDecimals());
  const char *four[2][5] = {{"0.0000", "0.5000", "0.5000", "0.5000", "0.5000"},
                            {"1.2500", "0.1260", "0.8740", "0.3333", "0.6667"}};
  const char *two[2][5] = {{"0.00", "0.50", "0.50", "0.50", "0.50"},
                           {"1.25", "0.13", "0.87", "0.33", "0.67"}};
  for (int row = 0; row < 2; row++) {
    for (int col = 0; col < 5; col++) {
      EXPECT_EQ(four[row][col], sheet->GetCellValue({row, col})) << row << "," << col;
    }
  }
  // Read anew for every cell: a change of decimals shows at once.
  m_doc->GetStyle().SetNumDecimals(2);
  for (int row = 0; row < 2; row++) {
    for (int col = 0; col < 5; col++) {
      EXPECT_EQ(two[row][col], sheet->GetCellValue({row, col})) << row << "," << col;
    }
  }
  // Later points do not add rows.
  m_branch->AddProfile("2,0,1,0,1");
  EXPECT_EQ(2, sheet->GetNumberRows());
}

TEST_F(LogitPointsTest, StrategyColumnsAreInTheirPlayersColours) {
  m_branch->AddProfile("0,0.5,0.5,0.5,0.5");
  LogitMixedSheet *sheet = NewSheet();
  const wxColour red = m_doc->GetStyle().GetPlayerColor(1);
  const wxColour blue = m_doc->GetStyle().GetPlayerColor(2);
  // Column 0 is lambda and belongs to no player; columns 1 and 2 are player 1's strategies, 3 and
  // 4 player 2's.
  const wxColour colours[] = {*wxBLACK, red, red, blue, blue};
  for (int col = 0; col < 5; col++) {
    SCOPED_TRACE(col);
    const zlwSheetCellAttr label = sheet->GetAttr({-1, col});
    EXPECT_EQ(colours[col], label.GetForegroundColour());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, label.GetFont().GetWeight());
    EXPECT_EQ(10, label.GetFont().GetPointSize());
    EXPECT_EQ(zlwSHEET_AttrAlignCenter, label.GetAlignment());
    EXPECT_TRUE(label.GetReadOnly());
    const zlwSheetCellAttr cell = sheet->GetAttr({0, col});
    EXPECT_EQ(colours[col], cell.GetForegroundColour());
    EXPECT_EQ(wxFONTWEIGHT_NORMAL, cell.GetFont().GetWeight());
    EXPECT_EQ(wxFONTFAMILY_SWISS, cell.GetFont().GetFamily());
    EXPECT_EQ(zlwSHEET_AttrAlignRight | zlwSHEET_AttrAlignCenterVert, cell.GetAlignment());
    EXPECT_EQ(wxHORIZONTAL, cell.GetOrientation());
    EXPECT_TRUE(cell.GetReadOnly());
  }
  const zlwSheetCellAttr row = sheet->GetAttr({0, -1});
  // Row labels belong to no player, so they keep the sheet's default colour.
  EXPECT_EQ(sheet->GetDefaultRowLabelAttr().GetForegroundColour(), row.GetForegroundColour());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, row.GetFont().GetWeight());
  EXPECT_TRUE(sheet->GetAttr({-1, -1}).GetFont() == sheet->GetDefaultCornerLabelAttr().GetFont());
}

TEST_F(LogitPointsTest, NothingCanBeEditedOrSelected) {
  // Five points make sure that row 2, clicked below, and row 1, selected below, both exist.
  for (int i = 0; i < 5; i++) {
    m_branch->AddProfile(wxString::Format("%d,0.5,0.5,0.5,0.5", i));
  }
  LogitMixedSheet *sheet = NewSheet();
  guitest::Settle(50);
  const wxRect cell = sheet->CellToRect({2, 3}, true);
  const wxPoint middle = cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2);
  // Repeated clicks, typing and F2 are the usual ways into a grid cell's editor; had the 7 been
  // accepted, the text checked at the end would differ.
  Click(sheet, middle);
  Click(sheet, middle);
  Key('7');
  Key(WXK_F2);
  EXPECT_FALSE(sheet->IsCellEditControlShown());
  // Selection requested by code must be refused too, not only selection by mouse.
  EXPECT_FALSE(sheet->SelectRow(1));
  EXPECT_FALSE(sheet->SelectAll());
  EXPECT_FALSE(sheet->HasSelection());
  EXPECT_EQ("0.5000", sheet->GetCellValue({2, 3}));
}

TEST_F(LogitPointsTest, TheDialogHoldsTheTableAndAnOkButton) {
  // With four decimals this lambda reads 123456.7890, eleven characters, which gives the width
  // check below a long text to measure.
  m_branch->AddProfile("123456.789,0.5,0.5,0.5,0.5");
  LogitBranchDialog dialog(m_frame, m_doc, *m_branch);
  EXPECT_EQ("Logit equilibrium correspondence", dialog.GetTitle());
  LogitMixedSheet *sheet = dialog.GetSheet();
  ASSERT_NE(nullptr, sheet);
  EXPECT_EQ(1, sheet->GetNumberRows());
  // Column 0 is sized to its contents.
  int width = 0, height = 0;
  // The cell's own font is passed to the measurement, as the window's current font may differ.
  const wxFont font = sheet->GetAttr({0, 0}).GetFont();
  sheet->GetTextExtent(sheet->GetCellValue({0, 0}), &width, &height, nullptr, nullptr, &font);
  EXPECT_GE(sheet->GetColWidth(0), width);
  auto *ok = wxDynamicCast(dialog.FindWindow(wxID_OK), wxButton);
  ASSERT_NE(nullptr, ok);
  EXPECT_EQ(nullptr, dialog.FindWindow(wxID_CANCEL));
  EXPECT_GE(dialog.GetMinSize().x, sheet->GetSize().x);
  // With the minimum equal to the initial size, the user cannot shrink the dialog below it.
  EXPECT_EQ(dialog.GetSize(), dialog.GetMinSize());
  // OK ends the modal dialog.
  wxTheApp->CallAfter([ok] {
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(click);
  });
  EXPECT_EQ(wxID_OK, dialog.ShowModal());
}

} // namespace
