// The engine of Ambrel on the host: the build step, the layout and its copies, the running,
// focused and time-based motion, ease-point pauses, the end director and the edited ease
// point's marker.
#include "scroll/ambrel.h"

#include "scroll/ambrel_parameters.h"
#include "scroll/layout_plan.h"
#include "scroll/scroll_axis.h"

#include "sdk/geometry.h"
#include "sdk/material.h"
#include "sdk/plugin_parameter.h"
#include "sdk/scene.h"
#include "sdk/system.h"
#include "sdk/transformation.h"
#include "sdk/zelutil.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>

using namespace ambrel;
using scroll::ease_point;

namespace {

// A new element set is measured and laid out on at most this many further fields.
constexpr int settle_tries = 5;
// Positions beyond this are brought back by whole cycles while looping.
constexpr float loop_position_limit = 100000;
// A copy counts as wrapped when its offset is this far past its layout offset.
constexpr float wrapped = 0.01f;

constexpr char marker_name[] = "edited_ease_point";
constexpr char marker_line_name[] = "ease_point_marker";
constexpr char in_arrow_name[] = "ease_in_arrow";
constexpr char out_arrow_name[] = "ease_out_arrow";
constexpr char rectangle_geometry[] = "BUILT_IN*GEOM*Rectangle";
constexpr char rectangle_plugin[] = "Rectangle";
constexpr char arrow_geometry[] = "BUILT_IN*GEOM*Arrow";
constexpr char arrow_plugin[] = "Arrow";
constexpr unsigned in_arrow_emission = 0xFF0000;
constexpr unsigned out_arrow_emission = 0xFF000000;
constexpr float arrow_length = 6, arrow_width = 12, arrow_line_width = 6;
constexpr float marker_depth = 0.001f;  // just in front of the content

bool director_of(const CONTAINER& c, DIRECTOR& director) {
  return c.valid() && c.get_director(director) && director.valid();
}

void set_geometry_float(const GEOMETRY& g, const char* plugin, const char* name, float v) {
  PLUGIN_PARAMETER p(plugin, name);
  p.set_float(v);
  g.set_params(p);
}

CONTAINER child_of(const CONTAINER& parent, const char* name) {
  CONTAINER c = parent;
  c.add_mode_3();
  if (c.valid()) c.set_name(name);
  return c;
}

}  // namespace

scroll::timing_context Ambrel::timing() {
  scroll::timing_context c;
  c.length = length;
  c.area = area();
  c.start_pos = start_pos();
  c.field_rate = field_rate;
  c.loop = bparam(slots::loop);
  return c;
}

// ---- the build state machine ----

void Ambrel::build_step() {
  SCENE::redraw();
  budget.start_field();
  reaper.start_field();
  if (build_state != build_parse && build_state != build_import && !base_group.valid()) {
    // The base elements were deleted from outside: the groups are made again and the list is
    // built anew from its records, before what waits.
    ensure_groups();
    containers_lost();
    build_state = build_parse;
  }
  switch (build_state) {
    case build_parse:
      // Element data is read when the scroll holds nothing and nothing waits (a new scroll);
      // otherwise what waits brings the list.
      if (model.size() == 0 && !list_work_waits() && !load_element_data()) relayout();
      break;
    case build_import:
      import_base_elements();
      measure_elements();
      relayout();
      break;
    case build_settle: {
      bool stable = true;
      if (settle_count < settle_tries) {
        const float before = length;
        // Measures that did not change lay out as they were: the layout is not run again
        // for them (the start below lays out once more).
        if (measure_elements()) relayout();
        stable = length == before;
      }
      ++settle_count;
      if (build_state == build_settle && stable) {
        build_state = build_ready;
        for (auto& [name, e] : model.elements) e.ready = true;
        if (run_chosen) {
          // Start or Stop pressed while this list was on its way: it rolls on (or stands)
          // from where the list before it was.
          if (!list_work_waits()) run_chosen = false;
        } else if (run_state != focused) {
          start();
          run_state = bparam(slots::autostart) ? running : stopped;
        }
      }
      break;
    }
    case build_relayout: relayout(); break;
    default: break;
  }
  run_queue();
  if (!loop_copies_due.empty()) make_due_loop_copies();
  reaper.use_rest();
}

