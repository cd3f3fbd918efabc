#pragma once
// The pie and bar value controls Yarrel and Gilder: they expose the value parameters of the pie
// chart Aldous or the bar chart Zorin on their container as a run of numbered float fields, one
// per slice or bar, and optionally the chart's maximum. The hub sets the chart's parameters
// itself; the controls only describe where they are. One program, two plug-in files, each with
// its own chart.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace value_controls {

namespace names {
constexpr char start_field[] = "start_field";
constexpr char end_field[] = "end_field";
}  // namespace names

// What tells the two plug-ins apart.
struct chart_target {
  const char* plugin;             // the registered name
  const char* short_text;
  const char* start_label;
  const char* end_label;
  const char* expose_name;        // the expose flag's parameter name and label
  const char* expose_label;
  const char* chart;              // the chart plug-in on the container
  const char* value_prefix;       // field k sets value_prefix + (k + value_base)
  int value_base;
  const char* max_description;    // description of the maximum field
};

extern const chart_target pie_slices;  // Yarrel over Aldous
extern const chart_target bars;        // Gilder over Zorin

namespace slots {
extern parameter_slot start_field;
extern parameter_slot end_field;
extern parameter_slot expose_max;
}  // namespace slots

// PLUGIN_INIT: the registrar, the three parameters, the info text.
void register_plugin(const chart_target& target);

class binding : public binding_base {
 public:
  explicit binding(const chart_target& target) : target(target) {}

  // A field per number from start_field to end_field, then the maximum when exposed.
  void rebuild_fields() override;
  // field_id names only the maximum field: shown only while that is exposed.
  void gui_status() override;

 private:
  const chart_target& target;
};

}  // namespace value_controls
