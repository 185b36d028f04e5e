// Pictures, SVG files and printouts of the payoff table: the natural size
// with margins, the whole table to its last grid line, scaling to a larger
// context, the limits of bitmaps, and crosses only while they are shown.

#include <fstream>
#include <sstream>

#include <wx/dcmemory.h>

#include "gui/nfgexport.h"
#include "nfgharness/nfgtest.h"
#include "sheet/pixels.h"

using namespace Zelvon;
using guitest::PixelColour;
using nfgharness::NfgViewTest;

namespace {

class NfgExportTest : public NfgViewTest {
protected:
  // A 2 x 2 table of natural size 300 x 120: a row header column 60 wide,
  // four payoff columns of 60, a header row and two payoff rows of 40.
  void OpenSmallTable() {
    Open(nfgharness::TwoByTwo());
    RowHeaders()->SetDefaultColWidth(60, true);
    Payoffs()->SetDefaultColWidth(60, true);
    ColHeaders()->SetDefaultColWidth(60, true);
    ColHeaders()->SetDefaultRowHeight(40, true);
    Payoffs()->SetDefaultRowHeight(40, true);
    RowHeaders()->SetDefaultRowHeight(40, true);
    ASSERT_EQ(Table()->GetTableSize(), wxSize(300, 120));
  }
};

} // namespace

TEST_F(NfgExportTest, ABitmapShowsTheWholeTableAtNaturalSizeWithinTheMargins) {
  OpenSmallTable();
  wxBitmap bitmap;
  ASSERT_TRUE(Table()->GetBitmap(bitmap, 50, 50));
  ASSERT_TRUE(bitmap.IsOk());
  EXPECT_EQ(bitmap.GetWidth(), 400);
  EXPECT_EQ(bitmap.GetHeight(), 220);
  const wxImage image = bitmap.ConvertToImage();
  const wxColour white(*wxWHITE), black(*wxBLACK), grey(*wxLIGHT_GREY);
  // Margins and the empty corner above the row headers.
  EXPECT_EQ(PixelColour(image, 49, 49), white);
  EXPECT_EQ(PixelColour(image, 80, 70), white);
  // The column headers from (110, 50), the row headers from (50, 90).
  EXPECT_EQ(PixelColour(image, 113, 53), grey);
  EXPECT_EQ(PixelColour(image, 53, 93), grey);
  EXPECT_EQ(PixelColour(image, 108, 53), white);
  // The last grid lines belong to the picture: the payoffs' black rule
  // under the last row and after the last column contingency.
  EXPECT_EQ(PixelColour(image, 349, 169), black);
  EXPECT_EQ(PixelColour(image, 300, 169), black);
  EXPECT_EQ(PixelColour(image, 349, 140), black);
  EXPECT_EQ(PixelColour(image, 350, 170), white);
  EXPECT_EQ(PixelColour(image, 351, 140), white);
  // Rendering changed nothing of the table.
  EXPECT_EQ(Payoffs()->GetGridOrigin(), wxPoint(0, 0));
}

TEST_F(NfgExportTest, RenderingScalesTheTableToTheContextAndCentresIt) {
  OpenSmallTable();
  // Twice the natural size with its margins, and wider still: scale 2,
  // the table centred across.
  wxBitmap bitmap(1000, 440);
  const wxColour background(10, 20, 30);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    Table()->RenderGame(dc, 50, 50);
    double x = 0, y = 0;
    dc.GetUserScale(&x, &y);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(dc.GetDeviceOrigin(), wxPoint(0, 0));
  }
  const wxImage image = bitmap.ConvertToImage();
  // The table from (200, 100) to (800, 340).
  EXPECT_EQ(PixelColour(image, 199, 230), background);
  EXPECT_EQ(PixelColour(image, 205, 265), wxColour(*wxLIGHT_GREY));
  EXPECT_EQ(PixelColour(image, 330, 105), wxColour(*wxLIGHT_GREY));
  EXPECT_EQ(PixelColour(image, 798, 338), wxColour(*wxBLACK));
  EXPECT_EQ(PixelColour(image, 802, 338), background);
  EXPECT_EQ(PixelColour(image, 500, 345), background);
}

