#pragma once
// The geoposition control Corvin: places its container on a map by a chosen city. A value of a
// city name and, optionally, a longitude and a latitude ("Zurich,8.54,47.37") writes the name
// into the container's text geometry (the label) and the coordinates into the positioning
// plug-in Caddrel on the same container.
#include "control/binding.h"
#include "control/parameter_slot.h"
#include "sdk/container.h"
#include "sdk/geometry.h"

#include <string>

namespace corvin {

namespace names {
constexpr char plugin[] = "Corvin";
constexpr char city_name[] = "city_name";
constexpr char longitude[] = "longitude";
constexpr char latitude[] = "latitude";
constexpr char input[] = "input";
}  // namespace names

// The names under which the parts of a value are applied (set_named_value).
namespace value_names {
constexpr char city_name[] = "city name";
constexpr char set_longitude[] = "set longitude";
constexpr char set_latitude[] = "set latitude";
}  // namespace value_names

namespace slots {
extern parameter_slot city_name;
extern parameter_slot longitude;
extern parameter_slot latitude;
extern parameter_slot input;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameters, the info text; binds the label's text record.
void register_plugin();

class binding : public binding_base {
 public:
  // Binds the own container and its geometry, once.
  binding();

  void rebuild_fields() override;
  void set_named_value(const char* name, const char* value) override;

  // Every parameter change applies the input; the binding never rebinds on a change.
  bool changed(int index);
  // Splits the input at its commas and applies the parts by name.
  void apply_geoposition_input();

  CONTAINER container;
  GEOMETRY geometry;

 private:
  void send_coordinate(const char* coordinate, const std::string& value);
};

}  // namespace corvin
