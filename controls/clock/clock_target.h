#pragma once
// Where the clock commands of the clock control go: text updates to the clock geometry of the
// own container, every other command to the clock generator that drives that geometry.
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
  std::string generator;  // the generator's object path as the host names it; may be empty
};

// The clock commands of a value: its pieces between commas, empty pieces dropped, blanks kept.
std::vector<std::string> clock_commands(const std::string& value);

}  // namespace orrin
