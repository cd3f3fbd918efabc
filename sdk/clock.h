#pragma once
// The host's clocks and render viewports.
#include "sdk/object.h"

// A clock of the host, bound by number. Times are seconds. Every operation but the direction
// pair answers 0 without calling the host while the handle is bound to nothing (-1).
class CLOCK : public OBJECT {
 public:
  using OBJECT::OBJECT;

  int get_clock(int n) { return _api__clock_get_clock(n, &id_); }

  int set_time(double seconds) const { return bound() ? _api__clock_set_time(id_, seconds) : 0; }
  // hours * 3600 + minutes * 60 + seconds + hundredths / 100.
  int set_time(int hours, int minutes, int seconds, int hundredths) const;
  int get_time(double* seconds) const { return bound() ? _api__clock_get_time(id_, seconds) : 0; }
  // The time split into whole hours, minutes, seconds and hundredths (cut off, not rounded);
  // 0 when the host gives no time.
  int get_time(int* hours, int* minutes, int* seconds, int* hundredths) const;
  int start() const { return bound() ? _api__clock_start(id_) : 0; }
  int stop() const { return bound() ? _api__clock_stop(id_) : 0; }
  int continue_clock() const { return bound() ? _api__clock_continue(id_) : 0; }
  int get_is_running(int* running) const { return bound() ? _api__clock_get_is_running(id_, running) : 0; }
  int get_limit(double* limit) const { return bound() ? _api__clock_get_limit(id_, limit) : 0; }
  int set_limit(double limit) const { return bound() ? _api__clock_set_limit(id_, limit) : 0; }
  int add_time_diff(double difference) const { return bound() ? _api__clock_add_time_diff(id_, difference) : 0; }
  // 1 counts up, -1 down.
  int get_direction(int* direction) const { return _api__clock_get_direction(id_, direction); }
  int set_direction(int direction) const { return _api__clock_set_direction(id_, direction); }

 private:
  bool bound() const { return id_ != -1; }
};

// A render viewport; its id is set directly (OBJECT::set_id). Every operation answers 0
// without calling the host while the id is negative.
class VIEWPORT : public OBJECT {
 public:
  using OBJECT::OBJECT;

  int set_active(int v) const { return ok() ? _api__viewport_set_active(id_, v) : 0; }
  int get_active(int* v) const { return ok() ? _api__viewport_get_active(id_, v) : 0; }
  int set_origin(int x, int y) const { return ok() ? _api__viewport_set_origin(id_, x, y) : 0; }
  int get_origin(int* x, int* y) const { return ok() ? _api__viewport_get_origin(id_, x, y) : 0; }
  int set_size(int width, int height) const { return ok() ? _api__viewport_set_size(id_, width, height) : 0; }
  int get_size(int* width, int* height) const { return ok() ? _api__viewport_get_size(id_, width, height) : 0; }
  int set_camera(int camera) const { return ok() ? _api__viewport_set_camera(id_, camera) : 0; }
  int get_camera(int* camera) const { return ok() ? _api__viewport_get_camera(id_, camera) : 0; }
  int set_clear_color(float r, float g, float b, float a) const {
    return ok() ? _api__viewport_set_clear_color(id_, r, g, b, a) : 0;
  }
  int get_clear_color(float* r, float* g, float* b, float* a) const {
    return ok() ? _api__viewport_get_clear_color(id_, r, g, b, a) : 0;
  }
  int enable_clear_color(int v) const { return ok() ? _api__viewport_enable_clear_color(id_, v) : 0; }
  int enable_clear_depth(int v) const { return ok() ? _api__viewport_enable_clear_depth(id_, v) : 0; }
  int enable_clear_stencil(int v) const { return ok() ? _api__viewport_enable_clear_stencil(id_, v) : 0; }
  int set_mask(int mask) const { return ok() ? _api__viewport_set_mask(id_, mask) : 0; }
  int reset_mask() const { return ok() ? _api__viewport_reset_mask(id_) : 0; }
  int enable_color_mask(int v) const { return ok() ? _api__viewport_enable_color_mask(id_, v) : 0; }
  int set_color_mask(int r, int g, int b, int a) const {
    return ok() ? _api__viewport_set_color_mask(id_, r, g, b, a) : 0;
  }
  int enable_stereo(int v) const { return ok() ? _api__viewport_enable_stereo(id_, v) : 0; }
  int set_stereo_buffer(int buffer) const { return ok() ? _api__viewport_set_stereo_buffer(id_, buffer) : 0; }

 private:
  bool ok() const { return id_ >= 0; }
};
