// POSIX: no console to open; the text goes on, byte for byte, to the stream buffer that
// std::clog had before (standard error, or a test's capture). There are no colours.
#include "sdk/consolebuf_backend.h"

namespace qvell::console_backend {
namespace {

std::streambuf* target(console_handle handle) { return static_cast<std::streambuf*>(handle); }

}  // namespace

console_handle open_process_console(std::streambuf* before) { return before; }

void set_attribute(console_handle, std::uint16_t) {}

void write_byte(console_handle handle, char c) {
  if (handle) target(handle)->sputc(c);
}

bool write_text(console_handle handle, const char* text, std::size_t n) {
  if (!handle) return false;
  return target(handle)->sputn(text, static_cast<std::streamsize>(n)) ==
         static_cast<std::streamsize>(n);
}

int flush(console_handle handle) { return handle ? target(handle)->pubsync() : 0; }

}  // namespace qvell::console_backend
