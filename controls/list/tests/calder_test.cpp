#include "controls/list/list_control.h"

#include "host_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zelhost::param_kind;
using zelhost::registration;

// A scene with a hub on $show and Calder (field "rows") on $show$list. Each row is a container
// below the list with a hub of its own; its cells are switch controls (Dorvik on the outside
// plug-in Yarbic, a stub), the first on the row's container, the others on child containers
// named after their field.
class calder_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    registration vis_con;
    vis_con.type = param_kind::integer;
    vis_con.name = "vis_con";
    h.declare_stub("Yarbic", 2, {vis_con});
    root = function("$show", "Elmora");
    calder = list("$show$list", "rows");
    log();
  }

  int list(const std::string& path, const std::string& field_id) {
    int id = function(path, "Calder");
    set_param(id, "field_id", field_id);
    set_param(id, "description", "Rows");
    return id;
  }
  // A row hub at path with one cell per field; the row hub's instance id.
  int row(const std::string& path, const std::string& description,
          const std::vector<std::string>& fields) {
    int hub = function(path, "Elmora");
    set_param(hub, "description", description);
    for (size_t i = 0; i < fields.size(); ++i) {
      const std::string cell = i == 0 ? path : path + "$" + fields[i];
      function(cell, "Yarbic");
      set_param(function(cell, "Dorvik"), "field_id", fields[i]);
    }
    return hub;
  }
  std::string param(int id, const std::string& name) {
    std::string v;
    h.get_parameter(inst(id), name, v);
    return v;
  }
  void set_param(int id, const std::string& name, const std::string& value) {
    h.set_parameter(inst(id), name, value, true);
  }
  // A request into a hub's `in`; its result.
  std::string request(const std::string& text, int hub = -1) {
    set_param(hub < 0 ? root : hub, "in", text);
    return param(hub < 0 ? root : hub, "result");
  }
  std::string error(int hub = -1) { return param(hub < 0 ? root : hub, "error"); }
  std::string cell(const std::string& path) { return get(path + "*FUNCTION*Yarbic*vis_con"); }
  void set_cell(const std::string& path, int value) {
    set(path + "*FUNCTION*Yarbic*vis_con", std::to_string(value));
  }
  std::string ref(const std::string& path) { return "#" + std::to_string(h.find_path(path)); }
  bool active(const std::string& path) { return h.find_container(h.find_path(path))->active; }
  int gui_rebuilds() {
    int n = static_cast<int>(std::count(h.gui_commands.begin(), h.gui_commands.end(),
                                        std::string("GUI_REBUILD_ELMORA_LIST")));
    h.gui_commands.clear();
    return n;
  }
  int lines_starting(const std::string& text, const std::string& prefix) {
    int n = 0;
    for (size_t at = 0; at < text.size();) {
      if (text.compare(at, prefix.size(), prefix) == 0) ++n;
      size_t end = text.find('\n', at);
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return n;
  }

  // Three rows: r0 and r1 with the cell sel, r2 with sel and extra.
  void three_rows() {
    row("$show$list$r0", "first", {"sel"});
    row("$show$list$r1", "second", {"sel"});
    row("$show$list$r2", "third <3>", {"sel", "extra"});
    set_cell("$show$list$r0", 1);
    set_cell("$show$list$r1", 2);
    set_cell("$show$list$r2", 3);
    set_cell("$show$list$r2$extra", 9);
    log();
  }

  int root = -1, calder = -1;
};

