#pragma once
// The square root the cloth measures every length with: a 256-entry table indexed by the
// exponent's last bit and the first seven mantissa bits. Exact at the middle of each table
// bucket, within about 0.4 % elsewhere; the simulation's rest lengths and stretches are all
// measured with it, so its error cancels at rest. Inline, since the simulation takes one root
// per spring and step.
#include <cstdint>
#include <cstring>

namespace cloth {

struct root_table {
  root_table();
  std::uint32_t entries[256];
};

// The one table of the plug-in file, filled when the file is loaded.
extern const root_table roots;

inline std::uint32_t float_bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

inline float bits_float(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

inline float root(float value) {
  const std::uint32_t r = float_bits(value);
  return bits_float(((r >> 1) & 0x3F800000u) + roots.entries[(r >> 16) & 0xFFu]);
}

}  // namespace cloth
