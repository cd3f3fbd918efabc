#pragma once
// The hub's registration with the host and its parameter table: where each value lies in an
// instance data block. Written once while PLUGIN_INIT runs, only read afterwards.
#include "control/parameter_slot.h"

namespace elmora {

namespace names {
constexpr char plugin[] = "Elmora";
constexpr char description[] = "description";
constexpr char pova_loadable[] = "pova_loadable";
constexpr char layer[] = "layer";
constexpr char state[] = "state";
constexpr char background[] = "background";
constexpr char cancel_continues[] = "cancel_continues";
constexpr char zel_layer[] = "zel_layer";
constexpr char use_all_directors[] = "use_all_directors";
constexpr char advanced[] = "advanced";
constexpr char use_custom_duration[] = "use_custom_duration";
constexpr char custom_duration[] = "custom_duration";
constexpr char name_space[] = "namespace";
constexpr char script[] = "script";
constexpr char channel[] = "channel";
constexpr char entries[] = "entries";
constexpr char remap[] = "remap";
constexpr char map[] = "map";
constexpr char in[] = "in";
constexpr char result[] = "result";
constexpr char error[] = "error";
constexpr char stops[] = "stops";
constexpr char iconpath[] = "iconpath";
constexpr char pending_result_chunks[] = "pending_result_chunks";
constexpr char store_stops[] = "store_stops";
constexpr char restore_stops[] = "restore_stops";
constexpr char remove_stops[] = "remove_stops";
constexpr char get_next_result_chunk[] = "get_next_result_chunk";
}  // namespace names

// Push-button ids.
enum button : int {
  store_stops_button = 0,
  restore_stops_button = 1,
  remove_stops_button = 2,
  next_result_chunk_button = 3,
};

// The longest text that `in`, `result`, `error` and `stops` hold.
constexpr int long_text_max_length = 65536;

namespace slots {
extern parameter_slot user_data;  // the instance's redirector
extern parameter_slot description;
extern parameter_slot pova_loadable;
extern parameter_slot layer;
extern parameter_slot state;
extern parameter_slot background;
extern parameter_slot cancel_continues;
extern parameter_slot zel_layer;
extern parameter_slot use_all_directors;
extern parameter_slot advanced;
extern parameter_slot use_custom_duration;
extern parameter_slot custom_duration;
extern parameter_slot name_space;
extern parameter_slot script;
extern parameter_slot channel;
extern parameter_slot entries;
extern parameter_slot remap;
extern parameter_slot map;
extern parameter_slot in;
extern parameter_slot result;
extern parameter_slot error;
extern parameter_slot stops;
extern parameter_slot iconpath;
extern parameter_slot pending_result_chunks;
}  // namespace slots

// Registers the plug-in, its parameters, info text and push buttons (PLUGIN_INIT).
void register_plugin();

// Shows and hides the parameters that depend on the switches (PLUGIN_GUI_STATUS).
void send_gui_status(void* data);

}  // namespace elmora
