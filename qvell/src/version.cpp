/*
 * Reads product information from a key=value file and prints a start-up header. load_version_info
 * parses the file itself, splitting lines at runs of '=', while print_application_header reads it
 * through fileutil::read_settings and adds process id, user, host, OS version and local time,
 * writing everything to std::clog at once.
 */
#include "qvell/version.h"

#include "fileutil/wide_text.h"
#include "qvell/fileutil/fileutil.h"
#include "qvell/osutil/win32/system_info.h"
#include "qvell/xtime.h"

#include <windows.h>

#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace qvell {

namespace {

const char* const version_key = "ProductVersion";
const char* const purpose_key = "purpose";
const char* const maturity_key = "maturity";
const char* const rule = "==============================\n";
const size_t ctime_capacity = 26;
const char* const utf8_byte_order_mark = "\xEF\xBB\xBF";

// A missing key yields an empty string.
std::string value_of(const fileutil::settings_map& settings, const char* key) {
  const fileutil::settings_map::const_iterator found = settings.find(key);
  return found == settings.end() ? std::string() : found->second;
}

// The local time as the runtime's ctime writes it, line end included.
std::string ctime_text(const xtime& t) {
  const __time64_t seconds = t.sec;
  char buffer[ctime_capacity];
  // On failure only a line end is returned, so the Time line of the header still ends properly.
  if (_ctime64_s(buffer, sizeof(buffer), &seconds) != 0) return "\n";
  return buffer;
}

}  // namespace

void load_version_info(std::string& version, std::string& purpose, std::string& maturity,
                       std::string file) {
  // Binary mode hands the bytes to detail::text_line without line-end translation.
  std::ifstream in(fileutil::find_product_file(fileutil::internal_path(file)).wide(),
                   std::ios::binary);
  if (!in) {
    std::cerr << "Unable to open " << file << " containing product information" << std::endl;
    // The output strings keep whatever values they had.
    return;
  }
  std::string line;
  bool first = true;
  while (detail::text_line(in, line)) {
    // Editors that save UTF-8 may put a byte-order mark in front of the first key, as
    // read_settings knows.
    if (first && line.compare(0, 3, utf8_byte_order_mark) == 0) line.erase(0, 3);
    first = false;
    std::vector<std::string> tokens;
    // Leading '=' are skipped and each run of '=' separates tokens: "ProductVersion==1.2=x" gives
    // "ProductVersion", "1.2" and "x", and the third token is ignored.
    std::string::size_type start = line.find_first_not_of('=');
    while (start != std::string::npos) {
      const std::string::size_type end = line.find('=', start);
      tokens.push_back(line.substr(start, end == std::string::npos ? end : end - start));
      start = end == std::string::npos ? end : line.find_first_not_of('=', end);
    }
    if (tokens.empty()) continue;
    // A known key without a value clears its field; unknown keys are skipped, and a later line for
    // the same key wins.
    const std::string value = tokens.size() > 1 ? tokens[1] : std::string();
    if (tokens[0] == version_key) version = value;
    else if (tokens[0] == purpose_key) purpose = value;
    else if (tokens[0] == maturity_key) maturity = value;
  }
}

void print_application_header(std::string title, std::string file) {
  std::ostringstream header;
  if (!title.empty()) header << rule << title << "\n";
  header << rule << "\n";
  try {
    fileutil::settings_map settings;
    // Only a settings_unavailable_error is caught here; any other exception passes to the caller.
    fileutil::read_settings(settings, file, "=");
    // The Version line is written even when the key is missing, then with an empty value.
    header << "Version: " << value_of(settings, version_key) << "\n";
    const std::string purpose = value_of(settings, purpose_key);
    if (!purpose.empty()) header << "Purpose: " << purpose << "\n";
    const std::string maturity = value_of(settings, maturity_key);
    if (!maturity.empty()) header << "Maturity: " << maturity << "\n";
  } catch (const fileutil::settings_unavailable_error&) {
    header << "Version information unavailable.\n";
  }
  header << "PID: " << GetCurrentProcessId() << "\nUser: " << fileutil::get_user_name()
         << "\nHost: " << fileutil::get_host_name()
         << "\nOS: " << osutil::win32::os_version_text() << "\nTime: " << ctime_text(xtime_get())
         << "\n";
  // One write, so that a logger that took over std::clog sees whole lines in a row.
  std::clog << header.str();
  std::clog.flush();
}

}  // namespace qvell
