// Parameters of function and geometry instances by plug-in and parameter name: binding a
// record, reading and writing an instance's value by byte offset, and the per-character
// properties of the host's text geometry. Writes here never call PLUGIN_CHANGED_CALLBACK.
#include "impl_declarations.h"
#include "zelhost/host.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

using zelhost::host;
using zelhost::instance;
using zelhost::object_kind;
using zelhost::reg_kind;
using zelhost::registration;

namespace {

// Character properties are kept only for geometry instances whose plug-in has exactly this name.
const char* const text_geometry = "Text";

// File and string parameters go through the instance's get_text and set_text, and their usable
// length is one byte short of the capacity for the terminator; every other type is copied as raw
// bytes.
bool is_string_type(unsigned t) { return t == ZEL_TYPE_FILE || t == ZEL_TYPE_STRING; }

// Finds a plug-in the host already knows. Failing that, it loads one from plugin_dir, but only
// when a file named name plus ".tkp" exists there. A name with a slash is refused, so the lookup
// never leaves that folder.
zelhost::plugin_file* known_plugin(const std::string& name) {
  host& h = host::get();
  if (zelhost::plugin_file* p = h.plugin(name)) return p;
  // The host knows every plug-in file of its folder, loaded or not.
  if (h.plugin_dir.empty() || name.find('/') != std::string::npos) return nullptr;
  struct stat st;
  std::string path = h.plugin_dir + "/" + name + ".tkp";
  if (stat(path.c_str(), &st) != 0) return nullptr;
  return h.load(name);
}

// The parameter an offset names, on the instance of that kind whose plug-in has that name.
const registration* parameter(int id, object_kind kind, const char* plugin, unsigned offset,
                              instance*& inst) {
  host& h = host::get();
  // inst is set here even when no parameter is found later, so a caller can tell a wrong kind or
  // id (null inst) from a wrong plug-in or offset.
  inst = h.info(id).kind == kind ? h.find_instance(id) : nullptr;
  if (!inst || !plugin) return nullptr;
  // Either the plug-in's name or its file name may be given. The parameter is then matched by byte
  // offset among plugin_param registrations only.
  if (inst->plugin->name != plugin && inst->plugin->file_name != plugin) return nullptr;
  for (const registration& r : inst->plugin->regs)
    if (r.kind == reg_kind::plugin_param && r.offset == static_cast<int>(offset)) return &r;
  return nullptr;
}

int get_params(int id, object_kind kind, unsigned type, const char* plugin, unsigned offset,
               zel_word* value) {
  instance* inst = nullptr;
  const registration* r = parameter(id, kind, plugin, offset, inst);
  // With no value pointer there is nowhere to write, not even the emptied string below.
  if (!value) return 0;
  // The caller's type must equal the registered host type exactly, and character-property
  // parameters are always refused on this path.
  if (!r || r->host_type() != type || type == ZEL_TYPE_CHARACTER_PROPERTY) {
    // A failed read leaves a string record empty, not with an older value.
    if (is_string_type(type) && *value) reinterpret_cast<char*>(*value)[0] = 0;
    return 0;
  }
  const unsigned char* slot = inst->block.data() + r->offset;
  if (is_string_type(type)) {
    char* out = reinterpret_cast<char*>(*value);
    if (!out) return 0;
    std::string text = inst->get_text(*r);
    // At most capacity-1 bytes are copied so the terminator always fits. For example, a capacity
    // of 10 and a 15-character text give 9 bytes plus the zero.
    size_t n = std::min(text.size(), static_cast<size_t>(r->capacity() - 1));
    std::memcpy(out, text.data(), n);
    out[n] = 0;
  } else if (type == ZEL_TYPE_DATA) {
    // DATA copies a whole zel_word into the value itself rather than through it as a pointer.
    std::memcpy(value, slot, sizeof *value);
  } else {
    *value = 0;
    std::memcpy(value, slot, 4);
  }
  return 1;
}

int set_params(int id, object_kind kind, unsigned type, const char* plugin, unsigned offset,
               const zel_word* value, int length, zel_word host_word) {
  instance* inst = nullptr;
  const registration* r = parameter(id, kind, plugin, offset, inst);
  if (!value || !r || r->host_type() != type || type == ZEL_TYPE_CHARACTER_PROPERTY) return 0;
  if (host_word != r->index) return 0;  // the word handed out at binding comes back unchanged
  unsigned char* slot = inst->block.data() + r->offset;
  if (is_string_type(type)) {
    const char* text = reinterpret_cast<const char*>(*value);
    // A negative length is refused. Otherwise strnlen stops at the zero or after length bytes, so
    // length 3 with "hello" stores "hel".
    if (!text || length < 0) return 0;
    inst->set_text(*r, text, strnlen(text, static_cast<size_t>(length)));
  } else if (type == ZEL_TYPE_DATA) {
    std::memcpy(slot, value, sizeof *value);
  } else {
    // Only 4 bytes of the caller's word are stored, matching the 4 that get_params reads back.
    std::memcpy(slot, value, 4);
  }
  return 1;
}

// ---- character properties of the text geometry ----

struct character_property {
  // A character that was never set reads back with these defaults.
  std::int32_t transparency_mode = 0, color_mode = 0, position_mode = 0, rotation_mode = 0,
               scale_mode = 0, extra_mode = 0, extra_value = 0, mask = 1023;
  float letter_spacing = 0, transparency = 1, red = 1, green = 1, blue = 1;
  float position[3] = {0, 0, 0}, rotation[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
  float extra[4][3] = {};
  unsigned char flag = 0;
};

// Geometry id -> character index -> its properties.
std::map<int, std::map<int, character_property>>& properties() {
  // Made once on first use. Its hooks drop every geometry's entries on reset and one geometry's
  // entries when that id is deleted.
  static auto* store = [] {
    auto* s = new std::map<int, std::map<int, character_property>>();
    host::get().reset_hooks.push_back([s] { s->clear(); });
    host::get().delete_hooks.push_back([s](int id) { s->erase(id); });
    return s;
  }();
  return *store;
}

// Anything other than a geometry object with the Text plug-in yields null, and the text property
// calls then answer 0.
instance* text_geometry_instance(int id) {
  host& h = host::get();
  if (h.info(id).kind != object_kind::geometry) return nullptr;
  instance* inst = h.find_instance(id);
  return inst && inst->plugin->name == text_geometry ? inst : nullptr;
}

// put and put3 skip a null output pointer; take3 skips a null input and leaves the target array as
// it was.
template <typename T>
void put(T* out, const T& v) {
  if (out) *out = v;
}
void put3(float* out, const float* v) {
  if (out) std::copy(v, v + 3, out);
}
void take3(float* into, const float* v) {
  if (v) std::copy(v, v + 3, into);
}

}  // namespace

extern "C" {

// Looks up a parameter by plug-in and field name for binding. On failure every non-null output is
// set to zero. For strings the length handed back is capacity-1, the room left for text beside the
// terminator. host_word is the registration index, which set_params requires back unchanged.
int zelimpl__api__set_plugin_parameter(const char* plugin, const char* field, unsigned* type,
                                       unsigned* offset, int* length, zel_word* host_word) {
  const registration* r = nullptr;
  if (plugin && field)
    if (zelhost::plugin_file* p = known_plugin(plugin)) r = p->find_param(field);
  if (r && r->kind != reg_kind::plugin_param) r = nullptr;
  put(type, r ? r->host_type() : 0u);
  put(offset, r ? static_cast<unsigned>(r->offset) : 0u);
  put(length, r && is_string_type(r->host_type()) ? r->capacity() - 1 : 0);
  put(host_word, r ? static_cast<zel_word>(r->index) : zel_word(0));
  return r ? 1 : 0;
}

int zelimpl__api__get_function_params(int id, unsigned type, const char* plugin, unsigned offset,
                                      zel_word* value) {
  return get_params(id, object_kind::function, type, plugin, offset, value);
}
int zelimpl__api__set_function_params(int id, unsigned type, const char* plugin, unsigned offset,
                                      const zel_word* value, int length, zel_word host_word) {
  return set_params(id, object_kind::function, type, plugin, offset, value, length, host_word);
}
int zelimpl__api__get_geom_params(int id, unsigned type, const char* plugin, unsigned offset,
                                  zel_word* value) {
  return get_params(id, object_kind::geometry, type, plugin, offset, value);
}
int zelimpl__api__set_geom_params(int id, unsigned type, const char* plugin, unsigned offset,
                                  const zel_word* value, int length, zel_word host_word) {
  return set_params(id, object_kind::geometry, type, plugin, offset, value, length, host_word);
}

int zelimpl__api__get_text_property(int id, int index, int, unsigned char* flag,
                                    float* letter_spacing, int* transparency_mode,
                                    int* color_mode, int* position_mode, int* rotation_mode,
                                    int* scale_mode, int* extra_mode, float* transparency,
                                    float* red, float* green, float* blue, float* position,
                                    float* rotation, float* scale, float* extra0, float* extra1,
                                    float* extra2, float* extra3, int* extra_value) {
  if (!text_geometry_instance(id) || index < 0) return 0;
  // Using find rather than operator[] means reading a character that was never set returns the
  // defaults without adding an entry to the store.
  character_property p;
  auto g = properties().find(id);
  if (g != properties().end()) {
    auto c = g->second.find(index);
    if (c != g->second.end()) p = c->second;
  }
  // Every non-null output is filled, whether or not the character was ever set.
  put(flag, p.flag);
  put(letter_spacing, p.letter_spacing);
  put(transparency_mode, p.transparency_mode);
  put(color_mode, p.color_mode);
  put(position_mode, p.position_mode);
  put(rotation_mode, p.rotation_mode);
  put(scale_mode, p.scale_mode);
  put(extra_mode, p.extra_mode);
  put(transparency, p.transparency);
  put(red, p.red);
  put(green, p.green);
  put(blue, p.blue);
  put3(position, p.position);
  put3(rotation, p.rotation);
  put3(scale, p.scale);
  put3(extra0, p.extra[0]);
  put3(extra1, p.extra[1]);
  put3(extra2, p.extra[2]);
  put3(extra3, p.extra[3]);
  put(extra_value, p.extra_value);
  return 1;
}

int zelimpl__api__set_text_property(int id, int index, int mask, int flag, float letter_spacing,
                                    int transparency_mode, int color_mode, int position_mode,
                                    int rotation_mode, int scale_mode, int extra_mode,
                                    float transparency, float red, float green, float blue,
                                    const float* position, const float* rotation,
                                    const float* scale, const float* extra0,
                                    const float* extra1) {
  if (!text_geometry_instance(id) || index < 0) return 0;
  // operator[] creates the entry with defaults on the first write for that geometry and index.
  character_property& p = properties()[id][index];
  p.mask = mask;
  p.flag = static_cast<unsigned char>(flag);
  p.letter_spacing = letter_spacing;
  p.transparency_mode = transparency_mode;
  p.color_mode = color_mode;
  p.position_mode = position_mode;
  p.rotation_mode = rotation_mode;
  p.scale_mode = scale_mode;
  p.extra_mode = extra_mode;
  p.transparency = transparency;
  p.red = red;
  p.green = green;
  p.blue = blue;
  // A null position, rotation, scale or extra array keeps its current value. The scalars above, by
  // contrast, are overwritten on every call.
  take3(p.position, position);
  take3(p.rotation, rotation);
  take3(p.scale, scale);
  take3(p.extra[0], extra0);
  take3(p.extra[1], extra1);
  return 1;
}

}  // extern "C"
