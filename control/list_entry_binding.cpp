/*
 * Keeps the list binding's registry of row hubs and binds its list entry into every hub of the
 * chain. Row hubs register through register_sublist messages; each change reaches the list entry
 * as its listener, so the entry's rows follow the registered hubs. bind_fields sends each hub a
 * bind_list_field record and collects the unbinder the hub hands back, which release_list calls
 * while the entry still lives. A registered row hub's list commands are rewritten with the field
 * id and its row position and passed to the innermost hub.
 */
#include "control/list_entry_binding.h"

#include "control/list_parameters.h"
#include "control/messages.h"
#include "control/registrar.h"
#include "sdk/container.h"
#include "sdk/zelapi.h"

#include <algorithm>
#include <iostream>
#include <memory>

namespace {
constexpr char log_no_container_head[] = "ERROR: ";
constexpr char log_no_container_tail[] = ": no valid container found.\n";
constexpr char log_no_unbinder[] = "warning: no unbind function after field bind\n";
constexpr char log_invalid_hub[] = "Not valid function for entry\n";
constexpr char with_word[] = "WITH";
constexpr char index_word[] = "INDEX";

// Pointers travel through the dispatcher as zel_word arguments.
template <typename T>
zel_word word(T* p) {
  return reinterpret_cast<zel_word>(p);
}
}  // namespace

// ---- list_registry ----

void list_registry::add(row_element* element) {
  // A duplicate registration is ignored; add tells nobody, and register_row tells the listener
  // afterwards.
  if (position(element) < 0) elements.push_back(element);
}

void list_registry::remove(row_element* element) {
  auto it = std::find(elements.begin(), elements.end(), element);
  // Removing a hub that is not registered changes nothing and tells nobody.
  if (it == elements.end()) return;
  elements.erase(it);
  tell();
}

void list_registry::tell() {
  // The listener may make host calls that register or remove row hubs: it gets a copy.
  if (listener) listener->namespaces_changed(std::vector<row_element*>(elements));
}

int list_registry::position(const row_element* element) const {
  auto it = std::find(elements.begin(), elements.end(), element);
  // Answers -1 for a hub that never registered; pass_list_command refuses such senders.
  return it == elements.end() ? -1 : static_cast<int>(it - elements.begin());
}

// ---- list_entry_binding ----

list_entry_binding::list_entry_binding() : registry(std::make_shared<list_registry>()) {}

list_entry_binding::~list_entry_binding() { release_list(); }

void list_entry_binding::release_list() {
  // Cleared first, so that a row hub removed while unbinding no longer reaches the list entry.
  registry->listener = nullptr;
  // The unbinders go now, while the list entry they point the hubs at still lives; the base's
  // destructor then finds none left.
  if (!unbinders.empty()) unbind_all();
}

void list_entry_binding::rebuild_fields() {
  CONTAINER own;
  own.get_local();
  // Without a valid local container nothing is bound; the failure is only logged.
  if (!own.valid()) {
    std::clog << log_no_container_head << plugin_name() << log_no_container_tail;
    return;
  }
  bind_fields();
}

void list_entry_binding::bind_fields() {
  list_entry& entry = get_list_entry();
  entry.bind(data);
  // The entry becomes the listener and at once gets the rows registered so far.
  registry->listener = &entry;
  registry->tell();

  if (namespace_refused()) return;
  CONTAINER own;
  own.get_local();
  const std::string field_id = get_text_or_empty(data, control_slots::field_id);
  bind_list_field_record& record = entry.record;
  std::string prefix;
  // The hubs may change the chain while they handle the message; walk a copy.
  const hub_list chain = hubs;
  for (const auto& hub : chain) {
    if (!hub->valid()) {
      std::clog << log_invalid_hub;
      continue;
    }
    // Each hub gets a holder of its own, which it copies; it goes right after the send.
    const auto holder = std::make_unique<boost::any>(get_function_any());
    // The chain runs innermost first, so each hub sees the field id behind the namespaces of the
    // hubs inside it: with field id "id", hubs A, B, C get "id", ns(A)+"id" and ns(B)+ns(A)+"id".
    const std::string name = prefix + field_id;
    record.list_field = &entry;
    record.name = name.c_str();
    record.container_id = own.get_id();
    record.function = holder.get();
    record.outer = false;
    // Cleared before every send: a hub that fills in nothing must not hand back the previous
    // hub's unbinder, which would then be called twice.
    record.unbinder.clear();
    zel_word unread = 0;
    hub->dispatcher(control_message::bind_list_field, word(&record), word(&unread));
    unbinder taken;
    taken.swap(record.unbinder);
    // The holder and name die at the end of this pass; the record must not keep pointing at them.
    record.function = nullptr;
    record.name = "";
    if (taken)
      unbinders.push_back(taken);
    else
      std::clog << log_no_unbinder;
    prefix = elmora_namespace(*hub) + prefix;
  }
}

