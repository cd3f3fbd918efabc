#include "controls/list/list_control.h"

#include "control/list_parameters.h"
#include "control/registrar.h"

namespace calder {

namespace {

constexpr char short_text[] = "Exposes a list of elements for external editing";
constexpr char long_text[] =
    "Calder detects sub control objects and exposes\n"
    "their fields as cells of a table structure.\n"
    "\n"
    " Root Elmora\n"
    " |\n"
    " -> Calder\n"
    "    |\n"
    "    -> Sub Elmora (first row)\n"
    "    |  |\n"
    "    |  -> Fennick (first cell value)\n"
    "    |  |\n"
    "    |  -> Ulbrin (second cell value)\n"
    "    |\n"
    "    -> Sub Elmora (second row)\n"
    "    |  |\n"
    "    |  -> Fennick (first cell value)\n"
    "    ...\n";

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, long_text);
  register_list_parameters(r);
}

// The list field leaves the hubs while the entry it points them at still lives.
binding::~binding() { release_list(); }

}  // namespace calder
