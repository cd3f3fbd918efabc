// A stand-in for an outside data-pool function (built once per name as PoolProbe<name>.tkp):
// it registers the parameters the data-pool controls address and writes every message it
// receives, with its four-character code and its text, to the log stream.
#include "sdk/zelapi.h"

#include <cstdint>
#include <iostream>
#include <string>

namespace {
constexpr int text_length = 256;
}  // namespace

extern "C" {

int PLUGIN_INIT(void) {
  tkRegisterPlugin(POOL_PROBE_NAME);
  tkRegisterPluginType(2);
  tkRegisterParameterString("Data", "Data", "", text_length, text_length, "");
  tkRegisterParameterString("FieldName", "Field name", "", text_length, text_length, "");
  tkRegisterParameterString("TypeStr", "Type", "", text_length, text_length, "");
  return 0;
}

int PLUGIN_DISPATCHER_CALLBACK(void*, int message, zel_word data, zel_word reply) {
  try {
    const auto code = static_cast<std::uint32_t>(message);
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8) name += static_cast<char>(code >> shift & 0xFF);
    const char* text = reinterpret_cast<const char*>(data);
    const zel_word* slot = reinterpret_cast<const zel_word*>(reply);
    std::clog << POOL_PROBE_NAME << " " << name << " " << (text ? text : "(null)")
              << (slot && *slot == 0 ? "" : " (no reply slot)") << "\n";
    return 1;
  } catch (...) {
    return 0;  // a stand-in never takes the host down either
  }
}

}  // extern "C"
