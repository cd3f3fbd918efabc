#include "control/field_descriptor.h"

#include <locale>
#include <sstream>

namespace {
constexpr char escaped_colon[] = "&#58;";
constexpr char expert_marker[] = "expert_mode";
constexpr char aux_separator[] = ", ";
// The description is the seventh field, behind the sixth colon.
constexpr int colons_before_description = 6;
}  // namespace

std::string control_field_descriptor::text() const {
  std::string out = field_id + ':' + location + ':' + type + ':' + min + ':' + max + ':' +
                    maxchar + ':' + description;
  if (!aux.empty()) out += ':' + aux;
  return out;
}

std::string descriptor_number(double value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(7);
  out << static_cast<float>(value);
  return out.str();
}

std::string escape_description(const std::string& description) {
  std::string out;
  for (char c : description) {
    if (c == ':')
      out += escaped_colon;
    else
      out += c;
  }
  return out;
}

std::string prepare_descriptor(const std::string& descriptor, const std::string& description,
                               bool expert_mode) {
  std::string out = descriptor;
  // Only the description field itself is escaped, and only where it stands: a description
  // that occurs further on, or an empty field id in front, must not shift the edit.
  std::string::size_type colon = std::string::npos;
  int found = 0;
  for (std::string::size_type from = 0; found < colons_before_description; ++found) {
    colon = out.find(':', from);
    if (colon == std::string::npos) break;
    from = colon + 1;
  }
  if (found == colons_before_description &&
      out.compare(colon + 1, description.size(), description) == 0)
    out.replace(colon + 1, description.size(), escape_description(description));

  if (expert_mode) {
    int colons = 0;
    for (char c : out) colons += c == ':';
    if (!out.empty() && colons == colons_before_description) out += ':';
    if (out.empty() || out.back() != ':') out += aux_separator;
    out += expert_marker;
  }
  return out;
}
