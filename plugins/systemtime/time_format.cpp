/*
 * Turns a letter format into strftime conversions, with the digits for D, l and i written in
 * directly, and escapes every "%" that would not start a known conversion. format_time then runs
 * those conversions through platform::format in the given locale, into a buffer of max_text_length
 * + 1 bytes. An empty or overlong result becomes no_text, and text from a UTF-8 locale is narrowed
 * to Latin-1 with '?' for what Latin-1 cannot hold.
 */
#include "plugins/systemtime/time_format.h"

#include "sdk/utf8.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace system_time {

namespace {

constexpr char strftime_letters[] = "ABHIMSUWXYZabcdjmpwxyz";
constexpr char latin1_replacement = '?';

// The c check matters because strchr also finds the terminating NUL, so without it '\0' would
// count as a letter.
bool is_strftime_letter(char c) { return c && std::strchr(strftime_letters, c) != nullptr; }

// A "%" that starts no conversion the runtime knows (before a digit, another letter or at the
// end) would leave the result to the runtime's whims; it shows as a percent sign instead.
std::string safe_conversions(const std::string& format) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
    } else if (i + 1 < format.size() &&
               (format[i + 1] == '%' || is_strftime_letter(format[i + 1]))) {
      // Known pairs are copied whole and skipped, so the letter after "%" is never looked at
      // again: "%%H" stays "%%H" and strftime prints "%H".
      out += format.substr(i, 2);
      ++i;
    } else {
      // A stray "%" is doubled, so a format "5%" ends as "5%%" and prints "5%".
      out += "%%";
    }
  }
  return out;
}

std::string utf8_to_latin1(const std::string& text) {
  // Each decoded character is written as one byte and takes at least one byte of UTF-8, so the
  // input size is room enough.
  std::string out(text.size(), '\0');
  char* p = out.data();
  utf8::decode_to_latin1(text.data(), text.data() + text.size(), p, out.data() + out.size(),
                         latin1_replacement);
  // The decoder moves p past what it wrote; the resize drops the unused tail.
  out.resize(static_cast<size_t>(p - out.data()));
  return out;
}

}  // namespace

std::string strftime_format(const std::string& format, const std::tm& time) {
  std::string out;
  for (char c : format) {
    if (is_strftime_letter(c)) {
      out += '%';
      out += c;
    } else if (c == 'D') {
      out += std::to_string(time.tm_mday);
    } else if (c == 'l') {
      // tm_mon counts from 0, so March (2) shows as "3".
      out += std::to_string(time.tm_mon + 1);
    } else if (c == 'i') {
      int hour = time.tm_hour % 12;
      // Hour 0 shows 12, 13 shows 1, and 12 stays 12.
      out += std::to_string(hour == 0 ? 12 : hour);
    } else {
      out += c;
    }
  }
  // The escaping runs last, on the whole result, so the "%" added before each letter is kept and a
  // "%" from the input is doubled.
  return safe_conversions(out);
}

std::string format_time(const std::string& format, const std::tm& time, locale_handle locale) {
  const std::string conversions = strftime_format(format, time);
  // One byte more than max_text_length leaves room for strftime's terminator.
  std::vector<char> buffer(max_text_length + 1, '\0');
  size_t n = platform::format(buffer.data(), buffer.size(), conversions.c_str(), time, locale);
  if (n == 0) return no_text;
  std::string text(buffer.data(), n);
  return platform::speaks_utf8(locale) ? utf8_to_latin1(text) : text;
}

void lower_case(std::string& text) {
  // The cast keeps bytes above 127 from reaching tolower as negative values, which it does not
  // accept.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace system_time
