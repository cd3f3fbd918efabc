// A whole list value, as XML, set through the hub into the list control and read back.
#include "host_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelhost::host& h = zelfuzz::fresh_host();
  zelfuzz::put_function(h, "$s", "Elmora");
  zelfuzz::put_function(h, "$s$l", "Calder");
  zelfuzz::set(h, "$s$l*FUNCTION*Calder*field_id", "l");
  zelfuzz::set(h, "$s*FUNCTION*Elmora*in", "ON l SET " + zelfuzz::text(data, size));
  zelfuzz::set(h, "$s*FUNCTION*Elmora*in", "ON l GET");
  zelfuzz::fields(h, 1);
  zelfuzz::expect_no_faults(h);
  return 0;
}
