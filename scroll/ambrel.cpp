// The plug-in shell of Ambrel: creation, parameter changes, push buttons, the editor's panel,
// the bounds geometry and the per-field driver.
#include "scroll/ambrel.h"

#include "scroll/ambrel_parameters.h"
#include "scroll/scroll_axis.h"

#include "control/registrar.h"
#include "sdk/geometry.h"
#include "sdk/scene.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <cmath>
#include <iostream>
#include <map>

using namespace ambrel;

namespace {

// Work that waited in line when the scene was taken down, by the scroll's container: the
// instance that the scene, loaded again, makes there takes it up.
// Never destroyed: a scroll cleaned up while the process ends may still reach it.
std::map<int, Ambrel::work_queue>& parked_queues() {
  static auto* parked = new std::map<int, Ambrel::work_queue>;
  return *parked;
}

// Entries of containers that went are of no scroll any more.
void drop_stale_parked() {
  auto& parked = parked_queues();
  for (auto it = parked.begin(); it != parked.end();)
    it = CONTAINER(it->first).valid() ? std::next(it) : parked.erase(it);
}

constexpr char bounds_geometry_name[] = "Scoll_Area";  // the host's name for it, as it was
constexpr int bounds_geometry_kind = 2;
constexpr int bounds_mesh_kind = 1;
constexpr float half_bar = 1;  // the frame is two scene units thick

constexpr char total_time_warning[] =
    "Warning: totalTime field should not be modified externally, use targetTime instead.\n";
constexpr char command_result_warning[] =
    "Warning: command result field should not be modified externally.\n";

const char* const advanced_items[] = {names::element_data, names::current_pos, names::command,
                                      names::command_result, names::init, names::reload,
                                      names::start, names::stop, names::carry_on,
                                      names::exec_command};

void bar(float x1, float y1, float x2, float y2) {
  tkNewMesh(bounds_mesh_kind);
  tkVertex(x1, y1, 0);
  tkVertex(x1, y2, 0);
  tkVertex(x2, y1, 0);
  tkVertex(x2, y2, 0);
}

}  // namespace

Ambrel::Ambrel(void* block) {
  data = block;
  element_data = sparam(slots::element_data);
  active.reaper = &reaper;
}

Ambrel::~Ambrel() {
  try {
    // Left behind, they would be read as designer-made elements by the next scroll here.
    reaper.flush();
    park_queue();
  } catch (...) {
  }
}

void Ambrel::bind_and_initialise() {
  reset_progress();
  try {
    // While a scene loads, the hub this scroll made for itself may start after it (on its own
    // container, after its geometry): a hub made now would be one more at every load. It is
    // looked for again once the scene around the scroll has started (find_hub).
    may_create_hub = false;
    rebind(data);
    may_create_hub = true;
    hub_wanted = hubs.empty();
    initialise();
    take_parked_queue();
  } catch (const std::exception& e) {
    may_create_hub = true;
    report_error(e.what());
  }
}

void Ambrel::find_hub() {
  if (!hub_wanted) return;
  hub_wanted = false;
  if (hubs.empty()) rebind(data);
}

void Ambrel::park_queue() {
  // What a document being built made goes (see above); the document waits first in line.
  requeue_building();
  if (queue.empty() || own_id < 0 || !CONTAINER(own_id).valid()) return;
  drop_stale_parked();
  parked_queues()[own_id] = std::move(queue);
  queue.clear();
}

void Ambrel::take_parked_queue() {
  auto& parked = parked_queues();
  const auto it = parked.find(own_id);
  if (it == parked.end()) return;
  for (list_work& w : it->second) {
    if (!w.is_command) pending_records += w.doc.size();
    queue.push_back(std::move(w));
  }
  parked.erase(it);
  drop_stale_parked();
}

// ---- parameter access ----

float Ambrel::fparam(const parameter_slot& s) const { return get_float(data, s); }
int Ambrel::iparam(const parameter_slot& s) const { return get_int(data, s); }
bool Ambrel::bparam(const parameter_slot& s) const { return get_bool(data, s); }
std::string Ambrel::sparam(const parameter_slot& s) const { return get_text_or_empty(data, s); }
void Ambrel::set_fparam(const parameter_slot& s, float v) { set_float(data, s, v); }

scroll::scroll_axis Ambrel::axis() const {
  // The layout takes the area at its registered size: a value past it (a host SET) would make
  // lengths and times that no longer count.
  return scroll::axis_of(iparam(slots::mode), scroll::held(fparam(slots::width), 1, 100000),
                         scroll::held(fparam(slots::height), 1, 100000));
}

float Ambrel::area() const { return axis().area; }

void Ambrel::advance_build() {
  if (build_state >= build_settle && build_state <= build_relayout) build_state = build_relayout;
}

void Ambrel::report_error(const std::string& text) {
  try {
    GUI::send_error_msg(("Ambrel plugin: " + text).c_str());
    std::clog << "ERROR in Ambrel plugin: " << text << "\n";
  } catch (...) {
    // Reporting is the last resort; nothing is left to tell.
  }
}

// ---- creation and the buttons ----

