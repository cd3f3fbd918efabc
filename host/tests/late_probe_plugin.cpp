// A test plug-in that reports what the host lets it see while its file is first loaded, for
// files that are loaded from inside another plug-in's entry point.
#include "sdk/zelapi.h"

#include <iostream>

extern "C" {

int PLUGIN_INIT() {
  tkRegisterPlugin("LateProbe");
  tkRegisterPluginType(2);
  std::clog << "late: loaded, local container " << _api__get_objectid_local("", 2) << "\n";
  return 1;
}

int PLUGIN_INIT_FUNCTION(void*) {
  std::clog << "late: init on " << _api__get_objectid_local("", 2) << "\n";
  return 1;
}

}  // extern "C"
