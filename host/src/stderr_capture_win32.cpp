// Windows: standard error goes into a temporary file, read back through a handle of its own,
// so that nothing a plug-in writes can block (a pipe that nobody reads would) and lines keep
// their order. The file is deleted when the process ends.
#include "stderr_capture.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace zelhost::stderr_capture {
namespace {

HANDLE reader = INVALID_HANDLE_VALUE;
int original = -1;

}  // namespace

void start() {
  if (reader != INVALID_HANDLE_VALUE) return;
  wchar_t folder[MAX_PATH], path[MAX_PATH];
  if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"zel", 0, path)) return;
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE writer = CreateFileW(path, GENERIC_WRITE, share, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (writer == INVALID_HANDLE_VALUE) return;
  HANDLE read = CreateFileW(path, GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(writer), _O_BINARY);
  if (read == INVALID_HANDLE_VALUE || fd < 0) {
    if (read != INVALID_HANDLE_VALUE) CloseHandle(read);
    if (fd < 0) CloseHandle(writer); else _close(fd);
    return;
  }
  std::fflush(stderr);
  original = _dup(2);
  if (original >= 0) _setmode(original, _O_BINARY);
  _dup2(fd, 2);
  _close(fd);
  // Lines as they are written, without a carriage return put in front of each line feed.
  _setmode(2, _O_BINARY);
  SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(2)));
  reader = read;
}

void drain(std::string& text) {
  if (reader == INVALID_HANDLE_VALUE) return;
  std::fflush(stderr);
  char chunk[4096];
  DWORD n = 0;
  while (ReadFile(reader, chunk, sizeof chunk, &n, nullptr) && n > 0) text.append(chunk, n);
}

void write_original(const char* text, std::size_t n) {
  if (reader == INVALID_HANDLE_VALUE) {
    std::fwrite(text, 1, n, stderr);
    return;
  }
  if (original >= 0) _write(original, text, static_cast<unsigned>(n));
}

void* original_handle() {
  if (original >= 0) return reinterpret_cast<HANDLE>(_get_osfhandle(original));
  return GetStdHandle(STD_ERROR_HANDLE);
}

}  // namespace zelhost::stderr_capture
