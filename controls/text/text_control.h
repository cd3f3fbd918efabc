#pragma once
// The text control Fennick: exposes the text of its container's text geometry as one field,
// plain or rich (XSL-FO mark-up), and on request the geometry's kerning, justification, font
// and line spacing. Plain text goes through the case-conversion, colour mark-up or text-reveal
// plug-in when one sits on the same container; after every rich-text update the text effects
// of the Zub family on the container take up the new text.
#include "control/binding.h"
#include "control/parameter_slot.h"
#include "sdk/geometry.h"

#include <string>
#include <string_view>

namespace fennick {

namespace names {
constexpr char plugin[] = "Fennick";
constexpr char maxchar[] = "maxchar";
constexpr char upper_case[] = "upper_case";
constexpr char expose_kerning[] = "expose_kerning";
constexpr char kerning_min[] = "kerning_min";
constexpr char kerning_max[] = "kerning_max";
constexpr char expose_line_spacing[] = "expose_line_spacing";
constexpr char line_spacing_min[] = "line_spacing_min";
constexpr char line_spacing_max[] = "line_spacing_max";
constexpr char expose_font[] = "expose_font";
constexpr char expose_justification[] = "expose_justification";
constexpr char single_line[] = "single_line";
constexpr char richtext[] = "richtext";
constexpr char input[] = "input";
constexpr char refresh[] = "refresh";
}  // namespace names

// The names under which values arrive (set_named_value).
namespace value_names {
constexpr char formatted[] = "formatted";
constexpr char plain[] = "plain";
constexpr char kerning[] = "kerning";
constexpr char line_spacing[] = "line_spacing";
constexpr char justification[] = "justification";
}  // namespace value_names

namespace slots {
extern parameter_slot maxchar;
extern parameter_slot upper_case;
extern parameter_slot expose_kerning;
extern parameter_slot kerning_min;
extern parameter_slot kerning_max;
extern parameter_slot expose_line_spacing;
extern parameter_slot line_spacing_min;
extern parameter_slot line_spacing_max;
extern parameter_slot expose_font;
extern parameter_slot expose_justification;
extern parameter_slot single_line;
extern parameter_slot richtext;
extern parameter_slot input;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameters, the push button, the info text; binds the text
// geometry's parameter records.
void register_plugin();

// What the main field is made of.
struct text_field_plan {
  std::string location;  // ends with ":" and the type
  std::string on_change_command;
  std::string extra_text;
  std::string target;  // where plain text goes, behind the container reference and "*"
};

// Where plain text goes on the own container: the first of Ormond, Wendlark and ZubWrite found
// there, else the text geometry ("GEOM*TEXT"). extra_text is "plain" for the geometry only.
void find_text_route(text_field_plan& plan);

// Whether the text box of the geometry of the container with reference P wraps. Never fails:
// a missing or malformed answer means no wrapping.
bool text_box_wraps(const std::string& container_reference);

// A value with its inner line feeds turned into blanks (a final one stays) and no carriage
// returns.
std::string single_line_text(std::string_view value);

class binding : public binding_base {
 public:
  binding();

  void rebuild_fields() override;
  // A new instance starts with rich text on.
  void on_field_id_defaulted() override;
  // Writes the container's text as it stands, as rich text, into the own input.
  void exec_action(int button) override;
  void gui_status() override;
  void set_named_value(const char* name, const char* value) override;

  // A new input is applied (rich or plain by `richtext`); every other parameter rebinds.
  bool changed(int index);

  GEOMETRY geometry;  // the own container's geometry, bound anew by every rebuild

 private:
  text_field_plan text_field() const;
  std::string text_field_options(const std::string& reference) const;
  void set_geometry_number(PLUGIN_PARAMETER& record, const char* value, const char* complaint);
  void refresh_text_effects();
};

}  // namespace fennick
