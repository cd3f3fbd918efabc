/*
 * Tests a registry wrapper against a real key under HKEY_CURRENT_USER that belongs to this
 * process. A fixture creates the key before each test and deletes its whole tree afterwards.
 * Values are written through the library's setters or raw through the Windows API, then read back
 * with get_value and checked by kind with dynamic casts. Other tests cover sub-key enumeration and
 * removal, and which root names open_path accepts, with std::cerr captured to see what the library
 * reports.
 */
#include "qvell/osutil/win32/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <sstream>

namespace {

using namespace qvell::osutil::win32;

// A key of this test program's own under HKCU, deleted with its sub-keys afterwards.
struct registry_fixture : testing::Test {
  // The process id keeps concurrent runs of the test program from sharing or deleting each other's
  // key.
  const std::string path =
      "HKEY_CURRENT_USER\\Software\\qvell-registry-test-" + std::to_string(GetCurrentProcessId());
  registry_key_ptr key;

  void SetUp() override {
    // Any tree left by an earlier run with the same id is removed first, so created is expected to
    // come back true.
    remove_tree();
    registry_key_ptr software = registry_key::open_path("HKEY_CURRENT_USER\\Software", true);
    ASSERT_TRUE(software);
    bool created = false;
    // Only the last path component is passed, relative to the opened Software key; for process id
    // 12 that is qvell-registry-test-12.
    key = registry_key::create(*software, path.substr(path.rfind('\\') + 1), &created);
    ASSERT_TRUE(key);
    EXPECT_TRUE(created);
  }
  void TearDown() override {
    // The handle is closed before the tree is deleted.
    key.reset();
    remove_tree();
  }
  void remove_tree() {
    RegDeleteTreeA(HKEY_CURRENT_USER, path.substr(strlen("HKEY_CURRENT_USER\\")).c_str());
  }

  // Writes a value the way another program might, bypassing the library's writers.
  void set_raw(const std::string& name, DWORD type, const std::string& bytes) {
    // The bytes go in exactly as given, with no terminator added, so "xyz" is stored as three
    // bytes.
    ASSERT_EQ(RegSetValueExA(key->handle(), name.c_str(), 0, type,
                             reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
  }
  DWORD stored_size(const std::string& name) {
    DWORD size = 0;
    // Only the size is asked for: with no data buffer the call reports the stored byte count.
    RegQueryValueExA(key->handle(), name.c_str(), nullptr, nullptr, nullptr, &size);
    return size;
  }
};

template <typename T>
T* as(const registry_value_ptr& v) {
  // Null when the value read is of another kind, so ASSERT_TRUE on the result checks the kind.
  return dynamic_cast<T*>(v.get());
}

// The value of the expected kind; a failure and an empty value for any other kind.
template <typename T>
decltype(T::value) value_of(const registry_value_ptr& v) {
  if (T* typed = as<T>(v)) return typed->value;
  ADD_FAILURE() << "a value of another kind";
  return decltype(T::value)();
}

// Captures what the registry functions report on std::cerr.
struct cerr_capture {
  std::ostringstream text;
  // Declared after text so that text's buffer exists when std::cerr is switched to it; the
  // destructor restores the old buffer before text is destroyed.
  std::streambuf* saved = std::cerr.rdbuf(text.rdbuf());
  ~cerr_capture() { std::cerr.rdbuf(saved); }
};

}  // namespace

TEST_F(registry_fixture, every_value_type_round_trips) {
  ASSERT_TRUE(key->set_dword("number", 5));
  ASSERT_TRUE(key->set_string("text", "hello world"));
  ASSERT_TRUE(key->set_string("empty", ""));
  const BYTE bytes[] = {0, 1, 2, 0xfe, 0xff};
  ASSERT_TRUE(key->set_binary("bytes", bytes, sizeof bytes));
  ASSERT_TRUE(key->set_string_array("list", {"a", "bc"}));
  ASSERT_TRUE(key->set_string_array("no strings", {}));
  // The registry cannot hold an empty entry: it would end the list there.
  EXPECT_FALSE(key->set_string_array("holed", {"a", "", "b"}));

  // Read through a separately opened, read-only key.
  registry_key_ptr reopened = registry_key::open_path(path, false);
  ASSERT_TRUE(reopened);
  ASSERT_TRUE(as<registry_dword_value>(reopened->get_value("number")));
  EXPECT_EQ(value_of<registry_dword_value>(reopened->get_value("number")), 5u);
  ASSERT_TRUE(as<registry_string_value>(reopened->get_value("text")));
  EXPECT_EQ(value_of<registry_string_value>(reopened->get_value("text")), "hello world");
  EXPECT_EQ(value_of<registry_string_value>(reopened->get_value("empty")), "");
  const registry_value_ptr bytes_value = reopened->get_value("bytes");
  auto* binary = as<registry_binary_value>(bytes_value);
  ASSERT_TRUE(binary);
  EXPECT_EQ(0, memcmp(binary->data.get(), bytes, sizeof bytes));
  const registry_value_ptr list_value = reopened->get_value("list");
  auto* list = as<registry_string_array_value>(list_value);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->value, (std::list<std::string>{"a", "bc"}));
  // The refused list left nothing behind, so reading it gives the null kind, just as a missing
  // name does.
  EXPECT_TRUE(as<registry_null_value>(reopened->get_value("holed"))) << "nothing written";
  const registry_value_ptr none_value = reopened->get_value("no strings");
  auto* none = as<registry_string_array_value>(none_value);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->value.empty());

  EXPECT_TRUE(as<registry_null_value>(reopened->get_value("missing")));
  // Six names: number, text, empty, bytes, list and no strings; holed was never written.
  EXPECT_EQ(reopened->values().size(), 6u);
}

