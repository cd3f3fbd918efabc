// The simulated host: plug-in files, scenes, containers and instances, and the entry-point calls.
#include "zelhost/host.h"

#include "zelhost/render.h"
#include "sdk/utf8.h"

#include "handlers.h"
#include "plugin_library.h"
#include "script_text.h"
#include "stderr_capture.h"
#include "take_down.h"

#include <algorithm>
#include <set>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>

namespace zelhost {

namespace {

// Captures what plug-ins write to std::clog; installed before any plug-in loads, so that the
// plug-ins' console stream buffers pass their text on to it. Where each plug-in file has a
// C++ runtime of its own (Windows), their lines arrive through standard error instead.
class log_capture : public std::streambuf {
 public:
  explicit log_capture(host& h) : host_(h) {}

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      char ch = static_cast<char>(c);
      xsputn(&ch, 1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    take_standard_error();
    append(s, static_cast<size_t>(n));
    return n;
  }
  // Every reader of the log flushes std::clog first.
  int sync() override {
    take_standard_error();
    return 0;
  }

 private:
  // What plug-ins with a C++ runtime of their own wrote meanwhile (Windows) comes first.
  void take_standard_error() {
    std::string text;
    stderr_capture::drain(text);
    if (!text.empty()) append(text.data(), text.size());
  }
  void append(const char* s, size_t n) {
    host_.log.append(s, n);
    if (host_.watch) host_.watch_log(s, n);
    if (host_.echo_log) echo(s, n);
  }
  // The log goes on to standard error with its control bytes, C1 controls and broken UTF-8
  // escaped as the script lines print them; only the first bytes of a character still being
  // written wait for the rest.
  void echo(const char* s, size_t n) {
    held_.append(s, n);
    const size_t held = script_text::incomplete_utf8_tail(held_);
    const std::string out = script_text::printable_log(held_.substr(0, held_.size() - held));
    held_.erase(0, held_.size() - held);
    stderr_capture::write_original(out.data(), out.size());
  }

  host& host_;
  std::string held_;
};

const char* const entry_names[] = {
#define ZEL_ENTRY_NAME(name, params) #name,
    ZEL_ENTRY_POINTS(ZEL_ENTRY_NAME)
#undef ZEL_ENTRY_NAME
};

}  // namespace

unsigned registration::host_type() const {
  if (data_type) return data_type;
  switch (type) {
    case param_kind::floating: return ZEL_TYPE_FLOAT;
    case param_kind::integer: return ZEL_TYPE_INT;
    case param_kind::boolean: return ZEL_TYPE_BOOL;
    case param_kind::radio: return ZEL_TYPE_RADIO;
    case param_kind::image:
    case param_kind::file: return ZEL_TYPE_FILE;
    case param_kind::string:
    case param_kind::text: return ZEL_TYPE_STRING;
  }
  return ZEL_TYPE_NONE;
}

int registration::capacity() const {
  switch (type) {
    case param_kind::string: return std::max(size2, 1) + 1;
    case param_kind::text: return std::max({size1, size2, 1}) + 1;
    case param_kind::image:
    case param_kind::file: return 1024;
    default: return 0;
  }
}

void* plugin_file::entry(const char* n) const {
  auto it = entries.find(n);
  return it == entries.end() ? nullptr : it->second;
}

const registration* plugin_file::find_param(const std::string& n) const {
  for (const auto& r : regs)
    if (r.kind != reg_kind::user_data && r.name == n) return &r;
  return nullptr;
}

const registration* plugin_file::find_slot_index(int index) const {
  for (const auto& r : regs)
    if (r.index == index) return &r;
  return nullptr;
}

size_t plugin_file::block_size() const {
  size_t n = static_cast<size_t>(slots) * zel_slot_size;
  n += static_cast<size_t>(std::max(user_data_size, total_size));
  return (n + 64 + 15) & ~size_t(15);
}

std::string instance::get_text(const registration& r) const {
  const char* p = nullptr;
  std::memcpy(&p, block.data() + r.offset, sizeof p);
  return p ? std::string(p) : std::string();
}

namespace {
// A plug-in with code may write into its own string buffers up to the registered length, so
// those have that size. A stub's buffers are the host's alone and fit what they hold, so that a
// scene of many texts (65,535 characters registered each) stays proportional to its content:
// each begins with a header that holds its size, and the data block points behind it.
constexpr size_t stub_text_header = alignof(std::max_align_t);

std::unique_ptr<char[]> stub_text_buffer(size_t size) {
  std::unique_ptr<char[]> buffer(new char[stub_text_header + size]);
  std::memcpy(buffer.get(), &size, sizeof size);
  buffer[stub_text_header] = 0;
  return buffer;
}
// A plug-in's own buffer: its registered length, up to 64 KB (a hub has four such), of which
// a text takes as a rule a few bytes. Only the text and its terminator are written: the bytes
// behind them are no part of the value (after a shorter text they hold the longer one's end
// anyway), and zeroing them would make the host touch every page of every buffer it makes.
std::unique_ptr<char[]> plugin_text_buffer(int capacity) {
  std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(capacity)]);
  buffer[0] = 0;
  return buffer;
}
}  // namespace

