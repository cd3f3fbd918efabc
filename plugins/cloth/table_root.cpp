#include "plugins/cloth/table_root.h"

#include <cmath>

namespace cloth {

root_table::root_table() {
  for (std::uint32_t i = 0; i < 256; ++i) {
    // Odd exponents sample [2, 4), even ones [1, 2); the halved exponent comes back through
    // the bias added to each entry.
    const std::uint32_t exponent = i < 128 ? 0x40000000u : 0x3F800000u;
    const std::uint32_t bias = i < 128 ? 0x1F800000u : 0x20000000u;
    const float sample = bits_float((i << 16) | exponent | 0x8000u);
    entries[i] = (float_bits(std::sqrt(sample)) & 0x7FFFFFu) + bias;
  }
}

const root_table roots;

}  // namespace cloth
