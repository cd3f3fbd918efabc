#pragma once
// A fixed amount of dependent integer and float work: a million rounds of a xorshift and a
// multiply-add on one chain. Timed beside the cloth in the same run, it tells how fast the
// machine runs at the moment (on a shared machine the figures move together).
#include <cstdint>

namespace cloth_bench {

inline float reference_loop() {
  std::uint32_t x = 2463534242u;
  float acc = 0;
  for (int i = 0; i < 1000000; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    acc = acc * 0.999f + static_cast<float>(x & 0xFFFu);
  }
  return acc;
}

}  // namespace cloth_bench
