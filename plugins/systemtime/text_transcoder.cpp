/*
 * Implements the once-only font-code check and the Latin-1 to UTF-8 conversion.
 */
#include "plugins/systemtime/text_transcoder.h"

#include "sdk/utf8.h"

namespace system_time {

namespace {
constexpr char font_code_path[] = "MAIN*CONFIGURATION*FONT_CODE";
constexpr char utf8_font_code[] = "UTF_8";
}  // namespace

std::string text_transcoder::transcode(const std::string& text) {
  // The font code is queried on the first call only; an empty or other answer keeps utf8_ false.
  if (!asked_) {
    utf8_ = query(font_code_path) == utf8_font_code;
    asked_ = true;
  }
  if (!utf8_) return text;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // Sized first, so encode_from_latin1 writes straight into the string's buffer.
  std::string out(utf8::encoded_size_of_latin1(begin, end), '\0');
  char* p = out.data();
  utf8::encode_from_latin1(begin, end, p);
  return out;
}

}  // namespace system_time
