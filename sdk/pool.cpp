/*
 * Implements POOL's host calls. Every item operation answers 0 while there is no pool. Otherwise
 * the host writes an object into object_, and the operation then saves that object under a name.
 * Moves hand the object word over and set the source's to -1.
 */
#include "sdk/pool.h"

namespace {

// The kinds that get_object accepts.
bool typed_kind(int kind) { return kind == 1 || kind == 2 || kind == 4; }
// The only kind whose objects done_object finishes.
constexpr int finishing_kind = 4;

}  // namespace

POOL::POOL(POOL&& other) noexcept : object_(other.object_), pool_(other.pool_) {
  other.object_ = -1;
}

POOL& POOL::operator=(POOL&& other) noexcept {
  if (this != &other) {
    object_ = other.object_;
    pool_ = other.pool_;
    other.object_ = -1;
  }
  return *this;
}

int POOL::item_exist(const char* name) const {
  if (pool_ == -1) return 0;
  return _api__pool_item_exist(pool_, name);
}

int POOL::create_item(const char* name) {
  if (pool_ == -1) return 0;
  // The host's answer to creating the object is not checked; the result is that of the save.
  _api__pool_create_item(pool_, &object_);
  return _api__pool_save(pool_, name, object_);
}

int POOL::get_item(const char* name) {
  if (pool_ == -1) return 0;
  _api__pool_get_object(pool_, name, &object_);
  return _api__pool_save(pool_, name, object_);
}

int POOL::copy_item(const char* name, const char* new_name) {
  if (pool_ == -1) return 0;
  // Reads the object under the old name, then saves it under the new one.
  _api__pool_get_object(pool_, name, &object_);
  return _api__pool_save(pool_, new_name, object_);
}

int POOL::delete_item(const char* name) {
  if (pool_ == -1 || !_api__pool_item_exist(pool_, name)) return 0;
  _api__pool_delete(pool_, name);
  return 1;
}

int POOL::get_object(int kind, const char* name, int& object) {
  // The pool id must equal the kind asked for.
  if (pool_ == -1 || !typed_kind(kind) || pool_ != kind) return 0;
  if (!_api__pool_get_object(kind, name, &object_)) return 0;
  // Copied out only when the host found the object.
  object = object_;
  return 1;
}

int POOL::done_object(int& object) const {
  if (pool_ != finishing_kind) return 0;
  int answer = _api__pool_done_object(finishing_kind, object);
  // The caller's word is set to none whatever the host answered.
  object = -1;
  return answer;
}
