// The host functions of images over the surface model: creation, files, pixels, sizes, the
// sub-texture region, the scene behind an image and geo-referenced images.
//
// A geo-referenced image covers a longitude and latitude box (values "lon0", "lat0", "lon1",
// "lat1" of the image) spread over its width and height in scene units, centred on the origin.
#include "impl_declarations.h"
#include "zelhost/host.h"
#include "zelhost/surface.h"

#include <algorithm>

using zelhost::host;
using zelhost::image;
using zelhost::surface_store;

namespace {

surface_store& store() { return surface_store::get(); }
image* img(int id) { return store().find_image(id); }

// Missing values read as 0. The result is true only when both spans differ from zero, so the
// divisions by (lon1 - lon0) and (lat1 - lat0) in llz2rs never divide by zero.
bool geo_box(const image& i, double& lon0, double& lat0, double& lon1, double& lat1) {
  auto v = [&](const char* n) {
    auto it = i.values.find(n);
    return it == i.values.end() ? 0.0 : it->second;
  };
  lon0 = v("lon0");
  lat0 = v("lat0");
  lon1 = v("lon1");
  lat1 = v("lat1");
  return lon1 != lon0 && lat1 != lat0;
}

// Longitude and latitude to scene units; normalized gives 0 to 1 over the image.
int llz2rs(int id, double lat, double lon, double height, float* x, float* y, float* z,
           bool normalized) {
  image* i = img(id);
  double lon0, lat0, lon1, lat1;
  if (!i || !geo_box(*i, lon0, lat0, lon1, lat1)) return 0;
  // u and v are the fractions of the box the point lies at. With lon0 = 10, lon1 = 20 and lon =
  // 15, u = 0.5. A latitude equal to lat0 gives v = 0.
  double u = (lon - lon0) / (lon1 - lon0), v = (lat - lat0) / (lat1 - lat0);
  if (!normalized) {
    // Spreads the fraction over the width with the origin in the middle. With width 200, u = 0.5
    // becomes 0.5 * 200 - 100 = 0, and u = 0 becomes -100.
    u = u * i->width - i->width / 2.0;
    v = v * i->height - i->height / 2.0;
  }
  if (x) *x = static_cast<float>(u);
  if (y) *y = static_cast<float>(v);
  if (z) *z = static_cast<float>(height);
  return 1;
}

int rs2llz(int id, float x, float y, float z, double* lon, double* lat, double* height,
           bool normalized) {
  image* i = img(id);
  double lon0, lat0, lon1, lat1;
  if (!i || !geo_box(*i, lon0, lat0, lon1, lat1)) return 0;
  double u = x, v = y;
  if (!normalized) {
    // Unlike llz2rs, this direction divides by the size, so an empty image has no answer here.
    if (i->width <= 0 || i->height <= 0) return 0;
    // The inverse of llz2rs: with width 200, x = -100 gives u = 0 and so lon0, and x = 100 gives u
    // = 1 and so lon1.
    u = (x + i->width / 2.0) / i->width;
    v = (y + i->height / 2.0) / i->height;
  }
  if (lon) *lon = lon0 + u * (lon1 - lon0);
  if (lat) *lat = lat0 + v * (lat1 - lat0);
  if (height) *height = z;
  return 1;
}

// Builds a new pixel vector of the new size, filled with 0. When scaling, each target pixel takes
// the nearest source pixel by integer division: old width 4 and new width 2 give source columns 0
// and 2. Otherwise pixels keep their coordinates, so growing pads with 0 and shrinking cuts the
// right and bottom.
void resize(image& i, int width, int height, bool scale) {
  std::vector<std::uint32_t> out(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int sx = scale ? (i.width ? x * i.width / width : 0) : x;
      int sy = scale ? (i.height ? y * i.height / height : 0) : y;
      // Keeps reads inside the old image; target pixels with no source stay 0.
      if (sx < i.width && sy < i.height)
        out[static_cast<size_t>(y) * width + x] = i.pixels[static_cast<size_t>(sy) * i.width + sx];
    }
  i.width = width;
  i.height = height;
  i.pixels.swap(out);
}

}  // namespace

