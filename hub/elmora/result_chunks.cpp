#include "hub/elmora/result_chunks.h"

#include <utility>

namespace elmora {

bool result_queue::publish(std::string text, std::string& piece, int& left) {
  bool discarded = !pieces_.empty();
  pieces_.clear();
  if (text.size() <= result_chunk_size) {
    piece = std::move(text);
    left = 0;
    return discarded;
  }
  for (size_t at = 0; at < text.size(); at += result_chunk_size)
    pieces_.push_back(text.substr(at, result_chunk_size));
  next(piece, left);
  return discarded;
}

void result_queue::next(std::string& piece, int& left) {
  if (pieces_.empty()) {
    piece.clear();
    left = 0;
    return;
  }
  piece = std::move(pieces_.front());
  pieces_.pop_front();
  left = static_cast<int>(pieces_.size());
}

}  // namespace elmora
