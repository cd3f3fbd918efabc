#pragma once
// The features of the container control: one per property of the container that a designer can
// expose. A feature registers its own parameters, describes its own fields and shows or hides
// its own parameters in the editor. Features are shared by all instances of the plug-in and hold
// only names and parameter slots; every per-instance value is read from the instance data block
// of the binding they are given.
#include "control/binding.h"
#include "control/parameter_slot.h"
#include "control/registrar.h"

#include <string>

namespace halvor {

class bindable {
 public:
  bindable(const std::string& name, const std::string& extra_text);
  virtual ~bindable() = default;
  bindable(const bindable&) = delete;
  bindable& operator=(const bindable&) = delete;

  virtual void register_parameters(plugin_registrar& r) = 0;
  virtual void add_fields(binding_base& b) = 0;
  virtual void update_gui(binding_base& b) {}
  // A value that the hub delivers under this feature's extra text.
  virtual void set_value(const std::string& value) {}

  std::string name;
  std::string upper_name;  // the name as the host's property words write it
  std::string extra_text;  // the name values arrive under; empty: the hub writes them itself
};

// A property exposed whole by one bool parameter named after it.
class simple_feature : public bindable {
 public:
  // With with_extra_text, values arrive by the name "container_" + name.
  simple_feature(const std::string& label, const std::string& name, const std::string& type,
                 bool with_extra_text);

  void register_parameters(plugin_registrar& r) override;
  void add_fields(binding_base& b) override;

  parameter_slot expose;
  std::string label;
  std::string type;
};

// "container_" + name: the name under which the hub delivers a feature's values.
std::string container_value_name(const std::string& name);

// The text with every letter in upper case.
std::string upper_case(const std::string& text);

}  // namespace halvor
