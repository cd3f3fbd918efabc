// A test plug-in that registers one parameter of every kind and reports each entry point it
// sees on the log stream, so tests can check how the host drives it.
#include "sdk/zelapi.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

enum : int { idx_user = 0, idx_flag, idx_count, idx_ratio, idx_mode, idx_label, idx_notes,
             idx_picture, idx_file, idx_hidden };
constexpr int button_ping = 1, button_send = 2, button_ask = 3, button_create = 4;

template <typename T>
T read(void* data, int index) {
  T v;
  std::memcpy(&v, static_cast<char*>(data) + index * zel_slot_size, sizeof v);
  return v;
}

int self_id(void* data) {
  // The function whose data block is ours, among the functions of our container.
  int container = _api__get_objectid_local("", 2);
  int ids[16];
  if (!_api__container_get_function_plugins(container, ids, 16)) return -1;
  for (int i = 0; i < 16 && ids[i] != -1; ++i) {
    void* p = nullptr;
    if (_api__get_function_dataptr(ids[i], &p) && p == data) return ids[i];
  }
  return -1;
}

// Each line of the notes goes to the host as a command, as it stands.
void send_notes(void* data) {
  std::string notes = read<const char*>(data, idx_notes);
  for (size_t at = 0; at <= notes.size();) {
    size_t end = std::min(notes.find('\n', at), notes.size());
    const char* answer = nullptr;
    if (end > at) _api__tarnak_send_command(notes.substr(at, end - at).c_str(), &answer);
    at = end + 1;
  }
}

}  // namespace

extern "C" {

int PLUGIN_INIT() {
  static const char* modes[] = {"off", "", "on", nullptr};
  tkRegisterPlugin("Probe");
  tkRegisterPluginType(2);
  tkRegisterPluginFolder("Tools");
  tkRegisterInfoText("info", "Probe 0.1\nreports what the host does\n");
  tkRegisterUserData(8);
  tkRegisterParameterBool("flag", "Flag", 1);
  tkRegisterParameterInt("count", "Count", 7, -10, 100);
  tkRegisterPushButton("ping", "Ping", button_ping);
  tkRegisterParameterFloat("ratio", "Ratio", 0.5f, 0.0f, 1.0f);
  tkRegisterParameterRadio("mode", "Mode", 2, modes);
  tkRegisterParameterString("label", "Label", "hello", 32, 16, "");
  tkRegisterParameterText("notes", "first notes", 512, 256);
  tkRegisterParameterImage("picture", "Picture", "IMAGE*none");
  tkRegisterParameterFileSelector("file", "File", "a.txt", "Pick", "*.txt");
  tkRegisterParameterInt("secret", "Secret", 0, 0, 1);
  tkHideParameter();
  tkRegisterPushButton("send", "Send", button_send);
  tkRegisterPushButton("ask", "Ask", button_ask);
  tkRegisterPushButton("create", "Create", button_create);
  return 1;
}

// A label of "own geometry" makes it say whether its container has a geometry as it starts.
int PLUGIN_INIT_FUNCTION(void* data) {
  std::clog << "probe: init " << read<int>(data, idx_count) << "\n";
  if (std::strcmp(read<const char*>(data, idx_label), "own geometry") == 0) {
    int geometry = -1;
    _api__container_get_geometry(_api__get_objectid_local("", 2), &geometry);
    std::clog << "probe: own geometry " << (geometry >= 0 ? 1 : 0) << "\n";
  }
  return 1;
}

// A label of "cleanup throws" or "cleanup misuses" makes the clean-up throw, or make an
// editor call the host allows only in PLUGIN_GUI_STATUS.
int PLUGIN_CLEANUP_FUNCTION(void* data) {
  std::clog << "probe: cleanup\n";
  const std::string label = read<const char*>(data, idx_label);
  if (label == "cleanup throws") throw std::runtime_error("cleanup on purpose");
  if (label == "cleanup misuses") tkSendGuiParameterShow("count", 1);
  return 1;
}

int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  std::clog << "probe: changed " << index;
  if (index == idx_count) std::clog << " " << read<int>(data, idx_count);
  if (index == idx_label) std::clog << " " << read<const char*>(data, idx_label);
  std::clog << "\n";
  if (index == idx_label && std::strcmp(read<const char*>(data, idx_label), "throw") == 0)
    throw std::string("not caught on purpose");
  if (index == idx_notes) send_notes(data);
  return 1;
}

int PLUGIN_EXEC_ACTION(void* data, int button) {
  std::clog << "probe: action " << button << "\n";
  if (button == button_send) {
    // Message every other Probe on this container; the answer must be there on return.
    int me = self_id(data);
    int ids[16];
    int container = _api__get_objectid_local("", 2);
    _api__container_get_function_plugins(container, ids, 16);
    for (int i = 0; i < 16 && ids[i] != -1; ++i) {
      if (ids[i] == me) continue;
      zel_word answer = 0;
      _api__function_dispatcher(ids[i], 200402060, 41, reinterpret_cast<zel_word>(&answer));
      std::clog << "probe: sent, answer " << answer << "\n";
    }
  }
  const std::string container = "#" + std::to_string(_api__get_objectid_local("", 2));
  if (button == button_ping) {
    // An answer of its own, which takes the place of any answer dropped too early.
    const char* count = nullptr;
    _api__tarnak_send_command(("1 " + container + "*FUNCTION*Probe*count GET").c_str(), &count);
  }
  if (button == button_ask) {
    // The answer must outlive the nested entry point that the second command runs.
    const char* answer = nullptr;
    _api__tarnak_send_command(("1 " + container + "*FUNCTION*Probe*label GET").c_str(), &answer);
    _api__tarnak_send_command(("0 " + container + "*FUNCTION*Probe*ping INVOKE").c_str(), nullptr);
    std::clog << "probe: asked " << (answer ? answer : "(none)") << "\n";
  }
  if (button == button_create) {
    // A function named by the label, as a control plug-in creates its hub.
    _api__container_create_function(_api__get_objectid_local("", 2),
                                     read<const char*>(data, idx_label));
  }
  return 1;
}

// With `secret` set, every field sends the notes again and logs the host's retrace counter.
int PLUGIN_EXEC_PER_FIELD(void* data) {
  std::clog << "probe: field\n";
  if (read<int>(data, idx_hidden)) {
    send_notes(data);
    int retrace = -1;
    _api__tarnak_get_retrace_counter(&retrace);
    std::clog << "probe: retrace " << retrace << "\n";
  }
  return 1;
}

// Shows `secret` when `flag` is set, and tells the editor so.
int PLUGIN_GUI_STATUS(void* data) {
  tkSendGuiParameterShow("secret", read<int>(data, idx_flag));
  _api__gui_send_command("PROBE_STATUS");
  return 1;
}

int PLUGIN_AFTER_LOAD(void*) {
  std::clog << "probe: after load\n";
  return 1;
}

// A red square, `count` units on each side, centred on the container.
int PLUGIN_RENDER_OPENGL(void* data, int, float) {
  float half = read<int>(data, idx_count) / 2.0f;
  glColor3f(1, 0, 0);
  glBegin(GL_QUADS);
  glVertex3f(-half, -half, 0);
  glVertex3f(half, -half, 0);
  glVertex3f(half, half, 0);
  glVertex3f(-half, half, 0);
  glEnd();
  return 1;
}

int PLUGIN_DISPATCHER_CALLBACK(void*, int message, zel_word a, zel_word b) {
  std::clog << "probe: message " << message << " " << a << "\n";
  if (b) *reinterpret_cast<zel_word*>(b) = a + 1;
  return 1;
}

}  // extern "C"
