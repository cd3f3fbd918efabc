#pragma once
// What plug-ins do with the host beyond single object calls: host commands sent as text, object
// references and container paths, tree searches and walks, configuration queries and text
// conversion to the host's font code.
//
// Host commands: "0 " + command sends without wanting an answer, "1 " + command returns the
// host's answer text. A command is an object path, a blank and a verb (" SET " value, " GET",
// " GET_OBJECT", " INVOKE"). Object references are "#" and the id in decimal; container paths
// are "$" before each name from the top down ("$a$b$c").
#include "sdk/container.h"
#include "sdk/words.h"

#include <exception>
#include <string>
#include <string_view>

class CHANNEL;
class DIRECTOR;
class PLUGIN_PARAMETER;

namespace zelutil {

// Thrown when the host gives no name for a container.
class name_lookup_failure : public std::exception {};

// ---- command channel ----
void send_command(const std::string& command);         // "0 " + command; the answer is ignored
std::string send_query(const std::string& command);    // "1 " + command; empty when none
// The same for "<target> <command>", the text made in one piece.
std::string send_query(std::string_view target, std::string_view command);
std::string get_value(const std::string& path);        // "1 " + path + " GET"
// The editor's selected object: "0 " + scene reference + "*EDITED_OBJECT SET " + value.
void set_edited_object(const std::string& value);
// "1 " + command root + " GET_OBJECT"; "NOSCENE" (and a log line) when the host answers nothing.
std::string current_scene_object();
std::string layer_scene_object(const std::string& layer);
// Asks every control plug-in in the tree below and including container for its field_id, so
// that they announce their fields.
void request_field_ids(const CONTAINER& container);

// ---- references and paths ----
std::string object_reference(const OBJECT& handle);  // "#id", or "[INVALID_OBJECT]"
std::string local_container_reference();
std::string local_scene_reference();
std::string local_geometry_reference();  // or "LOCAL_GEOM_INVALID"
std::string command_root();              // "RENDERER" on air, else "EDITOR*1"
std::string deny_browse_up_suffix(bool flag);
// The path up to the first "*" after its container indicator ("$" or "#").
std::string container_part(const std::string& path);
std::string get_container_name(const CONTAINER& container);  // throws name_lookup_failure
std::string prepend_container_path(CONTAINER container, const std::string& path);
std::string local_container_path();
// 1-based position among the siblings as decimal text ("0" for no container).
std::string sibling_index(CONTAINER container);
// The positions of the container and its ancestors, top first, joined by "/" ("1/3/2").
std::string container_index_path(CONTAINER container);
std::string local_container_index_path();
// The n-th blank-separated word (from 1) that a blank follows; empty otherwise.
std::string nth_word(const std::string& text, int n);

// ---- tree operations ----
// The parent, climbing out of a merged object where level_up finds none.
void parent_container(CONTAINER& container);
// Calls visit(c) for container and then, depth first, for every container below it. The walk
// steps down with level_down: it keeps to the containers' own children and does not enter the
// merged objects they hold.
template <typename Visit>
void walk_subtree(const CONTAINER& container, Visit&& visit) {
  visit(container);
  CONTAINER child = container;
  child.level_down();
  for (; child.valid(); child.next()) walk_subtree(child, visit);
}
// Depth first from start (included) for a container carrying the named function plug-in.
bool find_container_with_function(const std::string& name, const CONTAINER& start,
                                  CONTAINER& result);
bool has_function(const CONTAINER& container, const std::string& name);
void set_active_and_first_child(const CONTAINER& container, bool flag);
void rebuild_geometry_tree(const CONTAINER& container);
// A new container after the own one, named; false when the host creates none.
bool create_named_container(const std::string& name, CONTAINER& result);
// material: a MATERIAL handle, bound to the new material.
int create_default_material(const CONTAINER& container, OBJECT& material);
void print_container_tree(const CONTAINER& container, const std::string& indent);
void dump_scene_tree();

// ---- directors and animation channels ----
// A director of the own scene's stage by name; false when there is none (or no stage).
bool find_director(const std::string& name, DIRECTOR& result);
// The channel of that name in the function's animation; not valid without an animation.
CHANNEL get_function_channel(const FUNCTION& function, const std::string& name);
// Makes the function's animation and the channel; std::runtime_error "create_animation error"
// or "get_channel error" when the host makes none.
CHANNEL create_function_channel(const FUNCTION& function, const std::string& name);
CHANNEL get_or_create_function_channel(const FUNCTION& function, const std::string& name);

// ---- the own instance ----
// The own container's function whose data block is data; result is no object when none.
void get_local_function(const void* data, FUNCTION& result);
// Stores text in record and writes it into the own container's function of that name.
void set_local_function_parameter(PLUGIN_PARAMETER& record, const std::string& function_name,
                                  const std::string& text);
// Writes text into the "text" parameter of the container's text geometry; 0 without geometry.
int set_geometry_text(const std::string& text, const CONTAINER& container);

// ---- configuration ----
const std::string& font_code();  // asked once per process ("DEFAULT": the host's texts are Latin-1)
bool font_code_is_latin1();
double output_field_rate();
double user_defined_field_rate();

// ---- text conversion ----
std::string utf8_to_latin1(const std::string& text);  // above U+00FF becomes "?"
std::string latin1_to_utf8(const std::string& text);
std::string utf8_to_font_text(const std::string& text);
std::string font_text_to_utf8(const std::string& text);

}  // namespace zelutil
