#include "hub/elmora/result_chunks.h"

#include <algorithm>

namespace elmora {

bool result_queue::publish(const std::string& text, std::string& piece, int& left) {
  bool discarded = pending() > 0;
  if (text.size() <= result_chunk_size) {
    clear();
    piece.assign(text);
    left = 0;
    return discarded;
  }
  waiting_.assign(text);
  at_ = 0;
  next(piece, left);
  return discarded;
}

void result_queue::next(std::string& piece, int& left) {
  if (at_ >= waiting_.size()) {
    piece.clear();
    left = 0;
    return;
  }
  const size_t n = std::min(result_chunk_size, waiting_.size() - at_);
  piece.assign(waiting_, at_, n);
  at_ += n;
  left = static_cast<int>(pending());
}

size_t result_queue::pending() const {
  const size_t rest = at_ < waiting_.size() ? waiting_.size() - at_ : 0;
  return (rest + result_chunk_size - 1) / result_chunk_size;
}

void result_queue::clear() {
  waiting_.clear();
  at_ = 0;
}

}  // namespace elmora
