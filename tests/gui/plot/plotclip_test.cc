// Clipping polylines to the plot area and cutting them into pixel runs.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "gui/plot/plotclip.h"

namespace {

// Points go in as pixel coordinates and come out as runs of whole pixels passed to a callback,
// which the tests compare with runs worked out by hand. ClipSegment is checked alone first; the
// later tests go through Draw, where clipping, rounding and thinning act together. All of them cut
// to this rectangle, whose edges count as inside.
const wxRect2DDouble Area(10.0, 10.0, 100.0, 50.0); // x 10..110, y 10..60

TEST(PlotClip, SegmentsAreCutAtTheEdges) {
  const struct {
    double x0, y0, x1, y1;
    bool visible;
    // Fractions of the way from the first point to the second where the visible part starts and
    // ends. From x 0 to 120, the edges at 10 and 110 give 10/120 and 110/120.
    double t0, t1;
  } cases[] = {
      {20, 20, 30, 30, true, 0.0, 1.0},                // inside
      {0, 20, 20, 20, true, 0.5, 1.0},                 // enters from the left
      {100, 30, 120, 30, true, 0.0, 0.5},              // leaves to the right
      {0, 35, 120, 35, true, 1.0 / 12.0, 11.0 / 12.0}, // through
      {0, 0, 5, 70, false, 0, 0},                      // left of it
      {20, 0, 30, 5, false, 0, 0},                     // above it
      {110, 60, 120, 70, true, 0.0, 0.0},              // touches the corner
      {20, 60, 40, 60, true, 0.0, 1.0},                // along the bottom edge
      {5, 5, 5, 5, false, 0, 0},                       // a point outside
  };
  for (const auto &c : cases) {
    double t0 = -1, t1 = -1;
    EXPECT_EQ(c.visible, zlwPlotPolyline::ClipSegment(Area, c.x0, c.y0, c.x1, c.y1, t0, t1))
        << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
    if (c.visible) {
      EXPECT_NEAR(c.t0, t0, 1e-12);
      EXPECT_NEAR(c.t1, t1, 1e-12);
    }
  }
}

using Runs = std::vector<std::vector<wxPoint>>;

Runs Draw(const std::vector<std::pair<double, double>> &p_points) {
  Runs runs;
  {
    // No call marks the end of the points, so the last run can only be delivered when the line is
    // destroyed. The block makes that happen before runs is returned.
    zlwPlotPolyline line(Area, [&](const std::vector<wxPoint> &p_run) { runs.push_back(p_run); });
    for (const auto &point : p_points) {
      line.Add(point.first, point.second);
    }
  }
  return runs;
}

TEST(PlotClip, ALineInsideIsOneRunWithoutRepeatedPixels) {
  // The second and third points round to (20, 20) like the first and are dropped.
  const Runs runs = Draw({{20, 20}, {20.2, 20.1}, {20.4, 19.8}, {30, 30}, {40, 20}});
  ASSERT_EQ(1u, runs.size());
  EXPECT_EQ((std::vector<wxPoint>{{20, 20}, {30, 30}, {40, 20}}), runs[0]);
}

TEST(PlotClip, ADenseLineKeepsPointsTwoPixelsApartAndItsEnd) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i <= 100; i++) {
    points.emplace_back(20 + i * 0.1, 30 + i * 0.05);
  }
  const Runs runs = Draw(points);
  ASSERT_EQ(1u, runs.size());
  EXPECT_EQ((std::vector<wxPoint>{{20, 30}, {22, 31}, {24, 32}, {26, 33}, {28, 34}, {30, 35}}),
            runs[0]);
  // A last point close to the one before still ends the run.
  EXPECT_EQ((std::vector<wxPoint>{{20, 30}, {30, 30}, {31, 30}}),
            Draw({{20, 30}, {30, 30}, {31, 30}})[0]);
}

TEST(PlotClip, ALineLeavingAndComingBackIsTwoRuns) {
  // The third point is outside, so the first run ends on the edge at (60, 10); the segment along y
  // 0 adds nothing, and the next one enters at (80, 10).
  const Runs runs = Draw({{20, 30}, {60, 30}, {60, 0}, {80, 0}, {80, 30}, {100, 30}});
  ASSERT_EQ(2u, runs.size());
  EXPECT_EQ((std::vector<wxPoint>{{20, 30}, {60, 30}, {60, 10}}), runs[0]);
  EXPECT_EQ((std::vector<wxPoint>{{80, 10}, {80, 30}, {100, 30}}), runs[1]);
}

TEST(PlotClip, ASegmentCrossingTheAreaIsARunOfItsOwn) {
  const Runs runs = Draw({{0, 35}, {120, 35}, {130, 35}});
  ASSERT_EQ(1u, runs.size());
  EXPECT_EQ((std::vector<wxPoint>{{10, 35}, {110, 35}}), runs[0]);
}

TEST(PlotClip, PointsThatAreNotFiniteBreakTheLine) {
  const double nan = std::nan("");
  // (40, 20) stands between two broken points, so no segment reaches it and it leaves no run.
  const Runs runs = Draw({{20, 20}, {30, 20}, {nan, 20}, {40, 20}, {50, nan}, {60, 20}, {70, 20}});
  ASSERT_EQ(2u, runs.size());
  EXPECT_EQ((std::vector<wxPoint>{{20, 20}, {30, 20}}), runs[0]);
  EXPECT_EQ((std::vector<wxPoint>{{60, 20}, {70, 20}}), runs[1]);
}

TEST(PlotClip, ASegmentWithinOnePixelIsARunOfOnePoint) {
  const Runs runs = Draw({{20.1, 20.1}, {20.2, 20.3}});
  ASSERT_EQ(1u, runs.size());
  EXPECT_EQ(std::vector<wxPoint>{wxPoint(20, 20)}, runs[0]);
  // A lone point makes no segment and therefore no run, unlike two points that share a pixel.
  EXPECT_TRUE(Draw({{20, 20}}).empty());
  EXPECT_TRUE(Draw({{0, 0}, {5, 5}, {0, 100}}).empty());
}

TEST(PlotClip, FarCoordinatesAreClippedToo) {
  const Runs runs = Draw({{-1e9, 35}, {1e9, 35}});
  ASSERT_EQ(1u, runs.size());
  EXPECT_EQ((std::vector<wxPoint>{{10, 35}, {110, 35}}), runs[0]);
  // Beyond the precision of doubles the cut is inexact but stays inside.
  for (const auto &run : Draw({{-1e300, 35}, {1e300, 40}, {-1.7e308, 20}, {1.7e308, 30}})) {
    for (const wxPoint &point : run) {
      EXPECT_TRUE(point.x >= 10 && point.x <= 110 && point.y >= 10 && point.y <= 60);
    }
  }
}

} // namespace
