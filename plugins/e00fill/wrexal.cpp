#include "plugins/e00fill/wrexal.h"

#include "plugins/fillcost/fill_cost.h"
#include "sdk/system.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <vector>

namespace wrexal {

namespace {

constexpr int geometry_plugin = 1;
constexpr int current_colour_flag = 1;
constexpr int number_min = 0, number_max = 999999;
constexpr float resolution_default = 0.3f, max_gap_default = 0.5f;
constexpr float float_min = 0, float_max = 999999;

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
  std::vector<int> over_budget, not_finite, failed;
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

// What the tessellator made of the polygons filled so far, kept so that the list can be
// compiled again with more of them: a state's polygons fill over as many renders as their
// cost takes, within the budget of each.
struct filled_shapes {
  std::vector<GLenum> modes;
  std::vector<std::size_t> ends;  // of each primitive in xyz, in vertices
  std::vector<double> xyz;
  bool failed = false;  // the tessellator complained about the polygon in hand
  void clear() {
    modes.clear();
    ends.clear();
    xyz.clear();
  }
};

// A compilation in progress: the polygons to fill, how far it got, what it left out.
struct progress {
  std::vector<int> polygons;
  std::size_t next = 0;
  filled_shapes shapes;
  left_out out;
  float box[4];
};

std::map<const block*, progress>& progress_of() {
  static std::map<const block*, progress> all;
  return all;
}

// The lists that a compilation filled over several renders, one for each render's polygons;
// the block's list calls them in order, so that a render compiles only what it filled.
std::map<const block*, std::vector<GLuint>>& pieces_of() {
  static std::map<const block*, std::vector<GLuint>> all;
  return all;
}

void drop_pieces(const block& b) {
  auto it = pieces_of().find(&b);
  if (it == pieces_of().end()) return;
  for (GLuint list : it->second) glDeleteLists(list, 1);
  pieces_of().erase(it);
}

// The arcs of every polygon, indexed once a load; the renderers of this plug-in file share it.
e00_fill::arc_index& arcs() {
  static e00_fill::arc_index index;
  return index;
}

// The tessellator reports here; the polygon in hand is then left unfilled and the others go on.
void GLAPIENTRY tessellation_error(GLenum code, void* data) {
  std::clog << "Tessellation Error: " << reinterpret_cast<const char*>(gluErrorString(code))
            << std::endl;
  static_cast<filled_shapes*>(data)->failed = true;
}
void GLAPIENTRY begin_shape(GLenum mode, void* data) {
  static_cast<filled_shapes*>(data)->modes.push_back(mode);
}
void GLAPIENTRY shape_vertex(void* vertex, void* data) {
  const double* v = static_cast<const double*>(vertex);
  auto* shapes = static_cast<filled_shapes*>(data);
  shapes->xyz.insert(shapes->xyz.end(), v, v + 3);
}
void GLAPIENTRY end_shape(void* data) {
  auto* shapes = static_cast<filled_shapes*>(data);
  shapes->ends.push_back(shapes->xyz.size() / 3);
}

// Tessellates the outline in the block's vertices into shapes; what the polygon added is taken
// back when the tessellator fails on it.
void tessellate(block& b, int vertices, filled_shapes& shapes) {
  GLUtesselator* tess = gluNewTess();
  if (!tess) return;
  const std::size_t modes = shapes.modes.size(), ends = shapes.ends.size(),
                    xyz = shapes.xyz.size();
  shapes.failed = false;
  using callback = _GLUfuncptr;
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<callback>(shape_vertex));
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<callback>(begin_shape));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<callback>(end_shape));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<callback>(tessellation_error));
  gluTessBeginPolygon(tess, &shapes);
  gluTessBeginContour(tess);
  for (int i = 0; i < vertices; ++i) gluTessVertex(tess, b.vertices[i], b.vertices[i]);
  gluTessVertex(tess, b.vertices[0], b.vertices[0]);
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  if (shapes.failed || shapes.modes.size() != shapes.ends.size()) {
    shapes.modes.resize(modes);
    shapes.ends.resize(ends);
    shapes.xyz.resize(xyz);
  }
}

// Compiles what was filled since the last render into a piece of its own, which the block's
// list then calls after the pieces before it.
void compile_list(const block& b, filled_shapes& shapes) {
  std::vector<GLuint>& pieces = pieces_of()[&b];
  if (!shapes.modes.empty()) {
    const GLuint piece = glGenLists(1);
    if (piece) {
      glNewList(piece, GL_COMPILE);
      std::size_t first = 0;
      for (std::size_t i = 0; i < shapes.modes.size(); ++i) {
        glBegin(shapes.modes[i]);
        for (std::size_t v = first; v < shapes.ends[i]; ++v) glVertex3dv(&shapes.xyz[3 * v]);
        glEnd();
        first = shapes.ends[i];
      }
      glEndList();
      pieces.push_back(piece);
    }
  }
  shapes.clear();
  glNewList(b.list, GL_COMPILE);
  glNormal3f(0, 0, 1);
  for (GLuint piece : pieces) glCallList(piece);
  glEndList();
}

