// Tick steps, label formats and tick placing of the plot layer, on plain
// numbers.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "gui/plot/plotticks.h"

namespace {

TEST(PlotTicks, NiceStepIsTheSmallestOneTwoFiveStepNotBelow) {
  const struct {
    double least, step;
  } cases[] = {{0.07, 0.1}, {0.1, 0.1},      {0.11, 0.2},     {0.15, 0.2}, {0.3, 0.5},
               {0.6, 1.0},  {1.0, 1.0},      {2.5, 5.0},      {7.0, 10.0}, {1e-7, 1e-7},
               {3e5, 5e5},  {0.099999, 0.1}, {1e-300, 1e-300}};
  for (const auto &c : cases) {
    EXPECT_DOUBLE_EQ(c.step, zlwPlotNiceStep(c.least)) << c.least;
  }
}

TEST(PlotTicks, DecimalsAndFormatFollowTheStep) {
  const struct {
    double step;
    int decimals;
    const char *format;
  } cases[] = {{0.2, 1, "%.1f"},  {0.1, 1, "%.1f"},  {0.05, 2, "%.2f"},   {1.0, 0, "%.0f"},
               {20.0, 0, "%.0f"}, {1e-3, 3, "%.3f"}, {1e-30, 20, "%.20f"}};
  for (const auto &c : cases) {
    EXPECT_EQ(c.decimals, zlwPlotStepDecimals(c.step)) << c.step;
    EXPECT_EQ(c.format, zlwPlotTickFormat(zlwPlotStepDecimals(c.step))) << c.step;
  }
}

TEST(PlotTicks, ChosenStepLeavesTheSpacingItsOwnLabelsNeed) {
  // 40 pixels on 500 for a range of 1: at least 0.08.
  EXPECT_DOUBLE_EQ(0.1, zlwPlotChooseStep(1.0, 500, [](int) { return 40; }));
  // Labels with more decimals need more room: 0.05 would need 60 pixels of
  // 25, 0.1 needs 50 of 50.
  EXPECT_DOUBLE_EQ(
      0.1, zlwPlotChooseStep(1.0, 500, [](int p_decimals) { return 30 + 20 * p_decimals; }));
  EXPECT_DOUBLE_EQ(0.0, zlwPlotChooseStep(0.0, 500, [](int) { return 40; }));
  EXPECT_DOUBLE_EQ(0.0, zlwPlotChooseStep(1.0, 0, [](int) { return 40; }));
  EXPECT_DOUBLE_EQ(
      0.0, zlwPlotChooseStep(std::numeric_limits<double>::infinity(), 500, [](int) { return 40; }));
}

TEST(PlotTicks, CountReachesPastTheRange) {
  EXPECT_EQ(7, zlwPlotTickCount(1.08, 0.2));
  EXPECT_EQ(12, zlwPlotTickCount(1.0, 0.1));
}

struct Ticks {
  std::vector<int> positions;
  wxArrayString labels;
  bool finite;
};

Ticks Calc(
    double p_step, double p_origin, double p_zoom, int p_width, int p_count,
    const std::function<double(double)> &p_label = [](double p_x) { return p_x; }) {
  Ticks ticks;
  ticks.finite = zlwPlotCalcTicks(p_step, p_origin, p_zoom, p_width, p_count, "%.1f", p_label,
                                  ticks.positions, ticks.labels);
  return ticks;
}

TEST(PlotTicks, TicksStandAtMultiplesOfTheStepInView) {
  // View from -0.04, 500 pixels per unit, 540 pixels wide: 0 at 20.5 -> 20.
  const Ticks ticks = Calc(0.2, -0.04, 500.0, 540, 7);
  EXPECT_TRUE(ticks.finite);
  EXPECT_EQ((std::vector<int>{20, 120, 220, 320, 420, 520}), ticks.positions);
  const char *labels[] = {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"};
  ASSERT_EQ(6u, ticks.labels.size());
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(labels[i], ticks.labels[i]);
  }
}

TEST(PlotTicks, TicksOutsideTheAreaAreSkippedButCounted) {
  // Positions 0, 100, ..., 600 for a width of 250: 0 .. 251 are kept; the
  // count of 3 ends the walk at 200 even though 300 lies beyond the area.
  EXPECT_EQ((std::vector<int>{0, 100, 200}), Calc(1.0, 0.0, 100.0, 250, 3).positions);
  EXPECT_EQ((std::vector<int>{0, 100, 200}), Calc(1.0, 0.0, 100.0, 250, 10).positions);
  // A pixel at width + 1 still counts as inside.
  EXPECT_EQ(std::vector<int>{99}, Calc(1.0, 0.015, 100.0, 98, 2).positions);
  EXPECT_TRUE(Calc(1.0, 0.015, 100.0, 97, 2).positions.empty());
}

TEST(PlotTicks, ValuesNextToZeroAreLabelledZero) {
  // From -0.6, six additions of 0.1 would land at -1.4e-16, not at 0.
  const Ticks ticks = Calc(0.1, -0.65, 100.0, 100, 8);
  ASSERT_EQ(8u, ticks.labels.size());
  EXPECT_EQ("0.0", ticks.labels[6]);
  // The first multiple of 0.2 at or past -0.1 is -0.
  EXPECT_EQ("0.0", Calc(0.2, -0.1, 100.0, 100, 2).labels[0]);
}

TEST(PlotTicks, TheTenthTickOfATenthIsOne) {
  const Ticks ticks =
      Calc(0.1, -0.04, 100.0, 110, 12, [](double p_x) { return 1.0 / (1.0 - p_x); });
  ASSERT_EQ(11u, ticks.labels.size());
  EXPECT_EQ("inf", ticks.labels[10]);
  EXPECT_EQ(104, ticks.positions[10]);
}

TEST(PlotTicks, LabelsComeFromTheLabelFunction) {
  const Ticks ticks = Calc(0.5, 0.0, 100.0, 100, 3, [](double p_x) { return p_x / (1.0 - p_x); });
  ASSERT_EQ(3u, ticks.labels.size());
  EXPECT_EQ("0.0", ticks.labels[0]);
  EXPECT_EQ("1.0", ticks.labels[1]);
  EXPECT_EQ("inf", ticks.labels[2]);
}

TEST(PlotTicks, NonFiniteValuesStopTheWalk) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(Calc(inf, 0.0, 100.0, 100, 3).finite);
  EXPECT_FALSE(Calc(std::nan(""), 0.0, 100.0, 100, 3).finite);
  // The walk overflows past the largest double after the ticks in view.
  const Ticks ticks = Calc(1e307, 1.65e308, 1e-306, 100, 5);
  EXPECT_FALSE(ticks.finite);
  EXPECT_FALSE(ticks.positions.empty());
}

TEST(PlotTicks, PixelsBeyondTheRangeOfIntAreClamped) {
  // 1e12 pixels per unit: the second tick would lie at 1e11 pixels.
  const Ticks ticks = Calc(0.1, 0.0, 1e12, 100, 3);
  EXPECT_EQ(std::vector<int>{0}, ticks.positions);
  EXPECT_TRUE(Calc(0.1, 0.0, -1e12, 100, 3).finite);
}

} // namespace
