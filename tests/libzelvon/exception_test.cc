#include <exception>
#include <gtest/gtest.h>

#include "libzelvon/libzelvon.h"

using namespace Zelvon;

namespace {

template <class E> std::string DescriptionCaughtAsBase() {
  try {
    throw E();
  } catch (const Exception &e) {
    return e.GetDescription();
  }
  return {};
}

TEST(Exception, DescriptionsAreTheFixedTexts) {
  EXPECT_EQ(DescriptionCaughtAsBase<IndexException>(), "Index out of range");
  EXPECT_EQ(DescriptionCaughtAsBase<RangeException>(), "Invalid index range");
  EXPECT_EQ(DescriptionCaughtAsBase<ValueException>(), "Invalid value");
  EXPECT_EQ(DescriptionCaughtAsBase<DimensionException>(), "Mismatched dimensions");
  EXPECT_EQ(DescriptionCaughtAsBase<ZeroDivideException>(), "Attmpted division by zero");
}

TEST(Exception, CopyKeepsDescription) {
  IndexException e;
  IndexException copy(e);
  EXPECT_EQ(copy.GetDescription(), e.GetDescription());
}

TEST(Exception, NotCaughtAsStandardException) {
  bool caught_as_std = false;
  try {
    try {
      throw ValueException();
    } catch (const std::exception &) {
      caught_as_std = true;
    }
  } catch (const Exception &) {
  }
  EXPECT_FALSE(caught_as_std);
}

} // namespace
