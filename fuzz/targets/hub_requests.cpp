// Requests as a control application sends them to the hub, line by line: plain requests,
// request chunks (FIRST/NEXT/LAST) and the listing, against a hub with a number field and a
// list field.
#include "host_harness.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelhost::host& h = zelfuzz::fresh_host();
  zelfuzz::put_function(h, "$s", "Elmora");
  zelfuzz::put_function(h, "$s$n", "Wexley");
  zelfuzz::set(h, "$s$n*FUNCTION*Wexley*field_id", "n");
  zelfuzz::put_function(h, "$s$l", "Calder");
  zelfuzz::set(h, "$s$l*FUNCTION*Calder*field_id", "l");
  std::istringstream lines(zelfuzz::text(data, size));
  int sent = 0;
  for (std::string line; std::getline(lines, line) && sent < 64; ++sent)
    zelfuzz::set(h, "$s*FUNCTION*Elmora*in", line);
  zelfuzz::fields(h, 1);
  zelfuzz::expect_no_faults(h);
  return 0;
}
