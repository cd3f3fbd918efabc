// The host functions that the simulator models: registration, editor, geometry output, the
// command call, dispatchers, GLU, and the object lookups and tree walks.
#include "impl_declarations.h"
#include "zelhost/host.h"
#include "handlers.h"
#include "script_text.h"
#include "zelhost/recorder.h"

#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

using zelhost::host;
using zelhost::instance;
using zelhost::object_kind;
using zelhost::param_kind;
using zelhost::reg_kind;
using zelhost::registration;

namespace zelhost {

// The recorder reads the host's record_calls flag once, when it is built, and only then opens a
// call_record named after the call, with no arguments yet.
recorder::recorder(const char* name) : on_(host::get().record_calls) {
  if (on_) host::get().calls.push_back(call_record{name, {}});
}
// Arguments go to the newest record in the host's call list, so they belong to this recorder only
// while no later recorder has opened a record of its own.
std::vector<std::string>& recorder::args() { return host::get().calls.back().args; }
std::string recorder::text(int v) { return std::to_string(v); }
std::string recorder::text(unsigned v) { return std::to_string(v); }
std::string recorder::text(long v) { return std::to_string(v); }
std::string recorder::text(unsigned long v) { return std::to_string(v); }
std::string recorder::text(long long v) { return std::to_string(v); }
// Floats go through format_float, the same formatting the host uses for its answers.
std::string recorder::text(float v) { return format_float(v); }
// Seventeen significant digits are enough to read back the same double, so 0.1 is recorded as
// 0.10000000000000001.
std::string recorder::text(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}
// Text is recorded in quotes and a null pointer as null, so an empty string and a missing one stay
// apart in the record.
std::string recorder::text(const char* v) { return v ? "\"" + std::string(v) + "\"" : "null"; }
// An int pointer is recorded as & followed by the value it points to, and as null when it is null.
std::string recorder::text(const int* v) { return v ? "&" + std::to_string(*v) : "null"; }

}  // namespace zelhost

