/*
 * Implements the shared part of the transformation features: registering each axis's expose flag
 * and range, plus one stop-keyframe name, and then describing one triplet field from them.
 * add_fields reads the container's current values, or the named key's values from host queries,
 * locks every axis that is not exposed at that value, and offers the field only when some axis is
 * exposed. In transformation mode, values come back by name through set_value, which parses three
 * numbers and writes them through the subclass's write.
 */
#include "controls/container/transformation_triplet.h"

#include "control/field_descriptor.h"
#include "sdk/zelapi.h"
#include "sdk/zelutil.h"

#include <cctype>
#include <iostream>

namespace halvor {

namespace {

const char* const axis_names[triplet_feature::axes] = {"x", "y", "z"};
const char* const axis_letters[triplet_feature::axes] = {"X", "Y", "Z"};
constexpr char transformation_word[] = "*TRANSFORMATION*";
constexpr char keyframe_value[] = "*ANIMATION*KEY*$";
constexpr char value_word[] = "*VALUE";
constexpr char type_word[] = ":triplet:";
constexpr char no_container[] = "failed to get local container";
constexpr char bad_triplet[] = "failed to parse triplet ";
// The range every minimum and maximum parameter takes, whatever the feature.
constexpr float range_limit = 1000000.0f;
constexpr int kframe_width = 32;
constexpr int kframe_max_length = 256;

}  // namespace

triplet_feature::triplet_feature(const std::string& feature_name, float def_min, float def_max)
    : bindable(feature_name, container_value_name(feature_name)),
      default_min(def_min),
      default_max(def_max) {}

std::string triplet_feature::name_label() const {
  std::string label = name;
  if (!label.empty())
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  return label;
}

void triplet_feature::register_parameters(plugin_registrar& r) {
  for (int a = 0; a < axes; ++a) {
    const std::string axis = name + "_" + axis_names[a];
    const std::string words = std::string(axis_names[a]) + " " + name;
    expose[a] = r.register_bool(axis.c_str(), ("Expose " + words).c_str(), false);
    min[a] = r.register_float((axis + "_min").c_str(), ("Minimum " + words).c_str(), default_min,
                              -range_limit, range_limit);
    max[a] = r.register_float((axis + "_max").c_str(), ("Maximum " + words).c_str(), default_max,
                              -range_limit, range_limit);
  }
  kframe = r.register_string((name + "_kframe").c_str(), (name_label() + " Stop Keyframe").c_str(),
                             "", kframe_width, kframe_max_length, "");
}

void triplet_feature::update_gui(binding_base& b) {
  // Without an instance data block no flag can be read, so nothing is shown or hidden.
  if (!b.data) return;
  for (int a = 0; a < axes; ++a) {
    const std::string axis = name + "_" + axis_names[a];
    const int shown = get_bool(b.data, expose[a]) ? 1 : 0;
    tkSendGuiParameterShow((axis + "_min").c_str(), shown);
    tkSendGuiParameterShow((axis + "_max").c_str(), shown);
  }
}

void triplet_feature::add_fields(binding_base& b) {
  CONTAINER own;
  own.get_local();
  const std::string reference = zelutil::object_reference(own);
  const std::string property = reference + transformation_word + upper_name;
  float current[axes] = {0, 0, 0};
  // current stays 0 on each axis that read does not fill.
  read(own, &current[0], &current[1], &current[2]);

  const std::string key = get_text_or_empty(b.data, kframe);
  const bool keyframe_mode = !key.empty();
  if (keyframe_mode) {
    // In keyframe mode, each axis comes from a GET on the key value's X, Y or Z. An answer that
    // reads as no number becomes 0.
    for (int a = 0; a < axes; ++a)
      current[a] = leading_number(zelutil::send_query(property + keyframe_value + key + value_word +
                                                      "*" + axis_letters[a] + " GET "));
  }

  bool any = false;
  std::string minima, maxima;
  for (int a = 0; a < axes; ++a) {
    const bool exposed = get_bool(b.data, expose[a]);
    any = any || exposed;
    if (a > 0) {
      minima += " ";
      maxima += " ";
    }
    // Locking: an axis that is not exposed gets minimum = maximum = its current value. For
    // example, position with y exposed at -10..10 and x = 1.5, z = -2 gives "1.5 -10 -2" and "1.5
    // 10 -2".
    minima += descriptor_number(exposed ? get_float(b.data, min[a]) : current[a]);
    maxima += descriptor_number(exposed ? get_float(b.data, max[a]) : current[a]);
  }
  // With no axis exposed, no field is offered, even with a keyframe named.
  if (!any) return;

  const std::string head =
      std::string(get_text_or_empty(b.data, control_slots::field_id)) + "." + name + ":" + property;
  const std::string tail = type_word + minima + ":" + maxima +
                           "::" + get_text_or_empty(b.data, control_slots::description);
  if (keyframe_mode)
    b.add_field(head + keyframe_value + key + value_word + tail, "", "");  // the hub writes the key
  else
    b.add_field(head + tail, "", extra_text);
}

void triplet_feature::set_value(const std::string& value) {
  CONTAINER own;
  own.get_local();
  if (!own.valid()) {
    std::clog << no_container << "\n";
    return;
  }
  // Only the first three words count; a failed parse leaves the container untouched and logs the
  // value.
  const auto numbers = parse_triplet(value);
  if (!numbers) {
    std::clog << bad_triplet << value << "\n";
    return;
  }
  write(own, (*numbers)[0], (*numbers)[1], (*numbers)[2]);
}

}  // namespace halvor
