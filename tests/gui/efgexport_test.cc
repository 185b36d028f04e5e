// The tree's pictures: rendering to fit a DC, bitmaps, SVG and PostScript
// files read back, and the printout.

#include <tinyxml.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include "efg_test_util.h"
#include "gui/efgexport.h"

using namespace Zelvon;
using zlwtest::ReadFileText;

namespace {

class ExportTest : public efgtest::TreeWindowTest {
protected:
  void SetUp() override { OpenPanel(efgtest::PokerTree()); }
  int MaxX() const { return m_canvas->GetLayout().MaxX(); }
  int MaxY() const { return m_canvas->GetLayout().MaxY(); }
};

TEST_F(ExportTest, RenderGameFitsCentresAndNeverEnlarges) {
  struct Case {
    wxSize size;
    double scale;
  };
  const wxSize exact(MaxX() + 100, MaxY() + 100);
  const Case cases[] = {{exact, 1.0},
                        {exact * 2, 1.0},
                        {wxSize(exact.x / 2, exact.y), double(exact.x / 2) / exact.x}};
  for (const Case &c : cases) {
    wxBitmap bitmap(c.size);
    wxMemoryDC dc(bitmap);
    m_panel->RenderGame(dc, 50, 50);
    // The canvas draws at whole per cent; the origin centres the extent at
    // the scale itself.
    double sx = 0, sy = 0;
    dc.GetUserScale(&sx, &sy);
    EXPECT_DOUBLE_EQ(sx, static_cast<int>(c.scale * 100) * 0.01) << c.size.x;
    const wxPoint origin = dc.GetDeviceOrigin();
    EXPECT_EQ(origin.x, static_cast<int>((c.size.x - MaxX() * c.scale) * 0.5));
    EXPECT_EQ(origin.y, static_cast<int>((c.size.y - MaxY() * c.scale) * 0.5));
  }
  EXPECT_EQ(m_canvas->GetZoom(), 100);
}

TEST_F(ExportTest, BitmapsHoldTheTreeAtFullSizeWithinTheirMargins) {
  wxBitmap bitmap;
  ASSERT_TRUE(m_panel->GetBitmap(bitmap, 50, 50));
  EXPECT_EQ(bitmap.GetSize(), wxSize(MaxX() + 100, MaxY() + 100));
  const wxImage image = bitmap.ConvertToImage();
  // The root's token (a dot of the chance colour) at its place plus the margins.
  const zlwNodeEntry &root = Entry(1);
  const wxColour chance = m_doc->GetStyle().ChanceColor();
  EXPECT_EQ(image.GetRed(50 + root.X() + 5, 50 + root.Y()), chance.Red());
  EXPECT_EQ(image.GetGreen(50 + root.X() + 5, 50 + root.Y()), chance.Green());
  // The margins stay blank.
  EXPECT_EQ(image.GetRed(10, 10), 255);
  EXPECT_EQ(image.GetGreen(image.GetWidth() - 10, image.GetHeight() - 10), 255);
}

TEST_F(ExportTest, BitmapsAreRefusedBeyondTheLargestSide) {
  for (int extra : {0, 1}) {
    m_frame->Destroy();
    guitest::Settle(20);
    // A tall fan: the extent is 40 + spacing + 25 high.
    Game game = new GameRep();
    game->GetRoot()->AppendMove(game->NewPlayer(), 2);
    game->Canonicalize();
    const int spacing = zlwEfgPanel::MaxBitmapSide - 100 - 65 + extra;
    OpenPanel(game, [&](zlwStyle &p_style) { p_style.SetTerminalSpacing(spacing); });
    ASSERT_EQ(MaxY() + 100, zlwEfgPanel::MaxBitmapSide + extra);
    wxBitmap bitmap(7, 7);
    EXPECT_EQ(m_panel->GetBitmap(bitmap, 50, 50), extra == 0);
    EXPECT_EQ(bitmap.GetHeight(), extra == 0 ? zlwEfgPanel::MaxBitmapSide : 7);
  }
}

TEST_F(ExportTest, SvgFilesParseAndHoldTheDrawing) {
  zlwtest::TempFile file;
  m_panel->GetSVG(file.Name(), 50, 50);
  TiXmlDocument svg;
  ASSERT_TRUE(svg.LoadFile(file.Name().c_str()));
  const TiXmlElement *root = svg.RootElement();
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->Value(), "svg");
  ASSERT_NE(root->Attribute("viewBox"), nullptr);
  EXPECT_EQ(std::string(root->Attribute("viewBox")),
            "0 0 " + std::to_string(MaxX() + 100) + " " + std::to_string(MaxY() + 100));
  const std::string text = ReadFileText(file.Name());
  for (const char *label : {"Raise", "Fold", "Call", "High", "1:2", ">2<", ">-2<"}) {
    EXPECT_NE(text.find(label), std::string::npos) << label;
  }
  EXPECT_EQ(text.find("(u)"), std::string::npos); // no hints in pictures
  EXPECT_NE(text.find("<path"), std::string::npos);
  // A file that cannot be made: no picture (the toolkit logs why).
  wxLogNull quiet;
  m_panel->GetSVG("/nonexistent-directory/tree.svg", 50, 50);
  EXPECT_FALSE(wxFileExists("/nonexistent-directory/tree.svg"));
}

