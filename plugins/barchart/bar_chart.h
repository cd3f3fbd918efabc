#pragma once
// Zorin: a bar chart. It holds up to 25 bar values and feeds them, with a grow-in animation
// and an optional automatic maximum, to the Bar functions below each of its direct
// sub-containers: the n-th direct sub-container that holds a Bar in its subtree is bar n, and
// every Bar in that subtree gets the same value.
#include "plugins/bar/instance_block.h"
#include "plugins/barchart/bar_values.h"
#include "sdk/container.h"
#include "sdk/original_abi.h"
#include "sdk/plugin_parameter.h"

#include <cstddef>

namespace barchart {

constexpr const char* plugin_name = "Zorin";

constexpr const char* p_num_bars = "NumBars";
constexpr const char* p_auto_max = "Auto_Max";
constexpr const char* p_bar_max = "BarMax";
constexpr const char* p_bar_min = "BarMin";
constexpr const char* p_scale = "Scale";
constexpr const char* p_bar_anim = "Bar_Anim";
// The bar values are "Bar_Value__1" to "Bar_Value__25".
const char* bar_value_name(int bar);  // bar from 1

enum param_index : int {
  i_num_bars, i_auto_max, i_bar_max, i_bar_min, i_scale, i_bar_anim, i_first_value,
  param_count = i_first_value + max_bars
};
// Auto_Max choices.
enum max_mode : int { max_manual, max_auto };

// The Bar plug-in and the parameters the chart writes into each of its instances.
constexpr const char* bar_plugin = "Bar";
constexpr const char* bar_min_field = "BarMin";
constexpr const char* bar_max_field = "BarMax";
constexpr const char* bar_value_field = "value";

// The private state of one instance, built in place in its data block.
class bar_chart {
 public:
  explicit bar_chart(param_slot* params);

  void gui_status();
  void changed(int index);
  void per_field();

  bool ready() const { return ready_; }

 private:
  float value(int bar) const { return params_[i_first_value + bar].number(); }
  void limit_anim();
  bool bind();
  // Writes bar `index` into every Bar of c's subtree; whether there was one.
  bool visit(const CONTAINER& c, int index);

  param_slot* params_;
  // What the editor shows now: -1 until the first status.
  int shown_auto_max_ = -1;
  int shown_num_bars_ = -1;
  bool ready_ = false;
  CONTAINER own_;
  PLUGIN_PARAMETER bar_min_;
  PLUGIN_PARAMETER bar_max_;
  PLUGIN_PARAMETER value_;
};

using block = instance_block<param_count, bar_chart>;
static_assert(!zel_original_abi ||
                  (offsetof(block, params) == 0 && sizeof(block::params) == param_count * 4),
              "the parameters at four bytes each, from the start of the block");

// Registers the plug-in, its parameters and its total size; inside PLUGIN_INIT.
void register_plugin();

}  // namespace barchart