enum class step { filled, later, left_out };

// Traces and fills one polygon within the budget.
step fill_polygon(block& b, int polygon, fill_cost::budget& budget, progress& p) {
  const std::vector<e00_fill::directed_arc>& around = arcs().arcs_of(*b.data, polygon);
  const fill_cost::work trace = e00_fill::arc_index::trace_work(around);
  // A trace that passes even a whole budget is taken in one, as nothing else could take it.
  if (trace > budget.left() && !budget.whole()) return step::later;
  budget.spend(trace);
  float box[4];
  e00::reset_box(box);
  e00_fill::outline_result outline =
      e00_fill::trace_outline(around.data(), static_cast<int>(around.size()), b.max_gap.value,
                              b.resolution.value, b.vertices, box);
  b.chained_arcs = outline.chained;
  b.vertex_count = outline.vertices;
  if (outline.vertices == 0) return step::filled;
  // The ring as the tessellator is given it: the first vertex once more at the end.
  std::vector<fill_cost::point> ring(static_cast<size_t>(outline.vertices) + 1);
  for (int i = 0; i < outline.vertices; ++i)
    ring[i] = {static_cast<float>(b.vertices[i][0]), static_cast<float>(b.vertices[i][1])};
  ring.back() = ring.front();
  fill_cost::taken_ring taken;
  switch (budget.take(ring.data(), ring.size(), &taken)) {
    case fill_cost::budget::fill: break;
    case fill_cost::budget::later: return step::later;
    case fill_cost::budget::not_finite: p.out.not_finite.push_back(polygon); return step::left_out;
    case fill_cost::budget::over_budget: p.out.over_budget.push_back(polygon); return step::left_out;
  }
  e00::extend_box(p.box, box[0], box[2]);
  e00::extend_box(p.box, box[1], box[3]);
  const fill_cost::work start = fill_cost::steady_now();
  tessellate(b, outline.vertices, p.shapes);
  budget.filled(taken, fill_cost::steady_now() - start);
  return step::filled;
}

// The host's field, which with the instance tells one host call from the next.
long long host_field() {
  int count = 0;
  return TARNAK::get_retrace_counter(&count) ? count : -1;
}

// Starts the compilation of the polygon or the state; false when neither is chosen.
bool start(block& b, progress& p) {
  const e00_data& d = *b.data;
  p.polygons.clear();
  if (b.region.value > 0) {
    b.state_mode = 0;
    p.polygons.push_back(b.region.value);
  } else if (b.state_num.value > 0) {
    const e00_state* state = state_at(d, b.state_num.value);
    if (!state || state->polygon_count <= 0 || !state->polygons) return false;
    b.state_mode = 1;
    p.polygons.assign(state->polygons, state->polygons + state->polygon_count);
  } else {
    return false;
  }
  p.next = 0;
  p.shapes.clear();
  drop_pieces(b);
  p.out = left_out();
  e00::reset_box(p.box);
  b.last_generation = d.generation;
  b.rebuild = 0;
  return true;
}

// Fills what the host call's budget allows of the compilation in progress and compiles the
// list from all that is filled; the rest waits for the next render.
void go_on(block& b, progress& p, bool started) {
  fill_cost::budget& budget = fill_cost::call_budget::of(&b, host_field());
  bool changed = started;
  while (p.next < p.polygons.size()) {
    const step s = fill_polygon(b, p.polygons[p.next], budget, p);
    if (s == step::later) break;
    changed |= s == step::filled;
    ++p.next;
  }
  if (changed) {
    compile_list(b, p.shapes);
    std::copy(p.box, p.box + 4, b.box);
    b.own_container.set_bounding_box(b.box[0], b.box[2], 0, b.box[1], b.box[3], 0);
  }
  if (p.next == p.polygons.size()) {
    p.out.report();
    progress_of().erase(&b);
  }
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
  if (d->generation != b.last_generation || b.rebuild) {
    progress& p = progress_of()[&b];
    if (!start(b, p)) {
      progress_of().erase(&b);
      return false;
    }
    go_on(b, p, true);
  } else if (auto it = progress_of().find(&b); it != progress_of().end()) {
    go_on(b, it->second, false);
  }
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
  progress_of().erase(&b);
  drop_pieces(b);
  if (b.list) glDeleteLists(b.list, 1);
  b.list = 0;
}

}  // namespace wrexal
