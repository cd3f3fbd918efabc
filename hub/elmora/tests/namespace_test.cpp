#include "hub/elmora/redirector.h"

#include "hub_fixture.h"

namespace elmora_testing {
namespace {

TEST_F(hub_test, nested_hubs_reach_a_field_through_their_namespaces) {
  int outer = hub("$a");
  int middle = hub("$a$b");
  set_param(middle, "namespace", "b.");
  int inner = hub("$a$b$c");
  set_param(inner, "namespace", "a.");
  int w = wexley("$a$b$c$w");
  set_param(w, "field_id", "x");
  request(inner, "ON x SET 1");
  EXPECT_EQ(text_of("$a$b$c$w"), "1.00");
  request(middle, "ON a.x SET 2");
  EXPECT_EQ(text_of("$a$b$c$w"), "2.00");
  request(outer, "ON b.a.x SET 3");
  EXPECT_EQ(text_of("$a$b$c$w"), "3.00");
  EXPECT_EQ(error(outer), "");
  request(outer, "ON x SET 4");
  EXPECT_NE(error(outer).find("No plugin with field id: 'x'"), std::string::npos);
  // Only the innermost hub lists the field; the outer ones hold it for requests only.
  const std::string line = "x:" + ref(h.find_path("$a$b$c$w")) + "*FUNCTION*Wexley*input:float:0:100:256:w\n";
  request(inner, "LIST");
  EXPECT_EQ(result(inner), line);
  request(middle, "LIST");
  EXPECT_EQ(result(middle), "");
  request(outer, "LIST");
  EXPECT_EQ(result(outer), "");
}

TEST_F(hub_test, a_namespace_holding_a_colon_is_refused_with_its_field) {
  int outer = hub("$a");
  int inner = hub("$a$b");
  set_param(inner, "namespace", "a:b.");
  int w = wexley("$a$b$w");
  h.gui_errors.clear();
  set_param(w, "field_id", "z");
  EXPECT_EQ(h.gui_errors, std::vector<std::string>{
                              "Wexley: hub namespace \"a:b.\" refused: a namespace must not hold \":\"."});
  request(outer, "ON a SET 5");
  EXPECT_NE(error(outer), "");
  EXPECT_TRUE(sent.empty());
  request(inner, "LIST");
  EXPECT_EQ(result(inner), "");
  // A namespace without one registers again.
  h.gui_errors.clear();
  set_param(inner, "namespace", "b.");
  EXPECT_TRUE(h.gui_errors.empty());
  set_param(w, "field_id", "x");
  request(outer, "ON b.x SET 3");
  EXPECT_EQ(text_of("$a$b$w"), "3.00");
  // Changed to hold one after its fields registered: the editor hears of it at once.
  set_param(inner, "namespace", "c:d.");
  EXPECT_EQ(h.gui_errors, std::vector<std::string>{
                              "Elmora: namespace \"c:d.\" refused: a namespace must not hold \":\"."});
}

// Two hubs on one container: the controls register with the first. When it goes, the other one
// makes them register with it at its next request.
TEST_F(hub_test, the_controls_of_the_first_of_two_hubs_on_a_container_go_to_the_second) {
  int first = hub("$show");
  int second = hub("$show");
  int w = wexley("$show$w");
  set_param(w, "field_id", "x");
  int v = wexley("$show");
  set_param(v, "field_id", "y");
  request(first, "ON x SET 1");
  EXPECT_EQ(text_of("$show$w"), "1.00");
  h.delete_instance(first);
  request(second, "ON x SET 2");
  EXPECT_EQ(error(second), "");
  EXPECT_EQ(text_of("$show$w"), "2.00");
  request(second, "ON y SET 3");
  EXPECT_EQ(error(second), "");
  EXPECT_EQ(text_of("$show"), "3.00");
  request(second, "LIST");
  EXPECT_NE(result(second).find("x:"), std::string::npos);
  // The second hub going, with none left, hands nothing over and the host carries on.
  h.delete_instance(second);
  EXPECT_EQ(h.find_container(h.find_path("$show"))->functions.size(), 1u);
}

TEST_F(hub_test, a_line_break_in_a_description_stays_inside_its_field_line) {
  int show = hub("$show");
  int w = wexley("$show$w");
  set_param(w, "field_id", "x");
  set_param(w, "description", "two\nlines\r\nthree");
  request(show, "LIST");
  EXPECT_EQ(result(show), "x:" + ref(h.find_path("$show$w")) +
                              "*FUNCTION*Wexley*input:float:0:100:256:two\\nlines\\r\\nthree\n");
}

TEST_F(hub_test, answers_the_control_plug_ins_messages) {
  int show = hub("$show");
  set_param(show, "entries", "3:l:s\n7:l:s\n");
  int p = probe("$show$p");
  press(p, "ask_number");
  EXPECT_EQ(param(p, "out"), "8");
  press(p, "ask_name");
  EXPECT_EQ(param(p, "out"), "text ");  // never named: the empty text
  set_param(p, "descriptor", "12:$x:float:0:1::");
  press(p, "create");
  std::string first = param(p, "entry_id");
  EXPECT_NE(first, "0");
  set_param(p, "descriptor", "title:$y:text::::");
  press(p, "create");
  EXPECT_NE(param(p, "entry_id"), first);
  press(p, "ask_name");
  EXPECT_EQ(param(p, "out"), "text title");  // the last key this container made
  press(p, "ask_number");
  EXPECT_EQ(param(p, "out"), "13");
  for (const char* refused : {"x", "x:", "x:loc", "#x:loc:s"}) {
    set_param(p, "descriptor", refused);
    press(p, "create");
    EXPECT_EQ(param(p, "entry_id"), "0") << refused;
    press(p, "create_old");
    EXPECT_EQ(param(p, "entry_id"), "0") << refused;
  }
  set_param(p, "descriptor", "old:$z:text::::");
  press(p, "create_old");
  std::string old = param(p, "entry_id");
  request(show, "LIST");
  EXPECT_EQ(result(show), "3:l:s\n7:l:s\n12:$x:float:0:1::\nold:$z:text::::\ntitle:$y:text::::\n");
  log();
  press(p, "free");
  press(p, "free");
  EXPECT_EQ(log(), "Invalid entry_id: " + old + "\n");
  press(p, "old_protocol");
  EXPECT_EQ(log(),
            "Error: Old control plugin detected.  Upgrade control plugin, or downgrade Elmra.\n");
  set_param(p, "entry_id", "-5");
  press(p, "free");
  EXPECT_EQ(log(), "Invalid entry_id: 4294967291\n");
}

TEST_F(hub_test, list_fields_are_listed_read_set_and_commanded) {
  int show = hub("$show");
  int p = probe("$show$list");
  set_param(p, "list_name", "rows");
  press(p, "bind_list");
  const std::string id = ref(h.find_path("$show$list"));
  request(show, "LIST");
  EXPECT_EQ(result(show), "rows:" + id + ":<field name=\"rows\" type=\"list\"/>::::\n");
  request(show, "ON rows GET");
  EXPECT_EQ(result(show), "<entry/>");
  EXPECT_TRUE(sent.empty());  // neither an on-change command nor a host request
  request(show, "ON rows SET <entry><element/></entry>");
  EXPECT_EQ(result(show), "");
  request(show, "WITH rows INDEX 0 ON GET a");
  EXPECT_EQ(result(show), "did INDEX 0 ON GET a");
  EXPECT_EQ(param(p, "calls"),
            "get_value '' ''\nset_value <entry><element/></entry>\ncommand INDEX 0 ON GET a\n");
  set_param(p, "list_error", "Calder: index 5 out of bounds [0, 2].");
  request(show, "WITH rows INDEX 5 ON GET a");
  EXPECT_EQ(result(show), "");
  EXPECT_EQ(error(show), "Calder: index 5 out of bounds [0, 2].");
  request(show, "WITH nope INDEX 0");
  EXPECT_NE(error(show).find("No plugin with field id: 'nope'"), std::string::npos);
  // A bound name is a name the hub keeps for the list's container.
  press(p, "ask_name");
  EXPECT_EQ(param(p, "out"), "text rows");
  press(p, "unbind_list");
  request(show, "LIST");
  EXPECT_EQ(result(show), "");
  // An unbinder called after its hub has gone does nothing.
  press(p, "bind_list");
  h.delete_instance(show);
  press(p, "unbind_list");
}

TEST_F(hub_test, a_hub_in_a_list_row_offers_its_namespace_to_the_list) {
  int list = probe("$list");
  int row = hub("$list$row1");
  EXPECT_EQ(param(list, "calls"), "registered 1\n");
  set_param(row, "description", "first row");
  int w = wexley("$list$row1$w");
  set_param(w, "field_id", "v");
  const std::string w_id = ref(h.find_path("$list$row1$w"));
  // Every name the row hub keeps goes up as a WITH command.
  EXPECT_NE(param(list, "calls").find("list_command WITH v #" + w_id.substr(1) + "\n"),
            std::string::npos);
  struct step {
    const char* op;
    std::string out;
  };
  const step steps[] = {
      {"names", "v;"},
      {"get v", "1.0"},
      {"set v 5", "error ''"},
      {"get v", "5"},
      {"get nope", "[GET dispatch failed]"},
      {"describe v", "<field name=\"v\" type=\"float\" min=\"0\" max=\"100\" charlimit=\"256\" description=\"w\"/>"},
      {"describe nope", ""},
      {"run ON v GET", "5|"},
      {"run LIST", "v:" + w_id + "*FUNCTION*Wexley*input:float:0:100:256:w\n|"},
      {"run FOCUS v", "|"},
      {"description", "first row"},
  };
  for (const auto& s : steps) {
    set_param(list, "op", s.op);
    EXPECT_EQ(param(list, "out"), s.out) << s.op;
  }
  EXPECT_EQ(text_of("$list$row1$w"), "5.00");
  EXPECT_EQ(result(row), "");  // nothing published through the namespace
  set_param(list, "op", "hide 1");
  EXPECT_FALSE(h.find_container(h.find_path("$list$row1"))->active);
  set_param(list, "op", "hide 0");
  EXPECT_TRUE(h.find_container(h.find_path("$list$row1"))->active);
  h.delete_instance(row);
  EXPECT_NE(param(list, "calls").find("unregistered\n"), std::string::npos);
}

}  // namespace
}  // namespace elmora_testing
