#pragma once
// The threshold triggers of Tolland: when a value crossing from one field to the next fires a
// trigger, and the command text a firing sends.
#include <cstdint>
#include <string>

namespace threshold {

// TriggerType choices.
enum trigger_type : int { trigger_off, trigger_up, trigger_down };

// "Up" fires when the value reaches the threshold from below (previous < threshold <= value),
// "Down" when it falls below or onto it from above (value <= threshold < previous); "Off" and
// unknown types never fire. A value that stays on the threshold does not fire again.
bool fires(int type, float threshold, float previous, float value);

// Whether a trigger's command text holds anything but blanks.
bool has_command(const char* command);

// The host command of a firing trigger: the trigger count, a space and the designer's command.
// Only these two go in; the value that fired it never does.
std::string trigger_command(std::int32_t count, const char* command);

}  // namespace threshold
