#pragma once
// The host calls that address no object: the editor GUI, the host's system calls and the
// state of the render context while a plug-in draws. Arguments go straight on; handles among
// them pass their ids (or the addresses of their ids, for the host to bind).
#include "sdk/object.h"

class CONTAINER;
class IMAGE;
class SCENE;
class VECTOR3;

class GUI {
 public:
  static int tree_editor_update() { return _api__gui_tree_editor_update(); }
  static int send_error_msg(const char* text) { return _api__gui_send_error_msg(text); }
  // A command to the editor, such as "GUI_REBUILD_ELMORA_LIST".
  static int send_command(const char* text) { return _api__gui_send_command(text); }
  static int show_working_dialog(const char* text) { return _api__gui_show_working_dialog(text); }
  static int close_working_dialog() { return _api__gui_close_working_dialog(); }
  static int container_editor_update(const OBJECT& container) {
    return _api__gui_container_editor_update(container.get_id());
  }
  static int container_editor_recompute(const OBJECT& container) {
    return _api__gui_container_editor_recompute(container.get_id());
  }
  static int container_set_open(const OBJECT& container, int open) {
    return _api__gui_container_set_open(container.get_id(), open);
  }
  static int container_get_open(const OBJECT& container, int* open) {
    return _api__gui_container_get_open(container.get_id(), open);
  }
};

class TARNAK {
 public:
  // The third argument of set_scene_by_id when only scene and layer are given.
  static constexpr int keep_layer = -999;

  static int get_is_on_air() { return _api__tarnak_get_is_on_air(); }
  static int get_is_nle() { return _api__tarnak_get_is_nle(); }
  static int get_is_2nd_device() { return _api__tarnak_get_is_2nd_device(); }
  static int get_FontGlobalThreadIsOn() { return _api__tarnak_get_FontGlobalThreadIsOn(); }
  static int get_is_use_FontThread() { return _api__tarnak_get_is_use_FontThread(); }
  static int get_is_post_recording() { return _api__tarnak_get_is_post_recording(); }
  static int get_post_current_time(double* time) { return _api__tarnak_get_post_current_time(time); }
  static int get_icon(const char* name, void** icon) { return _api__tarnak_get_icon(name, icon); }
  // For a command that starts with "1 " the host points answer at its answer text (or leaves
  // it); the text belongs to the host. The one way a plug-in's command reaches the host: a
  // command holding a control character is refused here (nothing sent, answer left as it was,
  // 0 returned) with one line in the log stream that names the plug-in file.
  static int send_command(const char* command, const char** answer);
  static int send_answer(const char* text) { return _api__tarnak_send_answer(text); }
  static int send_error(const char* text) { return _api__tarnak_send_error(text); }
  static int get_sysid(const char** id) { return _api__tarnak_get_sysid(id); }
  // Fields per second; callers test the answer.
  static int get_refreshrate(float* rate) { return _api__tarnak_get_refreshrate(rate); }
  static int get_retrace_counter(int* count) { return _api__tarnak_get_retrace_counter(count); }
  static int query_mouse_pos(int* x, int* y) { return _api__tarnak_query_mouse_pos(x, y); }
  static int get_window_size(int* width, int* height) { return _api__tarnak_get_window_size(width, height); }
  static int get_post_window_size(int* width, int* height) {
    return _api__tarnak_get_post_window_size(width, height);
  }
  static int set_window_cursor(int cursor) { return _api__tarnak_set_window_cursor(cursor); }
  static int set_window_colored_cursor(int cursor, unsigned color) {
    return _api__tarnak_set_window_colored_cursor(cursor, color);
  }
  static int get_viewport_by_XY(int x, int y, int* viewport) { return _api__tarnak_get_viewport_by_XY(x, y, viewport); }
  static int set_main_viewport_mask(int x, int y, int width, int height) {
    return _api__tarnak_set_main_viewport_mask(x, y, width, height);
  }
  static int reset_main_viewport_mask() { return _api__tarnak_reset_main_viewport_mask(); }
  static int set_foreground_image_active(int active) { return _api__tarnak_set_foreground_image_active(active); }
  static int get_foreground_image_active(int* active) { return _api__tarnak_get_foreground_image_active(active); }
  static int set_crop_values(int left, int right, int top, int bottom) {
    return _api__tarnak_set_crop_values(left, right, top, bottom);
  }
  static int event_sample(int event) { return _api__tarnak_event_sample(event); }
  static int event_write(const char* file_name) { return _api__tarnak_event_write(file_name); }
  static int event_reset() { return _api__tarnak_event_reset(); }
  static int event_debug_flags(int flags) { return _api__tarnak_event_debug_flags(flags); }
  static int set_user_area_params(int x, int y, int width, int height) {
    return _api__tarnak_set_user_area_params(x, y, width, height);
  }
  static int get_user_area_params(int* x, int* y, int* width, int* height) {
    return _api__tarnak_get_user_area_params(x, y, width, height);
  }
  static int set_user_area_active(int active) { return _api__tarnak_set_user_area_active(active); }
  static int get_user_area_active(int* active) { return _api__tarnak_get_user_area_active(active); }
  static int get_current_viewport(int* viewport) { return _api__tarnak_get_current_viewport(viewport); }
  static int is_in_viewport(int viewport) { return _api__tarnak_is_in_viewport(viewport); }
  static int config_convert_path(const char* path, char* buffer, int size) {
    return _api__tarnak_config_convert_path(path, buffer, size);
  }
  static int is_feature_enabled(const char* feature) { return _api__tarnak_is_feature_enabled(feature); }
  static int set_scene(const char* name) { return _api__tarnak_set_scene(name); }
  static int unload_scene(const char* name) { return _api__tarnak_unload_scene(name); }
  static int set_post_layer_data(int layer, const char* data) { return _api__tarnak_set_post_layer_data(layer, data); }
  static int is_importable_picture(const char* file_name) { return _api__tarnak_is_importable_picture(file_name); }
  static int import_image(const char* file_name, int* image) { return _api__tarnak_import_image(file_name, image); }
  static int done_import_image(int image) { return _api__tarnak_done_import_image(image); }
  static int get_data_root_dir(const char** dir) { return _api__tarnak_get_data_root_dir(dir); }
  static int get_aspect(float* aspect) { return _api__tarnak_get_aspect(aspect); }
  static int get_out_renderer_size(int* width, int* height) { return _api__tarnak_get_out_renderer_size(width, height); }
  static int get_computer_type(int* type) { return _api__tarnak_get_computer_type(type); }
  static int get_panasonic_video_data(void* data, int size) { return _api__tarnak_get_panasonic_video_data(data, size); }

