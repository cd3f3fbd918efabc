#pragma once
// Aldous: a pie chart. It turns up to 20 values into slices, each starting where the one
// before ends, and feeds them in tree order to the Yelton functions below it (its own
// container first, depth first); a growing `Slice` animates the pie in.
#include "plugins/bar/instance_block.h"
#include "plugins/piechart/pie_slices.h"
#include "sdk/container.h"
#include "sdk/original_abi.h"
#include "sdk/plugin_parameter.h"

#include <cstddef>

namespace piechart {

constexpr const char* plugin_name = "Aldous";

constexpr const char* p_bar_min = "BarMin";
constexpr const char* p_bar_max = "BarMax";
constexpr const char* p_min_value = "MinVal";
constexpr const char* p_max_value = "MaxVal";
constexpr const char* p_scale = "Scale";
constexpr const char* p_slice = "Slice";
// The values are "value0" to "value19".
const char* value_name(int slice);  // slice from 0

enum param_index : int {
  i_bar_min, i_bar_max, i_min_value, i_max_value, i_scale, i_slice, i_first_value,
  param_count = i_first_value + max_slices
};

// The action id that binds the chart again; the chart registers no button for it.
constexpr int initialise_action = 1;

// The slice plug-in and the parameters the chart writes into each of its instances.
constexpr const char* slice_plugin = "Yelton";
constexpr const char* slice_min_field = "BarMin";
constexpr const char* slice_max_field = "BarMax";
constexpr const char* slice_start_field = "value1";
constexpr const char* slice_size_field = "value2";

// The private state of one instance, built in place in its data block.
class pie_chart {
 public:
  explicit pie_chart(param_slot* params) : params_(params) {}

  // The host created the instance: the first field initialises it.
  void created() { init_pending_ = true; }
  void initialise();
  void per_field();
  void exec_action(int id);

  bool ready() const { return ready_; }

 private:
  float number(int i) const { return params_[i].number(); }
  // Feeds the Yelton on c the next slice.
  void feed(const CONTAINER& c, const slice_layout& slices);

  param_slot* params_;
  bool ready_ = false;
  bool init_pending_ = false;
  int fed_ = 0;  // slices fed in the current field
  bool all_bound_ = false;
  PLUGIN_PARAMETER min_;
  PLUGIN_PARAMETER max_;
  PLUGIN_PARAMETER start_;
  PLUGIN_PARAMETER size_;
};

using block = instance_block<param_count, pie_chart>;
static_assert(!zel_original_abi ||
                  (offsetof(block, params) == 0 && sizeof(block::params) == param_count * 4),
              "the parameters at four bytes each, from the start of the block");

// Registers the plug-in, its parameters and its block size; inside PLUGIN_INIT.
void register_plugin();

}  // namespace piechart
