/*
 * Makes a usable sensor in one call, stopping at the first step the host refuses.
 */
#include "sdk/camera.h"

int SENSOR::create(const char* sensor_name, const char* channel_name, int type) {
  if (!get_free()) return 0;
  if (!set_type(type)) return 0;
  if (!set_sensor_name(sensor_name)) return 0;
  if (!set_channel_name(channel_name)) return 0;
  return set_active(1);
}
