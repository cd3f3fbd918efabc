// Script lines that build and drive the scene: instances, scenes, the object pool, fields and
// what they cost on deep trees.
#include "zelhost/script.h"

#include "script_fixture.h"
#include "zelhost/render.h"

#include <filesystem>
#include <fstream>

namespace {

class script_scene_test : public zelhost::testing::script_fixture {};

TEST_F(script_scene_test, instances_and_containers_leave_the_scene_as_the_host_removes_them) {
  ASSERT_TRUE(play("load Probe\nfunction $a Probe\nfunction $a Probe\nfunction $a$b Probe\n"
                   "expect-log probe: init\n"))
      << out.str();
  std::vector<int> two = h.find_container(h.find_path("$a"))->functions;
  ASSERT_EQ(two.size(), 2u);
  // The tree names each instance, so that a script can reach the second of two.
  ASSERT_TRUE(play("tree\n"));
  EXPECT_TRUE(has("a #" + std::to_string(h.find_path("$a")) + " [Probe #" +
                  std::to_string(two[0]) + "] [Probe #" + std::to_string(two[1]) + "]\n"))
      << out.str();

  ASSERT_TRUE(play("remove #" + std::to_string(two[1]) + "\nexpect-log probe: cleanup\n"
                   "set #" + std::to_string(two[0]) + "*count = 3\n"
                   "expect $a*FUNCTION*Probe*count = 3\nafter-load\n"
                   "expect-log probe: after load\nremove $a Probe\ndelete $a\n"
                   "expect-log probe: cleanup\n"))
      << out.str();
  EXPECT_EQ(h.find_path("$a"), -1);
  EXPECT_TRUE(h.scenes.at(h.current_scene).tops.empty());

  expect_failures("remove #" + std::to_string(two[0]) + "\ndelete $a\nremove $x Probe\n"
                  "after-load now\n",
                  {"no instance '#" + std::to_string(two[0]) + "'", "no container '$a'",
                   "no instance '$x Probe'", "usage: after-load"});
}

// An object designed in a scene of its own, saved into the pool and merged into the scene that
// plays, as the toggle loads its objects.
TEST_F(script_scene_test, a_container_saved_into_the_pool_merges_into_another_scene) {
  ASSERT_TRUE(play("scene Objects\nload Probe\nfunction $logo Probe\n"
                   "set $logo*FUNCTION*Probe*count = 42\nsave $logo MyDir/Logo\nscene Scene\n"
                   "container $holder\nsend $holder*GEOM SET GEOM*MyDir/Logo\n"
                   "expect $holder*GEOM*POOL_LOCATION = GEOM*MyDir/Logo\n"
                   "expect $holder$logo*FUNCTION*Probe*count = 42\ntree\n"))
      << out.str();
  EXPECT_TRUE(has("t.zs: 11 lines, 2 checks held\n")) << out.str();
  int objects = h.scene_named("Objects");
  ASSERT_GE(objects, 0);
  EXPECT_GE(h.find_path("$logo", objects), 0);
  // The tree of the current scene only, with the copy merged below the holder.
  EXPECT_TRUE(has("\n  merged GEOM*MyDir/Logo:\n    logo #")) << out.str();
  EXPECT_FALSE(has("logo #" + std::to_string(h.find_path("$logo", objects)) + " "))
      << out.str();
  EXPECT_EQ(h.find_path("$logo"), -1);

  expect_failures("save $nowhere X\nsave $holder\nscene\n"
                  "expect $holder$logo*FUNCTION*Probe*count = 41\n",
                  {"usage: save PATH LOCATION", "usage: save PATH LOCATION", "usage: scene NAME",
                   "expect failed"});
}

// The pool keeps a copy: changing or deleting the container saved leaves the object as it was.
TEST_F(script_scene_test, the_pool_keeps_the_object_as_it_was_saved) {
  ASSERT_TRUE(play("scene Objects\nload Probe\nfunction $logo$label Probe\n"
                   "set $logo$label*FUNCTION*Probe*count = 42\nsave $logo Logo\n"
                   "set $logo$label*FUNCTION*Probe*count = 7\ncontainer $logo$later\n"
                   "scene Scene\ncontainer $first\nsend $first*GEOM SET GEOM*Logo\n"
                   "expect $first$logo$label*FUNCTION*Probe*count = 42\n"
                   "scene Objects\ndelete $logo\nscene Scene\ncontainer $second\n"
                   "send $second*GEOM SET GEOM*Logo\n"
                   "expect $second$logo$label*FUNCTION*Probe*count = 42\n"))
      << out.str();
  EXPECT_EQ(h.find_path("$first$logo$later"), -1);
  EXPECT_EQ(h.find_path("$second$logo$later"), -1);
}

// Loading the scene again: each instance goes (children first) and starts anew with the values
// it had, on the same containers, objects merged below them are merged anew, then the after-load
// call.
TEST_F(script_scene_test, reload_starts_every_instance_anew_with_its_values) {
  ASSERT_TRUE(play("scene Objects\nload Probe\nfunction $logo Probe count=5\nsave $logo Logo\n"
                   "scene Scene\nfunction $a Probe count=1\nfunction $a$b Probe count=2\n"
                   "container $a$slot\nsend $a$slot*GEOM SET GEOM*Logo\n"
                   "set $a$b*FUNCTION*Probe*count = 3\n"
                   "set $a$slot$logo*FUNCTION*Probe*count = 6\n"))
      << out.str();
  const int b = h.find_path("$a$b");
  const int old = h.find_container(b)->functions.at(0);
  h.take_log();
  ASSERT_TRUE(play("reload\nexpect $a$b*FUNCTION*Probe*count = 3\n"
                   "expect $a$slot*GEOM*POOL_LOCATION = GEOM*Logo\n"
                   "expect $a$slot$logo*FUNCTION*Probe*count = 6\n"))
      << out.str();
  EXPECT_EQ(h.take_log(),
            "probe: cleanup\nprobe: cleanup\nprobe: cleanup\nprobe: init 1\nprobe: init 3\n"
            "probe: init 6\nprobe: after load\nprobe: after load\n");
  EXPECT_EQ(h.find_path("$a$b"), b) << "the tree stays";
  EXPECT_EQ(h.find_instance(old), nullptr);
  EXPECT_EQ(h.find_container(b)->functions.size(), 1u);
  expect_failures("reload now\n", {"usage: reload"});
}

// Probe logs the retrace counter each field once `secret` is set.
TEST_F(script_scene_test, fields_move_the_retrace_counter_and_the_directors_on) {
  ASSERT_TRUE(play("load Probe\nfunction $a Probe\nset $a*FUNCTION*Probe*secret = 1\n"
                   "send SCENE*STAGE*DIRECTOR*Default*EVENT ADD 2 TAG\n"
                   "send SCENE*STAGE*DIRECTOR*Default START\nfields 3\n"
                   "expect-log probe: retrace 3\nfields 22\n"
                   "expect SCENE*STAGE*DIRECTOR*Default*TIME = 0.5\n"
                   "expect-log probe: retrace 25\n"))
      << out.str();
  EXPECT_FALSE(play("fields 1\nexpect-log probe: retrace 27\n"));
  EXPECT_TRUE(has("expect-log failed: 'probe: retrace 27' not in 'probe: field\\nprobe: retrace "
                  "26\\n'"))
      << out.str();
}

// Paths that plug-ins of the suite send and the simulator only keeps: what is set reads back.
TEST_F(script_scene_test, commands_the_plugins_send_without_a_model_behind_are_kept) {
  ASSERT_TRUE(play("load Istrel\ngeometry $shape Istrel\nexpect $shape*EXPERT*BACKSIDE = 1\n"
                   "expect $shape*PROPERTIES = TRANSFORMATION GEOM EXPERT\n"
                   "set RENDERER*STAGE*DIRECTOR*Intro*KEY*$k1*CLIPNAME = open.avi\n"
                   "expect RENDERER*STAGE*DIRECTOR*Intro*KEY*$k1*CLIPNAME = open.avi\n"
                   "send 1 RENDERER*STAGE*DIRECTOR*Outro*AUDIO*16*KEY*$bell*CLIPNAME SET b.wav\n"
                   "expect SCENE*STAGE*DIRECTOR*Outro*AUDIO*16*KEY*$bell*CLIPNAME = b.wav\n"
                   "send -1 DEVICE*10*PARAMETER*Brackwith SET KQ_0=v;\n"
                   "expect DEVICE*10*PARAMETER*Brackwith = KQ_0=v;\n"
                   "expect SCENE*TRANSFORMATION*SCALING = 1 1 1\n"
                   "set SCENE*TRANSFORMATION*POSITION = 0 -10 0\n"
                   "expect RENDERER*TRANSFORMATION*POSITION = 0 -10 0\n"))
      << out.str();
  EXPECT_FALSE(has("host:")) << out.str();
  EXPECT_FALSE(play("expect RENDERER*STAGE*DIRECTOR*Intro*KEY*$k2*CLIPNAME = open.avi\n"
                    "send RENDERER*STAGE*DIRECTOR*Intro*KEY*k1*CLIPNAME SET x\n"));
  EXPECT_TRUE(has("t.zs:1: expect failed")) << out.str();
  EXPECT_TRUE(has("t.zs:2: command failed"));
}

// Each level of a path is looked up once, among the children of the level above.
TEST_F(script_scene_test, a_path_a_thousand_containers_deep_costs_a_step_a_level) {
  std::string path;
  for (int i = 0; i < 1000; ++i) path += "$c" + std::to_string(i % 7);
  ASSERT_TRUE(play("container " + path + "\ncontainer " + path + "\nsend " + path +
                   "*ACTIVE SET 0\nexpect " + path + "*ACTIVE = 0\nload Probe\nfunction " + path +
                   " Probe\ndelete $c0\n"))
      << out.str();
  EXPECT_TRUE(h.containers.empty());
}

// A plug-in file is loaded from the plug-in folder only, whoever names it.
TEST_F(script_scene_test, plugin_names_that_leave_the_plugin_folder_are_refused) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(::testing::TempDir()) / "zel_plugin_names";
  fs::remove_all(root);
  fs::create_directories(root / "plugins");
  fs::copy_file(fs::path(ZEL_PLUGIN_DIR) / "Probe.tkp", root / "Outside.tkp");
  h.plugin_dir = (root / "plugins").string();
  EXPECT_FALSE(play("load ../Outside\nload plugins/../../Outside\nload ..\\\\Outside\n"
                    "container $a\nsend $a*GEOM SET BUILT_IN*GEOM*../Outside\n"
                    "function $a ../Outside\n"));
  for (int line : {1, 2, 3})
    EXPECT_TRUE(has("t.zs:" + std::to_string(line) + ": cannot load plug-in")) << out.str();
  EXPECT_TRUE(has("t.zs:5: command failed"));
  EXPECT_TRUE(has("t.zs:6: cannot add plug-in '../Outside'"));
  EXPECT_EQ(h.plugin("Outside"), nullptr);
  EXPECT_NE(h.log.find("host: refused plug-in name '../Outside'"), std::string::npos) << h.log;
  fs::remove_all(root);
}

