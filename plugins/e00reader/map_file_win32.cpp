#include "plugins/e00reader/map_file.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>

namespace e00 {

std::FILE* open_map_file(const char* path, std::string& why) {
  // Device names such as CON or COM1 open anywhere and wait for input; pipes do not stat as
  // regular files either.
  struct _stat64 st;
  if (_stat64(path, &st) != 0) {
    why = std::strerror(errno);
    return nullptr;
  }
  if ((st.st_mode & _S_IFMT) != _S_IFREG) {
    why = (st.st_mode & _S_IFMT) == _S_IFDIR ? "a folder" : "a device or a pipe";
    why += ", not a regular file";
    return nullptr;
  }
  std::FILE* file = std::fopen(path, "r");
  if (!file) why = std::strerror(errno);
  return file;
}

}  // namespace e00
