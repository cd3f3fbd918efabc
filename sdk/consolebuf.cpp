#include "sdk/consolebuf.h"

#include "sdk/consolebuf_backend.h"

#include <cstdlib>
#include <ios>
#include <iostream>
#include <new>

namespace qvell {

consolebuf::consolebuf(console_handle handle, std::uint16_t attribute)
    : handle_(handle), attribute_(attribute) {}

consolebuf::~consolebuf() = default;

consolebuf::int_type consolebuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return 0;
  if (attribute_ != 0) console_backend::set_attribute(handle_, attribute_);
  console_backend::write_byte(handle_, traits_type::to_char_type(c));
  if (attribute_ != 0) console_backend::set_attribute(handle_, console_attribute_after);
  return c;
}

std::streamsize consolebuf::xsputn(const char_type* text, std::streamsize n) {
  if (n <= 0) return 0;
  if (attribute_ != 0) console_backend::set_attribute(handle_, attribute_);
  const bool written = console_backend::write_text(handle_, text, static_cast<std::size_t>(n));
  if (attribute_ != 0) console_backend::set_attribute(handle_, console_attribute_after);
  return written ? n : 0;
}

int consolebuf::sync() { return console_backend::flush(handle_); }

// ---- The process-wide installation ----

namespace {

// Marks the ios_base word slot of std::clog that holds the shared record. The layout version
// is part of the mark: files built with another layout keep a record of their own. It fits a
// 32-bit long (Windows).
constexpr long record_mark = 0x5A434201;

// The shared record: plain data in memory of the C runtime, so that it outlives the file that
// made it.
struct shared_record {
  std::streambuf* before;             // what std::clog had before the first installation
  console_installation::link* first;  // live installations, newest first
};

// The slot holding the record, or -1. Every index handed out so far lies below a fresh one.
int find_record_slot() {
  const int top = std::ios_base::xalloc();
  for (int i = 0; i < top; ++i)
    if (std::clog.iword(i) == record_mark) return i;
  return -1;
}

shared_record* record_in(int slot) { return static_cast<shared_record*>(std::clog.pword(slot)); }

}  // namespace

// Runs while a plug-in file loads: nothing may throw out of it.
console_installation::console_installation() {
  int slot = find_record_slot();
  shared_record* record = nullptr;
  if (slot >= 0) {
    record = record_in(slot);
  } else {
    record = static_cast<shared_record*>(std::malloc(sizeof(shared_record)));
    if (!record) return;
    *record = {std::clog.rdbuf(), nullptr};
    slot = std::ios_base::xalloc();
    std::clog.pword(slot) = record;
    std::clog.iword(slot) = record_mark;
  }
  buffer_ = new (std::nothrow) consolebuf(console_backend::open_process_console(record->before), 0);
  if (!buffer_) {
    if (!record->first) {
      std::clog.iword(slot) = 0;
      std::clog.pword(slot) = nullptr;
      std::free(record);
    }
    return;
  }
  link_ = {record->first, nullptr, buffer_};
  if (record->first) record->first->prev = &link_;
  record->first = &link_;
  if (!link_.next) std::clog.rdbuf(buffer_);
}

console_installation::~console_installation() {
  if (!buffer_) return;
  const int slot = find_record_slot();
  if (slot >= 0) {
    shared_record* record = record_in(slot);
    if (link_.prev)
      link_.prev->next = link_.next;
    else
      record->first = link_.next;
    if (link_.next) link_.next->prev = link_.prev;
    if (std::clog.rdbuf() == buffer_)
      std::clog.rdbuf(record->first ? record->first->buffer : record->before);
    if (!record->first) {
      std::clog.iword(slot) = 0;
      std::clog.pword(slot) = nullptr;
      std::free(record);
    }
  } else if (std::clog.rdbuf() == buffer_) {
    // The record was wiped (copyfmt on std::clog): never leave std::clog on a dead buffer.
    std::clog.rdbuf(nullptr);
  }
  delete buffer_;
}

}  // namespace qvell