namespace {

// The innermost plug-in file being loaded is the last entry of the host's registering list; the
// result is nullptr when no file is loading.
zelhost::plugin_file* registering() {
  host& h = host::get();
  return h.registering.empty() ? nullptr : h.registering.back();
}

// The file whose PLUGIN_INIT runs; outside it the renderer takes no registration, and a
// plug-in that registers later has a fault.
zelhost::plugin_file* registering(const char* call) {
  host& h = host::get();
  zelhost::plugin_file* p = registering();
  const char* entry = h.running_entry();
  // Both conditions are needed: a loading file and the PLUGIN_INIT entry running at the same time.
  if (p && entry && std::strcmp(entry, "PLUGIN_INIT") == 0) return p;
  // The fault names the refused call and the entry that made it; callers take the nullptr as a
  // sign to skip their write.
  h.fault(std::string(call) + " outside PLUGIN_INIT (in " + h.running_text() + ")");
  return nullptr;
}

// Faults the renderer refuses when a plug-in registers: a default outside the registered
// range, a name registered twice.
void check_registration(const zelhost::plugin_file& p, const registration& r) {
  // The plug-in is named by its registered name, or by its file name before tkRegisterPlugin has
  // set one.
  host& h = host::get();
  const std::string who = "PLUGIN_INIT of " + (p.name.empty() ? p.file_name : p.name);
  // User data has no name and no default, so it is exempt from every check below.
  if (r.kind == reg_kind::user_data) return;
  // This runs before the new registration is pushed, so it is compared only with earlier ones; a
  // push button and a parameter that share a name also collide. A third use of one name faults
  // twice, once for each earlier match.
  for (const auto& other : p.regs)
    if (other.kind != reg_kind::user_data && other.name == r.name)
      h.fault(who + ": '" + r.name + "' registered twice");
  // Range checks apply only to registrations of kind plugin_param; push buttons carry an integer
  // type but skip them.
  if (r.kind != reg_kind::plugin_param) return;
  // For example, a default of 5 with the range 0 to 3 faults, while a default equal to either
  // bound passes.
  if (r.type == param_kind::integer && (r.int_default < r.int_min || r.int_default > r.int_max))
    h.fault(who + ": default " + std::to_string(r.int_default) + " of '" + r.name +
            "' outside its range " + std::to_string(r.int_min) + " to " +
            std::to_string(r.int_max));
  // The test is written as a negation, so a NaN default, which fails every comparison, faults as
  // well.
  if (r.type == param_kind::floating &&
      !(r.float_default >= r.float_min && r.float_default <= r.float_max))
    h.fault(who + ": default " + zelhost::format_float(r.float_default) + " of '" + r.name +
            "' outside its range " + zelhost::format_float(r.float_min) + " to " +
            zelhost::format_float(r.float_max));
  // A radio default indexes the choices: with 3 choices only 0, 1 and 2 pass, and with no choices
  // every default faults.
  if (r.type == param_kind::radio &&
      (r.int_default < 0 || r.int_default >= static_cast<int>(r.choices.size())))
    h.fault(who + ": default " + std::to_string(r.int_default) + " of '" + r.name +
            "' is none of its " + std::to_string(r.choices.size()) + " choices");
}

// Returns 0 only when the call comes outside PLUGIN_INIT; a registration that check_registration
// faults is still kept and still returns 1.
int add_registration(const char* call, registration r) {
  zelhost::plugin_file* p = registering(call);
  if (!p) return 0;
  check_registration(*p, r);
  // Each registration except a push button takes the next data slot. The third slot taker, for
  // example, gets index 2 and offset 2 * zel_slot_size; push buttons keep their default index and
  // offset.
  if (r.kind != reg_kind::push_button) {
    r.index = p->slots;
    r.offset = p->slots * zel_slot_size;
    ++p->slots;
  }
  // Registrations are kept in call order, which is the order that tkHideParameter and the
  // duplicate check rely on.
  p->regs.push_back(r);
  return 1;
}

// Null name or label pointers become empty strings, so later comparisons never read a null
// pointer.
registration param(param_kind type, const char* name, const char* label) {
  registration r;
  r.type = type;
  r.name = name ? name : "";
  r.label = label ? label : "";
  return r;
}

// Turns a null C string into an empty std::string.
std::string safe(const char* s) { return s ? s : ""; }

instance* local_instance() { return host::get().local(); }

// Answers -1 when no instance is local to the running call.
int local_container() {
  instance* inst = local_instance();
  return inst ? inst->container : -1;
}

// The layers of the renderer: the current scene is on the main layer, the others are empty,
// so "RENDERER*FRONT GET_OBJECT" answers nothing.
bool layer_property(int object, const std::string& property, const std::string& verb,
                    const std::string&, zelhost::command_result& result) {
  host& h = host::get();
  // Only scenes and the GET_OBJECT verb are taken here; returning false leaves the command to the
  // next property handler.
  if (!h.find_scene(object) || verb != "GET_OBJECT") return false;
  // The main layer holds the scene itself, so the answer is the scene's own reference, such as #4
  // for scene 4.
  if (property == "MAIN") {
    result.answer = "#" + std::to_string(object);
    return true;
  }
  // True with an empty answer: the command succeeds but names no object.
  if (property == "FRONT" || property == "BACK") {
    result.answer.clear();
    return true;
  }
  return false;
}

}  // namespace

namespace zelhost {

// Appended to the host's property_handlers list, which the host consults when it carries out
// commands.
void install_layer_handlers(host& h) { h.property_handlers.push_back(layer_property); }

}  // namespace zelhost

