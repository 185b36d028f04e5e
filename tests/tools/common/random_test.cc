/*
 * Pins the sequence Cli::Random gives after Cli::ResetRandom and the bounds of its values.
 */
#include <gtest/gtest.h>

#include "tools/common/random.h"

TEST(Random, ReferenceSequenceFromTheUnseededState) {
  Cli::ResetRandom();
  const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
  for (int value : expected) {
    EXPECT_EQ(Cli::Random(), value);
  }
  // Ten draws have moved the state by now, so 16838 again shows that a reset restores it.
  Cli::ResetRandom();
  EXPECT_EQ(Cli::Random(), 16838);
}

TEST(Random, StaysInRange) {
  Cli::ResetRandom();
  int lowest = Cli::RandomMax, highest = 0;
  for (int i = 0; i < 200000; i++) {
    int r = Cli::Random();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, Cli::RandomMax);
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  // Both ends must turn up, so the range is inclusive.
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, Cli::RandomMax);
}
