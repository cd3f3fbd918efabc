/*
 * Picks the list value of the chart control's list field from what the control's own container
 * carries, checked in a fixed order so the first match wins. A missing container is only logged:
 * every later check then fails on the invalid container, and the entry falls back to its base's
 * plain list value.
 */
#include "control/chart/chart_entry.h"

#include "control/chart/chart_names.h"
#include "control/chart/chart_value_qrb.h"
#include "control/chart/parameter_charts.h"
#include "sdk/container.h"
#include "sdk/function.h"
#include "sdk/geometry.h"

#include <iostream>

namespace {

// The function of that name on the container, when it carries one.
bool carries(const CONTAINER& container, const char* name, FUNCTION& function) {
  return container.valid() && container.get_function(function, name) && function.valid();
}

}  // namespace

chart_entry::chart_entry() : list_entry(chart_names::list_error_prefix) {}

std::shared_ptr<list_value> chart_entry::new_list_value() {
  CONTAINER own;
  own.get_local();
  if (!own.valid())
    std::clog << chart_errors::log_error << chart_errors::no_container << "\n";

  FUNCTION function;
  if (carries(own, chart_names::bar_chart, function))
    return std::make_shared<bar_chart_value>(own, function);
  if (carries(own, chart_names::pie_chart, function))
    return std::make_shared<pie_chart_value>(own, function);

  GEOMETRY geometry;
  if (own.valid()) own.get_geometry(geometry);
  if (geometry.valid()) {
    const std::string type = geometry_type(geometry);
    if (type == chart_names::graph) return std::make_shared<graph_chart_value>(own, geometry);
    if (const chart_type* chart = find_chart_type(type)) {
      FUNCTION label;
      // A lookup that failed leaves label as a fresh handle, so a handle touched by the failed
      // search is never passed to the chart value.
      if (!carries(own, chart_names::data_label, label)) label = FUNCTION();
      return std::make_shared<chart_value_qrb>(own, geometry, *chart, label);
    }
  }
  return list_entry::new_list_value();
}
