#pragma once
// The list field of the chart control: a list entry whose value is the chart found on the
// control's container when the entry is bound the first time.
#include "control/list_entry.h"

class chart_entry : public list_entry {
 public:
  chart_entry();

  // By what the container carries: Zorin (bar values), else Aldous (pie values), else a Graph
  // geometry, else a chart geometry of the type table; otherwise a plain list.
  std::shared_ptr<list_value> new_list_value() override;
};
