#pragma once
// A table of values by object id, for ids given out in rising order from 1 as the host gives
// them: slots in pages of a fixed size, an id found in two steps. It grows a page at a time, so
// a new id never moves what the table holds (a hash table moves every entry at once when it
// outgrows its buckets: a stall of tens of milliseconds in one host call at 65,536 objects), and
// a page whose ids are all forgotten is let go, so a long run of ids made and forgotten keeps
// only the pages that still hold a live one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zelhost {

template <typename T>
class id_table {
 public:
  static constexpr int page_size = 64;  // one bit each in a page's mask

  // The index starts with room for the first 65,536 ids (8 KB), what a scene of some thousand
  // elements uses; beyond that it grows by doubling, a copy of 8 bytes a page.
  id_table() { pages_.reserve(1024); }

  T* find(int id) {
    page* p = page_of(id);
    return p && (p->held >> slot_of(id) & 1) ? &p->slots[slot_of(id)] : nullptr;
  }
  const T* find(int id) const { return const_cast<id_table*>(this)->find(id); }

  // The value of id (not negative), value-initialised when the table did not hold it.
  T& operator[](int id) {
    const size_t at = static_cast<size_t>(id) / page_size;
    if (at >= pages_.size()) pages_.resize(at + 1);
    if (!pages_[at]) pages_[at] = std::make_unique<page>();
    page& p = *pages_[at];
    const std::uint64_t bit = std::uint64_t{1} << slot_of(id);
    if (!(p.held & bit)) {
      p.held |= bit;
      ++size_;
    }
    return p.slots[slot_of(id)];
  }

  // Forgets id; false when the table did not hold it.
  bool erase(int id) {
    page* p = page_of(id);
    const std::uint64_t bit = std::uint64_t{1} << slot_of(id);
    if (!p || !(p->held & bit)) return false;
    p->slots[slot_of(id)] = T{};
    p->held &= ~bit;
    --size_;
    if (p->held == 0) pages_[static_cast<size_t>(id) / page_size].reset();
    return true;
  }

  size_t size() const { return size_; }
  // The highest id held, 0 when none.
  int highest() const {
    for (size_t at = pages_.size(); at-- > 0;)
      if (pages_[at])
        for (int s = page_size; s-- > 0;)
          if (pages_[at]->held >> s & 1) return static_cast<int>(at) * page_size + s;
    return 0;
  }
  // The pages held: what the table keeps beyond its index of pages.
  size_t pages() const {
    size_t n = 0;
    for (const auto& p : pages_) n += p != nullptr;
    return n;
  }

 private:
  struct page {
    std::array<T, page_size> slots{};
    std::uint64_t held = 0;
  };
  static int slot_of(int id) { return static_cast<int>(static_cast<unsigned>(id) % page_size); }
  page* page_of(int id) const {
    if (id < 0) return nullptr;
    const size_t at = static_cast<size_t>(id) / page_size;
    return at < pages_.size() ? pages_[at].get() : nullptr;
  }

  std::vector<std::unique_ptr<page>> pages_;
  size_t size_ = 0;
};

}  // namespace zelhost
