/*
 * Defines the two chart targets and the shared code that registers a start, an end and an expose
 * parameter and turns them into field descriptors. register_plugin fills the shared slots from one
 * target. A binding holds its target by reference. On each rebuild it lists one float field per
 * number in the clamped start..end range, pointing at the chart plug-in on its own container, and
 * then the maximum field when that is exposed. gui_status shows field_id only while the maximum is
 * exposed.
 */
#include "controls/chartvalues/chart_value_control.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "sdk/container.h"
#include "sdk/zelapi.h"
#include "sdk/zelutil.h"

#include <algorithm>

namespace value_controls {

// Pie values count from base 0, so the first field in the run sets value0.
const chart_target pie_slices = {
    "Yarrel",
    "Control Pie slices",
    "First Slice Field ID",
    "Last Slice Field ID",
    "expose_pie_max",
    "Expose Pie Max/Total value",
    "Aldous",
    "value",  // value0, value1, ...
    0,
    "Pie Max/Total value",
};

// Bar values count from base 1, so the first field in the run sets Bar_Value__1.
const chart_target bars = {
    "Gilder",
    "Control Bars",
    "First Bar Field ID",
    "Last Bar Field ID",
    "expose_bars_max",
    "Expose Bars Max/Total value",
    "Zorin",
    "Bar_Value__",  // Bar_Value__1, Bar_Value__2, ...
    1,
    "Bars Max/Total value",
};

namespace slots {
parameter_slot start_field;
parameter_slot end_field;
parameter_slot expose_max;
}  // namespace slots

namespace {

constexpr char float_type[] = "float";
constexpr char value_minimum[] = "0";
constexpr char max_field_suffix[] = ".max";
constexpr char max_parameter[] = "BarMax";
constexpr char function_part[] = "*FUNCTION*";
constexpr int last_field = 99;

// The id of value field n: two digits, "00" to "99".
std::string value_field_id(int n) { return (n <= 9 ? "0" : "") + std::to_string(n); }

}  // namespace

void register_plugin(const chart_target& target) {
  control_plugin_registrar r(target.plugin, target.short_text, "");
  slots::start_field = r.register_int(names::start_field, target.start_label, 0, 0, last_field);
  // By default start is 0 and end is 10, and both are inclusive, so eleven value fields are
  // listed.
  slots::end_field = r.register_int(names::end_field, target.end_label, 10, 0, last_field);
  slots::expose_max = r.register_bool(target.expose_name, target.expose_label, true);
}

void binding::rebuild_fields() {
  CONTAINER own;
  own.get_local();
  const std::string chart =
      zelutil::object_reference(own) + function_part + target.chart + "*";
  const std::string description = get_text_or_empty(data, control_slots::description);
  // A scene or a command may hold any number here; the fields stay within the registered range.
  const int first = std::clamp(get_int(data, slots::start_field), 0, last_field);
  // Example: start -5 and end 2147483647 become 0 and 99. That gives 100 fields, and n <= last can
  // never overflow.
  const int last = std::clamp(get_int(data, slots::end_field), 0, last_field);
  // When start ends above end after clamping, no value fields are listed and only the maximum may
  // follow.
  for (int n = first; n <= last; ++n) {
    // k counts within the run. With start 3 and end 5, field "03" has k = 0 and sets value0 or
    // Bar_Value__1 with description "-1". Field "05" has k = 2.
    const int k = n - first;
    control_field_descriptor d;
    d.field_id = value_field_id(n);
    d.location = chart + target.value_prefix + std::to_string(k + target.value_base);
    d.type = float_type;
    d.min = value_minimum;
    d.description = description + "-" + std::to_string(k + 1);
    add_field(d.text(), "", "");
  }
  if (!get_bool(data, slots::expose_max)) return;
  control_field_descriptor d;
  // The maximum's id is the control's own field_id plus ".max", for example "top.max". Both charts
  // keep it in BarMax.
  d.field_id = std::string(get_text_or_empty(data, control_slots::field_id)) + max_field_suffix;
  d.location = chart + max_parameter;
  d.type = float_type;
  d.min = value_minimum;
  d.description = target.max_description;
  add_field(d.text(), "", "");
}

void binding::gui_status() {
  // Without instance data there is no expose flag to read, so nothing is shown or hidden.
  if (!data) return;
  tkSendGuiParameterShow(control_names::field_id, get_bool(data, slots::expose_max));
}

}  // namespace value_controls
