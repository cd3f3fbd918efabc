#include "plugins/shapeviewer/shapelib_hooks.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace shapes {

namespace {

std::vector<std::string>& errors() {
  static std::vector<std::string> list;
  return list;
}

std::FILE* file_of(SAFile f) { return reinterpret_cast<std::FILE*>(f); }

// The open index files (".shx") with their sizes in bytes. shapelib takes the number of records
// from the length that the index file's header gives and reserves and reads that many at once,
// so a header that claims far more than the file holds would hold the host for seconds; the
// length is read as no more than the file's size.
std::map<std::FILE*, long long>& index_files() {
  static std::map<std::FILE*, long long> files;
  return files;
}

bool is_index_file(const char* name) {
  const size_t n = std::strlen(name);
  return n >= 4 &&
         (std::strcmp(name + n - 4, ".shx") == 0 || std::strcmp(name + n - 4, ".SHX") == 0);
}

// The header's file length, in 16-bit words, big-endian at byte 24.
constexpr long length_at = 24;
constexpr long long header_bytes = 100, record_bytes = 8;

// Mends the read of bytes at position of an index file of size bytes.
void mend_index_header(long long size, long position, unsigned char* data, size_t bytes) {
  if (position < 0 || position > length_at ||
      position + static_cast<long long>(bytes) < length_at + 4)
    return;
  unsigned char* length = data + (length_at - position);
  const long long claimed_words = (static_cast<long long>(length[0]) << 24) |
                                  (length[1] << 16) | (length[2] << 8) | length[3];
  if (claimed_words * 2 <= size) return;
  const long long held = size < header_bytes ? 0 : (size - header_bytes) / record_bytes;
  const long long words = (header_bytes + held * record_bytes) / 2;
  length[0] = static_cast<unsigned char>(words >> 24);
  length[1] = static_cast<unsigned char>(words >> 16);
  length[2] = static_cast<unsigned char>(words >> 8);
  length[3] = static_cast<unsigned char>(words);
  const long long claimed = std::max(0LL, (claimed_words * 2 - header_bytes) / record_bytes);
  errors().push_back("the index file holds " + std::to_string(held) + " record(s), not the " +
                     std::to_string(claimed) + " its header says; only those are read");
}

}  // namespace

// The shapelib builds differ in a few hook signatures (const on FWrite's data, a user-data
// argument on FOpen and Remove in newer ones): the parameters that differ are generic, so the
// same code fits either.
SAHooks stdio_hooks() {
  SAHooks h{};
  h.FOpen = [](const char* name, const char* access, auto...) -> SAFile {
    // A pipe or a device would hold the host's thread in the open or the reads: only an
    // existing regular file, or a new one, is opened.
    struct stat status;
    const bool exists = ::stat(name, &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) return nullptr;
    std::FILE* file = std::fopen(name, access);
    if (file && exists && is_index_file(name))
      index_files()[file] = static_cast<long long>(status.st_size);
    return reinterpret_cast<SAFile>(file);
  };
  h.FRead = [](void* p, auto size, auto count, SAFile f) -> SAOffset {
    // Only an index file's reads are looked at: asking a file for its position costs a system
    // call, once for each shape read.
    const auto index = index_files().find(file_of(f));
    if (index == index_files().end())
      return static_cast<SAOffset>(std::fread(p, size, count, file_of(f)));
    const long position = std::ftell(file_of(f));
    const size_t got = std::fread(p, size, count, file_of(f));
    mend_index_header(index->second, position, static_cast<unsigned char*>(p), got * size);
    return static_cast<SAOffset>(got);
  };
  h.FWrite = [](auto p, auto size, auto count, SAFile f) -> SAOffset {
    return static_cast<SAOffset>(std::fwrite(p, size, count, file_of(f)));
  };
  h.FSeek = [](SAFile f, auto offset, int whence) -> SAOffset {
    return static_cast<SAOffset>(std::fseek(file_of(f), static_cast<long>(offset), whence));
  };
  h.FTell = [](SAFile f) -> SAOffset { return static_cast<SAOffset>(std::ftell(file_of(f))); };
  h.FFlush = [](SAFile f) -> int { return std::fflush(file_of(f)); };
  h.FClose = [](SAFile f) -> int {
    index_files().erase(file_of(f));
    return std::fclose(file_of(f));
  };
  h.Remove = [](const char* name, auto...) -> int { return std::remove(name); };
  h.Error = [](const char* message) { errors().emplace_back(message ? message : ""); };
  h.Atof = [](const char* text) -> double { return std::atof(text); };
  return h;
}

std::vector<std::string> take_shapelib_errors() {
  std::vector<std::string> out;
  out.swap(errors());
  return out;
}

}  // namespace shapes
