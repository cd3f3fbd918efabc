#pragma once
// The switch control Dorvik: exposes the integer parameter vis_con of the outside switching
// plug-in Yarbic on the same container. The hub reads and writes vis_con itself; a value that
// arrives by name instead is converted here (an integer, or the number of elements of a list
// value) and written into Yarbic.
#include "control/binding.h"
#include "control/parameter_slot.h"
#include "sdk/container.h"

#include <qvell/logger_base.h>

#include <sstream>
#include <string>

namespace dorvik {

namespace names {
constexpr char plugin[] = "Dorvik";
constexpr char yarbic_min[] = "yarbic_min";
constexpr char yarbic_max[] = "yarbic_max";
// The switching plug-in and the parameter it switches by.
constexpr char yarbic[] = "Yarbic";
constexpr char vis_con[] = "vis_con";
// The name under which the hub hands a value to this control.
constexpr char extra_text[] = "yarbic";
}  // namespace names

namespace slots {
extern parameter_slot yarbic_min;
extern parameter_slot yarbic_max;
}  // namespace slots

// PLUGIN_INIT: the registrar, the two limits, the info text.
void register_plugin();

// A logger that keeps everything it is given in memory: the XML parser's error report tells
// that a value was no list.
class string_logger : public qvell::logger_base {
 public:
  std::ostream& stream(qvell::log_level) override { return text_; }
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
};

// An integer text is that integer; any other text is read as a list value, whose number of
// "element" children of the "entry" root is the value. False (and an error line in the log
// stream) for a text that is neither.
bool parse_switch_value(const std::string& text, int& value);

class binding : public binding_base {
 public:
  // One integer field that points the hub at Yarbic's vis_con, limited by yarbic_min and
  // yarbic_max for the hub; the control itself does not clamp.
  void rebuild_fields() override;
  // The name is not looked at: every value goes to vis_con.
  void set_named_value(const char* name, const char* value) override;

  CONTAINER container;  // the own container, bound when the fields are rebuilt
};

}  // namespace dorvik
