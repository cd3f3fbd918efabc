#pragma once
// The host simulator's model: plug-in files, a scene tree with function and geometry instances,
// the command router, configuration values and everything the plug-ins leave behind (command log,
// log stream, GUI messages, geometry output, host calls). One host per process, reached through
// zelhost::host::get(); tests reset its scene between cases.
#include "sdk/zelapi.h"
#include "zelhost/id_table.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace zelhost {

enum class reg_kind { plugin_param, push_button, user_data };
enum class param_kind { boolean, integer, floating, radio, string, text, image, file };

// One registration call of PLUGIN_INIT, in order.
struct registration {
  reg_kind kind = reg_kind::plugin_param;
  param_kind type = param_kind::integer;
  std::string name, label;
  int int_default = 0, int_min = 0, int_max = 0;
  float float_default = 0, float_min = 0, float_max = 0;
  std::string text_default, allowed, pattern, extra;
  std::vector<std::string> choices;
  int size1 = 0, size2 = 0;
  int button_id = 0;
  int user_data_size = 0;
  bool hidden = false;
  int index = -1;   // -1 for push buttons
  int offset = -1;  // byte offset in the data block, -1 for push buttons
  // Host data type of a stub's parameter when it is none of the registration kinds' (COLOR,
  // CHARACTER_PROPERTY, DATA); the slot then holds a number. 0: by kind.
  unsigned data_type = 0;
  // The host's data type for this parameter as reported to _api__set_plugin_parameter.
  unsigned host_type() const;
  int capacity() const;  // string buffer bytes, terminator included
};

using entry_fn = void*;
// Parameter values by name, as text ("0.5", "1", "some text").
using param_values = std::vector<std::pair<std::string, std::string>>;

struct plugin_file {
  std::string name;       // registered name
  std::string file_name;  // file stem (Name of Name.tkp), or the stub's name
  std::string path;
  void* handle = nullptr;
  bool stub = false;      // declared by name and parameters, no code
  bool declared_by_script = false;  // a stub of a script's `stub` line, gone with the script
  int type = 0;           // 1 geometry, 2 function, 0 none registered
  std::string folder;
  bool folder_registered = false;
  std::vector<std::pair<std::string, std::string>> info_texts;
  std::vector<registration> regs;
  int user_data_size = 0, total_size = 0, use_lod = -1;
  bool total_size_registered = false;
  int slots = 0;
  std::map<std::string, void*> entries;  // exported PLUGIN_* functions
  void* entry(const char* name) const;
  const registration* find_param(const std::string& name) const;
  const registration* find_slot_index(int index) const;
  size_t block_size() const;
};

struct mesh_record {
  int kind = 0;
  std::vector<float> vertices;  // x, y, z, ...
};
struct geom_record {
  std::string name;
  int kind = 0;
  std::vector<mesh_record> meshes;
};

struct instance {
  int id = -1;  // object id of the function instance or geometry
  plugin_file* plugin = nullptr;
  int container = -1;
  bool geometry = false;
  std::vector<unsigned char> block;  // zero-filled, slot-aligned data block
  std::vector<std::unique_ptr<char[]>> strings;  // host buffers of string parameters
  std::vector<geom_record> geometry_output;
  std::vector<std::pair<int, std::pair<zel_word, zel_word>>> received;  // stubs: messages seen
  bool initialised = false;
  void* data() { return block.data(); }
  std::string get_text(const registration& r) const;
  void set_text(const registration& r, const std::string& value) {
    set_text(r, value.data(), value.size());
  }
  // The same from the plug-in's own buffer: a long text (a LIST answer) is not copied first.
  void set_text(const registration& r, const char* text, size_t length);
};

struct container {
  int id = -1;
  int scene = -1;
  std::string name;
  int parent = -1;  // -1 for a top container
  std::vector<int> children;
  // Where the container was last seen in its level (its parent's children or its scene's
  // tops): a hint, checked before use, so that a step to a sibling or a removal from the level
  // costs no search while the level keeps its order.
  size_t level_position = 0;
  bool active = true;
  bool merged_top = false;  // top of a merged object: level_up stops here
  int holder = -1;          // for a merged top: the container that holds the object
  std::vector<int> merged;  // for a holder: the tops of the merged objects it holds, in order
  std::vector<int> functions;  // instance ids, in order
  int geometry = -1;           // instance id
  std::map<int, int> sub_objects;  // sub-object code -> object id
  float position[3] = {0, 0, 0}, rotation[3] = {0, 0, 0}, scaling[3] = {1, 1, 1};
};

