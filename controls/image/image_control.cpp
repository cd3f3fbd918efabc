/*
 * Carries the Ulbrin control: register_plugin fills the parameter slots and the refresh button,
 * and binding uses them to list the image field and, when enabled, the texture position and
 * scaling fields. A new input is trimmed, turned into a host location by image_location and sent
 * by set_image to the own container. When the host refuses it, the default image or else a
 * transparent image is shown. The refresh button runs exec_action, which copies the shown image,
 * less the prefix, back into the input through the shared input_record.
 */
#include "controls/image/image_control.h"

#include "control/registrar.h"
#include "controls/image/image_location.h"
#include "control/quoted_text.h"
#include "sdk/image.h"
#include "sdk/plugin_parameter.h"
#include "sdk/zelutil.h"

#include <iostream>

namespace ulbrin {

namespace slots {
// Filled by register_plugin and read by binding, so registration must come before any binding
// reads them.
parameter_slot expose_image_pos;
parameter_slot expose_image_scaling;
parameter_slot deny_browsing_upwards;
parameter_slot image_prefix;
parameter_slot input;
parameter_slot def_image;
}  // namespace slots

namespace {

constexpr char short_text[] = "Binds control of image to a Elmora.";
constexpr char function_word[] = "*FUNCTION*";
constexpr char image_type[] = ":image::::";
constexpr char location_item[] = ":location=";
constexpr char texture_image[] = "*TEXTURE*IMAGE";
constexpr char set_image_command[] = "*IMAGE SET ";
// set_image treats an answer starting with this word as a refusal.
constexpr char refused[] = "ERROR";
constexpr char image_object[] = "IMAGE*";
// The two duplet fields: the name behind the field id, and what follows the own reference.
constexpr char position_name[] = ".image_position:";
constexpr char position_rest[] = "*TEXTURE*POSITION:duplet:-1000.0 -1000.0:1000.0 1000.0::";
constexpr char scaling_name[] = ".image_scaling:";
constexpr char scaling_rest[] = "*TEXTURE*SCALING:duplet:0.0 0.0:1000.0 1000.0::";
constexpr char position_description[] = " (Texture Position)";
constexpr char scaling_description[] = " (Texture Scaling)";
constexpr int prefix_width = 64;
constexpr int prefix_max_length = 256;
constexpr int input_width = 64;
constexpr int input_max_length = 65536;
// The transparent image: 10 by 10 RGBA pixels, every one 0.
constexpr int invisible_size = 10;
constexpr int rgba_format = 6408;

// Through this record the refresh button writes the own input.
PLUGIN_PARAMETER input_record;

// Example: field id img, own reference #5 and description Logo give
// img.image_position:#5*TEXTURE*POSITION:duplet:-1000.0 -1000.0:1000.0 1000.0::Logo (Texture
// Position). The parentheses make name + own add a char pointer to a std::string.
std::string duplet_descriptor(void* data, const std::string& own, const char* name,
                              const char* rest, const char* description_suffix) {
  return get_text_or_empty(data, control_slots::field_id) + (name + own) + rest +
         get_text_or_empty(data, control_slots::description) + description_suffix;
}

void show_invisible_image() {
  const std::string invisible = std::string(image_object) + names::invisible_image;
  // The image is looked up by name first, so one already made by this or another instance is
  // reused rather than built again.
  if (set_image(invisible)) return;
  IMAGE image;
  image.create(invisible_size, invisible_size, rgba_format);
  for (int y = 0; y < invisible_size; ++y)
    for (int x = 0; x < invisible_size; ++x) image.set_pixel(x, y, 0);
  image.rebuild_texture();
  image.save(names::invisible_image);
  set_image(invisible);
}

void show_default_image(void* data) {
  const std::string default_image = get_text_or_empty(data, slots::def_image);
  if (!default_image.empty())
    set_image(default_image);
  else
    show_invisible_image();
}

}  // namespace

void register_plugin() {
  // The registration order is the order the host reports; the refresh button comes last.
  control_plugin_registrar r(names::plugin, short_text, "");
  slots::expose_image_pos =
      r.register_bool(names::expose_image_pos, "Expose Image Position", false);
  slots::expose_image_scaling =
      r.register_bool(names::expose_image_scaling, "Expose Image Scaling", false);
  slots::deny_browsing_upwards =
      r.register_bool(names::deny_browsing_upwards, "Deny Browsing Upwards", false);
  slots::image_prefix = r.register_string(names::image_prefix, "Image location prefix", "",
                                          prefix_width, prefix_max_length, "");
  slots::input =
      r.register_string(names::input, "Input value", "", input_width, input_max_length, "");
  slots::def_image = r.register_image(names::def_image, "Default Image", "");
  r.register_push_button(names::refresh, "Refresh", refresh_button);
}

bool set_image(const std::string& location) {
  const std::string answer =
      zelutil::send_query(zelutil::local_container_reference() + set_image_command + location);
  // Only an answer starting with ERROR is a refusal; an empty answer counts as success.
  return answer.compare(0, sizeof refused - 1, refused) != 0;
}

binding::binding() {
  // The record is bound to the input parameter on the first construction and then shared by every
  // instance.
  if (!input_record.valid()) input_record.set_plugin_parameter(names::plugin, names::input);
}

void binding::rebuild_fields() {
  const std::string own = zelutil::local_container_reference();
  const std::string input = own + function_word + names::plugin + "*" + names::input;
  add_field(get_text_or_empty(data, control_slots::field_id) + (":" + input) + image_type +
                get_text_or_empty(data, control_slots::description) +
                zelutil::deny_browse_up_suffix(get_bool(data, slots::deny_browsing_upwards)) +
                location_item + zelutil::local_container_index_path(),
            own + function_word + names::plugin + "*" + names::refresh + " INVOKE", "");
  if (get_bool(data, slots::expose_image_pos))
    add_field(duplet_descriptor(data, own, position_name, position_rest, position_description), "",
              "");
  if (get_bool(data, slots::expose_image_scaling))
    add_field(duplet_descriptor(data, own, scaling_name, scaling_rest, scaling_description), "",
              "");
}

void binding::exec_action(int) {
  std::string shown = zelutil::get_value(zelutil::local_container_reference() + texture_image);
  const std::string prefix = get_text_or_empty(data, slots::image_prefix);
  if (shown.compare(0, prefix.size(), prefix) == 0) shown.erase(0, prefix.size());
  zelutil::set_local_function_parameter(input_record, names::plugin, shown);
}

bool binding::changed(int index) {
  // Returning false leaves the change to the caller, which rebinds.
  if (index != slots::input.index) return false;
  apply_image_input();
  return true;
}

void binding::apply_image_input() {
  const std::string value = trimmed(get_text_or_empty(data, slots::input));
  // A location the SDK's gate refuses (an image named by more than one word, a quote inside a
  // quoted location) sends nothing and answers nothing, so no default image follows; the
  // control application reads why in the hub's `error`.
  const std::string location = image_location(value, get_text_or_empty(data, slots::image_prefix));
  // The fallback follows only a refusal of this location; whether the default image itself is
  // shown is not checked.
  if (!set_image(location)) show_default_image(data);
}

}  // namespace ulbrin
