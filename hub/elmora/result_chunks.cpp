/*
 * result_queue hands out a long answer in chunks: publish replaces whatever was waiting, returns
 * true if unsent chunks were lost, and gives the first chunk; next gives each further one, with
 * `left` counting those still waiting. Chunks are copied straight from shared slices, never joined
 * first.
 */
#include "hub/elmora/result_chunks.h"

#include <algorithm>

namespace elmora {

std::string text_pieces::joined() const {
  std::string out;
  out.reserve(size_);
  for (const slice& s : slices_)
    if (s.size) out.append(*s.text, s.from, s.size);
  return out;
}

bool result_queue::publish(const std::string& text, std::string& piece, int& left) {
  if (text.size() <= result_chunk_size) {
    const bool discarded = pending() > 0;
    clear();
    piece.assign(text);
    left = 0;
    return discarded;
  }
  text_pieces whole;
  whole.add(std::make_shared<const std::string>(text));
  return publish(whole, piece, left);
}

bool result_queue::publish(const text_pieces& text, std::string& piece, int& left) {
  const bool discarded = pending() > 0;
  clear();
  waiting_ = text;
  next(piece, left);
  // A short answer is whole in its piece: nothing of it is kept.
  if (left == 0) clear();
  return discarded;
}

void result_queue::next(std::string& piece, int& left) {
  piece.clear();
  left = 0;
  if (at_ >= waiting_.size()) return;
  const size_t n = std::min(result_chunk_size, waiting_.size() - at_);
  const std::vector<text_pieces::slice>& slices = waiting_.slices();
  // part_ and part_at_ carry across calls, so a chunk may start inside one slice and end in
  // another; an empty slice only advances part_.
  for (size_t wanted = n; wanted > 0;) {
    const text_pieces::slice& s = slices[part_];
    const size_t take = std::min(wanted, s.size - part_at_);
    if (take) piece.append(*s.text, s.from + part_at_, take);
    wanted -= take;
    part_at_ += take;
    if (part_at_ == s.size) {
      ++part_;
      part_at_ = 0;
    }
  }
  at_ += n;
  left = static_cast<int>(pending());
}

size_t result_queue::pending() const {
  const size_t rest = at_ < waiting_.size() ? waiting_.size() - at_ : 0;
  // Rounds up: with a chunk size of 100 and 250 characters unsent, pending is 3.
  return (rest + result_chunk_size - 1) / result_chunk_size;
}

void result_queue::clear() {
  waiting_.clear();
  at_ = 0;
  part_ = 0;
  part_at_ = 0;
}

}  // namespace elmora
