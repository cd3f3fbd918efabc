/*
 * Registers the Rendal control's parameters and implements its binding. Each value that arrives on
 * `input` is written into a property of the own container, its parent or its scene.
 * register_plugin fills the slot handles that every binding method reads through, so it must run
 * before any binding is used. A change of `input` goes from changed through the reentry guard into
 * apply_parameter_input. That step trims the text and either maps it through normalize_input or
 * checks each word for finiteness, then sends one raw SET command to the reference chosen by
 * parameter_target_reference. rebuild_fields and gui_status read the same type and normalize
 * settings to describe the field and decide which parameters are shown.
 */
#include "controls/parameter/parameter_control.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "controls/command_text/command_text.h"
#include "sdk/container.h"
#include "sdk/finite_number.h"
#include "sdk/zelapi.h"
#include "sdk/zelutil.h"

#include <boost/lexical_cast.hpp>

#include <iostream>
#include <sstream>
#include <stdexcept>

namespace rendal {

namespace slots {
// Filled by register_plugin; the binding reads and writes parameters through them, and changed
// compares their indexes.
parameter_slot parameter;
parameter_slot input;
parameter_slot type;
parameter_slot normalize;
parameter_slot input_min;
parameter_slot input_max;
parameter_slot value_min;
parameter_slot value_max;
parameter_slot prefix;
parameter_slot control_parent;
parameter_slot control_scene;
}  // namespace slots

namespace {

constexpr char short_text[] = "Binds control of a Geom parameter to a Elmora.";
constexpr char bad_input[] = "Bad input: ";
constexpr char bad_range[] = "Bad input range";
// Bounds of the four range parameters: each accepts -1e8 to 1e8.
constexpr float limit = 100000000.0f;

// Null-terminated for register_radio; the order matches data_type, so the stored choice indexes
// type_words directly.
const char* type_choices[] = {"Text", "Integer", "Float", "Image", "Object", "Material", nullptr};
// The type word each choice gives the field.
const char* const type_words[] = {"", "integer", "float", "image", "geom", "material"};

// Any index outside the table gives the empty word, as Text does; 4 gives "geom".
const char* type_word(int type) {
  return type >= 0 && type < static_cast<int>(std::size(type_words)) ? type_words[type] : "";
}

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, "");
  auto range = [&r](const char* name, const char* label, float def) {
    return r.register_float(name, label, def, -limit, limit);
  };
  // Registration order fixes each parameter's index; the tests expect these eleven right after the
  // four entries registered before them.
  slots::parameter = r.register_string(names::parameter, "Parameter",
                                       "TRANSFORMATION*SCALING*Y (for example)", 64, 256, "");
  slots::input = r.register_string(names::input, "Input value", "1.0", 32, 256, "");
  slots::type = r.register_radio(names::type, "Data Type", floating, type_choices);
  slots::normalize = r.register_bool(names::normalize, "Normalize", false);
  slots::input_min = range(names::input_min, "Minimum input", 0);
  slots::input_max = range(names::input_max, "Maximum input", 100);
  slots::value_min = range(names::value_min, "Minimum value", 0);
  slots::value_max = range(names::value_max, "Maximum value", 100);
  slots::prefix = r.register_string(names::prefix, "Prefix", "", 32, 256, "");
  slots::control_parent = r.register_bool(names::control_parent, "Control parent", false);
  slots::control_scene = r.register_bool(names::control_scene, "Control scene", false);
}

bool binding::numeric() const {
  const int type = get_int(data, slots::type);
  return type == integer || type == floating;
}

bool binding::normalized_numeric() const {
  return numeric() && get_bool(data, slots::normalize);
}

void binding::rebuild_fields() {
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  // The location names this instance's own input, so a value set through the field arrives in
  // changed.
  d.location = zelutil::local_container_reference() + "*FUNCTION*" + names::plugin + "*" +
               names::input;
  d.type = type_word(get_int(data, slots::type));
  // Only a normalized Integer or Float carries its input range, e.g. ":float:-5:12.5:256:r";
  // otherwise both bounds stay empty.
  if (normalized_numeric()) {
    d.min = descriptor_number(get_float(data, slots::input_min));
    d.max = descriptor_number(get_float(data, slots::input_max));
  }
  d.description = get_text_or_empty(data, control_slots::description);
  add_field(d.text(), "", "");
}

