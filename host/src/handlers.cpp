#include "handlers.h"

namespace zelhost {

void install_handlers(host& h) {
  // Kept values come before the stage: a clip name kept on a director's key answers even where
  // the stage knows no such director.
  install_control_path_handlers(h);
  install_layer_handlers(h);
  install_hub_handlers(h);
  install_kept_value_handlers(h);
  install_named_key_handlers(h);
  install_object_pool_handlers(h);
  install_property_command_handlers(h);
  install_scroll_handlers(h);
  install_stage_property_handlers(h);
  install_text_geometry_handlers(h);
  install_stage_command_handlers(h);
}

}  // namespace zelhost
