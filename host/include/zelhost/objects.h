#pragma once
// Objects the scene loads by location and the host's outputs beyond the scene.
//
// The object pool holds geometry objects by location ("GEOM*MyDir/MyLogo"): a container tree
// designed elsewhere (as a rule in a scene of its own) and saved under a location. A command
// "<container>*GEOM SET GEOM*MyDir/MyLogo" merges a copy of that tree below the container: the
// copy's top is a merged top held by the container (level_up stops there, level_up_2 goes on
// to the holder), its instances start with the saved parameter values, and the container's
// geometry then stands for the merged object. A location that is not in the pool is refused
// with an error answer and changes nothing.
//
// The video board keeps what the channel commands set ("RENDERER*TARGA3200*CHANNEL*3*
// CLIP_CONTROL STOP"), and the preview commands ("RENDERER PREVIEW #<scene> TARGA").
#include "zelhost/host.h"
#include "zelhost/surface.h"

#include <optional>

#include <map>
#include <string>
#include <vector>

namespace zelhost {

// The geometry a container carries while an object is merged below it.
constexpr const char* merged_object_geometry = "MergedObject";
constexpr const char* geometry_location_prefix = "GEOM*";

// One container of a tree as the pool keeps it: what a merge makes again. The ids are those the
// container and its parent or holder had when the tree was taken; they only tie the tree
// together.
struct saved_container {
  int id = -1, parent = -1, holder = -1;
  bool top = false;  // the tree's top or the top of an object merged into it
  std::string name;
  bool active = true;
  float position[3] = {0, 0, 0}, rotation[3] = {0, 0, 0}, scaling[3] = {1, 1, 1};
  std::vector<std::pair<std::string, param_values>> functions;  // plug-in and its values
  std::string geometry;  // empty: none
  param_values geometry_values;
  std::string location;  // of the object merged below it, when any
  // Its material and alpha, when it has them: the colour and see-through a copy is drawn in.
  std::optional<material> surface;
  std::optional<double> alpha;
};
using saved_tree = std::vector<saved_container>;  // parents before their children

// The values of an instance's parameters by name, as a saved tree or scene keeps them.
param_values values_of(host& h, instance& inst);

class object_pool {
 public:
  static object_pool& get();

  // Saves a copy of the tree of container top under location ("GEOM*" is put in front when
  // missing), with its instances' values as they are now: later changes to the tree, or
  // deleting it, leave the saved object as it was.
  void save(const std::string& location, int top);
  bool has(const std::string& location) const;
  // Merges a copy of the object below container, replacing an object merged there before;
  // the copy's top, or -1 when the location is not in the pool or the container is missing.
  int merge(int container_id, const std::string& location);
  // Merges below container `to` a copy of the object merged below container `from`, as it
  // stands now (its instances with their current values), as the host does when a container's
  // properties are copied; the copy's top, or -1 when `from` holds no merged object.
  int copy_merged(int from, int to);
  // The location of the object merged below a container; empty when none.
  std::string location_of(int container_id) const;

  // The tree of container top as it stands now (objects merged into it included), and a copy of
  // such a tree merged below a container (its top, or -1 without the container).
  saved_tree take(int top) const;
  int build(int container_id, const saved_tree& tree);

  void clear();

  std::map<std::string, saved_tree> objects;  // normalised location -> the saved tree
  std::map<int, std::string> locations;  // container -> location of the object merged below it

 private:
  object_pool();
  int merge_tree(int container_id, int source_top);
};

struct video_channel {
  std::map<std::string, std::string> values;  // "CLIP_CONTROL" -> "STOP", ...
};

class video_board {
 public:
  static video_board& get();

  std::map<int, video_channel> channels;  // by channel number
  std::vector<std::string> previews;       // the arguments of "RENDERER PREVIEW"

  void clear();

 private:
  video_board();
};

}  // namespace zelhost