extern "C" {

// -1 both for a null name and for a name no image has.
int zelimpl__api__get_image_objectid(const char* name) {
  image* i = name ? store().image_named(name) : nullptr;
  return i ? i->id : -1;
}
int zelimpl__api__create_image(int, int width, int height, int format) {
  return store().add_image(width, height, format);
}
int zelimpl__api__create_image_from_file(const char* file_name) {
  return file_name ? store().load_image(file_name) : -1;
}
// The source is copied before add_image, and from is not used afterwards. The new slot is then
// overwritten with the full copy, which keeps its own id and starts its texture build count at 0.
int zelimpl__api__copy_image(int other) {
  image* from = img(other);
  if (!from) return -1;
  image copy = *from;
  int id = store().add_image(copy.width, copy.height, copy.format);
  copy.id = id;
  copy.texture_builds = 0;
  store().images[id] = copy;
  return id;
}
int zelimpl__api__save_image(int id, const char* file_name) {
  image* i = img(id);
  return i && store().save_image(*i, file_name ? file_name : "") ? 1 : 0;
}
// Restores size, format and pixels from the file entry kept under the image's location. 0 when
// there is none. Other image data, such as the sub-texture region, is left as it is.
int zelimpl__api__image_reload(int id) {
  image* i = img(id);
  if (!i) return 0;
  auto f = store().files.find(i->location);
  if (f == store().files.end()) return 0;
  i->width = f->second.width;
  i->height = f->second.height;
  i->format = f->second.format;
  i->pixels = f->second.pixels;
  return 1;
}
// Only reports whether the image exists; it changes nothing.
int zelimpl__api__image_close(int id) { return img(id) ? 1 : 0; }
int zelimpl__api__image_delete_image(int id) {
  if (!img(id)) return 0;
  store().delete_image(id);
  return 1;
}
// Only counts the request in texture_builds.
int zelimpl__api__rebuild_texture(int id) {
  image* i = img(id);
  if (!i) return 0;
  ++i->texture_builds;
  return 1;
}
// Stored in the order x0, x1, y0, y1. A region of one column or row (x0 == x1) is accepted, and
// nothing here checks it against the image size.
int zelimpl__api__image_set_subtexload(int id, int x0, int x1, int y0, int y1) {
  image* i = img(id);
  if (!i || x1 < x0 || y1 < y0) return 0;
  const int r[4] = {x0, x1, y0, y1};
  std::copy(r, r + 4, i->subtexload);
  return 1;
}
// no_sub_scene clears the link; any other value must name an existing scene.
int zelimpl__api__image_set_subScene_scene(int id, int scene) {
  image* i = img(id);
  if (!i || (scene != zelhost::no_sub_scene && !host::get().find_scene(scene))) return 0;
  i->sub_scene = scene;
  return 1;
}
int zelimpl__api__image_get_subScene_scene(int id, int* scene) {
  image* i = img(id);
  if (!i) return 0;
  if (scene) *scene = i->sub_scene;
  return 1;
}
int zelimpl__api__image_get_is_subScene(int id) {
  image* i = img(id);
  return i && i->sub_scene != zelhost::no_sub_scene ? 1 : 0;
}
int zelimpl__api__get_image_name(int id, const char** name) {
  image* i = img(id);
  if (!i || !name) return 0;
  *name = host::get().keep(i->name);
  return 1;
}
int zelimpl__api__get_image_location(int id, const char** location) {
  image* i = img(id);
  if (!i || !location) return 0;
  *location = host::get().keep(i->location);
  return 1;
}
// The pointer refers to the current pixel vector. Once set_image_size, scale_image or crop_image
// swap in a new vector, it no longer points at the image's pixels.
int zelimpl__api__get_image_data(int id, void** pixels) {
  image* i = img(id);
  if (!i || !pixels) return 0;
  *pixels = i->pixels.data();
  return 1;
}
int zelimpl__api__get_image_format(int id, int* format) {
  image* i = img(id);
  if (!i) return 0;
  if (format) *format = i->format;
  return 1;
}
int zelimpl__api__set_image_format(int id, int format) {
  image* i = img(id);
  if (!i) return 0;
  i->format = format;
  return 1;
}
int zelimpl__api__get_image_size(int id, int* width, int* height) {
  image* i = img(id);
  if (!i) return 0;
  if (width) *width = i->width;
  if (height) *height = i->height;
  return 1;
}
// Changes the size without stretching: see resize.
int zelimpl__api__set_image_size(int id, int width, int height) {
  image* i = img(id);
  if (!i || width < 0 || height < 0) return 0;
  resize(*i, width, height, false);
  return 1;
}
// Stretches the old pixels over the new size by nearest sampling.
int zelimpl__api__scale_image(int id, int width, int height) {
  image* i = img(id);
  if (!i || width < 0 || height < 0) return 0;
  resize(*i, width, height, true);
  return 1;
}
// The region must lie wholly inside the image. On a 4 by 4 image, x = 1, y = 1, width 2, height 2
// keeps rows 1 and 2 of columns 1 and 2.
int zelimpl__api__crop_image(int id, int x, int y, int width, int height) {
  image* i = img(id);
  if (!i || x < 0 || y < 0 || width < 0 || height < 0 || x + width > i->width ||
      y + height > i->height)
    return 0;
  std::vector<std::uint32_t> out;
  out.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int row = y; row < y + height; ++row)
    for (int col = x; col < x + width; ++col)
      out.push_back(i->pixels[static_cast<size_t>(row) * i->width + col]);
  i->width = width;
  i->height = height;
  i->pixels.swap(out);
  return 1;
}
// A nonzero vertical mirrors top and bottom; zero mirrors left and right.
int zelimpl__api__flip_image(int id, int vertical) {
  image* i = img(id);
  if (!i) return 0;
  for (int y = 0; y < i->height; ++y)
    for (int x = 0; x < i->width; ++x) {
      int tx = vertical ? x : i->width - 1 - x;
      int ty = vertical ? i->height - 1 - y : y;
      // Swaps only when the partner comes later in the vector, so each pair is swapped once. A
      // pixel that is its own partner, on the middle row or column, stays put.
      if (ty * i->width + tx > y * i->width + x)
        std::swap(i->pixels[static_cast<size_t>(y) * i->width + x],
                  i->pixels[static_cast<size_t>(ty) * i->width + tx]);
    }
  return 1;
}
int zelimpl__api__set_image_pixel(int id, int x, int y, unsigned color) {
  image* i = img(id);
  if (!i || x < 0 || y < 0 || x >= i->width || y >= i->height) return 0;
  i->pixels[static_cast<size_t>(y) * i->width + x] = color;
  return 1;
}
int zelimpl__api__get_image_pixel(int id, int x, int y, unsigned* color) {
  image* i = img(id);
  if (!i || x < 0 || y < 0 || x >= i->width || y >= i->height) return 0;
  if (color) *color = i->pixels[static_cast<size_t>(y) * i->width + x];
  return 1;
}

