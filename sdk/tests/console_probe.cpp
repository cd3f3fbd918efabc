// A minimal plug-in file that carries the console. The build makes two separate shared objects
// of it, each with its own copy of the console code, to show how their installations meet.
#include "sdk/zelapi.h"

#include <iostream>

extern "C" int PLUGIN_INIT() {
  std::clog << "probe " CONSOLE_PROBE_NAME " says h\xC3\xA9llo\n";
  return 0;
}
