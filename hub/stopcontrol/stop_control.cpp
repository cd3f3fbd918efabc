/*
 * Registers the stop control's parameters and offers each binding's own `time` as a float field to
 * the hubs above. A new `time` reloads the named director and takes the first stop point whose
 * name matches `stoppoint` exactly. It then sends the host a TIME SET for that event. Failures go
 * to the editor's error display and move nothing.
 */
#include "hub/stopcontrol/stop_control.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "hub/stops/director_points.h"
#include "hub/stops/stop_tokens.h"
#include "sdk/container.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>

namespace stop_control {

namespace slots {
// Set by register_plugin; changed() compares indexes against these, so registration must come
// before any change.
parameter_slot stoppoint;
parameter_slot director;
parameter_slot time;
}  // namespace slots

namespace {

constexpr char short_text[] = "Control stoppoint values";
constexpr char long_text[] = "Given director and stoppoint name, adjust stop point time.";
constexpr int name_width = 32;
constexpr int name_max_length = 256;
// The field's range as the control application offers it.
constexpr char field_min[] = "0";
// Narrower than the parameter's own range of 0 to FLT_MAX set in register_plugin.
constexpr char field_max[] = "1000000";
constexpr char bad_time[] = "Jorunn: the stop time must be a finite number.";

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, long_text);
  slots::stoppoint = r.register_string(names::stoppoint, "Stoppoint", "", name_width, name_max_length, "");
  slots::director = r.register_string(names::director, "Director", "", name_width, name_max_length, "");
  slots::time = r.register_float(names::time, "Stop time", 0, 0, FLT_MAX);
}

void binding::rebuild_fields() {
  CONTAINER own;
  own.get_local();
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  // Gives "#<own id>*FUNCTION*Plunkard*time", so the hub writes straight into this control's
  // `time` parameter.
  d.location = "#" + std::to_string(own.get_id()) + "*FUNCTION*" + names::plugin + "*" + names::time;
  d.type = "float";
  d.min = field_min;
  d.max = field_max;
  d.description = get_text_or_empty(data, control_slots::description);
  add_field(d.text(), "", "");
}

bool binding::changed(int index) {
  // A new director or stoppoint name returns false and moves nothing.
  if (index != slots::time.index) return false;
  move_stop_point();
  return true;
}

void binding::move_stop_point() {
  const std::string wanted = get_text_or_empty(data, slots::stoppoint);
  // No name names no stop point, not the first one without a name.
  if (wanted.empty()) return;
  // A host SET takes "nan" and "inf" into the parameter; no director can stop there.
  const float time = get_float(data, slots::time);
  if (!std::isfinite(time)) {
    GUI::send_error_msg(bad_time);
    return;
  }
  int id = -1;
  try {
    // The constructor reads the event list and reload reads the stage data again, replacing the
    // lists. Either can throw std::runtime_error for an unknown director or bad data.
    DirectorPoints points(get_text_or_empty(data, slots::director));
    points.reload();
    for (StopPoint& stop : points.stops) {
      if (stop.get_name() == wanted) {
        id = stop.id;
        break;
      }
    }
  } catch (const std::runtime_error& e) {
    GUI::send_error_msg(e.what());
    return;
  }
  // id stays -1 when no stop point carries the name.
  if (id <= 0) return;
  // For event 17 and time 12.5 this sends "#17*TIME SET 12.5".
  zelutil::send_command("#" + std::to_string(id) + "*TIME SET " +
                        stop_tokens::time_text(time));
}

}  // namespace stop_control
