#pragma once
// What the wrapper tests and their probe plug-in agree on.
namespace sdk_probe {
constexpr const char* name = "SdkProbe";
// Dispatcher message: argument 1 is a void(*)(zel_word), argument 2 its argument.
constexpr int run_message = 1;
constexpr int text_length = 16;
}  // namespace sdk_probe
