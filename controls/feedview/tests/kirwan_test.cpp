/*
 * Tests Kirwan beside a stub Tolbrine declared with a string parameter named locator, both on
 * $show$feed below the hub Elmora. The stub lets a test read back the key Kirwan sets. The tests
 * check the registered help text and parameter limits, the field the hub lists, the command sent
 * on a new locator, and a table of trimming and prefix joins.
 */
#include "controls/feedview/feed_view_control.h"

#include "control_plugin_test.h"

namespace {

using zelhost::param_kind;

// Kirwan beside the feed view Tolbrine (a stub) on $show$feed, below a hub on $show.
class kirwan_test : public zelhost::testing::control_plugin_test {
 protected:
  void SetUp() override {
    control_plugin_test::SetUp();
    h.declare_stub("Tolbrine", 2, {stub_parameter(param_kind::string, "locator")});
    hub = function("$show", "Elmora");
    function("$show$feed", "Tolbrine");
    kirwan = function("$show$feed", "Kirwan");
    // The field id "stock" is the name the hub addresses, as in "ON stock SET IBM ".
    set_param(kirwan, "field_id", "stock");
  }
  std::string tolbrine() { return get("$show$feed*FUNCTION*Tolbrine*locator"); }
  int hub = -1, kirwan = -1;
};

TEST_F(kirwan_test, registers_locator_and_prefix_with_the_help_text) {
  expect_control_registration(
      "Kirwan", "Control Tolbrine locator",
      "Set the Tolbrine locator to a given value.\n\nExample input values:\n\n"
      "   /nyse/nasdaq/cisco\n   /nyse/nasdaq/intel\n\n"
      "If a prefix is set it will be added to the front of the locator key,\na prefix of:\n\n"
      "   /nyse/nasdaq\n\nWith an input of:\n\n   IBM\n\nWill resolve to:\n\n"
      "   /nyse/nasdaq/IBM\n\nThe locator field is the value as received from Elmora.\n"
      "It will be trimmed of CR/LF before concatenated into a Tolbrine key.\n",
      {{"locator", "Locator", param_kind::string, "", 32, 256},
       {"prefix", "Prefix", param_kind::string, "", 32, 256}});
}

TEST_F(kirwan_test, a_new_locator_becomes_the_feed_views_key) {
  // The listed field names Kirwan's own locator on $show$feed, with the field id and the
  // description "feed".
  EXPECT_EQ(request(hub, "LIST"),
            "stock:" + ref("$show$feed") + "*FUNCTION*Kirwan*locator::::256:feed\n");
  set_param(kirwan, "prefix", "/nyse/nasdaq");
  // Only commands after the prefix was set are looked at, and back() is the last of them, the SET
  // sent to Tolbrine.
  const size_t from = mark();
  // The trailing space is trimmed before the key is built.
  request(hub, "ON stock SET IBM ");
  EXPECT_EQ(commands_since(from).back(),
            "0 " + ref("$show$feed") + "*FUNCTION*Tolbrine*locator SET /nyse/nasdaq/IBM");
  EXPECT_EQ(tolbrine(), "/nyse/nasdaq/IBM");
}

TEST_F(kirwan_test, the_locator_is_trimmed_and_joined_to_the_prefix) {
  const struct {
    const char* locator;
    const char* prefix;
    const char* key;
  } table[] = {
      {"IBM\r\n", "/nyse/nasdaq", "/nyse/nasdaq/IBM"},
      {"IBM\r\n", "", "IBM"},
      {"  intel \t\n\r", "", "intel"},
      {"IBM", "/nyse/", "/nyse//IBM"},  // a slash of the prefix is kept
      {"\r\n", "", ""},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.locator);
    // The prefix is written first because only a locator write sends the key.
    set_param(kirwan, "prefix", row.prefix);
    set_param(kirwan, "locator", row.locator);
    // The last row shows that a locator of only line ends sends an empty key.
    EXPECT_EQ(tolbrine(), row.key);
  }
}

}  // namespace
