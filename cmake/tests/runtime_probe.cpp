// A plug-in file built the way the deliverables are not: with the C++ runtime as DLLs. The
// table check must reject it.
#include <string>

extern "C" __declspec(dllexport) int PLUGIN_INIT() {
  static const std::string name = "RuntimeProbe";
  return static_cast<int>(name.size());
}