void list_entry_binding::exec_action(int button) {
  list_entry& entry = get_list_entry();
  switch (button) {
    // Refresh rebinds only once the binding has its data block.
    case list_actions::refresh:
      if (data) rebind(data);
      break;
    case list_actions::set_row_count:
      // The count requested is the one held in the exposed_count slot; set_row_count clamps it.
      if (entry.bound()) entry.set_row_count(held_count(data, list_slots::exposed_count));
      break;
    case list_actions::sync_min_count:
      entry.minimum.sync();
      break;
    case list_actions::sync_max_count:
      entry.maximum.sync();
      break;
    default:
      break;
  }
}

void list_entry_binding::gui_status() {
  if (!data) return;
  using namespace list_slots;
  const bool mutable_rows = get_bool(data, mutable_count);
  // The min and max switches show only for a mutable count, and each count only when its custom
  // switch is also set.
  tkSendGuiParameterShow(list_names::exposed_count, get_bool(data, custom_exposed_count));
  tkSendGuiParameterShow(list_names::custom_min_count, mutable_rows);
  tkSendGuiParameterShow(list_names::custom_max_count, mutable_rows);
  tkSendGuiParameterShow(list_names::min_count, mutable_rows && get_bool(data, custom_min_count));
  tkSendGuiParameterShow(list_names::max_count, mutable_rows && get_bool(data, custom_max_count));
}

bool list_entry_binding::dispatch(int message, zel_word message_data, zel_word reply) {
  switch (message) {
    case control_message::register_sublist:
      return register_row(message_data);
    case control_message::list_command:
      return pass_list_command(message_data, reply);
    default:
      return binding_base::dispatch(message, message_data, reply);
  }
}

bool list_entry_binding::register_row(zel_word message_data) {
  auto* record = reinterpret_cast<register_sublist_record*>(message_data);
  // A record without an element is refused, answering false.
  if (!record || !record->element) return false;
  row_element* element = record->element;
  registry->add(element);
  const std::shared_ptr<list_registry> shared = registry;
  // The unregister call holds the registry, not the binding, so a row hub can still unregister
  // after the binding is gone.
  record->unregister = [shared, element] { shared->remove(element); };
  registry->tell();
  return true;
}

bool list_entry_binding::pass_list_command(zel_word message_data, zel_word reply) {
  const auto* record = reinterpret_cast<const list_command_record*>(message_data);
  if (!record) return false;
  const int n = registry->position(record->sender);
  if (n < 0 || !data) return false;
  // Field id "rows", sender at position 2 and command "X" give "WITH rows INDEX 2 X".
  const std::string command = std::string(with_word) + " " +
                              get_text_or_empty(data, control_slots::field_id) + " " +
                              index_word + " " + std::to_string(n) + " " +
                              (record->command ? record->command : "");
  // A copy goes on: the sender's record keeps pointing at its own text.
  list_command_record forwarded = *record;
  forwarded.command = command.c_str();
  // With no valid innermost hub the command is dropped, yet the message still counts as handled.
  if (!hubs.empty() && hubs.front()->valid())
    hubs.front()->dispatcher(control_message::list_command, word(&forwarded), reply);
  return true;
}
