// The UTF-8 conversions and counts on any bytes: to UTF-16 and back, to Latin-1, from
// Latin-1, and the validation walk.
#include "sdk/utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const char* begin = input.data();
  const char* end = begin + input.size();

  std::vector<char16_t> wide(utf8::count_utf16_units(begin, end) + 1);
  char16_t* w = wide.data();
  utf8::decode_to_utf16(begin, end, w);
  std::vector<char> back(utf8::encoded_size_of_utf16(wide.data(), w) + 1);
  char* b = back.data();
  utf8::encode_from_utf16(wide.data(), w, b);

  // A bounded output that is too small must stop inside it.
  std::vector<char16_t> small(input.size() / 3 + 1);
  char16_t* s = small.data();
  utf8::decode_to_utf16(begin, end, s, small.data() + small.size());

  std::vector<char> latin1(input.size() + 1);
  char* l = latin1.data();
  utf8::decode_to_latin1(begin, end, l, latin1.data() + latin1.size(), '?');
  std::vector<char> from_latin1(utf8::encoded_size_of_latin1(begin, end) + 1);
  char* f = from_latin1.data();
  utf8::encode_from_latin1(begin, end, f);

  utf8::count_chars(begin, end);
  utf8::is_valid(begin, end);
  for (const char* cursor = begin; cursor < end;) {
    const char* before = cursor;
    utf8::next_valid_sequence(cursor, end);
    if (cursor <= before) break;
  }
  return 0;
}
