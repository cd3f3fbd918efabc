/*
 * Carries a hub's host traffic. Commands and queries go to zelutil, and named values go to a
 * function's or geometry's dispatcher. Relative locations are made absolute from the hub's own
 * container, whose path is rebuilt by walking the container chain on every call.
 */
#include "hub/elmora/zel_redirector.h"

#include "control/messages.h"
#include "sdk/function.h"
#include "sdk/geometry.h"
#include "sdk/zelutil.h"

namespace elmora {

void zel_redirector::edit_object(const std::string& location) {
  // The location is not resolved first: a relative location selects by its own path.
  zelutil::set_edited_object(zelutil::container_part(location));
}

void zel_redirector::send_command(const std::string& command) { zelutil::send_command(command); }

std::string zel_redirector::set_named_value(const named_target& target, const std::string& name,
                                            const char* value) {
  // The record and the refusal pointer live on this stack frame, and the dispatcher gets their
  // addresses as words. It may set refusal to a text, which is copied into the returned string;
  // without one the result is "".
  set_named_value_record record;
  record.name = name.c_str();
  record.value = value;
  zel_word data = reinterpret_cast<zel_word>(&record);
  const char* refusal = nullptr;
  const zel_word reply = reinterpret_cast<zel_word>(&refusal);
  if (target.kind == named_target::function)
    FUNCTION(target.id).dispatcher(control_message::set_named_value, data, reply);
  else if (target.kind == named_target::geometry)
    GEOMETRY(target.id).dispatcher(control_message::set_named_value, data, reply);
  else
    throw boost::bad_any_cast();
  return refusal ? std::string(refusal) : std::string();
}

namespace {
// An empty location is the hub's container, one beginning with "$" lies below it.
bool relative(std::string_view location) { return location.empty() || location[0] == '$'; }
}  // namespace

std::string zel_redirector::request(std::string_view location, const std::string& command) {
  // Absolute locations such as "#12..." go out unchanged; only relative ones pay for the container
  // walk.
  if (!relative(location)) return zelutil::send_query(location, command);
  return zelutil::send_query(resolve(std::string(location)), command);
}

std::string zel_redirector::container_path() const {
  std::string path;
  CONTAINER c = own_container_;
  // Each name is inserted at the front while walking upward, so a container "stop" inside "show"
  // gives "$stop" and then "$show$stop". A container without a name adds nothing.
  while (c.valid()) {
    std::string name = zelutil::get_container_name(c);
    if (!name.empty()) path.insert(0, "$" + name);
    zelutil::parent_container(c);
  }
  return zelutil::local_scene_reference() + "*TREE*" + path;
}

std::string zel_redirector::resolve(const std::string& location) const {
  return relative(location) ? container_path() + location : location;
}

}  // namespace elmora
