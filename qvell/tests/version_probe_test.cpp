/*
 * Checks the library's reported name and that its DLL is loaded.
 */
#include "qvell/version_probe.h"
#include <gtest/gtest.h>
#include <windows.h>
TEST(library, loads_as_a_windows_dll) {
  EXPECT_STREQ(qvell::library_name(), "qvellib");
  EXPECT_NE(GetModuleHandleA("qvellib.dll"), nullptr);
}
