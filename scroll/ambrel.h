#pragma once
// The scroll plug-in Ambrel: positions and scrolls a fixed set of element containers in one
// direction (credit lists that roll up, crawls that run sideways).
//
// Below its own container it keeps three groups: "prototypes" (one container per prototype
// geometry), "base_elements" (one container per element, built from element data or placed by
// a designer) and "active_elements" (the copies that are shown and moved). Element data arrives
// as XML in `elementData` or from a hub field; every rendered field the build step brings the
// model, the containers and the layout up to date and the scroll moves on.
//
// Two state machines: the build state (parse, import, settle, ready, relayout) and the run
// state (running, stopped, focus). Motion depends on nothing but the fields rendered: `speed` is
// scene units per video field.
#include "scroll/active_elements.h"
#include "scroll/ease_points.h"
#include "scroll/element_model.h"
#include "scroll/geometry_binding.h"
#include "scroll/progress_table.h"
#include "scroll/timing.h"

#include "control/parameter_slot.h"
#include "sdk/container.h"

#include <deque>
#include <string>

class Ambrel : public geometry_binding_base {
 public:
  enum build_state_value { build_parse = 0, build_import = 1, build_settle = 2, build_ready = 3,
                           build_relayout = 4 };
  enum run_state_value { running = 0, stopped = 1, focused = 2 };

  // Creates the instance on the data block: binds its fields and initialises; a failure is
  // reported and the object stays.
  explicit Ambrel(void* block);
  ~Ambrel() override = default;
  // The rest of the creation, once the object is stored in the data block: resets the
  // progress table, binds the fields and initialises. A failure is reported; the object stays.
  void bind_and_initialise();

  // ---- shell ----
  void rebuild_fields() override;
  void initialise();
  void reload();
  void parameter_changed(int index);
  void push_button(int id);
  void gui_status();
  void new_geometry();
  void per_field();
  // To the editor and to the log stream; never throws.
  void report_error(const std::string& text);

  // ---- elements ----
  bool ensure_groups();
  bool load_element_data();
  void instantiate_elements();
  void reorder_containers();
  void measure_elements();
  void push_hub_data(scroll::scroll_element& e);
  void import_base_elements();
  void write_element_parameters(scroll::scroll_element& e);
  void read_element_parameters(scroll::scroll_element& e);

  // ---- engine ----
  void build_step();
  void layout();
  void relayout();
  void start();
  void set_position(double x);
  void step();
  void focus_step();
  void check_passed_point(float a, float b);
  void check_end(float a, float b);
  float total_time(float v);
  // The `speed` parameter; a value that is not finite is refused (one log line) and the last
  // finite one is kept, also in the parameter.
  float speed();
  // `startPos` and `targetTime`, refused and kept the same way.
  float start_pos();
  float target_time();
  void update_timing();
  void show_progress(float percentage);
  void show_time(double fields);
  void update_marker();
  void reset_progress();

  // ---- commands ----
  void set_field(const std::string& name, const std::string& value);
  void set_command_result(const std::string& text);
  void run_commands();
  void execute_command(const std::string& text);

  // Members in the order the instance keeps them.
  std::string element_data;
  scroll::element_model model;
  scroll::active_element_list active;
  int build_state = build_import;
  int run_state = stopped;
  int settle_count = 0;
  float length = 0;
  float laid_length = 0;
  scroll::ease_point_list ease_points;
  unsigned pause_fields = 0;
  double field_rate = 50;
  double refresh_rate = 50;
  std::deque<std::string> commands;
  int location_counter = 0;
  float last_speed = 0;
  scroll::progress_table progress;
  float last_total_time = -1;
  std::string focus_name;
  float focus_offset = 0;
  std::string edited_object;
  std::string edited_ease_point;
  CONTAINER marker;
  CONTAINER prototypes_group, base_group, active_group;
  // The last finite speed, position, start position and wanted time, kept when a value that
  // is not finite arrives; the flag keeps a refused position to one log line until a finite
  // one comes again.
  float last_finite_speed = 0;
  double last_finite_position = 0;
  bool position_refused = false;
  float last_finite_start = 0, last_finite_target = 0;
  // The loop cycle last reported as too short to fill the area; -1 when none is.
  float reported_cycle = -1;

 private:
  // Parameter values of the instance data block.
  float fparam(const parameter_slot& s) const;
  int iparam(const parameter_slot& s) const;
  bool bparam(const parameter_slot& s) const;
  std::string sparam(const parameter_slot& s) const;
  void set_fparam(const parameter_slot& s, float v);
  // The parameter when finite; otherwise the last finite value, written back, and one log
  // line.
  float finite_fparam(const parameter_slot& s, const char* what, float& last);

  float area() const;
  // Build states 2 to 4 become 4: lay out again next field.
  void advance_build();
  // Build states 1 to 4 become 0: parse the element data again next field.
  void reparse();
  void add_simple_field(const std::string& field_id, const std::string& geometry,
                        const char* name, const char* type, const char* min, const char* max,
                        const char* description);
  CONTAINER prototype_container(const std::string& prototype);
  std::string own_hub_of(const CONTAINER& element, bool request_ids);

  void focus_element(const std::string& name);
  // Holds no element any more; the run state stays as it is.
  void leave_focus();
  void edit_ease_point(const std::string& name, const std::string& point);
  void set_temporary_value(const std::string& value_name, const std::string& value);
  float ease_point_focus_offset(const scroll::ease_point& p) const;
  std::string location(int i) const;
  void start_directors_at_frame_zero();
  bool font_is_default();
  scroll::timing_context timing();
};
