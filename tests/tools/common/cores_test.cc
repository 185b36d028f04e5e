/*
 * Compares the usable core count with the thread's affinity mask, first as inherited and then
 * narrowed to one processor.
 */
#include "tools/common/cores.h"

#include <sched.h>

#include <gtest/gtest.h>

namespace {

// The mask is the calling thread's; each case restores it.
class AffinityMask : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(sched_getaffinity(0, sizeof(m_saved), &m_saved), 0); }
  void TearDown() override { sched_setaffinity(0, sizeof(m_saved), &m_saved); }
  cpu_set_t m_saved;
};

TEST_F(AffinityMask, CountsTheProcessorsOfTheMask) {
  EXPECT_EQ(Cli::UsableCores(), CPU_COUNT(&m_saved));
  int first = 0;
  // Processor 0 may be outside the inherited mask, so the first permitted one is looked up.
  while (!CPU_ISSET(first, &m_saved)) {
    first++;
  }
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  EXPECT_EQ(Cli::UsableCores(), 1);
}

} // namespace
