#include "controls/datapool/data_pool.h"

#include "control/quoted_text.h"

namespace data_pool {

bool holds_statement_syntax(const std::string& value, const std::string& allowed) {
  for (const char* c = statement_syntax; *c; ++c)
    if (allowed.find(*c) == std::string::npos && value.find(*c) != std::string::npos) return true;
  return false;
}

std::string statement_syntax_refusal(const char* plugin, const std::string& value) {
  return std::string(plugin) +
         " error. Value refused: it holds data-pool statement syntax.  Value: '" +
         quoted_text(value) + "'\n";
}

bool names_control_object(const std::string& value) {
  static const std::string separators = std::string(statement_syntax) + " \t";
  for (std::string::size_type at = 0; at != std::string::npos;) {
    if (value.compare(at, 3, "KQ_") == 0) return true;
    at = value.find_first_of(separators, at);
    if (at != std::string::npos) ++at;
  }
  return false;
}

std::string control_object_refusal(const char* plugin, const std::string& value) {
  return std::string(plugin) +
         " error. Value refused: it names a data-pool object of a control.  Value: '" +
         quoted_text(value) + "'\n";
}

void send(const FUNCTION& function, int message, const std::string& text) {
  zel_word reply = 0;
  function.dispatcher(message, reinterpret_cast<zel_word>(text.c_str()),
                      reinterpret_cast<zel_word>(&reply));
}

}  // namespace data_pool
