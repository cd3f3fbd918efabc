// Offscreen OpenGL rendering through OSMesa, and a small PNG writer for the pictures.
#include "zelhost/render.h"

#include "zelhost/host.h"

#include <GL/gl.h>
#include <GL/osmesa.h>

#include <cstdint>
#include <fstream>
#include <functional>

namespace zelhost {

namespace {

uint32_t crc32(const unsigned char* data, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void chunk(std::string& png, const char* type, const std::string& body) {
  put32(png, static_cast<uint32_t>(body.size()));
  std::string typed = std::string(type, 4) + body;
  png += typed;
  put32(png, crc32(reinterpret_cast<const unsigned char*>(typed.data()), typed.size()));
}

// What the host's context draws into between frames.
unsigned char idle_buffer[4 * 4 * 4];

OSMesaContext made_host_context = nullptr;

OSMesaContext host_context() {
  static OSMesaContext context = made_host_context =
      OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
  return context;
}

}  // namespace

bool host_context_idle() {
  return made_host_context && OSMesaGetCurrentContext() == made_host_context;
}

bool make_gl_context_current() {
  OSMesaContext context = host_context();
  return context && OSMesaMakeCurrent(context, idle_buffer, GL_UNSIGNED_BYTE, 4, 4);
}

// PNG with an uncompressed ("stored") deflate stream: no compression library needed.
bool picture::save_png(const std::string& path) const {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(pixel(0, y)), size_t(width) * 4);
  }
  std::string z = "\x78\x01";
  size_t pos = 0;
  do {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    z += static_cast<char>(last ? 1 : 0);
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z.append(raw, pos, n);
    pos += n;
  } while (pos < raw.size());
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);

  std::string header;
  put32(header, static_cast<uint32_t>(width));
  put32(header, static_cast<uint32_t>(height));
  header += "\x08\x06";  // 8 bits, RGBA
  header += std::string(3, '\0');
  std::string png = "\x89PNG\r\n\x1a\n";
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", "");
  std::ofstream out(path, std::ios::binary);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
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
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-width / 2.0, width / 2.0, -height / 2.0, height / 2.0, -10000, 10000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  std::function<void(int)> walk = [&](int id) {
    container* c = h.find_container(id);
    if (!c || !c->active) return;
    glPushMatrix();
    glTranslatef(c->position[0], c->position[1], c->position[2]);
    std::vector<int> drawn = c->functions;
    if (c->geometry >= 0) drawn.insert(drawn.begin(), c->geometry);
    for (int i : drawn) {
      if (instance* inst = h.find_instance(i)) {
        h.call_entry(*inst, "PLUGIN_PRE_RENDER_OPENGL");
        h.call_entry(*inst, "PLUGIN_RENDER_OPENGL", flags);
        h.call_entry(*inst, "PLUGIN_POST_RENDER_OPENGL");
      }
    }
    for (int child : std::vector<int>(c->children)) walk(child);
    glPopMatrix();
  };
  if (scene* s = h.find_scene(h.current_scene))
    for (int top : std::vector<int>(s->tops)) walk(top);
  glFinish();

  pic.width = width;
  pic.height = height;
  pic.rgba.resize(buffer.size());
  for (int y = 0; y < height; ++y)  // OpenGL's rows run bottom first
    std::copy_n(&buffer[size_t(height - 1 - y) * width * 4], size_t(width) * 4,
                &pic.rgba[size_t(y) * width * 4]);
  make_gl_context_current();
  OSMesaDestroyContext(ctx);
  return pic;
}

}  // namespace zelhost
