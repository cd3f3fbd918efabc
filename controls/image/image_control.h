#pragma once
// The image control Ulbrin: exposes its own input as one "image" field and shows every new
// image value as the texture image of its container. An image the host refuses falls back to the
// default image, or to a fully transparent image that the plug-in makes once. On request it also
// exposes the texture's position and scaling as two-number fields that the hub writes itself.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace ulbrin {

namespace names {
constexpr char plugin[] = "Ulbrin";
constexpr char expose_image_pos[] = "expose_image_pos";
constexpr char expose_image_scaling[] = "expose_image_scaling";
constexpr char deny_browsing_upwards[] = "deny_browsing_upwards";
constexpr char image_prefix[] = "image_prefix";
constexpr char input[] = "input";
constexpr char def_image[] = "def_image";
constexpr char refresh[] = "refresh";
// The image of the host shown when neither the value nor the default image can be.
constexpr char invisible_image[] = "control_image_invisible";
}  // namespace names

namespace slots {
extern parameter_slot expose_image_pos;
extern parameter_slot expose_image_scaling;
extern parameter_slot deny_browsing_upwards;
extern parameter_slot image_prefix;
extern parameter_slot input;
extern parameter_slot def_image;
}  // namespace slots

constexpr int refresh_button = 1;

// PLUGIN_INIT: the registrar, the parameters, the refresh button, the info text.
void register_plugin();

class binding : public binding_base {
 public:
  binding();
  // The image field, then the texture position and scaling fields when exposed.
  void rebuild_fields() override;
  // Any button: the image the container shows, without the prefix, becomes the own input.
  void exec_action(int button) override;
  // A new input is shown; every other parameter rebinds.
  bool changed(int index);
  void apply_image_input();
};

// Asks the host to show the image at location on the own container; false when it refuses.
bool set_image(const std::string& location);

}  // namespace ulbrin
