#include "hub/toggle/placeholder.h"

#include "hub/toggle/transitions.h"
#include "sdk/zelutil.h"

namespace toggle {

namespace {

constexpr std::size_t name_length = 20;
constexpr char transition_suffix[] = "X";
constexpr char object_suffix[] = "O";
constexpr char ignore_director[] = "ignore";
constexpr char inactive_name[] = "inactive";
constexpr char other_name[] = "other";
constexpr char current_name[] = "current";

// A container the toggle loaded an object into (load_into): it holds a merged object and is
// tied to "ignore" or to the placeholder's object director, as only the toggle ties them. The
// director goes with the toggle's instance; a scene loaded again then holds the container
// untied, under a name that only the toggle gives.
bool loaded_by_toggle(const CONTAINER& c, const std::string& object_director) {
  const std::string director = director_name(c);
  if (director != ignore_director && director != object_director) {
    if (!director.empty()) return false;
    const std::string name = zelutil::get_container_name(c);
    if (name != current_name && name != other_name && name != inactive_name) return false;
  }
  CONTAINER merged = c, child = c;
  merged.level_down_2();
  child.level_down();
  return merged.valid() && (!child.valid() || merged.get_id() != child.get_id());
}

}  // namespace

std::string placeholder_name(const CONTAINER& parent, const std::string& suffix) {
  std::string text;
  CONTAINER c = parent;
  while (c.valid() && text.size() < name_length) {
    text = zelutil::get_container_name(c) + "," + text;
    c.level_up();
  }
  if (text.size() > name_length) text = text.substr(text.size() - name_length);
  return text + suffix;
}

void placeholder::set_up(const CONTAINER& h, const std::string& suffix) {
  holder = h;
  CONTAINER parent = h;
  parent.level_up();
  name = placeholder_name(parent, suffix);
  holder.set_name(name.c_str());
  crossfade(holder, name + transition_suffix);
  empty_object = holder;
  if (!empty_object.level_down()) {
    empty_object = holder;
    empty_object.add_mode_3();
  }
  assign_director(empty_object, name + object_suffix);
  // Shown again: a loaded scene keeps it switched off when an object stood in its place.
  selected = empty_object;
  selected.set_active(1);
  cache.clear();
  delete_loaded_objects();
}

void placeholder::delete_loaded_objects() {
  CONTAINER c = empty_object;
  if (!c.next() || !c.valid()) return;
  for (;;) {
    CONTAINER following = c;
    const bool more = following.next() && following.valid();
    bool cached = c.get_id() == selected.get_id();
    for (const auto& [location, loaded] : cache) cached = cached || loaded.get_id() == c.get_id();
    if (!cached && loaded_by_toggle(c, name + object_suffix)) c.delete_container();
    if (!more) break;
    c = following;
  }
}

void placeholder::deselect() {
  selected.set_active(0);
  selected.set_name(inactive_name);
  assign_director(selected, ignore_director);
}

void placeholder::select_as_other(const CONTAINER& container) {
  deselect();
  selected = container;
  assign_director(selected, name + object_suffix);
  selected.set_name(other_name);
  selected.set_active(1);
}

void placeholder::reset_to_empty(const std::string& n) {
  if (shows_empty_object()) return;
  deselect();
  selected = empty_object;
  assign_director(selected, name + object_suffix);
  selected.set_name(n.c_str());
  selected.set_active(1);
}

std::string placeholder::director_path() const {
  return toggle::director_path(zelutil::get_container_name(holder));
}

}  // namespace toggle
