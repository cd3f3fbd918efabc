#pragma once
// The scenes the hub benchmarks measure: a hub on $show and, below it, `fields` fields of one
// kind. Number fields are number controls on text containers, under the ids the hub gives them
// (1 to `fields`) or under long keys; rich-text fields are text controls delivering rich text by
// name (ids 1 to `fields`); list cells are the rows of one list field "rows", each row a
// container with a hub of its own and a number control "score".
#include "zelhost/host.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace hub_bench {

enum class field_kind { number, long_key, rich_text, list_cell };

// A key of 72 bytes, well beyond what the hub's index keeps in its slot; keys that share their
// first 60 bytes, as dotted paths of one scene do.
inline std::string long_key(int i) {
  char tail[16];
  std::snprintf(tail, sizeof tail, "%06d", i);
  std::string key = "scoreboard.home_team.players.statistics.points_per_game.player_";
  key += tail;
  key.resize(72, 'x');
  return key;
}

// The field a request to field i (1 to `fields`) names; in a scene of every kind
// (build_mixed_scene) rich text is under "t1" and on.
inline std::string key_of(field_kind kind, int i, bool mixed = false) {
  if (kind == field_kind::long_key) return long_key(i);
  return (mixed && kind == field_kind::rich_text ? "t" : "") + std::to_string(i);
}

inline void number_range(zelhost::host& h, int number) {
  // A range that holds the values the requests send: the hub refuses a value outside it,
  // and a refused request is not the typical one.
  zelhost::instance& control = *h.find_instance(number);
  h.set_parameter(control, "input_min", "-1000", true);
  h.set_parameter(control, "input_max", "10000", true);
}

// Starts from a fresh host, with the logs of the building emptied and call recording off.
// description_bytes: the length of every field's description (0: the container's name).
// list_field: one list field "rows" of ten rows besides the fields.
inline zelhost::host& build_scene(int fields, field_kind kind = field_kind::number,
                                  size_t description_bytes = 0, bool list_field = false) {
  zelhost::host& h = zelhost::host::get();
  h.reset();
  // ZEL_PLUGINS, as the simulator reads it, points the benchmark at another build's plug-ins.
  if (!std::getenv("ZEL_PLUGINS")) h.plugin_dir = ZEL_PLUGIN_DIR;
  h.record_calls = false;
  for (const char* plugin : {"Elmora", "Wexley", "Fennick", "Calder"}) h.load(plugin);
  int show = h.ensure_path("$show");
  h.add_function(show, "Elmora");
  auto add_list = [&h](const std::string& path, int rows) {
    int list = h.add_function(h.ensure_path(path), "Calder");
    h.set_parameter(*h.find_instance(list), "field_id", "rows", true);
    for (int i = 0; i < rows; ++i) {
      int row = h.ensure_path(path + "$row" + std::to_string(i));
      h.add_function(row, "Elmora");
      h.set_geometry(row, "Text");
      int cell = h.add_function(row, "Wexley");
      h.set_parameter(*h.find_instance(cell), "field_id", "score", true);
      number_range(h, cell);
    }
  };
  if (kind == field_kind::list_cell) {
    add_list("$show$list", fields);
  } else {
    const std::string description(description_bytes, 'd');
    for (int i = 0; i < fields; ++i) {
      int c = h.add_container(show, "n" + std::to_string(i));
      h.set_geometry(c, "Text");
      const bool rich = kind == field_kind::rich_text;
      int control = h.add_function(c, rich ? "Fennick" : "Wexley");
      zelhost::instance& inst = *h.find_instance(control);
      if (!description.empty()) h.set_parameter(inst, "description", description, true);
      if (kind == field_kind::long_key) h.set_parameter(inst, "field_id", long_key(i + 1), true);
      if (!rich) number_range(h, control);
    }
  }
  if (list_field) add_list("$show$list", 10);
  h.command_log.clear();
  h.gui_commands.clear();
  h.take_log();
  return h;
}

// Fields of every kind in one scene, a quarter of `fields` each: numbers under ids 1 to n,
// numbers under the long keys of 1 to n, rich text under "t1" to "tn" and n list rows.
inline zelhost::host& build_mixed_scene(int fields) {
  const int n = fields / 4 > 0 ? fields / 4 : 1;
  zelhost::host& h = build_scene(n, field_kind::list_cell);
  int show = h.find_path("$show");
  for (int i = 0; i < 3 * n; ++i) {
    int c = h.add_container(show, "n" + std::to_string(i));
    h.set_geometry(c, "Text");
    const bool rich = i >= 2 * n;
    int control = h.add_function(c, rich ? "Fennick" : "Wexley");
    zelhost::instance& inst = *h.find_instance(control);
    const std::string key = i < n       ? std::to_string(i + 1)
                            : i < 2 * n ? long_key(i - n + 1)
                                        : "t" + std::to_string(i - 2 * n + 1);
    h.set_parameter(inst, "field_id", key, true);
    if (!rich) number_range(h, control);
  }
  h.command_log.clear();
  h.gui_commands.clear();
  h.take_log();
  return h;
}

// The hub's instance on $show.
inline zelhost::instance& show_hub(zelhost::host& h) {
  return *h.find_instance(h.find_container(h.find_path("$show"))->functions[0]);
}

}  // namespace hub_bench