TEST_F(registry_fixture, strings_are_stored_with_their_terminator_and_read_within_their_size) {
  ASSERT_TRUE(key->set_string("text", "abc"));
  // abc takes 4 bytes: three characters and the terminating NUL.
  EXPECT_EQ(stored_size("text"), 4u);
  ASSERT_TRUE(key->set_string_array("list", {"a", "bc"}));
  // a, NUL, b, c, NUL and the list's closing NUL make 6 bytes.
  EXPECT_EQ(stored_size("list"), 6u);

  // Data written by others without a terminator, or with text behind a NUL.
  set_raw("unterminated", REG_SZ, "xyz");
  EXPECT_EQ(value_of<registry_string_value>(key->get_value("unterminated")), "xyz");
  set_raw("cut", REG_SZ, std::string("ab\0cd", 5));
  // Reading stops at the first NUL even though 5 bytes are stored.
  EXPECT_EQ(value_of<registry_string_value>(key->get_value("cut")), "ab");
  set_raw("open list", REG_MULTI_SZ, std::string("a\0bc", 4));
  EXPECT_EQ(value_of<registry_string_array_value>(key->get_value("open list")),
            (std::list<std::string>{"a", "bc"}));
  // Two NULs read as a list holding one empty string, not as an empty list.
  set_raw("two nuls", REG_MULTI_SZ, std::string("\0\0", 2));
  EXPECT_EQ(value_of<registry_string_array_value>(key->get_value("two nuls")),
            (std::list<std::string>{""}));
}

TEST_F(registry_fixture, reads_other_value_kinds_as_written_by_other_programs) {
  set_raw("big", REG_DWORD_BIG_ENDIAN, std::string("\x01\x02\x03\x04", 4));
  // The bytes 01 02 03 04 are taken most significant first.
  EXPECT_EQ(value_of<registry_dword_value>(key->get_value("big")), 0x01020304u);
  set_raw("qword", REG_QWORD, std::string(8, '\x01'));
  // A 64-bit value is not one of the kinds read, so it comes back as the null kind.
  EXPECT_TRUE(as<registry_null_value>(key->get_value("qword")));

  // An expandable string names an environment variable.
  SetEnvironmentVariableA("QVELL_REGISTRY_TEST", "C:\\somewhere");
  // The stored text is a bare variable name plus its NUL, 20 bytes, and reading it yields that
  // variable's value.
  set_raw("variable", REG_EXPAND_SZ, std::string("QVELL_REGISTRY_TEST", 20));
  EXPECT_EQ(value_of<registry_string_value>(key->get_value("variable")), "C:\\somewhere");
  set_raw("percent", REG_EXPAND_SZ, std::string("%QVELL_REGISTRY_TEST%", 22));
  // The same name inside percent signs reads as empty.
  EXPECT_EQ(value_of<registry_string_value>(key->get_value("percent")), "");
  const std::string long_value(700, 'v');
  SetEnvironmentVariableA("QVELL_REGISTRY_LONG", long_value.c_str());
  set_raw("long", REG_EXPAND_SZ, std::string("QVELL_REGISTRY_LONG", 20));
  // A 700-character result comes back whole.
  EXPECT_EQ(value_of<registry_string_value>(key->get_value("long")), long_value);
}

TEST_F(registry_fixture, enumerates_and_removes_sub_keys) {
  for (const char* name : {"one", "two", "three"}) ASSERT_TRUE(registry_key::create(*key, name, nullptr));
  bool created = true;
  // Creating a sub-key that exists opens it and clears the flag, which was set to true beforehand.
  ASSERT_TRUE(registry_key::create(*key, "one", &created));
  EXPECT_FALSE(created);

  const std::vector<registry_key_ptr> subs = key->subkeys();
  ASSERT_EQ(subs.size(), 3u);
  std::set<std::string> names;
  for (const registry_key_ptr& sub : subs) {
    ASSERT_TRUE(sub);
    names.insert(sub->name());
  }
  EXPECT_EQ(names, (std::set<std::string>{"one", "two", "three"}));
  // The key stays usable after the enumeration.
  EXPECT_TRUE(key->set_dword("after", 1));

  // A key with sub-keys cannot be removed; without them it can.
  {
    cerr_capture cerr;
    // The refused removal reports a hex error code on std::cerr.
    EXPECT_FALSE(registry_key::remove(path));
    EXPECT_EQ(cerr.text.str().substr(0, 3), "(0x");
  }
  for (const char* name : {"one", "two", "three"}) EXPECT_TRUE(registry_key::remove(path + "\\" + name));
  EXPECT_TRUE(key->subkeys().empty());
}

TEST(registry_paths, only_the_four_root_names_open_a_key) {
  cerr_capture cerr;
  EXPECT_TRUE(registry_key::open_path("HKEY_CURRENT_USER\\Software", false));
  EXPECT_TRUE(registry_key::open_path("HKEY_LOCAL_MACHINE\\SOFTWARE", false));
  // A root outside the four, or a misspelt one, is refused before any registry call, so nothing is
  // reported.
  EXPECT_FALSE(registry_key::open_path("HKEY_CURRENT_CONFIG\\Software", false));
  EXPECT_FALSE(registry_key::open_path("HKEY_CURRENT_USERS\\Software", false));
  EXPECT_FALSE(registry_key::remove("HKEY_CURRENT_CONFIG\\Software"));
  // Only the missing key under a real root reached the registry and reported.
  EXPECT_EQ(cerr.text.str(), "");
  EXPECT_FALSE(registry_key::open_path("HKEY_CURRENT_USER\\Software\\qvell no such key", false));
  // A missing key under a real root reaches the registry, which reports its not-found code.
  EXPECT_EQ(cerr.text.str().substr(0, 12), "(0x00000002)");
}
