#pragma once
// The simulator's model of how a scene is seen and of the host's system state: the cameras of
// each scene, the scene's own function plug-ins, tracking sensors, the output window and field
// rate, post recording, and what plug-ins asked of the editor (container refreshes, tree
// updates, redraws).
#include <map>
#include <string>
#include <vector>

namespace zelhost {

constexpr int code_camera = 62;

// Camera numbers count from 1; -1 asks for the scene's current camera.
constexpr int current_camera_number = -1;
constexpr int max_cameras = 16;

struct camera {
  int id = -1;
  int scene = -1;
  int number = 0;
  int position = -1;   // triplet object: x, y, z
  int direction = -1;  // triplet object: pan, tilt, twist in degrees
  float fovy = 45, cx = 0, cy = 0;
  float near_plane = 1, far_plane = 10000;
  bool has_view_matrix = false;  // set explicitly; else made from position and direction
  float view_matrix[16] = {};
};

// A tracking sensor; its id counts from 1 and is no object id.
struct sensor {
  int id = 0;
  std::string sensor_name, channel_name;
  int type = 0, active = 0;
  double data = 0;
};

struct system_state {
  int window_width = 720, window_height = 576;
  float refresh_rate = 0;  // fields per second; 0: from the configured video output
  bool post_recording = false, nle = false;
  double post_time = 0;
  int retrace_counter = 0;
  std::vector<int> container_updates;  // containers the editor was asked to refresh
  int tree_updates = 0;
  int redraws = 0;
};

class view_store {
 public:
  static view_store& get();

  camera* camera_number(int scene_id, int number);  // made on first use
  camera* find_camera(int id);
  sensor* find_sensor(int id);
  // The hidden container that holds a scene's own function plug-ins (outside its tree).
  int scene_function_holder(int scene_id);

  // Column-major 4x4 matrices of a camera for the current window.
  void view_matrix(const camera& c, float* m);
  void projection_matrix(const camera& c, float* m);
  float refresh_rate() const;  // the set rate, else 60 for NTSC output and 50 otherwise

  void clear();

  std::map<int, camera> cameras;
  std::map<int, sensor> sensors;
  std::map<int, int> function_holders;  // scene -> holder container
  std::vector<int> scene_functions;     // instances made on holders
  std::map<int, int> current_cameras;  // scene -> camera number
  system_state system;

 private:
  view_store();
};

}  // namespace zelhost
