// The host's data pool: numbered pools (1 to 8; a pool's id is its number) holding objects by
// name. Objects are made in a pool, saved under names, read back, deleted by name and, for the
// pool of kind 4, finished by the reader.
#include "impl_declarations.h"
#include "zelhost/host.h"

#include <map>
#include <string>
#include <vector>

using zelhost::host;
using zelhost::object_kind;

namespace {

constexpr int pool_count = 8;
constexpr int code_pool_item = 1020;  // object code of objects made in a pool

struct pool_store {
  std::map<int, std::map<std::string, int>> items;  // pool -> name -> object
  std::vector<int> made;                            // objects made here, forgotten on reset
  std::map<int, int> finished;                      // object -> times finished
  void clear() {
    for (int id : made) host::get().forget_id(id);
    made.clear();
    items.clear();
    finished.clear();
  }
};

pool_store& store() {
  static auto* s = [] {
    auto* st = new pool_store();
    host::get().reset_hooks.push_back([st] { st->clear(); });
    return st;
  }();
  return *s;
}

bool exists(int pool) { return pool >= 1 && pool <= pool_count; }

}  // namespace

extern "C" {

int zelimpl__api__pool_pool_exist(int number) { return exists(number) ? 1 : 0; }
int zelimpl__api__pool_get_pool(int number, int* pool) {
  if (pool) *pool = exists(number) ? number : -1;
  return exists(number) ? 1 : 0;
}
int zelimpl__api__pool_item_exist(int pool, const char* name) {
  if (!exists(pool) || !name) return 0;
  return store().items[pool].count(name) ? 1 : 0;
}
int zelimpl__api__pool_create_item(int pool, int* object) {
  if (!exists(pool) || !object) return 0;
  *object = host::get().new_id(object_kind::sub_object, -1, code_pool_item);
  store().made.push_back(*object);
  return 1;
}
int zelimpl__api__pool_save(int pool, const char* name, int object) {
  if (!exists(pool) || !name || host::get().info(object).kind == object_kind::none) return 0;
  store().items[pool][name] = object;
  return 1;
}
int zelimpl__api__pool_get_object(int pool, const char* name, int* object) {
  if (!exists(pool) || !name || !object) return 0;
  auto& items = store().items[pool];
  auto it = items.find(name);
  *object = it == items.end() ? -1 : it->second;
  return it == items.end() ? 0 : 1;
}
int zelimpl__api__pool_delete(int pool, const char* name) {
  if (!exists(pool) || !name) return 0;
  return store().items[pool].erase(name) ? 1 : 0;
}
int zelimpl__api__pool_done_object(int pool, int object) {
  if (!exists(pool) || host::get().info(object).kind == object_kind::none) return 0;
  ++store().finished[object];
  return 1;
}

}  // extern "C"