TEST_F(calder_test, registers_the_list_parameters_and_its_info_text) {
  zelhost::plugin_file* p = h.plugin("Calder");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->folder, "Control");
  EXPECT_EQ(p->type, 2);
  const struct {
    const char* name;
    const char* label;
    param_kind kind;
    int def, max;
  } table[] = {
      {"custom_exposed_count", "Custom Number of exposed Rows", param_kind::boolean, 0, 0},
      {"exposed_count", "Number of exposed Rows", param_kind::integer, 0, 65536},
      {"mutable_count", "Mutable Number of Rows", param_kind::boolean, 1, 0},
      {"custom_min_count", "Custom minimum Number of Rows", param_kind::boolean, 0, 0},
      {"min_count", "Minimum Number of Rows", param_kind::integer, 0, 65536},
      {"custom_max_count", "Custom maximum Number of Rows", param_kind::boolean, 0, 0},
      {"max_count", "Maximum Number of Rows", param_kind::integer, 65536, 65536},
  };
  ASSERT_EQ(p->regs.size(), 4 + std::size(table) + 1);
  for (size_t i = 0; i < std::size(table); ++i) {
    const registration& r = p->regs[4 + i];
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.label, table[i].label);
    EXPECT_EQ(r.type, table[i].kind);
    EXPECT_EQ(r.int_default, table[i].def);
    if (r.type == param_kind::integer) {
      EXPECT_EQ(r.int_min, 0);
      EXPECT_EQ(r.int_max, table[i].max);
    }
    EXPECT_EQ(r.index, static_cast<int>(4 + i));
    EXPECT_FALSE(r.hidden);
  }
  const registration& refresh = p->regs.back();
  EXPECT_EQ(refresh.kind, zelhost::reg_kind::push_button);
  EXPECT_EQ(refresh.name, "refresh");
  EXPECT_EQ(refresh.label, "Refresh");
  EXPECT_EQ(refresh.button_id, 4);
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].second.rfind(
                "Calder 0.1\nExposes a list of elements for external editing\n\n"
                "Calder detects sub control objects and exposes\ntheir fields as cells of a "
                "table structure.\n\n Root Elmora\n |\n -> Calder\n    |\n    -> Sub Elmora "
                "(first row)\n    |  |\n    |  -> Fennick (first cell value)\n    |  |\n    |  "
                "-> Ulbrin (second cell value)\n    |\n    -> Sub Elmora (second row)\n    |  "
                "|\n    |  -> Fennick (first cell value)\n    ...\n\n\n$Id: ",
                0),
            0u);
}

TEST_F(calder_test, a_list_without_rows_has_an_empty_value) {
  EXPECT_EQ(request("ON rows GET"), "<entry/>");
  EXPECT_EQ(param(calder, "exposed_count"), "0");
  EXPECT_EQ(request("LIST"), "rows:" + ref("$show$list") +
                                 ":<field name=\"rows\" type=\"list\" description=\"Rows\">"
                                 "<schema></schema></field>::::\n");
  EXPECT_EQ(log(), "");
}

TEST_F(calder_test, rows_show_their_hubs_fields_as_cells) {
  three_rows();
  EXPECT_EQ(param(calder, "exposed_count"), "3");
  EXPECT_EQ(param(calder, "max_count"), "3");
  EXPECT_EQ(param(calder, "min_count"), "0");

  EXPECT_EQ(request("ON rows GET"),
            "<entry>"
            "<element description=\"first\"><entry name=\"data\">"
            "<entry name=\"sel\">1</entry></entry></element>"
            "<element description=\"second\"><entry name=\"data\">"
            "<entry name=\"sel\">2</entry></entry></element>"
            "<element description=\"third &lt;3&gt;\"><entry name=\"data\">"
            "<entry name=\"extra\">9</entry><entry name=\"sel\">3</entry></entry></element>"
            "</entry>");
  EXPECT_EQ(error(), "");
  // A field that only some rows have is described once, from the first row that has it.
  EXPECT_EQ(request("LIST"),
            "rows:" + ref("$show$list") +
                ":<field name=\"rows\" type=\"list\" description=\"Rows\">"
                "<mincount>0</mincount><maxcount>3</maxcount><schema>"
                "<field name=\"extra\" type=\"integer\" min=\"0\" max=\"1000\" "
                "description=\"extra\"/>"
                "<field name=\"sel\" type=\"integer\" min=\"0\" max=\"1000\" description=\"r0\"/>"
                "</schema></field>::::\n");

  row("$show$list$r3", "fourth", {"sel"});
  EXPECT_EQ(param(calder, "exposed_count"), "4");
  EXPECT_EQ(param(calder, "max_count"), "4");
  EXPECT_EQ(log(), "");
}