extern "C" {

// ---- registration ----
int zelimpl_tkRegisterPlugin(const char* name) {
  // These setters return 1 even when registering refuses the call; the recorded fault is then the
  // only trace.
  if (auto* p = registering("tkRegisterPlugin")) p->name = safe(name);
  return 1;
}
int zelimpl_tkRegisterPluginType(int type) {
  if (auto* p = registering("tkRegisterPluginType")) p->type = type;
  return 1;
}
// The flag tells a registered empty folder apart from one that was never registered.
int zelimpl_tkRegisterPluginFolder(const char* folder) {
  if (auto* p = registering("tkRegisterPluginFolder")) {
    p->folder = safe(folder);
    p->folder_registered = true;
  }
  return 1;
}
// Every key and text pair is kept in call order, and a repeated key adds another pair.
int zelimpl_tkRegisterInfoText(const char* key, const char* text) {
  if (auto* p = registering("tkRegisterInfoText")) p->info_texts.emplace_back(safe(key), safe(text));
  return 1;
}
// A boolean's default is stored as an int, and no range check applies to it.
int zelimpl_tkRegisterParameterBool(const char* name, const char* label, int def) {
  registration r = param(param_kind::boolean, name, label);
  r.int_default = def;
  return add_registration("tkRegisterParameterBool", r);
}
// check_registration faults when def lies outside min to max, but the values are stored as given.
int zelimpl_tkRegisterParameterInt(const char* name, const char* label, int def, int min, int max) {
  registration r = param(param_kind::integer, name, label);
  r.int_default = def;
  r.int_min = min;
  r.int_max = max;
  return add_registration("tkRegisterParameterInt", r);
}
int zelimpl_tkRegisterParameterFloat(const char* name, const char* label, float def, float min,
                                     float max) {
  registration r = param(param_kind::floating, name, label);
  r.float_default = def;
  r.float_min = min;
  r.float_max = max;
  return add_registration("tkRegisterParameterFloat", r);
}
int zelimpl_tkRegisterParameterRadio(const char* name, const char* label, int def,
                                     const char** choices) {
  registration r = param(param_kind::radio, name, label);
  r.int_default = def;
  // Choices are read up to the first null pointer; a null array gives no choices.
  for (const char** c = choices; c && *c; ++c) r.choices.push_back(*c);
  return add_registration("tkRegisterParameterRadio", r);
}
// For string parameters size1 holds the width and size2 the maximum length.
int zelimpl_tkRegisterParameterString(const char* name, const char* label, const char* def,
                                      int width, int max_length, const char* allowed) {
  registration r = param(param_kind::string, name, label);
  r.text_default = safe(def);
  r.size1 = width;
  r.size2 = max_length;
  r.allowed = safe(allowed);
  return add_registration("tkRegisterParameterString", r);
}
// Text parameters swap the meaning of the fields: size1 is the maximum length and size2 the
// height, and they have no label.
int zelimpl_tkRegisterParameterText(const char* name, const char* initial, int max_length,
                                    int height) {
  registration r = param(param_kind::text, name, nullptr);
  r.text_default = safe(initial);
  r.size1 = max_length;
  r.size2 = height;
  return add_registration("tkRegisterParameterText", r);
}
int zelimpl_tkRegisterParameterImage(const char* name, const char* label, const char* def) {
  registration r = param(param_kind::image, name, label);
  r.text_default = safe(def);
  return add_registration("tkRegisterParameterImage", r);
}
int zelimpl_tkRegisterParameterFileSelector(const char* name, const char* label, const char* def,
                                            const char* text, const char* pattern) {
  registration r = param(param_kind::file, name, label);
  r.text_default = safe(def);
  r.extra = safe(text);
  r.pattern = safe(pattern);
  return add_registration("tkRegisterParameterFileSelector", r);
}
// Typed as integer but of kind push_button, so it takes no data slot and skips the range checks;
// the button id is stored apart from the default.
int zelimpl_tkRegisterPushButton(const char* name, const char* label, int id) {
  registration r = param(param_kind::integer, name, label);
  r.kind = reg_kind::push_button;
  r.button_id = id;
  return add_registration("tkRegisterPushButton", r);
}
// This calls registering itself so that the size is stored on the file before add_registration
// checks the entry a second time.
int zelimpl_tkRegisterUserData(int size) {
  auto* p = registering("tkRegisterUserData");
  if (!p) return 0;
  registration r;
  r.kind = reg_kind::user_data;
  r.user_data_size = size;
  // The file keeps only the size from the latest call, while every call adds a user data
  // registration of its own.
  p->user_data_size = size;
  return add_registration("tkRegisterUserData", r);
}
// As with the folder, a flag records that a size was registered at all, so a size of 0 still
// counts.
int zelimpl_tkRegisterTotalSize(int size) {
  if (auto* p = registering("tkRegisterTotalSize")) {
    p->total_size = size;
    p->total_size_registered = true;
  }
  return 1;
}
int zelimpl_tkRegisterUseLOD(int flag) {
  if (auto* p = registering("tkRegisterUseLOD")) p->use_lod = flag;
  return 1;
}
// Hides the registration made just before it, a parameter or a push button; user data or an empty
// list is refused with 0.
int zelimpl_tkHideParameter(void) {
  auto* p = registering("tkHideParameter");
  if (!p) return 0;
  if (p->regs.empty() || p->regs.back().kind == reg_kind::user_data) {
    host::get().fault("PLUGIN_INIT of " + (p->name.empty() ? p->file_name : p->name) +
                      ": tkHideParameter with no parameter or push button just before it");
    return 0;
  }
  // Only the newest registration is marked, so hiding two parameters takes one call after each.
  p->regs.back().hidden = true;
  return 1;
}

// ---- editor ----
int zelimpl_tkSendGuiParameterShow(const char* name, int show) {
  host& h = host::get();
  // The editor asks for the panel's state only in PLUGIN_GUI_STATUS, and knows only the
  // parameters that the plug-in registered.
  const char* entry = h.running_entry();
  instance* inst = local_instance();
  if (!entry || std::strcmp(entry, "PLUGIN_GUI_STATUS") != 0 || !inst) {
    h.fault("tkSendGuiParameterShow outside PLUGIN_GUI_STATUS (in " + h.running_text() + ")");
    return 0;
  }
  // Looks up the name among the parameters of the local instance's plug-in; an unknown name faults
  // and nothing is recorded.
  if (!inst->plugin->find_param(safe(name))) {
    h.fault("tkSendGuiParameterShow in " + h.running_text() + " for '" + safe(name) +
            "', which it did not register");
    return 0;
  }
  if (h.watch) h.watch("editor show " + safe(name) + " " + std::to_string(show));
  // Kept as name=show, for example speed=0, next to the plainer entry in gui_calls.
  h.gui_shown.push_back(safe(name) + "=" + std::to_string(show));
  h.gui_calls.add("show " + safe(name) + " " + std::to_string(show));
  return 1;
}
// Unlike tkSendGuiParameterShow, this is accepted in any entry, and a null text is recorded as
// empty.
int zelimpl__api__gui_send_command(const char* text) {
  host& h = host::get();
  if (h.watch) h.watch("editor command " + safe(text));
  h.gui_commands.push_back(safe(text));
  h.gui_calls.add("command " + safe(text));
  return 1;
}
// Error messages go to watch and gui_errors but not to gui_calls.
int zelimpl__api__gui_send_error_msg(const char* text) {
  host& h = host::get();
  if (h.watch) h.watch("editor error " + safe(text));
  h.gui_errors.push_back(safe(text));
  return 1;
}

// ---- geometry output ----
// The renderer takes geometry only while it asks for it, in PLUGIN_NEW_GEOM.
instance* building_geometry(const char* call) {
  // The instance that receives geometry; nullptr with a fault outside PLUGIN_NEW_GEOM or without a
  // local instance.
  host& h = host::get();
  const char* entry = h.running_entry();
  instance* inst = local_instance();
  if (inst && entry && std::strcmp(entry, "PLUGIN_NEW_GEOM") == 0) return inst;
  h.fault(std::string(call) + " outside PLUGIN_NEW_GEOM (in " + h.running_text() + ")");
  return nullptr;
}

// The three trailing ints are not used; each call opens a new geometry with no meshes.
int zelimpl_tkNewGeom(const char* name, int kind, int, int, int) {
  instance* inst = building_geometry("tkNewGeom");
  if (!inst) return 0;
  inst->geometry_output.push_back(zelhost::geom_record{safe(name), kind, {}});
  return 1;
}
// A mesh needs a geometry opened before it in the same call, and it joins the newest one.
int zelimpl_tkNewMesh(int kind) {
  instance* inst = building_geometry("tkNewMesh");
  if (!inst || inst->geometry_output.empty()) return 0;
  inst->geometry_output.back().meshes.push_back(zelhost::mesh_record{kind, {}});
  return 1;
}
int zelimpl_tkVertex(float x, float y, float z) {
  instance* inst = building_geometry("tkVertex");
  if (!inst || inst->geometry_output.empty()) return 0;
  // A geometry of kind 1 takes its vertices as triangles, without meshes of its own.
  zelhost::geom_record& geom = inst->geometry_output.back();
  // The mesh made here has kind 0; it is added only on the first vertex of a kind 1 geometry.
  if (geom.meshes.empty() && geom.kind == 1) geom.meshes.push_back(zelhost::mesh_record{0, {}});
  // Any other kind with no mesh yet drops the vertex and returns 0.
  if (geom.meshes.empty()) return 0;
  auto& v = inst->geometry_output.back().meshes.back().vertices;
  // Vertices are stored flat, three floats each, so a mesh of two triangles holds 18 numbers.
  v.insert(v.end(), {x, y, z});
  return 1;
}
// Only checks that an instance is local; the entry is not checked and nothing is recorded.
int zelimpl_tkEndGeom(void) { return local_instance() ? 1 : 0; }

// ---- command call and dispatchers ----
// Whether the command holds a byte below 0x20 other than the tab; shown is the command with those bytes as escapes
// ("\x0a"), cut to a readable length.
static bool holds_control_character(const char* command, std::string& shown) {
  // Scanning goes on to the end so that a control character anywhere is found, while shown keeps
  // at most the first 200 bytes followed by "...".
  constexpr std::size_t shown_length = 200;
  bool found = false;
  std::size_t n = 0;
  // n counts source bytes, so an escaped byte counts as one position although its escape is
  // longer.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(command); *p; ++p, ++n) {
    // A tab is allowed; bytes of 0x80 and above are unsigned here, so they never count as control
    // characters.
    if (*p < 0x20 && *p != '\t') found = true;
    // With a 300-byte command, bytes 0 to 199 are shown, "..." is added at byte 200, and later
    // bytes add nothing.
    if (n > shown_length) continue;
    if (n == shown_length) {
      shown += "...";
    } else if (*p < 0x20) {
      shown += zelhost::script_text::hex_escape(*p);
    } else {
      shown += static_cast<char>(*p);
    }
  }
  return found;
}

