/*
 * Decides from two successive field values whether a trigger fires, and builds the command text a
 * firing sends.
 */
#include "plugins/threshold/triggers.h"

namespace threshold {

bool fires(int type, float threshold, float previous, float value) {
  switch (type) {
    case trigger_up:
      // Example: with threshold 5, going from 4 to 5 fires, but going from 5 to 6 does not, since
      // previous is not below.
      return previous < threshold && threshold <= value;
    case trigger_down:
      return value <= threshold && threshold < previous;
    default:
      return false;
  }
}

bool has_command(const char* command) {
  if (!command) return false;
  for (; *command; ++command)
    if (*command != ' ') return true;
  return false;
}

std::string trigger_command(std::int32_t count, const char* command) {
  // A null command still yields the count and a trailing space, e.g. "3 ".
  return std::to_string(count) + " " + (command ? command : "");
}

}  // namespace threshold
