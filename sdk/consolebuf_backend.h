#pragma once
// The platform half of the console stream buffer: consolebuf_win32.cpp writes to the Windows
// console, consolebuf_posix.cpp to the stream buffer that std::clog had before. CMake picks one.
#include "sdk/consolebuf.h"

#include <cstddef>
#include <cstdint>
#include <streambuf>

namespace qvell::console_backend {

// The handle of the process-wide buffer; before is the buffer std::clog had until then.
console_handle open_process_console(std::streambuf* before);
void set_attribute(console_handle handle, std::uint16_t attribute);
void write_byte(console_handle handle, char c);
// text holds n bytes of UTF-8; true when all of it was written.
bool write_text(console_handle handle, const char* text, std::size_t n);
// 0 on success, -1 on failure, as std::streambuf::sync answers.
int flush(console_handle handle);

}  // namespace qvell::console_backend
