/*
 * Checks the index, ownership and assignment rules of Array, a container whose valid indices run
 * from First() to Last() and may start at any int. An empty array has Last() equal to First() - 1
 * and still keeps its first index. Letters builds an array from a C string and Contents joins it
 * back into one string, so many tests compare whole contents in one step. The last tests use
 * element types that count their copies or refuse some assignments, which shows how elements are
 * copied and destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libzelvon/array.h"

using namespace Zelvon;

namespace {

// The last index is first + n - 1, so Letters("abc", 0) spans 0 to 2, and an empty string would
// give the empty range first to first - 1.
Array<std::string> Letters(const char *letters, int first = 1) {
  const int n = static_cast<int>(std::char_traits<char>::length(letters));
  Array<std::string> a(first, first + n - 1);
  for (int i = 0; i < n; i++) {
    a[first + i] = std::string(1, letters[i]);
  }
  return a;
}

std::string Contents(const Array<std::string> &a) {
  std::string s;
  for (int i = a.First(); i <= a.Last(); i++) {
    s += a[i];
  }
  return s;
}

TEST(Array, ConstructionBounds) {
  Array<int> empty;
  EXPECT_EQ(empty.Length(), 0);
  EXPECT_EQ(empty.First(), 1);
  EXPECT_EQ(empty.Last(), 0);

  Array<int> zeroBased(0, -1);
  EXPECT_EQ(zeroBased.Length(), 0);
  EXPECT_EQ(zeroBased.First(), 0);

  Array<int> sized(4u);
  EXPECT_EQ(sized.First(), 1);
  EXPECT_EQ(sized.Last(), 4);
  for (int i = 1; i <= 4; i++) {
    EXPECT_EQ(sized[i], 0);
  }

  // The range 3 to 1 lies below even the empty form 3 to 2. The other two ask for more elements
  // than an int length can count.
  EXPECT_THROW(Array<int>(3, 1), RangeException);
  EXPECT_THROW(Array<int>(INT_MIN, INT_MAX), RangeException);
  EXPECT_THROW(Array<int>(static_cast<unsigned int>(INT_MAX) + 1u), RangeException);
}

TEST(Array, IndexIsTestedInBothForms) {
  Array<int> a(0, 2);
  const Array<int> &c = a;
  for (int i = 0; i <= 2; i++) {
    a[i] = 10 * i;
    EXPECT_EQ(c[i], 10 * i);
  }
  for (int bad : {-1, 3, INT_MIN, INT_MAX}) {
    EXPECT_THROW(a[bad], IndexException);
    EXPECT_THROW(c[bad], IndexException);
  }
}

TEST(Array, FindAndContains) {
  Array<int> zeroBased(0, 2);
  zeroBased[0] = 5;
  zeroBased[1] = 7;
  zeroBased[2] = 7;
  // A failed search returns First() - 1, so the miss value is -1 here but 0 for a one-based array.
  // Of the two 7s, the lower index wins.
  EXPECT_EQ(zeroBased.Find(9), -1);
  EXPECT_EQ(zeroBased.Find(7), 1);
  EXPECT_FALSE(zeroBased.Contains(9));
  EXPECT_TRUE(zeroBased.Contains(5));

  Array<int> oneBased(3u);
  EXPECT_EQ(oneBased.Find(42), 0);
  EXPECT_EQ(Array<int>().Find(0), 0);
}

TEST(Array, InsertionPositions) {
  struct Case {
    const char *name;
    int position;
    // True selects Insert, which pulls the position into 1 to Last() + 1 (100 becomes 4, -5
    // becomes 1); false selects InsertAt, which takes the position as given.
    bool clamped;
    const char *expected;
    int returned;
  };
  const Case cases[] = {
      {"InsertAt front", 1, false, "xabc", 1},   {"InsertAt middle", 3, false, "abxc", 3},
      {"InsertAt end", 4, false, "abcx", 4},     {"Insert far above", 100, true, "abcx", 4},
      {"Insert far below", -5, true, "xabc", 1}, {"Insert inside", 2, true, "axbc", 2},
  };
  for (const Case &c : cases) {
    Array<std::string> a = Letters("abc");
    const int got = c.clamped ? a.Insert("x", c.position) : a.InsertAt("x", c.position);
    EXPECT_EQ(got, c.returned) << c.name;
    EXPECT_EQ(Contents(a), c.expected) << c.name;
    EXPECT_EQ(a.First(), 1) << c.name;
    EXPECT_EQ(a.Last(), 4) << c.name;
  }
}

TEST(Array, BadInsertionChangesNothing) {
  Array<std::string> a = Letters("abc", 0);
  // Last() + 1 is still valid, since it appends, so the first bad position above is Last() + 2,
  // here 4.
  EXPECT_THROW(a.InsertAt("x", a.Last() + 2), IndexException);
  EXPECT_THROW(a.InsertAt("x", a.First() - 1), IndexException);
  EXPECT_EQ(Contents(a), "abc");
  EXPECT_EQ(a.First(), 0);
  EXPECT_EQ(a.Last(), 2);
}

TEST(Array, AppendGrowsByOne) {
  Array<int> a;
  EXPECT_EQ(a.Append(7), 1);
  EXPECT_EQ(a.First(), 1);
  EXPECT_EQ(a.Last(), 1);
  EXPECT_EQ(a[1], 7);

  // An empty range of 5 to 4 fixes where the first appended element lands.
  Array<int> b(5, 4);
  EXPECT_EQ(b.Append(3), 5);
  EXPECT_EQ(b.Append(4), 6);
  EXPECT_EQ(b[5], 3);
  EXPECT_EQ(b[6], 4);
}

TEST(Array, Remove) {
  Array<std::string> a = Letters("abc");
  EXPECT_EQ(a.Remove(2), "b");
  EXPECT_EQ(Contents(a), "ac");
  EXPECT_EQ(a.Last(), 2);

  EXPECT_THROW(a.Remove(0), IndexException);
  EXPECT_THROW(a.Remove(3), IndexException);
  EXPECT_EQ(Contents(a), "ac");

  // Removing the only element leaves the range 4 to 3, so the next Append returns 4 again.
  Array<std::string> single = Letters("z", 4);
  EXPECT_EQ(single.Remove(4), "z");
  EXPECT_EQ(single.Length(), 0);
  EXPECT_EQ(single.First(), 4);
  EXPECT_EQ(single.Last(), 3);
  EXPECT_THROW(single.Remove(4), IndexException);
  EXPECT_EQ(single.Append("y"), 4);
}

TEST(Array, AssignmentTakesSourceBounds) {
  Array<std::string> source = Letters("vwxyz", 0);
  Array<std::string> target = Letters("abc");
  target = source;
  EXPECT_EQ(target.First(), 0);
  EXPECT_EQ(target.Last(), 4);
  EXPECT_EQ(Contents(target), "vwxyz");
  source[0] = "q";
  EXPECT_EQ(target[0], "v");

  Array<std::string> empty;
  target = empty;
  EXPECT_EQ(target.Length(), 0);
  EXPECT_EQ(target.First(), 1);
}

TEST(Array, AssignmentWithEqualBoundsReusesStorage) {
  Array<int> target(3u), source(3u);
  source[2] = 9;
  // An unchanged element address shows that equal bounds are copied in place, without
  // reallocating.
  const int *before = &target[1];
  target = source;
  EXPECT_EQ(&target[1], before);
  EXPECT_EQ(target[2], 9);
}

TEST(Array, SelfAssignmentKeepsContents) {
  Array<std::string> a = Letters("abc");
  const Array<std::string> &alias = a;
  // Both names refer to one object, so releasing the target's storage before copying would lose
  // the letters.
  a = alias;
  EXPECT_EQ(Contents(a), "abc");
}

TEST(Array, EqualityNeedsEqualBounds) {
  EXPECT_TRUE(Letters("abc") == Letters("abc"));
  EXPECT_FALSE(Letters("abc") == Letters("abd"));
  EXPECT_TRUE(Letters("abc") != Letters("abc", 0));
  EXPECT_TRUE(Array<int>(1, 0) == Array<int>());
  // Two empty arrays still differ when their first indices do, here 5 against 1.
  EXPECT_FALSE(Array<int>(5, 4) == Array<int>());
}

// Elements are copied and destroyed exactly: shared_ptr use counts expose leaks
// and double destruction.
TEST(Array, OwnsElementCopies) {
  auto item = std::make_shared<int>(1);
  {
    Array<std::shared_ptr<int>> a(2u);
    a[1] = item;
    a.Append(item);
    Array<std::shared_ptr<int>> copy(a);
    // One for item itself, two in a (indices 1 and 3) and two in copy; a[2] stays null.
    EXPECT_EQ(item.use_count(), 5);
    // The returned element is a temporary that dies with this statement, so the count drops at
    // once.
    copy.Remove(1);
    EXPECT_EQ(item.use_count(), 4);
    copy = Array<std::shared_ptr<int>>();
    EXPECT_EQ(item.use_count(), 3);
    a.Insert(item, 1);
    EXPECT_EQ(item.use_count(), 4);
  }
  EXPECT_EQ(item.use_count(), 1);
}

// Assigning between arrays of element types whose own assignment demands equal
// shapes must still work when the arrays' bounds differ.
struct FixedSize {
  int size = 0;
  FixedSize() = default;
  explicit FixedSize(int n) : size(n) {}
  FixedSize(const FixedSize &) = default;
  // Never changes size: it either throws or finds the sizes already equal. Only copy construction
  // can carry a new size into an element.
  FixedSize &operator=(const FixedSize &other) {
    if (other.size != size) {
      throw DimensionException();
    }
    return *this;
  }
};

TEST(Array, AssignmentCopiesElementsOfDifferentShape) {
  Array<FixedSize> source(2u);
  source[1] = FixedSize();
  Array<FixedSize> longer(0, 3);
  Array<FixedSize> grown(source);
  EXPECT_EQ(grown.Append(FixedSize(4)), 3);
  // Index 3 holds size 0 in longer and size 4 in grown, so assigning element by element would
  // throw; the elements have to be copy-constructed.
  longer = grown;
  EXPECT_EQ(longer[3].size, 4);
  EXPECT_EQ(longer.First(), 1);
}

} // namespace
