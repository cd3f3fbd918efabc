/*
 * Registers Hollis's channel parameter (1 to 4, default 1) and describes its single hub field as
 * the ALPHA of that board channel: a float from 0 to 100.
 */
#include "controls/videoalpha/video_alpha_control.h"

#include "control/registrar.h"

namespace hollis {

namespace slots {
parameter_slot channel;
}  // namespace slots

namespace {

constexpr char short_text[] = "Binds control of targa video alpha properties to a Elmora.";
constexpr char board_channel[] = "RENDERER*TARGA3200*CHANNEL*";
constexpr char alpha[] = "*ALPHA";
constexpr char type_part[] = ":float:0:100::";
constexpr int first_channel = 1;
constexpr int last_channel = 4;

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, "");
  slots::channel =
      r.register_int(names::channel, "Channel", first_channel, first_channel, last_channel);
}

// Field "fade" on channel 2 with description "fade" gives
// "fade:RENDERER*TARGA3200*CHANNEL*2*ALPHA:float:0:100::fade".
void binding::rebuild_fields() {
  add_field(std::string(get_text_or_empty(data, control_slots::field_id)) + ":" + board_channel +
                std::to_string(get_int(data, slots::channel)) + alpha + type_part +
                get_text_or_empty(data, control_slots::description),
            "", "");
}

}  // namespace hollis
