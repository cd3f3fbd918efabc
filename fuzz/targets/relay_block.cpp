// The data relay's shared block as a hostile feeder leaves it: any bytes in every slot,
// identifiers, field names and values without their terminators. Slot handles take slots,
// publish and read values from it.
#include "plugins/dataview/data_relay.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The block in this process's memory: only its contents matter here.
class memory_objects : public zel::quarles::relay_objects {
 public:
  unsigned char* view() override { return block_.data(); }
  bool created() const override { return true; }
  bool event_signalled() override { return signalled_; }
  void set_event() override { signalled_ = true; }
  void reset_event() override { signalled_ = false; }

 private:
  std::vector<unsigned char> block_ = std::vector<unsigned char>(zel::quarles::relay_size);
  bool signalled_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zel::quarles;
  data_relay relay(std::unique_ptr<relay_objects>(new memory_objects));
  // The feeder's bytes repeat over the whole block, so that short inputs reach every slot.
  unsigned char* block = relay.slot(0);
  for (std::size_t i = 0; size && i < relay_size; ++i) block[i] = data[i % size];
  std::vector<std::unique_ptr<data_relay_slot>> handles;
  for (int k = 0; k < 8; ++k) {
    handles.emplace_back(new data_relay_slot(relay));
    try {
      handles.back()->publish(k % 2 ? "id" : "", "field");
      handles.back()->read_value();
    } catch (const std::runtime_error&) {
      // Every slot taken: the data view reports it and goes on.
    }
  }
  for (int k = 0; k < slot_count; ++k) {
    data_relay_slot reader(relay);
    try {
      reader.read_value();
    } catch (const std::runtime_error&) {
    }
  }
  relay.release_all();
  return 0;
}