TEST_F(ExportTest, PostScriptFilesHoldOnePageWithTheDrawing) {
  // Without the toolkit's font metrics files the DC measures text roughly,
  // and says so in debug messages.
  wxLogNull quiet;
  zlwtest::TempFile file;
  wxPrintData data;
  data.SetFilename(file.Name());
  data.SetPrintMode(wxPRINT_MODE_FILE);
  {
    wxPostScriptDC dc(data);
    ASSERT_TRUE(dc.IsOk());
    ASSERT_TRUE(dc.StartDoc("Zelvon extensive game"));
    dc.StartPage();
    m_panel->RenderGame(dc, 50, 50);
    dc.EndPage();
    dc.EndDoc();
  }
  const std::string text = ReadFileText(file.Name());
  ASSERT_EQ(text.rfind("%!PS-Adobe", 0), 0u);
  auto count = [&](const std::string &p_word) {
    size_t n = 0;
    for (size_t at = text.find(p_word); at != std::string::npos; at = text.find(p_word, at + 1)) {
      n++;
    }
    return n;
  };
  EXPECT_EQ(count("%%EndProlog"), 1u);
  EXPECT_EQ(count("%%Page: "), 1u);
  EXPECT_EQ(count("%%Page: 1"), 1u);
  EXPECT_EQ(count("showpage"), 1u);
  // The texts of the tree on the page, after the prolog.
  const size_t page = text.find("%%Page: 1");
  for (const char *label : {"(Raise)", "(Call)", "(1:2)", "(2:1)"}) {
    EXPECT_GT(text.find(label), page) << label;
    EXPECT_NE(text.find(label), std::string::npos) << label;
  }
  EXPECT_EQ(text.find("((u))"), std::string::npos);
  // Every saved graphics state is restored.
  EXPECT_EQ(count("gsave"), count("grestore"));
}

TEST_F(ExportTest, PrintoutsHaveOnePageAndDrawTheTree) {
  std::unique_ptr<wxPrintout> first(m_panel->GetPrintout()), second(m_panel->GetPrintout());
  EXPECT_EQ(first->GetTitle(), "One-card poker");
  EXPECT_TRUE(first->HasPage(1));
  EXPECT_FALSE(first->HasPage(2));
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  second->GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(std::vector<int>({minPage, maxPage, from, to}), std::vector<int>({1, 1, 1, 1}));
  wxBitmap bitmap(300, 200);
  wxMemoryDC dc(bitmap);
  first->SetDC(&dc);
  EXPECT_TRUE(first->OnPrintPage(3));
  double sx = 0, sy = 0;
  dc.GetUserScale(&sx, &sy);
  EXPECT_LT(sx, 1.0);
  first->SetDC(nullptr);
}

} // namespace
