#pragma once
// The console stream buffer: what plug-ins write to std::clog reaches the host process's
// console at once, with UTF-8 text shown correctly.
//
// On Windows the buffer writes to a console output handle (texts as UTF-16 with
// WriteConsoleW). On POSIX systems, where there is no such console, it passes the same UTF-8
// bytes on to the stream buffer that std::clog had before it was installed (standard error by
// default, the host simulator's capture in tests); text attributes have no effect there.
#include <cstdint>
#include <streambuf>

namespace qvell {

// Where a console buffer writes: the console output HANDLE on Windows; on POSIX the
// std::streambuf that the text is passed on to. A null handle writes nothing.
using console_handle = void*;

// The attribute that a coloured buffer leaves the console at: bright cyan (foreground blue,
// green and intensity).
constexpr std::uint16_t console_attribute_after = 11;

// A stream buffer without a put area: every write reaches the console at once.
class consolebuf : public std::basic_streambuf<char> {
 public:
  // attribute 0 leaves the console's colours alone. std::clog is not touched.
  consolebuf(console_handle handle, std::uint16_t attribute);
  ~consolebuf() override;

  console_handle handle() const { return handle_; }
  std::uint16_t attribute() const { return attribute_; }

 protected:
  // A single byte is written as it is (in the console's code page on Windows).
  int_type overflow(int_type c) override;
  // The text is UTF-8; all n bytes are taken after a successful write, none after a failed one.
  std::streamsize xsputn(const char_type* text, std::streamsize n) override;
  // Passes a flush on to a POSIX target; a console has nothing to flush.
  int sync() override;

 private:
  console_handle handle_;
  std::uint16_t attribute_;
};

// Installs a console buffer into std::clog for the lifetime of the object; one object lives in
// every plug-in file that carries the console (the static in consolebuf_instance.cpp, linked in
// through the zelsdk_console library).
//
// Every plug-in file holds its own copy of this code, so plain statics are not shared. The
// installations of one process therefore meet on std::clog itself, one object in the shared
// C++ runtime: a record in one of its ios_base word slots keeps the stream buffer that
// std::clog had before the first installation and the list of live installations. std::clog
// gets a console buffer once, however many files load; when the file whose buffer is in
// std::clog unloads, the buffer of another live file takes its place, and the last one to
// unload puts the earlier buffer back. A buffer that someone else put into std::clog after the
// installation is left alone.
class console_installation {
 public:
  console_installation();
  ~console_installation();
  console_installation(const console_installation&) = delete;
  console_installation& operator=(const console_installation&) = delete;

  // Null when the installation failed (no memory for the shared record).
  consolebuf* buffer() const { return buffer_; }

  // One live installation in the shared list; plain data, read by every copy of this code.
  struct link {
    link* next;
    link* prev;
    std::streambuf* buffer;
  };

 private:
  link link_{};
  consolebuf* buffer_ = nullptr;
};

}  // namespace qvell
