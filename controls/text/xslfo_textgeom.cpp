#include "controls/text/xslfo_textgeom.h"

#include "controls/text/rich_text.h"
#include "sdk/zelutil.h"

#include <iostream>

namespace {

constexpr char text_plugin[] = "Text";
constexpr char text_field[] = "text";
constexpr char character_property_field[] = "character_property";
constexpr char utf8_font_code[] = "UTF_8";
constexpr char invalid_geometry[] = "xslfo_to_textgeom: Invalid geometry.\n";
constexpr char incomplete_while_writing[] = "Fennick: Incomplete character detected.\n";

// The modes in which the reader sends each property to the host.
constexpr int mode_transparency = 2;
constexpr int mode_scale = 1;
constexpr int mode_position = 2;
constexpr int mode_rotation = 2;
constexpr int mode_color = 2;
constexpr int mode_no_color = 0;

void copy3(float* into, const float* from) {
  for (int i = 0; i < 3; ++i) into[i] = from[i];
}

// Writes the styles of the parsed characters into the geometry, one record each. The fields
// are filled where the parameter record sends them from, starting from the shared record, which
// takes what was sent last at the end: one copy a text, not one a character.
void apply_text_styles(const xslfo_parser& parsed, const GEOMETRY& geometry) {
  CHARACTER_PROPERTY& shared = text_records::shared_property();
  PLUGIN_PARAMETER& record = text_records::character_property();
  if (parsed.styles.empty()) return;
  // A record of another type takes no property: the shared record is filled all the same.
  CHARACTER_PROPERTY& p =
      record.set_character_property(shared) ? *record.character_property() : shared;
  int index = 0;
  for (const text_style& s : parsed.styles) {
    p.index = index++;
    p.letter_spacing = s.letter_spacing;
    p.transparency = s.transparency;
    p.transparency_mode = mode_transparency;
    copy3(p.scale, s.scale);
    p.scale_mode = mode_scale;
    copy3(p.position, s.position);
    p.position_mode = mode_position;
    copy3(p.rotation, s.rotation);
    p.rotation_mode = mode_rotation;
    if (s.color[0] >= 0) {
      p.red = s.color[0];
      p.green = s.color[1];
      p.blue = s.color[2];
      p.color_mode = mode_color;
    } else {
      p.color_mode = mode_no_color;  // the colour values stay as they were
    }
    geometry.set_params(record);
  }
  shared = p;
}

}  // namespace

namespace text_records {

PLUGIN_PARAMETER& text() {
  static PLUGIN_PARAMETER record;
  return record;
}

PLUGIN_PARAMETER& character_property() {
  static PLUGIN_PARAMETER record;
  return record;
}

CHARACTER_PROPERTY& shared_property() {
  static CHARACTER_PROPERTY property;
  return property;
}

void bind() {
  if (!text().valid()) text().set_plugin_parameter(text_plugin, text_field);
  if (!character_property().valid())
    character_property().set_plugin_parameter(text_plugin, character_property_field);
}

}  // namespace text_records

bool font_code_is_utf8() { return zelutil::font_code() == std::string_view(utf8_font_code); }

std::string textgeom_to_xslfo(const GEOMETRY& geometry) {
  PLUGIN_PARAMETER& text_record = text_records::text();
  // A failed read counts as no text, whatever the record held before.
  const char* read = geometry.get_params(text_record) ? text_record.get_string() : nullptr;
  const std::string text = read ? read : "";
  const bool utf8 = font_code_is_utf8();
  CHARACTER_PROPERTY& p = text_records::shared_property();
  PLUGIN_PARAMETER& record = text_records::character_property();

  std::string out;
  const std::size_t n = text.size();
  int index = 0;
  for (std::size_t at = 0; at < n; ++index) {
    const std::size_t length = character_length(text[at], utf8);
    if (at + length > n) {
      std::clog << incomplete_while_writing;
      break;
    }
    p.index = index;
    record.set_character_property(p);
    geometry.get_params(record);
    p.assign(record);
    write_xslfo_character(out, p, text.data() + at, length);
    at += length;
  }
  return out;
}

void xslfo_to_textgeom(std::string_view markup, const GEOMETRY& geometry, bool utf8) {
  if (!geometry.valid()) {
    std::clog << invalid_geometry;
    return;
  }
  xslfo_parser parsed(utf8);
  parsed.parse(markup);
  PLUGIN_PARAMETER& text_record = text_records::text();
  text_record.set_string(parsed.text.c_str());
  geometry.set_params(text_record);
  apply_text_styles(parsed, geometry);
}