void instance::set_text(const registration& r, const char* text, size_t length) {
  char* p = nullptr;
  std::memcpy(&p, block.data() + r.offset, sizeof p);
  if (!p) return;
  size_t cap = static_cast<size_t>(r.capacity());
  size_t n = std::min(length, cap - 1);
  if (plugin && plugin->stub) {
    if (n < length) {
      // The host's own buffer ends here; a control application may send far longer texts, so
      // the cut is said, and made between characters.
      n = utf8::whole_characters(text, length, n);
      host& h = host::get();
      h.diagnostics.add(plugin->name + " on " + h.container_path(container) + ": " + r.name +
                        " of " + std::to_string(length) + " bytes cut to " +
                        std::to_string(n) + " (the most it holds is " +
                        std::to_string(cap - 1) + ")");
    }
    auto buffer = std::find_if(strings.begin(), strings.end(), [p](const auto& b) {
      return b.get() + stub_text_header == p;
    });
    size_t size = 0;
    if (buffer != strings.end()) std::memcpy(&size, buffer->get(), sizeof size);
    if (buffer != strings.end() && size < n + 1) {
      // Filled before the old buffer goes: the text may be read from it.
      auto grown = stub_text_buffer(n + 1);
      p = grown.get() + stub_text_header;
      std::memcpy(p, text, n);
      p[n] = 0;
      *buffer = std::move(grown);
      std::memcpy(block.data() + r.offset, &p, sizeof p);
      return;
    }
  }
  std::memmove(p, text, n);
  p[n] = 0;
}

void text_stream::add(const std::string& text) {
  if (distinct && !held_.insert(text).second) return;
  texts_.push_back(text);
}

// Lets go of all but the newest limit records once there are more than twice as many, so that
// a trim after every record costs little; true when it let go of any.
template <typename T>
static bool keep_newest(std::vector<T>& records, size_t limit) {
  if (records.size() <= 2 * limit) return false;
  records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(limit));
  return true;
}

void text_stream::keep_newest(size_t limit) {
  if (zelhost::keep_newest(texts_, limit))
    held_ = std::set<std::string>(texts_.begin(), texts_.end());
}

void text_stream::drop_oldest(size_t n) {
  n = std::min(n, texts_.size());
  if (distinct)
    for (size_t i = 0; i < n; ++i) held_.erase(texts_[i]);
  texts_.erase(texts_.begin(), texts_.begin() + static_cast<std::ptrdiff_t>(n));
}

void text_stream::clear() {
  texts_.clear();
  held_.clear();
}

std::string call_record::text() const {
  std::string s = name + "(";
  for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + args[i];
  return s + ")";
}

std::string format_float(float v) {
  char buf[64];
  for (int prec = 1; prec <= 9; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  // "%g" turns 100 into "1e+02"; the plain digits are the shorter text there.
  if (std::strchr(buf, 'e')) {
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "%.0f", static_cast<double>(v));
    if (std::strtof(fixed, nullptr) == v && std::strlen(fixed) <= std::strlen(buf))
      std::strcpy(buf, fixed);
  }
  return buf;
}

void text_cells(const std::string& text, int& columns, int& rows) {
  columns = 0;
  rows = text.empty() ? 0 : 1;
  int column = 0;
  for (unsigned char ch : text) {
    if ((ch & 0xC0) == 0x80) continue;  // the rest of a UTF-8 character
    if (ch == '\n') {
      column = 0;
      ++rows;
      continue;
    }
    columns = std::max(columns, ++column);
  }
}

// The host's own plug-ins: the text geometry and the rectangle.
static void declare_builtin_plugins(host& h) {
  auto param = [](param_kind type, const char* name, int max_length = 0) {
    registration r;
    r.type = type;
    r.name = name;
    r.size1 = r.size2 = max_length;
    return r;
  };
  // Kept per character on the geometry (_api__get/set_text_property), not in the slot.
  registration character_property = param(param_kind::integer, "character_property");
  character_property.data_type = ZEL_TYPE_CHARACTER_PROPERTY;
  // "LEFT", "RIGHT" or "CENTER".
  registration orientation = param(param_kind::string, "orientation", 16);
  orientation.text_default = "LEFT";
  h.declare_stub("Text", 1,
                 {param(param_kind::string, "text", 65535), param(param_kind::floating, "kerning"),
                  param(param_kind::floating, "line_spacing"), orientation,
                  character_property});
  registration width = param(param_kind::floating, "width"), height = param(param_kind::floating, "height");
  width.float_default = height.float_default = 100;
  h.declare_stub("Rectangle", 1, {width, height});
}

