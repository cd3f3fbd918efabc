#include "plugins/e00lines/wembry.h"

#include "host_test.h"
#include "plugins/e00reader/tests/e00_test_files.h"
#include "zelhost/render.h"

#include <GL/gl.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace e00_files;

constexpr int size = 64;
constexpr const char* lines = "$map$lines*GEOM*";

// Scene units are pixels with the origin in the middle of the picture, y up.
const unsigned char* at(const zelhost::picture& pic, float x, float y) {
  return pic.pixel(static_cast<int>(x + size / 2), static_cast<int>(size / 2 - y));
}
bool white(const unsigned char* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }
bool red(const unsigned char* p) { return p[0] == 255 && p[1] == 0 && p[2] == 0; }
bool black(const unsigned char* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

class wembry_test : public zelhost::testing::host_test {
 protected:
  void TearDown() override {
    host_test::TearDown();
    for (const auto& p : files) std::remove(p.c_str());
  }
  // Rastor on $map reading the text, Wembry as the geometry of $map$lines.
  int build(const std::string& text) {
    reader = function("$map", "Rastor");
    files.push_back(write_temp("wembry.e00", text));
    set("$map*FUNCTION*Rastor*file_name", files.back());
    load("Wembry");
    return renderer = h.set_geometry(container("$map$lines"), "Wembry");
  }
  std::array<float, 6> box() {
    std::array<float, 6> b{};
    _api__container_get_bounding_box(h.find_path("$map$lines"), &b[0], &b[1], &b[2], &b[3], &b[4],
                                     &b[5]);
    return b;
  }

  int reader = -1, renderer = -1;
  std::vector<std::string> files;
};

// Three sides of a square: bottom (user id 10, polygon 2 on its left), right (20, polygons 2
// and 3) and top (10, polygon 3).
const std::string square_sides = arc_section(arc(1, 10, 2, 1, {{-20, -20}, {0, -20}, {20, -20}}) +
                                             arc(2, 20, 2, 3, {{20, -20}, {20, 20}}) +
                                             arc(3, 10, 3, 1, {{20, 20}, {-20, 20}}));

TEST_F(wembry_test, registers_its_four_parameters_and_its_block_size) {
  zelhost::plugin_file* p = load("Wembry");
  EXPECT_EQ(p->type, 1);
  EXPECT_FALSE(p->folder_registered);
  EXPECT_TRUE(p->info_texts.empty());
  ASSERT_EQ(p->regs.size(), 4u);
  const struct {
    const char* name;
    const char* label;
    float def, min, max;
  } table[] = {{"line_width", "Line Width", 3, 0.1f, 100},
               {"coverage", "Coverage Type", -1, -1, 999999},
               {"region", "Region Number", -1, -1, 999999},
               {"resolution", "Resolution", 0.3f, 0, 999999}};
  for (size_t i = 0; i < 4; ++i) {
    const auto& r = p->regs[i];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.label, table[i].label);
    if (r.type == zelhost::param_kind::floating) {
      EXPECT_EQ(r.float_default, table[i].def);
      EXPECT_EQ(r.float_min, table[i].min);
      EXPECT_EQ(r.float_max, table[i].max);
    } else {
      EXPECT_EQ(r.type, zelhost::param_kind::integer);
      EXPECT_EQ(r.int_default, table[i].def);
      EXPECT_EQ(r.int_min, table[i].min);
      EXPECT_EQ(r.int_max, table[i].max);
    }
  }
  EXPECT_EQ(p->total_size, static_cast<int>(sizeof(wembry::block)));
}

TEST_F(wembry_test, draws_the_arcs_of_one_user_id_and_one_polygon_or_all) {
  const struct {
    int coverage, region;
    bool bottom, right, top;
  } cases[] = {
      {-1, -1, true, true, true},  {10, -1, true, false, true}, {-1, 3, false, true, true},
      {20, 2, false, true, false}, {10, 3, false, false, true}, {10, 7, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("coverage " + std::to_string(c.coverage) + ", region " + std::to_string(c.region));
    h.reset();
    build(square_sides);
    set(lines + std::string("coverage"), std::to_string(c.coverage));
    set(lines + std::string("region"), std::to_string(c.region));
    zelhost::picture pic = zelhost::render_opengl(size, size);
    EXPECT_EQ(white(at(pic, 0, -20)), c.bottom);
    EXPECT_EQ(white(at(pic, 20, 0)), c.right);
    EXPECT_EQ(white(at(pic, 0, 20)), c.top);
    EXPECT_TRUE(black(at(pic, 0, 0)));
  }
}

TEST_F(wembry_test, draws_lines_as_wide_as_asked_and_reports_their_box) {
  build(square_sides);
  zelhost::picture thin = zelhost::render_opengl(size, size);
  EXPECT_TRUE(white(at(thin, 0, -19)));
  EXPECT_TRUE(black(at(thin, 0, -17)));
  EXPECT_EQ(box(), (std::array<float, 6>{-20, -20, 0, 20, 20, 0}));
  set(std::string(lines) + "line_width", "9");
  zelhost::picture wide = zelhost::render_opengl(size, size);
  EXPECT_TRUE(white(at(wide, 0, -17)));
}

TEST_F(wembry_test, draws_white_unless_asked_for_the_current_colour) {
  // Probe on $a, drawn before $map, leaves red as the current colour; with a size of 0 it
  // draws nothing of its own.
  function("$a", "Probe");
  set("$a*FUNCTION*Probe*count", "0");
  build(square_sides);
  EXPECT_TRUE(white(at(zelhost::render_opengl(size, size), 0, -20)));
  EXPECT_TRUE(red(at(zelhost::render_opengl(size, size, 1), 0, -20)));
}

TEST_F(wembry_test, gives_back_the_colour_and_line_width_it_found) {
  build(square_sides);
  glColor4f(0, 1, 0, 0.5f);
  glLineWidth(2);
  EXPECT_EQ(h.call_entry(inst(renderer), "PLUGIN_RENDER_OPENGL"), 1);
  GLfloat colour[4], width = 0;
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), (std::vector<GLfloat>{0, 1, 0, 0.5f}));
  EXPECT_EQ(width, 2);
}

