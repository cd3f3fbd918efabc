#pragma once
// Where the clock commands of the clock control go: text updates to the clock geometry of the
// own container, every other command to the clock generator that drives that geometry.
#include <cstddef>
#include <string>
#include <vector>

namespace orrin {

struct clock_target {
  // Looks up the own container's clock geometry and asks the host for its generator.
  clock_target();
  // For given paths.
  clock_target(const std::string& clock, const std::string& generator);

  // The host command text for one clock command; empty for an empty command.
  std::string command_text(const std::string& command) const;
  // Sends one clock command, without waiting for an answer.
  void send(const std::string& command) const;

  std::string clock;      // the clock geometry: the own reference and "*GEOM*CLOCK"
  // The generator's reference ("#" and its id) as the host names it; empty when the host
  // answered anything else (an error text is no path to send commands to).
  std::string generator;
};

// Whether a piece of a value is a clock command: a text update ("UPDATE_TEXT " and its text),
// START, STOP or CONTINUE, or "*TIME", "*LIMIT" or "*DIRECTION" followed by " SET " and a
// number; blanks in front are allowed. A text update's text may be anything but a word the host
// reads as a verb in its first place (words end at blanks and tabs). Nothing else is sent, so a
// value cannot reach further than the clock.
bool clock_command_allowed(const std::string& piece);
// Whether the command goes to the generator (everything but a text update).
bool generator_command(const std::string& piece);
// The bytes of a text update's text; 0 for any other command.
std::size_t text_update_size(const std::string& piece);
// What the host's clock geometry keeps of a text: a longer one it would cut.
constexpr std::size_t clock_text_size = 256;

// The clock commands of a value: its pieces between commas without the blanks and tabs around
// them, empty pieces dropped.
std::vector<std::string> clock_commands(const std::string& value);

}  // namespace orrin
