#include "plugins/dataview/data_relay.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace zel {
namespace quarles {

namespace {

constexpr char slots_exhausted[] = "data relay slots exausted";
constexpr char bad_namespace[] = "Invalid data relay namespace in ";
constexpr unsigned char free_mark = 0;
constexpr unsigned char empty_identifier = ' ';

bool namespace_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// Copies text into a 64-byte area, cut to leave room for its terminator; the rest of the slot
// is not touched.
void write_area(unsigned char* area, const std::string& text) {
  const std::size_t n = std::min(text.size(), text_area_size - 1);
  std::memcpy(area, text.data(), n);
  area[n] = 0;
}

}  // namespace

std::string relay_object_name(const char* name) {
  const char* prefix = std::getenv(namespace_variable);
  if (!prefix) return name;
  if (!std::all_of(prefix, prefix + std::strlen(prefix), namespace_character))
    throw std::runtime_error(std::string(bad_namespace) + namespace_variable);
  return prefix + std::string(name);
}

data_relay::data_relay(std::unique_ptr<relay_objects> objects) : objects_(std::move(objects)) {
  if (!objects_->created()) return;
  for (int k = 0; k < slot_count; ++k) slot(k)[0] = free_mark;
}

// Every slot handle is gone by now: its owner deletes it before the relay.
data_relay::~data_relay() {
  holders_.clear();
  groups_.clear();
}

unsigned char* data_relay::slot(int k) { return objects_->view() + static_cast<std::size_t>(k) * slot_size; }

void data_relay::release_all() {
  for (data_relay_slot* h : std::list<data_relay_slot*>(holders_)) h->release();
  holders_.clear();
}

int data_relay_slot::index() const {
  if (!slot_) return -1;
  return static_cast<int>(static_cast<std::size_t>(slot_ - relay_.slot(0)) / slot_size);
}

void data_relay_slot::acquire() {
  if (slot_) return;
  for (int k = 0; k < slot_count; ++k) {
    unsigned char* s = relay_.slot(k);
    if (s[0] != free_mark) continue;
    s[1] = 0;
    s[0] = empty_identifier;
    slot_ = s;
    relay_.holders_.push_back(this);
    return;
  }
  throw std::runtime_error(slots_exhausted);
}

void data_relay_slot::release() {
  if (slot_) {
    slot_[identifier_offset] = 0;
    slot_[field_offset] = 0;
    slot_[value_offset] = 0;
    slot_ = nullptr;
  }
  relay_.holders_.remove(this);
}

void data_relay_slot::publish(const std::string& identifier, const std::string& field) {
  if (!slot_) acquire();
  write_area(slot_ + identifier_offset, identifier.empty() ? std::string(1, empty_identifier) : identifier);
  write_area(slot_ + field_offset, field);
}

std::string data_relay_slot::read_value() {
  if (!slot_) acquire();
  slot_[slot_size - 1] = 0;
  // The feeder may write the terminator over again at any moment: copy the area once and look
  // for the end in the copy, never past the slot.
  char value[slot_size - value_offset];
  std::memcpy(value, slot_ + value_offset, sizeof value - 1);
  value[sizeof value - 1] = 0;
  return std::string(value, std::strlen(value));
}

}  // namespace quarles
}  // namespace zel
