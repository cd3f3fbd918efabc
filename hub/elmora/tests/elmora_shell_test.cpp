/*
 * Checks how the Elmora plugin presents itself to the host. Its registration records come in a
 * fixed order: user data first, then the parameters in table order with consecutive slots, then
 * four push buttons. The test also checks the defaults a fresh hub reads back, and which
 * parameters the GUI shows under the advanced, pova_loadable, use_custom_duration and remap
 * switches. Finally, it checks the warnings logged when result or error is written from outside,
 * and that unknown buttons and repeated entry calls log nothing.
 */
#include "hub/elmora/elmora_instance.h"

#include "hub_fixture.h"

#include <cfloat>

namespace elmora_testing {
namespace {

using zelhost::param_kind;
using zelhost::reg_kind;

TEST_F(hub_test, registers_its_parameters_buttons_and_info_text_in_order) {
  zelhost::plugin_file* p = load("Elmora");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->name, "Elmora");
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->folder, "Control");
  struct row {
    const char* name;
    const char* label;
    param_kind kind;
    const char* def;
    int size1, size2;
    bool hidden;
  };
  // Each row holds the name, label, kind, default, the two sizes and whether the parameter is
  // hidden. The sizes are checked only for string and text kinds. The null default of entries
  // skips the default check, because its help text is compared separately below.
  const row table[] = {
      {"description", "Description", param_kind::string, "", 64, 256, false},
      {"pova_loadable", "Transition Logic", param_kind::boolean, "0", 0, 0, false},
      {"layer", "Layer identifier", param_kind::string, "", 64, 256, false},
      {"state", "State identifier", param_kind::string, "", 64, 256, false},
      {"background", "Background scene", param_kind::string, "", 64, 256, false},
      {"cancel_continues", "Filter Continues", param_kind::boolean, "0", 0, 0, false},
      {"zel_layer", "Zel Layer", param_kind::radio, "1", 0, 0, false},
      {"use_all_directors", "Use All Directors", param_kind::boolean, "1", 0, 0, false},
      {"advanced", "Show advanced", param_kind::boolean, "0", 0, 0, false},
      {"use_custom_duration", "Use custom duration", param_kind::boolean, "0", 0, 0, false},
      {"custom_duration", "Duration", param_kind::floating, "5", 0, 0, false},
      {"namespace", "Namespace prefix", param_kind::string, "", 64, 256, false},
      {"script", "Script (deprecated)", param_kind::string, "", 64, 256, false},
      {"channel", "Channel", param_kind::string, "", 64, 256, false},
      {"entries", "", param_kind::text, nullptr, 512, 256, false},
      {"remap", "Remap fields", param_kind::boolean, "0", 0, 0, false},
      {"map", "", param_kind::text, "", 512, 256, false},
      {"in", "Input command/request", param_kind::string, "", 64, 65536, false},
      {"result", "Result", param_kind::string, "", 64, 65536, false},
      {"error", "Error", param_kind::string, "", 64, 65536, false},
      {"stops", "Stops", param_kind::string, "", 64, 65536, true},
      {"iconpath", "IconPath", param_kind::string, "", 64, 256, true},
      {"pending_result_chunks", "Pending Result Chunks", param_kind::integer, "0", 0, 0, false},
  };
  // One user-data record, one record per table row and four buttons give 1 + 23 + 4 = 28.
  ASSERT_EQ(p->regs.size(), 1 + std::size(table) + 4);
  EXPECT_EQ(p->regs[0].kind, reg_kind::user_data);
  EXPECT_EQ(p->regs[0].index, 0);
  int id = hub("$a");
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& r = p->regs[i + 1];
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.label, table[i].label);
    EXPECT_EQ(r.type, table[i].kind);
    // Row i has index i + 1 and sits i + 1 slots of zel_slot_size into the record, so the table
    // order is also the storage order. Inserting a parameter moves every later offset.
    EXPECT_EQ(r.index, static_cast<int>(i + 1));
    EXPECT_EQ(r.offset, static_cast<int>(i + 1) * zel_slot_size);
    EXPECT_EQ(r.hidden, table[i].hidden);
    if (table[i].kind == param_kind::string || table[i].kind == param_kind::text) {
      EXPECT_EQ(r.size1, table[i].size1);
      EXPECT_EQ(r.size2, table[i].size2);
      EXPECT_EQ(r.allowed, "");
    }
    // The default is checked by reading the parameter back from the fresh hub id, not from the
    // registration record.
    if (table[i].def) {
      EXPECT_EQ(param(id, table[i].name), table[i].def);
    }
  }
  EXPECT_EQ(p->find_param("zel_layer")->choices,
            (std::vector<std::string>{"  FRONT  ", "  MIDDLE  ", "  BACK  "}));
  EXPECT_EQ(p->find_param("custom_duration")->float_min, 0.0f);
  EXPECT_EQ(p->find_param("custom_duration")->float_max, FLT_MAX);
  EXPECT_EQ(p->find_param("pending_result_chunks")->int_max, 100000);
  EXPECT_EQ(p->find_param("entries")->text_default,
            "# Format:\n#   key:location:type:min:max:maxchar:description:aux field\n# E.g.:\n"
            "#   votes:$top$label*GEOM*TEXT:integer:0:100:8:Prosentage of votes\n"
            "#   name:$bottom$name*GEOM*TEXT::::Name of person\n\n");
  const char* buttons[] = {"store_stops", "restore_stops", "remove_stops", "get_next_result_chunk"};
  // The buttons follow the parameters with ids 0 to 3 in this order. store_stops and restore_stops
  // are shown, while remove_stops and get_next_result_chunk are hidden (b >= 2).
  for (int b = 0; b < 4; ++b) {
    const auto& r = p->regs[1 + std::size(table) + b];
    EXPECT_EQ(r.kind, reg_kind::push_button);
    EXPECT_EQ(r.name, buttons[b]);
    EXPECT_EQ(r.button_id, b);
    EXPECT_EQ(r.hidden, b >= 2);
  }
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].first, "info");
  // The first 53 characters are exactly the first line of the info text, including its newline.
  EXPECT_EQ(p->info_texts[0].second.substr(0, 53),
            "Elmora provides control channels for subtrees of zel\n");
}

