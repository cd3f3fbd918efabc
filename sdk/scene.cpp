/*
 * Implements the SCENE and STAGE calls that take more than a single forward. Ids the host writes
 * are bound into container handles, and the host's float triples become VECTOR3 values; failures
 * leave the caller's handle or vector as it was.
 */
#include "sdk/scene.h"

int SCENE::get_root(CONTAINER& root) const {
  int id = -1;
  int answer = _api__scene_get_root(id_, &id);
  // The container is bound only on a nonzero answer; otherwise it keeps its earlier id.
  if (answer) root.get_by_object_id(id);
  return answer;
}

int SCENE::get_container(int n, CONTAINER& container) const {
  int id = -1;
  int answer = _api__scene_get_container(id_, n, &id);
  if (answer) container.get_by_object_id(id);
  return answer;
}

int SCENE::add_director(const SCENE& scene, const char* name) {
  STAGE stage;
  // Uses the stage of the scene passed in, not this one; the new director's handle is not kept,
  // only the answer is returned.
  scene.get_stage(stage);
  DIRECTOR director;
  return stage.add_director(name, director);
}

int SCENE::s2v_get_pos(int index, VECTOR3& v) const {
  float x = 0, y = 0, z = 0;
  if (!_api__scene_s2v_get_pos(id_, index, &x, &y, &z)) return 0;
  v = VECTOR3(x, y, z);
  return 1;
}

int SCENE::s2v_get_center(int index, VECTOR3& v) const {
  float x = 0, y = 0, z = 0;
  if (!_api__scene_s2v_get_center(id_, index, &x, &y, &z)) return 0;
  v = VECTOR3(x, y, z);
  return 1;
}

int STAGE::find_director(const char* name, DIRECTOR& director) const {
  // The host's answer is not used; valid() tells whether a director of that name was bound.
  _api__stage_get_director(id_, name, director.id_ptr());
  return director.valid();
}
