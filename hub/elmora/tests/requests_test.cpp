#include "hub/elmora/redirector.h"

#include "hub_fixture.h"

namespace elmora_testing {
namespace {

// $show carries the hub, with one static entry for the text of $show$title; $show$score
// carries Wexley with the field id "score" and inputs from 0 to 10000.
class request_test : public hub_test {
 protected:
  void SetUp() override {
    hub_test::SetUp();
    load("HubProbe");
    show = hub("$show");
    title = h.ensure_path("$show$title");
    h.set_geometry(title, "Text");
    set_param(show, "entries", "title:$title*GEOM*TEXT:text:::20:Title\n");
    number = wexley("$show$score");
    set_param(number, "input_max", "10000");  // a range that holds the values the tests send
    set_param(number, "field_id", "score");
    score = h.find_path("$show$score");
    log();
  }
  // Replaces {score} by the score container's reference and {scene} by the scene's.
  std::string expand(std::string text) {
    for (auto [key, value] : {std::pair<std::string, std::string>{"{score}", ref(score)},
                              {"{scene}", ref(h.current_scene)}}) {
      for (size_t at = text.find(key); at != std::string::npos; at = text.find(key))
        text.replace(at, key.size(), value);
    }
    return text;
  }

  int show = -1, number = -1, title = -1, score = -1;
};

TEST_F(request_test, answers_requests_with_result_error_commands_and_log) {
  const std::string invalid_nope =
      "Elmora error. Invoking command on invalid field id.  No plugin with field id: 'nope' "
      "registered with Elmora. Command: 'ON nope ";
  struct row {
    const char* request;
    std::string result, error;
    std::vector<std::string> sent;
    std::string log;
    const char* shown;  // text of $show$score afterwards
  };
  const row table[] = {
      {"ON score SET 1234.5", "", "", {"1 {score}*FUNCTION*Wexley*input SET 1234.5"}, "", "1,234.50"},
      {"ON score GET", "1", "", {"1 {score}*FUNCTION*Wexley*input GET"}, "", "1.00"},
      {"ON title SET Hello there", "", "", {"1 {scene}*TREE*$show$title*GEOM*TEXT SET Hello there"}, "", "1.00"},
      {"ON nope SET 1", "", invalid_nope + "SET 1'\n", {}, "", "1.00"},
      {"ON score SET 5\\0title SET T", "", "",
       {"1 {score}*FUNCTION*Wexley*input SET 5", "1 {scene}*TREE*$show$title*GEOM*TEXT SET T"}, "", "5.00"},
      // A later success keeps the earlier error; the result is the last dispatch's.
      {"ON nope GET\\0score GET", "1", invalid_nope + "GET'\n",
       {"1 {score}*FUNCTION*Wexley*input GET"}, "", "1.00"},
      {"ON score GET\\0nope GET", "", invalid_nope + "GET'\n", {"1 {score}*FUNCTION*Wexley*input GET"}, "", "1.00"},
      {"ON _video_channel SET 1", "", "", {}, "", "1.00"},
      {"ON title SET a\\\\b", "", "", {"1 {scene}*TREE*$show$title*GEOM*TEXT SET a\\b"}, "", "1.00"},
      {"ON title SET a\\b", "", "", {"1 {scene}*TREE*$show$title*GEOM*TEXT SET ab"}, "", "1.00"},
      {"ON title SET a\\", "", "", {"1 {scene}*TREE*$show$title*GEOM*TEXT SET a\\"}, "", "1.00"},
      {"ON score INVOKE", "ERROR",
       "Elmora error. The host refused the command (ERROR).  Command: 'ON score INVOKE'\n",
       {"1 {score}*FUNCTION*Wexley*input INVOKE"}, "", "1.00"},
      {"LIST", "title:$title*GEOM*TEXT:text:::20:Title\nscore:{score}*FUNCTION*Wexley*input:float:0:10000:256:score\n",
       "", {}, "", "1.00"},
      {"FOCUS title", "", "", {"0 {scene}*EDITED_OBJECT SET $title"}, "", "1.00"},
      {"FOCUS zz", "", "", {}, "Elmora: No focus object for key zz\n", "1.00"},
      {"HIT 5 5", "score", "", {"1 RENDERER DROP 5 5"}, "", "1.00"},
      {"HIT 500  -500", "", "", {"1 RENDERER DROP 500 -500"}, "", "1.00"},
      {" ON score GET", "", "", {}, "Unrecognized command: \n", "1.00"},
      {"on score GET", "", "", {}, "Unrecognized command: on\n", "1.00"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.request);
    request(show, r.request);
    EXPECT_EQ(result(show), expand(r.result));
    EXPECT_EQ(error(show), r.error);
    std::vector<std::string> expected;
    for (const auto& s : r.sent) expected.push_back(expand(s));
    // HIT asks once per process which command root to use.
    sent.erase(std::remove(sent.begin(), sent.end(), "1 EDITOR*1 GET_OBJECT"), sent.end());
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(log(), r.log);
    EXPECT_EQ(text_of("$show$score"), r.shown);
    request(show, "ON score SET 1");  // the next row starts from input 1
    log();
  }
}

TEST_F(request_test, a_field_command_the_host_cannot_carry_out_leaves_an_error) {
  for (const char* bad : {"ON score", "ON score ", "ON score INVOKE",
                          "ON score DELETE", "ON score GET\\0score"}) {
    SCOPED_TRACE(bad);
    request(show, bad);
    EXPECT_NE(error(show), "");
    request(show, "ON score GET");
    EXPECT_EQ(error(show), "");
  }
  // No key at all: the error quotes the request as it came.
  request(show, "ON");
  EXPECT_EQ(error(show), "Elmora error. Invoking command on invalid field id.  No plugin with "
                         "field id: '' registered with Elmora. Command: 'ON'\n");
}

TEST_F(request_test, refuses_a_value_with_a_line_break_or_nul_before_it_reaches_the_host) {
  // A text field set by host command.
  int p = probe("$show$probe");
  set_param(p, "descriptor", "line:#1*x:text::::");
  press(p, "create");
  const std::string refused = "Elmora error. Line break or NUL character in command refused.  Field id: 'line'\n";
  for (std::string value : {std::string("5\n0 #1*DELETE"), std::string("5\r"),
                            std::string("5\\0line SET 6\n")}) {
    SCOPED_TRACE(value);
    request(show, "ON line SET " + value);
    EXPECT_EQ(error(show), refused);
    for (const auto& s : sent) EXPECT_EQ(s.find('\n'), std::string::npos) << s;
  }
  // A number field refuses it as no number, its error one line.
  request(show, "ON score SET 5\n0 #1*DELETE");
  EXPECT_EQ(error(show), "Elmora error. Value '5\\n0 #1*DELETE' refused: field id 'score' takes a "
                         "number from 0 to 10000.\n");
  // Delivery by name reaches no host command: line breaks pass.
  p = probe("$show$named");
  set_param(p, "descriptor", "named:#1*x:text::::");
  set_param(p, "extra_text", "value");
  press(p, "create");
  request(show, "ON named SET two\nlines");
  EXPECT_EQ(error(show), "");
  EXPECT_EQ(param(p, "calls"), "named value=two\nlines\n");
  // Any other control character is refused for it as for every field.
  request(show, "ON named SET a\x16");
  EXPECT_EQ(error(show), "Elmora error. Value refused: field id 'named' takes no control character "
                         "(0x16 at byte 1).\n");
  EXPECT_EQ(param(p, "calls"), "named value=two\nlines\n");
}

// A control that takes its entry down while it takes a value by name still reads the name it
// was given; the hub reads nothing of the entry after the call.
TEST_F(request_test, a_value_by_name_survives_the_control_taking_its_entry_down) {
  int p = probe("$show$probe");
  set_param(p, "descriptor", "named:#1*x:text::::");
  set_param(p, "extra_text", "a.name.longer.than.a.short.text.keeps.in.itself");
  press(p, "create");
  set_param(p, "note", "free when named");
  request(show, "ON named SET 5");
  EXPECT_EQ(error(show), "");
  EXPECT_EQ(param(p, "calls"), "named a.name.longer.than.a.short.text.keeps.in.itself=5\n");
  request(show, "ON named SET 6");
  EXPECT_NE(error(show).find("No plugin with field id: 'named'"), std::string::npos);
}

// A control character other than the tab and line breaks (refused above) is refused by the hub
// with an error naming the field before a command is sent; a tab passes.
TEST_F(request_test, refuses_a_value_with_a_control_character_other_than_tab) {
  const struct {
    const char* key;
    std::string value, code;
  } table[] = {
      {"title", "a\x16" "b", "0x16 at byte 1"}, {"title", "\x1b[2J", "0x1B at byte 0"},
      {"title", "ab\x7f", "0x7F at byte 2"}, {"score", "5\x01", "0x01 at byte 1"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.value);
    sent.clear();
    request(show, std::string("ON ") + r.key + " SET " + r.value);
    EXPECT_EQ(error(show), std::string("Elmora error. Value refused: field id '") + r.key +
                               "' takes no control character (" + r.code + ").\n");
    EXPECT_EQ(sent, std::vector<std::string>{});
  }
  EXPECT_EQ(text_of("$show$score"), "1.00");
  request(show, "ON title SET a\tb");
  EXPECT_EQ(error(show), "");
  EXPECT_EQ(sent, std::vector<std::string>{expand("1 {scene}*TREE*$show$title*GEOM*TEXT SET a\tb")});
}

// A request reaches a field's value and nothing else of the object behind it: only GET, SET
// and INVOKE follow a key, and HIT takes a position of two numbers.
TEST_F(request_test, refuses_commands_beyond_a_field_and_hit_positions_that_are_no_numbers) {
  const struct {
    const char* request;
    std::string error;
  } table[] = {
      {"ON score DELETE", "Only GET, SET and INVOKE may follow a field id.  Command: 'ON score DELETE'\n"},
      {"ON score GET_OBJECT", "Command: 'ON score GET_OBJECT'\n"},
      {"ON score GET *ACTIVE SET 0", "Command: 'ON score GET *ACTIVE SET 0'\n"},
      {"ON score INVOKE2", "Command: 'ON score INVOKE2'\n"},
      {"ON _video_channel DELETE", "Command: 'ON _video_channel DELETE'\n"},
      {"ON score SET 3\\0title DELETE", "Command: 'ON title DELETE'\n"},
      {"HIT 10 20 #2*DELETE", "HIT takes a position of two numbers.  Request: 'HIT 10 20 #2*DELETE'\n"},
      {"HIT $show$score", "Request: 'HIT $show$score'\n"},
      {"HIT 10", "Request: 'HIT 10'\n"},
      {"HIT 1.5 2", "Request: 'HIT 1.5 2'\n"},
      {"HIT 10\n0 #1*DELETE", "Request: 'HIT 10\\n0 #1*DELETE'\n"},  // one line
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.request);
    request(show, r.request);
    EXPECT_NE(error(show).find(r.error), std::string::npos) << error(show);
    EXPECT_EQ(error(show).rfind("Elmora error. ", 0), 0u);
    EXPECT_EQ(result(show), "");
    for (const auto& s : sent) EXPECT_EQ(s.find("DELETE"), std::string::npos) << s;
    for (const auto& s : sent) EXPECT_EQ(s.find("DROP"), std::string::npos) << s;
  }
  EXPECT_EQ(text_of("$show$score"), "3.00");  // the allowed command before the refused one ran
}

// A request quoted in a log line or an error is cut to a readable length, never inside a UTF-8
// sequence: a request of megabytes must not write a line of megabytes.
TEST_F(request_test, quotes_long_request_text_cut_in_log_lines_and_errors) {
  const std::string verb = "x" + std::string(2 << 20, '\xC3');  // one byte, then lead bytes
  std::string value;
  for (int i = 0; i < 100000; ++i) value += "\xC3\xA9";
  log();
  request(show, "FIRST t " + verb.substr(0, 60000));
  for (size_t at = 60000; at < verb.size(); at += 60000)
    request(show, (at + 60000 < verb.size() ? "MORE t " : "LAST t ") + verb.substr(at, 60000));
  const std::string line = log();
  EXPECT_EQ(line.rfind("Unrecognized command: x", 0), 0u) << line.substr(0, 80);
  EXPECT_LT(line.size(), 400u);
  EXPECT_NE(line.find("... (2097153 bytes)\n"), std::string::npos);
  request(show, "FIRST t ON nope SET ");
  for (size_t at = 0; at < value.size(); at += 60000)  // chunks within the request parameter
    request(show, (at + 60000 < value.size() ? "MORE t " : "LAST t ") + value.substr(at, 60000));
  const std::string e = error(show);
  EXPECT_LT(e.size(), 500u);
  EXPECT_EQ(e.find("\xC3'"), std::string::npos);  // no lead byte without its continuation
  EXPECT_NE(e.find("\xC3\xA9... (200012 bytes)'"), std::string::npos) << e.substr(e.size() - 60);
}

TEST_F(request_test, errors_without_any_control_plug_in_and_keys_beginning_with_an_underscore) {
  int bare = hub("$bare");
  request(bare, "ON x SET 1");
  EXPECT_EQ(error(bare), "Elmora error. No Control plug-ins registered.  command: 'ON x SET 1'\n");
  request(bare, "ON _x SET 1");
  EXPECT_EQ(error(bare), "");
  request(bare, "ON");  // an empty field command
  EXPECT_EQ(error(bare), "Elmora error. No Control plug-ins registered.  command: 'ON'\n");
}

TEST_F(request_test, remap_applies_a_request_to_the_aliased_fields_too) {
  set_param(show, "map", "alias:score:float::::Alias\nboth:title:text::::T\nboth:score:x\n"
                         "hidden:_gone:x\n");
  request(show, "ON alias SET 7");
  EXPECT_EQ(text_of("$show$score"), "7.00");
  EXPECT_EQ(error(show), "");
  request(show, "ON both SET 8");
  EXPECT_EQ(expand("1 {scene}*TREE*$show$title*GEOM*TEXT SET 8"), sent.at(0));
  EXPECT_EQ(text_of("$show$score"), "8.00");
  request(show, "ON hidden SET 1");  // a target beginning with "_" counts as found
  EXPECT_EQ(error(show), "");
  set_param(show, "map", "ghost:nothing:x\n");
  request(show, "ON ghost SET 1");
  EXPECT_NE(error(show).find("No plugin with field id: 'ghost'"), std::string::npos);
  request(show, "LIST");  // remap off: the real fields
  EXPECT_EQ(result(show).substr(0, 6), "title:");
  set_param(show, "remap", "1");
  request(show, "LIST");
  EXPECT_EQ(result(show), "ghost:nothing:x\n");
}

// LIST keeps its answer between requests; every change of the tables shows in the next one.
TEST_F(request_test, list_follows_every_change_of_the_fields) {
  const std::string title = "title:$title*GEOM*TEXT:text:::20:Title\n";
  const std::string score_line = expand("score:{score}*FUNCTION*Wexley*input:float:0:10000:256:score\n");
  request(show, "LIST");
  request(show, "LIST ");
  EXPECT_EQ(result(show), title + score_line);
  int p = probe("$show$probe");
  set_param(p, "descriptor", "added:#1*x:text::::");
  press(p, "create");
  request(show, "LIST");
  EXPECT_EQ(result(show), title + "added:#1*x:text::::\n" + score_line);
  press(p, "free");
  request(show, "LIST ");
  EXPECT_EQ(result(show), title + score_line);
  set_param(show, "entries", "other:$title*GEOM*TEXT:text:::65535:\n");
  request(show, "LIST");
  EXPECT_EQ(result(show), "other:$title*GEOM*TEXT:text:::65535:\n" + score_line);
  set_param(show, "map", "alias:score:x\n");
  set_param(show, "remap", "1");
  request(show, "LIST ");
  EXPECT_EQ(result(show), "alias:score:x\n");
  set_param(show, "map", "alias2:score:x\n");
  request(show, "LIST");
  EXPECT_EQ(result(show), "alias2:score:x\n");
  set_param(show, "remap", "0");
  request(show, "LIST ");
  EXPECT_EQ(result(show), "other:$title*GEOM*TEXT:text:::65535:\n" + score_line);
}

TEST_F(request_test, on_change_command_goes_before_the_value_is_read) {
  int p = probe("$show$probe");
  set_param(p, "descriptor", expand("cmd:{score}*FUNCTION*Wexley*input:float::::"));
  set_param(p, "on_change", expand("{score}*FUNCTION*Wexley*input SET 3"));
  press(p, "create");
  request(show, "ON cmd GET");
  EXPECT_EQ(sent, (std::vector<std::string>{expand("0 {score}*FUNCTION*Wexley*input SET 3"),
                                            expand("1 {score}*FUNCTION*Wexley*input GET")}));
  EXPECT_EQ(result(show), "3");
}

TEST_F(request_test, delivers_by_name_through_the_instance_or_geometry_dispatcher) {
  int p = probe("$show$probe");
  h.set_geometry(h.find_path("$show$probe"), "Text");
  set_param(p, "descriptor", "n:#1*x:text::::");
  set_param(p, "extra_text", "scroll_element_data");
  press(p, "create");
  request(show, "ON n SET <data/>");
  EXPECT_EQ(param(p, "calls"), "named scroll_element_data=<data/>\n");
  EXPECT_TRUE(sent.empty());
  request(show, "ON n GET");  // GET goes to the location
  EXPECT_EQ(sent.back(), "1 #1*x GET");

  set_param(p, "descriptor", "g:#1*x:text::::");
  set_param(p, "holder", "1");
  press(p, "create");
  request(show, "ON g SET 5");
  auto& received = inst(h.find_container(h.find_path("$show$probe"))->geometry).received;
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].first, 200402060);
  // A name as short as most are travels with the index's digest of the entry, a longer one
  // (above) is read from the entry: both reach the geometry.
  set_param(p, "descriptor", "gs:#1*x:text::::");
  set_param(p, "extra_text", "formatted");
  press(p, "create");
  request(show, "ON gs SET 6");
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].first, 200402060);
  EXPECT_EQ(error(show), "");

  set_param(p, "descriptor", "w:#1*x:text::::");
  set_param(p, "holder", "2");
  press(p, "create");
  testing::internal::CaptureStderr();
  request(show, "ON w SET 6");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Control plugin error.  Registered control_plugin reference is of wrong type\n");
  EXPECT_EQ(sent, std::vector<std::string>{"1 #1*x SET 6"});  // by host command instead
}

