#include "zelhost/render.h"

#include "host_test.h"
#include "zelhost/objects.h"
#include "zelhost/script.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

class render_test : public zelhost::testing::host_test {};

bool red(const unsigned char* p) { return p[0] == 255 && p[1] == 0 && p[2] == 0; }
bool black(const unsigned char* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

TEST_F(render_test, drawing_plugins_draw_into_the_picture_at_their_container) {
  int id = function("$left", "Probe");
  set("$left*FUNCTION*Probe*count", "20");
  h.find_container(h.find_path("$left"))->position[0] = -20;
  (void)id;
  zelhost::picture pic = zelhost::render_opengl(64, 32);
  ASSERT_EQ(pic.width, 64);
  ASSERT_EQ(pic.rgba.size(), 64u * 32 * 4);
  EXPECT_TRUE(red(pic.pixel(12, 16)));   // x -20 is pixel 12
  EXPECT_TRUE(black(pic.pixel(40, 16)));
  EXPECT_TRUE(black(pic.pixel(12, 2)));  // outside the square's 20 units
}

TEST_F(render_test, an_inactive_container_is_not_drawn) {
  function("$a", "Probe");
  h.find_container(h.find_path("$a"))->active = false;
  zelhost::picture pic = zelhost::render_opengl(16, 16);
  EXPECT_TRUE(black(pic.pixel(8, 8)));
}

// Read back through libpng: the pixels as saved, compressed.
TEST_F(render_test, a_picture_saves_as_png) {
  function("$a", "Probe");
  set("$a*FUNCTION*Probe*count", "40");
  zelhost::picture pic = zelhost::render_opengl(200, 100);
  std::string path = ::testing::TempDir() + "probe.png";
  ASSERT_TRUE(pic.save_png(path));
  png_image read{};
  read.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&read, path.c_str()));
  read.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(read));
  ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr));
  EXPECT_EQ(read.width, 200u);
  EXPECT_EQ(read.height, 100u);
  EXPECT_EQ(pixels, pic.rgba);
  EXPECT_LT(std::filesystem::file_size(path), pic.rgba.size() / 10);
  std::remove(path.c_str());
  EXPECT_FALSE(pic.save_png(::testing::TempDir() + "no/such/folder/x.png"));
}

