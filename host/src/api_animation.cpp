// The host functions of the stage, directors, animations, channels, keyframes and clocks over
// the stage model.
#include "impl_declarations.h"
#include "zelhost/host.h"
#include "zelhost/stage.h"

#include <algorithm>
#include <limits>

using zelhost::channel;
using zelhost::director;
using zelhost::host;
using zelhost::keyframe;
using zelhost::stage_store;

namespace {

// Every function here goes through this single stage_store, so every handle and lookup in this
// file reads and changes the same maps.
stage_store& store() { return stage_store::get(); }

// A stage by id. An unknown id gives nullptr, and every caller turns that into a return value of
// 0.
zelhost::stage* stage_at(int id) { return store().find_stage(id); }
// A director by id. DIRECTOR::get_from_container binds the container's director sub-object,
// which stands for the director that drives the container.
director* dir(int id) {
  // A plain director id is tried first. A sub-object is only considered when the id is not itself
  // a director.
  if (director* d = store().find_director(id)) return d;
  zelhost::object_info i = host::get().info(id);
  if (i.kind != zelhost::object_kind::sub_object || i.code != zelhost::code_director) return nullptr;
  // The owner of the director sub-object is the container. Its driving director comes from
  // director_of_container, which gives the container's own director or its scene's "Default", so
  // two containers may resolve to the same director.
  return store().find_director(store().director_of_container(i.owner));
}
zelhost::animation* anim(int id) { return store().find_animation(id); }
channel* chan(int id) { return store().find_channel(id); }
keyframe* key(int id) { return store().find_key(id); }
zelhost::host_clock* clk(int id) { return store().find_clock(id); }

// The scene whose stage name lookups use. It is the scene of the container holding the local
// instance when there is one, so a plug-in finds directors of its own scene. Otherwise it is the
// host's current scene.
int local_scene() {
  host& h = host::get();
  if (zelhost::instance* inst = h.local())
    if (zelhost::container* c = h.find_container(inst->container)) return c->scene;
  return h.current_scene;
}

// Returns 0 and writes nothing when ok is false. Otherwise it writes value cast to T and returns
// 1, and a null target still gives 1. For example, a channel's key count arrives as size_t and is
// written through an int pointer.
template <typename T, typename V>
int out(bool ok, T* to, V value) {
  if (!ok) return 0;
  if (to) *to = static_cast<T>(value);
  return 1;
}

// Applies an operation to every director of a stage.
template <typename F>
int each_director(int stage_id, F f) {
  // Returns 0 only for an unknown stage. A stage with no directors still gives 1.
  zelhost::stage* s = stage_at(stage_id);
  if (!s) return 0;
  // The loop walks a copy of the id list, so f may add or remove directors on the stage without
  // breaking the loop. Ids that no longer resolve are skipped.
  for (int d : std::vector<int>(s->directors))
    if (director* x = dir(d)) f(*x);
  return 1;
}

// First and last key time of a channel; false when it has none.
bool span(const channel& c, double& first, double& last) {
  // Relies on the channel's keys being kept in time order, so the front and back ids hold the
  // earliest and latest times.
  if (c.keys.empty()) return false;
  first = store().keys[c.keys.front()].time;
  last = store().keys[c.keys.back()].time;
  return true;
}

// The earliest and latest key over all channels of an animation. Channels without keys are
// skipped. For example, channels with keys at 1..3 and 2..5 give 1 and 5, and an animation with no
// keys gives 0 and 0 and returns false.
bool span(const zelhost::animation& a, double& first, double& last) {
  bool any = false;
  first = std::numeric_limits<double>::max();
  last = std::numeric_limits<double>::lowest();
  for (int ch : a.channels) {
    double f, l;
    if (!span(store().channels[ch], f, l)) continue;
    any = true;
    first = std::min(first, f);
    last = std::max(last, l);
  }
  if (!any) first = last = 0;
  return any;
}

// The numeric value of a key for min and max: float keys as they are, int and bool keys as
// numbers; other kinds have none.
bool numeric(const keyframe& k, float& v) {
  // Int and bool keys are compared through their number field, so a bool key counts as 0 or 1.
  if (k.type == zelhost::key_float) v = k.value;
  else if (k.type == zelhost::key_int || k.type == zelhost::key_bool) v = static_cast<float>(k.number);
  else return false;
  return true;
}

// Min or max over the numeric keys of a channel. The result is 1 whenever the channel exists, even
// when it has no numeric key; then the value written is 0.
int extreme(int id, float* v, bool greatest) {
  channel* c = chan(id);
  if (!c) return 0;
  bool any = false;
  float best = 0;
  for (int k : c->keys) {
    float x;
    if (!numeric(store().keys[k], x)) continue;
    // The first numeric key always seeds best. For example, float 2.5, int 4 and a text key give a
    // maximum of 4 and a minimum of 2.5, and the text key is ignored.
    if (!any || (greatest ? x > best : x < best)) best = x;
    any = true;
  }
  if (v) *v = best;
  return 1;
}

// Side 0 is the value curve and side 1 the time curve. Any other side, or an unknown key, gives
// nullptr, so the handle accessors return 0.
zelhost::key_handle* handle(int id, int side) {
  keyframe* k = key(id);
  if (!k || side < 0 || side > 1) return nullptr;
  return &k->handles[side];
}

// Reads one handle field through a pointer to member, so a single template serves all seven
// fields. On failure nothing is written.
template <typename T>
int handle_get(int id, int side, T zelhost::key_handle::*field, T* v) {
  zelhost::key_handle* h = handle(id, side);
  return out(h != nullptr, v, h ? h->*field : T());
}

template <typename T>
int handle_set(int id, int side, T zelhost::key_handle::*field, T v) {
  zelhost::key_handle* h = handle(id, side);
  if (!h) return 0;
  h->*field = v;
  return 1;
}

// Animations of containers, function plug-ins and geometries.
int owner_get_animation(int owner, zelhost::object_kind kind, int* animation) {
  // Only looks the animation up and never creates one. An owner of the wrong kind and an owner
  // without an animation both write -1 and return 0.
  bool ok = host::get().info(owner).kind == kind;
  zelhost::animation* a = ok ? store().animation_of(owner, false) : nullptr;
  if (animation) *animation = a ? a->id : -1;
  return a ? 1 : 0;
}
int owner_create_animation(int owner, zelhost::object_kind kind) {
  // The owner must be of the given kind. The store is asked for the animation with creation
  // allowed, and 1 comes back when it yields one.
  return host::get().info(owner).kind == kind && store().animation_of(owner, true) ? 1 : 0;
}
int owner_delete_animation(int owner, zelhost::object_kind kind) {
  // Deleting fails with 0 when the owner is of another kind or has no animation, so the same owner
  // cannot be deleted twice with success.
  if (host::get().info(owner).kind != kind || !store().animation_of(owner, false)) return 0;
  store().delete_animation(owner);
  return 1;
}

}  // namespace

