#pragma once
// The registered names of the suite's control plug-ins: the plug-ins that carry a `field_id`
// and register their fields with the hubs above them.
#include <string>

namespace elmora {

bool is_control_plugin(const std::string& registered_name);

}  // namespace elmora
