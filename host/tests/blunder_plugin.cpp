// A test plug-in that makes, on purpose, the mistakes the renderer does not forgive. Built once
// per registration mistake (BLUNDER_INIT, each under its own name); at run time its `mistake`
// parameter picks the host call that it gets wrong as soon as it is set.
#include "sdk/zelapi.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#ifndef BLUNDER_INIT
#define BLUNDER_INIT 0
#endif
#ifndef BLUNDER_NAME
#define BLUNDER_NAME "Blunder"
#endif

namespace {

enum mistake : int {
  none,
  register_late,       // a registration after PLUGIN_INIT
  show_outside,        // tkSendGuiParameterShow outside PLUGIN_GUI_STATUS
  new_geom_outside,    // geometry calls outside PLUGIN_NEW_GEOM
  new_mesh_outside,
  vertex_outside,
  wrong_type_name,     // a lookup whose type name is not its code's
  throw_exception,     // a standard exception leaves the entry point
  throw_other,         // and something that is no standard exception
  show_unregistered,   // in PLUGIN_GUI_STATUS, a name it never registered
  line_break_command,  // a host command with a line break inside
  crash,               // brings the process down, as a faulty plug-in can
};

int mistake_of(void* data) {
  int v;
  std::memcpy(&v, data, sizeof v);
  return v;
}

}  // namespace

extern "C" {

int PLUGIN_INIT() {
  tkRegisterPlugin(BLUNDER_NAME);
  tkRegisterPluginType(2);
#if BLUNDER_INIT == 5
  tkHideParameter();
#endif
  tkRegisterParameterInt("mistake", "Mistake", 0, 0, 11);
#if BLUNDER_INIT == 1
  tkRegisterParameterInt("level", "Level", 11, 0, 10);
#elif BLUNDER_INIT == 2
  tkRegisterParameterFloat("ratio", "Ratio", -0.5f, 0.0f, 1.0f);
#elif BLUNDER_INIT == 3
  tkRegisterParameterBool("mistake", "Again", 0);
#elif BLUNDER_INIT == 4
  tkRegisterPushButton("go", "Go", 1);
  tkRegisterPushButton("go", "Go again", 2);
#elif BLUNDER_INIT == 6
  static const char* choices[] = {"a", "b", nullptr};
  tkRegisterParameterRadio("pick", "Pick", 2, choices);
#endif
  return 1;
}

int PLUGIN_CHANGED_CALLBACK(void* data, int) {
  switch (mistake_of(data)) {
    case register_late: tkRegisterParameterInt("late", "Late", 0, 0, 1); break;
    case show_outside: tkSendGuiParameterShow("mistake", 1); break;
    case new_geom_outside: tkNewGeom("blunder", 1, 0, 0, 0); break;
    case new_mesh_outside: tkNewMesh(0); break;
    case vertex_outside: tkVertex(0, 0, 0); break;
    case wrong_type_name: _api__get_objectid_local("MATERIAL", 3); break;
    case throw_exception: throw std::runtime_error("blunder on purpose");
    case throw_other: throw 42;
    case line_break_command: {
      const char* answer = nullptr;
      _api__tarnak_send_command("1 $a*ACTIVE SET 0\n0 $a*ACTIVE SET 1\t", &answer);
      if (answer) throw std::runtime_error("an answer to a refused command");
      break;
    }
    case crash: std::abort();
    default: break;
  }
  return 1;
}

int PLUGIN_GUI_STATUS(void* data) {
  tkSendGuiParameterShow(mistake_of(data) == show_unregistered ? "nothing" : "mistake", 1);
  return 1;
}

}  // extern "C"
