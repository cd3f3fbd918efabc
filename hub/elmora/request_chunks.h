#pragma once
// Long requests reach the hub's `in` parameter in chunks: "FIRST <key> <body>", then any number
// of "MORE <key> <body>", then "LAST <key> <body>". Transfers with different keys may interleave.
//
// A sender that never sends LAST would otherwise keep its text for the hub's life, so both the
// number of open transfers and the length of an assembled request are bounded.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace elmora {

class request_assembler {
 public:
  // Open transfers per hub; a chunk that opens one more drops the oldest (the one opened
  // first), which an abandoned transfer is most likely to be.
  static constexpr size_t max_open_transfers = 16;
  // Characters of one assembled request (64 chunks of a full `in`); a transfer that grows past
  // it is dropped whole and does not run.
  static constexpr size_t max_request_length = 4u << 20;

  request_assembler() = default;
  // Other bounds, for tests that show them on small texts.
  request_assembler(size_t open_transfers, size_t request_length)
      : open_limit_(open_transfers), length_limit_(request_length) {}

  enum class outcome {
    run,      // a whole request, or the last chunk: `request` is to be run
    stored,   // a first or further chunk was kept; nothing runs
    dropped,  // a chunk marker without a key and a blank behind it; nothing runs, and
              // `error` says so
    refused   // the transfer grew past the length bound and was dropped, or the chunk belongs
              // to no open transfer; nothing runs
  };
  // Takes the text of `in`. The bodies are joined without separators, so a sender puts the
  // blanks it needs into the bodies. `error` receives the text for the hub's `error` when a
  // transfer was dropped for a bound (with `stored` when the oldest made room for a new one), a
  // MORE or LAST chunk names no open transfer, or a chunk has no body, and is left alone
  // otherwise.
  outcome take(std::string_view text, std::string& request, std::string& error);

  size_t open_transfers() const { return buffers_.size(); }

 private:
  struct transfer {
    std::string text;         // gathered so far
    std::uint64_t opened = 0;  // order of opening, for finding the oldest
  };
  // Opens the buffer of a key that is not open yet, dropping the oldest when full.
  transfer& open(const std::string& key, std::string& error);

  size_t open_limit_ = max_open_transfers;
  size_t length_limit_ = max_request_length;
  std::map<std::string, transfer> buffers_;  // transfer key to its transfer
  std::uint64_t opened_ = 0;
};

}  // namespace elmora
