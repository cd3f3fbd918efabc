#pragma once
// A function plug-in instance of the host, bound by CONTAINER::get_function,
// CONTAINER::get_function_plugins or a scene's function lookup.
#include "sdk/object.h"

class PLUGIN_PARAMETER;

class FUNCTION : public OBJECT {
 public:
  using OBJECT::OBJECT;

  // Reads the instance's value of the record's parameter into the record. A record that is not
  // bound has its value cleared after the host call and gives 0.
  int get_params(PLUGIN_PARAMETER& record) const;
  // Writes the record's value into the instance; 0 without calling the host when the record is
  // not bound. The host does not call the owner's PLUGIN_CHANGED_CALLBACK.
  int set_params(const PLUGIN_PARAMETER& record) const;

  // The plug-in's registered name; the text belongs to the host.
  int get_type(const char** name) const { return _api__get_function_type(id_, name); }
  // The instance's data block.
  int get_dataptr(void** data) const { return _api__get_function_dataptr(id_, data); }
  // Runs the instance's PLUGIN_DISPATCHER_CALLBACK before it returns.
  int dispatcher(int message, zel_word argument1, zel_word argument2) const {
    return _api__function_dispatcher(id_, message, argument1, argument2);
  }

  // animation: an ANIMATION handle.
  int get_animation(OBJECT& animation) const {
    return _api__function_get_animation(id_, animation.id_ptr());
  }
  int create_animation() const { return _api__function_create_animation(id_); }
  int delete_animation() const { return _api__function_delete_animation(id_); }
};