host& host::get() {
  static host* h = new host();  // never destroyed: plug-ins may log while the process ends
  return *h;
}

namespace {
// Made while the simulator loads, so that its log capture is in place before any plug-in loads.
const bool made_at_load = (host::get(), true);
}  // namespace

host::host() {
  // Never destroyed: the standard streams flush std::clog after every static object is gone.
  std::clog.rdbuf(new log_capture(*this));
  stderr_capture::start();
  const char* dir = std::getenv("ZEL_PLUGINS");
  if (dir) plugin_dir = dir;
  declare_builtin_plugins(*this);
  reset();
  install_handlers(*this);
}

int host::new_id(object_kind kind, int owner, int code) {
  int id = next_id_++;
  objects_[id].info = object_info{kind, owner, code};
  return id;
}

void host::forget_id(int id) { objects_.erase(id); }

void host::object_deleted(int id) {
  for (auto& hook : delete_hooks) hook(id);
  forget_id(id);
}

object_info host::info(int id) const {
  const object_slot* slot = objects_.find(id);
  return slot ? slot->info : object_info{};
}

const char* host::keep(const std::string& text) {
  answers_.push_back(text);
  return answers_.back().c_str();
}

std::string host::take_log() {
  std::clog.flush();
  std::string s;
  s.swap(log);
  return s;
}

// ---- plug-in files ----

plugin_file* host::plugin(const std::string& n) {
  for (auto& p : plugins)
    if (p->name == n || p->file_name == n) return p.get();
  return nullptr;
}

plugin_file* host::load(const std::string& n) {
  if (plugin_file* p = plugin(n)) return p;
  if (n.empty() || n.find_first_of("/\\") != std::string::npos ||
      n.find("..") != std::string::npos) {
    load_error = "refused plug-in name '" + n + "'";
    log += "host: " + load_error + "\n";
    return nullptr;
  }
  std::string path = (plugin_dir.empty() ? std::string(".") : plugin_dir) + "/" + n + ".tkp";
  std::string error;
  void* handle = plugin_library::open(path, error);
  if (!handle) {
    load_error = "cannot load " + path + ": " + error;
    log += "host: " + load_error + "\n";
    return nullptr;
  }
  // A library renamed to .tkp (or a copy of the host) loads like a plug-in but is none: the
  // renderer takes a file for a plug-in by its PLUGIN_INIT alone.
  if (!plugin_library::symbol(handle, "PLUGIN_INIT")) {
    plugin_library::close(handle);
    load_error = "cannot load " + path + ": the file is not a plug-in: it exports no PLUGIN_INIT";
    log += "host: " + load_error + "\n";
    return nullptr;
  }
  auto file = std::make_unique<plugin_file>();
  file->file_name = n;
  file->path = path;
  file->handle = handle;
  for (const char* e : entry_names)
    if (void* f = plugin_library::symbol(handle, e)) file->entries[e] = f;
  // A plug-in that draws may use OpenGL from its first entry point on, as in the host.
  if (file->entries.count("PLUGIN_RENDER_OPENGL")) make_gl_context_current();
  plugin_file* p = file.get();
  plugins.push_back(std::move(file));
  if (auto init = reinterpret_cast<int (*)()>(p->entry("PLUGIN_INIT"))) {
    registering.push_back(p);
    // A file loaded from inside an entry point (a function created by command) registers with
    // no instance of its own: the caller's is not its local one. The caller's answers stay.
    running.push_back(nullptr);
    running_entries.push_back("PLUGIN_INIT");
    try {
      init();
    } catch (const std::exception& e) {
      fault("exception escaped PLUGIN_INIT of " + n + ": " + e.what());
    } catch (...) {
      fault("exception escaped PLUGIN_INIT of " + n);
    }
    running_entries.pop_back();
    running.pop_back();
    registering.pop_back();
  }
  if (p->name.empty()) p->name = n;
  return p;
}

plugin_file* host::declare_stub(const std::string& n, int type, std::vector<registration> params) {
  if (plugin_file* p = plugin(n)) return p;
  auto file = std::make_unique<plugin_file>();
  file->name = file->file_name = n;
  file->stub = true;
  file->type = type;
  for (auto& r : params) {
    if (r.kind != reg_kind::push_button) {
      r.index = file->slots;
      r.offset = file->slots * zel_slot_size;
      ++file->slots;
    }
    file->regs.push_back(r);
  }
  plugins.push_back(std::move(file));
  return plugins.back().get();
}

// ---- scenes and containers ----