TEST_F(calder_test, cells_are_set_and_read_row_by_row) {
  three_rows();
  EXPECT_EQ(request("WITH rows INDEX 1 ON SET sel 7"), "");
  EXPECT_EQ(error(), "");
  EXPECT_EQ(cell("$show$list$r1"), "7");
  EXPECT_EQ(request("WITH rows INDEX 1 ON GET sel"), "7");
  EXPECT_EQ(request("WITH rows INDEX 2 ON GET extra"), "9");

  // A whole value: two elements set two rows and make the list two rows long.
  request("ON rows SET <entry>"
          "<element><entry name=\"data\"><entry name=\"sel\">4</entry></entry></element>"
          "<element><entry name=\"data\"><entry name=\"sel\">5</entry></entry></element>"
          "</entry>");
  EXPECT_EQ(cell("$show$list$r0"), "4");
  EXPECT_EQ(cell("$show$list$r1"), "5");
  EXPECT_EQ(cell("$show$list$r2"), "3");
  EXPECT_EQ(param(calder, "exposed_count"), "2");
  EXPECT_FALSE(active("$show$list$r2"));
  EXPECT_TRUE(active("$show$list$r1"));
  EXPECT_EQ(lines_starting(request("ON rows GET"), "<entry><element"), 1);
  EXPECT_EQ(request("WITH rows INDEX 2 ON GET sel"), "");
  EXPECT_EQ(error(), "Calder: index 2 out of bounds [0, 1].");
}

TEST_F(calder_test, bad_row_commands_leave_their_error_in_the_hub) {
  three_rows();
  const struct {
    const char* request;
    const char* error;
  } table[] = {
      {"WITH rows INDEX 5 ON GET sel", "Calder: index 5 out of bounds [0, 2]."},
      {"WITH rows INDEX five ON GET sel", "Calder: invalid index given \"five\"."},
      {"WITH rows PICK 1", "Calder: unrecognized command: \"PICK\""},
      {"WITH rows INDEX 0 ON PUT sel 3", "Calder: unknown subcommand \"PUT\", must be one of "
                                         "GET, SET."},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.request);
    EXPECT_EQ(request(row.request), "");
    EXPECT_EQ(error(), row.error);
    EXPECT_EQ(log(), std::string("ERROR: ") + row.error + "\n");
  }
  EXPECT_EQ(cell("$show$list$r0"), "1");
  EXPECT_EQ(request("WITH rows INDEX 0 ON GET sel"), "1");
  EXPECT_EQ(error(), "");
}

TEST_F(calder_test, counts_follow_the_custom_flags) {
  three_rows();
  row("$show$list$r3", "fourth", {"sel"});
  gui_rebuilds();
  set_param(calder, "custom_max_count", "1");
  set_param(calder, "max_count", "2");
  // Count parameters act on the list without taking the list field down.
  EXPECT_EQ(gui_rebuilds(), 0);
  const std::string value = request("ON rows GET");
  EXPECT_NE(value.find("second"), std::string::npos) << value;
  EXPECT_EQ(value.find("third"), std::string::npos) << value;
  EXPECT_TRUE(active("$show$list$r1"));
  EXPECT_FALSE(active("$show$list$r2"));
  EXPECT_FALSE(active("$show$list$r3"));
  EXPECT_EQ(param(calder, "exposed_count"), "2");

  // A minimum without its custom flag is computed again.
  set_param(calder, "min_count", "3");
  EXPECT_EQ(param(calder, "min_count"), "0");
  set_param(calder, "custom_min_count", "1");
  set_param(calder, "min_count", "1");
  set_param(calder, "exposed_count", "0");
  EXPECT_EQ(param(calder, "exposed_count"), "1");
  EXPECT_FALSE(active("$show$list$r1"));

  // A fixed count of rows: the schema says so.
  set_param(calder, "mutable_count", "0");
  EXPECT_NE(request("LIST").find("<count>1</count><schema>"), std::string::npos);
  EXPECT_EQ(gui_rebuilds(), 0);

  set_param(calder, "field_id", "table");
  EXPECT_GT(gui_rebuilds(), 0);
  EXPECT_EQ(lines_starting(request("LIST"), "table:"), 1);
}

