#include "plugins/e00fill/wrexal.h"

#include "host_test.h"
#include "plugins/e00reader/tests/e00_test_files.h"
#include "plugins/fillcost/fill_cost.h"
#include "plugins/fillcost/tests/table_priced_fills.h"
#include "plugins/shapeviewer/tests/shape_files.h"
#include "zelhost/render.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace e00_files;

constexpr int size = 64;
constexpr const char* fill = "$map$fill*GEOM*";

const unsigned char* at(const zelhost::picture& pic, float x, float y) {
  return pic.pixel(static_cast<int>(x + size / 2), static_cast<int>(size / 2 - y));
}
bool white(const unsigned char* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }
bool red(const unsigned char* p) { return p[0] == 255 && p[1] == 0 && p[2] == 0; }

// Polygon 2 the left half of a square around the origin, polygon 3 its right half (sharing the
// middle arc), polygon 4 a small square up right. Nevada is polygon 3, New Mexico 2 and 4.
const std::string three_polygons =
    arc_section(arc(1, 1, 1, 2, {{0, -20}, {-20, -20}, {-20, 20}, {0, 20}}) +
                arc(2, 1, 3, 2, {{0, 20}, {0, -20}}) +
                arc(3, 1, 3, 1, {{0, -20}, {20, -20}, {20, 20}, {0, 20}}) +
                arc(4, 1, 4, 1, {{24, 24}, {30, 24}, {30, 30}, {24, 30}, {24, 24}})) +
    attribute_table({state(2, "New Mexico"), state(3, "Nevada"), state(4, "New Mexico")});

class wrexal_test : public zelhost::testing::host_test {
 protected:
  void TearDown() override {
    host_test::TearDown();
    for (const auto& p : files) std::remove(p.c_str());
  }
  void read(const std::string& text) {
    files.push_back(write_temp("wrexal" + std::to_string(files.size()) + ".e00", text));
    set("$map*FUNCTION*Rastor*file_name", files.back());
  }
  int build(const std::string& text = three_polygons) {
    reader = function("$map", "Rastor");
    read(text);
    load("Wrexal");
    return renderer = h.set_geometry(container("$map$fill"), "Wrexal");
  }
  std::string param(const char* name) { return get(fill + std::string(name)); }
  void set_param(const char* name, const std::string& value) { set(fill + std::string(name), value); }
  // What the three polygons show: filled or not, at a point inside each.
  std::array<bool, 3> filled(int flags = 0) {
    zelhost::picture pic = zelhost::render_opengl(size, size, flags);
    return {white(at(pic, -10, 0)), white(at(pic, 10, 0)), white(at(pic, 27, 27))};
  }
  std::array<float, 6> box() {
    std::array<float, 6> b{};
    _api__container_get_bounding_box(h.find_path("$map$fill"), &b[0], &b[1], &b[2], &b[3], &b[4],
                                     &b[5]);
    return b;
  }
  // How often the list was compiled since the last call: each compilation sets the box.
  int compilations() {
    int n = 0;
    for (const auto& c : calls()) n += c.rfind("_api__container_set_bounding_box(", 0) == 0;
    return n;
  }

  fill_cost::testing::table_priced_fills fills;
  int reader = -1, renderer = -1;
  std::vector<std::string> files;
};

TEST_F(wrexal_test, registers_its_parameters_the_search_button_and_its_block_size) {
  zelhost::plugin_file* p = load("Wrexal");
  EXPECT_EQ(p->type, 1);
  EXPECT_FALSE(p->folder_registered);
  EXPECT_TRUE(p->info_texts.empty());
  std::vector<std::string> names;
  for (const auto& r : p->regs) names.push_back(r.name + ":" + std::to_string(r.index));
  EXPECT_EQ(names, (std::vector<std::string>{"region:0", "state_num:1", "state_name:2",
                                             "search:-1", "resolution:3", "max_gap:4"}));
  EXPECT_EQ(p->regs[0].label, "Polygon Number");
  EXPECT_EQ(p->regs[0].int_max, 999999);
  EXPECT_EQ(p->regs[1].label, "State Number");
  EXPECT_EQ(p->regs[2].label, "State Name");
  EXPECT_EQ(p->regs[2].size1, 50);
  EXPECT_EQ(p->regs[2].size2, 256);
  EXPECT_EQ(p->regs[3].label, "Search State");
  EXPECT_EQ(p->regs[3].button_id, 0);
  EXPECT_EQ(p->regs[4].float_default, 0.3f);
  EXPECT_EQ(p->regs[5].label, "Max Gap");
  EXPECT_EQ(p->regs[5].float_default, 0.5f);
  EXPECT_TRUE(p->regs[5].hidden);
  EXPECT_FALSE(p->regs[4].hidden);
  EXPECT_EQ(p->total_size, static_cast<int>(sizeof(wrexal::block)));
}

