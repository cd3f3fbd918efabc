/*
 * Forwards image and texture operations to the host by id. Both IMAGE create methods leave id_
 * unchanged and answer 0 when the host returns a negative id. The other methods return the host's
 * answer as it is.
 */
#include "sdk/surface.h"

#include "sdk/scene.h"

int IMAGE::create(int width, int height, int format) {
  int id = _api__create_image(-1, width, height, format);
  if (id < 0) return 0;
  id_ = id;
  return 1;
}

int IMAGE::create_from_file(const char* file_name) {
  int id = _api__create_image_from_file(file_name);
  if (id < 0) return 0;
  id_ = id;
  return 1;
}

int IMAGE::set_subScene_scene(const SCENE& scene) const {
  return _api__image_set_subScene_scene(id_, scene.get_id());
}

// The host writes the new id into id_ through its address, and its answer is returned unchanged.
int TEXTURE::create_texture(const IMAGE& image) {
  return _api__texture_create_texture(&id_, image.get_id());
}

int TEXTURE::set_image_from_image(const IMAGE& image) const {
  return _api__set_texture_image_from_image(id_, image.get_id());
}

int TEXTURE::set_image2_from_image(const IMAGE& image) const {
  return _api__set_texture_image2_from_image(id_, image.get_id());
}

int TEXTURE::get_image(IMAGE& image) const { return _api__get_texture_image(id_, image.id_ptr()); }

int TEXTURE::get_image2(IMAGE& image) const { return _api__get_texture_image2(id_, image.id_ptr()); }
