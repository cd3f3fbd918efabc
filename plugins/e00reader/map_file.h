#pragma once
// Opening the file a map is read from. Only a regular file is read: a device, a pipe or a
// folder named in the reader's parameter would hold the host's thread (for ever, for /dev/zero
// or a pipe nobody writes to) or mean nothing as a map.
#include <cstdio>
#include <string>

namespace e00 {

// The file open for reading, or null; then why tells the reason: what the path names when it is
// not a regular file, else the system's reason.
std::FILE* open_map_file(const char* path, std::string& why);

}  // namespace e00
