#include "plugins/barchart/bar_chart.h"

#include "plugins/bar/chart_registration.h"

#include <array>
#include <cstdio>

namespace barchart {

namespace {

const char* const auto_max_choices[] = {"Manual", " Auto ", nullptr};
constexpr float max_bar_value = 999999;
constexpr float default_bar_value = 1;

const char* const info_text =
    "Zorin: this plugin manages a bar chart of up to 25 bars. Each direct sub-container of "
    "the Zorin container counts as one bar when it or its subtree holds a Bar plugin; a "
    "direct sub-container without one is disregarded and takes no bar number. All Bar "
    "plugins in one such subtree get the same bar value. Example:\n"
    "  chart (Zorin)\n"
    "    first (Bar)          bar 1\n"
    "    label                disregarded\n"
    "    second               bar 2\n"
    "      body (Bar)         bar 2\n"
    "      shadow (Bar)       bar 2\n"
    "Bar Min and Bar Max (or, with Auto Max, the largest of the shown bar values) become the "
    "range of every Bar; Bar Animation grows the bars in one after another, Scale scales "
    "all values.";

// Registration names and editor labels of the bar values, kept for the life of the file: the
// host may keep the texts it is given.
struct value_names {
  std::array<std::array<char, 16>, max_bars> names, labels;
  value_names() {
    for (int i = 0; i < max_bars; ++i) {
      std::snprintf(names[i].data(), names[i].size(), "Bar_Value__%d", i + 1);
      std::snprintf(labels[i].data(), labels[i].size(), "Bar Value  %d", i + 1);
    }
  }
};
const value_names& names() {
  static const value_names n;
  return n;
}

}  // namespace

const char* bar_value_name(int bar) { return names().names[bar - 1].data(); }

void register_plugin() {
  const float lim = chart::value_limit;
  tkRegisterPlugin(plugin_name);
  tkRegisterPluginType(chart::function_type);
  tkRegisterPluginFolder(chart::folder);
  tkRegisterInfoText(chart::info_key, info_text);
  tkRegisterParameterInt(p_num_bars, "Num Bars", 1, 1, max_bars);
  tkRegisterParameterRadio(p_auto_max, "Auto Max", max_manual,
                           const_cast<const char**>(auto_max_choices));
  tkRegisterParameterFloat(p_bar_max, "Bar Max", 100, -lim, lim);
  tkRegisterParameterFloat(p_bar_min, "Bar Min", 0, -lim, lim);
  tkRegisterParameterFloat(p_scale, "Scale", 1, 0, 1);
  // The animation runs from 0 to the number of bars, at most 24: so the 25th bar of a full
  // chart never grows.
  tkRegisterParameterFloat(p_bar_anim, "Bar Animation", max_bars - 1, 0, max_bars - 1);
  for (int i = 0; i < max_bars; ++i)
    tkRegisterParameterFloat(names().names[i].data(), names().labels[i].data(), default_bar_value,
                             0, max_bar_value);
  // The chart keeps its own state behind the parameters; no user data slot.
  tkRegisterTotalSize(static_cast<int>(sizeof(block)));
}

bar_chart::bar_chart(param_slot* params) : params_(params) {
  own_.get_local();
  limit_anim();
}

void bar_chart::limit_anim() {
  const float anim = params_[i_bar_anim].number();
  const float limited = limited_anim(params_[i_num_bars].integer(), anim);
  if (limited != anim) params_[i_bar_anim].set_number(limited);
}

void bar_chart::changed(int index) {
  // Only a change of the animation is held to NumBars; a smaller NumBars leaves it as it is.
  if (index == i_bar_anim) limit_anim();
}

void bar_chart::gui_status() {
  const int num_bars = params_[i_num_bars].integer();
  if (num_bars != shown_num_bars_) {
    for (int bar = 1; bar <= max_bars; ++bar) tkSendGuiParameterShow(bar_value_name(bar), bar <= num_bars);
    shown_num_bars_ = num_bars;
  }
  const int auto_max = params_[i_auto_max].integer();
  if (auto_max != shown_auto_max_) {
    tkSendGuiParameterShow(p_bar_max, auto_max != max_auto);
    shown_auto_max_ = auto_max;
  }
}

bool bar_chart::bind() {
  // All three are tried, so that a later field finds each one bound that can be.
  bool all = bar_min_.set_plugin_parameter(bar_plugin, bar_min_field) != 0;
  all = bar_max_.set_plugin_parameter(bar_plugin, bar_max_field) != 0 && all;
  all = value_.set_plugin_parameter(bar_plugin, bar_value_field) != 0 && all;
  return all;
}

bool bar_chart::visit(const CONTAINER& c, int index) {
  bool found = false;
  FUNCTION bar;
  if (c.get_function(bar, bar_plugin)) {
    found = true;
    // The chart holds 25 values; a bar beyond them is left as it is.
    if (index < max_bars) {
      const float f = grow_factor(params_[i_bar_anim].number(), index);
      value_.set_float(value(index) * params_[i_scale].number() * f);
      bar.set_params(value_);
      bar.set_params(bar_min_);
      bar.set_params(bar_max_);
    }
  }
  CONTAINER child = c;
  child.level_down_2();
  for (; child.valid(); child.next())
    if (visit(child, index)) found = true;
  return found;
}

void bar_chart::per_field() {
  if (!ready_) {
    // The Bar plug-in may be loaded after the chart: try again every field until it binds.
    ready_ = bind();
    return;
  }
  bar_min_.set_float(params_[i_bar_min].number());
  float values[max_bars];
  for (int i = 0; i < max_bars; ++i) values[i] = value(i);
  const bool automatic = params_[i_auto_max].integer() == max_auto;
  bar_max_.set_float(automatic ? largest_value(values, params_[i_num_bars].integer())
                               : params_[i_bar_max].number());
  int index = 0;
  CONTAINER bar = own_;
  bar.level_down_2();
  for (; bar.valid(); bar.next())
    if (visit(bar, index)) ++index;
}

}  // namespace barchart
