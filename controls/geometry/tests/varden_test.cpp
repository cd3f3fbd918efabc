/*
 * Tests Varden on the container $show$g, below the hub Elmora on $show and after a sibling
 * container $show$first. The set-up saves a library object under "GEOM*lib/x" so that applying
 * that location has something to merge. The tests check the order and limits of the registrations,
 * the listed descriptor with the container's index path, a table of values against the locations
 * sent, and that reading the field refreshes input from the geometry without applying anything.
 */
#include "controls/geometry/geometry_control.h"

#include "host_test.h"
#include "zelhost/objects.h"

namespace {

using zelhost::param_kind;

class varden_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    function("$show", "Elmora");
    container("$show$first");
    own = container("$show$g");
    varden = function("$show$g", "Varden");
    set_param("field_id", "g");
    // A library object: a container tree saved under a location.
    zelhost::object_pool::get().save("GEOM*lib/x", container("$library$x"));
    // Takes the set-up's log output so it does not reach a test's checks.
    log();
  }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(varden), name, value, true);
  }
  std::string param(const std::string& name) {
    std::string v;
    h.get_parameter(inst(varden), name, v);
    return v;
  }
  // Sends the text through the hub's in parameter and returns what the hub answers in result.
  std::string request(const std::string& text) {
    set("$show*FUNCTION*Elmora*in", text);
    return get("$show*FUNCTION*Elmora*result");
  }
  // The object reference form used in descriptors and commands, "#" and the container's id.
  std::string ref() { return "#" + std::to_string(own); }
  // The geometry commands sent since the last call.
  std::vector<std::string> geometry_commands() {
    std::vector<std::string> out;
    for (size_t i = seen; i < h.command_log.size(); ++i)
      if (h.command_log[i].find("*GEOM SET ") != std::string::npos)
        out.push_back(h.command_log[i]);
    seen = h.command_log.size();
    return out;
  }

  int own = -1, varden = -1;
  size_t seen = 0;
};

TEST_F(varden_test, registers_its_parameters_and_the_refresh_button) {
  const zelhost::plugin_file* p = inst(varden).plugin;
  // Varden's own registrations are the four at indexes 4 to 7; the ones before them are not
  // checked here.
  ASSERT_EQ(p->regs.size(), 8u);
  EXPECT_EQ(p->regs[4].name, "geom_prefix");
  EXPECT_EQ(p->regs[4].label, "Geom location prefix");
  EXPECT_EQ(p->regs[5].name, "input");
  EXPECT_EQ(p->regs[5].label, "Input value");
  EXPECT_EQ(p->regs[5].size2, 65536);
  EXPECT_EQ(p->regs[6].name, "deny_browsing_upwards");
  EXPECT_EQ(p->regs[6].type, param_kind::boolean);
  EXPECT_EQ(p->regs[7].kind, zelhost::reg_kind::push_button);
  EXPECT_EQ(p->regs[7].name, "refresh");
  EXPECT_EQ(p->regs[7].label, "Refresh");
  EXPECT_EQ(p->regs[7].button_id, 1);
  // find, not a prefix test: the info text holds the name and version, the short text and the
  // start of the long text in this order.
  EXPECT_NE(p->info_texts[0].second.find("Varden 0.1\nBind control of a container geometry to a "
                                         "Elmora.\n\n\nUse this plugin to expose"),
            std::string::npos);
}

TEST_F(varden_test, describes_its_field_with_the_container_index_path) {
  set_param("description", "logo");
  // Descriptor parts after the location: type geom, input's maximum length 65536, the description,
  // then the aux with the index path.
  EXPECT_EQ(request("LIST"), "g:" + ref() + "*FUNCTION*Varden*input:geom:::65536:logo:location=1/2\n");
  set_param("deny_browsing_upwards", "1");
  EXPECT_EQ(request("LIST"),
            "g:" + ref() + "*FUNCTION*Varden*input:geom:::65536:logo:denybrowseup:location=1/2\n");
}

TEST_F(varden_test, applies_each_value_below_the_prefix) {
  struct row {
    const char* prefix;
    const char* value;
    const char* location;
  };
  const row table[] = {
      {"", "lib/x", "GEOM*lib/x"},
      {"lib", "x", "GEOM*lib/x"},
      {"lib/", " x\t", "GEOM*lib/x"},
      {"GEOM*lib", "x", "GEOM*lib/x"},
      {"lib", "GEOM*other/y", "GEOM*other/y"},
      {"", "", "GEOM*"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(std::string(r.prefix) + "+" + r.value);
    set_param("geom_prefix", r.prefix);
    // Drops commands from setting the prefix, so only the request's own SET is compared.
    geometry_commands();
    request(std::string("ON g SET ") + r.value);
    // Exactly one GEOM SET per request, logged with "0 " in front.
    EXPECT_EQ(geometry_commands(),
              std::vector<std::string>{"0 " + ref() + "*GEOM SET " + r.location});
  }
  set_param("geom_prefix", "lib");
  request("ON g SET x");
  EXPECT_EQ(h.merged_below(own).size(), 1u);  // the library object now stands below $g
}

TEST_F(varden_test, reading_the_field_refreshes_it_from_the_geometry) {
  struct row {
    const char* prefix;
    const char* read;
  };
  // A prefix that does not match the location leaves the location whole.
  const row table[] = {{"", "GEOM*lib/x"}, {"GEOM*lib/", "x"}, {"lib", "GEOM*lib/x"}};
  // Applied once; each read below refreshes from the geometry rather than from what was written.
  request("ON g SET lib/x");
  for (const auto& r : table) {
    SCOPED_TRACE(r.prefix);
    set_param("geom_prefix", r.prefix);
    // The read returns input after the hub's refresh has rewritten it.
    EXPECT_EQ(request("ON g GET"), r.read);
    EXPECT_EQ(param("input"), r.read);
  }
  // The hub pressed refresh before it read.
  EXPECT_NE(std::find(h.command_log.begin(), h.command_log.end(),
                      "0 " + ref() + "*FUNCTION*Varden*refresh INVOKE"),
            h.command_log.end());
  // seen is still 0 here, so the one command counted is the SET made before the loop.
  EXPECT_EQ(geometry_commands().size(), 1u);  // refreshing applies nothing
}

}  // namespace
