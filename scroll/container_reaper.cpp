#include "scroll/container_reaper.h"

namespace scroll {

void container_reaper::start_field() {
  spent_ = 0;
  // The newest first: they stand last among their siblings.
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
}

void container_reaper::flush() {
  while (!doomed_.empty()) {
    CONTAINER c = doomed_.back();
    doomed_.pop_back();
    if (c.valid()) c.delete_container();
  }
}

}  // namespace scroll
