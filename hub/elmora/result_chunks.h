#pragma once
// Long results leave the hub in unmarked pieces of 64000 characters, one at a time: `result`
// holds the current piece and `pending_result_chunks` the number still waiting.
#include <algorithm>
#include <string>

namespace elmora {

constexpr size_t result_chunk_size = 64000;

// Reserves storage for at least `least` characters (taken as `wanted` when short of it) and
// writes it once, keeping what it holds: the first long answer after a scene's set-up then
// takes no page fault for each page of fresh storage (on a virtual machine each costs
// microseconds, and a 10,000-field listing spans hundreds of pages in each of its buffers).
inline void reserve_written(std::string& s, size_t least, size_t wanted) {
  if (s.capacity() >= least) return;
  const size_t size = s.size();
  s.reserve(std::max(wanted, size));
  s.resize(s.capacity());
  s.resize(size);
}

class result_queue {
 public:
  // Queues the pieces of a new result (the empty text is one piece) and takes out the first.
  // Returns true when pieces of an earlier result were still pending and have been dropped.
  bool publish(const std::string& text, std::string& piece, int& left);
  // The next piece and the number left; the empty text and 0 when nothing is pending.
  void next(std::string& piece, int& left);

  size_t pending() const;
  void clear();
  // Storage for a result of at least `least` characters, taken as `wanted` when it is short
  // of that; nothing pending is touched.
  void reserve(size_t least, size_t wanted) { reserve_written(waiting_, least, wanted); }

 private:
  // The rest of a long result is kept whole and cut as the pieces are asked for: its storage
  // stays with the hub from one long result to the next, where a piece apiece would take the
  // allocator's memory and give it back on every request.
  std::string waiting_;
  size_t at_ = 0;
};

}  // namespace elmora
