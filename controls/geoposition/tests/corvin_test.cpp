/*
 * Drives the Corvin control through a host test fixture and checks what it registers, lists and
 * sends. SetUp declares a stub Caddrel with a floating latitude and longitude. add() builds a hub
 * on $show and a pin container with a text geometry and Caddrel, then puts Corvin on the pin with
 * field id geo. Tests then write values through the hub's in parameter or through Corvin's own
 * parameters. They read results back from the pin's label, the hub's result and error, and the
 * Caddrel commands that sent() collects; add() must run before anything that uses id_.
 */
#include "controls/geoposition/geoposition_control.h"

#include "control/messages.h"
#include "host_test.h"

namespace {

using zelhost::param_kind;

class corvin_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    zelhost::registration longitude, latitude;
    longitude.type = latitude.type = param_kind::floating;
    longitude.name = "longitude";
    latitude.name = "latitude";
    h.declare_stub("Caddrel", 2, {latitude, longitude});
  }
  // Corvin with the field identifier geo on $show$pin, which carries a label and Caddrel,
  // below a hub on $show.
  int add() {
    function("$show", "Elmora");
    h.set_geometry(container("$show$pin"), "Text");
    function("$show$pin", "Caddrel");
    load("Corvin");
    // The field_id parameter is what makes the hub list this field as geo.Choose_city.
    id_ = h.add_function(container("$show$pin"), "Corvin", {{"field_id", "geo"}});
    log();
    // The setup's log is read and its commands dropped, so later checks see only what the test
    // itself causes.
    h.command_log.clear();
    return id_;
  }
  std::string pin() { return "#" + std::to_string(h.find_path("$show$pin")); }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(id_), name, value, true);
  }
  std::string label() { return get("$show$pin*GEOM*TEXT"); }
  std::string list() {
    set("$show*FUNCTION*Elmora*in", "LIST");
    return get("$show*FUNCTION*Elmora*result");
  }
  // Keeps only the commands naming Caddrel but clears the whole log, so each call covers just the
  // commands since the previous call.
  std::vector<std::string> sent() {
    std::vector<std::string> out;
    for (const auto& c : h.command_log)
      if (c.find("Caddrel") != std::string::npos) out.push_back(c);
    h.command_log.clear();
    return out;
  }

  int id_ = -1;
};

TEST_F(corvin_test, registers_its_parameters_and_describes_the_city_field) {
  zelhost::plugin_file* p = load("Corvin");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->regs.size(), 8u);
  const auto* city = p->find_param("city_name");
  EXPECT_EQ(city->index, 4);
  EXPECT_EQ(city->label, "city name");
  EXPECT_EQ(city->size1, 64);
  EXPECT_EQ(city->size2, 65536);
  const auto* longitude = p->find_param("longitude");
  EXPECT_EQ(longitude->label, "Longitute");
  EXPECT_EQ(longitude->float_min, -360);
  EXPECT_EQ(longitude->float_max, 360);
  EXPECT_EQ(p->find_param("latitude")->float_max, 90);
  EXPECT_EQ(p->find_param("input")->label, "Input");
  EXPECT_EQ(p->find_param("input")->index, 7);
  // Only the start of the info text, up to the $Id: marker, is checked.
  EXPECT_EQ(p->info_texts.at(0).second.rfind(
                "Corvin 0.1\nBinds control of geoposition plugin  to a Elmora.\n\n\n\n$Id: ", 0),
            0u);
  add();
  EXPECT_EQ(list(), "geo.Choose_city:" + pin() + "*FUNCTION*Corvin*input:geoposition:::65536:pin\n");
}

TEST_F(corvin_test, writes_the_city_into_the_label_and_the_coordinates_into_caddrel) {
  add();
  struct row {
    const char* value;
    const char* label;
    std::vector<std::string> coordinates;  // what goes to Caddrel, in order
  };
  // The value is split at commas into name, longitude and latitude. A value with two parts sets
  // longitude only and leaves the label, and a fourth part is ignored. Empty parts read as 0, and
  // a part is read as far as it makes a number, so ' -7.5e1x' gives -75 and 'north' gives 0.
  const row table[] = {
      {"Zurich,8.54,47.37", "Zurich", {"longitude SET 8.540000", "latitude SET 47.370000"}},
      {"Bern", "Bern", {}},
      {"Basel,7.59", "Bern", {"longitude SET 7.590000"}},  // the name is not used then
      {"a,1,2,3", "a", {"longitude SET 1.000000", "latitude SET 2.000000"}},
      {",,", "", {"longitude SET 0.000000", "latitude SET 0.000000"}},
      {"b, -7.5e1x,north", "b", {"longitude SET -75.000000", "latitude SET 0.000000"}},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.value);
    set("$show*FUNCTION*Elmora*in", std::string("ON geo.Choose_city SET ") + r.value);
    EXPECT_EQ(label(), r.label);
    std::vector<std::string> expected;
    for (const auto& c : r.coordinates)
      expected.push_back("1 RENDERER*TREE*" + pin() + "*FUNCTION*Caddrel*" + c);
    EXPECT_EQ(sent(), expected);
  }
  EXPECT_EQ(get("$show$pin*FUNCTION*Caddrel*longitude"), "-75");
  EXPECT_EQ(get("$show$pin*FUNCTION*Caddrel*latitude"), "0");
  EXPECT_EQ(log(), "");
  // A coordinate that is no finite float is refused, and nothing of its value applied.
  for (const std::string value : {"Paris,1e39,-1e300", "Paris,2,-1e300", "Paris,nan", "Oslo,inf,1"}) {
    SCOPED_TRACE(value);
    sent();
    set("$show*FUNCTION*Elmora*in", "ON geo.Choose_city SET " + value);
    // The label still shows b from the table's last row: a refused value changes neither the label
    // nor Caddrel.
    EXPECT_EQ(label(), "b");
    EXPECT_EQ(sent(), std::vector<std::string>{});
    EXPECT_EQ(get("$show*FUNCTION*Elmora*error").rfind("Corvin error. Coordinate '", 0), 0u)
        << get("$show*FUNCTION*Elmora*error");
  }
  EXPECT_EQ(get("$show*FUNCTION*Elmora*error"),
            "Corvin error. Coordinate 'inf' refused: a coordinate is a finite number.  Value: "
            "'Oslo,inf,1'\n");
  // Still -75 although 'Paris,2,-1e300' had a finite longitude, since one bad coordinate stops the
  // whole value.
  EXPECT_EQ(get("$show$pin*FUNCTION*Caddrel*longitude"), "-75");
  log();
}

TEST_F(corvin_test, every_parameter_change_applies_the_input_and_none_rebinds) {
  add();
  set_param("input", "Oslo,10.75,59.91");
  EXPECT_EQ(sent().size(), 2u);
  // A change to an unrelated parameter applies the stored input again and sends both coordinates
  // once more.
  set_param("description", "other");
  EXPECT_EQ(sent().size(), 2u);
  EXPECT_EQ(list(), "geo.Choose_city:" + pin() + "*FUNCTION*Corvin*input:geoposition:::65536:pin\n");
  set_param("input", "");
  EXPECT_EQ(sent().size(), 0u);
  EXPECT_EQ(label(), "Oslo");
}

TEST_F(corvin_test, an_unknown_name_is_printed_on_standard_output) {
  add();
  set_named_value_record record{"set altitude", "12"};
  ::testing::internal::CaptureStdout();
  h.dispatch(id_, control_message::set_named_value, reinterpret_cast<zel_word>(&record), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "GeoPosition : unknown field type\n");
  EXPECT_EQ(sent().size(), 0u);
}

}  // namespace