TEST_F(request_test, a_nested_rebind_is_reported_and_keeps_the_registry_whole) {
  set_param(show, "entries", expand("sfx:{score}*FUNCTION*Wexley*suffix:text::::\n"));
  request(show, "ON sfx SET %\\0score SET 2");
  EXPECT_EQ(log(),
            "Illegal reentry detected:  Entering free_entry is not legal while still in "
            "execute_on_command\n"
            "Illegal reentry detected:  Entering create_entry is not legal while still in "
            "execute_on_command\n");
  EXPECT_EQ(text_of("$show$score"), "2.00%");
  EXPECT_EQ(error(show), "");
  request(show, "LIST");
  EXPECT_EQ(result(show), expand("sfx:{score}*FUNCTION*Wexley*suffix:text:::64:\n"
                                 "score:{score}*FUNCTION*Wexley*input:float:0:10000:256:score\n"));
}

TEST_F(request_test, an_entry_freed_while_its_key_is_dispatched_is_skipped) {
  int first = probe("$show$p1");
  int second = probe("$show$p2");
  set_param(first, "descriptor", "x:" + ref(second) + "*free_on_change:text::::");
  press(first, "create");
  set_param(second, "descriptor", "x:" + ref(second) + "*note:text::::");
  press(second, "create");
  request(show, "ON x SET 1");
  EXPECT_EQ(sent, std::vector<std::string>{"1 " + ref(second) + "*free_on_change SET 1"});
  EXPECT_EQ(param(second, "calls"), "freed own entry\n");
  EXPECT_EQ(error(show), "");
}