TEST_F(script_scene_test, an_instance_starts_with_the_parameters_its_line_gives) {
  EXPECT_TRUE(play("load Probe\nfunction $a Probe count=12 label=two\\twords\n"
                   "expect $a*FUNCTION*Probe*count = 12\n"
                   "expect $a*FUNCTION*Probe*label = two\\twords\n"
                   "expect-log probe: init 12\n"))
      << out.str();
  EXPECT_FALSE(play("function $b Probe count\n"));
  EXPECT_TRUE(has("t.zs:1: bad setting 'count'")) << out.str();
  EXPECT_EQ(h.find_path("$b"), -1);
}

// A parameter the plug-in does not have, or a value that is not of its kind, would otherwise
// leave the instance with its default unnoticed.
TEST_F(script_scene_test, an_instance_line_refuses_unknown_parameters_and_values_of_other_kinds) {
  expect_failures("function $a Probe cuont=3\n"
                  "function $a Probe count=abc\n"
                  "function $a Probe ratio=1.5x\n"
                  "function $a Probe mode=3\n"
                  "function $a Probe ping=1\n"
                  "geometry $g Rectangle width=wide\n",
                  {"Probe has no parameter 'cuont'", "'abc' is no int value for count",
                   "'1.5x' is no float value for ratio", "'3' is no radio value for mode",
                   "Probe has no parameter 'ping'", "'wide' is no float value for width"});
  EXPECT_TRUE(h.find_container(h.find_path("$a"))->functions.empty());
  EXPECT_TRUE(play("function $a Probe count=-3 ratio=0.25 mode=0 flag=true label=abc\n"
                   "expect $a*FUNCTION*Probe*ratio = 0.25\n"))
      << out.str();
}

