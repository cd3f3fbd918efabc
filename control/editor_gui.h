#pragma once
// The two editor calls the framework makes. Internal stand-in until the sdk's GUI wrapper
// exists; both forward straight to the host.
#include "sdk/container.h"
#include "sdk/zelapi.h"

namespace control_detail {

inline int gui_send_command(const char* text) { return _api__gui_send_command(text); }
inline int gui_container_editor_update(const CONTAINER& container) {
  return _api__gui_container_editor_update(container.get_id());
}

}  // namespace control_detail