struct scene {
  int id = -1;
  std::string name;
  std::vector<int> tops;  // top containers in order
};

enum class object_kind { none, scene, container, function, geometry, sub_object };
struct object_info {
  object_kind kind = object_kind::none;
  int owner = -1;  // container of a sub-object, function or geometry
  int code = 0;    // sub-object code
};

struct call_record {
  std::string name;
  std::vector<std::string> args;
  std::string text() const;  // name(arg, arg)
};

// The answer of a command: ok and the text, or an error text.
struct command_result {
  bool ok = true;
  std::string answer;
};

// Texts that plug-ins send on one channel, in order. With `distinct` set, a text already held is
// not held again, so a long run that repeats itself stays flat; clear() starts afresh.
class text_stream {
 public:
  void add(const std::string& text);
  void clear();
  // Lets go of all but the newest limit texts once there are more than twice as many.
  void keep_newest(size_t limit);
  // Lets go of the oldest n texts.
  void drop_oldest(size_t n);
  const std::vector<std::string>& texts() const { return texts_; }
  bool distinct = false;

 private:
  std::vector<std::string> texts_;
  std::set<std::string> held_;
};

// A handler of the property part of a path behind an object ("FUNCTION*Name*param").
// Returns false when it does not handle the path.
using property_handler = std::function<bool(int object, const std::string& property,
                                            const std::string& verb, const std::string& argument,
                                            command_result& result)>;

class host {
 public:
  static host& get();

  // ---- plug-in files ----
  std::string plugin_dir;
  // Name.tkp from plugin_dir, once per process. A name that could reach outside the plug-in
  // folder (with "/", "\\" or "..") is refused: every way to load a file comes here.
  plugin_file* load(const std::string& name);
  std::string load_error;  // why the last load failed: the path tried and the loader's reason
  plugin_file* plugin(const std::string& name);  // by registered or file name
  // Declare an outside plug-in with no code: parameters from registrations.
  plugin_file* declare_stub(const std::string& name, int type, std::vector<registration> params);
  std::vector<std::unique_ptr<plugin_file>> plugins;

  // ---- scene ----
  // Deletes every scene (cleaning up all instances) and starts a new empty one; object ids
  // start again where a fresh host starts them.
  void reset();
  // Takes every scene down as the host does when it closes them: every container deleted, its
  // instances cleaned up (PLUGIN_CLEANUP_FUNCTION, children first), the scenes' own functions
  // included. What the clean-ups do (faults, log lines, commands) stays to be looked at.
  void take_down();
  int current_scene = -1;
  int new_scene(const std::string& name);
  int scene_named(const std::string& name) const;  // -1 when none
  int add_container(int parent, const std::string& name, int scene_id = -1);  // parent -1: top
  int ensure_path(const std::string& path);  // "$a$b$c" in the current scene
  int find_path(const std::string& path, int scene_id = -1) const;  // -1 when missing
  // The first container named n below parent (-1: among the scene's tops), children before the
  // objects merged below parent; -1 when none.
  int child_named(int parent, const std::string& n, int scene_id) const;
  void delete_container(int id);
  // A level's children are found by name through an index once it is long; a change to a
  // level other than an append (a child removed, inserted or renamed) drops its index. The
  // level of parent, or the tops of scene_id when parent is -1.
  void level_changed(int parent, int scene_id);
  // The position of container id in level (its parent's children or its scene's tops), found
  // from the container's position hint outwards; level.size() when it is not there.
  size_t position_in_level(const std::vector<int>& level, int id);
  // Takes the container at position at out of level, and tells the one that moves up into
  // its place where it now stands, so that a level emptied in order costs no search.
  void erase_from_level(std::vector<int>& level, size_t at);
  // Siblings looked at by the name searches and by finding a container in its level, since
  // start: what the tests bound, so that a long level costs no walk per lookup.
  mutable size_t sibling_steps = 0;
  // values: parameters set by name before PLUGIN_INIT_FUNCTION runs, as when the instance is
  // loaded with a scene or a merged object.
  // A plug-in registered as the other kind (a function as a geometry, or the reverse) is
  // refused: -1, with why in instance_error.
  int add_function(int container_id, const std::string& plugin_name,
                   const param_values& values = {});  // instance id or -1
  int set_geometry(int container_id, const std::string& plugin_name,
                   const param_values& values = {});
  std::string instance_error;  // why the last add_function or set_geometry made none
  // Why plug-in p cannot be a geometry (or a function): "Probe is a function plug-in, not a
  // geometry"; empty when it can. A plug-in that registered no type is taken as either.
  static std::string kind_refusal(const plugin_file& p, bool geometry);
  void delete_instance(int instance_id);
  std::string container_path(int id) const;  // "$a$b"
  // The tops of the objects merged below a container (its geometry is a merged object).
  std::vector<int> merged_below(int container_id) const;
  // A "$a$b" path that does not hold from the top of the tree, searched as the host searches
  // names: the first name depth first below the running instance's container, else in the
  // whole current scene, then each further name among the containers below the last one,
  // merged objects included. -1 when missing.
  int search_path(const std::string& path);

