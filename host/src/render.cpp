// Offscreen rendering through OSMesa of what plug-ins draw with OpenGL and of the meshes
// geometry plug-ins hand the host; pictures are written as PNG through libpng.
#include "zelhost/render.h"

#include "zelhost/host.h"
#include "zelhost/surface.h"

#include <GL/gl.h>
#include <GL/osmesa.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace zelhost {

namespace {

// What the host's context draws into between frames.
unsigned char idle_buffer[4 * 4 * 4];

OSMesaContext made_host_context = nullptr;

OSMesaContext host_context() {
  static OSMesaContext context = made_host_context =
      OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
  return context;
}

// Draws in the colour of a container's material (white without one), seen through as far as
// the colour's alpha, the material's alpha and the alpha of the container and the ones above it
// (`see_through`, 1 for none) say; the colour the plug-ins that draw after it get as the
// current one stays as it was.
template <typename F>
void in_material_colour(const container& c, float see_through, F&& draw) {
  glPushAttrib(GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
  std::uint32_t argb = 0xFFFFFFFFu;
  float alpha = see_through;
  auto m = c.sub_objects.find(code_material);
  if (m != c.sub_objects.end())
    if (material* mat = surface_store::get().material_of(m->second)) {
      argb = mat->color;
      alpha *= std::clamp(mat->alpha / 100.0f, 0.0f, 1.0f);
    }
  alpha *= static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4ub((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF,
             static_cast<GLubyte>(std::lround(alpha * 255.0f)));
  draw();
  glPopAttrib();
}

// How far a container lets what is behind it show: its alpha (0 to 100) as a fraction, 1 when
// it has none.
float own_alpha(const container& c) {
  auto a = c.sub_objects.find(code_alpha);
  if (a == c.sub_objects.end()) return 1;
  const auto& values = surface_store::get().values;
  auto v = values.find(a->second);
  if (v == values.end() || !v->second.count("alpha")) return 1;
  return std::clamp(static_cast<float>(v->second.at("alpha")) / 100.0f, 0.0f, 1.0f);
}

void quad(float x1, float y1, float x2, float y2) {
  glBegin(GL_QUADS);
  glVertex3f(x1, y1, 0);
  glVertex3f(x2, y1, 0);
  glVertex3f(x2, y2, 0);
  glVertex3f(x1, y2, 0);
  glEnd();
}

// The meshes a geometry plug-in handed the host at its last PLUGIN_NEW_GEOM. A geometry of kind 1
// is a list of triangles; the meshes of kind 2 are strips (mesh kind 1) or fans (mesh kind 2).
void draw_meshes(const instance& g) {
  for (const geom_record& geom : g.geometry_output) {
    for (const mesh_record& mesh : geom.meshes) {
      GLenum mode = geom.kind == 1 ? GL_TRIANGLES
                  : mesh.kind == 2 ? GL_TRIANGLE_FAN
                                   : GL_TRIANGLE_STRIP;
      glBegin(mode);
      for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
        glVertex3f(mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]);
      glEnd();
    }
  }
}

// The host's text geometry has no font here: each character is a box within its cell, so that
// the words and lines of a text show where they stand. A line feed starts a row below.
void draw_text(const instance& g) {
  const registration* r = g.plugin->find_param("text");
  if (!r) return;
  const std::string text = g.get_text(*r);
  float x = 0, y = 0;
  for (unsigned char ch : text) {
    if ((ch & 0xC0) == 0x80) continue;  // the rest of a UTF-8 character
    if (ch == '\n') {
      x = 0;
      y -= text_cell_height;
      continue;
    }
    if (ch != ' ' && ch != '\t' && ch != '\r')
      quad(x + 1, y + 2, x + text_cell_width - 1, y + text_cell_height - 2);
    x += text_cell_width;
  }
}

// The host's rectangle geometry: width x height, centred on its container.
void draw_rectangle(host& h, instance& g) {
  std::string width, height;
  if (!h.get_parameter(g, "width", width) || !h.get_parameter(g, "height", height)) return;
  const float w = std::strtof(width.c_str(), nullptr) / 2;
  const float ht = std::strtof(height.c_str(), nullptr) / 2;
  quad(-w, -ht, w, ht);
}

void draw_geometry(host& h, const container& c, float see_through, instance& g) {
  const std::string& name = g.plugin->name;
  const bool text = g.plugin->stub && name == "Text";
  const bool rectangle = g.plugin->stub && name == "Rectangle";
  if (g.geometry_output.empty() && !text && !rectangle) return;
  in_material_colour(c, see_through, [&] {
    draw_meshes(g);
    if (text) draw_text(g);
    if (rectangle) draw_rectangle(h, g);
  });
}

}  // namespace

bool rendering_available() { return true; }

bool host_context_idle() {
  return made_host_context && OSMesaGetCurrentContext() == made_host_context;
}

bool make_gl_context_current() {
  OSMesaContext context = host_context();
  return context && OSMesaMakeCurrent(context, idle_buffer, GL_UNSIGNED_BYTE, 4, 4);
}

bool picture::save_png(const std::string& path) const {
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * height * 4) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  volatile bool written = false;  // set between setjmp and a possible long jump
  // libpng reports its errors by a long jump back here; nothing with a destructor lives
  // between here and the calls that may jump.
  if (info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, pixel(0, y));
    png_write_end(png, nullptr);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && written;
}

