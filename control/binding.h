#pragma once
// The per-instance object of a control plug-in. Every PLUGIN_* entry point but PLUGIN_INIT
// forwards to a virtual operation of it (control/entry_points.h); the pointer to it lives in
// the instance's user data.
//
// A binding describes its fields in rebuild_fields, one add_field per field; every rebind frees
// all its entries in the hubs and creates them afresh from the current parameter values.
#include "control/entry.h"
#include "control/hub_list.h"

#include "sdk/function.h"

#include <boost/any.hpp>
#include <boost/function.hpp>

#include <string>
#include <vector>

class generic_binding_base {
 public:
  typedef boost::function<void()> unbinder;

  generic_binding_base() = default;
  generic_binding_base(const generic_binding_base&) = delete;
  generic_binding_base& operator=(const generic_binding_base&) = delete;

  // Describes this instance's fields and calls add_field once per field.
  virtual void rebuild_fields() = 0;
  virtual void resolve_function() {}
  // Frees every entry.
  virtual ~generic_binding_base();
  // Creates one entry per hub of the chain, the descriptor prefixed with the namespaces of the
  // hubs nearer to the plug-in.
  virtual void add_field(const std::string& descriptor, const std::string& on_change_command,
                         const std::string& extra_text);
  virtual boost::any get_function_any();

  // Frees every entry, finds the hubs again and lets rebuild_fields create the entries.
  void rebind(void* data);
  // Calls every unbinder in order, then asks the editor to rebuild its list.
  void unbind_all();
  // True, with an error in the editor, when a hub that prefixes the field for the hubs above it
  // has a namespace holding ":": the outer hubs would read the rest as the field's location.
  bool namespace_refused();

  std::vector<unbinder> unbinders;  // each removes one entry or list field from its hub
  hub_list hubs;                    // innermost first
  void* data = nullptr;             // the instance data block; null until the first rebind
  // Whether a rebind that finds no hub creates one. Not while an instance that comes with its
  // field id (from a loaded scene) starts: the hub it made then is part of that scene and starts
  // after it when it sits on the same container, and registers it then (its sweep).
  bool may_create_hub = true;
};

class binding_base : public generic_binding_base {
 public:
  // Looks up the plug-in's own function instance when it is not known yet.
  void resolve_function() override;
  boost::any get_function_any() override;

  // Called after an empty field_id was filled in.
  virtual void on_field_id_defaulted() {}
  virtual void exec_action(int button) {}
  virtual void gui_status() {}
  // Once, when the instance is created.
  virtual void init() {}
  // Once, before the binding is deleted.
  virtual void cleanup() {}
  virtual void set_named_value(const char* name, const char* value) {}
  // Message set_named_value goes to set_named_value and answers true; others answer false.
  // What set_named_value put into value_refusal goes back to the hub through the reply word.
  virtual bool dispatch(int message, zel_word data, zel_word reply);

  // Once per binding: an empty field_id from the first hub, an empty description from the
  // container's name, both written into the host's texts.
  void set_default_parameters();

  FUNCTION function;  // the plug-in's own function instance
  bool defaults_set = false;
  // Why set_named_value refused the value it was given; empty when it took it.
  std::string value_refusal;
};

// Logs that the plug-in refused the value it was given and tells the hubs of the chain; the hub
// that is setting that value puts the text, one whole error line, into its `error`.
void report_refused_value(const hub_list& hubs, const std::string& text);
// The same without the log line, for a refusal already logged.
void tell_hubs_of_refusal(const hub_list& hubs, const std::string& text);

// Copies text into a host text buffer in place, cut to max_length bytes (at a character
// boundary) and terminated; the buffer holds max_length + 1 bytes.
void write_host_text(char* buffer, const std::string& text, std::size_t max_length);