TEST_F(calder_test, counts_set_past_their_range_are_held_to_it) {
  three_rows();
  // A host SET does not clamp: the list must, or it would make rows without end.
  set_param(calder, "custom_max_count", "1");
  set_param(calder, "max_count", "100000000");
  set_param(calder, "custom_exposed_count", "1");
  set_param(calder, "exposed_count", "100000000");
  const std::string value = request("ON rows GET");
  EXPECT_NE(value.find("third"), std::string::npos);
  EXPECT_LE(std::stoi(param(calder, "exposed_count")), 65536);
  set_param(calder, "custom_min_count", "1");
  set_param(calder, "min_count", "-5");
  set_param(calder, "max_count", "2");
  set_param(calder, "exposed_count", "-7");
  EXPECT_EQ(param(calder, "exposed_count"), "0");
}

TEST_F(calder_test, a_request_without_its_command_or_value_leaves_an_error) {
  three_rows();
  const std::string value = request("ON rows GET");
  for (const char* bad : {"ON rows", "ON rows SET"}) {
    SCOPED_TRACE(bad);
    request(bad);
    EXPECT_NE(error(), "");
    EXPECT_EQ(request("ON rows GET"), value);
  }
}

TEST_F(calder_test, editor_shows_the_counts_that_take_effect) {
  const struct {
    const char* custom_exposed;
    const char* mutable_count;
    const char* custom_min;
    const char* custom_max;
    std::vector<std::string> shown;
  } table[] = {
      {"0", "1", "0", "0",
       {"exposed_count=0", "custom_min_count=1", "custom_max_count=1", "min_count=0",
        "max_count=0"}},
      {"1", "1", "1", "0",
       {"exposed_count=1", "custom_min_count=1", "custom_max_count=1", "min_count=1",
        "max_count=0"}},
      {"0", "0", "1", "1",
       {"exposed_count=0", "custom_min_count=0", "custom_max_count=0", "min_count=0",
        "max_count=0"}},
  };
  for (const auto& row : table) {
    set_param(calder, "custom_exposed_count", row.custom_exposed);
    set_param(calder, "mutable_count", row.mutable_count);
    set_param(calder, "custom_min_count", row.custom_min);
    set_param(calder, "custom_max_count", row.custom_max);
    h.gui_shown.clear();
    h.call_entry(inst(calder), "PLUGIN_GUI_STATUS");
    EXPECT_EQ(h.gui_shown, row.shown);
  }
}

TEST_F(calder_test, focus_and_other_requests_go_to_the_rows_hub) {
  three_rows();
  const std::string scene = "#" + std::to_string(h.current_scene);
  EXPECT_EQ(request("WITH rows INDEX 1 FOCUS sel"), "");
  EXPECT_EQ(h.command("1 " + scene + "*EDITED_OBJECT GET").answer, ref("$show$list$r1"));
  EXPECT_EQ(request("WITH rows INDEX 2 LIST"),
            "extra:" + ref("$show$list$r2$extra") + "*FUNCTION*Yarbic*vis_con:integer:0:1000::"
            "extra\nsel:" + ref("$show$list$r2") + "*FUNCTION*Yarbic*vis_con:integer:0:1000::r2\n");
}

