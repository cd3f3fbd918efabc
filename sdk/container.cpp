/*
 * Binds container handles from text, fills function handles, and points projector and
 * projection-target handles at a container. Those two wrappers reuse the container's id: each
 * binding asks the host whether the part exists and stores the id or -1, so their guarded calls
 * answer 0 after a miss.
 */
#include "sdk/container.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

int CONTAINER::get_by_name(const char* path) {
  if (path && path[0] == '#') {
    // "#" and the object id in decimal. Text without digits names no object: binding it to
    // object 0 would hand the caller whatever the host keeps under 0.
    const char* digits = path + 1;
    char* end = nullptr;
    // Cleared first so that a leftover ERANGE from an earlier call is not read as overflow.
    errno = 0;
    long n = std::strtol(digits, &end, 10);
    // Refuses "#" without digits and values outside int, whatever the width of long; text after
    // the digits is ignored, so "#17x" binds 17.
    if (end == digits || errno == ERANGE || n < -2147483647L - 1 || n > 2147483647L) {
      id_ = -1;
      return id_;
    }
    return get_by_object_id(static_cast<int>(n));
  }
  return bind_by_name(path, type_name, code);
}

int CONTAINER::get_function_plugins(FUNCTION* functions, int n) const {
  if (!functions || n <= 0) return 0;
  // The host fills at most this many; larger requests are cut so it never writes past the buffer.
  n = std::min(n, max_function_plugins);
  int ids[max_function_plugins];
  // Slots that the host leaves unwritten read as no object.
  std::fill_n(ids, n, -1);
  if (!_api__container_get_function_plugins(id_, ids, n)) return 0;
  for (int i = 0; i < n; ++i) {
    functions[i].set_id(ids[i]);
    // Stops after copying the first -1: with n 3 and host ids {5, -1}, functions[0] is 5,
    // functions[1] is -1 and functions[2] is untouched.
    if (ids[i] == -1) break;
  }
  return 1;
}

int CONTAINER::get_projector(PROJECTOR& projector) const {
  if (!_api__container_has_projector(id_)) return 0;
  projector.set_id(id_);
  return 1;
}

int CONTAINER::get_projection_target(PROJECTION_TARGET& target) const {
  if (!_api__container_has_projection_target(id_)) return 0;
  target.set_id(id_);
  return 1;
}

int CONTAINER::take_projector(PROJECTOR& projector) const {
  if (projector.get_id() == -1 || !_api__container_has_projector(id_)) return 0;
  int mask = 0;
  float fovy = 0;
  // Read through the old id before set_id rebinds the handle; afterwards these calls would read
  // this container instead.
  projector.get_mask(&mask);
  projector.get_fovy(&fovy);
  projector.set_id(id_);
  projector.set_mask(mask);
  projector.set_fovy(fovy);
  return 1;
}

int CONTAINER::take_projector_mask(PROJECTOR& projector) const {
  if (projector.get_id() == -1 || !_api__container_has_projector(id_)) return 0;
  int mask = 0;
  projector.get_mask(&mask);
  projector.set_id(id_);
  projector.set_mask(mask);
  return 1;
}

int PROJECTOR::get_local() {
  CONTAINER own;
  own.get_local();
  return get_from_container(own);
}

int PROJECTOR::get_from_container(const CONTAINER& container) {
  int has = _api__container_has_projector(container.get_id());
  id_ = has ? container.get_id() : -1;
  return has;
}

int PROJECTION_TARGET::get_local() {
  CONTAINER own;
  own.get_local();
  return get_from_container(own);
}

int PROJECTION_TARGET::get_from_container(const CONTAINER& container) {
  int has = _api__container_has_projection_target(container.get_id());
  id_ = has ? container.get_id() : -1;
  return has;
}
