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
#include "scroll/container_reaper.h"
#include "scroll/ease_points.h"
#include "scroll/element_model.h"
#include "scroll/field_budget.h"
#include "scroll/geometry_binding.h"
#include "scroll/layout_plan.h"
#include "scroll/progress_table.h"
#include "scroll/scroll_axis.h"
#include "scroll/timing.h"

#include "control/parameter_slot.h"
#include "sdk/container.h"

#include <deque>
#include <iostream>
#include <memory>
#include <unordered_set>
#include <vector>
#include <string>
#include <string_view>

class Ambrel : public geometry_binding_base {
 public:
  enum build_state_value { build_parse = 0, build_import = 1, build_settle = 2, build_ready = 3,
                           build_relayout = 4 };
  enum run_state_value { running = 0, stopped = 1, focused = 2 };
  // One piece of work that changes the list: a document read and taken, or a command.
  struct list_work {
    bool is_command = false;
    std::string command;
    scroll::element_model doc;
  };
  using work_queue = std::deque<list_work>;

  // Creates the instance on the data block: binds its fields and initialises; a failure is
  // reported and the object stays.
  explicit Ambrel(void* block);
  // Deletes what waits to be deleted and what a document being built has made so far.
  ~Ambrel() override;
  // The rest of the creation, once the object is stored in the data block: resets the
  // progress table, binds the fields and initialises. A failure is reported; the object stays.
  void bind_and_initialise();
  // A scroll that found no hub when it started looks again, once: after the scene has loaded
  // or on its first field, and makes one when there is still none.
  void find_hub();
  bool hub_wanted = false;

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
  // Parses `element_data` and applies it at once (creation, reload); false when it was not
  // taken.
  bool load_element_data();
  // Element data from the hub or the `elementData` parameter: read and checked at once, then
  // applied from the next field on, in line with every other change of the list. Gives the
  // refusal (empty when taken); a refused document changes nothing.
  std::string receive_element_data(std::string_view text);
  // The container of one record, from its prototype (or empty), with its hub and its settings;
  // what that cost, in the units of the field's allowance.
  unsigned build_container(scroll::scroll_element& e);
  // The record's container built (put before `before` when that is valid), given its hub data
  // and measured; what that cost.
  unsigned make_element(scroll::scroll_element& e, const CONTAINER& before);
  void reorder_containers();
  // Brings each named element's container to its place among the base elements, the others
  // standing in order already.
  void place_containers(const std::vector<std::string>& names);
  // Measures the elements not yet ready; whether any size or centre changed.
  bool measure_elements();
  void measure_element(scroll::scroll_element& e);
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
  void set_field(const std::string& name, std::string_view value);
  void set_command_result(const std::string& text);
  // Applies what waits in line, oldest first, as far as the field's allowance goes: documents
  // are built and merged, commands run once every document before them is merged and the
  // list has settled.
  void run_queue();
  void execute_command(const std::string& text);
  // The scene is taken down with work waiting: it is kept for the instance that the scene,
  // loaded again, makes on the same container.
  void park_queue();
  void take_parked_queue();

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
  // Every document and command that changes the list, in the order they came (the commands
  // of `command` among them).
  work_queue queue;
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
  // What the scroll will hold once the documents in line are applied: its element count,
  // whether one of them replaces all, and the names they add (from that one on).
  size_t projected_count = 0;
  bool projected_replaced = false;
  std::unordered_set<std::string> projected_added;
  size_t pending_records = 0;
  // The document being built, taken from the front of the line: its records get their
  // containers (and hidden copies) as the fields' allowance goes, and it is merged into the
  // model in one field once all are built; until then the scroll shows what it had.
  struct document_build {
    scroll::element_model doc;
    std::vector<std::string> names;  // the records to build, in document order
    size_t built = 0;
    bool within_field = true;  // built from the start in the field that merges it
    unsigned last_cost = scroll::field_budget::element_cost;  // of the element built last
  };
  std::unique_ptr<document_build> building;
  // What each field may ask of the host for the list, and the containers no longer used,
  // deleted as it allows.
  scroll::field_budget budget;
  scroll::container_reaper reaper{budget};
  // Start, Stop or Continue pressed while a new list was on its way: the run state and the
  // position hold for that list when it has settled, where it would otherwise start anew.
  bool run_chosen = false;
  // The loop copies of the last layout still to be made, as the fields' allowance lets.
  struct deferred_copy {
    size_t element;
    float offset;
  };
  std::vector<deferred_copy> loop_copies_due;
  size_t loop_copies_made = 0;
  // The id of the scroll's own container.
  int own_id = -1;
  // The refusal of the value last delivered by name, for the hub that delivered it.
  std::string value_refusal;
  // The last finite speed, position, start position and wanted time, kept when a value that
  // is not finite arrives; the flag keeps a refused position to one log line until a finite
  // one comes again.
  float last_finite_speed = 0;
  double last_finite_position = 0;
  bool position_refused = false;
  float last_finite_start = 0, last_finite_target = 0;
  // The loop cycle last reported as too short to fill the area; -1 when none is.
  float reported_cycle = -1;
  // The ease points of each layout on the standard output, once per layout that differs.
  scroll::ease_point_log ease_log{std::cout};

