/*
 * Keeps one set of host parameter records for each loaded plug-in file. Each record is bound to
 * its plug-in parameter only while it is still unbound.
 */
#include "hub/elmora/own_parameters.h"

#include "hub/elmora/elmora_parameters.h"

namespace elmora {

own_parameter_records& own_parameters() {
  static own_parameter_records records;  // released when the plug-in file is unloaded
  return records;
}

void bind_own_parameters() {
  own_parameter_records& r = own_parameters();
  // Each record is checked on its own, so one that failed to bind is tried again at the next
  // instance.
  if (!r.result.valid()) r.result.set_plugin_parameter(names::plugin, names::result);
  if (!r.stops.valid()) r.stops.set_plugin_parameter(names::plugin, names::stops);
  if (!r.pending_result_chunks.valid())
    r.pending_result_chunks.set_plugin_parameter(names::plugin, names::pending_result_chunks);
}

}  // namespace elmora
