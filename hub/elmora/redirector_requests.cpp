// The request language of a hub: ON, FOCUS, LIST, HIT and WITH, the executor of field
// commands, and how results and errors are published.
#include "hub/elmora/redirector.h"

#include "hub/elmora/elmora_parameters.h"
#include "hub/elmora/elmora_texts.h"
#include "hub/elmora/field_listing.h"
#include "hub/elmora/own_parameters.h"
#include "hub/elmora/reentry_guard.h"
#include "hub/elmora/request_text.h"

#include "sdk/command_gate.h"
#include "sdk/geometry.h"
#include "sdk/utf8.h"
#include "sdk/scene.h"
#include "sdk/zelutil.h"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace elmora {

namespace {

// Queued commands may queue further commands, which run in the same pass; a pass ends after
// this many, so that commands that keep queueing each other cannot hold the host forever.
constexpr size_t max_queued_runs = 1000;

constexpr char host_error_answer[] = "ERROR";

bool hidden_key(const std::string& key) { return !key.empty() && key[0] == '_'; }

using zelutil::starts_with;

// A line break, NUL or another control character would end a host command early.
bool unsafe_for_host(const std::string& text) {
  std::size_t length = 0;
  return zelutil::find_control_character(text, "\t", zelutil::host_text_latin1(text), length) !=
         std::string::npos;
}

// What a field's location takes. A bare "SET" is a SET without a value; an empty command
// reaches no location and is left to the dispatch.
bool field_verb(const std::string& command) {
  return command.empty() || command == texts::command_get || command == texts::command_invoke ||
         command == texts::command_set_bare || starts_with(command, texts::command_set);
}

// Whether the ON handler reads an entry after a host call it makes for it (a GET sends the
// on-change command before it reads the location). Every other path reads the entry before its
// one host call and never after it (a value handed over by name takes its own copy of the name
// the control reads during the call), so the entry needs no copy of its own.
bool handler_reads_after_host_call(const entry_digest& entry, const std::string& command) {
  return command == texts::command_get && !entry.list_field && entry.on_change_command;
}

// One whole decimal integer, as a position on the screen is given.
bool whole_number(std::string_view text) {
  size_t digits = text.size() - (!text.empty() && text[0] == '-' ? 1 : 0);
  return digits > 0 && digits <= 9 &&
         std::all_of(text.end() - static_cast<long>(digits), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The host answers a command it cannot carry out with "ERROR", alone or with what it missed.
bool host_error(const std::string& answer) {
  return answer == host_error_answer ||
         (starts_with(answer, host_error_answer) && answer[std::strlen(host_error_answer)] == ' ');
}

// HIT's command root, computed by the first HIT of the process and then kept.
std::string& command_root() {
  static std::string root;
  return root;
}

// Storage the hub keeps between requests, lent to one user at a time: a user that comes while
// it is lent (a request that runs inside another, through a command coming back into this hub)
// gets a text of its own.
class borrowed_text {
 public:
  borrowed_text(std::string& kept, bool& lent)
      : lent_(lent), was_lent_(lent), text_(lent ? own_ : kept) {
    lent_ = true;
    text_.clear();
  }
  ~borrowed_text() { lent_ = was_lent_; }
  borrowed_text(const borrowed_text&) = delete;
  borrowed_text& operator=(const borrowed_text&) = delete;
  std::string& get() { return text_; }

 private:
  bool& lent_;
  bool was_lent_;
  std::string own_;
  std::string& text_;
};

// Adds an error text (whole lines) to those gathered for one request: every control, and every
// command queued by one, that refused tells so once, in the order they ran. What `error` cannot
// hold is not gathered.
void add_error(std::string& errors, const std::string& error) {
  if (error.empty() || errors.size() >= static_cast<size_t>(long_text_max_length)) return;
  if (errors.find(error) != std::string::npos) return;
  if (!errors.empty() && errors.back() != '\n') errors.push_back('\n');
  errors += error;
}

}  // namespace

// ---- handling `in` ----

void redirector::handle_in() {
  if (!sweep_done_) sweep();
  if (!adopted_.empty()) register_adopted();
  const char* in = get_text_or_empty(data_, slots::in);
  prefetch_named_field(in);
  std::string request, refusal;
  const request_assembler::outcome taken = request_buffers_.take(in, request, refusal);
  if (!refusal.empty()) write_error(refusal);
  if (taken != request_assembler::outcome::run) return;
  // The commands that controls queued while taking the request (an action run on the value)
  // belong to it: `error` tells what any of them refused, the request's own refusal first.
  std::string errors;
  run(request, errors);
  size_t runs = 0;
  while (!queued_commands_.empty()) {
    if (runs++ == max_queued_runs) {
      std::clog << texts::queued_commands_dropped;
      queued_commands_.clear();
      break;
    }
    std::string command = std::move(queued_commands_.front());
    queued_commands_.pop_front();
    run(command, errors);
  }
  write_error(errors);
}

// Only a hint: the first word after "ON " is most often the key the request names, and its slot in
// the index then arrives while the request is taken apart. A request of any other form asks for
// nothing.
void redirector::prefetch_named_field(const char* in) const {
  const std::string_view verb = texts::verb_on;
  if (std::strncmp(in, verb.data(), verb.size()) != 0 || in[verb.size()] != ' ') return;
  const char* key = in + verb.size() + 1;
  const char* end = key + std::strcspn(key, " \\");
  fields.live->prefetch(std::string_view(key, static_cast<size_t>(end - key)));
}

void redirector::queue_command(const std::string& command) { queued_commands_.push_back(command); }

void redirector::run(const std::string& request, std::string& errors) {
  // Built in storage the hub keeps, so that a long answer (a LIST of thousands of fields) does
  // not take its memory from the allocator and give it back on every request.
  borrowed_text answer(answer_, answer_lent_);
  std::string& result = answer.get();
  std::string error;
  // The slices of a listing go into storage the hub keeps, as the answer's text does.
  text_pieces own_listing;
  text_pieces& listing = listing_lent_ ? own_listing : listing_;
  const bool was_lent = listing_lent_;
  listing_lent_ = true;
  listing.clear();
  bool listed = false;
  try {
    interpret(request, result, error, &listing, listed);
    if (listed)
      publish(listing);
    else
      publish(result);
  } catch (...) {
    listing_lent_ = was_lent;
    listing.clear();
    throw;
  }
  listing_lent_ = was_lent;
  // The blocks are not held past the answer: a block that changes is then copied only while a
  // long answer's pieces wait to be fetched.
  listing.clear();
  add_error(errors, error);
}

// ---- interpreting ----

bool redirector::interpret(const std::string& request, std::string& result, std::string& error) {
  bool listed = false;
  return interpret(request, result, error, nullptr, listed);
}

bool redirector::interpret(const std::string& request, std::string& result, std::string& error,
                           text_pieces* listing, bool& listed) {
  const split_words words = split_first_word(request);
  const std::string_view verb = words.first;
  if (verb == texts::verb_on) {
    execute_on_command(words.rest, result, error);
    return error.empty();
  }
  if (verb == texts::verb_focus) {
    focus(std::string(words.rest));
    return false;
  }
  if (verb == texts::verb_list) {
    const list_field_describer describe = [](std::ostream& out, field_entry& list) {
      list.write_schema(out);
    };
    if (listing) {
      list_pieces(fields, remap_on, describe, *listing);
      listed = true;
    } else {
      result = list_fields(fields, remap_on, describe);
    }
    return true;
  }
  if (verb == texts::verb_hit) {
    result = hit(std::string(words.rest), error);
    return true;
  }
  if (verb == texts::verb_with) {
    with(words.rest, result, error);
    return true;
  }
  std::clog << texts::unrecognized_command << quoted_text(std::string(verb)) << "\n";
  return false;
}

void redirector::execute_on_command(std::string_view rest, std::string& result,
                                    std::string& error) {
  reentry_guard guard(current_operation, texts::op_execute, std::clog);
  field_command_scanner scanner(rest);
  std::string command;
  while (scanner.next(command)) {
    const split_words words = split_first_word(command);
    const std::string key(words.first);
    // The field's command stays where the scanner put it: only the key and its blanks go.
    command.erase(0, words.rest.empty() ? command.size()
                                        : static_cast<size_t>(words.rest.data() - command.data()));
    if (!field_verb(command)) {
      error = texts::refused_field_command(key, command);
      result.clear();
      continue;
    }
    dispatch(key, command, handler::on, result, error);
  }
}

void redirector::dispatch(const std::string& key, const std::string& command, handler kind,
                          std::string& result, std::string& error) {
  if (fields.no_fields() && !hidden_key(key)) {
    error = texts::no_plugins(key, command);
    result.clear();
    return;
  }
  bool found = hidden_key(key);
  std::vector<std::string> targets;  // the remap table may be read again meanwhile
  auto remaps = fields.remap.equal_range(key);
  for (auto it = remaps.first; it != remaps.second; ++it) targets.push_back(it->second.location);
  for (const std::string& target : targets) {
    if (hidden_key(target)) found = true;
    if (apply(target, command, kind, result, error)) found = true;
  }
  if (apply(key, command, kind, result, error)) found = true;
  if (!found) {
    error = texts::invalid_field(key, command);
    result.clear();
  }
}

bool redirector::apply(const std::string& key, const std::string& command, handler kind,
                       std::string& result, std::string& error, bool statics) {
  const field_registry::key_entries under = fields.entries_under(key, statics);
  auto handle = [&](const property& entry, const entry_digest& digest) {
    if (kind == handler::on)
      apply_on(key, entry, digest, command, result, error);
    else
      apply_with(entry, command, result, error);
  };
  for (const property& entry : under.statics) handle(entry, digest_of(entry));
  // A host call may free or add entries of this very key (a control plug-in that rebinds on a
  // new value): what the index gave holds while the registry has not changed since, and an
  // entry is looked up again by its id once it has.
  for (size_t i = 0; i < under.ids.size(); ++i) {
    const live_ref* ref =
        fields.live->changes() == under.live_changes ? &(*under.live)[i] : nullptr;
    const property* live = ref ? &ref->entry->second : fields.live->find(under.ids[i]);
    if (!live) continue;
    // Copied where the handler reads it after a host call, as the entry may be gone by then,
    // and where it was found by its id, with no digest of the index's to go by.
    if (!ref || handler_reads_after_host_call(ref->digest, command)) {
      const property copy(*live);
      handle(copy, digest_of(copy));
    } else {
      handle(*live, ref->digest);
    }
  }
  return !under.empty();
}

// The entry's own lines are read only where the digest does not tell enough: a list field, a
// value delivered by name, an on-change command, the words of an error.
void redirector::apply_on(const std::string& key, const property& entry,
                          const entry_digest& digest, const std::string& command,
                          std::string& result, std::string& error) {
  const bool set = starts_with(command, texts::command_set);
  // The rest of the command: a text that ends where the command does.
  const char* const value_text = set ? command.c_str() + texts::command_set.size() : "";
  const std::string_view value(value_text, set ? command.size() - texts::command_set.size() : 0);
  // Held to the field the hub lists before anything reaches the control: a value the field
  // refuses never reaches it, one it extrapolates reaches it with a remark in `error`.
  if (set && refuse_control_characters(key, value, zelutil::host_text_latin1(value), error))
    return;
  // Under the font code UTF_8 the host reads a text as UTF-8: bytes that are not would stand
  // for other characters. A list's value and a value by name are checked where they are read.
  if (set && !digest.list_field && !digest.extra_text &&
      !utf8::is_valid(value.data(), value.data() + value.size()) &&
      !zelutil::font_code_is_latin1()) {
    error = "Elmora error. Value refused: field id '" + quoted_text(key) +
            "' takes UTF-8 text under the host's font code UTF_8.\n";
    return;
  }
  // The size the entry holds is that of the text the value ends in, by name or not. "SET"
  // alone sets the empty value, held to the field as any other.
  if ((set || command == texts::command_set_bare) && !digest.list_field &&
      !value_taken(digest.bounds, value)) {
    std::string remark;
    const value_check checked = check_value(key, entry.limits, std::string(value), remark);
    if (checked == value_check::refused) {
      error = remark;
      return;
    }
    if (checked == value_check::taken_outside_range) error = remark;
  }
  if (set && digest.extra_text) {
    if (digest.target.kind != named_target::none) {
      // The control reads the name during the call, in which it may take the entry down.
      const std::string name = digest.name_size != entry_digest::no_name
                                   ? std::string(digest.name_text, digest.name_size)
                                   : entry.extra_text;
      const std::string refusal = set_named_value(digest.target, name, value_text);
      if (!refusal.empty()) error = texts::value_refused(key, refusal);
      return;
    }
    std::cerr << texts::wrong_reference_type;
  }
  // Sent on, these would only bring back the host's "ERROR" as if it were a value.
  if (command.empty()) {
    error = texts::missing_command(key);
    return;
  }
  // A parameter takes "SET" alone as an empty value; a list has no empty value to take.
  if (command == texts::command_set_bare && digest.list_field) {
    error = texts::missing_value(key);
    return;
  }
  if (command == texts::command_get) {
    if (digest.list_field) {
      result = entry.list_field->get_value(result, error);
      return;
    }
    // An empty command would only draw an error from the host.
    if (digest.on_change_command) send_command(entry.on_change_command);
  } else if (set && digest.list_field) {
    entry.list_field->set_value(std::string(value), error);
    return;
  } else if (unsafe_for_host(command)) {
    error = texts::unsafe_value(key);
    return;
  }
  // The control plug-in behind the location may refuse the value while the host sets it.
  // A request the host makes meanwhile keeps its own (an outer one's is put back after).
  std::string outer = std::move(refusal_);
  refusal_.clear();
  zelutil::take_command_refusal();
  ++setting_values_;
  try {
    result = request(digest.location(), command);
  } catch (const zelutil::name_lookup_failure&) {
    error = texts::unnamed_container(key, command);
  } catch (...) {
    --setting_values_;
    refusal_ = std::move(outer);
    throw;
  }
  --setting_values_;
  const std::string refused = std::move(refusal_);
  refusal_ = std::move(outer);
  // The SDK's gate may have kept the hub's own command from the host (an object named by more
  // than one word at a location that holds an object).
  const std::string gate_refusal = zelutil::take_command_refusal();
  // Each control under the key may refuse: the control application reads every refusal.
  if (!refused.empty())
    add_error(error, refused);
  else if (!gate_refusal.empty())
    error = gate_refusal;
  // A GET answers the field's value, whatever it says.
  else if (error.empty() && command != texts::command_get && host_error(result))
    error = texts::host_refused(key, command, result);
}

void redirector::apply_with(const property& entry, const std::string& command,
                            std::string& result, std::string& error) {
  if (!entry.list_field) return;
  std::string own_error;
  std::string answer = entry.list_field->command(command, own_error);
  if (result.empty() && !answer.empty()) result = answer;
  if (own_error.empty())
    with_succeeded_ = true;
  else
    error = own_error;
}

void redirector::with(std::string_view rest, std::string& result, std::string& error) {
  with_succeeded_ = false;
  const split_words field_command = split_first_word(rest);
  dispatch(std::string(field_command.first), std::string(field_command.rest), handler::with,
           result, error);
  if (with_succeeded_) error.clear();
}

void redirector::focus(const std::string& key) {
  const property* entry = focus_entry(fields, key);
  if (!entry || entry->location.empty()) {
    std::clog << texts::no_focus_object << quoted_text(key) << "\n";
    return;
  }
  edit_object(std::string(entry->location));
}

std::string redirector::hit(const std::string& rest, std::string& error) {
  const split_words position = split_first_word(rest);
  if (!whole_number(position.first) || !whole_number(position.rest)) {
    error = texts::refused_hit(rest);
    return std::string();
  }
  std::string& root = command_root();
  if (root.empty()) {
    root = "RENDERER";
    SCENE scene;
    scene.get_local();
    if (scene.valid()) {
      const char* name = nullptr;
      scene.get_name(&name);
      if (name && zelutil::send_query("EDITOR*1 GET_OBJECT") == name) root = "EDITOR*1";
    } else {
      std::clog << texts::no_valid_scene << "\n";
    }
  }
  std::string answer =
      zelutil::send_query(root + " DROP " + std::string(position.first) + " " +
                          std::string(position.rest));
  std::int32_t id = 0;
  size_t hash = answer.rfind('#');
  if (hash != std::string::npos && hash + 1 < answer.size()) {
    std::string digits = answer.substr(hash + 1);
    if (digits.size() <= 10 && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      long long value = std::stoll(digits);
      if (value <= INT32_MAX) id = static_cast<std::int32_t>(value);
    }
  }
  // Looked up without adding: positions that hit nothing would each leave an empty name.
  auto name = fields.names.find(id);
  return name == fields.names.end() ? std::string() : name->second;
}

// ---- publishing ----

void redirector::publish(const std::string& result) {
  borrowed_text piece(piece_, piece_lent_);
  int left = 0;
  if (pending_results_.publish(result, piece.get(), left))
    std::clog << texts::result_chunks_discarded;
  write_result(piece.get(), left);
}

void redirector::publish(const text_pieces& result) {
  borrowed_text piece(piece_, piece_lent_);
  int left = 0;
  if (pending_results_.publish(result, piece.get(), left))
    std::clog << texts::result_chunks_discarded;
  write_result(piece.get(), left);
}

void redirector::next_result_chunk() {
  borrowed_text piece(piece_, piece_lent_);
  int left = 0;
  pending_results_.next(piece.get(), left);
  write_result(piece.get(), left);
}

// The pieces go to this hub's own instance, also when its container carries several hubs.
void redirector::write_result(const std::string& piece, int left) {
  if (!own_container().valid()) return;
  FUNCTION own = own_function();
  if (!own.valid()) {
    std::clog << texts::function_not_valid;
    return;
  }
  own_parameter_records& records = own_parameters();
  records.result.set_string(piece.c_str());
  own.set_params(records.result);
  records.pending_result_chunks.set_int(left);
  own.set_params(records.pending_result_chunks);
}

// Straight into the block, within the host's buffer and always terminated.
void redirector::write_error(const std::string& error) {
  char* buffer = get_text(data_, slots::error);
  if (!buffer) return;
  size_t n = std::min(error.size(), static_cast<size_t>(long_text_max_length - 1));
  std::memcpy(buffer, error.data(), n);
  buffer[n] = 0;
}

}  // namespace elmora
