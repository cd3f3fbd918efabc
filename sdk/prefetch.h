#pragma once
// Asks the processor for memory that is about to be read, so that pieces lying apart are
// fetched together while other work goes on, rather than one after the other when each is
// needed. Only a hint: an address that is never read costs nothing.
#include <cstddef>

inline void prefetch_bytes(const void* at, std::size_t bytes) {
#if defined(__GNUC__)
  const char* from = static_cast<const char*>(at);
  for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(from + offset);
  if (bytes > 0) __builtin_prefetch(from + bytes - 1);
#else
  (void)at;
  (void)bytes;
#endif
}
