#include "controls/clock/clock_target.h"

#include "sdk/zelutil.h"

namespace orrin {

namespace {
constexpr char clock_geometry[] = "*GEOM*CLOCK";
constexpr char generator_property[] = "*GENERATOR";
constexpr char text_update[] = "UPDATE_TEXT ";
constexpr char separator = ',';
}  // namespace

clock_target::clock_target()
    : clock(zelutil::local_container_reference() + clock_geometry),
      generator(zelutil::get_value(clock + generator_property)) {}

clock_target::clock_target(const std::string& clock_path, const std::string& generator_path)
    : clock(clock_path), generator(generator_path) {}

std::string clock_target::command_text(const std::string& command) const {
  if (command.empty()) return std::string();
  if (command.compare(0, sizeof text_update - 1, text_update) == 0) return clock + "*" + command;
  return generator + (command[0] == '*' ? "" : " ") + command;
}

void clock_target::send(const std::string& command) const {
  const std::string text = command_text(command);
  if (!text.empty()) zelutil::send_command(text);
}

std::vector<std::string> clock_commands(const std::string& value) {
  std::vector<std::string> out;
  std::string::size_type start = 0;
  while (start <= value.size()) {
    std::string::size_type end = value.find(separator, start);
    if (end == std::string::npos) end = value.size();
    if (end > start) out.push_back(value.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace orrin
