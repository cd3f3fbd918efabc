#pragma once
// For the tests of the map plug-ins: the process's call budget made whole, with no learned
// prices, and its fills taken to take what the table prices them at, as on the machine the table
// was measured on (a test may say otherwise). What a budget takes then does not hang on how busy
// the machine running the tests is, nor on a build that fills thirty times slower, nor on the
// tests before in the same process.
#include "plugins/fillcost/fill_cost.h"

namespace fill_cost::testing {

// While it lives.
struct table_priced_fills {
  table_priced_fills() {
    budget& call = call_budget::in_hand();
    call.refill();
    call.prices() = calibration();
    call.measure_fills_as(1);
  }
  ~table_priced_fills() { call_budget::in_hand().measure_fills_as(0); }
  table_priced_fills(const table_priced_fills&) = delete;
  table_priced_fills& operator=(const table_priced_fills&) = delete;
};

}  // namespace fill_cost::testing