  container* find_container(int id);
  instance* find_instance(int id);
  instance* instance_of_block(const void* data);
  scene* find_scene(int id);
  object_info info(int id) const;
  // The sub-object of a code on a container, made when missing; -1 without the container.
  int sub_object(int container_id, int code);
  // The sub-object as a lookup finds it: the transformation parts and the other parts every
  // container has are made on first use; optional ones (alpha, key, material, texture, expert,
  // masks, ...) only once created, else -1.
  int find_sub_object(int container_id, int code);
  static bool optional_sub_object(int code);
  // Deletes a sub-object of a container; false when the container has none of that code.
  bool delete_sub_object(int container_id, int code);
  int new_id(object_kind kind, int owner = -1, int code = 0);
  void forget_id(int id);
  size_t object_count() const { return objects_.size(); }  // live object ids
  // Runs the delete hooks for a scene object and forgets its id.
  void object_deleted(int id);

  std::map<int, container> containers;
  std::map<int, std::unique_ptr<instance>> instances;
  std::map<int, scene> scenes;

  // ---- entry points ----
  // Runs an entry point of an instance, if the plug-in exports it; returns its result or 0.
  int call_entry(instance& inst, const char* entry, int a = 0, zel_word b = 0, zel_word c = 0,
                 const char* text = nullptr);
  int dispatch(int target, int message, zel_word a, zel_word b);
  // A frame's drawing calls for the geometry and then the functions of one container.
  void call_render_entries(const container& c, int flags);
  void render_fields(int n);  // PLUGIN_EXEC_PER_FIELD for every instance, n times
  // n fields as the host renders them: each moves the retrace counter, the directors and the
  // clocks on by one field's time, then runs PLUGIN_EXEC_PER_FIELD for every instance.
  void advance_fields(int n);
  // PLUGIN_AFTER_LOAD for every instance of the current scene in tree order, as the host does
  // once a scene is loaded.
  void after_load();
  // Loads the current scene again as the host does when an operator loads it once more: every
  // instance is removed (PLUGIN_CLEANUP_FUNCTION, children first) and started anew on the same
  // tree with the values it had, objects merged below containers are merged anew as they
  // stood, and then comes the after-load call.
  void reload_scene();
  int depth() const { return static_cast<int>(running.size()); }
  instance* local() { return running.empty() ? nullptr : running.back(); }
  // The instances whose entry points are running, innermost last; nullptr while a plug-in
  // file's PLUGIN_INIT runs.
  std::vector<instance*> running;
  // The entry point each of them runs, in the same order ("PLUGIN_INIT" for a file's).
  std::vector<const char*> running_entries;
  std::vector<plugin_file*> registering;
  // The innermost running entry point: the plug-in's file, its name and the entry's name
  // (nullptrs outside every entry point).
  const plugin_file* running_file() const;
  const char* running_entry() const { return running_entries.empty() ? nullptr : running_entries.back(); }
  // "PLUGIN_EXEC_ACTION of Probe", or "no entry point" outside them.
  std::string running_text() const;

  // ---- parameters ----
  bool set_parameter(instance& inst, const std::string& name, const std::string& value,
                     bool notify);
  bool get_parameter(instance& inst, const std::string& name, std::string& value) const;
  // Whether a text is a value of a parameter's kind, as a whole, within its registered range:
  // an integer for int (a choice's index for radio), 0, 1, true or false for bool, a finite
  // number for float; every text fits the text kinds. Else false with why in `why`
  // ("'abc' is no int value for count"). Every line and command that sets a parameter by
  // its text asks this first.
  static bool value_fits(const registration& r, const std::string& value, std::string& why);
  bool invoke(instance& inst, const std::string& button);