 private:
  // Parameter values of the instance data block.
  float fparam(const parameter_slot& s) const;
  int iparam(const parameter_slot& s) const;
  bool bparam(const parameter_slot& s) const;
  std::string sparam(const parameter_slot& s) const;
  void set_fparam(const parameter_slot& s, float v);
  // The parameter when finite and within lo..hi; otherwise the last finite value (for one
  // that is not finite) or the nearest end of the range, written back, and one log line.
  float held_fparam(const parameter_slot& s, const char* what, float& last, float lo, float hi);

  scroll::scroll_axis axis() const;
  // What a copy of the element is made from.
  static scroll::element_snapshot snapshot_of(const scroll::scroll_element& e);
  float area() const;
  // Build states 2 to 4 become 4: lay out again next field.
  void advance_build();
  void add_simple_field(const std::string& field_id, const std::string& geometry,
                        const char* name, const char* type, const char* min, const char* max,
                        const char* description);
  CONTAINER prototype_container(const std::string& prototype);
  // The reference of the container carrying the element's own hub (empty when none); with
  // request_ids its controls are asked for their field ids. Adds the hub's cost to cost.
  std::string own_hub_of(const CONTAINER& element, bool request_ids, unsigned* cost = nullptr);

  void focus_element(const std::string& name);
  // Holds no element any more; the run state stays as it is.
  void leave_focus();
  void edit_ease_point(const std::string& name, const std::string& point);
  void set_temporary_value(const std::string& value_name, const std::string& value);
  float ease_point_focus_offset(const scroll::ease_point& p) const;
  std::string location(int i) const;
  void start_directors_at_frame_zero();
  bool font_is_default();
  // Reads a document (with the Latin-1 declaration in front when declare); the refusal, or
  // empty with the document in doc.
  std::string read_document(std::string_view text, bool declare, bool latin1,
                            scroll::element_model& doc);
  // Whether the scroll stays within its bound once doc is applied after those waiting; the
  // refusal when not. With take, doc counts as waiting from then on.
  std::string check_bound(const scroll::element_model& doc, bool take);
  // Reads a document and checks it against the bound (see check_bound), counting it as
  // waiting when taken; the refusal, reported, or empty with the document in doc. declare
  // tells whether the text is read with the Latin-1 declaration in front.
  std::string take_document(std::string_view text, bool& declare, scroll::element_model& doc);
  // Starts building a document taken.
  void begin_document(scroll::element_model doc);
  // The field's share of the document being built; true when it is ready to be merged.
  bool build_slice();
  // Merges the built document into the model.
  void finish_document();
  // A document being built is given up (the groups went or are read anew): what it made is
  // deleted and it waits first in line again, to be built from the start.
  void requeue_building();
  // The element containers went (their group deleted, or everything under the scroll): the
  // list is built again from its records, first in line, before what waited.
  void containers_lost();
  // Whether something waits in line or is being built.
  bool list_work_waits() const { return !queue.empty() || building != nullptr; }
  // Makes the loop copies still due, as far as the field's allowance goes.
  void make_due_loop_copies();
  // Takes a document into line, counted against the scroll's bound.
  void enqueue_document(scroll::element_model doc, bool front);
  scroll::timing_context timing();
};
