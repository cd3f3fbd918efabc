#include "plugins/e00fill/wrexal.h"

#include "plugins/fillcost/fill_cost.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

namespace wrexal {

namespace {

constexpr int geometry_plugin = 1;
constexpr int current_colour_flag = 1;
constexpr int number_min = 0, number_max = 999999;
constexpr float resolution_default = 0.3f, max_gap_default = 0.5f;
constexpr float float_min = 0, float_max = 999999;

// The tessellator reports here; the polygon in hand is then left unfilled and the others go on.
void GLAPIENTRY tessellation_error(GLenum code) {
  std::clog << "Tessellation Error: " << reinterpret_cast<const char*>(gluErrorString(code))
            << std::endl;
}

// The reader's data, asked for again each time: the reader may have gone or loaded anew.
e00_data* reader(block& b) {
  e00_data* found = e00::find_reader();
  if (found != b.data) b.rebuild = 1;
  b.data = found;
  return found;
}

// The state at a 1-based position, or null.
const e00_state* state_at(const e00_data& d, int number) {
  if (!d.states || number < 1 || number > d.state_count) return nullptr;
  return d.states[number - 1];
}

void set_state_name(block& b, const char* name) {
  if (!b.state_name) return;
  std::snprintf(b.state_name, state_name_max_length + 1, "%s", name);
}

// The polygons of one compilation that are left out, for one line.
struct left_out {
  std::vector<int> over_budget, not_finite;
  void report() const {
    say(over_budget, "filling them would hold the frame too long");
    say(not_finite, "their outlines hold points that are not numbers or lie beyond float range");
  }
  static void say(const std::vector<int>& polygons, const char* why) {
    if (polygons.empty()) return;
    constexpr size_t named = 10;
    std::clog << wrexal_names::plugin << ": " << polygons.size() << " polygon(s) left out, "
              << why << ":";
    for (size_t i = 0; i < polygons.size() && i < named; ++i)
      std::clog << (i ? ", " : " ") << polygons[i];
    if (polygons.size() > named) std::clog << ", ...";
    std::clog << std::endl;
  }
};

void fill_polygon(block& b, int polygon, fill_cost::budget& budget, left_out& out) {
  float box[4];
  e00::reset_box(box);
  e00_fill::outline_result outline = e00_fill::trace_outline(
      *b.data, polygon, b.max_gap.value, b.resolution.value, b.vertices, box);
  b.chained_arcs = outline.chained;
  b.vertex_count = outline.vertices;
  if (outline.vertices == 0) return;
  // The tessellator's time on the host's thread is bounded by the compilation's budget.
  std::vector<fill_cost::point> ring(static_cast<size_t>(outline.vertices));
  for (int i = 0; i < outline.vertices; ++i)
    ring[i] = {static_cast<float>(b.vertices[i][0]), static_cast<float>(b.vertices[i][1])};
  switch (budget.take(ring.data(), ring.size())) {
    case fill_cost::budget::fill: break;
    case fill_cost::budget::not_finite: out.not_finite.push_back(polygon); return;
    case fill_cost::budget::over_budget: out.over_budget.push_back(polygon); return;
  }
  e00::extend_box(b.box, box[0], box[2]);
  e00::extend_box(b.box, box[1], box[3]);
  GLUtesselator* tess = gluNewTess();
  if (!tess) return;
  using callback = _GLUfuncptr;
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<callback>(glVertex3dv));
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<callback>(glBegin));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<callback>(glEnd));
  gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<callback>(tessellation_error));
  glNormal3f(0, 0, 1);
  gluTessBeginPolygon(tess, nullptr);
  gluTessBeginContour(tess);
  for (int i = 0; i < outline.vertices; ++i) gluTessVertex(tess, b.vertices[i], b.vertices[i]);
  gluTessVertex(tess, b.vertices[0], b.vertices[0]);
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
}