// A fan, a strip and a list of triangles as a geometry plug-in hands them over, on a container
// moved and scaled.
TEST_F(render_test, the_meshes_of_geometry_plugins_are_drawn_in_their_containers_place) {
  h.declare_stub("Shape", 1, {});
  int c = container("$shape");
  int g = h.set_geometry(c, "Shape");
  auto square = [](float x, float y) {
    return std::vector<float>{x, y, 0, x + 10, y, 0, x + 10, y + 10, 0, x, y + 10, 0};
  };
  zelhost::instance& shape = inst(g);
  shape.geometry_output = {
      {"fan", 2, {{2, square(-40, -5)}}},
      {"strip", 2, {{1, {0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 10, 0}}}},
      {"triangles", 1, {{0, {20, 0, 0, 30, 0, 0, 30, 10, 0}}}},
  };
  zelhost::container* at = h.find_container(c);
  at->position[0] = 10;
  at->scaling[1] = 2;
  zelhost::picture pic = zelhost::render_opengl(100, 60);
  auto white = [&](int x, int y) {  // scene units from the middle, y up
    const unsigned char* p = pic.pixel(50 + x, 30 - y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
  };
  EXPECT_TRUE(white(-25, 5));   // the fan, 10 units to the right and twice as high
  EXPECT_TRUE(white(-25, -8));
  EXPECT_FALSE(white(-25, -12));
  EXPECT_TRUE(white(15, 15));   // the strip
  EXPECT_TRUE(white(38, 3));    // the triangle's lower right
  EXPECT_FALSE(white(32, 17));  // its upper left half is empty
  EXPECT_FALSE(white(0, 0));
}

// The host's own geometries: a box for each character of a text (10 x 20 a cell, blanks left
// empty, a line feed starts a row below) and the rectangle, width x height about its middle;
// both in their material's colour. Everywhere else the picture is opaque black.
TEST_F(render_test, texts_and_rectangles_are_drawn_on_an_opaque_background) {
  int text = container("$text");
  h.set_geometry(text, "Text", {{"text", "A\xc3\xa9 B\nC"}});
  h.find_container(text)->position[0] = -50;
  int rectangle = container("$rectangle");
  h.set_geometry(rectangle, "Rectangle", {{"width", "20"}, {"height", "10"}});
  h.find_container(rectangle)->position[0] = 30;
  int material = 0;
  ASSERT_EQ(_api__container_create_material(rectangle, "MATERIAL*"), 1);
  ASSERT_EQ(_api__container_get_material(rectangle, &material), 1);
  ASSERT_EQ(_api__set_material_color(material, 0xFFFF0000u), 1);
  zelhost::picture pic = zelhost::render_opengl(120, 80);
  auto at = [&](int x, int y) { return pic.pixel(60 + x, 40 - y); };  // y up
  auto white = [](const unsigned char* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; };
  EXPECT_TRUE(white(at(-45, 10)));   // "A"
  EXPECT_TRUE(white(at(-35, 10)));   // "\xc3\xa9", one character
  EXPECT_TRUE(black(at(-25, 10)));   // the blank
  EXPECT_TRUE(white(at(-15, 10)));   // "B"
  EXPECT_TRUE(black(at(-5, 10)));    // nothing after it
  EXPECT_TRUE(white(at(-45, -10)));  // "C" in the second row
  EXPECT_TRUE(black(at(-50, 10)));   // the gap between cells
  EXPECT_TRUE(red(at(21, 4)));
  EXPECT_TRUE(red(at(39, -4)));
  EXPECT_TRUE(black(at(41, 0)));
  EXPECT_TRUE(black(at(30, 6)));
  for (size_t i = 3; i < pic.rgba.size(); i += 4) ASSERT_EQ(pic.rgba[i], 255) << "pixel " << i / 4;
}

size_t lit(const zelhost::picture& pic) {
  size_t n = 0;
  for (size_t i = 0; i < pic.rgba.size(); i += 4) n += !black(&pic.rgba[i]);
  return n;
}

// An object merged below a container is drawn as the scene shows it (the toggle's objects, the
// logos of a library, the scroll's prototypes): where it stands, as if drawn directly.
TEST_F(render_test, objects_merged_below_a_container_are_drawn) {
  int text = container("$text");
  h.set_geometry(text, "Text", {{"text", "AB"}});
  const size_t direct = lit(zelhost::render_opengl(64, 64));
  ASSERT_EQ(direct, 2u * 8 * 16);
  zelhost::object_pool::get().save("lib/text", text);
  h.delete_container(text);
  int holder = container("$holder");
  h.find_container(holder)->position[0] = -20;
  ASSERT_TRUE(h.command("0 $holder*GEOM SET GEOM*lib/text").ok);
  zelhost::picture pic = zelhost::render_opengl(64, 64);
  EXPECT_EQ(lit(pic), direct);
  EXPECT_FALSE(black(pic.pixel(32 - 20 + 5, 32 - 10)));  // "A", moved with its holder
  h.find_container(h.merged_below(holder).front())->active = false;
  EXPECT_EQ(lit(zelhost::render_opengl(64, 64)), 0u);
}

// A script gives a container's material the colour render draws it in, so that a text on a
// rectangle shows.
TEST_F(render_test, a_script_sets_the_material_colour) {
  std::ostringstream out;
  zelhost::script_player player(out);
  std::istringstream in("geometry $r Rectangle width=40 height=40\ncolor $r ff0000\n"
                        "text $r$t A\ncolor $r$t 800000FF\ncolor $r red\ncolor $none ff0000\n");
  EXPECT_FALSE(player.play(in, "t.zs"));
  EXPECT_NE(out.str().find("t.zs:5: 'red' is no colour: RRGGBB or AARRGGBB wanted"),
            std::string::npos) << out.str();
  EXPECT_NE(out.str().find("t.zs:6: no container '$none'"), std::string::npos) << out.str();
  zelhost::picture pic = zelhost::render_opengl(64, 64);
  EXPECT_TRUE(red(pic.pixel(32 - 15, 32 + 15)));
  // The letter's alpha 80 lets half the red behind it show.
  const unsigned char* letter = pic.pixel(32 + 5, 32 - 10);
  EXPECT_NEAR(letter[2], 128, 1) << int(letter[0]) << " " << int(letter[1]) << " " << int(letter[2]);
  EXPECT_NEAR(letter[0], 127, 1);
}

// The alpha of a colour, of a material and of a container and the ones above it is drawn: 00 is
// not seen at all.
TEST_F(render_test, alpha_lets_what_is_behind_show) {
  std::ostringstream out;
  zelhost::script_player player(out);
  std::istringstream in("geometry $back Rectangle width=64 height=64\ncolor $back ff0000\n"
                        "geometry $none Rectangle width=10 height=10\ncolor $none 0000ff00\n"
                        "container $half\nsend $half*ALPHA SET ALPHA*Alpha\n"
                        "send $half*ALPHA*ALPHA SET 50\n"
                        "geometry $half$blue Rectangle width=10 height=10\n"
                        "send $half$blue*TRANSFORMATION*POSITION SET 20 0 0\n"
                        "color $half$blue 0000ff\n");
  ASSERT_TRUE(player.play(in, "t.zs")) << out.str();
  zelhost::picture pic = zelhost::render_opengl(64, 64);
  EXPECT_TRUE(red(pic.pixel(32, 32)));  // the transparent square is not drawn
  const unsigned char* blue = pic.pixel(32 + 20, 32);
  EXPECT_NEAR(blue[0], 128, 1) << int(blue[0]) << " " << int(blue[1]) << " " << int(blue[2]);
  EXPECT_NEAR(blue[2], 127, 1);
}

// A saved object keeps its containers' colours and alphas: the copies merged from it are drawn
// as the original was.
TEST_F(render_test, a_saved_object_keeps_its_colours_and_alpha) {
  std::ostringstream out;
  zelhost::script_player player(out);
  std::istringstream in("scene Library\ngeometry $logo Rectangle width=10 height=10\n"
                        "color $logo 00ff00\ncontainer $seen\nsend $seen*ALPHA SET ALPHA*Alpha\n"
                        "send $seen*ALPHA*ALPHA SET 50\n"
                        "geometry $seen$dot Rectangle width=4 height=4\ncolor $seen$dot 0000ff\n"
                        "save $logo lib/logo\nsave $seen lib/seen\nscene Scene\n"
                        "container $a\ncontainer $b\nsend $a*GEOM SET GEOM*lib/logo\n"
                        "send $b*GEOM SET GEOM*lib/seen\n"
                        "send $b*TRANSFORMATION*POSITION SET 20 0 0\n"
                        "tree\n");
  ASSERT_TRUE(player.play(in, "t.zs")) << out.str();
  zelhost::picture pic = zelhost::render_opengl(64, 64);
  const unsigned char* logo = pic.pixel(32, 32);
  EXPECT_TRUE(logo[0] == 0 && logo[1] == 255 && logo[2] == 0)
      << int(logo[0]) << " " << int(logo[1]) << " " << int(logo[2]);
  const unsigned char* dot = pic.pixel(32 + 20, 32);
  EXPECT_NEAR(dot[2], 128, 1) << int(dot[0]) << " " << int(dot[1]) << " " << int(dot[2]);
  EXPECT_EQ(dot[0], 0);
  const int copy = h.merged_below(h.find_path("$b")).front();
  EXPECT_EQ(get("#" + std::to_string(copy) + "*ALPHA*ALPHA"), "50");
  // tree shows what is inside each merged object.
  const int b = h.find_path("$b"), dot_copy = h.find_container(copy)->children.front();
  EXPECT_NE(out.str().find("b #" + std::to_string(b) + " [geometry MergedObject #" +
                           std::to_string(h.find_container(b)->geometry) +
                           "]\n  merged GEOM*lib/seen:\n    seen #" + std::to_string(copy) +
                           "\n      dot #" + std::to_string(dot_copy) + " [geometry Rectangle #"),
            std::string::npos)
      << out.str();
}

}  // namespace
