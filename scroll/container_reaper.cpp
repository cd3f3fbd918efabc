#include "scroll/container_reaper.h"

#include <algorithm>

namespace scroll {

void container_reaper::start_field() {
  held_ = false;
  // The newest first: made later, they stand later among their siblings, so that each goes
  // from the end of what is left (a host that keeps siblings in an array moves none of them).
  if (!sorted_) {
    std::sort(doomed_.begin(), doomed_.end(),
              [](const CONTAINER& a, const CONTAINER& b) { return a.get_id() < b.get_id(); });
    sorted_ = true;
  }
  delete_while([this] { return 2 * budget_.spent() < budget_.units(); });
}

void container_reaper::use_rest() {
  if (!held_) delete_while([] { return true; });
}

template <typename Allowed>
void container_reaper::delete_while(Allowed allowed) {
  while (!doomed_.empty() && allowed() && budget_.spend(field_budget::deletion_cost)) {
    CONTAINER c = doomed_.back();
    doomed_.pop_back();
    if (c.valid()) c.delete_container();
  }
}

void container_reaper::bury(const CONTAINER& c, bool hide) {
  if (!c.valid()) return;
  if (!held_ && budget_.spend(field_budget::deletion_cost)) {
    c.delete_container();
    return;
  }
  if (hide) c.set_active(0);
  doomed_.push_back(c);
  sorted_ = false;
}

void container_reaper::flush() {
  for (const CONTAINER& c : doomed_)
    if (c.valid()) c.delete_container();
  doomed_.clear();
}

}  // namespace scroll
