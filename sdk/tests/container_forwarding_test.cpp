/*
 * Drives each CONTAINER forwarder from a table and checks the one host call it records. Each row
 * pairs an expected call text with a lambda. In the text, {a} stands for the container's id and
 * {b} for the other handle's id. The lambda calls the forwarder on a container holding id a and,
 * where the row needs one, on another handle holding id b. expand turns the placeholders into
 * numbers. The loop resets the shared output variables before each row, so that pointer arguments
 * are recorded the same way every time. calls() is read once before the forwarder runs, to drop
 * earlier records, and once after it, where exactly one entry must match.
 */
#include "sdk/container.h"

#include "sdk_host_test.h"

#include <functional>

// Every plain, creating, deleting and related-object forwarder of CONTAINER reaches the host
// call of its name with the container's id first and its arguments in order; a related object
// goes out as the address of the handle's id and comes in as the other handle's id.
namespace {

using sdk_test::sdk_host_test;

// Adds nothing to sdk_host_test; it only names the fixture for these tests.
class container_forwarding_test : public sdk_host_test {};

// Replaces every "{a}" with a and every "{b}" with b. For example, with a = 900001 and b = 900002,
// "_api__container_copy_props({a}, {b})" becomes "_api__container_copy_props(900001, 900002)".
std::string expand(std::string text, int a, int b) {
  // The replace length of 3 is the length of each key. After each replacement find starts again
  // from the front, until no key is left.
  for (auto [key, value] : {std::pair<const char*, int>{"{a}", a}, {"{b}", b}})
    for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, 3, std::to_string(value));
  // Text without placeholders comes back unchanged.
  return text;
}

