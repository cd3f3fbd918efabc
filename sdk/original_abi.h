#pragma once
// The original host's own ABI (32-bit Windows), where the layouts that peers and the host read
// are fixed byte for byte: a plug-in checks those layouts at compile time where this is true.
#include "sdk/zelapi.h"

constexpr bool zel_original_abi = sizeof(void*) == 4;
