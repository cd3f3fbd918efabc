/*
 * Runs the clock plugin's host callbacks. register_plugin declares the parameters in an order that
 * fixes their slot indices. init_function puts a new instance's pointer into the user-data slot
 * and picks its locale, and changed picks the locale again when LANGUAGE changes. On each field
 * exec_per_field reads the time, formats it, lowers it on request and transcodes it, then writes
 * it to the container's text field and redraws. cleanup deletes the instance and nulls the slot.
 * Every parameter is read by copying bytes out of its slot in the host's data block.
 */
#include "plugins/systemtime/system_time.h"

#include "plugins/systemtime/text_transcoder.h"
#include "plugins/systemtime/time_format.h"
#include "plugins/systemtime/time_locale.h"
#include "plugins/systemtime/zone_clock.h"
#include "sdk/container.h"
#include "sdk/geometry.h"
#include "sdk/plugin_parameter.h"
#include "sdk/scene.h"
#include "sdk/system.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace system_time {

namespace {

constexpr int function_plugin_type = 2;
constexpr int offset_limit = 1000;
constexpr int hour_offset_limit = 24;
constexpr char info_text[] =
    "Wilmorth v2.1 (May 19 2009)\n"
    "\n"
    "Time Zone: tzn[+|-]hh[:mm[:ss] ][dzn]\n"
    "    tzn: Time zone name, e.g. PST\n"
    "    hh,mm,ss: Offsets from UTC\n"
    "    dzn: Daylight-saving-time zone, e.g. PDT\n"
    "    Examples: EST5EDT, PST5PDT, GST-1GDT\n"
    "\n"
    "$Id: plugins/systemtime/system_time.cpp 2.1 zel system time $\n";

// Asks the host through a command.
class zel_text_transcoder final : public text_transcoder {
 public:
  // Sends "1 <path> GET" to the host. A null answer gives an empty text, which the transcoder
  // treats as not UTF-8.
  std::string query(const std::string& path) override {
    const char* answer = nullptr;
    const std::string command = "1 " + path + " GET";
    TARNAK::send_command(command.c_str(), &answer);
    return answer ? answer : "";
  }
};

// What one instance keeps: the user data points at it.
struct instance {
  // Caches the font code from its first transcode, so an instance keeps the encoding it found
  // then.
  zel_text_transcoder transcoder;
  time_locale locale;
};

// Slot i starts i * zel_slot_size bytes into the block, the offset the host records for index i.
char* slot(void* data, int index) { return static_cast<char*>(data) + index * zel_slot_size; }

std::int32_t get_int(void* data, int index) {
  // memcpy reads the bytes whatever the slot's alignment.
  std::int32_t v;
  std::memcpy(&v, slot(data, index), sizeof v);
  return v;
}

std::string get_string(void* data, int index) {
  // The slot holds a pointer to the host's text; a null one reads as empty.
  const char* p;
  std::memcpy(&p, slot(data, index), sizeof p);
  return p ? p : "";
}

// The pointer is null before init_function and after cleanup, so apply_language and exec_per_field
// check it.
instance* instance_of(void* data) {
  instance* p;
  std::memcpy(&p, slot(data, user_data_index), sizeof p);
  return p;
}

void apply_language(void* data) {
  instance* self = instance_of(data);
  // Negative values count as large ones: nothing is chosen for them.
  const auto language = static_cast<std::uint32_t>(get_int(data, language_index));
  // For example, LANGUAGE -1 becomes 4294967295 while 7 stays 7. Both are at least the four
  // entries, so the earlier locale stays.
  if (!self || language >= std::size(language_locales)) return;
  self->locale.select(language_locales[language]);
}

// The text geometry's text field, bound once for the process.
PLUGIN_PARAMETER& text_record() {
  // Static, so every instance shares one record; each field sets its string just before handing it
  // to its own geometry.
  static PLUGIN_PARAMETER record;
  if (!record.valid())
    record.set_plugin_parameter(system_time_names::text_geometry, system_time_names::text_field);
  return record;
}

}  // namespace

// Each registration takes the next index, so this order must match the parameter enum: FORMAT 0,
// user data 1, LANGUAGE 2 and so on.
void register_plugin() {
  namespace n = system_time_names;
  tkRegisterPlugin(n::plugin);
  tkRegisterPluginFolder(n::folder);
  tkRegisterPluginType(function_plugin_type);
  tkRegisterParameterString(n::format, n::format_label, n::format_default, n::string_width,
                            n::string_max_length, "");
  tkRegisterUserData(zel_slot_size);
  static const char* languages[] = {"Default", "English", "German", "Norwegian", nullptr};
  tkRegisterParameterRadio(n::language, n::language_label, 0, languages);
  tkRegisterParameterInt(n::offset, n::offset_label, 0, -offset_limit, offset_limit);
  tkRegisterParameterInt(n::hour_offset, n::hour_offset_label, 0, -hour_offset_limit,
                         hour_offset_limit);
  tkRegisterParameterString(n::system_zone, n::system_zone_label, "", n::string_width,
                            n::string_max_length, "");
  tkRegisterParameterString(n::zone, n::zone_label, "", n::string_width, n::string_max_length, "");
  tkRegisterParameterBool(n::lowercase, n::lowercase_label, 0);
  tkRegisterInfoText(n::info_key, info_text);
}

void init_function(void* data) {
  auto* self = new instance();
  // The pointer is stored before apply_language, which finds the instance through this slot.
  std::memcpy(slot(data, user_data_index), &self, sizeof self);
  apply_language(data);
}

void changed(void* data, int index) {
  // Only LANGUAGE needs work here; every other parameter is read afresh on each field.
  if (index == language_index) apply_language(data);
}

void exec_per_field(void* data) {
  instance* self = instance_of(data);
  // Without an instance, a local container or a geometry, the field writes nothing and asks for no
  // redraw.
  if (!self) return;
  CONTAINER own;
  own.get_local();
  if (!own.valid()) return;
  GEOMETRY geometry;
  geometry.get_from_container(own);
  if (!geometry.valid()) return;

  std::tm now{};
  // no_text stays when read_time fails.
  std::string text = no_text;
  if (read_time(get_string(data, zone_index), get_string(data, system_zone_index),
                get_int(data, offset_index), get_int(data, hour_offset_index), now))
    text = format_time(get_string(data, format_index), now, self->locale.get());
  // Lowered before transcoding, so it works on the single-byte text.
  if (get_int(data, lowercase_index)) lower_case(text);
  text = self->transcoder.transcode(text);

  PLUGIN_PARAMETER& record = text_record();
  record.set_string(text.c_str());
  geometry.set_params(record);
  SCENE::redraw();
}

void cleanup(void* data) {
  // delete on null does nothing. Nulling the slot makes later callbacks see no instance.
  delete instance_of(data);
  instance* none = nullptr;
  std::memcpy(slot(data, user_data_index), &none, sizeof none);
}

}  // namespace system_time
