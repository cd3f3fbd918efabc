/*
 * Tests the surface wrappers (transformation, alpha, key, material, expert, texture, mask,
 * clipper, window mask and georef) against the simulated host. Most tests use the inherited check
 * helper: each lambda calls one wrapper method, and its string is the host call expected to be
 * recorded with its arguments. The other tests change host state through a wrapper and read it
 * back through the same or another wrapper. Before each test, SetUp creates the container "$box"
 * and binds a CONTAINER handle to it, and most binders reach their object through that handle.
 */
#include "sdk/surface.h"

#include "forwarding_test.h"
#include "sdk/animation.h"
#include "sdk/container.h"

namespace sdk_test {
namespace {

// Fixture holding the container every test works in; the recorded calls and the out-variables
// handed to wrapper getters (f_out, i_out, u_out, d_out, out_handle, in_handle, buf, m16) come
// from the base fixture.
class surface_test : public forwarding_test {
 protected:
  // Object id of "$box"; stays -1 until SetUp has run.
  int box = -1;
  // Bound in SetUp, so each get_from_container(box_handle) resolves against "$box".
  CONTAINER box_handle;

  // The base SetUp has to run first, so the host exists before "$box" is made in it.
  void SetUp() override {
    forwarding_test::SetUp();
    box = container("$box");
    // Binds the handle by id rather than by name, so no name lookup adds to the calls the tests
    // record.
    box_handle.get_by_object_id(box);
  }
  // The id as decimal text, the form it takes inside recorded call strings; with id 5, a
  // from-container lookup records "_api__get_objectid_from_id(5, ...)".
  std::string box_text() const { return std::to_string(box); }
};

// Each binder kind maps to a fixed type string and numeric code that go to the host unchanged,
// whichever lookup is used. The type string is not always the class name: MASK sends
// "MASK_SOURCE", and the four transformation parts send "TRANSFORMATION*" followed by their own
// name.
TEST_F(surface_test, binders_pass_their_class_type_name_and_code) {
  POSITION p;
  ROTATION r;
  SCALING s;
  CENTER c;
  ALPHA a;
  KEY k;
  MATERIAL m;
  EXPERT e;
  TEXTURE t;
  MASK mk;
  MASK_TARGET mt;
  CLIPPER cl;
  CLIPPER_TARGET ct;
  WINDOW_MASK wm;
  // Computed once, because every from-container lookup embeds the id of "$box" as text.
  const std::string b = box_text();
  check({
      {[&] { return p.get_local(); }, "_api__get_objectid_local(\"TRANSFORMATION*POSITION\", 3)"},
      {[&] { return p.get_by_name("$box"); }, "_api__get_objectid(\"$box\", \"TRANSFORMATION*POSITION\", 3)"},
      {[&] { return p.get_from_container(box_handle); }, "_api__get_objectid_from_id(" + b + ", \"TRANSFORMATION*POSITION\", 3)"},
      {[&] { return r.get_by_name("$box"); }, "_api__get_objectid(\"$box\", \"TRANSFORMATION*ROTATION\", 4)"},
      {[&] { return s.get_from_container(box_handle); }, "_api__get_objectid_from_id(" + b + ", \"TRANSFORMATION*SCALING\", 5)"},
      {[&] { return c.get_local(); }, "_api__get_objectid_local(\"TRANSFORMATION*CENTER\", 6)"},
      {[&] { return mk.get_local(); }, "_api__get_objectid_local(\"MASK_SOURCE\", 8)"},
      {[&] { return mt.get_from_container(box_handle); }, "_api__get_objectid_from_id(" + b + ", \"MASK_TARGET\", 9)"},
      {[&] { return m.get_by_name("$box"); }, "_api__get_objectid(\"$box\", \"MATERIAL\", 10)"},
      {[&] { return e.get_local(); }, "_api__get_objectid_local(\"EXPERT\", 11)"},
      {[&] { return t.get_from_container(box_handle); }, "_api__get_objectid_from_id(" + b + ", \"TEXTURE\", 33)"},
      {[&] { return a.get_by_name("$box"); }, "_api__get_objectid(\"$box\", \"ALPHA\", 45)"},
      {[&] { return k.get_local(); }, "_api__get_objectid_local(\"KEY\", 47)"},
      {[&] { return cl.get_local(); }, "_api__get_objectid_local(\"CLIPPER\", 95)"},
      {[&] { return cl.get_by_number(2); }, "_api__get_clipperid(2, \"CLIPPER\", 95)"},
      {[&] { return ct.get_from_container(box_handle); }, "_api__get_objectid_from_id(" + b + ", \"CLIPPER_TARGET\", 96)"},
      {[&] { return wm.get_local(); }, "_api__get_objectid_local(\"WINDOW_MASK\", 104)"},
  });
}

// get_local only has meaning inside an entry point, where the host knows which plug-in instance is
// calling; the result is compared with a plain lookup by path.
TEST_F(surface_test, a_local_binder_finds_the_sub_object_of_the_calling_plug_ins_container) {
  // The probe instance sits in "$box$inner", so a local lookup from it should find the position of
  // that container, not the one of "$box".
  int probe_id = probe("$box$inner");
  POSITION local, direct;
  // The lambda runs inside the probe's dispatcher callback; local is captured by reference, so its
  // binding survives after inside() returns.
  inside(probe_id, [&] { local.get_local(); });
  // Lookup of the same container by path, made outside any entry point, as the reference result.
  direct.get_by_name("$box$inner");
  EXPECT_TRUE(local.valid());
  // Equal ids show that the local lookup resolved against the calling instance's container.
  EXPECT_EQ(local.get_id(), direct.get_id());
}

// Call-shape test: the four transformation parts share set/get triplets, and all but CENTER also
// have animation calls. The expected strings carry the object id as %, with the id passed to check
// as its second argument.
TEST_F(surface_test, transformation_operations_reach_their_host_calls) {
  POSITION p;
  ROTATION r;
  SCALING s;
  CENTER c;
  p.get_from_container(box_handle);
  r.get_from_container(box_handle);
  s.get_from_container(box_handle);
  c.get_from_container(box_handle);
  // The same f_out is passed three times only to fill the pointer parameters; the expectation
  // records an output only as &, not its value.
  check({
      {[&] { return p.set(1.5f, 2.5f, 3.5f); }, "_api__set_position(%, 1.5, 2.5, 3.5)"},
      {[&] { return p.get(&f_out, &f_out, &f_out); }, "_api__get_position(%, &, &, &)"},
      {[&] { return p.get_animation(out_handle); }, "_api__position_get_animation(%, &-1)"},
      {[&] { return p.create_animation(); }, "_api__position_create_animation(%)"},
      {[&] { return p.delete_animation(); }, "_api__position_delete_animation(%)"},
  }, p.get_id());
  // Rotation repeats the position pattern with rotation-specific host calls and its own id.
  check({
      {[&] { return r.set(1.5f, 2.5f, 3.5f); }, "_api__set_rotation(%, 1.5, 2.5, 3.5)"},
      {[&] { return r.get(&f_out, &f_out, &f_out); }, "_api__get_rotation(%, &, &, &)"},
      {[&] { return r.get_animation(out_handle); }, "_api__rotation_get_animation(%, &-1)"},
      {[&] { return r.create_animation(); }, "_api__rotation_create_animation(%)"},
      {[&] { return r.delete_animation(); }, "_api__rotation_delete_animation(%)"},
  }, r.get_id());
  // Scaling repeats the same pattern against its own host calls.
  check({
      {[&] { return s.set(1.5f, 2.5f, 3.5f); }, "_api__set_scaling(%, 1.5, 2.5, 3.5)"},
      {[&] { return s.get(&f_out, &f_out, &f_out); }, "_api__get_scaling(%, &, &, &)"},
      {[&] { return s.get_animation(out_handle); }, "_api__scaling_get_animation(%, &-1)"},
      {[&] { return s.create_animation(); }, "_api__scaling_create_animation(%)"},
      {[&] { return s.delete_animation(); }, "_api__scaling_delete_animation(%)"},
  }, s.get_id());
  // CENTER has only set and get; it has no animation calls.
  check({
      {[&] { return c.set(1.5f, 2.5f, 3.5f); }, "_api__set_center(%, 1.5, 2.5, 3.5)"},
      {[&] { return c.get(&f_out, &f_out, &f_out); }, "_api__get_center(%, &, &, &)"},
  }, c.get_id());
}

// ALPHA carries a single float, while KEY has its own alpha plus three integer flags, each on
// separate host calls.
TEST_F(surface_test, alpha_and_key_operations_reach_their_host_calls) {
  ALPHA a;
  KEY k;
  a.get_from_container(box_handle);
  k.get_from_container(box_handle);
  check({
      {[&] { return a.set(1.5f); }, "_api__set_alpha(%, 1.5)"},
      {[&] { return a.get(&f_out); }, "_api__get_alpha(%, &)"},
  }, a.get_id());
  // Integer outputs show up as &0 and float outputs as a bare &.
  check({
      {[&] { return k.set_use_rgb(11); }, "_api__set_key_use_rgb(%, 11)"},
      {[&] { return k.get_use_rgb(&i_out); }, "_api__get_key_use_rgb(%, &0)"},
      {[&] { return k.set_use_key(12); }, "_api__set_key_use_key(%, 12)"},
      {[&] { return k.get_use_key(&i_out); }, "_api__get_key_use_key(%, &0)"},
      {[&] { return k.set_automatic_alpha(13); }, "_api__set_key_automatic_alpha(%, 13)"},
      {[&] { return k.get_automatic_alpha(&i_out); }, "_api__get_key_automatic_alpha(%, &0)"},
      {[&] { return k.set_alpha(1.5f); }, "_api__set_key_alpha(%, 1.5)"},
      {[&] { return k.get_alpha(&f_out); }, "_api__get_key_alpha(%, &)"},
  }, k.get_id());
}

// Material colours are unsigned; values such as 4000000001 are above 2147483647, so the recorded
// text shows they are passed without a signed conversion, which would have made them negative.
TEST_F(surface_test, material_and_expert_operations_reach_their_host_calls) {
  MATERIAL m;
  EXPERT e;
  m.get_from_container(box_handle);
  e.get_from_container(box_handle);
  check({
      {[&] { return m.set_enlighted(11); }, "_api__set_material_enlighted(%, 11)"},
      {[&] { return m.get_enlighted(&i_out); }, "_api__get_material_enlighted(%, &0)"},
      {[&] { return m.set_color(4000000001u); }, "_api__set_material_color(%, 4000000001)"},
      {[&] { return m.get_color(&u_out); }, "_api__get_material_color(%, &)"},
      {[&] { return m.set_ambient(4000000002u); }, "_api__set_material_ambient(%, 4000000002)"},
      {[&] { return m.get_ambient(&u_out); }, "_api__get_material_ambient(%, &)"},
      {[&] { return m.set_diffuse(4000000003u); }, "_api__set_material_diffuse(%, 4000000003)"},
      {[&] { return m.get_diffuse(&u_out); }, "_api__get_material_diffuse(%, &)"},
      {[&] { return m.set_specular(4000000004u); }, "_api__set_material_specular(%, 4000000004)"},
      {[&] { return m.get_specular(&u_out); }, "_api__get_material_specular(%, &)"},
      {[&] { return m.set_emission(4000000005u); }, "_api__set_material_emission(%, 4000000005)"},
      {[&] { return m.get_emission(&u_out); }, "_api__get_material_emission(%, &)"},
      {[&] { return m.set_alpha(1.5f); }, "_api__set_material_alpha(%, 1.5)"},
      {[&] { return m.get_alpha(&f_out); }, "_api__get_material_alpha(%, &)"},
      {[&] { return m.set_shininess(2.5f); }, "_api__set_material_shininess(%, 2.5)"},
      {[&] { return m.get_shininess(&f_out); }, "_api__get_material_shininess(%, &)"},
      {[&] { return m.get_animation(out_handle); }, "_api__material_get_animation(%, &-1)"},
      {[&] { return m.create_animation(); }, "_api__material_create_animation(%)"},
      {[&] { return m.delete_animation(); }, "_api__material_delete_animation(%)"},
  }, m.get_id());
  // Most expert settings use get_expert_/set_expert_ host names, but the render-loop count goes to
  // _api__expert_set_/_api__expert_get_, so a rename on either side shows here.
  check({
      {[&] { return e.get_backside(&i_out); }, "_api__get_expert_backside(%, &0)"},
      {[&] { return e.set_backside(11); }, "_api__set_expert_backside(%, 11)"},
      {[&] { return e.get_wireframe(&i_out); }, "_api__get_expert_wireframe(%, &0)"},
      {[&] { return e.set_wireframe(12); }, "_api__set_expert_wireframe(%, 12)"},
      {[&] { return e.get_outline(&i_out); }, "_api__get_expert_outline(%, &0)"},
      {[&] { return e.set_outline(13); }, "_api__set_expert_outline(%, 13)"},
      {[&] { return e.get_twosided_lighting(&i_out); }, "_api__get_expert_twosided_lighting(%, &0)"},
      {[&] { return e.set_twosided_lighting(14); }, "_api__set_expert_twosided_lighting(%, 14)"},
      {[&] { return e.get_zbuffer_draw(&i_out); }, "_api__get_expert_zbuffer_draw(%, &0)"},
      {[&] { return e.set_zbuffer_draw(15); }, "_api__set_expert_zbuffer_draw(%, 15)"},
      {[&] { return e.get_line_antialiasing(&i_out); }, "_api__get_expert_line_antialiasing(%, &0)"},
      {[&] { return e.set_line_antialiasing(16); }, "_api__set_expert_line_antialiasing(%, 16)"},
      {[&] { return e.get_separate_specular(&i_out); }, "_api__get_expert_separate_specular(%, &0)"},
      {[&] { return e.set_separate_specular(17); }, "_api__set_expert_separate_specular(%, 17)"},
      {[&] { return e.get_wireframe_width(&f_out); }, "_api__get_expert_wireframe_width(%, &)"},
      {[&] { return e.set_wireframe_width(1.5f); }, "_api__set_expert_wireframe_width(%, 1.5)"},
      {[&] { return e.get_mirror(&i_out); }, "_api__get_expert_mirror(%, &0)"},
      {[&] { return e.set_mirror(18); }, "_api__set_expert_mirror(%, 18)"},
      {[&] { return e.get_render_mode(&i_out); }, "_api__get_expert_render_mode(%, &0)"},
      {[&] { return e.set_render_mode(19); }, "_api__set_expert_render_mode(%, 19)"},
      {[&] { return e.get_transparency_mode(&i_out); }, "_api__get_expert_transparency_mode(%, &0)"},
      {[&] { return e.set_transparency_mode(20); }, "_api__set_expert_transparency_mode(%, 20)"},
      {[&] { return e.get_shade_model(&i_out); }, "_api__get_expert_shade_model(%, &0)"},
      {[&] { return e.set_shade_model(21); }, "_api__set_expert_shade_model(%, 21)"},
      {[&] { return e.set_nof_render_loops(22); }, "_api__expert_set_nof_render_loops(%, 22)"},
      {[&] { return e.get_nof_render_loops(&i_out); }, "_api__expert_get_nof_render_loops(%, &0)"},
  }, e.get_id());
}

// Call-shape test of every texture operation, including the ones that take an IMAGE and pass it on
// by id.
TEST_F(surface_test, texture_operations_reach_their_host_calls) {
  TEXTURE t;
  t.get_from_container(box_handle);
  // An IMAGE bound directly to id 78 with no host object behind it; only the id that reaches the
  // host calls matters here.
  IMAGE image(78);
  check({
      {[&] { return t.get_map_type(&i_out); }, "_api__get_texture_map_type(%, &0)"},
      {[&] { return t.set_map_type(11); }, "_api__set_texture_map_type(%, 11)"},
      {[&] { return t.get_env_type(&i_out); }, "_api__get_texture_env_type(%, &0)"},
      {[&] { return t.set_env_type(12); }, "_api__set_texture_env_type(%, 12)"},
      {[&] { return t.get_qual_type(&i_out); }, "_api__get_texture_qual_type(%, &0)"},
      {[&] { return t.set_qual_type(13); }, "_api__set_texture_qual_type(%, 13)"},
      {[&] { return t.get_color_qual_type(&i_out); }, "_api__get_texture_color_qual_type(%, &0)"},
      {[&] { return t.set_color_qual_type(14); }, "_api__set_texture_color_qual_type(%, 14)"},
      {[&] { return t.get_effect_type(&i_out); }, "_api__get_texture_effect_type(%, &0)"},
      {[&] { return t.set_effect_type(15); }, "_api__set_texture_effect_type(%, 15)"},
      {[&] { return t.get_wrap_type(&i_out); }, "_api__get_texture_wrap_type(%, &0)"},
      {[&] { return t.set_wrap_type(16); }, "_api__set_texture_wrap_type(%, 16)"},
      {[&] { return t.get_blend_type(&i_out); }, "_api__get_texture_blend_type(%, &0)"},
      {[&] { return t.set_blend_type(17); }, "_api__set_texture_blend_type(%, 17)"},
      {[&] { return t.get_map_pos_x(&f_out); }, "_api__get_texture_map_pos_x(%, &)"},
      {[&] { return t.set_map_pos_x(1.5f); }, "_api__set_texture_map_pos_x(%, 1.5)"},
      {[&] { return t.get_map_pos_y(&f_out); }, "_api__get_texture_map_pos_y(%, &)"},
      {[&] { return t.set_map_pos_y(2.5f); }, "_api__set_texture_map_pos_y(%, 2.5)"},
      {[&] { return t.get_map_rot_x(&f_out); }, "_api__get_texture_map_rot_x(%, &)"},
      {[&] { return t.set_map_rot_x(3.5f); }, "_api__set_texture_map_rot_x(%, 3.5)"},
      {[&] { return t.get_map_rot_y(&f_out); }, "_api__get_texture_map_rot_y(%, &)"},
      {[&] { return t.set_map_rot_y(4.5f); }, "_api__set_texture_map_rot_y(%, 4.5)"},
      {[&] { return t.get_map_rot_z(&f_out); }, "_api__get_texture_map_rot_z(%, &)"},
      {[&] { return t.set_map_rot_z(5.5f); }, "_api__set_texture_map_rot_z(%, 5.5)"},
      {[&] { return t.get_map_scale_x(&f_out); }, "_api__get_texture_map_scale_x(%, &)"},
      {[&] { return t.set_map_scale_x(6.5f); }, "_api__set_texture_map_scale_x(%, 6.5)"},
      {[&] { return t.get_map_scale_y(&f_out); }, "_api__get_texture_map_scale_y(%, &)"},
      {[&] { return t.set_map_scale_y(7.5f); }, "_api__set_texture_map_scale_y(%, 7.5)"},
      {[&] { return t.get_blend_value(&f_out); }, "_api__get_texture_blend_value(%, &)"},
      {[&] { return t.set_blend_value(8.5f); }, "_api__set_texture_blend_value(%, 8.5)"},
      {[&] { return t.get_effect_value(&f_out); }, "_api__get_texture_effect_value(%, &)"},
      {[&] { return t.set_effect_value(9.5f); }, "_api__set_texture_effect_value(%, 9.5)"},
      {[&] { return t.get_image_width(&i_out); }, "_api__get_texture_image_width(%, &0)"},
      {[&] { return t.get_image_height(&i_out); }, "_api__get_texture_image_height(%, &0)"},
      {[&] { return t.set_image_from_location("a"); }, "_api__set_texture_image_from_location(%, \"a\")"},
      {[&] { return t.set_optimize(18); }, "_api__texture_set_optimize(%, 18)"},
      {[&] { return t.get_matrix(m16); }, "_api__get_texture_matrix(%, &)"},
      {[&] { return t.set_image_size(19, 20); }, "_api__set_texture_image_size(%, 19, 20)"},
      {[&] { return t.draw(10.5f, 11.5f, 12.5f); }, "_api__draw_texture(%, 10.5, 11.5, 12.5)"},
      {[&] { return t.subtexload3D(21, 22, 23, 24, 25, 26, buf); }, "_api__texture__subtexload3D(%, 21, 22, 23, 24, 25, 26, &)"},
      {[&] { return t.reset_image2(); }, "_api__reset_texture_image2(%)"},
      {[&] { return t.delete_texture(); }, "_api__texture_delete_texture(%)"},
      {[&] { return t.get_animation(out_handle); }, "_api__texture_get_animation(%, &-1)"},
      {[&] { return t.create_animation(); }, "_api__texture_create_animation(%)"},
      {[&] { return t.delete_animation(); }, "_api__texture_delete_animation(%)"},
      {[&] { return t.set_image_from_image(image); }, "_api__set_texture_image_from_image(%, 78)"},
      {[&] { return t.set_image2_from_image(image); }, "_api__set_texture_image2_from_image(%, 78)"},
      {[&] { return t.get_image(image); }, "_api__get_texture_image(%, &78)"},
      {[&] { return t.get_image2(image); }, "_api__get_texture_image2(%, &-1)"},
  }, t.get_id());
}

// These wrappers are built straight on ids 31 to 37 without any lookup, since only the shape of
// the forwarded calls is checked; check is given each literal id.
TEST_F(surface_test, mask_clipper_window_mask_and_georef_operations_reach_their_host_calls) {
  // Each wrapper gets its own id, so a call forwarded with the wrong object's id fails its
  // expectation.
  MASK mk(31);
  MASK_TARGET mt(32);
  CLIPPER cl(33);
  CLIPPER_TARGET ct(34);
  WINDOW_MASK wm(35);
  GEOREF g(36);
  // Second georef, whose id 37 is what copy_properties must pass on.
  GEOREF other(37);
  check({
      {[&] { return mk.get_layer(&i_out); }, "_api__get_mask_layer(%, &0)"},
      {[&] { return mk.set_layer(11); }, "_api__set_mask_layer(%, 11)"},
  }, 31);
  // The mask target's layer calls are separate from the mask's, although the method names are the
  // same.
  check({
      {[&] { return mt.get_layer(&i_out); }, "_api__get_mask_target_layer(%, &0)"},
      {[&] { return mt.set_layer(11); }, "_api__set_mask_target_layer(%, 11)"},
  }, 32);
  // Handle arguments go in as the id of in_handle (77), and handle outputs are recorded as &
  // followed by the handle's id.
  check({
      {[&] { return cl.get_active(&i_out); }, "_api__get_clipper_active(%, &0)"},
      {[&] { return cl.set_active(11); }, "_api__set_clipper_active(%, 11)"},
      {[&] { return cl.get_show(&i_out); }, "_api__get_clipper_show(%, &0)"},
      {[&] { return cl.set_show(12); }, "_api__set_clipper_show(%, 12)"},
      {[&] { return cl.get_reverse(&i_out); }, "_api__get_clipper_reverse(%, &0)"},
      {[&] { return cl.set_reverse(13); }, "_api__set_clipper_reverse(%, 13)"},
      {[&] { return cl.get_track_container_active(&i_out); }, "_api__get_clipper_track_container_active(%, &0)"},
      {[&] { return cl.set_track_container_active(14); }, "_api__set_clipper_track_container_active(%, 14)"},
      {[&] { return cl.get_container(out_handle); }, "_api__get_clipper_container(%, &-1)"},
      {[&] { return cl.get_position(out_handle); }, "_api__clipper_get_position(%, &-1)"},
      {[&] { return cl.get_rotation(out_handle); }, "_api__clipper_get_rotation(%, &-1)"},
      {[&] { return cl.set_container(in_handle); }, "_api__set_clipper_container(%, 77)"},
      {[&] { return cl.set_position(in_handle); }, "_api__clipper_set_position(%, 77)"},
      {[&] { return cl.set_rotation(in_handle); }, "_api__clipper_set_rotation(%, 77)"},
  }, 33);
  // The clipper target has a single planes setting.
  check({
      {[&] { return ct.get_planes(&i_out); }, "_api__get_clipper_target_planes(%, &0)"},
      {[&] { return ct.set_planes(11); }, "_api__set_clipper_target_planes(%, 11)"},
  }, 34);
  // Position and size take two integers each, one call per pair.
  check({
      {[&] { return wm.get_inherit(&i_out); }, "_api__get_window_mask_inherit(%, &0)"},
      {[&] { return wm.set_inherit(11); }, "_api__set_window_mask_inherit(%, 11)"},
      {[&] { return wm.get_track_container_active(&i_out); }, "_api__get_window_mask_track_container_active(%, &0)"},
      {[&] { return wm.set_track_container_active(12); }, "_api__set_window_mask_track_container_active(%, 12)"},
      {[&] { return wm.get_position(&i_out, &i_out); }, "_api__get_window_mask_position(%, &0, &0)"},
      {[&] { return wm.set_position(13, 14); }, "_api__set_window_mask_position(%, 13, 14)"},
      {[&] { return wm.get_size(&i_out, &i_out); }, "_api__get_window_mask_size(%, &0, &0)"},
      {[&] { return wm.set_size(15, 16); }, "_api__set_window_mask_size(%, 15, 16)"},
      {[&] { return wm.get_container(out_handle); }, "_api__get_window_mask_container(%, &-1)"},
      {[&] { return wm.set_container(in_handle); }, "_api__set_window_mask_container(%, 77)"},
  }, 35);
  // The georef getters and setters take a parameter index first; string getters also take the
  // buffer length (21 here), and conversions take three coordinates in and three outputs.
  check({
      {[&] { return g.getChangeID(); }, "_api__georef_getChangeID(%)"},
      {[&] { return g.get_type(&i_out); }, "_api__georef_get_type(%, &0)"},
      {[&] { return g.set_type(11); }, "_api__georef_set_type(%, 11)"},
      {[&] { return g.get_subtype(&i_out); }, "_api__georef_get_subtype(%, &0)"},
      {[&] { return g.set_subtype(12); }, "_api__georef_set_subtype(%, 12)"},
      {[&] { return g.getParameterLong(13, &i_out); }, "_api__georef_getParameterLong(%, 13, &0)"},
      {[&] { return g.setParameterLong(14, 15); }, "_api__georef_setParameterLong(%, 14, 15)"},
      {[&] { return g.getParameterFloat(16, &f_out); }, "_api__georef_getParameterFloat(%, 16, &)"},
      {[&] { return g.setParameterFloat(17, 1.5f); }, "_api__georef_setParameterFloat(%, 17, 1.5)"},
      {[&] { return g.getParameterDouble(18, &d_out); }, "_api__georef_getParameterDouble(%, 18, &)"},
      {[&] { return g.setParameterDouble(19, 1.25); }, "_api__georef_setParameterDouble(%, 19, 1.25)"},
      {[&] { return g.getParameterString(20, buf, 21); }, "_api__georef_getParameterString(%, 20, &, 21)"},
      {[&] { return g.setParameterString(22, "a", 23); }, "_api__georef_setParameterString(%, 22, \"a\", 23)"},
      {[&] { return g.getLonLatBBox(&d_out, &d_out, &d_out, &d_out); }, "_api__georef_getLonLatBBox(%, &, &, &, &)"},
      {[&] { return g.xy2LonLat(2.5f, 3.5f, 4.5f, &d_out, &d_out, &d_out); }, "_api__georef_xy2LonLat(%, 2.5, 3.5, 4.5, &, &, &)"},
      {[&] { return g.xy2LonLatNormalized(5.5f, 6.5f, 7.5f, &d_out, &d_out, &d_out); }, "_api__georef_xy2LonLatNormalized(%, 5.5, 6.5, 7.5, &, &, &)"},
      {[&] { return g.xy2LonLatModel(8.5f, 9.5f, 10.5f, &d_out, &d_out, &d_out); }, "_api__georef_xy2LonLatModel(%, 8.5, 9.5, 10.5, &, &, &)"},
      {[&] { return g.lonLat2xy(2.25, 3.25, 4.25, &f_out, &f_out, &f_out); }, "_api__georef_lonLat2xy(%, 2.25, 3.25, 4.25, &, &, &)"},
      {[&] { return g.lonLat2xyNormalized(5.25, 6.25, 7.25, &f_out, &f_out, &f_out); }, "_api__georef_lonLat2xyNormalized(%, 5.25, 6.25, 7.25, &, &, &)"},
      {[&] { return g.lonLat2xyModel(8.25, 9.25, 10.25, &f_out, &f_out, &f_out); }, "_api__georef_lonLat2xyModel(%, 8.25, 9.25, 10.25, &, &, &)"},
      {[&] { return g.copy_properties(other); }, "_api__georef_copy_properties(%, 37)"},
  }, 36);
}

// A position bound through the container handle is the container's own transformation: values
// written through it show up under the container's path and leave its scaling alone.
TEST_F(surface_test, a_position_set_through_its_handle_is_the_containers_own) {
  POSITION p;
  SCALING s;
  p.get_from_container(box_handle);
  s.get_from_container(box_handle);
  // The integer arguments 1 and -3 convert to float on the way in.
  EXPECT_EQ(p.set(1, 2.5f, -3), 1);
  float x = 0, y = 0, z = 0;
  EXPECT_EQ(p.get(&x, &y, &z), 1);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 2.5f);
  EXPECT_EQ(z, -3.0f);
  // Reading by path returns the three values as one space-separated string, so the write went to
  // the object the host shows as "$box*TRANSFORMATION*POSITION".
  EXPECT_EQ(get("$box*TRANSFORMATION*POSITION"), "1 2.5 -3");
  // x, y and z are reused, so the get must overwrite them.
  EXPECT_EQ(s.get(&x, &y, &z), 1);
  // The sum must not be the 1 + 2.5 - 3 = 0.5 just written to the position; that value would mean
  // the scaling read the position.
  EXPECT_EQ(x + y + z, 3.0f);
}

// A failed lookup leaves the binder on id -1; operations still reach the host with that id, answer
// 0 and do not write their outputs.
TEST_F(surface_test, a_triplet_without_an_object_is_not_valid_and_leaves_the_outputs_alone) {
  POSITION p;
  // No container has this path, so the lookup leaves the binder unbound.
  p.get_by_name("$nowhere");
  EXPECT_FALSE(p.valid());
  // Non-zero start values, so an output written with 0 would show.
  float x = 7, y = 8, z = 9;
  // Drains the calls made by the lookup, so the next comparison sees only the get.
  host_calls();
  EXPECT_EQ(p.get(&x, &y, &z), 0);
  // The call still reaches the host, with id -1.
  EXPECT_EQ(host_calls(), std::vector<std::string>{"_api__get_position(-1, &, &, &)"});
  EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(y, 8.0f);
  EXPECT_EQ(z, 9.0f);
}

// Each material colour, plus alpha, shininess and lighting, reads back what was set, and writing
// one container's material leaves another's as it was.
TEST_F(surface_test, material_colours_alpha_and_shininess_read_back) {
  MATERIAL m, other;
  box_handle.create_material("MATERIAL*");
  m.get_from_container(box_handle);
  CONTAINER second;
  second.get_by_object_id(container("$second"));
  // A material exists only after create_material, so the lookup answers -1 first.
  EXPECT_EQ(other.get_from_container(second), -1) << "a container has no material until made";
  second.create_material("MATERIAL*");
  other.get_from_container(second);
  using setter = int (MATERIAL::*)(unsigned) const;
  using getter = int (MATERIAL::*)(unsigned*) const;
  // One row per colour: the setter and getter as const member pointers, and the value to write.
  struct colour_row {
    setter set;
    getter get;
    unsigned value;
  };
  // Each value differs from the others, so a setter and getter wired to different colours would
  // fail.
  const colour_row colours[] = {
      {&MATERIAL::set_color, &MATERIAL::get_color, 0x80FF00FFu},
      {&MATERIAL::set_ambient, &MATERIAL::get_ambient, 0x11223344u},
      {&MATERIAL::set_diffuse, &MATERIAL::get_diffuse, 0x55667788u},
      {&MATERIAL::set_specular, &MATERIAL::get_specular, 0x99AABBCCu},
      {&MATERIAL::set_emission, &MATERIAL::get_emission, 0xFF0000u},
  };
  // Each colour reads the second material before and after writing the first one.
  for (const colour_row& row : colours) {
    unsigned before = 0, after = 0;
    // An assert, because with a failed read the value in before would not be usable.
    ASSERT_EQ((other.*row.get)(&before), 1);
    EXPECT_EQ((m.*row.set)(row.value), 1);
    EXPECT_EQ((m.*row.get)(&after), 1);
    EXPECT_EQ(after, row.value);
    unsigned untouched = 0;
    (other.*row.get)(&untouched);
    // Compared against the value read before the write, not against a fixed default.
    EXPECT_EQ(untouched, before) << "another container's material changed";
  }
  float alpha = 0, shininess = 0;
  int lit = 1;
  EXPECT_EQ(m.get_alpha(&alpha), 1);
  // A new material reads back alpha 100 before any set.
  EXPECT_EQ(alpha, 100.0f);
  m.set_alpha(42.5f);
  // The integer 12 converts to float, and reads back as 12.0.
  m.set_shininess(12);
  // lit starts at 1, so a get that writes nothing would fail the check against 0.
  m.set_enlighted(0);
  m.get_alpha(&alpha);
  m.get_shininess(&shininess);
  m.get_enlighted(&lit);
  EXPECT_EQ(alpha, 42.5f);
  EXPECT_EQ(shininess, 12.0f);
  EXPECT_EQ(lit, 0);
}

// Wrappers bound to an object of another kind answer 0 and leave outputs alone.
TEST_F(surface_test, surface_operations_on_an_object_of_another_kind_answer_0) {
  POSITION p;
  p.get_from_container(box_handle);
  // The MATERIAL and TEXTURE wrappers are built on the position's id.
  MATERIAL not_a_material(p.get_id());
  TEXTURE not_a_texture(p.get_id());
  unsigned colour = 5;
  EXPECT_EQ(not_a_material.set_emission(1), 0);
  EXPECT_EQ(not_a_material.get_emission(&colour), 0);
  // The colour keeps its start value 5, so the failing get did not write it.
  EXPECT_EQ(colour, 5u);
  EXPECT_EQ(not_a_texture.set_map_type(2), 0);
}

// A texture reports no image until one is set; then it returns that image and its size. A texture
// created from an image is a new object that shows the same image.
TEST_F(surface_test, a_texture_shows_the_image_it_is_given) {
  IMAGE image;
  ASSERT_EQ(image.create(64, 32, 6408), 1);
  TEXTURE t;
  box_handle.create_texture("");
  t.get_from_container(box_handle);
  IMAGE shown;
  // With no image set, get_image answers 0 and leaves shown unbound.
  EXPECT_EQ(t.get_image(shown), 0);
  EXPECT_FALSE(shown.valid());
  EXPECT_EQ(t.set_image_from_image(image), 1);
  EXPECT_EQ(t.get_image(shown), 1);
  // The same id, so the host returns the image it was given and not a copy under a new id.
  EXPECT_EQ(shown.get_id(), image.get_id());
  int width = 0, height = 0;
  t.get_image_width(&width);
  t.get_image_height(&height);
  // Width and height come from the image: 64 by 32 as created.
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 32);

