#pragma once
// One registered parameter's place in an instance data block, as the host lays it out: a number
// in the first four bytes of its slot, a text as the address of the host's buffer. Copied in and
// out byte-wise, since the host writes the slot behind the compiler's back.
#include "sdk/zelapi.h"

#include <cstdint>
#include <cstring>

class param_slot {
 public:
  float number() const { return read<float>(); }
  // Integer, bool and radio parameters.
  std::int32_t integer() const { return read<std::int32_t>(); }
  // Host-owned; never null as seen by the caller.
  const char* text() const {
    const char* t = read<const char*>();
    return t ? t : "";
  }
  void set_number(float v) { std::memcpy(bytes_, &v, sizeof v); }

 private:
  template <typename T>
  T read() const {
    T v;
    std::memcpy(&v, bytes_, sizeof v);
    return v;
  }
  unsigned char bytes_[zel_slot_size];
};
static_assert(sizeof(param_slot) == zel_slot_size, "a parameter takes exactly one slot");
