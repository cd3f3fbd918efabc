#include "qvell/lifespan.h"

#include <algorithm>

namespace qvell {

lifespan_observer::~lifespan_observer() { stop_observing(); }

void lifespan_observer::observe(lifespan* span) {
  stop_observing();
  if (!span) return;
  span_ = span;
  span->observers_.push_back(this);
}

void lifespan_observer::stop_observing() {
  if (!span_) return;
  std::vector<lifespan_observer*>& list = span_->observers_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  span_ = nullptr;
}

lifespan::~lifespan() { end(); }

void lifespan::end() {
  // An observer may unlink others, or itself be destroyed, from its end_of_life: take them
  // one at a time.
  while (!observers_.empty()) {
    lifespan_observer* observer = observers_.front();
    observers_.erase(observers_.begin());
    observer->span_ = nullptr;
    observer->end_of_life();
  }
}

}  // namespace qvell
