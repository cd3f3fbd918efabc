#pragma once
// The command handlers of the simulator's areas. Where two handlers take the same path, the one
// installed first answers, so they are installed in one explicit order (install_handlers), never
// from static initialisers: the two platforms' linkers run those in opposite orders.
#include "zelhost/host.h"

namespace zelhost {

// Installs every area's handlers and hooks; called once, when the host is made.
void install_handlers(host& h);

void install_control_path_handlers(host& h);
void install_layer_handlers(host& h);
void install_hub_handlers(host& h);
void install_kept_value_handlers(host& h);
void install_named_key_handlers(host& h);
void install_object_pool_handlers(host& h);
void install_property_command_handlers(host& h);
void install_scroll_handlers(host& h);
void install_stage_property_handlers(host& h);
void install_text_geometry_handlers(host& h);
void install_stage_command_handlers(host& h);

}  // namespace zelhost
