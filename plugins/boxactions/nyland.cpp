/*
 * A function plug-in that sends commands built from the own container's bounding box.
 * register_plugin fills the slot globals that every later call reads from the block. init_function
 * stores a heap box_size in the user data and runs the commands once with an all-zero box.
 * exec_per_field measures the box and runs them again only when a side, as written, differs from
 * the record. Each side passes through its scale and offset and is held within float range before
 * substitution, and cleanup deletes the record and clears the slot.
 */
#include "plugins/boxactions/nyland.h"

#include "control/registrar.h"
#include "plugins/boxactions/box_command.h"
#include "sdk/container.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <iostream>

namespace nyland {

namespace {

constexpr int function_plugin_type = 2;
constexpr float value_limit = 9999;
constexpr char version_line[] = "Nyland 1.3\n";
constexpr char purpose_line[] = "Run zel actions depending on the size of the bounding box\n";
constexpr char syntax_lines[] =
    "\nSyntax:\n"
    "%dx - substitutes with the width of the bounding box\n"
    "%dy - substitutes with the height of the bounding box\n"
    "%dz - substitutes with the depth of the bounding box\n"
    "%xbool - 0 if dx <= 0 else 1 \n"
    "%ybool - 0 if dy <= 0 else 1\n"
    "%zbool - 0 if dz <= 0 else 1\n"
    "%container - path of the container the bounding action is applied to\n"
    "%container[path] - relative path of the container the bounding action is applied to\n"
    "\nExamples:\n"
    "THIS_SCENE*TREE*#297*TRANSFORMATION*POSITION SET %dx %dy %dz\n"
    "%container[$textnode1$textnode2]*GEOM*TEXT SET %xbool\n";

// The last box size seen by an instance, in the container's units.
struct box_size {
  float width = 0, height = 0, depth = 0;
};

// Where the registrations landed in the block; written by PLUGIN_INIT only.
parameter_slot user_data_slot, commands_slot, scale_slots[3], offset_slots[3];

box_size* size_record(void* data) { return get_pointer<box_size>(data, user_data_slot); }

std::string path_reference(const std::string& path) {
  CONTAINER found;
  found.get_by_name(path.c_str());
  // An invalid container gives an empty string, so "%container[path]" with an unknown path
  // vanishes from the line.
  return found.valid() ? zelutil::object_reference(found) : std::string();
}

void replace_all(std::string& text, const std::string& what, const std::string& with) {
  for (size_t pos = text.find(what); pos != std::string::npos;
       pos = text.find(what, pos + with.size()))
    text.replace(pos, what.size(), with);
}

void say_held() {
  std::clog << nyland_names::plugin
            << ": the box's size lies beyond what the host takes; it is held at the largest "
               "float"
            << std::endl;
}

void run_commands(void* data, const box_size& size) {
  const float sizes[] = {size.width, size.height, size.depth};
  float values[3];
  // In double precision: a scaled size may pass float range, and is then held within it.
  bool held = false;
  for (int i = 0; i < 3; ++i)
    values[i] = box_actions::held_float(double(get_float(data, offset_slots[i])) +
                                            double(get_float(data, scale_slots[i])) * sizes[i],
                                        &held);
  // One message per call, however many of the three values were held.
  if (held) say_held();
  const box_actions::box_values box{values[0], values[1], values[2]};
  const box_actions::reference_source references{zelutil::local_container_reference,
                                                 path_reference};
  std::string scene;  // asked for once, when a line needs it
  for (const std::string& line :
       box_actions::command_lines(get_text_or_empty(data, commands_slot))) {
    std::string command =
        nyland_names::command_prefix + box_actions::substitute(line, box, references);
    // The check runs on the prefixed and substituted command, so the scene name is also replaced
    // when a container reference inserted it.
    if (command.find(nyland_names::this_scene) != std::string::npos) {
      if (scene.empty()) scene = zelutil::layer_scene_object("");
      replace_all(command, nyland_names::this_scene, scene);
    }
    // Each line goes out as a command of its own, in the order of the text.
    TARNAK::send_command(command.c_str(), nullptr);
  }
}

}  // namespace

std::string info_text() { return std::string(version_line) + purpose_line + syntax_lines; }

void register_plugin() {
  namespace n = nyland_names;
  tkRegisterPlugin(n::plugin);
  tkRegisterPluginType(function_plugin_type);
  tkRegisterPluginFolder(n::folder);
  // The slots returned here go into the globals that run_commands and exec_per_field read.
  plugin_registrar r;
  user_data_slot = r.register_user_data();
  commands_slot = r.register_text(n::commands, "", n::commands_width, n::commands_height);
  const char* scale_names[][2] = {{n::scale_x, n::scale_x_label},
                                  {n::scale_y, n::scale_y_label},
                                  {n::scale_z, n::scale_z_label}};
  const char* offset_names[][2] = {{n::offset_x, n::offset_x_label},
                                   {n::offset_y, n::offset_y_label},
                                   {n::offset_z, n::offset_z_label}};
  for (int i = 0; i < 3; ++i)
    scale_slots[i] =
        r.register_float(scale_names[i][0], scale_names[i][1], 1, -value_limit, value_limit);
  for (int i = 0; i < 3; ++i)
    offset_slots[i] =
        r.register_float(offset_names[i][0], offset_names[i][1], 0, -value_limit, value_limit);
  tkRegisterInfoText(n::info_key, info_text().c_str());
}

void init_function(void* data) {
  // The record is owned through the user data slot until cleanup deletes it.
  auto* size = new box_size();
  set_pointer(data, user_data_slot, size);
  // The box is still all zero, so each value is its offset alone.
  run_commands(data, *size);
}

void exec_per_field(void* data) {
  box_size* last = size_record(data);
  // With no record there is nothing to compare with, and no commands are sent.
  if (!last) return;
  CONTAINER own;
  own.get_local();
  float x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  own.get_bounding_box(&x1, &y1, &z1, &x2, &y2, &z2);
  // The sides of a box of finite floats may pass float range (from -3e38 to 3e38): worked out
  // in double precision and held within it, so that no command gets a number that is not one.
  bool held = false;
  using box_actions::held_float;
  // Example: x1 = -3e38 and x2 = 3e38 give 6e38 in double, which is held to the largest float and
  // flagged.
  const box_size now{held_float(double(x2) - x1, &held), held_float(double(y2) - y1, &held),
                     held_float(double(z2) - z1, &held)};
  // Compared as written, so changes below the printed precision trigger nothing.
  using box_actions::number_text;
  // A first box whose sides are all zero matches the record's zeros and sends nothing;
  // init_function has already run the commands for that size.
  if (number_text(now.width) == number_text(last->width) &&
      number_text(now.height) == number_text(last->height) &&
      number_text(now.depth) == number_text(last->depth))
    return;
  *last = now;
  if (held) say_held();
  run_commands(data, *last);
}

void cleanup(void* data) {
  delete size_record(data);
  // A cleared slot makes a later exec_per_field find no record and return.
  set_pointer<box_size>(data, user_data_slot, nullptr);
}

}  // namespace nyland
