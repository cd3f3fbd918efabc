/*
 * Looks up, moves and removes element records, keeping the name map and the order vector in step,
 * and hands out container instance numbers from one static counter.
 */
#include "scroll/element_model.h"

#include <algorithm>

namespace scroll {

scroll_element* element_model::find(const std::string& name) {
  auto it = elements.find(name);
  return it == elements.end() ? nullptr : &it->second;
}

const scroll_element* element_model::find(const std::string& name) const {
  auto it = elements.find(name);
  return it == elements.end() ? nullptr : &it->second;
}

int element_model::index_of(const std::string& name) const {
  auto it = std::find(order.begin(), order.end(), name);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

bool element_model::move(const std::string& name, size_t i) {
  const int from = index_of(name);
  if (from < 0) return false;
  // An index past the end means the last slot: with order a, b, c, move("a", 5) clamps i to 2,
  // erases a and inserts it there, giving b, c, a.
  if (i >= order.size()) i = order.size() - 1;
  order.erase(order.begin() + from);
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(i), name);
  return true;
}

bool element_model::remove(const std::string& name) {
  const int i = index_of(name);
  if (i < 0) return false;
  auto it = elements.find(name);
  if (it != elements.end()) {
    // Only a valid container is deleted.
    if (it->second.container.valid()) it->second.container.delete_container();
    elements.erase(it);
  }
  // The name leaves the order even when the map holds no record for it.
  order.erase(order.begin() + i);
  return true;
}

int next_instance_number() {
  static int counter = 0;
  // The counter is shared by every model in the process and wraps at 2^30.
  counter = (counter + 1) % (1 << 30);
  return counter;
}

}  // namespace scroll
