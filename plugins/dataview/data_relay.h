#pragma once
// The data relay: the shared block and event of relay_objects, plus what one process keeps
// about them: which of its slot handles hold a slot, and the identifier last chosen for each
// group of instances. One relay per process, shared by all instances; one slot handle per
// instance. Nothing here takes a lock: every call comes from the host's thread, and other
// processes coordinate only through the event and the field rhythm.
//
// Slot layout (256 bytes at slot k * 256): identifier at 0 (a first byte 0 marks the slot
// free, a single space stands for an empty identifier), field name at 64, and at 128 the value
// text the feeder writes. Each text ends with a 0 byte inside its area.
#include "plugins/dataview/relay_objects.h"

#include <list>
#include <map>
#include <memory>
#include <string>

namespace zel {
namespace quarles {

constexpr std::size_t identifier_offset = 0;
constexpr std::size_t field_offset = 64;
constexpr std::size_t value_offset = 128;
constexpr std::size_t text_area_size = 64;  // identifier and field, terminator included

class data_relay_slot;

class data_relay {
 public:
  // Frees every slot when the objects made the block anew; a block that others hold keeps
  // their claims, so that a second host on the machine cannot take the first one's slots.
  explicit data_relay(std::unique_ptr<relay_objects> objects);
  ~data_relay();
  data_relay(const data_relay&) = delete;
  data_relay& operator=(const data_relay&) = delete;

  unsigned char* slot(int k);
  bool event_signalled() { return objects_->event_signalled(); }
  void set_event() { objects_->set_event(); }

  // The identifier last chosen for a group; an empty one is made for a new group.
  std::string& group_identifier(const std::string& group) { return groups_[group]; }

  // Every handle that holds a slot gives it up; they take one again when they next need it.
  void release_all();

 private:
  friend class data_relay_slot;

  std::unique_ptr<relay_objects> objects_;
  std::map<std::string, std::string> groups_;
  std::list<data_relay_slot*> holders_;
};

class data_relay_slot {
 public:
  explicit data_relay_slot(data_relay& relay) : relay_(relay) {}
  ~data_relay_slot() { release(); }
  data_relay_slot(const data_relay_slot&) = delete;
  data_relay_slot& operator=(const data_relay_slot&) = delete;

  bool has_slot() const { return slot_ != nullptr; }
  // The index of the slot held, -1 for none.
  int index() const;
  // Takes the first free slot unless one is held; std::runtime_error "data relay slots exausted" when none is.
  void acquire();
  // Frees the slot held, if any.
  void release();
  // Writes the identifier (a single space for none) and the field name, taking a slot first
  // when none is held. Texts too long for their area are cut to fit.
  void publish(const std::string& identifier, const std::string& field);
  // The value text the feeder left, taking a slot first when none is held. Read from the
  // value area only, whatever the feeder writes meanwhile.
  std::string read_value();

 private:
  unsigned char* slot_ = nullptr;
  data_relay& relay_;
};

}  // namespace quarles
}  // namespace zel