  // ---- with handles ----
  static int set_foreground_image(const IMAGE& image);
  static int get_foreground_image(IMAGE& image);
  static int set_scene_by_id(const SCENE& scene, int layer, int mode);
  static int set_scene_by_id(int scene, int layer) { return _api__tarnak_set_scene_by_id(scene, layer, keep_layer); }
  static int unload_scene_by_id(const SCENE& scene);
  static int get_scene(SCENE& scene);
  static int load_scene(const char* name, SCENE& scene);
  // The scene point (as a direction from the camera) under the window point (x, y) with the
  // origin at the lower left, stored in v; container may be none. The host's answer.
  static int unproject(int first, const CONTAINER* container, float x, float y, VECTOR3& v);
  // Picks the window point (x, y) on the container's plane (its x-y plane through its
  // position): the point, less the camera's position and turned back by the container's
  // rotation, goes to result and is printed as "isec result: ..." first. With no container,
  // result.x and result.y become x and y. Answers 1. (sdk/math/picking.cpp)
  static int pick_on_container_plane(int first, const CONTAINER* container, float x, float y,
                                     VECTOR3& result);
};

// The state of the host's OpenGL context while a plug-in renders; every query answers 0
// outside rendering.
class RENDER_CONTEXT {
 public:
  static int texture_renderer_reset() { return _api__texture_renderer_reset(); }
  static int valid() { return _api__context_valid(); }
  static int multisampled() { return _api__context_multisampled(); }
  static int get_GL_BLEND(int* v) { return _api__context_get_GL_BLEND(v); }
  static int get_GL_DEPTH_TEST(int* v) { return _api__context_get_GL_DEPTH_TEST(v); }
  static int get_GL_CULL_FACE(int* v) { return _api__context_get_GL_CULL_FACE(v); }
  static int get_GL_NORMALIZE(int* v) { return _api__context_get_GL_NORMALIZE(v); }
  static int get_GL_ALPHA_TEST(int* v) { return _api__context_get_GL_ALPHA_TEST(v); }
  static int get_GL_LINE_STIPPLE(int* v) { return _api__context_get_GL_LINE_STIPPLE(v); }
  static int get_GL_LINE_SMOOTH(int* v) { return _api__context_get_GL_LINE_SMOOTH(v); }
  static int get_GL_LOGIC_OP(int* v) { return _api__context_get_GL_LOGIC_OP(v); }
  static int get_GL_STENCIL_TEST(int* v) { return _api__context_get_GL_STENCIL_TEST(v); }
  // Bit i for each enabled clip plane i.
  static int get_GL_CLIP_PLANES(int* mask) { return _api__context_get_GL_CLIP_PLANES(mask); }
  static int get_GL_CLIP_PLANE0(int* v) { return _api__context_get_GL_CLIP_PLANE0(v); }
  static int get_GL_CLIP_PLANE1(int* v) { return _api__context_get_GL_CLIP_PLANE1(v); }
  static int get_GL_CLIP_PLANE2(int* v) { return _api__context_get_GL_CLIP_PLANE2(v); }
  static int get_GL_CLIP_PLANE3(int* v) { return _api__context_get_GL_CLIP_PLANE3(v); }
  static int get_GL_CLIP_PLANE4(int* v) { return _api__context_get_GL_CLIP_PLANE4(v); }
  static int get_GL_CLIP_PLANE5(int* v) { return _api__context_get_GL_CLIP_PLANE5(v); }
  static int get_GL_LIGHTING(int* v) { return _api__context_get_GL_LIGHTING(v); }
  static int get_GL_LIGHT_MODEL_TWO_SIDE(int* v) { return _api__context_get_GL_LIGHT_MODEL_TWO_SIDE(v); }
  static int get_GL_LIGHT_MODEL_LOCAL_VIEWER(int* v) { return _api__context_get_GL_LIGHT_MODEL_LOCAL_VIEWER(v); }
  // Bit i for each enabled light i.
  static int get_GL_LIGHTS(int* mask) { return _api__context_get_GL_LIGHTS(mask); }
  static int get_GL_LIGHT0(int* v) { return _api__context_get_GL_LIGHT0(v); }
  static int get_GL_LIGHT1(int* v) { return _api__context_get_GL_LIGHT1(v); }
  static int get_GL_LIGHT2(int* v) { return _api__context_get_GL_LIGHT2(v); }
  static int get_GL_LIGHT3(int* v) { return _api__context_get_GL_LIGHT3(v); }
  static int get_GL_LIGHT4(int* v) { return _api__context_get_GL_LIGHT4(v); }
  static int get_GL_LIGHT5(int* v) { return _api__context_get_GL_LIGHT5(v); }
  static int get_GL_LIGHT6(int* v) { return _api__context_get_GL_LIGHT6(v); }
  static int get_GL_LIGHT7(int* v) { return _api__context_get_GL_LIGHT7(v); }
  static int get_GL_POLYGON_MODE(int* v) { return _api__context_get_GL_POLYGON_MODE(v); }
  static int get_GL_FRONT_FACE(int* v) { return _api__context_get_GL_FRONT_FACE(v); }
  static int get_GL_DEPTH_MASK(int* v) { return _api__context_get_GL_DEPTH_MASK(v); }
  static int get_GL_DEPTH_FUNC(int* v) { return _api__context_get_GL_DEPTH_FUNC(v); }
  static int get_GL_BLEND_SFACTOR(int* v) { return _api__context_get_GL_BLEND_SFACTOR(v); }
  static int get_GL_BLEND_DFACTOR(int* v) { return _api__context_get_GL_BLEND_DFACTOR(v); }
  static int get_GL_BLEND_EQUATION(int* v) { return _api__context_get_GL_BLEND_EQUATION(v); }
  static int get_GL_SHADE_MODEL(int* v) { return _api__context_get_GL_SHADE_MODEL(v); }
  static int get_GL_LINE_WIDTH(float* v) { return _api__context_get_GL_LINE_WIDTH(v); }
  static int get_GL_TEXTURE_ENABLED(int* v) { return _api__context_get_GL_TEXTURE_ENABLED(v); }
  static int get_GL_TEXTURE_ENVIRONMENT(int* v) { return _api__context_get_GL_TEXTURE_ENVIRONMENT(v); }
  static int get_GL_TEXTURE_TARGET(int* v) { return _api__context_get_GL_TEXTURE_TARGET(v); }
  static int get_GL_TEXTURE_COMPONENTS(int* v) { return _api__context_get_GL_TEXTURE_COMPONENTS(v); }
  static int get_GL_TEXTURE_FORMAT(int* v) { return _api__context_get_GL_TEXTURE_FORMAT(v); }
  static int get_GL_TEXTURE_COORD_GEN(int* v) { return _api__context_get_GL_TEXTURE_COORD_GEN(v); }
  static int get_GL_TEXTURE_TYPE(int* v) { return _api__context_get_GL_TEXTURE_TYPE(v); }
  static int get_GL_TEXTURE_COMPRESSION(int* v) { return _api__context_get_GL_TEXTURE_COMPRESSION(v); }
  static int get_GL_TEXTURE_QUALITY(int* v) { return _api__context_get_GL_TEXTURE_QUALITY(v); }
  static int get_GL_TEXTURE_SIZE(int* width, int* height) { return _api__context_get_GL_TEXTURE_SIZE(width, height); }
  static int get_GL_TEXTURE_IMAGE(int* texture) { return _api__context_get_GL_TEXTURE_IMAGE(texture); }
  static int get_material_ambient(float* rgba) { return _api__context_get_material_ambient(rgba); }
  static int get_material_diffuse(float* rgba) { return _api__context_get_material_diffuse(rgba); }
  static int get_material_specular(float* rgba) { return _api__context_get_material_specular(rgba); }
  static int get_material_emission(float* rgba) { return _api__context_get_material_emission(rgba); }
  static int get_material_shininess(float* v) { return _api__context_get_material_shininess(v); }
  static int get_material_alpha(float* v) { return _api__context_get_material_alpha(v); }
  static int get_viewport(int* viewport) { return _api__context_get_viewport(viewport); }
  static int get_window_size(int* width, int* height) { return _api__context_get_window_size(width, height); }
};
