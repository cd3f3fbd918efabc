/*
 * Checks internal_path, which holds a path given as UTF-8 text. The first test joins and assigns
 * names written with forward slashes and expects backslash separators and the same name back from
 * every wide and UTF-8 accessor. The second test builds a real directory and file under a
 * temporary folder and checks the queries after each create, rename and remove.
 */
#include "qvell/fileutil/internal_path.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {
using qvell::fileutil::internal_path;
namespace fs = std::filesystem;
}  // namespace

TEST(internal_path, holds_any_unicode_name_behind_utf8) {
  // "Grüße" and a CJK name, written as UTF-8.
  const std::string name = "Gr\xC3\xBC\xC3\x9F" "e-\xE6\x97\xA5\xE6\x9C\xAC";
  const internal_path path = internal_path("C:/logs") / name;
  EXPECT_EQ(path.wide(), fs::path(L"C:\\logs\\Gr\u00fc\u00dfe-\u65e5\u672c"));
  EXPECT_EQ(path.string_utf8(), "C:\\logs\\" + name);
  EXPECT_EQ(path.native_utf8(), "C:\\logs\\" + name);
  EXPECT_EQ(path.leaf_utf8(), name);
  EXPECT_EQ(path.parent_utf8(), "C:\\logs");
  // Equality with a UTF-8 string is expected to hold whichever separator the string uses.
  EXPECT_TRUE(path == "C:\\logs\\" + name);
  EXPECT_TRUE(path == "C:/logs/" + name);

  internal_path assigned;
  // Assigning a plain string converts its slashes just as construction does.
  assigned = "a/b";
  EXPECT_EQ(assigned.string_utf8(), "a\\b");
  EXPECT_EQ((assigned / "c.txt").string_utf8(), "a\\b\\c.txt");
}

TEST(internal_path, queries_and_changes_the_file_system) {
  qvell_test::temp_folder folder("internal-path");
  const internal_path base(folder.path());
  const std::string unicode = "\xC3\xA9t\xC3\xA9";  // "été"
  const internal_path dir = base / unicode;
  EXPECT_FALSE(dir.exists());
  EXPECT_TRUE(dir.create_directory());
  EXPECT_TRUE(dir.is_directory());
  EXPECT_FALSE(dir.is_regular_file());

  folder.write("file.txt", "x");
  const internal_path file = base / "file.txt";
  EXPECT_TRUE(file.is_regular_file());
  const internal_path moved = dir / "moved.txt";
  file.rename(moved);
  EXPECT_FALSE(file.exists());
  EXPECT_TRUE(moved.exists());
  EXPECT_LE(moved.last_write_time(), fs::file_time_type::clock::now());
  EXPECT_TRUE(moved.remove());
  EXPECT_FALSE(moved.remove());  // only when it exists

  // complete() makes a relative path absolute; the check goes through the wide form.
  EXPECT_TRUE(internal_path("relative").complete().wide().is_absolute());
}