void host::take_down() {
  // A clean-up may make containers of its own; a few rounds take those down too, and what a
  // plug-in keeps making beyond them goes with reset().
  for (int round = 0; round < 4 && !containers.empty(); ++round) {
    for (auto& [id, s] : scenes)
      while (!s.tops.empty()) {
        const size_t before = s.tops.size();
        delete_container(s.tops.back());
        if (s.tops.size() == before) s.tops.pop_back();
      }
    // The scenes' own functions sit on containers outside the tree.
    std::vector<int> rest;
    for (const auto& [id, c] : containers)
      if (c.parent < 0 && !c.merged_top) rest.push_back(id);
    for (int id : rest) delete_container(id);
  }
}

void host::reset() {
  take_down();
  while (!scenes.empty()) {
    forget_id(scenes.begin()->first);
    scenes.erase(scenes.begin());
  }
  for (auto& [id, c] : containers) forget_id(id);
  for (auto& [id, inst] : instances) forget_id(id);
  containers.clear();
  instances.clear();
  name_indexes_.clear();
  for (auto& hook : reset_hooks) hook();
  command_log.clear();
  plugin_commands.clear();
  // What the last scene and its take-down logged is no line of the next one's.
  take_log();
  watched_log.clear();
  // The outside plug-ins a script declared are that script's; the files stay loaded.
  plugins.erase(std::remove_if(plugins.begin(), plugins.end(),
                               [](const auto& p) { return p->declared_by_script; }),
                plugins.end());
  diagnostics.clear();
  faults.clear();
  gui_errors.clear();
  gui_commands.clear();
  gui_shown.clear();
  gui_calls.clear();
  calls.clear();
  config.clear();
  config["MAIN*CONFIGURATION*FONT_CODE"] = "UTF_8";
  config["MAIN*CONFIGURATION*VIDEO*OUTPUT"] = "PAL";
  on_air = false;
  // The next ids are those a fresh host gives, unless something outlived the reset.
  next_id_ = objects_.highest() + 1;
  current_scene = new_scene("Scene");
}

int host::new_scene(const std::string& n) {
  int id = new_id(object_kind::scene);
  scenes[id] = scene{id, n, {}};
  return id;
}

int host::scene_named(const std::string& n) const {
  for (const auto& [id, s] : scenes)
    if (s.name == n) return id;
  return -1;
}

scene* host::find_scene(int id) {
  auto it = scenes.find(id);
  return it == scenes.end() ? nullptr : &it->second;
}

container* host::find_container(int id) {
  const object_slot* slot = objects_.find(id);
  return slot ? slot->c : nullptr;
}

const container* host::container_by_id(int id) const {
  const object_slot* slot = objects_.find(id);
  return slot ? slot->c : nullptr;
}

instance* host::find_instance(int id) {
  const object_slot* slot = objects_.find(id);
  return slot ? slot->inst : nullptr;
}

instance* host::instance_of_block(const void* data) {
  for (auto& [id, inst] : instances)
    if (inst->block.data() == data) return inst.get();
  return nullptr;
}

int host::add_container(int parent, const std::string& n, int scene_id) {
  if (scene_id < 0) {
    container* p = find_container(parent);
    scene_id = p ? p->scene : current_scene;
  }
  int id = new_id(object_kind::container);
  container c;
  c.id = id;
  c.scene = scene_id;
  c.name = n;
  c.parent = parent;
  container& made = containers[id] = c;
  objects_[id].c = &made;
  std::vector<int>* level = nullptr;
  if (container* p = find_container(parent))
    level = &p->children;
  else if (scene* s = find_scene(scene_id))
    level = &s->tops;
  if (level) {
    made.level_position = level->size();
    level->push_back(id);
  }
  return id;
}

static std::vector<std::string> split_names(const std::string& path) {
  std::vector<std::string> names;
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] != '$') return {};
    size_t j = path.find('$', i + 1);
    if (j == std::string::npos) j = path.size();
    names.push_back(path.substr(i + 1, j - i - 1));
    i = j;
  }
  return names;
}

int host::find_path(const std::string& path, int scene_id) const {
  if (scene_id < 0) scene_id = current_scene;
  std::vector<std::string> names = split_names(path);
  if (names.empty()) return -1;
  int found = -1;
  for (const auto& n : names) {
    found = child_named(found, n, scene_id);
    if (found < 0) return -1;
  }
  return found;
}

// Levels shorter than this are searched name by name: an index pays only on long ones.
constexpr size_t indexed_level_size = 32;

