#pragma once
#include "qvell/export.h"
namespace qvell {
// The build's own marker: lets a program check that it loaded the DLL it was built with.
QVELL_API const char* library_name();
}
