#pragma once
// What the bar and pie plug-ins register alike.
namespace chart {

// Editor folder of the bar and pie plug-ins.
constexpr const char* folder = "Varaduzir";
// Plug-in type of a function plug-in.
constexpr int function_type = 2;
// Range of the value and range parameters.
constexpr float value_limit = 9999999;
// Key of the info texts.
constexpr const char* info_key = "info";

}  // namespace chart
