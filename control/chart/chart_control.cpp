#include "control/chart/chart_control.h"

#include "control/chart/chart_names.h"
#include "control/list_parameters.h"
#include "control/registrar.h"

namespace betony {

namespace {

constexpr char short_text[] = "Binds control of chart data to a Elmora.";
constexpr char long_text[] =
    "Currently supports the Graph geometry plugin and\n"
    "the Zorin, Aldous and QRB function plugins.\n"
    "Supports also detection of sub control objects like Calder.";

}  // namespace

void register_plugin() {
  control_plugin_registrar r(chart_names::plugin, short_text, long_text);
  register_list_parameters(r);
}

// The list field leaves the hubs while the entry it points them at still lives.
binding::~binding() { release_list(); }

std::string binding::plugin_name() const { return chart_names::plugin; }

}  // namespace betony
