/*
 * Registers Morven's single input parameter, lists one unranged float field on it, and sets the
 * visibility of the container's first three sub-containers by the sign of each new input. changed
 * passes only the input slot to apply_sign_input. An input that fails to read as a finite number
 * throws, is logged as not a number, and changes nothing.
 */
#include "controls/sign_visibility/sign_visibility.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "sdk/container.h"
#include "sdk/finite_number.h"
#include "sdk/zelutil.h"

#include <boost/lexical_cast.hpp>

#include <cfloat>
#include <cmath>
#include <iostream>

namespace morven {

namespace slots {
parameter_slot input;
}  // namespace slots

namespace {

constexpr char short_text[] = "Morven Control";
constexpr char long_text[] =
    "Control visibility of subcontainers based on sign of input data.\n"
    "The container holding this plugin should have three subcontainers:\n"
    "   1st: shown on negative input\n"
    "   2nd: shown on positive input\n"
    "   3rd: shown on zero data\n"
    "\n"
    "Supported input format:\n"
    "   1, 1.0, +1.2, -1 -1.0 -.0 0";
constexpr int text_width = 32;
constexpr int text_max_length = 256;
// The one line logged when the input fails to read.
constexpr char not_a_number[] = "Morven: Input not a number.\n";

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, long_text);
  slots::input =
      r.register_string(names::input, "Input value", "1.0", text_width, text_max_length, "");
}

void binding::rebuild_fields() {
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  d.location = zelutil::local_container_reference() + "*FUNCTION*" + names::plugin + "*" +
               names::input;
  d.type = "float";
  d.description = get_text_or_empty(data, control_slots::description);
  add_field(d.text(), "", "");
}

bool binding::changed(int index) {
  if (index != slots::input.index) return false;
  try {
    apply_sign_input();
  } catch (const boost::bad_lexical_cast&) {
    std::clog << not_a_number;
  }
  return true;
}

void binding::apply_sign_input() {
  CONTAINER own;
  own.get_local();
  if (!own.valid()) return;
  // "nan" and "inf" are no input: NaN would hide all three sub-containers.
  const float x = zelutil::finite_float(get_text_or_empty(data, slots::input));
  // Negative, positive, zero. A missing sub-container ends the walk.
  const bool shown[] = {x < 0, x > 0, std::fabs(static_cast<double>(x)) < FLT_EPSILON};
  CONTAINER child = own;
  // Walks from the first child through its next siblings, in order negative, positive, zero.
  child.level_down();
  for (int i = 0; i < 3; ++i) {
    if (i > 0) child.next();
    // With fewer than three sub-containers, the earlier ones are still set and the walk stops
    // there.
    if (!child.valid()) return;
    zelutil::set_active_and_first_child(child, shown[i]);
  }
}

}  // namespace morven