  TEXTURE made;
  // Creates a texture object of its own, apart from any container's.
  EXPECT_EQ(made.create_texture(image), 1);
  EXPECT_TRUE(made.valid());
  EXPECT_NE(made.get_id(), t.get_id());
  IMAGE of_made;
  made.get_image(of_made);
  EXPECT_EQ(of_made.get_id(), image.get_id());
}

// Map scale and position read back, and get_matrix builds from them a 4x4 matrix with scale on the
// diagonal and the offset in the translation slots.
TEST_F(surface_test, texture_mapping_reads_back_and_forms_the_texture_matrix) {
  TEXTURE t;
  box_handle.create_texture("");
  t.get_from_container(box_handle);
  float sx = 0;
  t.get_map_scale_x(&sx);
  // A new texture starts with a map scale of 1.
  EXPECT_EQ(sx, 1.0f);
  t.set_map_scale_x(2);
  t.set_map_scale_y(3);
  t.set_map_pos_x(0.25f);
  t.set_map_pos_y(-0.5f);
  t.set_wrap_type(2);
  int wrap = 0;
  t.get_wrap_type(&wrap);
  EXPECT_EQ(wrap, 2);
  // Zeroed, so any element the matrix call does not write would show as 0.
  float m[16] = {};
  ASSERT_EQ(t.get_matrix(m), 1);
  // Scale x and y land in elements 0 and 5.
  EXPECT_EQ(m[0], 2.0f);
  EXPECT_EQ(m[5], 3.0f);
  // Positions 0.25 and -0.5 land in elements 12 and 13, the translation slots of a column-major
  // 4x4 matrix, and element 15 stays 1.
  EXPECT_EQ(m[12], 0.25f);
  EXPECT_EQ(m[13], -0.5f);
  EXPECT_EQ(m[15], 1.0f);
}

