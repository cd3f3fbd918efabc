/*
 * Registers the text control's parameters, describes the fields it offers to the control hub, and
 * applies returned values to the text geometry of its own container. register_plugin fills the
 * slots and binds the process-wide parameter records. Each binding rebinds its geometry in
 * rebuild_fields, and set_named_value applies values to that geometry. Rich text travels through
 * the own input parameter: a changed input is parsed into the geometry, and the refresh button
 * writes the geometry back into input as XSL-FO. Plain text goes to the geometry or to the first
 * route plug-in found on the container.
 */
#include "controls/text/text_control.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "controls/text/xslfo_textgeom.h"
#include "sdk/container.h"
#include "sdk/finite_number.h"
#include "sdk/system.h"
#include "sdk/utf8.h"
#include "sdk/zelutil.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <vector>

namespace fennick {

namespace slots {
// Filled by register_plugin; changed matches incoming parameter indexes against the index held in
// input.
parameter_slot maxchar;
parameter_slot upper_case;
parameter_slot expose_kerning;
parameter_slot kerning_min;
parameter_slot kerning_max;
parameter_slot expose_line_spacing;
parameter_slot line_spacing_min;
parameter_slot line_spacing_max;
parameter_slot expose_font;
parameter_slot expose_justification;
parameter_slot single_line;
parameter_slot richtext;
parameter_slot input;
}  // namespace slots

namespace {

constexpr char short_text[] = "Binds control of text to a Elmora.";
constexpr char long_text[] =
    "Maximal characters: The maximal number of characters allowed.\n"
    "    -1 means unlimited.\n"
    "\n"
    "This plugin can both be used to control regular text geometries\n"
    "and also text revealed by ZubWrite plugins.  The plugin will\n"
    "automatically detect and used the appropriate technique to set\n"
    "the text on its container.\n"
    "\n"
    "The plugin will also auto detect the Ormond plugin\n"
    "and route text through it if present.\n";

// -1 is both the default and the lowest value of maxchar and stands for no limit; it goes
// unchanged into the field descriptor.
constexpr int maxchar_unlimited = -1;
constexpr int maxchar_limit = 65536;
// Kerning and line spacing bounds default to -25 and 25 and may be set anywhere within -1000 to
// 1000.
constexpr float spacing_limit = 1000;
constexpr float spacing_default = 25;
constexpr int input_width = 64;
constexpr int input_max_length = 65536;
constexpr int refresh_button = 1;

constexpr char text_plugin[] = "Text";
constexpr char type_richtext[] = "richtext";
constexpr char type_text[] = "text";
constexpr char type_float[] = "float";
constexpr char geometry_text_target[] = "GEOM*TEXT";
constexpr char line_spacing_description[] = "Line Spacing";
constexpr char option_separator[] = ", ";
constexpr char wrap_error[] = "Fennick: Error during zelcomm, wrapping will be ignored.";
constexpr char effect_prefix[] = "Zub";
// refresh_text_effects looks at no more than this many function plug-ins of the container.
constexpr int max_effects = 16;
constexpr char rich_text_not_utf8[] = "Fennick: the rich text is not UTF-8 text; refused.";
constexpr const char* justifications[] = {"LEFT", "RIGHT", "CENTER"};

// The plug-ins that take over plain text, searched in this order, and where the text goes.
struct text_route {
  const char* plugin;
  const char* target;
};
// Order matters: find_text_route stops at the first of these present on the container.
constexpr text_route text_routes[] = {
    {"Ormond", "FUNCTION*Ormond*text"},
    {"Wendlark", "FUNCTION*Wendlark*text"},
    {"ZubWrite", "FUNCTION*ZubWrite*Text"},
};

// The text geometry's parameters beyond text and character properties, bound at load.
PLUGIN_PARAMETER& kerning_record() {
  // A function-local static gives one record per process, shared by every binding; register_plugin
  // binds the first three.
  static PLUGIN_PARAMETER record;
  return record;
}
PLUGIN_PARAMETER& line_spacing_record() {
  static PLUGIN_PARAMETER record;
  return record;
}
PLUGIN_PARAMETER& orientation_record() {
  static PLUGIN_PARAMETER record;
  return record;
}
// The own `input`, bound by the first binding made after the plug-in is registered.
PLUGIN_PARAMETER& input_record() {
  static PLUGIN_PARAMETER record;
  return record;
}

// Splits at each separator and drops empty pieces, so "a**b*" gives "a" and "b". The loop runs
// while from <= size, so a last piece without a trailing separator is still taken.
std::vector<std::string> split_pieces(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string::size_type from = 0;
  while (from <= text.size()) {
    std::string::size_type at = text.find(separator, from);
    if (at == std::string::npos) at = text.size();
    if (at > from) pieces.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  return pieces;
}

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, long_text);
  slots::maxchar = r.register_int(names::maxchar, "Maximal characters", maxchar_unlimited,
                                  maxchar_unlimited, maxchar_limit);
  slots::upper_case = r.register_bool(names::upper_case, "Upper Case", false);
  slots::expose_kerning = r.register_bool(names::expose_kerning, "Expose kerning", false);
  slots::kerning_min = r.register_float(names::kerning_min, "Minimum kerning", -spacing_default,
                                        -spacing_limit, spacing_limit);
  slots::kerning_max = r.register_float(names::kerning_max, "Maximum kerning", spacing_default,
                                        -spacing_limit, spacing_limit);
  slots::expose_line_spacing =
      r.register_bool(names::expose_line_spacing, "Expose line spacing", false);
  slots::line_spacing_min = r.register_float(names::line_spacing_min, "Minimum line spacing",
                                             -spacing_default, -spacing_limit, spacing_limit);
  slots::line_spacing_max = r.register_float(names::line_spacing_max, "Maximum line spacing",
                                             spacing_default, -spacing_limit, spacing_limit);
  slots::expose_font = r.register_bool(names::expose_font, "Expose Font", false);
  slots::expose_justification =
      r.register_bool(names::expose_justification, "Expose justification", false);
  slots::single_line = r.register_bool(names::single_line, "Single line", true);
  slots::richtext = r.register_bool(names::richtext, "Use formatted text", false);
  slots::input =
      r.register_string(names::input, "Input value", "", input_width, input_max_length, "");
  r.register_push_button(names::refresh, "Refresh", refresh_button);

