#pragma once
// Animations of scene objects, their channels and keyframes.
//
// An ANIMATION is bound by the animation getters of the animated objects (POSITION,
// MATERIAL, FUNCTION, ...). Operations forward to the host call they are named after
// (_api__animation_<name>, _api__channel_<name>, _api__keyframe_<name>) with the handle's id
// first and pass the host's answer back. Times are seconds.
#include "sdk/object.h"

class CHANNEL;
class KEYFRAME;

class ANIMATION : public OBJECT {
 public:
  using OBJECT::OBJECT;

  // Binds channel to the animation's channel of that name; callers test the answer.
  int get_channel(const char* name, CHANNEL& channel) const;
  int get_channel_id(int index, CHANNEL& channel) const;
  int search_keyframe(const char* name, KEYFRAME& keyframe) const;

  int clear() const { return _api__animation_clear(id_); }
  int get_start(double* time) const { return _api__animation_get_start(id_, time); }
  int get_end(double* time) const { return _api__animation_get_end(id_, time); }
  int has_animation(int* has) const { return _api__animation_has_animation(id_, has); }
  int get_offset(double* offset) const { return _api__animation_get_offset(id_, offset); }
  int get_timeline(double* length) const { return _api__animation_get_timeline(id_, length); }
  int set_offset(double offset) const { return _api__animation_set_offset(id_, offset); }
  int set_timeline(double length) const { return _api__animation_set_timeline(id_, length); }
  // Moves the keys with times in [begin, end] by shift.
  int move_keyframe(double begin, double end, double shift) const {
    return _api__animation_move_keyframe(id_, begin, end, shift);
  }
  // Key times t in [begin, end] become pivot + (t - pivot) * factor.
  int scale_keyFrame(double begin, double end, double pivot, double factor) const {
    return _api__animation_scale_keyFrame(id_, begin, end, pivot, factor);
  }
};

class CHANNEL : public OBJECT {
 public:
  using OBJECT::OBJECT;

  // A new keyframe at the time with the value, bound into keyframe.
  int create_keyframe(double time, float value, KEYFRAME& keyframe) const;
  // Removes every keyframe.
  int clear() const { return _api__channel_clear(id_); }
  int search_keyframe(const char* name, KEYFRAME& keyframe) const;
  // The index-th keyframe in time order, from 0.
  int get_keyframe(int index, KEYFRAME& keyframe) const;
  int delete_keyframe(const KEYFRAME& keyframe) const;

  int get_swing(int* v) const { return _api__channel_get_swing(id_, v); }
  int set_swing(int v) const { return _api__channel_set_swing(id_, v); }
  int get_loop(int* v) const { return _api__channel_get_loop(id_, v); }
  int set_loop(int v) const { return _api__channel_set_loop(id_, v); }
  int get_loop_counter(int* v) const { return _api__channel_get_loop_counter(id_, v); }
  int set_loop_counter(int v) const { return _api__channel_set_loop_counter(id_, v); }
  int get_start(double* time) const { return _api__channel_get_start(id_, time); }
  int get_end(double* time) const { return _api__channel_get_end(id_, time); }
  int get_keyframes_num(int* count) const { return _api__channel_get_keyframes_num(id_, count); }
  // The host writes a pointer to the name text; the text belongs to the host.
  int get_name(const char** name) const { return _api__channel_get_name(id_, name); }
  int get_min(float* v) const { return _api__channel_get_min(id_, v); }
  int get_max(float* v) const { return _api__channel_get_max(id_, v); }
  int move_keyframe(double begin, double end, double shift) const {
    return _api__channel_move_keyframe(id_, begin, end, shift);
  }
  int scale_keyframe(double begin, double end, double pivot, double factor) const {
    return _api__channel_scale_keyframe(id_, begin, end, pivot, factor);
  }
};

// One Bezier handle of a keyframe: the keyframe's id and the side (0 the value curve, 1 the
// time curve). An empty record is (-1, 0).
struct KEYFRAME_HANDLE {
  int keyframe = -1;
  int side = 0;