int host::child_named(int parent, const std::string& n, int scene_id) const {
  const std::vector<int>* level = nullptr;
  if (parent < 0) {
    auto sit = scenes.find(scene_id);
    if (sit == scenes.end()) return -1;
    level = &sit->second.tops;
  } else {
    const container* p = container_by_id(parent);
    if (!p) return -1;
    level = &p->children;
  }
  if (level->size() < indexed_level_size) {
    for (int id : *level) {
      ++sibling_steps;
      if (container_by_id(id)->name == n) return id;
    }
  } else {
    level_index& index = name_indexes_[parent < 0 ? scene_id : parent];
    // A level that shrank behind the index's back is indexed afresh.
    if (index.indexed > level->size()) index = level_index{};
    for (; index.indexed < level->size(); ++index.indexed) {
      ++sibling_steps;
      const int id = (*level)[index.indexed];
      index.first.emplace(container_by_id(id)->name, id);
    }
    auto it = index.first.find(n);
    if (it != index.first.end()) return it->second;
  }
  // Below a container the objects merged into it come after its own children; looked for only
  // when no child has the name, so that a deep path costs one step a level.
  if (parent >= 0)
    for (int top : container_by_id(parent)->merged)
      if (container_by_id(top)->name == n) return top;
  return -1;
}

void host::level_changed(int parent, int scene_id) {
  if (!name_indexes_.empty()) name_indexes_.erase(parent < 0 ? scene_id : parent);
}

size_t host::position_in_level(const std::vector<int>& level, int id) {
  container* c = find_container(id);
  const size_t n = level.size();
  if (!c) {
    auto it = std::find(level.begin(), level.end(), id);
    sibling_steps += static_cast<size_t>(it - level.begin());
    return static_cast<size_t>(it - level.begin());
  }
  const size_t hint = std::min(c->level_position, n ? n - 1 : 0);
  // Outwards from the hint: a level that lost or gained a few siblings in front of the
  // container still finds it in a few steps.
  for (size_t d = 0; d < n; ++d) {
    bool any = false;
    if (d <= hint) {
      any = true;
      ++sibling_steps;
      if (level[hint - d] == id) {
        c->level_position = hint - d;
        return hint - d;
      }
    }
    if (hint + d + 1 < n) {
      any = true;
      ++sibling_steps;
      if (level[hint + d + 1] == id) {
        c->level_position = hint + d + 1;
        return hint + d + 1;
      }
    }
    if (!any) break;
  }
  return n;
}

std::vector<int> host::merged_below(int container_id) const {
  const container* c = container_by_id(container_id);
  return c ? c->merged : std::vector<int>();
}

int host::ensure_path(const std::string& path) {
  std::vector<std::string> names = split_names(path);
  if (names.empty()) return -1;
  int parent = -1;
  bool made = false;  // below a container just made there is nothing to look for
  for (const auto& n : names) {
    int id = made ? -1 : child_named(parent, n, current_scene);
    if (id < 0) {
      id = add_container(parent, n, current_scene);
      made = true;
    }
    parent = id;
  }
  return parent;
}

std::string host::container_path(int id) const {
  std::string path;
  for (const container* c = container_by_id(id); c; c = container_by_id(c->parent))
    path = "$" + c->name + path;
  return path;
}

void host::erase_from_level(std::vector<int>& level, size_t at) {
  if (at >= level.size()) return;
  level.erase(level.begin() + static_cast<std::ptrdiff_t>(at));
  if (at < level.size())
    if (container* moved = find_container(level[at])) moved->level_position = at;
}

void host::delete_container(int id) {
  container* c = find_container(id);
  if (!c) return;
  std::vector<int> children = c->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it) delete_container(*it);
  std::vector<int> merged = c->merged;
  for (int top : merged) delete_container(top);
  c = find_container(id);
  if (!c) return;
  std::vector<int> instances_here = c->functions;
  if (c->geometry >= 0) instances_here.push_back(c->geometry);
  delete_instances_together(*this, instances_here);
  c = find_container(id);
  if (!c) return;
  std::map<int, int> subs;
  subs.swap(c->sub_objects);
  for (auto& [code, sub] : subs) object_deleted(sub);
  c = find_container(id);
  if (container* holder = c->merged_top ? find_container(c->holder) : nullptr)
    holder->merged.erase(std::remove(holder->merged.begin(), holder->merged.end(), id),
                         holder->merged.end());
  std::vector<int>* level = nullptr;
  if (container* p = find_container(c->parent))
    level = &p->children;
  else if (scene* s = find_scene(c->scene))
    level = &s->tops;
  if (level) {
    // A container is in its level once; children go last first, so the hint finds each at once.
    size_t at = position_in_level(*level, id);
    if (at < level->size()) {
      erase_from_level(*level, at);
      level_changed(c->parent, c->scene);
    }
  }
  if (!name_indexes_.empty()) name_indexes_.erase(id);
  object_deleted(id);
  containers.erase(id);
}

