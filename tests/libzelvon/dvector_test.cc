/*
 * Checks DVector with both double and Rational elements: its layout, construction, copying, shape
 * checks, assignment, arithmetic and row copies. Shape turns nested lists into the PVector<int>
 * that describes a vector, and Example is the shape most tests share. Numbered stores in each
 * element its own flat index, so a three-index access can be compared with a known position. The
 * tests of refused operations use vectors with the same number of elements but another
 * arrangement, which a comparison of lengths alone would let through.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>

#include "libzelvon/dvector.h"
#include "libzelvon/rational.h"

using namespace Zelvon;

namespace {

// A PVector<int> shape: one row per block, one entry per row of the block.
PVector<int> Shape(std::initializer_list<std::initializer_list<int>> blocks) {
  // The row counts come first because the PVector is constructed from them; the row lengths are
  // filled in afterwards. For {{3, 2}, {2}} the counts are 2 and 1.
  Array<int> rows(static_cast<unsigned int>(blocks.size()));
  int b = 1;
  for (const auto &block : blocks) {
    rows[b++] = static_cast<int>(block.size());
  }
  PVector<int> shape(rows);
  b = 1;
  for (const auto &block : blocks) {
    int r = 1;
    for (int n : block) {
      // Lists are walked in order with indices from 1, so {{3, 2}, {2}} gives shape(1,1) = 3,
      // shape(1,2) = 2 and shape(2,1) = 2.
      shape(b, r++) = n;
    }
    b++;
  }
  return shape;
}

// Two players; player 1 has information sets with 3 and 2 actions, player 2
// one with 2 actions.
const PVector<int> &Example() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // in every test.
  static const PVector<int> shape = Shape({{3, 2}, {2}});
  return shape;
}

// Flat element i holds i.
template <class T> DVector<T> Numbered(const PVector<int> &shape) {
  DVector<T> v(shape);
  for (int i = v.First(); i <= v.Last(); i++) {
    v[i] = T(i);
  }
  return v;
}

template <class T> class DVectorTyped : public ::testing::Test {};
using ElementTypes = ::testing::Types<double, Rational>;
TYPED_TEST_SUITE(DVectorTyped, ElementTypes);

TYPED_TEST(DVectorTyped, LayoutOfTheExample) {
  using T = TypeParam;
  DVector<T> v = Numbered<T>(Example());
  EXPECT_EQ(v.First(), 1);
  EXPECT_EQ(v.Length(), 7);
  EXPECT_EQ(v.DPLengths().Length(), 2);
  EXPECT_EQ(v.DPLengths()[1], 2);
  EXPECT_EQ(v.DPLengths()[2], 1);
  EXPECT_EQ(v.Lengths().Length(), 3);
  EXPECT_EQ(v.Lengths()[1], 3);
  EXPECT_EQ(v.Lengths()[2], 2);
  EXPECT_EQ(v.Lengths()[3], 2);
  for (int c = 1; c <= 3; c++) {
    EXPECT_EQ(v(1, 1, c), T(c));
  }
  EXPECT_EQ(v(1, 2, 1), T(4));
  EXPECT_EQ(v(1, 2, 2), T(5));
  EXPECT_EQ(v(2, 1, 1), T(6));
  EXPECT_EQ(v(2, 1, 2), T(7));
  // A write through three indices must show up in the flat view and in the PVector base, where row
  // 1 of block 2 is row 3, after the two rows of block 1.
  v(2, 1, 2) = T(-7);
  EXPECT_EQ(v[7], T(-7));
  EXPECT_EQ(static_cast<PVector<T> &>(v)(3, 2), T(-7));

  const DVector<T> &c = v;
  // Several of these would land on an existing flat element if only the total were checked:
  // (1,1,4) is one past a row of three, yet flat element 4 exists.
  for (auto [a, b, k] : std::initializer_list<std::tuple<int, int, int>>{
           {1, 3, 1}, {2, 2, 1}, {3, 1, 1}, {1, 1, 4}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}}) {
    EXPECT_THROW(v(a, b, k), IndexException) << a << "," << b << "," << k;
    EXPECT_THROW(c(a, b, k), IndexException) << a << "," << b << "," << k;
  }
}

TYPED_TEST(DVectorTyped, FromValues) {
  using T = TypeParam;
  Vector<T> values(7u);
  values = T(2);
  const DVector<T> v(values, Example());
  EXPECT_EQ(v(2, 1, 2), T(2));
  // The example needs 3 + 2 + 2 = 7 values, so one too few and one too many are both refused.
  EXPECT_THROW(DVector<T>(Vector<T>(6u), Example()), DimensionException);
  EXPECT_THROW(DVector<T>(Vector<T>(8u), Example()), DimensionException);
}

TYPED_TEST(DVectorTyped, CopiesAreIndependent) {
  using T = TypeParam;
  DVector<T> a = Numbered<T>(Example());
  DVector<T> b(a);
  // The write to b must not reach a, whose element 4 keeps its 4.
  b(1, 2, 1) = T(0);
  EXPECT_EQ(a(1, 2, 1), T(4));
  EXPECT_EQ(b(1, 2, 2), T(5));
  b = a;
  EXPECT_TRUE(b == a);
}

TYPED_TEST(DVectorTyped, ShapeTests) {
  using T = TypeParam;
  const DVector<T> a = Numbered<T>(Example());
  // Same blocks, different row lengths, same flat bounds.
  DVector<T> rows = Numbered<T>(Shape({{2, 3}, {2}}));
  // Different blocks.
  DVector<T> blocks = Numbered<T>(Shape({{3}, {2, 2}}));
  // Copies taken before the refused assignments, to show afterwards that a failed operation left
  // its target unchanged.
  const DVector<T> rowsBefore(rows), blocksBefore(blocks);

  for (DVector<T> *other : {&rows, &blocks}) {
    EXPECT_THROW((void)(a == *other), DimensionException);
    EXPECT_THROW((void)(a != *other), DimensionException);
    EXPECT_THROW(a + *other, DimensionException);
    EXPECT_THROW(a - *other, DimensionException);
    EXPECT_THROW(a * *other, DimensionException);
    EXPECT_THROW(*other = a, DimensionException);
    EXPECT_THROW(*other += a, DimensionException);
    EXPECT_THROW(*other -= a, DimensionException);
  }
  EXPECT_TRUE(rows == rowsBefore);
  EXPECT_TRUE(blocks == blocksBefore);

  const DVector<T> none;
  // The order of operands matters: an empty vector on the left gives a dimension error, on the
  // right an index error.
  EXPECT_THROW((void)(none == a), DimensionException);
  EXPECT_THROW((void)(a == none), IndexException);
}

TYPED_TEST(DVectorTyped, AssignmentsFromBaseTypes) {
  using T = TypeParam;
  DVector<T> v(Example());
  v = T(3);
  EXPECT_EQ(v(2, 1, 1), T(3));

  Vector<T> flat(7u);
  flat = T(4);
  v = flat;
  EXPECT_EQ(v(1, 2, 2), T(4));
  // Seven elements again, but numbered 0 to 6 instead of 1 to 7, so equal length is not enough.
  EXPECT_THROW(v = Vector<T>(0, 6), DimensionException);

  // Viewed as a flat Array, the example shape is just the row lengths 3, 2, 2, which gives a
  // PVector with matching rows and no blocks.
  PVector<T> rows(static_cast<const Array<int> &>(Example()));
  rows = T(5);
  v = rows;
  EXPECT_EQ(v(1, 1, 1), T(5));
  EXPECT_THROW(v = PVector<T>(static_cast<const Array<int> &>(Shape({{2, 3, 2}}))),
               DimensionException);
  EXPECT_EQ(v(1, 1, 1), T(5));
  EXPECT_TRUE(v.DPLengths()[1] == 2);
}

TYPED_TEST(DVectorTyped, Arithmetic) {
  using T = TypeParam;
  const DVector<T> a = Numbered<T>(Example());
  DVector<T> ones(Example());
  ones = T(1);
  const DVector<T> sum = a + ones;
  EXPECT_EQ(sum(2, 1, 2), T(8));
  EXPECT_EQ(sum.DPLengths()[1], 2);
  EXPECT_EQ((a - ones)(1, 1, 1), T(0));
  EXPECT_EQ((-a)(1, 2, 1), T(-4));
  EXPECT_EQ((a / T(2))(2, 1, 1), T(3));
  // The product of two vectors is a scalar: 1 + 2 + ... + 7 = 28.
  EXPECT_EQ(a * ones, T(28));

  DVector<T> c(a);
  c *= T(2);
  EXPECT_EQ(c(2, 1, 2), T(14));
  c -= a;
  EXPECT_TRUE(c == a);
  c += a;
  EXPECT_TRUE(c != a);
}

TYPED_TEST(DVectorTyped, CopySubRow) {
  using T = TypeParam;
  const DVector<T> source = Numbered<T>(Example());
  DVector<T> target(Example());
  target = T(0);
  target.CopySubRow(1, 2, source);
  EXPECT_EQ(target(1, 2, 1), T(4));
  EXPECT_EQ(target(1, 2, 2), T(5));
  EXPECT_EQ(target(1, 1, 3), T(0));
  EXPECT_EQ(target(2, 1, 1), T(0));

  EXPECT_THROW(target.CopySubRow(1, 3, source), IndexException);
  EXPECT_THROW(target.CopySubRow(3, 1, source), IndexException);
  // Row 1 of block 1 has three entries in both vectors, but the blocks differ, and that alone is
  // refused.
  EXPECT_THROW(target.CopySubRow(1, 1, Numbered<T>(Shape({{3}, {2, 2}}))), DimensionException);

  // Same blocks, but the copied row is longer in the source.
  const DVector<T> longer = Numbered<T>(Shape({{4, 2}, {2}}));
  DVector<T> before(target);
  EXPECT_THROW(target.CopySubRow(1, 1, longer), DimensionException);
  EXPECT_TRUE(target == before);
  // A row of the same length copies even when other rows differ.
  target.CopySubRow(2, 1, longer);
  // The source has rows of 4, 2 and 2 elements, so its block 2 starts at flat index 7.
  EXPECT_EQ(target(2, 1, 1), T(7));
  EXPECT_EQ(target(2, 1, 2), T(8));
}

// Exposes the block size of a shape.
struct BlockSizes : DVector<double> {
  using DVector<double>::sum;
};

TEST(DVector, BlockSizeOfAShape) {
  // The block sizes are 3 + 2 = 5, 0 for the block without rows, and 2 + 0 + 4 = 6, where the
  // empty middle row adds nothing.
  const PVector<int> shape = Shape({{3, 2}, {}, {2, 0, 4}});
  const BlockSizes sizes;
  EXPECT_EQ(sizes.sum(1, shape), 5);
  EXPECT_EQ(sizes.sum(2, shape), 0);
  EXPECT_EQ(sizes.sum(3, shape), 6);
  EXPECT_THROW(sizes.sum(0, shape), IndexException);
  EXPECT_THROW(sizes.sum(4, shape), IndexException);

  // Block 3 spans from its first to its last element.
  const DVector<double> v(shape);
  EXPECT_EQ(&v(3, 3, 4) - &v(3, 1, 1) + 1, sizes.sum(3, shape));
}

} // namespace
