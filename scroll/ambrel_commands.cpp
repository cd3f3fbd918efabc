// What a control application drives Ambrel with: the fields it exposes in its hubs, the element
// list delivered by name, and the command words of `command` with their answers in
// `commandResult`.
#include "scroll/ambrel.h"

#include "scroll/ambrel_parameters.h"
#include "scroll/scroll_axis.h"

#include "control/registrar.h"
#include "sdk/geometry.h"
#include "sdk/plugin_parameter.h"
#include "sdk/scene.h"
#include "sdk/zelutil.h"

#include <cstdint>
#include <iostream>
#include <limits>
#include <locale>
#include <sstream>
#include <vector>

using namespace ambrel;

namespace {

// The hub delivers the element list to the scroll by this name.
constexpr char element_list_name[] = "scroll_element_data";

// Each command is matched against the first word of `command` exactly, case included; any other
// first word is reported as an unknown command.
constexpr char cmd_set_focus[] = "SET_FOCUS";
constexpr char cmd_set_temp_value[] = "SET_TEMP_EASEPOINT_VALUE";
constexpr char cmd_update_total_time[] = "UPDATE_TOTAL_TIME";
constexpr char cmd_remove_element[] = "REMOVE_ELEMENT";
constexpr char cmd_move_element[] = "MOVE_ELEMENT";
constexpr char cmd_first_location[] = "GET_FIRST_LOCATION";
constexpr char cmd_next_location[] = "GET_NEXT_LOCATION";
// `location` answers END for any index outside the model, so a caller stepping with
// GET_NEXT_LOCATION knows the list is done, and NONE in place of the hub of an element that has
// none.
constexpr char location_end[] = "END";
constexpr char location_no_hub[] = "NONE";

// Collects words until `first_word` gives an empty one; a text that yields no word gives an empty
// vector, which `execute_command` ignores.
std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::string_view rest = text;
  for (std::string_view word = zelutil::first_word(rest, &rest); !word.empty();
       word = zelutil::first_word(rest, &rest))
    words.emplace_back(word);
  return words;
}

// A non-negative decimal integer that fills the word and fits in 32 bits.
bool read_index(const std::string& word, size_t& index) {
  // Ten digits at most keeps `v` below 10^10, far inside unsigned long long, so the loop cannot
  // overflow before the 32-bit check; "4294967295" passes, while "4294967296" is refused by the
  // check below.
  if (word.empty() || word.size() > 10) return false;
  unsigned long long v = 0;
  for (char ch : word) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + static_cast<unsigned>(ch - '0');
  }
  if (v > std::numeric_limits<std::uint32_t>::max()) return false;
  index = static_cast<size_t>(v);
  return true;
}

// The classic locale makes '.' the decimal mark whatever the process locale is, `noskipws` refuses
// leading blanks, and the `peek` test refuses trailing text: "1.5" is read, " 1.5" and "1.5x" are
// not.
bool read_float(const std::string& text, float& value) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in >> std::noskipws >> value;
  return !text.empty() && !in.fail() && in.peek() == std::char_traits<char>::eof();
}

}  // namespace

// ---- fields ----

void Ambrel::add_simple_field(const std::string& field_id, const std::string& geometry,
                              const char* name, const char* type, const char* min,
                              const char* max, const char* description) {
  // Builds one field description as
  // `<field_id>.scroll_<name>:<geometry>*<name>:<type>:<min>:<max>::<description>`, with empty min
  // and max for fields that have no range.
  add_field(field_id + ".scroll_" + name + ":" + geometry + "*" + name + ":" + type + ":" + min +
                ":" + max + "::" + description,
            "", "");
}

