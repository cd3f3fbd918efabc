#include "hub/elmora/request_text.h"

namespace elmora {

split_words split_first_word(std::string_view text) {
  split_words out;
  size_t blank = text.find(' ');
  if (blank == std::string_view::npos) {
    out.first = text;
    return out;
  }
  out.first = text.substr(0, blank);
  size_t start = text.find_first_not_of(' ', blank + 1);
  if (start != std::string_view::npos) out.rest = text.substr(start);
  return out;
}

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
