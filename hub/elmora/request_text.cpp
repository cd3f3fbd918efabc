/*
 * Unescapes commands in one pass: "a\0b" yields "a", then "b"; a backslash with nothing after it,
 * as in "x\", stays in the last command.
 */
#include "hub/elmora/request_text.h"

namespace elmora {

bool field_command_scanner::next(std::string& command) {
  if (done_) return false;
  command.clear();
  while (true) {
    size_t slash = text_.find('\\', pos_);
    if (slash == std::string_view::npos || slash + 1 >= text_.size()) {
      command.append(text_.substr(pos_));
      done_ = true;
      return true;
    }
    command.append(text_.substr(pos_, slash - pos_));
    char escaped = text_[slash + 1];
    pos_ = slash + 2;
    if (escaped == '0') return true;
    command += escaped;
  }
}

}  // namespace elmora
