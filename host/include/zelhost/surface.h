#pragma once
// The simulator's model of how containers look: materials, textures, images and fonts, the
// value triplets of objects that are not container transformations (camera and light parts),
// and the plain settings of every other surface object (key, expert, masks, clippers, ...).
// Records are made on first use for any live object of the right kind, as the host's
// containers carry each of these sub-objects once asked for it.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zelhost {

// Sub-object codes of the surface objects, and codes of the objects that have none.
constexpr int code_position = 3;
constexpr int code_rotation = 4;
constexpr int code_scaling = 5;
constexpr int code_center = 6;
constexpr int code_material = 10;
constexpr int code_texture = 33;
constexpr int code_alpha = 45;
constexpr int code_image = 1001;
constexpr int code_font = 1002;
constexpr int code_georef = 1003;

// No scene behind an image (the value of _api__image_set_subScene_scene that detaches it).
constexpr int no_sub_scene = -999;

struct material {
  int enlighted = 1;
  std::uint32_t color = 0xFFFFFFFFu, ambient = 0xFF333333u, diffuse = 0xFFCCCCCCu,
                specular = 0xFF000000u, emission = 0xFF000000u;
  float alpha = 100, shininess = 0;
};

struct texture {
  int image = -1, image2 = -1;
  std::map<std::string, double> values;  // map, environment, quality, ... by name
};

struct image {
  int id = -1;
  std::string name, location;
  int width = 0, height = 0, format = 0;
  std::vector<std::uint32_t> pixels;  // RGBA words, row by row from the bottom
  int texture_builds = 0;             // how often its texture was rebuilt
  int subtexload[4] = {0, 0, 0, 0};   // x0, x1, y0, y1
  int sub_scene = no_sub_scene;
  int georef = -1;
  std::map<std::string, double> values;
};

// An image file saved through the host: what create_image_from_file reads back.
struct image_file {
  int width = 0, height = 0, format = 0;
  std::vector<std::uint32_t> pixels;
};

class surface_store {
 public:
  static surface_store& get();

  // nullptr unless the id is a live object of that kind.
  material* material_of(int id);
  texture* texture_of(int id);
  image* find_image(int id);
  image* image_named(const std::string& name);  // by name or location
  // A new image; its id.
  int add_image(int width, int height, int format);
  int load_image(const std::string& file_name);  // -1 when there is no such file
  void delete_image(int id);
  bool save_image(image& img, const std::string& file_name);

  // The triplet behind a transformation handle: a container's own position, rotation or
  // scaling, or the stored values of any other triplet object. nullptr for other ids.
  float* triplet(int id);
  // A triplet object that belongs to no container (camera and light parts).
  int add_triplet(int code, float x, float y, float z);

  // Plain settings of a surface object, by name; 0 until set.
  double value(int id, const std::string& name) const;
  void set_value(int id, const std::string& name, double v);

  void clear();

  std::map<int, material> materials;
  std::map<int, texture> textures;
  std::map<int, image> images;
  std::map<std::string, image_file> files;
  std::map<int, std::array<float, 3>> triplets;
  std::map<int, std::map<std::string, double>> values;
  std::vector<int> owned_ids;  // ids made here, forgotten on reset

 private:
  surface_store();
};

}  // namespace zelhost
