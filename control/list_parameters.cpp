/*
 * Registers a list plug-in's seven count parameters and its refresh button, recording each slot in
 * list_slots for typed reads later, and reads a count clamped into its registered range.
 * register_list_parameters must run before held_count, since an unregistered slot points at offset
 * 0.
 */
#include "control/list_parameters.h"

namespace list_slots {
parameter_slot custom_exposed_count;
parameter_slot exposed_count;
parameter_slot mutable_count;
parameter_slot custom_min_count;
parameter_slot min_count;
parameter_slot custom_max_count;
parameter_slot max_count;
}  // namespace list_slots

void register_list_parameters(plugin_registrar& r) {
  using namespace list_names;
  list_slots::custom_exposed_count =
      r.register_bool(custom_exposed_count, "Custom Number of exposed Rows", false);
  list_slots::exposed_count =
      r.register_int(exposed_count, "Number of exposed Rows", 0, 0, count_limit);
  list_slots::mutable_count = r.register_bool(mutable_count, "Mutable Number of Rows", true);
  list_slots::custom_min_count =
      r.register_bool(custom_min_count, "Custom minimum Number of Rows", false);
  list_slots::min_count = r.register_int(min_count, "Minimum Number of Rows", 0, 0, count_limit);
  list_slots::custom_max_count =
      r.register_bool(custom_max_count, "Custom maximum Number of Rows", false);
  list_slots::max_count =
      r.register_int(max_count, "Maximum Number of Rows", count_limit, 0, count_limit);
  // A push button takes no slot, so its result is not recorded.
  r.register_push_button(refresh, "Refresh", list_actions::refresh);
}

// For example, a SET of -5 reads as 0, one of 70000 as 65536, and 300 stays 300.
int held_count(void* data, const parameter_slot& count) {
  const int value = get_int(data, count);
  if (value < 0) return 0;
  return value > list_names::count_limit ? list_names::count_limit : value;
}
