// Map support of the host: whether a container shows a geo-referenced image, which decides
// whether map readers take their points as longitudes and latitudes of that image.
#include "impl_declarations.h"
#include "zelhost/host.h"
#include "zelhost/surface.h"

extern "C" {

// Nonzero when the container's texture holds an image with a longitude and latitude box. Asks
// without giving the container a texture it does not have.
int zelimpl__api__container_is_geo_image(int id) {
  zelhost::container* c = zelhost::host::get().find_container(id);
  if (!c) return 0;
  auto it = c->sub_objects.find(zelhost::code_texture);
  if (it == c->sub_objects.end()) return 0;
  zelhost::texture* t = zelhost::surface_store::get().texture_of(it->second);
  return t && zelimpl__api__image_is_geo_data(t->image) ? 1 : 0;
}

}  // extern "C"
