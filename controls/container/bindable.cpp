/*
 * Builds container features: each bindable keeps a feature name, its upper-case form and an extra
 * text for its field. A simple_feature registers one "Expose <label>" flag, and while that flag is
 * set it adds one field for the own container's upper-cased name.
 */
#include "controls/container/bindable.h"

#include "sdk/zelutil.h"

#include <cctype>

namespace halvor {

namespace {
constexpr char value_name_prefix[] = "container_";
constexpr char expose_label[] = "Expose ";
}  // namespace

// For example, "time" gives "container_time".
std::string container_value_name(const std::string& name) { return value_name_prefix + name; }

std::string upper_case(const std::string& text) {
  std::string out = text;
  // The cast to unsigned char keeps negative char values out of std::toupper, whose behaviour is
  // undefined for them.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bindable::bindable(const std::string& feature_name, const std::string& extra)
    : name(feature_name), upper_name(upper_case(feature_name)), extra_text(extra) {}

simple_feature::simple_feature(const std::string& feature_label, const std::string& feature_name,
                               const std::string& feature_type, bool with_extra_text)
    : bindable(feature_name, with_extra_text ? container_value_name(feature_name) : ""),
      label(feature_label),
      type(feature_type) {}

void simple_feature::register_parameters(plugin_registrar& r) {
  // add_fields reads this slot, so registration must happen first.
  expose = r.register_bool(name.c_str(), (expose_label + label).c_str(), false);
}

void simple_feature::add_fields(binding_base& b) {
  if (!get_bool(b.data, expose)) return;
  // With field id "c", name "time" and type "float" this gives "c.time:<own
  // reference>*TIME:float::::<description>".
  b.add_field(std::string(get_text_or_empty(b.data, control_slots::field_id)) + "." + name + ":" +
                  zelutil::local_container_reference() + "*" + upper_name + ":" + type +
                  "::::" + get_text_or_empty(b.data, control_slots::description),
              "", extra_text);
}

}  // namespace halvor
