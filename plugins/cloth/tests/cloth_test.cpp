/*
 * Tests the cloth plug-in as the host runs it. The fixture loads the plug-in and attaches it as
 * the geometry of the container `$flag`. Each test sets parameters through message paths, renders
 * whole fields, and then checks one of three things: the bounding box the plug-in wrote back to
 * its container, the registration record, or pixels drawn with OpenGL. A parameter takes effect in
 * the next rendered field, so every test sets its parameters first and renders afterwards.
 */
#include "plugins/cloth/cloth.h"

#include "host_test.h"
#include "zelhost/render.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

using zelhost::param_kind;
using zelhost::reg_kind;

class cloth_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    // `id` holds what `set_geometry` returns; a negative value fails the setup below, so every
    // test body starts with the plug-in attached to `$flag`.
    id = [&] {
      load("Cloth");
      return h.set_geometry(container("$flag"), "Cloth");
    }();
    ASSERT_GE(id, 0);
  }
  // Parameter paths name the container, its geometry and the parameter's registered name, for
  // example `$flag*GEOM*Speed`.
  void param(const std::string& name, const std::string& value) {
    set("$flag*GEOM*" + name, value);
  }
  // Moves the container and rebuilds the sheet there.
  void place(float x, float y) {
    flag().position[0] = x;
    flag().position[1] = y;
    // Pressing the registered `init` button is what rebuilds the sheet at the new place: moving
    // the container alone leaves the free nodes where they hung in the scene.
    send("0 $flag*GEOM*init INVOKE");
  }
  zelhost::container& flag() { return *h.find_container(h.find_path("$flag")); }
  // The box the plug-in set on its container: low x, y, z, high x, y, z.
  std::array<float, 6> box() {
    std::array<float, 6> b{};
    _api__container_get_bounding_box(h.find_path("$flag"), &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    return b;
  }
  bool called(const std::string& text) {
    // Matches the whole text of one recorded host call, arguments included.
    std::vector<std::string> c = calls();
    return std::find(c.begin(), c.end(), text) != c.end();
  }
  int id = -1;
};

TEST_F(cloth_test, registers_the_button_the_parameters_and_the_block_size) {
  zelhost::plugin_file* p = h.plugin("Cloth");
  EXPECT_EQ(p->type, 0);
  EXPECT_FALSE(p->folder_registered);
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].first, "Cloth");
  EXPECT_NE(p->info_texts[0].second.find("Cloth simulation - A simulation of an elastic vertex system."),
            std::string::npos);
  EXPECT_EQ(p->use_lod, 0);
  // The size the plug-in reports must equal its own block struct, so the host and the plug-in
  // agree on the block's layout.
  EXPECT_EQ(p->total_size, static_cast<int>(sizeof(cloth::cloth_block)));
  ASSERT_EQ(p->regs.size(), 19u);
  EXPECT_EQ(p->regs[0].kind, reg_kind::push_button);
  EXPECT_EQ(p->regs[0].name, "init");
  EXPECT_EQ(p->regs[0].label, "reinitialize");
  EXPECT_EQ(p->regs[0].button_id, 1);
  const struct {
    const char* name;
    const char* label;
    param_kind kind;
    float def, min, max;
  } table[] = {
      {"elastic", "Elastic", param_kind::floating, 50, 0.1f, 1000},
      {"dampingFct", "dampingFct", param_kind::floating, 35, 1, 10000},
      {"pause", "pause", param_kind::boolean, 0, 0, 0},
      {"TesselateU", "Tesselation direction U", param_kind::integer, 10, 2, 50},
      {"TesselateV", "Tesselation direction V", param_kind::integer, 10, 2, 50},
      {"Speed", "Speed", param_kind::floating, 1, 0, 5},
      {"windx", "WindX", param_kind::floating, 0, -5, 5},
      {"windy", "WindY", param_kind::floating, 0, -5, 5},
      {"windz", "WindZ", param_kind::floating, 0, -5, 5},
      {"turbSpeed", "TurbulenceSpeed", param_kind::floating, 8, 0, 50},
      {"turbFact", "TurbulenceFactor", param_kind::floating, 0.2f, 0, 10},
      {"gravx", "GravityX", param_kind::floating, 0, -100, 100},
      {"gravy", "GravityY", param_kind::floating, -9.81f, -100, 100},
      {"gravz", "GravityZ", param_kind::floating, 0, -100, 100},
      {"UScale", "Scaling u(width)", param_kind::floating, 100, 1, 5000},
      {"Vanter", "Scaling v(height)", param_kind::floating, 100, 1, 5000},
      {"RenderNorm", "Draw normals", param_kind::boolean, 0, 0, 0},
      {"RenderForce", "Draw force", param_kind::boolean, 0, 0, 0},
  };
  // `regs[0]` is the button, so parameter `i` sits at `regs[i + 1]`. Its index counts from 0 and
  // its offset advances by one `zel_slot_size` per parameter.
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& r = p->regs[i + 1];
    const auto& t = table[i];
    SCOPED_TRACE(t.name);
    EXPECT_EQ(r.name, t.name);
    EXPECT_EQ(r.label, t.label);
    EXPECT_EQ(r.type, t.kind);
    EXPECT_EQ(r.index, static_cast<int>(i));
    EXPECT_EQ(r.offset, static_cast<int>(i) * zel_slot_size);
    if (t.kind == param_kind::floating) {
      EXPECT_EQ(r.float_default, t.def);
      EXPECT_EQ(r.float_min, t.min);
      EXPECT_EQ(r.float_max, t.max);
    } else {
      // Boolean and integer parameters are checked through the int fields, with the table's floats
      // truncated; the booleans register 0 for their default, minimum and maximum.
      EXPECT_EQ(r.int_default, static_cast<int>(t.def));
      EXPECT_EQ(r.int_min, static_cast<int>(t.min));
      EXPECT_EQ(r.int_max, static_cast<int>(t.max));
    }
  }
}

