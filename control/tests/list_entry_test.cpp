/*
 * Tests a list entry bound to a raw parameter block, driving it through fake row hubs that record
 * what the list sets, asks for and hides. The fixture lays out eleven slots and stores the field
 * id and description as char pointers. It turns the mutable count on and sets the maximum before
 * binding. Each added row hands the whole hub list to namespaces_changed so the entry recounts.
 * The tests cover count syncing and clamping, the XML value and schema the entry writes, how
 * set_value spreads cells over rows, and INDEX command routing with its error texts, which also go
 * to the log.
 */
#include "control/list_entry.h"

#include "control/list_parameters.h"
#include "control/registrar.h"
#include "host_test.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A row hub's namespace: its fields in key order, and what the list asked of it.
struct fake_row : row_element {
  explicit fake_row(std::string description) : desc(std::move(description)) {}

  // The name "broken" gets an error text and leaves values and sets untouched; every other name is
  // stored and also recorded in sets as name=value.
  void set_value(const std::string& name, const std::string& value, std::string& error) override {
    if (name == "broken") {
      error = "cannot set broken";
      return;
    }
    values[name] = value;
    sets.push_back(name + "=" + value);
  }
  // An unknown name returns a failure marker rather than an empty string, so a read of a missing
  // field shows in the compared output.
  std::string get_value(const std::string& name) override {
    auto it = values.find(name);
    return it == values.end() ? "[GET dispatch failed]" : it->second;
  }
  // Names come in the map's key order, and the name in twice is listed a second time; the value
  // test shows the list still writes such a cell once.
  std::vector<std::string> field_names() override {
    std::vector<std::string> names;
    for (const auto& [name, value] : values) {
      names.push_back(name);
      if (name == twice) names.push_back(name);
    }
    return names;
  }
  void describe_field(std::ostream& out, const std::string& name) override {
    out << "<field name=\"" << name << "\" from=\"" << desc << "\"/>";
  }
  std::string run_request(const std::string& request, std::string& error) override {
    requests.push_back(request);
    return "ran " + request;
  }
  std::string description() override { return desc; }
  // Keeps the last call as 1 or 0, so a test can tell hidden, shown and never told apart.
  void set_hidden(bool h) override { hidden = h ? 1 : 0; }

  std::string desc;
  std::map<std::string, std::string> values;
  std::string twice;  // a key the hub lists twice (two entries)
  std::vector<std::string> sets, requests;
  int hidden = -1;  // -1: never told
};

// A list entry on a data block laid out as a list plug-in's: user data, the three common
// parameters, the seven list parameters.
class list_entry_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    h.config["MAIN*CONFIGURATION*FONT_CODE"] = "UTF_8";
    // The order matches the list plug-in's registrations: user data, the three common parameters,
    // then the seven list parameters.
    parameter_slot* layout[] = {&control_slots::user_data_slot,   &control_slots::field_id,
                                &control_slots::description,      &control_slots::expert_mode,
                                &list_slots::custom_exposed_count, &list_slots::exposed_count,
                                &list_slots::mutable_count,       &list_slots::custom_min_count,
                                &list_slots::min_count,           &list_slots::custom_max_count,
                                &list_slots::max_count};
    // Slot i gets offset i * zel_slot_size and index i, so each parameter takes exactly one slot
    // of the zeroed block.
    for (int i = 0; i < 11; ++i) *layout[i] = parameter_slot{i * zel_slot_size, i};
    block.assign(11 * zel_slot_size, 0);
    std::strcpy(field_id, "rows");
    std::strcpy(description, "Rows <1>");
    char* texts[] = {field_id, description};
    // The two text slots hold pointers to the fixture's char buffers, not the text, so the buffers
    // must outlive every read the entry makes.
    std::memcpy(block.data() + zel_slot_size, &texts[0], sizeof(char*));
    std::memcpy(block.data() + 2 * zel_slot_size, &texts[1], sizeof(char*));
    // The count starts mutable, with the maximum at list_names::count_limit, so only the
    // registered rows limit it until a test sets a custom maximum.
    set_param(list_slots::mutable_count, 1);
    set_param(list_slots::max_count, list_names::count_limit);
    // Binding comes after the block is filled, so the entry reads the prepared values.
    entry.bind(block.data());
  }

  void set_param(const parameter_slot& slot, int value) { set_int(block.data(), slot, value); }
  int param(const parameter_slot& slot) { return get_int(block.data(), slot); }

  // Each call passes the whole registered list, not only the new hub, and the fixture keeps
  // ownership of every hub in rows.
  fake_row& add_row(const std::string& description,
                    std::map<std::string, std::string> values = {}) {
    rows.push_back(std::make_unique<fake_row>(description));
    rows.back()->values = std::move(values);
    registered.push_back(rows.back().get());
    entry.namespaces_changed(registered);
    return *rows.back();
  }
  std::string schema() {
    std::ostringstream out;
    entry.write_schema(out);
    return out.str();
  }
  // The value as the hub reads it, starting from an empty error text.
  std::string value(const std::string& stored) {
    std::string error;
    return entry.get_value(stored, error);
  }
  // Clearing first leaves only this command's error to compare.
  std::string run(const std::string& command, std::string& error) {
    error.clear();
    return entry.command(command, error);
  }

  std::vector<unsigned char> block;
  char field_id[257] = {};
  char description[257] = {};
  // "Calder" is the prefix of every error text the entry reports, as the command tables show.
  list_entry entry{"Calder"};
  std::vector<std::unique_ptr<fake_row>> rows;
  std::vector<row_element*> registered;
};

