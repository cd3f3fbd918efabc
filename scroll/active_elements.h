#pragma once
// The copies of the elements that a scroll actually shows, under its active-elements group,
// and how they are placed and re-placed while the scroll moves.
#include "scroll/container_reaper.h"
#include "scroll/scroll_axis.h"

#include "sdk/container.h"
#include "sdk/math/vector.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace scroll {

// One shown copy of an element.
struct active_element {
  int source = 0;     // instance number of the element it was copied from
  CONTAINER container;
  VECTOR3 centre;     // the element's bounding-box centre
  VECTOR3 size;       // the element's bounding-box size
  VECTOR3 adjust;     // the element's position_adjust
  float layout_offset = 0;  // leading edge's distance from the layout's start, first pass
  float offset = 0;         // offset at which the copy is placed now
  double entry_time = -1;   // seconds at which the time-based scroll reaches it; -1 unknown
  std::string director_path;  // the stage director made for the copy; empty when none
  unsigned named = 0;         // the index its container's name carries
  // What the host was last told, so that a layout that leaves a copy where it was moves
  // nothing: its position, and that it was activated.
  bool placed = false;
  VECTOR3 placed_at;
  bool shown = false;
};

// What a copy is made from.
struct element_snapshot {
  int instance = 0;
  CONTAINER container;
  VECTOR3 centre, size, adjust;
};

using error_report = std::function<void(const std::string&)>;

class active_element_list {
 public:
  std::vector<active_element> copies;  // all copies made so far, in layout order
  unsigned count = 0;                  // copies in use: the first count entries
  VECTOR3 direction;                   // d
  CONTAINER group;                     // the active-elements group
  int alignment = 0;                   // `alignment` at the last layout
  float laid_length = 0;               // everything laid out, loop copies included
  float area = 0;                      // A at the last layout
  float loop = 0;                      // 1 when looping at the last layout, else 0
  unsigned next_wrap = 0;              // the copy re-placed next
  // Where trimmed copies go (deleted at once when there is none).
  container_reaper* reaper = nullptr;

  // Takes the next copy for the element and places it at offset. A copy made from the same
  // element container is reused: the one in that place, else one further on (after a move of
  // elements), which then takes this place and its name. A copy whose container carries an
  // animation gets a stage director of its own. Whether a new container was made.
  bool add(const element_snapshot& element, float offset, const error_report& report);
  // Makes a hidden copy of the element beyond the ones in use, for the next layout to take:
  // a large document's copies are made a slice a field with its elements.
  void prepare(const element_snapshot& element);
  // Puts copy i with its leading edge at x behind the group's origin.
  void place(unsigned i, float x);
  // Re-places every copy the scroll has reached at x (starting their directors when asked)
  // and moves the group to x. A copy left many rounds behind (a jump of the position) is
  // re-placed once, where the round-by-round re-placing would leave it: the work is bounded
  // by the copies in use whatever the distance.
  void advance(double x, bool start_directors);
  // The scroll position goes from `from` to `to` (the same place in the content, a whole
  // number of cycles apart, or `to` = `from`): every copy in use keeps its place behind the
  // position, and a copy that the scroll at `from` has passed by a laid length or more is put
  // where the round-by-round re-placing would have left it. Remainders keep it exact at every
  // magnitude of `from`.
  void carry(double from, double to, bool start_directors);
  // Deletes the copies beyond the ones in use, and their directors.
  void trim();
  // Records the loop flag; the copies' recorded offsets move back by one laid length, so that
  // advance re-places each copy exactly when the scroll reaches it.
  void set_loop(bool flag);
  // Every copy moved on by advance goes back to its layout offset.
  void rewind();
  // The scroll position at which copy i is centred in the area.
  float centre_position(unsigned i) const;
  // Nothing in use and nothing laid out; the copies stay for reuse.
  void forget_layout();

 private:
  // Brings a stored copy beyond i made from that element instance to place i; false when
  // there is none.
  bool take_spare(unsigned i, int instance);
  // Where the stored copies of each element instance stand (entries may be stale: checked
  // when taken): the first place of each instance, and from each place the next one.
  static constexpr unsigned no_spare = ~0u;
  std::unordered_map<int, unsigned> spares_;
  std::vector<unsigned> next_spare_;
  bool spares_known_ = false;
  void add_spare(unsigned j);
  // Records where the stored copies beyond from stand.
  void gather_spares(unsigned from);

  scroll_axis axis() const;
  float along(const VECTOR3& size) const;
};

}  // namespace scroll
