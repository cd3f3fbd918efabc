#pragma once
// A program's identity from its product-information file ("info.ini", found as
// fileutil::find_product_file finds it) and the header that opens every restarted log file.
#include "qvell/export.h"

#include <string>

namespace qvell {

// Fills the strings from the keys "ProductVersion", "purpose" and "maturity" (matched
// exactly); a string whose key is missing keeps what it held; a later line wins. A missing
// file is reported on std::cerr.
QVELL_API void load_version_info(std::string& version, std::string& purpose,
                                 std::string& maturity, std::string file);

// Writes the title, the version lines, the process id, user, host, system and the local time
// (from the library's time source) to std::clog.
QVELL_API void print_application_header(std::string title, std::string file);

}  // namespace qvell
