#pragma once
// Registry keys and typed registry values. Names and strings are in the system code page
// (the ANSI registry functions). Failures answer an empty pointer, a null value or false and
// leave the error text on std::cerr; nothing is thrown.
#include "qvell/export.h"

#include <windows.h>

#include <boost/shared_array.hpp>
#include <boost/shared_ptr.hpp>
#include <list>
#include <string>
#include <vector>

namespace qvell {
namespace osutil {
namespace win32 {

// Users tell the kinds apart by their dynamic type.
struct QVELL_API registry_value {
  virtual ~registry_value();
};

// A missing value, a failed read or a type the library does not handle.
struct QVELL_API registry_null_value : registry_value {};

struct QVELL_API registry_dword_value : registry_value {
  explicit registry_dword_value(DWORD v) : value(v) {}
  DWORD value;
};

// The length is not kept: the reader knows what it stored.
struct QVELL_API registry_binary_value : registry_value {
  explicit registry_binary_value(boost::shared_array<BYTE> d) : data(d) {}
  boost::shared_array<BYTE> data;
};

struct QVELL_API registry_string_value : registry_value {
  explicit registry_string_value(const std::string& v) : value(v) {}
  std::string value;
};

struct QVELL_API registry_string_array_value : registry_value {
  explicit registry_string_array_value(const std::list<std::string>& v) : value(v) {}
  std::list<std::string> value;
};

typedef boost::shared_ptr<registry_value> registry_value_ptr;

class registry_key;
typedef boost::shared_ptr<registry_key> registry_key_ptr;

class QVELL_API registry_key {
public:
  // Takes ownership of the handle unless it is one of the predefined root keys.
  registry_key(HKEY handle, const std::string& name, bool owned = true);
  ~registry_key();
  registry_key(const registry_key&) = delete;
  registry_key& operator=(const registry_key&) = delete;

  // path: a root name ("HKEY_CURRENT_USER", ...), a backslash and the sub-key path.
  static registry_key_ptr open_path(std::string path, bool writable);
  static registry_key_ptr open(const registry_key& parent, std::string sub_key, bool writable);
  // Silent on failure; *created tells whether the key is new (created may be null).
  static registry_key_ptr create(const registry_key& parent, std::string sub_key,
                                 bool* created);
  // Deletes the key at the full path; it must have no sub-keys.
  static bool remove(std::string path);

  bool set_string(std::string name, std::string value);
  bool set_dword(std::string name, DWORD value);
  bool set_binary(std::string name, const BYTE* data, DWORD size);
  bool set_string_array(std::string name, std::list<std::string> value);

  registry_value_ptr get_value(std::string name);

  std::vector<registry_key_ptr> subkeys();
  // In enumeration order, without their names.
  std::vector<registry_value_ptr> values();

  HKEY handle() const { return handle_; }
  const std::string& name() const { return name_; }

private:
  HKEY handle_;
  std::string name_;
  bool owned_;
};

}  // namespace win32
}  // namespace osutil
}  // namespace qvell