TEST_F(NfgExportTest, TablesTooLargeForABitmapGiveNoneButStillAnSVGFile) {
  // Player 2 has nine strategies: eighteen payoff columns.
  Open(nfgharness::MakeTable({2, 9}, [](const std::vector<int> &, int) { return "1"; }));
  auto setWidths = [&](int p_rowHeader, int p_payoff) {
    RowHeaders()->SetDefaultColWidth(p_rowHeader, true);
    Payoffs()->SetDefaultColWidth(p_payoff, true);
    ColHeaders()->SetDefaultColWidth(p_payoff, true);
  };
  const wxBitmap before(7, 9);
  wxBitmap bitmap = before;
  // 64950 wide, 65050 with the margins.
  setWidths(60, 3605);
  ASSERT_EQ(Table()->GetTableSize().x, 64950);
  EXPECT_FALSE(Table()->GetBitmap(bitmap, 50, 50));
  EXPECT_EQ(bitmap.GetWidth(), 7);
  zlwtest::TempFile svg;
  EXPECT_TRUE(Table()->GetSVG(svg.Name(), 50, 50));
  EXPECT_NE(zlwtest::ReadFileText(svg.Name()).find("viewBox=\"0 0 65050 "), std::string::npos);
  // Bitmaps end at 32767 pixels a side, margins included.
  setWidths(268, 1800);
  ASSERT_EQ(Table()->GetTableSize().x, 32668);
  EXPECT_FALSE(Table()->GetBitmap(bitmap, 50, 50));
  EXPECT_EQ(bitmap.GetWidth(), 7);
  setWidths(267, 1800);
  ASSERT_TRUE(Table()->GetBitmap(bitmap, 50, 50));
  EXPECT_EQ(bitmap.GetWidth(), 32767);
  // Drawn to its far end.
  const wxImage image = bitmap.ConvertToImage();
  EXPECT_EQ(PixelColour(image, 32716, 100), wxColour(*wxBLACK));
}

TEST_F(NfgExportTest, AnSVGFileHasTheTablesSizeAndAFileThatCannotBeMadeIsReported) {
  OpenSmallTable();
  zlwtest::TempFile svg;
  ASSERT_TRUE(m_frame->GetPanel()->GetSVG(svg.Name(), 50, 50));
  const std::string text = zlwtest::ReadFileText(svg.Name());
  EXPECT_NE(text.find("viewBox=\"0 0 400 220\""), std::string::npos);
  EXPECT_NE(text.find("Down"), std::string::npos);
  EXPECT_FALSE(m_frame->GetPanel()->GetSVG("/nonexistent-directory/table.svg", 50, 50));
}

TEST_F(NfgExportTest, ThePrintoutIsOnePageTitledWithTheGame) {
  OpenSmallTable();
  std::unique_ptr<wxPrintout> printout(m_frame->GetPanel()->GetPrintout());
  ASSERT_TRUE(dynamic_cast<zlwNfgPrintout *>(printout.get()));
  EXPECT_EQ(printout->GetTitle(), "Two by two");
  EXPECT_TRUE(printout->HasPage(1));
  EXPECT_FALSE(printout->HasPage(2));
  int from = 0, to = 0, selFrom = 0, selTo = 0;
  printout->GetPageInfo(&from, &to, &selFrom, &selTo);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 1);
  EXPECT_EQ(selFrom, 1);
  EXPECT_EQ(selTo, 1);
  // Printed on a page: the table enlarged to fill it within margins of 50.
  wxBitmap page(800, 400);
  wxMemoryDC dc(page);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  printout->SetDC(&dc);
  EXPECT_TRUE(printout->OnPrintPage(1));
  printout->SetDC(nullptr);
  dc.SelectObject(wxNullBitmap);
  const wxImage image = page.ConvertToImage();
  // Scale 400 / 220: the table 545 x 218 from (127, 91).
  EXPECT_EQ(PixelColour(image, 125, 200), wxColour(*wxWHITE));
  EXPECT_EQ(PixelColour(image, 132, 200), wxColour(*wxLIGHT_GREY));
}

TEST_F(NfgExportTest, PicturesCarryTheCrossesOnlyWhileTheToolbarIsShown) {
  // Player 1's Down is strictly dominated.
  Open(nfgharness::MakeTable({2, 2},
                             [](const std::vector<int> &s, int) { return s[0] == 1 ? "1" : "0"; }));
  auto countColour = [&](const wxColour &p_colour) {
    wxBitmap bitmap;
    EXPECT_TRUE(Table()->GetBitmap(bitmap, 50, 50));
    const wxImage image = bitmap.ConvertToImage();
    return guitest::FindColour(image, wxRect(image.GetSize()), p_colour).count;
  };
  const wxColour one = m_doc->GetStyle().GetPlayerColor(1);
  const int plain = countColour(one);
  m_frame->ShowDominance(true);
  const int crossed = countColour(one);
  EXPECT_GT(crossed, plain + 100);
  m_frame->ShowDominance(false);
  EXPECT_EQ(countColour(one), plain);
}
