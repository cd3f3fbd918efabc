#pragma once
// Tolland: feeds one value, with its range, to every Bar below it that is not standalone (and
// to the counter plug-ins Hobstel and Counter when asked to), and sends a host command when
// the value crosses one of five thresholds in the trigger's direction.
#include "plugins/bar/instance_block.h"
#include "sdk/container.h"
#include "sdk/original_abi.h"
#include "sdk/plugin_parameter.h"

#include <cstddef>
#include <cstdint>

namespace threshold {

constexpr const char* plugin_name = "Tolland";

constexpr const char* p_bar_min = "BarMin";
constexpr const char* p_bar_max = "BarMax";
constexpr const char* p_value = "value";
constexpr const char* p_effect_counters = "effectCounters";

constexpr int trigger_count = 5;
// Each trigger registers its type, threshold, command and a hidden pad, in that order.
constexpr int params_per_trigger = 4;
// "TriggerType0", "threshold0", "command0", "pad0" and so on up to 4.
const char* trigger_param_name(int trigger, int which);

enum param_index : int {
  i_bar_min, i_bar_max, i_value, i_effect_counters, i_first_trigger,
  param_count = i_first_trigger + trigger_count * params_per_trigger
};
// Offsets of a trigger's parameters from its first.
enum trigger_param : int { t_type, t_threshold, t_command, t_pad };

// The action id that binds the records again; no button is registered for it.
constexpr int initialise_action = 1;

// The plug-ins Tolland writes into, and their parameters.
constexpr const char* bar_plugin = "Bar";
constexpr const char* bar_min_field = "BarMin";
constexpr const char* bar_max_field = "BarMax";
constexpr const char* bar_value_field = "value";
constexpr const char* bar_standalone_field = "standalone";
constexpr const char* hobstel_plugin = "Hobstel";
constexpr const char* hobstel_field = "fnumber";
constexpr const char* counter_plugin = "Counter";
constexpr const char* counter_field = "number";

// The private state of one instance, built in place in its data block.
class threshold_feed {
 public:
  explicit threshold_feed(param_slot* params) : params_(params) {}

  // The host created the instance: the first field initialises it.
  void created() { init_pending_ = true; }
  void initialise();
  void per_field();
  void exec_action(int id);

  bool ready() const { return ready_; }
  std::int32_t trigger_counter() const { return trigger_counter_; }

 private:
  const param_slot& param(int i) const { return params_[i]; }
  // Feeds the bar and the counters on c.
  void feed(const CONTAINER& c);
  void fire_triggers();

  param_slot* params_;
  bool ready_ = false;
  bool init_pending_ = false;
  // One bit a trigger that fired without a command and was reported, so that it is said once.
  std::uint8_t reported_without_command_ = 0;
  // Firings since the first field; re-initialising does not reset it.
  std::int32_t trigger_counter_ = 0;
  float previous_ = 0;  // the value in the previous field
  PLUGIN_PARAMETER bar_min_;
  PLUGIN_PARAMETER bar_max_;
  PLUGIN_PARAMETER bar_value_;
  PLUGIN_PARAMETER bar_standalone_;
  PLUGIN_PARAMETER hobstel_;
  PLUGIN_PARAMETER counter_;
};

using block = instance_block<param_count, threshold_feed>;
static_assert(!zel_original_abi ||
                  (offsetof(block, params) == 0 && sizeof(block::params) == param_count * 4),
              "the parameters at four bytes each, from the start of the block");

// Registers the plug-in, its parameters and its block size; inside PLUGIN_INIT.
void register_plugin();

}  // namespace threshold
