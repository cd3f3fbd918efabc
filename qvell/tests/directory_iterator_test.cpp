/*
 * Tests directory_iterator over temporary folders. An empty folder starts at the end, and a walk
 * yields each entry once with its UTF-8 name and status. Copies share one position, iterators over
 * different folders compare unequal, and a missing folder throws
 * std::filesystem::filesystem_error.
 */
#include "qvell/fileutil/directory_iterator.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace {
using qvell::fileutil::directory_iterator;
using qvell::fileutil::internal_path;
namespace fs = std::filesystem;
}  // namespace

TEST(directory_iterator, an_empty_directory_is_at_the_end_at_once) {
  qvell_test::temp_folder folder("dir-empty");
  directory_iterator it{internal_path(folder.path())};
  EXPECT_TRUE(it == directory_iterator());
}

TEST(directory_iterator, visits_every_entry_once_and_follows_the_iterator) {
  qvell_test::temp_folder folder("dir-walk");
  folder.write("a.txt", "1");
  folder.write("\xC3\xA9.txt", "2");  // "é.txt"
  fs::create_directory(folder.path() / "sub");

  std::set<std::string> names;
  std::set<std::string> directories;
  directory_iterator it{internal_path(folder.path())};
  // Obtained once: it answers for whatever entry the iterator stands on.
  const directory_iterator::directory_iterator_path& current = *it;
  for (; it != directory_iterator(); ++it) {
    // name() gives UTF-8 bytes, so the two-byte literal for the accented name compares equal.
    names.insert(current.name());
    if (fs::is_directory(current.status())) directories.insert(current.name());
  }
  EXPECT_EQ(names, (std::set<std::string>{"a.txt", "\xC3\xA9.txt", "sub"}));
  EXPECT_EQ(directories, std::set<std::string>{"sub"});
}

TEST(directory_iterator, copies_share_one_iteration) {
  qvell_test::temp_folder folder("dir-copies");
  folder.write("a", "");
  folder.write("b", "");
  directory_iterator it{internal_path(folder.path())};
  // The copy shares the original's iteration rather than holding a position of its own.
  directory_iterator copy = it;
  EXPECT_TRUE(copy == it);
  const std::string first = it->name();
  ++copy;
  EXPECT_NE(it->name(), first);  // the copy's advance moved both
  // Two entries and two advances, one through each copy, put both at the end.
  ++it;
  EXPECT_TRUE(it == directory_iterator());
  EXPECT_TRUE(copy == directory_iterator());

  qvell_test::temp_folder other("dir-other");
  other.write("c", "");
  directory_iterator again{internal_path(folder.path())};
  // Both stand on their first entry, yet iterators over different folders compare unequal.
  EXPECT_FALSE(again == directory_iterator{internal_path(other.path())});
  EXPECT_THROW(directory_iterator{internal_path(folder.path() / "missing")},
               fs::filesystem_error);
}
