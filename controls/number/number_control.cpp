/*
 * Registers Wexley's input range, its input text and the formatting parameters. rebuild_fields
 * publishes one float field on the own input, with the registered minimum and maximum, then shows
 * the input again. changed handles only the input slot. apply_number_input formats the input
 * through number_formatter with settings cached since the last rebuild and writes the result as
 * the text geometry of the local container. The last input and its formatted text are kept, so a
 * repeated input is written again without being formatted again.
 */
#include "controls/number/number_control.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "sdk/container.h"
#include "sdk/zelutil.h"

namespace wexley {

namespace slots {
parameter_slot input_min;
parameter_slot input_max;
parameter_slot input;
parameter_slot verbatim;
parameter_slot thousand_separator;
parameter_slot plus_prefix;
parameter_slot minus_prefix;
parameter_slot suffix;
parameter_slot decimal_point;
parameter_slot decimal_places;
parameter_slot leading_zero;
parameter_slot zero_replacement;
}  // namespace slots

namespace {

constexpr char long_text[] =
    "Show veratim: Show as given, do not interpret and reformat.\n"
    "Plus prefix: Use this prefix for positive values.\n"
    "Minus prefix: Use this prefix for negative values.\n"
    "Suffix: Append this suffix.\n"
    "Decimal point: Use these characters as a decimal point.\n"
    "Leading zero: Use leading zero for values less than one.\n"
    "Zero replacement: Use this string when value is zero.\n";

// Bounds for the minimum and maximum input parameters, from -1e8 to 1e8.
constexpr float input_limit = 100000000.0f;
constexpr int affix_width = 8;
constexpr int affix_max_length = 64;

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, names::plugin, long_text);
  // Every affix parameter is registered with width 8 and at most 64 characters.
  auto affix = [&r](const char* name, const char* label, const char* def) {
    return r.register_string(name, label, def, affix_width, affix_max_length, "");
  };
  slots::input_min = r.register_float(names::input_min, "Minimum input", 0, -input_limit, input_limit);
  slots::input_max = r.register_float(names::input_max, "Maximum input", 100, -input_limit, input_limit);
  slots::input = r.register_string(names::input, "Input value", "1.0", 32, 256, "");
  slots::verbatim = r.register_bool(names::verbatim, "Show verbatim", false);
  slots::thousand_separator = affix(names::thousand_separator, "Thousand separator", ",");
  slots::plus_prefix = affix(names::plus_prefix, "Plus prefix", "");
  slots::minus_prefix = affix(names::minus_prefix, "Minus prefix", "-");
  slots::suffix = affix(names::suffix, "Suffix", "");
  slots::decimal_point = r.register_string(names::decimal_point, "Decimal point", ".", 2, 2, "");
  // Zero to eight places; the formatter also clamps to this range.
  slots::decimal_places = r.register_int(names::decimal_places, "Decimal Places", 2, 0, 8);
  slots::leading_zero = r.register_bool(names::leading_zero, "Leading zero", true);
  slots::zero_replacement = affix(names::zero_replacement, "Zero replacement", "");
}

// Reads every formatting parameter afresh on each call; apply_number_input calls it only when the
// cache is empty.
number_format_settings settings_of(void* data) {
  number_format_settings s;
  s.verbatim = get_bool(data, slots::verbatim);
  s.thousand_separator = get_text_or_empty(data, slots::thousand_separator);
  s.plus_prefix = get_text_or_empty(data, slots::plus_prefix);
  s.minus_prefix = get_text_or_empty(data, slots::minus_prefix);
  s.suffix = get_text_or_empty(data, slots::suffix);
  s.decimal_point = get_text_or_empty(data, slots::decimal_point);
  s.decimal_places = get_int(data, slots::decimal_places);
  s.leading_zero = get_bool(data, slots::leading_zero);
  s.zero_replacement = get_text_or_empty(data, slots::zero_replacement);
  return s;
}

void binding::rebuild_fields() {
  // Emptying the cache makes the next apply read the settings again and format again, even when
  // the input text is unchanged.
  settings_.reset();
  CONTAINER own;
  own.get_local();
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  // The location uses the container's object reference, so the hubs above reach the own input
  // parameter.
  d.location = zelutil::object_reference(own) + "*FUNCTION*" + names::plugin + "*" + names::input;
  d.type = "float";
  d.min = descriptor_number(get_float(data, slots::input_min));
  d.max = descriptor_number(get_float(data, slots::input_max));
  d.description = get_text_or_empty(data, control_slots::description);
  add_field(d.text(), "", "");
  // Runs after the field is added, so a rebind caused by a formatting change shows the new format
  // at once.
  apply_number_input();
}

bool binding::changed(int index) {
  // False for any other slot, which per the header rebinds.
  if (index != slots::input.index) return false;
  apply_number_input();
  return true;
}

void binding::apply_number_input() {
  // The host finds the container before this binding is first read: a binding out of the
  // caches arrives meanwhile.
  CONTAINER own;
  own.get_local();
  // Without a valid container nothing is written, and the caches stay as they were.
  if (!own.valid()) return;
  const char* input = get_text_or_empty(data, slots::input);
  if (!settings_) {
    settings_ = settings_of(data);
  } else if (last_input_ == input) {
    zelutil::set_geometry_text(last_shown_, own);
    return;
  }
  last_input_ = input;
  // With the defaults, "1234.5" prints as "1234.50", is grouped to "1,234" and gets ".50", giving
  // "1,234.50"; the default input "1.0" shows as "1.00".
  last_shown_ = number_formatter(last_input_).format(*settings_);
  zelutil::set_geometry_text(last_shown_, own);
}

}  // namespace wexley