TEST_F(calder_test, a_list_in_a_row_answers_through_the_rows_hub) {
  row("$show$list$r0", "outer", {"sel"});
  int inner = list("$show$list$r0$inner", "inner");
  row("$show$list$r0$inner$q0", "a", {"sel"});
  row("$show$list$r0$inner$q1", "b", {"sel"});
  EXPECT_EQ(param(inner, "exposed_count"), "2");
  EXPECT_EQ(param(calder, "exposed_count"), "1");

  EXPECT_EQ(request("WITH rows INDEX 0 WITH inner INDEX 1 ON SET sel 6"), "");
  EXPECT_EQ(error(), "");
  EXPECT_EQ(cell("$show$list$r0$inner$q1"), "6");
  EXPECT_EQ(request("WITH rows INDEX 0 WITH inner INDEX 1 ON GET sel"), "6");
  EXPECT_EQ(request("WITH rows INDEX 0 WITH inner INDEX 2 ON GET sel"), "");
  EXPECT_EQ(error(), "Calder: index 2 out of bounds [0, 1].");

  // The inner list is a cell of the outer row, its value XML as the cell's text.
  const std::string value = request("ON rows GET");
  EXPECT_NE(value.find("<entry name=\"inner\">&lt;entry&gt;&lt;element description=&quot;a"),
            std::string::npos)
      << value;
}

TEST_F(calder_test, names_that_row_hubs_pass_up_become_with_requests) {
  three_rows();
  // HIT answers the name the hub keeps for the container it hits.
  // The simulator hits by bounding boxes: each row shows a text of its own at its own height.
  for (const char* path : {"$show$list", "$show$list$r1", "$show$list$r2$extra"}) {
    h.set_geometry(h.find_path(path), "Text");
    set(std::string(path) + "*GEOM*TEXT", "x");
  }
  set("$show$list$r1*TRANSFORMATION*POSITION", "0 100 0");
  set("$show$list$r2*TRANSFORMATION*POSITION", "0 200 0");
  EXPECT_EQ(request("HIT 5 105"), "WITH rows INDEX 1 WITH sel");
  EXPECT_EQ(request("HIT 5 205"), "WITH rows INDEX 2 WITH extra");
  EXPECT_EQ(request("HIT 5 5"), "rows");
}

TEST_F(calder_test, refresh_binds_the_list_field_again) {
  three_rows();
  gui_rebuilds();
  h.invoke(inst(calder), "refresh");
  EXPECT_GT(gui_rebuilds(), 0);
  EXPECT_EQ(lines_starting(request("LIST"), "rows:"), 1);
  EXPECT_EQ(request("WITH rows INDEX 2 ON GET sel"), "3");
}

// The list field is taken out of each hub exactly once, whatever goes first: rebinds, the
// hubs, the row hubs or the list itself. The sanitizers watch the holders and unbinders.
TEST_F(calder_test, the_list_field_leaves_every_hub_once_whatever_goes_first) {
  int group = function("$show$grp", "Elmora");
  set_param(group, "namespace", "g.");
  int grouped = list("$show$grp$list", "items");
  int r0 = row("$show$grp$list$r0", "a", {"sel"});
  row("$show$grp$list$r1", "b", {"sel"});
  for (int i = 0; i < 3; ++i) set_param(grouped, "description", "Items " + std::to_string(i));
  EXPECT_EQ(lines_starting(request("LIST", group), "items:"), 1);
  EXPECT_EQ(lines_starting(request("LIST"), "g.items:"), 1);
  EXPECT_EQ(request("WITH g.items INDEX 1 ON GET sel"), "0");

  // The inner hub goes; the list's next rebind finds only the outer one.
  h.delete_instance(group);
  set_param(grouped, "description", "Items");
  const std::string listing = request("LIST");
  EXPECT_EQ(lines_starting(listing, "g.items:"), 0) << listing;
  EXPECT_EQ(lines_starting(listing, "items:"), 1) << listing;

  // A row hub goes while the list lives; then the list goes before the last row hub.
  h.delete_instance(r0);
  EXPECT_EQ(param(grouped, "max_count"), "1");
  EXPECT_EQ(request("WITH items INDEX 0 ON GET sel"), "0");
  h.delete_instance(grouped);
  EXPECT_EQ(lines_starting(request("LIST"), "items:"), 0);
  // The cells' entries find their row hubs gone, as the framework reports; the list says nothing.
  h.delete_container(h.find_path("$show$grp"));
  const std::string rest = log();
  EXPECT_EQ(rest.find("unbind"), std::string::npos) << rest;
  EXPECT_EQ(rest.find("Calder"), std::string::npos) << rest;
}

