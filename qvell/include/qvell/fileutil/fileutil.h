#pragma once
// What a program needs from the file system at start: its executable's and product's folders,
// the shared application-data folder, its user and host, and its settings files.
#include "qvell/export.h"
#include "qvell/fileutil/internal_path.h"

#include <map>
#include <stdexcept>
#include <string>

namespace qvell {
namespace fileutil {

class QVELL_API IO_Error : public std::runtime_error {
public:
  explicit IO_Error(const std::string& what) : std::runtime_error(what) {}
};

class QVELL_API settings_unavailable_error : public std::runtime_error {
public:
  explicit settings_unavailable_error(const std::string& what) : std::runtime_error(what) {}
};

typedef std::map<std::string, std::string> settings_map;

// Lines of key, separator and value; a line without "=" is ignored whatever the separators;
// runs of separators count as one; a key given twice keeps its first value. The file is
// located with find_product_file. Throws settings_unavailable_error when it cannot be opened.
QVELL_API settings_map& read_settings(settings_map& result, std::string file,
                                      std::string separators);

// Appends the whole file to text. Throws IO_Error.
QVELL_API void read_file(std::string file, std::string& text);

// Beside the executable, else in the product folder "../ostrafel" next to the executable's
// folder (whether it exists there or not). Throws std::runtime_error when the executable's
// path is unavailable.
QVELL_API internal_path find_product_file(internal_path name);

// The "Common AppData" folder, with folder and application below it (created where missing)
// when both are given; the current directory when the system names no such folder.
QVELL_API internal_path common_app_data_dir(std::string folder, std::string application);

// The executable's folder, cached for the process. A non-empty option other than "reset"
// overrides it; "reset" drops the override.
QVELL_API internal_path executable_dir(std::string option = std::string());

// Never fail: "invalid-user-name" / "invalid-host-name" when the system will not tell.
QVELL_API std::string get_user_name();
QVELL_API std::string get_host_name();

}  // namespace fileutil
}  // namespace qvell
