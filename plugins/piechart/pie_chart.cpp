/*
 * Registers the Aldous plug-in with the host and runs each of its instances. When the first field
 * after creation arrives, or the initialise action is given, the instance binds four Yelton
 * parameters. On every field while all four are bound, it reads its values, lays them out as
 * slices, and walks its own subtree, feeding each Yelton it finds the next slice in tree order.
 * fed_ carries the slice number across that walk and is reset at the start of every field.
 */
#include "plugins/piechart/pie_chart.h"

#include "plugins/bar/chart_registration.h"
#include "sdk/scene.h"
#include "sdk/zelutil.h"

#include <array>
#include <cstdio>

namespace piechart {

namespace {

const char* const info_text =
    "Aldous: this plugin is used to manage a pie-chart. The individualpie slices are cylinders "
    "that are controlled by the Yelton plugin.";

// Registration names and editor labels of the values, kept for the life of the file: the host
// may keep the texts it is given.
struct value_names {
  // Sixteen characters hold "value19" and "Value 19" with their terminators.
  std::array<std::array<char, 16>, max_slices> names, labels;
  value_names() {
    for (int i = 0; i < max_slices; ++i) {
      std::snprintf(names[i].data(), names[i].size(), "value%d", i);
      std::snprintf(labels[i].data(), labels[i].size(), "Value %d", i);
    }
  }
};
// Built on first use and kept for the life of the program, so the pointers handed to the host at
// registration stay valid.
const value_names& names() {
  static const value_names n;
  return n;
}

}  // namespace

// slice indexes the array directly and must lie from 0 to max_slices - 1.
const char* value_name(int slice) { return names().names[slice].data(); }

void register_plugin() {
  const float lim = chart::value_limit;
  tkRegisterPlugin(plugin_name);
  tkRegisterPluginType(chart::function_type);
  tkRegisterPluginFolder(chart::folder);
  tkRegisterInfoText(chart::info_key, info_text);
  // The registration order matches param_index, and number(i) reads the parameters by that index.
  tkRegisterParameterFloat(p_bar_min, "Pie Min", 0, -lim, lim);
  tkRegisterParameterFloat(p_bar_max, "Pie Max", 100, -lim, lim);
  tkRegisterParameterFloat(p_min_value, "Min Value", 0, -lim, lim);
  tkRegisterParameterFloat(p_max_value, "Max Value", 100, -lim, lim);
  tkRegisterParameterFloat(p_scale, "Scale", 1, 0, 1);
  tkRegisterParameterFloat(p_slice, "Slice", max_slices - 1, 0, max_slices - 1);
  for (int i = 0; i < max_slices; ++i)
    tkRegisterParameterFloat(names().names[i].data(), names().labels[i].data(), 0, 0, lim);
  // The private state lies behind the parameters; the size covers both.
  tkRegisterUserData(static_cast<int>(sizeof(block)));
}

// ready_ is cleared first, so while binding is under way, or if it fails, per_field feeds nothing.
void pie_chart::initialise() {
  ready_ = false;
  all_bound_ = true;
  // All four are tried, so that each one that can be is bound.
  if (!min_.set_plugin_parameter(slice_plugin, slice_min_field)) all_bound_ = false;
  if (!max_.set_plugin_parameter(slice_plugin, slice_max_field)) all_bound_ = false;
  if (!start_.set_plugin_parameter(slice_plugin, slice_start_field)) all_bound_ = false;
  if (!size_.set_plugin_parameter(slice_plugin, slice_size_field)) all_bound_ = false;
  ready_ = all_bound_;
  SCENE::redraw();
}

void pie_chart::feed(const CONTAINER& c, const slice_layout& slices) {
  FUNCTION slice;
  if (c.get_function(slice, slice_plugin)) {
    // The chart holds 20 slices; a slice beyond them is left as it is.
    if (fed_ < max_slices) {
      const float scale = number(i_scale);
      min_.set_float(number(i_bar_min));
      max_.set_float(number(i_bar_max));
      start_.set_float(slices.start[fed_] * scale);
      size_.set_float(slices.size[fed_] * scale);
      slice.set_params(min_);
      slice.set_params(max_);
      slice.set_params(start_);
      slice.set_params(size_);
    }
    // This counts every Yelton found, including those past max_slices, so the slices stay assigned
    // in tree order.
    ++fed_;
  }
}

void pie_chart::per_field() {
  if (init_pending_) {
    initialise();
    init_pending_ = false;
  }
  // An instance that is not bound neither feeds its slices nor asks for a redraw.
  if (!ready_) return;
  CONTAINER own;
  own.get_local();
  float values[max_slices];
  for (int i = 0; i < max_slices; ++i) values[i] = number(i_first_value + i);
  const float total = animated_total(values, number(i_slice), number(i_max_value));
  const slice_layout slices = lay_out_slices(values, number(i_min_value), total);
  // The reset comes before the walk, so the first Yelton in tree order, which may be on the
  // chart's own container, gets slice 0.
  fed_ = 0;
  if (own.valid())
    zelutil::walk_subtree(own, [&](const CONTAINER& c) { feed(c, slices); });
  SCENE::redraw();
}

void pie_chart::exec_action(int id) {
  // Any other action id is ignored.
  if (id == initialise_action) initialise();
}

}  // namespace piechart
