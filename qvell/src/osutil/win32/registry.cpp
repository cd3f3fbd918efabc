/*
 * Wraps the ANSI Win32 registry API. A path such as "HKEY_CURRENT_USER\Software\X" is split at its
 * root name and opened as a registry_key. A key closes its handle on destruction unless the handle
 * is a predefined root. Values are read into typed registry_value objects and written through
 * set_raw. On failure the functions print the error to standard error where they report it and
 * return an empty pointer, false or a registry_null_value.
 */
#include "qvell/osutil/win32/registry.h"

#include "qvell/osutil/win32/win32_error.h"

#include <cstring>
#include <iostream>

namespace qvell {
namespace osutil {
namespace win32 {

namespace {

const REGSAM read_access = KEY_READ;
const REGSAM write_access = KEY_READ | KEY_WRITE;
// Registry limits: key names 255 characters, value names 16383, plus the terminator.
const DWORD key_name_capacity = 256;
// Sized once for enumeration: every name the registry allows fits, so a too-long name needs no
// retry.
const DWORD value_name_capacity = 16384;
const DWORD environment_capacity = 260;

struct root_name {
  const char* name;
  HKEY key;
};

const root_name root_names[] = {
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKEY_USERS", HKEY_USERS},
};

void report(LONG code) { error_text(std::cerr, static_cast<DWORD>(code)); }

// Splits "ROOT\rest" at its first backslash; false when ROOT names no predefined key.
bool split_root(const std::string& path, HKEY& root, std::string& root_text, std::string& rest) {
  // For "HKEY_USERS\A\B" root_text is "HKEY_USERS" and rest is "A\B". Without a backslash the
  // whole path is the root and rest is empty. Matching is case-sensitive.
  const std::string::size_type slash = path.find('\\');
  root_text = path.substr(0, slash);
  rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  for (const root_name& r : root_names) {
    if (root_text == r.name) {
      root = r.key;
      return true;
    }
  }
  return false;
}

std::string last_element(const std::string& path) {
  const std::string::size_type slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Predefined handles must never be passed to RegCloseKey, so keys holding them are not owned.
bool is_root(HKEY key) {
  for (const root_name& r : root_names)
    if (key == r.key) return true;
  return false;
}

// The string before the first NUL, never reaching past the data the registry gave.
std::string bounded_string(const std::vector<char>& data) {
  const char* begin = data.data();
  const void* nul = std::memchr(begin, 0, data.size());
  const size_t length = nul ? static_cast<const char*>(nul) - begin : data.size();
  return std::string(begin, length);
}

// Each run of bytes up to a NUL is one string; a NUL right after another ends the list.
std::list<std::string> split_multi_string(const std::vector<char>& data) {
  // For "a\0b\0\0", the first pass takes "a" and continues because data[2] is 'b'. The second
  // takes "b" and stops because data[4] is NUL. Data without a final NUL still yields its last
  // run.
  std::list<std::string> result;
  // One lone NUL is how an empty list is stored.
  if (data.size() <= 1) return result;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = start;
    while (end < data.size() && data[end] != 0) ++end;
    result.push_back(std::string(data.data() + start, end - start));
    if (end + 1 >= data.size() || data[end + 1] == 0) break;
    start = end + 1;
  }
  return result;
}

std::string environment_value(const std::string& variable) {
  std::vector<char> buffer(environment_capacity);
  DWORD length = GetEnvironmentVariableA(variable.c_str(), buffer.data(),
                                         static_cast<DWORD>(buffer.size()));
  // On success the call returns the length without the terminator. When the buffer is too small it
  // returns the size needed with it. A 300-character value first returns 301, then 300 into the
  // larger buffer.
  if (length > buffer.size()) {
    // Longer than the first buffer: the answer is the size it needs.
    buffer.resize(length);
    length = GetEnvironmentVariableA(variable.c_str(), buffer.data(),
                                     static_cast<DWORD>(buffer.size()));
    // The value grew between the two calls.
    if (length >= buffer.size()) return std::string();
  }
  return std::string(buffer.data(), length);
}

}  // namespace

registry_value::~registry_value() = default;

registry_key::registry_key(HKEY handle, const std::string& name, bool owned)
    : handle_(handle), name_(name), owned_(owned && !is_root(handle)) {}

registry_key::~registry_key() {
  if (owned_ && handle_) RegCloseKey(handle_);
}

registry_key_ptr registry_key::open_path(std::string path, bool writable) {
  HKEY root;
  std::string root_text, rest;
  if (!split_root(path, root, root_text, rest)) return registry_key_ptr();
  // A temporary unowned key for the root, so open can use its handle without closing it.
  registry_key root_key(root, root_text, false);
  return open(root_key, rest, writable);
}

registry_key_ptr registry_key::open(const registry_key& parent, std::string sub_key,
                                    bool writable) {
  HKEY key = nullptr;
  const LONG rc = RegOpenKeyExA(parent.handle_, sub_key.c_str(), 0,
                                writable ? write_access : read_access, &key);
  if (rc != ERROR_SUCCESS) {
    report(rc);
    return registry_key_ptr();
  }
  return registry_key_ptr(new registry_key(key, last_element(sub_key)));
}

registry_key_ptr registry_key::create(const registry_key& parent, std::string sub_key,
                                      bool* created) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  const LONG rc = RegCreateKeyExA(parent.handle_, sub_key.c_str(), 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                  created ? &disposition : nullptr);
  if (rc != ERROR_SUCCESS) return registry_key_ptr();
  if (created) *created = disposition == REG_CREATED_NEW_KEY;
  return registry_key_ptr(new registry_key(key, last_element(sub_key)));
}

bool registry_key::remove(std::string path) {
  HKEY root;
  std::string root_text, rest;
  if (!split_root(path, root, root_text, rest)) return false;
  // RegDeleteKeyA deletes only a key without subkeys. Any other failure is printed as well.
  const LONG rc = RegDeleteKeyA(root, rest.c_str());
  if (rc != ERROR_SUCCESS) {
    report(rc);
    return false;
  }
  return true;
}

namespace {
bool set_raw(HKEY key, const std::string& name, DWORD type, const BYTE* data, DWORD size) {
  const LONG rc = RegSetValueExA(key, name.c_str(), 0, type, data, size);
  if (rc != ERROR_SUCCESS) {
    report(rc);
    return false;
  }
  return true;
}
}  // namespace

bool registry_key::set_string(std::string name, std::string value) {
  // The terminator is stored too, so readers that expect it find it.
  return set_raw(handle_, name, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
}

// Written in the machine's byte order, which REG_DWORD expects.
bool registry_key::set_dword(std::string name, DWORD value) {
  return set_raw(handle_, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                 sizeof(value));
}

bool registry_key::set_binary(std::string name, const BYTE* data, DWORD size) {
  return set_raw(handle_, name, REG_BINARY, data, size);
}

bool registry_key::set_string_array(std::string name, std::list<std::string> value) {
  // An empty string would end the list where it stands, and the entries after it would be
  // lost: such a list cannot be stored.
  for (const std::string& s : value)
    if (s.empty()) return false;
  std::string buffer;
  for (const std::string& s : value) {
    buffer += s;
    buffer += '\0';
  }
  // For {"a","b"} the stored bytes are "a\0b\0\0", five in all. An empty list stores a single NUL,
  // which split_multi_string reads back as an empty list.
  buffer += '\0';
  return set_raw(handle_, name, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(buffer.data()),
                 static_cast<DWORD>(buffer.size()));
}

registry_value_ptr registry_key::get_value(std::string name) {
  DWORD type = 0;
  DWORD size = 0;
  // The first query only learns the type and size. A missing value still yields an object, a
  // registry_null_value, not an empty pointer.
  if (RegQueryValueExA(handle_, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return registry_value_ptr(new registry_null_value);
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_BINARY:
    case REG_MULTI_SZ: {
      std::vector<char> data(size);
      DWORD read = size;
      // If the value grew since the size query this call fails, and the result is a null value.
      if (RegQueryValueExA(handle_, name.c_str(), nullptr, &type,
                           reinterpret_cast<BYTE*>(data.data()), &read) != ERROR_SUCCESS)
        return registry_value_ptr(new registry_null_value);
      // The value may have shrunk, so only the bytes actually read are kept.
      data.resize(read);
      if (type == REG_SZ) return registry_value_ptr(new registry_string_value(bounded_string(data)));
      if (type == REG_EXPAND_SZ)
        return registry_value_ptr(new registry_string_value(environment_value(bounded_string(data))));
      if (type == REG_MULTI_SZ)
        return registry_value_ptr(new registry_string_array_value(split_multi_string(data)));
      // At least one byte is allocated, so an empty binary value still gets a buffer.
      boost::shared_array<BYTE> bytes(new BYTE[data.size() ? data.size() : 1]);
      std::memcpy(bytes.get(), data.data(), data.size());
      return registry_value_ptr(new registry_binary_value(bytes));
    }
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
      BYTE bytes[4] = {0, 0, 0, 0};
      DWORD read = sizeof(bytes);
      // Any size other than four bytes is treated as unreadable.
      if (RegQueryValueExA(handle_, name.c_str(), nullptr, &type, bytes, &read) != ERROR_SUCCESS ||
          read != sizeof(bytes))
        return registry_value_ptr(new registry_null_value);
      // Big-endian bytes 12 34 56 78 become 78 56 34 12, which memcpy reads as 0x12345678.
      if (type == REG_DWORD_BIG_ENDIAN) {
        std::swap(bytes[0], bytes[3]);
        std::swap(bytes[1], bytes[2]);
      }
      DWORD value;
      std::memcpy(&value, bytes, sizeof(value));
      return registry_value_ptr(new registry_dword_value(value));
    }
    // Types not listed, such as REG_QWORD, read as null values.
    default:
      return registry_value_ptr(new registry_null_value);
  }
}

std::vector<registry_key_ptr> registry_key::subkeys() {
  std::vector<registry_key_ptr> result;
  std::vector<char> name(key_name_capacity);
  for (DWORD index = 0;; ++index) {
    // The length is in-out, so it must be reset before each call.
    DWORD length = static_cast<DWORD>(name.size());
    const LONG rc = RegEnumKeyExA(handle_, index, name.data(), &length, nullptr, nullptr,
                                  nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    // Enumeration stops at the first error after printing it, and returns the keys gathered so
    // far.
    if (rc != ERROR_SUCCESS) {
      report(rc);
      break;
    }
    // Each subkey is opened read-only. One that cannot be opened is printed and stays in the list
    // as an empty pointer.
    result.push_back(open(*this, std::string(name.data(), length), false));
  }
  return result;
}

std::vector<registry_value_ptr> registry_key::values() {
  std::vector<registry_value_ptr> result;
  std::vector<char> name(value_name_capacity);
  for (DWORD index = 0;; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    const LONG rc = RegEnumValueA(handle_, index, name.data(), &length, nullptr, nullptr,
                                  nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) {
      report(rc);
      break;
    }
    // get_value reads each value again by name, so a value changed during enumeration gives its
    // newer contents or a null value.
    result.push_back(get_value(std::string(name.data(), length)));
  }
  return result;
}

}  // namespace win32
}  // namespace osutil
}  // namespace qvell
