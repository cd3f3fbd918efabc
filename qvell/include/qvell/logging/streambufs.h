#pragma once
// Stream buffers that copy to two buffers or discard everything, and a record that silences
// the standard streams for its lifetime.
#include "qvell/export.h"

#include <streambuf>

namespace qvell {

class QVELL_API teebuf : public std::streambuf {
public:
  teebuf(std::streambuf* first, std::streambuf* second) : first_(first), second_(second) {}

protected:
  int overflow(int c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

private:
  std::streambuf* first_;
  std::streambuf* second_;
};

class QVELL_API nullbuf : public std::streambuf {
protected:
  int overflow(int c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
};

// Points std::cout, std::clog and std::cerr at nothing until it is destroyed.
class QVELL_API null_standard_streams {
public:
  null_standard_streams();
  ~null_standard_streams();
  null_standard_streams(const null_standard_streams&) = delete;
  null_standard_streams& operator=(const null_standard_streams&) = delete;

private:
  std::streambuf* saved_[3];
  nullbuf buffers_[3];
};

}  // namespace qvell
