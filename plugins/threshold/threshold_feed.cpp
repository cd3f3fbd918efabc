#include "plugins/threshold/threshold_feed.h"

#include "plugins/bar/chart_registration.h"
#include "plugins/threshold/triggers.h"
#include "sdk/function.h"
#include "sdk/scene.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <string>

namespace threshold {

namespace {

const char* const type_choices[] = {"Off", "Up", "Down", nullptr};
// Commands: up to 50 characters shown, 200 kept.
constexpr int command_width = 50, command_length = 200;
const char* const command_characters = " -*/_A-Za-z0-9";

// Registration names of the trigger parameters, kept for the life of the file: the host may
// keep the texts it is given.
struct trigger_names {
  std::array<std::array<std::array<char, 16>, params_per_trigger>, trigger_count> names;
  trigger_names() {
    const char* const formats[params_per_trigger] = {"TriggerType%d", "threshold%d", "command%d",
                                                     "pad%d"};
    for (int i = 0; i < trigger_count; ++i)
      for (int k = 0; k < params_per_trigger; ++k)
        std::snprintf(names[i][k].data(), names[i][k].size(), formats[k], i);
  }
};
const trigger_names& names() {
  static const trigger_names n;
  return n;
}

int trigger_index(int trigger, trigger_param which) {
  return i_first_trigger + trigger * params_per_trigger + which;
}

// Sends a host command; an answer, if any, stays with the host.
void send(const std::string& command) {
  const char* answer = nullptr;
  TARNAK::send_command(command.c_str(), &answer);
}

}  // namespace

const char* trigger_param_name(int trigger, int which) {
  return names().names[trigger][which].data();
}

void register_plugin() {
  const float lim = chart::value_limit;
  tkRegisterPlugin(plugin_name);
  tkRegisterPluginType(chart::function_type);
  tkRegisterPluginFolder(chart::folder);
  tkRegisterParameterFloat(p_bar_min, "Bar Min", 0, -lim, lim);
  tkRegisterParameterFloat(p_bar_max, "Bar Max", 100, -lim, lim);
  tkRegisterParameterFloat(p_value, "Value", 0, -lim, lim);
  tkRegisterParameterBool(p_effect_counters, "control counters", 1);
  for (int i = 0; i < trigger_count; ++i) {
    tkRegisterParameterRadio(trigger_param_name(i, t_type), "Type", trigger_off,
                             const_cast<const char**>(type_choices));
    tkRegisterParameterFloat(trigger_param_name(i, t_threshold), "Threshold", 0, -lim, lim);
    tkRegisterParameterString(trigger_param_name(i, t_command), "Command", "", command_width,
                              command_length, command_characters);
    tkRegisterParameterInt(trigger_param_name(i, t_pad), "pad", 0, 0, 1);
    tkHideParameter();
  }
  // The private state lies behind the parameters; the size covers both.
  tkRegisterUserData(static_cast<int>(sizeof(block)));
}

void threshold_feed::initialise() {
  ready_ = false;
  // In this order, up to the first that cannot be bound.
  if (!bar_min_.set_plugin_parameter(bar_plugin, bar_min_field)) return;
  if (!bar_max_.set_plugin_parameter(bar_plugin, bar_max_field)) return;
  if (!bar_value_.set_plugin_parameter(bar_plugin, bar_value_field)) return;
  if (!bar_standalone_.set_plugin_parameter(bar_plugin, bar_standalone_field)) return;
  if (!hobstel_.set_plugin_parameter(hobstel_plugin, hobstel_field)) return;
  if (!counter_.set_plugin_parameter(counter_plugin, counter_field)) return;
  ready_ = true;
  SCENE::redraw();
}

void threshold_feed::feed(const CONTAINER& c) {
  const float value = param(i_value).number();
  FUNCTION f;
  if (c.get_function(f, bar_plugin)) {
    f.get_params(bar_standalone_);
    // A standalone bar keeps its own range and value.
    if (bar_standalone_.get_int() == 0) {
      bar_min_.set_float(param(i_bar_min).number());
      bar_max_.set_float(param(i_bar_max).number());
      bar_value_.set_float(value);
      f.set_params(bar_min_);
      f.set_params(bar_max_);
      f.set_params(bar_value_);
    }
  }
  if (param(i_effect_counters).integer() != 0) {
    if (c.get_function(f, hobstel_plugin)) {
      hobstel_.set_float(value);
      f.set_params(hobstel_);
    }
    if (c.get_function(f, counter_plugin)) {
      counter_.set_float(value);
      f.set_params(counter_);
    }
  }
}

void threshold_feed::fire_triggers() {
  const float value = param(i_value).number();
  // One text per direction: a later firing of the same direction in this field replaces an
  // earlier one, though both are counted.
  std::string up, down;
  for (int i = 0; i < trigger_count; ++i) {
    const int type = param(trigger_index(i, t_type)).integer();
    if (!fires(type, param(trigger_index(i, t_threshold)).number(), previous_, value)) continue;
    const char* command = param(trigger_index(i, t_command)).text();
    // The count alone is no command the host can run: such a trigger sends nothing.
    if (!has_command(command)) {
      const std::uint8_t bit = static_cast<std::uint8_t>(1u << i);
      if (!(reported_without_command_ & bit)) {
        reported_without_command_ |= bit;
        std::clog << plugin_name << ": trigger " << i
                  << " has a type but no command; it sends nothing" << std::endl;
      }
      continue;
    }
    (type == trigger_up ? up : down) = trigger_command(trigger_counter_, command);
    // Counted as unsigned, so that the count wraps rather than overflows in a very long show.
    trigger_counter_ =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(trigger_counter_) + 1u);
  }
  if (!up.empty()) send(up);
  if (!down.empty()) send(down);
}

void threshold_feed::per_field() {
  if (init_pending_) {
    initialise();
    previous_ = param(i_value).number();
    trigger_counter_ = 0;
    init_pending_ = false;
  }
  if (!ready_) return;
  CONTAINER own;
  own.get_local();
  if (own.valid()) zelutil::walk_subtree(own, [this](const CONTAINER& c) { feed(c); });
  fire_triggers();
  previous_ = param(i_value).number();
  SCENE::redraw();
}

void threshold_feed::exec_action(int id) {
  if (id == initialise_action) initialise();
}

}  // namespace threshold
