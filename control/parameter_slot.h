#pragma once
// Where one registered value lies in an instance data block, and typed access to it.
//
// Every registration but a push button takes one slot of zel_slot_size bytes: numbers sit in
// the first four bytes of their slot, texts are pointers to buffers that the host owns (the
// pointer may be null).
#include "sdk/zelapi.h"

#include <cstdint>
#include <cstring>

struct parameter_slot {
  std::int32_t offset = 0;  // bytes from the start of the instance data block
  std::int32_t index = 0;   // what the host passes to PLUGIN_CHANGED_CALLBACK for this value
};

inline char* slot_address(void* data, const parameter_slot& slot) {
  return static_cast<char*>(data) + slot.offset;
}

inline std::int32_t get_int(void* data, const parameter_slot& slot) {
  std::int32_t v;
  std::memcpy(&v, slot_address(data, slot), sizeof v);
  return v;
}

inline void set_int(void* data, const parameter_slot& slot, std::int32_t v) {
  std::memcpy(slot_address(data, slot), &v, sizeof v);
}

inline bool get_bool(void* data, const parameter_slot& slot) { return get_int(data, slot) != 0; }

inline float get_float(void* data, const parameter_slot& slot) {
  float v;
  std::memcpy(&v, slot_address(data, slot), sizeof v);
  return v;
}

inline void set_float(void* data, const parameter_slot& slot, float v) {
  std::memcpy(slot_address(data, slot), &v, sizeof v);
}

// The host's text buffer of a string, text, image or file parameter; may be null.
inline char* get_text(void* data, const parameter_slot& slot) {
  char* p;
  std::memcpy(&p, slot_address(data, slot), sizeof p);
  return p;
}

// The text of a string parameter, an empty text for a null pointer.
inline const char* get_text_or_empty(void* data, const parameter_slot& slot) {
  const char* p = get_text(data, slot);
  return p ? p : "";
}

// The pointer kept in a user-data slot.
template <typename T>
T* get_pointer(void* data, const parameter_slot& slot) {
  T* p;
  std::memcpy(&p, slot_address(data, slot), sizeof p);
  return p;
}

template <typename T>
void set_pointer(void* data, const parameter_slot& slot, T* p) {
  std::memcpy(slot_address(data, slot), &p, sizeof p);
}
