#pragma once
// Long requests reach the hub's `in` parameter in chunks: "FIRST <key> <body>", then any number
// of "MORE <key> <body>", then "LAST <key> <body>". Transfers with different keys may interleave.
#include <map>
#include <string>

namespace elmora {

class request_assembler {
 public:
  enum class outcome {
    run,     // a whole request, or the last chunk: `request` is to be run
    stored,  // a first or further chunk was kept; nothing runs
    dropped  // a chunk marker without a key and a blank behind it; nothing runs
  };
  // Takes the text of `in`. The bodies are joined without separators, so a sender puts the
  // blanks it needs into the bodies.
  outcome take(const std::string& text, std::string& request);

  size_t open_transfers() const { return buffers_.size(); }

 private:
  std::map<std::string, std::string> buffers_;  // transfer key to the text gathered so far
};

}  // namespace elmora
