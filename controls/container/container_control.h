#pragma once
// The container control Halvor: exposes properties of its own container (visibility, geometry,
// position, rotation, scaling), each as one field when the designer exposes it. The plug-in is a
// fixed list of features, one per property, shared by every instance.
#include "controls/container/bindable.h"

#include <memory>
#include <string>
#include <vector>

namespace halvor {

namespace names {
constexpr char plugin[] = "Halvor";
}  // namespace names

// The features in the order they register and describe their fields; built when the plug-in
// file is loaded.
const std::vector<std::unique_ptr<bindable>>& feature_list();

// PLUGIN_INIT: the registrar, every feature's parameters, the info text.
void register_plugin();

// A visibility value: "0" hides the own container, "1" shows it, anything else is logged.
void apply_visibility(const std::string& value);

class binding : public binding_base {
 public:
  void rebuild_fields() override;
  void gui_status() override;
  // Values the hub delivers by name: visibility and the transformation triplets.
  void set_named_value(const char* name, const char* value) override;
};

}  // namespace halvor
