// Tree searches and walks, and lookups of the calling plug-in's own instance.
#include "sdk/plugin_parameter.h"
#include "sdk/zelutil.h"

#include <iostream>

namespace zelutil {

namespace {

constexpr int max_field_id_functions = 100;
constexpr int max_local_functions = 16;
const char* const text_plugin = "Text";
const char* const text_field = "text";

}  // namespace

void request_field_ids(const CONTAINER& container) {
  FUNCTION functions[max_field_id_functions];
  // At most 100 functions are listed, and the list ends at the first id of -1. Functions with no
  // type name are skipped, and each of the others is sent "#id*FUNCTION*type*field_id GET" without
  // waiting for an answer.
  if (container.get_function_plugins(functions, max_field_id_functions)) {
    std::string reference = object_reference(container);
    for (const FUNCTION& f : functions) {
      if (f.get_id() == -1) break;
      const char* type = nullptr;
      f.get_type(&type);
      if (!type) continue;
      send_command(reference + "*FUNCTION*" + type + "*field_id GET");
    }
  }
  CONTAINER child = container;
  // Children are reached with level_down_2, unlike walk_subtree's level_down. The recursion covers
  // each child and its descendants.
  child.level_down_2();
  while (child.valid()) {
    request_field_ids(child);
    child.next();
  }
}

void parent_container(CONTAINER& container) {
  CONTAINER start = container;
  container.level_up();
  if (!container.valid()) {
    // level_up has left container invalid, so it is reset to the start before trying level_up_2.
    container = start;
    container.level_up_2();
  }
}

bool find_container_with_function(const std::string& name, const CONTAINER& start,
                                  CONTAINER& result) {
  FUNCTION function;
  // The search is depth first: start is checked before its children, and the first match wins.
  // result is written only on a match.
  if (start.get_function(function, name.c_str())) {
    result = start;
    return true;
  }
  CONTAINER child = start;
  child.level_down_2();
  while (child.valid()) {
    if (find_container_with_function(name, child, result)) return true;
    child.next();
  }
  return false;
}

bool has_function(const CONTAINER& container, const std::string& name) {
  FUNCTION function;
  container.get_function(function, name.c_str());
  return function.valid() != 0;
}

void set_active_and_first_child(const CONTAINER& container, bool flag) {
  if (!container.valid()) return;
  container.set_active(flag ? 1 : 0);
  CONTAINER child = container;
  child.level_down();
  // The first child is activated whatever flag is.
  if (child.valid()) child.set_active(1);
}

void rebuild_geometry_tree(const CONTAINER& container) {
  GEOMETRY geometry;
  container.get_geometry(geometry);
  if (geometry.valid()) geometry.rebuild();
  CONTAINER child = container;
  child.level_down_2();
  while (child.valid()) {
    rebuild_geometry_tree(child);
    child.next();
  }
}

bool create_named_container(const std::string& name, CONTAINER& result) {
  result.get_local();
  // result begins as the own container and add_mode_3 moves it to the new one. It is named only
  // when valid.
  result.add_mode_3();
  if (!result.valid()) return false;
  result.set_name(name.c_str());
  return true;
}

int create_default_material(const CONTAINER& container, OBJECT& material) {
  container.create_material("MATERIAL*");
  return container.get_material(material);
}

void print_container_tree(const CONTAINER& container, const std::string& indent) {
  std::clog << indent << get_container_name(container) << "\n";
  CONTAINER child = container;
  child.level_down_2();
  while (child.valid()) {
    print_container_tree(child, indent + "  ");
    child.next();
  }
}

void dump_scene_tree() {
  CONTAINER top;
  top.get_local();
  CONTAINER up = top;
  while (true) {
    // Climbs with level_up until it fails, keeping the last valid container as the top.
    up.level_up();
    if (!up.valid()) break;
    top = up;
  }
  print_container_tree(top, std::string());
}

void get_local_function(const void* data, FUNCTION& result) {
  // Set to -1 first so that every early return leaves result as no object.
  result.set_id(-1);
  CONTAINER own;
  own.get_local();
  FUNCTION functions[max_local_functions];
  own.get_function_plugins(functions, max_local_functions);
  for (const FUNCTION& f : functions) {
    // Reaching the end marker returns quietly. The log line is reached only when all 16 slots were
    // checked without a match or marker.
    if (f.get_id() == -1 || !f.valid()) return;
    void* block = nullptr;
    f.get_dataptr(&block);
    // The match is by address: the function whose data block is the very pointer passed in.
    if (block == data) {
      result = f;
      return;
    }
  }
  std::clog << "get_local_function: not found\n";
}

void set_local_function_parameter(PLUGIN_PARAMETER& record, const std::string& function_name,
                                  const std::string& text) {
  CONTAINER own;
  own.get_local();
  if (!own.valid()) return;
  FUNCTION function;
  own.get_function(function, function_name.c_str());
  if (!function.valid()) {
    std::clog << function_name << " function not valid!\n";
    return;
  }
  // The text is stored in record before the write, so record keeps it afterwards.
  record.set_string(text.c_str());
  function.set_params(record);
}

int set_geometry_text(const std::string& text, const CONTAINER& container) {
  static PLUGIN_PARAMETER record;  // process-wide, bound on first use
  // The static record is bound to the Text plug-in's text field once and reused on later calls.
  if (!record.valid()) record.set_plugin_parameter(text_plugin, text_field);
  GEOMETRY geometry;
  geometry.get_from_container(container);
  if (!geometry.valid()) return 0;
  record.set_string(text.c_str());
  return geometry.set_params(record);
}

}  // namespace zelutil
