/*
 * Draws the arcs held by the E00 reader as GL line strips on every render, keeping those that pass
 * the user-id and polygon filters, and reports the box they cover to its own container. render
 * looks up the reader again each time, saves the line width and colour, and resets the box. Each
 * vertex then widens the box as draw_arc emits it. Afterwards the saved state is put back and the
 * box is sent to the container.
 */
#include "plugins/e00lines/wembry.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace wembry {

namespace {

constexpr int geometry_plugin = 1;
constexpr int current_colour_flag = 1;
// Registered ranges.
constexpr float line_width_default = 3, line_width_min = 0.1f, line_width_max = 100;
constexpr int filter_default = -1, filter_min = -1, filter_max = 999999;
constexpr float resolution_default = 0.3f, resolution_min = 0, resolution_max = 999999;

// A negative filter passes every arc; with coverage 10 and region 3, only arcs with user id 10
// that have polygon 3 on either side are drawn.
bool wanted(const block& b, const e00_arc& arc) {
  int coverage = b.coverage.value, region = b.region.value;
  if (coverage >= 0 && arc.user_id != coverage) return false;
  if (region >= 0 && arc.left_polygon != region && arc.right_polygon != region) return false;
  return true;
}

void vertex(block& b, float x, float y) {
  glVertex3f(x, y, 0);
  e00::extend_box(b.box, x, y);
}

// One strip; the arc's last point always ends it, however close it lies.
void draw_arc(block& b, const e00_arc& arc) {
  if (arc.point_count <= 0 || !arc.points) return;
  const float resolution = b.resolution.value;
  glBegin(GL_LINE_STRIP);
  float last_x = e00::far_away, last_y = e00::far_away;
  // The loop stops before the last point, which is emitted below whatever its distance.
  for (int i = 0; i + 1 < arc.point_count; ++i) {
    float x = arc.points[2 * i], y = arc.points[2 * i + 1];
    // Distance is |dx|+|dy|: (0.1, 0.1) after (0, 0) gives 0.2, so with resolution 0.3 it is
    // skipped.
    float d = std::fabs(x - last_x) + std::fabs(y - last_y);
    if (d > resolution) {
      vertex(b, x, y);
      last_x = x;
      last_y = y;
    }
  }
  const float* end = arc.points + 2 * (arc.point_count - 1);
  vertex(b, end[0], end[1]);
  glEnd();
}

}  // namespace

void register_plugin() {
  using namespace wembry_names;
  tkRegisterPlugin(plugin);
  tkRegisterPluginType(geometry_plugin);
  tkRegisterParameterFloat(line_width, line_width_label, line_width_default, line_width_min,
                           line_width_max);
  tkRegisterParameterInt(coverage, coverage_label, filter_default, filter_min, filter_max);
  tkRegisterParameterInt(region, region_label, filter_default, filter_min, filter_max);
  tkRegisterParameterFloat(resolution, resolution_label, resolution_default, resolution_min,
                           resolution_max);
  tkRegisterTotalSize(static_cast<int>(sizeof(block)));
}

void init_function(block& b) {
  b.data = nullptr;
  b.data = e00::find_reader();
}

bool render(block& b, int flags) {
  // Asked again every time: the reader may have gone, and its data with it.
  b.data = e00::find_reader();
  if (!b.data) return false;
  const e00_data& d = *b.data;

  GLfloat width = 1, colour[4] = {1, 1, 1, 1};
  glGetFloatv(GL_LINE_WIDTH, &width);
  glGetFloatv(GL_CURRENT_COLOR, colour);
  // The box is reset on every render, so it only covers what this drawing emitted.
  e00::reset_box(b.box);
  glLineWidth(b.line_width.value);
  if (!(flags & current_colour_flag)) glColor4f(1, 1, 1, 1);
  glNormal3f(0, 0, 1);
  // The arc count is held within 0..arc_capacity, and the loop also stops at the first null arc.
  const int arcs = std::clamp<int>(d.arc_count, 0, e00::arc_capacity);
  for (int i = 0; i < arcs && d.arcs[i]; ++i)
    if (wanted(b, *d.arcs[i])) draw_arc(b, *d.arcs[i]);
  // The colour and width found on entry are restored for whatever draws next.
  glColor4fv(colour);
  glLineWidth(width);

  CONTAINER own;
  own.get_local();
  own.set_bounding_box(b.box[0], b.box[2], 0, b.box[1], b.box[3], 0);
  return true;
}

}  // namespace wembry
