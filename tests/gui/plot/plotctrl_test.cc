// The plot control: curves and their bounds, the view and fitting, events,
// the drawing into a bitmap (curves, clipping, key, axes), the x tick hook
// and the mouse.

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "../sheet/guitest.h"
#include "../sheet/pixels.h"
#include "gui/plot/plotctrl.h"
#include "gui/plot/plotticks.h"

using guitest::FindColour;
using guitest::FindInk;
using guitest::Ink;
using guitest::PixelColour;

namespace {

// The tests put curves into a plot control on a shown frame, draw it into a bitmap and look for
// pixels by colour, or send it mouse events and check the view. Expected positions come from the
// control's own layout, so a drawing has to come before Pixel, Thickness or a look at the ticks.
// Events that reach the frame are gathered in an EventLog. Marker is the bitmap's background and
// no curve uses it, so any Marker pixel left over was not painted.
const wxColour Red(255, 0, 0), Green(0, 160, 0), Marker(255, 0, 255);

// A curve through the given points, drawn in a colour.
zlwPlotData *Curve(const std::vector<std::pair<double, double>> &p_points,
                   const wxColour &p_colour = Red, const wxString &p_name = "curve") {
  // The tests hand the curve to AddCurve and do not delete it themselves.
  auto *curve = new zlwPlotData(static_cast<int>(p_points.size()));
  for (size_t i = 0; i < p_points.size(); i++) {
    curve->SetValue(static_cast<int>(i), p_points[i].first, p_points[i].second);
  }
  // Only the normal pen gets the colour. An active curve is drawn in its active pen, so tests that
  // search for this colour add the curve with false as the second argument.
  curve->SetPen(zlwPLOTPEN_NORMAL, wxPen(p_colour, 1, wxPENSTYLE_SOLID));
  curve->SetName(p_name);
  return curve;
}

// Records the plot events that reach the frame.
struct EventLog {
  std::vector<std::pair<wxEventType, int>> events;
  wxArrayString errors;

  // The handlers keep a pointer to this log, so it must stay where it is for as long as the window
  // can deliver events.
  void Attach(wxWindow *p_window) {
    for (const wxEventType type : {zlwEVT_PLOT_VIEW_CHANGED, zlwEVT_PLOT_ADD_CURVE,
                                   zlwEVT_PLOT_DELETE_CURVE, zlwEVT_PLOT_ACTIVE_CURVE}) {
      // The loop variable is a plain event type without its event class; the tag restores the
      // class, which Bind needs to accept the handler.
      p_window->Bind(wxEventTypeTag<zlwPlotEvent>(type), [this](zlwPlotEvent &p_event) {
        events.emplace_back(p_event.GetEventType(), p_event.GetCurveIndex());
      });
    }
    // Errors are kept apart from the other events, so an empty events list says nothing about
    // them.
    p_window->Bind(zlwEVT_PLOT_ERROR,
                   [this](zlwPlotEvent &p_event) { errors.Add(p_event.GetString()); });
  }
  int Count(wxEventType p_type) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const auto &e) { return e.first == p_type; }));
  }
};

