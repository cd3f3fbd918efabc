/*
 * Forwards each entry point to the plugin object whose pointer is copied into and out of the
 * instance block with memcpy. A forwarder returns early on a null pointer and catches anything
 * thrown, sending its text to the editor so that no exception reaches the host.
 */
#include "plugins/base/plugin.h"

#include "sdk/system.h"

#include <cstring>
#include <exception>

namespace zel {

namespace {
// Exceptions of no standard type carry no text of their own.
constexpr char unknown_error_text[] = "Unknown error";
}  // namespace

void register_plugin(const char* name, int type, const char* folder) {
  tkRegisterPlugin(name);
  tkRegisterPluginType(type);
  if (folder) tkRegisterPluginFolder(folder);
  tkRegisterUserData(zel_slot_size);
}

plugin* stored_instance(void* data) {
  plugin* p = nullptr;
  if (data) std::memcpy(&p, data, sizeof p);
  return p;
}

void store_instance(void* data, plugin* instance) {
  if (data) std::memcpy(data, &instance, sizeof instance);
}

void report_current_exception() {
  try {
    // Rethrows the exception in flight to test its type; outside a catch block, throw; would call
    // std::terminate.
    throw;
  } catch (const std::exception& e) {
    GUI::send_error_msg(e.what());
  } catch (...) {
    GUI::send_error_msg(unknown_error_text);
  }
}

void forward_cleanup(void* data) {
  plugin* p = stored_instance(data);
  if (!p) return;
  // The slot is cleared before the delete, so a second cleanup finds null and deletes nothing.
  store_instance(data, nullptr);
  delete p;  // destructors do not throw
}

void forward_changed(void* data, int index) {
  plugin* p = stored_instance(data);
  if (!p) return;
  try {
    p->changed(index);
  } catch (...) {
    report_current_exception();
  }
}

void forward_exec_per_field(void* data) {
  plugin* p = stored_instance(data);
  if (!p) return;
  try {
    p->exec_per_field();
  } catch (...) {
    report_current_exception();
  }
}

void forward_exec_action(void* data, int button) {
  plugin* p = stored_instance(data);
  if (!p) return;
  try {
    p->exec_action(button);
  } catch (...) {
    report_current_exception();
  }
}

void forward_gui_status(void* data) {
  plugin* p = stored_instance(data);
  if (!p) return;
  try {
    p->gui_status();
  } catch (...) {
    report_current_exception();
  }
}

}  // namespace zel
