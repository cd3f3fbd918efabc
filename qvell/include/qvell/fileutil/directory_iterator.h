#pragma once
// Walks the entries of one directory ("." and ".." never show). Copies share one iteration.
// A default-built iterator is the end.
#include "qvell/export.h"
#include "qvell/fileutil/internal_path.h"

#include <boost/shared_ptr.hpp>

#include <filesystem>
#include <string>

namespace qvell {
namespace fileutil {

class QVELL_API directory_iterator {
public:
  // Answers from the iterator's current entry, so it follows the iterator as it advances;
  // ask it only while the iterator stands on an entry.
  class QVELL_API directory_iterator_path {
  public:
    explicit directory_iterator_path(const directory_iterator* owner) : owner_(owner) {}
    std::string name() const;
    std::filesystem::file_status status() const;

  private:
    const directory_iterator* owner_;
  };

  directory_iterator() = default;
  explicit directory_iterator(const internal_path& directory);

  directory_iterator& operator++();
  bool operator==(const directory_iterator& other) const;
  bool operator!=(const directory_iterator& other) const { return !(*this == other); }
  // The answer lives as long as this iterator keeps it: until the next dereference.
  const directory_iterator_path& operator*();
  const directory_iterator_path* operator->() { return &**this; }

private:
  struct iteration;
  bool at_end() const;

  boost::shared_ptr<iteration> iteration_;
  boost::shared_ptr<directory_iterator_path> handed_out_;
};

}  // namespace fileutil
}  // namespace qvell
