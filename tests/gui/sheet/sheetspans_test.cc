// Spanned blocks: finding a cell's block, replacing blocks, and following
// inserted and removed rows and columns.

#include <gtest/gtest.h>

#include "gui/sheet/sheetspans.h"

namespace {

TEST(SheetSpans, EveryCellOfABlockFindsTheBlock) {
  zlwSheetSpans spans;
  EXPECT_TRUE(spans.IsEmpty());
  const zlwSheetBlock block(2, 1, 3, 2);
  spans.Set(block);
  for (int row = 2; row <= 4; row++) {
    for (int col = 1; col <= 2; col++) {
      EXPECT_EQ(spans.GetBlock({row, col}), block) << row << "," << col;
    }
  }
  EXPECT_EQ(spans.GetBlock({1, 1}), zlwSheetBlock(1, 1, 1, 1));
  EXPECT_EQ(spans.GetBlock({2, 3}), zlwSheetBlock(2, 3, 1, 1));
  EXPECT_EQ(spans.GetBlock({5, 0}), zlwSheetBlock(5, 0, 1, 1));
}

TEST(SheetSpans, ABlockRemovesTheBlocksItMeets) {
  zlwSheetSpans spans;
  spans.Set({0, 0, 2, 2});
  spans.Set({1, 3, 1, 3});
  spans.Set({3, 0, 1, 2});
  spans.Set({1, 1, 2, 3}); // meets the first two
  EXPECT_EQ(spans.GetBlock({0, 0}), zlwSheetBlock(0, 0, 1, 1));
  EXPECT_EQ(spans.GetBlock({1, 4}), zlwSheetBlock(1, 4, 1, 1));
  EXPECT_EQ(spans.GetBlock({2, 3}), zlwSheetBlock(1, 1, 2, 3));
  EXPECT_EQ(spans.GetBlock({3, 1}), zlwSheetBlock(3, 0, 1, 2));
  // A single cell inside a block takes the block apart.
  spans.Set({2, 2, 1, 1});
  EXPECT_EQ(spans.GetBlock({1, 1}), zlwSheetBlock(1, 1, 1, 1));
  spans.Set({3, 1, 1, 1});
  EXPECT_TRUE(spans.IsEmpty());
}

TEST(SheetSpans, LabelBlocksAreApartFromGridBlocks) {
  zlwSheetSpans spans;
  spans.Set({-1, 2, 1, 3});
  spans.Set({3, -1, 2, 1});
  spans.Set({0, 0, 5, 5});
  EXPECT_EQ(spans.GetBlock({-1, 4}), zlwSheetBlock(-1, 2, 1, 3));
  EXPECT_EQ(spans.GetBlock({4, -1}), zlwSheetBlock(3, -1, 2, 1));
  EXPECT_EQ(spans.GetBlock({4, 4}), zlwSheetBlock(0, 0, 5, 5));
}

// One block of rows 2..5, column 1, after rows inserted or removed.
TEST(SheetSpans, BlocksFollowInsertedAndRemovedRows) {
  const struct {
    int pos, count;
    zlwSheetBlock expected; // the block that holds cell (expected top, 1)
  } cases[] = {
      {0, 2, {4, 1, 4, 1}},  // inserted above: moved down
      {2, 1, {3, 1, 4, 1}},  // inserted at its top: moved down
      {3, 2, {2, 1, 6, 1}},  // inserted inside: grown
      {6, 3, {2, 1, 4, 1}},  // inserted below: unchanged
      {0, -1, {1, 1, 4, 1}}, // removed above: moved up
      {4, -1, {2, 1, 3, 1}}, // removed inside: shrunk
      {1, -3, {1, 1, 2, 1}}, // removed across its top
      {3, -9, {2, 1, 1, 1}}, // shrunk to one cell: no longer spanned
      {2, -4, {2, 1, 1, 1}}, // removed whole
  };
  for (const auto &c : cases) {
    zlwSheetSpans spans;
    spans.Set({2, 1, 4, 1});
    spans.UpdateRows(c.pos, c.count);
    EXPECT_EQ(spans.GetBlock(c.expected.GetLeftTop()), c.expected)
        << "rows " << c.count << " at " << c.pos;
    EXPECT_EQ(spans.IsEmpty(), c.expected.IsOneCell());
  }
}

TEST(SheetSpans, BlocksFollowInsertedAndRemovedColumns) {
  zlwSheetSpans spans;
  spans.Set({0, 2, 1, 3});  // columns 2..4
  spans.Set({-1, 6, 1, 2}); // column labels 6..7
  spans.UpdateCols(3, 2);
  EXPECT_EQ(spans.GetBlock({0, 6}), zlwSheetBlock(0, 2, 1, 5));
  EXPECT_EQ(spans.GetBlock({-1, 9}), zlwSheetBlock(-1, 8, 1, 2));
  spans.UpdateCols(0, -3);
  EXPECT_EQ(spans.GetBlock({0, 0}), zlwSheetBlock(0, 0, 1, 4));
  EXPECT_EQ(spans.GetBlock({-1, 5}), zlwSheetBlock(-1, 5, 1, 2));
  // Row changes leave label-row blocks alone.
  spans.UpdateRows(0, 4);
  EXPECT_EQ(spans.GetBlock({-1, 6}), zlwSheetBlock(-1, 5, 1, 2));
  EXPECT_EQ(spans.GetBlock({4, 3}), zlwSheetBlock(4, 0, 1, 4));
}

} // namespace
