#include "plugins/e00reader/map_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

namespace e00 {

namespace {

// The C library's words for the usual failures, as the POSIX build gives them.
const char* reason(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return std::strerror(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::strerror(EACCES);
    case ERROR_TOO_MANY_OPEN_FILES:
      return std::strerror(EMFILE);
    default:
      return std::strerror(EIO);
  }
}

const char* kind_of(HANDLE file) {
  switch (GetFileType(file)) {
    case FILE_TYPE_CHAR: return "a device";
    case FILE_TYPE_PIPE: return "a pipe";
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION info;
      if (GetFileInformationByHandle(file, &info) &&
          (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return "a folder";
      return nullptr;
    }
    default: return "something else";
  }
}

}  // namespace

std::FILE* open_map_file(const char* path, std::string& why) {
  // Opening a device (COM1) or a pipe does not wait; reading it would. The type is checked on
  // what was opened, so nothing can be swapped in between; a folder opens only with backup
  // semantics, so that it is named as one.
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    why = reason(GetLastError());
    return nullptr;
  }
  if (const char* kind = kind_of(file)) {
    why = std::string(kind) + ", not a regular file";
    CloseHandle(file);
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_TEXT);
  if (fd < 0) {
    why = std::strerror(errno);
    CloseHandle(file);
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "r");
  if (!stream) {
    why = std::strerror(errno);
    _close(fd);
  }
  return stream;
}

}  // namespace e00
