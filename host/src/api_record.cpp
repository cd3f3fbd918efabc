// Every host function of the table, exported from the simulator. Each records the call and
// forwards to zelimpl_<name>: a modelled implementation where the simulator has one (a strong
// definition in another file of this library), else the weak default here, which answers 0.
#include "zelhost/host.h"
#include "zelhost/recorder.h"

#define ZEL_FN(ret, name, params, args)                                                    \
  extern "C" __attribute__((weak, visibility("hidden"))) ret zelimpl_##name params {       \
    return ret();                                                                          \
  }                                                                                        \
  extern "C" ZEL_HOST_FUNCTION ret name params {                                           \
    zelhost::recorder rec_(#name);                                                         \
    rec_.add args;                                                                         \
    return zelimpl_##name args;                                                            \
  }
#include "sdk/zelapi_table.h"
#undef ZEL_FN
