#pragma once
// Containers the scroll no longer uses, deleted as the field's allowance lets: deleting
// thousands of element containers (an entry document replacing a full list) would otherwise
// hold the host's thread for one long field.
#include "scroll/field_budget.h"

#include "sdk/container.h"

#include <cstddef>
#include <vector>

namespace scroll {

class container_reaper {
 public:
  explicit container_reaper(field_budget& budget) : budget_(budget) {}
  // A new field (the budget renewed): what waits is deleted, the newest container first,
  // within half the field's allowance, so that the rest of the list's work moves on too.
  void start_field();
  // The rest of the field's allowance, once the list's other work is done, for what waits.
  void use_rest();
  // Deleted at once while the field's allowance lasts; otherwise kept to a later field,
  // hidden first when it could be seen.
  void bury(const CONTAINER& c, bool hide);
  // Nothing more is deleted at once this field: what is let go of waits for the next.
  void hold() { held_ = true; }
  // Everything that waits, deleted now (before the scroll reads its groups as a whole).
  void flush();
  // Forgets what waits: it went with its group.
  void forget() { doomed_.clear(); }
  size_t waiting() const { return doomed_.size(); }

 private:
  field_budget& budget_;
  bool held_ = false;
  bool sorted_ = true;
  std::vector<CONTAINER> doomed_;
  template <typename Allowed>
  void delete_while(Allowed allowed);
};

}  // namespace scroll