TEST_F(request_test, queued_commands_run_after_the_request_and_cannot_loop_forever) {
  int p = probe("$show$probe");
  set_param(p, "queued", "ON score SET 9");
  press(p, "queue");
  set_param(p, "queued", "ON score GET");
  press(p, "queue");
  EXPECT_EQ(text_of("$show$score"), "1.00");  // nothing runs before the next request
  request(show, "ON score SET 3");
  EXPECT_EQ(text_of("$show$score"), "9.00");
  EXPECT_EQ(result(show), "9");  // the last queued command's result remains
  request(show, "ON score GET");
  EXPECT_EQ(result(show), "9");  // the queue was emptied

  // A command that queues itself again whenever it runs.
  set_param(show, "entries", "loop:" + ref(p) + "*trigger:text::::\n");
  set_param(p, "queued", "ON loop SET go");
  request(show, "ON loop SET go");
  EXPECT_EQ(log(), "Warning: queued commands dropped, they keep queueing each other (Elmora)\n");
  EXPECT_EQ(sent.size(), 1001u);
  request(show, "ON score GET");
  EXPECT_EQ(sent.size(), 1u);
}

// A control's refusal reaches `error` whichever controls share its key: one that takes the value
// and runs an action through the hub (Quillon), before or after it, and another that refuses
// too (both refusals are read).
TEST_F(request_test, a_control_refusal_reaches_error_whichever_controls_share_its_key) {
  for (const char* probe : {"PoolProbeHoardex", "PoolProbeKinvale", "PoolProbeSchemix"})
    load(probe);
  const std::string value = "home;KQ_9_Other=evil";
  const std::string tavish_refusal =
      "Tavish error. Value refused: it holds data-pool statement syntax.  Value: '" + value + "'\n";
  const std::string nessel_refusal =
      "Nessel error. Value refused: it holds data-pool statement syntax.  Value: '" + value + "'\n";
  const struct {
    const char* order;  // the controls under the key "team", in the order they register
    const char* action;
  } table[] = {{"TQ", "ON score SET 99"}, {"QT", "ON score SET 99"}, {"QTQ", "ON score SET 7"},
               {"TN", ""},                {"NQT", "ON score SET 99"}};
  int round = 0;
  for (const auto& r : table) {
    SCOPED_TRACE(r.order);
    std::string expected;
    for (const char* c = r.order; *c; ++c) {
      const std::string path = "$show$c" + std::to_string(round) + "_" + std::to_string(c - r.order);
      if (*c == 'Q') {
        const int quillon = function(path, "Quillon");
        set_param(quillon, "action_method", "1");
        set_param(quillon, "default_action", r.action);
        set_param(quillon, "field_id", "team");
      } else if (*c == 'T') {
        function(path, "Kinvale");
        set_param(function(path, "Tavish"), "field_id", "team");
        expected += tavish_refusal;
      } else {
        const int nessel = function(path, "Nessel");
        set_param(nessel, "kq_variable", "score");
        set_param(nessel, "field_id", "team");
        expected += nessel_refusal;
      }
    }
    request(show, "ON team SET first");
    EXPECT_EQ(error(show), "");
    request(show, "ON team SET " + value);
    EXPECT_EQ(error(show), expected);
    request(show, "ON team SET second");
    EXPECT_EQ(error(show), "");
    // The next round's key is its own.
    for (const char* c = r.order; *c; ++c)
      h.delete_container(h.find_path("$show$c" + std::to_string(round) + "_" +
                                     std::to_string(c - r.order)));
    ++round;
  }
  log();
}

