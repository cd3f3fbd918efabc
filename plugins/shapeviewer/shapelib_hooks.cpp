#include "plugins/shapeviewer/shapelib_hooks.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace shapes {

namespace {

std::vector<std::string>& errors() {
  static std::vector<std::string> list;
  return list;
}

std::FILE* file_of(SAFile f) { return reinterpret_cast<std::FILE*>(f); }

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
    if (::stat(name, &status) == 0 && !S_ISREG(status.st_mode)) return nullptr;
    return reinterpret_cast<SAFile>(std::fopen(name, access));
  };
  h.FRead = [](void* p, auto size, auto count, SAFile f) -> SAOffset {
    return static_cast<SAOffset>(std::fread(p, size, count, file_of(f)));
  };
  h.FWrite = [](auto p, auto size, auto count, SAFile f) -> SAOffset {
    return static_cast<SAOffset>(std::fwrite(p, size, count, file_of(f)));
  };
  h.FSeek = [](SAFile f, auto offset, int whence) -> SAOffset {
    return static_cast<SAOffset>(std::fseek(file_of(f), static_cast<long>(offset), whence));
  };
  h.FTell = [](SAFile f) -> SAOffset { return static_cast<SAOffset>(std::ftell(file_of(f))); };
  h.FFlush = [](SAFile f) -> int { return std::fflush(file_of(f)); };
  h.FClose = [](SAFile f) -> int { return std::fclose(file_of(f)); };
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
