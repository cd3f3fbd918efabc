#include "plugins/cloth/table_root.h"

#include <cmath>
#include <cstring>

namespace cloth {

namespace {

std::uint32_t bits_of(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

float float_of(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

}  // namespace

table_root::table_root() {
  for (std::uint32_t i = 0; i < 256; ++i) {
    // Odd exponents sample [2, 4), even ones [1, 2); the halved exponent comes back through
    // the bias added to each entry.
    const std::uint32_t exponent = i < 128 ? 0x40000000u : 0x3F800000u;
    const std::uint32_t bias = i < 128 ? 0x1F800000u : 0x20000000u;
    const float sample = float_of((i << 16) | exponent | 0x8000u);
    table_[i] = (bits_of(std::sqrt(sample)) & 0x7FFFFFu) + bias;
  }
}

float table_root::operator()(float value) const {
  const std::uint32_t r = bits_of(value);
  return float_of(((r >> 1) & 0x3F800000u) + table_[(r >> 16) & 0xFFu]);
}

const table_root& root() {
  static const table_root table;
  return table;
}

}  // namespace cloth