class PlotCtrlTest : public guitest::FrameTest {
protected:
  // The base class has to run first because it provides m_frame. The log is attached last, so
  // events handled while the control is created and sized are not counted.
  void SetUp() override {
    FrameTest::SetUp();
    m_frame->SetClientSize(640, 480);
    m_plot = new zlwPlotCtrl(m_frame);
    m_plot->SetSize(m_frame->GetClientSize());
    m_log.Attach(m_frame);
  }
  // The whole plot drawn into a bitmap of that size filled with Marker,
  // inside p_rect (the whole bitmap by default).
  wxImage Render(const wxSize &p_size = wxSize(600, 400), wxRect p_rect = wxRect()) {
    // An empty rectangle stands for the default argument and cannot be drawn into on purpose; the
    // smallest one the tests use is 1 by 1.
    if (p_rect.IsEmpty()) {
      p_rect = wxRect(p_size);
    }
    wxBitmap bitmap(p_size);
    {
      // The bitmap must be released by the device context before it is converted, which the end of
      // this block does.
      wxMemoryDC dc(bitmap);
      dc.SetBackground(wxBrush(Marker));
      dc.Clear();
      // Passing the context's own resolution keeps pens at their nominal width. The call also
      // leaves the area, zoom and ticks of this drawing in the control, where the helpers below
      // read them.
      m_plot->DrawWholePlot(dc, p_rect, dc.GetPPI().y);
    }
    return bitmap.ConvertToImage();
  }
  // The pixels of a colour in the middle column of the plot area.
  int Thickness(const wxImage &p_image, const wxColour &p_colour) const {
    // One column crosses a level line once, so for such a curve the count is the width of its pen.
    const wxRect &area = m_plot->GetPlotAreaRect();
    return FindColour(p_image, wxRect(area.x + area.width / 2, area.y, 1, area.height), p_colour)
        .count;
  }
  // The pixel of a value in the last drawing.
  wxPoint Pixel(double p_x, double p_y) const {
    // The zoom is in pixels per unit, and y is measured upwards from the bottom of the area: with
    // a view of 0 to 1 on 300 pixels, 0.25 lies 75 pixels above the bottom edge.
    const wxRect &area = m_plot->GetPlotAreaRect();
    const wxRect2DDouble &view = m_plot->GetViewRect();
    return wxPoint(area.x + static_cast<int>(std::lround((p_x - view.m_x) * m_plot->GetZoom().m_x)),
                   area.y + area.height -
                       static_cast<int>(std::lround((p_y - view.m_y) * m_plot->GetZoom().m_y)));
  }

  // The frame is the parent and destroys the control; a test that swaps in another control must
  // update this pointer, since the helpers go through it.
  zlwPlotCtrl *m_plot = nullptr;
  EventLog m_log;
};

void ExpectView(const wxRect2DDouble &p_expected, const wxRect2DDouble &p_view) {
  EXPECT_NEAR(p_expected.m_x, p_view.m_x, 1e-9);
  EXPECT_NEAR(p_expected.m_y, p_view.m_y, 1e-9);
  EXPECT_NEAR(p_expected.m_width, p_view.m_width, 1e-9);
  EXPECT_NEAR(p_expected.m_height, p_view.m_height, 1e-9);
}

TEST(PlotData, BoundsCoverTheFinitePointsAndFollowChanges) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  zlwPlotData data(4);
  // A point counts only if both coordinates are finite, so the 100 of point 1 and the 7 of point 3
  // are ignored. Left are (1, 5) and (-2, 3), a rectangle 3 wide and 2 high.
  data.SetValue(0, 1, 5);
  data.SetValue(1, nan, 100);
  data.SetValue(2, -2, 3);
  data.SetValue(3, 7, inf);
  wxRect2DDouble bounds;
  ASSERT_TRUE(data.GetBoundingRect(bounds));
  ExpectView(wxRect2DDouble(-2, 3, 3, 2), bounds);
  // Bounds read once must not go stale: y now runs from -4 to 5, a height of 9.
  data.SetYValue(2, -4);
  ASSERT_TRUE(data.GetBoundingRect(bounds));
  ExpectView(wxRect2DDouble(-2, -4, 3, 9), bounds);

  zlwPlotData empty(2);
  // Each point has one finite coordinate but neither is complete, so there are no bounds at all.
  empty.SetValue(0, nan, 0);
  empty.SetValue(1, 0, nan);
  EXPECT_FALSE(empty.GetBoundingRect(bounds));
  EXPECT_FALSE(zlwPlotData().GetBoundingRect(bounds));
  EXPECT_EQ(0.0, zlwPlotData(3).GetYValue(2));
}

TEST(PlotData, IndexesOutsideThePointsThrow) {
  zlwPlotData data(2);
  EXPECT_THROW(data.GetXValue(2), Zelvon::IndexException);
  EXPECT_THROW(data.SetValue(-1, 0, 0), Zelvon::IndexException);
  EXPECT_THROW(data.SetYValue(5, 0), Zelvon::IndexException);
  // The pen limit is checked like the point indexes: the value one past the last pen is already
  // out of range.
  EXPECT_THROW(data.GetPen(zlwPLOTPEN_MAXTYPE), Zelvon::IndexException);
}