TEST_F(wrexal_test, fills_one_polygon_or_every_polygon_of_a_state) {
  const struct {
    const char* name;
    const char* value;
    std::array<bool, 3> filled;
    std::array<float, 6> box;
  } cases[] = {
      {"region", "2", {true, false, false}, {-20, -20, 0, 0, 20, 0}},
      {"region", "3", {false, true, false}, {0, -20, 0, 20, 20, 0}},
      {"state_num", "2", {true, false, true}, {-20, -20, 0, 30, 30, 0}},
      {"state_num", "1", {false, true, false}, {0, -20, 0, 20, 20, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.value);
    h.reset();
    build();
    set_param(c.name, c.value);
    EXPECT_EQ(filled(), c.filled);
    EXPECT_EQ(box(), c.box);
  }
}

TEST_F(wrexal_test, fills_nothing_without_a_polygon_or_a_state_or_a_reader) {
  build();
  EXPECT_EQ(filled(), (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(h.call_entry(inst(renderer), "PLUGIN_RENDER_OPENGL"), 0);
  set_param("region", "2");
  EXPECT_EQ(h.call_entry(inst(renderer), "PLUGIN_RENDER_OPENGL"), 1);
  h.delete_instance(reader);
  EXPECT_EQ(h.call_entry(inst(renderer), "PLUGIN_RENDER_OPENGL"), 0);
  EXPECT_EQ(filled(), (std::array<bool, 3>{false, false, false}));
}

TEST_F(wrexal_test, choosing_a_polygon_or_a_state_clears_the_other) {
  build();
  set_param("state_num", "2");
  EXPECT_EQ(param("state_name"), "New Mexico");
  set_param("region", "3");
  EXPECT_EQ(param("state_num"), "0");
  EXPECT_EQ(param("state_name"), "");
  set_param("state_num", "9");  // held to the states there are
  EXPECT_EQ(param("state_num"), "2");
  EXPECT_EQ(param("region"), "0");
  EXPECT_EQ(param("state_name"), "New Mexico");
  set_param("state_num", "0");
  EXPECT_EQ(param("state_num"), "1");
  EXPECT_EQ(param("state_name"), "Nevada");
}

TEST_F(wrexal_test, searches_a_state_by_the_longest_common_start_of_its_name) {
  build();
  const struct {
    const char* wanted;
    const char* found;
    const char* number;
  } cases[] = {
      {"new", "New Mexico", "2"},   {"NEVADA", "Nevada", "1"}, {"ne", "Nevada", "1"},
      {"New Mexico City", "New Mexico", "2"}, {"xyz", "Nevada", "1"}, {"", "Nevada", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wanted);
    set_param("region", "3");
    set_param("state_name", c.wanted);
    h.invoke(inst(renderer), "search");
    EXPECT_EQ(param("state_name"), c.found);
    EXPECT_EQ(param("state_num"), c.number);
    EXPECT_EQ(param("region"), "0");
  }
  set_param("state_name", "new");
  h.invoke(inst(renderer), "search");
  EXPECT_EQ(filled(), (std::array<bool, 3>{true, false, true}));
}

TEST_F(wrexal_test, compiles_its_list_again_only_after_a_change_or_a_new_load) {
  build();
  set_param("region", "2");
  calls();
  filled();
  filled();
  EXPECT_EQ(compilations(), 1);
  set_param("resolution", "0.5");
  filled();
  filled();
  EXPECT_EQ(compilations(), 1);

  // The reader loads another map: polygon 2 is now the small square.
  read(arc_section(arc(1, 1, 2, 1, {{24, 24}, {30, 24}, {30, 30}, {24, 30}, {24, 24}})));
  EXPECT_EQ(filled(), (std::array<bool, 3>{false, false, true}));
  EXPECT_EQ(compilations(), 1);
}

// The map's reader is replaced by a new one that reads another file: the new reader's data may
// land where the old reader's was, as when the host gives the freed block to the next instance,
// and the fill must still follow it.
TEST_F(wrexal_test, fills_the_new_map_after_its_reader_is_replaced) {
  const std::string small_square =
      arc_section(arc(1, 1, 2, 1, {{24, 24}, {30, 24}, {30, 30}, {24, 30}, {24, 24}}));
  build(small_square);
  set_param("region", "2");
  EXPECT_EQ(filled(), (std::array<bool, 3>{false, false, true}));
  h.delete_instance(reader);
  reader = function("$map", "Rastor");
  read(three_polygons);
  EXPECT_EQ(filled(), (std::array<bool, 3>{true, false, false}));

  // The same block ended and started again for a new reader.
  h.call_entry(inst(reader), "PLUGIN_CLEANUP_FUNCTION");
  h.call_entry(inst(reader), "PLUGIN_INIT_FUNCTION");
  read(small_square);
  EXPECT_EQ(filled(), (std::array<bool, 3>{false, false, true}));
}

TEST_F(wrexal_test, fills_white_unless_asked_for_the_current_colour_and_gives_that_back) {
  function("$a", "Probe");  // leaves red as the current colour, drawing nothing of its own
  set("$a*FUNCTION*Probe*count", "0");
  build();
  set_param("region", "2");
  EXPECT_TRUE(white(at(zelhost::render_opengl(size, size), -10, 0)));
  EXPECT_TRUE(red(at(zelhost::render_opengl(size, size, 1), -10, 0)));

  glColor4f(0, 1, 0, 0.5f);
  glNormal3f(1, 0, 0);
  EXPECT_EQ(h.call_entry(inst(renderer), "PLUGIN_RENDER_OPENGL"), 1);
  GLfloat colour[4], normal[3];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glGetFloatv(GL_CURRENT_NORMAL, normal);
  EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), (std::vector<GLfloat>{0, 1, 0, 0.5f}));
  EXPECT_EQ(std::vector<GLfloat>(normal, normal + 3), (std::vector<GLfloat>{1, 0, 0}));
}

TEST_F(wrexal_test, an_outline_that_crosses_itself_is_reported_and_left_unfilled) {
  build(arc_section(arc(1, 1, 6, 1, {{-20, -20}, {20, 20}, {20, -20}, {-20, 20}}) +
                    arc(2, 1, 2, 1, {{24, 24}, {30, 24}, {30, 30}, {24, 30}, {24, 24}})));
  set_param("region", "6");
  log();
  EXPECT_EQ(h.call_entry(inst(renderer), "PLUGIN_RENDER_OPENGL"), 1);
  std::string err = log();
  EXPECT_NE(err.find("Tessellation Error: "), std::string::npos) << err;
  // The host goes on, and so does the renderer.
  set_param("region", "2");
  EXPECT_EQ(filled(), (std::array<bool, 3>{false, false, true}));
}

// A comb of 16,002 vertices: every tooth stands across the tessellator's sweep, which would hold
// the frame for about half a second. It is left out with a line; the square of the same state is
// filled.
TEST_F(wrexal_test, leaves_out_a_polygon_whose_fill_would_hold_the_frame) {
  points teeth{{-30, -30}};
  for (int i = 0; i < 4000; ++i) {
    const float y = -30.0f + i;
    teeth.insert(teeth.end(), {{-2, y}, {-2, y + 0.5f}, {-29, y + 0.5f}, {-29, y + 1}});
  }
  teeth.push_back({-30, 3970});
  teeth.push_back({-30, -30});
  build(arc_section(arc(1, 1, 2, 1, teeth) +
                    arc(2, 1, 4, 1, {{24, 24}, {30, 24}, {30, 30}, {24, 30}, {24, 24}})) +
        attribute_table({state(2, "Comb"), state(4, "Comb")}));
  set_param("state_num", "1");
  log();
  EXPECT_EQ(filled(), (std::array<bool, 3>{false, false, true}));
  EXPECT_EQ(log(), "Wrexal: 1 polygon(s) left out, filling them would hold the frame too long: 2\n");
  EXPECT_EQ(box(), (std::array<float, 6>{24, 24, 0, 30, 30, 0}));
}

// A round polygon of 4,096 points: what one renderer fills.
points round_polygon(int n = 4096) {
  points round;
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * M_PI * i / n;
    round.push_back({float(20 * std::cos(a)), float(20 * std::sin(a))});
  }
  return round;
}