// Expert settings exist only once the container has an expert object; the ones set read back, and
// the render-loop count reads 1 without ever being set.
TEST_F(surface_test, expert_settings_read_back) {
  EXPERT e;
  // Before create_expert the lookup answers -1.
  EXPECT_EQ(e.get_from_container(box_handle), -1);
  box_handle.create_expert();
  e.get_from_container(box_handle);
  int backside = 0, twosided = 0, loops = 0;
  EXPECT_EQ(e.set_backside(1), 1);
  EXPECT_EQ(e.set_twosided_lighting(1), 1);
  e.get_backside(&backside);
  e.get_twosided_lighting(&twosided);
  e.get_nof_render_loops(&loops);
  EXPECT_EQ(backside, 1);
  EXPECT_EQ(twosided, 1);
  EXPECT_EQ(loops, 1);
}

// Each object has at most one animation: a second create returns the same one, another object's
// animation is a separate one, and delete removes it.
TEST_F(surface_test, an_animation_is_made_once_per_object_and_deleted_with_it) {
  POSITION p;
  MATERIAL m;
  p.get_from_container(box_handle);
  box_handle.create_material("MATERIAL*");
  m.get_from_container(box_handle);
  ANIMATION a, again, of_material;
  // Before any create, get_animation answers 0 and leaves the handle unbound.
  EXPECT_EQ(p.get_animation(a), 0);
  EXPECT_FALSE(a.valid());
  EXPECT_EQ(p.create_animation(), 1);
  EXPECT_EQ(p.get_animation(a), 1);
  EXPECT_TRUE(a.valid());
  // A second create on the same object does not make a new animation; its id matches the first.
  p.create_animation();
  p.get_animation(again);
  EXPECT_EQ(again.get_id(), a.get_id());
  EXPECT_EQ(m.create_animation(), 1);
  m.get_animation(of_material);
  // Each object has its own animation, so the material's id differs from the position's.
  EXPECT_NE(of_material.get_id(), a.get_id());
  EXPECT_EQ(p.delete_animation(), 1);
  // a was not touched after the delete, yet it is no longer valid, so validity is not fixed when
  // the handle was filled.
  EXPECT_FALSE(a.valid());
  EXPECT_EQ(p.get_animation(a), 0);
}

}  // namespace
}  // namespace sdk_test
