#pragma once
// The instances of one container taken down as one deletion.
#include "zelhost/host.h"

#include <vector>

namespace zelhost {

// Cleans up each instance, in the order given, while all of them are still there, and then
// deletes them: none finds a neighbour it registered with gone while it is cleaned up, and one
// already cleaned up takes no entry point any more.
void delete_instances_together(host& h, const std::vector<int>& instance_ids);

// Whether the instance has been cleaned up and waits to go with the others of its container.
bool cleaned_up(int instance_id);

}  // namespace zelhost