// The element list field carries the container's index path and reference so the hub can find this
// scroll, and its third argument is the name `set_field` accepts. Start position and wanted time
// are spelled out because their field ids use fixed suffixes rather than the parameter name.
void Ambrel::rebuild_fields() {
  const std::string f = sparam(control_slots::field_id);
  const std::string g = zelutil::local_geometry_reference();
  add_field(f + ":" + g + "*" + names::element_data + ":scroll_elements" +
                "::::List of scroll elements" + ":location=" +
                zelutil::local_container_index_path() +
                ", location_id=" + zelutil::local_container_reference(),
            "", element_list_name);
  add_field(f + ".scroll_mode" + ":" + g + "*" + names::mode + ":radio" + "::::Scroll direction" +
                ":choices=Up (roll)|Down|Left (crawl)|Right",
            "", "");
  add_field(f + ".scroll_alignment" + ":" + g + "*" + names::alignment + ":radio" +
                "::::Scroll alignment" + ":choices=None|Left/bottom|Center|Right/top",
            "", "");
  add_simple_field(f, g, names::width, "float", "0", "10000", "Scroll area width");
  add_simple_field(f, g, names::height, "float", "0", "10000", "Scroll area height");
  add_simple_field(f, g, names::speed, "float", "0", "10000", "Scroll speed");
  add_simple_field(f, g, names::spacing, "float", "", "", "Global spacing");
  add_simple_field(f, g, names::loop, "bool", "", "", "Toggle looping");
  add_field(f + ".scroll_start_pos" + ":" + g + "*" + names::start_pos + ":float" + ":-10000" +
                ":10000" + "::Start offset",
            "", "");
  add_field(f + ".scroll_target_time" + ":" + g + "*" + names::target_time + ":float" + ":0" +
                ":10000" + "::Wanted total time",
            "", "");
  add_simple_field(f, g, names::autostart, "bool", "", "", "Auto start");
}

// Only the element list is taken by name; the refusal is kept in `value_refusal` so the hub that
// delivered the list can show it, and it is empty when the list was taken.
void Ambrel::set_field(const std::string& name, std::string_view value) {
  if (name != element_list_name) {
    report_error("Unknown set_field id " + name);
    return;
  }
  value_refusal = receive_element_data(value);
}

void Ambrel::set_command_result(const std::string& text) {
  // Set up once, on the first call, then reused; each result is written to the scroll's own
  // geometry through it.
  static PLUGIN_PARAMETER result;
  if (!result.valid()) result.set_plugin_parameter(names::plugin, names::command_result);
  result.set_string(text.c_str());
  GEOMETRY own;
  own.get_local();
  own.set_params(result);
}

// ---- commands ----

void Ambrel::execute_command(const std::string& text) {
  const std::vector<std::string> w = words_of(text);
  if (w.empty()) return;
  const std::string& verb = w[0];
  const size_t n = w.size();

  // SET_FOCUS with no argument leaves focus, with one it focuses the element and drops any edited
  // ease point, and with two it also edits the ease point of that element.
  if (verb == cmd_set_focus) {
    if (n == 1) {
      leave_focus();
    } else if (n == 2) {
      focus_element(w[1]);
      edited_ease_point.clear();
      update_marker();
    } else if (n == 3) {
      focus_element(w[1]);
      edit_ease_point(w[1], w[2]);
    } else {
      report_error("too many arguments to SET_FOCUS");
    }
  } else if (verb == cmd_set_temp_value) {
    if (n == 3)
      set_temporary_value(w[1], w[2]);
    else
      report_error("wrong number of arguments to SET_TEMP_EASEPOINT_VALUE, expected 2");
  } else if (verb == cmd_update_total_time) {
    // Before the build is ready the lengths are not laid out, so 0 is written rather than a time
    // computed from a layout still to come.
    set_fparam(slots::total_time,
               build_state == build_ready ? total_time(speed()) : 0.0f);
  } else if (verb == cmd_remove_element) {
    if (n != 2) {
      report_error("wrong number of arguments to REMOVE_ELEMENT, expected 1");
    } else if (model.remove(w[1])) {
      // Holding an element that is gone would leave the scroll standing without a word.
      if (w[1] == focus_name) {
        leave_focus();
        std::clog << "focused scroll element " << w[1] << " removed, focus left\n";
      }
      // The model changed, so a settled or ready build lays out again on the next field.
      advance_build();
    } else {
      report_error("element " + w[1] + " not found (REMOVE_ELEMENT)");
    }
  } else if (verb == cmd_move_element) {
    size_t index = 0;
    if (n != 3) {
      report_error("wrong number of arguments to MOVE_ELEMENT, expected 2");
    } else if (!read_index(w[2], index)) {
      report_error("excpected non-negative integer, got " + w[2]);
    } else if (model.move(w[1], index)) {
      // The one container moved: the others keep their order.
      place_containers({w[1]});
      advance_build();
    } else {
      report_error("element " + w[1] + " not found (MOVE_ELEMENT)");
    }
  } else if (verb == cmd_first_location) {
    // GET_FIRST_LOCATION and GET_NEXT_LOCATION walk the model by a shared counter: after FIRST
    // gives element 0, each NEXT gives the one after, and once the counter passes the end every
    // further NEXT gives END.
    location_counter = 0;
    set_command_result(location(location_counter));
  } else if (verb == cmd_next_location) {
    ++location_counter;
    set_command_result(location(location_counter));
  } else {
    report_error("unknown command " + verb);
  }
}