void Ambrel::run_queue() {
  for (;;) {
    if (building) {
      if (!build_slice()) return;  // the rest in later fields
      finish_document();
      relayout();
      return;  // one merge, and the layout after it, a field
    }
    if (queue.empty()) return;
    if (queue.front().is_command) {
      // A command is meant for the list that the documents before it make, once settled.
      if (build_state == build_settle || build_state == build_import) return;
      if (!budget.spend(scroll::field_budget::command_cost)) return;
      const std::string text = std::move(queue.front().command);
      queue.pop_front();
      execute_command(text);
      continue;
    }
    if (!budget.fits(scroll::field_budget::element_cost)) return;
    scroll::element_model doc = std::move(queue.front().doc);
    queue.pop_front();
    begin_document(std::move(doc));
  }
}

void Ambrel::relayout() {
  layout();
  if (run_state == focused)
    focus_step();
  else
    set_position(fparam(slots::current_pos));
  build_state = build_ready;
  for (const std::string& name : model.order) {
    const scroll::scroll_element* e = model.find(name);
    if (e && !e->ready) {
      build_state = build_settle;
      break;
    }
  }
}

scroll::element_snapshot Ambrel::snapshot_of(const scroll::scroll_element& e) {
  scroll::element_snapshot s;
  s.instance = e.instance;
  s.container = e.container;
  s.centre = e.centre;
  s.size = e.size;
  s.adjust = e.position_adjust;
  return s;
}

void Ambrel::layout() {
  if (!active_group.valid()) ensure_groups();
  const int mode = iparam(slots::mode);
  const scroll::scroll_axis axis = this->axis();
  const bool loop = bparam(slots::loop);
  active.forget_layout();
  active.direction = axis.direction;
  active.alignment = iparam(slots::alignment);
  ease_points.points.clear();
  pause_fields = 0;
  active.area = axis.area;

  std::vector<const scroll::scroll_element*> elements;
  elements.reserve(model.order.size());
  for (const std::string& name : model.order) elements.push_back(&model.elements.at(name));
  scroll::layout_settings settings;
  settings.mode = mode;
  settings.area = axis.area;
  settings.spacing = scroll::held(fparam(slots::spacing), -1000, 1000);
  settings.loop = loop;
  scroll::layout_plan plan = scroll::plan_layout(settings, elements, ease_log);

  const auto report = [this](const std::string& text) { report_error(text); };
  // The first pass is laid at once; the loop copies after it as the field's allowance lets,
  // the rest on the fields after (the scroll reaches them only after the whole first pass).
  loop_copies_due.clear();
  loop_copies_made = 0;
  // Room for every copy the layout makes, and for a second pass when there is none yet: the
  // loop copies to come grow no array on the way, and turning the loop on moves no copy made.
  active.copies.reserve(std::max(plan.copies.size(), 2 * elements.size()));
  for (size_t k = 0; k < plan.copies.size(); ++k) {
    const scroll::planned_copy& copy = plan.copies[k];
    if (k >= elements.size() && !budget.fits(scroll::field_budget::copy_cost)) {
      loop_copies_due.reserve(plan.copies.size() - k);
      for (; k < plan.copies.size(); ++k)
        loop_copies_due.push_back({plan.copies[k].element, plan.copies[k].offset});
      break;
    }
    if (active.add(snapshot_of(*elements[copy.element]), copy.offset, report))
      budget.charge(scroll::field_budget::copy_cost);
  }
  length = plan.length;
  if (!plan.short_cycle) {
    reported_cycle = -1;
  } else if (plan.length != reported_cycle) {
    // Once per cycle: the layout runs again on many fields.
    reported_cycle = plan.length;
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "loop cycle of " << plan.length << " is too short to fill the area, looping with "
         << plan.copies.size() << " copies";
    report_error(text.str());
  }
  ease_points.points = std::move(plan.ease_points);
  ease_points.reset(loop ? length : -1);
  laid_length = active.laid_length = plan.laid_length;
  active.set_loop(loop);
  if (loop_copies_due.empty()) active.trim();
  update_timing();
  if (marker.valid()) marker.set_active(0);
}