// A script plays in its own folder, so that the files it names are found from anywhere; and a
// picture goes only into a folder that is there.
TEST_F(script_scene_test, a_script_plays_in_its_folder_and_renders_only_into_existing_ones) {
  namespace fs = std::filesystem;
  fs::path root = fs::absolute(fs::path(::testing::TempDir()) / "zel_script_folder");
  fs::remove_all(root);
  fs::create_directories(root / "scripts");
  {
    std::ofstream(root / "scripts" / "draw.zs")
        << "render 8 8 here.png\nrender 8 8 missing/deeper/there.png\n";
  }
  fs::path started = fs::current_path();
  zelhost::script_player player(out);
  EXPECT_FALSE(player.play_file((root / "scripts" / "draw.zs").string()));
  EXPECT_EQ(fs::current_path(), started);
  if (zelhost::rendering_available()) {
    EXPECT_TRUE(fs::exists(root / "scripts" / "here.png")) << out.str();
    EXPECT_TRUE(has("draw.zs:2: cannot render into missing/deeper/there.png: no folder "
                    "missing/deeper"))
        << out.str();
    EXPECT_FALSE(fs::exists(root / "scripts" / "missing"));
  }
  out.str("");
  EXPECT_FALSE(player.play_file((root / "scripts").string()));
  EXPECT_TRUE(has("scripts: cannot play a folder as a script")) << out.str();
  fs::remove_all(root);
}