std::string Ambrel::location(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= model.size()) return location_end;
  const scroll::scroll_element& e = model.at(static_cast<size_t>(i));
  // The answer is the element container's reference, a space, then its hub or NONE.
  return zelutil::object_reference(e.container) + " " + (e.hub.empty() ? location_no_hub : e.hub);
}

// ---- focus and the edited ease point ----

void Ambrel::start_directors_at_frame_zero() {
  // Only directors standing at frame 0 are started, on the shown copies, bounded both by
  // `active.count` and by the copies actually made.
  for (unsigned i = 0; i < active.count && i < active.copies.size(); ++i) {
    const CONTAINER& c = active.copies[i].container;
    DIRECTOR d;
    double frame = -1;
    if (c.valid() && c.get_director(d) && d.valid() && d.get_animation_frame(&frame) && frame == 0)
      d.start_animation();
  }
}

void Ambrel::leave_focus() {
  focus_name.clear();
  focus_offset = 0;
  edited_object.clear();
  zelutil::set_edited_object("");
}

// An unknown name is reported and leaves focus and run state as they were; directors are started
// only when focus begins, not when it moves from one element to another.
void Ambrel::focus_element(const std::string& name) {
  if (!model.find(name)) {
    report_error("SET_FOCUS: no scroll element named " + name);
    return;
  }
  focus_name = name;
  focus_offset = 0;
  if (run_state != focused) start_directors_at_frame_zero();
  run_state = focused;
}

float Ambrel::ease_point_focus_offset(const scroll::ease_point& p) const {
  const int mode = iparam(slots::mode);
  // Both factors are centred on 0.5. Where `element_factor` gives 1 for a 40-unit point and
  // `screen_factor` gives 0 for a 100-unit area, the offset is 0.5 * 40 - 0.5 * 100 = -30.
  return (scroll::element_factor(mode, p.element_alignment) - 0.5f) * p.length +
         (scroll::screen_factor(mode, p.screen_alignment) - 0.5f) * area();
}

void Ambrel::edit_ease_point(const std::string& name, const std::string& point) {
  // Ease points are keyed by element and point name joined with '/'; a point not found clears the
  // edited point but keeps the focus taken just before.
  const std::string key = name + "/" + point;
  const int i = ease_points.find(key);
  if (i < 0) {
    report_error("SET_FOCUS: ease point not found " + key);
    edited_ease_point.clear();
  } else {
    edited_ease_point = key;
    focus_offset = ease_point_focus_offset(ease_points.points[static_cast<size_t>(i)]);
  }
  update_marker();
}

void Ambrel::set_temporary_value(const std::string& value_name, const std::string& value) {
  const int i = ease_points.find(edited_ease_point);
  if (i < 0) {
    report_error("SET_TEMP_EASEPOINT_VALUE: no ease point is edited");
    return;
  }
  scroll::ease_point& p = ease_points.points[static_cast<size_t>(i)];
  // An unknown value name changes nothing and is not reported, yet the offset and marker below are
  // still refreshed; a value that is not a float leaves the point as it was.
  float* target = value_name == "element_alignment"   ? &p.element_alignment
                  : value_name == "screen_alignment" ? &p.screen_alignment
                  : value_name == "in_length"        ? &p.in_length
                  : value_name == "out_length"       ? &p.out_length
                                                     : nullptr;
  if (target) {
    float v = 0;
    if (read_float(value, v))
      *target = v;
    else
      report_error("expected float, got " + value);
  }
  focus_offset = ease_point_focus_offset(p);
  update_marker();
}
