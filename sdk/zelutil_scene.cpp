// The own scene's reference, its directors and the animation channels of function plug-ins.
#include "sdk/animation.h"
#include "sdk/scene.h"
#include "sdk/zelutil.h"

#include <stdexcept>

namespace zelutil {

std::string local_scene_reference() {
  SCENE scene;
  scene.get_local();
  return object_reference(scene);
}

bool find_director(const std::string& name, DIRECTOR& result) {
  SCENE scene;
  scene.get_local();
  STAGE stage;
  scene.get_stage(stage);
  // Without a stage in the own scene there is nothing to search, so this returns false before any
  // lookup.
  if (!stage.valid()) return false;
  return stage.find_director(name.c_str(), result) != 0;
}

CHANNEL get_function_channel(const FUNCTION& function, const std::string& name) {
  CHANNEL channel;
  ANIMATION animation;
  function.get_animation(animation);
  // Without an animation the channel stays default-constructed, which callers detect with valid().
  if (animation.valid()) animation.get_channel(name.c_str(), channel);
  return channel;
}

CHANNEL create_function_channel(const FUNCTION& function, const std::string& name) {
  // create_animation hands nothing back, so the animation is looked up afterwards. Each step the
  // host fails throws a runtime_error.
  function.create_animation();
  ANIMATION animation;
  function.get_animation(animation);
  if (!animation.valid()) throw std::runtime_error("create_animation error");
  CHANNEL channel;
  animation.get_channel(name.c_str(), channel);
  if (!channel.valid()) throw std::runtime_error("get_channel error");
  return channel;
}

CHANNEL get_or_create_function_channel(const FUNCTION& function, const std::string& name) {
  // Looks the channel up first, so create_animation runs only when no channel of that name exists.
  CHANNEL channel = get_function_channel(function, name);
  if (channel.valid()) return channel;
  return create_function_channel(function, name);
}

}  // namespace zelutil
