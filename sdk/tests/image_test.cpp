/*
 * Checks IMAGE and FONT through forwarding_test::check, which runs each row, replaces "%" with the
 * given id and expects exactly that one host call, then checks the host's image store: creating,
 * failed creation, pixels, saving and loading by name, copies, flips and crops, the sub-texture
 * region, geo conversion and showing a scene. Calls made when no handle is passed in default to id
 * -1 in check.
 */
#include "sdk/image.h"

#include "forwarding_test.h"
#include "sdk/font.h"
#include "sdk/scene.h"
#include "zelhost/surface.h"

namespace sdk_test {
namespace {

// Passed to the host unchanged as the image format, as the recorded create call shows.
constexpr int rgba_format = 6408;

class image_test : public forwarding_test {};

// Most rows forward unchanged, with these exceptions: the llz2rs conversions swap their first two
// arguments (1.25, 2.25 arrive as 2.25, 1.25), save_in_place sends a null name, and
// clear_subScene_scene sends -999. set_subtexload(a, b, c, d) becomes (a, a+c, b, b+d), so 10, 20,
// 30, 40 arrive as 10, 40, 20, 60.
TEST_F(image_test, image_operations_reach_their_host_calls) {
  IMAGE img;
  ASSERT_EQ(img.create(4, 4, rgba_format), 1);
  IMAGE other(79);
  SCENE scene(h.current_scene);
  const std::string scene_id = std::to_string(h.current_scene);
  check({
      {[&] { return img.save("a"); }, "_api__save_image(%, \"a\")"},
      {[&] { return img.save_in_place(); }, "_api__save_image(%, null)"},
      {[&] { return img.geo_llz2rs(1.25, 2.25, 3.25, &f_out, &f_out, &f_out); }, "_api__image_geo_llz2rs(%, 2.25, 1.25, 3.25, &, &, &)"},
      {[&] { return img.geo_llz2rsNormalized(4.25, 5.25, 6.25, &f_out, &f_out, &f_out); }, "_api__image_geo_llz2rsNormalized(%, 5.25, 4.25, 6.25, &, &, &)"},
      {[&] { return img.geo_llz2rsModel(7.25, 8.25, 9.25, &f_out, &f_out, &f_out); }, "_api__image_geo_llz2rsModel(%, 8.25, 7.25, 9.25, &, &, &)"},
      {[&] { return img.geo_rs2llz(1.5f, 2.5f, 3.5f, &d_out, &d_out, &d_out); }, "_api__image_geo_rs2llz(%, 1.5, 2.5, 3.5, &, &, &)"},
      {[&] { return img.geo_rs2llzNormalized(4.5f, 5.5f, 6.5f, &d_out, &d_out, &d_out); }, "_api__image_geo_rs2llzNormalized(%, 4.5, 5.5, 6.5, &, &, &)"},
      {[&] { return img.geo_rs2llzModel(7.5f, 8.5f, 9.5f, &d_out, &d_out, &d_out); }, "_api__image_geo_rs2llzModel(%, 7.5, 8.5, 9.5, &, &, &)"},
      {[&] { return img.geo_get_bbox(&d_out, &d_out, &d_out, &d_out); }, "_api__image_geo_get_bbox(%, &, &, &, &)"},
      {[&] { return img.reload(); }, "_api__image_reload(%)"},
      {[&] { return img.close(); }, "_api__image_close(%)"},
      {[&] { return img.rebuild_texture(); }, "_api__rebuild_texture(%)"},
      {[&] { return img.is_geo_data(); }, "_api__image_is_geo_data(%)"},
      {[&] { return img.create_georef(); }, "_api__image_create_georef(%)"},
      {[&] { return img.delete_georef(); }, "_api__image_delete_georef(%)"},
      {[&] { return img.delete_image(); }, "_api__image_delete_image(%)"},
      {[&] { return img.get_is_subScene(); }, "_api__image_get_is_subScene(%)"},
      {[&] { return img.get_name(&s_out); }, "_api__get_image_name(%, &)"},
      {[&] { return img.get_location(&s_out); }, "_api__get_image_location(%, &)"},
      {[&] { return img.get_data(&p_out); }, "_api__get_image_data(%, &)"},
      {[&] { return img.get_format(&i_out); }, "_api__get_image_format(%, &0)"},
      {[&] { return img.set_format(15); }, "_api__set_image_format(%, 15)"},
      {[&] { return img.blur(16); }, "_api__blur_image(%, 16)"},
      {[&] { return img.flip(17); }, "_api__flip_image(%, 17)"},
      {[&] { return img.get_chromakey(&i_out); }, "_api__get_image_chromakey(%, &0)"},
      {[&] { return img.set_chromakey(18); }, "_api__set_image_chromakey(%, 18)"},
      {[&] { return img.get_chromakey_params(m16); }, "_api__get_image_chromakey_params(%, &)"},
      {[&] { return img.set_chromakey_params(m16); }, "_api__set_image_chromakey_params(%, &)"},
      {[&] { return img.get_load_scale(&f_out); }, "_api__get_image_load_scale(%, &)"},
      {[&] { return img.set_load_scale(10.5f); }, "_api__set_image_load_scale(%, 10.5)"},
      {[&] { return img.get_load_bias(&f_out); }, "_api__get_image_load_bias(%, &)"},
      {[&] { return img.set_load_bias(11.5f); }, "_api__set_image_load_bias(%, 11.5)"},
      {[&] { return img.set_must_update_external(19); }, "_api__image_set_must_update_external(%, 19)"},
      {[&] { return img.set_subScene_scene_by_name("c"); }, "_api__image_set_subScene_scene_by_name(%, \"c\")"},
      {[&] { return img.get_subScene_scene(&i_out); }, "_api__image_get_subScene_scene(%, &0)"},
      {[&] { return img.get_subScene_type(&i_out); }, "_api__image_get_subScene_type(%, &0)"},
      {[&] { return img.set_subScene_type(20); }, "_api__image_set_subScene_type(%, 20)"},
      {[&] { return img.get_subScene_camera_type(&i_out); }, "_api__image_get_subScene_camera_type(%, &0)"},
      {[&] { return img.set_subScene_camera_type(21); }, "_api__image_set_subScene_camera_type(%, 21)"},
      {[&] { return img.get_size(&i_out, &i_out); }, "_api__get_image_size(%, &0, &0)"},
      {[&] { return img.scale(22, 23); }, "_api__scale_image(%, 22, 23)"},
      {[&] { return img.set_size(24, 25); }, "_api__set_image_size(%, 24, 25)"},
      {[&] { return img.set_viewPort_active(26, 27); }, "_api__image_set_viewPort_active(%, 26, 27)"},
      {[&] { return img.set_viewPort_camera(28, 29); }, "_api__image_set_viewPort_camera(%, 28, 29)"},
      {[&] { return img.set_pixel(30, 31, 4000000001u); }, "_api__set_image_pixel(%, 30, 31, 4000000001)"},
      {[&] { return img.get_pixel(32, 33, &u_out); }, "_api__get_image_pixel(%, 32, 33, &)"},
      {[&] { return img.set_viewPort_position(34, 35, 36); }, "_api__image_set_viewPort_position(%, 34, 35, 36)"},
      {[&] { return img.set_viewPort_size(37, 38, 39); }, "_api__image_set_viewPort_size(%, 37, 38, 39)"},
      {[&] { return img.set_viewPort_camera_center_offsets(40, 12.5f, 13.5f); }, "_api__image_set_viewPort_camera_center_offsets(%, 40, 12.5, 13.5)"},
      {[&] { return img.crop(41, 42, 43, 44); }, "_api__crop_image(%, 41, 42, 43, 44)"},
      {[&] { return img.set_viewPort_camera_rot_offsets(45, 14.5f, 15.5f, 16.5f); }, "_api__image_set_viewPort_camera_rot_offsets(%, 45, 14.5, 15.5, 16.5)"},
      {[&] { return img.set_viewPort_camera_pos_offsets(46, 17.5f, 18.5f, 19.5f); }, "_api__image_set_viewPort_camera_pos_offsets(%, 46, 17.5, 18.5, 19.5)"},
      {[&] { return img.subtexload(46, 47, 48, 49, 50, 51, 52, buf); },
       "_api__image_subtexload(%, 46, 47, 48, 49, 50, 51, 52, &)"},
      {[&] { return img.set_viewPort_camera_full(53, 20.5f, 21.5f, 22.5f, 23.5f, 24.5f, 25.5f, 26.5f); }, "_api__image_set_viewPort_camera_full(%, 53, 20.5, 21.5, 22.5, 23.5, 24.5, 25.5, 26.5)"},
      {[&] { return img.get_georef(out_handle); }, "_api__image_get_georef(%, &-1)"},
      {[&] { return img.set_georef(in_handle); }, "_api__image_set_georef(%, 77)"},
      {[&] { return img.set_subtexload(10, 20, 30, 40); }, "_api__image_set_subtexload(%, 10, 40, 20, 60)"},
      {[&] { return img.clear_subScene_scene(); }, "_api__image_set_subScene_scene(%, -999)"},
      {[&] { return img.set_subScene_scene(scene); }, "_api__image_set_subScene_scene(%, " + scene_id + ")"},
      {[&] { return img.geo_zel_custom_cmd("a", 1, 2, 3, 4, 5, 6); },
       "_api__image_geo_zel_custom_cmd(%, \"a\", 1, 2, 3, 4, 5, 6)"},
  }, img.get_id());
  // These calls do not send the image's own id: copy_of sends only the source's id 79.
  check({
      {[&] { return img.copy_of(other); }, "_api__copy_image(79)"},
      {[&] { return img.get_by_name("a"); }, "_api__get_image_objectid(\"a\")"},
      {[&] { return img.create_from_file("b"); }, "_api__create_image_from_file(\"b\")"},
  });
}

TEST_F(image_test, font_operations_reach_their_host_calls) {
  FONT f(81);
  check({
      {[&] { return f.get_by_name("Arial"); }, "_api__get_font_objectid(\"Arial\")"},
  });
  // The get_by_name row may rebind f, so the handle is set back to 81 before the rows that send
  // its id.
  f = FONT(81);
  check({
      {[&] { return f.reload(); }, "_api__font_reload(%)"},
      {[&] { return f.close(); }, "_api__font_close(%)"},
      {[&] { return f.get_char_name(11, &s_out); }, "_api__get_font_char_name(%, 11, &)"},
      {[&] { return f.get_char_used(12, &i_out); }, "_api__get_font_char_used(%, 12, &0)"},
      {[&] { return f.get_char_advance(13, &f_out); }, "_api__get_font_char_advance(%, 13, &)"},
      {[&] { return f.get_char_width(14, &f_out); }, "_api__get_font_char_width(%, 14, &)"},
      {[&] { return f.get_char_height(15, &f_out); }, "_api__get_font_char_height(%, 15, &)"},
      {[&] { return f.get_char_kerning(16, 17, &f_out); }, "_api__get_font_char_kerning(%, 16, 17, &)"},
      {[&] { return f.set_char_kerning(18, 19, 1.5f); }, "_api__set_font_char_kerning(%, 18, 19, 1.5)"},
      {[&] { return f.get_bounding_box(&f_out, &f_out, &f_out, &f_out); }, "_api__get_font_bounding_box(%, &, &, &, &)"},
      {[&] { return f.get_geomod(20, 21, 22, out_handle); },
       "_api__get_font_geomod(%, 20, 21, 22, &-1)"},
  }, 81);
}

// The first host argument is -1 for a new image. A failed create or load returns 0 and the handle
// keeps the image it already had.
TEST_F(image_test, creating_binds_the_new_image_and_a_failure_keeps_the_old_one) {
  IMAGE img;
  host_calls();
  EXPECT_EQ(img.create(10, 10, rgba_format), 1);
  EXPECT_EQ(host_calls(), std::vector<std::string>{"_api__create_image(-1, 10, 10, 6408)"});
  EXPECT_TRUE(img.valid());
  const int first = img.get_id();
  // The host answers -1 for a size it cannot make.
  EXPECT_EQ(img.create(-5, 10, rgba_format), 0);
  EXPECT_EQ(img.get_id(), first);
  EXPECT_EQ(img.create_from_file("/nonexistent/picture.png"), 0);
  EXPECT_EQ(img.get_id(), first);
}

// Saving under a name makes get_by_name find the same image, while create_from_file loads a
// separate image holding the saved size, pixel and location.
TEST_F(image_test, pixels_saved_under_a_name_load_again_from_that_file) {
  IMAGE img;
  ASSERT_EQ(img.create(10, 10, rgba_format), 1);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(img.set_pixel(x, y, 0), 1);
  img.set_pixel(3, 4, 0xFF00FF80u);
  // x 10 is one past the last column of a 10-wide image.
  EXPECT_EQ(img.set_pixel(10, 0, 1), 0) << "outside the image";
  EXPECT_EQ(img.rebuild_texture(), 1);
  EXPECT_EQ(img.save("control_image_invisible"), 1);

  IMAGE by_name;
  by_name.get_by_name("control_image_invisible");
  EXPECT_EQ(by_name.get_id(), img.get_id());
  IMAGE loaded;
  ASSERT_EQ(loaded.create_from_file("control_image_invisible"), 1);
  EXPECT_NE(loaded.get_id(), img.get_id());
  unsigned pixel = 0;
  int width = 0, height = 0;
  loaded.get_size(&width, &height);
  loaded.get_pixel(3, 4, &pixel);
  EXPECT_EQ(width, 10);
  EXPECT_EQ(height, 10);
  EXPECT_EQ(pixel, 0xFF00FF80u);
  const char* location = nullptr;
  loaded.get_location(&location);
  EXPECT_STREQ(location, "control_image_invisible");
}

// copy_of gives a new id whose pixels change independently of the source.
TEST_F(image_test, a_copy_has_its_own_pixels) {
  IMAGE img, copy;
  img.create(2, 2, rgba_format);
  img.set_pixel(1, 1, 7);
  copy.copy_of(img);
  ASSERT_TRUE(copy.valid());
  EXPECT_NE(copy.get_id(), img.get_id());
  copy.set_pixel(1, 1, 9);
  unsigned a = 0, b = 0;
  img.get_pixel(1, 1, &a);
  copy.get_pixel(1, 1, &b);
  EXPECT_EQ(a, 7u);
  EXPECT_EQ(b, 9u);
}

// Traced on a 4x2 image: flip(0) moves the pixel at (3, 1) to (0, 1); crop(0, 1, 2, 1) keeps a 2x1
// region starting there, so it lands at (0, 0). A 3-wide crop of the 2-wide result fails.
// set_subtexload(0, 0, 2, 1) is stored as 0, 2, 0, 1, so entries 1 and 3 hold 2 and 1.
TEST_F(image_test, sizes_crops_and_the_sub_texture_region_follow_the_host) {
  IMAGE img;
  img.create(4, 2, rgba_format);
  img.set_pixel(3, 1, 5);
  img.flip(0);
  unsigned p = 0;
  img.get_pixel(0, 1, &p);
  EXPECT_EQ(p, 5u) << "a horizontal flip mirrors x";
  EXPECT_EQ(img.crop(0, 1, 2, 1), 1);
  int w = 0, hgt = 0;
  img.get_size(&w, &hgt);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(hgt, 1);
  img.get_pixel(0, 0, &p);
  EXPECT_EQ(p, 5u);
  EXPECT_EQ(img.crop(0, 0, 3, 1), 0) << "larger than the image";
  EXPECT_EQ(img.set_subtexload(0, 0, 2, 1), 1);
  const zelhost::image* record = zelhost::surface_store::get().find_image(img.get_id());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->subtexload[1], 2);
  EXPECT_EQ(record->subtexload[3], 1);
}

// A map spanning 10 to 20 east and 40 to 60 north on 200x100. Longitude 15 is halfway, giving x 0
// from the centre; latitude 55 is (55-40)/20 = 0.75 up, 75 of 100, minus half the height gives y
// 25. Normalized, 12.5 and 45 give 2.5/10 = 0.25 and 5/20 = 0.25. rs2llz turns x, y back into 15
// and 55.
TEST_F(image_test, a_geo_image_converts_longitude_first_and_back) {
  IMAGE img;
  img.create(200, 100, rgba_format);
  float x = 0, y = 0, z = 0;
  EXPECT_EQ(img.geo_llz2rs(10, 50, 0, &x, &y, &z), 0) << "not geo-referenced yet";
  EXPECT_EQ(img.is_geo_data(), 0);
  // A map of 10 to 20 degrees east and 40 to 60 degrees north.
  auto& values = zelhost::surface_store::get().find_image(img.get_id())->values;
  values["lon0"] = 10;
  values["lon1"] = 20;
  values["lat0"] = 40;
  values["lat1"] = 60;
  EXPECT_EQ(img.is_geo_data(), 1);
  host_calls();
  ASSERT_EQ(img.geo_llz2rs(15, 55, 3, &x, &y, &z), 1);
  EXPECT_EQ(host_calls(),
            std::vector<std::string>{"_api__image_geo_llz2rs(" + std::to_string(img.get_id()) + ", 55, 15, 3, &, &, &)"});
  EXPECT_FLOAT_EQ(x, 0);     // the middle of the width
  EXPECT_FLOAT_EQ(y, 25);    // three quarters up a height of 100, centred
  EXPECT_FLOAT_EQ(z, 3);
  double lon = 0, lat = 0, height = 0;
  ASSERT_EQ(img.geo_rs2llz(x, y, z, &lon, &lat, &height), 1);
  EXPECT_DOUBLE_EQ(lon, 15);
  EXPECT_DOUBLE_EQ(lat, 55);
  ASSERT_EQ(img.geo_llz2rsNormalized(12.5, 45, 0, &x, &y, &z), 1);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FLOAT_EQ(y, 0.25f);
}

// set_subScene_scene makes the image report a sub-scene and the scene id it shows;
// clear_subScene_scene ends that and get_is_subScene returns 0 again.
TEST_F(image_test, an_image_shows_a_scene_until_it_is_detached) {
  IMAGE img;
  img.create(1, 1, rgba_format);
  SCENE scene(h.current_scene);
  EXPECT_EQ(img.get_is_subScene(), 0);
  EXPECT_EQ(img.set_subScene_scene(scene), 1);
  EXPECT_EQ(img.get_is_subScene(), 1);
  int shown = -1;
  img.get_subScene_scene(&shown);
  EXPECT_EQ(shown, h.current_scene);
  EXPECT_EQ(img.clear_subScene_scene(), 1);
  EXPECT_EQ(img.get_is_subScene(), 0);
}

}  // namespace
}  // namespace sdk_test