// A whole value that is no list value leaves the rows and their count as they were, and the
// hub's error says why; a value applied only in part says what was not applied.
TEST_F(calder_test, a_list_value_not_applied_whole_says_what_was_not) {
  three_rows();
  const std::string sel4 = "<element><entry name=\"data\"><entry name=\"sel\">4</entry></entry></element>";
  const struct {
    std::string value, error;
  } refused[] = {
      {"hello", "Calder: list value refused: syntax error at line 1, column 0"},
      {"<list/>", "Calder: list value refused: its root element is not <entry>"},
      {"<entry><element", "Calder: list value refused: unclosed token at line 1, column 7"},
      {"<entry>" + sel4, "Calder: list value refused: no element found at line 1, column 80"},
      {"<entry>" + sel4 + "</entry>junk", "Calder: list value refused: junk after document element at line 1, column 88"},
      {"<entry><element><entry name=\"data\"><entry name=\"zz\">4</entry></entry></element></entry>",
       "Calder: list value refused: it names no field of the list"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.value);
    request("ON rows SET " + r.value);
    EXPECT_EQ(error(), r.error);
    EXPECT_EQ(param(calder, "exposed_count"), "3");
    EXPECT_EQ(cell("$show$list$r0"), "1");
    EXPECT_TRUE(active("$show$list$r2"));
  }
  // An encoded line break is refused by the hub of the row (there as no number), its error one
  // line; the other rows are set.
  int fourth = function("$show$list$r3", "Elmora");
  set_param(fourth, "description", "fourth");
  h.set_geometry(h.find_path("$show$list$r3"), "Text");
  set_param(function("$show$list$r3", "Wexley"), "field_id", "sel");
  log();
  const std::string sel = "<element><entry name=\"data\"><entry name=\"sel\">";
  const std::string end = "</entry></entry></element>";
  request("ON rows SET <entry>" + sel + "4" + end + sel + "5" + end + sel + "6" + end + sel +
          "7&#10;0 #1*DELETE" + end + "</entry>");
  EXPECT_EQ(error(), "Calder: not all of the list value was applied: Elmora error. Value "
                     "'7\\n0 #1*DELETE' refused: field id 'sel' takes a number from 0 to 100.\n");
  EXPECT_EQ(cell("$show$list$r1"), "5");
  EXPECT_EQ(param(calder, "exposed_count"), "4");
  request("ON rows SET <entry>" + sel4 + "</entry>");
  EXPECT_EQ(error(), "");
}

// No part of a value is dropped in silence: a cell that names no field of its row beside known
// ones, a cell whose text is markup and an entity from outside the value are each named in the
// error; the rest of the value is applied.
TEST_F(calder_test, a_cell_the_rows_cannot_take_is_named_in_the_error) {
  three_rows();
  auto cell_of = [](const std::string& name, const std::string& text) {
    return "<entry name=\"" + name + "\">" + text + "</entry>";
  };
  auto element = [](const std::string& cells) {
    return "<element><entry name=\"data\">" + cells + "</entry></element>";
  };
  // One cell per element: an element of more cells than its row has fields is refused whole.
  request("ON rows SET <entry>" + element(cell_of("zz", "7")) +
          element(cell_of("sel", "<b>5</b>")) + element(cell_of("sel", "6")) + "</entry>");
  EXPECT_EQ(error(),
            "Calder: not all of the list value was applied: cell 'sel' refused: its text holds "
            "markup\ncell 'zz' refused: its row has no such field");
  EXPECT_EQ(cell("$show$list$r0"), "1");  // kept: its only cell named no field of it
  EXPECT_EQ(cell("$show$list$r1"), "2");  // kept, not emptied
  EXPECT_EQ(cell("$show$list$r2"), "6");
  request("ON rows SET <entry>" + element(cell_of("sel", "4")) + "</entry>");
  EXPECT_EQ(error(), "");
  // A control character other than the tab is refused by the hub for a list as for any field.
  request("ON rows SET <entry>" + element(cell_of("sel", "9\x16")) + "</entry>");
  EXPECT_EQ(error().rfind("Elmora error. Value refused: field id 'rows' takes no control "
                          "character (0x16 at byte ",
                          0),
            0u)
      << error();
  EXPECT_EQ(cell("$show$list$r0"), "4");
  // An entity from outside the value is never read: the value is refused whole.
  request("ON rows SET <!DOCTYPE entry [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><entry>" +
          element(cell_of("sel", "&x;")) + "</entry>");
  EXPECT_EQ(error(), "Calder: list value refused: external entity (SYSTEM \"file:///etc/hostname\") "
                     "refused at line 1, column 113");
  EXPECT_EQ(cell("$show$list$r0"), "4");
}