extern "C" {

// ---- animations and directors of containers, functions and geometries ----
int zelimpl__api__container_get_animation(int id, int* a) { return owner_get_animation(id, zelhost::object_kind::container, a); }
// These nine entry points differ only in the kind of object they accept as owner.
int zelimpl__api__container_create_animation(int id) { return owner_create_animation(id, zelhost::object_kind::container); }
int zelimpl__api__container_delete_animation(int id) { return owner_delete_animation(id, zelhost::object_kind::container); }
int zelimpl__api__function_get_animation(int id, int* a) { return owner_get_animation(id, zelhost::object_kind::function, a); }
int zelimpl__api__function_create_animation(int id) { return owner_create_animation(id, zelhost::object_kind::function); }
int zelimpl__api__function_delete_animation(int id) { return owner_delete_animation(id, zelhost::object_kind::function); }
int zelimpl__api__geometry_get_animation(int id, int* a) { return owner_get_animation(id, zelhost::object_kind::geometry, a); }
int zelimpl__api__geometry_create_animation(int id) { return owner_create_animation(id, zelhost::object_kind::geometry); }
int zelimpl__api__geometry_delete_animation(int id) { return owner_delete_animation(id, zelhost::object_kind::geometry); }
// A container's director: the one it was given, else "Default" while anything on it is animated.
int zelimpl__api__container_get_director(int id, int* director_id) {
  // The director id is written even when it is -1, and the result is 1 only for a director of 0 or
  // more.
  int d = store().director_of_container(id);
  if (director_id) *director_id = d;
  return d >= 0 ? 1 : 0;
}
int zelimpl__api__container_set_director(int id, int director_id) {
  // The director id goes through dir, so a container's director sub-object is accepted as well. It
  // stands for the director that currently drives that container.
  if (!host::get().find_container(id) || !dir(director_id)) return 0;
  store().set_director_of_container(id, director_id);
  return 1;
}

// ---- stage ----
int zelimpl__api__stage_get_director(int id, const char* name, int* director_id) {
  // A stage that does not exist, or a null name, gives -1 and 0 without asking the store.
  director* d = name && stage_at(id) ? store().director_named(id, name) : nullptr;
  if (director_id) *director_id = d ? d->id : -1;
  return d ? 1 : 0;
}
int zelimpl__api__stage_add_director(int id, const char* name, int* director_id) {
  // Succeeds for an existing name too, handing back the director already there. The stage id is
  // passed straight to the store without a check here.
  director* d = name ? store().add_director(id, name) : nullptr;
  if (director_id) *director_id = d ? d->id : -1;
  return d ? 1 : 0;
}
int zelimpl__api__stage_start_animation(int id) {
  // Each director of the stage is started from the beginning of its time line. The result only
  // reports whether the stage exists.
  return each_director(id, [](director& d) { store().start(d, false); });
}
int zelimpl__api__stage_start_animation_rev(int id) {
  return each_director(id, [](director& d) { store().start(d, true); });
}
int zelimpl__api__stage_stop_animation(int id) {
  // Stopping only changes the play state and keeps each director's time, so a later continue
  // resumes from there.
  return each_director(id, [](director& d) { d.state = zelhost::play_state::stopped; });
}
int zelimpl__api__stage_continue_animation(int id) {
  // Continue resumes each director from where it stands rather than from the start.
  return each_director(id, [](director& d) { store().carry_on(d, false); });
}
int zelimpl__api__stage_continue_animation_rev(int id) {
  return each_director(id, [](director& d) { store().carry_on(d, true); });
}
// The stage's time is that of its first director, "Default".
int zelimpl__api__stage_get_animation_frame(int id, double* time) {
  // An empty stage, like an unknown one, gives 0 and leaves the time untouched.
  zelhost::stage* s = stage_at(id);
  director* d = s && !s->directors.empty() ? dir(s->directors.front()) : nullptr;
  return out(d != nullptr, time, d ? d->time : 0);
}
int zelimpl__api__stage_set_animation_frame(int id, double time) {
  zelhost::stage* s = stage_at(id);
  if (!s) return 0;
  // Sets every director's time directly. Play states and the stage's show_time stay as they are.
  each_director(id, [time](director& d) { d.time = time; });
  return 1;
}
int zelimpl__api__stage_get_timeline(int id, double* length) {
  zelhost::stage* s = stage_at(id);
  return out(s != nullptr, length, s ? s->timeline : 0);
}
int zelimpl__api__stage_set_timeline(int id, double length) {
  zelhost::stage* s = stage_at(id);
  if (!s) return 0;
  // The stage's time line is stored on its own and does not change the time lines of its
  // directors.
  s->timeline = length;
  return 1;
}
int zelimpl__api__stage_get_time_set_by_show_command(int id, double* time) {
  zelhost::stage* s = stage_at(id);
  // Gives where the last show command put the stage. Setting an animation frame does not change
  // this value.
  return out(s != nullptr, time, s ? s->show_time : 0);
}

// ---- directors ----
int zelimpl__api__get_director_id_by_name(const char* name) {
  // The name is resolved on the stage of the local scene, which stage_of_scene supplies. A null
  // name or an unknown name gives -1.
  zelhost::stage* s = store().stage_of_scene(local_scene());
  director* d = s && name ? store().director_named(s->id, name) : nullptr;
  return d ? d->id : -1;
}
int zelimpl__api__director_start_animation(int id) {
  director* d = dir(id);
  // Plays forward from the start; the _rev form below plays in reverse.
  if (d) store().start(*d, false);
  return d ? 1 : 0;
}
int zelimpl__api__director_start_animation_rev(int id) {
  director* d = dir(id);
  if (d) store().start(*d, true);
  return d ? 1 : 0;
}
int zelimpl__api__director_stop_animation(int id) {
  director* d = dir(id);
  if (d) d->state = zelhost::play_state::stopped;
  return d ? 1 : 0;
}
int zelimpl__api__director_continue_animation(int id) {
  director* d = dir(id);
  // Resumes from the director's current time without resetting it.
  if (d) store().carry_on(*d, false);
  return d ? 1 : 0;
}
int zelimpl__api__director_continue_animation_rev(int id) {
  director* d = dir(id);
  if (d) store().carry_on(*d, true);
  return d ? 1 : 0;
}
int zelimpl__api__director_set_name(int id, const char* name) {
  director* d = dir(id);
  // An empty or null name is refused.
  if (!d || !name || !*name) return 0;
  // Renaming a director to the name it already has is allowed, because the match found is the
  // director itself.
  director* other = store().director_named(d->stage, name);
  if (other && other != d) return 0;  // names are unique on a stage
  d->name = name;
  return 1;
}
int zelimpl__api__director_get_name(int id, const char** name) {
  director* d = dir(id);
  if (!d || !name) return 0;
  *name = host::get().keep(d->name);
  return 1;
}
int zelimpl__api__director_get_animation_frame(int id, double* time) {
  director* d = dir(id);
  return out(d != nullptr, time, d ? d->time : 0);
}
int zelimpl__api__director_set_animation_frame(int id, double time) {
  director* d = dir(id);
  // Only moves the time. A running director keeps running from the new time on the next advance.
  if (d) d->time = time;
  return d ? 1 : 0;
}
int zelimpl__api__director_get_timeline(int id, double* length) {
  director* d = dir(id);
  return out(d != nullptr, length, d ? d->timeline : 0);
}
int zelimpl__api__director_set_timeline(int id, double length) {
  director* d = dir(id);
  // This is the director's own time line, kept apart from the stage's time line.
  if (d) d->timeline = length;
  return d ? 1 : 0;
}
int zelimpl__api__director_get_offset(int id, double* offset) {
  director* d = dir(id);
  return out(d != nullptr, offset, d ? d->offset : 0);
}
int zelimpl__api__director_set_offset(int id, double offset) {
  director* d = dir(id);
  if (d) d->offset = offset;
  return d ? 1 : 0;
}

// ---- animations ----
int zelimpl__api__animation_get_channel(int id, const char* name, int* channel_id) {
  zelhost::animation* a = anim(id);
  // The channel is made on first use when the owner allows that name. A name the owner does not
  // allow leaves the channel id at -1.
  channel* c = a && name ? store().channel_named(*a, name, true) : nullptr;
  if (channel_id) *channel_id = c ? c->id : -1;
  return c ? 1 : 0;
}
int zelimpl__api__animation_get_channel_id(int id, int index, int* channel_id) {
  zelhost::animation* a = anim(id);
  // The index counts the animation's channels in their stored order. Out of range gives -1 and 0.
  bool ok = a && index >= 0 && index < static_cast<int>(a->channels.size());
  if (channel_id) *channel_id = ok ? a->channels[static_cast<size_t>(index)] : -1;
  return ok ? 1 : 0;
}
int zelimpl__api__animation_search_keyframe(int id, const char* name, int* keyframe_id) {
  zelhost::animation* a = anim(id);
  int found = -1;
  // Channels are searched in order and keys in time order, and the found < 0 test keeps the first
  // match. The loops still run to the end.
  if (a && name)
    for (int ch : a->channels)
      for (int k : store().channels[ch].keys)
        if (found < 0 && store().keys[k].name == name) found = k;
  if (keyframe_id) *keyframe_id = found;
  return found >= 0 ? 1 : 0;
}
int zelimpl__api__animation_clear(int id) {
  zelhost::animation* a = anim(id);
  if (!a) return 0;
  // Empties every channel of its keys. The channels themselves stay on the animation.
  for (int ch : a->channels) store().clear_channel(store().channels[ch]);
  return 1;
}
int zelimpl__api__animation_get_start(int id, double* time) {
  zelhost::animation* a = anim(id);
  double first = 0, last = 0;
  // An animation without keys reports 0 as its start and still returns 1. has_animation is how a
  // caller can tell that case apart.
  if (a) span(*a, first, last);
  return out(a != nullptr, time, first);
}
int zelimpl__api__animation_get_end(int id, double* time) {
  zelhost::animation* a = anim(id);
  double first = 0, last = 0;
  if (a) span(*a, first, last);
  return out(a != nullptr, time, last);
}
int zelimpl__api__animation_has_animation(int id, int* has) {
  zelhost::animation* a = anim(id);
  double first, last;
  // Writes 1 only when at least one channel holds a key.
  return out(a != nullptr, has, a && span(*a, first, last) ? 1 : 0);
}
int zelimpl__api__animation_get_offset(int id, double* v) {
  zelhost::animation* a = anim(id);
  return out(a != nullptr, v, a ? a->offset : 0);
}
int zelimpl__api__animation_get_timeline(int id, double* v) {
  zelhost::animation* a = anim(id);
  return out(a != nullptr, v, a ? a->timeline : 0);
}
int zelimpl__api__animation_set_offset(int id, double v) {
  zelhost::animation* a = anim(id);
  if (a) a->offset = v;
  return a ? 1 : 0;
}
int zelimpl__api__animation_set_timeline(int id, double v) {
  zelhost::animation* a = anim(id);
  if (a) a->timeline = v;
  return a ? 1 : 0;
}
int zelimpl__api__animation_move_keyframe(int id, double begin, double end, double shift) {
  zelhost::animation* a = anim(id);
  if (!a) return 0;
  // Moves the keys of every channel of the animation that lie in [begin, end] by the same shift.
  for (int ch : a->channels) store().move_keys(store().channels[ch], begin, end, shift);
  return 1;
}
int zelimpl__api__animation_scale_keyFrame(int id, double begin, double end, double pivot, double factor) {
  zelhost::animation* a = anim(id);
  if (!a) return 0;
  for (int ch : a->channels) store().scale_keys(store().channels[ch], begin, end, pivot, factor);
  return 1;
}

// ---- channels ----
int zelimpl__api__channel_create_keyframe(int id, double time, float value, int* keyframe_id) {
  channel* c = chan(id);
  // The store adds the key on the channel at the given time.
  keyframe* k = c ? store().add_key(*c, time) : nullptr;
  if (k) {
    // The single value fills every value field, so the key reads sensibly whatever its type. For
    // example, 2.7 gives value 2.7, number 2 (truncated toward zero), xyz all 2.7 and color all
    // 2.7.
    k->value = value;
    k->number = static_cast<int>(value);
    std::fill(k->xyz, k->xyz + 3, value);
    std::fill(k->color, k->color + 4, value);
  }
  if (keyframe_id) *keyframe_id = k ? k->id : -1;
  return k ? 1 : 0;
}
int zelimpl__api__channel_clear(int id) {
  channel* c = chan(id);
  if (c) store().clear_channel(*c);
  return c ? 1 : 0;
}
int zelimpl__api__channel_search_keyframe(int id, const char* name, int* keyframe_id) {
  channel* c = chan(id);
  int found = -1;
  if (c && name)
    for (int k : c->keys)
      if (found < 0 && store().keys[k].name == name) found = k;
  if (keyframe_id) *keyframe_id = found;
  return found >= 0 ? 1 : 0;
}
int zelimpl__api__channel_get_keyframe(int id, int index, int* keyframe_id) {
  channel* c = chan(id);
  bool ok = c && index >= 0 && index < static_cast<int>(c->keys.size());
  if (keyframe_id) *keyframe_id = ok ? c->keys[static_cast<size_t>(index)] : -1;
  return ok ? 1 : 0;
}
int zelimpl__api__channel_delete_keyframe(int id, int keyframe_id) {
  channel* c = chan(id);
  keyframe* k = key(keyframe_id);
  // The key must belong to this channel. A key from another channel is refused with 0 and left in
  // place.
  if (!c || !k || k->channel != id) return 0;
  store().delete_key(keyframe_id);
  return 1;
}
// Swing, loop and loop counter are only stored and read back here.
int zelimpl__api__channel_get_swing(int id, int* v) { channel* c = chan(id); return out(c != nullptr, v, c ? c->swing : 0); }
int zelimpl__api__channel_set_swing(int id, int v) { channel* c = chan(id); if (c) c->swing = v; return c ? 1 : 0; }
int zelimpl__api__channel_get_loop(int id, int* v) { channel* c = chan(id); return out(c != nullptr, v, c ? c->loop : 0); }
int zelimpl__api__channel_set_loop(int id, int v) { channel* c = chan(id); if (c) c->loop = v; return c ? 1 : 0; }
int zelimpl__api__channel_get_loop_counter(int id, int* v) { channel* c = chan(id); return out(c != nullptr, v, c ? c->loop_counter : 0); }
int zelimpl__api__channel_set_loop_counter(int id, int v) { channel* c = chan(id); if (c) c->loop_counter = v; return c ? 1 : 0; }
int zelimpl__api__channel_get_start(int id, double* time) {
  channel* c = chan(id);
  double first = 0, last = 0;
  if (c) span(*c, first, last);
  return out(c != nullptr, time, first);
}
int zelimpl__api__channel_get_end(int id, double* time) {
  channel* c = chan(id);
  double first = 0, last = 0;
  if (c) span(*c, first, last);
  return out(c != nullptr, time, last);
}
int zelimpl__api__channel_get_keyframes_num(int id, int* count) {
  channel* c = chan(id);
  // The count arrives as size_t and is written as int by out.
  return out(c != nullptr, count, c ? c->keys.size() : 0);
}
int zelimpl__api__channel_get_name(int id, const char** name) {
  channel* c = chan(id);
  if (!c || !name) return 0;
  *name = host::get().keep(c->name);
  return 1;
}
// Keys that are not float, int or bool are left out of the minimum and maximum.
int zelimpl__api__channel_get_min(int id, float* v) { return extreme(id, v, false); }
int zelimpl__api__channel_get_max(int id, float* v) { return extreme(id, v, true); }
int zelimpl__api__channel_move_keyframe(int id, double begin, double end, double shift) {
  channel* c = chan(id);
  if (c) store().move_keys(*c, begin, end, shift);
  return c ? 1 : 0;
}
int zelimpl__api__channel_scale_keyframe(int id, double begin, double end, double pivot, double factor) {
  channel* c = chan(id);
  if (c) store().scale_keys(*c, begin, end, pivot, factor);
  return c ? 1 : 0;
}

// ---- keyframes ----
int zelimpl__api__keyframe_base_get_type(int id, int* type) { keyframe* k = key(id); return out(k != nullptr, type, k ? k->type : 0); }
int zelimpl__api__keyframe_base_clear(int id) {
  keyframe* k = key(id);
  if (!k) return 0;
  // Resets the key to the defaults of keyframe while keeping its identity: id, channel, type, time
  // and name. Handles, for instance, go back to weight 1 and angle 0.
  keyframe fresh;
  fresh.id = k->id;
  fresh.channel = k->channel;
  fresh.type = k->type;
  fresh.time = k->time;
  fresh.name = k->name;
  *k = fresh;
  return 1;
}
int zelimpl__api__keyframe_base_get_name(int id, const char** name) {
  keyframe* k = key(id);
  if (!k || !name) return 0;
  *name = host::get().keep(k->name);
  return 1;
}
int zelimpl__api__keyframe_base_set_name(int id, const char* name) {
  keyframe* k = key(id);
  // A null name clears the name rather than failing.
  if (k) k->name = name ? name : "";
  return k ? 1 : 0;
}
int zelimpl__api__keyframe_base_get_time(int id, double* time) { keyframe* k = key(id); return out(k != nullptr, time, k ? k->time : 0); }
int zelimpl__api__keyframe_base_set_time(int id, double time) {
  keyframe* k = key(id);
  if (!k) return 0;
  k->time = time;
  // Resorts the channel, so the keys stay in time order, which span and index lookups rely on. A
  // key's index in the channel may change after its time is set.
  if (channel* c = chan(k->channel)) store().sort_keys(*c);
  return 1;
}
int zelimpl__api__keyframe_base_get_channel(int id, int* channel_id) {
  keyframe* k = key(id);
  if (channel_id) *channel_id = k ? k->channel : -1;
  return k ? 1 : 0;
}
int zelimpl__api__keyframe_float_get(int id, float* v) { keyframe* k = key(id); return out(k != nullptr, v, k ? k->value : 0); }
int zelimpl__api__keyframe_float_set(int id, float v) { keyframe* k = key(id); if (k) k->value = v; return k ? 1 : 0; }
// Any nonzero number reads back as 1.
int zelimpl__api__keyframe_bool_get(int id, int* v) { keyframe* k = key(id); return out(k != nullptr, v, k ? (k->number != 0) : 0); }
// Any nonzero value is stored as 1; for example, setting 5 and reading back gives 1.
int zelimpl__api__keyframe_bool_set(int id, int v) { keyframe* k = key(id); if (k) k->number = v != 0; return k ? 1 : 0; }
int zelimpl__api__keyframe_int_get(int id, int* v) { keyframe* k = key(id); return out(k != nullptr, v, k ? k->number : 0); }
int zelimpl__api__keyframe_int_set(int id, int v) { keyframe* k = key(id); if (k) k->number = v; return k ? 1 : 0; }
int zelimpl__api__keyframe_event_get_value(int id, int* v) { keyframe* k = key(id); return out(k != nullptr, v, k ? k->event_value : 0); }
int zelimpl__api__keyframe_event_set_value(int id, int v) { keyframe* k = key(id); if (k) k->event_value = v; return k ? 1 : 0; }
int zelimpl__api__keyframe_event_get_direction(int id, int* v) { keyframe* k = key(id); return out(k != nullptr, v, k ? k->direction : 0); }
int zelimpl__api__keyframe_event_set_direction(int id, int v) { keyframe* k = key(id); if (k) k->direction = v; return k ? 1 : 0; }
int zelimpl__api__keyframe_event_get_duration(int id, float* v) { keyframe* k = key(id); return out(k != nullptr, v, k ? k->duration : 0); }
int zelimpl__api__keyframe_event_set_duration(int id, float v) { keyframe* k = key(id); if (k) k->duration = v; return k ? 1 : 0; }
// Each null output pointer is skipped. Only an unknown key fails.
int zelimpl__api__keyframe_xyz_get(int id, float* x, float* y, float* z) {
  keyframe* k = key(id);
  if (!k) return 0;
  if (x) *x = k->xyz[0];
  if (y) *y = k->xyz[1];
  if (z) *z = k->xyz[2];
  return 1;
}
int zelimpl__api__keyframe_xyz_set(int id, float x, float y, float z) {
  keyframe* k = key(id);
  if (!k) return 0;
  k->xyz[0] = x;
  k->xyz[1] = y;
  k->xyz[2] = z;
  return 1;
}
int zelimpl__api__keyframe_color_get(int id, float* r, float* g, float* b, float* a) {
  keyframe* k = key(id);
  if (!k) return 0;
  // The four outputs are gathered so that one loop can skip the null ones.
  float* to[4] = {r, g, b, a};
  for (int i = 0; i < 4; ++i)
    if (to[i]) *to[i] = k->color[i];
  return 1;
}
int zelimpl__api__keyframe_color_set(int id, float r, float g, float b, float a) {
  keyframe* k = key(id);
  if (!k) return 0;
  const float from[4] = {r, g, b, a};
  std::copy(from, from + 4, k->color);
  return 1;
}
using H = zelhost::key_handle;
// A side other than 0 or 1, or an unknown key, gives 0 and leaves the output untouched.
int zelimpl__api__keyframe_handle_get_left_angle(int id, int side, float* v) { return handle_get(id, side, &H::left_angle, v); }
int zelimpl__api__keyframe_handle_set_left_angle(int id, int side, float v) { return handle_set(id, side, &H::left_angle, v); }
int zelimpl__api__keyframe_handle_get_right_angle(int id, int side, float* v) { return handle_get(id, side, &H::right_angle, v); }
int zelimpl__api__keyframe_handle_set_right_angle(int id, int side, float v) { return handle_set(id, side, &H::right_angle, v); }
int zelimpl__api__keyframe_handle_get_left_weight(int id, int side, float* v) { return handle_get(id, side, &H::left_weight, v); }
int zelimpl__api__keyframe_handle_set_left_weight(int id, int side, float v) { return handle_set(id, side, &H::left_weight, v); }
int zelimpl__api__keyframe_handle_get_right_weight(int id, int side, float* v) { return handle_get(id, side, &H::right_weight, v); }
int zelimpl__api__keyframe_handle_set_right_weight(int id, int side, float v) { return handle_set(id, side, &H::right_weight, v); }
int zelimpl__api__keyframe_handle_get_left_mode(int id, int side, int* v) { return handle_get(id, side, &H::left_mode, v); }
int zelimpl__api__keyframe_handle_set_left_mode(int id, int side, int v) { return handle_set(id, side, &H::left_mode, v); }
int zelimpl__api__keyframe_handle_get_right_mode(int id, int side, int* v) { return handle_get(id, side, &H::right_mode, v); }
int zelimpl__api__keyframe_handle_set_right_mode(int id, int side, int v) { return handle_set(id, side, &H::right_mode, v); }
int zelimpl__api__keyframe_handle_get_lock_mode(int id, int side, int* v) { return handle_get(id, side, &H::lock_mode, v); }
int zelimpl__api__keyframe_handle_set_lock_mode(int id, int side, int v) { return handle_set(id, side, &H::lock_mode, v); }

// ---- clocks ----
int zelimpl__api__clock_get_clock(int number, int* id) {
  // The clock is made on first use for its number; an id of -1 and 0 mean no clock came back.
  zelhost::host_clock* c = store().clock_number(number);
  if (id) *id = c ? c->id : -1;
  return c ? 1 : 0;
}
int zelimpl__api__clock_set_time(int id, double t) { zelhost::host_clock* c = clk(id); if (c) c->time = t; return c ? 1 : 0; }
int zelimpl__api__clock_get_time(int id, double* t) { zelhost::host_clock* c = clk(id); return out(c != nullptr, t, c ? c->time : 0); }
// Start only sets the clock running and does not reset its time. Time moves on only through the
// store's advance.
int zelimpl__api__clock_start(int id) { zelhost::host_clock* c = clk(id); if (c) c->running = true; return c ? 1 : 0; }
int zelimpl__api__clock_stop(int id) { zelhost::host_clock* c = clk(id); if (c) c->running = false; return c ? 1 : 0; }
// Continue does the same as start here.
int zelimpl__api__clock_continue(int id) { zelhost::host_clock* c = clk(id); if (c) c->running = true; return c ? 1 : 0; }
int zelimpl__api__clock_get_is_running(int id, int* v) { zelhost::host_clock* c = clk(id); return out(c != nullptr, v, c && c->running ? 1 : 0); }
int zelimpl__api__clock_get_limit(int id, double* v) { zelhost::host_clock* c = clk(id); return out(c != nullptr, v, c ? c->limit : 0); }
int zelimpl__api__clock_set_limit(int id, double v) {
  zelhost::host_clock* c = clk(id);
  if (!c) return 0;
  c->limit = v;
  // Setting a limit also switches the limit on.
  c->has_limit = true;
  return 1;
}
// The difference is added as given, whatever the clock's direction, running state or limit.
int zelimpl__api__clock_add_time_diff(int id, double d) { zelhost::host_clock* c = clk(id); if (c) c->time += d; return c ? 1 : 0; }
int zelimpl__api__clock_get_direction(int id, int* v) { zelhost::host_clock* c = clk(id); return out(c != nullptr, v, c ? c->direction : 0); }
int zelimpl__api__clock_set_direction(int id, int v) {
  zelhost::host_clock* c = clk(id);
  // Only 1 and -1 are accepted; any other value is refused and the direction kept.
  if (!c || (v != 1 && v != -1)) return 0;
  c->direction = v;
  return 1;
}

}  // extern "C"