int zelimpl__api__tarnak_send_command(const char* command, const char** answer) {
  host& h = host::get();
  // A null command is refused before any recording.
  if (!command) return 0;
  // The command is watched and logged before the control character check, so refused commands
  // still appear in the log.
  if (h.watch) h.watch(std::string("command ") + command);
  h.plugin_commands.add(command);
  // A renderer that ends a command at a line break would run the rest as a command of its own:
  // a plug-in that lets a control character into a command has a fault, and the command is not
  // carried out.
  if (std::string shown; holds_control_character(command, shown)) {
    h.fault("host command with a control character from " + h.running_text() + ": '" + shown +
            "'");
    return 0;
  }
  // The host carries out the command even when the caller passed no answer pointer.
  zelhost::command_result r = h.command(command);
  // Any first number other than 0 asks for an answer, also a threshold's trigger count.
  bool wanted = false;
  // The answer is written only when the caller gave a pointer and command_prefix reads a leading
  // number that asks for one; the pointer handed out comes from h.keep.
  if (answer && zelhost::command_prefix(command, &wanted) && wanted) *answer = h.keep(r.answer);
  // Success follows the command result, and answer is left untouched when no answer was wanted.
  return r.ok ? 1 : 0;
}
int zelimpl__api__tarnak_get_is_on_air(void) { return host::get().on_air ? 1 : 0; }
// Only function instances are dispatched here; a geometry id or an unknown id returns 0 without
// dispatching.
int zelimpl__api__function_dispatcher(int function, int message, zel_word a, zel_word b) {
  host& h = host::get();
  if (h.info(function).kind != object_kind::function) return 0;
  return h.dispatch(function, message, a, b);
}
// The same check for geometry instances, so a function id passed here returns 0.
int zelimpl__api__geom_dispatcher(int geometry, int message, zel_word a, zel_word b) {
  host& h = host::get();
  if (h.info(geometry).kind != object_kind::geometry) return 0;
  return h.dispatch(geometry, message, a, b);
}

