// A function plug-in for the wrapper tests: it registers one parameter of each kind, reports
// changes on the log stream, and runs test code handed to it as a dispatcher message, so that
// the code runs inside an entry point where the "local" lookups see this instance.
#include "sdk/zelapi.h"

#include <iostream>

#include "sdk_probe.h"

extern "C" {

int PLUGIN_INIT() {
  static const char* choices[] = {"one", "two", "three", nullptr};
  tkRegisterPlugin(sdk_probe::name);
  tkRegisterPluginType(2);
  tkRegisterPluginFolder("Tools");
  tkRegisterUserData(8);
  tkRegisterParameterString("text", "Text", "start", 32, sdk_probe::text_length, "");
  tkRegisterParameterInt("count", "Count", 3, -100, 100);
  tkRegisterParameterFloat("ratio", "Ratio", 0.25f, 0.0f, 10.0f);
  tkRegisterParameterBool("flag", "Flag", 0);
  tkRegisterParameterRadio("mode", "Mode", 1, choices);
  tkRegisterParameterFileSelector("file", "File", "a.txt", "Pick", "*.txt");
  return 1;
}

int PLUGIN_CHANGED_CALLBACK(void*, int index) {
  std::clog << "sdkprobe: changed " << index << "\n";
  return 1;
}

int PLUGIN_DISPATCHER_CALLBACK(void*, int message, zel_word code, zel_word context) {
  if (message != sdk_probe::run_message || !code) return 0;
  try {
    reinterpret_cast<void (*)(zel_word)>(code)(context);
  } catch (...) {
    std::clog << "sdkprobe: exception\n";
  }
  return 1;
}

}  // extern "C"
