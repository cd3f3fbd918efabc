// Built twice, once per font code (CALDER_FONT_CODE): the host asks for it once per process.
#include "controls/list/list_control.h"

#include "host_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string font_code = CALDER_FONT_CODE;
const bool latin1 = font_code == "DEFAULT";

// The host's text of "café" and "Zoë" under the font code, and how the value XML carries them.
const std::string cafe_host = latin1 ? "caf\xE9" : "caf\xC3\xA9";
const std::string zoe_host = latin1 ? "Zo\xEB" : "Zo\xC3\xAB";
const std::string cafe_xml = "caf\xC3\xA9";
const std::string zoe_xml = "Zo\xC3\xAB";

// Calder (field "rows") on $show$list below a hub on $show; each row a hub whose one cell is
// the input of an action control with no action.
class calder_font_code_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    h.config["MAIN*CONFIGURATION*FONT_CODE"] = font_code;
    root = function("$show", "Elmora");
    calder = function("$show$list", "Calder");
    set_param(calder, "field_id", "rows");
    for (const char* row : {"$show$list$r0", "$show$list$r1"}) {
      set_param(function(row, "Elmora"), "description", zoe_host);
      set_param(function(row, "Marrek"), "field_id", "name");
    }
    log();
  }
  void set_param(int id, const std::string& name, const std::string& value) {
    h.set_parameter(inst(id), name, value, true);
  }
  std::string request(const std::string& text) {
    set_param(root, "in", text);
    std::string v;
    h.get_parameter(inst(root), "result", v);
    return v;
  }
  std::string cell(const std::string& row) { return get(row + "*FUNCTION*Marrek*input"); }

  int root = -1, calder = -1;
};

TEST_F(calder_font_code_test, a_value_read_and_set_back_leaves_every_cell_as_it_was) {
  set("$show$list$r0*FUNCTION*Marrek*input", cafe_host);
  set("$show$list$r1*FUNCTION*Marrek*input", "a<b>&\"c\"");
  const std::string value = request("ON rows GET");
  EXPECT_EQ(value,
            "<entry><element description=\"" + zoe_xml + "\"><entry name=\"data\">"
            "<entry name=\"name\">" + cafe_xml + "</entry></entry></element>"
            "<element description=\"" + zoe_xml + "\"><entry name=\"data\">"
            "<entry name=\"name\">a&lt;b&gt;&amp;&quot;c&quot;</entry></entry></element></entry>");
  set("$show$list$r0*FUNCTION*Marrek*input", "changed");
  request("ON rows SET " + value);
  EXPECT_EQ(cell("$show$list$r0"), cafe_host);
  EXPECT_EQ(cell("$show$list$r1"), "a<b>&\"c\"");
  EXPECT_EQ(request("ON rows GET"), value);
  EXPECT_EQ(log(), "");
}

TEST_F(calder_font_code_test, cells_are_set_and_read_in_utf8_as_whole_values_are) {
  request("WITH rows INDEX 0 ON SET name " + cafe_xml);
  EXPECT_EQ(cell("$show$list$r0"), cafe_host);
  set("$show$list$r1*FUNCTION*Marrek*input", zoe_host);
  EXPECT_EQ(request("WITH rows INDEX 1 ON GET name"), zoe_xml);
  EXPECT_EQ(request("WITH rows INDEX 0 ON GET name"), cafe_xml);
  EXPECT_EQ(log(), "");
}

// Latin-1 bytes where UTF-8 is due: refused with an error on the cell path as on the whole value,
// under either font code, and no cell changes.
TEST_F(calder_font_code_test, a_value_that_is_not_utf8_is_refused_on_every_path) {
  set("$show$list$r0*FUNCTION*Marrek*input", cafe_host);
  h.command_log.clear();
  const auto error = [&] {
    std::string v;
    h.get_parameter(inst(root), "error", v);
    return v;
  };
  for (const std::string bytes : {"Se\xF1or Garcia", "\xC0\xAF", "a\xC3\x28"}) {
    SCOPED_TRACE(bytes);
    request("WITH rows INDEX 0 ON SET name " + bytes);
    EXPECT_EQ(error(), "Calder: the value of field \"name\" in row 0 is not UTF-8 text; refused.");
    EXPECT_EQ(cell("$show$list$r0"), cafe_host);
    request("ON rows SET <entry><element><entry name=\"data\"><entry name=\"name\">" + bytes +
            "</entry></entry></element></entry>");
    EXPECT_NE(error(), "");
    EXPECT_EQ(cell("$show$list$r0"), cafe_host);
  }
  for (const std::string& command : h.command_log)
    EXPECT_EQ(command.find("Marrek*input SET"), std::string::npos) << command;
  log();
}

}  // namespace
