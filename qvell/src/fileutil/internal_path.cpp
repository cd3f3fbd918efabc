/*
 * Keeps a path as a wide std::filesystem::path while callers pass and get UTF-8 strings. Every
 * UTF-8 input, including the right side of / and ==, goes through from_utf8, which turns '/' into
 * '\' before widening. A null char pointer counts as an empty string. Queries and file operations
 * pass straight to std::filesystem.
 */
#include "qvell/fileutil/internal_path.h"

#include "wide_text.h"

#include <algorithm>

namespace qvell {
namespace fileutil {

namespace fs = std::filesystem;

namespace {
fs::path from_utf8(std::string utf8) {
  std::replace(utf8.begin(), utf8.end(), '/', '\\');
  return fs::path(detail::to_wide(utf8));
}
}  // namespace

internal_path::internal_path(const char* utf8) : path_(from_utf8(utf8 ? utf8 : "")) {}
internal_path::internal_path(const std::string& utf8) : path_(from_utf8(utf8)) {}
internal_path::internal_path(const fs::path& wide) : path_(wide) {}

internal_path& internal_path::operator=(const char* utf8) {
  path_ = from_utf8(utf8 ? utf8 : "");
  return *this;
}

internal_path& internal_path::operator=(const std::string& utf8) {
  path_ = from_utf8(utf8);
  return *this;
}

internal_path internal_path::operator/(const std::string& name) const {
  // The name is converted like any UTF-8 input, so "a/b" appends two components.
  return internal_path(path_ / from_utf8(name));
}

internal_path internal_path::operator/(const char* name) const {
  return *this / std::string(name ? name : "");
}

internal_path internal_path::operator/(const internal_path& name) const {
  return internal_path(path_ / name.path_);
}

bool internal_path::operator==(const std::string& utf8) const {
  return path_ == from_utf8(utf8);
}

std::string internal_path::native_utf8() const {
  // make_preferred works on a copy, so the stored path keeps its separators.
  return detail::to_utf8(fs::path(path_).make_preferred().native());
}

std::string internal_path::leaf_utf8() const {
  return detail::to_utf8(path_.filename().native());
}

std::string internal_path::parent_utf8() const {
  return detail::to_utf8(path_.parent_path().native());
}

std::string internal_path::string_utf8() const { return detail::to_utf8(path_.native()); }

bool internal_path::exists() const { return fs::exists(path_); }
bool internal_path::is_directory() const { return fs::is_directory(path_); }
bool internal_path::is_regular_file() const { return fs::is_regular_file(path_); }
fs::file_time_type internal_path::last_write_time() const { return fs::last_write_time(path_); }
bool internal_path::create_directory() const { return fs::create_directory(path_); }

bool internal_path::remove() const {
  // A missing path gives false without calling fs::remove.
  if (!fs::exists(path_)) return false;
  return fs::remove(path_);
}

void internal_path::rename(const internal_path& to) const { fs::rename(path_, to.path_); }
// A relative path is resolved against the current directory.
internal_path internal_path::complete() const { return internal_path(fs::absolute(path_)); }

}  // namespace fileutil
}  // namespace qvell
