// What the host offers the scroll plug-in beyond the core simulator: its "Arrow" geometry and
// the pool location of a container's geometry ("<container>*GEOM*POOL_LOCATION GET" answers
// the location of the object merged below it, "GEOM*credits/title", or nothing).
#include "zelhost/host.h"
#include "handlers.h"
#include "zelhost/objects.h"

// The handlers are installed while the library loads, which makes the host, which takes over
// std::clog; including <iostream> makes sure the standard streams exist by then.
#include <iostream>
#include <string>

namespace zelhost {

namespace {

constexpr char pool_location[] = "GEOM*POOL_LOCATION";

// The host's arrow: a line from point 1 to point 2 with a head at point 2.
void declare_arrow(host& h) {
  std::vector<registration> params;
  for (const char* name :
       {"Point1X", "Point1Y", "Point2X", "Point2Y", "ArrowLength", "ArrowWidth", "Width"}) {
    registration r;
    r.type = param_kind::floating;
    r.name = name;
    params.push_back(r);
  }
  h.declare_stub("Arrow", 1, params);
}

bool pool_location_property(int object, const std::string& property, const std::string& verb,
                            const std::string&, command_result& r) {
  host& h = host::get();
  if (property != pool_location || !h.find_container(object)) return false;
  if (verb == "GET") {
    r.answer = object_pool::get().location_of(object);
    return true;
  }
  // The simulator's merged objects are copies of their own already: nothing to unlink.
  return verb == "DEACTIVATE";
}

}  // namespace

void install_scroll_handlers(host& h) {
  declare_arrow(h);
  h.property_handlers.push_back(pool_location_property);
}

}  // namespace zelhost
