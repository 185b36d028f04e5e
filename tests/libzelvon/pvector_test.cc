/*
 * Checks a vector that is stored flat but addressed by row and column, with rows of differing and
 * possibly zero length, for int, double and Rational elements. Shape makes the array of row
 * lengths, Flat makes plain vectors, and Numbered fills element i with 10 * i, so that a value
 * read by row and column tells which flat position was reached. Several tests also compare with a
 * copy or reread an element to see that a refused call changed nothing.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "libzelvon/pvector.h"
#include "libzelvon/rational.h"

using namespace Zelvon;

namespace {

Array<int> Shape(std::initializer_list<int> lengths, int first = 1) {
  // The last index is first + size - 1, so an empty list with first 0 gives the empty range 0..-1.
  Array<int> a(first, first + static_cast<int>(lengths.size()) - 1);
  int i = first;
  for (int n : lengths) {
    a[i++] = n;
  }
  return a;
}

// Flat element i holds 10 * i.
template <class T> PVector<T> Numbered(std::initializer_list<int> lengths) {
  PVector<T> v(Shape(lengths));
  for (int i = v.First(); i <= v.Last(); i++) {
    v[i] = T(10 * i);
  }
  return v;
}

template <class T> Vector<T> Flat(int first, std::initializer_list<int> values) {
  Vector<T> v(first, first + static_cast<int>(values.size()) - 1);
  int i = first;
  for (int x : values) {
    v[i++] = T(x);
  }
  return v;
}

template <class T> class PVectorTyped : public ::testing::Test {};
using ElementTypes = ::testing::Types<int, double, Rational>;
TYPED_TEST_SUITE(PVectorTyped, ElementTypes);

TYPED_TEST(PVectorTyped, ShapeAndAccess) {
  using T = TypeParam;
  PVector<T> v = Numbered<T>({3, 0, 2});
  EXPECT_EQ(v.Length(), 5);
  EXPECT_EQ(v.First(), 1);
  // Row 1 is flat elements 1 to 3, row 2 has none and row 3 is elements 4 and 5, so (3, 1) reads
  // 40.
  EXPECT_EQ(v(1, 3), T(30));
  EXPECT_EQ(v(3, 1), T(40));
  EXPECT_EQ(v(3, 2), T(50));
  v(3, 1) = T(-1);
  EXPECT_EQ(v[4], T(-1));
  const PVector<T> &c = v;
  EXPECT_EQ(c(1, 1), T(10));
  // The pair {1, 4} would fall on flat element 4, which belongs to row 3, so a column has to be
  // checked against its own row and not the total length.
  for (auto [a, b] :
       std::initializer_list<std::pair<int, int>>{{2, 1}, {0, 1}, {4, 1}, {1, 0}, {1, 4}, {3, 3}}) {
    EXPECT_THROW(v(a, b), IndexException) << a << "," << b;
    EXPECT_THROW(c(a, b), IndexException) << a << "," << b;
  }
  EXPECT_TRUE(v.Lengths() == Shape({3, 0, 2}));
}

TYPED_TEST(PVectorTyped, BadShapes) {
  using T = TypeParam;
  EXPECT_THROW(PVector<T>(Shape({1, 2}, 0)), IndexException);
  EXPECT_THROW(PVector<T>(Shape({0}, 2)), IndexException);
  // Lengths -2 and 5 add up to 3, so a check of the total alone would not catch the negative one.
  EXPECT_THROW(PVector<T>(Shape({-2, 5})), RangeException);
  const PVector<T> empty(Shape({}, 0));
  EXPECT_EQ(empty.Length(), 0);
  EXPECT_EQ(empty.Lengths().Length(), 0);
}

TYPED_TEST(PVectorTyped, FromValues) {
  using T = TypeParam;
  const PVector<T> v(Flat<T>(0, {1, 2, 3}), Shape({1, 2}));
  // The flat bounds come from the values and start at 0 here, yet rows and columns still count
  // from 1.
  EXPECT_EQ(v.First(), 0);
  EXPECT_EQ(v(1, 1), T(1));
  EXPECT_EQ(v(2, 2), T(3));
  EXPECT_THROW(PVector<T>(Flat<T>(1, {1, 2, 3}), Shape({1, 1})), DimensionException);
  EXPECT_THROW(PVector<T>(Flat<T>(1, {1, 2}), Shape({1, 2})), DimensionException);
  EXPECT_THROW(PVector<T>(Flat<T>(1, {}), Shape({0, 1})), DimensionException);
}

TYPED_TEST(PVectorTyped, EmptyShapesAgree) {
  using T = TypeParam;
  // The braces matter: with parentheses, fromEmpty would be declared as a function.
  const PVector<T> none, fromEmpty{Array<int>()};
  EXPECT_TRUE(none == fromEmpty);
  EXPECT_TRUE(fromEmpty == none);
}

TYPED_TEST(PVectorTyped, Rows) {
  using T = TypeParam;
  PVector<T> v = Numbered<T>({3, 0, 2});
  const Vector<T> third = v.GetRow(3);
  EXPECT_EQ(third.First(), 1);
  EXPECT_TRUE(third == Flat<T>(1, {40, 50}));
  const Vector<T> second = v.GetRow(2);
  EXPECT_EQ(second.First(), 1);
  EXPECT_EQ(second.Last(), 0);
  EXPECT_THROW(v.GetRow(4), IndexException);

  Vector<T> row(1, 2);
  v.GetRow(3, row);
  EXPECT_TRUE(row == third);
  v.SetRow(3, Flat<T>(1, {7, 8}));
  EXPECT_EQ(v[4], T(7));
  EXPECT_EQ(v[5], T(8));

  const PVector<T> before(v);
  Vector<T> shifted = Flat<T>(0, {1, 2});
  EXPECT_THROW(v.SetRow(3, shifted), DimensionException);
  EXPECT_THROW(v.GetRow(3, shifted), DimensionException);
  EXPECT_THROW(v.SetRow(4, Flat<T>(1, {1, 2})), IndexException);
  // Row number and bounds are both wrong here, and the row number is reported first.
  EXPECT_THROW(v.SetRow(4, shifted), IndexException);
  EXPECT_THROW(v.SetRow(1, Flat<T>(1, {1, 2})), DimensionException);
  EXPECT_TRUE(v == before);
  EXPECT_TRUE(shifted == Flat<T>(0, {1, 2}));

  PVector<T> target(Shape({3, 0, 2}));
  target = T(0);
  target.CopyRow(1, v);
  EXPECT_EQ(target(1, 2), T(20));
  EXPECT_EQ(target(3, 1), T(0));
  EXPECT_THROW(target.CopyRow(4, v), IndexException);
  EXPECT_THROW(target.CopyRow(1, Numbered<T>({3, 2})), DimensionException);
  // CopyRow reports the differing shape before the bad row number, the other way round from
  // SetRow.
  EXPECT_THROW(target.CopyRow(4, Numbered<T>({3, 1, 1})), DimensionException);
}

TYPED_TEST(PVectorTyped, ShapeTest) {
  using T = TypeParam;
  const PVector<T> a = Numbered<T>({2, 3}), b = Numbered<T>({2, 3, 0});
  EXPECT_TRUE(a == b);
  // The comparison is not symmetric: an extra empty row is accepted on the right but throws on the
  // left.
  EXPECT_THROW((void)(b == a), IndexException);

  // Both shapes hold 5 elements, so only the row lengths can tell them apart.
  PVector<T> other = Numbered<T>({3, 2});
  const PVector<T> before(other);
  EXPECT_THROW((void)(a == other), DimensionException);
  EXPECT_THROW((void)(a != other), DimensionException);
  EXPECT_THROW(a + other, DimensionException);
  EXPECT_THROW(a - other, DimensionException);
  EXPECT_THROW(a * other, DimensionException);
  EXPECT_THROW(other = a, DimensionException);
  EXPECT_THROW(other += a, DimensionException);
  EXPECT_THROW(other -= a, DimensionException);
  EXPECT_TRUE(other == before);
}

TYPED_TEST(PVectorTyped, AssignFromFlatVector) {
  using T = TypeParam;
  PVector<T> v = Numbered<T>({2, 3});
  v = Flat<T>(1, {1, 2, 3, 4, 5});
  EXPECT_EQ(v(2, 1), T(3));
  EXPECT_TRUE(v.Lengths() == Shape({2, 3}));
  // Five values are enough, but bounds 0..4 do not match 1..5, so the assignment is refused and
  // the old values stay.
  EXPECT_THROW(v = Flat<T>(0, {1, 2, 3, 4, 5}), DimensionException);
  EXPECT_EQ(v(2, 1), T(3));
}

TYPED_TEST(PVectorTyped, Arithmetic) {
  using T = TypeParam;
  const PVector<T> a = Numbered<T>({1, 2});
  PVector<T> b(Shape({1, 2}));
  b = T(1);
  const PVector<T> sum = a + b;
  EXPECT_EQ(sum(2, 2), T(31));
  EXPECT_TRUE(sum.Lengths() == a.Lengths());
  EXPECT_EQ((a - b)(1, 1), T(9));
  EXPECT_EQ((-a)(2, 1), T(-20));
  EXPECT_EQ((a * T(2))(2, 2), T(60));
  EXPECT_EQ((a / T(10))(2, 2), T(3));
  EXPECT_EQ(a(2, 2), T(30));
  // Multiplying two vectors gives their inner product, here 10 + 20 + 30.
  EXPECT_EQ(a * b, T(60));

  PVector<T> c(a);
  c += b;
  c -= a;
  EXPECT_TRUE(c == b);
  c *= T(5);
  EXPECT_EQ(c(2, 1), T(5));
  EXPECT_TRUE(c != b);
}

} // namespace
