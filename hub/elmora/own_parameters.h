#pragma once
// The records through which a hub writes its own `result`, `pending_result_chunks` and `stops`
// parameters with the host's parameter call (the host then knows the values changed). One set
// per plug-in file, shared by every hub instance.
#include "sdk/plugin_parameter.h"

namespace elmora {

struct own_parameter_records {
  PLUGIN_PARAMETER result;
  PLUGIN_PARAMETER stops;
  PLUGIN_PARAMETER pending_result_chunks;
};

own_parameter_records& own_parameters();

// Binds the records when they are not bound yet (at the first instance of the file).
void bind_own_parameters();

}  // namespace elmora
