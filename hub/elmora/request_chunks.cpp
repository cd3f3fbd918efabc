#include "hub/elmora/request_chunks.h"

namespace elmora {

namespace {
constexpr char first_marker[] = "FIRST ";
constexpr char more_marker[] = "MORE ";
constexpr char last_marker[] = "LAST ";

bool starts_with(const std::string& text, const char* marker, size_t length) {
  return text.compare(0, length, marker) == 0;
}
}  // namespace

request_assembler::outcome request_assembler::take(const std::string& text,
                                                   std::string& request) {
  enum { first, more, last } kind;
  size_t marker_length;
  if (starts_with(text, first_marker, sizeof first_marker - 1)) {
    kind = first;
    marker_length = sizeof first_marker - 1;
  } else if (starts_with(text, more_marker, sizeof more_marker - 1)) {
    kind = more;
    marker_length = sizeof more_marker - 1;
  } else if (starts_with(text, last_marker, sizeof last_marker - 1)) {
    kind = last;
    marker_length = sizeof last_marker - 1;
  } else {
    request = text;
    return outcome::run;
  }
  size_t blank = text.find(' ', marker_length);
  if (blank == std::string::npos) return outcome::dropped;
  std::string key = text.substr(marker_length, blank - marker_length);
  const char* body = text.c_str() + blank + 1;
  switch (kind) {
    case first:
      buffers_[key] = body;
      return outcome::stored;
    case more:
      buffers_[key] += body;
      return outcome::stored;
    case last:
      break;
  }
  auto it = buffers_.find(key);
  if (it != buffers_.end()) {
    request = std::move(it->second);
    buffers_.erase(it);
  } else {
    request.clear();
  }
  request.append(text, blank + 1, std::string::npos);
  return outcome::run;
}

}  // namespace elmora