// ---- geo-referenced images ----
int zelimpl__api__image_is_geo_data(int id) {
  image* i = img(id);
  double a, b, c, d;
  return i && geo_box(*i, a, b, c, d) ? 1 : 0;
}
// Each output pointer is optional. Nothing is written unless the image exists and has a valid box.
int zelimpl__api__image_geo_get_bbox(int id, double* lon0, double* lat0, double* lon1, double* lat1) {
  image* i = img(id);
  double a, b, c, d;
  if (!i || !geo_box(*i, a, b, c, d)) return 0;
  if (lon0) *lon0 = a;
  if (lat0) *lat0 = b;
  if (lon1) *lon1 = c;
  if (lat1) *lat1 = d;
  return 1;
}
int zelimpl__api__image_geo_llz2rs(int id, double lat, double lon, double h, float* x, float* y, float* z) {
  return llz2rs(id, lat, lon, h, x, y, z, false);
}
int zelimpl__api__image_geo_llz2rsNormalized(int id, double lat, double lon, double h, float* x, float* y, float* z) {
  return llz2rs(id, lat, lon, h, x, y, z, true);
}
// Same as the plain variant: both use scene units centred on the origin.
int zelimpl__api__image_geo_llz2rsModel(int id, double lat, double lon, double h, float* x, float* y, float* z) {
  return llz2rs(id, lat, lon, h, x, y, z, false);
}
int zelimpl__api__image_geo_rs2llz(int id, float x, float y, float z, double* lon, double* lat, double* h) {
  return rs2llz(id, x, y, z, lon, lat, h, false);
}
int zelimpl__api__image_geo_rs2llzNormalized(int id, float x, float y, float z, double* lon, double* lat, double* h) {
  return rs2llz(id, x, y, z, lon, lat, h, true);
}
int zelimpl__api__image_geo_rs2llzModel(int id, float x, float y, float z, double* lon, double* lat, double* h) {
  return rs2llz(id, x, y, z, lon, lat, h, false);
}

}  // extern "C"
