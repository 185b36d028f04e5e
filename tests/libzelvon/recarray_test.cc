/*
 * Checks RectArray, a two-dimensional array whose row and column ranges may start at any index or
 * be empty. Most tests fill an array with Number, so an element's value tells where it came from:
 * 203 was put at row 2, column 3. Moves are tested through a table that pairs each operation with
 * a function from a destination index to its source, which ExpectMoved compares with an untouched
 * original. Calls that must fail are followed by a comparison with an earlier copy, to show that
 * the exception came before any change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "libzelvon/recarray.h"

using namespace Zelvon;

namespace {

// Fills element (r, c) with 100 * r + c.
template <class T> void Number(RectArray<T> &a) {
  for (int r = a.MinRow(); r <= a.MaxRow(); r++) {
    for (int c = a.MinCol(); c <= a.MaxCol(); c++) {
      a(r, c) = 100 * r + c;
    }
  }
}

TEST(RectArray, ShapesAndAccess) {
  struct Case {
    const char *name;
    RectArray<int> array;
    // The column count may be negative: it is the last index minus the first plus one, so columns
    // 5..2 give 2 - 5 + 1 = -2.
    int numRows, numColumns;
    std::vector<std::pair<int, int>> valid, invalid;
  };
  const Case cases[] = {
      {"empty", RectArray<int>(), 0, 0, {}, {{1, 1}, {0, 0}}},
      {"rows only", RectArray<int>(3u, 0u), 3, 0, {}, {{2, 1}, {1, 0}}},
      {"columns only", RectArray<int>(0u, 4u), 0, 4, {}, {{1, 1}, {0, 4}}},
      {"shifted",
       RectArray<int>(-1, 1, 0, 2),
       3,
       3,
       {{-1, 0}, {1, 2}, {0, 1}},
       {{1, 3}, {2, 0}, {-2, 0}, {0, -1}}},
      {"empty column range", RectArray<int>(1, 2, 5, 2), 2, -2, {}, {{1, 5}, {2, 2}, {1, 3}}},
  };
  for (const Case &c : cases) {
    // The table is const, so each case works on a copy that can be written to.
    RectArray<int> a(c.array);
    EXPECT_EQ(a.NumRows(), c.numRows) << c.name;
    EXPECT_EQ(a.NumColumns(), c.numColumns) << c.name;
    for (auto [r, col] : c.valid) {
      a(r, col) = 7;
      // The cast selects the const overload of the access operator, which needs its own bounds
      // check as well.
      EXPECT_EQ(static_cast<const RectArray<int> &>(a)(r, col), 7) << c.name;
    }
    for (auto [r, col] : c.invalid) {
      EXPECT_THROW(a(r, col), IndexException) << c.name << " " << r << "," << col;
      EXPECT_THROW(static_cast<const RectArray<int> &>(a)(r, col), IndexException) << c.name;
    }
  }
  RectArray<int> empty;
  EXPECT_EQ(empty.MinRow(), 1);
  EXPECT_EQ(empty.MaxRow(), 0);
}

TEST(RectArray, NewElementsAreZero) {
  // Two unsigned arguments are counts, with indices from 1. Four ints are the bounds: first and
  // last row, then first and last column.
  RectArray<double> a(2u, 3u);
  for (int r = 1; r <= 2; r++) {
    for (int c = 1; c <= 3; c++) {
      EXPECT_EQ(a(r, c), 0.0);
    }
  }
}

TEST(RectArray, RowsOfEmptyShapes) {
  RectArray<int> rowsOnly(3u, 0u);
  // The range 1..0 matches the empty column range of rowsOnly, so the copies below succeed and
  // move nothing.
  Array<int> none(1, 0);
  rowsOnly.GetRow(2, none);
  rowsOnly.SetRow(3, none);
  // The row index is tested even though there are no elements to copy.
  EXPECT_THROW(rowsOnly.GetRow(4, none), IndexException);

  RectArray<int> columnsOnly(0u, 4u);
  columnsOnly.GetColumn(1, none);
  // This array is empty too, but its range is 0..-1 and not 1..0. The bounds have to agree, not
  // just the lengths.
  Array<int> wrong(0, -1);
  EXPECT_THROW(columnsOnly.GetColumn(1, wrong), DimensionException);
}

TEST(RectArray, RowAndColumnCopies) {
  RectArray<int> a(0, 1, 1, 3);
  Number(a);

  Array<int> row(1, 3);
  a.GetRow(1, row);
  EXPECT_EQ(row[1], 101);
  EXPECT_EQ(row[3], 103);

  Array<int> column(0, 1);
  a.GetColumn(2, column);
  EXPECT_EQ(column[0], 2);
  EXPECT_EQ(column[1], 102);

  // The array still holds the copy of row 1, so SetRow also puts 101 into a(0, 1).
  row[2] = -5;
  a.SetRow(0, row);
  EXPECT_EQ(a(0, 1), 101);
  EXPECT_EQ(a(0, 2), -5);

  // Entry 1 of the column still holds 102 from GetColumn, so a(1, 3) changes from 103 to 102
  // below.
  column[0] = 42;
  a.SetColumn(3, column);
  EXPECT_EQ(a(0, 3), 42);
  EXPECT_EQ(a(1, 3), 102);
}

TEST(RectArray, RowAndColumnTestsComeBeforeAnyChange) {
  RectArray<int> a(2u, 3u);
  Number(a);
  const RectArray<int> before(a);
  Array<int> shifted(0, 2), row(1, 3), column(1, 2), shortColumn(1, 1);
  // One loop fills shifted at 0..2 and row at 1..3.
  for (int i = 1; i <= 3; i++) {
    shifted[i - 1] = row[i] = -1;
  }
  column[1] = column[2] = shortColumn[1] = -1;

  // The length is right but the range is 0..2 instead of 1..3, which is enough to fail.
  EXPECT_THROW(a.GetRow(1, shifted), DimensionException);
  EXPECT_THROW(a.SetRow(1, shifted), DimensionException);
  // Both the row index and the range of the array are wrong here, and the index is the one
  // reported.
  EXPECT_THROW(a.GetRow(5, shifted), IndexException);
  EXPECT_THROW(a.SetRow(0, row), IndexException);
  EXPECT_THROW(a.GetColumn(4, column), IndexException);
  EXPECT_THROW(a.SetColumn(0, column), IndexException);
  EXPECT_THROW(a.SetColumn(1, shortColumn), DimensionException);
  EXPECT_THROW(a.GetColumn(1, shortColumn), DimensionException);
  EXPECT_THROW(a.SwitchRows(1, 3), IndexException);
  EXPECT_THROW(a.SwitchRows(0, 1), IndexException);

  for (int r = 1; r <= 2; r++) {
    for (int c = 1; c <= 3; c++) {
      EXPECT_EQ(a(r, c), before(r, c));
    }
  }
  // A failed GetRow or GetColumn must leave its destination untouched as well.
  for (int i = 0; i <= 2; i++) {
    EXPECT_EQ(shifted[i], -1);
  }
  EXPECT_EQ(shortColumn[1], -1);
}

TEST(RectArray, SwitchRowsExchangesRowBlocks) {
  RectArray<std::string> a(2u, 2u);
  a(1, 1) = "a";
  a(2, 1) = "b";
  // The address shows that whole rows are exchanged and elements are not copied. A pointer to an
  // element therefore stays valid, but afterwards it belongs to the other row index.
  std::string *firstRow = &a(1, 1);
  a.SwitchRows(1, 2);
  EXPECT_EQ(a(1, 1), "b");
  EXPECT_EQ(a(2, 1), "a");
  EXPECT_EQ(&a(2, 1), firstRow);
  a.SwitchRows(2, 2);
  EXPECT_EQ(a(2, 1), "a");
}

TEST(RectArray, CopiesAreIndependent) {
  // The target starts with a different shape and has to take over the bounds of the source along
  // with the elements.
  RectArray<int> source(2u, 3u), target(4u, 4u);
  Number(source);
  target = source;
  EXPECT_EQ(target.NumRows(), 2);
  EXPECT_EQ(target.NumColumns(), 3);
  for (int r = 1; r <= 2; r++) {
    for (int c = 1; c <= 3; c++) {
      EXPECT_EQ(target(r, c), source(r, c));
    }
  }
  source(1, 1) = -1;
  target(2, 2) = -2;
  EXPECT_EQ(target(1, 1), 101);
  EXPECT_EQ(source(2, 2), 202);

  RectArray<int> copy(source);
  source(2, 3) = 0;
  EXPECT_EQ(copy(2, 3), 203);

  // Assignment through the reference is still self-assignment, so the storage must not be released
  // before it is read.
  const RectArray<int> &alias = copy;
  copy = alias;
  // The copy was made after source(1, 1) became -1.
  EXPECT_EQ(copy(1, 1), -1);

  RectArray<int> shapeless(1, 2, 5, 2);
  copy = shapeless;
  EXPECT_EQ(copy.NumColumns(), -2);
  EXPECT_THROW(copy(1, 5), IndexException);
}

// Every element of `moved` is the element of `original` at source(r, c).
void ExpectMoved(const RectArray<int> &moved, const RectArray<int> &original,
                 const std::function<std::pair<int, int>(int, int)> &source, const char *name) {
  for (int r = original.MinRow(); r <= original.MaxRow(); r++) {
    for (int c = original.MinCol(); c <= original.MaxCol(); c++) {
      auto [sr, sc] = source(r, c);
      EXPECT_EQ(moved(r, c), original(sr, sc)) << name << " at " << r << "," << c;
    }
  }
}

// The index whose element a rotation of lo..hi by one place brings to i:
// step +1 takes each element from the next index, -1 from the previous.
int RotatedFrom(int i, int lo, int hi, int step) {
  if (i < lo || i > hi) {
    return i;
  }
  // For lo = 1, hi = 3 and step +1, index 1 reads from 2 and 2 from 3, while 3 reaches 4 and wraps
  // to 1. Rows 1, 2, 3 thus end up holding the old rows 2, 3, 1.
  const int from = i + step;
  return from > hi ? lo : from < lo ? hi : from;
}

// Rows 0..3 and columns 1..4; most moves act on the inner ranges 1..3 and
// 2..4 and leave the rest in place.
TEST(RectArray, RowAndColumnMoves) {
  struct Case {
    const char *name;
    std::function<void(RectArray<int> &)> move;
    // Maps a destination index to the original index of the element expected there, the reverse of
    // the direction in which elements move.
    std::function<std::pair<int, int>(int, int)> source;
  };
  const Case cases[] = {
      {"RotateUp", [](RectArray<int> &a) { a.RotateUp(1, 3); },
       [](int r, int c) { return std::pair(RotatedFrom(r, 1, 3, +1), c); }},
      {"RotateDown", [](RectArray<int> &a) { a.RotateDown(1, 3); },
       [](int r, int c) { return std::pair(RotatedFrom(r, 1, 3, -1), c); }},
      {"RotateLeft", [](RectArray<int> &a) { a.RotateLeft(2, 4); },
       [](int r, int c) { return std::pair(r, RotatedFrom(c, 2, 4, +1)); }},
      {"RotateRight", [](RectArray<int> &a) { a.RotateRight(2, 4); },
       [](int r, int c) { return std::pair(r, RotatedFrom(c, 2, 4, -1)); }},
      {"RotateUp of all rows", [](RectArray<int> &a) { a.RotateUp(0, 3); },
       [](int r, int c) { return std::pair(RotatedFrom(r, 0, 3, +1), c); }},
      {"SwitchColumns", [](RectArray<int> &a) { a.SwitchColumns(1, 4); },
       [](int r, int c) {
         return std::pair(r, c == 1 ? 4 : c == 4 ? 1 : c);
       }},
      {"one-row rotation", [](RectArray<int> &a) { a.RotateDown(2, 2); },
       [](int r, int c) { return std::pair(r, c); }},
      {"one-column rotation", [](RectArray<int> &a) { a.RotateRight(3, 3); },
       [](int r, int c) { return std::pair(r, c); }},
      {"column with itself", [](RectArray<int> &a) { a.SwitchColumns(2, 2); },
       [](int r, int c) { return std::pair(r, c); }},
  };
  RectArray<int> original(0, 3, 1, 4);
  Number(original);
  for (const Case &c : cases) {
    // Each case starts from a fresh copy, so moves do not build on one another.
    RectArray<int> a(original);
    c.move(a);
    ExpectMoved(a, original, c.source, c.name);
  }

  // Rows move as blocks.
  RectArray<int> a(original);
  // Rotating up sends row 1 to row 3. Its first element must keep its address, as in SwitchRows.
  const int *firstRow = &a(1, 1);
  a.RotateUp(1, 3);
  EXPECT_EQ(&a(3, 1), firstRow);
}

TEST(RectArray, MovesOutsideTheBoundsChangeNothing) {
  RectArray<int> a(0, 3, 1, 4);
  Number(a);
  const RectArray<int> before(a);
  using Move = void (RectArray<int>::*)(int, int);
  const struct {
    Move move;
    int lo, hi;
    // True when an index is out of bounds, which gives IndexException. False when both are in
    // bounds but lo exceeds hi, as in 3, 1, which gives RangeException.
    bool indexFails;
  } cases[] = {
      {&RectArray<int>::RotateUp, -1, 2, true},     {&RectArray<int>::RotateUp, 1, 4, true},
      {&RectArray<int>::RotateUp, 3, 1, false},     {&RectArray<int>::RotateUp, 3, 9, true},
      {&RectArray<int>::RotateDown, 0, 4, true},    {&RectArray<int>::RotateDown, 2, 0, false},
      {&RectArray<int>::RotateLeft, 0, 2, true},    {&RectArray<int>::RotateLeft, 3, 2, false},
      {&RectArray<int>::RotateRight, 1, 5, true},   {&RectArray<int>::RotateRight, 4, 1, false},
      {&RectArray<int>::SwitchColumns, 0, 1, true}, {&RectArray<int>::SwitchColumns, 1, 5, true},
  };
  for (const auto &c : cases) {
    if (c.indexFails) {
      EXPECT_THROW((a.*c.move)(c.lo, c.hi), IndexException) << c.lo << ".." << c.hi;
    } else {
      EXPECT_THROW((a.*c.move)(c.lo, c.hi), RangeException) << c.lo << ".." << c.hi;
    }
  }
  ExpectMoved(
      a, before, [](int r, int c) { return std::pair(r, c); }, "after failures");

  // No column index is valid in the range 5..2, so even moves that would change nothing fail. The
  // rows 1..2 exist and can still be rotated.
  RectArray<int> noColumns(1, 2, 5, 2);
  EXPECT_THROW(noColumns.RotateLeft(5, 5), IndexException);
  EXPECT_THROW(noColumns.SwitchColumns(2, 2), IndexException);
  noColumns.RotateUp(1, 2);
}

TEST(RectArray, SwitchRowAndColumnWithAnArray) {
  RectArray<int> a(0, 1, 1, 3);
  Number(a);
  Array<int> row(1, 3);
  row[1] = -1;
  row[2] = -2;
  row[3] = -3;
  // The contents are exchanged, so the array receives the old row: 101, 102, 103.
  a.SwitchRow(1, row);
  EXPECT_EQ(a(1, 1), -1);
  EXPECT_EQ(a(1, 3), -3);
  EXPECT_EQ(row[1], 101);
  EXPECT_EQ(row[3], 103);
  EXPECT_EQ(a(0, 2), 2);

  Array<int> column(0, 1);
  column[0] = 7;
  column[1] = 8;
  a.SwitchColumn(2, column);
  EXPECT_EQ(a(0, 2), 7);
  EXPECT_EQ(a(1, 2), 8);
  EXPECT_EQ(column[0], 2);
  // The old a(1, 2) was the -2 put there by SwitchRow above, not the 102 from Number.
  EXPECT_EQ(column[1], -2);

  const RectArray<int> before(a);
  Array<int> shiftedRow(0, 2), shiftedColumn(1, 2);
  EXPECT_THROW(a.SwitchRow(1, shiftedRow), DimensionException);
  // The array has the wrong range as well, but the row index is tested first.
  EXPECT_THROW(a.SwitchRow(2, shiftedRow), IndexException);
  EXPECT_THROW(a.SwitchRow(-1, row), IndexException);
  EXPECT_THROW(a.SwitchColumn(1, shiftedColumn), DimensionException);
  EXPECT_THROW(a.SwitchColumn(4, shiftedColumn), IndexException);
  EXPECT_THROW(a.SwitchColumn(0, column), IndexException);
  ExpectMoved(
      a, before, [](int r, int c) { return std::pair(r, c); }, "after failures");
  EXPECT_EQ(row[1], 101);
  EXPECT_EQ(column[0], 2);
}

TEST(RectArray, Transpose) {
  RectArray<int> a(-1, 1, 0, 3);
  Number(a);
  // The ranges are exchanged together with the indices: rows -1..1 and columns 0..3 become rows
  // 0..3 and columns -1..1.
  const RectArray<int> t = a.Transpose();
  EXPECT_EQ(t.MinRow(), 0);
  EXPECT_EQ(t.MaxRow(), 3);
  EXPECT_EQ(t.MinCol(), -1);
  EXPECT_EQ(t.MaxCol(), 1);
  for (int r = -1; r <= 1; r++) {
    for (int c = 0; c <= 3; c++) {
      EXPECT_EQ(t(c, r), a(r, c)) << r << "," << c;
    }
  }
  // The transpose has its own elements, so it keeps the original 0.
  a(0, 0) = -1;
  EXPECT_EQ(t(0, 0), 0);

  const RectArray<int> noColumns = RectArray<int>(1, 2, 5, 2).Transpose();
  // The negative column count becomes the row count unchanged.
  EXPECT_EQ(noColumns.NumRows(), -2);
  EXPECT_EQ(noColumns.NumColumns(), 2);
  EXPECT_EQ(RectArray<int>().Transpose().NumRows(), 0);
}

} // namespace