// Ten renderers of one polygon each on a busy machine, where each fill takes eight times what
// the table prices it at. One render of the scene takes no more than one budget for all ten
// together, about a tenth of a second; the others fill in the renders that follow, and in the
// end every one is drawn.
TEST_F(wrexal_test, renderers_drawn_in_one_host_call_share_one_budget_and_fill_the_rest_later) {
  fill_cost::call_budget::in_hand().measure_fills_as(8);
  reader = function("$map", "Rastor");
  read(arc_section(arc(1, 1, 2, 1, round_polygon())));
  load("Wrexal");
  constexpr int count = 10;
  for (int i = 0; i < count; ++i) {
    const std::string path = "$map$f" + std::to_string(i);
    h.set_geometry(container(path), "Wrexal");
    set(path + "*GEOM*resolution", "0");
    set(path + "*GEOM*region", "2");
  }
  auto drawn = [&] {
    int n = 0;
    for (int i = 0; i < count; ++i) {
      std::array<float, 6> b{};
      _api__container_get_bounding_box(h.find_path("$map$f" + std::to_string(i)), &b[0], &b[1],
                                       &b[2], &b[3], &b[4], &b[5]);
      n += b[0] == -20 && b[3] == 20;
    }
    return n;
  };
  std::vector<int> after;
  for (int render = 0; render < count && (after.empty() || after.back() < count); ++render) {
    zelhost::render_opengl(size, size);
    after.push_back(drawn());
  }
  ASSERT_FALSE(after.empty());
  EXPECT_GE(after.front(), 1);
  EXPECT_LT(after.front(), count);
  for (size_t i = 1; i < after.size(); ++i) EXPECT_GT(after[i], after[i - 1]) << i;
  EXPECT_EQ(after.back(), count);
  EXPECT_EQ(log(), "");
}