bool host::optional_sub_object(int code) {
  switch (code) {
    case 8:     // mask source
    case 9:     // mask target
    case 10:    // material
    case 11:    // expert
    case 33:    // texture
    case 45:    // alpha
    case 47:    // key
    case 95:    // clipper
    case 96:    // clipper target
    case 104:   // window mask
      return true;
    default: return false;
  }
}

int host::find_sub_object(int container_id, int code) {
  container* c = find_container(container_id);
  if (!c) return -1;
  if (!optional_sub_object(code)) return sub_object(container_id, code);
  auto it = c->sub_objects.find(code);
  return it == c->sub_objects.end() ? -1 : it->second;
}

bool host::delete_sub_object(int container_id, int code) {
  container* c = find_container(container_id);
  if (!c) return false;
  auto it = c->sub_objects.find(code);
  if (it == c->sub_objects.end()) return false;
  int sub = it->second;
  c->sub_objects.erase(it);
  object_deleted(sub);
  return true;
}

int host::sub_object(int container_id, int code) {
  container* c = find_container(container_id);
  if (!c) return -1;
  auto it = c->sub_objects.find(code);
  if (it != c->sub_objects.end()) return it->second;
  int id = new_id(object_kind::sub_object, container_id, code);
  c->sub_objects[code] = id;
  return id;
}

// ---- instances ----

int host::create_instance(int container_id, const std::string& plugin_name, bool geometry,
                          const param_values& values) {
  host& h = *this;
  container* c = h.find_container(container_id);
  instance_error = "no container #" + std::to_string(container_id);
  if (!c) return -1;
  plugin_file* p = h.plugin(plugin_name);
  if (!p && !h.plugin_dir.empty()) p = h.load(plugin_name);
  if (!p) {
    instance_error = "no plug-in " + plugin_name;
    return -1;
  }
  // The host keeps geometries and functions apart: neither takes the other's place.
  if (std::string refusal = kind_refusal(*p, geometry); !refusal.empty()) {
    instance_error = refusal;
    return -1;
  }
  auto inst = std::make_unique<instance>();
  inst->id = h.new_id(geometry ? object_kind::geometry : object_kind::function, container_id);
  inst->plugin = p;
  inst->container = container_id;
  inst->geometry = geometry;
  inst->block.assign(p->block_size(), 0);
  for (const auto& r : p->regs) {
    if (r.kind != reg_kind::plugin_param) continue;
    unsigned char* at = inst->block.data() + r.offset;
    switch (r.type) {
      case param_kind::boolean:
      case param_kind::integer:
      case param_kind::radio: {
        int32_t v = r.int_default;
        std::memcpy(at, &v, sizeof v);
        break;
      }
      case param_kind::floating: std::memcpy(at, &r.float_default, sizeof(float)); break;
      default: {
        auto buf = p->stub ? stub_text_buffer(1) : plugin_text_buffer(r.capacity());
        char* raw = buf.get() + (p->stub ? stub_text_header : 0);
        std::memcpy(at, &raw, sizeof raw);
        inst->strings.push_back(std::move(buf));
        inst->set_text(r, r.text_default);
      }
    }
  }
  for (const auto& [name, value] : values) h.set_parameter(*inst, name, value, false);
  int id = inst->id;
  instance& ref = *inst;
  h.instances[id] = std::move(inst);
  objects_[id].inst = &ref;
  if (geometry)
    c->geometry = id;
  else
    c->functions.push_back(id);
  h.call_entry(ref, "PLUGIN_INIT_FUNCTION");
  ref.initialised = true;
  if (geometry) h.call_entry(ref, "PLUGIN_NEW_GEOM");
  return id;
}

std::string host::kind_refusal(const plugin_file& p, bool geometry) {
  if (p.type != (geometry ? 2 : 1)) return std::string();
  return p.name + " is a " + (geometry ? "function" : "geometry") + " plug-in, not a " +
         (geometry ? "geometry" : "function");
}

int host::add_function(int container_id, const std::string& plugin_name, const param_values& values) {
  return create_instance(container_id, plugin_name, false, values);
}

int host::set_geometry(int container_id, const std::string& plugin_name, const param_values& values) {
  container* c = find_container(container_id);
  instance_error = "no container #" + std::to_string(container_id);
  if (!c) return -1;
  // A plug-in of the other kind leaves the geometry there as it is.
  const plugin_file* p = plugin(plugin_name);
  if (!p && !plugin_dir.empty()) p = load(plugin_name);
  if (std::string refusal = p ? kind_refusal(*p, true) : std::string(); !refusal.empty()) {
    instance_error = refusal;
    return -1;
  }
  if (c->geometry >= 0) delete_instance(c->geometry);
  c = find_container(container_id);
  if (!c) return -1;
  return create_instance(container_id, plugin_name, true, values);
}