// Rows cover plain calls and calls with int, float, double and text arguments. They also cover
// pointer outputs, object handles passed out by address, and handles passed in by their id.
TEST_F(container_forwarding_test, every_forwarder_reaches_its_host_call) {
  // Forwarding needs no live object: the ids stand for themselves, whatever the model does.
  const int a = 900001, b = 900002;
  // Int output for the get rows; it appears in the recorded call as "&0" because the loop sets it
  // to 0 before each row.
  int n = 0;
  // One float buffer serves every float output, from single values up to a 16-float matrix; these
  // arguments are expected only as "&".
  float m[16] = {};
  // Double output shared by the geo rows that return latitude, longitude and height or
  // bounding-box values; it is expected as a bare "&".
  double d = 0;
  // Output for get_name; it is expected as a bare "&" with nothing after it.
  const char* text = nullptr;
  // Handle the get rows fill in; its id is set to -1 before each row, which is why those rows
  // expect "&-1".
  OBJECT sub;
  // get_geometry takes a GEOMETRY instead of an OBJECT, so it has its own handle, also reset to id
  // -1.
  GEOMETRY geometry;
  // A row's expected text is written with placeholders because the ids are only known at run time.
  const struct {
    const char* expected;  // {a}: the container, {b}: the other handle
    // Called with the container and the other handle; only the rows that pass a related object in
    // use the second one.
    std::function<void(CONTAINER&, CONTAINER&)> call;
  } table[] = {
      {"_api__container_delete({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_container(); }},
      {"_api__container_delete_under({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_under(); }},
      {"_api__container_reset_bounding_box({a})", [&](CONTAINER& c, CONTAINER& o) { c.reset_bounding_box(); }},
      {"_api__container_create_key({a})", [&](CONTAINER& c, CONTAINER& o) { c.create_key(); }},
      {"_api__container_create_alpha({a})", [&](CONTAINER& c, CONTAINER& o) { c.create_alpha(); }},
      {"_api__container_create_projector({a})", [&](CONTAINER& c, CONTAINER& o) { c.create_projector(); }},
      {"_api__container_create_projection_target({a})", [&](CONTAINER& c, CONTAINER& o) { c.create_projection_target(); }},
      {"_api__container_create_expert({a})", [&](CONTAINER& c, CONTAINER& o) { c.create_expert(); }},
      {"_api__container_create_mask({a})", [&](CONTAINER& c, CONTAINER& o) { c.create_mask(); }},
      {"_api__container_create_mask_target({a})", [&](CONTAINER& c, CONTAINER& o) { c.create_mask_target(); }},
      {"_api__container_create_clipper_target({a})", [&](CONTAINER& c, CONTAINER& o) { c.create_clipper_target(); }},
      {"_api__container_create_window_mask({a})", [&](CONTAINER& c, CONTAINER& o) { c.create_window_mask(); }},
      {"_api__container_create_georef({a})", [&](CONTAINER& c, CONTAINER& o) { c.create_georef(); }},
      {"_api__container_delete_material({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_material(); }},
      {"_api__container_delete_geometry({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_geometry(); }},
      {"_api__container_delete_key({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_key(); }},
      {"_api__container_delete_alpha({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_alpha(); }},
      {"_api__container_delete_texture({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_texture(); }},
      {"_api__container_delete_projector({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_projector(); }},
      {"_api__container_delete_projection_target({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_projection_target(); }},
      {"_api__container_delete_expert({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_expert(); }},
      {"_api__container_delete_mask({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_mask(); }},
      {"_api__container_delete_mask_target({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_mask_target(); }},
      {"_api__container_delete_clipper_target({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_clipper_target(); }},
      {"_api__container_delete_window_mask({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_window_mask(); }},
      {"_api__container_delete_georef({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_georef(); }},
      {"_api__container_is_geo_image({a})", [&](CONTAINER& c, CONTAINER& o) { c.is_geo_image(); }},
      {"_api__container_get_rotations_order({a})", [&](CONTAINER& c, CONTAINER& o) { c.get_rotations_order(); }},
      {"_api__container_create_animation({a})", [&](CONTAINER& c, CONTAINER& o) { c.create_animation(); }},
      {"_api__container_delete_animation({a})", [&](CONTAINER& c, CONTAINER& o) { c.delete_animation(); }},
      {"_api__container_face_camera({a})", [&](CONTAINER& c, CONTAINER& o) { c.face_camera(); }},
      {"_api__container_set_active({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_active(3); }},
      {"_api__container_set_show({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_show(3); }},
      {"_api__container_set_pickable({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_pickable(3); }},
      {"_api__container_set_alpha_active({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_alpha_active(3); }},
      {"_api__container_set_key_active({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_key_active(3); }},
      {"_api__container_set_expert_active({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_expert_active(3); }},
      {"_api__container_set_mask_active({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_mask_active(3); }},
      {"_api__container_set_mask_target_active({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_mask_target_active(3); }},
      {"_api__container_set_clipper_target_active({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_clipper_target_active(3); }},
      {"_api__container_set_window_mask_active({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_window_mask_active(3); }},
      {"_api__container_set_georef_active({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_georef_active(3); }},
      {"_api__container_set_geometry_active({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_geometry_active(3); }},
      {"_api__container_set_open({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_open(3); }},
      {"_api__container_set_force_transparency({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_force_transparency(3); }},
      {"_api__container_set_draw_geometry_active({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_draw_geometry_active(3); }},
      {"_api__container_get_edited({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_edited(&n); }},
      {"_api__container_get_active({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_active(&n); }},
      {"_api__container_get_show({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_show(&n); }},
      {"_api__container_get_pickable({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_pickable(&n); }},
      {"_api__container_get_expert_active({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_expert_active(&n); }},
      {"_api__container_get_mask_active({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_mask_active(&n); }},
      {"_api__container_get_mask_target_active({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_mask_target_active(&n); }},
      {"_api__container_get_clipper_target_active({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_clipper_target_active(&n); }},
      {"_api__container_get_window_mask_active({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_window_mask_active(&n); }},
      {"_api__container_get_georef_active({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_georef_active(&n); }},
      {"_api__container_get_open({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_open(&n); }},
      {"_api__container_get_alpha_active({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_alpha_active(&n); }},
      {"_api__container_get_key_active({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_key_active(&n); }},
      {"_api__container_get_geometry_active({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_geometry_active(&n); }},
      {"_api__container_get_force_transparency({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_force_transparency(&n); }},
      {"_api__container_get_draw_geometry_active({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_draw_geometry_active(&n); }},
      {"_api__container_get_render_loop_index({a}, &0)", [&](CONTAINER& c, CONTAINER& o) { c.get_render_loop_index(&n); }},
      {"_api__container_set_name({a}, \"t\")", [&](CONTAINER& c, CONTAINER& o) { c.set_name("t"); }},
      {"_api__container_get_name({a}, &)", [&](CONTAINER& c, CONTAINER& o) { c.get_name(&text); }},
      {"_api__container_create_material({a}, \"t\")", [&](CONTAINER& c, CONTAINER& o) { c.create_material("t"); }},
      {"_api__container_create_geometry({a}, \"t\")", [&](CONTAINER& c, CONTAINER& o) { c.create_geometry("t"); }},
      {"_api__container_create_texture({a}, \"t\")", [&](CONTAINER& c, CONTAINER& o) { c.create_texture("t"); }},
      {"_api__container_create_function({a}, \"t\")", [&](CONTAINER& c, CONTAINER& o) { c.create_function("t"); }},
      {"_api__container_delete_function({a}, \"t\")", [&](CONTAINER& c, CONTAINER& o) { c.delete_function("t"); }},
      {"_api__container_create_texture_from_image_id({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.create_texture_from_image_id(3); }},
      {"_api__container_delete_multi_texture({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.delete_multi_texture(3); }},
      {"_api__container_get_transformation_matrix({a}, &)", [&](CONTAINER& c, CONTAINER& o) { c.get_transformation_matrix(m); }},
      {"_api__container_set_transformation_matrix({a}, &)", [&](CONTAINER& c, CONTAINER& o) { c.set_transformation_matrix(m); }},
      {"_api__container_get_inverse_matrix({a}, &)", [&](CONTAINER& c, CONTAINER& o) { c.get_inverse_matrix(m); }},
      {"_api__container_reset_viewport_mask({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.reset_viewport_mask(3); }},
      {"_api__container_set_rotations_order({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_rotations_order(3); }},
      {"_api__container_render({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.render(3); }},
      {"_api__container_render_geometry({a}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.render_geometry(3); }},
      {"_api__container_create_multi_texture({a}, 3, \"t\")", [&](CONTAINER& c, CONTAINER& o) { c.create_multi_texture(3, "t"); }},
      {"_api__container_create_multi_texture_from_image_id({a}, 3, 3)", [&](CONTAINER& c, CONTAINER& o) { c.create_multi_texture_from_image_id(3, 3); }},
      {"_api__container_set_viewport_mask({a}, 3, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_viewport_mask(3, 3); }},
      {"_api__container_set_screen_position({a}, 1.5, 1.5)", [&](CONTAINER& c, CONTAINER& o) { c.set_screen_position(1.5f, 1.5f); }},
      {"_api__container_set_screen_size({a}, 1.5, 1.5)", [&](CONTAINER& c, CONTAINER& o) { c.set_screen_size(1.5f, 1.5f); }},
      {"_api__container_get_screen_size({a}, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.get_screen_size(m, m); }},
      {"_api__container_get_absolute_position({a}, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.get_absolute_position(m, m, m); }},
      {"_api__container_get_absolute_rotation({a}, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.get_absolute_rotation(m, m, m); }},
      {"_api__container_get_absolute_scaling({a}, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.get_absolute_scaling(m, m, m); }},
      {"_api__container_get_screen_position({a}, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.get_screen_position(m, m, m); }},
      {"_api__container_geo_get_bbox({a}, &, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.geo_get_bbox(&d, &d, &d, &d); }},
      {"_api__container_get_bounding_box({a}, &, &, &, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.get_bounding_box(m, m, m, m, m, m); }},
      {"_api__container_get_bounding_box_no_inactive_nodes({a}, &, &, &, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.get_bounding_box_no_inactive_nodes(m, m, m, m, m, m); }},
      {"_api__container_set_bounding_box({a}, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5)", [&](CONTAINER& c, CONTAINER& o) { c.set_bounding_box(1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f); }},
      {"_api__container_geo_rs2llz({a}, 1.5, 1.5, 1.5, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.geo_rs2llz(1.5f, 1.5f, 1.5f, &d, &d, &d); }},
      {"_api__container_geo_rs2llzLocal({a}, 1.5, 1.5, 1.5, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.geo_rs2llzLocal(1.5f, 1.5f, 1.5f, &d, &d, &d); }},
      {"_api__container_geo_rs2llzNormalized({a}, 1.5, 1.5, 1.5, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.geo_rs2llzNormalized(1.5f, 1.5f, 1.5f, &d, &d, &d); }},
      {"_api__container_geo_rs2llzModel({a}, 1.5, 1.5, 1.5, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.geo_rs2llzModel(1.5f, 1.5f, 1.5f, &d, &d, &d); }},
      {"_api__container_geo_llz2rs({a}, 2.5, 2.5, 2.5, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.geo_llz2rs(2.5, 2.5, 2.5, m, m, m); }},
      {"_api__container_geo_llz2rsLocal({a}, 2.5, 2.5, 2.5, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.geo_llz2rsLocal(2.5, 2.5, 2.5, m, m, m); }},
      {"_api__container_geo_llz2rsNormalized({a}, 2.5, 2.5, 2.5, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.geo_llz2rsNormalized(2.5, 2.5, 2.5, m, m, m); }},
      {"_api__container_geo_llz2rsModel({a}, 2.5, 2.5, 2.5, &, &, &)", [&](CONTAINER& c, CONTAINER& o) { c.geo_llz2rsModel(2.5, 2.5, 2.5, m, m, m); }},
      {"_api__container_get_position({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_position(sub); }},
      {"_api__container_get_rotation({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_rotation(sub); }},
      {"_api__container_get_scaling({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_scaling(sub); }},
      {"_api__container_get_center({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_center(sub); }},
      {"_api__container_get_alpha({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_alpha(sub); }},
      {"_api__container_get_key({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_key(sub); }},
      {"_api__container_get_material({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_material(sub); }},
      {"_api__container_get_geometry({a}, &-1)", [&](CONTAINER& c, CONTAINER&) { c.get_geometry(geometry); }},
      {"_api__container_get_texture({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_texture(sub); }},
      {"_api__container_get_expert({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_expert(sub); }},
      {"_api__container_get_mask({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_mask(sub); }},
      {"_api__container_get_mask_target({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_mask_target(sub); }},
      {"_api__container_get_clipper_target({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_clipper_target(sub); }},
      {"_api__container_get_window_mask({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_window_mask(sub); }},
      {"_api__container_get_georef({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_georef(sub); }},
      {"_api__container_get_director({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_director(sub); }},
      {"_api__container_get_animation({a}, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_animation(sub); }},
      {"_api__container_get_multi_texture({a}, 3, &-1)", [&](CONTAINER& c, CONTAINER& o) { c.get_multi_texture(3, sub); }},
      {"_api__container_get_georefClosest({a}, &-1, 3)", [&](CONTAINER& c, CONTAINER& o) { c.get_georefClosest(sub, 3); }},
      {"_api__container_copy_props({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.copy_props(o); }},
      {"_api__container_set_position({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_position(o); }},
      {"_api__container_set_rotation({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_rotation(o); }},
      {"_api__container_set_scaling({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_scaling(o); }},
      {"_api__container_set_center({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_center(o); }},
      {"_api__container_set_alpha({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_alpha(o); }},
      {"_api__container_set_key({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_key(o); }},
      {"_api__container_set_material({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_material(o); }},
      {"_api__container_set_geometry({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_geometry(o); }},
      {"_api__container_set_texture({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_texture(o); }},
      {"_api__container_set_expert({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_expert(o); }},
      {"_api__container_set_mask({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_mask(o); }},
      {"_api__container_set_mask_target({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_mask_target(o); }},
      {"_api__container_set_clipper_target({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_clipper_target(o); }},
      {"_api__container_set_window_mask({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_window_mask(o); }},
      {"_api__container_set_georef({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_georef(o); }},
      {"_api__container_set_director({a}, {b})", [&](CONTAINER& c, CONTAINER& o) { c.set_director(o); }},
      {"_api__container_set_multi_texture({a}, {b}, 3)", [&](CONTAINER& c, CONTAINER& o) { c.set_multi_texture(o, 3); }},
  };
  // Every row gets the same setup, so a row that fails does not change what the next row records.
  for (const auto& row : table) {
    // Fresh handles for each row keep each forwarder's first argument at a and any related handle
    // at b.
    CONTAINER c(a), o(b);
    // A get row may have written to n through its pointer; resetting it keeps the next "&0" true.
    n = 0;
    // Rows that pass sub expect its id as -1, so its id is set back to -1 whatever the previous
    // row did.
    sub.set_id(-1);
    // Same reset for the GEOMETRY handle used by get_geometry.
    geometry.set_id(-1);
    // Drops anything recorded before this row, so only the forwarder's own calls are compared
    // below.
    calls();
    row.call(c, o);
    // Exactly one entry must be recorded: a forwarder that made no host call, or more than one,
    // fails here as well as one with the wrong name or arguments.
    EXPECT_EQ(calls(), std::vector<std::string>{expand(row.expected, a, b)});
  }
}

}  // namespace
