/*
 * Creates and frees a control's entry in a hub, finds the hubs above the plug-in's container,
 * reads a hub's namespace and asks a hub for a default field id. Every hub message goes through
 * the hub's dispatcher with the address of a request record and of an answer variable, which the
 * hub fills during the call.
 */
#include "control/entry.h"

#include "control/messages.h"
#include "sdk/plugin_parameter.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <iostream>

namespace {
constexpr char namespace_parameter[] = "namespace";

constexpr char log_entry_id_zero_on_create[] = "warning: entry_id == 0 after create entry\n";
constexpr char log_invalid_hub_on_create[] = "Not valid function for entry\n";
constexpr char log_entry_id_zero_on_free[] = "warning: entry_id == 0 on free\n";
constexpr char log_invalid_hub_on_free[] = "warning: function not valid on free\n";
constexpr char log_creation_failed[] = "Creating BUILT_IN*FUNCTION*Elmora failed.\n";

template <typename T>
zel_word word(T* p) {
  return reinterpret_cast<zel_word>(p);
}
}  // namespace

entry::entry(const FUNCTION& hub, const std::string& descriptor,
             const std::string& on_change_command, const CONTAINER& container,
             std::unique_ptr<boost::any> function, const std::string& extra_text, bool outer)
    : hub(hub) {
  if (!this->hub.valid()) {
    std::clog << log_invalid_hub_on_create;
    return;
  }
  // The record points into the argument strings and the function holder, which live only until the
  // constructor returns. The holder is deleted at that point, when the unique_ptr parameter goes
  // out of scope.
  create_entry_record record;
  record.descriptor = descriptor.c_str();
  record.on_change_command = on_change_command.c_str();
  record.container_id = container.get_id();
  record.function = function.get();
  record.extra_text = extra_text.c_str();
  record.outer = outer;
  // The answer stays 0 if the hub does not answer. An entry_id of 0 is logged, and it later keeps
  // the destructor from freeing anything.
  entry_id_answer answer = 0;
  this->hub.dispatcher(control_message::create_entry, word(&record), word(&answer));
  entry_id = answer;
  if (entry_id == 0) std::clog << log_entry_id_zero_on_create;
}

entry::~entry() {
  if (entry_id == 0) {
    std::clog << log_entry_id_zero_on_free;
  } else if (hub.valid()) {
    zel_word unread = 0;
    hub.dispatcher(control_message::free_entry, static_cast<zel_word>(entry_id), word(&unread));
  } else {
    std::clog << log_invalid_hub_on_free;
  }
}

elmora_chain::elmora_chain(bool create) {
  collect();
  if (hubs.empty() && create) create_elmora();
}

void elmora_chain::collect() {
  CONTAINER current;
  current.get_local();
  if (!current.valid()) return;
  // container follows the walk, so when no hub is found it ends on the topmost container, where
  // create_elmora then puts one. A hub with namespace "a" under a hub with none gives two hubs,
  // innermost first.
  for (;;) {
    container = current;
    FUNCTION hub;
    if (current.get_function(hub, elmora_plugin_name) && hub.valid()) {
      hubs.push_back(boost::shared_ptr<FUNCTION>(new FUNCTION(hub)));
      if (elmora_namespace(hub).empty()) return;
    }
    zelutil::parent_container(current);
    if (!current.valid()) return;
  }
}

void elmora_chain::create_elmora() {
  container.create_function(elmora_builtin_name);
  FUNCTION hub;
  if (!container.get_function(hub, elmora_plugin_name)) {
    std::clog << log_creation_failed;
    throw no_control_function();
  }
  // A hub that is found but not valid leaves the chain empty without throwing.
  if (!hub.valid()) return;
  GUI::container_editor_update(container);
  hubs.push_back(boost::shared_ptr<FUNCTION>(new FUNCTION(hub)));
}

std::string elmora_namespace(const FUNCTION& function) {
  const char* type = nullptr;
  if (!function.get_type(&type) || !type || std::string(type) != elmora_plugin_name) return "";
  // Bound once per plug-in file; a binding tried before any hub was loaded is tried again.
  static PLUGIN_PARAMETER record;
  if (!record.valid()) record.set_plugin_parameter(elmora_plugin_name, namespace_parameter);
  if (!function.get_params(record)) return "";
  const char* value = record.get_string();
  return value ? value : "";
}

std::string hub_default_field_id(const hub_list& hubs) {
  if (hubs.empty()) return "";
  const FUNCTION& hub = *hubs.front();
  CONTAINER own;
  own.get_local();
  field_name_answer name = nullptr;
  hub.dispatcher(control_message::default_field_name, static_cast<zel_word>(own.get_id()),
                 word(&name));
  // A null or empty name falls back to the hub's number, which is "1" if the hub leaves it
  // unchanged.
  if (name && *name) return name;
  field_number_answer number = 1;
  hub.dispatcher(control_message::default_field_number, 0, word(&number));
  return std::to_string(number);
}
