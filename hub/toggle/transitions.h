#pragma once
// The building blocks with which the toggle plug-in animates containers and ties them to
// directors, all through host command texts.
#include "sdk/container.h"

#include <string>

namespace toggle {

// "#" and the object id of the plug-in's scene.
std::string scene_reference();
// The scene reference, "*STAGE*DIRECTOR*" and the name.
std::string director_path(const std::string& director);
// "#" and the object id.
std::string reference(const OBJECT& object);
// Whether a host answer is an object reference ("#" and decimal digits), the only answers that
// may start a command.
bool is_object_reference(const std::string& answer);

// A director of that name on the scene's stage, added when missing.
void ensure_director(const std::string& name);

// location*ANIMATION*KEY UPDATE t.
void key_update(const std::string& location, int time);
// Sets the property to value_0 and keys it at 0, to value_1 and keys it at 1, and ties the
// location to the director.
void transition(const std::string& location, const std::string& property, const std::string& value_0,
                const std::string& value_1, const std::string& director);
// The name of the director the container is tied to; empty when none.
std::string director_name(const CONTAINER& container);
// Ties the container to the director by a position animation with two keys at "0 0 0",
// unless it is already tied to it.
void assign_director(const CONTAINER& container, const std::string& director);
// An alpha transition of the holder on the director, unless the holder is animated already.
void crossfade(const CONTAINER& holder, const std::string& director);

}  // namespace toggle
