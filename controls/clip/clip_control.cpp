/*
 * Builds the single avi field for the clip controls; the plug-ins register nothing beyond the
 * common parameters. Each rebuild checks whether the own container carries Plakko. If it does, the
 * field points at Plakko's ClipURI, otherwise at Marnoway's clipFile, so the target follows what
 * the container holds at rebuild time.
 */
#include "controls/clip/clip_control.h"

#include "control/registrar.h"
#include "sdk/container.h"
#include "sdk/zelutil.h"

namespace clip {

namespace {

constexpr char function_word[] = "*FUNCTION*";
constexpr char type_part[] = ":avi::::";

}  // namespace

void register_plugin(const char* name, const char* short_text) {
  control_plugin_registrar r(name, short_text, "");
}

void binding::rebuild_fields() {
  CONTAINER own;
  own.get_local();
  const bool plakko = zelutil::has_function(own, names::plakko);
  const std::string player = plakko ? std::string(names::plakko) + "*" + names::plakko_clip
                                    : std::string(names::marnoway) + "*" + names::marnoway_clip;
  add_field(std::string(get_text_or_empty(data, control_slots::field_id)) + ":" +
                zelutil::local_container_reference() + function_word + player + type_part +
                get_text_or_empty(data, control_slots::description),
            "", "");
}

}  // namespace clip
