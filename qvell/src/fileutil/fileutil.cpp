/*
 * Locates and reads the product's text files and finds system folders and names on Windows. Files
 * are looked up beside the executable first, then in a product folder next to it. Settings files
 * become key and value pairs, and whole files come back with LF line ends. The Common AppData
 * folder is read from the registry. The executable's folder is cached in a function-local static
 * that callers can override or reset.
 */
#include "qvell/fileutil/fileutil.h"

#include "qvell/osutil/win32/registry.h"
#include "qvell/osutil/win32/win32_error.h"
#include "wide_text.h"

#include <windows.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace qvell {
namespace fileutil {

namespace fs = std::filesystem;

namespace {

const char* const shell_folders_key =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\explorer\\Shell Folders";
const char* const common_app_data_value = "Common AppData";
const char* const product_folder = "../ostrafel";
const char* const reset_option = "reset";
const char* const executable_path_error = "Couldn't get executable path";
const DWORD module_path_capacity = 1024;
const size_t read_chunk = 4096;
const int name_attempts = 8;
const char* const utf8_byte_order_mark = "\xEF\xBB\xBF";

// The executable's full path; throws when the system will not tell (or it does not fit).
fs::path executable_path() {
  std::vector<wchar_t> buffer(module_path_capacity);
  const DWORD length =
      GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  // A result equal to the capacity means the path was cut to fit, for example 1024 characters of a
  // longer path, so it is refused like a failure.
  if (length == 0 || length >= buffer.size()) throw std::runtime_error(executable_path_error);
  return fs::path(std::wstring(buffer.data(), length));
}

void split_tokens(const std::string& line, const std::string& separators,
                  std::vector<std::string>& tokens) {
  tokens.clear();
  // Runs of separator characters split the line and are dropped: with separators " =", the line "
  // key = value" gives key and value.
  std::string::size_type start = line.find_first_not_of(separators);
  while (start != std::string::npos) {
    const std::string::size_type end = line.find_first_of(separators, start);
    tokens.push_back(line.substr(start, end == std::string::npos ? end : end - start));
    start = end == std::string::npos ? end : line.find_first_not_of(separators, end);
  }
}

// Grows the buffer as long as the call says it is too small.
template <typename Call>
std::string system_name(Call call, DWORD too_small, const char* fallback) {
  std::vector<wchar_t> buffer(16);
  for (int attempt = 0; attempt < name_attempts; ++attempt) {
    DWORD size = static_cast<DWORD>(buffer.size());
    if (call(buffer.data(), &size)) {
      // Some calls count the terminating NUL in size and some do not: a user name "ann" comes back
      // as size 4 and its NUL is popped, while a computer name comes back as 3.
      buffer.resize(std::min<size_t>(size, buffer.size()));
      std::wstring name(buffer.begin(), buffer.end());
      if (!name.empty() && name.back() == L'\0') name.pop_back();
      return detail::to_utf8(name);
    }
    // Only a too-small error with a larger required size retries. Any other failure, a size that
    // did not grow, or eight failed attempts give the fallback.
    if (GetLastError() != too_small || size <= buffer.size()) break;
    buffer.resize(size);
  }
  return fallback;
}

}  // namespace

settings_map& read_settings(settings_map& result, std::string file, std::string separators) {
  const internal_path located = find_product_file(internal_path(file));
  std::ifstream in(located.wide(), std::ios::binary);
  if (!in) throw settings_unavailable_error("Unable to open ini file '" + file + "'");
  result.clear();
  std::string line;
  std::vector<std::string> tokens;
  for (bool first = true; detail::text_line(in, line); first = false) {
    // Editors that save UTF-8 may put a byte-order mark in front of the first key.
    if (first && line.compare(0, 3, utf8_byte_order_mark) == 0) line.erase(0, 3);
    // Lines without '=' are skipped. Of the tokens only the first two count, and a key with
    // nothing after it maps to an empty string.
    if (line.find('=') == std::string::npos) continue;
    split_tokens(line, separators, tokens);
    if (tokens.empty()) continue;
    result.insert(std::make_pair(tokens[0], tokens.size() > 1 ? tokens[1] : std::string()));
  }
  return result;
}

void read_file(std::string file, std::string& text) {
  std::ifstream in(internal_path(file).wide(), std::ios::binary);
  if (!in) throw IO_Error("Could not open: " + file);
  std::vector<char> buffer(read_chunk);
  std::string content;
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size() - 1));
    // Every byte read counts, NUL and 0x1A bytes included.
    content.append(buffer.data(), static_cast<size_t>(in.gcount()));
    if (in.bad()) {
      std::ostringstream error;
      osutil::win32::error_text(error, GetLastError());
      throw IO_Error(error.str());
    }
  }
  // The converted text is appended, so the caller's text keeps what it already held.
  text += detail::lf_line_ends(content);
}

internal_path find_product_file(internal_path name) {
  const fs::path directory = executable_path().parent_path();
  const internal_path beside(directory / name.wide());
  if (beside.exists()) return beside;
  // The fallback path is returned without checking that it exists.
  return internal_path(directory) / product_folder / name;
}

internal_path common_app_data_dir(std::string folder, std::string application) {
  std::string value;
  if (osutil::win32::registry_key_ptr key =
          osutil::win32::registry_key::open_path(shell_folders_key, false)) {
    osutil::win32::registry_value_ptr v = key->get_value(common_app_data_value);
    if (auto* s = dynamic_cast<osutil::win32::registry_string_value*>(v.get())) value = s->value;
  }
  // A missing key, or a value that is not a string, falls back to the current directory.
  if (value.empty()) return internal_path(fs::current_path());
  internal_path path{fs::path(detail::ansi_to_wide(value))};
  // The two subfolders are made only when both names are given; a failure to make them throws from
  // the filesystem call.
  if (!folder.empty() && !application.empty()) {
    path = path / folder;
    if (!path.is_directory()) path.create_directory();
    path = path / application;
    if (!path.is_directory()) path.create_directory();
  }
  return path;
}

internal_path executable_dir(std::string option) {
  static internal_path cached;
  // A non-empty option other than "reset" replaces the cache, and "reset" recomputes it from the
  // executable. An empty option returns the cache, filling it on first use.
  const bool reset = option == reset_option;
  if (!option.empty() && !reset) {
    cached = option;
    return cached;
  }
  if (!cached.empty() && !reset) return cached;
  cached = internal_path(executable_path().parent_path());
  return cached;
}

std::string get_user_name() {
  return system_name([](wchar_t* b, DWORD* s) { return GetUserNameW(b, s) != 0; },
                     ERROR_INSUFFICIENT_BUFFER, "invalid-user-name");
}

std::string get_host_name() {
  return system_name([](wchar_t* b, DWORD* s) { return GetComputerNameW(b, s) != 0; },
                     ERROR_BUFFER_OVERFLOW, "invalid-host-name");
}

}  // namespace fileutil
}  // namespace qvell
