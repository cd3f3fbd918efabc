/*
 * Reports the fixed library name.
 */
#include "qvell/version_probe.h"
namespace qvell {
const char* library_name() { return "qvellib"; }
}
