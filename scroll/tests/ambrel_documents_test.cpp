// Element data as a control application sends it: every document taken is applied, in the
// order it came and at the cost of what it changes; what would pass the scroll's bound, or put
// a line break or another object's name into a host command, is refused in the hub's error and
// changes nothing.
#include "scroll/element_xml.h"

#include "ambrel_fixture.h"

#include <algorithm>

namespace ambrel_testing {
namespace {

class documents_test : public ambrel_test {
 protected:
  void SetUp() override {
    ambrel_test::SetUp();
    pool_block("credits/line", 100, 20);
    pool_number_line("credits/number", "text1");
  }
  static std::string numbered(const std::string& prefix, int from, int to) {
    std::string list;
    for (int i = from; i < to; ++i) list += "<entry name=\"" + prefix + std::to_string(i) + "\"/>";
    return list;
  }
  // The commands sent since the last call that hold text.
  size_t commands_holding(const std::string& text) {
    size_t n = 0;
    for (const auto& c : h.command_log)
      if (c.find(text) != std::string::npos) ++n;
    h.command_log.clear();
    return n;
  }
};

// A line break in element data (encoded or not) would end the host command that hands the
// element's hub its data and start one of the sender's choosing; "*" and "$" in a name would
// make the element's container, or its ease point, another object's address.
TEST_F(documents_test, element_data_that_would_shape_a_host_command_is_refused_naming_it) {
  make_scroll();
  deliver(element("a", "credits/number", data_of(value("text1", "1"))));
  fields(2);
  const int a = find(base("a"));
  const std::string line = "credits/number";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {element("m", line, data_of(value("text1", "5&#10;0 $Other*ACTIVE SET 0"))),
       "element 'm' has a line break or control character in its data field 'text1'"},
      {element("m", line, data_of(value("text1", "5&#13;0"))),
       "element 'm' has a line break or control character in its data field 'text1'"},
      {element("m", line, data_of(value("te&#10;xt1", "5"))),
       "element 'm' has a line break or control character in its data field 'te\\x0axt1'"},
      {element("m&#10;x", line), "the element name 'm\\x0ax' holds a line break"},
      {element("m*ACTIVE", line), "the element name 'm*ACTIVE' holds a line break"},
      {element("$Other", line), "the element name '$Other' holds a line break"},
      {element("m", line, data_of(ease("st*op", value("out_length", "5")))),
       "element 'm' has an ease point id 'st*op' holding a line break"},
      {element("m", line, data_of(ease("a$b", value("out_length", "5")))),
       "element 'm' has an ease point id 'a$b' holding a line break"},
      {element("m", line, data_of(ease("a&#13;b", value("out_length", "5")))),
       "element 'm' has an ease point id 'a\\x0db' holding a line break"},
  };
  for (const auto& [document, reason] : cases) {
    SCOPED_TRACE(document);
    gui_errors();
    deliver(document, "insert");
    h.command_log.clear();  // the request itself
    const std::string error = hub_error();
    EXPECT_EQ(error.rfind("Elmora error. Field id '1' refused the value: element data refused: ",
                          0),
              0u)
        << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    // One line: the name is shown with its control characters escaped.
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    fields(2);
    EXPECT_EQ(commands_holding("*FUNCTION*Elmora*in SET ON"), 0u);
    EXPECT_EQ(bases(), std::vector<std::string>{"a"});
    EXPECT_EQ(find(base("a")), a);
    ASSERT_EQ(gui_errors().size(), 1u);
  }
  // The same document set into the parameter by the host is refused alike.
  param("elementData", "<insert>" + cases[0].first + "</insert>");
  h.command_log.clear();
  fields(2);
  EXPECT_EQ(commands_holding("*FUNCTION*Elmora*in SET ON"), 0u);
  EXPECT_EQ(bases(), std::vector<std::string>{"a"});
}

// Two documents within one field: both are applied, in order, and both requests answer with
// an empty error.
TEST_F(documents_test, every_document_taken_within_one_field_is_applied_in_order) {
  make_scroll();
  deliver(element("a", "credits/line") + element("b", "credits/line"));
  fields(2);
  deliver(element("c", "credits/line"), "insert");
  EXPECT_EQ(hub_error(), "");
  deliver(element("d", "credits/line"), "insert index=\"0\"");
  EXPECT_EQ(hub_error(), "");
  deliver(element("b", "credits/line"), "update");
  fields(4);
  EXPECT_EQ(bases(), (std::vector<std::string>{"d", "a", "b", "c"}));
  // An entry document after an insert replaces what the insert brought too.
  deliver(element("x", "credits/line"), "insert");
  deliver(element("y", "credits/line"));
  fields(3);
  EXPECT_EQ(bases(), std::vector<std::string>{"y"});
  EXPECT_EQ(gui_errors(), std::vector<std::string>{});
}

// A document larger than one field's share (200 elements) is built a share a field while the
// scroll shows what it had, merged on the field after its last share, and what is taken
// meanwhile, documents and commands alike, is applied after it, in order; what it replaced is
// deleted on the field after.
TEST_F(documents_test, a_large_document_is_built_over_fields_and_the_next_waits_for_it) {
  make_scroll({{"autostart", "1"}});
  deliver(element("a", "credits/line") + element("b", "credits/line"));
  fields(3);
  std::vector<std::string> names;
  std::string list;
  for (int i = 0; i < 450; ++i) {
    names.push_back("n" + std::to_string(i));
    list += element(names.back(), "credits/line");
  }
  deliver(list);
  fields(1);
  deliver(element("z", "credits/line"), "insert index=\"0\"");
  EXPECT_EQ(hub_error(), "");
  // A command given meanwhile waits for the documents before it.
  command("MOVE_ELEMENT n449 0");
  fields(2);
  // All 450 built (shares of 200, 200 and 50), not yet merged: a and b are still what shows.
  EXPECT_EQ(bases().size(), 452u);
  EXPECT_EQ(shown_copies(), 2u);
  EXPECT_NE(find(base("a")), -1);
  fields(1);
  // Merged: what it replaced waits for the next field, out of sight.
  std::vector<std::string> with_old = {"a", "b"};
  with_old.insert(with_old.end(), names.begin(), names.end());
  EXPECT_EQ(bases(), with_old);
  EXPECT_EQ(shown_copies(), 450u);
  EXPECT_EQ(param("commandResult"), "");
  fields(1);
  names.insert(names.begin(), "z");
  EXPECT_EQ(bases(), names);
  fields(3);
  names.pop_back();
  names.insert(names.begin(), "n449");
  EXPECT_EQ(bases(), names);
  EXPECT_EQ(shown_copies(), 451u);
  EXPECT_EQ(children(scroll + "$active_elements").size(), 451u);
  EXPECT_EQ(gui_errors(), std::vector<std::string>{});
}

// An element with a hub of its own over a control costs the host many times a line of text:
// a document of such cards is built a few a field, where lines go 200 a field.
TEST_F(documents_test, cards_with_hubs_are_built_a_few_a_field) {
  make_scroll();
  std::string list;
  for (int i = 0; i < 10; ++i)
    list += element("c" + std::to_string(i), "credits/number",
                    data_of(value("text1", std::to_string(i))));
  deliver(list);
  fields(1);
  EXPECT_EQ(bases().size(), 3u);
  EXPECT_EQ(shown_copies(), 0u);
  fields(4);
  ASSERT_EQ(bases().size(), 10u);
  EXPECT_EQ(shown_copies(), 10u);
  EXPECT_EQ(get(base("c9") + "$line$number*GEOM*TEXT"), "9.00");
}

// Turning the loop on lays the copies after the first pass a share a field (the scroll reaches
// them only after the whole first pass), where one field would make them all.
TEST_F(documents_test, the_loop_lays_its_further_copies_a_share_a_field) {
  make_scroll({{"autostart", "1"}});
  std::string list;
  for (int i = 0; i < 600; ++i) list += element("n" + std::to_string(i), "credits/line");
  deliver(list);
  fields(12);
  ASSERT_EQ(shown_copies(), 600u);
  const float before = std::stof(param("currentPos"));
  param("loop", "1");
  fields(1);
  const size_t first = children(scroll + "$active_elements").size();
  EXPECT_GT(first, 600u);
  EXPECT_LT(first, 1200u);
  fields(3);
  EXPECT_EQ(children(scroll + "$active_elements").size(), 1200u);
  EXPECT_EQ(shown_copies(), 1200u);
  EXPECT_GT(std::stof(param("currentPos")), before);
}

// A document being built still counts toward the scroll's bound: what is taken meanwhile is
// held to what the scroll will hold once it is merged.
TEST_F(documents_test, the_bound_counts_the_document_being_built) {
  make_scroll();
  deliver(element("a", "credits/line") + element("b", "credits/line"));
  fields(2);
  deliver(numbered("n", 0, 450));
  fields(1);  // being built: the scroll still holds a and b
  const int per = static_cast<int>(scroll::max_document_elements);
  for (int d = 0; d < 9; ++d) {
    deliver(numbered("m", d * per, (d + 1) * per), "insert");
    ASSERT_EQ(hub_error(), "") << d;
  }
  deliver(numbered("k", 0, 551), "insert");
  EXPECT_EQ(hub_error(), "Elmora error. Field id '1' refused the value: element data refused: "
                         "the scroll would hold 10001 elements, more than 10000\n");
}

// A document builds what it brings: the elements of earlier documents, settled or not, keep
// their containers and their hubs are not sent their data again.
TEST_F(documents_test, a_document_builds_only_the_elements_it_brings) {
  make_scroll();
  deliver(element("a", "credits/number", data_of(value("text1", "1"))));
  fields(1);  // built, not yet settled
  const int a = find(base("a"));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    h.command_log.clear();
    deliver(element("n" + std::to_string(i), "credits/number", data_of(value("text1", "2"))),
            "insert");
    fields(1);
    EXPECT_EQ(commands_holding("*GEOM*POOL_LOCATION DEACTIVATE"), 1u);
    h.command_log.clear();
  }
  EXPECT_EQ(find(base("a")), a);
  EXPECT_EQ(get(base("a") + "$line$number*GEOM*TEXT"), "1.00");
}

