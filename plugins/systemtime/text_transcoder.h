#pragma once
// Turns the system time's single-byte (Latin-1) text into the host's text encoding: UTF-8 when
// the host's font code is "UTF_8", else the text as it is. The font code is asked once in the
// transcoder's life.
#include <string>

namespace system_time {

class text_transcoder {
 public:
  std::string transcode(const std::string& text);

  // Asks the host for a setting by its path; an empty text when there is no answer.
  virtual std::string query(const std::string& path) = 0;

 protected:
  // Not deleted through this class.
  ~text_transcoder() = default;

 private:
  bool asked_ = false;
  bool utf8_ = false;
};

}  // namespace system_time