TEST_F(cloth_test, creation_sets_up_two_sided_drawing_and_a_default_box) {
  const int c = h.find_path("$flag");
  int expert = -1;
  ASSERT_TRUE(_api__container_get_expert(c, &expert));
  int backside = 0, two_sided = 0;
  _api__get_expert_backside(expert, &backside);
  _api__get_expert_twosided_lighting(expert, &two_sided);
  EXPECT_EQ(backside, 1);
  EXPECT_EQ(two_sided, 1);
  // Before any field is rendered the box is the plug-in's default of ±100 on every axis.
  EXPECT_EQ(box(), (std::array<float, 6>{-100, -100, -100, 100, 100, 100}));
}

TEST_F(cloth_test, the_sheet_hangs_in_its_container_and_sags_under_gravity) {
  // With the container at x 40, the pinned edge still reads near 0, because the box is kept in the
  // container's own space.
  place(40, 0);
  h.render_fields(1);
  std::array<float, 6> b = box();
  EXPECT_NEAR(b[0], 0, 1e-4);  // the pinned edge, in the container's own space
  EXPECT_NEAR(b[3], 100, 0.01);
  EXPECT_LT(b[1], 0);  // the free corner at the bottom has dropped
  EXPECT_NEAR(b[4], 100, 1e-3);
  h.render_fields(20);
  // Twenty more fields let the free corner sink below where it was after one.
  EXPECT_LT(box()[1], b[1]);
  EXPECT_TRUE(called("_api__scene_redraw()"));
}

TEST_F(cloth_test, speed_0_freezes_the_sheet_while_the_pinned_edge_follows_the_container) {
  param("Speed", "0");
  h.render_fields(3);
  // At Speed 0 a field runs no steps, so the box is the flat rest grid: 100 by 100 in x and y,
  // with no depth.
  EXPECT_EQ(box(), (std::array<float, 6>{0, 0, 0, 100, 100, 0}));
  flag().position[0] = 50;  // the free nodes stay where they hung in the scene
  h.render_fields(1);
  std::array<float, 6> b = box();
  EXPECT_NEAR(b[0], 100.0f / 9 - 50, 1e-4);
  EXPECT_NEAR(b[3], 50, 1e-4);
}

TEST_F(cloth_test, pause_keeps_every_node_but_the_pinned_ones_in_place) {
  param("pause", "1");
  param("windz", "5");
  h.render_fields(5);
  // Pause holds the free nodes even under wind, so the box stays exactly the rest grid.
  EXPECT_EQ(box(), (std::array<float, 6>{0, 0, 0, 100, 100, 0}));
}

TEST_F(cloth_test, a_torn_sheet_starts_again_from_its_rest_shape_in_that_field) {
  h.render_fields(10);
  ASSERT_LT(box()[1], 0);
  // The pinned edge leaps away at the end of the field; in the next field's first step every
  // spring to it tears.
  flag().position[0] = 100000;
  // In this field the pinned edge follows the container while the free nodes stay behind, which
  // stretches the box by about 100000.
  h.render_fields(1);
  ASSERT_LT(box()[0], -99000);
  h.render_fields(1);
  // In the next field the torn sheet is rebuilt. Exact equality with the rest edges at y 0 and 100
  // shows that no sag is left once that field ends.
  std::array<float, 6> b = box();
  EXPECT_NEAR(b[0], 0, 0.01);
  EXPECT_NEAR(b[3], 100, 0.01);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[4], 100);
}