// The shape viewer and the fill renderer are two plug-in files, each loaded on its own; the
// fills of one host call still take from one budget. The renderer's polygon, filled in the
// render, leaves too little of the call's budget for all of the viewer's rings, rebuilt in the
// same field, though they alone would fit: those left out are said in one line. In the next
// field the viewer has a whole budget again. The renderer's fill teaches the viewer's prices
// too: each fill takes four times the table's price, and the viewer's rings, of a size not
// filled before, are priced so from the start.
TEST_F(wrexal_test, a_shape_viewer_and_a_fill_renderer_in_one_host_call_share_one_budget) {
  ASSERT_TRUE(fill_cost::call_budget::shared_by_the_process());
  constexpr double busy = 4;
  fill_cost::call_budget::in_hand().measure_fills_as(busy);
  // The polygon: round, of 4,096 points. The viewer's rings: combs of 100 teeth, dear for
  // their size.
  const points polygon = round_polygon();
  shape_files::part comb{{0, 0}};
  for (int i = 0; i < 100; ++i)
    comb.insert(comb.end(), {{100, 2.0 * i}, {100, 2.0 * i + 1}, {1, 2.0 * i + 1}, {1, 2.0 * i + 2}});
  comb.insert(comb.end(), {{0, 200}, {0, 0}});
  // What each costs by the table, priced as each plug-in gives it: the polygon with its closing
  // point, the viewer's rings without.
  std::vector<fill_cost::point> r;
  for (const auto& [x, y] : polygon) r.push_back({x, y});
  const fill_cost::work polygon_cost = fill_cost::estimate(r.data(), r.size(), ~0ull).cost;
  r.clear();
  for (size_t i = 0; i + 1 < comb.size(); ++i) r.push_back({float(comb[i].first), float(comb[i].second)});
  const fill_cost::work ring_cost = fill_cost::estimate(r.data(), r.size(), ~0ull).cost;
  // As many rings as one budget takes: with the polygon, more than it takes.
  const size_t rings = fill_cost::default_budget / fill_cost::work(busy * ring_cost);
  ASSERT_GT(polygon_cost, ring_cost);

  reader = function("$map", "Rastor");
  read(arc_section(arc(1, 1, 2, 1, polygon)));
  load("Wrexal");
  h.set_geometry(container("$map$fill"), "Wrexal");
  set_param("resolution", "0");
  set_param("region", "2");
  const std::string path =
      shape_files::write("budget", std::vector<shape_files::shape>(rings, {comb}));
  load("Istrel");
  h.set_geometry(container("$shape"), "Istrel");

  zelhost::render_opengl(size, size);
  EXPECT_EQ(box()[3], 20);  // the polygon is drawn
  set("$shape*GEOM*file_name", path);
  const std::string same_call = log();
  EXPECT_NE(same_call.find(" ring(s) left out, the file's rings are too large to fill together "
                           "(istrel)\n"),
            std::string::npos)
      << same_call;

  h.advance_fields(1);
  set("$shape*GEOM*file_name", "");
  set("$shape*GEOM*file_name", path);
  const std::string next_field = log();
  shape_files::remove(path);
  EXPECT_EQ(next_field.find("left out"), std::string::npos) << next_field;
}

TEST_F(wrexal_test, cleanup_gives_back_its_display_list) {
  build();
  auto* b = static_cast<wrexal::block*>(inst(renderer).data());
  GLuint list = b->list;
  ASSERT_NE(list, 0u);
  EXPECT_TRUE(glIsList(list));
  h.delete_instance(renderer);
  EXPECT_FALSE(glIsList(list));
}

}  // namespace