void Ambrel::make_due_loop_copies() {
  const auto report = [this](const std::string& text) { report_error(text); };
  while (loop_copies_made < loop_copies_due.size() &&
         budget.fits(scroll::field_budget::copy_cost)) {
    const deferred_copy& d = loop_copies_due[loop_copies_made++];
    if (d.element >= model.size()) continue;
    const unsigned i = active.count;
    if (active.add(snapshot_of(model.at(d.element)), d.offset, report))
      budget.charge(scroll::field_budget::copy_cost);
    // As the loop flag left the copies laid before it: a laid length back.
    if (active.count > i) active.copies[i].offset -= active.laid_length;
  }
  if (loop_copies_made == loop_copies_due.size()) {
    loop_copies_due.clear();
    loop_copies_made = 0;
    active.trim();
  }
}

// ---- motion ----

void Ambrel::start() {
  layout();
  for (unsigned i = 0; i < active.count && i < active.copies.size(); ++i) {
    DIRECTOR d;
    if (director_of(active.copies[i].container, d)) d.set_animation_frame(0);
  }
  run_state = running;
  set_position(start_pos());
}

void Ambrel::set_position(double x) {
  if (std::isfinite(x)) {
    position_refused = false;
  } else {
    // Nothing can be placed there: the scroll stays where it stood.
    const float kept = fparam(slots::current_pos);
    const double last = std::isfinite(kept) ? kept : last_finite_position;
    if (!position_refused)
      std::clog << "Warning: scroll position " << x << " refused, keeping " << last << "\n";
    position_refused = true;
    x = last;
  }
  if (bparam(slots::loop) && x < 0 && length > 0) {
    // Below the start a looping scroll shows the cycle as it would after whole rounds: the
    // same place in the content, a laid length on, where every copy behind it is filled in.
    const double len = length;
    double phase = std::fmod(x, len);
    if (phase < 0) phase += len;
    active.rewind();
    for (unsigned i = 0; i < active.count && i < active.copies.size(); ++i)
      if (active.copies[i].offset == active.copies[i].layout_offset)
        active.copies[i].offset -= laid_length;
    x = phase + laid_length;
    active.carry(x, x, run_state == running);
    ease_points.previous = -1;
    ease_points.next = 0;
  }
  if (bparam(slots::loop) && x > loop_position_limit && length > 0) {
    // A whole number of cycles back, less the laid length: nothing moves on screen.
    const float cycles = std::floor(static_cast<float>(loop_position_limit / length));
    const double back = cycles * length - laid_length;
    if (x - back > loop_position_limit) {
      // Far beyond the limit: back by as many cycles as it is ahead, in one step. The
      // remainder is exact at every magnitude, where a product of the cycles is not.
      const double to = std::fmod(x, static_cast<double>(length)) + laid_length;
      if (to < x) {
        active.carry(x, to, run_state == running);
        x = to;
        ease_points.previous = -1;
        ease_points.next = 0;
      }
    } else if (back > 0) {  // a cycle longer than the limit has no whole cycle to take off
      for (unsigned i = 0; i < active.count && i < active.copies.size(); ++i)
        active.place(i, active.copies[i].offset - static_cast<float>(back));
      x -= back;
      ease_points.previous = -1;
      ease_points.next = 0;
    }
  }
  last_finite_position = x;
  set_fparam(slots::current_pos, static_cast<float>(x));
  active.advance(x, run_state == running);
}

