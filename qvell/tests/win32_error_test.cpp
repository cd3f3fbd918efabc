/*
 * Tests how a Win32 error code is turned into text. The text is the code as eight hex digits in
 * brackets, followed by the system's message, if it has one. The same text appears in
 * error_message, in win32_error and in the runtime_error thrown by throw_runtime_error.
 */
#include "qvell/osutil/win32/win32_error.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <sstream>
#include <string>

namespace win32 = qvell::osutil::win32;

namespace {

// FormatMessageA returns the number of characters written, and 0 when the system has no message,
// which gives an empty string.
std::string system_message(DWORD code) {
  char text[1024];
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, text, sizeof text, nullptr);
  return std::string(text, n);
}

std::string code_text(DWORD code) {
  std::ostringstream out;
  win32::error_text(out, code);
  return out.str();
}

}  // namespace

TEST(win32_error_text, is_the_padded_code_and_the_system_message_with_its_line_end) {
  const std::string message = system_message(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(message.empty());
  EXPECT_EQ(code_text(ERROR_FILE_NOT_FOUND), "(0x00000002) " + message);
  EXPECT_EQ(message.back(), '\n');
}

TEST(win32_error_text, a_code_without_system_message_is_only_the_number) {
  const DWORD unknown = 0x2abcdef1;
  ASSERT_TRUE(system_message(unknown).empty());
  EXPECT_EQ(code_text(unknown), "(0x2abcdef1) ");
  // Only the first 13 characters, the bracketed number and its space, are checked. Whatever
  // follows them is not.
  EXPECT_EQ(code_text(0xffffffffUL).substr(0, 13), "(0xffffffff) ");
}

TEST(win32_error_text, message_and_exception_share_the_text) {
  const std::string expected = "Couldn't open: (0x00000005) " + system_message(5);
  EXPECT_EQ(win32::error_message("Couldn't open", 5), expected);
  const win32::win32_error error("Couldn't open", 5);
  EXPECT_EQ(error.what(), expected);
  // win32_error is a runtime_error, and its what() is the same through the base class.
  const std::runtime_error& base = error;
  EXPECT_EQ(base.what(), expected);
}

TEST(win32_error_text, throw_runtime_error_throws_a_plain_runtime_error) {
  try {
    win32::throw_runtime_error("Wait failed", 6);
    FAIL() << "nothing thrown";
  } catch (const win32::win32_error&) {
    // The derived type is caught first, so a win32_error cannot pass as a plain runtime_error.
    FAIL() << "a win32_error was thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Wait failed: (0x00000006) " + system_message(6));
  }
}
