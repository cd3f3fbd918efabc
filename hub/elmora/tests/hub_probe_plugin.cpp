// HubProbe: a test plug-in that speaks the hub's dispatcher protocol from the control side and
// from the list side, driven through its own parameters and push buttons.
//
// Control side: creates and frees one entry (descriptor, on-change command, extra text, holder
// kind and outer flag from its parameters), asks for default field ids, queues command texts.
// List side: binds a list field into the hub and accepts the registration of hubs in the rows
// below it, whose namespace it then drives through `op`. Everything it is told lands in its
// `calls` text.
#include "control/messages.h"
#include "control/registrar.h"
#include "control/list_field_interfaces.h"
#include "sdk/container.h"
#include "sdk/function.h"
#include "sdk/geometry.h"
#include "sdk/zelutil.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

// The values count up from 0 in the same order as the register_push_button loop in PLUGIN_INIT.
// That loop numbers ids from 0, so reordering either list would send buttons to the wrong case in
// PLUGIN_EXEC_ACTION.
enum button : int { create = 0, free_entry, bind_list, unbind_list, create_old, old_protocol,
                    ask_name, ask_number, queue };

// These slots are filled in PLUGIN_INIT. PLUGIN_CHANGED_CALLBACK compares their indexes against
// the parameter that changed.
parameter_slot user_data, descriptor, on_change, extra_text, holder, outer, list_name, op, out,
    calls, entry_id, note, free_on_change, trigger, queued, list_error, delete_hub;

// Every text parameter is registered with this limit, and append_call and set_out clip what they
// write to it.
constexpr int long_text = 65536;

// Appends a line to the calls text, cut to whatever still fits below long_text bytes; once the
// text is full, later lines are dropped.
void append_call(void* data, const std::string& line) {
  char* buffer = get_text(data, calls);
  size_t used = std::strlen(buffer);
  size_t n = std::min(line.size(), static_cast<size_t>(long_text) - used);
  std::memcpy(buffer + used, line.data(), n);
  buffer[used + n] = 0;
}

// Replaces the out text entirely, clipped to long_text bytes.
void set_out(void* data, const std::string& text) {
  char* buffer = get_text(data, out);
  size_t n = std::min(text.size(), static_cast<size_t>(long_text));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

// Deletes the first hub from the own container upwards.
void delete_nearest_hub() {
  // The walk starts at the probe's own container and climbs through parent_container until the
  // container becomes invalid. It deletes only the first Elmora function found, and does nothing
  // if there is none.
  CONTAINER c;
  c.get_local();
  FUNCTION hub;
  while (c.valid()) {
    if (c.get_function(hub, "Elmora") && hub.valid()) {
      c.delete_function("Elmora");
      return;
    }
    zelutil::parent_container(c);
  }
}

// The first hub from the own container upwards.
FUNCTION nearest_hub() {
  // Same upward walk as delete_nearest_hub. It returns an invalid FUNCTION when no hub exists,
  // which send_to_hub checks before dispatching.
  CONTAINER c;
  c.get_local();
  FUNCTION hub;
  while (c.valid()) {
    if (c.get_function(hub, "Elmora") && hub.valid()) return hub;
    zelutil::parent_container(c);
  }
  return FUNCTION();
}

FUNCTION own_function(void* data) {
  FUNCTION f;
  zelutil::get_local_function(data, f);
  return f;
}

class probe;

// The list field this probe binds into its hub.
class probe_list_field : public field_entry {
 public:
  // The list field the hub sees for this probe. Its schema declares a single list named "rows",
  // and every call the hub makes on it is logged to calls.
  explicit probe_list_field(void* data) : data_(data) {}
  void write_schema(std::ostream& o) override { o << "<field name=\"rows\" type=\"list\"/>"; }
  std::string get_value(const std::string& stored, std::string& context) override {
    append_call(data_, "get_value '" + stored + "' '" + context + "'\n");
    return "<entry/>";
  }
  void set_value(const std::string& xml, std::string&) override { append_call(data_, "set_value " + xml + "\n"); }
  // A command fails with the list_error parameter's text whenever that text is non-empty.
  // Otherwise it answers "did " followed by the command, so a test can steer both outcomes.
  std::string command(const std::string& command, std::string& error) override {
    append_call(data_, "command " + command + "\n");
    error = get_text_or_empty(data_, list_error);
    return error.empty() ? "did " + command : std::string();
  }

 private:
  void* data_;
};

// Per-instance state, created in PLUGIN_INIT_FUNCTION and reached through user_data. The
// destructor runs any unbinder still held, so the hub drops the list field when the instance goes.
class probe {
 public:
  explicit probe(void* data) : data(data), list_field(data) {}
  ~probe() {
    if (unbinder) unbinder();
  }
  void* data;
  probe_list_field list_field;
  boost::function<void()> unbinder;
  // Row elements in the order register_sublist delivered them; run_op acts on the first one only.
  std::vector<row_element*> rows;

  void run_op(const std::string& text);
};

probe* probe_of(void* data) { return get_pointer<probe>(data, user_data); }

// Reads "verb key rest", where rest is the remainder of the line with one leading blank removed.
// For example, "set size 5 km" gives key "size" and value "5 km". Without registered rows, out
// reads "no rows", and unknown verbs do nothing.
void probe::run_op(const std::string& text) {
  std::istringstream in(text);
  std::string verb, key;
  in >> verb;
  if (rows.empty()) return set_out(data, "no rows");
  row_element& row = *rows.front();
  std::string error, rest;
  if (verb == "names") {
    std::string all;
    for (const auto& n : row.field_names()) all += n + ";";
    return set_out(data, all);
  }
  in >> key;
  std::getline(in, rest);
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  if (verb == "get") return set_out(data, row.get_value(key));
  if (verb == "set") {
    row.set_value(key, rest, error);
    return set_out(data, "error '" + error + "'");
  }
  if (verb == "describe") {
    std::ostringstream o;
    row.describe_field(o, key);
    return set_out(data, o.str());
  }
  if (verb == "run") {
    std::string answer = row.run_request(key + (rest.empty() ? "" : " " + rest), error);
    return set_out(data, answer + "|" + error);
  }
  if (verb == "description") return set_out(data, row.description());
  // Any key other than "1" shows the row again; out is left unchanged.
  if (verb == "hide") return row.set_hidden(key == "1");
}

// Without a hub nothing is sent, so a reply keeps its initial value: entry id 0, a null name, or
// number 1.
void send_to_hub(void* data, int message, zel_word data_word, zel_word reply) {
  FUNCTION hub = nearest_hub();
  if (hub.valid()) hub.dispatcher(message, data_word, reply);
}

}  // namespace

