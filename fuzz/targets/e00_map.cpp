// An E00 file read by the map reader and handed to both renderers over a few fields. No frame
// is drawn: an offscreen frame costs about half a second, which would leave the fuzzer a few
// inputs a second.
#include "host_harness.h"

#include <cstdio>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path =
      "/tmp/zelfuzz-e00-" + std::to_string(static_cast<long>(getpid())) + ".e00";
  zelfuzz::write_file(path, zelfuzz::text(data, size));
  zelhost::host& h = zelfuzz::fresh_host();
  zelfuzz::put_function(h, "$map", "Rastor");
  zelfuzz::put_function(h, "$map$lines", "Wembry");
  zelfuzz::put_function(h, "$map$fill", "Wrexal");
  zelfuzz::set(h, "$map*FUNCTION*Rastor*file_name", path);
  zelfuzz::fields(h, 2);
  std::remove(path.c_str());
  return 0;
}
