/*
 * Gives bodies to the TARNAK calls that take handles. Each passes a handle's id, or the address of
 * that id when the host fills the handle, and returns the host's answer unchanged.
 */
#include "sdk/system.h"

#include "sdk/container.h"
#include "sdk/image.h"
#include "sdk/math/vector.h"
#include "sdk/scene.h"

int TARNAK::set_foreground_image(const IMAGE& image) { return _api__tarnak_set_foreground_image(image.get_id()); }

int TARNAK::get_foreground_image(IMAGE& image) { return _api__tarnak_get_foreground_image(image.id_ptr()); }

int TARNAK::set_scene_by_id(const SCENE& scene, int layer, int mode) {
  return _api__tarnak_set_scene_by_id(scene.get_id(), layer, mode);
}

int TARNAK::unload_scene_by_id(const SCENE& scene) { return _api__tarnak_unload_scene_by_id(scene.get_id()); }

int TARNAK::get_scene(SCENE& scene) { return _api__tarnak_get_scene(scene.id_ptr()); }

int TARNAK::load_scene(const char* name, SCENE& scene) { return _api__tarnak_load_scene(name, scene.id_ptr()); }

int TARNAK::unproject(int first, const CONTAINER* container, float x, float y, VECTOR3& v) {
  // A host that writes nothing leaves the vector as it was.
  float ox = v.x, oy = v.y, oz = v.z;
  // A null container is sent to the host as id 0.
  int answer = _api__tarnak_unproject(first, container ? container->get_id() : 0, x, y, &ox, &oy, &oz);
  // v is assigned from the locals on every answer, a failing one included.
  v = VECTOR3(ox, oy, oz);
  return answer;
}
