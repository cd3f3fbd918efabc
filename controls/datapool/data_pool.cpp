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

void send(const FUNCTION& function, int message, const std::string& text) {
  zel_word reply = 0;
  function.dispatcher(message, reinterpret_cast<zel_word>(text.c_str()),
                      reinterpret_cast<zel_word>(&reply));
}

}  // namespace data_pool