TEST_F(PlotCtrlTest, ANewControlShowsTheUnitSquareWithoutCurves) {
  ExpectView(wxRect2DDouble(0, 0, 1, 1), m_plot->GetViewRect());
  EXPECT_EQ(0, m_plot->GetCurveCount());
  EXPECT_EQ(-1, m_plot->GetActiveIndex());
  EXPECT_FALSE(m_plot->MakeCurveVisible(-1));
  ExpectView(wxRect2DDouble(0, 0, 1, 1), m_plot->GetViewRect());
}

TEST_F(PlotCtrlTest, AddingCurvesFitsTheViewToAllOfThem) {
  EXPECT_TRUE(m_plot->AddCurve(Curve({{0, 0}, {1, 0.5}})));
  EXPECT_TRUE(m_plot->AddCurve(Curve({{0.5, -1}, {2, 1}})));
  // The margin is a fraction of the fitted range, added on each side. Both curves together span 2
  // in x and in y, hence 2m per side; curve 0 alone spans 1 by 0.5, hence m and m / 2.
  const double m = zlwPlotCtrl::FitMargin;
  ExpectView(wxRect2DDouble(-2 * m, -1 - 2 * m, 2 + 4 * m, 2 + 4 * m), m_plot->GetViewRect());
  EXPECT_TRUE(m_plot->MakeCurveVisible(0));
  ExpectView(wxRect2DDouble(-m, -m / 2, 1 + 2 * m, 0.5 + m), m_plot->GetViewRect());
  EXPECT_FALSE(m_plot->MakeCurveVisible(2));
  EXPECT_FALSE(m_plot->AddCurve(nullptr));

  // With fitting off, the view keeps the last fit although the new curve lies wholly outside it.
  m_plot->SetFitPlotOnNewCurve(false);
  m_plot->AddCurve(Curve({{10, 10}, {20, 20}}));
  ExpectView(wxRect2DDouble(-m, -m / 2, 1 + 2 * m, 0.5 + m), m_plot->GetViewRect());
}

TEST_F(PlotCtrlTest, FittingASingleValueShowsARangeAboutIt) {
  // Both ranges have zero size, which no view can have, so x 2 is widened to 1.9 to 2.1 and y 0 to
  // -0.5 to 0.5.
  m_plot->AddCurve(Curve({{2, 0}, {2, 0}}));
  ExpectView(wxRect2DDouble(1.9, -0.5, 0.2, 1.0), m_plot->GetViewRect());
}

TEST_F(PlotCtrlTest, EventsAreSentOnlyWhenAsked) {
  // The last argument also silences the view event of the fit that adding a curve triggers.
  m_plot->AddCurve(Curve({{0, 0}, {1, 1}}), false, false);
  m_plot->DeleteCurve(-1, false);
  m_plot->SetViewRect(wxRect2DDouble(0, 0, 2, 2), false);
  EXPECT_TRUE(m_log.events.empty());

  // One call sends three events: the curve is added, becomes active and the view is fitted to it.
  m_plot->AddCurve(Curve({{0, 0}, {1, 1}}));
  EXPECT_EQ(1, m_log.Count(zlwEVT_PLOT_ADD_CURVE));
  EXPECT_EQ(1, m_log.Count(zlwEVT_PLOT_ACTIVE_CURVE));
  EXPECT_EQ(1, m_log.Count(zlwEVT_PLOT_VIEW_CHANGED));
  EXPECT_EQ(0, m_plot->GetActiveIndex());
  m_plot->DeleteCurve(0);
  EXPECT_EQ(1, m_log.Count(zlwEVT_PLOT_DELETE_CURVE));
  m_plot->SetViewRect(wxRect2DDouble(0, 0, 3, 3));
  // The fit and this SetViewRect make two, so deleting the curve sent no view event.
  EXPECT_EQ(2, m_log.Count(zlwEVT_PLOT_VIEW_CHANGED));
}

