#include "controls/text/rich_text.h"

#include "sdk/finite_number.h"
#include "sdk/utf8.h"

#include <boost/container/small_vector.hpp>
#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>

namespace {

constexpr char wrapper_open[] = "<fo:wrapper ";
constexpr char wrapper_close[] = "</fo:wrapper>";
constexpr char color_attribute[] = "color";
constexpr std::size_t color_value_length = 7;  // "#" and two hexadecimal digits per component
constexpr float color_scale = 255;
constexpr char incomplete_while_parsing[] = "Fennick: Parser detected incomplete character.\n";

// The attributes of the numeric properties, in the order the writer nests them.
constexpr const char* numeric_attributes[] = {
    "letter-spacing", "transparency", "scale-x", "scale-y", "scale-z", "pos-x",
    "pos-y",          "pos-z",        "rotate-x", "rotate-y", "rotate-z"};
constexpr std::size_t numeric_attribute_count = std::size(numeric_attributes);

// The property an attribute of numeric_attributes names, by its position there.
float& numeric_property(text_style& s, std::size_t which) {
  switch (which) {
    case 0: return s.letter_spacing;
    case 1: return s.transparency;
    case 2: case 3: case 4: return s.scale[which - 2];
    case 5: case 6: case 7: return s.position[which - 5];
    default: return s.rotation[which - 8];
  }
}

// The same property in the host's record, with the default that leaves it unwritten.
float numeric_property(const CHARACTER_PROPERTY& p, std::size_t which, float& default_value) {
  switch (which) {
    case 0: default_value = 0; return p.letter_spacing;
    case 1: default_value = 1; return p.transparency;
    case 2: case 3: case 4: default_value = 1; return p.scale[which - 2];
    case 5: case 6: case 7: default_value = 0; return p.position[which - 5];
    default: default_value = 0; return p.rotation[which - 8];
  }
}

bool hex_digit(char c, int& value) {
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  else return false;
  return true;
}

// A pair of characters read as a hexadecimal number from its first character up to the first
// character that is not a hexadecimal digit ("F?" reads 15, "?F" reads 0).
int hex_pair(std::string_view text, std::size_t at) {
  int number = 0;
  for (std::size_t i = at; i < at + 2; ++i) {
    int digit = 0;
    if (!hex_digit(text[i], digit)) break;
    number = number * 16 + digit;
  }
  return number;
}

// One colour component as two upper-case hexadecimal digits. The host may report a component
// outside 0 to 1 (or no number at all); it is held to that range, so that what is written
// always reads back as a colour.
std::string hex_component(float component) {
  static const char digits[] = "0123456789ABCDEF";
  float scaled = component * color_scale;
  if (!(scaled > 0)) scaled = 0;  // NaN too
  if (scaled > color_scale) scaled = color_scale;
  const int value = static_cast<int>(scaled);  // cut towards zero: 127.5 gives 7F
  return std::string{digits[value / 16], digits[value % 16]};
}

void append_escaped(std::string& out, const char* bytes, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    switch (bytes[i]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += bytes[i];
    }
  }
}

// The character an entity between "&" and ";" stands for.
char entity_character(std::string_view entity) {
  return entity == "lt" ? '<' : entity == "gt" ? '>' : entity == "amp" ? '&' : '?';
}

}  // namespace

std::size_t character_length(char lead, bool utf8) {
  return utf8 ? utf8::sequence_length(lead) : 1;
}

