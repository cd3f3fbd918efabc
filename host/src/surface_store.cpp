// The surface model: materials, textures, images and image files, free triplets and the plain
// settings of surface objects.
#include "zelhost/surface.h"

#include "zelhost/host.h"

#include <filesystem>

namespace zelhost {

namespace {

// Asks the host rather than the maps, so an id the host never gave out, has forgotten, or gave to
// another kind or code fails here before any map is touched.
bool is_sub_object(int id, int code) {
  object_info i = host::get().info(id);
  return i.kind == object_kind::sub_object && i.code == code;
}

// The stem of a file name: "a/b/name.png" gives "name".
std::string stem(const std::string& file_name) {
  return std::filesystem::path(file_name).stem().string();
}

}  // namespace

// Created on first use and never deleted, so the hooks its constructor hands to the host keep
// pointing at a live store.
surface_store& surface_store::get() {
  static surface_store* s = new surface_store();  // lives as long as the host
  return *s;
}

surface_store::surface_store() {
  // A reset clears the whole store; deleting one id drops its material, texture, triplet and
  // settings, while images leave only through delete_image or clear.
  host::get().reset_hooks.push_back([this] { clear(); });
  host::get().delete_hooks.push_back([this](int id) {
    materials.erase(id);
    textures.erase(id);
    triplets.erase(id);
    values.erase(id);
  });
}

void surface_store::clear() {
  host& h = host::get();
  // Only ids this store made itself (images and free triplets) are forgotten here; saved image
  // files go as well, so after a reset load_image finds only files on disk.
  for (int id : owned_ids) h.forget_id(id);
  owned_ids.clear();
  materials.clear();
  textures.clear();
  images.clear();
  files.clear();
  triplets.clear();
  values.clear();
}

material* surface_store::material_of(int id) {
  if (!is_sub_object(id, code_material)) return nullptr;
  // The entry is made on the first request for a valid material id, so such an id never gives
  // null.
  return &materials[id];
}

texture* surface_store::texture_of(int id) {
  if (!is_sub_object(id, code_texture)) return nullptr;
  return &textures[id];
}

image* surface_store::find_image(int id) {
  auto it = images.find(id);
  if (it == images.end() || !is_sub_object(id, code_image)) return nullptr;
  return &it->second;
}

image* surface_store::image_named(const std::string& name) {
  if (name.empty()) return nullptr;
  // The first match in map order wins when two images share a name; the empty name is refused so
  // nameless images never match.
  for (auto& [id, img] : images)
    if (img.name == name || img.location == name) return &img;
  return nullptr;
}

int surface_store::add_image(int width, int height, int format) {
  // Zero sizes are allowed, as for the 0 by 0 image of an unsaved file; 640 by 480 gives 307200
  // zero pixels, multiplied in size_t.
  if (width < 0 || height < 0) return -1;
  int id = host::get().new_id(object_kind::sub_object, -1, code_image);
  owned_ids.push_back(id);
  image& img = images[id];
  img.id = id;
  img.width = width;
  img.height = height;
  img.format = format;
  img.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  return id;
}

int surface_store::load_image(const std::string& file_name) {
  // Saved files are keyed by the exact string given, so "a/b.png" and "./a/b.png" are different
  // entries.
  auto it = files.find(file_name);
  if (it == files.end()) {
    // A file the simulator did not save: known by name, without pixels it could decode.
    std::error_code ec;
    if (file_name.empty() || !std::filesystem::is_regular_file(file_name, ec)) return -1;
    int id = add_image(0, 0, 0);
    images[id].name = stem(file_name);
    images[id].location = file_name;
    return id;
  }
  const image_file& f = it->second;
  int id = add_image(f.width, f.height, f.format);
  image& img = images[id];
  img.pixels = f.pixels;
  img.name = stem(file_name);
  img.location = file_name;
  return id;
}

void surface_store::delete_image(int id) {
  // Textures pointing at the image in either slot get -1, so none keeps an id the host is about to
  // forget.
  if (!images.erase(id)) return;
  for (auto& [tid, t] : textures) {
    if (t.image == id) t.image = -1;
    if (t.image2 == id) t.image2 = -1;
  }
  host::get().forget_id(id);
}

bool surface_store::save_image(image& img, const std::string& file_name) {
  // An empty file name saves back to the image's location; the name comes from the target only if
  // the image had none, e.g. "out/sky.png" names it "sky".
  std::string target = file_name.empty() ? img.location : file_name;
  if (target.empty()) return false;
  files[target] = image_file{img.width, img.height, img.format, img.pixels};
  img.location = target;
  if (img.name.empty()) img.name = stem(target);
  return true;
}

float* surface_store::triplet(int id) {
  host& h = host::get();
  object_info i = h.info(id);
  if (i.kind != object_kind::sub_object) return nullptr;
  // Position, rotation and scaling of a container's sub-object are the container's own arrays, so
  // writing through the pointer moves the container; center is kept here, made on first request.
  if (container* c = h.find_container(i.owner)) {
    switch (i.code) {
      case code_position: return c->position;
      case code_rotation: return c->rotation;
      case code_scaling: return c->scaling;
      case code_center: return triplets[id].data();
      default: return nullptr;
    }
  }
  auto it = triplets.find(id);
  return it == triplets.end() ? nullptr : it->second.data();
}

int surface_store::add_triplet(int code, float x, float y, float z) {
  int id = host::get().new_id(object_kind::sub_object, -1, code);
  owned_ids.push_back(id);
  triplets[id] = {x, y, z};
  return id;
}

double surface_store::value(int id, const std::string& name) const {
  auto it = values.find(id);
  // A missing id or name reads as 0, so an unset setting looks like one set to 0.
  if (it == values.end()) return 0;
  auto v = it->second.find(name);
  return v == it->second.end() ? 0 : v->second;
}

void surface_store::set_value(int id, const std::string& name, double v) { values[id][name] = v; }

}  // namespace zelhost
