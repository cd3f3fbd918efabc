/*
 * Builds the container control Halvor's fixed list of features and routes every binding call
 * through that list in one order. Registration, rebuilding fields and editor status each walk the
 * features, so parameters and fields appear in list order. Values the hub delivers by name come in
 * through set_named_value: the visibility name is handled here, each transformation name goes to
 * the feature whose extra text matches, and any other name is only logged. The features are built
 * once, when the file's statics are initialized, and are shared by every instance.
 */
#include "controls/container/container_control.h"

#include "controls/container/transformation_triplet.h"
#include "sdk/container.h"

#include <iostream>

namespace halvor {

namespace {

constexpr char short_text[] =
    "Bind control of container properties such as transformation and\nvisibility to a Elmora.";
constexpr char long_text[] =
    "This plugin is typically used to give a Pova operator control\n"
    "over certain aspects of a container in the zel scene tree.\n"
    "\n"
    "The following container properties can be exposed:\n"
    " - active: Whether the container is visible or not.\n"
    " - geom: The geometry shown by the container.  Expects string of\n"
    "    either GEOM*... or BUILTIN*GEOM*...\n"
    " - position (transformation X, Y, Z triplet)\n"
    " - rotation (transformation X, Y, Z triplet)\n"
    " - scaling (transformation X, Y, Z triplet)\n";
constexpr char active[] = "active";
constexpr char no_container[] = "failed to get local container";
constexpr char bad_active[] = "failed to parse active value ";
constexpr char unknown_name[] = "set_field: unknown field id ";
// Ranges the transformation features offer by default.
constexpr float position_limit = 1000000.0f;
constexpr float rotation_limit = 360.0f;
constexpr float scaling_limit = 1000000.0f;

// The order here is the order of parameters in the editor and of fields in the hub's listing.
// Scaling's default range starts at 0 rather than at minus its limit.
std::vector<std::unique_ptr<bindable>> make_features() {
  std::vector<std::unique_ptr<bindable>> f;
  f.push_back(std::make_unique<simple_feature>("Visibility", active, "bool", true));
  f.push_back(std::make_unique<simple_feature>("Object", "geom", "geom", false));
  f.push_back(std::make_unique<transformation_triplet<POSITION>>("position", -position_limit,
                                                                 position_limit));
  f.push_back(std::make_unique<transformation_triplet<ROTATION>>("rotation", -rotation_limit,
                                                                 rotation_limit));
  f.push_back(std::make_unique<transformation_triplet<SCALING>>("scaling", 0.0f, scaling_limit));
  return f;
}

// Built during static initialization, before register_plugin can run, so registration always finds
// the full list.
const std::vector<std::unique_ptr<bindable>> features = make_features();

}  // namespace

const std::vector<std::unique_ptr<bindable>>& feature_list() { return features; }

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, long_text);
  for (const auto& f : features) f->register_parameters(r);
}

void apply_visibility(const std::string& value) {
  CONTAINER own;
  own.get_local();
  // With no own container there is nothing to show or hide, so the value is dropped after a log
  // line.
  if (!own.valid()) {
    std::clog << no_container << "\n";
    return;
  }
  // Only the exact texts "0" and "1" switch the container; "01", "1 " or "true" only add a log
  // line.
  if (value == "0")
    own.set_active(0);
  else if (value == "1")
    own.set_active(1);
  else
    std::clog << bad_active << value << "\n";
}

void binding::rebuild_fields() {
  for (const auto& f : features) f->add_fields(*this);
}

void binding::gui_status() {
  for (const auto& f : features) f->update_gui(*this);
}

void binding::set_named_value(const char* name, const char* value) {
  const std::string n = name ? name : "";
  const std::string v = value ? value : "";
  // The visibility feature is a simple_feature, which keeps bindable's set_value that does
  // nothing. Its name must therefore be caught here, before the loop would hand it to that
  // feature.
  if (n == container_value_name(active)) {
    apply_visibility(v);
    return;
  }
  for (const auto& f : features) {
    // Features with empty extra text have their values written by the hub itself, so they are
    // skipped even if the name is empty too.
    if (!f->extra_text.empty() && f->extra_text == n) {
      f->set_value(v);
      return;
    }
  }
  // Reached for any name without the "container_" prefix, so a bare "active" lands here.
  std::clog << unknown_name << n << "\n";
}

}  // namespace halvor
