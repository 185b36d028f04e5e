/*
 * Checks that a thrown ValueException passes by a std::exception handler and is caught as the
 * library's own Exception.
 */
#include <exception>
#include <gtest/gtest.h>

#include "libzelvon/libzelvon.h"

using namespace Zelvon;

namespace {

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
