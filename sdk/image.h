/*
 * Wraps one host image id in IMAGE, whose members forward to host calls with that id first and
 * return the host's int. get_by_name and copy_of store whatever id the host returns, while create
 * and create_from_file make a new image. After binding, the other members read and write pixels,
 * upload texture regions, set viewports and a sub-scene, and convert geo-referenced coordinates.
 * The longitude-first forms reorder longitude and latitude before the host call. Out-pointers
 * receive host data, and texts and pixel buffers stay the host's.
 */
#pragma once
// An image the host holds: created, loaded from a file or found by name; its pixels, size,
// sub-texture region, the scene it may show, and its geo-reference.
#include "sdk/object.h"

// Only a forward declaration: set_subScene_scene takes a SCENE by reference, so its body cannot be
// inline here.
class SCENE;

// The handle's id lives in OBJECT, and every member below uses it.
class IMAGE : public OBJECT {
 public:
  // The scene id that detaches an image from any scene.
  static constexpr int no_scene = -999;

  using OBJECT::OBJECT;

  // The host's answer becomes the id without any check, so a failed lookup leaves the handle
  // holding that answer, and the method returns it too.
  int get_by_name(const char* name) { return id_ = _api__get_image_objectid(name); }
  // A new image; 1 and bound, or 0 with the handle unchanged when the host makes none.
  int create(int width, int height, int format);
  int create_from_file(const char* file_name);
  // Binds to a copy of the other image.
  int copy_of(const IMAGE& other) { return id_ = _api__copy_image(other.id_); }

  // save_in_place differs only in passing nullptr where this passes the file name.
  int save(const char* file_name) const { return _api__save_image(id_, file_name); }
  // Saves where the image was loaded from.
  int save_in_place() const { return _api__save_image(id_, nullptr); }
  // The region that the next texture upload takes: width and height pixels from (x, y).
  int set_subtexload(int x, int y, int width, int height) const {
    // Width and height become end coordinates, x pair before y pair: set_subtexload(10, 5, 20, 30)
    // reaches the host as 10, 30, 5, 35.
    return _api__image_set_subtexload(id_, x, x + width, y, y + height);
  }
  // It goes through the same host setter that takes a real scene id, with no_scene in its place.
  int clear_subScene_scene() const { return _api__image_set_subScene_scene(id_, no_scene); }
  // Binds by scene handle; set_subScene_scene_by_name below does the same by name.
  int set_subScene_scene(const SCENE& scene) const;

  // Geo-referenced images: longitude, latitude and height to scene units and back. The host
  // takes latitude first for images; these take longitude first like the container forms.
  int geo_llz2rs(double lon, double lat, double height, float* x, float* y, float* z) const {
    // Latitude is passed before longitude, so geo_llz2rs(10, 20, 0, …) calls the host with 20, 10,
    // 0.
    return _api__image_geo_llz2rs(id_, lat, lon, height, x, y, z);
  }
  int geo_llz2rsNormalized(double lon, double lat, double height, float* x, float* y, float* z) const {
    return _api__image_geo_llz2rsNormalized(id_, lat, lon, height, x, y, z);
  }
  int geo_llz2rsModel(double lon, double lat, double height, float* x, float* y, float* z) const {
    return _api__image_geo_llz2rsModel(id_, lat, lon, height, x, y, z);
  }
  // The reverse forms pass their out-pointers in the order given, lon, lat, height, with no
  // reordering.
  int geo_rs2llz(float x, float y, float z, double* lon, double* lat, double* height) const {
    return _api__image_geo_rs2llz(id_, x, y, z, lon, lat, height);
  }
  int geo_rs2llzNormalized(float x, float y, float z, double* lon, double* lat, double* height) const {
    return _api__image_geo_rs2llzNormalized(id_, x, y, z, lon, lat, height);
  }
  int geo_rs2llzModel(float x, float y, float z, double* lon, double* lat, double* height) const {
    return _api__image_geo_rs2llzModel(id_, x, y, z, lon, lat, height);
  }
  // The box comes back as two corners, each longitude first, through the caller's out-pointers.
  int geo_get_bbox(double* lon0, double* lat0, double* lon1, double* lat1) const {
    return _api__image_geo_get_bbox(id_, lon0, lat0, lon1, lat1);
  }
  // The command text and all six words are forwarded untouched; what they mean is up to the host
  // for each command.
  int geo_zel_custom_cmd(const char* command, zel_word a, zel_word b, zel_word c, zel_word d,
                         zel_word e, zel_word f) const {
    return _api__image_geo_zel_custom_cmd(id_, command, a, b, c, d, e, f);
  }

  // ---- plain, no argument ----
  int reload() const { return _api__image_reload(id_); }
  // These members are const and never change id_, so after close or delete_image the handle still
  // holds the old id.
  int close() const { return _api__image_close(id_); }
  int rebuild_texture() const { return _api__rebuild_texture(id_); }
  int is_geo_data() const { return _api__image_is_geo_data(id_); }
  int create_georef() const { return _api__image_create_georef(id_); }
  int delete_georef() const { return _api__image_delete_georef(id_); }
  int delete_image() const { return _api__image_delete_image(id_); }
  int get_is_subScene() const { return _api__image_get_is_subScene(id_); }

