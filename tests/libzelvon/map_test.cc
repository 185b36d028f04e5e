/*
 * Checks Map, which keeps keys and values in two parallel arrays sorted by key and answers a
 * default value for absent keys. ProbedMap reads the arrays to compare key order and to confirm
 * that an empty map holds no storage. Lookup through a const map leaves it unchanged, while a
 * non-const one inserts the default, so some tests take a const reference first. The last test
 * replays random operations on a std::map as reference.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "libzelvon/map.h"

using namespace Zelvon;

namespace {

// Exposes the storage so that the tests can check order and ownership.
class ProbedMap : public Map<int, std::string> {
public:
  explicit ProbedMap(const std::string &d) : Map<int, std::string>(d) {}
  ProbedMap(const ProbedMap &m) = default;
  ProbedMap &operator=(const ProbedMap &m) = default;
  using Map<int, std::string>::operator=;
  bool HasArrays() const { return keys != nullptr || values != nullptr; }
  std::vector<int> Keys() const { return std::vector<int>(keys, keys + length); }
  std::vector<std::string> Values() const {
    return std::vector<std::string>(values, values + length);
  }
};

TEST(MapTest, EmptyMapAnswersTheDefaultWithoutGrowing) {
  const ProbedMap m("none");
  EXPECT_EQ(m.IsDefined(3), 0);
  EXPECT_EQ(m(3), "none");
  EXPECT_EQ(m.Length(), 0);
  EXPECT_FALSE(m.HasArrays());
}

TEST(MapTest, NonConstAccessInsertsTheDefault) {
  ProbedMap m("none");
  // The missing key is inserted with the default, and slot refers to the stored value, so
  // assigning to it changes what Lookup finds.
  std::string &slot = m(3);
  EXPECT_EQ(slot, "none");
  EXPECT_EQ(m.Length(), 1);
  slot = "three";
  EXPECT_EQ(m.Lookup(3), "three");
  EXPECT_EQ(m.Length(), 1);
  m.Lookup(7) = "seven";
  EXPECT_EQ(m.Keys(), (std::vector<int>{3, 7}));
}

TEST(MapTest, DefineKeepsKeysSortedAndReplacesValues) {
  ProbedMap m("");
  m.Define(5, "a");
  m.Define(1, "b");
  m.Define(3, "c");
  EXPECT_EQ(m.Keys(), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(m.Values(), (std::vector<std::string>{"b", "c", "a"}));
  m.Define(3, "d");
  EXPECT_EQ(m.Length(), 3);
  EXPECT_EQ(m.Values(), (std::vector<std::string>{"b", "d", "a"}));
  m.Define(-7, "x");
  m.Define(9, "y");
  EXPECT_EQ(m.Keys(), (std::vector<int>{-7, 1, 3, 5, 9}));
}

TEST(MapTest, RemoveAnswersTheValueOrTheDefault) {
  ProbedMap m("none");
  EXPECT_EQ(m.Remove(3), "none");
  m.Define(1, "b");
  m.Define(3, "d");
  m.Define(5, "a");
  EXPECT_EQ(m.Remove(4), "none");
  EXPECT_EQ(m.Length(), 3);
  EXPECT_EQ(m.Remove(3), "d");
  EXPECT_EQ(m.Keys(), (std::vector<int>{1, 5}));
  EXPECT_EQ(m.Remove(1), "b");
  EXPECT_EQ(m.Remove(5), "a");
  EXPECT_EQ(m.Length(), 0);
  EXPECT_FALSE(m.HasArrays());
  EXPECT_EQ(m.IsDefined(5), 0);
}

TEST(MapTest, CopiesAndAssignmentsAreIndependent) {
  ProbedMap a("zero");
  a.Define(2, "two");
  ProbedMap b(a);
  b.Define(2, "deux");
  b.Define(4, "four");
  EXPECT_EQ(a(2), "two");
  EXPECT_EQ(a.Length(), 1);

  ProbedMap c("five");
  c.Define(9, "nine");
  c = a;
  EXPECT_EQ(c.Keys(), (std::vector<int>{2}));
  const ProbedMap &readonly = c;
  // Assignment replaces the default as well as the entries: c began with "five" and now answers
  // "zero". The const reference keeps this lookup from inserting 100.
  EXPECT_EQ(readonly(100), "zero");
  ProbedMap &alias = c;
  c = alias;
  EXPECT_EQ(c.Length(), 1);

  ProbedMap empty("e");
  c = empty;
  EXPECT_EQ(c.Length(), 0);
  EXPECT_FALSE(c.HasArrays());
  EXPECT_EQ(readonly(2), "e");
}

TEST(MapTest, EqualityComparesKeysAndValues) {
  Map<int, int> a(0), b(1);
  // The defaults 0 and 1 differ, yet the empty maps are equal: only entries are compared.
  EXPECT_TRUE(a == b);
  a.Define(1, 10);
  EXPECT_TRUE(a != b);
  b.Define(1, 10);
  EXPECT_TRUE(a == b);
  b.Define(1, 11);
  EXPECT_TRUE(a != b);
}

// Random inserts, lookups and removals against std::map.
TEST(MapTest, AgreesWithStdMapUnderRandomOperations) {
  std::mt19937 rng(20240611);
  // The 41 possible keys are few for 5000 steps, so redefinitions and removals of existing keys
  // come up often.
  std::uniform_int_distribution<int> key(-20, 20), op(0, 3);
  Map<int, int> m(-1);
  std::map<int, int> oracle;
  for (int step = 0; step < 5000; step++) {
    const int k = key(rng);
    switch (op(rng)) {
    case 0:
      m.Define(k, step);
      oracle[k] = step;
      break;
    case 1: {
      // count() is asked first because operator[] on the std::map would insert the missing key.
      const int expected = oracle.count(k) ? oracle[k] : -1;
      EXPECT_EQ(m.Remove(k), expected);
      oracle.erase(k);
      break;
    }
    case 2:
      m(k) += 1;
      // emplace leaves an existing entry alone and otherwise stores the default -1; either way the
      // value then grows by one, so an absent key ends at 0.
      oracle.emplace(k, -1).first->second += 1;
      break;
    default: {
      const Map<int, int> &cm = m;
      EXPECT_EQ(cm(k), oracle.count(k) ? oracle[k] : -1);
      EXPECT_EQ(cm.IsDefined(k), oracle.count(k) ? 1 : 0);
    }
    }
    ASSERT_EQ(m.Length(), static_cast<int>(oracle.size()));
  }
}

} // namespace
