#pragma once
// The parameters every list plug-in registers right after the common ones, and their slots.
#include "control/registrar.h"

namespace list_names {
constexpr char custom_exposed_count[] = "custom_exposed_count";
constexpr char exposed_count[] = "exposed_count";
constexpr char mutable_count[] = "mutable_count";
constexpr char custom_min_count[] = "custom_min_count";
constexpr char min_count[] = "min_count";
constexpr char custom_max_count[] = "custom_max_count";
constexpr char max_count[] = "max_count";
constexpr char refresh[] = "refresh";
constexpr int count_limit = 65536;
}  // namespace list_names

// Push-button ids of a list plug-in; the count changes run the first three.
namespace list_actions {
constexpr int set_row_count = 1;
constexpr int sync_min_count = 2;
constexpr int sync_max_count = 3;
constexpr int refresh = 4;
}  // namespace list_actions

namespace list_slots {
extern parameter_slot custom_exposed_count;
extern parameter_slot exposed_count;
extern parameter_slot mutable_count;
extern parameter_slot custom_min_count;
extern parameter_slot min_count;
extern parameter_slot custom_max_count;
extern parameter_slot max_count;
}  // namespace list_slots

// A count parameter as the list uses it: a host command may set it past the registered range
// (nothing clamps a SET), and a list of that many rows would hold the host without end.
int held_count(void* data, const parameter_slot& count);

// The seven list parameters and the refresh push button, recorded in list_slots.
void register_list_parameters(plugin_registrar& registrar);
