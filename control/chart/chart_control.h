#pragma once
// The chart control Betony: exposes the data points of the chart on its container as one list
// field, the rows being the points and the columns the chart's axes, for the bar chart Zorin,
// the pie chart Aldous, the Graph geometry and the chart geometries. Without a chart it is a
// plain list of the sub control objects below it.
#include "control/chart/chart_entry.h"
#include "control/list_entry_binding.h"

namespace betony {

// PLUGIN_INIT: the registrar, the list parameters and the refresh button, the info text.
void register_plugin();

class binding : public list_entry_binding {
 public:
  ~binding() override;

  list_entry& get_list_entry() override { return entry; }
  std::string plugin_name() const override;

 private:
  chart_entry entry;
};

}  // namespace betony
