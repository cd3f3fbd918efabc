/*
 * Checks how the scroll reads element data and names when the host's font code is not UTF-8, and
 * that names keep working in commands under either font code. latin1_test hands the list straight
 * to the scroll's geometry instance as a named-value control message and looks for the hub request
 * in the host's command log. host_names_test sets the font code before building, delivers through
 * elementData, and drives SET_FOCUS, MOVE_ELEMENT and REMOVE_ELEMENT by those names.
 */
#include "scroll/ambrel.h"

#include "ambrel_fixture.h"

#include "control/messages.h"

#include <algorithm>

namespace ambrel_testing {
namespace {

// A host whose texts are Latin-1: the scroll reads the font code once per process, so these
// cases run in a process of their own.
class latin1_test : public ambrel_test {
 protected:
  void SetUp() override {
    ambrel_test::SetUp();
    h.config["MAIN*CONFIGURATION*FONT_CODE"] = "DEFAULT";
    pool_number_line("line", "t");
    make_scroll();
  }
  void hand_over(const std::string& list) {
    set_named_value_record record;
    record.name = "scroll_element_data";
    // record points into list's buffer, so list must stay alive while dispatch runs. The record's
    // address travels as the message's word argument.
    record.value = list.c_str();
    h.dispatch(scroll_id, control_message::set_named_value, reinterpret_cast<zel_word>(&record), 0);
  }
  bool sent_to_hub(const std::string& element, const std::string& request) {
    // The exact tag-1 request to the element's $line hub, compared as a whole string.
    const std::string command = "1 #" + std::to_string(find(base(element) + "$line")) +
                                "*FUNCTION*Elmora*in SET ON " + request;
    return std::find(h.command_log.begin(), h.command_log.end(), command) != h.command_log.end();
  }
};

TEST_F(latin1_test, data_without_a_declaration_is_read_as_latin1_and_hub_data_goes_out_so) {
  // With no declaration the bytes are read as Latin-1, so the name and the value reach the
  // container and the hub byte for byte.
  hand_over("<entry><element name=\"caf\xE9\"><zel><front><scene>line</scene></front></zel>"
            "<data><entry name=\"t\">\xC5se</entry></data></element></entry>");
  fields(2);
  EXPECT_TRUE(gui_errors().empty());
  // The name stays in the host's encoding, as the host names containers.
  EXPECT_EQ(children(scroll + "$base_elements"), std::vector<std::string>{"caf\xE9"});
  EXPECT_TRUE(sent_to_hub("caf\xE9", "t SET \xC5se"));
}

TEST_F(latin1_test, data_with_its_own_declaration_keeps_it_and_wide_characters_become_marks) {
  // The declared UTF-8 is decoded. The first character goes out as one byte, and the one with no
  // single-byte form goes out as '?'.
  hand_over("<?xml version=\"1.0\" encoding=\"UTF-8\"?><entry><element name=\"e\"><zel><front>"
            "<scene>line</scene></front></zel><data><entry name=\"t\">\xC3\x85 \xE2\x82\xAC"
            "</entry></data></element></entry>");
  fields(2);
  EXPECT_TRUE(gui_errors().empty());
  EXPECT_TRUE(sent_to_hub("e", "t SET \xC5 ?"));
}

TEST_F(latin1_test, utf8_bytes_without_a_declaration_read_as_latin1_characters) {
  hand_over("<entry><element name=\"\xC3\xA9\"><zel><front><scene>line</scene></front></zel>"
            "</element></entry>");
  fields(1);
  // Two Latin-1 characters, named in Latin-1 as they came.
  EXPECT_EQ(children(scroll + "$base_elements"), std::vector<std::string>{"\xC3\xA9"});
}

// Element names and ease-point ids in the host's encoding: the commands a control application
// sends in that encoding find them.
class host_names_test : public ambrel_test {
 protected:
  void check_names(const std::string& font_code, const std::string& z, const std::string& p) {
    h.config["MAIN*CONFIGURATION*FONT_CODE"] = font_code;
    pool_number_line("line", "t");
    make_scroll();
    // z carries ease point p, so SET_FOCUS has both an element and a point to find; b gives
    // MOVE_ELEMENT somewhere to move z.
    param("elementData", "<entry>" + element(z, "line", data_of(ease(p, value("out_length", "10")))) +
                             element("b", "line") + "</entry>");
    fields(3);
    // Drains the build's errors so each command below is checked on its own.
    gui_errors();
    EXPECT_EQ(children(scroll + "$base_elements"), (std::vector<std::string>{z, "b"}));
    // Focus on an ease point, on an element, with no argument, then a move of z to index 1; none
    // may raise an error.
    for (const std::string& text : {"SET_FOCUS " + z + " " + p, "SET_FOCUS " + z, std::string("SET_FOCUS"),
                                    "MOVE_ELEMENT " + z + " 1"}) {
      command(text);
      fields(1);
      EXPECT_EQ(gui_errors(), std::vector<std::string>{}) << text;
    }
    // After the move, z is last.
    EXPECT_EQ(children(scroll + "$base_elements"), (std::vector<std::string>{"b", z}));
    command("REMOVE_ELEMENT " + z);
    fields(1);
    EXPECT_EQ(gui_errors(), std::vector<std::string>{});
    EXPECT_EQ(children(scroll + "$base_elements"), std::vector<std::string>{"b"});
  }
};

TEST_F(host_names_test, latin1_names_under_the_default_font_code) {
  // Single-byte non-ASCII names under the DEFAULT font code.
  check_names("DEFAULT", "z\xEB", "p\xEB");
}

TEST_F(host_names_test, utf8_names_under_the_utf8_font_code) {
  // Two-byte names under the UTF_8 font code.
  check_names("UTF_8", "z\xC3\xAB", "p\xC3\xAB");
}

}  // namespace
}  // namespace ambrel_testing