TEST_F(PlotCtrlTest, DeletingCurvesKeepsTheActiveOne) {
  for (int i = 0; i < 3; i++) {
    // Only the third curve is selected; its y value equals its index, which tells the curves apart
    // once they shift.
    m_plot->AddCurve(Curve({{0, 0}, {1, double(i)}}), i == 2);
  }
  EXPECT_EQ(2, m_plot->GetActiveIndex());
  // Removing a curve below the active one moves the active index down from 2 to 1, so it still
  // names the same curve.
  EXPECT_TRUE(m_plot->DeleteCurve(0));
  EXPECT_EQ(1, m_plot->GetActiveIndex());
  EXPECT_EQ(1.0, m_plot->GetCurve(0)->GetYValue(1));
  EXPECT_TRUE(m_plot->DeleteCurve(1));
  EXPECT_EQ(-1, m_plot->GetActiveIndex());
  // One curve is left, so index 1 is past the end. Of the negative indexes only -1 is accepted,
  // and it deletes all curves.
  EXPECT_FALSE(m_plot->DeleteCurve(1));
  EXPECT_FALSE(m_plot->DeleteCurve(-2));
  EXPECT_TRUE(m_plot->DeleteCurve(-1));
  EXPECT_EQ(0, m_plot->GetCurveCount());
  EXPECT_EQ(nullptr, m_plot->GetCurve(0));
}

TEST_F(PlotCtrlTest, ViewsThatCannotBeShownAreIgnored) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  // In turn: zero width, negative height, a NaN origin, an infinite width, a right edge that
  // overflows at 2e308, and a width of 1e-9 at 1e6, where doubles have fewer than ten steps across
  // the view.
  for (const wxRect2DDouble &view :
       {wxRect2DDouble(0, 0, 0, 1), wxRect2DDouble(0, 0, 1, -1), wxRect2DDouble(nan, 0, 1, 1),
        wxRect2DDouble(0, 0, inf, 1), wxRect2DDouble(1e308, 0, 1e308, 1),
        wxRect2DDouble(1e6, 0, 1e-9, 1)}) {
    m_plot->SetViewRect(view);
  }
  ExpectView(wxRect2DDouble(0, 0, 1, 1), m_plot->GetViewRect());
  EXPECT_TRUE(m_log.events.empty());
}

TEST_F(PlotCtrlTest, ACurveIsDrawnInItsPenAndClippedToTheArea) {
  m_plot->SetFitPlotOnNewCurve(false);
  // A level line at 0.5 running far out of the view on both sides, and a
  // green one entirely above it.
  m_plot->AddCurve(Curve({{-5, 0.5}, {0.5, 0.5}, {6, 0.5}}), false);
  m_plot->AddCurve(Curve({{0, 2}, {1, 2}}, Green), false);
  const wxImage image = Render();
  const wxRect &area = m_plot->GetPlotAreaRect();
  ASSERT_GT(area.width, 300);
  ASSERT_GT(area.height, 200);
  const Ink red = FindColour(image, wxRect(image.GetSize()), Red);
  const int row = Pixel(0, 0.5).y;
  // The frame covers the line's ends.
  EXPECT_EQ(area.x + 1, red.left);
  EXPECT_EQ(area.x + area.width - 1, red.right);
  EXPECT_EQ(row, red.top);
  EXPECT_EQ(row, red.bottom);
  // Columns area.x + 1 to area.x + area.width - 1 are area.width - 1 pixels, so this count also
  // proves that the line has no gaps.
  EXPECT_EQ(area.width - 1, red.count);
  EXPECT_EQ(0, FindColour(image, wxRect(image.GetSize()), Green).count);
  EXPECT_EQ(0, FindColour(image, wxRect(image.GetSize()), Marker).count);
}

TEST_F(PlotCtrlTest, TheActiveCurveTakesItsActivePen) {
  m_plot->SetFitPlotOnNewCurve(false);
  zlwPlotData *curve = Curve({{0, 0.5}, {1, 0.5}});
  // AddCurve selects the curve by default, so this pen replaces the red one.
  curve->SetPen(zlwPLOTPEN_ACTIVE, wxPen(Green, 3, wxPENSTYLE_SOLID));
  m_plot->AddCurve(curve);
  const wxImage image = Render();
  EXPECT_EQ(0, FindColour(image, m_plot->GetPlotAreaRect(), Red).count);
  EXPECT_EQ(3, Thickness(image, Green));
}

