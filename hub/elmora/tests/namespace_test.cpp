#include "hub/elmora/redirector.h"

#include "hub_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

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

// Hubs going in any order hand their plug-ins on: whatever hubs were removed, and in whatever
// order, every hub left answers every request as it does once the scene is loaded again (when
// every plug-in finds its hubs afresh). The scene holds each way a hub governs a plug-in: two
// hubs on one container with a control on it and one below, a hub with a namespace and one
// without below it, and a list whose rows are hubs.
class hand_off_test : public hub_test {
 protected:
  struct control {
    const char* path;
    const char* field;
  };
  const std::vector<control> controls = {{"$show", "t"},           {"$show$z", "z"},
                                         {"$show$a$w", "x"},       {"$show$a$b$v", "y"},
                                         {"$show$teams$r0", "n"},  {"$show$teams$r1", "n"}};
  // Every hub, by container and its place among the hubs there.
  const std::vector<std::string> hub_places = {"$show", "$show", "$show$a", "$show$a$b",
                                               "$show$teams$r0", "$show$teams$r1"};
  const std::vector<std::string> keys = {"t", "z", "x", "a.x", "y", "a.y", "n"};

  // The hubs in the order of hub_places.
  std::vector<int> build() {
    std::vector<int> hubs;
    hubs.push_back(hub("$show"));
    hubs.push_back(hub("$show"));
    hubs.push_back(hub("$show$a"));
    set_param(hubs.back(), "namespace", "a.");
    hubs.push_back(hub("$show$a$b"));
    int list = function("$show$teams", "Calder");
    set_param(list, "field_id", "teams");
    hubs.push_back(hub("$show$teams$r0"));
    hubs.push_back(hub("$show$teams$r1"));
    for (const control& c : controls) set_param(wexley(c.path), "field_id", c.field);
    return hubs;
  }

  // The hubs now on a container, in their order there.
  std::vector<int> hubs_on(const std::string& path) {
    std::vector<int> found;
    for (int f : h.find_container(h.find_path(path))->functions)
      if (h.find_instance(f)->plugin->name == "Elmora") found.push_back(f);
    return found;
  }

  // What every hub left answers: its listing, then, for each field key and each row of the
  // list, the error of a SET (the value written as V) and the controls that show the value set.
  // The values are whole numbers plus fraction, so that a second look (after a reload) tells
  // its own values from those of the first.
  std::string observe(double fraction) {
    std::ostringstream out;
    int count = 0;
    std::vector<std::string> places = hub_places;
    places.erase(std::unique(places.begin(), places.end()), places.end());
    for (const std::string& place : places) {
      const std::vector<int> here = hubs_on(place);
      for (size_t k = 0; k < here.size(); ++k) {
        const int hub = here[k];
        out << place << "/" << k << "\n";
        request(hub, "LIST");
        std::vector<std::string> lines;
        std::istringstream listed(result(hub));
        for (std::string line; std::getline(listed, line);) lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        for (const std::string& line : lines) out << "  listed " << line << "\n";
        std::vector<std::string> sets;
        for (const std::string& key : keys) sets.push_back("ON " + key + " SET ");
        for (int row = 0; row < 3; ++row)
          sets.push_back("WITH teams INDEX " + std::to_string(row) + " ON SET n ");
        for (const std::string& set : sets) {
          char value[16];
          std::snprintf(value, sizeof value, "%.2f", ++count + fraction);
          request(hub, set + value);
          std::string said = error(hub);
          for (size_t at; (at = said.find(value)) != std::string::npos;)
            said.replace(at, std::strlen(value), "V");
          out << "  " << set << "-> '" << said << "'";
          for (const control& c : controls)
            if (text_of(c.path) == value) out << " " << c.path;
          out << "\n";
        }
      }
    }
    return out.str();
  }
};

TEST_F(hand_off_test, hubs_removed_in_any_order_hand_their_plug_ins_on) {
  std::vector<std::vector<size_t>> orders;
  for (size_t i = 0; i < hub_places.size(); ++i) {
    orders.push_back({i});
    for (size_t j = 0; j < hub_places.size(); ++j)
      if (j != i) orders.push_back({i, j});
  }
  orders.push_back({3, 2, 0});
  orders.push_back({0, 2, 3});
  orders.push_back({4, 5, 0});
  orders.push_back({1, 0, 2, 3});
  for (bool look_between : {false, true}) {
    for (const auto& order : orders) {
      if (look_between && order.size() < 2) continue;
      h.reset();
      const std::vector<int> hubs = build();
      std::string removed;
      for (size_t i : order) {
        removed += " " + hub_places[i] + "/" + std::to_string(i);
        h.delete_instance(hubs[i]);
        // A request between two removals takes the first hand-off in before the second.
        if (look_between) observe(0.5);
      }
      const std::string now = observe(0.25);
      h.reload_scene();
      EXPECT_EQ(now, observe(0.75)) << "removed" << removed << (look_between ? ", looked between" : "");
    }
  }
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
