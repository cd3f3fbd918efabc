#include "scroll/active_elements.h"

#include "sdk/scene.h"
#include "sdk/transformation.h"
#include "sdk/zelutil.h"

#include <algorithm>
#include <cmath>

namespace scroll {

namespace {

constexpr char copy_name_prefix[] = "active_element_";
// A copy counts as moved on when its offset is this far past its layout offset.
constexpr float moved_on = 0.01f;

std::string own_scene_reference() {
  SCENE scene;
  scene.get_local();
  return zelutil::object_reference(scene);
}

bool has_director(const CONTAINER& c, DIRECTOR& director) {
  return c.valid() && c.get_director(director) && director.valid();
}

void delete_director(active_element& a) {
  if (a.director_path.empty()) return;
  zelutil::send_command(own_scene_reference() + "*STAGE*DIRECTOR*" + a.director_path + " DELETE");
  a.director_path.clear();
}

}  // namespace

scroll_axis active_element_list::axis() const {
  scroll_axis a;
  a.direction = direction;
  a.area = area;
  a.cross = direction.x == 0 ? VECTOR3(1, 0, 0) : VECTOR3(0, 1, 0);
  return a;
}

float active_element_list::along(const VECTOR3& size) const {
  if (direction.x != 0) return size.x;
  if (direction.y != 0) return size.y;
  return 0;
}

bool active_element_list::add(const element_snapshot& element, float offset,
                              const error_report& report) {
  if (!element.container.valid()) {
    report("invalid element container");
    return false;
  }
  const unsigned i = count++;
  bool make = true;
  if (i < copies.size()) {
    if (!(copies[i].container.valid() && copies[i].source == element.instance))
      take_spare(i, element.instance);
    active_element& a = copies[i];
    if (a.container.valid() && a.source == element.instance) {
      if (!a.shown) a.container.set_active(1);
      a.shown = true;
      make = false;
      if (a.named != i) {
        a.container.set_name((copy_name_prefix + std::to_string(i)).c_str());
        a.named = i;
        // Its director was named after the old name, which a new copy may take.
        delete_director(a);
      }
    } else if (a.container.valid()) {
      // A copy of another element (elements were inserted in front of it): kept at the end
      // for its own element, which takes it later in this layout, or trimmed with the spares.
      active_element other = std::move(a);
      // Its director is named after the place a new copy takes now.
      delete_director(other);
      copies[i] = active_element();
      copies.push_back(std::move(other));
      if (spares_known_) add_spare(static_cast<unsigned>(copies.size() - 1));
    } else {
      // The director followed the container that is gone; the new copy gets its own below.
      delete_director(a);
    }
  } else {
    copies.push_back(active_element());
  }
  active_element& a = copies[i];
  // A reused copy takes the element's latest measures too: text geometry may still be settling.
  a.centre = element.centre;
  a.size = element.size;
  a.adjust = element.adjust;
  if (make) {
    a.source = element.instance;
    CONTAINER made = group;
    made.add_mode_3();
    a.container = made;
    if (made.valid()) {
      made.copy_props(element.container);
      made.set_name((copy_name_prefix + std::to_string(i)).c_str());
    }
    a.named = i;
    a.placed = a.shown = false;
  }
  a.layout_offset = offset;

  DIRECTOR director;
  if (a.director_path.empty() && has_director(a.container, director)) {
    try {
      a.director_path = zelutil::prepend_container_path(a.container, std::string());
      const std::string scene = own_scene_reference();
      zelutil::send_command(scene + "*STAGE ADD " + a.director_path);
      zelutil::send_command(scene + "*STAGE*DIRECTOR*" + a.director_path + "*OBJECT SET " +
                            zelutil::object_reference(a.container));
    } catch (const zelutil::name_lookup_failure&) {
      a.director_path.clear();  // an unnamed container on the way up: no director of its own
    }
  }
  place(i, offset);
  return make;
}

void active_element_list::prepare(const element_snapshot& element) {
  if (!element.container.valid() || !group.valid()) return;
  active_element a;
  a.source = element.instance;
  a.centre = element.centre;
  a.size = element.size;
  a.adjust = element.adjust;
  CONTAINER made = group;
  made.add_mode_3();
  if (!made.valid()) return;
  made.copy_props(element.container);
  a.named = static_cast<unsigned>(copies.size());
  made.set_name((copy_name_prefix + std::to_string(a.named)).c_str());
  made.set_active(0);
  a.container = made;
  copies.push_back(std::move(a));
}

void active_element_list::place(unsigned i, float x) {
  active_element& a = copies.at(i);
  const VECTOR3 p = copy_position(axis(), alignment, x, a.size, a.centre, a.adjust);
  if (!(a.placed && a.placed_at == p)) {
    POSITION position;
    if (a.container.valid() && a.container.get_position(position)) {
      position.set(p.x, p.y, p.z);
      a.placed = true;
      a.placed_at = p;
    }
  }
  a.offset = x;
}

void active_element_list::carry(double from, double to, bool start_directors) {
  if (count == 0 || copies.empty()) return;
  const unsigned in_use = std::min<unsigned>(count, static_cast<unsigned>(copies.size()));
  const double round = laid_length;
  const double from_phase = round > 0 ? std::fmod(from, round) : 0;
  const unsigned first = next_wrap % in_use;
  unsigned lowest = first;
  for (unsigned k = 0; k < in_use; ++k) {
    const unsigned i = (first + k) % in_use;
    const double o = copies[i].offset;
    const bool reached = round > 0 && from >= o + round;
    double behind = from - o;
    if (reached) {
      // (from - o) modulo the laid length, without forming from - o, which loses o when
      // from is far.
      behind = std::fmod(from_phase - std::fmod(o, round), round);
      if (behind < 0) behind += round;
    }
    const double at = to - behind;
    if (at != o) place(i, static_cast<float>(at));
    DIRECTOR director;
    if (reached && start_directors && has_director(copies[i].container, director))
      director.start_animation();
    // The copy re-placed next is the one furthest behind, the first of equals in turn.
    if (copies[i].offset < copies[lowest].offset) lowest = i;
  }
  next_wrap = lowest;
}

void active_element_list::advance(double x, bool start_directors) {
  if (count > 0 && (loop != 0 || laid_length > x) && laid_length > 0) {
    if (x >= copies[next_wrap % count].offset + 2.0 * laid_length) carry(x, x, start_directors);
    // Now no copy lags more than one round: each is re-placed at most once more.
    for (unsigned turn = 0; turn < count; ++turn) {
      const unsigned i = next_wrap % count;
      const float y = copies[i].offset + laid_length;
      if (x < y || !(y > copies[i].offset)) break;
      place(i, y);
      DIRECTOR director;
      if (start_directors && has_director(copies[i].container, director))
        director.start_animation();
      next_wrap = (i + 1) % count;
    }
  }
  const VECTOR3 at = direction * static_cast<float>(x - area / 2);
  POSITION position;
  if (group.valid() && group.get_position(position)) position.set(at.x, at.y, at.z);
}

void active_element_list::trim() {
  for (size_t i = count; i < copies.size(); ++i) {
    active_element& a = copies[i];
    delete_director(a);
    if (reaper)
      reaper->bury(a.container, true);
    else if (a.container.valid())
      a.container.delete_container();
  }
  copies.resize(count);
}

void active_element_list::set_loop(bool flag) {
  loop = flag ? 1.0f : 0.0f;
  for (unsigned i = 0; i < count && i < copies.size(); ++i) copies[i].offset -= laid_length;
}

void active_element_list::rewind() {
  for (unsigned i = 0; i < copies.size(); ++i)
    if (copies[i].offset - copies[i].layout_offset > moved_on) place(i, copies[i].layout_offset);
  next_wrap = 0;
}

float active_element_list::centre_position(unsigned i) const {
  const active_element& a = copies.at(i);
  return area / 2 + a.layout_offset + along(a.size) / 2;
}

void active_element_list::forget_layout() {
  laid_length = 0;
  count = 0;
  next_wrap = 0;
  // Where the spares stand is gathered when a layout first needs one: a layout that leaves
  // every copy in its place asks nothing of the host for it.
  spares_.clear();
  spares_known_ = false;
}

void active_element_list::gather_spares(unsigned from) {
  spares_.clear();
  spares_.reserve(copies.size());
  next_spare_.assign(copies.size(), no_spare);
  // From the last: the first stored copy of an instance is taken first.
  for (unsigned j = static_cast<unsigned>(copies.size()); j-- > from;)
    if (copies[j].container.valid()) add_spare(j);
  spares_known_ = true;
}

void active_element_list::add_spare(unsigned j) {
  if (next_spare_.size() < copies.size()) next_spare_.resize(copies.size(), no_spare);
  const auto [head, added] = spares_.try_emplace(copies[j].source, j);
  next_spare_[j] = added ? no_spare : head->second;
  head->second = j;
}

bool active_element_list::take_spare(unsigned i, int instance) {
  if (!spares_known_) gather_spares(i + 1);
  const auto found = spares_.find(instance);
  if (found == spares_.end()) return false;
  while (found->second != no_spare) {
    const unsigned j = found->second;
    found->second = j < next_spare_.size() ? next_spare_[j] : no_spare;
    if (j <= i || j >= copies.size() || copies[j].source != instance ||
        !copies[j].container.valid())
      continue;
    std::swap(copies[i], copies[j]);
    // The copy that stood here waits at j for its own element.
    if (copies[j].container.valid()) add_spare(j);
    return true;
  }
  return false;
}

}  // namespace scroll
