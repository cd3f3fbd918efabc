#pragma once
// How the renderers reach the reader's map: climb from their own container to the nearest
// ancestor that carries Rastor and ask it with 'GETE'.
#include "plugins/e00reader/e00_data.h"
#include "sdk/container.h"
#include "sdk/function.h"

#include <limits>

namespace e00 {

// The reader's data, or null when no ancestor of the calling instance's container carries the
// reader. The container itself is not searched.
inline e00_data* find_reader() {
  CONTAINER container;
  container.get_local();
  container.level_up();
  while (container.valid()) {
    FUNCTION reader;
    if (container.get_function(reader, reader_name)) {
      e00_data* data = nullptr;
      reader.dispatcher(get_data_message, dummy_argument, reinterpret_cast<zel_word>(&data));
      return data;
    }
    container.level_up();
  }
  return nullptr;
}

// One number parameter's slot in a renderer's data block: the number in its first bytes.
template <typename T>
union number_slot {
  T value;
  void* slot;
};
static_assert(sizeof(number_slot<float>) == zel_slot_size, "a parameter takes one slot");

// The largest float, with which the renderers start their boxes and their last drawn point.
constexpr float far_away = std::numeric_limits<float>::max();

// A box of drawn points: minimum x, maximum x, minimum y, maximum y, as the renderers keep it.
inline void reset_box(float box[4]) {
  box[0] = box[2] = far_away;
  box[1] = box[3] = -far_away;
}
inline void extend_box(float box[4], float x, float y) {
  if (x < box[0]) box[0] = x;
  if (x > box[1]) box[1] = x;
  if (y < box[2]) box[2] = y;
  if (y > box[3]) box[3] = y;
}

}  // namespace e00