// ---- GLU ----
int zelimpl_zelGL_gluProject(double ox, double oy, double oz, const double* model,
                             const double* proj, const int* view, double* wx, double* wy,
                             double* wz) {
  // Passed straight to GLU, which returns GL_TRUE on success and GL_FALSE when the matrices cannot
  // be inverted.
  return gluProject(ox, oy, oz, model, proj, view, wx, wy, wz);
}
int zelimpl_zelGL_gluUnProject(double wx, double wy, double wz, const double* model,
                               const double* proj, const int* view, double* ox, double* oy,
                               double* oz) {
  return gluUnProject(wx, wy, wz, model, proj, view, ox, oy, oz);
}

// ---- lookups ----
int zelimpl__api__object_valid(int id) {
  // Any object kind the host knows counts, whether container, scene or instance.
  return host::get().info(id).kind != object_kind::none ? 1 : 0;
}

// The object of a kind on a container: the container itself for code 2, its geometry for 50,
// else its sub-object of that code.
static int object_on(int container_id, int code) {
  // -1 when container_id names no container, whatever the code.
  host& h = host::get();
  zelhost::container* c = h.find_container(container_id);
  if (!c) return -1;
  // Code 2 is the container itself, code 50 its geometry; every other code is looked up among its
  // sub-objects.
  if (code == 2) return container_id;
  if (code == 50) return c->geometry;
  return h.find_sub_object(container_id, code);
}

// The type name the renderer pairs with each sub-object code: a lookup that passes another one
// is refused there.
static void check_type_name(const char* call, const char* type, int code) {
  // Only these codes are checked, so an unlisted code passes with any type name; code 2 expects an
  // empty name, which a null type also gives.
  static const std::map<int, std::string> names = {
      {0, "SCENE"},          {2, ""},               {3, "TRANSFORMATION*POSITION"},
      {4, "TRANSFORMATION*ROTATION"}, {5, "TRANSFORMATION*SCALING"},
      {6, "TRANSFORMATION*CENTER"},   {8, "MASK_SOURCE"}, {9, "MASK_TARGET"},
      {10, "MATERIAL"},      {11, "EXPERT"},        {12, "LIGHT"},
      {33, "TEXTURE"},       {41, "DIRECTOR"},      {45, "ALPHA"},
      {47, "KEY"},           {50, "GEOM"},          {62, "RENDERCAMERA"},
      {95, "CLIPPER"},       {96, "CLIPPER_TARGET"}, {104, "WINDOW_MASK"}};
  auto it = names.find(code);
  std::string given = safe(type);
  // A mismatch only records a fault, and every caller goes on with the lookup.
  if (it == names.end() || it->second == given) return;
  host& h = host::get();
  h.fault(std::string(call) + " with type name '" + given + "' for code " +
          std::to_string(code) + ", which is '" + it->second + "' (in " + h.running_text() + ")");
}

