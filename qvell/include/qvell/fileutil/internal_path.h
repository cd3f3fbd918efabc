#pragma once
// A path that holds any Unicode name (UTF-16 inside, native separators) while the library's
// interfaces speak UTF-8. File-system errors pass through as std::filesystem exceptions.
#include "qvell/export.h"

#include <filesystem>
#include <string>

namespace qvell {
namespace fileutil {

class QVELL_API internal_path {
public:
  internal_path() = default;
  // From UTF-8; the generic separator "/" becomes the native backslash.
  internal_path(const char* utf8);
  internal_path(const std::string& utf8);
  internal_path(const std::filesystem::path& wide);

  internal_path& operator=(const char* utf8);
  internal_path& operator=(const std::string& utf8);

  // The path with the UTF-8 name as a further element.
  internal_path operator/(const std::string& name) const;
  internal_path operator/(const char* name) const;
  internal_path operator/(const internal_path& name) const;

  bool operator==(const std::string& utf8) const;
  bool operator==(const char* utf8) const { return *this == std::string(utf8); }
  bool operator==(const internal_path& other) const { return path_ == other.path_; }
  bool operator!=(const internal_path& other) const { return !(*this == other); }

  // The native form, as used to open files.
  std::string native_utf8() const;
  // The last element.
  std::string leaf_utf8() const;
  std::string parent_utf8() const;
  // The stored string as it is.
  std::string string_utf8() const;

  internal_path parent() const { return internal_path(path_.parent_path()); }
  const std::filesystem::path& wide() const { return path_; }
  bool empty() const { return path_.empty(); }

  bool exists() const;
  bool is_directory() const;
  bool is_regular_file() const;
  std::filesystem::file_time_type last_write_time() const;
  bool create_directory() const;
  // Only when it exists; answers whether something was removed.
  bool remove() const;
  void rename(const internal_path& to) const;
  internal_path complete() const;

private:
  std::filesystem::path path_;
};

}  // namespace fileutil
}  // namespace qvell
