/*
 * Registers Dorvik's two integer limits and lists one integer field that points the hub at
 * Yarbic's vis_con on the same container. It also turns a value handed over by name into vis_con.
 * rebuild_fields binds the container member, and set_named_value later looks up Yarbic on that
 * container, so the fields must be rebuilt before a value arrives. A value is read first as an
 * integer and, failing that, as a list whose element count becomes the value.
 */
#include "controls/switch/switch_control.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "control/xml_parser.h"
#include "control/xml_readers.h"
#include "sdk/function.h"
#include "sdk/plugin_parameter.h"
#include "sdk/zelutil.h"

#include <boost/lexical_cast.hpp>
#include <boost/make_shared.hpp>

#include <iostream>

namespace dorvik {

namespace slots {
parameter_slot yarbic_min;
parameter_slot yarbic_max;
}  // namespace slots

namespace {

// Two blanks after "plugin", as the editor has always shown it.
constexpr char short_text[] = "Binds control of Yarbic plugin  to a Elmora.";
// Upper bound for both limits and the default maximum.
constexpr int limit = 1000;

constexpr char log_no_container[] = "ERROR: Dorvik: no valid container found.\n";
constexpr char log_no_yarbic[] = "ERROR: Dorvik: no YARBIC plugin found.\n";
constexpr char log_no_vis_con[] = "ERROR: Dorvik: YARBIC plugin has no parameter vis_con.\n";
constexpr char log_invalid_value[] = "ERROR: Dorvik: invalid value \"";
constexpr char refused_value_head[] = "Dorvik: invalid value \"";

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, "");
  slots::yarbic_min = r.register_int(names::yarbic_min, "Minimum value", 0, 0, limit);
  slots::yarbic_max = r.register_int(names::yarbic_max, "Maximum value", limit, 0, limit);
}

bool parse_switch_value(const std::string& text, int& value) {
  try {
    // lexical_cast accepts only a whole integer text: "5 " or "2.5" falls through to the list
    // reading.
    value = boost::lexical_cast<int>(text);
    return true;
  } catch (const boost::bad_lexical_cast&) {
  }
  int count = 0;
  // Shared ownership keeps the logger alive after the parser block ends, so its text can be read
  // afterwards.
  const auto logger = boost::make_shared<string_logger>();
  {
    xml_parser parser;
    parser.set_logger(logger);
    // element_counter counts into count: the tested list with four top-level elements, one of them
    // nested, gives 4, and "<entry/>" gives 0.
    parser.parse(new element_counter(&count), text);
  }
  // Any text the parser logged means the value was not a readable list.
  if (!logger->text().empty()) {
    std::clog << log_invalid_value << text << "\".\n";
    return false;
  }
  value = count;
  return true;
}

void binding::rebuild_fields() {
  container.get_local();
  if (!container.valid()) {
    std::clog << log_no_container;
    return;
  }
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  d.location = zelutil::object_reference(container) + "*FUNCTION*" + names::yarbic + "*" +
               names::vis_con;
  d.type = "integer";
  d.min = std::to_string(get_int(data, slots::yarbic_min));
  d.max = std::to_string(get_int(data, slots::yarbic_max));
  d.description = get_text_or_empty(data, control_slots::description);
  add_field(d.text(), "", names::extra_text);
}

void binding::set_named_value(const char*, const char* value) {
  FUNCTION yarbic;
  // Without a Yarbic function on the bound container, nothing is written.
  if (!container.get_function(yarbic, names::yarbic) || !yarbic.valid()) {
    std::clog << log_no_yarbic;
    return;
  }
  PLUGIN_PARAMETER vis_con;
  vis_con.set_plugin_parameter(names::yarbic, names::vis_con);
  if (!vis_con.valid()) {
    std::clog << log_no_vis_con;
    return;
  }
  int switch_value = 0;
  // A null value becomes the empty text, which the test shows giving 0.
  const std::string text = value ? value : "";
  if (!parse_switch_value(text, switch_value)) {
    // The hub hands this to the control application, which the log never reaches.
    value_refusal = refused_value_head + text + "\".";
    return;
  }
  vis_con.set_int(switch_value);
  // The new vis_con reaches Yarbic only through set_params. set_int alone does not change Yarbic.
  yarbic.set_params(vis_con);
}

}  // namespace dorvik