extern "C" {

// Registers the parameters and the push buttons. The button ids come from the loop counter, which
// is what ties them to the button enum.
int PLUGIN_INIT() {
  plugin_registrar r;
  tkRegisterPlugin("HubProbe");
  tkRegisterPluginType(2);
  tkRegisterPluginFolder("Tools");
  user_data = r.register_user_data();
  auto text = [&r](const char* name) { return r.register_string(name, name, "", 64, long_text, ""); };
  descriptor = text("descriptor");
  on_change = text("on_change");
  extra_text = text("extra_text");
  // Chooses the holder sent with a created entry: the own function, the container's geometry, or a
  // plain int.
  holder = r.register_int("holder", "holder", 0, 0, 2);  // 0 FUNCTION, 1 GEOMETRY, 2 other
  outer = r.register_bool("outer", "outer", false);
  list_name = text("list_name");
  op = text("op");
  out = text("out");
  calls = text("calls");
  entry_id = r.register_int("entry_id", "entry_id", 0, -2147483647, 2147483647);
  note = text("note");
  free_on_change = text("free_on_change");
  trigger = text("trigger");
  queued = text("queued");
  list_error = text("list_error");
  delete_hub = text("delete_hub");
  int id = 0;
  for (const char* b : {"create", "free", "bind_list", "unbind_list", "create_old",
                        "old_protocol", "ask_name", "ask_number", "queue"})
    r.register_push_button(b, b, id++);
  return 1;
}

int PLUGIN_INIT_FUNCTION(void* data) {
  // One probe per instance. Cleanup deletes it and clears the pointer, so later callbacks stop at
  // their null check and return 0.
  set_pointer(data, user_data, new probe(data));
  return 1;
}

int PLUGIN_CLEANUP_FUNCTION(void* data) {
  delete probe_of(data);
  set_pointer<probe>(data, user_data, nullptr);
  return 1;
}

// Parameter changes drive actions the buttons cannot: running op, freeing the entry from inside a
// change, deleting the hub, and queuing a command.
int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  probe* p = probe_of(data);
  if (!p) return 0;
  if (index == op.index) p->run_op(get_text_or_empty(data, op));
  if (index == free_on_change.index) {
    send_to_hub(data, control_message::free_entry, get_int(data, entry_id), 0);
    append_call(data, "freed own entry\n");
  }
  if (index == delete_hub.index) delete_nearest_hub();
  if (index == trigger.index) {
    std::string text = get_text_or_empty(data, queued);
    // The text's buffer is valid only while send_to_hub runs, since text is destroyed at the end
    // of this block.
    send_to_hub(data, control_message::run_command, reinterpret_cast<zel_word>(text.c_str()), 0);
  }
  return 1;
}

