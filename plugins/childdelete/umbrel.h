#pragma once
// Umbrel: at the press of its button, deletes every sub-container of its own container except
// the first `pre_skip` ones.
#include "plugins/base/plugin.h"

namespace umbrel_names {
constexpr char plugin[] = "Umbrel";
constexpr char folder[] = "Container";
constexpr char pre_skip[] = "pre_skip";
constexpr char pre_skip_label[] = "Pre Skip";
constexpr int pre_skip_default = 1;
constexpr int pre_skip_max = 65536;
constexpr char delete_containers[] = "delete_containers";
constexpr char delete_containers_label[] = "Delete Containers";
constexpr int delete_containers_id = 1;
}  // namespace umbrel_names

class umbrel : public zel::plugin {
 public:
  explicit umbrel(void* data) : data_(data) {}

  static void register_plugin();

  // Any button deletes.
  void exec_action(int button) override;
  void changed(int) override {}
  void exec_per_field() override {}
  void gui_status() override {}

 private:
  int pre_skip() const;
  void* data_;
};
