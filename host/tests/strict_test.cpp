// The simulator lets no plug-in fault by that the renderer would not: each fails the script
// line that caused it, named with the plug-in and the entry point.
#include "script_fixture.h"

namespace {

// A fixture with nothing of its own; the tests use play, has and out from script_fixture.
class strict_test : public zelhost::testing::script_fixture {};

// One script, and the text its failing line must print; each case checks both that the script
// fails and that the output holds this text.
struct fault_case {
  const char* script;
  const char* failure;  // what the last line prints
};

// Each BlunderN makes one registration mistake in its PLUGIN_INIT, so the load line itself fails,
// and the message names the plug-in, the entry point and the parameter, for example a default of
// 11 against a range of 0 to 10.
TEST_F(strict_test, registration_mistakes_fail_the_load) {
  const fault_case cases[] = {
      {"load Blunder1", "t.zs:1: host: PLUGIN_INIT of Blunder1: default 11 of 'level' outside "
                        "its range 0 to 10"},
      {"load Blunder2", "t.zs:1: host: PLUGIN_INIT of Blunder2: default -0.5 of 'ratio' outside "
                        "its range 0 to 1"},
      {"load Blunder3", "t.zs:1: host: PLUGIN_INIT of Blunder3: 'mistake' registered twice"},
      {"load Blunder4", "t.zs:1: host: PLUGIN_INIT of Blunder4: 'go' registered twice"},
      {"load Blunder5", "t.zs:1: host: PLUGIN_INIT of Blunder5: tkHideParameter with no "
                        "parameter or push button just before it"},
      {"load Blunder6", "t.zs:1: host: PLUGIN_INIT of Blunder6: default 2 of 'pick' is none of "
                        "its 2 choices"},
  };
  // The script goes into the failure message as context when it unexpectedly passes, and the whole
  // output goes in when the expected text is missing.
  for (const auto& c : cases) {
    EXPECT_FALSE(play(c.script)) << c.script;
    EXPECT_TRUE(has(c.failure)) << out.str();
  }
}

// Blunder makes the mistake its `mistake` parameter names as soon as that is set.
TEST_F(strict_test, host_calls_out_of_place_and_escaping_exceptions_fail_the_line) {
  const std::string setup = "load Blunder\nfunction $a Blunder\n";
  // Each message names the host call and the entry point it came from. Case 8 ends right after the
  // plug-in name with a newline, which tells an exception with no text apart from case 7. Case 10
  // also expects the summary: 6 lines played, and only the set line fails.
  const fault_case cases[] = {
      {"set $a*FUNCTION*Blunder*mistake = 1",
       "t.zs:3: host: tkRegisterParameterInt outside PLUGIN_INIT (in PLUGIN_CHANGED_CALLBACK of "
       "Blunder)"},
      {"set $a*FUNCTION*Blunder*mistake = 2",
       "t.zs:3: host: tkSendGuiParameterShow outside PLUGIN_GUI_STATUS (in "
       "PLUGIN_CHANGED_CALLBACK of Blunder)"},
      {"set $a*FUNCTION*Blunder*mistake = 3",
       "t.zs:3: host: tkNewGeom outside PLUGIN_NEW_GEOM (in PLUGIN_CHANGED_CALLBACK of Blunder)"},
      {"set $a*FUNCTION*Blunder*mistake = 4", "t.zs:3: host: tkNewMesh outside PLUGIN_NEW_GEOM"},
      {"set $a*FUNCTION*Blunder*mistake = 5", "t.zs:3: host: tkVertex outside PLUGIN_NEW_GEOM"},
      {"set $a*FUNCTION*Blunder*mistake = 6",
       "t.zs:3: host: _api__get_objectid_local with type name 'MATERIAL' for code 3, which is "
       "'TRANSFORMATION*POSITION' (in PLUGIN_CHANGED_CALLBACK of Blunder)"},
      {"set $a*FUNCTION*Blunder*mistake = 7",
       "t.zs:3: host: exception escaped PLUGIN_CHANGED_CALLBACK of Blunder: blunder on purpose"},
      {"set $a*FUNCTION*Blunder*mistake = 8",
       "t.zs:3: host: exception escaped PLUGIN_CHANGED_CALLBACK of Blunder\n"},
      {"set $a*FUNCTION*Blunder*mistake = 9\ngui-status $a Blunder",
       "t.zs:4: host: tkSendGuiParameterShow in PLUGIN_GUI_STATUS of Blunder for 'nothing', "
       "which it did not register"},
      // Not carried out either: the container stays active.
      {"set $a*FUNCTION*Blunder*mistake = 10\nexpect $a*ACTIVE = 1\n"
       "expect-command 1 $a*ACTIVE SET 0\\n0 $a*ACTIVE SET 1\\t\nfields 1",
       "t.zs:3: host: host command with a control character from PLUGIN_CHANGED_CALLBACK of "
       "Blunder: '1 $a*ACTIVE SET 0\\x0a0 $a*ACTIVE SET 1\\x09'\nt.zs: 6 lines, 2 checks held, 1 line failed\n"},
  };
  // Each case plays the setup again after reset, so the mistake chosen in one case does not carry
  // over into the next.
  for (const auto& c : cases) {
    h.reset();
    EXPECT_FALSE(play(setup + c.script)) << c.script;
    EXPECT_TRUE(has(c.failure)) << out.str();
  }
  // Without a mistake the same lines pass.
  h.reset();
  // With mistake 0 no mistake is made, so the same setup, set and gui-status lines pass, and the
  // GUI call shows `mistake`.
  EXPECT_TRUE(play(setup + "set $a*FUNCTION*Blunder*mistake = 0\ngui-status $a Blunder\n"
                           "expect-gui-call show mistake 1\n"))
      << out.str();
}

}  // namespace
