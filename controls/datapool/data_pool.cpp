/*
 * Tests values bound for the data pool and builds the texts sent to it. holds_value_syntax and
 * names_control_object are the checks a value must pass before it is written. The refusal builders
 * turn a failed check into an error line that names the plug-in and quotes the value. send hands a
 * text to a function's dispatcher.
 */
#include "controls/datapool/data_pool.h"

#include "control/quoted_text.h"

#include <cctype>

namespace data_pool {

bool holds_statement_syntax(const std::string& value, const std::string& allowed) {
  // A character listed in allowed never counts, even when the value holds it.
  for (const char* c = statement_syntax; *c; ++c)
    if (allowed.find(*c) == std::string::npos && value.find(*c) != std::string::npos) return true;
  return false;
}

std::string statement_syntax_refusal(const char* plugin, const std::string& value) {
  return std::string(plugin) +
         " error. Value refused: it holds data-pool statement syntax.  Value: '" +
         quoted_text(value) + "'\n";
}

bool holds_value_syntax(const std::string& value) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == ';' || c == '=' || c == '{' || c == '}') return true;
    // A '[' counts only right behind a letter, digit or '_': 'a b_[0]' and 'T[1' are caught, while
    // 'a [b]' and '[LIVE] Final' pass.
    if (c == '[' && i > 0 &&
        (std::isalnum(static_cast<unsigned char>(value[i - 1])) || value[i - 1] == '_'))
      return true;
  }
  return false;
}

namespace {

// "KQ_<digits>_" (Tavish's objects) or "KQ_Nessel_<digits>" (Nessel's copies) at the start.
bool announced_name_at(const std::string& value, std::string::size_type at) {
  static const std::string head = "KQ_";
  static const std::string copy = "KQ_Nessel_";
  auto digits_from = [&value](std::string::size_type i) {
    std::string::size_type end = i;
    while (end < value.size() && std::isdigit(static_cast<unsigned char>(value[end]))) ++end;
    return end - i;
  };
  // The copy form is tried first: 'KQ_Nessel_5' matches, 'KQ_Nessel_x' does not.
  if (value.compare(at, copy.size(), copy) == 0) return digits_from(at + copy.size()) > 0;
  if (value.compare(at, head.size(), head) != 0) return false;
  const std::string::size_type n = digits_from(at + head.size());
  const std::string::size_type after = at + head.size() + n;
  // For 'KQ_3_Kinvale', n is 1 and value[4] is '_', so it matches. 'KQ_Rangers' has no digits and
  // fails.
  return n > 0 && after < value.size() && value[after] == '_';
}

}  // namespace

bool names_control_object(const std::string& value) {
  static const std::string separators = std::string(statement_syntax) + " \t";
  // Tests every word start: 0, then one past each separator. For 'w=KQ_9_Other' the '=' at 1 moves
  // at to 2, where the name matches.
  for (std::string::size_type at = 0; at != std::string::npos;) {
    if (announced_name_at(value, at)) return true;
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
  // text.c_str() stays valid only during this call. The reply slot is never read afterwards.
  function.dispatcher(message, reinterpret_cast<zel_word>(text.c_str()),
                      reinterpret_cast<zel_word>(&reply));
}

}  // namespace data_pool