TEST_F(PlotCtrlTest, SymbolsMarkThePointsUnlessSwitchedOff) {
  m_plot->SetFitPlotOnNewCurve(false);
  m_plot->SetDrawLines(false);
  m_plot->AddCurve(Curve({{0.25, 0.5}, {0.75, 0.5}}), false);
  wxImage image = Render();
  // Rings are drawn smoothed: count the reddish pixels.
  auto reddish = [&](int x, int y) {
    // The lead of 60 over green and blue admits blended ring pixels but rejects greys, so text and
    // axes do not count.
    return image.GetRed(x, y) > image.GetGreen(x, y) + 60 &&
           image.GetRed(x, y) > image.GetBlue(x, y) + 60;
  };
  // The image is split at x 0.5 so that each ring is measured alone; the middle of its extent must
  // be the point's pixel.
  const Ink left = FindInk(image, wxRect(0, 0, Pixel(0.5, 0).x, 400), reddish);
  const Ink right = FindInk(image, wxRect(Pixel(0.5, 0).x, 0, 300, 400), reddish);
  EXPECT_GT(left.count, 4);
  EXPECT_GT(right.count, 4);
  EXPECT_NEAR(Pixel(0.25, 0.5).x, (left.left + left.right) / 2.0, 1.0);
  EXPECT_NEAR(Pixel(0.25, 0.5).y, (left.top + left.bottom) / 2.0, 1.0);
  m_plot->SetDrawSymbols(false);
  image = Render();
  EXPECT_EQ(0, FindInk(image, wxRect(image.GetSize()), reddish).count);
}

TEST_F(PlotCtrlTest, TheWholePlotStaysInsideItsRectangle) {
  m_plot->SetXAxisLabel("x");
  m_plot->SetYAxisLabel("y");
  m_plot->SetShowXAxisLabel(true);
  m_plot->SetShowYAxisLabel(true);
  m_plot->SetShowKey(true);
  m_plot->AddCurve(Curve({{-1, -1}, {2, 3}}, Red, "a long name for a curve"));
  // The two small rectangles leave no room for labels and key, yet nothing may spill over.
  for (const wxRect &rect :
       {wxRect(50, 40, 500, 300), wxRect(10, 10, 30, 20), wxRect(5, 5, 1, 1)}) {
    const wxImage image = Render(wxSize(600, 400), rect);
    const Ink outside = FindInk(image, wxRect(0, 0, 600, 400), [&](int x, int y) {
      return !rect.Contains(x, y) && PixelColour(image, x, y) != Marker;
    });
    EXPECT_EQ(0, outside.count) << rect.x << "," << rect.y;
    // Inside, no background may show through, so the whole rectangle is painted.
    EXPECT_EQ(0, FindColour(image, rect, Marker).count);
  }
}

TEST_F(PlotCtrlTest, TheKeyNamesEveryCurveRightOfTheArea) {
  m_plot->SetShowKey(true);
  const wxColour colours[] = {Red, Green, wxColour(0, 0, 255)};
  for (int i = 0; i < 3; i++) {
    m_plot->AddCurve(Curve({{0, 0}, {0.1, 0.1}}, colours[i], wxString::Format("c%d", i)), false);
  }
  wxImage image = Render();
  // Copied, not referenced, because the second Render changes the control's rectangle and the old
  // width is compared with the new one.
  const wxRect area = m_plot->GetPlotAreaRect();
  // The strip starts two pixels past the area to keep clear of its frame, so curve colours found
  // here come from the key.
  const wxRect beside(area.x + area.width + 2, 0, 600 - area.x - area.width - 2, 400);
  int previous = -1;
  for (const wxColour &colour : colours) {
    const Ink swatch = FindColour(image, beside, colour);
    EXPECT_GT(swatch.count, 5);
    // Each swatch starts lower than the one before, so the key follows the order of adding.
    EXPECT_GT(swatch.top, previous);
    previous = swatch.top;
  }
  m_plot->SetShowKey(false);
  image = Render();
  EXPECT_GT(m_plot->GetPlotAreaRect().width, area.width);
}

TEST_F(PlotCtrlTest, AKeyOfManyCurvesTakesColumnsWithinHalfTheWidth) {
  m_plot->SetShowKey(true);
  for (int i = 0; i < 200; i++) {
    // In 400 pixels of height, 200 names would get two pixels each in a single column, so the key
    // has to use several and still leave the area its share.
    m_plot->AddCurve(Curve({{0, 0}, {1, 1}}, Red, wxString::Format("curve number %d", i)), false);
  }
  const wxImage image = Render();
  EXPECT_GE(m_plot->GetPlotAreaRect().x + m_plot->GetPlotAreaRect().width, 250);
  EXPECT_EQ(0, FindColour(image, wxRect(image.GetSize()), Marker).count);
}

