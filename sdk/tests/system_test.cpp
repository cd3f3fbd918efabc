/*
 * Tests that the plug-in SDK's system wrappers (GUI, TARNAK, RENDER_CONTEXT, CLOCK and VIEWPORT)
 * reach the host with the arguments they were given, and that the host's answers come back. The
 * first tests pair each wrapper call with the text the host is expected to record for it. Later
 * tests drive real behaviour through the shared stores behind the host: clock time splitting and
 * counting, refresh rate, post-recording state and the editor's records. The last two tests check
 * GL state queries, first with no current context and then against an offscreen Mesa context that
 * the test makes current itself.
 */
#include "sdk/system.h"

#include "forwarding_test.h"
#include "sdk/clock.h"
#include "sdk/container.h"
#include "sdk/image.h"
#include "sdk/math/vector.h"
#include "sdk/scene.h"
#include "zelhost/stage.h"
#include "zelhost/view.h"

#include <GL/gl.h>
#include <GL/osmesa.h>

// The leak checker's switch, present only in sanitized builds.
extern "C" void __lsan_disable() __attribute__((weak));
// These weak declarations resolve to null when no sanitizer runtime is linked, so the guard below
// must test each address before calling it.
extern "C" void __lsan_enable() __attribute__((weak));

namespace sdk_test {
namespace {

// Mesa's software context keeps a few blocks it never frees; they are none of ours.
struct mesa_allocations_ignored {
  // Leak reporting is switched off from here until the guard is destroyed, so it covers every
  // allocation made during the rest of the enclosing test's scope.
  mesa_allocations_ignored() {
    if (__lsan_disable) __lsan_disable();
  }
  // Leak checking is switched back on when the test's scope ends, so later tests are checked
  // again.
  ~mesa_allocations_ignored() {
    if (__lsan_enable) __lsan_enable();
  }
};

// Adds nothing of its own; check, host_calls, h and the shared output variables all come from
// forwarding_test.
class system_test : public forwarding_test {};

// In the expected strings, int out-pointers show the value they point at (&0), while float,
// double, string and buffer out-pointers show only a bare &; in_handle appears as 77.
TEST_F(system_test, gui_tarnak_and_render_context_calls_pass_their_arguments_on) {
  check({
      {[&] { return GUI::tree_editor_update(); }, "_api__gui_tree_editor_update()"},
      {[&] { return GUI::send_error_msg("a"); }, "_api__gui_send_error_msg(\"a\")"},
      {[&] { return GUI::send_command("b"); }, "_api__gui_send_command(\"b\")"},
      {[&] { return GUI::show_working_dialog("c"); }, "_api__gui_show_working_dialog(\"c\")"},
      {[&] { return GUI::close_working_dialog(); }, "_api__gui_close_working_dialog()"},
      {[&] { return GUI::container_editor_update(in_handle); }, "_api__gui_container_editor_update(77)"},
      {[&] { return GUI::container_editor_recompute(in_handle); }, "_api__gui_container_editor_recompute(77)"},
      {[&] { return GUI::container_set_open(in_handle, 11); }, "_api__gui_container_set_open(77, 11)"},
      {[&] { return GUI::container_get_open(in_handle, &i_out); }, "_api__gui_container_get_open(77, &0)"},
  });
  // These wrappers take no object, so each expected string carries only the literal arguments.
  // 4000000001u is larger than any int and is expected back unchanged, so that argument has to
  // travel as unsigned.
  check({
      {[&] { return TARNAK::get_is_on_air(); }, "_api__tarnak_get_is_on_air()"},
      {[&] { return TARNAK::get_is_nle(); }, "_api__tarnak_get_is_nle()"},
      {[&] { return TARNAK::get_is_2nd_device(); }, "_api__tarnak_get_is_2nd_device()"},
      {[&] { return TARNAK::get_FontGlobalThreadIsOn(); }, "_api__tarnak_get_FontGlobalThreadIsOn()"},
      {[&] { return TARNAK::get_is_use_FontThread(); }, "_api__tarnak_get_is_use_FontThread()"},
      {[&] { return TARNAK::get_is_post_recording(); }, "_api__tarnak_get_is_post_recording()"},
      {[&] { return TARNAK::get_post_current_time(&d_out); }, "_api__tarnak_get_post_current_time(&)"},
      {[&] { return TARNAK::get_icon("a", &p_out); }, "_api__tarnak_get_icon(\"a\", &)"},
      {[&] { return TARNAK::send_command("b", &s_out); }, "_api__tarnak_send_command(\"b\", &)"},
      {[&] { return TARNAK::send_answer("c"); }, "_api__tarnak_send_answer(\"c\")"},
      {[&] { return TARNAK::send_error("d"); }, "_api__tarnak_send_error(\"d\")"},
      {[&] { return TARNAK::get_sysid(&s_out); }, "_api__tarnak_get_sysid(&)"},
      {[&] { return TARNAK::get_refreshrate(&f_out); }, "_api__tarnak_get_refreshrate(&)"},
      {[&] { return TARNAK::get_retrace_counter(&i_out); }, "_api__tarnak_get_retrace_counter(&0)"},
      {[&] { return TARNAK::query_mouse_pos(&i_out, &i_out); }, "_api__tarnak_query_mouse_pos(&0, &0)"},
      {[&] { return TARNAK::get_window_size(&i_out, &i_out); }, "_api__tarnak_get_window_size(&0, &0)"},
      {[&] { return TARNAK::get_post_window_size(&i_out, &i_out); }, "_api__tarnak_get_post_window_size(&0, &0)"},
      {[&] { return TARNAK::set_window_cursor(11); }, "_api__tarnak_set_window_cursor(11)"},
      {[&] { return TARNAK::set_window_colored_cursor(12, 4000000001u); }, "_api__tarnak_set_window_colored_cursor(12, 4000000001)"},
      {[&] { return TARNAK::get_viewport_by_XY(13, 14, &i_out); }, "_api__tarnak_get_viewport_by_XY(13, 14, &0)"},
      {[&] { return TARNAK::set_main_viewport_mask(15, 16, 17, 18); }, "_api__tarnak_set_main_viewport_mask(15, 16, 17, 18)"},
      {[&] { return TARNAK::reset_main_viewport_mask(); }, "_api__tarnak_reset_main_viewport_mask()"},
      {[&] { return TARNAK::set_foreground_image_active(19); }, "_api__tarnak_set_foreground_image_active(19)"},
      {[&] { return TARNAK::get_foreground_image_active(&i_out); }, "_api__tarnak_get_foreground_image_active(&0)"},
      {[&] { return TARNAK::set_crop_values(20, 21, 22, 23); }, "_api__tarnak_set_crop_values(20, 21, 22, 23)"},
      {[&] { return TARNAK::event_sample(24); }, "_api__tarnak_event_sample(24)"},
      {[&] { return TARNAK::event_write("e"); }, "_api__tarnak_event_write(\"e\")"},
      {[&] { return TARNAK::event_reset(); }, "_api__tarnak_event_reset()"},
      {[&] { return TARNAK::event_debug_flags(25); }, "_api__tarnak_event_debug_flags(25)"},
      {[&] { return TARNAK::set_user_area_params(26, 27, 28, 29); }, "_api__tarnak_set_user_area_params(26, 27, 28, 29)"},
      {[&] { return TARNAK::get_user_area_params(&i_out, &i_out, &i_out, &i_out); }, "_api__tarnak_get_user_area_params(&0, &0, &0, &0)"},
      {[&] { return TARNAK::set_user_area_active(30); }, "_api__tarnak_set_user_area_active(30)"},
      {[&] { return TARNAK::get_user_area_active(&i_out); }, "_api__tarnak_get_user_area_active(&0)"},
      {[&] { return TARNAK::get_current_viewport(&i_out); }, "_api__tarnak_get_current_viewport(&0)"},
      {[&] { return TARNAK::is_in_viewport(31); }, "_api__tarnak_is_in_viewport(31)"},
      {[&] { return TARNAK::config_convert_path("f", buf, 32); }, "_api__tarnak_config_convert_path(\"f\", &, 32)"},
      {[&] { return TARNAK::is_feature_enabled("g"); }, "_api__tarnak_is_feature_enabled(\"g\")"},
      {[&] { return TARNAK::set_scene("h"); }, "_api__tarnak_set_scene(\"h\")"},
      {[&] { return TARNAK::unload_scene("i"); }, "_api__tarnak_unload_scene(\"i\")"},
      {[&] { return TARNAK::set_post_layer_data(33, "j"); }, "_api__tarnak_set_post_layer_data(33, \"j\")"},
      {[&] { return TARNAK::is_importable_picture("k"); }, "_api__tarnak_is_importable_picture(\"k\")"},
      {[&] { return TARNAK::import_image("l", &i_out); }, "_api__tarnak_import_image(\"l\", &0)"},
      {[&] { return TARNAK::done_import_image(34); }, "_api__tarnak_done_import_image(34)"},
      {[&] { return TARNAK::get_data_root_dir(&s_out); }, "_api__tarnak_get_data_root_dir(&)"},
      {[&] { return TARNAK::get_aspect(&f_out); }, "_api__tarnak_get_aspect(&)"},
      {[&] { return TARNAK::get_out_renderer_size(&i_out, &i_out); }, "_api__tarnak_get_out_renderer_size(&0, &0)"},
      {[&] { return TARNAK::get_computer_type(&i_out); }, "_api__tarnak_get_computer_type(&0)"},
      {[&] { return TARNAK::get_panasonic_video_data(buf, 35); }, "_api__tarnak_get_panasonic_video_data(&, 35)"},
  });
  // Most wrappers here take a single int out-pointer. The exceptions are GL_LINE_WIDTH and the
  // material shininess and alpha queries, which fill a float, and the material colours, which fill
  // the buffer m16. get_viewport, by contrast, fills v4 and is recorded as &0.
  check({
      {[&] { return RENDER_CONTEXT::texture_renderer_reset(); }, "_api__texture_renderer_reset()"},
      {[&] { return RENDER_CONTEXT::valid(); }, "_api__context_valid()"},
      {[&] { return RENDER_CONTEXT::multisampled(); }, "_api__context_multisampled()"},
      {[&] { return RENDER_CONTEXT::get_GL_BLEND(&i_out); }, "_api__context_get_GL_BLEND(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_DEPTH_TEST(&i_out); }, "_api__context_get_GL_DEPTH_TEST(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_CULL_FACE(&i_out); }, "_api__context_get_GL_CULL_FACE(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_NORMALIZE(&i_out); }, "_api__context_get_GL_NORMALIZE(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_ALPHA_TEST(&i_out); }, "_api__context_get_GL_ALPHA_TEST(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LINE_STIPPLE(&i_out); }, "_api__context_get_GL_LINE_STIPPLE(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LINE_SMOOTH(&i_out); }, "_api__context_get_GL_LINE_SMOOTH(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LOGIC_OP(&i_out); }, "_api__context_get_GL_LOGIC_OP(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_STENCIL_TEST(&i_out); }, "_api__context_get_GL_STENCIL_TEST(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_CLIP_PLANES(&i_out); }, "_api__context_get_GL_CLIP_PLANES(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_CLIP_PLANE0(&i_out); }, "_api__context_get_GL_CLIP_PLANE0(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_CLIP_PLANE1(&i_out); }, "_api__context_get_GL_CLIP_PLANE1(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_CLIP_PLANE2(&i_out); }, "_api__context_get_GL_CLIP_PLANE2(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_CLIP_PLANE3(&i_out); }, "_api__context_get_GL_CLIP_PLANE3(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_CLIP_PLANE4(&i_out); }, "_api__context_get_GL_CLIP_PLANE4(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_CLIP_PLANE5(&i_out); }, "_api__context_get_GL_CLIP_PLANE5(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LIGHTING(&i_out); }, "_api__context_get_GL_LIGHTING(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LIGHT_MODEL_TWO_SIDE(&i_out); }, "_api__context_get_GL_LIGHT_MODEL_TWO_SIDE(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LIGHT_MODEL_LOCAL_VIEWER(&i_out); }, "_api__context_get_GL_LIGHT_MODEL_LOCAL_VIEWER(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LIGHTS(&i_out); }, "_api__context_get_GL_LIGHTS(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LIGHT0(&i_out); }, "_api__context_get_GL_LIGHT0(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LIGHT1(&i_out); }, "_api__context_get_GL_LIGHT1(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LIGHT2(&i_out); }, "_api__context_get_GL_LIGHT2(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LIGHT3(&i_out); }, "_api__context_get_GL_LIGHT3(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LIGHT4(&i_out); }, "_api__context_get_GL_LIGHT4(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LIGHT5(&i_out); }, "_api__context_get_GL_LIGHT5(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LIGHT6(&i_out); }, "_api__context_get_GL_LIGHT6(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LIGHT7(&i_out); }, "_api__context_get_GL_LIGHT7(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_POLYGON_MODE(&i_out); }, "_api__context_get_GL_POLYGON_MODE(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_FRONT_FACE(&i_out); }, "_api__context_get_GL_FRONT_FACE(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_DEPTH_MASK(&i_out); }, "_api__context_get_GL_DEPTH_MASK(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_DEPTH_FUNC(&i_out); }, "_api__context_get_GL_DEPTH_FUNC(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_BLEND_SFACTOR(&i_out); }, "_api__context_get_GL_BLEND_SFACTOR(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_BLEND_DFACTOR(&i_out); }, "_api__context_get_GL_BLEND_DFACTOR(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_BLEND_EQUATION(&i_out); }, "_api__context_get_GL_BLEND_EQUATION(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_SHADE_MODEL(&i_out); }, "_api__context_get_GL_SHADE_MODEL(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_LINE_WIDTH(&f_out); }, "_api__context_get_GL_LINE_WIDTH(&)"},
      {[&] { return RENDER_CONTEXT::get_GL_TEXTURE_ENABLED(&i_out); }, "_api__context_get_GL_TEXTURE_ENABLED(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_TEXTURE_ENVIRONMENT(&i_out); }, "_api__context_get_GL_TEXTURE_ENVIRONMENT(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_TEXTURE_TARGET(&i_out); }, "_api__context_get_GL_TEXTURE_TARGET(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_TEXTURE_COMPONENTS(&i_out); }, "_api__context_get_GL_TEXTURE_COMPONENTS(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_TEXTURE_FORMAT(&i_out); }, "_api__context_get_GL_TEXTURE_FORMAT(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_TEXTURE_COORD_GEN(&i_out); }, "_api__context_get_GL_TEXTURE_COORD_GEN(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_TEXTURE_TYPE(&i_out); }, "_api__context_get_GL_TEXTURE_TYPE(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_TEXTURE_COMPRESSION(&i_out); }, "_api__context_get_GL_TEXTURE_COMPRESSION(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_TEXTURE_QUALITY(&i_out); }, "_api__context_get_GL_TEXTURE_QUALITY(&0)"},
      {[&] { return RENDER_CONTEXT::get_GL_TEXTURE_SIZE(&i_out, &i_out); }, "_api__context_get_GL_TEXTURE_SIZE(&0, &0)"},
      {[&] { return RENDER_CONTEXT::get_GL_TEXTURE_IMAGE(&i_out); }, "_api__context_get_GL_TEXTURE_IMAGE(&0)"},
      {[&] { return RENDER_CONTEXT::get_material_ambient(m16); }, "_api__context_get_material_ambient(&)"},
      {[&] { return RENDER_CONTEXT::get_material_diffuse(m16); }, "_api__context_get_material_diffuse(&)"},
      {[&] { return RENDER_CONTEXT::get_material_specular(m16); }, "_api__context_get_material_specular(&)"},
      {[&] { return RENDER_CONTEXT::get_material_emission(m16); }, "_api__context_get_material_emission(&)"},
      {[&] { return RENDER_CONTEXT::get_material_shininess(&f_out); }, "_api__context_get_material_shininess(&)"},
      {[&] { return RENDER_CONTEXT::get_material_alpha(&f_out); }, "_api__context_get_material_alpha(&)"},
      {[&] { return RENDER_CONTEXT::get_viewport(v4); }, "_api__context_get_viewport(&0)"},
      {[&] { return RENDER_CONTEXT::get_window_size(&i_out, &i_out); }, "_api__context_get_window_size(&0, &0)"},
  });
}

// Handle objects such as IMAGE, SCENE and CONTAINER reach the host as their ids. Getters that
// write back into a handle are recorded as & followed by that id.
TEST_F(system_test, tarnak_calls_with_handles_pass_ids_or_their_addresses) {
  IMAGE image(41);
  SCENE scene(42);
  CONTAINER box(43);
  VECTOR3 v;
  // Calling set_scene_by_id without its third argument sends -999 in that place. The load_scene
  // entry expects whatever scene id h.current_scene holds. A VECTOR3 argument to unproject expands
  // into three separate out-pointers, and a null container is sent as id 0.
  check({
      {[&] { return TARNAK::set_foreground_image(image); }, "_api__tarnak_set_foreground_image(41)"},
      {[&] { return TARNAK::get_foreground_image(image); }, "_api__tarnak_get_foreground_image(&41)"},
      {[&] { return TARNAK::set_scene_by_id(scene, 2, 3); }, "_api__tarnak_set_scene_by_id(42, 2, 3)"},
      {[&] { return TARNAK::set_scene_by_id(7, 2); }, "_api__tarnak_set_scene_by_id(7, 2, -999)"},
      {[&] { return TARNAK::unload_scene_by_id(scene); }, "_api__tarnak_unload_scene_by_id(42)"},
      {[&] { return TARNAK::get_scene(scene); }, "_api__tarnak_get_scene(&42)"},
      {[&] { return TARNAK::load_scene("news", scene); }, "_api__tarnak_load_scene(\"news\", &" + std::to_string(h.current_scene) + ")"},
      {[&] { return TARNAK::unproject(5, &box, 10.5f, 20.5f, v); }, "_api__tarnak_unproject(5, 43, 10.5, 20.5, &, &, &)"},
      {[&] { return TARNAK::unproject(5, nullptr, 10.5f, 20.5f, v); }, "_api__tarnak_unproject(5, 0, 10.5, 20.5, &, &, &)"},
  });
}

// The clock must be bound first through get_clock, since an unbound clock skips the host for most
// calls, as a later test shows. After binding, % in each expected string matches the id passed as
// check's second argument.
TEST_F(system_test, clock_and_viewport_operations_reach_their_host_calls) {
  CLOCK clk;
  // Binding clock 1 returns 1, which is the success value the later calls also rely on.
  ASSERT_EQ(clk.get_clock(1), 1);
  check({
      {[&] { return clk.set_time(1.25); }, "_api__clock_set_time(%, 1.25)"},
      {[&] { return clk.get_time(&d_out); }, "_api__clock_get_time(%, &)"},
      {[&] { return clk.start(); }, "_api__clock_start(%)"},
      {[&] { return clk.stop(); }, "_api__clock_stop(%)"},
      {[&] { return clk.continue_clock(); }, "_api__clock_continue(%)"},
      {[&] { return clk.get_is_running(&i_out); }, "_api__clock_get_is_running(%, &0)"},
      {[&] { return clk.get_limit(&d_out); }, "_api__clock_get_limit(%, &)"},
      {[&] { return clk.set_limit(2.25); }, "_api__clock_set_limit(%, 2.25)"},
      {[&] { return clk.add_time_diff(3.25); }, "_api__clock_add_time_diff(%, 3.25)"},
      {[&] { return clk.get_direction(&i_out); }, "_api__clock_get_direction(%, &0)"},
      {[&] { return clk.set_direction(12); }, "_api__clock_set_direction(%, 12)"},
      {[&] { return clk.set_time(1, 2, 3, 50); }, "_api__clock_set_time(%, 3723.5)"},
  }, clk.get_id());
  // get_clock writes its id through an out-pointer; &-1 shows the value that pointer still holds
  // when the call is recorded.
  CLOCK other;
  check({{[&] { return other.get_clock(2); }, "_api__clock_get_clock(2, &-1)"}});
  VIEWPORT vp;
  // Any id of 0 or more lets viewport calls reach the host; the next test shows that negative ids
  // are stopped.
  vp.set_id(3);
  check({
      {[&] { return vp.set_active(11); }, "_api__viewport_set_active(%, 11)"},
      {[&] { return vp.get_active(&i_out); }, "_api__viewport_get_active(%, &0)"},
      {[&] { return vp.set_origin(12, 13); }, "_api__viewport_set_origin(%, 12, 13)"},
      {[&] { return vp.get_origin(&i_out, &i_out); }, "_api__viewport_get_origin(%, &0, &0)"},
      {[&] { return vp.set_size(14, 15); }, "_api__viewport_set_size(%, 14, 15)"},
      {[&] { return vp.get_size(&i_out, &i_out); }, "_api__viewport_get_size(%, &0, &0)"},
      {[&] { return vp.set_camera(16); }, "_api__viewport_set_camera(%, 16)"},
      {[&] { return vp.get_camera(&i_out); }, "_api__viewport_get_camera(%, &0)"},
      {[&] { return vp.set_clear_color(1.5f, 2.5f, 3.5f, 4.5f); }, "_api__viewport_set_clear_color(%, 1.5, 2.5, 3.5, 4.5)"},
      {[&] { return vp.get_clear_color(&f_out, &f_out, &f_out, &f_out); }, "_api__viewport_get_clear_color(%, &, &, &, &)"},
      {[&] { return vp.enable_clear_color(17); }, "_api__viewport_enable_clear_color(%, 17)"},
      {[&] { return vp.enable_clear_depth(18); }, "_api__viewport_enable_clear_depth(%, 18)"},
      {[&] { return vp.enable_clear_stencil(19); }, "_api__viewport_enable_clear_stencil(%, 19)"},
      {[&] { return vp.set_mask(20); }, "_api__viewport_set_mask(%, 20)"},
      {[&] { return vp.reset_mask(); }, "_api__viewport_reset_mask(%)"},
      {[&] { return vp.enable_color_mask(21); }, "_api__viewport_enable_color_mask(%, 21)"},
      {[&] { return vp.set_color_mask(22, 23, 24, 25); }, "_api__viewport_set_color_mask(%, 22, 23, 24, 25)"},
      {[&] { return vp.enable_stereo(26); }, "_api__viewport_enable_stereo(%, 26)"},
      {[&] { return vp.set_stereo_buffer(27); }, "_api__viewport_set_stereo_buffer(%, 27)"},
  }, 3);
}

// Without get_clock the clock's id is -1, as the direction calls show. Every other call returns 0,
// leaves its outputs untouched and records no host call.
TEST_F(system_test, an_unbound_clock_answers_0_without_the_host_except_for_its_direction) {
  CLOCK clk;
  double t = 7;
  int hours = 9, running = 9, direction = 9;
  EXPECT_EQ(clk.set_time(1.0), 0);
  EXPECT_EQ(clk.set_time(1, 2, 3, 4), 0);
  EXPECT_EQ(clk.get_time(&t), 0);
  EXPECT_EQ(clk.get_time(&hours, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(clk.start(), 0);
  EXPECT_EQ(clk.stop(), 0);
  EXPECT_EQ(clk.continue_clock(), 0);
  EXPECT_EQ(clk.get_is_running(&running), 0);
  EXPECT_EQ(clk.get_limit(&t), 0);
  EXPECT_EQ(clk.set_limit(5), 0);
  EXPECT_EQ(clk.add_time_diff(1), 0);
  EXPECT_EQ(t, 7.0);
  EXPECT_EQ(hours, 9);
  EXPECT_EQ(host_calls(), std::vector<std::string>{});
  // Only the direction getter and setter are forwarded while unbound, and both carry id -1;
  // direction still holds 9 when the call is recorded.
  clk.get_direction(&direction);
  clk.set_direction(1);
  EXPECT_EQ(host_calls(), (std::vector<std::string>{"_api__clock_get_direction(-1, &9)",
                                                    "_api__clock_set_direction(-1, 1)"}));
}

TEST_F(system_test, a_viewport_with_a_negative_id_never_reaches_the_host) {
  // Two different negative ids are tried to show the check is on the sign, not on -1 alone.
  for (int id : {-1, -2}) {
    VIEWPORT vp;
    vp.set_id(id);
    int x = 4, y = 5;
    EXPECT_EQ(vp.set_active(1), 0);
    EXPECT_EQ(vp.get_origin(&x, &y), 0);
    EXPECT_EQ(vp.set_clear_color(1, 1, 1, 1), 0);
    EXPECT_EQ(vp.reset_mask(), 0);
    EXPECT_EQ(vp.set_stereo_buffer(2), 0);
    // 4 + 5: get_origin left both outputs as they were.
    EXPECT_EQ(x + y, 9);
  }
  EXPECT_EQ(host_calls(), std::vector<std::string>{});
  // Id 0 is the boundary case and does reach the host.
  VIEWPORT zero;
  zero.set_id(0);
  zero.set_active(1);
  EXPECT_EQ(host_calls(), std::vector<std::string>{"_api__viewport_set_active(0, 1)"});
}

// The unit here is 4 (hundredths), not bound for this test but set through set_time and read back
// through get_time.
TEST_F(system_test, clock_times_split_into_hours_minutes_seconds_and_hundredths) {
  CLOCK clk;
  clk.get_clock(1);
  struct row {
    double seconds;
    int h, m, s, hundredths;
  };
  // Each part is cut toward zero, never rounded. Hours do not wrap at 24: 90061.07 is 25*3600 +
  // 1*60 + 1 s, plus 7 hundredths. A negative time carries its sign into each non-zero part, so
  // -3.5 gives -3 s and -50 hundredths.
  const row table[] = {
      {3723.5, 1, 2, 3, 50},
      {3723.29, 1, 2, 3, 29},  // not exact in binary; still 29 hundredths
      {59.999, 0, 0, 59, 99},  // cut off, not rounded
      {0, 0, 0, 0, 0},
      {-3.5, 0, 0, -3, -50},
      {90061.07, 25, 1, 1, 7},
  };
  for (const row& r : table) {
    clk.set_time(r.seconds);
    int h = -9, m = -9, s = -9, hh = -9;
    // The four-part get_time returns 1 on success, the same as the other clock calls.
    EXPECT_EQ(clk.get_time(&h, &m, &s, &hh), 1);
    EXPECT_EQ(h, r.h) << r.seconds;
    EXPECT_EQ(m, r.m) << r.seconds;
    EXPECT_EQ(s, r.s) << r.seconds;
    EXPECT_EQ(hh, r.hundredths) << r.seconds;
  }
  // Converting back from hours, minutes, seconds and hundredths gives the same seconds value that
  // the split above started from.
  double t = 0;
  clk.set_time(1, 2, 3, 50);
  clk.get_time(&t);
  EXPECT_DOUBLE_EQ(t, 3723.5);
  // A container that is not a clock makes the split get_time fail with 0 and leaves h as it was.
  CLOCK not_a_clock(container("$a"));
  int h = -9;
  EXPECT_EQ(not_a_clock.get_time(&h, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(h, -9);
}

// The clock counts down from 10 toward a limit of 8, and the host moves it only when the stage
// store advances.
TEST_F(system_test, a_running_clock_counts_to_its_limit) {
  CLOCK clk;
  clk.get_clock(4);
  clk.set_time(10);
  clk.set_direction(-1);
  clk.set_limit(8);
  clk.start();
  // 10 - 1.25 = 8.75, which is still above the limit, so the clock keeps running.
  zelhost::stage_store::get().advance(1.25);
  double t = 0;
  int running = 0;
  clk.get_time(&t);
  clk.get_is_running(&running);
  EXPECT_DOUBLE_EQ(t, 8.75);
  EXPECT_EQ(running, 1);
  // 8.75 - 5 would pass 8, so the time stops at the limit and the clock reports that it is no
  // longer running.
  zelhost::stage_store::get().advance(5);
  clk.get_time(&t);
  clk.get_is_running(&running);
  EXPECT_DOUBLE_EQ(t, 8);
  EXPECT_EQ(running, 0);
  // A direction of 0 is refused with 0; only 1 and -1 are accepted.
  EXPECT_EQ(clk.set_direction(0), 0) << "directions are 1 and -1";
}

// By default the refresh rate reads as 50.
TEST_F(system_test, the_refresh_rate_follows_the_video_output_and_the_window_has_a_size) {
  float rate = 0;
  EXPECT_EQ(TARNAK::get_refreshrate(&rate), 1);
  EXPECT_EQ(rate, 50.0f);
  // Once the host's video output config is changed to NTSC_720, the next query reads 60; the rate
  // is read from config on each call, not cached.
  h.config["MAIN*CONFIGURATION*VIDEO*OUTPUT"] = "NTSC_720";
  TARNAK::get_refreshrate(&rate);
  EXPECT_EQ(rate, 60.0f);
  int width = 0, height = 0;
  // The window size stays 720 by 576 even after the NTSC_720 switch, so it does not follow the
  // refresh-rate setting.
  TARNAK::get_window_size(&width, &height);
  EXPECT_EQ(width, 720);
  EXPECT_EQ(height, 576);

  // While not post-recording, get_post_current_time returns 0 and leaves t at 7.
  double t = 7;
  EXPECT_EQ(TARNAK::get_is_post_recording(), 0);
  EXPECT_EQ(TARNAK::get_post_current_time(&t), 0);
  // Post-recording state and time are read from the view store's system state, so setting them
  // there is enough for the wrappers to report them.
  zelhost::view_store::get().system.post_recording = true;
  zelhost::view_store::get().system.post_time = 12.5;
  EXPECT_EQ(TARNAK::get_is_post_recording(), 1);
  EXPECT_EQ(TARNAK::get_post_current_time(&t), 1);
  EXPECT_EQ(t, 12.5);
}

// Each GUI call returns 1 and is kept. Container updates are kept by container id, and tree
// updates as a count. Commands and error messages go into h's lists in call order, word for word.
TEST_F(system_test, the_editor_keeps_what_plug_ins_asked_of_it) {
  CONTAINER box(container("$box"));
  EXPECT_EQ(GUI::container_editor_update(box), 1);
  EXPECT_EQ(GUI::tree_editor_update(), 1);
  EXPECT_EQ(GUI::container_set_open(box, 1), 1);
  int open = 0;
  // container_get_open reads back the open flag that container_set_open stored for the same
  // container.
  GUI::container_get_open(box, &open);
  EXPECT_EQ(open, 1);
  GUI::send_command("GUI_REBUILD_ELMORA_LIST");
  GUI::send_error_msg("Bad input: x");
  const zelhost::system_state& s = zelhost::view_store::get().system;
  EXPECT_EQ(s.container_updates, std::vector<int>{box.get_id()});
  EXPECT_EQ(s.tree_updates, 1);
  EXPECT_EQ(h.gui_commands, std::vector<std::string>{"GUI_REBUILD_ELMORA_LIST"});
  EXPECT_EQ(h.gui_errors, std::vector<std::string>{"Bad input: x"});
}

// A loaded plug-in alone does not make a GL context current, so these queries have nothing to
// read.
TEST_F(system_test, render_context_queries_answer_0_outside_rendering) {
  // A drawing plug-in leaves the host's own context current between frames.
  ASSERT_NE(h.load("Probe"), nullptr);
  int v = 5;
  float f = 5;
  // With no current context, valid and the getters return 0 and leave v and f as they were.
  EXPECT_EQ(RENDER_CONTEXT::valid(), 0);
  EXPECT_EQ(RENDER_CONTEXT::get_GL_BLEND(&v), 0);
  EXPECT_EQ(RENDER_CONTEXT::get_GL_LINE_WIDTH(&f), 0);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(f, 5.0f);
}

// While a plug-in draws, the queries read the context that is current.
TEST_F(system_test, render_context_queries_read_the_current_context) {
  // Must be built before the Mesa context so that Mesa's allocations fall inside the unchecked
  // span.
  mesa_allocations_ignored ignored;
  // An RGBA context with a 16-bit depth buffer and no stencil, accumulation or shared context.
  OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
  ASSERT_NE(context, nullptr);
  // Four bytes per pixel for a 64 by 32 RGBA buffer, matching the size passed to
  // OSMesaMakeCurrent.
  std::vector<unsigned char> pixels(64 * 32 * 4);
  ASSERT_TRUE(OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, 64, 32));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_LIGHT2);
  glEnable(GL_CLIP_PLANE1);
  glLineWidth(3);
  glViewport(4, 2, 60, 30);
  const GLfloat emission[4] = {0.25f, 0.5f, 0.75f, 1};
  glMaterialfv(GL_FRONT, GL_EMISSION, emission);

  // v starts at -1 so that a getter which wrote nothing would not match the expected 0 or 1.
  int v = -1, vp[4] = {};
  float f = 0, rgba[4] = {};
  EXPECT_EQ(RENDER_CONTEXT::valid(), 1);
  EXPECT_EQ(RENDER_CONTEXT::get_GL_BLEND(&v), 1);
  EXPECT_EQ(v, 1);
  RENDER_CONTEXT::get_GL_DEPTH_TEST(&v);
  EXPECT_EQ(v, 0);
  RENDER_CONTEXT::get_GL_LIGHTS(&v);
  // Enabled lights come back as a bitmask, one bit per light number: GL_LIGHT2 gives bit 2, which
  // is 4.
  EXPECT_EQ(v, 1 << 2);
  RENDER_CONTEXT::get_GL_CLIP_PLANES(&v);
  // Clip planes use the same bitmask form: GL_CLIP_PLANE1 gives bit 1, which is 2.
  EXPECT_EQ(v, 1 << 1);
  RENDER_CONTEXT::get_GL_BLEND_DFACTOR(&v);
  EXPECT_EQ(v, GL_ONE_MINUS_SRC_ALPHA);
  RENDER_CONTEXT::get_GL_LINE_WIDTH(&f);
  EXPECT_EQ(f, 3.0f);
  RENDER_CONTEXT::get_viewport(vp);
  // The four viewport values are packed into one number so that a single comparison checks them
  // all: 4 + 2*10 + 60*100 + 30*10000.
  EXPECT_EQ(vp[0] + vp[1] * 10 + vp[2] * 100 + vp[3] * 10000, 4 + 20 + 6000 + 300000);
  RENDER_CONTEXT::get_material_emission(rgba);
  // Only the blue part of the emission is checked; it comes back as the 0.75 that was set for
  // GL_FRONT.
  EXPECT_EQ(rgba[2], 0.75f);

  OSMesaDestroyContext(context);
  // Once no context is current, valid again reports 0.
  OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
  EXPECT_EQ(RENDER_CONTEXT::valid(), 0);
}

}  // namespace
}  // namespace sdk_test
