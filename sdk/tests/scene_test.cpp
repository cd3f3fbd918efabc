/*
 * Checks the scene-side SDK wrappers against the host simulator in two ways. Forwarding tests hand
 * check a list of calls, each paired with the host call it must log, with % standing for the id
 * given as check's last argument. Behaviour tests create containers, directors, events and
 * sensors, move the simulated stage clock with advance, and send text commands whose answers are
 * compared verbatim. host_calls returns and clears the log, so a test reads it once to discard
 * earlier calls before the ones it inspects.
 */
#include "sdk/scene.h"

#include "forwarding_test.h"
#include "sdk/camera.h"
#include "sdk/system.h"
#include "sdk/transformation.h"
#include "zelhost/stage.h"

#include <cmath>

namespace sdk_test {
namespace {

class scene_test : public forwarding_test {
 protected:
  // Rebound in SetUp, so every test starts on the host's current scene.
  SCENE scene;

  void SetUp() override {
    // The base set-up runs first; only then is scene rebound to h.current_scene.
    forwarding_test::SetUp();
    scene = SCENE(h.current_scene);
  }

  // Fetches the scene's stage anew on each call; if get_stage fails, the returned STAGE stays
  // default-built.
  STAGE stage_of_scene() {
    STAGE st;
    scene.get_stage(st);
    return st;
  }
  // Command paths name a scene by # followed by its id, for example #3 for scene 3.
  std::string scene_ref() const { return "#" + std::to_string(h.current_scene); }
  // Moves the simulated stage clock forward by the given seconds; running directors advance only
  // through this.
  void advance(double seconds) { zelhost::stage_store::get().advance(seconds); }
  // Returns -1 when get_animation_frame leaves t unwritten, so a failed read shows up in the
  // comparisons.
  double time_of(const DIRECTOR& d) {
    double t = -1;
    d.get_animation_frame(&t);
    return t;
  }
};

// Each SCENE wrapper forwards its arguments unchanged to one host call; static wrappers pass no
// scene id.
TEST_F(scene_test, scene_operations_reach_their_host_calls) {
  // A second SCENE on the fixture's scene id; its id fills the % in every expected string below.
  SCENE sc(h.current_scene);
  const VECTOR3 v(1.5f, 2.5f, 3.5f);
  VECTOR3 got;
  CONTAINER root;
  STAGE stage;
  FUNCTION function;
  // In the strings, in_handle appears as 77, handle outputs as &-1 and integer outputs as &0,
  // while float, double, string and matrix outputs print as a bare &.
  check({
      {[&] { return sc.create_function("a"); }, "_api__scene_create_function(%, \"a\")"},
      {[&] { return sc.delete_function("b"); }, "_api__scene_delete_function(%, \"b\")"},
      {[&] { return sc.get_name(&s_out); }, "_api__scene_get_name(%, &)"},
      {[&] { return SCENE::redraw(); }, "_api__scene_redraw()"},
      {[&] { return sc.s2v_get_index(&i_out); }, "_api__scene_s2v_get_index(%, &0)"},
      {[&] { return sc.s2v_set_index(13); }, "_api__scene_s2v_set_index(%, 13)"},
      {[&] { return sc.s2v_get_name(14, &s_out); }, "_api__scene_s2v_get_name(%, 14, &)"},
      {[&] { return sc.s2v_set_name(15, "c"); }, "_api__scene_s2v_set_name(%, 15, \"c\")"},
      {[&] { return sc.s2v_get_rot(16, m16); }, "_api__scene_s2v_get_rot(%, 16, &)"},
      {[&] { return sc.s2v_set_rot(17, m16); }, "_api__scene_s2v_set_rot(%, 17, &)"},
      {[&] { return SCENE::get_auto_key_active(&i_out); }, "_api__get_scene_auto_key_active(&0)"},
      {[&] { return SCENE::set_auto_key_active(18); }, "_api__set_scene_auto_key_active(18)"},
      {[&] { return SCENE::get_auto_key_position(&i_out); }, "_api__get_scene_auto_key_position(&0)"},
      {[&] { return SCENE::set_auto_key_position(19); }, "_api__set_scene_auto_key_position(19)"},
      {[&] { return sc.has_root(); }, "_api__scene_has_root(%)"},
      {[&] { return sc.create_root(); }, "_api__scene_create_root(%)"},
      {[&] { return sc.get_background_image_active(&i_out); }, "_api__get_scene_background_image_active(%, &0)"},
      {[&] { return sc.set_background_image_active(20); }, "_api__set_scene_background_image_active(%, 20)"},
      {[&] { return sc.get_alpha_clear_value(&f_out); }, "_api__get_scene_alpha_clear_value(%, &)"},
      {[&] { return sc.set_alpha_clear_value(1.5f); }, "_api__set_scene_alpha_clear_value(%, 1.5)"},
      {[&] { return sc.set_background_alpha(2.5f); }, "_api__set_scene_background_alpha(%, 2.5)"},
      {[&] { return sc.get_current_camera(&i_out); }, "_api__get_scene_current_camera(%, &0)"},
      {[&] { return sc.set_current_camera(21); }, "_api__set_scene_current_camera(%, 21)"},
      {[&] { return sc.set_culling(22); }, "_api__scene_set_culling(%, 22)"},
      {[&] { return sc.get_culling(&i_out); }, "_api__scene_get_culling(%, &0)"},
      {[&] { return sc.set_sort_priority_list("d"); }, "_api__scene_set_sort_priority_list(%, \"d\")"},
      {[&] { return sc.get_sort_priority_list(&s_out); }, "_api__scene_get_sort_priority_list(%, &)"},
      {[&] { return sc.set_depth_buffer_state(23); }, "_api__scene_set_depth_buffer_state(%, 23)"},
      {[&] { return sc.get_depth_buffer_state(&i_out); }, "_api__scene_get_depth_buffer_state(%, &0)"},
      {[&] { return sc.set_use_relevant_area(24); }, "_api__scene_set_use_relevant_area(%, 24)"},
      {[&] { return sc.get_use_relevant_area(&i_out); }, "_api__scene_get_use_relevant_area(%, &0)"},
      {[&] { return sc.get_video_format(&i_out, &i_out); }, "_api__get_scene_video_format(%, &0, &0)"},
      {[&] { return sc.set_video_format(25, 26); }, "_api__set_scene_video_format(%, 25, 26)"},
      {[&] { return sc.get_video_download(&i_out, &i_out); }, "_api__get_scene_video_download(%, &0, &0)"},
      {[&] { return sc.set_video_download(27, 28); }, "_api__set_scene_video_download(%, 27, 28)"},
      {[&] { return sc.set_zsort(29, 30); }, "_api__scene_set_zsort(%, 29, 30)"},
      {[&] { return sc.get_zsort(&i_out, &i_out); }, "_api__scene_get_zsort(%, &0, &0)"},
      {[&] { return sc.set_relevant_area(31, 32, 33, 34); }, "_api__scene_set_relevant_area(%, 31, 32, 33, 34)"},
      {[&] { return sc.get_relevant_area(&i_out, &i_out, &i_out, &i_out); }, "_api__scene_get_relevant_area(%, &0, &0, &0, &0)"},
      {[&] { return sc.get_background_color(out_handle); }, "_api__get_scene_background_color(%, &-1)"},
      {[&] { return sc.get_background_image(out_handle); }, "_api__get_scene_background_image(%, &-1)"},
      {[&] { return sc.get_camera(out_handle, 35); }, "_api__scene_get_camera(%, &-1, 35)"},
      {[&] { return sc.set_background_color(in_handle); }, "_api__set_scene_background_color(%, 77)"},
      {[&] { return sc.set_background_image(in_handle); }, "_api__set_scene_background_image(%, 77)"},
      {[&] { return sc.get_stage(stage); }, "_api__scene_get_stage(%, &-1)"},
      {[&] { return sc.get_function(function, "Hoardex"); }, "_api__get_scene_function(%, &-1, \"Hoardex\")"},
      {[&] { return sc.s2v_get_pos(2, got); }, "_api__scene_s2v_get_pos(%, 2, &, &, &)"},
      {[&] { return sc.s2v_set_pos(2, v); }, "_api__scene_s2v_set_pos(%, 2, 1.5, 2.5, 3.5)"},
      {[&] { return sc.s2v_get_center(4, got); }, "_api__scene_s2v_get_center(%, 4, &, &, &)"},
      {[&] { return sc.s2v_set_center(4, v); }, "_api__scene_s2v_set_center(%, 4, 1.5, 2.5, 3.5)"},
  }, sc.get_id());
  // get_local carries no id: it asks the host for the scene of the calling plug-in, so this entry
  // is checked without one.
  check({{[&] { return sc.get_local(); }, "_api__get_sceneid_local()"}});
}

// Stage and director calls forward their own ids the same way; the stage comes from the scene and
// the director is the stage's Default.
TEST_F(scene_test, stage_and_director_operations_reach_their_host_calls) {
  STAGE st = stage_of_scene();
  DIRECTOR d, found, again;
  // Each scene's stage starts with a director named Default.
  ASSERT_TRUE(st.find_director("Default", d));
  const int director_id = d.get_id();
  check({
      {[&] { return st.start_animation(); }, "_api__stage_start_animation(%)"},
      {[&] { return st.start_animation_rev(); }, "_api__stage_start_animation_rev(%)"},
      {[&] { return st.stop_animation(); }, "_api__stage_stop_animation(%)"},
      {[&] { return st.continue_animation(); }, "_api__stage_continue_animation(%)"},
      {[&] { return st.continue_animation_rev(); }, "_api__stage_continue_animation_rev(%)"},
      {[&] { return st.get_animation_frame(&d_out); }, "_api__stage_get_animation_frame(%, &)"},
      {[&] { return st.set_animation_frame(1.25); }, "_api__stage_set_animation_frame(%, 1.25)"},
      {[&] { return st.get_timeline(&d_out); }, "_api__stage_get_timeline(%, &)"},
      {[&] { return st.set_timeline(2.25); }, "_api__stage_set_timeline(%, 2.25)"},
      {[&] { return st.get_time_set_by_show_command(&d_out); }, "_api__stage_get_time_set_by_show_command(%, &)"},
      {[&] { return st.add_director("Intro", found); }, "_api__stage_add_director(%, \"Intro\", &-1)"},
  }, st.get_id());
  // find_director answers whether the director it bound is valid.
  EXPECT_TRUE(st.find_director("Intro", again));
  EXPECT_EQ(again.get_id(), found.get_id());
  // find_director makes exactly two host calls: a lookup by name on the stage, then a validity
  // check of the id it bound.
  EXPECT_EQ(host_calls(), (std::vector<std::string>{
                              "_api__stage_get_director(" + std::to_string(st.get_id()) + ", \"Intro\", &-1)",
                              "_api__object_valid(" + std::to_string(found.get_id()) + ")"}));
  check({
      {[&] { return d.start_animation(); }, "_api__director_start_animation(%)"},
      {[&] { return d.start_animation_rev(); }, "_api__director_start_animation_rev(%)"},
      {[&] { return d.stop_animation(); }, "_api__director_stop_animation(%)"},
      {[&] { return d.continue_animation(); }, "_api__director_continue_animation(%)"},
      {[&] { return d.continue_animation_rev(); }, "_api__director_continue_animation_rev(%)"},
      {[&] { return d.set_name("a"); }, "_api__director_set_name(%, \"a\")"},
      {[&] { return d.get_name(&s_out); }, "_api__director_get_name(%, &)"},
      {[&] { return d.get_animation_frame(&d_out); }, "_api__director_get_animation_frame(%, &)"},
      {[&] { return d.set_animation_frame(1.25); }, "_api__director_set_animation_frame(%, 1.25)"},
      {[&] { return d.get_timeline(&d_out); }, "_api__director_get_timeline(%, &)"},
      {[&] { return d.set_timeline(2.25); }, "_api__director_set_timeline(%, 2.25)"},
      {[&] { return d.get_offset(&d_out); }, "_api__director_get_offset(%, &)"},
      {[&] { return d.set_offset(3.25); }, "_api__director_set_offset(%, 3.25)"},
  }, director_id);
  CONTAINER box;
  box.get_by_object_id(container("$box"));
  // get_from_container passes the container id, the type name and a fixed number; get_by_name goes
  // to the host with no stage or scene id at all.
  check({
      {[&] { return d.get_from_container(box); },
       "_api__get_objectid_from_id(" + std::to_string(box.get_id()) + ", \"DIRECTOR\", 41)"},
      {[&] { return d.get_by_name("Intro"); }, "_api__get_director_id_by_name(\"Intro\")"},
  });
}

TEST_F(scene_test, camera_light_and_sensor_operations_reach_their_host_calls) {
  // other is built from id 88, so copy_properties can be seen passing that id.
  CAMERA cam, other(88);
  // Binds to the current camera; valid() must hold so the checks below compare a real id.
  cam.get_by_number(CAMERA::current);
  ASSERT_TRUE(cam.valid());
  check({
      {[&] { return cam.get_position(out_handle); }, "_api__get_camera_position(%, &-1)"},
      {[&] { return cam.get_position_ext(out_handle); }, "_api__get_camera_position_ext(%, &-1)"},
      {[&] { return cam.get_direction(out_handle); }, "_api__get_camera_direction(%, &-1)"},
      {[&] { return cam.get_pos_tracking(out_handle); }, "_api__get_camera_pos_tracking(%, &-1)"},
      {[&] { return cam.get_rot_tracking(out_handle); }, "_api__get_camera_rot_tracking(%, &-1)"},
      {[&] { return cam.get_animation(out_handle); }, "_api_camera_get_animation(%, &-1)"},
      {[&] { return cam.set_position(in_handle); }, "_api__set_camera_position(%, 77)"},
      {[&] { return cam.set_direction(in_handle); }, "_api__set_camera_direction(%, 77)"},
      {[&] { return cam.set_pos_tracking(in_handle); }, "_api__set_camera_pos_tracking(%, 77)"},
      {[&] { return cam.set_rot_tracking(in_handle); }, "_api__set_camera_rot_tracking(%, 77)"},
      {[&] { return cam.set_pos_tracking_reset(); }, "_api__set_camera_pos_tracking_reset(%)"},
      {[&] { return cam.set_rot_tracking_reset(); }, "_api__set_camera_rot_tracking_reset(%)"},
      {[&] { return cam.create_animation(); }, "_api_camera_create_animation(%)"},
      {[&] { return cam.delete_animation(); }, "_api_camera_delete_animation(%)"},
      {[&] { return cam.set_frustum(1.5f, 2.5f, 3.5f, 4.5f); }, "_api__set_camera_frustum(%, 1.5, 2.5, 3.5, 4.5)"},
      {[&] { return cam.get_frustum(&f_out, &f_out, &f_out, &f_out); }, "_api__get_camera_frustum(%, &, &, &, &)"},
      {[&] { return cam.get_edited(&i_out); }, "_api__get_camera_edited(%, &0)"},
      {[&] { return cam.get_view(&i_out); }, "_api__get_camera_view(%, &0)"},
      {[&] { return cam.set_view(11); }, "_api__set_camera_view(%, 11)"},
      {[&] { return cam.get_pan(&f_out); }, "_api__get_camera_pan(%, &)"},
      {[&] { return cam.get_pan_ext(&f_out); }, "_api__get_camera_pan_ext(%, &)"},
      {[&] { return cam.set_pan(5.5f); }, "_api__set_camera_pan(%, 5.5)"},
      {[&] { return cam.get_tilt(&f_out); }, "_api__get_camera_tilt(%, &)"},
      {[&] { return cam.get_tilt_ext(&f_out); }, "_api__get_camera_tilt_ext(%, &)"},
      {[&] { return cam.set_tilt(6.5f); }, "_api__set_camera_tilt(%, 6.5)"},
      {[&] { return cam.get_twist(&f_out); }, "_api__get_camera_twist(%, &)"},
      {[&] { return cam.get_twist_ext(&f_out); }, "_api__get_camera_twist_ext(%, &)"},
      {[&] { return cam.set_twist(7.5f); }, "_api__set_camera_twist(%, 7.5)"},
      {[&] { return cam.get_fovx(&f_out); }, "_api__get_camera_fovx(%, &)"},
      {[&] { return cam.get_fovx_ext(&f_out); }, "_api__get_camera_fovx_ext(%, &)"},
      {[&] { return cam.set_fovx(8.5f); }, "_api__set_camera_fovx(%, 8.5)"},
      {[&] { return cam.get_fovy(&f_out); }, "_api__get_camera_fovy(%, &)"},
      {[&] { return cam.get_fovy_ext(&f_out); }, "_api__get_camera_fovy_ext(%, &)"},
      {[&] { return cam.set_fovy(9.5f); }, "_api__set_camera_fovy(%, 9.5)"},
      {[&] { return cam.get_cx(&f_out); }, "_api__get_camera_cx(%, &)"},
      {[&] { return cam.get_cx_ext(&f_out); }, "_api__get_camera_cx_ext(%, &)"},
      {[&] { return cam.set_cx(10.5f); }, "_api__set_camera_cx(%, 10.5)"},
      {[&] { return cam.get_cy(&f_out); }, "_api__get_camera_cy(%, &)"},
      {[&] { return cam.get_cy_ext(&f_out); }, "_api__get_camera_cy_ext(%, &)"},
      {[&] { return cam.set_cy(11.5f); }, "_api__set_camera_cy(%, 11.5)"},
      {[&] { return cam.get_decouple_external(&i_out); }, "_api__get_camera_decouple_external(%, &0)"},
      {[&] { return cam.set_decouple_external(12); }, "_api__set_camera_decouple_external(%, 12)"},
      {[&] { return cam.get_external_active(&i_out); }, "_api__get_camera_external_active(%, &0)"},
      {[&] { return cam.set_external_active(13); }, "_api__set_camera_external_active(%, 13)"},
      {[&] { return cam.get_pos_tracking_active(&i_out); }, "_api__get_camera_pos_tracking_active(%, &0)"},
      {[&] { return cam.set_pos_tracking_active(14); }, "_api__set_camera_pos_tracking_active(%, 14)"},
      {[&] { return cam.get_rot_tracking_active(&i_out); }, "_api__get_camera_rot_tracking_active(%, &0)"},
      {[&] { return cam.set_rot_tracking_active(15); }, "_api__set_camera_rot_tracking_active(%, 15)"},
      {[&] { return cam.set_focal_plane(12.5f); }, "_api__set_camera_focal_plane(%, 12.5)"},
      {[&] { return cam.get_focal_plane(&f_out); }, "_api__get_camera_focal_plane(%, &)"},
      {[&] { return cam.get_matrix(m16); }, "_api__get_camera_matrix(%, &)"},
      {[&] { return cam.get_view_matrix(m16); }, "_api__get_camera_view_matrix(%, &)"},
      {[&] { return cam.set_view_matrix(m16); }, "_api__set_camera_view_matrix(%, &)"},
      {[&] { return cam.get_projection_matrix(m16); }, "_api__get_camera_projection_matrix(%, &)"},
      {[&] { return cam.enable_recompute_matrices(16); }, "_api__camera_enable_recompute_matrices(%, 16)"},
      {[&] { return cam.get_tracking_remote_focus_active(&i_out); }, "_api_camera_get_tracking_remote_focus_active(%, &0)"},
      {[&] { return cam.set_tracking_remote_focus_active(17); }, "_api_camera_set_tracking_remote_focus_active(%, 17)"},
      {[&] { return cam.get_link_fov_to_focus_blur(&i_out); }, "_api_camera_get_link_fov_to_focus_blur(%, &0)"},
      {[&] { return cam.set_link_fov_to_focus_blur(18); }, "_api_camera_set_link_fov_to_focus_blur(%, 18)"},
      {[&] { return cam.get_focal_plane_near(&f_out); }, "_api_camera_get_focal_plane_near(%, &)"},
      {[&] { return cam.set_focal_plane_near(13.5f); }, "_api_camera_set_focal_plane_near(%, 13.5)"},
      {[&] { return cam.get_focal_plane_far(&f_out); }, "_api_camera_get_focal_plane_far(%, &)"},
      {[&] { return cam.set_focal_plane_far(14.5f); }, "_api_camera_set_focal_plane_far(%, 14.5)"},
      {[&] { return cam.get_focal_range_near(&f_out); }, "_api_camera_get_focal_range_near(%, &)"},
      {[&] { return cam.set_focal_range_near(15.5f); }, "_api_camera_set_focal_range_near(%, 15.5)"},
      {[&] { return cam.get_focal_range_far(&f_out); }, "_api_camera_get_focal_range_far(%, &)"},
      {[&] { return cam.set_focal_range_far(16.5f); }, "_api_camera_set_focal_range_far(%, 16.5)"},
      {[&] { return cam.get_focal_value(&f_out); }, "_api_camera_get_focal_value(%, &)"},
      {[&] { return cam.set_focal_value(17.5f); }, "_api_camera_set_focal_value(%, 17.5)"},
      {[&] { return cam.get_camera_F_stop(&f_out); }, "_api_camera_get_camera_F_stop(%, &)"},
      {[&] { return cam.set_camera_F_Stop(18.5f); }, "_api_camera_set_camera_F_Stop(%, 18.5)"},
      {[&] { return cam.get_focal_plane_external(&f_out); }, "_api_camera_get_focal_plane_external(%, &)"},
      {[&] { return cam.copy_properties(other); }, "_api__camera_copy_properties(%, 88)"},
  }, cam.get_id());
  // Lights and sensors are bound from a plain id, which check then expects in place of %.
  LIGHT li(61);
  check({
      {[&] { return li.get_position(out_handle); }, "_api__get_light_position(%, &-1)"},
      {[&] { return li.get_rotation(out_handle); }, "_api__get_light_rotation(%, &-1)"},
      {[&] { return li.get_color(out_handle); }, "_api__get_light_color(%, &-1)"},
      {[&] { return li.get_pos_tracking(out_handle); }, "_api__get_light_pos_tracking(%, &-1)"},
      {[&] { return li.get_rot_tracking(out_handle); }, "_api__get_light_rot_tracking(%, &-1)"},
      {[&] { return li.get_animation(out_handle); }, "_api__light_get_animation(%, &-1)"},
      {[&] { return li.set_position(in_handle); }, "_api__set_light_position(%, 77)"},
      {[&] { return li.set_rotation(in_handle); }, "_api__set_light_rotation(%, 77)"},
      {[&] { return li.set_color(in_handle); }, "_api__set_light_color(%, 77)"},
      {[&] { return li.set_pos_tracking(in_handle); }, "_api__set_light_pos_tracking(%, 77)"},
      {[&] { return li.set_rot_tracking(in_handle); }, "_api__set_light_rot_tracking(%, 77)"},
      {[&] { return li.set_pos_tracking_reset(); }, "_api__set_light_pos_tracking_reset(%)"},
      {[&] { return li.set_rot_tracking_reset(); }, "_api__set_light_rot_tracking_reset(%)"},
      {[&] { return li.create_animation(); }, "_api__light_create_animation(%)"},
      {[&] { return li.delete_animation(); }, "_api__light_delete_animation(%)"},
      {[&] { return li.get_edited(&i_out); }, "_api__get_light_edited(%, &0)"},
      {[&] { return li.get_active(&i_out); }, "_api__get_light_active(%, &0)"},
      {[&] { return li.set_active(11); }, "_api__set_light_active(%, 11)"},
      {[&] { return li.get_type(&i_out); }, "_api__get_light_type(%, &0)"},
      {[&] { return li.set_type(12); }, "_api__set_light_type(%, 12)"},
      {[&] { return li.get_attenuation(&f_out); }, "_api__get_light_attenuation(%, &)"},
      {[&] { return li.set_attenuation(1.5f); }, "_api__set_light_attenuation(%, 1.5)"},
      {[&] { return li.get_cutoff(&f_out); }, "_api__get_light_cutoff(%, &)"},
      {[&] { return li.set_cutoff(2.5f); }, "_api__set_light_cutoff(%, 2.5)"},
      {[&] { return li.get_pos_tracking_active(&i_out); }, "_api__get_light_pos_tracking_active(%, &0)"},
      {[&] { return li.set_pos_tracking_active(13); }, "_api__set_light_pos_tracking_active(%, 13)"},
      {[&] { return li.get_rot_tracking_active(&i_out); }, "_api__get_light_rot_tracking_active(%, &0)"},
      {[&] { return li.set_rot_tracking_active(14); }, "_api__set_light_rot_tracking_active(%, 14)"},
  }, 61);
  SENSOR se(5);
  check({
      {[&] { return se.set_active(11); }, "_api__set_sensor_active(%, 11)"},
      {[&] { return se.get_active(&i_out); }, "_api__get_sensor_active(%, &0)"},
      {[&] { return se.set_type(12); }, "_api__set_sensor_type(%, 12)"},
      {[&] { return se.get_type(&i_out); }, "_api__get_sensor_type(%, &0)"},
      {[&] { return se.set_sensor_name("c"); }, "_api__set_sensor_sensor_name(%, \"c\")"},
      {[&] { return se.get_sensor_name(&s_out); }, "_api__get_sensor_sensor_name(%, &)"},
      {[&] { return se.set_channel_name("d"); }, "_api__set_sensor_channel_name(%, \"d\")"},
      {[&] { return se.get_channel_name(&s_out); }, "_api__get_sensor_channel_name(%, &)"},
      {[&] { return se.set_data_bool(13); }, "_api__set_sensor_data_bool(%, 13)"},
      {[&] { return se.set_data_int(14); }, "_api__set_sensor_data_int(%, 14)"},
      {[&] { return se.set_data_float(1.5f); }, "_api__set_sensor_data_float(%, 1.5)"},
      {[&] { return se.set_data_double(1.25); }, "_api__set_sensor_data_double(%, 1.25)"},
      {[&] { return se.get_data_bool(&i_out); }, "_api__get_sensor_data_bool(%, &0)"},
      {[&] { return se.get_data_int(&i_out); }, "_api__get_sensor_data_int(%, &0)"},
      {[&] { return se.get_data_float(&f_out); }, "_api__get_sensor_data_float(%, &)"},
      {[&] { return se.get_data_double(&d_out); }, "_api__get_sensor_data_double(%, &)"},
  }, 5);
  // These start unbound; the lookups below show the type name and fixed number each kind passes to
  // the host.
  CAMERA c2;
  LIGHT l2;
  SENSOR s2, s3;
  check({
      {[&] { return c2.get_local(); }, "_api__get_cameraid_local(\"RENDERCAMERA\", 62)"},
      {[&] { return c2.get_by_number(-1); }, "_api__get_cameraid(-1, \"RENDERCAMERA\", 62)"},
      {[&] { return l2.get_local(); }, "_api__get_lightid_local(\"LIGHT\", 12)"},
      {[&] { return l2.get_by_number(3); }, "_api__get_lightid(3, \"LIGHT\", 12)"},
      {[&] { return s2.get_by_names("a", "b"); }, "_api__get_sensor_id(&-1, \"a\", \"b\")"},
      {[&] { return s3.get_free(); }, "_api__get_free_sensor_id(&-1)"},
  });
}

TEST_F(scene_test, a_sensor_at_0_or_below_is_not_valid_and_never_reaches_the_host) {
  // For ids 0 and below, valid() returns 0 and each call returns 0 before reaching the host, so
  // outputs such as v stay at 3.
  for (int id : {0, -1, -7}) {
    SENSOR se(id);
    int v = 3;
    EXPECT_EQ(se.valid(), 0);
    EXPECT_EQ(se.set_active(1), 0);
    EXPECT_EQ(se.get_type(&v), 0);
    EXPECT_EQ(se.set_data_double(2.5), 0);
    EXPECT_EQ(v, 3);
  }
  EXPECT_EQ(host_calls(), std::vector<std::string>{});
  // Id 1 is the lowest id that counts as valid.
  EXPECT_EQ(SENSOR(1).valid(), 1);
}

TEST_F(scene_test, creating_a_sensor_takes_a_free_id_then_sets_type_names_and_active) {
  SENSOR se;
  // create takes a free id, then sets the type, sensor name, channel name and active = 1, in that
  // order, as the log below shows.
  EXPECT_EQ(se.create("tracker", "pan", 4), 1);
  ASSERT_TRUE(se.valid());
  const std::string id = std::to_string(se.get_id());
  EXPECT_EQ(host_calls(), (std::vector<std::string>{
                              "_api__get_free_sensor_id(&-1)",
                              "_api__set_sensor_type(" + id + ", 4)",
                              "_api__set_sensor_sensor_name(" + id + ", \"tracker\")",
                              "_api__set_sensor_channel_name(" + id + ", \"pan\")",
                              "_api__set_sensor_active(" + id + ", 1)",
                          }));
  SENSOR found;
  // The sensor is found again by its two names, and data set through one handle is read back
  // through the other.
  EXPECT_EQ(found.get_by_names("tracker", "pan"), 1);
  EXPECT_EQ(found.get_id(), se.get_id());
  se.set_data_double(2.75);
  double data = 0;
  found.get_data_double(&data);
  EXPECT_EQ(data, 2.75);
}

TEST_F(scene_test, every_scene_starts_with_the_default_director_and_finds_the_ones_added) {
  STAGE st = stage_of_scene();
  ASSERT_TRUE(st.valid());
  DIRECTOR d;
  ASSERT_TRUE(st.find_director("Default", d));
  // get_name hands back a pointer; starting from nullptr makes a missing write fail the compare.
  const char* name = nullptr;
  d.get_name(&name);
  EXPECT_STREQ(name, "Default");

  DIRECTOR missing;
  // A failed find leaves the target director invalid.
  EXPECT_FALSE(st.find_director("Intro", missing));
  EXPECT_FALSE(missing.valid());
  DIRECTOR added, found;
  EXPECT_EQ(st.add_director("Intro", added), 1);
  EXPECT_TRUE(st.find_director("Intro", found));
  EXPECT_EQ(found.get_id(), added.get_id());
  // The static SCENE::add_director adds to the given scene's stage, giving a second, distinct
  // director.
  EXPECT_EQ(SCENE::add_director(scene, "Outro"), 1);
  EXPECT_TRUE(st.find_director("Outro", found));
  EXPECT_NE(found.get_id(), added.get_id());
  // Names are unique on a stage.
  EXPECT_EQ(found.set_name("Intro"), 0);
}

TEST_F(scene_test, the_local_scene_is_the_scene_of_the_calling_plug_in) {
  // get_local answers the scene of the plug-in it runs inside: inside the probe that is the
  // current scene, and outside any plug-in the SCENE stays invalid.
  int probe_id = probe("$a");
  SCENE local;
  inside(probe_id, [&] { local.get_local(); });
  EXPECT_EQ(local.get_id(), h.current_scene);
  SCENE outside;
  outside.get_local();
  EXPECT_FALSE(outside.valid());
}

TEST_F(scene_test, the_root_is_the_first_container_at_the_top) {
  CONTAINER root(12345);
  EXPECT_EQ(scene.get_root(root), 0);
  EXPECT_EQ(root.get_id(), 12345) << "left alone when the scene is empty";
  int first = container("$first");
  int second = container("$second");
  // Drains the log so only get_root's calls are compared: the host lookup of the root, then a
  // lookup by the first container's object id.
  host_calls();
  EXPECT_NE(scene.get_root(root), 0);
  EXPECT_EQ(root.get_id(), first);
  const std::string s = std::to_string(scene.get_id());
  EXPECT_EQ(host_calls(), (std::vector<std::string>{"_api__scene_get_root(" + s + ", &-1)",
                                                    "_api__get_objectid_from_objectid(" + std::to_string(first) + ")"}));
  CONTAINER c;
  // Index 1 picks the second top-level container, so indices count from 0.
  EXPECT_NE(scene.get_container(1, c), 0);
  EXPECT_EQ(c.get_id(), second);
}

TEST_F(scene_test, a_scene_function_lives_outside_the_tree) {
  // The plug-in type is loaded first; get_function fails until a scene function of that type is
  // created through its BUILT_IN*FUNCTION path.
  load("SdkProbe");
  FUNCTION f;
  EXPECT_EQ(scene.get_function(f, "SdkProbe"), 0);
  EXPECT_EQ(scene.create_function("BUILT_IN*FUNCTION*SdkProbe"), 1);
  EXPECT_EQ(scene.get_function(f, "SdkProbe"), 1);
  EXPECT_TRUE(f.valid());
  const char* type = nullptr;
  f.get_type(&type);
  EXPECT_STREQ(type, "SdkProbe");
  CONTAINER root;
  EXPECT_EQ(scene.get_root(root), 0) << "the scene's tree stays empty";
  // Deleting the scene function invalidates handles already bound to it.
  EXPECT_EQ(scene.delete_function("SdkProbe"), 1);
  EXPECT_FALSE(f.valid());
}

TEST_F(scene_test, a_running_director_stops_at_the_stop_events_it_reaches) {
  // Default gets a STOP at 1.5, a TAG at 0.5 and a STOP at 3, added out of time order.
  send("0 " + scene_ref() + "*STAGE*DIRECTOR*Default*EVENT ADD 1.5 STOP");
  send("0 " + scene_ref() + "*STAGE*DIRECTOR*Default*EVENT ADD 0.5 TAG");
  send("0 " + scene_ref() + "*STAGE*DIRECTOR*Default*EVENT ADD 3 STOP");
  DIRECTOR d;
  stage_of_scene().find_director("Default", d);
  EXPECT_EQ(d.start_animation(), 1);
  // Trace from 0: +1 reaches 1.0, passing the tag; the next +1 would reach 2.0 but halts at the
  // 1.5 stop; a further +1 stays put.
  advance(1.0);
  EXPECT_DOUBLE_EQ(time_of(d), 1.0) << "tag events do not stop";
  advance(1.0);
  EXPECT_DOUBLE_EQ(time_of(d), 1.5);
  advance(1.0);
  EXPECT_DOUBLE_EQ(time_of(d), 1.5) << "stopped";
  // Continuing from 1.5 is not held by the stop it stands on: +1 gives 2.5, and +5 halts at the 3
  // stop instead of reaching 7.5.
  EXPECT_EQ(d.continue_animation(), 1);
  advance(1.0);
  EXPECT_DOUBLE_EQ(time_of(d), 2.5);
  advance(5.0);
  EXPECT_DOUBLE_EQ(time_of(d), 3.0);
  // In reverse from 3, +2 would reach 1.0 but halts at the 1.5 stop; setting the frame afterwards
  // jumps there without playing.
  d.continue_animation_rev();
  advance(2.0);
  EXPECT_DOUBLE_EQ(time_of(d), 1.5) << "playing backwards it stops at the same events";
  EXPECT_EQ(d.set_animation_frame(0.25), 1);
  EXPECT_DOUBLE_EQ(time_of(d), 0.25);
}

// Text commands address directors through #id*STAGE paths and act on the same directors the SDK
// objects see.
TEST_F(scene_test, director_commands_reach_the_same_stage) {
  const std::string dir = scene_ref() + "*STAGE*DIRECTOR*Default";
  // An empty event list reads as { }; each ADD answers with # and the new event's id, which later
  // paths reuse.
  EXPECT_EQ(send("1 " + dir + "*EVENT GET").answer, "{ }");
  std::string stop = send("1 " + dir + "*EVENT ADD 1.5 STOP").answer;
  std::string tag = send("1 " + dir + "*EVENT ADD 3 TAG").answer;
  ASSERT_EQ(stop.substr(0, 1), "#");
  // Events list as id, time and a type code, where STOP shows as 0 and TAG as 1.
  EXPECT_EQ(send("1 " + dir + "*EVENT GET").answer,
            "{ " + stop.substr(1) + " 1.5 0 " + tag.substr(1) + " 3 1 }");
  // DATA GET gives the time and type code, with the name appended once one is set.
  EXPECT_EQ(send("1 " + stop + "*DATA GET").answer, "{ 1.5 0 }");
  send("0 " + stop + "*NAME SET verse");
  EXPECT_EQ(send("1 " + stop + "*DATA GET").answer, "{ 1.5 0 verse }");

  EXPECT_TRUE(send("0 " + scene_ref() + "*STAGE ADD Intro").ok);
  DIRECTOR intro;
  EXPECT_TRUE(stage_of_scene().find_director("Intro", intro));
  // TIME SET on a director sets its frame and also the stage's time-set-by-show-command value.
  send("0 " + scene_ref() + "*STAGE*DIRECTOR*Intro*TIME SET 2.5");
  EXPECT_DOUBLE_EQ(time_of(intro), 2.5);
  double shown = 0;
  stage_of_scene().get_time_set_by_show_command(&shown);
  EXPECT_DOUBLE_EQ(shown, 2.5);
  // START begins Intro from 0, where it stays because it has nothing to play.
  send("0 " + scene_ref() + "*STAGE*DIRECTOR*Intro START");
  advance(0.5);
  EXPECT_DOUBLE_EQ(time_of(intro), 0) << "started from the beginning; nothing to play";

  // An unknown director, and a time that is not a number, each give an answer starting with ERROR;
  // the unknown director also reports not ok.
  auto unknown = send("1 " + scene_ref() + "*STAGE*DIRECTOR*Nobody*EVENT GET");
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.answer.rfind("ERROR", 0), 0u) << unknown.answer;
  EXPECT_EQ(send("1 " + dir + "*EVENT ADD soon STOP").answer.rfind("ERROR", 0), 0u);
  // KEY* followed by the event's #id addresses that event for DELETE, leaving only the tag.
  send("0 " + dir + "*KEY*" + stop + " DELETE");
  EXPECT_EQ(send("1 " + dir + "*EVENT GET").answer, "{ " + tag.substr(1) + " 3 1 }");
}

TEST_F(scene_test, director_data_names_each_director_with_its_time_range_and_events) {
  const std::string s = scene_ref() + "*STAGE";
  // With its single stop at 2, Default's range reads { 0 2 }; Intro, added with no events, shows
  // empty braces for both its range and its events.
  std::string stop = send("1 " + s + "*DIRECTOR*Default*EVENT ADD 2 STOP").answer;
  send("0 " + s + " ADD Intro");
  DIRECTOR def, intro;
  stage_of_scene().find_director("Default", def);
  stage_of_scene().find_director("Intro", intro);
  EXPECT_EQ(send("1 " + s + "*ANIMATION GET_DIRECTOR_DATA").answer,
            "Default #" + std::to_string(def.get_id()) + " { 0 2 } { " + stop.substr(1) +
                " 2 0 } DIRECTOR 2 NAME Intro #" + std::to_string(intro.get_id()) + " { } { }");
}

TEST_F(scene_test, an_animated_container_is_driven_by_the_default_director_until_given_another) {
  CONTAINER box;
  box.get_by_object_id(container("$box"));
  DIRECTOR d;
  // A container without animation has no director.
  EXPECT_EQ(box.get_director(d), 0);
  POSITION p;
  p.get_from_container(box);
  // Creating a position animation attaches the container to Default.
  p.create_animation();
  ASSERT_NE(box.get_director(d), 0);
  const char* name = nullptr;
  d.get_name(&name);
  EXPECT_STREQ(name, "Default");
  DIRECTOR via_binder;
  via_binder.get_from_container(box);
  via_binder.get_name(&name);
  EXPECT_STREQ(name, "Default");

  DIRECTOR intro;
  stage_of_scene().add_director("Intro", intro);
  // OBJECT SET #id on Intro rebinds the box from Default to Intro.
  send("0 " + scene_ref() + "*STAGE*DIRECTOR*Intro*OBJECT SET #" + std::to_string(box.get_id()));
  box.get_director(d);
  EXPECT_EQ(d.get_id(), intro.get_id());
}

TEST_F(scene_test, the_current_camera_looks_down_the_z_axis_from_its_position) {
  CAMERA cam;
  ASSERT_NE(cam.get_by_number(CAMERA::current), -1);
  POSITION position;
  ASSERT_EQ(cam.get_position(position), 1);
  // The presets differ from the expected values, so the writes by get are visible.
  float x = 1, y = 1, z = 0;
  position.get(&x, &y, &z);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_GT(z, 0.0f);
  float m[16] = {};
  ASSERT_EQ(cam.get_matrix(m), 1);
  // With the camera at (0, 0, z) and unrotated, the view matrix translates by (0, 0, -z), and
  // element 14 holds the -z.
  EXPECT_FLOAT_EQ(m[14], -z) << "the view matrix moves the scene away from the camera";

  int width = 0, height = 0;
  TARNAK::get_window_size(&width, &height);
  VECTOR3 ray;
  // The ray through the window centre points straight down -z, matching the unrotated camera.
  ASSERT_EQ(TARNAK::unproject(0, nullptr, width / 2.0f, height / 2.0f, ray), 1);
  EXPECT_NEAR(ray.x, 0, 1e-5);
  EXPECT_NEAR(ray.y, 0, 1e-5);
  EXPECT_NEAR(ray.z, -1, 1e-5);

  // Panned by 90 degrees the camera looks down the x axis, towards negative x.
  cam.set_pan(90);
  ROTATION direction;
  cam.get_direction(direction);
  float pan = 0, tilt = 0, twist = 0;
  direction.get(&pan, &tilt, &twist);
  // get_direction reports the pan just set, before the centre ray is checked again.
  EXPECT_EQ(pan, 90.0f);
  ASSERT_EQ(TARNAK::unproject(0, nullptr, width / 2.0f, height / 2.0f, ray), 1);
  EXPECT_NEAR(ray.x, -1, 1e-5);
  EXPECT_NEAR(ray.z, 0, 1e-5);
}

}  // namespace
}  // namespace sdk_test
