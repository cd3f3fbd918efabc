/*
 * Tests the file helpers: parsing key=value settings, finding files beside the test program or in
 * the "ostrafel" product folder next to it, reading whole files, overriding the executable folder,
 * creating folders below Common AppData and reading user and host names. Helpers at the top locate
 * the test program's folder and create files there. Each such file is named with the process id
 * and deleted when its holder goes out of scope.
 */
#include "qvell/fileutil/fileutil.h"

#include "temp_folder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace qvell::fileutil;

// A null module handle makes GetModuleFileNameW return the path of the running test program. Its
// parent is where bare settings names are looked up, and "../ostrafel" from it is the product
// folder.
fs::path exe_folder() {
  wchar_t buffer[1024];
  GetModuleFileNameW(nullptr, buffer, 1024);
  return fs::path(buffer).parent_path();
}

// A file beside the test program (or in the product folder next to it), removed afterwards.
struct product_file {
  fs::path path;
  product_file(const fs::path& folder, const std::string& name, const std::string& text)
      : path(folder / name) {
    // The folder is created first so the product folder exists even when no earlier run made it.
    fs::create_directories(folder);
    // Binary mode writes the text byte for byte, so CR LF pairs and 0x1A bytes reach the file
    // unchanged.
    std::ofstream(path, std::ios::binary) << text;
  }
  ~product_file() {
    // The error_code overload keeps the destructor from throwing if the file is already gone.
    std::error_code ignored;
    fs::remove(path, ignored);
  }
};

// The process id keeps files in the shared executable folder apart between test runs at the same
// time, e.g. "beside-4242.ini".
std::string unique(const std::string& name) {
  return name + "-" + std::to_string(GetCurrentProcessId()) + ".ini";
}

}  // namespace

TEST(read_settings, follows_the_settings_syntax) {
  qvell_test::temp_folder folder("settings");
  struct {
    const char* text;
    const char* separators;
    settings_map expected;
  } cases[] = {
      // A key given twice keeps its first value; a line without "=" counts for nothing.
      {"a=1\na=2\nb\nc==\n", "=", {{"a", "1"}, {"c", ""}}},
      {"x = y\n", "= ", {{"x", "y"}}},
      // Spaces belong to key and value when they are no separators.
      {"x = y\n", "=", {{"x ", " y"}}},
      // No sections or comments, unless they lack "=".
      {"[section]\n;note\n#k=v\n=lead\nq=r=s\r\n", "=", {{"#k", "v"}, {"lead", ""}, {"q", "r"}}},
      // "=" decides, even when it is no separator.
      {"key:value\nother:x=y\n", ":", {{"other", "x=y"}}},
      {"", "=", {}},
      // A byte-order mark in front of the first key is no part of it.
      {"\xEF\xBB\xBF" "first=1\nsecond=2\n", "=", {{"first", "1"}, {"second", "2"}}},
  };
  // Every case overwrites the same file, so each read sees only its own text.
  for (const auto& c : cases) {
    folder.write("s.ini", c.text);
    // The stale entry is absent from every expected map, so read_settings must empty the map
    // before filling it.
    settings_map result{{"stale", "entry"}};
    EXPECT_EQ(read_settings(result, folder.utf8("s.ini"), c.separators), c.expected)
        << c.text;
  }
}

TEST(read_settings, finds_files_beside_the_executable_and_in_the_product_folder) {
  const std::string beside = unique("beside");
  const std::string product = unique("product");
  // Both files are found by bare name: the first beside the executable, the second only through
  // the product folder.
  product_file a(exe_folder(), beside, "where=beside\n");
  product_file b(exe_folder() / ".." / "ostrafel", product, "where=product\n");
  settings_map result;
  EXPECT_EQ(read_settings(result, beside, "=")["where"], "beside");
  EXPECT_EQ(read_settings(result, product, "=")["where"], "product");
  EXPECT_EQ(find_product_file(internal_path(product)).wide(), b.path);

  // An unknown name throws settings_unavailable_error, whose message quotes the name exactly as
  // given.
  try {
    read_settings(result, "no-such-file.ini", "=");
    FAIL() << "no exception";
  } catch (const settings_unavailable_error& e) {
    EXPECT_STREQ(e.what(), "Unable to open ini file 'no-such-file.ini'");
  }
  // Not found anywhere: the product folder's name, whether it exists or not.
  EXPECT_EQ(find_product_file(internal_path("nowhere.ini")).wide(),
            exe_folder() / ".." / "ostrafel" / "nowhere.ini");
}