void Ambrel::initialise() {
  field_rate = zelutil::output_field_rate();
  float answer = 0;
  refresh_rate = TARNAK::get_refreshrate(&answer) ? scroll::refresh_rate_of(answer, field_rate)
                                                  : field_rate;
  run_state = stopped;
  run_chosen = false;
  CONTAINER own;
  own.get_local();
  own_id = own.valid() ? own.get_id() : -1;
  if (ensure_groups()) {
    // The base elements are read anew; what waits is applied after them.
    build_state = build_import;
  } else {
    // The element containers are gone with their group: built again from their records.
    containers_lost();
    build_state = build_parse;
  }
}

void Ambrel::reload() {
  CONTAINER own;
  own.get_local();
  if (own.valid()) own.delete_under();
  reaper.forget();
  const int kept = run_state;
  initialise();
  run_state = kept;
}

void Ambrel::push_button(int id) {
  switch (id) {
    case button_init:
      initialise();
      SCENE::redraw();
      break;
    case button_reload: reload(); break;
    case button_start:
      start();
      run_chosen = run_chosen || list_work_waits() || build_state != build_ready;
      break;
    case button_stop:
      run_state = stopped;
      run_chosen = run_chosen || list_work_waits() || build_state != build_ready;
      break;
    case button_continue:
      pause_fields = 0;
      run_state = running;
      run_chosen = run_chosen || list_work_waits() || build_state != build_ready;
      SCENE::redraw();
      break;
    case button_exec_command: {
      set_command_result("");
      std::string text = sparam(slots::command);
      // In line behind what changes the list before it; at once when nothing does.
      if (build_state == build_ready && !list_work_waits())
        execute_command(text);
      else
        queue.push_back(list_work{true, std::move(text), scroll::element_model()});
      break;
    }
    default: break;
  }
}

void Ambrel::parameter_changed(int index) {
  if (index == control_slots::field_id.index) {
    rebind(data);
    return;
  }
  if (index == slots::progress.index) {
    show_progress(fparam(slots::progress));
    return;
  }
  if (index == slots::show_bounds.index) {
    GEOMETRY own;
    own.get_local();
    own.set_changed();
    return;
  }
  if (index == slots::total_time.index) {
    std::clog << total_time_warning;
    return;
  }
  if (index == slots::command.index || index == slots::end_director.index) return;
  if (index == slots::command_result.index) {
    std::clog << command_result_warning;
    return;
  }

  reset_progress();
  if (index == slots::animate_progress.index || index == slots::speed.index) return;
  if (index == slots::element_data.index) {
    // Read where the host keeps it.
    const std::string refusal = receive_element_data(get_text_or_empty(data, slots::element_data));
    // A hub that set the parameter puts the refusal into its error.
    if (!refusal.empty()) report_refused_value(hubs, "Ambrel plugin: " + refusal + "\n");
    return;
  }
  if (index == slots::start_pos.index) {
    focus_name.clear();
    focus_offset = 0;
    set_fparam(slots::current_pos, start_pos());
  } else if (index == slots::current_pos.index) {
    // A position from outside is held to the range the parameter registers, as the start is.
    float kept = std::isfinite(last_finite_position) ? static_cast<float>(last_finite_position) : 0;
    held_fparam(slots::current_pos, "scroll position", kept, -100000, 100000);
    const int i = focus_name.empty() ? -1 : model.index_of(focus_name);
    if (run_state == focused && i >= 0 && static_cast<size_t>(i) < active.copies.size())
      focus_offset = fparam(slots::current_pos) - active.centre_position(static_cast<unsigned>(i));
  }
  advance_build();
}

void Ambrel::gui_status() {
  const int shown = bparam(slots::show_advanced) ? 1 : 0;
  for (const char* item : advanced_items) tkSendGuiParameterShow(item, shown);
}

void Ambrel::new_geometry() {
  tkNewGeom(bounds_geometry_name, bounds_geometry_kind, 0, 0, 0);
  if (bparam(slots::show_bounds)) {
    const float w = fparam(slots::width) / 2, h = fparam(slots::height) / 2;
    bar(-w, h + half_bar, w, h - half_bar);        // top
    bar(-w, half_bar - h, w, -h - half_bar);       // bottom
    bar(-w - half_bar, h, half_bar - w, -h);       // left
    bar(w - half_bar, h, w + half_bar, -h);        // right
  }
  tkEndGeom();
}

// ---- the per-field driver ----

void Ambrel::per_field() {
  find_hub();
  build_step();
  if (build_state == build_settle) return;

  if (run_state != running && (speed() != last_speed || std::isnan(last_speed))) update_timing();

  if (run_state == focused && !focus_name.empty()) {
    focus_step();
    return;
  }
  if (bparam(slots::animate_progress)) {
    show_progress(fparam(slots::progress));
    return;
  }
  const bool post = TARNAK::get_is_post_recording() != 0;
  if (post || TARNAK::get_is_nle()) {
    double time = 0;
    if (post) {
      TARNAK::get_post_current_time(&time);
    } else {
      SCENE scene;
      scene.get_local();
      STAGE stage;
      scene.get_stage(stage);
      stage.get_time_set_by_show_command(&time);
    }
    show_time(time * field_rate);
    return;
  }
  if (run_state == running) {
    if (!edited_object.empty()) {
      zelutil::set_edited_object("");
      edited_object.clear();
    }
    step();
  } else if (run_state == focused) {
    focus_step();
  }
}