  int get_left_angle(float* v) const { return _api__keyframe_handle_get_left_angle(keyframe, side, v); }
  int set_left_angle(float v) const { return _api__keyframe_handle_set_left_angle(keyframe, side, v); }
  int get_right_angle(float* v) const { return _api__keyframe_handle_get_right_angle(keyframe, side, v); }
  int set_right_angle(float v) const { return _api__keyframe_handle_set_right_angle(keyframe, side, v); }
  int get_left_weight(float* v) const { return _api__keyframe_handle_get_left_weight(keyframe, side, v); }
  int set_left_weight(float v) const { return _api__keyframe_handle_set_left_weight(keyframe, side, v); }
  int get_right_weight(float* v) const { return _api__keyframe_handle_get_right_weight(keyframe, side, v); }
  int set_right_weight(float v) const { return _api__keyframe_handle_set_right_weight(keyframe, side, v); }
  int get_left_mode(int* v) const { return _api__keyframe_handle_get_left_mode(keyframe, side, v); }
  int set_left_mode(int v) const { return _api__keyframe_handle_set_left_mode(keyframe, side, v); }
  int get_right_mode(int* v) const { return _api__keyframe_handle_get_right_mode(keyframe, side, v); }
  int set_right_mode(int v) const { return _api__keyframe_handle_set_right_mode(keyframe, side, v); }
  int get_lock_mode(int* v) const { return _api__keyframe_handle_get_lock_mode(keyframe, side, v); }
  int set_lock_mode(int v) const { return _api__keyframe_handle_set_lock_mode(keyframe, side, v); }
};

class KEYFRAME : public OBJECT {
 public:
  using OBJECT::OBJECT;

  // Writes the kind of the keyframe (1 to 11, 0 for a type the wrappers do not know) for the
  // host's type code and returns the host's answer.
  int get_type(int* kind) const;
  // The kind for one host type code.
  static int kind_of_type(int host_type);

  // Fills the handle record with this keyframe and the side; whether the keyframe is valid.
  int get_handle(KEYFRAME_HANDLE& handle, int side = 0) const;

  int clear() const { return _api__keyframe_base_clear(id_); }
  // The host writes a pointer to the name text; the text belongs to the host.
  int get_name(const char** name) const { return _api__keyframe_base_get_name(id_, name); }
  int set_name(const char* name) const { return _api__keyframe_base_set_name(id_, name); }
  int get_time(double* time) const { return _api__keyframe_base_get_time(id_, time); }
  int set_time(double time) const { return _api__keyframe_base_set_time(id_, time); }
  int get_channel(CHANNEL& channel) const;
  int float_get(float* v) const { return _api__keyframe_float_get(id_, v); }
  int float_set(float v) const { return _api__keyframe_float_set(id_, v); }
  int bool_get(int* v) const { return _api__keyframe_bool_get(id_, v); }
  int bool_set(int v) const { return _api__keyframe_bool_set(id_, v); }
  int int_get(int* v) const { return _api__keyframe_int_get(id_, v); }
  int int_set(int v) const { return _api__keyframe_int_set(id_, v); }
  int event_get_value(int* v) const { return _api__keyframe_event_get_value(id_, v); }
  int event_set_value(int v) const { return _api__keyframe_event_set_value(id_, v); }
  int event_get_direction(int* v) const { return _api__keyframe_event_get_direction(id_, v); }
  int event_set_direction(int v) const { return _api__keyframe_event_set_direction(id_, v); }
  int event_get_duration(float* v) const { return _api__keyframe_event_get_duration(id_, v); }
  int event_set_duration(float v) const { return _api__keyframe_event_set_duration(id_, v); }
  int xyz_get(float* x, float* y, float* z) const { return _api__keyframe_xyz_get(id_, x, y, z); }
  int xyz_set(float x, float y, float z) const { return _api__keyframe_xyz_set(id_, x, y, z); }
  int color_get(float* r, float* g, float* b, float* a) const {
    return _api__keyframe_color_get(id_, r, g, b, a);
  }
  int color_set(float r, float g, float b, float a) const {
    return _api__keyframe_color_set(id_, r, g, b, a);
  }
};

inline int ANIMATION::get_channel(const char* name, CHANNEL& channel) const {
  return _api__animation_get_channel(id_, name, channel.id_ptr());
}
inline int ANIMATION::get_channel_id(int index, CHANNEL& channel) const {
  return _api__animation_get_channel_id(id_, index, channel.id_ptr());
}
inline int ANIMATION::search_keyframe(const char* name, KEYFRAME& keyframe) const {
  return _api__animation_search_keyframe(id_, name, keyframe.id_ptr());
}
inline int CHANNEL::create_keyframe(double time, float value, KEYFRAME& keyframe) const {
  return _api__channel_create_keyframe(id_, time, value, keyframe.id_ptr());
}
inline int CHANNEL::search_keyframe(const char* name, KEYFRAME& keyframe) const {
  return _api__channel_search_keyframe(id_, name, keyframe.id_ptr());
}
inline int CHANNEL::get_keyframe(int index, KEYFRAME& keyframe) const {
  return _api__channel_get_keyframe(id_, index, keyframe.id_ptr());
}
inline int CHANNEL::delete_keyframe(const KEYFRAME& keyframe) const {
  return _api__channel_delete_keyframe(id_, keyframe.get_id());
}
inline int KEYFRAME::get_channel(CHANNEL& channel) const {
  return _api__keyframe_base_get_channel(id_, channel.id_ptr());
}
