#pragma once
// What one field may ask of the host for the scroll's list. Element containers built (with
// their hubs and controls), copies made for a layout, containers deleted and the commands that
// move elements all draw on one allowance, renewed every field; work that does not fit waits
// for a later field, in the order it came. Counted in units of work, not in time, so that what
// a field does depends on the list alone and not on how busy the machine is.
#include <cstddef>

namespace scroll {

class field_budget {
 public:
  // What each piece of work costs, in units.
  static constexpr unsigned element_cost = 5;   // an element container built, with its copy
  static constexpr unsigned hub_cost = 150;     // an element's own hub, its fields registered
  static constexpr unsigned control_cost = 150;  // each control below such a hub
  static constexpr unsigned copy_cost = 4;      // a copy made for a layout
  static constexpr unsigned deletion_cost = 2;  // a container deleted
  static constexpr unsigned command_cost = 5;   // a command that moves or removes an element
  // A field's allowance: 200 plain elements built, or 500 containers deleted.
  static constexpr unsigned default_units = 1000;

  explicit field_budget(unsigned units = default_units) : units_(units) {}

  // A new field: the whole allowance again.
  void start_field() { spent_ = 0; }
  // Whether work of that cost fits now. The first piece of work of a field always fits, so
  // that every field makes progress however costly one piece is.
  bool fits(unsigned units) const { return spent_ == 0 || spent_ + units <= units_; }
  // Takes units from the field's allowance; false, taking nothing, when they do not fit.
  bool spend(unsigned units) {
    if (!fits(units)) return false;
    spent_ += units;
    return true;
  }
  // Counts work that was done whether or not it fitted (a layout's first pass is laid whole,
  // an element's cost is known once it is built).
  void charge(unsigned units) { spent_ += units; }
  unsigned spent() const { return spent_; }
  unsigned units() const { return units_; }

 private:
  unsigned units_;
  unsigned spent_ = 0;
};

}  // namespace scroll
