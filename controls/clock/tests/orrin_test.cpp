/*
 * Tests the Orrin clock control end to end on a stage with an Elmora hub on $show. Orrin sits on
 * $show$clock, whose clock geometry shows the host's clock 2, and every request reaches it through
 * the hub as "ON clk ...". mark() and commands_since() capture the commands sent during one
 * request, while the clock's fields and the geometry's text show what reached the host.
 */
#include "controls/clock/clock_control.h"

#include "control_plugin_test.h"
#include "zelhost/stage.h"

namespace {

using zelhost::param_kind;
using zelhost::reg_kind;

// Orrin on $show$clock, whose clock geometry shows the host's clock 2, below a hub on $show.
class orrin_test : public zelhost::testing::control_plugin_test {
 protected:
  // The clock geometry is set on the container before Orrin is created there, and the field id
  // "clk" is the name that all the hub requests below use.
  void SetUp() override {
    control_plugin_test::SetUp();
    hub = function("$show", "Elmora");
    box = h.ensure_path("$show$clock");
    h.set_geometry(box, "Clock", {{"clock", "2"}});
    clock = zelhost::stage_store::get().clock_number(2);
    orrin = function("$show$clock", "Orrin");
    set_param(orrin, "field_id", "clk");
  }
  // The host's reference for clock 2, which is what Orrin reports as the generator and sends
  // generator commands to.
  std::string generator() { return ref(clock->id); }
  int hub = -1, box = -1, orrin = -1;
  zelhost::host_clock* clock = nullptr;
};

TEST_F(orrin_test, registers_exposure_action_input_and_refresh) {
  // Orrin adds two exposure flags, the action radio and the input string (64 wide, up to 65536
  // bytes), to the common registrations.
  expect_control_registration("Orrin", "Binds control of a clock to a Elmora.", "...\n",
                              {{"expose_limit", "Expose limit", param_kind::boolean, "0"},
                               {"expose_direction", "Expose direction", param_kind::boolean, "0"},
                               {"action", "Action", param_kind::radio, "0"},
                               {"input", "Input value", param_kind::string, "", 64, 65536}});
  const auto& regs = h.plugin("Orrin")->regs;
  EXPECT_EQ(h.plugin("Orrin")->find_param("action")->choices,
            (std::vector<std::string>{"Set", "Set & Start"}));
  // The refresh push button comes last and carries button id 1.
  ASSERT_EQ(regs.back().kind, reg_kind::push_button);
  EXPECT_EQ(regs.back().name, "refresh");
  EXPECT_EQ(regs.back().button_id, 1);
}

TEST_F(orrin_test, the_field_names_the_container_and_the_clocks_generator) {
  // The field is typed "clock" with size 256, which equals clock_text_size, and its extra part
  // names the generator, so the hub's list shows where commands go.
  EXPECT_EQ(request(hub, "LIST"), "clk:" + ref(box) + "*FUNCTION*Orrin*input:clock:::256:clock" +
                                      ":location=1/1, generator=" + generator() + "\n");
}

TEST_F(orrin_test, an_input_sends_each_clock_command_in_turn) {
  const size_t from = mark();
  // This value holds an empty piece, a piece with a leading blank and a trailing comma, and these
  // yield five commands in value order.
  request(hub, "ON clk SET *TIME SET 10,,*LIMIT SET 60, STOP,UPDATE_TEXT ready,START,");
  const std::vector<std::string> sent = commands_since(from);
  // 7 = the hub's SET + the generator lookup + 5 clock commands.
  ASSERT_EQ(sent.size(), 7u);  // the hub's own SET and the generator lookup first
  // " STOP" arrives trimmed, so it gets the usual single blank after the generator, and only the
  // text update goes to the box's clock geometry.
  EXPECT_EQ(std::vector<std::string>(sent.begin() + 2, sent.end()),
            (std::vector<std::string>{
                "0 " + generator() + "*TIME SET 10", "0 " + generator() + "*LIMIT SET 60",
                "0 " + generator() + " STOP", "0 " + ref(box) + "*GEOM*CLOCK*UPDATE_TEXT ready",
                "0 " + generator() + " START"}));
  EXPECT_EQ(clock->time, 10);
  EXPECT_EQ(clock->limit, 60);
  EXPECT_TRUE(clock->running);
  EXPECT_EQ(get("$show$clock*GEOM*text"), "ready");
}

TEST_F(orrin_test, reading_the_field_gives_the_clocks_state_as_commands) {
  clock->time = 10;
  clock->limit = 60;
  clock->direction = -1;
  // With the defaults only the time is exposed, and "Set" appends no START.
  EXPECT_EQ(request(hub, "ON clk GET"), "*TIME SET 10");
  set_param(orrin, "expose_limit", "1");
  set_param(orrin, "action", "1");
  // "Set & Start" appends START whatever the clock is doing, so setting this value also starts the
  // clock.
  EXPECT_EQ(request(hub, "ON clk GET"), "*TIME SET 10,*LIMIT SET 60,START");
  set_param(orrin, "expose_direction", "1");
  set_param(orrin, "action", "0");
  clock->running = true;  // whatever the clock does, "Set" never adds START
  EXPECT_EQ(request(hub, "ON clk GET"), "*TIME SET 10,*LIMIT SET 60,*DIRECTION SET -1");
  // A read also stores its value in the input parameter.
  EXPECT_EQ(param(orrin, "input"), "*TIME SET 10,*LIMIT SET 60,*DIRECTION SET -1");
}

TEST_F(orrin_test, a_value_read_from_one_clock_sets_another_the_same) {
  clock->time = 10;
  clock->limit = 60;
  set_param(orrin, "expose_limit", "1");
  set_param(orrin, "action", "1");
  // The read value is in the same command form that a SET takes, so it can be sent straight back.
  const std::string value = request(hub, "ON clk GET");
  clock->time = 0;
  clock->limit = 0;
  clock->running = false;
  request(hub, "ON clk SET " + value);
  EXPECT_EQ(clock->time, 10);
  EXPECT_EQ(clock->limit, 60);
  EXPECT_TRUE(clock->running);
}

// A value reaches the clock and nothing else: each piece must be a clock command, and an
// answer that names no clock is never used as a path.
TEST_F(orrin_test, refuses_a_value_that_is_not_clock_commands_whole_and_says_why) {
  // A time of 5 shows whether any piece of a refused value reached the clock.
  clock->time = 5;
  // The second and eleventh values mix an allowed piece with a refused one, and the whole value is
  // still refused, so even "*TIME SET 10" is never sent.
  for (const std::string value :
       {"DELETE,$Other*ACTIVE SET 0,#3 DELETE", "*TIME SET 10,DELETE", "*TIME SET 10 *ACTIVE",
        "*TIME SET nan", "*ACTIVE SET 0", "*TIME GET", "UPDATE_TEXT",
        "UPDATE_TEXT DELETE", "*TIME SET 1,UPDATE_TEXT SET 0", "UPDATE_TEXT DELETE\tnow",
        "UPDATE_TEXT \tDELETE"}) {
    SCOPED_TRACE(value);
    const size_t from = mark();
    request(hub, "ON clk SET " + value);
    // Only the hub's own SET into the input (prefix "1 ") is recorded, and no clock command
    // follows it.
    EXPECT_EQ(commands_since(from),
              std::vector<std::string>{"1 " + ref(box) + "*FUNCTION*Orrin*input SET " + value});
    EXPECT_EQ(param(hub, "error").rfind("Orrin error. Not a clock command: '", 0), 0u)
        << param(hub, "error");
    EXPECT_EQ(clock->time, 5);
  }
  // "1.5e1" is read as 15, and an accepted value leaves the hub's error empty again.
  request(hub, "ON clk SET *TIME SET 1.5e1,*DIRECTION SET -1, CONTINUE");
  EXPECT_EQ(param(hub, "error"), "");
  EXPECT_EQ(clock->time, 15);
  EXPECT_EQ(clock->direction, -1);

  // This container has no clock geometry, so looking up its generator cannot give a "#" reference.
  const int bare = h.ensure_path("$show$noclock");
  const int other = function("$show$noclock", "Orrin");
  set_param(other, "field_id", "none");
  const size_t from = mark();
  request(hub, "ON none SET START");
  // No command carries the host's error answer, which shows the answer was never used as a path.
  for (const auto& sent : commands_since(from)) EXPECT_EQ(sent.find("ERROR"), std::string::npos) << sent;
  // The refusal is reported with the value that was refused.
  EXPECT_EQ(param(hub, "error"), "Orrin error. The container shows no clock.  Value: 'START'\n");
  EXPECT_GE(bare, 0);
}

// What an operator types on a clock passes, each piece without the blanks around it; a text
// longer than the clock keeps is refused whole, never cut by the host in silence.
TEST_F(orrin_test, takes_ordinary_text_and_holds_a_text_to_what_the_clock_keeps) {
  // Mixed-case words such as "Reset" pass as text because the host's verbs are upper case.
  for (const std::string text : {"Reset", "Stop", "Show", "Set 2", "Add 2 min", "Clear", "Move"}) {
    SCOPED_TRACE(text);
    request(hub, "ON clk SET UPDATE_TEXT " + text);
    EXPECT_EQ(param(hub, "error"), "");
    EXPECT_EQ(get("$show$clock*GEOM*text"), text);
  }
  const size_t from = mark();
  // The leading blank of " START" is trimmed, so exactly one blank separates the generator from
  // START.
  request(hub, "ON clk SET *TIME SET 5, START");
  EXPECT_EQ(param(hub, "error"), "");
  EXPECT_EQ(commands_since(from).back(), "0 " + generator() + " START");
  EXPECT_TRUE(clock->running);

  // 256 bytes, exactly clock_text_size, passes whole.
  request(hub, "ON clk SET UPDATE_TEXT " + std::string(256, 'x'));
  EXPECT_EQ(param(hub, "error"), "");
  EXPECT_EQ(get("$show$clock*GEOM*text"), std::string(256, 'x'));
  const size_t before = mark();
  // 257 bytes refuses the whole value, so the "*TIME SET 7" in front of it is not sent either.
  request(hub, "ON clk SET *TIME SET 7,UPDATE_TEXT " + std::string(257, 'y'));
  EXPECT_EQ(commands_since(before).size(), 1u);  // the hub's SET alone
  EXPECT_EQ(param(hub, "error").rfind("Orrin error. Clock text of 257 bytes refused: a clock "
                                      "shows at most 256 bytes.  Value: '",
                                      0),
            0u)
      << param(hub, "error");
  // The refused text leaves the previous 256-byte text in place.
  EXPECT_EQ(get("$show$clock*GEOM*text"), std::string(256, 'x'));
}

}  // namespace
