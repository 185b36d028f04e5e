// Row and column sizes: positions, the line under a pixel, insertion and
// removal, minimum sizes.

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "gui/sheet/sheetlines.h"

namespace {

// Checks a list of line sizes through its public calls, with expected pixels worked out by hand or
// by a plain running sum. Each test builds its own list from a default size, fills it with Insert,
// then changes sizes or lines and reads back starts, totals and FindLine results. Later
// expectations in a test rest on the edits before them, so the order of the calls matters.
TEST(SheetLines, PositionsAndTheLineUnderAPixel) {
  zlwSheetLines lines(25);
  lines.Insert(0, 4);
  lines.SetSize(1, 10);
  lines.SetSize(2, 0);
  EXPECT_EQ(lines.GetStart(0), 0);
  EXPECT_EQ(lines.GetStart(2), 35);
  EXPECT_EQ(lines.GetEnd(3), 60);
  EXPECT_EQ(lines.GetTotal(), 60);
  EXPECT_EQ(lines.GetStart(-1), 0);
  EXPECT_EQ(lines.GetStart(10), 60);

  const struct {
    int pixel, line;
  } cases[] = {{-1, -1}, {0, 0}, {24, 0}, {25, 1}, {34, 1}, {35, 3}, {59, 3}, {60, -1}};
  for (const auto &c : cases) {
    EXPECT_EQ(lines.FindLine(c.pixel), c.line) << "pixel " << c.pixel;
  }
  EXPECT_EQ(zlwSheetLines(25).FindLine(0), -1);
}

TEST(SheetLines, InsertionAndRemovalMoveTheLinesAfter) {
  zlwSheetLines lines(20);
  lines.Insert(0, 3);
  lines.SetSize(2, 50);
  lines.Insert(1, 2); // two default lines before the former line 1
  EXPECT_EQ(lines.GetCount(), 5);
  EXPECT_EQ(lines.GetSize(4), 50);
  // Four lines of 20 now come before the line of 50, which therefore starts at 80.
  EXPECT_EQ(lines.FindLine(80), 4);
  lines.Remove(3, 100); // clamped to the end
  EXPECT_EQ(lines.GetCount(), 3);
  EXPECT_EQ(lines.GetTotal(), 60);
  // A position outside 0..2 removes nothing, whereas a count that is too large is cut.
  lines.Remove(-1, 1);
  lines.Remove(3, 1);
  EXPECT_EQ(lines.GetCount(), 3);
  lines.Insert(99, 1); // clamped: appended
  EXPECT_EQ(lines.GetCount(), 4);
  EXPECT_EQ(lines.GetStart(3), 60);
}

TEST(SheetLines, MinimumSizesHoldAgainstEveryResize) {
  zlwSheetLines lines(25);
  lines.Insert(0, 3);
  lines.SetMinSize(1, 40);
  EXPECT_EQ(lines.GetSize(1), 40);
  lines.SetSize(1, 10);
  EXPECT_EQ(lines.GetSize(1), 40);
  lines.SetDefaultSize(12, true);
  EXPECT_EQ(lines.GetSize(0), 12);
  EXPECT_EQ(lines.GetSize(1), 40);
  EXPECT_EQ(lines.GetSize(2), 12);
  lines.SetDefaultSize(30, false);
  lines.Insert(3, 1);
  EXPECT_EQ(lines.GetSize(2), 12);
  EXPECT_EQ(lines.GetSize(3), 30);
  lines.SetSize(0, -5);
  lines.SetSize(2, 1 << 20);
  EXPECT_EQ(lines.GetSize(0), 0);
  EXPECT_EQ(lines.GetSize(2), zlwSheetLines::MaxSize);
}

// Binary search against a linear walk, over many lines of random sizes
// (zeros included) changed between searches.
TEST(SheetLines, FindLineAgreesWithAWalkOverManyLines) {
  std::mt19937 random(19);
  std::uniform_int_distribution<int> size(0, 40);
  zlwSheetLines lines(25);
  lines.Insert(0, 100000);
  std::vector<int> sizes(100000, 25);
  for (int round = 0; round < 3; round++) {
    for (int i = 0; i < 2000; i++) {
      const int line = random() % 100000;
      sizes[line] = size(random);
      lines.SetSize(line, sizes[line]);
    }
    // One entry more than there are lines, so that starts[found + 1] exists for the last line too.
    std::vector<int> starts(sizes.size() + 1, 0);
    for (size_t i = 0; i < sizes.size(); i++) {
      starts[i + 1] = starts[i] + sizes[i];
    }
    ASSERT_EQ(lines.GetTotal(), starts.back());
    std::uniform_int_distribution<int> pixel(0, starts.back() - 1);
    for (int probe = 0; probe < 1000; probe++) {
      const int p = pixel(random);
      const int found = lines.FindLine(p);
      // Must stop the test on -1, since found indexes starts next.
      ASSERT_GE(found, 0);
      EXPECT_LE(starts[found], p);
      EXPECT_GT(starts[found + 1], p);
    }
  }
}

} // namespace