// Reading stops at the first row the list cannot hold: what follows is never read, so a value
// of far more rows than the list has costs no more than a full one.
TEST_F(calder_test, a_value_with_more_rows_than_the_list_holds_is_read_up_to_its_rows) {
  three_rows();
  std::string value = "<entry>";
  for (int i = 0; i < 4; ++i)
    value += "<element><entry name=\"data\"><entry name=\"sel\">" + std::to_string(i + 5) +
             "</entry></entry></element>";
  for (int i = 0; i < 300000; ++i) value += "<element/>";
  value += "<element><unclosed></entry>";  // never reached
  request("ON rows SET " + value);
  EXPECT_EQ(error(), "Calder: not all of the list value was applied: Calder: the list holds at most 3 "
                     "rows; the rows after them were not read.");
  EXPECT_EQ(cell("$show$list$r0"), "5");
  EXPECT_EQ(cell("$show$list$r2"), "7");
  EXPECT_EQ(param(calder, "exposed_count"), "3");
}

// A row takes one cell per field it has: a value with more is refused whole, before any cell
// becomes a host command, however many cells it holds.
TEST_F(calder_test, a_row_with_more_cells_than_fields_is_refused) {
  three_rows();
  const auto row_of = [](int cells, const std::string& name) {
    std::string r = "<element><entry name=\"data\">";
    for (int i = 0; i < cells; ++i) r += "<entry name=\"" + name + "\">5</entry>";
    return r + "</entry></element>";
  };
  request("LIST");  // the hub's first request makes the controls on its container register
  const std::string fine = row_of(1, "sel") + row_of(1, "sel");
  const struct {
    std::string value, error;
  } refused[] = {
      {"<entry>" + row_of(2, "sel") + "</entry>",
       "Calder: list value refused: element 0 holds more than 1 cells, one for each field of its row"},
      {"<entry>" + fine + row_of(3, "extra") + "</entry>",
       "Calder: list value refused: element 2 holds more than 2 cells, one for each field of its row"},
      {"<entry>" + row_of(130000, "sel") + "</entry>",
       "Calder: list value refused: element 0 holds more than 1 cells, one for each field of its row"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.value.substr(0, 200));
    h.command_log.clear();
    // In chunks, as a control application sends a value longer than `in` holds.
    const std::string whole = "ON rows SET " + r.value;
    const size_t piece = 60000;
    if (whole.size() <= piece) request(whole);
    for (size_t at = 0; whole.size() > piece && at < whole.size(); at += piece)
      request(std::string(at == 0 ? "FIRST" : at + piece >= whole.size() ? "LAST" : "MORE") +
              " v " + whole.substr(at, piece));
    EXPECT_EQ(error(), r.error);
    // The font code is asked once a value; no cell reaches the host.
    for (const std::string& c : h.command_log)
      EXPECT_EQ(c.rfind("1 MAIN*CONFIGURATION*FONT_CODE", 0), 0u) << c;
    EXPECT_EQ(cell("$show$list$r0"), "1");
    EXPECT_EQ(cell("$show$list$r2$extra"), "9");
  }
  // As many cells as fields, whatever their names, is a value like any other.
  request("ON rows SET <entry>" + fine + row_of(1, "sel") + "</entry>");
  EXPECT_EQ(error(), "");
  EXPECT_EQ(cell("$show$list$r2"), "5");
}

}  // namespace