// Compiles the list for the polygon or the state; false when neither is chosen.
bool compile(block& b) {
  const e00_data& d = *b.data;
  std::vector<int> polygons;
  if (b.region.value > 0) {
    b.state_mode = 0;
    polygons.push_back(b.region.value);
  } else if (b.state_num.value > 0) {
    const e00_state* state = state_at(d, b.state_num.value);
    if (!state || state->polygon_count <= 0 || !state->polygons) return false;
    b.state_mode = 1;
    polygons.assign(state->polygons, state->polygons + state->polygon_count);
  } else {
    return false;
  }
  glNewList(b.list, GL_COMPILE);
  e00::reset_box(b.box);
  fill_cost::budget budget;
  left_out out;
  for (int p : polygons) fill_polygon(b, p, budget, out);
  glEndList();
  out.report();
  b.last_generation = d.generation;
  b.rebuild = 0;
  b.own_container.set_bounding_box(b.box[0], b.box[2], 0, b.box[1], b.box[3], 0);
  return true;
}

// Case folding of the search: every character below 'a' moves up by 32, so capitals meet their
// small letters.
int folded(char c) {
  int v = static_cast<signed char>(c);
  return v < 'a' ? v + 32 : v;
}

void search_state(block& b) {
  e00_data* d = reader(b);
  if (!d || !d->states || d->state_count <= 0) return;
  const char* wanted = b.state_name ? b.state_name : "";
  const size_t length = std::strlen(wanted);
  int best = 0;
  size_t best_common = 0;
  for (int i = 0; i < d->state_count; ++i) {
    const char* name = d->states[i] ? d->states[i]->name : nullptr;
    if (!name) continue;
    size_t common = 0;
    while (common < length && name[common] && folded(name[common]) == folded(wanted[common]))
      ++common;
    if (common > best_common) {
      best = i;
      best_common = common;
    }
  }
  const e00_state* winner = d->states[best];
  if (!winner) return;
  set_state_name(b, winner->name ? winner->name : "");
  b.region.value = 0;
  b.state_num.value = winner->index;
  b.rebuild = 1;
}

}  // namespace

void register_plugin() {
  using namespace wrexal_names;
  tkRegisterPlugin(plugin);
  tkRegisterPluginType(geometry_plugin);
  tkRegisterParameterInt(region, region_label, 0, number_min, number_max);
  tkRegisterParameterInt(state_num, state_num_label, 0, number_min, number_max);
  tkRegisterParameterString(state_name, state_name_label, "", state_name_width,
                            state_name_max_length, "");
  tkRegisterPushButton(search, search_label, search_button);
  tkRegisterParameterFloat(resolution, resolution_label, resolution_default, float_min,
                           float_max);
  tkRegisterParameterFloat(max_gap, max_gap_label, max_gap_default, float_min, float_max);
  tkHideParameter();
  tkRegisterTotalSize(static_cast<int>(sizeof(block)));
}

void init_function(block& b) {
  b.last_generation = -1;
  b.rebuild = 1;
  b.list = glGenLists(1);
  b.own_container.get_local();
  b.data = e00::find_reader();
}

bool render(block& b, int flags) {
  const e00_data* d = reader(b);
  if (!d) return false;
  if ((d->generation != b.last_generation || b.rebuild) && !compile(b)) return false;
  GLfloat colour[4] = {1, 1, 1, 1}, normal[3] = {0, 0, 1};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glGetFloatv(GL_CURRENT_NORMAL, normal);
  if (!(flags & current_colour_flag)) glColor4f(1, 1, 1, 1);
  if (glIsList(b.list)) glCallList(b.list);
  glColor4fv(colour);
  glNormal3fv(normal);
  return true;
}

void changed(block& b, int index) {
  if (index == region_index) {
    b.state_num.value = 0;
    set_state_name(b, "");
  } else if (index == state_num_index) {
    const e00_data* d = reader(b);
    if (d && d->states && d->state_count > 0) {
      b.state_num.value = std::clamp<std::int32_t>(b.state_num.value, 1, d->state_count);
      const e00_state* state = state_at(*d, b.state_num.value);
      set_state_name(b, state && state->name ? state->name : "");
      b.region.value = 0;
    }
  }
  b.rebuild = 1;
}

void exec_action(block& b, int id) {
  if (id == search_button) search_state(b);
}

void cleanup(block& b) {
  if (b.list) glDeleteLists(b.list, 1);
  b.list = 0;
}

}  // namespace wrexal
