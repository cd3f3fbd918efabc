/*
 * Checks a plain qvell logger's defaults: which levels it accepts, that error-level output goes to
 * std::cerr and info to std::clog, and that a sublogger asked for trace still refuses it.
 */
#include <qvell/logger_base.h>

#include <gtest/gtest.h>

#include <iostream>

namespace {

TEST(logger_base, plain_logger_levels_streams_and_subloggers) {
  qvell::logger_base plain;
  EXPECT_TRUE(plain.should_log(qvell::log_stdout));
  EXPECT_TRUE(plain.should_log(qvell::log_error));
  EXPECT_FALSE(plain.should_log(static_cast<qvell::log_level>(51)));
  EXPECT_FALSE(plain.should_log(qvell::log_trace));
  EXPECT_EQ(&plain.stream(static_cast<qvell::log_level>(39)), &std::cerr);
  EXPECT_EQ(&plain.stream(qvell::log_info), &std::clog);

  qvell::logger_ptr sub = plain.create_sublogger("anything", qvell::log_trace);
  ASSERT_TRUE(sub);
  EXPECT_FALSE(sub->should_log(qvell::log_trace));
  EXPECT_TRUE(sub->should_log(qvell::log_default));
  EXPECT_EQ(&sub->stream(qvell::log_error), &std::cerr);
}

}  // namespace
