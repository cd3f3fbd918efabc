#pragma once
// The hub's fixed texts: log lines, error texts and request words. Control applications and
// operators read these, so they stay exactly as they are, typos included.
#include "control/quoted_text.h"

#include <string>
#include <string_view>

namespace elmora::texts {

// Request verbs and field commands: compared with every request, so views, whose comparison
// looks at the length first.
constexpr std::string_view verb_on = "ON";
constexpr std::string_view verb_focus = "FOCUS";
constexpr std::string_view verb_list = "LIST";
constexpr std::string_view verb_hit = "HIT";
constexpr std::string_view verb_with = "WITH";
constexpr std::string_view command_get = "GET";
constexpr std::string_view command_set = "SET ";
constexpr std::string_view command_invoke = "INVOKE";
constexpr std::string_view command_set_bare = "SET";

// Guarded operations.
constexpr char op_create_entry[] = "create_entry";
constexpr char op_free_entry[] = "free_entry";
constexpr char op_execute[] = "execute_on_command";

// Log lines.
constexpr char unrecognized_command[] = "Unrecognized command: ";
constexpr char no_focus_object[] = "Elmora: No focus object for key ";
constexpr char no_valid_scene[] = "Error: no valid scene detected.";
constexpr char result_chunks_discarded[] = "Warning: result chunks discarded! (Elmora)\n";
constexpr char function_not_valid[] = "Function not valid!\n";
constexpr char result_changed[] = "Warning: result parameter should not be changed externally\n";
constexpr char error_changed[] = "Warning: error parameter should not be changed externally\n";
constexpr char invalid_entry_id[] = "Invalid entry_id: ";
constexpr char old_control_plugin[] =
    "Error: Old control plugin detected.  Upgrade control plugin, or downgrade Elmra.\n";
constexpr char wrong_reference_type[] =
    "Control plugin error.  Registered control_plugin reference is of wrong type\n";
constexpr char stop_point_error[] = "Error during object stop point management: ";
constexpr char queued_commands_dropped[] =
    "Warning: queued commands dropped, they keep queueing each other (Elmora)\n";

// Error texts of a request, written into `error`.
// The field command as the control application sent it: a bare "ON" has neither key nor
// command, and blanks it did not send would only mislead whoever reads the error.
inline std::string sent_command(const std::string& key, const std::string& command) {
  if (key.empty() && command.empty()) return std::string(verb_on);
  return quoted_text(std::string(verb_on) + " " + key + " " + command);
}
inline std::string no_plugins(const std::string& key, const std::string& command) {
  return "Elmora error. No Control plug-ins registered.  command: '" + sent_command(key, command) +
         "'\n";
}
inline std::string invalid_field(const std::string& key, const std::string& command) {
  return "Elmora error. Invoking command on invalid field id.  No plugin with field id: '" + quoted_text(key) +
         "' registered with Elmora. Command: '" + sent_command(key, command) + "'\n";
}
// A field command that the host would only answer with its "ERROR".
inline std::string missing_command(const std::string& key) {
  return "Elmora error. No command given for field id '" + quoted_text(key) + "'.  Command: '" +
         sent_command(key, "") + "'\n";
}
inline std::string missing_value(const std::string& key) {
  return "Elmora error. SET without a value for field id '" + quoted_text(key) + "'.  Command: '" +
         sent_command(key, std::string(command_set_bare)) + "'\n";
}
inline std::string host_refused(const std::string& key, const std::string& command,
                                const std::string& answer) {
  return "Elmora error. The host refused the command (" + quoted_text(answer) + ").  Command: '" +
         sent_command(key, command) + "'\n";
}
inline std::string value_refused(const std::string& key, const std::string& refusal) {
  return "Elmora error. Field id '" + quoted_text(key) + "' refused the value: " + quoted_text(refusal) + "\n";
}
// A line break or NUL would end the host command early and start another one of the sender's
// choosing, so such a value never reaches the host.
inline std::string unsafe_value(const std::string& key) {
  return "Elmora error. Line break or NUL character in command refused.  Field id: '" + quoted_text(key) +
         "'\n";
}
// A control application reaches a field's value, nothing else of the object behind it: a
// field command is GET, SET or INVOKE, and HIT takes a position.
inline std::string refused_field_command(const std::string& key, const std::string& command) {
  return "Elmora error. Only GET, SET and INVOKE may follow a field id.  Command: '" +
         sent_command(key, command) + "'\n";
}
inline std::string refused_hit(const std::string& rest) {
  return "Elmora error. HIT takes a position of two numbers.  Request: 'HIT " + quoted_text(rest) + "'\n";
}
// Request transfers that never end must not hold the hub's memory.
inline std::string transfer_dropped_oldest(const std::string& key, size_t limit) {
  return "Elmora error. More than " + std::to_string(limit) +
         " request transfers open; the oldest, key '" + quoted_text(key) + "', was dropped.\n";
}
inline std::string transfer_too_long(const std::string& key, size_t limit) {
  return "Elmora error. Request transfer '" + quoted_text(key) + "' longer than " + std::to_string(limit) +
         " characters refused; its chunks were dropped.\n";
}
inline std::string namespace_refused(const std::string& name_space) {
  return "Elmora: namespace \"" + name_space + "\" refused: a namespace must not hold \":\".";
}
constexpr char chunk_without_body[] =
    "Elmora error. Request chunk refused: no blank follows its transfer key, so it has no body.\n";
inline std::string transfer_not_open(const std::string& key) {
  return "Elmora error. Chunk of request transfer '" + quoted_text(key) +
         "' refused: no such transfer is open (never begun with FIRST, or dropped).\n";
}
inline std::string unnamed_container(const std::string& key, const std::string& command) {
  return "Elmora error. A container on the hub's path has no name.  Command: '" +
         sent_command(key, command) + "'\n";
}

}  // namespace elmora::texts