  // ---- commands ----
  command_result command(const std::string& text);  // one full command with its prefix
  // The object a path names (-1 when none) and the property words behind it.
  int lookup(const std::string& path, std::string& property);
  std::vector<std::string> command_log;  // every command routed, the script's own included
  bool log_commands = true;                // off: command_log stays empty (long script runs)
  // The commands plug-ins sent through the command call, exactly as sent (also those the
  // simulator cannot carry out), oldest first; the script's and tests' own are not here.
  text_stream plugin_commands;
  std::vector<property_handler> property_handlers;
  // Stores kept beside the core model (stage, materials, pool, ...) clear themselves here.
  std::vector<std::function<void()>> reset_hooks;
  // And drop what belongs to a container, sub-object or instance when it is deleted (its
  // animations, surface values, boxes, ...); called with its id before the id is forgotten.
  std::vector<std::function<void(int)>> delete_hooks;
  // Keeps an answer alive until the next outermost entry point starts.
  const char* keep(const std::string& text);

  // ---- configuration and state ----
  std::map<std::string, std::string> config;
  bool on_air = false;

  // ---- what plug-ins leave behind ----
  std::string log;  // the log stream (std::clog) since start or the last take_log()
  std::string take_log();
  bool echo_log = false;  // also pass the log stream on to standard error (zelsim)
  // Told of what plug-ins do as it happens (zelsim -v): "command TEXT" for each command sent,
  // "editor show NAME FLAG", "editor command TEXT" and "editor error TEXT" for editor calls,
  // "log TEXT" for each line of the log stream.
  std::function<void(const std::string&)> watch;
  void watch_log(const char* text, size_t n);
  std::string watched_log;  // the log line being written, until its line feed
  std::vector<std::string> gui_errors, gui_commands;
  text_stream diagnostics;  // the simulator's own complaints (unknown commands)
  // Plug-in faults the renderer would not forgive: an exception escaping an entry point, a host
  // call it refuses or scopes (registration out of place, a default outside its range, ...).
  // Each fails the script line that caused it.
  text_stream faults;
  void fault(const std::string& what);
  std::vector<call_record> calls;
  bool record_calls = true;
  std::vector<std::string> gui_shown;  // tkSendGuiParameterShow "name=flag"
  // The editor calls besides error messages, in order: "show NAME FLAG" for a parameter shown
  // or hidden, "command TEXT" for a GUI command.
  text_stream gui_calls;
  // Each list above keeps its newest entries only: beyond twice this many, the older ones go,
  // so that a long run stays flat. Trimmed whenever an outermost entry point starts.
  size_t record_limit = 100000;
  void trim_records();

 private:
  host();
  std::deque<std::string> answers_;
  int next_id_ = 1;
  // Every live id with what it names, and the container or instance it is, so that a lookup by
  // id costs no walk of the ordered maps above.
  struct object_slot {
    object_info info;
    container* c = nullptr;
    instance* inst = nullptr;
  };
  id_table<object_slot> objects_;
  // First child of each name in a long level (by parent, or by scene for its tops), and how
  // many of the level's children it holds: children appended since are added on the next
  // lookup, so an append costs nothing here.
  struct level_index {
    std::unordered_map<std::string, int> first;
    size_t indexed = 0;
  };
  mutable std::unordered_map<int, level_index> name_indexes_;
  const container* container_by_id(int id) const;
  int create_instance(int container_id, const std::string& plugin_name, bool geometry,
                      const param_values& values);
};

// The host's text geometry as the simulator draws and measures it, with no font: each
// character a box in a cell of this size, a line feed starting a row below, the first cell's
// lower left corner at the origin. `columns` is the longest row in characters (not bytes),
// `rows` the number of rows; both 0 for an empty text. Render, bounding boxes and picking all
// take a text's place from here.
constexpr float text_cell_width = 10, text_cell_height = 20;
void text_cells(const std::string& text, int& columns, int& rows);
// The box of what a container draws itself, in its own coordinates (minimum x, y, z, then
// maximum): the box a plug-in set, else its geometry's; false when it draws nothing.
bool drawn_box(int container_id, float box[6]);

// Text of a float in the shortest form that reads back ("0.5", "100").
std::string format_float(float v);

// The first word of a host command, a decimal integer ("0 ", "1 ", "-1 ", "3 " from a
// threshold's trigger count): the length of that word with its blank, 0 when the command starts
// otherwise. `answer_wanted` tells whether the number is other than zero.
size_t command_prefix(const std::string& text, bool* answer_wanted = nullptr);

}  // namespace zelhost