namespace {
// The instances cleaned up that wait to go with the others of their container; empty but
// while a container's instances are taken down.
std::set<int>& cleaned_instances() {
  static std::set<int> ids;
  return ids;
}
}  // namespace

bool cleaned_up(int instance_id) {
  const std::set<int>& ids = cleaned_instances();
  return !ids.empty() && ids.count(instance_id) != 0;
}

void delete_instances_together(host& h, const std::vector<int>& ids) {
  for (int id : ids)
    if (instance* inst = h.find_instance(id); inst && !cleaned_up(id)) {
      h.call_entry(*inst, "PLUGIN_CLEANUP_FUNCTION");
      if (h.find_instance(id)) cleaned_instances().insert(id);
    }
  for (int id : ids) h.delete_instance(id);
}

void host::delete_instance(int id) {
  instance* inst = find_instance(id);
  if (!inst) return;
  if (cleaned_up(id))
    cleaned_instances().erase(id);
  else
    call_entry(*inst, "PLUGIN_CLEANUP_FUNCTION");
  if (container* c = find_container(inst->container)) {
    c->functions.erase(std::remove(c->functions.begin(), c->functions.end(), id), c->functions.end());
    if (c->geometry == id) c->geometry = -1;
  }
  // An instance deleted from inside its own entry point stays alive until that call returns.
  if (std::find(running.begin(), running.end(), inst) != running.end()) {
    inst->container = -1;
    return;
  }
  object_deleted(id);
  instances.erase(id);
}

void host::trim_records() {
  keep_newest(command_log, record_limit);
  keep_newest(gui_errors, record_limit);
  keep_newest(gui_commands, record_limit);
  keep_newest(gui_shown, record_limit);
  diagnostics.keep_newest(record_limit);
  faults.keep_newest(record_limit);
  plugin_commands.keep_newest(record_limit);
  gui_calls.keep_newest(record_limit);
  keep_newest(calls, record_limit);
}

void host::call_render_entries(const container& c, int flags) {
  std::vector<int> drawn = c.functions;
  if (c.geometry >= 0) drawn.insert(drawn.begin(), c.geometry);
  for (int i : drawn) {
    if (instance* inst = find_instance(i)) {
      call_entry(*inst, "PLUGIN_PRE_RENDER_OPENGL");
      call_entry(*inst, "PLUGIN_RENDER_OPENGL", flags);
      call_entry(*inst, "PLUGIN_POST_RENDER_OPENGL");
    }
  }
}

int host::call_entry(instance& inst, const char* entry, int a, zel_word b, zel_word c,
                     const char* text) {
  if (inst.plugin->stub || cleaned_up(inst.id)) return 0;
  void* f = inst.plugin->entry(entry);
  if (!f) return 0;
  if (running.empty()) {
    answers_.clear();
    trim_records();
  }
  running.push_back(&inst);
  running_entries.push_back(entry);
  int result = 0;
  void* data = inst.data();
  try {
    std::string e = entry;
    if (e == "PLUGIN_CHANGED_CALLBACK" || e == "PLUGIN_EXEC_ACTION")
      result = reinterpret_cast<int (*)(void*, int)>(f)(data, a);
    else if (e == "PLUGIN_RENDER_OPENGL")
      result = reinterpret_cast<int (*)(void*, int, float)>(f)(data, a, 0.0f);
    else if (e == "PLUGIN_DISPATCHER_CALLBACK")
      result = reinterpret_cast<int (*)(void*, int, zel_word, zel_word)>(f)(data, a, b, c);
    else if (e == "PLUGIN_COMMAND")
      result = reinterpret_cast<int (*)(void*, const char*, void*, int)>(f)(data, text, nullptr, a);
    else
      result = reinterpret_cast<int (*)(void*)>(f)(data);
  } catch (const std::exception& e) {
    fault(std::string("exception escaped ") + entry + " of " + inst.plugin->name + ": " + e.what());
  } catch (...) {
    fault(std::string("exception escaped ") + entry + " of " + inst.plugin->name);
  }
  running_entries.pop_back();
  running.pop_back();
  if (inst.container < 0 && std::find(running.begin(), running.end(), &inst) == running.end()) {
    int id = inst.id;  // deleted while it ran
    object_deleted(id);
    instances.erase(id);
  }
  return result;
}

void host::watch_log(const char* text, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (text[i] != '\n') {
      watched_log += text[i];
      continue;
    }
    std::string line;
    line.swap(watched_log);
    if (watch) watch("log " + line);
  }
}

void host::fault(const std::string& what) {
  // In the log stream as well, where a test or an expect-log line sees it beside the plug-in's
  // own lines.
  log += "host: " + what + "\n";
  faults.add(what);
}