TEST(read_file, reads_every_byte) {
  qvell_test::temp_folder folder("read-file");
  std::string content = "first line\nsecond\n";
  // The length argument keeps the embedded NUL, which a plain C string would cut off.
  content += std::string("nul\0inside", 10);
  content += std::string(10000, 'x');
  folder.write("data.txt", content);
  // The prefilled "kept:" shows that read_file appends to the string rather than replacing it.
  std::string text = "kept:";
  read_file(folder.utf8("data.txt"), text);
  EXPECT_EQ(text, "kept:" + content);

  try {
    read_file(folder.utf8("missing.txt"), text);
    FAIL() << "no exception";
  } catch (const IO_Error& e) {
    EXPECT_EQ(std::string(e.what()), "Could not open: " + folder.utf8("missing.txt"));
  }
}

TEST(executable_dir, can_be_overridden_and_reset) {
  const internal_path own(exe_folder());
  EXPECT_EQ(executable_dir(), own);
  // The override takes effect at once, and forward slashes come back as backslashes.
  EXPECT_EQ(executable_dir("C:/somewhere/else").string_utf8(), "C:\\somewhere\\else");
  EXPECT_EQ(executable_dir().string_utf8(), "C:\\somewhere\\else");
  // The word "reset" drops the override and yields the real folder again.
  EXPECT_EQ(executable_dir("reset"), own);
  EXPECT_EQ(executable_dir(), own);
}

TEST(common_app_data_dir, creates_the_product_folders_below_common_app_data) {
  char value[MAX_PATH] = {};
  // RegGetValueA takes the buffer size in bytes, which sizeof gives for a char array.
  DWORD size = sizeof value;
  ASSERT_EQ(RegGetValueA(HKEY_LOCAL_MACHINE,
                         "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\explorer\\Shell Folders",
                         "Common AppData", RRF_RT_REG_SZ, nullptr, value, &size),
            ERROR_SUCCESS);
  const std::string folder = "qvell-test-" + std::to_string(GetCurrentProcessId());
  // With an empty app name, the Common AppData folder itself comes back and nothing below it is
  // created, as the next check confirms.
  EXPECT_EQ(common_app_data_dir("", "").wide(), fs::path(value));
  EXPECT_EQ(common_app_data_dir(folder, "").wide(), fs::path(value));
  EXPECT_FALSE(fs::exists(fs::path(value) / folder));

  const internal_path made = common_app_data_dir(folder, "app");
  EXPECT_EQ(made.wide(), fs::path(value) / folder / "app");
  EXPECT_TRUE(made.is_directory());
  // A second call finds them in place.
  EXPECT_EQ(common_app_data_dir(folder, "app"), made);
  fs::remove_all(fs::path(value) / folder);
}

TEST(system_names, are_the_systems_names_in_utf8) {
  wchar_t user[256];
  DWORD size = 256;
  ASSERT_TRUE(GetUserNameW(user, &size));
  EXPECT_EQ(fs::path(get_user_name()).u8string(), fs::path(user).u8string());
  wchar_t host[256];
  size = 256;
  ASSERT_TRUE(GetComputerNameW(host, &size));
  EXPECT_EQ(get_host_name(), fs::path(host).u8string());
  EXPECT_NE(get_host_name(), "invalid-host-name");
}

// Text mode would end the file at a 0x1A byte; line ends CR LF still read as LF.
TEST(read_file, reads_past_a_0x1a_byte_and_turns_cr_lf_into_lf) {
  qvell_test::temp_folder folder("read-file-1a");
  std::string content = "ab\x1A";
  content += std::string(5000, 'y');
  content += "\r\nlast\r\n";
  folder.write("data.txt", content);
  std::string text;
  read_file(folder.utf8("data.txt"), text);
  // 3 bytes "ab\x1A", 5000 'y', 1 for the first CR LF, 4 for "last" and 1 for the last CR LF give
  // 5009.
  EXPECT_EQ(text.size(), 5009u);
  EXPECT_EQ(text, "ab\x1A" + std::string(5000, 'y') + "\nlast\n");
}

TEST(read_settings, reads_past_a_0x1a_line_with_cr_lf_line_ends) {
  // The 0x1A line has no "=", so it adds no entry, and "b=2" after it must still be read.
  const product_file file(exe_folder(), unique("settings-1a"), "a=1\r\n\x1A\r\nb=2\r\n");
  settings_map settings;
  read_settings(settings, unique("settings-1a"), "=");
  EXPECT_EQ(settings, (settings_map{{"a", "1"}, {"b", "2"}}));
}