TEST_F(hub_test, gui_status_follows_the_switches) {
  int id = hub("$a");
  // shown() clears what was recorded, asks the hub for its GUI status and joins the name=flag
  // pairs in the order the hub reports them.
  auto shown = [&] {
    h.gui_shown.clear();
    h.call_entry(inst(id), "PLUGIN_GUI_STATUS");
    std::string all;
    for (const auto& s : h.gui_shown) all += s + " ";
    return all;
  };
  // With advanced and pova_loadable off, every listed parameter is hidden except zel_layer and
  // use_all_directors.
  EXPECT_EQ(shown(),
            "layer=0 state=0 background=0 cancel_continues=0 zel_layer=1 use_all_directors=1 "
            "use_custom_duration=0 custom_duration=0 script=0 channel=0 entries=0 in=0 result=0 "
            "pending_result_chunks=0 namespace=0 remap=0 error=0 map=0 ");
  set_param(id, "advanced", "1");
  set_param(id, "pova_loadable", "1");
  // With both switches on, each flag flips except two. custom_duration stays 0 while
  // use_custom_duration is off, and map follows remap alone.
  EXPECT_EQ(shown(),
            "layer=1 state=1 background=1 cancel_continues=1 zel_layer=0 use_all_directors=0 "
            "use_custom_duration=1 custom_duration=0 script=1 channel=1 entries=1 in=1 result=1 "
            "pending_result_chunks=1 namespace=1 remap=1 error=1 map=0 ");
  set_param(id, "use_custom_duration", "1");
  set_param(id, "advanced", "0");
  set_param(id, "remap", "1");
  std::string s = shown();
  // Once advanced is off, custom_duration is hidden again even though use_custom_duration is on.
  EXPECT_NE(s.find("custom_duration=0"), std::string::npos);
  EXPECT_NE(s.find("map=1"), std::string::npos);  // whatever `advanced` says
}

// Only result and error warn; writing layer from outside logs nothing.
TEST_F(hub_test, result_and_error_written_from_outside_are_warned_about) {
  int id = hub("$a");
  log();
  set_param(id, "result", "x");
  set_param(id, "error", "y");
  set_param(id, "layer", "z");
  EXPECT_EQ(log(),
            "Warning: result parameter should not be changed externally\n"
            "Warning: error parameter should not be changed externally\n");
}

// Button ids 4 and -1 lie outside the four registered. The changed callback and the dispatcher
// message arrive after cleanup has already run twice, and the test expects none of these calls to
// log.
TEST_F(hub_test, buttons_beyond_the_known_do_nothing_and_cleanup_twice_deletes_once) {
  int id = hub("$a");
  log();
  h.call_entry(inst(id), "PLUGIN_EXEC_ACTION", 4);
  h.call_entry(inst(id), "PLUGIN_EXEC_ACTION", -1);
  h.call_entry(inst(id), "PLUGIN_CLEANUP_FUNCTION");
  h.call_entry(inst(id), "PLUGIN_CLEANUP_FUNCTION");  // ASan reports a second delete
  h.call_entry(inst(id), "PLUGIN_CHANGED_CALLBACK", 18);
  h.call_entry(inst(id), "PLUGIN_DISPATCHER_CALLBACK", 200311190);
  EXPECT_EQ(log(), "");
}

}  // namespace
}  // namespace elmora_testing
