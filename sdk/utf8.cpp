#include "sdk/utf8.h"

#include <array>

namespace utf8 {
namespace {

using byte = unsigned char;

// A lead byte with n continuation bytes contributes its bits below thresholds[n]; lead_marks[n]
// is the lead of such a sequence.
constexpr std::array<byte, 7> thresholds = {0x80, 0x20, 0x10, 0x08, 0x04, 0x02, 0x00};
constexpr std::array<byte, 6> lead_marks = {0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

// Beyond three continuation bytes (and beyond U+10FFFF) there is no Unicode character.
constexpr int max_continuation = 3;
constexpr code_point max_code_point = 0x10FFFF;

// Sequence length by the counting rule: 1, or 1 + the run of 1 bits from bit 6 downward.
constexpr std::array<byte, 256> make_counting_lengths() {
  std::array<byte, 256> table{};
  for (int b = 0; b < 256; ++b) {
    byte n = 1;
    if (b >= 0x80)
      for (int bit = 0x40; bit != 0 && (b & bit) != 0; bit >>= 1) ++n;
    table[b] = n;
  }
  return table;
}

constexpr std::array<byte, 256> counting_lengths = make_counting_lengths();

inline const byte* bytes(const char* p) { return reinterpret_cast<const byte*>(p); }

// The end of the input: the end pointer of a range, or, with no end pointer, the terminator of
// a NUL-terminated text (which a sequence never swallows).
inline bool at_end(const byte* p, const byte* end) { return end ? p == end : *p == 0; }

// The Unicode standard's table of well-formed byte sequences, by lead byte: how many
// continuation bytes follow and the range the first of them must lie in (the others lie in
// 80..BF). A byte that leads nothing (a continuation byte, C0, C1, F5..FF) has none of either.
struct lead_form {
  byte continuation;
  byte low;
  byte high;
};

constexpr std::array<lead_form, 256> make_lead_forms() {
  std::array<lead_form, 256> table{};
  for (int b = 0; b < 0x80; ++b) table[b] = {0, 0, 0};
  for (int b = 0x80; b < 0x100; ++b) table[b] = {0, 1, 0};  // leads nothing: low above high
  for (int b = 0xC2; b <= 0xDF; ++b) table[b] = {1, 0x80, 0xBF};
  for (int b = 0xE0; b <= 0xEF; ++b) table[b] = {2, 0x80, 0xBF};
  table[0xE0] = {2, 0xA0, 0xBF};  // no overlong forms
  table[0xED] = {2, 0x80, 0x9F};  // no surrogates
  for (int b = 0xF0; b <= 0xF4; ++b) table[b] = {3, 0x80, 0xBF};
  table[0xF0] = {3, 0x90, 0xBF};  // no overlong forms
  table[0xF4] = {3, 0x80, 0x8F};  // nothing beyond U+10FFFF
  return table;
}

constexpr std::array<lead_form, 256> lead_forms = make_lead_forms();

// Strict decoding: an ill-formed sequence gives one replacement for its maximal subpart (the
// longest start of a well-formed sequence that the bytes hold, or the one byte that leads
// nothing) and the next byte is read anew, so that no valid character is lost behind a broken
// one. A NUL is never a continuation byte, so a NUL-terminated text's terminator is never taken.
code_point decode_step(const byte*& p, const byte* end) {
  const byte lead = *p++;
  if (lead < 0x80) return lead;
  const lead_form form = lead_forms[lead];
  if (form.continuation == 0) return replacement_character;
  code_point value = lead & static_cast<byte>(thresholds[form.continuation] - 1);
  byte low = form.low, high = form.high;
  for (int i = 0; i < form.continuation; ++i) {
    if (at_end(p, end) || *p < low || *p > high) return replacement_character;
    value = (value << 6) | (*p++ & 0x3Fu);
    low = 0x80;
    high = 0xBF;
  }
  return value;
}

code_point read16_step(const char16_t*& p, const char16_t* end) {
  const code_point u1 = *p++;
  if (u1 < 0xD800 || u1 > 0xDFFF) return u1;
  if (u1 <= 0xDBFF && (!end || p != end) && *p >= 0xDC00 && *p <= 0xDFFF) {
    const code_point u2 = *p++;
    return (((u1 & 0x3FF) << 10) | (u2 & 0x3FF)) + 0x10000;
  }
  return replacement_character;
}

inline std::size_t utf16_units(code_point c) { return c > 0xFFFF ? 2 : 1; }

void put_utf16(code_point c, char16_t*& out) {
  if (c > 0xFFFF) {
    *out++ = static_cast<char16_t>(((c - 0x10000) >> 10) | 0xD800);
    *out++ = static_cast<char16_t>((c & 0x3FF) | 0xDC00);
  } else {
    *out++ = static_cast<char16_t>(c);
  }
}

template <typename Step>
void each_until_terminator(const char* text, Step step) {
  const byte* p = bytes(text);
  for (;;) {
    const bool last = *p == 0;
    step(decode_step(p, nullptr));
    if (last) return;
  }
}

}  // namespace

// ---- Single steps ----

code_point decode_code_point(const char*& p, const char* end) {
  if (p == end) return replacement_character;
  const byte* q = bytes(p);
  const code_point c = decode_step(q, bytes(end));
  p = reinterpret_cast<const char*>(q);
  return c;
}

void decode_code_point_to_utf16(const char*& p, const char* end, char16_t*& out) {
  put_utf16(decode_code_point(p, end), out);
}

code_point read_utf16_code_point(const char16_t*& p, const char16_t* end) {
  if (p == end) return replacement_character;
  return read16_step(p, end);
}

void encode_code_point(code_point c, char*& out) {
  if (c > max_code_point) c = replacement_character;
  byte tail[max_continuation];
  int n = 0;
  while (c >= thresholds[n]) {
    tail[n++] = static_cast<byte>(0x80 | (c & 0x3F));
    c >>= 6;
  }
  *out++ = static_cast<char>(c | lead_marks[n]);
  while (n > 0) *out++ = static_cast<char>(tail[--n]);
}

std::size_t encoded_size(code_point c) {
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  if (c < 0x10000 || c > max_code_point) return 3;
  return 4;
}

// ---- Conversions ----

void decode_to_utf16(const char* begin, const char* end, char16_t*& out) {
  const byte* p = bytes(begin);
  const byte* e = bytes(end);
  while (p < e) put_utf16(decode_step(p, e), out);
}

void decode_to_utf16(const char* text, char16_t*& out) {
  each_until_terminator(text, [&](code_point c) { put_utf16(c, out); });
}

const char* decode_to_utf16(const char* begin, const char* end, char16_t*& out,
                            char16_t* out_end) {
  const byte* p = bytes(begin);
  const byte* e = bytes(end);
  while (p < e) {
    const byte* next = p;
    const code_point c = decode_step(next, e);
    if (static_cast<std::size_t>(out_end - out) < utf16_units(c)) break;
    put_utf16(c, out);
    p = next;
  }
  return reinterpret_cast<const char*>(p);
}

void encode_from_utf16(const char16_t* begin, const char16_t* end, char*& out) {
  while (begin < end) encode_code_point(read16_step(begin, end), out);
}

void encode_from_utf16(const char16_t* text, char*& out) {
  for (;;) {
    const bool last = *text == 0;
    encode_code_point(read16_step(text, nullptr), out);
    if (last) return;
  }
}

void encode_from_latin1(const char* begin, const char* end, char*& out) {
  for (const byte* p = bytes(begin); p < bytes(end); ++p) encode_code_point(*p, out);
}

void encode_from_latin1_cstr(const char* text, char*& out) {
  const byte* p = bytes(text);
  do encode_code_point(*p, out);
  while (*p++ != 0);
}

void decode_to_latin1(const char* begin, const char* end, char*& out, char* out_end,
                      char replacement) {
  const byte* p = bytes(begin);
  const byte* e = bytes(end);
  while (p < e && out < out_end) {
    const code_point c = decode_step(p, e);
    *out++ = c > 0xFF ? replacement : static_cast<char>(c);
  }
}

void decode_to_latin1(const char* text, char*& out, char replacement) {
  each_until_terminator(text, [&](code_point c) {
    *out++ = c > 0xFF ? replacement : static_cast<char>(c);
  });
}

// ---- Counts ----

std::size_t count_chars(const char* begin, const char* end) {
  std::size_t count = 0;
  const byte* p = bytes(begin);
  const byte* e = bytes(end);
  for (; p < e; ++count) decode_step(p, e);
  return count;
}

std::size_t count_chars(const char* text) {
  std::size_t count = 0;
  const byte* p = bytes(text);
  for (; *p != 0; ++count) decode_step(p, nullptr);
  return count;
}

std::size_t count_utf16_code_points(const char16_t* text) {
  std::size_t count = 0;
  while (*text != 0) {
    read16_step(text, nullptr);
    ++count;
  }
  return count;
}

std::size_t count_utf16_units(const char* begin, const char* end) {
  std::size_t units = 0;
  const byte* p = bytes(begin);
  const byte* e = bytes(end);
  while (p < e) units += utf16_units(decode_step(p, e));
  return units;
}

std::size_t count_utf16_units(const char* text) {
  std::size_t units = 0;
  const byte* p = bytes(text);
  while (*p != 0) units += utf16_units(decode_step(p, nullptr));
  return units;
}

std::size_t sequence_length(char lead) {
  return lead_forms[static_cast<byte>(lead)].continuation + 1u;
}

std::size_t encoded_size_of_utf16(const char16_t* begin, const char16_t* end) {
  std::size_t size = 0;
  while (begin < end) size += encoded_size(read16_step(begin, end));
  return size;
}

std::size_t encoded_size_of_utf16(const char16_t* text) {
  std::size_t size = 0;
  while (*text != 0) size += encoded_size(read16_step(text, nullptr));
  return size;
}

std::size_t encoded_size_of_latin1(const char* begin, const char* end) {
  std::size_t size = 0;
  for (const byte* p = bytes(begin); p < bytes(end); ++p) size += *p < 0x80 ? 1 : 2;
  return size;
}

std::size_t encoded_size_of_latin1_cstr(const char* text) {
  std::size_t size = 0;
  for (const byte* p = bytes(text); *p != 0; ++p) size += *p < 0x80 ? 1 : 2;
  return size;
}

// ---- Validation ----

namespace {

// The rows of the Unicode standard's table of well-formed byte sequences that the structure
// (lead length, 10xxxxxx continuation bytes) does not already ensure.
bool well_formed(const byte* s, std::size_t length) {
  switch (length) {
    case 1:
      return s[0] < 0x80;
    case 2:
      return s[0] >= 0xC2;
    case 3:
      if (s[0] == 0xE0) return s[1] >= 0xA0;
      if (s[0] == 0xED) return s[1] < 0xA0;
      return true;
    case 4:
      if (s[0] == 0xF0) return s[1] >= 0x90;
      if (s[0] == 0xF4) return s[1] < 0x90;
      return s[0] < 0xF4;
    default:
      return false;
  }
}

}  // namespace

sequence next_valid_sequence(const char*& cursor, const char* end) {
  constexpr sequence invalid{nullptr, 0};
  if (!cursor || cursor >= end) return {end, 0};
  const byte* start = bytes(cursor);
  if (*start == 0) return invalid;
  const std::size_t length = counting_lengths[*start];
  if (length > 4 || length > static_cast<std::size_t>(end - cursor)) return invalid;
  ++cursor;
  for (std::size_t k = 1; k < length; ++k, ++cursor)
    if ((static_cast<byte>(*cursor) & 0xC0) != 0x80) return invalid;
  if (!well_formed(start, length)) return invalid;
  return {reinterpret_cast<const char*>(start), length};
}

bool is_valid_at(const char* cursor, const char* end) {
  if (!cursor || cursor >= end) return true;
  return next_valid_sequence(cursor, end).start != nullptr;
}

bool is_valid(const char* begin, const char* end) {
  if (!begin || begin == end) return true;
  for (;;) {
    // Most texts are mostly ASCII, whose bytes (but NUL) stand for themselves.
    while (begin < end && static_cast<signed char>(*begin) > 0) ++begin;
    const sequence s = next_valid_sequence(begin, end);
    if (!s.start) return false;
    if (s.length == 0) return true;
  }
}

}  // namespace utf8
