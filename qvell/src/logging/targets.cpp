#include "qvell/logging/standard_log_stream.h"
#include "qvell/logging/streambufs.h"
#include "qvell/logging/tee_log_target.h"

#include "qvell/logger_base.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iostream>

namespace qvell {

namespace {

// Whether a standard handle is a console, asked once per handle: the question is a round trip
// to the system that costs more than writing the line. One word holds the handle and, in its
// low bit (handle values are multiples of four), the answer.
std::atomic<std::uintptr_t> console_answers[2];  // standard output, standard error

bool is_console(HANDLE handle, std::atomic<std::uintptr_t>& answer) {
  const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(handle);
  const std::uintptr_t known = answer.load();
  if ((known & ~std::uintptr_t(1)) == value) return known & 1;
  DWORD mode;
  const bool console = GetConsoleMode(handle, &mode) != 0;
  answer = value | (console ? 1 : 0);
  return console;
}

void write_handle(HANDLE handle, std::atomic<std::uintptr_t>& answer, const std::string& text) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  const DWORD size = static_cast<DWORD>(text.size());
  // Redirected to a pipe or a file, the console call fails. A handle value that has come to
  // stand for the other kind of handle is asked about again.
  if (is_console(handle, answer)) {
    if (WriteConsoleA(handle, text.data(), size, &written, nullptr)) return;
    answer = 0;
    if (!is_console(handle, answer)) WriteFile(handle, text.data(), size, &written, nullptr);
    return;
  }
  if (WriteFile(handle, text.data(), size, &written, nullptr)) return;
  answer = 0;
  if (is_console(handle, answer)) WriteConsoleA(handle, text.data(), size, &written, nullptr);
}

}  // namespace

void standard_log_stream::write_message(log_message& message) {
  // One write per line, so that lines from several threads do not interleave.
  const std::string text = "[" + message.labels + "] " + message.text + "\n";
  const bool output = message.level >= log_info;
  write_handle(GetStdHandle(output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE), console_answers[output ? 0 : 1],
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
