// Rich text both ways: read into characters and styles, then each styled character written
// back as rich text and read again; by UTF-8 sequence and by byte.
#include "controls/text/rich_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (bool utf8 : {true, false}) {
    xslfo_parser reader(utf8);
    reader.parse(input);
    std::string written;
    std::size_t at = 0;
    for (const text_style& style : reader.styles) {
      if (at >= reader.text.size()) break;
      const std::size_t length =
          std::min(character_length(reader.text[at], utf8), reader.text.size() - at);
      CHARACTER_PROPERTY property;
      property.letter_spacing = style.letter_spacing;
      property.transparency = style.transparency;
      property.color_mode = style.color[0] >= 0;
      property.red = style.color[0];
      property.green = style.color[1];
      property.blue = style.color[2];
      for (int i = 0; i < 3; ++i) {
        property.position[i] = style.position[i];
        property.rotation[i] = style.rotation[i];
        property.scale[i] = style.scale[i];
      }
      write_xslfo_character(written, property, reader.text.data() + at, length);
      at += length;
    }
    xslfo_parser again(utf8);
    again.parse(written);
  }
  return 0;
}
