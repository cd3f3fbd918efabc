#pragma once
// Quarles: shows a value that a feeder program delivers through the data relay. Each instance
// holds a relay slot with its identifier and field name; in the field after the feeder has
// reset the request event, every active instance reads its value text, shows it formatted as
// a number in its container's text geometry and switches three sub-containers by the value's
// sign (negative, positive, zero). Instances of one group share the identifier last chosen on
// any of them.
#include "plugins/base/plugin.h"
#include "plugins/dataview/data_relay.h"

#include <memory>
#include <string>

namespace quarles_names {
constexpr char plugin[] = "Quarles";
constexpr char folder[] = "Feed";
constexpr char is_active[] = "is_active";
constexpr char identifier[] = "identifier";
constexpr char field[] = "field";
constexpr char group[] = "group";
constexpr char thousand_separator[] = "thousand_separator";
constexpr char plus_prefix[] = "plus_prefix";
constexpr char minus_prefix[] = "minus_prefix";
constexpr char suffix[] = "suffix";
constexpr char decimal_point[] = "decimal_point";
constexpr char decimal_places[] = "decimal_places";
constexpr char leading_zero[] = "leading_zero";
constexpr char zero_replacement[] = "zero_replacement";
constexpr char construction_failed[] = "FAILED constructing quarles";
// The host's text geometry and its text field.
constexpr char text_geometry[] = "Text";
constexpr char text_field[] = "text";
}  // namespace quarles_names

namespace zel {
namespace quarles {

// Parameter indices; the instance pointer (the user data) is index 0.
enum parameter : int {
  is_active_index = 1,
  identifier_index,
  field_index,
  group_index,
  thousand_separator_index,
  plus_prefix_index,
  minus_prefix_index,
  suffix_index,
  decimal_point_index,
  decimal_places_index,
  leading_zero_index,
  zero_replacement_index
};

// Above this many instances in the process, a change of scene frees every slot.
constexpr int many_instances = 200;

class quarles : public zel::plugin {
 public:
  explicit quarles(void* data);
  ~quarles() override;

  static void register_plugin();

  void exec_action(int button) override;
  void changed(int index) override;
  void exec_per_field() override;
  void gui_status() override;

 private:
  std::string text(int index) const;
  int number(int index) const;
  // Writes into the host's buffer of the identifier parameter.
  void set_identifier(const std::string& identifier);
  void scene_check();
  void publish();
  void refresh();

  void* data_;
  std::unique_ptr<data_relay_slot> slot_;  // none when construction failed
  std::string published_identifier_;
};

}  // namespace quarles
}  // namespace zel
