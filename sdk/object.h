#pragma once
// The handle of one host object: a 32-bit object id, -1 for none. Every wrapper class (CONTAINER,
// GEOMETRY, POSITION, SCENE, ...) is an OBJECT with this single field and no virtual operations;
// handles are copied by value and release nothing in the host when destroyed.
//
// A lookup stores whatever id the host answers; when there is no such object the handle is then
// not valid, so callers test valid() after every lookup.
#include "sdk/zelapi.h"

class OBJECT {
 public:
  OBJECT() = default;
  explicit OBJECT(int id) : id_(id) {}

  // Nonzero while the host has a live object of this id.
  int valid() const { return _api__object_valid(id_); }
  int get_id() const { return id_; }
  // Where the host writes an id when it binds or moves this handle.
  int* id_ptr() { return &id_; }
  int set_changed() const { return _api__set_changed(id_); }

  // Takes over another handle's id, whatever its class.
  void assign(const OBJECT& other) { id_ = other.id_; }
  // For handles whose id is set directly (viewports, ids read from a host answer).
  void set_id(int id) { id_ = id; }

 protected:
  // The binders of the wrapper classes: each stores the host's answer and returns it.
  // type and code are the sub-object type name and code of the wrapper class.
  int bind_local(const char* type, int code) { return id_ = _api__get_objectid_local(type, code); }
  int bind_by_name(const char* path, const char* type, int code) {
    return id_ = _api__get_objectid(path, type, code);
  }
  int bind_from_container(const OBJECT& container, const char* type, int code) {
    return id_ = _api__get_objectid_from_id(container.get_id(), type, code);
  }
  int bind_global(const char* name, const char* type, int code) {
    return id_ = _api__get_objectid_global(name, type, code);
  }

  int id_ = -1;
};
