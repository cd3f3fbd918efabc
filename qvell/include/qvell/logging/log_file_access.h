#pragma once
// Access rights on log files that several processes of the product write.
#include "qvell/export.h"

#include <windows.h>

#include <string>

namespace qvell {

// Lets the other processes of the product (any signed-in account, the service accounts
// included) read and write the file, and nothing more: no deletion, no change of owner or
// rights. The name is kept for existing callers. Failures go to std::cerr.
QVELL_API void grant_everyone_full_access(std::string file);

// The access list with that entry set in it (replacing the group's own entries, keeping all
// others). Answers the Windows error code; free *merged with LocalFree.
QVELL_API DWORD merge_log_file_access(PACL existing, PACL* merged);

}  // namespace qvell
