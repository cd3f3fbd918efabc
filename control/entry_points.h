#pragma once
// The forwarding layer behind a control plug-in's PLUGIN_* exports. Each export is one call
// into it:
//
//   int PLUGIN_INIT_FUNCTION(void* data) { return forward_init_function<binding>(data); }
//   int PLUGIN_CHANGED_CALLBACK(void* data, int index) { return forward_changed_callback(data, index); }
//
// Every forwarder catches every exception, writes one line to the log stream and returns, so a
// plug-in never takes the host down. A call on a block without a binding (before creation or
// after cleanup) does nothing.
#include "control/binding.h"

#include "sdk/zelapi.h"

#include <functional>

// Creates the binding, stores it in the user data, rebinds, fills in the defaults, runs init
// and rebinds again so that the fields carry the defaults.
int forward_init_function(void* data, const std::function<binding_base*()>& make);
template <typename Binding>
int forward_init_function(void* data) {
  return forward_init_function(data, [] { return static_cast<binding_base*>(new Binding); });
}

// Plain variant: every change rebinds.
int forward_changed_callback(void* data, int index);
// List variant: the count parameters run their push-button actions, the custom flags and
// mutable_count do nothing, everything else rebinds.
int forward_list_changed_callback(void* data, int index);
// Own variant: own(binding, index) handles the plug-in's own parameters and answers true;
// every index it leaves (answers false) rebinds.
int forward_changed_callback(void* data, int index,
                             const std::function<bool(binding_base&, int)>& own);
template <typename Binding>
int forward_changed_callback(void* data, int index, bool (Binding::*own)(int index)) {
  return forward_changed_callback(data, index, [own](binding_base& b, int i) {
    return (static_cast<Binding&>(b).*own)(i);
  });
}

int forward_exec_action(void* data, int button);
int forward_gui_status(void* data);
// Answers the binding's dispatch result.
int forward_dispatcher_callback(void* data, int message, zel_word message_data, zel_word reply);
// Runs cleanup, deletes the binding and clears the user data.
int forward_cleanup_function(void* data);

// The binding kept in an instance data block, or null.
binding_base* binding_of(void* data);
