#include "controls/map/map_control.h"

#include "control_plugin_test.h"

namespace {

using zelhost::param_kind;
using zelhost::reg_kind;

// Zindel beside the map client Quarnby (a stub whose command parameter keeps what it is told)
// on $show$map, below a hub on $show.
class zindel_test : public zelhost::testing::control_plugin_test {
 protected:
  void SetUp() override {
    control_plugin_test::SetUp();
    h.declare_stub("Quarnby", 2, {stub_parameter(param_kind::string, "command", 32768)});
    hub = function("$show", "Elmora");
    function("$show$map", "Quarnby");
    // Zindel takes up no change but its XML, so its field id is there before it starts.
    load("Zindel");
    zindel = h.add_function(h.ensure_path("$show$map"), "Zindel", {{"field_id", "map"}});
  }
  std::string quarnby() { return get("$show$map*FUNCTION*Quarnby*command"); }
  int hub = -1, zindel = -1;
};

TEST_F(zindel_test, registers_xml_and_the_refresh_button) {
  expect_control_registration("Zindel",
                              "Binds control of the Quarnby plugin's XML property to a Elmora.", "",
                              {{"XML", "XML", param_kind::string, "", 32, 32768}});
  const auto& regs = h.plugin("Zindel")->regs;
  ASSERT_EQ(regs.back().kind, reg_kind::push_button);
  EXPECT_EQ(regs.back().name, "refresh");
  EXPECT_EQ(regs.back().label, "Refresh");
  EXPECT_EQ(regs.back().button_id, 1);
}

TEST_F(zindel_test, a_new_xml_becomes_the_map_clients_command) {
  EXPECT_EQ(request(hub, "LIST"),
            "map:" + ref("$show$map") + "*FUNCTION*Zindel*XML:zelmap:::32768:map\n");
  request(hub, "ON map SET <map zoom=\"3\"/>");
  EXPECT_EQ(param(zindel, "XML"), "<map zoom=\"3\"/>");
  EXPECT_EQ(quarnby(), "XML=<map zoom=\"3\"/>");
}

TEST_F(zindel_test, reading_the_field_fetches_the_map_clients_xml_first) {
  set("$show$map*FUNCTION*Quarnby*command", "XML=<map pan=\"1 2\"/>");
  EXPECT_EQ(request(hub, "ON map GET"), "<map pan=\"1 2\"/>");
  // The fetched XML went back to the map client through the own parameter.
  EXPECT_EQ(quarnby(), "XML=<map pan=\"1 2\"/>");
}

TEST_F(zindel_test, a_refresh_answer_of_four_characters_or_fewer_gives_an_empty_xml) {
  set_param(zindel, "XML", "<old/>");
  for (const char* answer : {"XML=", "XML", ""}) {
    SCOPED_TRACE(answer);
    set_param(zindel, "XML", "<old/>");
    set("$show$map*FUNCTION*Quarnby*command", answer);
    h.invoke(inst(zindel), "refresh");
    EXPECT_EQ(param(zindel, "XML"), "");
    EXPECT_EQ(quarnby(), "XML=");
  }
}

TEST_F(zindel_test, other_parameter_changes_leave_the_field_as_it_was) {
  set_param(zindel, "field_id", "other");
  EXPECT_EQ(request(hub, "LIST"),
            "map:" + ref("$show$map") + "*FUNCTION*Zindel*XML:zelmap:::32768:map\n");
}

}  // namespace
