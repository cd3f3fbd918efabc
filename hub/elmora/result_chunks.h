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

// One text made of parts of texts in order, read as if joined: a long answer built from texts
// that the hub keeps (its listing) is handed out without copying it whole.
class text_pieces {
 public:
  struct slice {
    shared_text text;
    size_t from;
    size_t size;
  };
  void add(shared_text text) {
    const size_t n = text ? text->size() : 0;
    add(std::move(text), 0, n);
  }
  void add(shared_text text, size_t from, size_t n) {
    if (n == 0) return;
    size_ += n;
    slices_.push_back(slice{std::move(text), from, n});
  }
  // An empty slice to be filled later; its index.
  size_t add_place() {
    slices_.push_back(slice{nullptr, 0, 0});
    return slices_.size() - 1;
  }
  void fill(size_t place, shared_text text) {
    size_ += text->size();
    slices_[place] = slice{text, 0, text->size()};
  }
  size_t size() const { return size_; }
  const std::vector<slice>& slices() const { return slices_; }
  std::string joined() const;
  // Keeps the storage, so that a text of as many slices takes none from the allocator.
  void clear() {
    slices_.clear();
    size_ = 0;
  }
  void reserve(size_t slices) { slices_.reserve(slices); }
  size_t capacity() const { return slices_.capacity(); }

 private:
  std::vector<slice> slices_;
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
  // Room for a result of at least `least` slices, taken as `wanted` when it is short of that.
  void reserve(size_t least, size_t wanted) {
    if (waiting_.capacity() < least) waiting_.reserve(wanted);
  }

 private:
  // The rest of a long result, cut as the pieces are asked for.
  text_pieces waiting_;
  size_t at_ = 0;    // read so far, of the whole
  size_t part_ = 0;  // the slice being read, and how far into it
  size_t part_at_ = 0;
};

}  // namespace elmora