// For example, code 33 with the type name MATERIAL faults and then still answers the texture.
int zelimpl__api__get_objectid_local(const char* type, int code) {
  check_type_name("_api__get_objectid_local", type, code);
  // Code 0 answers the scene that holds the calling instance's container, not an object on that
  // container.
  if (code == 0) {
    zelhost::container* c = host::get().find_container(local_container());
    return c ? c->scene : -1;
  }
  return object_on(local_container(), code);
}
int zelimpl__api__get_sceneid_local(void) {
  zelhost::container* c = host::get().find_container(local_container());
  return c ? c->scene : -1;
}
// The first container of that name depth first below start (start included); -1 when none.
static int find_named(host& h, int start, const std::string& name) {
  // -1 when start names no container, which also ends a branch of the search.
  zelhost::container* c = h.find_container(start);
  if (!c) return -1;
  // Preorder: a container is tested before its children, and children in their stored order, so
  // the first match is the one nearest the top.
  if (c->name == name) return start;
  for (int child : c->children) {
    int found = find_named(h, child, name);
    if (found >= 0) return found;
  }
  return -1;
}

// A bare container name: below the calling instance's container first, then the whole scene.
static int find_by_name(host& h, const std::string& name) {
  // The search starts at the calling instance's container, so a name below it wins over the same
  // name elsewhere in the scene.
  int found = find_named(h, local_container(), name);
  zelhost::scene* s = h.find_scene(h.current_scene);
  // The scene's top containers are searched in order only while nothing has been found.
  for (size_t i = 0; found < 0 && s && i < s->tops.size(); ++i) found = find_named(h, s->tops[i], name);
  return found;
}

int zelimpl__api__get_objectid(const char* path, const char* type, int code) {
  check_type_name("_api__get_objectid", type, code);
  host& h = host::get();
  std::string p = safe(path);
  // An empty path has no object.
  if (p.empty()) return -1;
  // A path without $, # or * is a bare container name, except RENDERER, which goes to h.lookup
  // like a full path.
  if (p.find_first_of("$#*") == std::string::npos && p != "RENDERER") {
    int id = find_by_name(h, p);
    return id < 0 ? -1 : object_on(id, code);
  }
  std::string property;
  // h.lookup splits the path into an object id and any property text left over.
  int id = h.lookup(p, property);
  if (id < 0) return -1;
  if (!property.empty()) {
    // "$a*FUNCTION*Name" and "$a*GEOM": an instance on the container.
    // A lookup, not a command the plug-in sent: kept out of the command log.
    bool logging = h.log_commands;
    // The log flag is saved and restored around the command, so the user's logging setting is
    // unchanged afterwards.
    h.log_commands = false;
    zelhost::command_result r = h.command("1 " + p + " GET_OBJECT");
    h.log_commands = logging;
    // The answer is a reference such as #12; an empty answer or a bare # means no object.
    if (!r.ok || r.answer.size() < 2) return -1;
    // Reading from the second character turns #12 into 12; the code argument plays no part in this
    // branch.
    return std::atoi(r.answer.c_str() + 1);
  }
  // A scene or an instance is answered as it is, except that code 2 asks for a container and gets
  // -1.
  if (h.info(id).kind != object_kind::container) return code == 2 ? -1 : id;
  return object_on(id, code);
}
// Global names are container paths: a missing leading $ is added, so Box becomes $Box, while an
// empty name stays empty.
int zelimpl__api__get_objectid_global(const char* name, const char* type, int code) {
  check_type_name("_api__get_objectid_global", type, code);
  host& h = host::get();
  std::string n = safe(name);
  if (!n.empty() && n[0] != '$') n = "$" + n;
  int id = h.find_path(n);
  return id < 0 ? -1 : object_on(id, code);
}
int zelimpl__api__get_objectid_from_id(int container_id, const char* type, int code) {
  check_type_name("_api__get_objectid_from_id", type, code);
  return object_on(container_id, code);
}
// Echoes the id when the host knows it as any kind of object, and gives -1 otherwise.
int zelimpl__api__get_objectid_from_objectid(int id) {
  return host::get().info(id).kind != object_kind::none ? id : -1;
}

