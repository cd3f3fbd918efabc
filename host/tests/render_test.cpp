#include "zelhost/render.h"

#include "host_test.h"

#include <cstdio>
#include <fstream>
#include <iterator>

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

TEST_F(render_test, a_picture_saves_as_png) {
  function("$a", "Probe");
  zelhost::picture pic = zelhost::render_opengl(8, 4);
  std::string path = ::testing::TempDir() + "probe.png";
  ASSERT_TRUE(pic.save_png(path));
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
  std::remove(path.c_str());
}

}  // namespace
