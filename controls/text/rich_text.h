#pragma once
// Rich text as control applications send and read it: the characters of a text, each wrapped in
// one "fo:wrapper" element per property that differs from its default,
//
//   <fo:wrapper letter-spacing="2"><fo:wrapper color="#FF0000">H</fo:wrapper></fo:wrapper>i
//
// with "&", "<" and ">" in character data written as "&amp;", "&lt;" and "&gt;". There is no
// root element, no declaration and no line structure. The reader is forgiving by design: it
// never rejects a text, it keeps what it cannot read as plain characters.
//
// Characters are counted by UTF-8 sequence when the host's texts are UTF-8 and by byte
// otherwise; every function that walks a text takes that choice as `utf8`.
#include "sdk/plugin_parameter.h"

#include <boost/container/small_vector.hpp>

#include <cstddef>
#include <string>
#include <string_view>

// The properties of one parsed character. A negative red means the character has no colour of
// its own.
struct text_style {
  float letter_spacing = 0;
  float transparency = 1;
  float scale[3] = {1, 1, 1};
  float position[3] = {0, 0, 0};
  float rotation[3] = {0, 0, 0};
  float color[3] = {-1, -1, -1};
};

// Bytes of the character that this byte starts: its UTF-8 sequence length when utf8, else 1.
std::size_t character_length(char lead, bool utf8);

// The style that an opening tag (its text from "<" to ">") gives inside a style: the first
// attribute of the tag changes at most one property; anything it cannot read leaves the style
// as it is.
text_style apply_attribute(const text_style& outer, std::string_view tag);

// Reads a rich text into its plain text and one style per character of it. A "<" without a
// closing ">" ends the reading: the rest is kept as plain characters without styles of their
// own, so `text` may then hold more characters than `styles` has entries.
class xslfo_parser {
 public:
  explicit xslfo_parser(bool utf8) : utf8_(utf8) {}

  void parse(std::string_view input);

  std::string text;
  // Held in the parser up to a text of a few words, as most that arrive are.
  boost::container::small_vector<text_style, 32> styles;

 private:
  bool utf8_;
};

// Appends one character (its bytes) to a rich text, wrapped in the elements that its
// properties call for, innermost the colour.
void write_xslfo_character(std::string& out, const CHARACTER_PROPERTY& property,
                           const char* bytes, std::size_t length);

// A property value as the mark-up carries it: a standard stream's default float form.
std::string xslfo_number(float value);