// What one scroll holds is bounded, counting the documents that wait for their field: the
// document that would pass the bound is refused in the hub's error, and the others are built.
TEST_F(documents_test, a_document_that_would_pass_the_scrolls_bound_is_refused) {
  make_scroll();
  deliver(element("a", "credits/line") + element("b", "credits/line"));
  fields(2);
  const int per = static_cast<int>(scroll::max_document_elements);
  const int documents = static_cast<int>(scroll::max_scroll_elements) / per;
  // Within one field (nothing built yet): two elements and documents - 1 inserts fit.
  for (int d = 0; d + 1 < documents; ++d) {
    deliver(numbered("n", d * per, (d + 1) * per), "insert");
    ASSERT_EQ(hub_error(), "") << d;
  }
  deliver(numbered("n", (documents - 1) * per, documents * per), "insert");
  EXPECT_EQ(hub_error(), "Elmora error. Field id '1' refused the value: element data refused: "
                         "the scroll would hold " +
                             std::to_string(documents * per + 2) + " elements, more than " +
                             std::to_string(documents * per) + "\n");
  // Names the scroll or a waiting document holds already add nothing: this one brings the
  // scroll to one below its bound, and two more are refused.
  deliver(element("a", "credits/line") + numbered("n", 0, 2) + numbered("m", 0, 997), "insert");
  EXPECT_EQ(hub_error(), "");
  deliver(numbered("m", 997, 999), "insert");
  EXPECT_EQ(hub_error(), "Elmora error. Field id '1' refused the value: element data refused: "
                         "the scroll would hold 10001 elements, more than 10000\n");
  // An update adds none.
  deliver(element("b", "credits/line"), "update");
  EXPECT_EQ(hub_error(), "");
  // An entry document replaces the lot: it fits, and after it so does an insert.
  deliver(element("z", "credits/line"));
  EXPECT_EQ(hub_error(), "");
  deliver(element("y", "credits/line"), "insert");
  EXPECT_EQ(hub_error(), "");
}

// What waits to be built is bounded too, at twice what the scroll holds, and the refusal says
// what waits and what this document would add.
TEST_F(documents_test, the_documents_that_wait_are_bounded_and_the_refusal_says_how) {
  make_scroll();
  const int per = static_cast<int>(scroll::max_document_elements);
  const int waiting = 2 * static_cast<int>(scroll::max_scroll_elements) / per;
  for (int d = 0; d < waiting; ++d) {
    deliver(numbered("n", 0, per));  // each replaces the list: the scroll's own bound holds
    ASSERT_EQ(hub_error(), "") << d;
  }
  deliver(numbered("n", 0, per));
  EXPECT_EQ(hub_error(), "Elmora error. Field id '1' refused the value: element data refused: " +
                             std::to_string(waiting) + " documents wait to be built, holding " +
                             std::to_string(waiting * per) + " elements, and this one's " +
                             std::to_string(per) + " would take them past " +
                             std::to_string(waiting * per) + "\n");
}

}  // namespace
}  // namespace ambrel_testing
