/*
 * Checks that reentry_guard names the running operation in a shared string while it lives, logs
 * one line for each guard opened while another is still open, and empties the string when the
 * outermost guard closes, also when leaving by an exception.
 */
#include "hub/elmora/reentry_guard.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace elmora {
namespace {

TEST(reentry_guard, reports_every_nested_operation_and_ends_with_the_outer_one) {
  std::string current;
  std::ostringstream log;
  {
    reentry_guard outer(current, "execute_on_command", log);
    EXPECT_EQ(current, "execute_on_command");
    { reentry_guard nested(current, "free_entry", log); }
    { reentry_guard nested(current, "create_entry", log); }
    EXPECT_EQ(current, "execute_on_command");
  }
  EXPECT_EQ(current, "");
  EXPECT_EQ(log.str(),
            "Illegal reentry detected:  Entering free_entry is not legal while still in "
            "execute_on_command\n"
            "Illegal reentry detected:  Entering create_entry is not legal while still in "
            "execute_on_command\n");
}

TEST(reentry_guard, closes_when_the_operation_throws) {
  std::string current;
  std::ostringstream log;
  try {
    reentry_guard guard(current, "create_entry", log);
    throw std::runtime_error("x");
  } catch (const std::exception&) {
  }
  EXPECT_EQ(current, "");
  { reentry_guard again(current, "free_entry", log); }
  EXPECT_EQ(log.str(), "");
}

}  // namespace
}  // namespace elmora
