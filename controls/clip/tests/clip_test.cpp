/*
 * Runs each clip-control check for both Evander and Lindor through a value-parameterized suite.
 * Stub Plakko and Marnoway plug-ins each just keep one string parameter. The tests check that
 * neither control registers parameters of its own. They check that the field points at Plakko's
 * ClipURI on a container carrying both players and at Marnoway's clipFile otherwise. They also
 * check that the hub writes the set clip into that parameter alone.
 */
#include "controls/clip/clip_control.h"

#include "control_plugin_test.h"

namespace {

using zelhost::param_kind;

// The clip players, stubs that keep the clip they are given.
class clip_test : public zelhost::testing::control_plugin_test,
                  public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    control_plugin_test::SetUp();
    h.declare_stub("Plakko", 2, {stub_parameter(param_kind::string, "ClipURI")});
    h.declare_stub("Marnoway", 2, {stub_parameter(param_kind::string, "clipFile")});
    hub = function("$show", "Elmora");
  }
  int hub = -1;
};

TEST_F(clip_test, register_no_parameters_of_their_own) {
  expect_control_registration(
      "Evander", "Binds control of an avi played by Plakko or Marnoway to a Elmora.", "", {});
  expect_control_registration("Lindor", "Binds control of an avi played by Marnoway to a Elmora.",
                              "", {});
}

TEST_P(clip_test, the_field_is_plakkos_clip_when_the_container_carries_plakko) {
  function("$show$both", "Marnoway");
  function("$show$both", "Plakko");
  set_param(function("$show$both", GetParam()), "field_id", "a");
  function("$show$marnoway", "Marnoway");
  set_param(function("$show$marnoway", GetParam()), "field_id", "b");
  EXPECT_EQ(request(hub, "LIST"),
            "a:" + ref("$show$both") + "*FUNCTION*Plakko*ClipURI:avi:::256:both\n" +
                "b:" + ref("$show$marnoway") + "*FUNCTION*Marnoway*clipFile:avi:::256:marnoway\n");
  request(hub, "ON a SET intro.avi");
  request(hub, "ON b SET outro.avi");
  EXPECT_EQ(get("$show$both*FUNCTION*Plakko*ClipURI"), "intro.avi");
  // Marnoway on the same container stays empty, because the field points only at Plakko.
  EXPECT_EQ(get("$show$both*FUNCTION*Marnoway*clipFile"), "");
  EXPECT_EQ(get("$show$marnoway*FUNCTION*Marnoway*clipFile"), "outro.avi");
}

// Each TEST_P runs once per plug-in name, with GetParam() giving that name.
INSTANTIATE_TEST_SUITE_P(both_plugins, clip_test, ::testing::Values("Evander", "Lindor"));

}  // namespace
