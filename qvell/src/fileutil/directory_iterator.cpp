/*
 * Walks one directory's entries with a std::filesystem::directory_iterator kept in a shared
 * iteration, so copies of an iterator share and advance one position. An iterator at the end holds
 * no iteration, which makes every end iterator equal. Dereferencing hands out a path object that
 * reads the current entry's name and status through its owner; the status is fetched once per
 * entry.
 */
#include "qvell/fileutil/directory_iterator.h"

#include "wide_text.h"

#include <optional>

namespace qvell {
namespace fileutil {

namespace fs = std::filesystem;

// Shared by the copies of one iterator. The status is read once per entry and kept with it.
struct directory_iterator::iteration {
  fs::directory_iterator position;
  std::optional<fs::file_status> status;
};

directory_iterator::directory_iterator(const internal_path& directory) {
  boost::shared_ptr<iteration> walk(new iteration);
  walk->position = fs::directory_iterator(directory.wide());
  // An empty directory leaves iteration_ null, so the new iterator already equals an end iterator.
  if (walk->position != fs::directory_iterator()) iteration_ = walk;
}

bool directory_iterator::at_end() const {
  return !iteration_ || iteration_->position == fs::directory_iterator();
}

directory_iterator& directory_iterator::operator++() {
  if (at_end()) return *this;
  ++iteration_->position;
  iteration_->status.reset();
  // An iterator at the end holds no iteration.
  if (iteration_->position == fs::directory_iterator()) iteration_.reset();
  return *this;
}

bool directory_iterator::operator==(const directory_iterator& other) const {
  if (at_end() || other.at_end()) return at_end() && other.at_end();
  // Two live iterators are equal only when one was copied from the other.
  return iteration_ == other.iteration_;
}

const directory_iterator::directory_iterator_path& directory_iterator::operator*() {
  handed_out_.reset(new directory_iterator_path(this));
  return *handed_out_;
}

std::string directory_iterator::directory_iterator_path::name() const {
  return detail::to_utf8(owner_->iteration_->position->path().filename().native());
}

fs::file_status directory_iterator::directory_iterator_path::status() const {
  iteration& walk = *owner_->iteration_;
  if (!walk.status) walk.status = walk.position->status();
  return *walk.status;
}

}  // namespace fileutil
}  // namespace qvell
