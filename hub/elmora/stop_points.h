#pragma once
// The hub's stop-point management: the stop and tag points of a director kept as text in the
// hub's `stops` parameter. The hub's push buttons and messages call these; failures that are
// toggle_errors reach the caller.
namespace elmora {

class redirector;

// Writes the points of the director "Default" into `stops` (push button store_stops).
void store_stop_points(redirector& hub);
// Creates the stored points again on the placeholder's director (push button restore_stops,
// or message 200407070 when by_message).
void restore_stop_points(redirector& hub, bool by_message);
// Deletes every stop and tag point of the placeholder's director (push button remove_stops,
// message 200407071).
void remove_stop_points(redirector& hub);

}  // namespace elmora
