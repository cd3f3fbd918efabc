#pragma once
// The small base of the function plug-ins that keep one heap object per instance: the object's
// pointer sits in the first slot of the instance data block (the user data that register_plugin
// registers before any parameter), and the plug-in's entry points forward to its virtual
// operations.
//
// The forwarders are what the entry points call, one line each. An exception from an operation
// reaches the editor's error display as its text, and the instance stays for the next call.
// A null pointer in the block (a failed creation, or a call after cleanup) makes every
// forwarder return without doing anything.
#include <boost/noncopyable.hpp>

namespace zel {

class plugin : private boost::noncopyable {
 public:
  virtual ~plugin() = default;
  virtual void exec_action(int button) = 0;
  virtual void changed(int index) = 0;
  virtual void exec_per_field() = 0;
  virtual void gui_status() = 0;
};

// First thing in PLUGIN_INIT: name, type, folder (none registered when null) and the user data
// that holds the instance pointer, so that it is the first slot of the block.
void register_plugin(const char* name, int type, const char* folder);

plugin* stored_instance(void* data);
void store_instance(void* data, plugin* instance);

// Runs make (which returns a new instance for the block) and stores what it gives; null when
// it throws, with the reason sent to the editor.
template <typename Make>
void forward_init_function(void* data, Make make);

void forward_cleanup(void* data);
void forward_changed(void* data, int index);
void forward_exec_per_field(void* data);
void forward_exec_action(void* data, int button);
void forward_gui_status(void* data);

// Sends the text of the exception in flight to the editor; call only inside a catch block.
void report_current_exception();

template <typename Make>
void forward_init_function(void* data, Make make) {
  if (!data) return;
  plugin* created = nullptr;
  try {
    created = make(data);
  } catch (...) {
    report_current_exception();
  }
  store_instance(data, created);
}

}  // namespace zel
