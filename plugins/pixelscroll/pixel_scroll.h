#pragma once
// Saffel: scrolls its container across the output window by a whole number of pixels per field,
// from just outside one edge until it has left the window at the opposite edge. It keeps the
// window position of one corner of the container's box (the reference point) and places the
// container so that this corner lands on the pixel it moves to; a trigger position on the way
// can start a director or send a command.
#include "sdk/original_abi.h"
#include "sdk/zelapi.h"

#include <cstddef>

#include <cstdint>

namespace pixel_scroll_names {
constexpr char plugin[] = "Saffel";
constexpr char folder[] = "";
constexpr char direction[] = "Direction";
constexpr char speed[] = "Speed";
constexpr char scroll_offset[] = "ScrollOffset";
constexpr char trigger_offset[] = "TriggerOffset";
constexpr char scroll_time[] = "ScrollTime";
constexpr char use_trigger[] = "UseTrigger";
constexpr char use_director[] = "UseDirector";
constexpr char command[] = "Command";
constexpr int command_width = 0;
constexpr int command_max_length = 65000;
constexpr char start[] = "Start";
constexpr char pause[] = "Pause";
constexpr char resume[] = "Continue";
constexpr char prepare[] = "Prepare";
}  // namespace pixel_scroll_names

namespace pixel_scroll {

class scroll_view;

enum parameter : int {
  direction_index,
  speed_index,
  scroll_offset_index,
  trigger_offset_index,
  scroll_time_index,
  use_trigger_index,
  use_director_index,
  command_index,
  parameter_count
};

enum button : int { start_id = 1, pause_id = 2, continue_id = 3, prepare_id = 4 };
enum direction : int { up, down, left, right };
enum run_state : std::int32_t { never_run = -1, stopped = 0, running = 1, paused = 2 };

// The private state behind the parameters in the instance data block.
struct scroll_state {
  float corners[8][3];  // the container's box in its own space
  float reference[3];   // the reference corner, in the container's parent space
  std::int32_t box_valid;
  std::int32_t field_counter;
  std::int32_t run_state;
  std::int32_t corner_index;
  float current[2];  // the reference point's window pixel
  float trigger[2];
  std::int32_t trigger_armed;
  float start[2];
  std::int32_t director_container;  // the container whose director the trigger started
};

struct saffel_block {
  unsigned char parameters[parameter_count][zel_slot_size];
  scroll_state state;
};
static_assert(!zel_original_abi || offsetof(saffel_block, state) == parameter_count * 4,
              "the parameters at four bytes each");

void register_plugin();

// One entry point's work on one instance data block: the state is read from the block at
// construction and written back by save().
class pixel_scroll {
 public:
  explicit pixel_scroll(void* data);
  void save() const;

  void init();
  void exec_action(int id);
  void changed(int index);
  void exec_per_field();

  // Pixels per field for a Speed choice: 2, 4, 6 or 8.
  static int step_pixels(int speed_choice);

 private:
  struct box;

  int direction() const;
  int step() const;
  int int_parameter(int index) const;
  float float_parameter(int index) const;
  const char* command() const;

  void take_corners();
  box project_box(const scroll_view& view) const;
  void prepare();
  // Places the container just outside the entry edge for that direction, its reference corner
  // on the current pixel.
  void place_at_start(int dir, const scroll_view& view);
  // Moves the container so that the reference point lands on the whole pixel under (x, y).
  void place_at_pixel(float x, float y, const scroll_view& view);
  void move_container_by(float dx, float dy, float dz);
  bool has_left_window(const scroll_view& view) const;
  bool trigger_reached() const;
  void fire_trigger();

  unsigned char* data_;
  scroll_state s_;
};

}  // namespace pixel_scroll
