#pragma once
// What the tests of the chart plug-ins (Bar, Aldous, Yelton) share: outside plug-ins declared
// as stubs, and the redraws a field asked for.
#include "host_test.h"

#include <algorithm>

namespace charts::testing {

// A parameter of an outside plug-in the charts write into.
inline zelhost::registration stub_param(zelhost::param_kind kind, const char* name) {
  zelhost::registration r;
  r.type = kind;
  r.name = name;
  r.size1 = r.size2 = 256;
  return r;
}

class chart_test : public zelhost::testing::host_test {
 protected:
  // The loaded file of a chart plug-in, checked to register under its file name as a function
  // in the charts' folder; null when it is not loaded.
  zelhost::plugin_file* chart_plugin(const char* name) {
    zelhost::plugin_file* p = h.plugin(name);
    if (!p) return nullptr;
    EXPECT_EQ(p->name, name);
    EXPECT_EQ(p->type, 2);
    EXPECT_EQ(p->folder, "Varaduzir");
    return p;
  }
  // Redraws asked for since the last look at the calls.
  int redraws() {
    auto c = calls();
    return static_cast<int>(std::count(c.begin(), c.end(), "_api__scene_redraw()"));
  }
};

}  // namespace charts::testing
