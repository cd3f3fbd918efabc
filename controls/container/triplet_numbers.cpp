#include "controls/container/triplet_numbers.h"

#include <locale>
#include <sstream>

namespace halvor {

namespace {

// Numbers in the host's texts have a decimal point, whatever the process's locale.
std::istringstream classic_stream(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  return in;
}

}  // namespace

std::optional<std::array<float, 3>> parse_triplet(const std::string& value) {
  std::array<float, 3> out{};
  std::string::size_type at = 0;
  for (float& number : out) {
    at = value.find_first_not_of(' ', at);
    if (at == std::string::npos) return std::nullopt;
    const std::string::size_type end = value.find(' ', at);
    std::istringstream in =
        classic_stream(value.substr(at, end == std::string::npos ? end : end - at));
    if (!(in >> number) || in.get() != std::char_traits<char>::eof()) return std::nullopt;
    at = end;
  }
  return out;
}

float leading_number(const std::string& answer) {
  std::istringstream in = classic_stream(answer);
  float v = 0;
  if (!(in >> v)) return 0;
  return v;
}

}  // namespace halvor
