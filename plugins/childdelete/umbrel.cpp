/*
 * Registers Umbrel's pre_skip integer and its button. On any button, it walks its container's
 * children, skips the first pre_skip of them and deletes the rest.
 */
#include "plugins/childdelete/umbrel.h"

#include "sdk/container.h"

#include <cstdint>
#include <cstring>

namespace {
constexpr int function_plugin_type = 2;
// The instance pointer takes the first slot; pre_skip the second.
constexpr int pre_skip_offset = zel_slot_size;
}  // namespace

void umbrel::register_plugin() {
  namespace n = umbrel_names;
  zel::register_plugin(n::plugin, function_plugin_type, n::folder);
  tkRegisterParameterInt(n::pre_skip, n::pre_skip_label, n::pre_skip_default, 0, n::pre_skip_max);
  tkRegisterPushButton(n::delete_containers, n::delete_containers_label, n::delete_containers_id);
}

int umbrel::pre_skip() const {
  std::int32_t v = 0;
  // memcpy reads the 32-bit value from the second slot without relying on the block's alignment.
  std::memcpy(&v, static_cast<const char*>(data_) + pre_skip_offset, sizeof v);
  return v;
}

void umbrel::exec_action(int) {
  CONTAINER child;
  child.get_local();
  child.level_down();
  // Skipping stops at the end of the children, so a pre_skip past their number leaves nothing to
  // delete.
  for (int i = pre_skip(); i > 0 && child.valid(); --i) child.next();
  while (child.valid()) {
    // The walk moves on before the deletion, so it never steps from a container that is already
    // deleted.
    CONTAINER doomed = child;
    child.next();
    doomed.delete_container();
  }
}
