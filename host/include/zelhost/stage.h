#pragma once
// The simulator's model of the scene's time: each scene's stage with its directors and their
// events, the animations of scene objects with their channels and keyframes, and the clocks.
// Every object here has an object id of the host (host::new_id), so handles, "#id" references
// and _api__object_valid work on it. Times are seconds on a director's time line.
//
// Directors move only when told: start, continue, show commands and advance(), which tests and
// the field loop call with the time one field takes.
#include <map>
#include <string>
#include <vector>

namespace zelhost {

// Codes of the stage objects in object_info (directors use their sub-object code).
constexpr int code_director = 41;
constexpr int code_stage = 1010;
constexpr int code_animation = 1011;
constexpr int code_channel = 1012;
constexpr int code_keyframe = 1013;
constexpr int code_clock = 1014;

// Keyframe type codes as the host reports them (_api__keyframe_base_get_type).
constexpr int key_xyz = 13;
constexpr int key_color = 14;
constexpr int key_bool = 15;
constexpr int key_int = 16;
constexpr int key_float = 17;
constexpr int key_event = 20;
constexpr int key_text = 21;
constexpr int key_action = 80;  // presses a push button of a function when played over

// Kinds of director events, as the event key's value.
constexpr int event_stop = 0;
constexpr int event_tag = 1;

// Directions of event and action keys.
constexpr int direction_normal = 1;
constexpr int direction_reverse = -1;

constexpr const char* default_director_name = "Default";

struct key_handle {
  float left_angle = 0, right_angle = 0, left_weight = 1, right_weight = 1;
  int left_mode = 0, right_mode = 0, lock_mode = 0;
};

struct keyframe {
  int id = -1;
  int channel = -1;
  int type = key_float;
  double time = 0;
  std::string name;
  float value = 0;       // float keys
  int number = 0;        // int and bool keys
  float xyz[3] = {0, 0, 0};
  float color[4] = {0, 0, 0, 0};
  std::string text;      // text keys
  int event_value = event_stop;
  int direction = direction_normal;
  float duration = 0;
  key_handle handles[2];  // side 0 value curve, side 1 time curve
};

struct channel {
  int id = -1;
  int animation = -1;  // -1 for a director's event channel
  int director = -1;   // for an event channel: its director
  std::string name;
  int type = key_float;
  std::vector<int> keys;  // keyframe ids in time order
  int swing = 0, loop = 0, loop_counter = 0;
};

struct animation {
  int id = -1;
  int owner = -1;  // the animated object: a transformation, material, function, container, ...
  std::vector<int> channels;
  double offset = 0, timeline = 0;
};

enum class play_state { stopped, forward, reverse };

struct director {
  int id = -1;
  int stage = -1;
  std::string name;
  double time = 0;
  double offset = 0, timeline = 0;
  play_state state = play_state::stopped;
  int events = -1;  // channel of the events
  std::vector<int> objects;  // containers the director drives ("*OBJECT SET")
};

struct stage {
  int id = -1;
  int scene = -1;
  std::vector<int> directors;  // in order of creation
  double timeline = 0;
  double show_time = 0;  // where the last show command put the stage
};

struct host_clock {
  int id = -1;
  int number = 0;
  double time = 0;
  bool running = false;
  bool has_limit = false;
  double limit = 0;
  int direction = 1;
};

class stage_store {
 public:
  static stage_store& get();

  // ---- stages and directors ----
  stage* stage_of_scene(int scene_id);  // made on first use, with the director "Default"
  stage* find_stage(int id);
  director* find_director(int id);
  // A director of a stage by name; nullptr when none.
  director* director_named(int stage_id, const std::string& name);
  // Adds a director (or finds the one of that name).
  director* add_director(int stage_id, const std::string& name);
  void delete_director(int id);
  // The director that drives a container: the one it was given, else "Default" of its scene
  // when the container or a sub-object of it is animated; -1 when none.
  int director_of_container(int container_id);
  void set_director_of_container(int container_id, int director_id);

  void start(director& d, bool reverse);
  void carry_on(director& d, bool reverse);  // continue
  void show(director& d, double time);
  // Moves every running director and clock on by the given seconds, stopping directors at
  // the stop events they reach and at the ends of their time lines.
  void advance(double seconds);
  double end_of(const director& d);  // the last key or event time on the director

  // ---- events ----
  int add_event(director& d, double time, int kind);  // the event key's id
  // "{ id time kind ... }" in time order.
  std::string event_list(const director& d);

  // ---- animations ----
  animation* animation_of(int owner, bool create);
  animation* find_animation(int id);
  void delete_animation(int owner);
  // A channel of an animation by name, made on first use when the owner allows that name.
  channel* channel_named(animation& a, const std::string& name, bool create);
  channel* find_channel(int id);
  keyframe* find_key(int id);
  keyframe* add_key(channel& c, double time);
  void delete_key(int key_id);
  void clear_channel(channel& c);
  void sort_keys(channel& c);
  // Keys of a channel with time in [begin, end] moved or scaled about the pivot.
  void move_keys(channel& c, double begin, double end, double shift);
  void scale_keys(channel& c, double begin, double end, double pivot, double factor);

  // ---- clocks ----
  host_clock* clock_number(int n);  // made on first use; numbers 0 to 99
  host_clock* find_clock(int id);

  void clear();
  // Drops what belonged to a deleted container, sub-object or instance: its animation with
  // the channels and keys, and its place on directors.
  void object_deleted(int id);

  std::map<int, stage> stages;
  std::map<int, director> directors;
  std::map<int, animation> animations;
  std::map<int, channel> channels;
  std::map<int, keyframe> keys;
  std::map<int, host_clock> clocks;
  std::map<int, int> container_directors;  // container -> director given to it

 private:
  stage_store();
  int key_type_for(const animation& a, const std::string& name, bool& allowed);
};

}  // namespace zelhost