TEST_F(request_test, a_hub_deleted_by_its_own_request_finishes_the_request_first) {
  int p = probe("$show$probe");
  set_param(show, "entries", "kill:" + ref(p) + "*delete_hub:text::::\n");
  request(show, "ON kill SET now\\0score SET 4");  // ASan reports any use after the delete
  EXPECT_EQ(h.find_container(h.find_path("$show"))->functions.size(), 0u);
  EXPECT_EQ(text_of("$show$score"), "4.00");
}

TEST_F(request_test, error_stays_within_its_buffer) {
  std::string key(70000, 'k');
  h.set_parameter(inst(show), "in", "ON " + key + " SET 1", true);  // cut to 65536 by the host
  std::string e = error(show);
  EXPECT_LT(e.size(), 1000u);  // the key is quoted cut to a readable length
  EXPECT_EQ(e.substr(0, 40), "Elmora error. Invoking command on invali");
  EXPECT_NE(e.find("kkk... (65533 bytes)"), std::string::npos) << e;
}

TEST_F(request_test, first_request_makes_the_control_plug_ins_on_the_hub_container_register) {
  int top = hub("$top");
  int w = wexley("$top$c");
  set_param(w, "field_id", "late");
  int inner = hub("$top$c");  // came after the control plug-in
  log();
  request(inner, "ON late GET");
  EXPECT_EQ(sent.at(0), "1 " + ref(h.find_path("$top$c")) + "*FUNCTION*Wexley*field_id SET late");
  EXPECT_EQ(result(inner), "1.0");
  EXPECT_EQ(error(inner), "");
  request(top, "ON late GET");  // the inner hub has no namespace: the walk stops there
  EXPECT_EQ(error(top), "Elmora error. No Control plug-ins registered.  command: 'ON late GET'\n");
}

}  // namespace
}  // namespace elmora_testing
