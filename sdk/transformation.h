/*
 * Six handle classes, all built alike: the same three binders, chosen by each class's type name
 * and code, then const members that pass the inherited id to one host function each. Position,
 * rotation and scaling take three floats and have animation calls. Centre has the triple without
 * animation, alpha takes one float, and key mixes int switches with a float.
 */
#pragma once
// The transformation parts of a container (position, rotation, scaling, centre) and its alpha
// and key. Rotations are in degrees as the host keeps them; alpha runs from 0 to 100.
//
// Binders: get_local (the calling plug-in's container), get_by_name (a path) and
// get_from_container, with the sub-object type name and code of the class. Animations are
// ANIMATION handles that the host binds.
#include "sdk/object.h"

// The four transformation parts share the TRANSFORMATION* prefix in their type names, while ALPHA
// and KEY use bare names.
class POSITION : public OBJECT {
 public:
  static constexpr const char* type_name = "TRANSFORMATION*POSITION";
  static constexpr int code = 3;

  using OBJECT::OBJECT;

  int get_local() { return bind_local(type_name, code); }
  int get_by_name(const char* path) { return bind_by_name(path, type_name, code); }
  int get_from_container(const OBJECT& container) { return bind_from_container(container, type_name, code); }

  // All three axes are written in one call, so to change one axis, read the triple with get and
  // write it back with the other two unchanged.
  int set(float x, float y, float z) const { return _api__set_position(id_, x, y, z); }
  int get(float* x, float* y, float* z) const { return _api__get_position(id_, x, y, z); }
  // The host fills the given OBJECT's id slot; check the returned int before using that OBJECT.
  int get_animation(OBJECT& animation) const { return _api__position_get_animation(id_, animation.id_ptr()); }
  int create_animation() const { return _api__position_create_animation(id_); }
  int delete_animation() const { return _api__position_delete_animation(id_); }
};

class ROTATION : public OBJECT {
 public:
  static constexpr const char* type_name = "TRANSFORMATION*ROTATION";
  static constexpr int code = 4;

  using OBJECT::OBJECT;

  int get_local() { return bind_local(type_name, code); }
  int get_by_name(const char* path) { return bind_by_name(path, type_name, code); }
  int get_from_container(const OBJECT& container) { return bind_from_container(container, type_name, code); }

  // Values pass through unconverted, so a caller working in radians must convert before calling
  // set.
  int set(float x, float y, float z) const { return _api__set_rotation(id_, x, y, z); }
  int get(float* x, float* y, float* z) const { return _api__get_rotation(id_, x, y, z); }
  int get_animation(OBJECT& animation) const { return _api__rotation_get_animation(id_, animation.id_ptr()); }
  int create_animation() const { return _api__rotation_create_animation(id_); }
  int delete_animation() const { return _api__rotation_delete_animation(id_); }
};

class SCALING : public OBJECT {
 public:
  static constexpr const char* type_name = "TRANSFORMATION*SCALING";
  static constexpr int code = 5;

  using OBJECT::OBJECT;

  int get_local() { return bind_local(type_name, code); }
  int get_by_name(const char* path) { return bind_by_name(path, type_name, code); }
  int get_from_container(const OBJECT& container) { return bind_from_container(container, type_name, code); }

  // Nothing here clamps the factors, so zero or negative values reach the host as given.
  int set(float x, float y, float z) const { return _api__set_scaling(id_, x, y, z); }
  int get(float* x, float* y, float* z) const { return _api__get_scaling(id_, x, y, z); }
  int get_animation(OBJECT& animation) const { return _api__scaling_get_animation(id_, animation.id_ptr()); }
  int create_animation() const { return _api__scaling_create_animation(id_); }
  int delete_animation() const { return _api__scaling_delete_animation(id_); }
};

// Unlike the other three parts, CENTER has no animation calls, so its triple can only be set
// directly.
class CENTER : public OBJECT {
 public:
  static constexpr const char* type_name = "TRANSFORMATION*CENTER";
  static constexpr int code = 6;

  using OBJECT::OBJECT;

  int get_local() { return bind_local(type_name, code); }
  int get_by_name(const char* path) { return bind_by_name(path, type_name, code); }
  int get_from_container(const OBJECT& container) { return bind_from_container(container, type_name, code); }

  int set(float x, float y, float z) const { return _api__set_center(id_, x, y, z); }
  int get(float* x, float* y, float* z) const { return _api__get_center(id_, x, y, z); }
};

class ALPHA : public OBJECT {
 public:
  static constexpr const char* type_name = "ALPHA";
  static constexpr int code = 45;

  using OBJECT::OBJECT;

  int get_local() { return bind_local(type_name, code); }
  int get_by_name(const char* path) { return bind_by_name(path, type_name, code); }
  int get_from_container(const OBJECT& container) { return bind_from_container(container, type_name, code); }

  // The value is neither clamped nor rounded here, so a number outside the range reaches the host
  // unchanged.
  int set(float alpha) const { return _api__set_alpha(id_, alpha); }
  int get(float* alpha) const { return _api__get_alpha(id_, alpha); }
};

// The int switches are passed as given, so how a value is read is up to the host.
class KEY : public OBJECT {
 public:
  static constexpr const char* type_name = "KEY";
  static constexpr int code = 47;

  using OBJECT::OBJECT;

  int get_local() { return bind_local(type_name, code); }
  int get_by_name(const char* path) { return bind_by_name(path, type_name, code); }
  int get_from_container(const OBJECT& container) { return bind_from_container(container, type_name, code); }

  int set_use_rgb(int v) const { return _api__set_key_use_rgb(id_, v); }
  int get_use_rgb(int* v) const { return _api__get_key_use_rgb(id_, v); }
  int set_use_key(int v) const { return _api__set_key_use_key(id_, v); }
  int get_use_key(int* v) const { return _api__get_key_use_key(id_, v); }
  int set_automatic_alpha(int v) const { return _api__set_key_automatic_alpha(id_, v); }
  int get_automatic_alpha(int* v) const { return _api__get_key_automatic_alpha(id_, v); }
  // This is the key's own alpha, a separate host setting from ALPHA::set.
  int set_alpha(float v) const { return _api__set_key_alpha(id_, v); }
  int get_alpha(float* v) const { return _api__get_key_alpha(id_, v); }
};