TEST_F(wembry_test, leaves_out_points_within_the_resolution_but_never_an_arcs_last_point) {
  const struct {
    const char* resolution;
    float top;
  } cases[] = {{"0.3", 0}, {"0.1", 0.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resolution);
    h.reset();
    // (0.1, 0.1) lies 0.2 from (0, 0); the last point lies within the resolution of the one
    // before it and is drawn all the same.
    build(arc_section(arc(1, 1, 2, 1, {{0, 0}, {0.1f, 0.1f}, {1, 0}}) +
                      arc(2, 1, 2, 1, {{5, -3}, {5.1f, -3}})));
    set(std::string(lines) + "resolution", c.resolution);
    zelhost::render_opengl(size, size);
    EXPECT_EQ(box(), (std::array<float, 6>{0, -3, 0, 5.1f, c.top, 0}));
  }
}

TEST_F(wembry_test, draws_nothing_without_a_reader_above_and_finds_one_that_comes_later) {
  function("$map$lines", "Rastor");  // on its own container: not looked at
  load("Wembry");
  renderer = h.set_geometry(container("$map$lines"), "Wembry");
  EXPECT_EQ(h.call_entry(inst(renderer), "PLUGIN_RENDER_OPENGL"), 0);
  EXPECT_TRUE(black(at(zelhost::render_opengl(size, size), 0, -20)));

  files.push_back(write_temp("later.e00", square_sides));
  function("$map", "Rastor");
  set("$map*FUNCTION*Rastor*file_name", files.back());
  EXPECT_EQ(h.call_entry(inst(renderer), "PLUGIN_RENDER_OPENGL"), 1);
  EXPECT_TRUE(white(at(zelhost::render_opengl(size, size), 0, -20)));
}

TEST_F(wembry_test, follows_the_reader_to_a_new_file_and_stops_when_it_is_gone) {
  build(square_sides);
  files.push_back(write_temp("other.e00", arc_section(arc(1, 1, 2, 1, {{-30, 10}, {30, 10}}))));
  set("$map*FUNCTION*Rastor*file_name", files.back());
  zelhost::picture pic = zelhost::render_opengl(size, size);
  EXPECT_TRUE(white(at(pic, 0, 10)));
  EXPECT_TRUE(black(at(pic, 0, -20)));

  h.delete_instance(reader);
  EXPECT_EQ(h.call_entry(inst(renderer), "PLUGIN_RENDER_OPENGL"), 0);
  EXPECT_TRUE(black(at(zelhost::render_opengl(size, size), 0, 10)));
}

}  // namespace

namespace {

// A point written beyond float range (1e39) has no place on the map: the lines are drawn
// without it, and the box stays that of the other points.
TEST_F(wembry_test, a_point_beyond_float_range_leaves_the_box_finite) {
  std::string text = square_sides;
  const std::string corner = "  2.0000000000000E+01  2.0000000000000E+01";
  text.replace(text.find(corner), corner.size(), "  1.0000000000000E+39  2.0000000000000E+01");
  build(text);
  zelhost::render_opengl(size, size);
  EXPECT_EQ(box(), (std::array<float, 6>{-20, -20, 0, 20, 20, 0}));
}

// A map whose finite points run from -3e38 to 3e38: its box is finite, its sides are not as
// floats. The bounding-box actions on the same container work them out in double precision
// and send numbers only, held within float range.
TEST_F(wembry_test, a_box_wider_than_float_range_reaches_the_box_actions_as_numbers) {
  build(arc_section(arc(1, 10, 2, 1, {{-3e38f, -3e38f}, {3e38f, 3e38f}})));
  function("$map$lines", "Nyland");
  set("$map$lines*FUNCTION*Nyland*commands", "$map*TRANSFORMATION*SCALING SET %dx %dy 1");
  zelhost::render_opengl(size, size);
  EXPECT_EQ(box(), (std::array<float, 6>{-3e38f, -3e38f, 0, 3e38f, 3e38f, 0}));
  log();
  h.command_log.clear();
  h.render_fields(1);
  std::vector<std::string> sent;
  for (const auto& c : h.command_log)
    if (c.rfind("-1 ", 0) == 0) sent.push_back(c);
  EXPECT_EQ(sent, (std::vector<std::string>{
                      "-1 $map*TRANSFORMATION*SCALING SET 3.40282347e+38 3.40282347e+38 1"}));
  EXPECT_EQ(log(),
            "Nyland: the box's size lies beyond what the host takes; it is held at the largest "
            "float\n");
}

}  // namespace