TEST_F(list_entry_test, counts_follow_the_registered_rows_unless_custom) {
  // With no custom flags, exposed_count and max_count follow the number of registered hubs, and
  // min_count stays 0.
  for (int i = 0; i < 3; ++i) add_row("r");
  EXPECT_EQ(param(list_slots::exposed_count), 3);
  EXPECT_EQ(param(list_slots::max_count), 3);
  EXPECT_EQ(param(list_slots::min_count), 0);
  add_row("r");
  EXPECT_EQ(param(list_slots::exposed_count), 4);
  EXPECT_EQ(param(list_slots::max_count), 4);

  // A designer's min_count without the custom flag is put back on the next sync.
  set_param(list_slots::min_count, 2);
  // custom_min_count is 0, so sync overwrites the designer's 2 with the derived 0.
  entry.minimum.sync();
  EXPECT_EQ(param(list_slots::min_count), 0);
  set_param(list_slots::custom_min_count, 1);
  set_param(list_slots::min_count, 2);
  entry.minimum.sync();
  EXPECT_EQ(entry.minimum.value, 2);

  // The row count is clamped to the minimum and maximum.
  entry.set_row_count(1);
  EXPECT_EQ(param(list_slots::exposed_count), 2);
  entry.set_row_count(9);
  EXPECT_EQ(param(list_slots::exposed_count), 4);
  EXPECT_EQ(entry.exposed.value, 4);
}

TEST_F(list_entry_test, value_lists_each_rows_cells_and_hides_rows_beyond_the_count) {
  // The ampersand and quotes test attribute escaping and the angle brackets test text escaping;
  // row a lists score twice, yet the value holds it once.
  fake_row& a = add_row("first & \"best\"", {{"name", "Ann <A>"}, {"score", "3"}});
  a.twice = "score";
  add_row("second", {{"name", "Bob"}});
  fake_row& c = add_row("third", {{"name", "Cy"}});
  fake_row& d = add_row("fourth", {{"name", "Di"}});
  EXPECT_EQ(value(""),
            "<entry>"
            "<element description=\"first &amp; &quot;best&quot;\"><entry name=\"data\">"
            "<entry name=\"name\">Ann &lt;A&gt;</entry><entry name=\"score\">3</entry>"
            "</entry></element>"
            "<element description=\"second\"><entry name=\"data\">"
            "<entry name=\"name\">Bob</entry></entry></element>"
            "<element description=\"third\"><entry name=\"data\">"
            "<entry name=\"name\">Cy</entry></entry></element>"
            "<element description=\"fourth\"><entry name=\"data\">"
            "<entry name=\"name\">Di</entry></entry></element>"
            "</entry>");
  // All four rows lie within the count, so even the last is told to show.
  EXPECT_EQ(d.hidden, 0);

  // A custom maximum of 2 keeps rows 0 and 1, hides rows 2 and 3, drops them from the value and
  // brings exposed_count down to 2.
  set_param(list_slots::custom_max_count, 1);
  set_param(list_slots::max_count, 2);
  entry.maximum.sync();
  const std::string two = value("");
  EXPECT_EQ(two.find("third"), std::string::npos) << two;
  EXPECT_NE(two.find("second"), std::string::npos) << two;
  EXPECT_EQ(a.hidden, 0);
  EXPECT_EQ(c.hidden, 1);
  EXPECT_EQ(d.hidden, 1);
  EXPECT_EQ(param(list_slots::exposed_count), 2);

  // A result that already holds more elements than the list shows comes back unchanged.
  const std::string stored = "<entry><element/><element/><element/></entry>";
  // Three stored elements outnumber the two shown, so the stored text comes back unchanged; a
  // single stored element is fewer, so the value is rebuilt from the rows.
  EXPECT_EQ(value(stored), stored);
  EXPECT_EQ(value("<entry><element/></entry>"), two);
}