// ---- container walks ----
static zelhost::container* walk_start(int* id) { return id ? host::get().find_container(*id) : nullptr; }

// The top of a merged object stands for its holder's geometry, ahead of the holder's own
// children: going on from it reaches the next merged top, then the holder's first child, so a
// walk that enters the object with level_down_2 still reaches everything below the holder.
// Nothing leads back into the object: prev from it, and next or prev from a child, stay among
// the holder's own children.
static int after_merged_top(host& h, const zelhost::container& top) {
  // -1 when the holder is gone.
  zelhost::container* holder = h.find_container(top.holder);
  if (!holder) return -1;
  const std::vector<int>& tops = holder->merged;
  auto it = std::find(tops.begin(), tops.end(), top.id);
  // Merged tops follow one another in the holder's list; with merged [7, 9] and children [3, 4],
  // next from 7 gives 9.
  if (it != tops.end() && it + 1 != tops.end()) return *(it + 1);
  // From the last top, here 9, the walk moves on to 3, the holder's first child; the answer is -1
  // when the holder has no children.
  return holder->children.empty() ? -1 : holder->children.front();
}

// step is +1 for next and -1 for prev; *id is left as it was when it names no container.
static int sibling(int* id, int step) {
  host& h = host::get();
  zelhost::container* c = walk_start(id);
  if (!c) return 0;
  // From a merged top only next can move, and prev ends the walk with -1 and 0.
  if (c->merged_top) {
    *id = step > 0 ? after_merged_top(h, *c) : -1;
    return *id >= 0;
  }
  const std::vector<int>* level = nullptr;
  if (zelhost::container* p = h.find_container(c->parent))
    level = &p->children;
  else if (zelhost::scene* s = h.find_scene(c->scene))
    level = &s->tops;
  *id = -1;
  // A container with neither a known parent nor a known scene has no level to walk.
  if (!level) return 0;
  // position_in_level answers the level's size when the container is not found in it.
  const size_t at = h.position_in_level(*level, c->id);
  if (at == level->size()) return 0;
  long pos = static_cast<long>(at) + step;
  // Stepping past either end of the level fails with *id at -1.
  if (pos < 0 || pos >= static_cast<long>(level->size())) return 0;
  *id = (*level)[static_cast<size_t>(pos)];
  // Where the sibling stands is known now: the next step of a walk costs no search.
  if (zelhost::container* s = h.find_container(*id)) s->level_position = static_cast<size_t>(pos);
  return 1;
}
int zelimpl__api__container_next(int* id) { return sibling(id, 1); }
int zelimpl__api__container_prev(int* id) { return sibling(id, -1); }

// level_up from a merged top gives -1, since nothing leads out of the object; level_up_2 goes on
// to its holder.
static int up(int* id, bool through_merged) {
  zelhost::container* c = walk_start(id);
  if (!c) return 0;
  int next = c->parent;
  // The parent of a scene's top container is no container, so such a walk ends with -1.
  if (c->merged_top) next = through_merged ? c->holder : -1;
  *id = host::get().find_container(next) ? next : -1;
  return *id >= 0;
}
int zelimpl__api__container_level_up(int* id) { return up(id, false); }
int zelimpl__api__container_level_up_2(int* id) { return up(id, true); }
// level_down_2 enters a merged object that the container holds, where level_down sees only
// the container's own children.
static int down(int* id, bool into_merged) {
  zelhost::container* c = walk_start(id);
  if (!c) return 0;
  int first = c->children.empty() ? -1 : c->children.front();
  // When the container holds merged objects, level_down_2 starts at the first merged top instead
  // of the first child.
  if (into_merged && !c->merged.empty()) first = c->merged.front();
  *id = first;
  return *id >= 0;
}
int zelimpl__api__container_level_down(int* id) { return down(id, false); }
int zelimpl__api__container_level_down_2(int* id) { return down(id, true); }

