#pragma once
// The square root the cloth measures every length with: a 256-entry table indexed by the
// exponent's last bit and the first seven mantissa bits. Exact at the middle of each table
// bucket, within about 0.4 % elsewhere; the simulation's rest lengths and stretches are all
// measured with it, so its error cancels at rest.
#include <cstdint>

namespace cloth {

class table_root {
 public:
  table_root();
  float operator()(float value) const;

 private:
  std::uint32_t table_[256];
};

// The one table of the plug-in file.
const table_root& root();

}  // namespace cloth