int PLUGIN_EXEC_ACTION(void* data, int button) {
  probe* p = probe_of(data);
  if (!p) return 0;
  CONTAINER own;
  own.get_local();
  switch (button) {
    case create: {
      // The holder is heap-allocated for the record and deleted right after the dispatch returns.
      // The value 42 stands for a holder of neither expected kind.
      boost::any* function = new boost::any;
      if (get_int(data, holder) == 0) {
        *function = own_function(data);
      } else if (get_int(data, holder) == 1) {
        GEOMETRY g;
        g.get_from_container(own);
        *function = g;
      } else {
        *function = 42;
      }
      create_entry_record record;
      record.descriptor = get_text_or_empty(data, descriptor);
      record.on_change_command = get_text_or_empty(data, on_change);
      record.container_id = own.get_id();
      record.function = function;
      record.extra_text = get_text_or_empty(data, extra_text);
      record.outer = get_bool(data, outer);
      entry_id_answer id = 0;
      send_to_hub(data, control_message::create_entry, reinterpret_cast<zel_word>(&record),
                  reinterpret_cast<zel_word>(&id));
      delete function;
      set_int(data, entry_id, id);
      break;
    }
    case free_entry:
      send_to_hub(data, control_message::free_entry, get_int(data, entry_id), 0);
      break;
    case bind_list: {
      // The record, the name and the function all live only during the dispatch. The unbinder the
      // hub writes back into the record is kept on the probe for later.
      boost::any function = own_function(data);
      bind_list_field_record record;
      record.list_field = &p->list_field;
      std::string name = get_text_or_empty(data, list_name);
      record.name = name.c_str();
      record.container_id = own.get_id();
      record.function = &function;
      send_to_hub(data, control_message::bind_list_field, reinterpret_cast<zel_word>(&record), 0);
      p->unbinder = record.unbinder;
      break;
    }
    case unbind_list:
      // The unbinder is cleared after it runs, so neither this button nor the destructor runs it a
      // second time.
      if (p->unbinder) p->unbinder();
      p->unbinder.clear();
      break;
    case create_old: {
      entry_id_answer id = 0;
      send_to_hub(data, control_message::create_entry_old,
                  reinterpret_cast<zel_word>(get_text_or_empty(data, descriptor)),
                  reinterpret_cast<zel_word>(&id));
      set_int(data, entry_id, id);
      break;
    }
    case old_protocol:
      send_to_hub(data, control_message::old_protocol, 0, 0);
      break;
    case ask_name: {
      // answer starts null, so out reads "null" both when the hub gives no name and when there is
      // no hub.
      field_name_answer answer = nullptr;
      send_to_hub(data, control_message::default_field_name, own.get_id(),
                  reinterpret_cast<zel_word>(&answer));
      set_out(data, answer ? std::string("text ") + answer : "null");
      break;
    }
    case ask_number: {
      field_number_answer answer = 1;
      send_to_hub(data, control_message::default_field_number, 0,
                  reinterpret_cast<zel_word>(&answer));
      set_out(data, std::to_string(answer));
      break;
    }
    case queue:
      send_to_hub(data, control_message::run_command,
                  reinterpret_cast<zel_word>(get_text_or_empty(data, queued)), 0);
      break;
  }
  return 1;
}

int PLUGIN_DISPATCHER_CALLBACK(void* data, int message, zel_word data_word, zel_word) {
  probe* p = probe_of(data);
  if (!p) return 0;
  switch (message) {
    case control_message::set_named_value: {
      // With note set to "free when named", the probe frees its own entry before logging name and
      // value. This lets a test see how the hub copes with an entry freed during its own delivery.
      auto* record = reinterpret_cast<const set_named_value_record*>(data_word);
      // Takes its entry down before it reads the name, as a control that rebinds on a value.
      if (get_text_or_empty(data, note) == std::string("free when named"))
        send_to_hub(data, control_message::free_entry, get_int(data, entry_id), 0);
      append_call(data, std::string("named ") + record->name + "=" + record->value + "\n");
      return 1;
    }
    case control_message::register_sublist: {
      auto* record = reinterpret_cast<register_sublist_record*>(data_word);
      row_element* row = record->element;
      p->rows.push_back(row);
      // The unregister callback removes every occurrence of this row and logs "unregistered". It
      // captures the probe pointer, so it must run while the probe still exists.
      record->unregister = [p, row] {
        p->rows.erase(std::remove(p->rows.begin(), p->rows.end(), row), p->rows.end());
        append_call(p->data, "unregistered\n");
      };
      append_call(data, "registered " + std::to_string(p->rows.size()) + "\n");
      return 1;
    }
    case control_message::list_command: {
      auto* record = reinterpret_cast<const list_command_record*>(data_word);
      append_call(data, std::string("list_command ") + record->command + " #" +
                            std::to_string(record->container_id) + "\n");
      return 1;
    }
    // Messages the probe does not handle return 0.
    default:
      return 0;
  }
}

}  // extern "C"
