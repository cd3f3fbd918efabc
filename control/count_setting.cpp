/*
 * Keeps a list row count and its count parameter in step once a data block is bound.
 */
#include "control/count_setting.h"

#include "control/list_parameters.h"

void count_setting::sync() {
  if (!data) return;
  if (get_bool(data, *custom_flag))
    value = held_count(data, *count);
  else
    set_int(data, *count, value);
}

void count_setting::store(int new_value) {
  value = new_value;
  if (data) set_int(data, *count, value);
}