std::string xslfo_number(float value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

text_style apply_attribute(const text_style& outer, std::string_view tag) {
  const std::size_t equals = tag.find('=');
  if (equals == std::string_view::npos) return outer;
  // Only the first attribute counts: its name runs from the first blank to the "=".
  const std::size_t blank = tag.find(' ');
  const std::string_view name = blank != std::string_view::npos && blank < equals
                                    ? tag.substr(blank + 1, equals - blank - 1)
                                    : tag.substr(1, equals - 1);
  const std::size_t open_quote = tag.find('"', equals + 1);
  if (open_quote == std::string_view::npos) return outer;
  // The closing quote comes at least two bytes later: a value has at least one character.
  const std::size_t close_quote = tag.find('"', open_quote + 2);
  if (close_quote == std::string_view::npos) return outer;
  const std::string_view value = tag.substr(open_quote + 1, close_quote - open_quote - 1);

  text_style style = outer;
  if (name == color_attribute) {
    if (value.size() == color_value_length) {
      for (int c = 0; c < 3; ++c)
        style.color[c] = static_cast<float>(hex_pair(value, 1 + 2 * c)) / color_scale;
    } else {
      std::fill(std::begin(style.color), std::end(style.color), 1.0f);
    }
    return style;
  }
  std::size_t which = 0;
  while (which < numeric_attribute_count && name != numeric_attributes[which]) ++which;
  if (which == numeric_attribute_count) return outer;
  try {
    numeric_property(style, which) = zelutil::finite_float(std::string(value));
  } catch (const boost::bad_lexical_cast&) {
    return outer;
  }
  return style;
}

void xslfo_parser::parse(std::string_view in) {
  text.clear();
  styles.clear();
  // None or one allocation for the styles of most texts (a character takes at least a byte,
  // mark-up most of them), without a style per byte of a long text.
  styles.reserve(std::min(in.size(), in.size() / 4 + 16));
  // The open wrappers' styles; nested deeper than a few only in unusual mark-up.
  boost::container::small_vector<text_style, 8> stack(1);
  const std::size_t n = in.size();
  std::size_t p = 0;
  while (p < n) {
    const char c = in[p];
    if (c == '<') {
      const std::size_t close = in.find('>', p);
      if (close == std::string_view::npos) {
        text.append(in.substr(p));
        return;
      }
      if (p + 1 < n && in[p + 1] == '/') {
        if (stack.size() > 1) stack.pop_back();
      } else {
        // Not a reference into the stack: push_back may move it.
        const text_style inner = apply_attribute(stack.back(), in.substr(p, close - p + 1));
        stack.push_back(inner);
      }
      p = close + 1;
      continue;
    }
    if (c == '&') {
      const std::size_t semicolon = in.find(';', p + 1);
      if (semicolon == std::string_view::npos) {
        text += '&';
        ++p;
      } else {
        text += entity_character(in.substr(p + 1, semicolon - p - 1));
        p = semicolon + 1;
      }
      styles.push_back(stack.back());
      continue;
    }
    // A run of characters of one byte each (every byte but mark-up, or ASCII under UTF-8) takes
    // the same style: appended together.
    std::size_t run = p;
    while (run < n && in[run] != '<' && in[run] != '&' &&
           (!utf8_ || static_cast<unsigned char>(in[run]) < 0x80))
      ++run;
    if (run > p) {
      text.append(in.data() + p, run - p);
      styles.insert(styles.end(), run - p, stack.back());
      p = run;
      continue;
    }
    std::size_t length = character_length(c, utf8_);
    if (p + length > n) {
      std::clog << incomplete_while_parsing;
      length = n - p;
    }
    text.append(in.data() + p, length);
    p += length;
    styles.push_back(stack.back());
  }
}

void write_xslfo_character(std::string& out, const CHARACTER_PROPERTY& property,
                           const char* bytes, std::size_t length) {
  int opened = 0;
  for (std::size_t i = 0; i < numeric_attribute_count; ++i) {
    float default_value = 0;
    const float value = numeric_property(property, i, default_value);
    if (value == default_value) continue;  // NaN is never equal: it is written
    out += wrapper_open;
    out += numeric_attributes[i];
    out += "=\"" + xslfo_number(value) + "\">";
    ++opened;
  }
  if (property.color_mode != 0) {
    out += wrapper_open;
    out += color_attribute;
    out += "=\"#" + hex_component(property.red) + hex_component(property.green) +
           hex_component(property.blue) + "\">";
    ++opened;
  }
  append_escaped(out, bytes, length);
  for (int i = 0; i < opened; ++i) out += wrapper_close;
}