void binding::gui_status() {
  const int type = get_int(data, slots::type);
  tkSendGuiParameterShow(names::normalize, type == integer || type == floating);
  const bool ranges = normalized_numeric();
  for (const char* name : {names::input_min, names::input_max, names::value_min, names::value_max})
    tkSendGuiParameterShow(name, ranges);
}

bool binding::changed(int index) {
  // Only an input change is acted on and answered true; the guard stops a send that would set the
  // input again while it is being sent.
  if (index == slots::input.index) {
    try {
      send_guard.run(names::plugin, [this] { apply_parameter_input(); });
    } catch (const std::exception& e) {
      std::clog << bad_input << e.what() << "\n";
    }
    return true;
  }
  // Straight into the block: the host is not told, so no second change follows.
  if (index == slots::control_parent.index && get_bool(data, slots::control_parent))
    set_int(data, slots::control_scene, 0);
  if (index == slots::control_scene.index && get_bool(data, slots::control_scene))
    set_int(data, slots::control_parent, 0);
  return false;
}

void binding::apply_parameter_input() {
  CONTAINER own;
  own.get_local();
  // Without a valid local container there is nothing to address, so the input is dropped.
  if (!own.valid()) return;
  std::string value = command_text::trim(get_text_or_empty(data, slots::input),
                                         command_text::blanks_tabs_line_feeds);
  if (normalized_numeric()) {
    // The trimmed text is replaced by the mapped number, e.g. 50 of 0..100 mapped onto 0..1 sends
    // 0.5.
    value = descriptor_number(normalize_input());
  } else if (numeric()) {
    // Sent as given, but only as finite numbers: "nan" or "inf" would reach the scene. Each
    // word is one, so that a triplet such as a scaling's "1 1 1" still passes.
    std::istringstream words(value);
    // finite_float throws on a word that is no finite float, which ends the send; the text itself,
    // not the parsed value, is what goes out.
    for (std::string word; words >> word;) zelutil::finite_float(word);
  }
  // The command is "-1 ", the target reference, "*", the property path, " SET ", then the prefix
  // and the value.
  command_text::send_raw("-1 " + parameter_target_reference() + "*" +
                         get_text_or_empty(data, slots::parameter) + " SET " +
                         get_text_or_empty(data, slots::prefix) + value);
}

float binding::normalize_input() const {
  // The whole text must be one number: a blank around it fails the conversion.
  const float x = zelutil::finite_float(get_text_or_empty(data, slots::input));
  const float in_min = get_float(data, slots::input_min);
  // Only the two spans and the result are rounded to single precision; the mapping itself runs
  // in double, so a value such as 25 of 0..3 onto 0..5 lands on the nearest float.
  const float span = get_float(data, slots::input_max) - in_min;
  // A zero input span would divide by zero; the throw reaches changed and is logged there.
  if (span == 0) throw std::range_error(bad_range);
  const float value_min = get_float(data, slots::value_min);
  const float value_span = get_float(data, slots::value_max) - value_min;
  // For input -1 with input range 0..100 mapped onto -1..100: (-1 - 0) / 100 * 101 + -1 = -2.01.
  return static_cast<float>((static_cast<double>(x) - in_min) / span * value_span + value_min);
}

std::string binding::parameter_target_reference() const {
  // The scene flag wins. A parent request falls back to the own container when there is no valid
  // parent, as for a top container.
  if (get_bool(data, slots::control_scene)) return zelutil::local_scene_reference();
  if (get_bool(data, slots::control_parent)) {
    CONTAINER parent;
    parent.get_local();
    parent.level_up();
    if (parent.valid()) return zelutil::object_reference(parent);
  }
  return zelutil::local_container_reference();
}

}  // namespace rendal