TEST_F(PlotCtrlTest, TicksReadAsValuesAtTheirPixels) {
  m_plot->SetViewRect(wxRect2DDouble(-0.04, 0, 1.08, 1));
  Render();
  const wxArrayString &labels = m_plot->GetXAxisTickLabels();
  const std::vector<int> &ticks = m_plot->GetXAxisTickPositions();
  ASSERT_GE(ticks.size(), 3u);
  ASSERT_EQ(ticks.size(), labels.size());
  const double step = m_plot->GetXAxisTickStep();
  // These are the steps that one decimal can show, which the format checked next relies on.
  EXPECT_TRUE(step == 0.1 || step == 0.2 || step == 0.5) << step;
  EXPECT_EQ("%.1f", m_plot->GetXAxisTickFormat());
  EXPECT_EQ("0.0", labels[0]);
  for (size_t i = 0; i < ticks.size(); i++) {
    double value;
    ASSERT_TRUE(labels[i].ToCDouble(&value));
    // Tick positions count from the left edge of the area, where the value is -0.04. At 500 pixels
    // per unit the tick 0.2 would be at 120. One pixel is allowed for rounding.
    EXPECT_NEAR((value + 0.04) * m_plot->GetZoom().m_x, ticks[i], 1.0);
  }
  EXPECT_FALSE(m_plot->GetYAxisTickLabels().empty());
  // Far more pixels per unit in a larger drawing give a finer step.
  Render(wxSize(2400, 400));
  EXPECT_LT(m_plot->GetXAxisTickStep(), step);
}

// Labels every x tick with twice its value, and records what it sees.
class DoublingPlot : public zlwPlotCtrl {
public:
  using zlwPlotCtrl::zlwPlotCtrl;
  // A forced step of 0 leaves the chosen step alone.
  double m_stepSeen = 0, m_zoomSeen = 0, m_forcedStep = 0;
  int m_countSeen = 0, m_widthSeen = 0;

protected:
  // Runs during a drawing. The values are recorded before the step is overridden, so they show
  // what the base class had settled by then.
  void CalcXAxisTickPositions() override {
    m_stepSeen = m_xAxisTickStep;
    m_countSeen = m_xAxisTickCount;
    m_zoomSeen = m_zoom.m_x;
    m_widthSeen = m_areaRect.width;
    if (m_forcedStep != 0) {
      m_xAxisTickStep = m_forcedStep;
    }
    // The function changes only the label; the tick stays at the pixel of its own value.
    CalcXTicks([](double p_x) { return 2 * p_x; });
  }
};

TEST_F(PlotCtrlTest, TheTickHookLabelsTheTicksAfterTheStepIsChosen) {
  auto *plot = new DoublingPlot(m_frame);
  // The log is bound to the frame, so it hears the new control as well.
  m_plot->Destroy();
  m_plot = plot;
  Render();
  EXPECT_GT(plot->m_stepSeen, 0);
  // The view is still the unit square, so the count is the one for a range of 1.0 and the zoom
  // equals the width in pixels.
  EXPECT_EQ(zlwPlotTickCount(1.0, plot->m_stepSeen), plot->m_countSeen);
  EXPECT_EQ(m_plot->GetPlotAreaRect().width, plot->m_widthSeen);
  EXPECT_DOUBLE_EQ(plot->m_widthSeen / 1.0, plot->m_zoomSeen);
  EXPECT_EQ("2.0", m_plot->GetXAxisTickLabels().Last());
  EXPECT_TRUE(m_log.errors.empty());

  // An infinite step gives labels that are not finite: the drawing must leave the ticks out and
  // report an error instead of failing.
  plot->m_forcedStep = std::numeric_limits<double>::infinity();
  Render();
  EXPECT_TRUE(m_plot->GetXAxisTickLabels().empty());
  guitest::WaitFor([&] { return !m_log.errors.empty(); }, 500);
  ASSERT_FALSE(m_log.errors.empty());
  EXPECT_EQ("axis label is not finite", m_log.errors[0]);
}

