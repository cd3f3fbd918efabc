#include "scroll/container_reaper.h"

#include <algorithm>

namespace scroll {

void container_reaper::start_field() {
  // The newest first: made later, they stand later among their siblings, so that each goes
  // from the end of what is left (a host that keeps siblings in an array moves none of them).
  if (!sorted_) {
    std::sort(doomed_.begin(), doomed_.end(),
              [](const CONTAINER& a, const CONTAINER& b) { return a.get_id() < b.get_id(); });
    sorted_ = true;
  }
  spent_ = delete_last(per_field_);
}

size_t container_reaper::delete_last(size_t most) {
  size_t n = 0;
  for (; n < most && !doomed_.empty(); ++n) {
    CONTAINER c = doomed_.back();
    doomed_.pop_back();
    if (c.valid()) c.delete_container();
  }
  return n;
}

void container_reaper::bury(const CONTAINER& c, bool hide) {
  if (!c.valid()) return;
  if (spent_ < per_field_) {
    ++spent_;
    c.delete_container();
    return;
  }
  if (hide) c.set_active(0);
  doomed_.push_back(c);
  sorted_ = false;
}

void container_reaper::flush() { delete_last(doomed_.size()); }

}  // namespace scroll
