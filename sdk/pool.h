#pragma once
// A handle on the host's data pool: a pool id and the object last read or made in it. The item
// operations answer 0 without calling the host while there is no pool (-1).
//
// The object word is handed on, never shared: moving a POOL takes the object over and leaves
// the source without one, so at most one handle finishes it (done_object). POOLs are not copied.
#include "sdk/zelapi.h"

class POOL {
 public:
  POOL() = default;
  // The pool of that number (get_pool).
  explicit POOL(int number) { get_pool(number); }
  POOL(POOL&& other) noexcept;
  POOL& operator=(POOL&& other) noexcept;
  POOL(const POOL&) = delete;
  POOL& operator=(const POOL&) = delete;

  int get_pool(int number) { return _api__pool_get_pool(number, &pool_); }
  static int pool_exist(int number) { return _api__pool_pool_exist(number); }
  int item_exist(const char* name) const;

  // Each leaves the item's object in the handle and saves it under the name (for copy_item the
  // new name).
  int create_item(const char* name);
  int get_item(const char* name);
  int copy_item(const char* name, const char* new_name);
  // 0 when there is no such item, else deletes it and 1.
  int delete_item(const char* name);

  // Pools of kinds 1, 2 and 4 hand out objects of their kind: only when this is the pool of that
  // kind, reads the named object into the handle and, when the host has it, copies it to object.
  int get_object(int kind, const char* name, int& object);
  // Finishes an object read from the pool of kind 4 and sets the caller's word to none.
  int done_object(int& object) const;

  int pool_id() const { return pool_; }
  int object() const { return object_; }

 private:
  int object_ = -1;
  int pool_ = -1;
};
