#pragma once
// UTF-8 coding between the host's texts, XML data and the console.
//
// Everything works on raw pointers: a range is [begin, end); a NUL-terminated form stops after
// the terminator (the counts leave it out); output goes to a pointer that the function advances.
// Nothing allocates and nothing checks output space: size the output with the counts first.
//
// Conversions and counts share one strict decoder: each ill-formed sequence (an overlong form, a
// missing or wrong continuation byte, a surrogate, a byte that leads nothing such as FE or FF, a
// sequence cut short by the end of the range or by the terminator of a NUL-terminated text)
// becomes one U+FFFD for its maximal subpart, and the byte after it is read anew, as the
// Unicode standard recommends: "C3 28 62" is U+FFFD "(b", "C0 AF" two U+FFFD. A UTF-16
// surrogate without its partner becomes U+FFFD as well. Nothing reads outside the range it is
// given, and conversions and the counts that size them agree on every input. Text from outside
// is checked with is_valid and refused where it is not UTF-8; the replacements only keep what
// is shown of a broken text from hiding or swallowing the characters around it.
#include <cstddef>
#include <cstdint>

namespace utf8 {

using code_point = std::uint32_t;

constexpr code_point replacement_character = 0xFFFD;

// One validated sequence: where it starts and how many bytes it takes. An invalid sequence
// has no start (nullptr) and length 0.
struct sequence {
  const char* start;
  std::size_t length;
};

// The longest first part of text[0, size) of at most n bytes that does not end inside a UTF-8
// sequence: where a text is cut to a size, so that no character is left half.
inline std::size_t whole_characters(const char* text, std::size_t size, std::size_t n) {
  if (n >= size) return size;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

// ---- Single steps (each advances the pointers it is given) ----

// Decodes one sequence; an ill-formed one gives U+FFFD and leaves p behind its maximal subpart.
code_point decode_code_point(const char*& p, const char* end);
// Decodes one sequence and writes it as one UTF-16 unit or a surrogate pair.
void decode_code_point_to_utf16(const char*& p, const char* end, char16_t*& out);
// Reads one code point: a high surrogate followed by a low one form a pair.
code_point read_utf16_code_point(const char16_t*& p, const char16_t* end);
// Writes one code point: 1 byte below 0x80, 2 below 0x800, 3 below 0x10000, else 4.
void encode_code_point(code_point c, char*& out);
std::size_t encoded_size(code_point c);

// ---- Conversions ----

void decode_to_utf16(const char* begin, const char* end, char16_t*& out);
void decode_to_utf16(const char* text, char16_t*& out);
// Decodes until the output is full (never splitting a surrogate pair) or the input ends;
// returns where the input stopped.
const char* decode_to_utf16(const char* begin, const char* end, char16_t*& out,
                            char16_t* out_end);

void encode_from_utf16(const char16_t* begin, const char16_t* end, char*& out);
void encode_from_utf16(const char16_t* text, char*& out);

// Each byte is one code point.
void encode_from_latin1(const char* begin, const char* end, char*& out);
void encode_from_latin1_cstr(const char* text, char*& out);

// Code points above 255 become the replacement. The range form writes as many characters as
// fit into [out, out_end).
void decode_to_latin1(const char* begin, const char* end, char*& out, char* out_end,
                      char replacement);
void decode_to_latin1(const char* text, char*& out, char replacement);

// ---- Counts ----

// Characters as the decoder reads them (each replacement counts as one).
std::size_t count_chars(const char* begin, const char* end);
std::size_t count_chars(const char* text);
// Code points of NUL-terminated UTF-16 text (a surrogate pair counts once).
std::size_t count_utf16_code_points(const char16_t* text);
// UTF-16 units that decode_to_utf16 writes for this text.
std::size_t count_utf16_units(const char* begin, const char* end);
std::size_t count_utf16_units(const char* text);
// Bytes of the well-formed sequence that this lead byte starts (1 to 4); 1 for a byte that
// leads none (a continuation byte, C0, C1, F5 to FF).
std::size_t sequence_length(char lead);
// UTF-8 bytes that the encoders write for this text.
std::size_t encoded_size_of_utf16(const char16_t* begin, const char16_t* end);
std::size_t encoded_size_of_utf16(const char16_t* text);
std::size_t encoded_size_of_latin1(const char* begin, const char* end);
std::size_t encoded_size_of_latin1_cstr(const char* text);

// ---- Validation, by the Unicode standard's table of well-formed byte sequences ----

// At the end (or with no text): (end, 0). A NUL lead byte: (nullptr, 0), the cursor unmoved.
// A valid sequence: (start, length), the cursor behind it. An invalid one: (nullptr, 0), the
// cursor where the checks stopped.
sequence next_valid_sequence(const char*& cursor, const char* end);
bool is_valid_at(const char* cursor, const char* end);
// True for no text; a NUL byte counts as invalid.
bool is_valid(const char* begin, const char* end);

}  // namespace utf8
