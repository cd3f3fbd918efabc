#pragma once
// The map control Zindel: exposes its own XML parameter as one "zelmap" field and hands every
// new XML to the map client Quarnby on its container as Quarnby's command. Reading the field
// first presses refresh, which fetches the map client's current XML into the parameter.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace zindel {

namespace names {
constexpr char plugin[] = "Zindel";
constexpr char xml[] = "XML";
constexpr char refresh[] = "refresh";
// The map client and the parameter it takes its commands through.
constexpr char quarnby[] = "Quarnby";
constexpr char quarnby_command[] = "command";
}  // namespace names

namespace slots {
extern parameter_slot xml;
}  // namespace slots

constexpr int refresh_button = 1;

// PLUGIN_INIT: the registrar, the XML parameter, the refresh button, the info text.
void register_plugin();

class binding : public binding_base {
 public:
  void rebuild_fields() override;
  // Any button: the map client's XML becomes the own XML parameter.
  void exec_action(int button) override;
  // A new XML goes to the map client; every other parameter change does nothing.
  bool changed(int index);
  void apply_xml();
};

}  // namespace zindel