// A script file's scene is taken down at its end as the renderer does, and what the clean-ups
// do there is that script's: faults fail it, at "NAME: end", and -v shows their log lines.
TEST_F(script_scene_test, a_script_file_ends_by_taking_its_scene_down) {
  namespace fs = std::filesystem;
  fs::path root = fs::absolute(fs::path(::testing::TempDir()) / "zel_take_down");
  fs::remove_all(root);
  fs::create_directories(root);
  const std::string faulty = (root / "faulty.zs").string(), clean = (root / "clean.zs").string();
  std::ofstream(faulty) << "load Probe\nfunction $a Probe label=cleanup\\sthrows\n"
                           "function $a$b Probe label=cleanup\\smisuses\n"
                           "stub Kept function\nscene Other\nfunction $c Kept\n";
  std::ofstream(clean) << "load Probe\nfunction $a Probe\nexpect $a*FUNCTION*Probe*count = 7\n";
  zelhost::script_player player(out);
  player.set_verbose(true);
  EXPECT_FALSE(player.play_file(faulty));
  EXPECT_TRUE(has(faulty + ": end: host: exception escaped PLUGIN_CLEANUP_FUNCTION of Probe: "
                           "cleanup on purpose\n"))
      << out.str();
  EXPECT_TRUE(has(faulty + ": end: host: tkSendGuiParameterShow outside PLUGIN_GUI_STATUS (in "
                           "PLUGIN_CLEANUP_FUNCTION of Probe)\n"))
      << out.str();
  EXPECT_TRUE(has(faulty + ": end: log probe: cleanup\n")) << out.str();
  EXPECT_TRUE(has(faulty + ": 6 lines, 0 checks held, the scene's take-down failed\n"))
      << out.str();
  EXPECT_TRUE(h.containers.empty());
  EXPECT_TRUE(h.instances.empty());
  EXPECT_TRUE(h.faults.texts().empty());

  h.reset();
  out.str("");
  zelhost::script_player again(out);
  again.set_verbose(true);
  EXPECT_TRUE(again.play_file(clean)) << out.str();
  EXPECT_TRUE(has(clean + ": end: log probe: cleanup\n")) << out.str();
  EXPECT_TRUE(has(clean + ": 3 lines, 1 checks held\n")) << out.str();
  fs::remove_all(root);
}

// After a reset the host gives the ids a fresh host gives, so that a script that names ids
// plays the same behind any other.
TEST_F(script_scene_test, each_script_starts_with_the_ids_of_a_fresh_host) {
  const std::string script = "load Probe\nfunction $a$b Probe\ntext $a$t x\nstub S function\n"
                             "scene Other\nfunction $c S\nscene Scene\ntree\n";
  ASSERT_TRUE(play(script)) << out.str();
  const std::string first = out.str();
  h.reset();
  ASSERT_TRUE(play(script)) << out.str();
  EXPECT_EQ(out.str(), first);
  EXPECT_TRUE(has("a #2\n")) << out.str();
}

// A copy of a pool object starts each container's geometry before its functions, as the host
// loads a scene: a function that reaches for its container's geometry as it starts finds it.
TEST_F(script_scene_test, a_merged_copy_starts_each_geometry_before_the_functions) {
  EXPECT_TRUE(play("scene Objects\ntext $line Hi\nfunction $line Probe label=own\\sgeometry\n"
                   "expect-log probe: own geometry 1\nsave $line lib/line\nscene Scene\n"
                   "container $holder\nsend $holder*GEOM SET GEOM*lib/line\n"
                   "expect-log probe: own geometry 1\nreload\nexpect-log probe: own geometry 1\n"))
      << out.str();
}

}  // namespace
