#pragma once
// Groups of lanes for the cloth's inner loops: the same float operations on several nodes at
// once (GCC's vector extensions; SSE2 on x86-64). Each lane computes exactly what the scalar
// code computes for its node, so results do not depend on the grouping.
#include "plugins/cloth/table_root.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <immintrin.h>
#endif

// The loops that run on groups of lanes are built twice where the system can choose between
// builds when the plug-in loads: for any x86-64 processor, and for those with AVX2, whose
// instructions do the same float operations in fewer steps. Both builds give the same bits.
// GCC only: clang wants the attribute on a member's first declaration, and its builds here (the
// fuzz targets) do not need the speed.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define CLOTH_LANE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define CLOTH_LANE_LOOP
#endif

namespace cloth::lanes {

template <int N>
struct group {
  static constexpr int width = N;
  typedef float floats __attribute__((vector_size(4 * N)));
  typedef std::int32_t mask __attribute__((vector_size(4 * N)));
  typedef std::uint32_t words __attribute__((vector_size(4 * N)));
};

template <typename V, typename T>
inline V load(const T* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <typename V, typename T>
inline void store(T* p, const V& v) {
  std::memcpy(p, &v, sizeof v);
}

template <typename G>
inline typename G::floats splat(float f) {
  typename G::floats v;
  for (int l = 0; l < G::width; ++l) v[l] = f;
  return v;
}

// root() lane by lane. Where the processor has a vector square root, each lane's table entry
// is computed as the table computes it (the exact root of the entry's sample, whose bits come
// from the value's), instead of being looked up one lane at a time: the same bits.
template <typename G>
inline typename G::floats root(typename G::floats value) {
  using W = typename G::words;
  W r;
  std::memcpy(&r, &value, sizeof r);
  W entry;
#ifdef __SSE2__
  if constexpr (G::width % 4 == 0) {
    const W odd = (r & 0x00800000u) == 0u;  // all ones where the exponent is odd
    const W sample_bits = (r & 0x00FF0000u) | (odd ? 0x40000000u : 0x3F800000u) | 0x8000u;
    W exact_bits;
    for (int part = 0; part < G::width / 4; ++part) {
      __m128 sample;
      std::memcpy(&sample, reinterpret_cast<const char*>(&sample_bits) + 16 * part, 16);
      const __m128 exact = _mm_sqrt_ps(sample);
      std::memcpy(reinterpret_cast<char*>(&exact_bits) + 16 * part, &exact, 16);
    }
    entry = (exact_bits & 0x7FFFFFu) + (odd ? 0x1F800000u : 0x20000000u);
  } else
#endif
  {
    for (int l = 0; l < G::width; ++l) entry[l] = roots.entries[(r[l] >> 16) & 0xFFu];
  }
  const W bits = ((r >> 1) & 0x3F800000u) + entry;
  typename G::floats result;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

using wide = group<4>;

}  // namespace cloth::lanes