TEST_F(list_entry_test, value_of_a_list_without_rows_is_an_empty_entry) {
  EXPECT_EQ(value(""), "<entry/>");
  // A custom count beyond the row hubs gives empty elements for the unbound rows.
  set_param(list_slots::custom_exposed_count, 1);
  set_param(list_slots::exposed_count, 2);
  set_param(list_slots::custom_max_count, 1);
  set_param(list_slots::max_count, 5);
  entry.maximum.sync();
  EXPECT_EQ(value(""),
            "<entry><element description=\"\"><entry name=\"data\"/></element>"
            "<element description=\"\"><entry name=\"data\"/></element></entry>");
}

TEST_F(list_entry_test, schema_describes_each_field_once_from_its_first_row) {
  // Fields merge across rows in name order, and each is described by the first row holding it:
  // extra by b, name and score by a; the counts follow the two rows.
  add_row("a", {{"name", ""}, {"score", ""}});
  add_row("b", {{"name", ""}, {"extra", ""}});
  EXPECT_EQ(schema(),
            "<field name=\"rows\" type=\"list\" description=\"Rows &lt;1&gt;\">"
            "<mincount>0</mincount><maxcount>2</maxcount>"
            "<schema><field name=\"extra\" from=\"b\"/><field name=\"name\" from=\"a\"/>"
            "<field name=\"score\" from=\"a\"/></schema></field>");
  const std::vector<std::string> names = {"extra", "name", "score"};
  EXPECT_EQ(entry.value->field_names, names);

  // With expert mode on and the count fixed, the header gains expert_mode="true" and a single
  // count of 2 takes the place of mincount and maxcount.
  set_param(control_slots::expert_mode, 1);
  set_param(list_slots::mutable_count, 0);
  EXPECT_EQ(schema().rfind("<field name=\"rows\" type=\"list\" description=\"Rows &lt;1&gt;\" "
                          "expert_mode=\"true\"><count>2</count><schema>",
                          0),
            0u);
}

TEST_F(list_entry_test, schema_of_an_empty_mutable_list_has_no_counts) {
  // With no rows and a mutable count, no count tag of any kind is written.
  EXPECT_EQ(schema(),
            "<field name=\"rows\" type=\"list\" description=\"Rows &lt;1&gt;\">"
            "<schema></schema></field>");
}

