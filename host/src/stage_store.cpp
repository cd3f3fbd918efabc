// The stage model: stages, directors with their events, animations with channels and keys,
// clocks, and how directors move through time.
#include "zelhost/stage.h"

#include "zelhost/host.h"
#include "zelhost/text_util.h"

#include <algorithm>
#include <cstdio>

namespace zelhost {

namespace {

// Keeps the stage model in maps keyed by ids that each come from the host's new_id and are handed
// back through forget_id on removal. The singleton registers a host reset hook that clears
// everything and a delete hook that drops the animations and director links of deleted host
// objects. A scene gets its stage lazily, together with a default director, and every director
// owns one EVENT channel. Animations attach to host objects, and their channels reach a director
// through the container the object belongs to. advance moves playing directors and running clocks
// by one step, stops them at stop events and timeline ends, and presses the buttons of crossed
// action keys only once everything has moved.
constexpr int max_clocks = 100;
// Sub-object codes that key_type_for compares with the code from the host's object info.
constexpr int sub_position = 3, sub_rotation = 4, sub_scaling = 5, sub_center = 6;
constexpr int sub_material = 10, sub_alpha = 45;

// The container an animated object belongs to: itself, its owner, or its instance's container.
int container_of(int object) {
  host& h = host::get();
  object_info i = h.info(object);
  switch (i.kind) {
    case object_kind::container: return object;
    case object_kind::sub_object: return i.owner;
    case object_kind::function:
    case object_kind::geometry: {
      instance* inst = h.find_instance(object);
      return inst ? inst->container : -1;
    }
    default: return -1;
  }
}

}  // namespace

stage_store& stage_store::get() {
  static stage_store* s = new stage_store();  // lives as long as the host
  return *s;
}

stage_store::stage_store() {
  // The hooks capture this, which stays valid because the store is never freed.
  host::get().reset_hooks.push_back([this] { clear(); });
  host::get().delete_hooks.push_back([this](int id) { object_deleted(id); });
}

void stage_store::clear() {
  host& h = host::get();
  // Every id goes back to the host before the maps are emptied. container_directors holds no ids
  // of its own.
  for (auto& [id, s] : stages) h.forget_id(id);
  for (auto& [id, d] : directors) h.forget_id(id);
  for (auto& [id, a] : animations) h.forget_id(id);
  for (auto& [id, c] : channels) h.forget_id(id);
  for (auto& [id, k] : keys) h.forget_id(id);
  for (auto& [id, c] : clocks) h.forget_id(id);
  stages.clear();
  directors.clear();
  animations.clear();
  channels.clear();
  keys.clear();
  clocks.clear();
  container_directors.clear();
}

// id may be any host object. delete_animation only acts if id owns an animation, and containers
// are also dropped from directors' object lists.
void stage_store::object_deleted(int id) {
  delete_animation(id);
  container_directors.erase(id);
  for (auto& [did, d] : directors)
    d.objects.erase(std::remove(d.objects.begin(), d.objects.end(), id), d.objects.end());
}

// ---- stages and directors ----

stage* stage_store::stage_of_scene(int scene_id) {
  host& h = host::get();
  if (!h.find_scene(scene_id)) return nullptr;
  for (auto& [id, s] : stages)
    if (s.scene == scene_id) return &s;
  // Stages are sub-objects with owner -1, created with the default director so that the scene's
  // first command finds one.
  int id = h.new_id(object_kind::sub_object, -1, code_stage);
  stage& s = stages[id];
  s.id = id;
  s.scene = scene_id;
  add_director(id, default_director_name);
  return &s;
}

stage* stage_store::find_stage(int id) {
  auto it = stages.find(id);
  return it == stages.end() ? nullptr : &it->second;
}

director* stage_store::find_director(int id) {
  auto it = directors.find(id);
  return it == directors.end() ? nullptr : &it->second;
}

director* stage_store::director_named(int stage_id, const std::string& name) {
  stage* s = find_stage(stage_id);
  if (!s) return nullptr;
  for (int d : s->directors)
    if (directors[d].name == name) return &directors[d];
  return nullptr;
}

director* stage_store::add_director(int stage_id, const std::string& name) {
  // Names are unique per stage: an existing name returns that director. An unknown stage or an
  // empty name gives nullptr.
  if (director* d = director_named(stage_id, name)) return d;
  stage* s = find_stage(stage_id);
  if (!s || name.empty()) return nullptr;
  host& h = host::get();
  int id = h.new_id(object_kind::sub_object, -1, code_director);
  director& d = directors[id];
  d.id = id;
  d.stage = stage_id;
  d.name = name;
  int cid = h.new_id(object_kind::sub_object, -1, code_channel);
  channel& events = channels[cid];
  events.id = cid;
  events.director = id;
  events.name = "EVENT";
  events.type = key_event;
  d.events = cid;
  s->directors.push_back(id);
  return &d;
}

void stage_store::delete_director(int id) {
  director* d = find_director(id);
  if (!d) return;
  host& h = host::get();
  // The event keys are deleted and forgotten before their channel and the director. Containers
  // mapped to this director then fall back to the default director.
  if (channel* events = find_channel(d->events)) {
    clear_channel(*events);
    channels.erase(events->id);
    h.forget_id(d->events);
  }
  if (stage* s = find_stage(d->stage))
    s->directors.erase(std::remove(s->directors.begin(), s->directors.end(), id), s->directors.end());
  for (auto it = container_directors.begin(); it != container_directors.end();)
    it = it->second == id ? container_directors.erase(it) : std::next(it);
  directors.erase(id);
  h.forget_id(id);
}

// An explicit mapping wins while its director exists. Otherwise a container with any animation
// gets the scene's default director, and one with neither gets -1.
int stage_store::director_of_container(int container_id) {
  host& h = host::get();
  container* c = h.find_container(container_id);
  if (!c) return -1;
  auto it = container_directors.find(container_id);
  if (it != container_directors.end() && find_director(it->second)) return it->second;
  for (auto& [id, a] : animations) {
    if (container_of(a.owner) != container_id) continue;
    stage* s = stage_of_scene(c->scene);
    director* d = s ? director_named(s->id, default_director_name) : nullptr;
    return d ? d->id : -1;
  }
  return -1;
}

void stage_store::set_director_of_container(int container_id, int director_id) {
  if (director_id < 0) {
    container_directors.erase(container_id);
    return;
  }
  container_directors[container_id] = director_id;
  director* d = find_director(director_id);
  if (d && std::find(d->objects.begin(), d->objects.end(), container_id) == d->objects.end())
    d->objects.push_back(container_id);
}

// Example: events at 2 and 5, an animated key at 7 and timeline 4 give 7. Since end starts at 0,
// negative key times never lower it.
double stage_store::end_of(const director& d) {
  double end = 0;
  auto take = [&](const channel& c) {
    for (int k : c.keys) end = std::max(end, keys[k].time);
  };
  if (channel* events = find_channel(d.events)) take(*events);
  for (auto& [id, a] : animations) {
    int c = container_of(a.owner);
    if (c < 0 || director_of_container(c) != d.id) continue;
    for (int ch : a.channels) take(channels[ch]);
  }
  return std::max(end, d.timeline);
}

void stage_store::start(director& d, bool reverse) {
  // Playing backwards starts from the end, forwards from 0. carry_on keeps the current time.
  d.time = reverse ? end_of(d) : 0;
  d.state = reverse ? play_state::reverse : play_state::forward;
}

void stage_store::carry_on(director& d, bool reverse) {
  d.state = reverse ? play_state::reverse : play_state::forward;
}

void stage_store::show(director& d, double time) {
  d.time = time;
  d.state = play_state::stopped;
  // The stage also records the shown time.
  if (stage* s = find_stage(d.stage)) s->show_time = time;
}

void stage_store::advance(double seconds) {
  host& h = host::get();
  struct press {
    int function;
    std::string button;
  };
  std::vector<press> presses;
  for (auto& [id, d] : directors) {
    if (d.state == play_state::stopped) continue;
    bool forward = d.state == play_state::forward;
    double from = d.time;
    // Example: forward at 1.0 with a step of 0.5 and a stop event at 1.2 gives to = 1.2 and
    // stopped. After CONTINUE, 1.2 is not ahead of from, so play moves on.
    double to = forward ? from + seconds : from - seconds;
    double end = end_of(d);
    // Stop events are reached on the way, not where the director already stands, so that
    // continuing from a stop point moves on.
    if (channel* events = find_channel(d.events)) {
      for (int k : events->keys) {
        const keyframe& e = keys[k];
        if (e.event_value != event_stop) continue;
        // Keys are in ascending time order, so each match narrows to and the nearest stop in the
        // direction of travel wins.
        bool ahead = forward ? (e.time > from && e.time <= to) : (e.time < from && e.time >= to);
        if (!ahead) continue;
        to = e.time;
        d.state = play_state::stopped;
      }
    }
    // The ends are checked after stop events. A director whose end is 0 stops as soon as it plays
    // forward.
    if (forward && to >= end) {
      to = end;
      d.state = play_state::stopped;
    } else if (!forward && to <= 0) {
      to = 0;
      d.state = play_state::stopped;
    }
    // Action keys played over press their function's push button in their direction.
    for (auto& [aid, a] : animations) {
      instance* inst = h.find_instance(a.owner);
      if (!inst || director_of_container(inst->container) != d.id) continue;
      for (int ch : a.channels) {
        const channel& c = channels[ch];
        if (c.type != key_action) continue;
        for (int k : c.keys) {
          const keyframe& key = keys[k];
          // Only keys on instance-owned animations count, crossed after from and up to to, whose
          // direction matches the play direction. The channel name is the push button's name.
          bool crossed = forward ? (key.time > from && key.time <= to) : (key.time < from && key.time >= to);
          bool matches = key.direction == (forward ? direction_normal : direction_reverse);
          if (crossed && matches) presses.push_back({a.owner, c.name});
        }
      }
    }
    d.time = to;
  }
  for (auto& [id, c] : clocks) {
    if (!c.running) continue;
    c.time += c.direction * seconds;
    // Example: time 9.8, direction 1, step 0.5 and limit 10 give 10 and the clock stops.
    if (c.has_limit && (c.direction > 0 ? c.time >= c.limit : c.time <= c.limit)) {
      c.time = c.limit;
      c.running = false;
    }
  }
  // Presses run only after all directors and clocks have moved, so invoke never runs while the
  // maps are walked. The instance is looked up again because an earlier press may have removed it.
  for (const press& p : presses)
    if (instance* inst = h.find_instance(p.function)) h.invoke(*inst, p.button);
}

// ---- events ----

int stage_store::add_event(director& d, double time, int kind) {
  channel* events = find_channel(d.events);
  // -1 when the director's event channel is missing.
  if (!events) return -1;
  keyframe* k = add_key(*events, time);
  k->event_value = kind;
  return k->id;
}

std::string stage_store::event_list(const director& d) {
  std::string s = "{";
  if (channel* events = find_channel(d.events))
    for (int k : events->keys) {
      const keyframe& e = keys[k];
      // Bare ids in time order: "{ <id> <time> <value> ... }".
      s += " " + std::to_string(e.id) + " " + number_text(e.time) + " " + std::to_string(e.event_value);
    }
  return s + " }";
}

// ---- animations ----

animation* stage_store::animation_of(int owner, bool create) {
  for (auto& [id, a] : animations)
    if (a.owner == owner) return &a;
  host& h = host::get();
  // One animation per owner, created only on request and only for an object the host knows.
  if (!create || h.info(owner).kind == object_kind::none) return nullptr;
  int id = h.new_id(object_kind::sub_object, -1, code_animation);
  animation& a = animations[id];
  a.id = id;
  a.owner = owner;
  return &a;
}

animation* stage_store::find_animation(int id) {
  auto it = animations.find(id);
  return it == animations.end() ? nullptr : &it->second;
}

void stage_store::delete_animation(int owner) {
  animation* a = animation_of(owner, false);
  if (!a) return;
  host& h = host::get();
  for (int ch : a->channels) {
    // Each channel's keys are deleted and forgotten before the channel itself.
    clear_channel(channels[ch]);
    channels.erase(ch);
    h.forget_id(ch);
  }
  h.forget_id(a->id);
  animations.erase(a->id);
}

int stage_store::key_type_for(const animation& a, const std::string& name, bool& allowed) {
  host& h = host::get();
  allowed = !name.empty();
  object_info i = h.info(a.owner);
  // For instances the key type follows the plug-in parameter. Unknown names are refused, and push
  // buttons give action keys. Other objects allow any non-empty name: containers take xyz keys,
  // sub-objects go by their code, and everything else takes float keys.
  if (i.kind == object_kind::function || i.kind == object_kind::geometry) {
    instance* inst = h.find_instance(a.owner);
    const registration* r = inst ? inst->plugin->find_param(name) : nullptr;
    allowed = r != nullptr;
    if (!r || r->kind == reg_kind::push_button) return key_action;
    switch (r->type) {
      case param_kind::floating: return key_float;
      case param_kind::boolean: return key_bool;
      case param_kind::integer:
      case param_kind::radio: return key_int;
      default: return key_text;
    }
  }
  if (i.kind == object_kind::sub_object) {
    switch (i.code) {
      case sub_position:
      case sub_rotation:
      case sub_scaling:
      case sub_center: return key_xyz;
      case sub_material: return key_color;
      case sub_alpha: return key_float;
      default: break;
    }
  }
  return i.kind == object_kind::container ? key_xyz : key_float;
}

channel* stage_store::channel_named(animation& a, const std::string& name, bool create) {
  // An existing channel is found even when create is false. The type is fixed when the channel is
  // made.
  for (int ch : a.channels)
    if (channels[ch].name == name) return &channels[ch];
  bool allowed = false;
  int type = key_type_for(a, name, allowed);
  if (!create || !allowed) return nullptr;
  int id = host::get().new_id(object_kind::sub_object, -1, code_channel);
  channel& c = channels[id];
  c.id = id;
  c.animation = a.id;
  c.name = name;
  c.type = type;
  a.channels.push_back(id);
  return &c;
}

channel* stage_store::find_channel(int id) {
  auto it = channels.find(id);
  return it == channels.end() ? nullptr : &it->second;
}

keyframe* stage_store::find_key(int id) {
  auto it = keys.find(id);
  return it == keys.end() ? nullptr : &it->second;
}

keyframe* stage_store::add_key(channel& c, double time) {
  int id = host::get().new_id(object_kind::sub_object, -1, code_keyframe);
  keyframe& k = keys[id];
  k.id = id;
  k.channel = c.id;
  k.type = c.type;
  k.time = time;
  c.keys.push_back(id);
  // The new key takes its channel's type, and sorting keeps the channel in time order.
  sort_keys(c);
  return &k;
}

void stage_store::sort_keys(channel& c) {
  // The stable sort keeps keys of equal time in their insertion order.
  std::stable_sort(c.keys.begin(), c.keys.end(),
                   [this](int a, int b) { return keys[a].time < keys[b].time; });
}

void stage_store::delete_key(int key_id) {
  keyframe* k = find_key(key_id);
  if (!k) return;
  if (channel* c = find_channel(k->channel))
    c->keys.erase(std::remove(c->keys.begin(), c->keys.end(), key_id), c->keys.end());
  keys.erase(key_id);
  host::get().forget_id(key_id);
}

void stage_store::clear_channel(channel& c) {
  // A copy, because delete_key erases from c.keys.
  std::vector<int> ids = c.keys;
  for (int k : ids) delete_key(k);
}

void stage_store::move_keys(channel& c, double begin, double end, double shift) {
  // The range is inclusive. With begin 1, end 2 and shift 3, a key at 1.5 moves to 4.5 and may
  // pass keys outside the range, hence the re-sort.
  for (int k : c.keys)
    if (keys[k].time >= begin && keys[k].time <= end) keys[k].time += shift;
  sort_keys(c);
}

void stage_store::scale_keys(channel& c, double begin, double end, double pivot, double factor) {
  // With pivot 1 and factor 2, a key at 1.5 moves to 2.0. A negative factor reverses the order of
  // the keys in range.
  for (int k : c.keys)
    if (keys[k].time >= begin && keys[k].time <= end)
      keys[k].time = pivot + (keys[k].time - pivot) * factor;
  sort_keys(c);
}

// ---- clocks ----

host_clock* stage_store::clock_number(int n) {
  // Clock numbers run from 0 to 99. A number found is reused, a new one is created, and anything
  // outside the range gives nullptr.
  if (n < 0 || n >= max_clocks) return nullptr;
  for (auto& [id, c] : clocks)
    if (c.number == n) return &c;
  int id = host::get().new_id(object_kind::sub_object, -1, code_clock);
  host_clock& c = clocks[id];
  c.id = id;
  c.number = n;
  return &c;
}

host_clock* stage_store::find_clock(int id) {
  auto it = clocks.find(id);
  return it == clocks.end() ? nullptr : &it->second;
}

}  // namespace zelhost
