#include "scroll/container_reaper.h"

#include <algorithm>

namespace scroll {

void container_reaper::start_field() {
  spent_ = 0;
  // The newest first: made later, they stand later among their siblings, so that each goes
  // from the end of what is left (a host that keeps siblings in an array moves none of them).
  if (!sorted_) {
    std::sort(doomed_.begin(), doomed_.end(),
              [](const CONTAINER& a, const CONTAINER& b) { return a.get_id() < b.get_id(); });
    sorted_ = true;
  }
  while (spent_ < per_field_ && !doomed_.empty()) {
    CONTAINER c = doomed_.back();
    doomed_.pop_back();
    if (c.valid()) c.delete_container();
    ++spent_;
  }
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

void container_reaper::flush() {
  while (!doomed_.empty()) {
    CONTAINER c = doomed_.back();
    doomed_.pop_back();
    if (c.valid()) c.delete_container();
  }
}

}  // namespace scroll
