/*
 * Exercises List, a linked list with positions counted from 1, through its public operations and,
 * by way of a derived probe, the cursor it keeps between accesses. Lists are built with Make,
 * edited, and passed to ExpectConsistentLinks, which reads them in both directions. Fixed cases
 * pin down results, exceptions, cursor positions and the independence of copies. The last test
 * replays pseudo-random edits on a std::vector, whose indexes are one lower than the list
 * positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libzelvon/list.h"

using namespace Zelvon;

namespace {

// Exposes the cursor so that the tests can check where operations leave it.
template <class T> class ProbedList : public List<T> {
public:
  ProbedList() = default;
  ProbedList(const List<T> &other) : List<T>(other) {}
  int CursorIndex() const { return this->m_currentIndex; }
  const T *CursorElement() const {
    return this->m_currentNode ? &this->m_currentNode->m_data : nullptr;
  }
  using List<T>::operator=;
};

template <class L> L Make(const std::string &letters) {
  L list;
  for (char c : letters) {
    list.Append(std::string(1, c));
  }
  return list;
}

// The const parameter selects the const operator[], which ConstAccessLeavesCursor expects not to
// move the cursor. Callers can therefore check contents first and the cursor afterwards.
std::string Contents(const List<std::string> &list) {
  std::string s;
  for (int i = 1; i <= list.Length(); i++) {
    s += list[i];
  }
  return s;
}

// The links must agree with the length in both directions.
void ExpectConsistentLinks(const List<std::string> &list, const std::string &expected) {
  EXPECT_EQ(Contents(list), expected);
  std::string backwards;
  for (int i = list.Length(); i >= 1; i--) {
    backwards = list[i] + backwards;
  }
  EXPECT_EQ(backwards, expected);
}

TEST(List, EmptyList) {
  List<int> list;
  EXPECT_EQ(list.Length(), 0);
  EXPECT_THROW(list[1], IndexException);
  EXPECT_THROW(static_cast<const List<int> &>(list)[0], IndexException);
  EXPECT_THROW(list.Remove(1), IndexException);
  EXPECT_EQ(list.Find(3), 0);
  EXPECT_EQ(list.Append(3), 1);
  EXPECT_EQ(list[1], 3);
}

TEST(List, PositionsAreTested) {
  auto list = Make<List<std::string>>("abc");
  EXPECT_THROW(list[0], IndexException);
  EXPECT_THROW(list[4], IndexException);
  // InsertAt accepts 1 to Length() + 1, so with three elements 4 would append and 5 is the first
  // position refused.
  EXPECT_THROW(list.InsertAt("x", 5), IndexException);
  EXPECT_THROW(list.InsertAt("x", 0), IndexException);
  EXPECT_THROW(list.Remove(4), IndexException);
  ExpectConsistentLinks(list, "abc");
}

TEST(List, InsertAtEveryPosition) {
  const char *expected[] = {"xabc", "axbc", "abxc", "abcx"};
  for (int n = 1; n <= 4; n++) {
    auto list = Make<ProbedList<std::string>>("abc");
    list[n == 1 ? 3 : 1]; // start the walk away from the target
    EXPECT_EQ(list.InsertAt("x", n), n);
    ExpectConsistentLinks(list, expected[n - 1]);
    EXPECT_EQ(list.CursorIndex(), n);
    EXPECT_EQ(*list.CursorElement(), "x");
  }
}

TEST(List, InsertClampsPosition) {
  auto list = Make<List<std::string>>("ab");
  // Insert pulls the position into 1 to Length() + 1 instead of throwing: -3 becomes 1, and with
  // three elements by then 99 becomes 4.
  EXPECT_EQ(list.Insert("x", -3), 1);
  EXPECT_EQ(list.Insert("y", 99), 4);
  ExpectConsistentLinks(list, "xaby");
}

TEST(List, RemoveMovesCursor) {
  struct Case {
    const char *initial;
    int position;
    const char *removed, *left;
    // After a removal the cursor takes the successor, which inherits the removed position:
    // removing 2 from "abc" leaves "c" at 2. With no successor it steps back to the predecessor,
    // and an emptied list has index 0 and no node.
    int cursor;
    const char *cursorElement;
  };
  const Case cases[] = {
      {"abc", 3, "c", "ab", 2, "b"},
      {"abc", 2, "b", "ac", 2, "c"},
      {"abc", 1, "a", "bc", 1, "b"},
      {"a", 1, "a", "", 0, nullptr},
  };
  for (const Case &c : cases) {
    auto list = Make<ProbedList<std::string>>(c.initial);
    EXPECT_EQ(list.Remove(c.position), c.removed);
    EXPECT_EQ(list.CursorIndex(), c.cursor);
    if (c.cursorElement == nullptr) {
      EXPECT_EQ(list.CursorElement(), nullptr);
    } else {
      EXPECT_EQ(*list.CursorElement(), c.cursorElement);
    }
    ExpectConsistentLinks(list, c.left);
  }
  auto list = Make<ProbedList<std::string>>("a");
  list.Remove(1);
  EXPECT_EQ(list.Append("z"), 1);
  ExpectConsistentLinks(list, "z");
}

TEST(List, ConstAccessLeavesCursor) {
  auto list = Make<ProbedList<std::string>>("abcdefghij");
  EXPECT_EQ(list[5], "e");
  const List<std::string> &c = list;
  EXPECT_EQ(c[1], "a");
  EXPECT_EQ(list.CursorIndex(), 5);
  EXPECT_EQ(*list.CursorElement(), "e");
}

TEST(List, CopyAndAssignmentCursor) {
  auto source = Make<ProbedList<std::string>>("abcd");
  source[3];
  // Copy construction puts the cursor on the first element even though the source stands at 3; the
  // assignment below carries the source position over.
  ProbedList<std::string> copy(source);
  EXPECT_EQ(copy.CursorIndex(), 1);
  EXPECT_EQ(*copy.CursorElement(), "a");
  ExpectConsistentLinks(copy, "abcd");

  auto assigned = Make<ProbedList<std::string>>("xy");
  source[3];
  assigned = source;
  EXPECT_EQ(assigned.CursorIndex(), 3);
  EXPECT_EQ(*assigned.CursorElement(), "c");
  source[1] = "q";
  ExpectConsistentLinks(assigned, "abcd");

  assigned = ProbedList<std::string>();
  EXPECT_EQ(assigned.Length(), 0);
  EXPECT_EQ(assigned.CursorIndex(), 0);
  EXPECT_EQ(assigned.Append("n"), 1);

  // The alias has the base type, so the inherited operator= runs with both sides being one object;
  // freeing the old nodes before copying would lose the data. The "q" comes from the earlier write
  // to source[1].
  const List<std::string> &alias = source;
  source = alias;
  ExpectConsistentLinks(source, "qbcd");
}

TEST(List, Concatenation) {
  auto list = Make<List<std::string>>("ab");
  auto other = Make<List<std::string>>("xy");
  list += other;
  ExpectConsistentLinks(list, "abxy");
  ExpectConsistentLinks(other, "xy");

  ExpectConsistentLinks(list + other, "abxyxy");
  ExpectConsistentLinks(list, "abxy");

  // Appending a list to itself must stop at the original length; a loop that reread the growing
  // length would never end.
  list += list;
  ExpectConsistentLinks(list, "abxyabxy");
}

// operator+= goes through the virtual Append.
TEST(List, ConcatenationUsesVirtualAppend) {
  struct Counting : List<int> {
    int appended = 0;
    int Append(const int &t) override {
      appended++;
      return List<int>::Append(t);
    }
  };
  Counting list;
  List<int> other;
  other.Append(1);
  other.Append(2);
  list += other;
  EXPECT_EQ(list.appended, 2);
  EXPECT_EQ(list.Length(), 2);
}

TEST(List, FindContainsAndEquality) {
  auto list = Make<List<std::string>>("abcb");
  EXPECT_EQ(list.Find("b"), 2);
  EXPECT_EQ(list.Find("z"), 0);
  EXPECT_TRUE(list.Contains("c"));
  EXPECT_FALSE(list.Contains("z"));

  EXPECT_TRUE(list == Make<List<std::string>>("abcb"));
  EXPECT_TRUE(list != Make<List<std::string>>("abc"));
  EXPECT_TRUE(list != Make<List<std::string>>("abcd"));
  EXPECT_TRUE(List<std::string>() == List<std::string>());
}

TEST(List, OwnsElementCopies) {
  auto item = std::make_shared<int>(0);
  {
    List<std::shared_ptr<int>> list;
    list.Append(item);
    list.Append(item);
    List<std::shared_ptr<int>> copy(list);
    // One reference is item itself, two sit in list and two in copy, giving 5. The value returned
    // by Remove(1) dies with its statement, so the count drops to 4; emptying copy leaves 3.
    EXPECT_EQ(item.use_count(), 5);
    copy.Remove(1);
    EXPECT_EQ(item.use_count(), 4);
    copy = List<std::shared_ptr<int>>();
    EXPECT_EQ(item.use_count(), 3);
  }
  EXPECT_EQ(item.use_count(), 1);
}

// A long list read in order and in reverse order stays consistent; a random
// mix of insertions and removals matches a reference sequence.
TEST(List, RandomEditsMatchReference) {
  unsigned seed = 12345;
  // Unsigned wraparound is well defined and the seed is fixed, so runs repeat the same sequence;
  // shift and mask give values from 0 to 32767.
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 0x7fff);
  };
  List<int> list;
  std::vector<int> reference;
  for (int step = 0; step < 2000; step++) {
    const int action = next() % 4;
    // Insertion may go one past the end, hence size + 1. Removing and reading need an existing
    // element, so an empty reference forces an insertion.
    if (action < 2 || reference.empty()) {
      const int position = 1 + next() % static_cast<int>(reference.size() + 1);
      list.InsertAt(step, position);
      reference.insert(reference.begin() + (position - 1), step);
    } else if (action == 2) {
      const int position = 1 + next() % static_cast<int>(reference.size());
      EXPECT_EQ(list.Remove(position), reference[position - 1]);
      reference.erase(reference.begin() + (position - 1));
    } else {
      const int position = 1 + next() % static_cast<int>(reference.size());
      EXPECT_EQ(list[position], reference[position - 1]);
    }
    ASSERT_EQ(list.Length(), static_cast<int>(reference.size()));
  }
  for (int i = static_cast<int>(reference.size()); i >= 1; i--) {
    ASSERT_EQ(list[i], reference[i - 1]);
  }
}

} // namespace
