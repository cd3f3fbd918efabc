// Stop-point management is built with the stop-point classes; until then the hub keeps its
// `stops` parameter as it is.
#include "hub/elmora/stop_points.h"

namespace elmora {

void store_stop_points(redirector&) {}
void restore_stop_points(redirector&, bool) {}
void remove_stop_points(redirector&) {}

}  // namespace elmora