const plugin_file* host::running_file() const {
  if (running.empty()) return nullptr;
  if (running.back()) return running.back()->plugin;
  return registering.empty() ? nullptr : registering.back();
}

std::string host::running_text() const {
  const plugin_file* p = running_file();
  if (!p || !running_entry()) return "no entry point";
  return std::string(running_entry()) + " of " + (p->name.empty() ? p->file_name : p->name);
}

int host::dispatch(int target, int message, zel_word a, zel_word b) {
  instance* inst = find_instance(target);
  if (!inst) return 0;
  if (inst->plugin->stub) {
    inst->received.push_back({message, {a, b}});
    return 0;
  }
  return call_entry(*inst, "PLUGIN_DISPATCHER_CALLBACK", message, a, b);
}

// ---- parameters ----

bool host::value_fits(const registration& r, const std::string& value, std::string& why) {
  const char* begin = value.c_str();
  char* end = nullptr;
  errno = 0;
  bool fits = true;
  std::string kind;
  switch (r.type) {
    case param_kind::boolean:
      kind = "bool";
      fits = value == "0" || value == "1" || value == "true" || value == "false" ||
             value == "TRUE" || value == "FALSE";
      break;
    case param_kind::integer:
    case param_kind::radio: {
      kind = r.type == param_kind::radio ? "radio" : "int";
      long long v = std::strtoll(begin, &end, 10);
      fits = !value.empty() && !*end && errno != ERANGE && v >= INT_MIN && v <= INT_MAX;
      fits = fits && (r.type != param_kind::radio || r.choices.empty() ||
                      (v >= 0 && v < static_cast<long long>(r.choices.size())));
      // A stub's parameters have no registered range.
      if (fits && r.type == param_kind::integer && r.int_min < r.int_max &&
          (v < r.int_min || v > r.int_max)) {
        why = "'" + value + "' is outside the range of " + r.name + " (" +
              std::to_string(r.int_min) + " to " + std::to_string(r.int_max) + ")";
        return false;
      }
      break;
    }
    case param_kind::floating: {
      kind = "float";
      float f = std::strtof(begin, &end);
      fits = !value.empty() && !*end && std::isfinite(f);
      // As for an int: the editor keeps a value within the range the plug-in registered.
      if (fits && r.float_min < r.float_max && (f < r.float_min || f > r.float_max)) {
        why = "'" + value + "' is outside the range of " + r.name + " (" +
              format_float(r.float_min) + " to " + format_float(r.float_max) + ")";
        return false;
      }
      break;
    }
    default: return true;
  }
  if (!fits) why = "'" + value + "' is no " + kind + " value for " + r.name;
  return fits;
}

bool host::set_parameter(instance& inst, const std::string& n, const std::string& value,
                         bool notify) {
  const registration* r = inst.plugin->find_param(n);
  if (!r || r->kind != reg_kind::plugin_param) return false;
  unsigned char* at = inst.block.data() + r->offset;
  switch (r->type) {
    case param_kind::boolean:
    case param_kind::integer:
    case param_kind::radio: {
      char* end = nullptr;
      long v = std::strtol(value.c_str(), &end, 10);
      if (r->type == param_kind::boolean && (value == "true" || value == "TRUE")) v = 1;
      if (r->type == param_kind::boolean && (value == "false" || value == "FALSE")) v = 0;
      int32_t i = static_cast<int32_t>(v);
      std::memcpy(at, &i, sizeof i);
      break;
    }
    case param_kind::floating: {
      float f = std::strtof(value.c_str(), nullptr);
      std::memcpy(at, &f, sizeof f);
      break;
    }
    default: inst.set_text(*r, value);
  }
  if (notify) call_entry(inst, "PLUGIN_CHANGED_CALLBACK", r->index);
  return true;
}

bool host::get_parameter(instance& inst, const std::string& n, std::string& value) const {
  const registration* r = inst.plugin->find_param(n);
  if (!r || r->kind != reg_kind::plugin_param) return false;
  const unsigned char* at = inst.block.data() + r->offset;
  switch (r->type) {
    case param_kind::boolean:
    case param_kind::integer:
    case param_kind::radio: {
      int32_t i;
      std::memcpy(&i, at, sizeof i);
      value = std::to_string(i);
      break;
    }
    case param_kind::floating: {
      float f;
      std::memcpy(&f, at, sizeof f);
      value = format_float(f);
      break;
    }
    default: value = inst.get_text(*r);
  }
  return true;
}

bool host::invoke(instance& inst, const std::string& button) {
  for (const auto& r : inst.plugin->regs) {
    if (r.kind == reg_kind::push_button && r.name == button) {
      call_entry(inst, "PLUGIN_EXEC_ACTION", r.button_id);
      return true;
    }
  }
  return false;
}

}  // namespace zelhost