float Ambrel::held_fparam(const parameter_slot& s, const char* what, float& last, float lo,
                          float hi) {
  const float v = fparam(s);
  if (v >= lo && v <= hi) {
    last = v;
    return v;
  }
  // Written back at once: the next value out of range is a new one, told again.
  if (std::isfinite(v)) {
    last = scroll::held(v, lo, hi);
    std::clog << "Warning: " << what << " " << v << " held to " << last << "\n";
  } else {
    std::clog << "Warning: " << what << " " << v << " refused, keeping " << last << "\n";
  }
  set_fparam(s, last);
  return last;
}

// Each held to the range the parameter registers, wherever it is read: a host SET may pass it.
float Ambrel::speed() {
  return held_fparam(slots::speed, "scroll speed", last_finite_speed, 0, scroll::fastest_speed);
}

float Ambrel::start_pos() {
  return held_fparam(slots::start_pos, "scroll start position", last_finite_start, -100000,
                     100000);
}

float Ambrel::target_time() {
  return held_fparam(slots::target_time, "wanted total scroll time", last_finite_target, 0,
                     100000);
}

void Ambrel::step() {
  if (pause_fields > 0) {
    --pause_fields;
    return;
  }
  const float p = fparam(slots::current_pos);
  double v = scroll::ease_factor(ease_points, p) * speed();
  if (refresh_rate != field_rate) v = v * field_rate / refresh_rate;
  set_position(p + v);
  const float b = fparam(slots::current_pos);
  check_passed_point(p, b);
  check_end(p, b);
}

void Ambrel::focus_step() {
  const int i = model.index_of(focus_name);
  if (i < 0) return;
  if (active.count < model.size()) {
    layout();
    if (active.count < model.size()) {
      report_error("failed to create active elements");
      return;
    }
  }
  const unsigned k = static_cast<unsigned>(i);
  if (active.copies[k].offset - active.copies[k].layout_offset > wrapped) layout();
  set_position(focus_offset + active.centre_position(k));
  if (!focus_name.empty()) {
    const std::string reference = zelutil::object_reference(active.copies[k].container);
    if (reference != edited_object) {
      edited_object = reference;
      zelutil::set_edited_object(reference);
    }
  }
}

void Ambrel::check_passed_point(float a, float b) {
  ease_point next;
  if (!ease_points.at(ease_points.next, next)) return;
  if (!(a < next.scroll_position && next.scroll_position <= b)) return;
  std::clog << "passed ease point, pause time " << next.pause_time << "\n";
  if (next.pause_time < 0)
    run_state = stopped;
  else if (next.pause_time > 0)
    pause_fields = scroll::whole_fields<unsigned>(next.pause_time * refresh_rate);
}

void Ambrel::check_end(float a, float b) {
  if (bparam(slots::loop)) return;
  const float end = area() + length;
  const std::string name = sparam(slots::end_director);
  if (!(a < end && end <= b) || name.empty()) return;
  DIRECTOR director;
  if (zelutil::find_director(name, director))
    director.continue_animation();
  else
    report_error("Failed to trigger director named " + name);
}

// ---- timing and the time-based mode ----

float Ambrel::total_time(float v) { return scroll::total_time(ease_points, timing(), v); }

void Ambrel::update_timing() {
  const float target = target_time();
  if (target > 0) {
    float total = 0;
    set_fparam(slots::speed, scroll::speed_for_time(ease_points, timing(), target, total));
    set_fparam(slots::total_time, total);
    // A wanted time that no speed meets (too short for the fastest, or too long for single
    // precision to step through) is not missed silently.
    if (scroll::misses_time(total, target, field_rate)) {
      std::ostringstream text;
      text.imbue(std::locale::classic());
      text << "wanted total time " << target << " s cannot be met, nearest reachable time "
           << total << " s";
      report_error(text.str());
    }
  } else {
    set_fparam(slots::total_time, total_time(speed()));
  }
  last_speed = speed();
}

void Ambrel::reset_progress() {
  progress.reset();
  last_total_time = -1;
}

