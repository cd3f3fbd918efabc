#pragma once
// Groups of lanes for the cloth's inner loops: the same float operations on several nodes at
// once (GCC's vector extensions; SSE2 on x86-64). Each lane computes exactly what the scalar
// code computes for its node, so results do not depend on the grouping.
#include "plugins/cloth/table_root.h"

#include <cmath>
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

// Every helper below is always inlined: a loop built for AVX2 passes and returns groups of eight
// floats in registers, a helper built for any processor in memory, so a call between the two
// builds would not meet (unoptimised builds inline nothing by themselves).
#define CLOTH_LANE_HELPER inline __attribute__((always_inline))

namespace cloth::lanes {

template <int N>
struct group {
  static constexpr int width = N;
  typedef float floats __attribute__((vector_size(4 * N)));
  typedef std::int32_t mask __attribute__((vector_size(4 * N)));
  typedef std::uint32_t words __attribute__((vector_size(4 * N)));
};

template <typename V, typename T>
CLOTH_LANE_HELPER V load(const T* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <typename V, typename T>
CLOTH_LANE_HELPER void store(T* p, const V& v) {
  std::memcpy(p, &v, sizeof v);
}

template <typename G>
CLOTH_LANE_HELPER typename G::floats splat(float f) {
  typename G::floats v;
  for (int l = 0; l < G::width; ++l) v[l] = f;
  return v;
}

// root() lane by lane. Where the processor has a vector square root, each lane's table entry
// is computed as the table computes it (the exact root of the entry's sample, whose bits come
// from the value's), instead of being looked up one lane at a time: the same bits.
template <typename G>
CLOTH_LANE_HELPER typename G::floats root(typename G::floats value) {
  using W = typename G::words;
  W r;
  std::memcpy(&r, &value, sizeof r);
  W entry;
#ifdef __SSE2__
  if constexpr (G::width == 4 || G::width == 8) {
    const W odd = (r & 0x00800000u) == 0u;  // all ones where the exponent is odd
    const W sample_bits = (r & 0x00FF0000u) | (odd ? 0x40000000u : 0x3F800000u) | 0x8000u;
    W exact_bits;
    // Whole registers from and to the square roots: parts put together through memory would
    // stall the loads that read them back.
    if constexpr (G::width == 4) {
      exact_bits = reinterpret_cast<W>(_mm_sqrt_ps(reinterpret_cast<__m128>(sample_bits)));
    } else {
      typedef std::uint32_t part __attribute__((vector_size(16)));
      const part low = __builtin_shufflevector(sample_bits, sample_bits, 0, 1, 2, 3);
      const part high = __builtin_shufflevector(sample_bits, sample_bits, 4, 5, 6, 7);
      const part low_root = reinterpret_cast<part>(_mm_sqrt_ps(reinterpret_cast<__m128>(low)));
      const part high_root = reinterpret_cast<part>(_mm_sqrt_ps(reinterpret_cast<__m128>(high)));
      exact_bits = __builtin_shufflevector(low_root, high_root, 0, 1, 2, 3, 4, 5, 6, 7);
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

// The cosine, lane by lane, in single precision: the angle's size reduced by quarter turns in
// three parts (each quarter-turn multiple exact for the angles taken here) and the remainder
// taken through short polynomials good to about a unit in the last place. It does not depend on
// the system's maths library, so every build and machine gives the same bits. Lanes whose angle
// is not finite or not under `cosine_limit` come back wrong: `cosine_in_range` tells.
constexpr float cosine_limit = 8192;

template <typename G>
CLOTH_LANE_HELPER typename G::mask cosine_in_range(typename G::floats angle) {
  using F = typename G::floats;
  const F magnitude = angle < 0 ? -angle : angle;
  return magnitude < cosine_limit;
}

template <typename G>
CLOTH_LANE_HELPER typename G::floats cosine(typename G::floats angle) {
  using F = typename G::floats;
  using M = typename G::mask;
  constexpr float two_over_pi = 0.636619772367581343f;
  constexpr float quarter_1 = 1.5703125f, quarter_2 = 4.837512969970703125e-4f,
                  quarter_3 = 7.54978995489188216e-8f;
  const F a = angle < 0 ? -angle : angle;  // cos is even
  const M whole = __builtin_convertvector(a * two_over_pi + 0.5f, M);
  const F n = __builtin_convertvector(whole, F);
  const F r = ((a - n * quarter_1) - n * quarter_2) - n * quarter_3;
  const F z = r * r;
  const F c = ((2.443315711809948e-5f * z - 1.388731625493765e-3f) * z + 4.166664568298827e-2f) *
                  z * z -
              0.5f * z + 1.0f;
  const F s = ((-1.9515295891e-4f * z + 8.3321608736e-3f) * z - 1.6666654611e-1f) * z * r + r;
  // Quarter turn q: cos, -sin, -cos, sin.
  F value = (whole & 1) != 0 ? s : c;
  value = ((whole + 1) & 2) != 0 ? -value : value;
  return value;
}

using wide = group<4>;
// The widest groups any loop takes.
using widest = group<8>;

}  // namespace cloth::lanes