TEST_F(list_entry_test, set_value_fills_the_rows_and_takes_the_count) {
  fake_row& a = add_row("a", {{"name", ""}, {"age", ""}});
  fake_row& b = add_row("b", {{"name", ""}});
  add_row("c");
  std::string error;
  // Row a gets one known and one unknown cell; row b's cells sit under a plain data tag and carry
  // an escaped colon; row c gets no element.
  entry.set_value(
      "<entry>"
      "<element><entry name=\"data\"><entry name=\"name\">Ann</entry>"
      "<entry name=\"broken\">x</entry></entry></element>"
      "<element><data><entry name=\"name\">B&#58;b</entry></data></element>"
      "</entry>",
      error);
  // A cell naming no field of its row is refused by the list before the row is asked.
  EXPECT_EQ(error,
            "Calder: not all of the list value was applied: cell 'broken' refused: its row has "
            "no such field");
  // Only the known cell reaches a, and b receives the colon unescaped.
  EXPECT_EQ(a.sets, std::vector<std::string>{"name=Ann"});
  EXPECT_EQ(b.sets, std::vector<std::string>{"name=B:b"});
  EXPECT_NE(log().find("cell 'broken' refused: its row has no such field\n"), std::string::npos);
  // Two elements with a mutable count make exposed_count 2, though three hubs are registered.
  EXPECT_EQ(param(list_slots::exposed_count), 2);

  // Not mutable: the count stays.
  set_param(list_slots::mutable_count, 0);
  // With mutable_count 0 the one-element value changes no count and reports no error.
  error.clear();
  entry.set_value("<entry><element/></entry>", error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(param(list_slots::exposed_count), 2);
}

TEST_F(list_entry_test, set_value_makes_no_more_rows_than_the_maximum_count) {
  set_param(list_slots::custom_max_count, 1);
  set_param(list_slots::max_count, 3);
  entry.maximum.sync();
  add_row("a", {{"v", "0"}});
  std::string xml = "<entry>";
  // A thousand elements against a maximum of 3: the entry makes three rows, though only one hub is
  // registered.
  for (int i = 0; i < 1000; ++i) xml += "<element><data><entry name=\"v\">1</entry></data></element>";
  xml += "</entry>";
  std::string error;
  entry.set_value(xml, error);
  EXPECT_EQ(entry.value->rows.size(), 3u);
  EXPECT_EQ(param(list_slots::exposed_count), 3);
}

TEST_F(list_entry_test, row_commands_reach_the_rows_cells_and_hubs) {
  fake_row& a = add_row("a", {{"name", "Ann"}});
  fake_row& b = add_row("b", {{"name", "Bob"}});
  std::string error;
  // INDEX picks the row, and ON GET reads the cell from it.
  EXPECT_EQ(run("INDEX 1 ON GET name", error), "Bob");
  // Runs of spaces between words are skipped, while everything after the field name is the value,
  // inner space included.
  EXPECT_EQ(run("INDEX  0   ON SET name Ann Lee", error), "");
  EXPECT_EQ(error, "");
  // Set, then what the row holds is written to its hub once more.
  EXPECT_EQ(a.sets, (std::vector<std::string>{"name=Ann Lee", "name=Ann Lee"}));
  // A request other than ON reaches the row's hub whole, minus the INDEX prefix.
  EXPECT_EQ(run("INDEX 1 FOCUS name", error), "ran FOCUS name");
  EXPECT_EQ(run("INDEX 1 WITH sub INDEX 0 ON GET x", error), "ran WITH sub INDEX 0 ON GET x");
  EXPECT_EQ(b.requests, (std::vector<std::string>{"FOCUS name", "WITH sub INDEX 0 ON GET x"}));
  // Commands that succeed write nothing to the log.
  EXPECT_EQ(log(), "");
}

TEST_F(list_entry_test, bad_commands_report_their_error_and_change_nothing) {
  fake_row& a = add_row("a", {{"name", "Ann"}});
  add_row("b");
  add_row("c");
  // Three rows give bounds [0, 2]; a negative index or trailing characters count as invalid rather
  // than out of bounds, and only GET and SET may follow ON.
  const struct {
    const char* command;
    const char* error;
  } table[] = {
      {"INDEX 5 ON GET name", "Calder: index 5 out of bounds [0, 2]."},
      {"INDEX x ON GET name", "Calder: invalid index given \"x\"."},
      {"INDEX -1 ON GET name", "Calder: invalid index given \"-1\"."},
      {"INDEX 1x ON GET name", "Calder: invalid index given \"1x\"."},
      {"INDEX", "Calder: invalid index given \"\"."},
      {"SELECT 1", "Calder: unrecognized command: \"SELECT\""},
      {"INDEX 0 ON PUT name x", "Calder: unknown subcommand \"PUT\", must be one of GET, SET."},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.command);
    std::string error;
    EXPECT_EQ(run(row.command, error), "");
    EXPECT_EQ(error, row.error);
    // Every failed command also logs its error text behind an ERROR: prefix.
    EXPECT_EQ(log(), std::string("ERROR: ") + row.error + "\n");
  }
  // No failed command reached row a, through set_value or run_request.
  EXPECT_TRUE(a.sets.empty());
  EXPECT_TRUE(a.requests.empty());
}

TEST_F(list_entry_test, a_list_without_rows_refuses_every_index) {
  std::string error;
  // With no rows even index 0 gets its own message instead of the bounds text.
  EXPECT_EQ(run("INDEX 0 ON GET name", error), "");
  EXPECT_EQ(error, "Calder: cannot access row 0 as there are no rows.");
}

}  // namespace
