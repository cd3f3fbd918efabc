#pragma once
// The data relay's shared objects as the platform provides them: a named block of shared
// memory ("mem_data_relay", 256 slots of 256 bytes) and a named manual-reset event
// ("req_data_relay") through which the feeder, a program beside the host, learns that values
// are wanted. relay_objects_posix.cpp and relay_objects_win32.cpp each define
// open_relay_objects; the rest of the relay is platform-free.
#include <cstddef>
#include <memory>
#include <string>

namespace zel {
namespace quarles {

constexpr char mapping_name[] = "mem_data_relay";
constexpr char event_name[] = "req_data_relay";
constexpr std::size_t relay_size = 0x10000;
constexpr int slot_count = 256;
constexpr std::size_t slot_size = 256;

// Put in front of both object names when set; the names stay as they are when it is not.
// Lets test runs and separate installations on one machine keep apart. Letters, digits, "_"
// and "-" only.
constexpr char namespace_variable[] = "ZEL_DATA_RELAY_NAMESPACE";
// name with the namespace in front; std::runtime_error for a namespace with other characters.
std::string relay_object_name(const char* name);

class relay_objects {
 public:
  virtual ~relay_objects() = default;
  // relay_size bytes, readable and writable, shared with every process that opens the block.
  virtual unsigned char* view() = 0;
  // True when this opening made the block anew: no other opening, in this process or another,
  // held it. Only then are the slots free for the taking; otherwise they hold the claims of
  // those that hold the block.
  virtual bool created() const = 0;
  virtual bool event_signalled() = 0;
  virtual void set_event() = 0;
  // What the feeder does once it has written the values.
  virtual void reset_event() = 0;
};

// Creates both objects, or opens them when they exist already (the event then keeps its
// state); a new event is not signalled. The block counts as made by this opening when no other
// opening holds it. Every account may read and write the block and wait
// for and set the event; only the account that created them may change who can. Failures
// throw std::runtime_error: the description, ": " and the system's error text.
std::unique_ptr<relay_objects> open_relay_objects();

}  // namespace quarles
}  // namespace zel