picture render_opengl(int width, int height, int flags) {
  host& h = host::get();
  picture pic;
  if (width <= 0 || height <= 0) return pic;
  // A fresh state for every frame; the display lists are the host context's.
  OSMesaContext ctx = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, host_context());
  if (!ctx) return pic;
  std::vector<unsigned char> buffer(size_t(width) * height * 4);
  if (!OSMesaMakeCurrent(ctx, buffer.data(), GL_UNSIGNED_BYTE, width, height)) {
    OSMesaDestroyContext(ctx);
    make_gl_context_current();
    return pic;
  }
  glViewport(0, 0, width, height);
  // Opaque, so that no picture looks blank on a viewer's white page.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-width / 2.0, width / 2.0, -height / 2.0, height / 2.0, -10000, 10000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  // A container's alpha makes it and everything below it see-through.
  std::function<void(int, float)> walk = [&](int id, float see_through) {
    container* c = h.find_container(id);
    if (!c || !c->active) return;
    see_through *= own_alpha(*c);
    glPushMatrix();
    glTranslatef(c->position[0], c->position[1], c->position[2]);
    glRotatef(c->rotation[2], 0, 0, 1);
    glRotatef(c->rotation[1], 0, 1, 0);
    glRotatef(c->rotation[0], 1, 0, 0);
    glScalef(c->scaling[0], c->scaling[1], c->scaling[2]);
    if (instance* g = h.find_instance(c->geometry)) draw_geometry(h, *c, see_through, *g);
    h.call_render_entries(*c, flags);
    // An object merged below the container is its geometry, drawn as the scene shows it.
    for (int top : std::vector<int>(c->merged)) walk(top, see_through);
    for (int child : std::vector<int>(c->children)) walk(child, see_through);
    glPopMatrix();
  };
  if (scene* s = h.find_scene(h.current_scene))
    for (int top : std::vector<int>(s->tops)) walk(top, 1);
  glFinish();

  pic.width = width;
  pic.height = height;
  pic.rgba.resize(buffer.size());
  for (int y = 0; y < height; ++y)  // OpenGL's rows run bottom first
    std::copy_n(&buffer[size_t(height - 1 - y) * width * 4], size_t(width) * 4,
                &pic.rgba[size_t(y) * width * 4]);
  // What plug-ins leave in the alpha channel would let a viewer's page show through.
  for (size_t i = 3; i < pic.rgba.size(); i += 4) pic.rgba[i] = 255;
  make_gl_context_current();
  OSMesaDestroyContext(ctx);
  return pic;
}

}  // namespace zelhost
