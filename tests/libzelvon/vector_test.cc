/*
 * Checks vectors with arbitrary index bounds, mostly as typed tests that repeat each case for
 * built-in, double and exact element types. Make turns small integers into elements of the type
 * under test, and the results are compared with vectors built the same way. Operands must agree in
 * both bounds, not just in length. The plain tests at the end cover what depends on the element
 * type: truncation, big numbers, NaN and division by zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "libzelvon/integer.h"
#include "libzelvon/rational.h"
#include "libzelvon/vector.h"

using namespace Zelvon;

namespace {

// The last index is first + size - 1, so three values from 0 fill 0 to 2, and an empty list would
// give the empty range that ends one below first.
template <class T> Vector<T> Make(int first, std::initializer_list<int> values) {
  Vector<T> v(first, first + static_cast<int>(values.size()) - 1);
  int i = first;
  for (int x : values) {
    v[i++] = T(x);
  }
  return v;
}

template <class T> class VectorTyped : public ::testing::Test {};
using ElementTypes = ::testing::Types<int, long, double, Integer, Rational>;
TYPED_TEST_SUITE(VectorTyped, ElementTypes);

TYPED_TEST(VectorTyped, Bounds) {
  using T = TypeParam;
  // A last index one below the first means an empty vector that still keeps its first index; two
  // below is rejected.
  Vector<T> shifted(5, 4);
  EXPECT_EQ(shifted.Length(), 0);
  EXPECT_EQ(shifted.First(), 5);
  EXPECT_THROW(Vector<T>(5, 3), RangeException);
  Vector<T> none(0u);
  EXPECT_EQ(none.First(), 1);
  EXPECT_EQ(none.Last(), 0);
  Vector<T> three(3u);
  EXPECT_EQ(three.Last(), 3);
  EXPECT_THROW(three[4], IndexException);
  EXPECT_THROW(three[0], IndexException);
}

TYPED_TEST(VectorTyped, Arithmetic) {
  using T = TypeParam;
  const Vector<T> a = Make<T>(0, {1, 2, 3}), b = Make<T>(0, {10, -20, 30});
  EXPECT_TRUE(a + b == Make<T>(0, {11, -18, 33}));
  EXPECT_TRUE(a - b == Make<T>(0, {-9, 22, -27}));
  EXPECT_TRUE(-a == Make<T>(0, {-1, -2, -3}));
  EXPECT_TRUE(a * T(3) == Make<T>(0, {3, 6, 9}));
  EXPECT_TRUE(b / T(10) == Make<T>(0, {1, -2, 3}));
  // The product of two vectors is their inner product, here 60.
  EXPECT_EQ(a * b, T(10 - 40 + 90));
  EXPECT_EQ(a * a, T(14));

  Vector<T> c(a);
  c += b;
  EXPECT_TRUE(c == a + b);
  c -= b;
  EXPECT_TRUE(c == a);
  c *= T(-2);
  EXPECT_TRUE(c == Make<T>(0, {-2, -4, -6}));
  EXPECT_EQ((a + b).First(), 0);
}

TYPED_TEST(VectorTyped, MismatchedBoundsChangeNothing) {
  using T = TypeParam;
  const Vector<T> oneBased = Make<T>(1, {1, 2, 3});
  Vector<T> zeroBased = Make<T>(0, {4, 5, 6});
  const Vector<T> before(zeroBased);

  EXPECT_THROW(zeroBased = oneBased, DimensionException);
  EXPECT_THROW(zeroBased += oneBased, DimensionException);
  EXPECT_THROW(zeroBased -= oneBased, DimensionException);
  EXPECT_THROW(zeroBased + oneBased, DimensionException);
  EXPECT_THROW(zeroBased - oneBased, DimensionException);
  EXPECT_THROW(zeroBased * oneBased, DimensionException);
  // Even comparisons throw on different bounds instead of answering false, although both vectors
  // have three elements.
  EXPECT_THROW((void)(zeroBased == oneBased), DimensionException);
  EXPECT_THROW((void)(zeroBased != oneBased), DimensionException);
  EXPECT_TRUE(zeroBased == before);

  // Both are empty, but their bounds differ, so this throws too.
  EXPECT_THROW((void)(Vector<T>(1, 0) == Vector<T>(5, 4)), DimensionException);
  EXPECT_FALSE(zeroBased.Check(oneBased));
  EXPECT_TRUE(zeroBased.Check(before));
}

TYPED_TEST(VectorTyped, AssignmentCopiesValues) {
  using T = TypeParam;
  Vector<T> target(0, 2);
  const Vector<T> source = Make<T>(0, {7, 8, 9});
  target = source;
  EXPECT_TRUE(target == source);
  target = T(4);
  // Comparing with a scalar asks whether every element equals it, so changing one element below is
  // enough to make the vector differ.
  EXPECT_TRUE(target == T(4));
  EXPECT_FALSE(target != T(4));
  target[1] = T(5);
  EXPECT_TRUE(target != T(4));
  EXPECT_EQ(source[1], T(8));
  const Vector<T> &alias = target;
  // Source and target are the same object here, and its elements must survive.
  target = alias;
  EXPECT_EQ(target[1], T(5));
}

TYPED_TEST(VectorTyped, EmptyVectors) {
  using T = TypeParam;
  const Vector<T> empty(3, 2);
  // With no elements to differ, an empty vector equals any scalar, and its inner product is the
  // empty sum, 0.
  EXPECT_TRUE(empty == T(1));
  EXPECT_FALSE(empty != T(1));
  EXPECT_EQ(empty * empty, T(0));
  EXPECT_TRUE(empty == Vector<T>(3, 2));
  EXPECT_EQ(Vector<T>().NormSquared(), T(0));
}

TYPED_TEST(VectorTyped, NormSquaredNeedsFirstIndexOne) {
  using T = TypeParam;
  EXPECT_EQ(Make<T>(1, {1, -2, 3}).NormSquared(), T(14));
  const Vector<T> zeroBased = Make<T>(0, {1, -2, 3});
  // The same elements give 14 when numbered from 1; the inner product below has no such
  // restriction.
  EXPECT_THROW(zeroBased.NormSquared(), IndexException);
  EXPECT_EQ(zeroBased * zeroBased, T(14));
}

TEST(Vector, IntegerDivisionTruncatesTowardZero) {
  const Vector<int> v = Make<int>(1, {7, -7});
  // -7 / 2 gives -3, where rounding down would give -4.
  EXPECT_TRUE(v / 2 == Make<int>(1, {3, -3}));
  EXPECT_THROW(v / 0, ZeroDivideException);
  EXPECT_THROW(Make<long>(1, {1}) / 0L, ZeroDivideException);
  EXPECT_TRUE(Make<Integer>(1, {7, -7}) / Integer(2) == Make<Integer>(1, {3, -3}));
}

TEST(Vector, IntegerElementsStartAtZeroAndStayExact) {
  Vector<Integer> v(3u);
  EXPECT_TRUE(v == Integer(0));
  Integer big(1);
  for (int i = 0; i < 10; i++) {
    // Ten factors make a number of about 90 digits, far beyond the built-in integers, so any
    // rounding or overflow would break the equalities below.
    big *= Integer(1000000007);
  }
  v = big;
  EXPECT_TRUE(v * v == big * big * Integer(3));
  EXPECT_TRUE((v - v) == Integer(0));
}

TEST(Vector, DoubleIsExactWithoutTolerance) {
  Vector<double> v = Make<double>(1, {1, 2});
  Vector<double> w(v);
  // Doubles near 2 lie about 4.4e-16 apart, so this small step really changes the element.
  w[2] += 1e-15;
  EXPECT_TRUE(v != w);

  v[1] = std::numeric_limits<double>::quiet_NaN();
  // NaN is unequal to itself, so a vector holding one is unequal even to itself.
  EXPECT_FALSE(v == v);
  EXPECT_TRUE(v != v);

  // Unlike the integer types, double does not throw here: the elements become plus and minus
  // infinity.
  const Vector<double> q = Make<double>(1, {1, -1}) / 0.0;
  EXPECT_TRUE(std::isinf(q[1]));
  EXPECT_LT(q[2], 0.0);
}

} // namespace