// Directions as the placement codes of _api__container_add: 1 next, 2 previous, 3 first child.
int zelimpl__api__container_has_neighbour(int id, int direction) {
  // The probe is a copy, so the caller's id stays unchanged.
  int probe = id;
  switch (direction) {
    case 1: return zelimpl__api__container_next(&probe);
    case 2: return zelimpl__api__container_prev(&probe);
    // Any direction other than 1 or 2 is treated as 3 and asks for a first child.
    default: return zelimpl__api__container_level_down(&probe);
  }
}
// 0 for an unknown id; otherwise the host deletes the container.
int zelimpl__api__container_delete(int id) {
  host& h = host::get();
  if (!h.find_container(id)) return 0;
  h.delete_container(id);
  return 1;
}
// Only the children are deleted; the container itself and the objects merged into it stay.
int zelimpl__api__container_delete_under(int id) {
  host& h = host::get();
  zelhost::container* c = h.find_container(id);
  if (!c) return 0;
  // Copied first, so the loop does not walk the list that the deletions may change.
  std::vector<int> children = c->children;
  for (int child : children) h.delete_container(child);
  return 1;
}
// A null name clears the name.
int zelimpl__api__container_set_name(int id, const char* name) {
  host& h = host::get();
  zelhost::container* c = h.find_container(id);
  if (!c) return 0;
  c->name = safe(name);
  // The host is told that the level holding the container, under its parent or scene, has changed.
  h.level_changed(c->parent, c->scene);
  return 1;
}
// The name handed out is a pointer from h.keep, not one into the container.
int zelimpl__api__container_get_name(int id, const char** name) {
  host& h = host::get();
  zelhost::container* c = h.find_container(id);
  if (!c || !name) return 0;
  *name = h.keep(c->name);
  return 1;
}
int zelimpl__api__container_set_active(int id, int active) {
  zelhost::container* c = host::get().find_container(id);
  if (!c) return 0;
  c->active = active != 0;
  return 1;
}
// 0 is returned both for an inactive container and for an unknown one, and *active is left
// untouched in the unknown case.
int zelimpl__api__container_get_active(int id, int* active) {
  zelhost::container* c = host::get().find_container(id);
  if (!c) return 0;
  if (active) *active = c->active ? 1 : 0;
  return c->active ? 1 : 0;
}
int zelimpl__api__container_get_function(int id, int* function, const char* name) {
  host& h = host::get();
  zelhost::container* c = h.find_container(id);
  // *function is set to -1 before anything else, so it reads -1 on every failure.
  if (function) *function = -1;
  if (!c) return 0;
  for (int f : c->functions) {
    instance* inst = h.find_instance(f);
    // Matches either the plug-in's registered name or its file name; the first match in the
    // container's order wins, and a null name matches nothing.
    if (inst && name && (inst->plugin->name == name || inst->plugin->file_name == name)) {
      if (function) *function = f;
      return 1;
    }
  }
  return 0;
}
// Copies up to n function ids in order.
int zelimpl__api__container_get_function_plugins(int id, int* buffer, int n) {
  zelhost::container* c = host::get().find_container(id);
  if (!c || !buffer || n <= 0) return 0;
  int i = 0;
  for (; i < n && i < static_cast<int>(c->functions.size()); ++i) buffer[i] = c->functions[i];
  // The -1 end mark is written only when there is room: with n = 4 and two functions the buffer
  // holds f0, f1, -1, and with four or more functions there is no end mark.
  if (i < n) buffer[i] = -1;
  return 1;
}
int zelimpl__api__container_create_function(int id, const char* name) {
  host& h = host::get();
  std::string n = safe(name);
  const std::string prefix = "BUILT_IN*FUNCTION*";
  // The BUILT_IN*FUNCTION* prefix is stripped, so BUILT_IN*FUNCTION*Blur and Blur name the same
  // plug-in.
  if (n.rfind(prefix, 0) == 0) n = n.substr(prefix.size());
  return h.add_function(id, n) >= 0 ? 1 : 0;
}
// Deletes only the first function that matches the name, found the same way as in
// _api__container_get_function.
int zelimpl__api__container_delete_function(int id, const char* name) {
  host& h = host::get();
  int f = -1;
  if (!zelimpl__api__container_get_function(id, &f, name)) return 0;
  h.delete_instance(f);
  return 1;
}
// *geometry gets -1 for an unknown container; the result is 1 only when a geometry is attached.
int zelimpl__api__container_get_geometry(int id, int* geometry) {
  zelhost::container* c = host::get().find_container(id);
  if (geometry) *geometry = c ? c->geometry : -1;
  return c && c->geometry >= 0 ? 1 : 0;
}

// ---- instances ----
int zelimpl__api__get_function_type(int id, const char** name) {
  host& h = host::get();
  instance* inst = h.find_instance(id);
  if (!inst || !name) return 0;
  *name = h.keep(inst->plugin->name);
  return 1;
}
// The same lookup works for functions and geometries alike, since both are instances.
int zelimpl__api__get_geom_type(int id, const char** name) {
  return zelimpl__api__get_function_type(id, name);
}
// The data pointer is the one the instance itself gives out, and it is written only for a known
// instance.
int zelimpl__api__get_function_dataptr(int id, void** data) {
  instance* inst = host::get().find_instance(id);
  if (!inst || !data) return 0;
  *data = inst->data();
  return 1;
}

}  // extern "C"
