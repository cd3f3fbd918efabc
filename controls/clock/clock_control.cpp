/*
 * Registers the Orrin clock control and carries data both ways between its own input parameter and
 * the container's clock. rebuild_fields lists one clock field at the own input, and its read
 * command invokes refresh. exec_action writes the clock's current state into the input through
 * input_record. When the input changes, changed splits the value into clock commands, checks each
 * one, and sends them only if none is refused. A clock_target is built per call, so it reads the
 * clock's generator reference at that moment.
 */
#include "controls/clock/clock_control.h"

#include "control/registrar.h"
#include "controls/clock/clock_target.h"
#include "control/quoted_text.h"
#include "sdk/plugin_parameter.h"
#include "sdk/zelutil.h"

#include <iostream>

namespace orrin {

namespace slots {
parameter_slot expose_limit;
parameter_slot expose_direction;
parameter_slot action;
parameter_slot input;
}  // namespace slots

namespace {

constexpr char short_text[] = "Binds control of a clock to a Elmora.";
constexpr char long_text[] = "...\n";
// The nullptr ends the choice list. Index 1, "Set & Start", equals set_and_start.
const char* action_choices[] = {"Set", "Set & Start", nullptr};
constexpr char function_word[] = "*FUNCTION*";
// The characters column gives what the clock keeps of a text update, the size a value ends in.
constexpr char clock_type[] = ":clock:::256:";
constexpr char location_item[] = ":location=";
constexpr char generator_item[] = ", generator=";
constexpr char time_property[] = "TIME";
constexpr char limit_property[] = "LIMIT";
constexpr char direction_property[] = "DIRECTION";
constexpr char start_command[] = ",START";
constexpr int input_width = 64;
constexpr int input_max_length = 65536;

// Through this record the refresh button writes the own input.
PLUGIN_PARAMETER input_record;

// One generator property as a clock command that sets it to its current value.
std::string property_command(const clock_target& target, const char* property) {
  // Yields, for example, "*TIME SET " followed by the generator's current TIME value.
  return std::string("*") + property + " SET " +
         zelutil::get_value(target.generator + "*" + property);
}

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, long_text);
  slots::expose_limit = r.register_bool(names::expose_limit, "Expose limit", false);
  slots::expose_direction = r.register_bool(names::expose_direction, "Expose direction", false);
  slots::action = r.register_radio(names::action, "Action", 0, action_choices);
  slots::input =
      r.register_string(names::input, "Input value", "", input_width, input_max_length, "");
  r.register_push_button(names::refresh, "Refresh", refresh_button);
}

std::string clock_value(void* data) {
  const clock_target target;
  std::string value = property_command(target, time_property);
  if (get_bool(data, slots::expose_limit)) value += "," + property_command(target, limit_property);
  if (get_bool(data, slots::expose_direction))
    value += "," + property_command(target, direction_property);
  // With limit exposed and "Set & Start" chosen, the value reads "*TIME SET t,*LIMIT SET l,START".
  if (get_int(data, slots::action) == set_and_start) value += start_command;
  return value;
}

binding::binding() {
  // input_record is shared by every binding and is bound to Orrin's input only on the first
  // construction.
  if (!input_record.valid()) input_record.set_plugin_parameter(names::plugin, names::input);
}

void binding::rebuild_fields() {
  const std::string own = zelutil::local_container_reference();
  const clock_target target;
  // The field's second part is the read command, own*FUNCTION*Orrin*refresh INVOKE. The location
  // item carries the container's index path and the generator reference.
  add_field(get_text_or_empty(data, control_slots::field_id) + (":" + own) + function_word +
                names::plugin + "*" + names::input + clock_type +
                get_text_or_empty(data, control_slots::description) + location_item +
                zelutil::local_container_index_path() + generator_item + target.generator,
            own + function_word + names::plugin + "*" + names::refresh + " INVOKE", "");
}

void binding::exec_action(int) {
  // The button number is not used; any button writes the current clock state.
  zelutil::set_local_function_parameter(input_record, names::plugin, clock_value(data));
}

bool binding::changed(int index) {
  // Returning true tells the caller the change was handled here. Any other index returns false.
  if (index != slots::input.index) return false;
  apply_clock_input();
  return true;
}

// A value is refused whole, so that a clock is never left half set.
void binding::apply_clock_input() {
  const std::string value = get_text_or_empty(data, slots::input);
  // Pieces are split at commas, trimmed of blanks, and empty ones are dropped. For example, "
  // START , ,STOP" becomes "START" and "STOP".
  const std::vector<std::string> commands = clock_commands(value);
  std::string refusal;
  bool to_generator = false;
  for (const std::string& command : commands) {
    // The first disallowed piece stops the check, and only it is named in the refusal.
    if (!clock_command_allowed(command)) {
      refusal = "Orrin error. Not a clock command: '" + quoted_text(command) + "'.  Value: '" +
                quoted_text(value) + "'\n";
      break;
    }
    // The size counts the bytes after "UPDATE_TEXT "; generator commands count as 0.
    if (text_update_size(command) > clock_text_size) {
      refusal = "Orrin error. Clock text of " + std::to_string(text_update_size(command)) +
                " bytes refused: a clock shows at most " + std::to_string(clock_text_size) +
                " bytes.  Value: '" + quoted_text(value) + "'\n";
      break;
    }
    // Text updates go to the clock geometry, so only the other pieces need a generator.
    to_generator = to_generator || generator_command(command);
  }
  if (refusal.empty()) {
    const clock_target target;
    // Sending goes ahead when no piece needs the generator or a generator reference exists. A lone
    // "UPDATE_TEXT 12:00" still reaches a clock that has no generator.
    if (!to_generator || !target.generator.empty()) {
      for (const std::string& command : commands) target.send(command);
      return;
    }
    refusal = "Orrin error. The container shows no clock.  Value: '" + value + "'\n";
  }
  // A refused value sends no command at all; only the refusal reaches the hubs.
  report_refused_value(hubs, refusal);
}

}  // namespace orrin
