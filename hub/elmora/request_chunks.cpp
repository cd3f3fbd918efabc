/*
 * Assembles chunked requests: take runs unmarked text at once and otherwise appends each chunk's
 * body to the transfer of its key, handing the joined text over on LAST. Transfers live in a map
 * keyed by name; open numbers them in opening order so the oldest can be dropped when the count
 * bound is hit.
 */
#include "hub/elmora/request_chunks.h"

#include "hub/elmora/elmora_texts.h"
#include "sdk/words.h"

namespace elmora {

namespace {
constexpr std::string_view first_marker = "FIRST ";
constexpr std::string_view more_marker = "MORE ";
constexpr std::string_view last_marker = "LAST ";

using zelutil::starts_with;
}  // namespace

request_assembler::transfer& request_assembler::open(const std::string& key,
                                                     std::string& error) {
  // At the bound a linear scan finds the smallest `opened` number, and that transfer is erased and
  // named in `error`.
  if (buffers_.size() >= open_limit_) {
    auto oldest = buffers_.begin();
    for (auto b = buffers_.begin(); b != buffers_.end(); ++b)
      if (b->second.opened < oldest->second.opened) oldest = b;
    error = texts::transfer_dropped_oldest(oldest->first, open_limit_);
    buffers_.erase(oldest);
  }
  transfer& t = buffers_[key];
  t.opened = ++opened_;
  return t;
}

request_assembler::outcome request_assembler::take(std::string_view text,
                                                   std::string& request, std::string& error) {
  enum { first, more, last } kind;
  size_t marker_length;
  if (starts_with(text, first_marker)) {
    kind = first;
    marker_length = first_marker.size();
  } else if (starts_with(text, more_marker)) {
    kind = more;
    marker_length = more_marker.size();
  } else if (starts_with(text, last_marker)) {
    kind = last;
    marker_length = last_marker.size();
  } else {
    request.assign(text);
    return outcome::run;
  }
  // The key is the text between the marker and the next blank: "FIRST k " gives key k and an empty
  // body, while "LAST k" without a blank is dropped.
  size_t blank = text.find(' ', marker_length);
  if (blank == std::string_view::npos) {
    error = texts::chunk_without_body;
    return outcome::dropped;
  }
  const std::string key(text.substr(marker_length, blank - marker_length));
  const size_t body_length = text.size() - blank - 1;

  // The rest of a transfer that was dropped (or never begun) is no request of its own: its
  // last chunk alone could carry a whole command that the sender never meant to run.
  const auto it = buffers_.find(key);
  if (kind != first && it == buffers_.end()) {
    error = texts::transfer_not_open(key);
    return outcome::refused;
  }

  if (kind == last) {
    // The length is checked before appending, so a LAST that would pass the bound erases the
    // transfer and none of its text runs.
    if (it->second.text.size() + body_length > length_limit_) {
      buffers_.erase(it);
      error = texts::transfer_too_long(key, length_limit_);
      return outcome::refused;
    }
    request = std::move(it->second.text);
    buffers_.erase(it);
    request.append(text.substr(blank + 1));
    return outcome::run;
  }

  // Only a FIRST opens a transfer.
  transfer& t = it != buffers_.end() ? it->second : open(key, error);
  // A FIRST on a key already open restarts its text but keeps its opening number; a MORE appends.
  if (kind == first) t.text.clear();
  if (t.text.size() + body_length > length_limit_) {
    buffers_.erase(key);
    error = texts::transfer_too_long(key, length_limit_);
    return outcome::refused;
  }
  t.text.append(text.substr(blank + 1));
  return outcome::stored;
}

}  // namespace elmora
