/*
 * Implements Abrant: it registers three text parameters and offers one text field whose path
 * points at Abrant's own input parameter. Hub writes therefore arrive as a change of that input.
 * changed passes only the input on to apply_input, which joins prefix, the trimmed input and
 * postfix, and sets the result as Nimbrow's FieldName on the same container between two
 * ignore-flag commands.
 */
#include "controls/dataaction/data_action_control.h"

#include "control/registrar.h"
#include "sdk/container.h"
#include "sdk/zelutil.h"

#include <exception>
#include <iostream>

namespace abrant {

namespace slots {
// Filled by register_plugin and shared by every instance; each instance's values are read through
// them from its own data block.
parameter_slot input;
parameter_slot prefix;
parameter_slot postfix;
}  // namespace slots

namespace {

constexpr char short_text[] = "Binds control of a control parameter to a Nimbrow.";
constexpr char function_word[] = "*FUNCTION*";
constexpr char type_part[] = ":text::::";
constexpr char trimmed_characters[] = " \t\r\n";
constexpr char bad_input[] = "Bad input: ";
constexpr int text_width = 32;
constexpr int text_max_length = 256;

std::string path_on(const std::string& own, const char* plugin, const char* parameter) {
  return own + function_word + plugin + "*" + parameter;
}

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, "");
  slots::input =
      r.register_string(names::input, "Input value", "1.0", text_width, text_max_length, "");
  slots::prefix = r.register_string(names::prefix, "Prefix", "", text_width, text_max_length, "");
  slots::postfix =
      r.register_string(names::postfix, "Postfix", "", text_width, text_max_length, "");
}

std::string trimmed(const std::string& text) {
  const std::string::size_type first = text.find_first_not_of(trimmed_characters);
  if (first == std::string::npos) return std::string();
  // Length is last minus first plus one, so "\t 5 \t" gives "5". A text made only of these
  // characters gives an empty string.
  return text.substr(first, text.find_last_not_of(trimmed_characters) - first + 1);
}

void binding::rebuild_fields() {
  // The path names Abrant's own input, so the hub writes that parameter and the write comes back
  // through changed.
  add_field(std::string(get_text_or_empty(data, control_slots::field_id)) + ":" +
                path_on(zelutil::local_container_reference(), names::plugin, names::input) +
                type_part + get_text_or_empty(data, control_slots::description),
            "", "");
}

bool binding::changed(int index) {
  // Only the input index is handled here; returning false leaves every other index to the caller.
  if (index != slots::input.index) return false;
  apply_input();
  return true;
}

void binding::apply_input() {
  try {
    CONTAINER own;
    own.get_local();
    // With no own container, the input is dropped without a log line.
    if (!own.valid()) return;
    const std::string reference = zelutil::object_reference(own);
    const std::string value = std::string(get_text_or_empty(data, slots::prefix)) +
                              trimmed(get_text_or_empty(data, slots::input)) +
                              get_text_or_empty(data, slots::postfix);
    // The field name changes only between raising and lowering Nimbrow's ignore flag.
    zelutil::send_command(path_on(reference, names::nimbrow, names::ignore) + " SET 1");
    zelutil::send_command(path_on(reference, names::nimbrow, names::field_name) + " SET " + value);
    zelutil::send_command(path_on(reference, names::nimbrow, names::ignore) + " SET 0");
  } catch (const std::exception& e) {
    // Any standard exception raised while building or sending the commands ends up as one log line
    // rather than leaving this method.
    std::clog << bad_input << e.what() << "\n";
  }
}

}  // namespace abrant
