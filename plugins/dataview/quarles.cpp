/*
 * Runs each Quarles instance against the relay that every instance in the process shares through
 * process_values. The constructor opens the relay for the first instance and gives each instance
 * its own slot. exec_per_field drives the exchange with the feeder: the first call in a field
 * either asks again (sets the event) or, once the feeder has reset it, lets every active instance
 * refresh in that field. refresh formats the value text, writes it to the text geometry, switches
 * the sign children and publishes the identifier and field again for the next request.
 */
#include "plugins/dataview/quarles.h"

#include "controls/number/number_format.h"

#include "sdk/container.h"
#include "sdk/geometry.h"
#include "sdk/plugin_parameter.h"
#include "sdk/scene.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>

namespace zel {
namespace quarles {

namespace {

constexpr int function_plugin_type = 2;
// Sizes of the string parameters as the editor takes them: width, then the longest text.
constexpr int name_width = 40, name_length = 64;
constexpr int affix_width = 8, affix_length = 64;
constexpr int mark_size = 2;
constexpr int max_decimal_places = 8;

// What all instances of the plug-in file share.
struct process_values {
  // The relay lives while this count is above 0; failed constructions count too, since their
  // destructor still decrements it.
  int instances = 0;
  std::unique_ptr<data_relay> relay;
  // Retrace count seen by the last call that started a field, so that the first instance called in
  // each field can be told apart.
  int last_retrace = 0;
  bool refresh = false;  // this field refreshes every active instance
  // Scene id last seen; a different one may free every slot (see scene_check).
  int last_scene = 0;
};

// A function-local static, made on first use and shared by every instance in the process.
process_values& shared() {
  static process_values values;
  return values;
}

}  // namespace

void quarles::register_plugin() {
  namespace n = quarles_names;
  // Parameters are registered in the order of the parameter enum, from is_active_index 1 to
  // zero_replacement_index 12.
  zel::register_plugin(n::plugin, function_plugin_type, n::folder);
  tkRegisterParameterBool(n::is_active, "Is active", 1);
  tkRegisterParameterString(n::identifier, "Identifier", "", name_width, name_length, "");
  tkRegisterParameterString(n::field, "Field", "", name_width, name_length, "");
  tkRegisterParameterString(n::group, "Group", "", name_width, name_length, "");
  tkRegisterParameterString(n::thousand_separator, "Thousand separator", ",", mark_size, mark_size, "");
  tkRegisterParameterString(n::plus_prefix, "Plus prefix", "", affix_width, affix_length, "");
  tkRegisterParameterString(n::minus_prefix, "Minus prefix", "-", affix_width, affix_length, "");
  tkRegisterParameterString(n::suffix, "Suffix", "", affix_width, affix_length, "");
  tkRegisterParameterString(n::decimal_point, "Decimal point", ".", mark_size, mark_size, "");
  tkRegisterParameterInt(n::decimal_places, "Decimal Places", 2, 0, max_decimal_places);
  tkRegisterParameterBool(n::leading_zero, "Leading zero", 1);
  tkRegisterParameterString(n::zero_replacement, "Zero replacement", "", affix_width, affix_length, "");
}

quarles::quarles(void* data) : data_(data) {
  process_values& s = shared();
  try {
    ++s.instances;
    // The relay is made anew for the first instance, or when an earlier attempt left none because
    // open_relay_objects threw.
    if (s.instances == 1 || !s.relay) s.relay = std::make_unique<data_relay>(open_relay_objects());
    slot_ = std::make_unique<data_relay_slot>(*s.relay);
    scene_check();
  } catch (const std::exception& e) {
    // With no slot, the instance stays but does nothing: changed and exec_per_field check slot_
    // first.
    slot_.reset();
    GUI::send_error_msg(quarles_names::construction_failed);
    GUI::send_error_msg(e.what());
  }
}

quarles::~quarles() {
  slot_.reset();
  process_values& s = shared();
  // Post-decrement compares the old count, so the relay goes when the last instance goes. The slot
  // goes first because its release removes it from the relay's holder list.
  if (s.instances-- == 1) s.relay.reset();
}

std::string quarles::text(int index) const {
  const char* p = nullptr;
  // Each parameter takes zel_slot_size bytes of data_; a text parameter holds a pointer to the
  // host's string, and a null one reads as empty.
  std::memcpy(&p, static_cast<const char*>(data_) + index * zel_slot_size, sizeof p);
  return p ? std::string(p) : std::string();
}

int quarles::number(int index) const {
  std::int32_t v = 0;
  std::memcpy(&v, static_cast<const char*>(data_) + index * zel_slot_size, sizeof v);
  return v;
}

void quarles::set_identifier(const std::string& identifier) {
  char* p = nullptr;
  std::memcpy(&p, static_cast<const char*>(data_) + identifier_index * zel_slot_size, sizeof p);
  if (!p) return;
  // Cut to name_length (64) characters, then ended with a 0 byte.
  const std::size_t n = std::min<std::size_t>(identifier.size(), name_length);
  std::memcpy(p, identifier.data(), n);
  p[n] = 0;
}

void quarles::exec_action(int) { SCENE::redraw(); }
void quarles::gui_status() { SCENE::redraw(); }

void quarles::changed(int index) {
  // Only an identifier change republishes and asks the feeder at once for fresh values.
  if (index == identifier_index && slot_ && shared().relay) {
    shared().refresh = false;
    scene_check();
    publish();
    shared().relay->set_event();
  }
  SCENE::redraw();
}

void quarles::scene_check() {
  process_values& s = shared();
  SCENE scene;
  scene.get_local();
  if (scene.get_id() == s.last_scene) return;
  s.last_scene = scene.get_id();
  // With 256 slots, many instances could run out of them; each handle takes a slot again on its
  // next publish or read_value.
  if (s.instances > many_instances && s.relay) s.relay->release_all();
}

void quarles::publish() {
  data_relay& relay = *shared().relay;
  const std::string group = text(group_index);
  if (!group.empty()) {
    std::string& chosen = relay.group_identifier(group);
    // An identifier changed since this instance last published becomes the group's choice;
    // otherwise the group's choice overwrites this one. With A and B both "X" in group "g",
    // setting A to "Y" makes "g" choose "Y", and B takes "Y" when it next publishes.
    if (text(identifier_index) != published_identifier_) chosen = text(identifier_index);
    set_identifier(chosen);
  }
  published_identifier_ = text(identifier_index);
  slot_->publish(published_identifier_, text(field_index));
}

void quarles::exec_per_field() {
  process_values& s = shared();
  if (!slot_ || !s.relay) return;
  SCENE::redraw();
  int count = 0;
  TARNAK::get_retrace_counter(&count);
  if (count != s.last_retrace) {
    // The first instance in a field decides for all: refresh once the feeder has answered
    // (reset the event), else ask again.
    s.last_retrace = count;
    if (s.refresh || s.relay->event_signalled()) {
      s.refresh = false;
      s.relay->set_event();
      return;
    }
    // Nothing pending and the event reset: this instance and the later ones in this field refresh.
    s.refresh = true;
  } else if (!s.refresh) {
    // Later calls in the same field go on only when the first one set refresh.
    return;
  }
  // An inactive instance neither refreshes nor publishes.
  if (!number(is_active_index)) return;
  refresh();
}

void quarles::refresh() {
  number_format_settings settings;
  settings.thousand_separator = text(thousand_separator_index);
  settings.plus_prefix = text(plus_prefix_index);
  settings.minus_prefix = text(minus_prefix_index);
  settings.suffix = text(suffix_index);
  settings.decimal_point = text(decimal_point_index);
  settings.decimal_places = number(decimal_places_index);
  settings.leading_zero = number(leading_zero_index) != 0;
  settings.zero_replacement = text(zero_replacement_index);
  number_formatter formatter(slot_->read_value());
  const std::string shown = formatter.format(settings);
  // "N/A" and the zero replacement count as zero.
  const bool zero = !formatter.negative && !formatter.positive;

  CONTAINER own;
  own.get_local();
  if (own.valid()) {
    GEOMETRY geometry;
    geometry.get_from_container(own);
    if (geometry.valid()) {
      PLUGIN_PARAMETER record(quarles_names::text_geometry, quarles_names::text_field);
      record.set_string(shown.c_str());
      geometry.set_params(record);
    }
    CONTAINER child = own;
    child.level_down();
    // The first three children stand for negative, positive and zero, in that order: a value of -3
    // switches on the first and off the others; fewer children end the loop.
    for (bool on : {formatter.negative, formatter.positive, zero}) {
      if (!child.valid()) break;
      zelutil::set_active_and_first_child(child, on);
      child.next();
    }
  }
  // Publishing again keeps the identifier and field in the slot, taking a slot again if
  // release_all freed it.
  publish();
}

}  // namespace quarles
}  // namespace zel
