/*
 * Implements one hub instance on top of the host. Control plug-ins reach it by dispatcher messages
 * that create, free and name field entries. Each entry or bound list field goes into the field
 * registry, with limits taken from the host parameter its value ends in. Names reported for
 * containers are kept in the registry and, when an enclosing list plug-in accepted the hub at
 * construction, also forwarded to it as list commands. Sweeps and adoption make control plug-ins
 * register again by setting their field_id to its own value through a host query. The namespace
 * methods give a list plug-in the live entries through the same apply path that requests use.
 */
#include "hub/elmora/redirector.h"

#include "hub/elmora/control_plugin_names.h"
#include "hub/elmora/elmora_parameters.h"
#include "hub/elmora/elmora_texts.h"
#include "hub/elmora/entries_text.h"
#include "hub/elmora/reentry_guard.h"

#include "control/xml_writer.h"
#include "sdk/geometry.h"
#include "sdk/plugin_parameter.h"
#include "sdk/zelutil.h"

#include <algorithm>
#include <iostream>
#include <map>

namespace elmora {

namespace {
// How many function plug-ins of one container the hub looks at.
constexpr int functions_per_container = 16;
// How many the hub looks through for its own instance.
constexpr int own_function_search = 64;

// Bytes the text parameter of a plug-in holds, as the host registered it; -1 when it names no
// text parameter. Sizes are fixed at registration, so each is asked once per process.
long parameter_size(const std::string& plugin, const std::string& parameter) {
  // Keyed by plug-in and parameter joined with "*". Only valid records are cached, and a non-text
  // parameter is cached as -1 too.
  static std::map<std::string, long> known;
  const std::string name = plugin + "*" + parameter;
  auto it = known.find(name);
  if (it != known.end()) return it->second;
  PLUGIN_PARAMETER record(plugin.c_str(), parameter.c_str());
  if (!record.valid()) return -1;  // not loaded yet: asked again next time
  const bool text = record.data_type() == ZEL_TYPE_STRING || record.data_type() == ZEL_TYPE_FILE;
  // Only string and file parameters with a positive registered length give a size; anything else
  // gives -1, the same as an unknown parameter.
  const long size = text && record.string_length() > 0 ? record.string_length() : -1;
  known.emplace(name, size);
  return size;
}

// The host's text ("<container>*GEOM*TEXT"), kept in the text geometry's parameter.
constexpr char geometry_text[] = "*GEOM*TEXT";
constexpr char text_geometry[] = "Text";
constexpr char text_parameter[] = "text";

// What the text a field's value ends in adds to its limits: the size it holds (a value longer
// would be cut, inside a character or not) and whether the control extrapolates. A value a
// control takes by name ends in a plug-in's parameter only as the control makes it; one that
// ends in the host's text is written there as it is.
void hold_to_parameter(const std::string& location, bool by_name, field_limits& limits) {
  std::string plugin, parameter;
  // A location naming a function plug-in's parameter is held to that parameter's size, unless the
  // control takes the value by name and so makes the stored text itself.
  if (function_parameter(location, plugin, parameter)) {
    if (!by_name) limits.size = parameter_size(plugin, parameter);
    limits.extrapolates = extrapolating_parameter(plugin, parameter);
  } else if (location.size() >= sizeof geometry_text - 1 &&
             location.compare(location.size() - (sizeof geometry_text - 1), std::string::npos,
                              geometry_text) == 0) {
    // Reached only when the location ends in "*GEOM*TEXT" (sizeof less one drops the terminator).
    // Any other location leaves the limits untouched.
    limits.size = parameter_size(text_geometry, text_parameter);
  }
}

// Used to drop kept names of containers the host can no longer resolve by object id.
bool container_exists(std::int32_t container_id) {
  CONTAINER c;
  c.get_by_object_id(container_id);
  return c.valid() != 0;
}

// The process-wide answer to 200312050: valid until the next such question.
std::string& field_name_answer_text() {
  // One buffer for the whole process, because the answer hands out its c_str. Each
  // default_field_name question overwrites it, so callers must copy the name before asking again.
  static std::string text;
  return text;
}
}  // namespace

redirector::redirector(void* data, const CONTAINER& own_container)
    : zel_redirector(own_container), data_(data) {
  // Registration runs in the constructor, so parent_list_function_ is set before store_result
  // first forwards a name.
  register_with_list();
}

redirector::~redirector() {
  queued_commands_.clear();
  pending_results_.clear();
  // unregister is set only when a list plug-in accepted the registration. Exceptions are swallowed
  // because a destructor must not throw.
  if (list_registration_.unregister) {
    try {
      list_registration_.unregister();
    } catch (...) {  // the hub goes anyway; the list plug-in reports its own failures
    }
  }
}

// ---- the control plug-ins' protocol ----

bool redirector::handle_protocol_message(int message, zel_word data, zel_word reply) {
  // data and reply are reinterpreted as each message's record and answer type. A null data or
  // reply skips that part, but the message still counts as handled.
  switch (message) {
    case control_message::create_entry: {
      auto* record = reinterpret_cast<const create_entry_record*>(data);
      // A null record answers id 0, the same as a descriptor that fails to parse.
      std::int32_t id = 0;
      if (record)
        id = create_entry(record->descriptor, record->on_change_command, record->container_id,
                          record->function, record->extra_text, record->outer);
      if (reply) *reinterpret_cast<entry_id_answer*>(reply) = id;
      return true;
    }
    case control_message::create_entry_old: {
      // The old form carries only the descriptor, so the entry gets no command, container 0, no
      // handle and no extra text.
      std::int32_t id =
          create_entry(reinterpret_cast<const char*>(data), nullptr, 0, nullptr, nullptr, false);
      if (reply) *reinterpret_cast<entry_id_answer*>(reply) = id;
      return true;
    }
    case control_message::free_entry:
      free_entry(static_cast<std::int32_t>(data));
      return true;
    case control_message::old_protocol:
      std::clog << texts::old_control_plugin;
      return true;
    case control_message::default_field_name: {
      auto it = fields.names.find(static_cast<std::int32_t>(data));
      std::string& answer = field_name_answer_text();
      // An unknown container id answers an empty text.
      answer = it == fields.names.end() ? std::string() : it->second;
      if (reply) *reinterpret_cast<field_name_answer*>(reply) = answer.c_str();
      return true;
    }
    case control_message::default_field_number:
      if (reply) *reinterpret_cast<field_number_answer*>(reply) = fields.next_free_number();
      return true;
    case control_message::bind_list_field:
      if (data) bind_list_field(*reinterpret_cast<bind_list_field_record*>(data));
      return true;
    case control_message::list_command: {
      auto* record = reinterpret_cast<const list_command_record*>(data);
      if (record) {
        // The command text becomes the container's kept name (also passed upward). Then names of
        // containers that no longer exist are dropped.
        store_result(record->container_id, record->command ? record->command : "");
        fields.forget_deleted_names(container_exists);
      }
      return true;
    }
    case control_message::value_refused:
      // A refusal is kept only while a field command sets values. Late refusals are written as
      // errors instead.
      if (data && setting_values_ > 0) refusal_ = reinterpret_cast<const char*>(data);
      return true;
    case control_message::late_refusal:
      if (data) write_error(reinterpret_cast<const char*>(data));
      return true;
    default:
      return false;
  }
}

std::int32_t redirector::create_entry(const char* descriptor, const char* on_change_command,
                                      std::int32_t container_id, const boost::any* function,
                                      const char* extra_text, bool outer) {
  reentry_guard guard(current_operation, texts::op_create_entry, std::clog);
  entry_line line;
  // A null or unparsable descriptor creates nothing and answers 0.
  if (!descriptor || !parse_entry_line(descriptor, line)) return 0;
  fields.forget_gone_names();
  store_result(container_id, line.key);
  property entry;
  entry.container_id = container_id;
  if (on_change_command) entry.on_change_command = on_change_command;
  if (function) entry.function = *function;
  if (extra_text) entry.extra_text = extra_text;
  entry.outer = outer;
  // Limits are filled in before the entry is moved into the registry. They depend on the location
  // and on whether the value goes by name.
  hold_to_parameter(line.location, !entry.extra_text.empty(), entry.limits);
  std::string key;
  const std::int32_t id = fields.create_entry(descriptor, std::move(entry), key);
  // Storage grows only when the registry took the entry (nonzero id).
  if (id) grow_listing_storage();
  return id;
}

void redirector::grow_listing_storage() {
  const live_listing& live = fields.live->listing();
  // Grown by half again each time, so that the growing costs a constant share per entry.
  const std::size_t slices = live.slices() + 1;
  // Example: with 10 live slices, slices is 11, and capacity is raised to 16 only when it is below
  // 11. The listing is left alone while lent.
  if (!listing_lent_ && listing_.capacity() < slices) listing_.reserve(slices + slices / 2);
  pending_results_.reserve(slices, slices + slices / 2);
  // While the piece is lent, its storage stays as it is; the slices above still grow.
  if (piece_lent_) return;
  const std::size_t listing_bytes =
      std::max(fields.static_listing()->size() + live.bytes(), fields.remap_listing()->size());
  const std::size_t least = std::min(listing_bytes, result_chunk_size);
  // The piece needs the larger of static plus live listing and the remap listing, capped at one
  // chunk. For 3000 listing bytes and a 4096-byte chunk, it reserves at least 3000 and aims at
  // min(4500, 4096) = 4096.
  reserve_written(piece_, least, std::min(least + least / 2, result_chunk_size));
}

void redirector::free_entry(std::int32_t entry_id) {
  reentry_guard guard(current_operation, texts::op_free_entry, std::clog);
  // An id the live table does not free is logged as unsigned and otherwise ignored.
  if (!fields.live->free(entry_id))
    std::clog << texts::invalid_entry_id << static_cast<std::uint32_t>(entry_id) << "\n";
  fields.forget_gone_names();
}

void redirector::bind_list_field(bind_list_field_record& record) {
  reentry_guard guard(current_operation, texts::op_create_entry, std::clog);
  std::string name = record.name ? record.name : "";
  fields.forget_gone_names();
  store_result(record.container_id, name);
  property entry;
  entry.container_id = record.container_id;
  // A list field's location is "#" and the list plug-in's container id; it gets no details or size
  // limit.
  entry.location = "#" + std::to_string(record.container_id);
  entry.list_field = record.list_field;
  if (record.function) entry.function = *record.function;
  entry.outer = record.outer;
  // The unbinder goes back through the caller's record, so the list plug-in can undo the binding
  // itself.
  record.unbinder = fields.bind_list_field(name, std::move(entry));
  grow_listing_storage();
}

void redirector::store_result(std::int32_t container_id, const std::string& text) {
  redirector_base::store_result(container_id, text);
  // Without an accepting list plug-in above, the name is only kept.
  if (!parent_list_function_.valid()) return;
  std::string command = std::string(texts::verb_with) + " " + text;
  list_command_record record;
  record.sender = static_cast<row_element*>(this);
  record.command = command.c_str();
  record.container_id = container_id;
  // record and command live in this frame, so the list plug-in must use them during the call.
  parent_list_function_.dispatcher(control_message::list_command,
                                   reinterpret_cast<zel_word>(&record), 0);
}

void redirector::register_with_list() {
  list_registration_.element = static_cast<row_element*>(this);
  CONTAINER c = own_container();
  zelutil::parent_container(c);
  // Walks up from the hub container's parent, offering the registration to each container's
  // function plug-ins. The first that fills in unregister becomes the parent, and the walk stops
  // there or at the top.
  while (c.valid() && !list_registration_.unregister) {
    FUNCTION functions[functions_per_container];
    if (c.get_function_plugins(functions, functions_per_container)) {
      for (const FUNCTION& f : functions) {
        // The first invalid handle is taken as the end of the container's plug-ins.
        if (!f.valid()) break;
        zel_word reply = 0;
        f.dispatcher(control_message::register_sublist,
                     reinterpret_cast<zel_word>(&list_registration_),
                     reinterpret_cast<zel_word>(&reply));
        if (list_registration_.unregister) {
          parent_list_function_ = f;
          break;
        }
      }
    }
    if (!list_registration_.unregister) zelutil::parent_container(c);
  }
}

// Setting a control plug-in's field_id to its own value makes it rebind, so that it creates
// its entries in this hub, which may have come after it.
void redirector::sweep() {
  // Marked before any query is sent, so the sweep runs only once.
  sweep_done_ = true;
  FUNCTION functions[functions_per_container];
  if (!own_container().get_function_plugins(functions, functions_per_container)) return;
  const std::string reference = zelutil::object_reference(own_container());
  for (const FUNCTION& f : functions) {
    if (!f.valid()) break;
    register_again(f, reference);
  }
}

void redirector::register_again(const FUNCTION& control, const std::string& container_reference) {
  const char* type = nullptr;
  if (!control.valid() || !control.get_type(&type)) return;
  std::string name = type ? type : "";
  // Handles without a type, or of a type that is not a control plug-in, are skipped.
  if (!is_control_plugin(name)) return;
  PLUGIN_PARAMETER field_id(name.c_str(), "field_id");
  if (!field_id.valid()) return;
  control.get_params(field_id);
  const char* value = field_id.get_string();
  // A null value is sent as an empty one.
  zelutil::send_query(container_reference + "*FUNCTION*" + name + "*field_id SET " +
                      (value ? value : ""));
}

namespace {
// The value of field_id of a plug-in that still exists, and the path of the plug-in from its
// container: "*FUNCTION*" and its name, or "*GEOM" for a container's geometry; false when it
// has gone.
template <typename Handle>
bool field_owner(const Handle& h, bool geometry, std::string& path, std::string& value) {
  const char* type = nullptr;
  // An invalid handle, a missing type or an unreadable field_id all count as the plug-in having
  // gone.
  if (!h.valid() || !h.get_type(&type) || !type) return false;
  PLUGIN_PARAMETER field_id(type, "field_id");
  if (!field_id.valid() || !h.get_params(field_id)) return false;
  const char* text = field_id.get_string();
  path = geometry ? std::string("*GEOM") : std::string("*FUNCTION*") + type;
  value = text ? text : "";
  return true;
}
}  // namespace

void redirector::adopt_controls_of(const redirector& leaving) {
  // emplace keeps this hub's record when both hubs know the same id.
  for (const auto& [id, plugin] : leaving.adopted_) adopted_.emplace(id, plugin);
  for (const auto& [key, entry] : leaving.fields.live->entries()) {
    int id = -1;
    if (const FUNCTION* f = boost::any_cast<FUNCTION>(&entry.function))
      id = f->get_id();
    else if (const GEOMETRY* g = boost::any_cast<GEOMETRY>(&entry.function))
      id = g->get_id();
    // Only entries with a FUNCTION or GEOMETRY handle and a container are adopted; any other
    // handle leaves id at -1.
    if (id >= 0 && entry.container_id >= 0)
      adopted_.emplace(id, adopted_plugin{entry.function, entry.container_id});
  }
}

void redirector::register_adopted() {
  std::map<int, adopted_plugin> plugins;
  // Swapped out first, so each plug-in registers again once, and adoptions made during the queries
  // wait for the next call.
  plugins.swap(adopted_);
  for (const auto& [id, plugin] : plugins) {
    std::string path, value;
    const FUNCTION* f = boost::any_cast<FUNCTION>(&plugin.handle);
    const GEOMETRY* g = boost::any_cast<GEOMETRY>(&plugin.handle);
    // A GEOMETRY handle is addressed as its container's geometry. A handle of neither kind, or a
    // plug-in that has gone, sends no query.
    if (f ? field_owner(*f, false, path, value) : g && field_owner(*g, true, path, value))
      zelutil::send_query("#" + std::to_string(plugin.container_id) + path + "*field_id SET " +
                          value);
  }
}

std::string redirector::name_space() const { return get_text_or_empty(data_, slots::name_space); }

FUNCTION redirector::own_function() {
  // A valid instance is cached; the search runs again only while none is kept.
  if (own_function_.valid()) return own_function_;
  FUNCTION functions[own_function_search];
  // Reset first, so a failed search leaves the cache invalid.
  own_function_ = FUNCTION();
  if (!own_container().get_function_plugins(functions, own_function_search)) return own_function_;
  for (const FUNCTION& f : functions) {
    if (!f.valid()) break;
    void* block = nullptr;
    if (f.get_dataptr(&block) && block == data_) {
      own_function_ = f;
      break;
    }
  }
  return own_function_;
}

// ---- parameters ----

void redirector::read_entries() {
  parse_entries(get_text_or_empty(data_, slots::entries), fields.static_entries);
  for (auto& [key, entry] : fields.static_entries) {
    hold_to_parameter(entry.location, false, entry.limits);
    // Each static entry's details get the size it is held to, so descriptions show it.
    entry.details = details_with_size(entry.details, entry.limits.size);
  }
  fields.list_tables();
  grow_listing_storage();
}

void redirector::read_map() {
  parse_entries(get_text_or_empty(data_, slots::map), fields.remap);
  fields.list_tables();
  grow_listing_storage();
}

void redirector::read_remap() { remap_on = get_bool(data_, slots::remap); }

void redirector::read_description() { description_ = get_text_or_empty(data_, slots::description); }

// ---- the namespace ----

void redirector::set_value(const std::string& key, const std::string& value, std::string& error) {
  std::string result;
  // Only live entries are set (statics false) and the answer is dropped; only the error reaches
  // the caller.
  apply(key, std::string(texts::command_set) + value, handler::on, result, error, false);
}

std::string redirector::get_value(const std::string& key) {
  // A key without a live entry leaves no_such_field_value. Each live entry's answer replaces the
  // last one.
  std::string result = no_such_field_value, error;
  apply(key, std::string(texts::command_get), handler::on, result, error, false);
  return result;
}

std::vector<std::string> redirector::field_names() {
  std::vector<std::string> names;
  // A key appears once for each of its entries.
  for (const auto& [key, entry] : fields.live->entries()) names.push_back(key);
  return names;
}

void redirector::describe_field(std::ostream& out, const std::string& key) {
  auto it = fields.live->entries().find(key);
  if (it == fields.live->entries().end()) return;
  static const char* const attributes[] = {"type", "min", "max", "charlimit", "description"};
  xml_writer writer(out);
  writer.start_element("field");
  writer.attribute("name");
  writer.text(key);
  const std::string& details = it->second.details;
  size_t start = 0;
  for (const char* attribute : attributes) {
    // Example: "int:0:10::Speed" gives type int, min 0, max 10, no charlimit (the piece is empty)
    // and description Speed. With no ':' left, start moves past the end, and any sixth piece is
    // ignored.
    if (start > details.size()) break;
    size_t end = details.find(':', start);
    std::string piece = details.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!piece.empty()) {
      writer.attribute(attribute);
      writer.text(piece);
    }
    start = end == std::string::npos ? details.size() + 1 : end + 1;
  }
  writer.end_element("field");
}

std::string redirector::run_request(const std::string& request, std::string& error) {
  std::string result;
  // An empty text unless interpret reports an answer.
  return interpret(request, result, error) ? result : std::string();
}

void redirector::set_hidden(bool hidden) { own_container().set_active(hidden ? 0 : 1); }

}  // namespace elmora
