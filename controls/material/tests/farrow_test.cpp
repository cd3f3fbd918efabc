/*
 * Checks Farrow against a host with an Elmora hub on $show and Farrow on its own container
 * $show$m, whose field id is "car". Requests go to the hub by writing its "in" parameter and
 * reading "result". The tests check the registrations and info text, the field line the hub lists,
 * and that each SET reaches both the command log and the container's MATERIAL.
 */
#include "controls/material/material_control.h"

#include "host_test.h"

namespace {

class farrow_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    function("$show", "Elmora");
    own = container("$show$m");
    farrow = function("$show$m", "Farrow");
    set_param("field_id", "car");
    log();
  }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(farrow), name, value, true);
  }
  std::string request(const std::string& text) {
    set("$show*FUNCTION*Elmora*in", text);
    return get("$show*FUNCTION*Elmora*result");
  }
  // Object references appear in expected text as "#" followed by the container's number.
  std::string ref() { return "#" + std::to_string(own); }

  int own = -1, farrow = -1;
};

TEST_F(farrow_test, registers_the_material_and_its_browsing_flag) {
  const zelhost::plugin_file* p = inst(farrow).plugin;
  // Farrow's own two parameters follow four earlier registrations, at indexes 4 and 5.
  ASSERT_EQ(p->regs.size(), 6u);
  EXPECT_EQ(p->regs[4].name, "material");
  EXPECT_EQ(p->regs[4].label, "Material");
  EXPECT_EQ(p->regs[4].size1, 32);
  EXPECT_EQ(p->regs[5].name, "deny_browsing_upwards");
  EXPECT_EQ(p->regs[5].label, "Deny Browsing Upwards");
  const std::string& info = p->info_texts.at(0).second;
  // rfind from position 0 returning 0 means the info text starts with the plugin's name and
  // version, then the short text, then the long text.
  EXPECT_EQ(info.rfind("Farrow 0.1\nControl object material\n\nSet the container to use one of "
                       "the defined library materials.\n", 0),
            0u);
  // The end of the long text's examples must reach the host's info text.
  EXPECT_NE(info.find("    MATERIAL*Tamblin/Neon/neon.0\n\n$Id: "), std::string::npos);
}

TEST_F(farrow_test, names_its_field_after_the_field_id_with_material_behind) {
  set_param("description", "paint");
  EXPECT_EQ(request("LIST"),
            "car.material:" + ref() + "*FUNCTION*Farrow*material:material:::256:paint\n");
  set_param("deny_browsing_upwards", "1");
  EXPECT_EQ(request("LIST"),
            "car.material:" + ref() + "*FUNCTION*Farrow*material:material:::256:paint:denybrowseup\n");
}

TEST_F(farrow_test, applies_each_value_as_a_library_material) {
  struct row {
    const char* value;
    const char* material;
  };
  const row table[] = {
      {"Tamblin/Neon/neon.0", "MATERIAL*Tamblin/Neon/neon.0"},
      {"MATERIAL*a/b", "MATERIAL*a/b"},
      {"", "MATERIAL*"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.value);
    set("$show*FUNCTION*Elmora*in", std::string("ON car.material SET ") + r.value);
    // The last logged command is the one the SET produced, with its leading "-1" and the own
    // reference.
    EXPECT_EQ(h.command_log.back(), "-1 " + ref() + "*MATERIAL SET " + r.material);
    EXPECT_EQ(get(ref() + "*MATERIAL"), r.material);
  }
  // No row, the empty one included, may report an error to the editor.
  EXPECT_TRUE(h.gui_errors.empty());
}

}  // namespace
