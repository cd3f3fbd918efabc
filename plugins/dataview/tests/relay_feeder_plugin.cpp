// RelayFeeder.tkp: a feeder for the data relay that runs inside the host, so that scene scripts
// and tests can feed the data view Quarles at a known moment. A real feeder is a program beside
// the host; this one does its work on the host's field rhythm instead: in every field in which
// the request event is signalled it writes its values into the slots that ask for them and
// resets the event, just as a feeder program answers.
//
// Parameters: `values`, entries separated by ";", each "IDENTIFIER=VALUE" (every field of that
// identifier) or "IDENTIFIER/FIELD=VALUE"; `answers`, how often it has answered so far.
#include "plugins/dataview/relay_objects.h"
#include "sdk/zelapi.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char plugin_name[] = "RelayFeeder";
constexpr int values_index = 0;
constexpr int answers_index = 1;
constexpr int values_length = 4096;
// Where the slot's identifier, field and value texts begin, and how long the value may be.
constexpr std::size_t field_offset = 64;
constexpr std::size_t value_offset = 128;
constexpr std::size_t value_room = zel::quarles::slot_size - value_offset - 1;

struct entry {
  std::string identifier, field, value;  // an empty field serves every field
};

std::vector<entry> parse(const char* text) {
  std::vector<entry> out;
  std::string all = text ? text : "";
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(';', start);
    if (end == std::string::npos) end = all.size();
    std::string item = all.substr(start, end - start);
    size_t eq = item.find('=');
    if (eq != std::string::npos && eq > 0) {
      std::string key = item.substr(0, eq);
      size_t slash = key.find('/');
      entry e;
      e.identifier = key.substr(0, slash);
      if (slash != std::string::npos) e.field = key.substr(slash + 1);
      e.value = item.substr(eq + 1);
      out.push_back(e);
    }
    start = end + 1;
  }
  return out;
}

// The relay stays open for the life of the process, as a feeder program keeps it.
std::unique_ptr<zel::quarles::relay_objects>& relay() {
  static std::unique_ptr<zel::quarles::relay_objects> objects;
  return objects;
}

std::string text_at(const unsigned char* at, std::size_t room) {
  const char* text = reinterpret_cast<const char*>(at);
  return std::string(text, strnlen(text, room));
}

void answer(unsigned char* data) {
  if (!relay()) relay() = zel::quarles::open_relay_objects();
  if (!relay()->event_signalled()) return;
  const char* values = nullptr;
  std::memcpy(&values, data + values_index * zel_slot_size, sizeof values);
  const std::vector<entry> entries = parse(values);
  unsigned char* view = relay()->view();
  for (int k = 0; k < zel::quarles::slot_count; ++k) {
    unsigned char* slot = view + k * zel::quarles::slot_size;
    if (slot[0] == 0) continue;  // a free slot
    const std::string identifier = text_at(slot, field_offset);
    const std::string field = text_at(slot + field_offset, value_offset - field_offset);
    for (const entry& e : entries) {
      if (e.identifier != identifier || (!e.field.empty() && e.field != field)) continue;
      const std::size_t n = std::min(e.value.size(), value_room);
      std::memcpy(slot + value_offset, e.value.data(), n);
      slot[value_offset + n] = 0;
    }
  }
  relay()->reset_event();
  std::int32_t answers = 0;
  std::memcpy(&answers, data + answers_index * zel_slot_size, sizeof answers);
  ++answers;
  std::memcpy(data + answers_index * zel_slot_size, &answers, sizeof answers);
}

}  // namespace

extern "C" {

int PLUGIN_INIT(void) {
  tkRegisterPlugin(plugin_name);
  tkRegisterPluginType(2);
  tkRegisterParameterString("values", "Values", "", 64, values_length, "");
  tkRegisterParameterInt("answers", "Answers", 0, 0, 2147483647);
  return 0;
}

int PLUGIN_EXEC_PER_FIELD(void* data) {
  if (!data) return 0;
  try {
    answer(static_cast<unsigned char*>(data));
  } catch (const std::exception& e) {
    std::clog << plugin_name << ": " << e.what() << "\n";
  } catch (...) {
    std::clog << plugin_name << ": unknown error\n";
  }
  return 0;
}

}  // extern "C"