TEST_F(cloth_test, grid_parameters_and_the_button_rebuild_the_sheet) {
  param("Speed", "0");
  h.render_fields(1);
  // `UScale` and `Vanter` set the sheet's width and height. Changing either rebuilds the grid,
  // which shows at Speed 0 as a 200 by 50 box.
  param("UScale", "200");
  param("Vanter", "50");
  h.render_fields(1);
  EXPECT_EQ(box(), (std::array<float, 6>{0, 0, 0, 200, 50, 0}));

  param("Speed", "1");
  h.render_fields(5);
  ASSERT_LT(box()[1], 0);
  // The button gives back the rest shape at the current sizes even after the sheet has sagged.
  send("0 $flag*GEOM*init INVOKE");
  param("Speed", "0");
  h.render_fields(1);
  EXPECT_EQ(box(), (std::array<float, 6>{0, 0, 0, 200, 50, 0}));
}

TEST_F(cloth_test, grid_sizes_outside_the_range_do_no_harm) {
  // Sizes of 0, -3 and 100000 are clamped into the grid's range. Afterwards the sheet is still no
  // wider than its default of 100, and no error reached the GUI.
  for (const char* size : {"0", "-3", "100000"}) {
    param("TesselateU", size);
    param("TesselateV", size);
    h.render_fields(1);
  }
  EXPECT_LE(box()[3], 100.01f);
  EXPECT_TRUE(h.gui_errors.empty());
}

TEST_F(cloth_test, the_box_after_fields_of_wind_in_a_turned_container_is_pinned) {
  // Recorded once from the simulation as first built; 24 steps keep the turbulence phases
  // below a full turn.
  flag().rotation[2] = 30;
  flag().position[0] = 25;
  place(25, -10);
  param("windx", "3");
  param("windz", "-2");
  param("turbFact", "2");
  param("Speed", "2");
  h.render_fields(1);
  const std::array<float, 6> first = box();
  h.render_fields(1);
  const std::array<float, 6> second = box();
  // `%a` prints each float's bits exactly, so any change to the order or kind of the simulation's
  // arithmetic changes this text.
  char text[200];
  std::snprintf(text, sizeof text, "%a %a %a %a %a %a | %a %a %a %a %a %a", first[0], first[1],
                first[2], first[3], first[4], first[5], second[0], second[1], second[2],
                second[3], second[4], second[5]);
  EXPECT_EQ(std::string(text),
            "-0x1.5a69p+5 0x1.9p+4 -0x1.535cb2p+1 0x1.21463cp+7 0x1.220646p+6 0x1.6c8068p+0 | "
            "-0x1.5a69p+5 0x1.9p+4 -0x1.30f338p+3 0x1.1e3d86p+7 0x1.12101ep+6 0x1.bdb3f8p+1");
}

// The colour checks compare the red, green and blue bytes exactly, with no tolerance.
bool white(const unsigned char* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }
bool green(const unsigned char* p) { return p[0] == 0 && p[1] == 255 && p[2] == 0; }
bool black(const unsigned char* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

TEST_F(cloth_test, draws_the_sheet_where_it_hangs) {
  place(-50, -50);
  param("Speed", "0");
  // One field places the pinned edge and the container. Speed 0 keeps the sheet flat, so its drawn
  // outline is the rest square.
  h.render_fields(1);
  // 200 x 200 pixels, scene origin in the middle, y up: the sheet covers pixels 50 to 150.
  zelhost::picture pic = zelhost::render_opengl(200, 200);
  EXPECT_TRUE(white(pic.pixel(100, 100)));
  EXPECT_TRUE(white(pic.pixel(55, 145)));
  EXPECT_TRUE(white(pic.pixel(145, 55)));
  EXPECT_TRUE(black(pic.pixel(45, 100)));
  EXPECT_TRUE(black(pic.pixel(155, 100)));
  EXPECT_TRUE(black(pic.pixel(100, 20)));
}

TEST_F(cloth_test, draw_force_shows_only_the_stress_colours) {
  place(-50, -50);
  param("Speed", "0");
  param("RenderForce", "1");
  h.render_fields(1);
  // With force drawing on, every node is coloured by its stress, and at rest that colour is pure
  // green.
  zelhost::picture pic = zelhost::render_opengl(200, 200);
  EXPECT_TRUE(green(pic.pixel(100, 100)));  // no stretch anywhere at rest
  EXPECT_TRUE(black(pic.pixel(20, 20)));
}

TEST_F(cloth_test, the_sheet_is_drawn_with_the_container_turned) {
  flag().rotation[2] = 90;  // about z: the sheet now reaches out along -x
  place(0, 0);
  param("Speed", "0");
  h.render_fields(1);
  zelhost::picture pic = zelhost::render_opengl(300, 300);
  EXPECT_TRUE(white(pic.pixel(100, 100)));  // scene (-50, 50)
  EXPECT_TRUE(black(pic.pixel(200, 100)));  // scene (50, 50)
}

}  // namespace