  // ---- plain, with arguments ----
  // Texts belong to the host.
  int get_name(const char** name) const { return _api__get_image_name(id_, name); }
  int get_location(const char** location) const { return _api__get_image_location(id_, location); }
  // The host sets pixels to its own buffer; nothing here copies it.
  int get_data(void** pixels) const { return _api__get_image_data(id_, pixels); }
  int get_format(int* format) const { return _api__get_image_format(id_, format); }
  int set_format(int format) const { return _api__set_image_format(id_, format); }
  int blur(int radius) const { return _api__blur_image(id_, radius); }
  int flip(int vertical) const { return _api__flip_image(id_, vertical); }
  int get_chromakey(int* active) const { return _api__get_image_chromakey(id_, active); }
  int set_chromakey(int active) const { return _api__set_image_chromakey(id_, active); }
  // The length of the params array is the host's to decide, and nothing here checks it.
  int get_chromakey_params(float* params) const { return _api__get_image_chromakey_params(id_, params); }
  int set_chromakey_params(const float* params) const { return _api__set_image_chromakey_params(id_, params); }
  int get_load_scale(float* v) const { return _api__get_image_load_scale(id_, v); }
  int set_load_scale(float v) const { return _api__set_image_load_scale(id_, v); }
  int get_load_bias(float* v) const { return _api__get_image_load_bias(id_, v); }
  int set_load_bias(float v) const { return _api__set_image_load_bias(id_, v); }
  int set_must_update_external(int flag) const { return _api__image_set_must_update_external(id_, flag); }
  // The by-name form of set_subScene_scene; the name goes to the host as given.
  int set_subScene_scene_by_name(const char* name) const {
    return _api__image_set_subScene_scene_by_name(id_, name);
  }
  // The answer is a scene id, the same kind of number that clear_subScene_scene sets to no_scene.
  int get_subScene_scene(int* scene) const { return _api__image_get_subScene_scene(id_, scene); }
  int get_subScene_type(int* type) const { return _api__image_get_subScene_type(id_, type); }
  int set_subScene_type(int type) const { return _api__image_set_subScene_type(id_, type); }
  int get_subScene_camera_type(int* type) const { return _api__image_get_subScene_camera_type(id_, type); }
  int set_subScene_camera_type(int type) const { return _api__image_set_subScene_camera_type(id_, type); }
  int get_size(int* width, int* height) const { return _api__get_image_size(id_, width, height); }
  int scale(int width, int height) const { return _api__scale_image(id_, width, height); }
  int set_size(int width, int height) const { return _api__set_image_size(id_, width, height); }
  // The viewport setters take the viewport number first and forward each argument unchanged.
  int set_viewPort_active(int viewport, int active) const {
    return _api__image_set_viewPort_active(id_, viewport, active);
  }
  int set_viewPort_camera(int viewport, int camera) const {
    return _api__image_set_viewPort_camera(id_, viewport, camera);
  }
  int set_pixel(int x, int y, unsigned color) const { return _api__set_image_pixel(id_, x, y, color); }
  int get_pixel(int x, int y, unsigned* color) const { return _api__get_image_pixel(id_, x, y, color); }
  int set_viewPort_position(int viewport, int x, int y) const {
    return _api__image_set_viewPort_position(id_, viewport, x, y);
  }
  int set_viewPort_size(int viewport, int width, int height) const {
    return _api__image_set_viewPort_size(id_, viewport, width, height);
  }
  int set_viewPort_camera_center_offsets(int viewport, float x, float y) const {
    return _api__image_set_viewPort_camera_center_offsets(id_, viewport, x, y);
  }
  // crop takes width and height as given, while set_subtexload turns them into end coordinates
  // first.
  int crop(int x, int y, int width, int height) const { return _api__crop_image(id_, x, y, width, height); }
  int set_viewPort_camera_rot_offsets(int viewport, float x, float y, float z) const {
    return _api__image_set_viewPort_camera_rot_offsets(id_, viewport, x, y, z);
  }
  int set_viewPort_camera_pos_offsets(int viewport, float x, float y, float z) const {
    return _api__image_set_viewPort_camera_pos_offsets(id_, viewport, x, y, z);
  }
  // Loads pixels into a part of the image's texture; level is the mipmap level (0: the image).
  int subtexload(int level, int x, int y, int width, int height, int format, int type,
                 const void* pixels) const {
    // format and type are passed through with the pixel pointer, which is never read here.
    return _api__image_subtexload(id_, level, x, y, width, height, format, type, pixels);
  }
  int set_viewPort_camera_full(int viewport, float px, float py, float pz, float rx, float ry, float rz,
                               float fovy) const {
    // Sets camera position, rotation and fovy for the viewport in one call, where the separate
    // offset setters each take one vector.
    return _api__image_set_viewPort_camera_full(id_, viewport, px, py, pz, rx, ry, rz, fovy);
  }

  // georef: a GEOREF handle.
  int get_georef(OBJECT& georef) const { return _api__image_get_georef(id_, georef.id_ptr()); }
  // The write sends the georef's id by value, while get_georef has the host write through the
  // handle's id pointer.
  int set_georef(const OBJECT& georef) const { return _api__image_set_georef(id_, georef.get_id()); }
};
