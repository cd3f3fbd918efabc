// The console of a plug-in file: std::clog gets the console buffer when the file loads and
// gives it up when the file unloads. Linked in through the zelsdk_console library by the
// plug-ins that carry the console.
#include <iostream>  // std::clog is ready before the installation below

#include "sdk/consolebuf.h"

namespace {

const qvell::console_installation the_console;

}  // namespace
