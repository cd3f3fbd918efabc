#pragma once
// One of a list's three row counts (exposed, minimum, maximum): a value the list computes,
// unless the designer set the count's custom flag, in which case the count parameter rules.
#include "control/parameter_slot.h"

class count_setting {
 public:
  count_setting(const parameter_slot& custom_flag, const parameter_slot& count)
      : custom_flag(&custom_flag), count(&count) {}

  // With the custom flag set the value is taken from the count parameter; otherwise the value
  // is written into it, so that the editor shows what the list computed. Nothing before bind.
  void sync();
  // Writes a value into the count parameter and keeps it.
  void store(int new_value);

  int value = 0;
  void* data = nullptr;  // the instance data block

 private:
  // The slots are the plug-in file's parameter table, filled in PLUGIN_INIT; held by address
  // because a list entry may be made before the table is.
  const parameter_slot* custom_flag;
  const parameter_slot* count;
};
