// The logit graph: the lambda transform and its ticks, the curves that
// Plot() builds, the strategy list that shows and hides them, and the
// printed page.

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "gui/logitplot.h"
#include "plot/logit_fixture.h"
#include "sheet/pixels.h"

namespace {

using logittest::LogitTest;

// Puts a logit panel for a 3 x 3 game into the test frame and keeps shortcuts to its plot and
// strategy list. Most tests call Feed() to store the recorded points and then Plot() to turn them
// into curves. After that they inspect the curves, or act through Release(), Draw() or real mouse
// input.
class LogitPlotTest : public LogitTest {
protected:
  void SetUp() override {
    LogitTest::SetUp();
    m_frame->SetClientSize(900, 520);
    m_doc = NewDocument(logittest::ThreeByThreeText());
    m_panel = new LogitPlotPanel(m_frame, m_doc);
    m_panel->SetSize(m_frame->GetClientSize());
    // The cast is unchecked, so it relies on the panel having created a zlwLogitPlotCtrl.
    m_plot = static_cast<zlwLogitPlotCtrl *>(m_panel->GetPlotCtrl());
    m_list = m_panel->GetStrategyList();
  }
  // Only stores the points. No curve exists until Plot() is called.
  void Feed() {
    for (const std::string &line : logittest::ThreeByThreeLines()) {
      m_panel->AddProfile(line);
    }
  }
  wxArrayString CurveNames() const {
    wxArrayString names;
    for (int i = 0; i < m_plot->GetCurveCount(); i++) {
      names.Add(m_plot->GetCurve(i)->GetName());
    }
    return names;
  }
  // A left release on a cell of the strategy list, as the sheet sends it.
  void Release(int p_row, int p_col) {
    // ProcessEvent runs the handlers before it returns, so a caller can check the outcome at once.
    // Row and column count from 0, while the list's IsShown counts strategies from 1: row 1 is
    // strategy 2.
    zlwSheetEvent event(m_list->GetId(), zlwEVT_SHEET_CELL_LEFT_UP, m_list, {p_row, p_col});
    m_list->GetEventHandler()->ProcessEvent(event);
  }
  // The plot drawn into a bitmap of the window's size.
  void Draw() {
    wxBitmap bitmap(m_plot->GetClientSize());
    // The bitmap is declared first so that it outlives the DC it is selected into.
    wxMemoryDC dc(bitmap);
    m_plot->DrawWholePlot(dc, m_plot->GetClientRect(), dc.GetPPI().y);
  }

