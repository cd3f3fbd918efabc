#pragma once
// Long results leave the hub in unmarked pieces of 64000 characters, one at a time: `result`
// holds the current piece and `pending_result_chunks` the number still waiting.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace elmora {

constexpr size_t result_chunk_size = 64000;

// Reserves storage for at least `least` characters (taken as `wanted` when short of it) and
// writes it once, keeping what it holds: the first long answer after a scene's set-up then
// takes no page fault for each page of fresh storage (on a virtual machine each costs
// microseconds).
inline void reserve_written(std::string& s, size_t least, size_t wanted) {
  if (s.capacity() >= least) return;
  const size_t size = s.size();
  s.reserve(std::max(wanted, size));
  s.resize(s.capacity());
  s.resize(size);
}

// A text that does not change once made, shared by whoever still reads it.
using shared_text = std::shared_ptr<const std::string>;

// One text made of texts in order, read as if joined: a long answer built from pieces that the
// hub keeps (its listing) is handed out without copying it whole.
class text_pieces {
 public:
  void add(shared_text text) {
    if (!text || text->empty()) return;
    size_ += text->size();
    texts_.push_back(std::move(text));
  }
  size_t size() const { return size_; }
  const std::vector<shared_text>& texts() const { return texts_; }
  std::string joined() const;
  void clear() {
    texts_.clear();
    size_ = 0;
  }

 private:
  std::vector<shared_text> texts_;
  size_t size_ = 0;
};

class result_queue {
 public:
  // Queues the pieces of a new result (the empty text is one piece) and takes out the first.
  // Returns true when pieces of an earlier result were still pending and have been dropped.
  bool publish(const std::string& text, std::string& piece, int& left);
  // The same for a result made of shared texts, which are kept, not copied, until read.
  bool publish(const text_pieces& text, std::string& piece, int& left);
  // The next piece and the number left; the empty text and 0 when nothing is pending.
  void next(std::string& piece, int& left);

  size_t pending() const;
  void clear();

 private:
  // The rest of a long result, cut as the pieces are asked for.
  text_pieces waiting_;
  size_t at_ = 0;    // read so far, of the whole
  size_t part_ = 0;  // the text being read, and how far into it
  size_t part_at_ = 0;
};

}  // namespace elmora
