/*
 * Wraps host-side mask, mask-target, clipper, clipper-target, window-mask and geo-reference
 * objects as OBJECT handles. Each class first binds its id_, through OBJECT's bind_local or
 * bind_from_container with its own type_name and code, or by number in CLIPPER's case. Every
 * accessor then hands id_ to one host call. Getters write through out-pointers and, like setters,
 * return the host call's int result unchanged. Handle-valued properties travel as ids: getters
 * write into the given OBJECT's id slot, and setters pass its get_id().
 */
#pragma once
// Masks, clip planes, window masks and geo-references of containers.
#include "sdk/object.h"

class MASK : public OBJECT {
 public:
  // Type name and code are passed together to every bind call of this class; each class below
  // pairs its own two values.
  static constexpr const char* type_name = "MASK_SOURCE";
  static constexpr int code = 8;

  using OBJECT::OBJECT;

  // Binds this handle to the object of this type on the local container and returns the bind
  // call's result. Call it, or get_from_container, before any accessor, since every accessor reads
  // id_.
  int get_local() { return bind_local(type_name, code); }
  // Binds to the object of this type held by the given container instead of the local one.
  int get_from_container(const OBJECT& container) { return bind_from_container(container, type_name, code); }

  // The layer is written to *layer; the return value is the host's status, not the layer.
  int get_layer(int* layer) const { return _api__get_mask_layer(id_, layer); }
  int set_layer(int layer) const { return _api__set_mask_layer(id_, layer); }
};

class MASK_TARGET : public OBJECT {
 public:
  static constexpr const char* type_name = "MASK_TARGET";
  static constexpr int code = 9;

  using OBJECT::OBJECT;

  int get_local() { return bind_local(type_name, code); }
  int get_from_container(const OBJECT& container) { return bind_from_container(container, type_name, code); }

  int get_layer(int* layer) const { return _api__get_mask_target_layer(id_, layer); }
  int set_layer(int layer) const { return _api__set_mask_target_layer(id_, layer); }
};

class CLIPPER : public OBJECT {
 public:
  static constexpr const char* type_name = "CLIPPER";
  static constexpr int code = 95;

  using OBJECT::OBJECT;

  int get_local() { return bind_local(type_name, code); }
  // Unlike the other classes, this binds by index. The host's result is stored in id_ and also
  // returned, so id_ holds whatever the host answered, even for a failed lookup.
  int get_by_number(int n) { return id_ = _api__get_clipperid(n, type_name, code); }

  int get_active(int* v) const { return _api__get_clipper_active(id_, v); }
  int set_active(int v) const { return _api__set_clipper_active(id_, v); }
  int get_show(int* v) const { return _api__get_clipper_show(id_, v); }
  int set_show(int v) const { return _api__set_clipper_show(id_, v); }
  int get_reverse(int* v) const { return _api__get_clipper_reverse(id_, v); }
  int set_reverse(int v) const { return _api__set_clipper_reverse(id_, v); }
  int get_track_container_active(int* v) const { return _api__get_clipper_track_container_active(id_, v); }
  int set_track_container_active(int v) const { return _api__set_clipper_track_container_active(id_, v); }
  // container: a CONTAINER handle; position and rotation: POSITION and ROTATION handles.
  int get_container(OBJECT& container) const { return _api__get_clipper_container(id_, container.id_ptr()); }
  // Writes the host's position handle id into position through id_ptr(), rebinding that object;
  // get_rotation works the same way.
  int get_position(OBJECT& position) const { return _api__clipper_get_position(id_, position.id_ptr()); }
  int get_rotation(OBJECT& rotation) const { return _api__clipper_get_rotation(id_, rotation.id_ptr()); }
  int set_container(const OBJECT& container) const { return _api__set_clipper_container(id_, container.get_id()); }
  int set_position(const OBJECT& position) const { return _api__clipper_set_position(id_, position.get_id()); }
  int set_rotation(const OBJECT& rotation) const { return _api__clipper_set_rotation(id_, rotation.get_id()); }
};

class CLIPPER_TARGET : public OBJECT {
 public:
  static constexpr const char* type_name = "CLIPPER_TARGET";
  static constexpr int code = 96;

  using OBJECT::OBJECT;

  int get_local() { return bind_local(type_name, code); }
  int get_from_container(const OBJECT& container) { return bind_from_container(container, type_name, code); }

  // The planes setting is one int handed to and from the host unchanged.
  int get_planes(int* planes) const { return _api__get_clipper_target_planes(id_, planes); }
  int set_planes(int planes) const { return _api__set_clipper_target_planes(id_, planes); }
};

class WINDOW_MASK : public OBJECT {
 public:
  static constexpr const char* type_name = "WINDOW_MASK";
  static constexpr int code = 104;

  using OBJECT::OBJECT;

