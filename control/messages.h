#pragma once
// The dispatcher protocol between control plug-ins and their hubs: the message ids and the
// records that travel with them. Control plug-ins and the hub include this one header, so both
// sides agree on every layout.
//
// A message carries a 32-bit id and two pointer-wide words (zel_word): the data word and the
// reply word. Unless a record says otherwise it lives in the sender's memory for the length of
// the call only; texts are NUL-terminated and owned by the sender. The records holding boost
// function objects tie sender and receiver to one compiler, one boost and one allocator: every
// plug-in of the suite is built together.
#include "sdk/zelapi.h"

#include <boost/any.hpp>
#include <boost/function.hpp>

#include <cstdint>

// Interfaces of the list model that the list records point at.
class field_entry;  // a list plug-in's list field, as its hubs see it
class row_element;  // a row hub's namespace of fields, as the list plug-in sees it

namespace control_message {

// data: create_entry_record*; reply: std::int32_t*, preset 0, receives the entry id (0 = refused).
constexpr int create_entry = 200506170;
// data: the entry id itself; reply: a word nobody reads.
constexpr int free_entry = 200303071;
// Older form of create_entry, accepted by the hub, never sent by the framework.
// data: the descriptor text (const char*); reply: std::int32_t*, receives the entry id.
constexpr int create_entry_old = 200303070;
// Sent by control plug-ins of an older protocol; the hub refuses them with a log line.
constexpr int old_protocol = 200311190;
// Default field id as text. data: the object id of the asker's container itself;
// reply: const char**, preset null; the hub may answer a text that it owns.
constexpr int default_field_name = 200312050;
// Default field id as a number, asked when default_field_name gave no text.
// data: 0; reply: std::uint32_t*, preset 1.
constexpr int default_field_number = 200311250;
// Bind a list field. data: bind_list_field_record*; reply: a word nobody reads.
constexpr int bind_list_field = 200604040;
// A hub inside a list row registers with the list plug-in above it.
// data: register_sublist_record*; reply: a word. The accepting list plug-in returns true.
constexpr int register_sublist = 200603150;
// A nested list's command passed upwards. data: list_command_record*; reply: passed on unchanged.
constexpr int list_command = 200611160;
// Set a named value in a control plug-in. data: set_named_value_record*; reply: const char**,
// preset null; a plug-in that refuses the value points it at a text of its own saying why,
// valid until its next message.
constexpr int set_named_value = 200402060;
// Run a hub command text. data: the command text (const char*); reply: not read.
constexpr int run_command = 200608160;
// A control plug-in refused the value that reached it: a hub that is setting a value just then
// reports the text in its `error`, so the control application learns what was not applied.
// data: the text (const char*), a whole error line; reply: not read.
constexpr int value_refused = 202612140;
// A plug-in refused, or had refused, a value after the request that brought it had ended (the
// scroll builds its elements on later fields, and an element's own hub may refuse their data):
// the hub reports the text in its `error` at once. data: the text, a whole error line; reply:
// not read.
constexpr int late_refusal = 202612150;
// Restore and remove the stored stop points of a hub; accepted, never sent in the suite.
constexpr int restore_stops = 200407070;
constexpr int remove_stops = 200407071;

}  // namespace control_message

// Answer shapes, written through the reply word.
typedef std::int32_t entry_id_answer;          // create_entry, create_entry_old
typedef const char* field_name_answer;         // default_field_name
typedef std::uint32_t field_number_answer;     // default_field_number

// Payload of control_message::create_entry.
struct create_entry_record {
  // The field descriptor, prefixed with the namespaces of the hubs nearer to the plug-in.
  const char* descriptor = "";
  // Host command the hub sends, without awaiting an answer, before it reads the field;
  // empty for none.
  const char* on_change_command = "";
  std::int32_t container_id = -1;  // object id of the control plug-in's own container
  // Holds the plug-in's own FUNCTION handle. The sender deletes it after the call, so a
  // receiver that keeps it copies it.
  boost::any* function = nullptr;
  const char* extra_text = "";
  bool outer = false;  // false for the innermost hub of the chain, true further out
};

// Payload of control_message::set_named_value.
struct set_named_value_record {
  const char* name = "";
  const char* value = "";
};

// Payload of control_message::list_command.
struct list_command_record {
  // The row hub's namespace, the same pointer it registered with register_sublist.
  row_element* sender = nullptr;
  const char* command = "";
  // The receiving hub records the command text under this id; a list binding passes it on.
  std::int32_t container_id = -1;
};

// Payload of control_message::register_sublist.
struct register_sublist_record {
  row_element* element = nullptr;  // the registering hub's namespace
  zel_word unused = 0;             // never read by the receiver
  // Empty when sent; the accepting list plug-in fills in how to take the registration back.
  boost::function<void()> unregister;
};

// Payload of control_message::bind_list_field.
struct bind_list_field_record {
  field_entry* list_field = nullptr;
  const char* name = "";  // namespace prefix followed by the field id
  std::int32_t container_id = -1;
  boost::any* function = nullptr;  // as in create_entry_record
  bool outer = false;              // always false
  // Empty when sent; the hub fills in how to take the list field down again.
  boost::function<void()> unbinder;
};
