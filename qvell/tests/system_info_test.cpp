/*
 * Checks the Windows system helpers against direct API calls. The version text is rebuilt from
 * GetVersionExW, module info is compared with the running test program, and run_elevated is tried
 * on cmd.exe and on a missing program.
 */
#include "qvell/osutil/win32/system_info.h"

#include "qvell/osutil/win32/win32_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace win32 = qvell::osutil::win32;

TEST(system_info, os_version_text_has_numbers_service_pack_suite_mask_and_product_type) {
  OSVERSIONINFOEXW info{};
  // The extended structure's size must be set, or the service pack, suite mask and product type
  // fields are not filled.
  info.dwOSVersionInfoSize = sizeof(info);
  ASSERT_TRUE(GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info)));
  char mask[16];
  // Eight hex digits with leading zeros: a mask of 0x100, with version 6.1.7601, service pack 1.0
  // and product type 1, gives 6.1.7601sp1.0(0x00000100,1).
  snprintf(mask, sizeof mask, "0x%08x", static_cast<unsigned>(info.wSuiteMask));
  const std::string expected =
      std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + "." +
      std::to_string(info.dwBuildNumber) + "sp" + std::to_string(info.wServicePackMajor) + "." +
      std::to_string(info.wServicePackMinor) + "(" + mask + "," +
      std::to_string(info.wProductType) + ")";
  EXPECT_EQ(win32::os_version_text(), expected);
  EXPECT_TRUE(win32::is_vista_or_later());
  EXPECT_FALSE(win32::is_safe_mode());
}

TEST(system_info, module_info_splits_the_executable_path_at_the_last_backslash) {
  const win32::module_info info = win32::get_module_info();
  EXPECT_EQ(info.module, GetModuleHandleA(nullptr));
  EXPECT_EQ(info.file_name, L"qvell_core_tests.exe");
  ASSERT_GE(info.directory.size(), 3u);
  EXPECT_EQ(info.directory.substr(info.directory.size() - 3), L"bin");
  // The directory ends in bin with no trailing backslash.
  EXPECT_NE(info.directory.back(), L'\\');
}

TEST(system_info, run_elevated_answers_the_exit_code_of_the_program) {
  // cmd exits with 7, and that code is what run_elevated returns.
  EXPECT_EQ(win32::run_elevated(L"cmd.exe", L"", L"/c exit 7"), 7u);
}

TEST(system_info, run_elevated_of_a_missing_program_throws_with_the_code) {
  try {
    win32::run_elevated(L"Z:\\no\\such\\program.exe", L"", L"");
    FAIL() << "nothing thrown";
  } catch (const win32::win32_error& e) {
    EXPECT_THAT(e.what(), testing::StartsWith("ShellExecuteEx: (0x"));
  }
}
