#include "qvell/logging/standard_log_stream.h"
#include "qvell/logging/streambufs.h"
#include "qvell/logging/tee_log_target.h"

#include "qvell/logger_base.h"

#include <windows.h>

#include <algorithm>
#include <iostream>

namespace qvell {

namespace {

void write_handle(HANDLE handle, const std::string& text) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  DWORD mode;
  DWORD written = 0;
  if (GetConsoleMode(handle, &mode)) {
    WriteConsoleA(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  } else {
    // Redirected to a pipe or a file: the console call would fail there.
    WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

}  // namespace

void standard_log_stream::write_message(log_message& message) {
  // One write per line, so that lines from several threads do not interleave.
  const std::string text = "[" + message.labels + "] " + message.text + "\n";
  write_handle(GetStdHandle(message.level >= log_info ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE),
               text);
}

void tee_log_target::write_message(log_message& message) {
  if (first_) first_->write_message(message);
  if (second_) second_->write_message(message);
}

int teebuf::overflow(int c) {
  if (c == traits_type::eof()) return 0;
  first_->sputc(static_cast<char>(c));
  second_->sputc(static_cast<char>(c));
  return c;
}

std::streamsize teebuf::xsputn(const char* s, std::streamsize n) {
  return std::min(first_->sputn(s, n), second_->sputn(s, n));
}

int teebuf::sync() {
  const int first = first_->pubsync();
  const int second = second_->pubsync();
  return first == -1 || second == -1 ? -1 : 0;
}

int nullbuf::overflow(int c) { return c == traits_type::eof() ? 0 : c; }

std::streamsize nullbuf::xsputn(const char*, std::streamsize n) { return n; }

null_standard_streams::null_standard_streams() {
  saved_[0] = std::cout.rdbuf(&buffers_[0]);
  saved_[1] = std::clog.rdbuf(&buffers_[1]);
  saved_[2] = std::cerr.rdbuf(&buffers_[2]);
}

null_standard_streams::~null_standard_streams() {
  std::cout.rdbuf(saved_[0]);
  std::clog.rdbuf(saved_[1]);
  std::cerr.rdbuf(saved_[2]);
}

}  // namespace qvell