  // The geometry's records are bound after the plug-in's own parameters; input_record is left to
  // the first binding.
  text_records::bind();
  kerning_record().set_plugin_parameter(text_plugin, "kerning");
  line_spacing_record().set_plugin_parameter(text_plugin, "line_spacing");
  orientation_record().set_plugin_parameter(text_plugin, "orientation");
}

void find_text_route(text_field_plan& plan) {
  CONTAINER own;
  own.get_local();
  for (const text_route& route : text_routes) {
    FUNCTION f;
    own.get_function(f, route.plugin);
    // The first plug-in found wins; for a route plug-in extra_text is not set, so only the
    // geometry route names a value.
    if (f.valid()) {
      plan.target = route.target;
      return;
    }
  }
  // With no route plug-in, text goes to the geometry and comes back under the plain value name.
  plan.target = geometry_text_target;
  plan.extra_text = value_names::plain;
}

bool text_box_wraps(const std::string& reference) {
  // The reply is split at '*' and its second piece names the geometry: a reply "GEOM*box" leads to
  // the query "GEOM*box*TBOX*STATE GET".
  const std::vector<std::string> pieces =
      split_pieces(zelutil::send_query(reference + "*GEOM GET"), '*');
  // Fewer than two pieces, as with an empty reply, means no geometry to ask and so no wrapping.
  if (pieces.size() < 2) return false;
  const std::string state = zelutil::send_query("GEOM*" + pieces[1] + "*TBOX*STATE GET");
  int number = 0;
  try {
    // Only an answer that reads as the integer 1 means wrapping; a non-integer answer is reported
    // in the GUI and counts as no wrapping.
    number = boost::lexical_cast<int>(state);
  } catch (const boost::bad_lexical_cast&) {
    GUI::send_error_msg(wrap_error);
    return false;
  }
  return number == 1;
}

std::string single_line_text(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  // Carriage returns are dropped and every line feed except a final one becomes a blank, so
  // "a\r\nb\n" gives "a b\n".
  for (std::string::size_type i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\r') continue;
    out += c == '\n' && i + 1 < value.size() ? ' ' : c;
  }
  return out;
}

binding::binding() {
  text_records::bind();
  // The input record is bound only while it is unbound, so later bindings reuse the binding made
  // by the first.
  if (!input_record().valid()) input_record().set_plugin_parameter(names::plugin, names::input);
}

text_field_plan binding::text_field() const {
  text_field_plan plan;
  const std::string reference = zelutil::local_container_reference();
  // For rich text the field points at the own input parameter, and each change invokes the own
  // refresh button, whose exec_action writes the geometry back into input. With container
  // reference C the location is "C*FUNCTION*Fennick*input:richtext".
  if (get_bool(data, slots::richtext)) {
    plan.location = reference + "*FUNCTION*" + names::plugin + "*" + names::input + ":" +
                    type_richtext;
    plan.on_change_command =
        reference + "*FUNCTION*" + names::plugin + "*" + names::refresh + " INVOKE";
    plan.extra_text = value_names::formatted;
  } else {
    find_text_route(plan);
    // Plain text on the geometry route gives, for reference C, "C*GEOM*TEXT:text".
    plan.location = reference + "*" + plan.target + ":" + type_text;
  }
  return plan;
}

std::string binding::text_field_options(const std::string& reference) const {
  std::vector<std::string> items;
  if (get_bool(data, slots::upper_case)) items.emplace_back("upper");
  if (get_bool(data, slots::single_line)) items.emplace_back("single_line");
  // The geometry is asked on every rebuild, so a change to the text box's wrapping appears at the
  // next rebuild.
  if (text_box_wraps(reference)) items.emplace_back("wrap");
  items.push_back("location_id=" + reference);
  items.push_back("location=" + zelutil::local_container_index_path());
  std::string options;
  // Items are joined with ", ", as in "upper, single_line, location_id=C, location=..."; the two
  // location items always come last.
  for (const std::string& item : items) options += (options.empty() ? "" : option_separator) + item;
  return options;
}

void binding::rebuild_fields() {
  CONTAINER own;
  own.get_local();
  // The geometry is rebound here, so set_named_value and set_geometry_number act on whatever
  // geometry the last rebuild found.
  geometry.get_from_container(own);
  const std::string reference = zelutil::local_container_reference();
  const std::string field_id = get_text_or_empty(data, control_slots::field_id);
  const std::string description = get_text_or_empty(data, control_slots::description);

  const text_field_plan plan = text_field();
  // Parts are joined by colons, with two empty parts after the location: id t, location
  // "C*GEOM*TEXT:text", maxchar -1 and description Title give "t:C*GEOM*TEXT:text:::-1:Title:"
  // followed by the options.
  const std::string text_descriptor = field_id + ":" + plan.location + ":::" +
                                      std::to_string(get_int(data, slots::maxchar)) + ":" +
                                      description + ":" + text_field_options(reference);
  add_field(text_descriptor, plan.on_change_command, plan.extra_text);

  // The fields on the text geometry's own properties: the id with a suffix, the geometry's
  // property word, the type.
  auto geometry_field = [&](const char* suffix, const char* property, const char* type) {
    // Suffix ".kerning" with property "KERNING" gives id "t.kerning" at location "C*GEOM*KERNING",
    // sharing the main field's description.
    control_field_descriptor d;
    d.field_id = field_id + suffix;
    d.location = reference + "*GEOM*" + property;
    d.type = type;
    d.description = description;
    return d;
  };
  if (get_bool(data, slots::expose_kerning)) {
    control_field_descriptor d = geometry_field(".kerning", "KERNING", type_float);
    // The range the instance sets becomes the field's min and max through descriptor_number.
    d.min = descriptor_number(get_float(data, slots::kerning_min));
    d.max = descriptor_number(get_float(data, slots::kerning_max));
    add_field(d.text(), "", value_names::kerning);
  }
  if (get_bool(data, slots::expose_justification))
    add_field(geometry_field(".justification", "ORIENTATION", "justification").text(), "", "");
  if (get_bool(data, slots::expose_font))
    add_field(geometry_field(".font", "FONT", "font").text(), "", "");
  if (get_bool(data, slots::expose_line_spacing)) {
    control_field_descriptor d = geometry_field(".line_spacing", "LINE_SPACING", type_float);
    d.min = descriptor_number(get_float(data, slots::line_spacing_min));
    d.max = descriptor_number(get_float(data, slots::line_spacing_max));
    // Line spacing alone replaces the instance's description with a fixed one.
    d.description = line_spacing_description;
    add_field(d.text(), "", value_names::line_spacing);
  }
}

void binding::on_field_id_defaulted() { set_int(data, slots::richtext, 1); }

// The button index is ignored, since refresh is the only push button registered.
void binding::exec_action(int) {
  CONTAINER own;
  own.get_local();
  GEOMETRY g;
  // A fresh GEOMETRY is fetched rather than the member, so this works even before any rebuild.
  g.get_from_container(own);
  if (!g.valid()) return;
  // The geometry's text and character properties become XSL-FO and go into the own input parameter
  // through input_record.
  zelutil::set_local_function_parameter(input_record(), names::plugin, textgeom_to_xslfo(g));
}

void binding::gui_status() {
  // The min and max parameters show only while their expose switch is on.
  const int kerning = get_bool(data, slots::expose_kerning) ? 1 : 0;
  tkSendGuiParameterShow(names::kerning_min, kerning);
  tkSendGuiParameterShow(names::kerning_max, kerning);
  const int line_spacing = get_bool(data, slots::expose_line_spacing) ? 1 : 0;
  tkSendGuiParameterShow(names::line_spacing_min, line_spacing);
  tkSendGuiParameterShow(names::line_spacing_max, line_spacing);
}

bool binding::changed(int index) {
  // Only input is applied here: its stored text goes under the value name that richtext selects,
  // and true is returned.
  if (index != slots::input.index) return false;
  set_named_value(get_bool(data, slots::richtext) ? value_names::formatted : value_names::plain,
                  get_text_or_empty(data, slots::input));
  return true;
}

void binding::set_geometry_number(PLUGIN_PARAMETER& record, const char* value,
                                  const char* complaint) {
  float number = 0;
  try {
    // A value that finite_float rejects with bad_lexical_cast is logged after the complaint and
    // leaves the record and the geometry as they were.
    number = zelutil::finite_float(value);
  } catch (const boost::bad_lexical_cast&) {
    std::clog << complaint << value << "\n";
    return;
  }
  record.set_float(number);
  geometry.set_params(record);
}

void binding::set_named_value(const char* name_text, const char* value_text) {
  // A null name or value counts as empty, so a null name falls through to the unknown-field
  // message.
  const std::string_view name = name_text ? name_text : "";
  const char* value = value_text ? value_text : "";
  const std::size_t size = std::strlen(value);
  // The value as it came, unless a line break makes it one line of its own; terminated either
  // way. The value is looked at first: most have no line break, and the instance's setting is
  // then not read at all.
  std::string one_line;
  std::string_view text(value, size);
  if (std::any_of(value, value + size, [](char c) { return c == '\n' || c == '\r'; }) &&
      get_bool(data, slots::single_line)) {
    one_line = single_line_text(text);
    text = one_line;
  }

  if (name == value_names::formatted) {
    // Under UTF-8 the parser counts characters by their lead bytes: broken sequences would
    // take their neighbours' bytes into one character and its properties. Nothing of such a
    // text is applied; the hub hands the refusal to the control application.
    const bool utf8 = font_code_is_utf8();
    // Validity is checked on the raw value, while the parser gets text, which may have been made
    // one line. The refusal is kept in value_refusal and logged, and the geometry keeps its old
    // text.
    if (utf8 && !utf8::is_valid(value, value + size)) {
      value_refusal = rich_text_not_utf8;
      std::clog << rich_text_not_utf8 << "\n";
      return;
    }
    xslfo_to_textgeom(text, geometry, utf8);
    // Only rich text refreshes the text effects; plain text goes to the geometry's text record
    // alone.
    refresh_text_effects();
  } else if (name == value_names::plain) {
    PLUGIN_PARAMETER& record = text_records::text();
    record.set_string(text.data());
    geometry.set_params(record);
  } else if (name == value_names::kerning) {
    // Kerning, line spacing and justification read the raw value; the single-line conversion
    // applies only to text.
    set_geometry_number(kerning_record(), value, "Invalid kerning value: ");
  } else if (name == value_names::line_spacing) {
    set_geometry_number(line_spacing_record(), value, "Invalid line spacing value: ");
  } else if (name == value_names::justification) {
    // The match is exact and case-sensitive against LEFT, RIGHT and CENTER, so "left" is logged as
    // invalid and changes nothing.
    for (const char* j : justifications) {
      if (std::string(value) == j) {
        orientation_record().set_string(value);
        geometry.set_params(orientation_record());
        return;
      }
    }
    std::clog << "Invalid justification value: " << value << "\n";
  } else {
    std::clog << "Unknown field_id: " << name << "\n";
  }
}

void binding::refresh_text_effects() {
  CONTAINER own;
  own.get_local();
  FUNCTION functions[max_effects];
  // Up to max_effects entries are filled; the loop stops at the first entry with id -1 or not
  // valid, which is taken as the end of the list.
  own.get_function_plugins(functions, max_effects);
  for (const FUNCTION& f : functions) {
    if (f.get_id() == -1 || !f.valid()) break;
    const char* type = nullptr;
    f.get_type(&type);
    // Only the first three characters, "Zub", are compared, so any type starting with them, such
    // as ZubWrite, counts as a text effect.
    if (!type || std::strncmp(type, effect_prefix, sizeof effect_prefix - 1) != 0) continue;
    const std::string plugin = type;
    // Setting the progress the effect already has makes it take up the new text.
    const std::string progress =
        zelutil::object_reference(own) + "*FUNCTION*" + plugin + "*progress";
    // The progress is read and written back unchanged, as "...*FUNCTION*ZubWrite*progress SET"
    // followed by its current value.
    zelutil::send_command(progress + " SET " + zelutil::get_value(progress));
  }
}

}  // namespace fennick
