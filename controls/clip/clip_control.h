#pragma once
// The clip controls Evander and Lindor: expose the clip of the clip player on their own
// container as one "avi" field. The field points at Plakko's ClipURI when the container carries
// Plakko, else at Marnoway's clipFile; the hub writes the value there itself.
#include "control/binding.h"

#include <string>

namespace clip {

namespace names {
constexpr char evander[] = "Evander";
constexpr char lindor[] = "Lindor";
// The clip players and the parameters that take the clip.
constexpr char plakko[] = "Plakko";
constexpr char plakko_clip[] = "ClipURI";
constexpr char marnoway[] = "Marnoway";
constexpr char marnoway_clip[] = "clipFile";
}  // namespace names

// PLUGIN_INIT: the registrar with the plug-in's name and short text; no parameters of its own.
void register_plugin(const char* name, const char* short_text);

class binding : public binding_base {
 public:
  void rebuild_fields() override;
};

}  // namespace clip