TEST_F(PlotCtrlTest, PensWidenWithTheDeviceResolution) {
  m_plot->SetFitPlotOnNewCurve(false);
  m_plot->AddCurve(Curve({{0, 0.5}, {1, 0.5}}), false);
  wxBitmap bitmap(600, 400);
  wxMemoryDC dc(bitmap);
  // Drawn as for a device of 4 times the resolution: a width of 4.
  m_plot->DrawWholePlot(dc, wxRect(0, 0, 600, 400), dc.GetPPI().y / 4.0);
  // The context is still alive here, so the bitmap is released by hand before it is converted.
  dc.SelectObject(wxNullBitmap);
  EXPECT_EQ(4, Thickness(bitmap.ConvertToImage(), Red));
}

//----------------------------------------------------------------------------
//                                  Mouse
//----------------------------------------------------------------------------

class PlotMouseTest : public PlotCtrlTest {
protected:
  void SetUp() override {
    PlotCtrlTest::SetUp();
    // Set without an event, so that the counts in the mouse tests start at zero.
    m_plot->SetViewRect(wxRect2DDouble(0, 0, 1, 1), false);
    m_plot->Update();
    guitest::Settle(50);
    // The window's own layout, from a drawing of its size.
    wxBitmap bitmap(m_plot->GetClientSize());
    // Pixel uses the layout of the last drawing; drawing at the client size makes its results
    // valid positions in the window.
    wxMemoryDC dc(bitmap);
    m_plot->DrawWholePlot(dc, m_plot->GetClientRect(), dc.GetPPI().y);
  }
  void Send(wxEventType p_type, const wxPoint &p_at, int p_wheel = 0) {
    wxMouseEvent event(p_type);
    event.SetPosition(p_at);
    event.SetEventObject(m_plot);
    event.m_wheelRotation = p_wheel;
    // A delta of 120 makes a rotation of 120 one notch and 60 half a notch.
    event.m_wheelDelta = 120;
    // A motion event reports the buttons held from earlier calls, a press reports its own button
    // and a release none. The held state is updated only after it has been read here.
    event.m_leftDown = p_type == wxEVT_MOTION ? m_left : p_type == wxEVT_LEFT_DOWN;
    event.m_rightDown = p_type == wxEVT_MOTION ? m_right : p_type == wxEVT_RIGHT_DOWN;
    m_left = p_type == wxEVT_LEFT_DOWN || (m_left && p_type == wxEVT_MOTION);
    m_right = p_type == wxEVT_RIGHT_DOWN || (m_right && p_type == wxEVT_MOTION);
    // The handlers run before this returns, so a test can check the result at once.
    m_plot->GetEventHandler()->ProcessEvent(event);
  }
  bool m_left = false, m_right = false;
};

TEST_F(PlotMouseTest, DraggingTheLeftButtonZoomsIntoTheRectangle) {
  // The drag starts at the upper left and ends at the lower right, while a view starts at its
  // lower left: x 0.2 to 0.6 and y 0.3 to 0.8.
  Send(wxEVT_LEFT_DOWN, Pixel(0.2, 0.8));
  Send(wxEVT_MOTION, Pixel(0.4, 0.6));
  Send(wxEVT_MOTION, Pixel(0.6, 0.3));
  Send(wxEVT_LEFT_UP, Pixel(0.6, 0.3));
  const wxRect2DDouble view = m_plot->GetViewRect();
  EXPECT_NEAR(0.2, view.m_x, 0.01);
  EXPECT_NEAR(0.3, view.m_y, 0.01);
  EXPECT_NEAR(0.4, view.m_width, 0.01);
  EXPECT_NEAR(0.5, view.m_height, 0.01);
  // The moves on the way must not change the view; only the release does.
  EXPECT_EQ(1, m_log.Count(zlwEVT_PLOT_VIEW_CHANGED));
  EXPECT_FALSE(m_plot->HasCapture());
}

TEST_F(PlotMouseTest, ATinyDragOrAPressOutsideTheAreaChangesNothing) {
  const wxPoint at = Pixel(0.5, 0.5);
  Send(wxEVT_LEFT_DOWN, at);
  // 30 pixels high but only 2 wide: being too small in one direction is enough to drop the drag.
  Send(wxEVT_LEFT_UP, at + wxPoint(2, 30));
  // This press is outside the plot area, so the release inside it has no drag to finish.
  Send(wxEVT_LEFT_DOWN, wxPoint(1, 1));
  Send(wxEVT_LEFT_UP, Pixel(0.5, 0.5));
  ExpectView(wxRect2DDouble(0, 0, 1, 1), m_plot->GetViewRect());
  EXPECT_TRUE(m_log.events.empty());
}