  zlwGameDocument *m_doc = nullptr;
  LogitPlotPanel *m_panel = nullptr;
  zlwLogitPlotCtrl *m_plot = nullptr;
  zlwLogitPlotStrategyList *m_list = nullptr;
};

TEST_F(LogitPlotTest, LambdaMapsIntoTheUnitIntervalAndBack) {
  const double inf = std::numeric_limits<double>::infinity();
  // The expected x is scale * lambda / (scale * lambda + 1). Scale 10 and lambda 0.1 give 1 / 2 =
  // 0.5; scale 1 and lambda -0.5 give -0.5 / 0.5 = -1. Infinite lambda becomes inf / inf, which is
  // NaN.
  const struct {
    double scale, lambda, x;
  } cases[] = {{1, 0, 0},
               {1, 1, 0.5},
               {1, 3, 0.75},
               {10, 0.1, 0.5},
               {10, 0, 0},
               {0.5, 2, 0.5},
               {2, 1e6, 2e6 / (2e6 + 1)},
               {1, -0.5, -1},
               {1, inf, std::nan("")}};
  for (const auto &c : cases) {
    m_plot->SetScaleFactor(c.scale);
    SCOPED_TRACE(testing::Message() << c.scale << " " << c.lambda);
    // NaN equals nothing, itself included, so it needs its own check, and there is no way back to
    // test.
    if (std::isnan(c.x)) {
      EXPECT_TRUE(std::isnan(m_plot->LambdaToX(c.lambda)));
      continue;
    }
    EXPECT_DOUBLE_EQ(c.x, m_plot->LambdaToX(c.lambda));
    // Near x = 1 the inverse divides by the tiny 1 - x and magnifies rounding, so the tolerance
    // grows with lambda: for 1e6 it is 1e-3.
    EXPECT_NEAR(c.lambda, m_plot->XToLambda(c.x), 1e-9 * std::max(1.0, std::fabs(c.lambda)));
  }
  m_plot->SetScaleFactor(1);
  // The inverse is x / (scale * (1 - x)) and is not clamped to the unit interval: 1 divides by
  // zero and gives infinity, 1.5 gives 1.5 / -0.5 = -3, and -0.25 gives -0.25 / 1.25 = -0.2.
  EXPECT_EQ(inf, m_plot->XToLambda(1));
  EXPECT_DOUBLE_EQ(-3, m_plot->XToLambda(1.5));
  EXPECT_DOUBLE_EQ(-0.2, m_plot->XToLambda(-0.25));
}

TEST_F(LogitPlotTest, ThePlotStartsEmptyOnTheUnitSquare) {
  // Plotting without any points must be harmless and keep the default view.
  m_panel->Plot();
  EXPECT_EQ(0, m_plot->GetCurveCount());
  const wxRect2DDouble view = m_plot->GetViewRect();
  EXPECT_EQ(wxRect2DDouble(0, 0, 1, 1), view);
  EXPECT_EQ(1.0, m_plot->GetScaleFactor());
  EXPECT_GE(m_plot->GetSize().x, 600);
  EXPECT_GE(m_plot->GetSize().y, 400);
  // Screen positions are compared because they hold whatever the parents of the two windows are.
  EXPECT_LT(m_list->GetScreenPosition().x, m_plot->GetScreenPosition().x);
}

TEST_F(LogitPlotTest, CurvesFollowTheStrategiesInThePlayersColours) {
  Feed();
  EXPECT_EQ(0, m_plot->GetCurveCount());
  m_panel->Plot();
  const wxString names[] = {"Alice:T", "Alice:M", "Alice:B", "Bob:L", "Bob:C", "Bob:R"};
  ASSERT_EQ(6, m_plot->GetCurveCount());
  const LogitMixedBranch &branch = m_panel->GetBranch();
  for (int i = 0; i < 6; i++) {
    SCOPED_TRACE(names[i]);
    const zlwPlotData &curve = *m_plot->GetCurve(i);
    EXPECT_EQ(names[i], curve.GetName());
    // The player's colour; the strategy's own dash pattern.
    const wxPen &pen = curve.GetPen(zlwPLOTPEN_NORMAL);
    // Curves 0 to 2 belong to player 1 and 3 to 5 to player 2. The patterns start over with each
    // player, hence i % 3 below.
    EXPECT_EQ(m_doc->GetStyle().GetPlayerColor(i < 3 ? 1 : 2), pen.GetColour());
    EXPECT_EQ(1, pen.GetWidth());
    const wxPenStyle styles[] = {wxPENSTYLE_SOLID, wxPENSTYLE_LONG_DASH, wxPENSTYLE_SHORT_DASH};
    EXPECT_EQ(styles[i % 3], pen.GetStyle());
    ASSERT_EQ(branch.NumPoints(), curve.GetCount());
    for (int j = 0; j < curve.GetCount(); j++) {
      // Curves count their points from 0 and the branch counts from 1, hence j + 1, and i + 1 for
      // the strategy. Only x is transformed; y is the probability as stored.
      EXPECT_DOUBLE_EQ(m_plot->LambdaToX(branch.GetLambda(j + 1)), curve.GetXValue(j));
      EXPECT_DOUBLE_EQ(branch.GetProfile(j + 1)[i + 1], curve.GetYValue(j));
    }
  }
  // The curves start at the centroid, at lambda 0.
  EXPECT_EQ(0.0, m_plot->GetCurve(0)->GetXValue(0));
  EXPECT_DOUBLE_EQ(0.333333, m_plot->GetCurve(4)->GetYValue(0));
  EXPECT_EQ(-1, m_plot->GetActiveIndex());
  // The view is fitted to the curves: x from 0 to nearly 1, y to 0.5.
  const wxRect2DDouble view = m_plot->GetViewRect();
  // The fitted view leaves a margin: it starts left of 0 and ends right of 1, although a finite
  // positive lambda stays below x = 1.
  EXPECT_LT(view.m_x, 0);
  EXPECT_GT(view.m_x + view.m_width, 1);
  EXPECT_LT(view.m_y + view.m_height, 0.6);
}

TEST_F(LogitPlotTest, TheScaleFactorMovesThePointsSideways) {
  Feed();
  m_panel->Plot();
  const double y = m_plot->GetCurve(3)->GetYValue(4);
  // Plot() is not called again, so SetScaleFactor itself has to bring the curves up to date. The
  // curve is fetched anew afterwards rather than held across the change.
  m_panel->SetScaleFactor(10);
  ASSERT_EQ(6, m_plot->GetCurveCount());
  const LogitMixedBranch &branch = m_panel->GetBranch();
  // Index 1 of the curve is point 2 of the branch. Its lambda of 0.028046 moves from about x =
  // 0.027 at scale 1 to 0.28046 / 1.28046, about 0.219.
  EXPECT_DOUBLE_EQ(10 * branch.GetLambda(2) / (10 * branch.GetLambda(2) + 1),
                   m_plot->GetCurve(3)->GetXValue(1));
  // Lambda 0 stays at x = 0 under any finite scale.
  EXPECT_EQ(0.0, m_plot->GetCurve(3)->GetXValue(0));
  EXPECT_DOUBLE_EQ(y, m_plot->GetCurve(3)->GetYValue(4));
}

TEST_F(LogitPlotTest, TicksReadAsLambdaValues) {
  Feed();
  m_panel->Plot();
  // Draws first, so that the tick labels and positions read below come from a finished layout.
  Draw();
  const wxArrayString &labels = m_plot->GetXAxisTickLabels();
  const std::vector<int> &ticks = m_plot->GetXAxisTickPositions();
  ASSERT_GE(labels.size(), 4u);
  const wxRect2DDouble view = m_plot->GetViewRect();
  const double step = m_plot->GetXAxisTickStep();
  bool sawZero = false, sawInfinity = false;
  for (size_t i = 0; i < labels.size(); i++) {
    // The multiple of the step at that pixel, and the lambda it stands for.
    const double x = std::round((view.m_x + ticks[i] / m_plot->GetZoom().m_x) / step) * step;
    // Rounding a small negative number gives -0.0, which would print as "-0". Values this close to
    // zero are therefore taken as plain 0 before formatting.
    const double lambda = std::fabs(x) < 1e-12 ? 0.0 : m_plot->XToLambda(x);
    EXPECT_EQ(wxString::Format(m_plot->GetXAxisTickFormat(), lambda), labels[i]) << x;
    sawZero = sawZero || labels[i] == wxString::Format(m_plot->GetXAxisTickFormat(), 0.0);
    // The tick at x = 1 stands for infinite lambda. It can appear because the fitted view reaches
    // past 1.
    sawInfinity = sawInfinity || labels[i] == "inf";
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(sawInfinity);
  // The y axis shows probabilities, from 0.
  double y = -1;
  ASSERT_FALSE(m_plot->GetYAxisTickLabels().empty());
  EXPECT_TRUE(m_plot->GetYAxisTickLabels()[0].ToCDouble(&y));
  EXPECT_EQ(0.0, y);
}

TEST_F(LogitPlotTest, TheStrategyListShowsEveryStrategyInItsPlayersColour) {
  // One row per strategy of either player; the columns hold the player's name, the strategy's name
  // and the check box.
  ASSERT_EQ(6, m_list->GetNumberRows());
  ASSERT_EQ(3, m_list->GetNumberCols());
  EXPECT_EQ(0, m_list->GetRowLabelWidth());
  EXPECT_EQ(0, m_list->GetColLabelHeight());
  // A player's name sits in the first of its rows and spans the others: three rows by one column.
  EXPECT_EQ(zlwSheetCoords(3, 1), m_list->GetCellSpan({0, 0}));
  EXPECT_EQ(zlwSheetCoords(3, 1), m_list->GetCellSpan({3, 0}));
  EXPECT_EQ("Alice", m_list->GetCellValue({0, 0}));
  EXPECT_EQ("Bob", m_list->GetCellValue({3, 0}));
  const char *strategies[] = {"T", "M", "B", "L", "C", "R"};
  for (int row = 0; row < 6; row++) {
    SCOPED_TRACE(row);
    const wxColour colour = m_doc->GetStyle().GetPlayerColor(row < 3 ? 1 : 2);
    EXPECT_EQ(strategies[row], m_list->GetCellValue({row, 1}));
    EXPECT_EQ("1", m_list->GetCellValue({row, 2}));
    // With a strategy number IsShown tells whether that curve is drawn; without an argument, as at
    // the end of this test, it is the window's own visibility.
    EXPECT_TRUE(m_list->IsShown(row + 1));
    // Column 0 is checked only in rows 0 and 3, where the name cells start; in the other rows it
    // is covered by the span.
    for (int col = row % 3 == 0 ? 0 : 1; col < 3; col++) {
      const zlwSheetCellAttr attr = m_list->GetCompleteAttr({row, col});
      EXPECT_EQ(colour, attr.GetForegroundColour()) << col;
      EXPECT_TRUE(attr.GetReadOnly()) << col;
    }
  }
  EXPECT_EQ(zlwSHEET_AttrAlignCenter, m_list->GetCompleteAttr({0, 0}).GetAlignment());
  EXPECT_TRUE(m_list->IsShown());
}

TEST_F(LogitPlotTest, APlayerWithOneStrategySpansOneRow) {
  // The frame is the panel's parent and destroys it as a child window, so nothing is deleted here.
  LogitPlotPanel *panel = new LogitPlotPanel(m_frame, NewDocument(logittest::SoloStrategyText()));
  zlwLogitPlotStrategyList *list = panel->GetStrategyList();
  ASSERT_EQ(6, list->GetNumberRows());
  // The players have 2, 1 and 3 strategies, so their name cells start at rows 0, 2 and 3. Each
  // start is the sum of the counts before it.
  EXPECT_EQ(zlwSheetCoords(2, 1), list->GetCellSpan({0, 0}));
  EXPECT_EQ(zlwSheetCoords(1, 1), list->GetCellSpan({2, 0}));
  EXPECT_EQ("only", list->GetCellValue({2, 1}));
  EXPECT_EQ(zlwSheetCoords(3, 1), list->GetCellSpan({3, 0}));
}

TEST_F(LogitPlotTest, ReleasesInTheCheckBoxColumnToggleAndRedraw) {
  Feed();
  m_panel->Plot();
  Release(1, 2);
  EXPECT_FALSE(m_list->IsShown(2));
  EXPECT_EQ("0", m_list->GetCellValue({1, 2}));
  ASSERT_EQ(5, m_plot->GetCurveCount());
  // Curve indices count only what is shown: with Alice:M hidden, Alice:B moves from 2 to 1.
  EXPECT_EQ("Alice:B", m_plot->GetCurve(1)->GetName());
  // Elsewhere in the list nothing changes, and nothing is redrawn.
  const zlwPlotData *first = m_plot->GetCurve(0);
  Release(1, 1);
  Release(0, 0);
  // The same curve object at index 0 shows that the curves were not rebuilt. Equal contents would
  // not tell that.
  EXPECT_EQ(first, m_plot->GetCurve(0));
  EXPECT_FALSE(m_list->IsShown(2));
  // The same release again restores the graph.
  Release(1, 2);
  EXPECT_TRUE(m_list->IsShown(2));
  ASSERT_EQ(6, m_plot->GetCurveCount());
  EXPECT_EQ("Alice:M", m_plot->GetCurve(1)->GetName());
}

TEST_F(LogitPlotTest, HidingEveryStrategyLeavesNoCurve) {
  Feed();
  m_panel->Plot();
  // Each release redraws with one curve less, so the last one covers a redraw with nothing to
  // show.
  for (int row = 0; row < 6; row++) {
    Release(row, 2);
  }
  EXPECT_EQ(0, m_plot->GetCurveCount());
}

TEST_F(LogitPlotTest, AClickWithTheMouseTogglesWithoutMovingTheCursor) {
  Feed();
  m_panel->Plot();
  m_frame->Layout();
  // The cell's rectangle is only good for aiming once the layout has been carried out, so pending
  // events are given time first.
  guitest::Settle(50);
  const wxRect cell = m_list->CellToRect({4, 2}, true);
  // Aims at the middle of the check box cell in row 4, which is strategy 5.
  Click(m_list, cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
  EXPECT_FALSE(m_list->IsShown(5));
  EXPECT_EQ(5, m_plot->GetCurveCount());
  // The cursor stays on the first cell, so the keys typed below would go to Alice's name if the
  // list could be edited.
  EXPECT_EQ(zlwSheetCoords(0, 0), m_list->GetGridCursorCell());
  EXPECT_FALSE(m_list->IsCellEditControlShown());
  // Typed keys edit nothing.
  Key('x');
  Key(WXK_SPACE);
  EXPECT_FALSE(m_list->IsCellEditControlShown());
  EXPECT_EQ("Alice", m_list->GetCellValue({0, 0}));
}

// A player's strategies keep its hue and differ in pattern, or in shade
// once the patterns are used up.
TEST(StrategyPens, EachStrategyOfAPlayerHasAPenOfItsOwnInItsHue) {
  const wxColour colour(200, 40, 40);
  // Hue is compared instead of the colour itself because darker and lighter shades change the
  // channels but should keep the hue.
  const auto hue = [](const wxColour &p_colour) {
    return wxImage::RGBtoHSV(wxImage::RGBValue(p_colour.Red(), p_colour.Green(), p_colour.Blue()))
        .hue;
  };
  // Five patterns repeat, and each new round changes the shade. Strategy 6 is solid again but
  // darker, 7 is long dashes in that darker shade, and 11 opens the third round, lighter. Strategy
  // 0 gets the same pen as 1.
  const struct {
    int strategy;
    wxPenStyle style;
    int shade; // 0: the colour itself, -1 darker, 1 lighter
  } cases[] = {
      {1, wxPENSTYLE_SOLID, 0},      {2, wxPENSTYLE_LONG_DASH, 0}, {3, wxPENSTYLE_SHORT_DASH, 0},
      {4, wxPENSTYLE_DOT, 0},        {5, wxPENSTYLE_DOT_DASH, 0},  {6, wxPENSTYLE_SOLID, -1},
      {7, wxPENSTYLE_LONG_DASH, -1}, {11, wxPENSTYLE_SOLID, 1},    {0, wxPENSTYLE_SOLID, 0}};
  const auto brightness = [](const wxColour &p_colour) {
    return p_colour.Red() + p_colour.Green() + p_colour.Blue();
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.strategy);
    const wxPen pen = zlwStrategyPen(colour, c.strategy);
    EXPECT_EQ(pen.GetStyle(), c.style);
    EXPECT_EQ(pen.GetWidth(), 1);
    // Shades are rounded to whole channel values, which can shift the hue slightly.
    EXPECT_NEAR(hue(pen.GetColour()), hue(colour), 0.01);
    // The difference of the two comparisons is the sign of the change: 1 for brighter, 0 for
    // equal, -1 for darker.
    EXPECT_EQ((brightness(pen.GetColour()) > brightness(colour)) -
                  (brightness(pen.GetColour()) < brightness(colour)),
              c.shade);
  }
  std::set<std::pair<int, unsigned long>> seen;
  for (int strategy = 1; strategy <= 20; strategy++) {
    const wxPen pen = zlwStrategyPen(colour, strategy);
    // insert() reports false in second when the pair is already present, so two strategies sharing
    // both pattern and colour fail here. Twenty strategies run through the five patterns four
    // times, so four distinct shades are needed.
    EXPECT_TRUE(seen.insert({pen.GetStyle(), pen.GetColour().GetRGB()}).second) << strategy;
  }
}

// The key shows each curve with its pen: the three strategies of a player
// draw three different swatches in its colour.
TEST_F(LogitPlotTest, TheKeyTellsAPlayersStrategiesApart) {
  Feed();
  m_panel->Plot();
  wxBitmap bitmap(m_plot->GetClientSize());
  {
    // The block ends the DC's hold on the bitmap before the bitmap is converted to an image.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    m_plot->DrawWholePlot(dc, m_plot->GetClientRect(), dc.GetPPI().y);
  }
  const wxImage image = bitmap.ConvertToImage();
  const wxColour alice = m_doc->GetStyle().GetPlayerColor(1);
  const auto near = [&](int p_x, int p_y) {
    return guitest::ColourDistance(guitest::PixelColour(image, p_x, p_y), alice) < 90;
  };
  // Right of the plot area: the key's rows that hold Alice's colour, each
  // as the pixels of its colour across the row.
  const int left = m_plot->GetPlotAreaRect().GetRight() + 2;
  std::vector<std::string> swatches;
  for (int y = 0; y < image.GetHeight(); y++) {
    std::string row;
    for (int x = left; x < image.GetWidth(); x++) {
      row += near(x, y) ? '#' : '.';
    }
    const size_t first = row.find('#');
    if (first != std::string::npos) {
      // Cuts the row down to the span from the first to the last matching pixel, so only the dash
      // pattern counts and not its position: "..##.##.." becomes "##.##".
      row = row.substr(first, row.rfind('#') - first + 1);
      // A line several pixels high repeats the same row, so a row equal to the last one kept is
      // not counted as another swatch.
      if (swatches.empty() || swatches.back() != row) {
        swatches.push_back(row);
      }
    }
  }
  ASSERT_EQ(swatches.size(), 3u);
  // A solid line has no gap between its ends. The two dashed ones do, and their gaps must differ
  // from each other.
  EXPECT_EQ(swatches[0].find('.'), std::string::npos) << swatches[0];
  EXPECT_NE(swatches[1].find('.'), std::string::npos) << swatches[1];
  EXPECT_NE(swatches[2].find('.'), std::string::npos) << swatches[2];
  EXPECT_NE(swatches[1], swatches[2]);
}

TEST_F(LogitPlotTest, ThePrintedPageIsTheGraphInsetByFifty) {
  Feed();
  m_panel->Plot();
  LogitPrintout printout(m_panel->GetPlotCtrl(), "Logit correspondence");
  EXPECT_EQ("Logit correspondence", printout.GetTitle());
  int minPage, maxPage, from, to;
  printout.GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(1, minPage);
  EXPECT_EQ(1, maxPage);
  EXPECT_EQ(1, from);
  EXPECT_EQ(1, to);
  EXPECT_TRUE(printout.HasPage(1));
  EXPECT_FALSE(printout.HasPage(2));

  const wxSize page(850, 1100);
  wxBitmap bitmap(page);
  {
    wxMemoryDC dc(bitmap);
    // Magenta marks what has not been painted. It must be a colour the graph does not use, since
    // both pixel checks below depend on it.
    dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
    dc.Clear();
    // The test hands over the DC itself, as no print job is running, and takes it back before the
    // DC is destroyed at the end of the block.
    printout.SetDC(&dc);
    EXPECT_TRUE(printout.OnPrintPage(1));
    printout.SetDC(nullptr);
  }
  const wxImage image = bitmap.ConvertToImage();
  // On the 850 x 1100 page this is 750 x 1000 pixels, from (50, 50) to (799, 1049).
  const wxRect inset(50, 50, page.x - 100, page.y - 100);
  const wxColour marker(255, 0, 255);
  // The two searches complement each other: outside the inset every pixel must still be the
  // marker, and inside it none may be, so the graph has to paint its whole background.
  const guitest::Ink outside = guitest::FindInk(image, wxRect(page), [&](int p_x, int p_y) {
    return !inset.Contains(p_x, p_y) && guitest::PixelColour(image, p_x, p_y) != marker;
  });
  EXPECT_EQ(outside.count, 0) << "drawn outside from " << outside.left << "," << outside.top;
  const guitest::Ink undrawn = guitest::FindColour(image, inset, marker);
  EXPECT_EQ(undrawn.count, 0) << "not drawn from " << undrawn.left << "," << undrawn.top;
  // The plot area fills the inset but for the axes' texts and the key.
  const wxRect &area = m_plot->GetPlotAreaRect();
  // The plot control is asked after printing, so its area is in page pixels: more than 800 high
  // and more than 375 wide.
  EXPECT_GT(area.height, inset.height * 0.8);
  EXPECT_GT(area.width, inset.width * 0.5);
  EXPECT_TRUE(inset.Contains(area));
}

} // namespace
