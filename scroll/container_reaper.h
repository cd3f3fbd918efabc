#pragma once
// Containers the scroll no longer uses, deleted a bounded number a field: deleting thousands
// of element containers (an entry document replacing a full list) would otherwise hold the
// host's thread for one long field.
#include "sdk/container.h"

#include <cstddef>
#include <vector>

namespace scroll {

class container_reaper {
 public:
  explicit container_reaper(size_t per_field) : per_field_(per_field) {}
  // A new field: what waits is deleted, the newest container first, within the field's
  // allowance.
  void start_field();
  // Deleted at once while the field's allowance lasts; otherwise kept to a later field,
  // hidden first when it could be seen.
  void bury(const CONTAINER& c, bool hide);
  // Nothing more is deleted at once this field: what is let go of waits for the next.
  void hold() { spent_ = per_field_; }
  // Everything that waits, deleted now (before the scroll reads its groups as a whole).
  void flush();
  // Forgets what waits: it went with its group.
  void forget() { doomed_.clear(); }
  size_t waiting() const { return doomed_.size(); }

 private:
  size_t per_field_;
  size_t spent_ = 0;
  bool sorted_ = true;
  std::vector<CONTAINER> doomed_;
  // Deletes up to most of what waits, from the back; how many it took.
  size_t delete_last(size_t most);
};

}  // namespace scroll