TEST_F(PlotMouseTest, DraggingTheRightButtonPans) {
  // All three pixels are computed before the first move, since panning changes the view that Pixel
  // reads.
  const wxPoint from = Pixel(0.5, 0.5), on = Pixel(0.6, 0.5), to = Pixel(0.75, 0.25);
  Send(wxEVT_RIGHT_DOWN, from);
  Send(wxEVT_MOTION, on);
  Send(wxEVT_MOTION, to);
  Send(wxEVT_RIGHT_UP, to);
  const wxRect2DDouble view = m_plot->GetViewRect();
  // The view moves against the drag so that the grabbed value stays under the pointer: 0.25 to the
  // right gives -0.25, and 0.25 down gives 0.25.
  EXPECT_NEAR(-0.25, view.m_x, 0.01);
  EXPECT_NEAR(0.25, view.m_y, 0.01);
  EXPECT_DOUBLE_EQ(1.0, view.m_width);
  // One event for each move and none for the release.
  EXPECT_EQ(2, m_log.Count(zlwEVT_PLOT_VIEW_CHANGED));
}

TEST_F(PlotMouseTest, TheWheelZoomsAboutThePointer) {
  Send(wxEVT_MOUSEWHEEL, Pixel(0.25, 0.75), 120);
  wxRect2DDouble view = m_plot->GetViewRect();
  // A notch scales the view by 0.8 and keeps the value under the pointer in place: x starts at
  // 0.25 - 0.2 = 0.05 and y at 0.75 - 0.6 = 0.15.
  EXPECT_NEAR(0.8, view.m_width, 1e-9);
  EXPECT_NEAR(0.25 - 0.25 * 0.8, view.m_x, 0.005);
  EXPECT_NEAR(0.75 - 0.75 * 0.8, view.m_y, 0.005);
  // Half a notch changes nothing yet but is remembered: 60 - 180 = -120 makes the next turn
  // exactly one notch back, and 0.8 / 0.8 = 1.
  Send(wxEVT_MOUSEWHEEL, Pixel(0.25, 0.75), 60);
  EXPECT_NEAR(0.8, m_plot->GetViewRect().m_width, 1e-9);
  Send(wxEVT_MOUSEWHEEL, Pixel(0.25, 0.75), -180);
  EXPECT_NEAR(1.0, m_plot->GetViewRect().m_width, 1e-9);
}

TEST_F(PlotMouseTest, ADoubleClickFitsTheCurves) {
  m_plot->SetFitPlotOnNewCurve(false);
  // Added without fitting or events, so the view change counted below comes from the double click.
  m_plot->AddCurve(Curve({{2, 2}, {4, 3}}), false, false);
  Send(wxEVT_LEFT_DCLICK, Pixel(0.5, 0.5));
  const wxRect2DDouble view = m_plot->GetViewRect();
  EXPECT_NEAR(2 - 2 * zlwPlotCtrl::FitMargin, view.m_x, 1e-9);
  EXPECT_EQ(1, m_log.Count(zlwEVT_PLOT_VIEW_CHANGED));
}

TEST_F(PlotMouseTest, ARealDragWithTheMouseZooms) {
  const wxPoint from = Pixel(0.1, 0.9), to = Pixel(0.5, 0.5);
  // These inputs pass through the window system, so each needs time to arrive before the next;
  // otherwise the move could be handled without the button held.
  m_sim.MouseMove(m_plot->ClientToScreen(from));
  guitest::Settle(30);
  m_sim.MouseDown();
  guitest::Settle(30);
  m_sim.MouseMove(m_plot->ClientToScreen(to));
  guitest::Settle(30);
  m_sim.MouseUp();
  guitest::WaitFor([&] { return m_log.Count(zlwEVT_PLOT_VIEW_CHANGED) > 0; }, 1000);
  const wxRect2DDouble view = m_plot->GetViewRect();
  EXPECT_NEAR(0.1, view.m_x, 0.01);
  EXPECT_NEAR(0.4, view.m_width, 0.01);
}

} // namespace