void Ambrel::show_progress(float percentage) {
  if (last_total_time < 0) last_total_time = total_time(speed());
  if (last_total_time > 0)
    show_time(static_cast<double>(percentage) * field_rate * last_total_time / 100);
}

void Ambrel::show_time(double fields) {
  scroll::progress_context c;
  c.start_pos = start_pos();
  c.speed = speed();
  c.laid_length = laid_length;
  c.length = length;
  c.field_rate = field_rate;
  c.loop = bparam(slots::loop);
  c.stops_hold = !bparam(slots::animate_progress) &&
                 (TARNAK::get_is_post_recording() || TARNAK::get_is_nle());
  const scroll::progress_position at =
      progress.evaluate(fields, ease_points, c, active.copies, active.count);
  active.rewind();
  set_position(at.position);
  for (unsigned i = 0; i < active.count && i < active.copies.size(); ++i) {
    const double entry = active.copies[i].entry_time;
    DIRECTOR d;
    if (entry >= 0 && entry <= at.time && director_of(active.copies[i].container, d))
      d.set_animation_frame(at.time - entry);
  }
}

// ---- the edited ease point's marker ----

void Ambrel::update_marker() {
  const int i = ease_points.find(edited_ease_point);
  if (i < 0) {
    if (marker.valid()) marker.set_active(0);
    return;
  }
  // A copy: the host calls below may reach this instance again.
  const ease_point p = ease_points.points[static_cast<size_t>(i)];
  if (marker.valid()) marker.delete_container();
  marker = child_of(active_group, marker_name);
  if (!marker.valid()) return;
  const int mode = iparam(slots::mode);

  CONTAINER line = child_of(marker, marker_line_name);
  line.create_geometry(rectangle_geometry);
  GEOMETRY rectangle;
  rectangle.get_from_container(line);
  set_geometry_float(rectangle, rectangle_plugin, "width", 1);
  set_geometry_float(rectangle, rectangle_plugin, "height", 1);
  if (mode == scroll::mode_up || mode == scroll::mode_down)
    set_geometry_float(rectangle, rectangle_plugin, "width", fparam(slots::width));
  else if (mode == scroll::mode_left || mode == scroll::mode_right)
    set_geometry_float(rectangle, rectangle_plugin, "height", fparam(slots::height));

  const float o = p.out_length, in = p.in_length;
  struct arrow {
    const char* name;
    unsigned emission;
    bool out;
  };
  for (const arrow& a : {arrow{in_arrow_name, in_arrow_emission, false},
                         arrow{out_arrow_name, out_arrow_emission, true}}) {
    CONTAINER c = child_of(marker, a.name);
    MATERIAL material;
    zelutil::create_default_material(c, material);
    material.set_emission(a.emission);
    float x = 0, y = 0;
    switch (mode) {
      case scroll::mode_up: y = a.out ? o : -in; break;
      case scroll::mode_down: y = a.out ? -o : in; break;
      case scroll::mode_left: x = a.out ? -o : in; break;
      case scroll::mode_right: x = a.out ? o : -in; break;
      default: continue;  // no arrows in other modes
    }
    c.create_geometry(arrow_geometry);
    GEOMETRY g;
    g.get_from_container(c);
    set_geometry_float(g, arrow_plugin, "Point1X", x);
    set_geometry_float(g, arrow_plugin, "Point1Y", y);
    set_geometry_float(g, arrow_plugin, "Point2X", 0);
    set_geometry_float(g, arrow_plugin, "Point2Y", 0);
    set_geometry_float(g, arrow_plugin, "ArrowLength", arrow_length);
    set_geometry_float(g, arrow_plugin, "ArrowWidth", arrow_width);
    set_geometry_float(g, arrow_plugin, "Width", arrow_line_width);
  }

  const VECTOR3 at = active.direction * -p.layout_position;
  POSITION position;
  if (marker.get_position(position)) position.set(at.x, at.y, marker_depth);
}
