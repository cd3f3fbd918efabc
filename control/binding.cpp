#include "control/binding.h"

#include "control/field_descriptor.h"
#include "control/messages.h"
#include "control/registrar.h"
#include "sdk/command_gate.h"
#include "sdk/container.h"
#include "sdk/system.h"
#include "sdk/utf8.h"
#include "sdk/zelutil.h"

#include <cstring>
#include <iostream>
#include <memory>

namespace {

constexpr char field_id_refused_head[] = ": field id \"";
constexpr char field_id_refused_tail[] = "\" refused: a field id must not hold \":\".";
constexpr char namespace_refused_head[] = ": hub namespace \"";
constexpr char namespace_refused_tail[] = "\" refused: a namespace must not hold \":\".";

void send_rebuild_command() { GUI::send_command(gui_rebuild_elmora_list); }

// Owns one entry for the unbinder that frees it; copies of the unbinder share it.
struct entry_unbinder {
  std::shared_ptr<std::unique_ptr<entry>> owned;
  void operator()() const { owned->reset(); }
};

}  // namespace

generic_binding_base::~generic_binding_base() {
  try {
    unbind_all();
  } catch (...) {
    // A destructor has nowhere to report; the entries are gone from this side either way.
  }
}

void generic_binding_base::unbind_all() {
  // Taken out first, so that an unbinder that reaches this binding again finds nothing to do.
  std::vector<unbinder> todo;
  todo.swap(unbinders);
  for (auto& u : todo)
    if (u) u();
  send_rebuild_command();
}

void generic_binding_base::add_field(const std::string& descriptor,
                                     const std::string& on_change_command,
                                     const std::string& extra_text) {
  // The field id is the descriptor's first field: a ":" in it would make the rest of the id the
  // field's location, so that setting the field writes into another object.
  const std::string field_id = get_text_or_empty(data, control_slots::field_id);
  if (field_id.find(':') != std::string::npos &&
      descriptor.compare(0, field_id.size(), field_id) == 0) {
    GUI::send_error_msg((control_plugin_name() + field_id_refused_head + field_id +
                         field_id_refused_tail)
                            .c_str());
    return;
  }
  if (namespace_refused()) return;
  const std::string prepared =
      prepare_descriptor(descriptor, get_text_or_empty(data, control_slots::description),
                         get_bool(data, control_slots::expert_mode));
  CONTAINER own;
  own.get_local();
  std::string prefix;
  bool outer = false;
  // The hubs may change the chain while they handle a message; walk a copy.
  const hub_list chain = hubs;
  for (const auto& hub : chain) {
    auto owned = std::make_shared<std::unique_ptr<entry>>();
    *owned = std::make_unique<entry>(*hub, prefix + prepared, on_change_command, own,
                                     std::make_unique<boost::any>(get_function_any()),
                                     extra_text, outer);
    unbinders.push_back(entry_unbinder{owned});
    prefix = elmora_namespace(*hub) + prefix;
    outer = true;
  }
  send_rebuild_command();
}

boost::any generic_binding_base::get_function_any() { return boost::any(); }

void report_refused_value(const hub_list& hubs, const std::string& text) {
  std::clog << text;
  tell_hubs_of_refusal(hubs, text);
}

void tell_hubs_of_refusal(const hub_list& hubs, const std::string& text) {
  const hub_list chain = hubs;
  for (const auto& hub : chain) {
    zel_word unread = 0;
    hub->dispatcher(control_message::value_refused, reinterpret_cast<zel_word>(text.c_str()),
                    reinterpret_cast<zel_word>(&unread));
  }
}

bool generic_binding_base::namespace_refused() {
  // The outermost hub's namespace prefixes nothing.
  for (std::size_t i = 0; i + 1 < hubs.size(); ++i) {
    const std::string name_space = elmora_namespace(*hubs[i]);
    if (name_space.find(':') == std::string::npos) continue;
    GUI::send_error_msg((control_plugin_name() + namespace_refused_head + name_space +
                         namespace_refused_tail)
                            .c_str());
    return true;
  }
  return false;
}

void generic_binding_base::rebind(void* block) {
  data = block;
  unbind_all();
  hub_list previous;
  try {
    elmora_chain chain(may_create_hub);
    previous.swap(hubs);
    hubs.swap(chain.hubs);
    resolve_function();
    rebuild_fields();
  } catch (const no_control_function&) {
    // The instance stays without entries until the next rebind.
  }
  send_rebuild_command();
}

void binding_base::resolve_function() {
  if (!function.valid()) zelutil::get_local_function(data, function);
}

boost::any binding_base::get_function_any() { return boost::any(function); }

bool binding_base::dispatch(int message, zel_word message_data, zel_word reply) {
  if (message != control_message::set_named_value) return false;
  const auto* record = reinterpret_cast<const set_named_value_record*>(message_data);
  if (!record) return false;
  value_refusal.clear();
  zelutil::take_command_refusal();
  set_named_value(record->name, record->value);
  if (value_refusal.empty()) value_refusal = zelutil::take_command_refusal();
  if (reply && !value_refusal.empty())
    *reinterpret_cast<const char**>(reply) = value_refusal.c_str();
  return true;
}

void write_host_text(char* buffer, const std::string& text, std::size_t max_length) {
  const std::size_t n = utf8::whole_characters(text.data(), text.size(), max_length);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

void binding_base::set_default_parameters() {
  if (!function.valid()) zelutil::get_local_function(data, function);
  if (defaults_set || !function.valid()) return;
  defaults_set = true;

  char* field_id = get_text(data, control_slots::field_id);
  if (!field_id || !*field_id) {
    const std::string id = hub_default_field_id(hubs);
    // A null text has no buffer to write into: the field id stays empty.
    if (field_id) write_host_text(field_id, id, control_names::field_id_max_length);
    on_field_id_defaulted();
  }
  char* description = get_text(data, control_slots::description);
  if (!description || !*description) {
    CONTAINER own;
    own.get_local();
    try {
      const std::string name = zelutil::get_container_name(own);
      if (description) write_host_text(description, name, control_names::description_max_length);
    } catch (const zelutil::name_lookup_failure&) {
      // A container without a name leaves the description empty.
    }
  }
}