  int get_local() { return bind_local(type_name, code); }
  int get_from_container(const OBJECT& container) { return bind_from_container(container, type_name, code); }

  int get_inherit(int* v) const { return _api__get_window_mask_inherit(id_, v); }
  int set_inherit(int v) const { return _api__set_window_mask_inherit(id_, v); }
  int get_track_container_active(int* v) const { return _api__get_window_mask_track_container_active(id_, v); }
  int set_track_container_active(int v) const { return _api__set_window_mask_track_container_active(id_, v); }
  // Position and size travel as integer pairs, each pair read through two out-pointers in one host
  // call.
  int get_position(int* x, int* y) const { return _api__get_window_mask_position(id_, x, y); }
  int set_position(int x, int y) const { return _api__set_window_mask_position(id_, x, y); }
  int get_size(int* width, int* height) const { return _api__get_window_mask_size(id_, width, height); }
  int set_size(int width, int height) const { return _api__set_window_mask_size(id_, width, height); }
  // Rebinds the passed OBJECT to the host's container by writing into its id slot.
  int get_container(OBJECT& container) const { return _api__get_window_mask_container(id_, container.id_ptr()); }
  int set_container(const OBJECT& container) const {
    return _api__set_window_mask_container(id_, container.get_id());
  }
};

// Bound through CONTAINER::get_georef or IMAGE::get_georef.
class GEOREF : public OBJECT {
 public:
  using OBJECT::OBJECT;

  // Returns the host's result directly, with no out-pointer and no separate status.
  int getChangeID() const { return _api__georef_getChangeID(id_); }
  int get_type(int* type) const { return _api__georef_get_type(id_, type); }
  int set_type(int type) const { return _api__georef_set_type(id_, type); }
  int get_subtype(int* subtype) const { return _api__georef_get_subtype(id_, subtype); }
  int set_subtype(int subtype) const { return _api__georef_set_subtype(id_, subtype); }
  // Parameters are addressed by index and come in long, float, double and string forms. Each form
  // has its own host pair, and the index is passed through unchanged.
  int getParameterLong(int index, int* v) const { return _api__georef_getParameterLong(id_, index, v); }
  int setParameterLong(int index, int v) const { return _api__georef_setParameterLong(id_, index, v); }
  int getParameterFloat(int index, float* v) const { return _api__georef_getParameterFloat(id_, index, v); }
  int setParameterFloat(int index, float v) const { return _api__georef_setParameterFloat(id_, index, v); }
  int getParameterDouble(int index, double* v) const { return _api__georef_getParameterDouble(id_, index, v); }
  int setParameterDouble(int index, double v) const { return _api__georef_setParameterDouble(id_, index, v); }
  // The host writes at most size bytes, the terminator included.
  int getParameterString(int index, char* buffer, int size) const {
    return _api__georef_getParameterString(id_, index, buffer, size);
  }
  // Passes value together with length as given; nothing here measures or terminates the string.
  int setParameterString(int index, const char* value, int length) const {
    return _api__georef_setParameterString(id_, index, value, length);
  }
  // The bounding box comes back as two longitude/latitude corners through four out-pointers.
  int getLonLatBBox(double* lon0, double* lat0, double* lon1, double* lat1) const {
    return _api__georef_getLonLatBBox(id_, lon0, lat0, lon1, lat1);
  }
  // The three conversions from x, y, z to longitude, latitude and height differ only in the host
  // call they use: plain, Normalized or Model. The lonLat2xy family mirrors them in the other
  // direction.
  int xy2LonLat(float x, float y, float z, double* lon, double* lat, double* h) const {
    return _api__georef_xy2LonLat(id_, x, y, z, lon, lat, h);
  }
  int xy2LonLatNormalized(float x, float y, float z, double* lon, double* lat, double* h) const {
    return _api__georef_xy2LonLatNormalized(id_, x, y, z, lon, lat, h);
  }
  int xy2LonLatModel(float x, float y, float z, double* lon, double* lat, double* h) const {
    return _api__georef_xy2LonLatModel(id_, x, y, z, lon, lat, h);
  }
  int lonLat2xy(double lon, double lat, double h, float* x, float* y, float* z) const {
    return _api__georef_lonLat2xy(id_, lon, lat, h, x, y, z);
  }
  int lonLat2xyNormalized(double lon, double lat, double h, float* x, float* y, float* z) const {
    return _api__georef_lonLat2xyNormalized(id_, lon, lat, h, x, y, z);
  }
  int lonLat2xyModel(double lon, double lat, double h, float* x, float* y, float* z) const {
    return _api__georef_lonLat2xyModel(id_, lon, lat, h, x, y, z);
  }
  // Passes this handle's id first and other's id second to the host copy call.
  int copy_properties(const GEOREF& other) const { return _api__georef_copy_properties(id_, other.id_); }
};
